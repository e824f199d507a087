#include "controls.h"

#include "lesson/store_views.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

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

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {}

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
    QPainter p(this);
    p.drawPixmap(0, 0, m_cache);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    emit Clicked(event->button());
}

// ShapeBox

ShapeBox::ShapeBox(QWidget *parent, const QColor &fill) : QWidget(parent), m_fill(fill)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShapeBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_fill);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
