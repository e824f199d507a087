#pragma once
// The few controls the lesson windows need beyond what Qt offers as it is.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QWidget>
#include <memory>

class QPainter;

#include "lesson/content_store.h"
#include "lesson/picture_check.h"
#include "twips.h"

// A list box. Every change of the selection, and a user's click on the row
// already selected, raises Row_Clicked exactly once; so does a selection the
// program makes with Select_Row, but only when it changes the row. Receiving
// the focus selects nothing. Sorted boxes insert in case-insensitive order.
class ListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent, bool sorted = false);
    void Add_Row(const QString &text);
    QString Row(int k) const;
    int Count() const { return count(); }
    void Select_Row(int row);
    void Clear_Selection();
    int Selected_Row() const { return currentRow(); }

signals:
    void Row_Clicked(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void Highlight_Current_Row();
    void Tell_Current_Row();

    bool m_sorted;
    int m_row_at_press = -1;
    bool m_programmatic = false;
};
// A multi-line text field with a vertical scroll bar. "Locked" fields show
// their text and take the focus, but refuse typing; their text cursor stays
// visible, so the keyboard user sees where the focus is.
class TextField : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextField(QWidget *parent);
    QString Text() const;              // with CR LF line breaks, as the lesson holds texts
    void Set_Text(const QString &text); // accepts CR LF or LF
    void Set_Locked(bool locked);
    bool Locked() const { return isReadOnly(); }
    // Brings line `line` (0-based, counting line breaks of the text) into
    // view, with the cursor at its start.
    void Show_Line(int line);

signals:
    void Got_Focus();

protected:
    void focusInEvent(QFocusEvent *event) override;
};

// The natural size of a stored picture in twips, read without showing it
// (0 x 0 for an empty picture or one that is not shown, see picture_check.h).
QSizeF Natural_Size_Twips(const StoredPicture &picture);
// The full-size window shows a picture this far (twips) in from its left and
// top edges.
inline constexpr int Full_Size_Picture_Offset = 20;
// The picture's size in whole twips, as the full-size window shows it.
QSize Full_Size_Twips(const StoredPicture &picture);
// Whether a picture box already shows the whole of a picture of `size`
// (strictly narrower and lower than the box): then there is nothing to enlarge.
bool Box_Shows_Whole(const TwipsRect &box, const QSize &size);

// A picture box: shows a lesson picture in its own rectangle, scaled down to
// fit when it is larger (never up), clipped when Show_Natural_Size is set.
// A picture that fails its check (picture_check.h) is not drawn: the box
// stays empty.
// It takes the focus by the Tab key, and Enter or Space on it is a click
// (Clicked with no button). A screen reader calls it by its text alternative
// (Set_Text_Alternative: the title of the point or term it illustrates), or by
// its design name while it has none.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent);
    ~PictureBox() override;
    void Set_Picture(const StoredPicture &picture);
    const StoredPicture &Picture() const { return m_picture; }
    void Set_Show_Natural_Size(bool natural) { m_natural = natural; update(); }
    void Set_Text_Alternative(const QString &title);
    QString Text_Alternative() const { return m_alternative; }
    // What a screen reader calls the picture: the figure's own caption where
    // the picture has one (figure_caption.h), else the text alternative.
    QString Spoken_Name() const;
    // Natural size of the picture in twips (0 x 0 for an empty picture).
    QSizeF Natural_Twips() const;

signals:
    void Clicked(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Paint_Picture(QPainter &painter);
    StoredPicture m_picture;
    Picture_Check m_check;
    QString m_alternative;
    mutable QPixmap m_cache;
    mutable QSize m_cache_size;
    QSize m_natural_px;
    bool m_natural = false;
    mutable QString m_caption; // read when a screen reader first asks
    mutable bool m_caption_read = false;
};

// A filled rectangle (the time gauge and the progress ribbon); one that is
// given a value (Set_Accessible_Value) is a progress bar to a screen reader.
class ShapeBox : public QWidget
{
    Q_OBJECT
public:
    ShapeBox(QWidget *parent, const QColor &fill);
    QColor Fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
};

// A label that shows a number (the task clock); given a value with
// Set_Accessible_Value, a screen reader reads it as that value.
class ValueLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ValueLabel(QWidget *parent);
};
