#include "cwiat.h"

#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>

Cwiat::Cwiat(WindowOwner &owner) : m_owner(owner)
{
    setObjectName(QStringLiteral("Cwiat"));
    setWindowTitle(Design_Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *client = new QWidget(this);
    setCentralWidget(client);

    picColor = Name_Control(new QWidget(client), QStringLiteral("picColor"));
    Move_Twips(picColor, {240, 120, 5055, 915});
    picColor->setToolTip(QStringLiteral("Получен изходен цвят"));
    picColor->setAutoFillBackground(true);

    const int rows[4] = {1560, 2040, 2520, 3000};
    const char *const letters[3] = {"Ч", "З", "С"};
    const char *const slider_tips[3] = {"Промяна на стойн остта на червената съставка ",
                                        "Промяна на стойн остта на зелената съставка ",
                                        "Промяна на стойн остта на синята съставка "};
    const char *const value_captions[3] = {"R", "G", "B"};
    const char *const value_tips[3] = {"Цифрова стойност на червения цвят в обхвата [0 - 255] ",
                                       "Цифрова стойност на зеления цвят в обхвата [0 - 255] ",
                                       "Цифрова стойност на синия цвят в обхвата [0 - 255] "};
    const char *const slider_names[3] = {"Червено", "Зелено", "Синьо"};
    const QColor grounds[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        QLabel *letter = Name_Control(new QLabel(QString::fromUtf8(letters[i]), client), QStringLiteral("Label_Cv"), i);
        Move_Twips(letter, {120, rows[i], 320, 315});
        letter->setAlignment(Qt::AlignCenter);
        Set_Background(letter, Value_Of_Color(grounds[i]));
        Label_Cv[size_t(i)] = letter;

        QSlider *s = Name_Control(new QSlider(Qt::Horizontal, client), QStringLiteral("Slider1"), i);
        Move_Twips(s, {440, rows[i], 3000, 315});
        s->setRange(0, 255);
        s->setSingleStep(1);
        s->setToolTip(QString::fromUtf8(slider_tips[i]));
        s->setAccessibleName(QString::fromUtf8(slider_names[i]));
        Slider1[size_t(i)] = s;

        QLabel *value = Name_Control(new QLabel(QString::fromUtf8(value_captions[i]), client), QStringLiteral("Label_ST"), i);
        Move_Twips(value, {3440, rows[i], 315, 315});
        value->setToolTip(QString::fromUtf8(value_tips[i]));
        Label_ST[size_t(i)] = value;
    }

    Label_Cv[3] = Name_Control(new QLabel(QStringLiteral("Цвят"), client), QStringLiteral("Label_Cv"), 3);
    Move_Twips(Label_Cv[3], {795, 1150, 4020, 255});
    Label_Cv[3]->setToolTip(QStringLiteral("Показва цифровата стойност на формирания цвят в 16-ична бройна система "));

    Label_Cv[4] = Name_Control(new QLabel(QStringLiteral("Размер  шрифт"), client), QStringLiteral("Label_Cv"), 4);
    Move_Twips(Label_Cv[4], {3860, 3450, 1490, 285});

    const char *const option_tips[4] = {" За настройване цвета на фона на формата ",
                                        " За настройване цвета на фона в текстовите полета ",
                                        " За настройване цвета на текста в текстовите полета ",
                                        " За настройване цвета на фона на бутоните "};
    const char *const target_captions[4] = {"Цвят форма", "Фон текст", "Цвят текст", "Цвят бутон"};
    for (int i = 0; i < 4; ++i) {
        QRadioButton *o = Name_Control(new QRadioButton(client), QStringLiteral("Option1"), i);
        Move_Twips(o, {3860, rows[i], 345, 285});
        o->setToolTip(QString::fromUtf8(option_tips[i]));
        o->setAccessibleName(QString::fromUtf8(target_captions[i]));
        o->setAutoFillBackground(true);
        Option1[size_t(i)] = o;
        QLabel *caption = Name_Control(new QLabel(QString::fromUtf8(target_captions[i]), client), QStringLiteral("Label_Cv"), 5 + i);
        Move_Twips(caption, {4200, rows[i], 1155, 285});
        Label_Cv[size_t(5 + i)] = caption;
    }
    Option1[0]->setChecked(true);

    List_font[0] = Name_Control(new ListBox(client), QStringLiteral("List_font"), 0);
    Move_Twips(List_font[0], {600, 2900, 2655, 1200});
    List_font[0]->setToolTip(QStringLiteral(" Определя избрания шрифт "));
    List_font[0]->setAccessibleName(QStringLiteral("Шрифт"));
    List_font[1] = Name_Control(new ListBox(client), QStringLiteral("List_font"), 1);
    Move_Twips(List_font[1], {3840, 3840, 855, 735});
    List_font[1]->setToolTip(QStringLiteral(" Определя размера на буквите "));
    List_font[1]->setAccessibleName(QStringLiteral("Размер на буквите"));
    for (int size = 8; size <= 14; ++size)
        List_font[1]->Add_Row(QString::number(size));

    Text_Cv[0] = Name_Control(new TextField(client), QStringLiteral("Text_Cv"), 0);
    Move_Twips(Text_Cv[0], {600, 4200, 2655, 405});
    Text_Cv[0]->Set_Text(QStringLiteral("Шрифт"));
    Text_Cv[0]->setToolTip(QStringLiteral("Полето илюстрира шрифт, размер на букви, цвят и фон на букви "));
    Text_Cv[0]->setAccessibleName(QStringLiteral("Образец"));

    mnu_zapis = Name_Control(menuBar()->addAction(QStringLiteral("Запис")), QStringLiteral("mnu_zapis"));
    mnu_Otkaz = Name_Control(menuBar()->addAction(QStringLiteral("Отказ")), QStringLiteral("mnu_Otkaz"));
    resize(Twips_To_Px(5535), Twips_To_Px(4710) + menuBar()->sizeHint().height());
}
