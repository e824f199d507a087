#include "cwiat.h"

#include "lesson/appearance.h"
#include "lesson/numbers.h"
#include "lesson/outside_text.h"
#include "widgets/colours.h"
#include "widgets/design_row.h"
#include "widgets/keyboard.h"
#include "widgets/twips.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// The appearance window's design, 5535 x 4710 twips of client area.
const DesignRow picColor_Design = {"picColor", -1, {240, 120, 5055, 915}, "Получен изходен цвят", "Получен цвят"};
// The letters on red, green and blue grounds before the sliders, the
// numeric colour, the size list's caption, and the target captions.
const DesignRow Label_Cv_Design[9] = {
    {"Label_Cv", 0, {120, 1560, 320, 315}, "", "", "Ч", false, DesignColour::Fixed(0x0000FF)},
    {"Label_Cv", 1, {120, 2040, 320, 315}, "", "", "З", false, DesignColour::Fixed(0x00FF00)},
    {"Label_Cv", 2, {120, 2520, 320, 315}, "", "", "С", false, DesignColour::Fixed(0xFF0000)},
    {"Label_Cv", 3, {795, 1150, 4020, 255},
     "Показва цифровата стойност на формирания цвят в 16-ична бройна система ", "", "Цвят"},
    {"Label_Cv", 4, {3860, 3450, 1490, 285}, "", "", "Размер  шрифт"},
    {"Label_Cv", 5, {4200, 1560, 1155, 285}, "", "", "Цвят форма"},
    {"Label_Cv", 6, {4200, 2040, 1155, 285}, "", "", "Фон текст"},
    {"Label_Cv", 7, {4200, 2520, 1155, 285}, "", "", "Цвят текст"},
    {"Label_Cv", 8, {4200, 3000, 1155, 285}, "", "", "Цвят бутон"},
};
const DesignRow Slider1_Design[3] = {
    {"Slider1", 0, {440, 1560, 3000, 315}, "Промяна на стойн остта на червената съставка ", "Червено"},
    {"Slider1", 1, {440, 2040, 3000, 315}, "Промяна на стойн остта на зелената съставка ", "Зелено"},
    {"Slider1", 2, {440, 2520, 3000, 315}, "Промяна на стойн остта на синята съставка ", "Синьо"},
};
const DesignRow Label_ST_Design[3] = {
    {"Label_ST", 0, {3440, 1560, 315, 315}, "Цифрова стойност на червения цвят в обхвата [0 - 255] ", "", "R"},
    {"Label_ST", 1, {3440, 2040, 315, 315}, "Цифрова стойност на зеления цвят в обхвата [0 - 255] ", "", "G"},
    {"Label_ST", 2, {3440, 2520, 315, 315}, "Цифрова стойност на синия цвят в обхвата [0 - 255] ", "", "B"},
};
const DesignRow Option1_Design[4] = {
    {"Option1", 0, {3860, 1560, 345, 285}, " За настройване цвета на фона на формата ", "Цвят форма"},
    {"Option1", 1, {3860, 2040, 345, 285}, " За настройване цвета на фона в текстовите полета ", "Фон текст"},
    {"Option1", 2, {3860, 2520, 345, 285}, " За настройване цвета на текста в текстовите полета ", "Цвят текст"},
    {"Option1", 3, {3860, 3000, 345, 285}, " За настройване цвета на фона на бутоните ", "Цвят бутон"},
};
const DesignRow List_font_Design[2] = {
    {"List_font", 0, {600, 2900, 2655, 1200}, " Определя избрания шрифт ", "Шрифт"},
    {"List_font", 1, {3840, 3840, 855, 735}, " Определя размера на буквите ", "Размер на буквите"},
};
// Under the lists, when the stored font is not on this system: the client
// grows by the note's height to show it.
const DesignRow Font_Note_Design = {"Font_Note", -1, {120, 4680, 5295, 480}, "", ""};
constexpr int Client_Width = 5535;
constexpr int Client_Height = 4710;
constexpr int Client_Height_With_Note = 5235;

// The code label stands as wide as the swatch above it (the design's 4020
// twips cut "/H808080" to "/H80808"), and its font is as large as lets the
// longest code the sliders can compose, white's, show whole.
const TwipsRect Code_Label_Rect = {240, 1150, 5055, 255};

const DesignRow Text_Cv_Design = {"Text_Cv", 0, {600, 4200, 2655, 405},
                                  "Полето илюстрира шрифт, размер на букви, цвят и фон на букви ", "Образец"};

} // namespace

Cwiat::Cwiat(ContentStore &store, QWidget *parent) : QMainWindow(parent), m_store(store)
{
    setObjectName(QStringLiteral("Cwiat"));
    setWindowTitle(Design_Caption);
    Close_On_Escape(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Cwiat_client"));
    m_client = client;
    setCentralWidget(client);

    // The swatch has an outline, so that it stays in view on a window ground
    // of its own colour.
    picColor = Place_Control(new QFrame(client), picColor_Design, store);
    picColor->setFrameStyle(QFrame::Box | QFrame::Plain);
    picColor->setLineWidth(1);
    picColor->setAutoFillBackground(true);
    for (int i = 0; i < 9; ++i)
        Label_Cv[size_t(i)] = Place_Control(new QLabel(client), Label_Cv_Design[i], store);
    Move_Twips(Label_Cv[3], Code_Label_Rect);
    const QString longest_code = Colour_Code_Text(Compose_Colour(255, 255, 255));
    QFont code_font = Label_Cv[3]->font();
    while (code_font.pointSizeF() > 6 &&
           QFontMetrics(code_font).horizontalAdvance(longest_code) > Label_Cv[3]->contentsRect().width())
        code_font.setPointSizeF(code_font.pointSizeF() - 0.5);
    Label_Cv[3]->setFont(code_font);
    for (int i = 0; i < 3; ++i) {
        Label_Cv[size_t(i)]->setAlignment(Qt::AlignCenter);
        QSlider *s = Place_Control(new QSlider(Qt::Horizontal, client), Slider1_Design[i], store);
        s->setRange(0, 255);
        s->setSingleStep(1);
        // Every position the user passes through is shown and stored at once,
        // while dragging too, so the preview follows the thumb.
        s->setTracking(true);
        connect(s, &QSlider::valueChanged, this, [this, i] {
            if (!m_positioning)
                Slider1_Change(i);
        });
        Slider1[size_t(i)] = s;
        Label_ST[size_t(i)] = Place_Control(new QLabel(client), Label_ST_Design[i], store);
        // The box is 315 twips wide; "255" fits it only in a small font.
        QFont small = Label_ST[size_t(i)]->font();
        small.setPointSize(8);
        Label_ST[size_t(i)]->setFont(small);
    }
    for (int i = 0; i < 4; ++i) {
        Option1[size_t(i)] = Place_Control(new QRadioButton(client), Option1_Design[i], store);
        Option1[size_t(i)]->setAutoFillBackground(true);
    }
    Option1[0]->setChecked(true);
    // The target follows the checked button, whatever checked it: a click,
    // Space, the arrow keys or a screen reader's toggle, which checks the
    // button without clicking it. A click on the target already chosen shows
    // its colour again.
    for (int i = 0; i < 4; ++i) {
        connect(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked && Current_Target != i)
                Option1_Click(i);
        });
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    for (int i = 0; i < 2; ++i) {
        List_font[size_t(i)] = Place_Control(new ListBox(client), List_font_Design[i], store);
        connect(List_font[size_t(i)], &ListBox::Row_Clicked, this, [this, i] {
            if (!m_positioning)
                List_font_Click(i);
        });
    }
    for (int size = 8; size <= 14; ++size)
        List_font[1]->Add_Row(QString::number(size));

    Text_Cv[0] = Place_Control(new TextField(client), Text_Cv_Design, store);
    Text_Cv[0]->Set_Text(QStringLiteral("Шрифт"));

    Font_Note = Place_Control(new QLabel(client), Font_Note_Design, store);
    Font_Note->setWordWrap(true);
    Font_Note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Font_Note->hide();

    mnu_zapis = Name_Control(menuBar()->addAction(QStringLiteral("Запис")), QStringLiteral("mnu_zapis"));
    mnu_Otkaz = Name_Control(menuBar()->addAction(QStringLiteral("Отказ")), QStringLiteral("mnu_Otkaz"));
    connect(mnu_zapis, &QAction::triggered, this, &Cwiat::mnu_zapis_Click);
    connect(mnu_Otkaz, &QAction::triggered, this, &Cwiat::mnu_Otkaz_Click);
    Give_Mnemonics({mnu_zapis, mnu_Otkaz});
    resize(Twips_To_Px(Client_Width), Twips_To_Px(Client_Height) + menuBar()->sizeHint().height());
    Keep_Legible();
}

void Cwiat::Form_Load()
{
    // 1. The sample starts with the stored font name: a font the system does
    // not have is shown in the one it puts in its place, and "Запис" without a
    // pick hands back the name the store held.
    QFont sample = Text_Cv[0]->font();
    sample.setFamily(Appearance_Font_Name(m_store));
    Text_Cv[0]->setFont(sample);
    Fill_Font_List();
    // 2
    const QString size = m_store.List(Address::List_Un_2).Row(2);
    sample = Text_Cv[0]->font();
    if (Row_Value(size) > 0)
        sample.setPointSizeF(Row_Value(size));
    Text_Cv[0]->setFont(sample);
    for (int r = 0; r < List_font[1]->Count(); ++r) {
        if (List_font[1]->Row(r) == size) {
            List_font[1]->Select_Row(r);
            break;
        }
    }
    // 3
    Opredeli_cwqt();
    // 4: the sliders show target 0. Placing them is not the user's movement:
    // opening the window changes no colour in the store, so a system colour
    // stays one until a slider is really moved.
    Current_Target = 0;
    for (int i = 0; i < 3; ++i)
        Position_Slider(i, Appearance_Component(m_store, Colour_Target::Window, i));
    Current_Colour = Compose_Colour(Slider1[0]->value(), Slider1[1]->value(), Slider1[2]->value());
}

void Cwiat::Fill_Font_List()
{
    ListBox *fonts = List_font[0];
    fonts->clear();
    const QStringList families = Font_Family_Names(QFontDatabase::families());
    for (const QString &family : families)
        fonts->Add_Row(family);
    const QString stored = Appearance_Font_Name(m_store);
    int row = families.indexOf(stored);
    if (row >= 0) {
        Show_Font_Note(QString());
        fonts->Select_Row(row);
        return;
    }
    // Not on this system: the text fields show the font the system puts in
    // its place, so that is the row selected. Showing it is not a choice: the
    // store keeps the name it holds until the user picks a font.
    const QString used = QFontInfo(QFont(stored)).family();
    Show_Font_Note(QStringLiteral("Шрифтът „%1“ не е инсталиран; вместо него се използва „%2“.")
                       .arg(Quoted_Outside_Text(stored), used));
    m_positioning = true;
    fonts->Select_Row(families.indexOf(used));
    m_positioning = false;
}

void Cwiat::Show_Font_Note(const QString &text)
{
    Font_Note->setText(text);
    Font_Note->setVisible(!text.isEmpty());
    const int client_height = text.isEmpty() ? Client_Height : Client_Height_With_Note;
    resize(width(), Twips_To_Px(client_height) + menuBar()->sizeHint().height());
}

void Cwiat::Position_Slider(int i, int position)
{
    m_positioning = true;
    Slider1[size_t(i)]->setValue(position);
    m_positioning = false;
}

void Cwiat::Keep_Legible()
{
    const QColor ground = m_client->palette().color(QPalette::Window);
    const QColor ink = Legible_Text_Colour(ground);
    QList<QWidget *> on_ground{picColor, Label_Cv[3], Label_Cv[4], Label_Cv[5], Label_Cv[6],
                               Label_Cv[7], Label_Cv[8], Font_Note};
    for (QLabel *number : Label_ST)
        on_ground.append(number);
    for (QWidget *w : on_ground) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, ink);
        w->setPalette(p);
    }
    // The letters before the sliders stand on grounds of their own.
    for (int i = 0; i < 3; ++i) {
        QPalette p = Label_Cv[size_t(i)]->palette();
        p.setColor(QPalette::WindowText, Legible_Text_Colour(p.color(QPalette::Window)));
        Label_Cv[size_t(i)]->setPalette(p);
    }
}

void Cwiat::cwetowe_RGB(const qint32 &Cwet)
{
    const Colour_Components c = Split_Colour(Cwet);
    Red = c.red;
    Green = c.green;
    Blue = c.blue;
}

void Cwiat::Opredeli_cwqt()
{
    const qint32 window = Appearance_Colour(m_store, Colour_Target::Window);
    const qint32 field = Appearance_Colour(m_store, Colour_Target::Field);
    const qint32 field_text = Appearance_Colour(m_store, Colour_Target::Field_Text);
    const qint32 caption = Appearance_Colour(m_store, Colour_Target::Caption);
    Set_Background(picColor, window);
    Set_Background(Option1[0], window);
    Set_Background(Text_Cv[0], field);
    Set_Background(Option1[1], field);
    Set_Text_Colour(Text_Cv[0], field_text);
    Set_Background(Option1[2], field_text);
    Set_Background(Option1[3], caption);
    for (int k = 0; k <= 3; ++k) {
        const auto target = Colour_Target(k);
        cwetowe_RGB(Appearance_Colour(m_store, target));
        Set_Appearance_Component(m_store, target, 0, Red);
        Set_Appearance_Component(m_store, target, 1, Green);
        Set_Appearance_Component(m_store, target, 2, Blue);
    }
    Keep_Legible();
}

void Cwiat::Option1_Click(int Index)
{
    Current_Target = quint8(Index);
    {
        // Checking the button would run this choice once more.
        const QSignalBlocker quiet(Option1[size_t(Index)]);
        Option1[size_t(Index)]->setChecked(true);
    }
    for (int i = 0; i < 3; ++i)
        Position_Slider(i, Appearance_Component(m_store, Colour_Target(Index), i));
    Current_Colour = Compose_Colour(Slider1[0]->value(), Slider1[1]->value(), Slider1[2]->value());
    Otdelni_Update();
}

void Cwiat::Slider1_Change(int Index)
{
    const int positions[3] = {Slider1[0]->value(), Slider1[1]->value(), Slider1[2]->value()};
    Current_Colour = Store_Slider_Move(m_store, Colour_Target(Current_Target), Index, positions);
    Otdelni_Update();
}

void Cwiat::Otdelni_Update()
{
    for (int i = 0; i < 3; ++i)
        Label_ST[size_t(i)]->setText(QString::number(Slider1[size_t(i)]->value()));
    switch (Current_Target) {
    case 0:
        Set_Window_Background(m_client, Current_Colour);
        Set_Background(Option1[0], Current_Colour);
        break;
    case 1:
        Set_Background(Text_Cv[0], Current_Colour);
        Set_Background(Option1[1], Current_Colour);
        break;
    case 2:
        Set_Text_Colour(Text_Cv[0], Current_Colour);
        Set_Background(Option1[2], Current_Colour);
        break;
    default:
        Set_Background(Option1[3], Current_Colour);
        break;
    }
    Set_Background(picColor, Current_Colour);
    Label_Cv[3]->setText(Colour_Code_Text(Current_Colour));
    Keep_Legible();
}

void Cwiat::List_font_Click(int Index)
{
    const ListBox *list = List_font[size_t(Index)];
    const QString text = list->Row(list->Selected_Row());
    QFont sample = Text_Cv[0]->font();
    if (Index == 0) {
        sample.setFamily(text);
        Text_Cv[0]->setFont(sample);
        Set_Appearance_Font_Name(m_store, text);
        return;
    }
    if (Row_Value(text) > 0)
        sample.setPointSizeF(Row_Value(text));
    Text_Cv[0]->setFont(sample);
    Set_Appearance_Font_Size(m_store, double(Round_Half_Even(Text_Cv[0]->font().pointSizeF())));
}

void Cwiat::mnu_zapis_Click()
{
    Set_Appearance_Font_Name(m_store, Text_Cv[0]->font().family());
    emit Appearance_Saved();
    close();
}

void Cwiat::mnu_Otkaz_Click()
{
    close();
}

void Cwiat::closeEvent(QCloseEvent *event)
{
    emit Closed();
    event->accept();
}
