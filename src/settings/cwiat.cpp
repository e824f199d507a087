#include "cwiat.h"

#include "app/window_owner.h"

#include <QMenuBar>
#include <QRadioButton>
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
const DesignRow Text_Cv_Design = {"Text_Cv", 0, {600, 4200, 2655, 405},
                                  "Полето илюстрира шрифт, размер на букви, цвят и фон на букви ", "Образец"};

} // namespace

Cwiat::Cwiat(WindowOwner &owner) : m_owner(owner)
{
    setObjectName(QStringLiteral("Cwiat"));
    setWindowTitle(Design_Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *client = new QWidget(this);
    setCentralWidget(client);
    const ContentStore &store = m_owner.Store();

    picColor = Place_Control(new QWidget(client), picColor_Design, store);
    picColor->setAutoFillBackground(true);
    for (int i = 0; i < 9; ++i)
        Label_Cv[size_t(i)] = Place_Control(new QLabel(client), Label_Cv_Design[i], store);
    for (int i = 0; i < 3; ++i) {
        Label_Cv[size_t(i)]->setAlignment(Qt::AlignCenter);
        QSlider *s = Place_Control(new QSlider(Qt::Horizontal, client), Slider1_Design[i], store);
        s->setRange(0, 255);
        s->setSingleStep(1);
        Slider1[size_t(i)] = s;
        Label_ST[size_t(i)] = Place_Control(new QLabel(client), Label_ST_Design[i], store);
    }
    for (int i = 0; i < 4; ++i) {
        Option1[size_t(i)] = Place_Control(new QRadioButton(client), Option1_Design[i], store);
        Option1[size_t(i)]->setAutoFillBackground(true);
    }
    Option1[0]->setChecked(true);

    for (int i = 0; i < 2; ++i)
        List_font[size_t(i)] = Place_Control(new ListBox(client), List_font_Design[i], store);
    for (int size = 8; size <= 14; ++size)
        List_font[1]->Add_Row(QString::number(size));

    Text_Cv[0] = Place_Control(new TextField(client), Text_Cv_Design, store);
    Text_Cv[0]->Set_Text(QStringLiteral("Шрифт"));

    mnu_zapis = Name_Control(menuBar()->addAction(QStringLiteral("Запис")), QStringLiteral("mnu_zapis"));
    mnu_Otkaz = Name_Control(menuBar()->addAction(QStringLiteral("Отказ")), QStringLiteral("mnu_Otkaz"));
    resize(Twips_To_Px(5535), Twips_To_Px(4710) + menuBar()->sizeHint().height());
}
