#include "vedo_n.h"

#include "widgets/seams.h"
#include "app/window_owner.h"
#include "lesson/numbers.h"
#include "lesson/store_views.h"
#include "lesson/row_scramble.h"
#include "shell/message_catalogue.h"

#include <QMenu>
#include <QMenuBar>

Vedo_n::Vedo_n(WindowOwner &owner) : QMainWindow(nullptr), m_owner(owner)
{
    setObjectName(QStringLiteral("Vedo_n"));
    setWindowTitle(Design_Caption);
    m_client = new QWidget(this);
    setCentralWidget(m_client);

    const QFont text_font = Appearance_Font(Store());
    Set_Background(m_client, Appearance_Colour(Store(), Colour_Target::Window));

    struct Design
    {
        TwipsRect rect;
        const char *tooltip;
        const char *name;
    };
    const Design texts[6] = {
        {{480, 6150, 11050, 1500}, " В това поле се въвежда от обучавания отговора на поставения въпрос/задача  ", "Отговор"},
        {{3820, 1000, 7700, 1605}, " Определения, дефиниции за използваната терминология  ", "Определение"},
        {{1680, 2650, 9850, 1035}, " Съдържание на въпроси/условия на задачи  ", "Условие"},
        {{480, 4245, 11055, 1890}, " Решение на задача/обяснения на въпроса  ", "Решение"},
        {{1680, 3720, 9850, 450}, " Указания за текущия въпрос/задача  ", "Упътване"},
        {{0, 0, 15, 15}, "", "Буфер"},
    };
    for (int i = 0; i < 6; ++i) {
        TextField *t = Name_Control(new TextField(m_client), QStringLiteral("Text_Un"), i);
        Move_Twips(t, texts[i].rect);
        t->setToolTip(QString::fromUtf8(texts[i].tooltip));
        t->setAccessibleName(QString::fromUtf8(texts[i].name));
        t->setFont(text_font);
        t->Set_Locked(true);
        Set_Background(t, Appearance_Colour(Store(), Colour_Target::Field));
        Set_Text_Colour(t, Appearance_Colour(Store(), Colour_Target::Field_Text));
        if (i <= 4)
            connect(t, &TextField::Got_Focus, this, [this, i] { Text_Un_GotFocus(i); });
        Text_Un[size_t(i)] = t;
    }
    Text_Un[5]->hide();

    List_Un[0] = Name_Control(new ListBox(m_client, true), QStringLiteral("List_Un"), 0);
    Move_Twips(List_Un[0], {3820, 50, 7700, 915});
    List_Un[0]->setToolTip(QStringLiteral(" Списък с използваната терминология "));
    List_Un[0]->setAccessibleName(QStringLiteral("Речник"));
    List_Un[1] = Name_Control(new ListBox(m_client), QStringLiteral("List_Un"), 1);
    Move_Twips(List_Un[1], {480, 2650, 1125, 915});
    List_Un[1]->setToolTip(QStringLiteral(" Изберете от списъка желан номер въпрос/задача "));
    List_Un[1]->setAccessibleName(QStringLiteral("Задачи"));

    Picture_Un[0] = Name_Control(new PictureBox(m_client), QStringLiteral("Picture_Un"), 0);
    Move_Twips(Picture_Un[0], {480, 50, 3300, 2580});
    Picture_Un[0]->setToolTip(QStringLiteral("Илюстрация към съдържанието на термините, условието/решението на задача. "
                                             "Щракнете с левия клавиш на мишката за мащаб."));
    Picture_Un[0]->setAccessibleName(QStringLiteral("Илюстрация"));

    Chasownik_Label[0] = Name_Control(new QLabel(m_client), QStringLiteral("Chasownik_Label"), 0);
    Move_Twips(Chasownik_Label[0], {480, 3750, 1095, 375});
    Chasownik_Label[0]->setAlignment(Qt::AlignCenter);
    Chasownik_Label[0]->setToolTip(QStringLiteral(" Оставащо време "));
    Chasownik_Label[0]->setAccessibleName(QStringLiteral("Оставащо време"));
    Chasownik_Label[1] = Name_Control(new QLabel(m_client), QStringLiteral("Chasownik_Label"), 1);
    Move_Twips(Chasownik_Label[1], {0, 0, 15, 15});
    Chasownik_Label[1]->hide();

    QMenuBar *bar = menuBar();
    mnu_IzhodN = Name_Control(bar->addAction(QStringLiteral("Връщане към урока")), QStringLiteral("mnu_IzhodN"));
    mnu_Tip_Wid = Name_Control(bar->addAction(QStringLiteral("Ниво/Вид на задачи")), QStringLiteral("mnu_Tip_Wid"));
    mnu_zashita[1] = Name_Control(bar->addAction(QStringLiteral("Консултант")), QStringLiteral("mnu_zashita"), 1);
    mnu_Pylen_Ekran = Name_Control(bar->addAction(QStringLiteral("Фокус")), QStringLiteral("mnu_Pylen_Ekran"));
    mnu_All_zadachi = Name_Control(bar->addAction(QStringLiteral("Допълнително")), QStringLiteral("mnu_All_zadachi"));
    mnu_All_zadachi->setEnabled(false);
    zap_resheshenie = Name_Control(bar->addMenu(QStringLiteral("Запис")), QStringLiteral("zap_resheshenie"));
    const QString save_captions[4] = {QString(), QStringLiteral("Запис условие+решение"),
                                      QStringLiteral("Запис само решение"), QStringLiteral("Решение на автора")};
    for (int k = 1; k <= 3; ++k)
        mnu_ZapReshen[size_t(k)] = Name_Control(zap_resheshenie->addAction(save_captions[k]), QStringLiteral("mnu_ZapReshen"), k);
    mnu_ZapReshen[1]->setVisible(false);
    mnu_ZapReshen[3]->setVisible(false);

    Timer_n.setObjectName(QStringLiteral("Timer_n"));
    Timer_n.setInterval(100);
    Timer_n.setTimerType(Qt::PreciseTimer);

    // The design client area: 11910 x 8220 twips.
    resize(Twips_To_Px(11910), Twips_To_Px(8220) + bar->sizeHint().height());
}

ContentStore &Vedo_n::Store()
{
    return m_owner.Store();
}

const ContentStore &Vedo_n::Store() const
{
    return m_owner.Store();
}

double Vedo_n::Settings_Flag(int k) const
{
    return Tasks_Window_Flag(Store(), k);
}

QString Vedo_n::Fn_Decrypt(const QString &Tekst_za_dekodirane) const
{
    if (Settings_Flag(Flag::Scrambled_Rows) < 1)
        return Tekst_za_dekodirane;
    return Unscramble_Row(Tekst_za_dekodirane);
}

QString Vedo_n::Greska_Otgowor2(quint8 Ot_kyde)
{
    MessageBox_Request request;
    request.title = Lesson_Box_Title;
    request.buttons = MessageBox_Request::Buttons::Yes_No;
    request.no_is_default = true;
    if (Ot_kyde == 2)
        request.text = QStringLiteral("Да премина ли към друга задача?");
    else if (Ot_kyde == 3)
        request.text = QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?");
    return m_owner.Boxes().Ask(request) ? QStringLiteral("Yes") : QStringLiteral("No");
}

void Vedo_n::Text_Un_GotFocus(int Index)
{
    const qint32 others = Appearance_Colour(Store(), Colour_Target::Field);
    for (int i = 0; i <= 4; ++i)
        Set_Background(Text_Un[size_t(i)], i == Index ? Focus_Colour : others);
    Focused_Field = quint8(Index);
}

void Vedo_n::Form_Load()
{
    if (List_Un[1]->Selected_Row() < 1) {
        Current_Task = 1;
        RowList &hints = Store().List(Address::Wremena_0);
        hints.Set_Row(0, hints.Row(1));
        RowList &limits = Store().List(Address::Wremena_1);
        limits.Set_Row(0, limits.Row(1));
        Remaining_Time = 10;
        Text_Un[0]->Set_Locked(false);
    }
    Text_Un_GotFocus(2);
}

void Vedo_n::Apply_Permissions(const Permissions &permissions)
{
    if (!permissions.Task_List)
        List_Un[1]->setEnabled(false);
    if (!permissions.Task_Clock)
        Chasownik_Label[0]->hide();
    Fill_Term_List();
    if (!permissions.Dictionary) {
        List_Un[0]->setEnabled(false);
        Text_Un[1]->Set_Text(Dictionary_Refused);
    } else {
        List_Un[0]->Select_Row(Remembered_Term(Store()));
    }
    if (!permissions.Save_Solution)
        mnu_ZapReshen[2]->setEnabled(false);
    mnu_ZapReshen[1]->setVisible(permissions.Save_Whole_Task);
    mnu_ZapReshen[1]->setEnabled(permissions.Save_Whole_Task);
    if (!permissions.Focus)
        mnu_Pylen_Ekran->setEnabled(false);
}

void Vedo_n::Fill_Term_List()
{
    const RowList &terms = Store().List(Address::glos_All_0);
    for (int k = 1; k <= terms.Last_Index(); ++k)
        List_Un[0]->Add_Row(terms.Row(k));
}

void Vedo_n::Offer_Tasks(const Task_Offer &offer)
{
    List_Un[1]->clear();
    for (const QString &row : offer.rows)
        List_Un[1]->Add_Row(row);
    if (!offer.more_tasks_caption.isEmpty())
        mnu_All_zadachi->setText(offer.more_tasks_caption);
}

void Vedo_n::Offer_More_Tasks()
{
    mnu_All_zadachi->setEnabled(true);
}

void Vedo_n::Forbid_Saving()
{
    zap_resheshenie->setEnabled(false);
}
