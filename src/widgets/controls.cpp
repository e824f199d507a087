#include "controls.h"

#include "accessibility.h"
#include "lesson/figure_caption.h"
#include "lesson/numbers.h"

#include <QAccessible>
#include <QTextBlock>
#include <QTextDocument>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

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
    // Qt 6.4 tells a screen reader only that the list has the focus, and
    // Orca then names the list and its length, never the row selected.
    // The row with the focus is told as Qt tells it when the row changes,
    // after Qt has told of the list (which it does once this event is over).
    if (currentRow() >= 0 && QAccessible::isActive())
        QMetaObject::invokeMethod(this, &ListBox::Tell_Current_Row, Qt::QueuedConnection);
}

void ListBox::Tell_Current_Row()
{
    if (!hasFocus() || currentRow() < 0)
        return;
    QAccessibleEvent row_focus(this, QAccessible::Focus);
    row_focus.setChild(currentRow()); // no row is ever hidden
    QAccessible::updateAccessibility(&row_focus);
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
    // Tab and Shift+Tab move on to the next control, in an editable field as
    // in a locked one: a keyboard-only student must get out of the answer,
    // and no answer needs a typed tab (it would be an invisible byte 09 in
    // the answer file).
    setTabChangesFocus(true);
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

// A picture is checked when it is first put into a box or its size is asked,
// not when the lesson opens: the start-up reads no picture it does not show.
Picture_Check Checked(const StoredPicture &picture)
{
    return picture.Empty() ? Check_Picture(picture) : Shown_Pictures().Check(picture);
}

QSize Natural_Size_Px(const StoredPicture &picture)
{
    const Picture_Check check = Checked(picture);
    return check ? check.size : QSize();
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

QString PictureBox::Spoken_Name() const
{
    if (!m_caption_read) {
        // Only a picture that passed its check is read for its caption.
        m_caption = m_check ? Figure_Caption(m_picture) : QString();
        m_caption_read = true;
    }
    return m_caption.isEmpty() ? m_alternative : m_caption;
}

PictureBox::~PictureBox() = default;

void PictureBox::Set_Picture(const StoredPicture &picture)
{
    m_picture = picture;
    m_cache = QPixmap();
    m_cache_size = QSize();
    m_check = Checked(picture);
    m_natural_px = m_check ? m_check.size : QSize();
    m_caption_read = false;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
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
    // A picture whose pixels cannot be decoded is tried once for each size.
    if (m_cache_size != target) {
        QPixmap pixmap = QPixmap::fromImage(Draw_Picture(m_picture, m_check, target * ratio));
        pixmap.setDevicePixelRatio(ratio);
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
