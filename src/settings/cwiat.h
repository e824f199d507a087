#pragma once
// Cwiat: the appearance window. Four colours are composed from red, green
// and blue, and the font of the text fields is chosen.
#include <QMainWindow>
#include <array>

#include "widgets/controls.h"

class QAction;
class QRadioButton;
class QSlider;
class WindowOwner;

class Cwiat : public QMainWindow
{
    Q_OBJECT
public:
    explicit Cwiat(WindowOwner &owner);
    static inline const QString Design_Caption = QStringLiteral("Формиране на цвят/избор на шрифт");

    void Form_Load() {}

    QWidget *picColor = nullptr;
    std::array<QLabel *, 9> Label_Cv{};
    std::array<QSlider *, 3> Slider1{};
    std::array<QLabel *, 3> Label_ST{};
    std::array<QRadioButton *, 4> Option1{};
    std::array<ListBox *, 2> List_font{};
    std::array<TextField *, 1> Text_Cv{};
    QAction *mnu_zapis = nullptr;
    QAction *mnu_Otkaz = nullptr;

private:
    WindowOwner &m_owner;
};
