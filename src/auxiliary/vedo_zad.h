#pragma once
// Vedo_Zad: the enlarged text view ("Фокус") with its choice of font size.
#include <QWidget>

#include "widgets/controls.h"
#include "widgets/seams.h"

class Vedo_Zad : public QWidget
{
    Q_OBJECT
public:
    explicit Vedo_Zad(const Window_Context &context);
    static inline const QString Design_Caption = QStringLiteral("Изберете желана стойност за размер на шрифта");

    void Form_Load();
    void List_Font_Click();
    void Fit_Text_Area();
    // "Запис" of the appearance window: the store's colours on this window.
    void Apply_Appearance();

    // What both "Фокус" commands ask of the view: show `text`, editable or
    // read-only, at the size chosen last (from either window), and bring the
    // window forward. The view shows a copy; nothing typed here goes back.
    void Show_Text(const QString &text, bool editable);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ListBox *List_Font = nullptr;
    TextField *Obsho_Pole = nullptr;
    Window_Context m_context;
    bool m_loaded = false;
};
