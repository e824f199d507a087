/*
 * Shows a text enlarged, with a list of font sizes from 10 to 40 points above it. Form_Load
 * applies the first size and the stored colours, then sets m_loaded. From then on every resize
 * refits the text field to the window. A pick in the list changes the field's font and stores both
 * the size text and the row. Show_Text reselects the stored row, so the last choice carries over.
 * The window deletes itself on close.
 */
#include "vedo_zad.h"

#include "widgets/window_role.h"
#include "lesson/store_views.h"
#include "lesson/numbers.h"
#include "lesson/text_area.h"
#include "widgets/colours.h"
#include "widgets/design_row.h"
#include "widgets/keyboard.h"
#include "widgets/twips.h"

namespace {

// The task sheet's design, 11715 x 6915 twips.
const DesignRow List_Font_Design = {"List_Font", -1, {120, 120, 1815, 330}, " Изберете желан размер на шрифта",
                                    "Размер на шрифта"};
const DesignRow Obsho_Pole_Design = {"Obsho_Pole", -1, {120, 600, 11500, 6315},
                                     "Настройте размерите на цялата форма чрез мишката", "Текст в едър шрифт"};

} // namespace

Vedo_Zad::Vedo_Zad(const Window_Context &context) : m_context(context)
{
    Announce_As_Window(this);
    setObjectName(QStringLiteral("Vedo_Zad"));
    setWindowTitle(Design_Caption);
    Close_On_Escape(this);
    // Closing the view discards it; the next use creates it afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    List_Font = Place_Control(new ListBox(this), List_Font_Design, m_context.store);
    List_Font->setFont(QFont(QStringLiteral("Arial"), 12));
    // This gives 16 rows, 10, 12 and so on up to 40, so row 0 holds "10".
    for (int size = 10; size <= 40; size += 2)
        List_Font->Add_Row(QString::number(size));
    connect(List_Font, &ListBox::Row_Clicked, this, [this] { List_Font_Click(); });
    Obsho_Pole = Place_Control(new TextField(this), Obsho_Pole_Design, m_context.store);
    resize(Twips_To_Px(11715), Twips_To_Px(6915));
}

void Vedo_Zad::Form_Load()
{
    QFont font = Obsho_Pole->font();
    // Until a row is picked, the field uses the first row's size, 10 points.
    font.setPointSizeF(Row_Value(List_Font->Row(0)));
    Obsho_Pole->setFont(font);
    const ContentStore &store = m_context.store;
    Set_Background(Obsho_Pole, Appearance_Colour(store, Colour_Target::Field));
    Set_Text_Colour(Obsho_Pole, Appearance_Colour(store, Colour_Target::Field_Text));
    Set_Window_Background(this, Appearance_Colour(store, Colour_Target::Window));
    // m_loaded is set only here, so resizes before Form_Load, including the constructor's own
    // resize, skip fitting.
    m_loaded = true;
    Fit_Text_Area();
}

void Vedo_Zad::List_Font_Click()
{
    const int p = List_Font->Selected_Row();
    const QString v = List_Font->Row(p);
    QFont font = Obsho_Pole->font();
    // A row whose value is not positive leaves the font size as it was. The row's text and
    // position are still stored.
    if (Row_Value(v) > 0)
        font.setPointSizeF(Row_Value(v));
    Obsho_Pole->setFont(font);
    Set_Focus_Font_Size(m_context.store, v);
    Set_Focus_Font_Row(m_context.store, p);
}

void Vedo_Zad::Fit_Text_Area()
{
    // The field keeps its left and top; only its width and height come from the window's frame
    // size, the list's height and the field's current height, all in twips.
    TwipsRect field = Twips_Of(Obsho_Pole);
    const Text_Area_Size fitted =
        Fitted_Text_Area(Px_To_Twips(frameGeometry().width()), Px_To_Twips(frameGeometry().height()),
                         Twips_Of(List_Font).height, field.height);
    field.width = fitted.width;
    field.height = fitted.height;
    Move_Twips(Obsho_Pole, field);
}

void Vedo_Zad::Show_Text(const QString &text, bool editable)
{
    // A read-only text locks the field, and an editable one unlocks it.
    Obsho_Pole->Set_Locked(!editable);
    Obsho_Pole->Set_Text(text);
    List_Font->Select_Row(Focus_Font_Row(m_context.store));
    show();
    raise();
    activateWindow();
}

void Vedo_Zad::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first. Refitting waits until Form_Load has set the font and
    // colours.
    QWidget::resizeEvent(event);
    if (m_loaded)
        Fit_Text_Area();
}
