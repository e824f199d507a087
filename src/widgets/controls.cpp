#include "controls.h"

#include "lesson/numbers.h"
#include "lesson/store_views.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

double Logical_Dpi()
{
    static const double dpi = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double d = screen ? screen->logicalDotsPerInchX() : 96.0;
        return d > 0 ? d : 96.0;
    }();
    return dpi;
}

const char *const Twips_Property = "lesson_twips";
const char *const Value_Property = "lesson_accessible_value";
const char *const Maximum_Property = "lesson_accessible_maximum";
const char *const Value_Text_Property = "lesson_accessible_value_text";

// The amount a gauge, ribbon or clock shows, as a screen reader asks for it.
// A shape that was never given a value is an ordinary, unnamed shape.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    ValueAccessible(QWidget *control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    bool Has_Value() const { return widget()->property(Maximum_Property).isValid(); }
    QAccessible::Role role() const override
    {
        return Has_Value() && qobject_cast<const ShapeBox *>(object()) ? QAccessible::ProgressBar
                                                                        : QAccessibleWidget::role();
    }
    QAccessible::State state() const override
    {
        // The parts of the gauge and the ribbon that only fill the rest of
        // them (the grey time gone, the red points to read) carry no value:
        // a screen reader hears each gauge once, as its progress bar.
        QAccessible::State s = QAccessibleWidget::state();
        if (!Has_Value() && qobject_cast<const ShapeBox *>(object()))
            s.invisible = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && Has_Value())
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return widget()->property(Value_Text_Property).toString();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return widget()->property(Value_Property); }
    void setCurrentValue(const QVariant &) override {} // shown, never set by the user
    QVariant maximumValue() const override { return widget()->property(Maximum_Property); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }
};

// A picture is an image to a screen reader, named by its text alternative.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(QWidget *control) : QAccessibleWidget(control, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString alternative = static_cast<const PictureBox *>(object())->Text_Alternative();
            if (!alternative.isEmpty())
                return alternative;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *Lesson_Accessible(const QString &class_name, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *control = static_cast<QWidget *>(object);
    if (class_name == QLatin1String("PictureBox"))
        return new PictureAccessible(control);
    if (class_name == QLatin1String("ShapeBox"))
        return new ValueAccessible(control, QAccessible::Graphic);
    if (class_name == QLatin1String("ValueLabel"))
        return new ValueAccessible(control, QAccessible::StaticText);
    return nullptr;
}

// The factory is only asked once a screen reader looks at a control; making
// it known is all it costs otherwise.
void Install_Lesson_Accessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Lesson_Accessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// A disabled control's text is drawn half-way to its ground, so a disabled
// list looks disabled whatever colours the lesson gave it.
void Grey_Disabled_Text(QPalette &p)
{
    const QColor text = p.color(QPalette::Active, QPalette::Text);
    const QColor ground = p.color(QPalette::Active, QPalette::Base);
    const QColor grey((text.red() + ground.red()) / 2, (text.green() + ground.green()) / 2,
                      (text.blue() + ground.blue()) / 2);
    p.setColor(QPalette::Disabled, QPalette::Text, grey);
    p.setColor(QPalette::Disabled, QPalette::WindowText, grey);
}

} // namespace

int Twips_To_Px(double twips)
{
    return int(std::lround(twips * Logical_Dpi() / 1440.0));
}

double Px_To_Twips(int px)
{
    return px * 1440.0 / Logical_Dpi();
}

// The twips rectangle rides on the control as a QRect (left, top, width,
// height), which a QVariant holds without allocating: the gauge moves its
// shapes every second.
void Move_Twips(QWidget *control, const TwipsRect &r)
{
    control->setProperty(Twips_Property, QRect(r.left, r.top, r.width, r.height));
    control->setGeometry(Twips_To_Px(r.left), Twips_To_Px(r.top), Twips_To_Px(r.width), Twips_To_Px(r.height));
}

TwipsRect Twips_Of(const QWidget *control)
{
    const QVariant v = control->property(Twips_Property);
    if (v.isValid()) {
        const QRect r = v.toRect();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    const QRect g = control->geometry();
    return {int(std::lround(Px_To_Twips(g.x()))), int(std::lround(Px_To_Twips(g.y()))),
            int(std::lround(Px_To_Twips(g.width()))), int(std::lround(Px_To_Twips(g.height())))};
}

QColor Color_Of_Value(qint32 value)
{
    if (value < 0) {
        // System colours: the index in the low byte names the role.
        const QPalette p = QGuiApplication::palette();
        switch (value & 0xFF) {
        case 5: return p.color(QPalette::Base);
        case 8: return p.color(QPalette::Text);
        case 15: return p.color(QPalette::Button);
        case 18: return p.color(QPalette::ButtonText);
        default: return p.color(QPalette::Window);
        }
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 Value_Of_Color(const QColor &colour)
{
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

QFont Appearance_Font(const ContentStore &store)
{
    QFont font(Appearance_Font_Name(store));
    const double points = Appearance_Font_Size(store);
    if (points > 0)
        font.setPointSizeF(points);
    return font;
}

void Set_Background(QWidget *control, qint32 value)
{
    QPalette p = control->palette();
    const QColor c = Color_Of_Value(value);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    Grey_Disabled_Text(p);
    control->setPalette(p);
    control->setAutoFillBackground(true);
    control->setProperty("lesson_background", value);
}

void Set_Window_Background(QWidget *window, qint32 value)
{
    QPalette p = window->palette();
    p.setColor(QPalette::Window, Color_Of_Value(value));
    window->setPalette(p);
    window->setAutoFillBackground(true);
    window->setProperty("lesson_background", value);
}

void Set_Text_Colour(QWidget *control, qint32 value)
{
    QPalette p = control->palette();
    const QColor c = Color_Of_Value(value);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    Grey_Disabled_Text(p);
    control->setPalette(p);
    control->setProperty("lesson_text_colour", value);
}

qint32 Background_Value(const QWidget *control)
{
    const QVariant given = control->property("lesson_background");
    return given.isValid() ? given.toInt() : Value_Of_Color(control->palette().color(control->backgroundRole()));
}

qint32 Text_Colour_Value(const QWidget *control)
{
    const QVariant given = control->property("lesson_text_colour");
    return given.isValid() ? given.toInt() : Value_Of_Color(control->palette().color(control->foregroundRole()));
}

void Set_Field_Font(QWidget *control, const QString &name, double points)
{
    QFont font = control->font();
    font.setFamily(name);
    if (points > 0)
        font.setPointSizeF(points);
    control->setFont(font);
}

qint32 DesignColour::Value(const ContentStore &store) const
{
    return source == Source::Store ? Appearance_Colour(store, Colour_Target(value)) : value;
}

QWidget *Place_Widget(QWidget *control, const DesignRow &row, const ContentStore &store)
{
    Name_Control(control, QString::fromUtf8(row.name), row.index);
    Move_Twips(control, row.rect);
    control->setToolTip(QString::fromUtf8(row.tooltip));
    control->setAccessibleName(QString::fromUtf8(row.accessible));
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(QString::fromUtf8(row.caption));
    if (row.text_font)
        control->setFont(Appearance_Font(store));
    if (row.background.source != DesignColour::Source::None)
        Set_Background(control, row.background.Value(store));
    if (row.text.source != DesignColour::Source::None)
        Set_Text_Colour(control, row.text.Value(store));
    return control;
}

void Set_Accessible_Value(QWidget *control, double value, double maximum, const QString &text)
{
    Install_Lesson_Accessibility();
    control->setProperty(Value_Property, value);
    control->setProperty(Maximum_Property, maximum);
    control->setProperty(Value_Text_Property, text);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(control, value);
        QAccessible::updateAccessibility(&event);
    }
}

void Set_Accessible_Seconds(QWidget *control, qint64 seconds, qint64 full)
{
    const QString words = seconds == 1 ? QStringLiteral("1 секунда") : QStringLiteral("%1 секунди").arg(seconds);
    Set_Accessible_Value(control, double(seconds), double(qMax(full, seconds)), words);
}

void Give_Mnemonics(const QList<QAction *> &actions)
{
    QString taken;
    for (QAction *action : actions) {
        const QString caption = action->text();
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == QLatin1Char('&')) {
                ++i; // "&&", a literal ampersand
                continue;
            }
            const QChar letter = caption[i].toLower();
            if (!letter.isLetter() || taken.contains(letter))
                continue;
            taken.append(letter);
            action->setText(caption.left(i) + QLatin1Char('&') + caption.mid(i));
            break;
        }
    }
}

void Close_On_Escape(QWidget *window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

// ListBox

ListBox::ListBox(QWidget *parent, bool sorted) : QListWidget(parent), m_sorted(sorted)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !m_programmatic)
            emit Row_Clicked(row);
    });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // A click on another row was already handled when the press moved
        // the selection; only a click on the row selected before counts here.
        const int r = row(item);
        if (r == m_row_at_press)
            emit Row_Clicked(r);
    });
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    m_row_at_press = currentRow();
    QListWidget::mousePressEvent(event);
    Highlight_Current_Row();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    QListWidget::keyPressEvent(event);
    Highlight_Current_Row();
}

void ListBox::Highlight_Current_Row()
{
    // A handler that answers a press or a key by selecting another row (a
    // "No" to a question goes back to the task on show) runs while Qt is
    // still moving the selection; Qt then highlights the row pressed, not
    // the row that is current. The highlight follows the current row.
    const int current = currentRow();
    if (current < 0)
        return;
    const QList<QListWidgetItem *> selected = selectedItems();
    if (selected.size() == 1 && selected.front() == item(current))
        return;
    m_programmatic = true;
    setCurrentRow(current, QItemSelectionModel::ClearAndSelect);
    m_programmatic = false;
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    // A list without a current row that receives the focus other than by a
    // mouse click (the window appearing, the Tab key) is given its first row
    // as current by Qt. Measured on Qt 6.4: the task overview picked its
    // first task as it appeared. The focus alone selects nothing here.
    const bool had_current = currentRow() >= 0;
    m_programmatic = true;
    QListWidget::focusInEvent(event);
    if (!had_current && currentRow() >= 0)
        setCurrentRow(-1);
    m_programmatic = false;
}

void ListBox::Add_Row(const QString &text)
{
    if (!m_sorted) {
        addItem(text);
        return;
    }
    // The rows are already in order: a binary search finds the place after
    // every row that does not sort after the new one (as Sorted_Insert_Position
    // does), without copying the rows on every insert.
    int low = 0, high = count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (QString::compare(text, item(middle)->text(), Qt::CaseInsensitive) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    insertItem(low, text);
}

QString ListBox::Row(int k) const
{
    const QListWidgetItem *i = item(k);
    return i ? i->text() : QString();
}

void ListBox::Select_Row(int row)
{
    if (row < 0 || row >= count()) {
        Clear_Selection();
        return;
    }
    // Selecting the row that is already selected runs nothing: handlers
    // that re-select their own row (the overview's pick, a refused
    // difficulty question) would otherwise ask again or never end.
    if (row == currentRow())
        return;
    m_programmatic = true;
    setCurrentRow(row);
    m_programmatic = false;
    emit Row_Clicked(row);
}

void ListBox::Clear_Selection()
{
    m_programmatic = true;
    setCurrentRow(-1);
    clearSelection();
    m_programmatic = false;
}

// TextField

void TextField::Show_Line(int line)
{
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    // At the end first, then back: the line comes to the top of the field
    // when the text below it allows, not just inside its lower edge.
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
    setTextCursor(QTextCursor(block));
    ensureCursorVisible();
}

TextField::TextField(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString TextField::Text() const
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void TextField::Set_Text(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(t);
}

void TextField::Set_Locked(bool locked)
{
    setReadOnly(locked);
    // Qt hides the text cursor of a read-only field, so the focus would be
    // nowhere to be seen; a cursor that moves but cannot type shows it.
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    emit Got_Focus();
}

// PictureBox

namespace {

QSize Natural_Size_Px(const StoredPicture &picture)
{
    if (picture.Empty())
        return QSize();
    if (picture.format == QLatin1String("svg"))
        return QSvgRenderer(picture.data).defaultSize();
    return QImage::fromData(picture.data).size();
}

QSizeF Twips_Of_Px(const QSize &px)
{
    if (!px.isValid())
        return QSizeF(0, 0);
    return QSizeF(Px_To_Twips(px.width()), Px_To_Twips(px.height()));
}

} // namespace

QSizeF Natural_Size_Twips(const StoredPicture &picture)
{
    return Twips_Of_Px(Natural_Size_Px(picture));
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Tab reaches the picture; a mouse click leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
    Install_Lesson_Accessibility();
}

void PictureBox::Set_Text_Alternative(const QString &title)
{
    if (title == m_alternative)
        return;
    m_alternative = title;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

PictureBox::~PictureBox() = default;

void PictureBox::Set_Picture(const StoredPicture &picture)
{
    m_picture = picture;
    m_cache = QPixmap();
    if (!picture.Empty() && picture.format == QLatin1String("svg")) {
        m_svg = std::make_unique<QSvgRenderer>(picture.data);
        m_natural_px = m_svg->defaultSize();
    } else {
        m_svg.reset();
        m_natural_px = Natural_Size_Px(picture);
    }
    update();
}

QSizeF PictureBox::Natural_Twips() const
{
    return Twips_Of_Px(m_natural_px);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint_Picture(p);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void PictureBox::Paint_Picture(QPainter &painter)
{
    if (m_picture.Empty() || !m_natural_px.isValid() || m_natural_px.isEmpty())
        return;
    QSize target = m_natural_px;
    if (!m_natural && (target.width() > width() || target.height() > height()))
        target = target.scaled(size(), Qt::KeepAspectRatio);
    if (target.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_cache.isNull() || m_cache_size != target) {
        QPixmap pixmap(target * ratio);
        pixmap.setDevicePixelRatio(ratio);
        if (m_picture.format == QLatin1String("svg")) {
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            if (!m_svg)
                m_svg = std::make_unique<QSvgRenderer>(m_picture.data);
            m_svg->render(&p, QRectF(QPointF(0, 0), QSizeF(target)));
            p.end();
            m_svg.reset();
        } else {
            pixmap = QPixmap::fromImage(QImage::fromData(m_picture.data).scaled(target * ratio, Qt::IgnoreAspectRatio,
                                                                                Qt::SmoothTransformation));
            pixmap.setDevicePixelRatio(ratio);
        }
        m_cache = pixmap;
        m_cache_size = target;
    }
    painter.drawPixmap(0, 0, m_cache);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    emit Clicked(event->button());
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit Clicked(Qt::NoButton);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PictureBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

// ShapeBox

ShapeBox::ShapeBox(QWidget *parent, const QColor &fill) : QWidget(parent), m_fill(fill)
{
    Install_Lesson_Accessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShapeBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_fill);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ValueLabel

ValueLabel::ValueLabel(QWidget *parent) : QLabel(parent)
{
    Install_Lesson_Accessibility();
}

QSize Full_Size_Twips(const StoredPicture &picture)
{
    const QSizeF natural = Natural_Size_Twips(picture);
    return QSize(int(std::clamp<qint64>(Round_Half_Even(natural.width()), 0, 32767)),
                 int(std::clamp<qint64>(Round_Half_Even(natural.height()), 0, 32767)));
}

bool Box_Shows_Whole(const TwipsRect &box, const QSize &size)
{
    return box.width > size.width() && box.height > size.height();
}
