#pragma once
// Cwiat: the appearance window. Four colours are composed from red, green
// and blue, and the font of the text fields is chosen. Every choice goes into
// the appearance store at once; what the lesson's windows do with it is not
// this window's business: it says when "Запис" asks for the store to be
// carried over, and when it closes.
#include <QMainWindow>
#include <array>

#include "widgets/controls.h"

class QAction;
class QFrame;
class QRadioButton;
class QSlider;

class Cwiat : public QMainWindow
{
    Q_OBJECT
public:
    explicit Cwiat(ContentStore &store, QWidget *parent = nullptr);
    static inline const QString Design_Caption = QStringLiteral("Формиране на цвят/избор на шрифт");

    // The load handler: the window takes the appearance store as it is now.
    void Form_Load();

signals:
    // "Запис": the store holds the appearance the lesson's windows are to take.
    void Appearance_Saved();
    // The window is closing, by either command or its frame; it is destroyed
    // once the event that closed it is over.
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Fill_Font_List();
    void Opredeli_cwqt();
    void Otdelni_Update();
    void cwetowe_RGB(const qint32 &Cwet);
    void Option1_Click(int Index);
    void Slider1_Change(int Index);
    void List_font_Click(int Index);
    void mnu_zapis_Click();
    void mnu_Otkaz_Click();

    // Puts slider i at a position without it counting as the user's movement
    // (m_positioning keeps a program-made selection of a font row from
    // counting as the user's choice the same way).
    void Position_Slider(int i, int position);
    // The texts that stand on the window's ground, and the swatch's outline,
    // in the colour that reads best on that ground as it is now.
    void Keep_Legible();
    // Says, under the lists, when the stored font is not on this system.
    void Show_Font_Note(const QString &text);

    ContentStore &m_store;
    QWidget *m_client = nullptr;
    bool m_positioning = false;

    QFrame *picColor = nullptr;
    std::array<QLabel *, 9> Label_Cv{};
    std::array<QSlider *, 3> Slider1{};
    std::array<QLabel *, 3> Label_ST{};
    std::array<QRadioButton *, 4> Option1{};
    std::array<ListBox *, 2> List_font{};
    std::array<TextField *, 1> Text_Cv{};
    QLabel *Font_Note = nullptr;
    QAction *mnu_zapis = nullptr;
    QAction *mnu_Otkaz = nullptr;

    // Window state.
    quint8 Current_Target = 0;
    qint32 Current_Colour = 0;
    // The components of the last cwetowe_RGB.
    int Red = 0;
    int Green = 0;
    int Blue = 0;
};
