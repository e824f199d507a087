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

    void Form_Load();
    void Fill_Font_List();
    void Opredeli_cwqt();
    void Otdelni_Update();
    void cwetowe_RGB(const qint32 &Cwet);
    void Option1_Click(int Index);
    void Slider1_Change(int Index);
    void List_font_Click(int Index);
    void mnu_zapis_Click();
    void mnu_Otkaz_Click();

    QWidget *picColor = nullptr;
    std::array<QLabel *, 9> Label_Cv{};
    std::array<QSlider *, 3> Slider1{};
    std::array<QLabel *, 3> Label_ST{};
    std::array<QRadioButton *, 4> Option1{};
    std::array<ListBox *, 2> List_font{};
    std::array<TextField *, 1> Text_Cv{};
    QAction *mnu_zapis = nullptr;
    QAction *mnu_Otkaz = nullptr;

    // Window state.
    quint8 Current_Target = 0;
    qint32 Current_Colour = 0;
    // The components of the last cwetowe_RGB.
    int Red = 0;
    int Green = 0;
    int Blue = 0;

private:
    // Puts slider i at a position without it counting as the user's movement.
    void Position_Slider(int i, int position);

    QWidget *m_client = nullptr;
    bool m_positioning = false;
    WindowOwner &m_owner;
};
