#pragma once
// The lesson windows' building blocks: twips geometry and the few controls
// the windows need beyond what Qt offers as it is.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QWidget>
#include <memory>

class QAction;
class QPainter;

#include "lesson/content_store.h"
#include "lesson/store_views.h"

class QSvgRenderer;

// A rectangle in twips (1/1440 inch), the unit of every design position.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

// The one place where twips become pixels: the screen's logical DPI
// (15 twips to a pixel at 96 DPI).
int Twips_To_Px(double twips);
double Px_To_Twips(int px);

// Moves a control in one call; the control remembers its twips rectangle so
// that positions never drift through pixel rounding.
void Move_Twips(QWidget *control, const TwipsRect &r);
TwipsRect Twips_Of(const QWidget *control);

// Gives the control its test and accessibility names.
template <class Control>
Control *Name_Control(Control *control, const QString &name, int index = -1)
{
    control->setObjectName(index < 0 ? name : name + QLatin1Char('_') + QString::number(index));
    return control;
}

// A colour value of the lesson (0x00BBGGRR); a value with the top bit set
// stands for a system colour.
QColor Color_Of_Value(qint32 value);
qint32 Value_Of_Color(const QColor &colour);
void Set_Background(QWidget *control, qint32 value);
// The ground of a window or its client area. Only the window's own role is
// set: the lists and fields on it keep their own ground, which a client's
// Base colour would otherwise pass down to every list that has none of its own.
void Set_Window_Background(QWidget *window, qint32 value);
// The font of the text fields as the appearance store holds it.
QFont Appearance_Font(const ContentStore &store);
void Set_Text_Colour(QWidget *control, qint32 value);
// The colour values a control was given by Set_Background and
// Set_Text_Colour, as given: a system colour keeps its 32-bit value, which
// its palette has lost. A control never given one answers from its palette.
qint32 Background_Value(const QWidget *control);
qint32 Text_Colour_Value(const QWidget *control);
// The font name and size of the text fields, from the appearance store.
void Set_Field_Font(QWidget *control, const QString &name, double points);

// Where a control's colour comes from: nowhere (the toolkit's), a row of the
// appearance store, or a fixed colour value of the design.
struct DesignColour
{
    enum class Source { None, Store, Fixed };
    Source source = Source::None;
    qint32 value = 0; // the Colour_Target for Store, the colour value for Fixed

    static constexpr DesignColour Of(Colour_Target target) { return {Source::Store, qint32(target)}; }
    static constexpr DesignColour Fixed(qint32 colour) { return {Source::Fixed, colour}; }
    qint32 Value(const ContentStore &store) const;
};

// One control of a window's design. Each window keeps its design as tables
// of these at the top of its file; Place_Control applies a row.
struct DesignRow
{
    const char *name;
    int index = -1;            // element of a control array; -1 for a single control
    TwipsRect rect;
    const char *tooltip = "";  // UTF-8, as given; it is also the accessible description
    const char *accessible = ""; // the name a screen reader says
    const char *caption = "";  // a label's text
    bool text_font = false;    // the text fields' font from the appearance store
    DesignColour background = {};
    DesignColour text = {};
};

// Names, moves and dresses a control by its design row.
QWidget *Place_Widget(QWidget *control, const DesignRow &row, const ContentStore &store);
template <class Control>
Control *Place_Control(Control *control, const DesignRow &row, const ContentStore &store)
{
    Place_Widget(control, row, store);
    return control;
}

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

    bool m_sorted;
    int m_row_at_press = -1;
    bool m_programmatic = false;
};

// What a screen reader learns from a control that shows an amount (the time
// gauge, the progress ribbon, the task clock): a value from 0 to maximum and
// the words it is read with. A screen reader that is listening is told of the
// change; without one this only stores three values.
void Set_Accessible_Value(QWidget *control, double value, double maximum, const QString &text);
// Time left in whole seconds, of the full time, read as "95 секунди".
void Set_Accessible_Seconds(QWidget *control, qint64 seconds, qint64 full);

// Gives each action a keyboard mnemonic: the first letter of its caption that
// no earlier action of the same menu has taken is underlined. The caption's
// letters stay as they are; an action whose caption changes later (and would
// lose its mnemonic) is not passed here.
void Give_Mnemonics(const QList<QAction *> &actions);

// Escape closes the window, as its frame's close button does.
void Close_On_Escape(QWidget *window);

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
// (0 x 0 for an empty or unreadable picture).
QSizeF Natural_Size_Twips(const StoredPicture &picture);
// The picture's size in whole twips, as the full-size window shows it.
QSize Full_Size_Twips(const StoredPicture &picture);
// Whether a picture box already shows the whole of a picture of `size`
// (strictly narrower and lower than the box): then there is nothing to enlarge.
bool Box_Shows_Whole(const TwipsRect &box, const QSize &size);

// A picture box: shows a lesson picture in its own rectangle, scaled down to
// fit when it is larger (never up), clipped when Show_Natural_Size is set.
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
    // An SVG picture is parsed once for its size and its first drawing; the
    // parsed form is dropped once the drawing is cached.
    std::unique_ptr<QSvgRenderer> m_svg;
    QString m_alternative;
    mutable QPixmap m_cache;
    mutable QSize m_cache_size;
    QSize m_natural_px;
    bool m_natural = false;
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
