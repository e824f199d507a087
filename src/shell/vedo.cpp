#include "vedo.h"

#include "lesson/numbers.h"
#include "lesson/store_views.h"
#include "lesson/caption.h"
#include "lesson/drive_type.h"
#include "shell/message_catalogue.h"
#include "widgets/announcer.h"
#include "widgets/colours.h"
#include "widgets/design_row.h"
#include "widgets/keyboard.h"
#include "widgets/twips.h"

#include <QCloseEvent>
#include <algorithm>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace {

// The main window's design, 11880 x 8190 twips of client area.
constexpr auto Window = DesignColour::Of(Colour_Target::Window);
constexpr auto Field = DesignColour::Of(Colour_Target::Field);
constexpr auto Field_Text = DesignColour::Of(Colour_Target::Field_Text);
constexpr auto Caption = DesignColour::Of(Colour_Target::Caption);

const DesignRow Text_U_Design[3] = {
    {"Text_U", 0, {1150, 160, 10000, 900}, " Тема на урока", "Тема на урока", "", true, Field, Field_Text},
    {"Text_U", 1, {1845, 2505, 9360, 4305},
     " Имате ограничено време да запишете темата и плана на урока! Използвайте бутон \"Фокус\"", "Съдържание", "",
     true, Field, Field_Text},
    {"Text_U", 2, {0, 0, 15, 15}, "", "Буфер", "", true, Field, Field_Text},
};
const DesignRow List_Ur_Design = {"List_Ur", 0, {1150, 1200, 10000, 1200}, "План на урока - точка/подточка ",
                                  "План на урока", "", true, Field, Field_Text};
const DesignRow Picture_Ur_Design = {"Picture_Ur", 0, {150, 2520, Point_Picture_Box.width, Point_Picture_Box.height},
                                     " Щракнете с десен бутон, за да видите изображението в пълен размер ",
                                     "Илюстрация", "", false, Window, {}};
const DesignRow Label_U_Design[4] = {
    {"Label_U", 0, {100, 1200, 735, 420}, " Планът на урока, трябва да бъде записан. ", "", "План", false, Caption, {}},
    {"Label_U", 1, {360, 7200, 11000, 355}, "", "", "", false, Window, {}},
    {"Label_U", 2, {11400, 495, 1195, 5000},
     "Показва оставащащото време, за което трябва да се напише заглавието и плана на урока", "", "", false, Window, {}},
    {"Label_U", 3, {100, 165, 735, 420},
     " Ако нямате къде или с какво да пишете, моля заповядайте на дъската. Там има и място, и тебешир.", "", "Тема",
     false, Caption, {}},
};
// The time gauge (0 yellow, 1 grey) and the progress ribbon (2 red, 3 green).
const DesignRow Shape_Lenta_Design[4] = {
    {"Shape_Lenta", 0, {11500, 495, 195, 5000}, "", "Оставащо време", "", false, DesignColour::Fixed(0x00C0C0), {}},
    {"Shape_Lenta", 1, {11500, 5500, 195, 15}, "", "", "", false, DesignColour::Fixed(0xE0E0E0), {}},
    {"Shape_Lenta", 2, {360, 7200, 11000, 195}, "", "", "", false, DesignColour::Fixed(0x0000C0), {}},
    {"Shape_Lenta", 3, {360, 7200, 15, 195}, "", "Прочетени точки", "", false, DesignColour::Fixed(0x00C000), {}},
};

} // namespace

Vedo::Vedo(const Window_Context &context) : QMainWindow(nullptr), m_context(context)
{
    setObjectName(QStringLiteral("Vedo"));
    setWindowTitle(Design_Caption);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Vedo_client"));
    m_client->installEventFilter(this);
    setCentralWidget(m_client);
    Build_Controls();
    Build_Menus();
    Build_Announcer();
    // A child of the window, so that it is found by its name like a control.
    Timer1.setParent(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(100);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &Vedo::Timer1_Timer);
    // The design client area of the window: 11880 x 8190 twips.
    resize(Twips_To_Px(11880), Twips_To_Px(8190) + menuBar()->sizeHint().height());
}

void Vedo::Build_Controls()
{
    const ContentStore &store = Store();
    Set_Window_Background(m_client, Appearance_Colour(store, Colour_Target::Window));
    for (int i = 0; i < 3; ++i) {
        Text_U[size_t(i)] = Place_Control(new TextField(m_client), Text_U_Design[i], store);
        Text_U[size_t(i)]->Set_Locked(true);
    }
    Text_U[1]->Set_Text(Content_Design_Text);
    Text_U[2]->hide();

    List_Ur[0] = Place_Control(new ListBox(m_client), List_Ur_Design, store);
    connect(List_Ur[0], &ListBox::Row_Clicked, this, [this] { List_Ur_Click(); });

    Picture_Ur[0] = Place_Control(new PictureBox(m_client), Picture_Ur_Design, store);
    connect(Picture_Ur[0], &PictureBox::Clicked, this, [this] { Picture_Ur_Click(); });

    for (int i = 0; i < 4; ++i) {
        QLabel *l = Place_Control(new QLabel(m_client), Label_U_Design[i], store);
        l->setAlignment(Qt::AlignCenter);
        // A click on a label is the label's, not one on a free part of the window.
        l->setAttribute(Qt::WA_NoMousePropagation);
        Label_U[size_t(i)] = l;
    }

    for (int i = 0; i < 4; ++i) {
        const DesignRow &row = Shape_Lenta_Design[i];
        ShapeBox *s = Place_Control(new ShapeBox(m_client, Color_Of_Value(row.background.value)), row, store);
        s->hide();
        s->raise();
        Shape_Lenta[size_t(i)] = s;
    }
}

void Vedo::Build_Menus()
{
    QMenuBar *bar = menuBar();
    mnu_Sydyrv_plan = Name_Control(bar->addMenu(QStringLiteral("Информация за урока")), QStringLiteral("mnu_Sydyrv_plan"));
    for (int k = 1; k <= 9; ++k) {
        // "&" in a caption is a literal ampersand, not a keyboard mnemonic.
        QString caption = Information_Section_Caption(k);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *a = Name_Control(mnu_Sydyrv_plan->addAction(caption), QStringLiteral("Sydyrv_pla"), k);
        connect(a, &QAction::triggered, this, [this, k] { Sydyrv_pla_Click(k); });
        Sydyrv_pla[size_t(k)] = a;
    }
    mnu_Wyprosi = Name_Control(bar->addAction(QStringLiteral("Задачи/Речник")), QStringLiteral("mnu_Wyprosi"));
    connect(mnu_Wyprosi, &QAction::triggered, this, &Vedo::mnu_Wyprosi_Click);
    mnu_Fokus = Name_Control(bar->addAction(QStringLiteral("Фокус")), QStringLiteral("mnu_Fokus"));
    connect(mnu_Fokus, &QAction::triggered, this, [this] { mnu_Fokus_Click(); });
    mnu_Cwqt = Name_Control(bar->addAction(QStringLiteral("Цвят/шрифт")), QStringLiteral("mnu_Cwqt"));
    connect(mnu_Cwqt, &QAction::triggered, this, &Vedo::mnu_Cwqt_Click);
    awtor0 = Name_Control(bar->addMenu(QStringLiteral("Автори")), QStringLiteral("awtor0"));
    const QString author_captions[4] = {QString(), QStringLiteral("Спонсор"), QStringLiteral("Автор на урока"),
                                        QStringLiteral("За програмата")};
    for (int k = 1; k <= 3; ++k) {
        QAction *a = Name_Control(awtor0->addAction(author_captions[k]), QStringLiteral("awtori"), k);
        connect(a, &QAction::triggered, this, [this, k] { awtori_Click(k); });
        awtori[size_t(k)] = a;
    }
    Izhod = Name_Control(bar->addAction(QStringLiteral("Изход")), QStringLiteral("Izhod"));
    connect(Izhod, &QAction::triggered, this, &Vedo::Izhod_Click);
    Give_Mnemonics({mnu_Sydyrv_plan->menuAction(), mnu_Wyprosi, mnu_Fokus, mnu_Cwqt, awtor0->menuAction(), Izhod});
    Give_Mnemonics({Sydyrv_pla.begin() + 1, Sydyrv_pla.end()});
    Give_Mnemonics({awtori.begin() + 1, awtori.end()});
}

ContentStore &Vedo::Store()
{
    return m_context.store;
}

const ContentStore &Vedo::Store() const
{
    return m_context.store;
}

double Vedo::Settings_Flag(int k) const
{
    return Main_Window_Flag(Store(), k);
}

QString Vedo::Greska_Otgowor1(quint8 &Ot_kyde)
{
    return Message_Catalogue_Answer(m_context.dialogs, Ot_kyde);
}

int Vedo::Lesson_Drive_Type()
{
    return m_context.platform.Drive_Type();
}

void Vedo::Form_Load(const Lesson_Start &start)
{
    // 1, 2: the gauge divisor and the tick count start with the reading
    // clock's tables (7, 8).
    // The packed lesson holds at most Max_Plan_Points points; a list is never
    // longer than RowList::Max_Rows, so the count always fits the 16-bit field.
    Last_Plan_Index = qint16(std::clamp(Plan_Point_Count(Store()), 0, int(RowList::Max_Rows)));
    // 3: measures both working windows (the tasks window by its design, as
    // it is not made until first needed).
    Capture_Layout();
    // 4, 5: the configuration has been applied and the drive asked before
    // this window loads; what they allow comes in `start`.
    // 6
    Apply_Permissions(start.permissions);
    // 7, 8: the reading clock's tables.
    m_reading.Start(Last_Plan_Index, [this](int k) { return Reading_Seconds(Store(), k); });
    // 9
    if (Settings_Flag(Flag::Tasks_Menu) == 0)
        mnu_Wyprosi->setEnabled(false);
    // 10
    setWindowTitle(Compose_Caption(windowTitle(), Store().List(Address::Plan_Vedo).Row(0), Version_Number(Store()),
                                   Version_Date(Store())));
    // 11
    Setup_Ribbon();
    // 12, 13
    Image_Store = 0;
    Build_Plan_View();
    // 14: "Допълнително" is the tasks window's, handed to it by the owner.
    Timer1.start();
}

void Vedo::Show_Illustration(int image_number, const QString &title)
{
    Image_Number = image_number;
    Picture_Ur[0]->Set_Picture(Illustration(Store(), image_number));
    Picture_Ur[0]->Set_Text_Alternative(title);
    if (Image_Number > 0)
        Image_Store = 1;
}

void Vedo::Build_Plan_View()
{
    const RowList &plan = Store().List(Address::Plan_Vedo);
    RowList &ordered = Store().List(Address::List_Ur_2);
    const int n = plan.Count();
    int c = n;
    for (int i = 1; i <= n - 1; ++i) {
        const QString row = plan.Row(i);
        if (row.size() < 7)
            --c;
        else
            ordered.Append(row);
    }
    for (int j = 1; j <= c - 1; ++j)
        List_Ur[0]->Add_Row(Plan_Point_Title(ordered.Row(j)));
    Text_U[0]->Set_Text(plan.Row(0));
    Show_Illustration(Point_Image_Number(Store(), 0), plan.Row(0));
}

void Vedo::List_Ur_Click()
{
    if (Settings_Flag(Flag::Plan) < 1)
        return;
    const int k = List_Ur[0]->Selected_Row() + 1;
    m_reading.Select(k);
    const QString s = List_Ur[0]->Row(k - 1);
    const RowList &plan = Store().List(Address::Plan_Vedo);
    int m = 0;
    for (int r = 0; r <= plan.Last_Index(); ++r) {
        if (plan.Row(r).right(s.size()) == s) {
            m = r;
            Text_U[1]->Set_Text(Store().Text(Address::Podtochki(r)));
        }
    }
    Show_Illustration(Point_Image_Number(Store(), m), s);
    Start_Point_Timing(k);
}

void Vedo::Sydyrv_pla_Click(int k)
{
    Text_U[1]->Set_Text(QString());
    Text_U[1]->Set_Text(Store().Text(Address::Dopyln_M(k)));
    // The content box is away from the menu the student is in.
    m_announcer->Say(Spoken_Text(Information_Section_Caption(k) + QStringLiteral(":\n") + Text_U[1]->Text()));
    const StoredPicture section_picture = Store().Picture(Address::Grafika_W_3);
    if (!(section_picture == Store().Picture(Address::Grafika_W_1))) {
        Picture_Ur[0]->Set_Picture(section_picture);
        Picture_Ur[0]->Set_Text_Alternative(Information_Section_Caption(k));
        Image_Number = 3;
        Image_Store = 2;
    }
}

void Vedo::awtori_Click(int k)
{
    Text_U[1]->Set_Text(Store().Text(Address::Reklama_Par(k)));
    m_announcer->Say(Spoken_Text(Text_U[1]->Text()));
    if (k == 1) {
        Image_Number = 2;
        Image_Store = 2;
        Picture_Ur[0]->Set_Picture(Store().Picture(Address::Grafika_W_2));
        Picture_Ur[0]->Set_Text_Alternative(awtori[1]->iconText());
    }
}

void Vedo::Picture_Ur_Click()
{
    if (Image_Number < 1)
        return;
    const int n = int(Image_Number);
    const StoredPicture source = Image_Store == 2 ? Store().Picture(Address::Grafika_W_Array(n))
                                                  : Store().Picture(Address::Grafika_G(n));
    if (source.Empty())
        return;
    // The size is read from the stored picture: a small picture must not
    // replace a large one that is on show when it does not open the window.
    const QSize size = Full_Size_Twips(source);
    if (Box_Shows_Whole(Twips_Of(Picture_Ur[0]), size))
        return;
    // The picture's own margin all round it, inside the window's frame.
    constexpr int Margin = 2 * Full_Size_Picture_Offset;
    emit Full_Size_Asked(source, size, QSize(Margin, Margin), Picture_Ur[0]->Text_Alternative());
}

void Vedo::Form_MouseDown(Qt::MouseButton button, const QPoint &global_pos)
{
    if (button == Qt::RightButton)
        mnu_Sydyrv_plan->popup(global_pos);
}

bool Vedo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        Form_Resize();
    if (watched == m_client && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        Form_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Vedo::closeEvent(QCloseEvent *event)
{
    // Closing the main window through its frame ends the whole lesson, with
    // its hidden windows, as "Изход" does (without the question or the report).
    event->accept();
    m_context.platform.End_Program();
}
