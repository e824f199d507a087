#include "setup_window.h"

#include "platform/qt_texts.h"
#include "platform/user_folder.h"

#include "authoring/answer_collection.h"

#include "lesson/caption.h"
#include "lesson/content_store.h"
#include "lesson/lesson_file.h"
#include "lesson/numbers.h"
#include "lesson/save_file.h"
#include "lesson/settings_flags.h"
#include "lesson/store_views.h"
#include "lesson/task_clock.h"
#include "lesson/task_text.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTextDocument>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// A school period, when the lesson's own duration section names no minutes.
constexpr int School_Period_Minutes = 40;
// The longest lesson the window compares a plan with: a school day.
constexpr int Most_Lesson_Minutes = 600;

// The note above a group's switches; the groups themselves come with the flags.
QString Group_Note(Flag_Group group)
{
    switch (group) {
    case Flag_Group::Information:
        return QStringLiteral("Разделите 3 до 9 зависят всеки от два превключвателя и се затварят, когато "
                              "който и да е от тях е изключен. Раздел без текст е затворен винаги.");
    case Flag_Group::Unused:
        return QStringLiteral("Флаговете на файла по номера. Тези не променят нищо в урока; запазват се, "
                              "както са във файла.");
    default:
        return QString();
    }
}

// How the lesson's task texts are built in is a fact of the lesson, not a
// choice: flag 31 must say it, or the tasks would be shown unreadable.
QString Scrambled_Fact(bool scrambled)
{
    return scrambled ? QStringLiteral("Текстовете на задачите са вградени кодирани (флаг 31 е включен; "
                                      "настройката го записва винаги така).")
                     : QStringLiteral("Текстовете на задачите са вградени некодирани (флаг 31 е изключен; "
                                      "настройката го записва винаги така).");
}

// A flag that closes information sections is named by their menu captions,
// word for word, so that the teacher finds them in the lesson's menu; the
// others by what happens in the lesson while they are on.
QString Flag_Label(const Flag_Entry &flag)
{
    const QList<int> &sections = flag.sections;
    if (sections.size() == 1)
        return QStringLiteral("Разделът „%1“ е достъпен").arg(Information_Section_Caption(sections.at(0)));
    if (sections.size() == 2)
        return QStringLiteral("%1„%2“ и „%3“")
            .arg(flag.flag == Flag::Ribbon_Sections_3_5 ? QStringLiteral("Лентата на напредъка и разделите ")
                                                        : QStringLiteral("Разделите "))
            .arg(Information_Section_Caption(sections.at(0)), Information_Section_Caption(sections.at(1)));
    return flag.label;
}

// What a switch does besides what its name says, as the lesson does it.
QString Flag_Side_Effect(Flag flag)
{
    switch (flag) {
    case Flag::Time_Gauge:
        return QStringLiteral("Включено: докато тече времето на точка, менюто „Задачи/Речник“ е затворено; "
                              "отваря се след прочетената точка, ако „Задачи/Речник“ се отваря след всяка точка, "
                              "иначе едва след последната точка.");
    case Flag::Ribbon_Sections_3_5:
        return QStringLiteral("Изключено скрива и лентата на напредъка в долната част на прозореца.");
    default:
        return QString();
    }
}

// The tooltip says what the lesson does; the flag's number is a matter of
// the file and stays under "Разширени".
QString Flag_Tip(const Flag_Entry &flag)
{
    QString tip = flag.tip;
    if (!flag.sections.isEmpty())
        tip = QStringLiteral("Изключено: менюто „Информация за урока“ не отваря %1.")
                  .arg(flag.sections.size() == 1 ? QStringLiteral("този раздел") : QStringLiteral("тези раздели"));
    const QString side_effect = Flag_Side_Effect(flag.flag);
    return side_effect.isEmpty() ? tip : tip + QLatin1Char('\n') + side_effect;
}

// The seconds a task's clock gets from a time of the file and the level the
// file gives the task.
qint64 Clock_Seconds(qint16 seconds, qint16 level)
{
    return qint64(seconds * Level_Factor(Level_From_Config(level)));
}

// What the window keeps between openings that the lesson itself never reads
// (the lesson's length the teacher compares against): on this computer, for
// this user, by the lesson's base name.
QString Lesson_Minutes_Key(const QString &base_name)
{
    return QStringLiteral("lesson_minutes/") + base_name;
}

int Kept_Lesson_Minutes(const QString &base_name)
{
    const QSettings kept(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lesson-player"),
                         QStringLiteral("lesson-setup"));
    return kept.value(Lesson_Minutes_Key(base_name), 0).toInt();
}

void Keep_Lesson_Minutes(const QString &base_name, int minutes)
{
    QSettings kept(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lesson-player"),
                   QStringLiteral("lesson-setup"));
    kept.setValue(Lesson_Minutes_Key(base_name), minutes);
}

QString Duration_Text(qint64 seconds)
{
    return Duration_Words(seconds);
}

QString Version_Field_Text(qint32 L)
{
    return QString::number(L / 100.0, 'f', 2);
}

// The reading time of the class against the author's, in whole percent: the
// teacher thinks of a slower class as "more time", and the factor is what
// the time is made of, so the factor grows by the same percent.
constexpr int Least_Reading_Time = -50;
constexpr int Most_Reading_Time = 100;
// The box's value when the points' factors are not one percent of the author's.
constexpr int Mixed_Reading_Time = Least_Reading_Time - 1;

qint16 Factor_For_Reading_Time(qint16 author_factor, int percent)
{
    const qint64 factor = Round_Half_Even(author_factor * (100.0 + percent) / 100.0);
    return qint16(std::clamp<qint64>(factor, 0, 32767));
}

QString Reading_Time_Number(int percent)
{
    if (percent > 0)
        return QStringLiteral("+%1").arg(percent);
    if (percent < 0)
        return QChar(0x2212) + QString::number(-percent);
    return QStringLiteral("0");
}

// The class's reading time as the teacher types and reads it:
// "+25 % време за четене", "−20 % време за четене".
class ReadingTimeBox : public QSpinBox
{
public:
    explicit ReadingTimeBox(QWidget *parent) : QSpinBox(parent)
    {
        setRange(Mixed_Reading_Time, Most_Reading_Time);
        setSingleStep(5);
        setSuffix(QStringLiteral(" % време за четене"));
        setSpecialValueText(QStringLiteral("различно по точки"));
        setValue(0);
    }

protected:
    QString textFromValue(int value) const override { return Reading_Time_Number(value); }

    int valueFromText(const QString &text) const override
    {
        int value = 0;
        return Parse(text, &value) ? value : this->value();
    }

    QValidator::State validate(QString &input, int &) const override
    {
        if (input == specialValueText())
            return QValidator::Acceptable;
        int value = 0;
        if (!Parse(input, &value))
            return QValidator::Intermediate;
        return value >= Least_Reading_Time && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }

private:
    bool Parse(QString text, int *value) const
    {
        if (text.endsWith(suffix()))
            text.chop(suffix().size());
        text = text.trimmed();
        text.replace(QChar(0x2212), QLatin1Char('-'));
        text.remove(QLatin1Char('%'));
        bool ok = false;
        *value = text.trimmed().toInt(&ok);
        return ok;
    }
};

// The fields of a damaged file in a teacher's words: what each value is, not
// the raw number it holds (a number like -1558496488 says nothing to a
// teacher, and the file will be replaced anyway).
QString Damaged_Fields(const QStringList &implausible)
{
    constexpr int Shown = 4;
    QStringList fields;
    for (const QString &item : implausible) {
        QString field = item.section(QLatin1Char(':'), 0, 0);
        if (field == QLatin1String("версия × 100"))
            field = QStringLiteral("номер на версията");
        if (!fields.contains(field))
            fields << field;
    }
    QString text = QStringList(fields.mid(0, Shown)).join(QStringLiteral("; "));
    if (fields.size() > Shown)
        text += QStringLiteral(" и още %1").arg(fields.size() - Shown);
    return text;
}

enum TaskColumn { Column_Number, Column_Condition, Column_Level, Column_Limit, Column_Hint, Column_Real, Task_Columns };
enum ReadingColumn { Point_Title, Point_Length, Point_Factor, Point_Time, Reading_Columns };

// A tooltip holding a lesson's text: Qt shows a tooltip as markup whenever
// it looks like markup, so the text is escaped into a paragraph of its own,
// and a condition of thousands of characters is cut to what a tooltip shows.
QString Plain_Tooltip(const QString &text)
{
    constexpr qsizetype Most = 500;
    return Qt::convertFromPlainText(text.size() > Most ? text.first(Most) + QChar(0x2026) : text);
}

QTableWidgetItem *Fixed_Item(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// ---------------------------------------------------------------------------
// The lesson, read once

int Stated_Lesson_Minutes(const QString &text)
{
    // The first length the text names: "80 минути", "40 мин", or school
    // periods, "два учебни часа", "1 учебен час".
    static const QRegularExpression length(
        QStringLiteral("(?<!\\w)(\\d+|един|два|три|четири)\\s*(мин|учеб\\w*\\s+час)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = length.match(text);
    if (!match.hasMatch())
        return 0;
    static const QStringList words = {QStringLiteral("един"), QStringLiteral("два"), QStringLiteral("три"),
                                      QStringLiteral("четири")};
    const QString count = match.captured(1).toLower();
    const qint64 n = words.contains(count) ? words.indexOf(count) + 1 : count.toLongLong();
    const qint64 minutes = match.captured(2).startsWith(QStringLiteral("мин"), Qt::CaseInsensitive)
        ? n
        : n * School_Period_Minutes;
    return minutes > 0 && minutes <= Most_Lesson_Minutes ? int(minutes) : 0;
}

SetupLesson SetupLesson::From_Store(const ContentStore &store)
{
    SetupLesson lesson;
    lesson.base_name = Lesson_Base_Name(store);
    lesson.title = store.List(Address::Plan_Vedo).Row(0);

    const RowList &plan = store.List(Address::Plan_Vedo);
    for (int k = 1; k <= Plan_Point_Count(store); ++k) {
        lesson.point_titles << Plan_Point_Title(plan.Row(k));
        lesson.point_lengths << store.Text_Size(Address::Podtochki(k));
    }

    lesson.scrambled = Task_Rows_Scrambled(store);
    for (int k = 1; k <= Task_Count(store); ++k)
        lesson.task_conditions << Task_Row_Text(store.List(Address::Uslowie_L(k)).Row(First_Condition_Row(store, k)),
                                                lesson.scrambled);

    lesson.lesson_minutes = Stated_Lesson_Minutes(store.Text(Address::Dopyln_M(4)));

    if (!Default_Config(store, &lesson.defaults, &lesson.defaults_error))
        lesson.defaults = Config_Contents{};
    return lesson;
}

// ---------------------------------------------------------------------------
// The real question boxes

SetupAnswer SystemSetupQuestions::Ask(const SetupQuestion &question)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(Setup_Window_Title);
    // File and lesson names are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(question.text);
    switch (question.kind) {
    case SetupQuestion::Kind::Message:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case SetupQuestion::Kind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case SetupQuestion::Kind::Yes_No:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case SetupQuestion::Kind::Save_Discard_Cancel:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        // The same word as on the window's button and in its menu.
        box.button(QMessageBox::Save)->setText(QStringLiteral("&Запиши"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Не записвай"));
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return SetupAnswer::Yes;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return SetupAnswer::No;
    default:
        return question.kind == SetupQuestion::Kind::Save_Discard_Cancel ? SetupAnswer::Cancel : SetupAnswer::No;
    }
}

namespace {

// The file list of the dialogs in the teacher's words: Qt's file list writes
// sizes and dates in the system's language ("600 bytes", "13 Dec"), which
// is English on many school computers, and names a configuration file by a
// type it does not know.
class TeacherFileList : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
        switch (index.column()) {
        case 1:
            if (info.isDir())
                return QString();
            // Qt's own Bulgarian says "600 байтове"; a count says "байта".
            if (info.size() < 1024)
                return info.size() == 1 ? QStringLiteral("1 байт") : QStringLiteral("%1 байта").arg(info.size());
            return bulgarian.formattedDataSize(info.size());
        case 2:
            if (info.isDir())
                return QStringLiteral("Папка");
            if (info.suffix().compare(QLatin1String("VFG"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Файл с настройки");
            if (info.suffix().compare(QLatin1String("lesson"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Урок");
            return QStringLiteral("Файл");
        default:
            return info.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        }
    }
};

// Qt's own dialog, never the desktop's: the desktop's speaks the desktop's
// language, which the program cannot change, and Qt's speaks Bulgarian with
// Qt's translation and the file list above.
QString Ask_For_Path(QFileDialog::FileMode mode, QFileDialog::AcceptMode accept, const QString &title,
                     const QString &start, const QString &filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title, start, filter);
    dialog.setObjectName(QStringLiteral("Setup_File_Dialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setProxyModel(new TeacherFileList(&dialog));
    // Wide enough for the columns' words whole ("600 байта", a date with its year).
    if (auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        files->header()->setStretchLastSection(false);
    }
    dialog.resize(std::max(dialog.sizeHint().width(), 820), std::max(dialog.sizeHint().height(), 460));
    if (accept == QFileDialog::AcceptSave && QFileInfo(start).fileName() != QString())
        dialog.selectFile(QFileInfo(start).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

const QString Config_Filter = QStringLiteral("Файлове с настройки (*.VFG *.vfg);;Всички файлове (*)");

} // namespace

QString SystemSetupQuestions::File_To_Save(const QString &folder, const QString &name)
{
    return Ask_For_Path(QFileDialog::AnyFile, QFileDialog::AcceptSave, QStringLiteral("Запис на настройките като"),
                        QDir(folder).filePath(name), Config_Filter);
}

QString SystemSetupQuestions::Lesson_To_Open(const QString &folder)
{
    return Ask_For_Path(QFileDialog::ExistingFile, QFileDialog::AcceptOpen, QStringLiteral("Отваряне на урок"), folder,
                        QStringLiteral("Уроци (*.lesson);;Всички файлове (*)"));
}

QString SystemSetupQuestions::Folder_To_Collect(const QString &folder)
{
    return Ask_For_Path(QFileDialog::Directory, QFileDialog::AcceptOpen,
                        QStringLiteral("Папката с папките от компютрите на учениците"), folder, QString());
}

QString SystemSetupQuestions::File_To_Open(const QString &folder)
{
    return Ask_For_Path(QFileDialog::ExistingFile, QFileDialog::AcceptOpen,
                        QStringLiteral("Отваряне на файл с настройки"), folder, Config_Filter);
}

// ---------------------------------------------------------------------------
// The window

SetupWindow::SetupWindow(const SetupLesson &lesson, SetupQuestions &questions, const QString &folder)
    : m_lesson(lesson), m_questions(questions), m_folder(folder)
{
    setObjectName(QStringLiteral("SetupWindow"));

    QMenu *file_menu = menuBar()->addMenu(QStringLiteral("&Файл"));
    QAction *open_lesson = file_menu->addAction(QStringLiteral("Отвори &урок…"), this, &SetupWindow::Open_Other_Lesson);
    open_lesson->setObjectName(QStringLiteral("mnu_Open_Lesson"));
    open_lesson->setToolTip(QStringLiteral("Настройка на друг урок от файла му (.lesson); настройките се записват до него"));
    QAction *open = file_menu->addAction(QStringLiteral("&Отвори друг файл…"), this, &SetupWindow::Open_Other_File);
    open->setShortcut(QKeySequence::Open);
    QAction *save = m_save_action = file_menu->addAction(QStringLiteral("&Запиши"), this, [this] { Save(); });
    save->setShortcut(QKeySequence::Save);
    QAction *save_as = m_save_as_action = file_menu->addAction(QStringLiteral("Запиши &като…"), this, [this] { Save_As(); });
    save_as->setShortcut(QKeySequence::SaveAs);
    save_as->setObjectName(QStringLiteral("mnu_Save_As"));
    QAction *defaults = file_menu->addAction(QStringLiteral("&Начални настройки (всичко отворено)"), this, [this] {
        if (m_questions.Ask({SetupQuestion::Kind::Yes_No,
                             QStringLiteral("Да се заменят ли всички настройки с началните: всички дейности "
                                            "отворени, времената и нивата на автора?")})
            == SetupAnswer::Yes)
            Start_From_Default();
    });
    file_menu->addSeparator();
    QAction *collect = file_menu->addAction(QStringLiteral("Съ&биране на отговорите"), this,
                                            &SetupWindow::Collect_Class_Answers);
    collect->setObjectName(QStringLiteral("mnu_Collect"));
    collect->setToolTip(QStringLiteral("Таблица с отговорите на всички ученици от папките, копирани от компютрите"));
    file_menu->addSeparator();
    QAction *quit = file_menu->addAction(QStringLiteral("&Изход"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    open->setObjectName(QStringLiteral("mnu_Open"));
    save->setObjectName(QStringLiteral("mnu_Save"));
    defaults->setObjectName(QStringLiteral("mnu_Defaults"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    // Which lesson is set up: a teacher with several lessons must not set
    // up one believing it is another.
    m_lesson_label = new QLabel(central);
    m_lesson_label->setObjectName(QStringLiteral("Lesson_Label"));
    m_lesson_label->setTextFormat(Qt::PlainText);
    m_lesson_label->setWordWrap(true);
    m_lesson_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_lesson_label);
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("Setup_Tabs"));
    layout->addWidget(m_tabs);
    m_declined_label = new QLabel(central);
    m_declined_label->setObjectName(QStringLiteral("Declined_Label"));
    m_declined_label->setTextFormat(Qt::PlainText);
    m_declined_label->setWordWrap(true);
    m_declined_label->setAlignment(Qt::AlignCenter);
    m_declined_label->hide();
    layout->addWidget(m_declined_label, 1);

    auto *bottom = new QHBoxLayout;
    m_file_label = new QLabel(central);
    m_file_label->setObjectName(QStringLiteral("File_Label"));
    m_file_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_file_label->setTextFormat(Qt::PlainText); // a path, named by whoever made its folders
    // Ctrl+S saves; Alt+З already opens the tasks tab.
    auto *save_button = m_save_button = new QPushButton(QStringLiteral("Запиши"), central);
    save_button->setToolTip(QStringLiteral("Записва настройките във файла (Ctrl+S)"));
    save_button->setObjectName(QStringLiteral("Save_Button"));
    connect(save_button, &QPushButton::clicked, this, [this] { Save(); });
    bottom->addWidget(m_file_label, 1);
    bottom->addWidget(save_button);
    layout->addLayout(bottom);
    setCentralWidget(central);
    resize(980, 680);
    Show_Lesson();
}

void SetupWindow::Show_Lesson()
{
    // Every page is built for the lesson's own tasks and points.
    while (m_tabs->count() > 0) {
        QWidget *page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete page;
    }
    m_flags = {};
    m_tabs->addTab(Build_Activities(), QStringLiteral("&Дейности"));
    m_tabs->addTab(Build_Tasks(), QStringLiteral("&Задачи"));
    m_tabs->addTab(Build_Reading(), QStringLiteral("&Четене на плана"));
    m_tabs->addTab(Build_Version(), QStringLiteral("&Версия"));
    m_lesson_label->setText(
        m_lesson.lesson_file.isEmpty()
            ? QStringLiteral("Урок „%1“ (%2), вграден в програмата").arg(m_lesson.title, m_lesson.base_name)
            : QStringLiteral("Урок „%1“ (%2) от файла %3")
                  .arg(m_lesson.title, m_lesson.base_name, QDir::toNativeSeparators(m_lesson.lesson_file)));

    m_links = Link_Target::Refuse;
    m_path = QDir(m_folder).filePath(Lesson_File_Name());
    if (!m_lesson.defaults_error.isEmpty())
        Refuse(QStringLiteral("Урокът няма начални настройки: %1").arg(m_lesson.defaults_error));
    const QFileInfo file(m_path);
    m_declined.clear();
    if (file.exists() && Open_File(m_path))
        return;
    m_contents = m_lesson.defaults;
    Show_Contents();
    Set_Modified(false);
    Set_Editable(m_declined.isEmpty());
    if (!m_declined.isEmpty()) {
        // The teacher kept the damaged file: nothing is on show to be saved
        // over it by mistake, until the teacher starts from the defaults or
        // opens another file.
        statusBar()->showMessage(QStringLiteral("Файлът %1 е повреден и остава, какъвто е. Започнете от началните "
                                                "настройки („Файл → Начални настройки“) или отворете друг файл.")
                                     .arg(m_declined));
        return;
    }
    statusBar()->showMessage(file.exists() ? QStringLiteral("Показани са началните настройки; файлът не е променен.")
                                           : QStringLiteral("Файлът %1 още няма: показани са началните настройки. "
                                                            "Запишете, за да го създадете.")
                                                 .arg(file.fileName()));
}

QWidget *SetupWindow::Build_Activities()
{
    auto *scroll = new QScrollArea;
    auto *page = new QWidget;
    auto *groups_layout = new QVBoxLayout(page);
    const std::vector<Flag_Entry> &table = Flag_Table();
    QGroupBox *advanced = nullptr;
    QGridLayout *numbers = nullptr;
    for (auto first = table.begin(); first != table.end();) {
        const Flag_Group group = first->group;
        const auto end = std::find_if(first, table.end(), [group](const Flag_Entry &f) { return f.group != group; });
        // The flags without effect and the fact of how the lesson is built
        // share one box at the end, by number.
        const bool in_advanced = group == Flag_Group::Unused || group == Flag_Group::Storage;
        QGroupBox *box = nullptr;
        QVBoxLayout *column = nullptr;
        if (in_advanced) {
            if (!advanced) {
                advanced = new QGroupBox(Flag_Group_Title(Flag_Group::Unused), page);
                advanced->setObjectName(QStringLiteral("Advanced"));
                auto *advanced_column = new QVBoxLayout(advanced);
                auto *fact = new QLabel(Scrambled_Fact(m_lesson.scrambled), advanced);
                fact->setObjectName(QStringLiteral("Scrambled_Fact"));
                fact->setWordWrap(true);
                advanced_column->addWidget(fact);
                auto *note = new QLabel(Group_Note(Flag_Group::Unused), advanced);
                note->setWordWrap(true);
                advanced_column->addWidget(note);
                numbers = new QGridLayout;
                advanced_column->addLayout(numbers);
            }
            box = advanced;
        } else {
            box = new QGroupBox(Flag_Group_Title(group), page);
            column = new QVBoxLayout(box);
            const QString note = Group_Note(group);
            if (!note.isEmpty()) {
                auto *label = new QLabel(note, box);
                label->setWordWrap(true);
                column->addWidget(label);
            }
            groups_layout->addWidget(box);
        }
        for (; first != end; ++first) {
            const int k = first->Number();
            auto *check = new QCheckBox(in_advanced ? QString::number(k) : Flag_Label(*first), box);
            check->setObjectName(QStringLiteral("Flag_%1").arg(k));
            connect(check, &QCheckBox::toggled, this, [this, k](bool on) { Flag_Toggled(k, on); });
            m_flags[size_t(k)] = check;
            if (first->flag == Flag::Scrambled_Rows) {
                // Not a switch: changing it would make the tasks unreadable.
                check->setEnabled(false);
                check->hide();
            } else if (in_advanced) {
                check->setAccessibleName(QStringLiteral("Флаг %1 (без действие)").arg(k));
                check->setToolTip(QStringLiteral("Флаг %1 във файла с настройки: не променя нищо в урока").arg(k));
                check->setEnabled(false);
                numbers->addWidget(check, numbers->count() / 7, numbers->count() % 7);
            } else {
                check->setToolTip(Flag_Tip(*first));
                column->addWidget(check);
            }
        }
    }
    if (advanced)
        groups_layout->addWidget(advanced);
    groups_layout->addStretch();
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget *SetupWindow::Build_Tasks()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    const int tasks = int(m_lesson.task_conditions.size());

    m_tasks_kept = new QLineEdit(page);
    m_tasks_kept->setObjectName(QStringLiteral("Tasks_Kept"));
    m_tasks_kept->setAccessibleName(QStringLiteral("Последна използвана задача"));
    connect(m_tasks_kept, &QLineEdit::editingFinished, this, [this, tasks] {
        Whole_Field_Edited(m_tasks_kept, m_contents.Tasks_Kept(), 1, tasks, QStringLiteral("Последната използвана задача"));
    });
    m_tasks_offered = new QLineEdit(page);
    m_tasks_offered->setObjectName(QStringLiteral("Tasks_Offered"));
    m_tasks_offered->setAccessibleName(QStringLiteral("Задачи в списъка в началото"));
    connect(m_tasks_offered, &QLineEdit::editingFinished, this, [this, tasks] {
        // The player lists rows 1 to L of its task list; beyond the kept tasks it would list empty rows.
        const qint64 kept = std::clamp<qint64>(m_contents.Tasks_Kept(), 0, tasks);
        Whole_Field_Edited(m_tasks_offered, m_contents.Tasks_Offered(), 0, kept, QStringLiteral("Броят задачи в списъка"));
    });
    auto *kept_label = new QLabel(QStringLiteral("&Последна използвана задача (от %1):").arg(tasks), page);
    kept_label->setBuddy(m_tasks_kept);
    auto *offered_label = new QLabel(QStringLiteral("Задачи в &списъка в началото (останалите дава „Допълнително“):"), page);
    offered_label->setBuddy(m_tasks_offered);
    form->addRow(kept_label, m_tasks_kept);
    form->addRow(offered_label, m_tasks_offered);
    layout->addLayout(form);

    auto *note = new QLabel(QStringLiteral("Времената се пишат в минути и секунди („4:00“, „4 мин“) или в секунди "
                                           "(„240“), от 0 до 9 ч 6 мин 7 с. Ниво 0 и 1 оставя времената, както са "
                                           "(×1); ниво 2 ги умножава по 10 (×10); ниво 3 до 9 — по 1000 (×1000). "
                                           "Часовникът на задачата показва получените времена."),
                            page);
    note->setWordWrap(true);
    layout->addWidget(note);

    const int rows = std::min(tasks, Config_Value_Count);
    m_task_table = new QTableWidget(rows, Task_Columns, page);
    m_task_table->setObjectName(QStringLiteral("Tasks_Table"));
    m_task_table->setAccessibleName(QStringLiteral("Задачи"));
    m_task_table->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Условие (първи ред)"),
                                             QStringLiteral("Ниво"), QStringLiteral("Време (мин:с)"),
                                             QStringLiteral("Упътване след (мин:с)"), QStringLiteral("Време на часовника")});
    m_task_table->verticalHeader()->hide();
    m_task_table->setTabKeyNavigation(false);
    for (int r = 0; r < rows; ++r) {
        m_task_table->setItem(r, Column_Number, Fixed_Item(QString::number(r + 1)));
        auto *condition = Fixed_Item(m_lesson.task_conditions.at(r));
        condition->setToolTip(Plain_Tooltip(m_lesson.task_conditions.at(r)));
        m_task_table->setItem(r, Column_Condition, condition);
        for (int c : {Column_Level, Column_Limit, Column_Hint})
            m_task_table->setItem(r, c, new QTableWidgetItem);
        m_task_table->setItem(r, Column_Real, Fixed_Item(QString()));
    }
    m_task_table->horizontalHeader()->setSectionResizeMode(Column_Condition, QHeaderView::Stretch);
    for (int c : {Column_Number, Column_Level, Column_Limit, Column_Hint, Column_Real})
        m_task_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    connect(m_task_table, &QTableWidget::cellChanged, this, &SetupWindow::Task_Cell_Changed);
    layout->addWidget(m_task_table, 1);
    if (tasks > Config_Value_Count)
        layout->addWidget(new QLabel(QStringLiteral("Задачите след %1 не се настройват от файла: те имат времената "
                                                    "и нивата на автора.")
                                         .arg(Config_Value_Count),
                                     page));
    return page;
}

QWidget *SetupWindow::Build_Reading()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *speed_row = new QHBoxLayout;
    m_reading_speed = new ReadingTimeBox(page);
    m_reading_speed->setObjectName(QStringLiteral("Reading_Speed"));
    m_reading_speed->setAccessibleName(QStringLiteral("Време за четене на класа спрямо автора"));
    m_reading_speed->setToolTip(QStringLiteral("Колко време получава всяка точка спрямо времената на автора: "
                                               "„+25 % време за четене“ е за клас, който чете по-бавно, "
                                               "„−20 % време за четене“ — за клас, който чете по-бързо."));
    connect(m_reading_speed, &QSpinBox::valueChanged, this, &SetupWindow::Reading_Speed_Changed);
    auto *speed_label = new QLabel(QStringLiteral("&Време за четене на класа (спрямо автора):"), page);
    speed_label->setBuddy(m_reading_speed);
    speed_row->addWidget(speed_label);
    speed_row->addWidget(m_reading_speed);
    m_reading_speed_note = new QLabel(page);
    m_reading_speed_note->setObjectName(QStringLiteral("Reading_Speed_Note"));
    m_reading_speed_note->setWordWrap(true);
    speed_row->addWidget(m_reading_speed_note, 1);
    layout->addLayout(speed_row);

    auto *note = new QLabel(QStringLiteral("Времето за четене задава множителя на всяка точка; може да го промените и на ръка "
                                           "(изберете няколко клетки от колоната и напишете една стойност за всички). "
                                           "Време за четене на точка = брой знаци × множител / 100 + 2 с."),
                            page);
    note->setWordWrap(true);
    layout->addWidget(note);

    const int rows = std::min(int(m_lesson.point_titles.size()), Config_Value_Count);
    m_reading_table = new QTableWidget(rows, Reading_Columns, page);
    m_reading_table->setObjectName(QStringLiteral("Reading_Table"));
    m_reading_table->setAccessibleName(QStringLiteral("Четене на точките от плана"));
    m_reading_table->setHorizontalHeaderLabels({QStringLiteral("Точка от плана"), QStringLiteral("Знаци"),
                                                QStringLiteral("Множител"), QStringLiteral("Време за четене")});
    m_reading_table->verticalHeader()->hide();
    m_reading_table->setTabKeyNavigation(false);
    for (int r = 0; r < rows; ++r) {
        m_reading_table->setItem(r, Point_Title, Fixed_Item(m_lesson.point_titles.at(r)));
        m_reading_table->setItem(r, Point_Length, Fixed_Item(QString::number(m_lesson.point_lengths.at(r))));
        m_reading_table->setItem(r, Point_Factor, new QTableWidgetItem);
        m_reading_table->setItem(r, Point_Time, Fixed_Item(QString()));
    }
    m_reading_table->horizontalHeader()->setSectionResizeMode(Point_Title, QHeaderView::Stretch);
    for (int c : {Point_Length, Point_Factor, Point_Time})
        m_reading_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    connect(m_reading_table, &QTableWidget::cellChanged, this, &SetupWindow::Reading_Cell_Changed);
    layout->addWidget(m_reading_table, 1);

    auto *bottom = new QHBoxLayout;
    m_lesson_minutes = new QSpinBox(page);
    m_lesson_minutes->setObjectName(QStringLiteral("Lesson_Minutes"));
    m_lesson_minutes->setAccessibleName(QStringLiteral("Продължителност на урока в минути"));
    m_lesson_minutes->setRange(1, Most_Lesson_Minutes);
    m_lesson_minutes->setSuffix(QStringLiteral(" мин"));
    // What the teacher typed last for this lesson, else what the lesson says
    // of itself, else a school period.
    const int typed = Kept_Lesson_Minutes(m_lesson.base_name);
    if (typed >= m_lesson_minutes->minimum() && typed <= m_lesson_minutes->maximum()) {
        m_lesson_minutes->setValue(typed);
        m_lesson_minutes->setToolTip(QStringLiteral("Както я написахте последния път за този урок. Само за "
                                                    "сравнение; пази се на този компютър, не във файла с настройки."));
    } else if (m_lesson.lesson_minutes > 0) {
        m_lesson_minutes->setValue(m_lesson.lesson_minutes);
        m_lesson_minutes->setToolTip(QStringLiteral("Както я казва урокът в „%1“. Само за сравнение; пази се на "
                                                    "този компютър, не във файла с настройки.")
                                         .arg(Information_Section_Caption(4)));
    } else {
        m_lesson_minutes->setValue(School_Period_Minutes);
        m_lesson_minutes->setToolTip(QStringLiteral("Един учебен час: урокът не казва колко трае. Само за "
                                                    "сравнение; пази се на този компютър, не във файла с настройки."));
    }
    connect(m_lesson_minutes, &QSpinBox::valueChanged, this, [this](int minutes) {
        Keep_Lesson_Minutes(m_lesson.base_name, minutes);
        Update_Reading_Total();
        // A task longer than the lesson depends on the lesson's length.
        for (int r = 0; r < m_task_table->rowCount(); ++r)
            Show_Task_Row(r);
    });
    auto *minutes_label = new QLabel(QStringLiteral("&Продължителност на урока:"), page);
    minutes_label->setBuddy(m_lesson_minutes);
    m_reading_total = new QLabel(page);
    m_reading_total->setObjectName(QStringLiteral("Reading_Total"));
    m_reading_total->setWordWrap(true);
    bottom->addWidget(minutes_label);
    bottom->addWidget(m_lesson_minutes);
    bottom->addWidget(m_reading_total, 1);
    layout->addLayout(bottom);
    return page;
}

QWidget *SetupWindow::Build_Version()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto *name = new QLabel(m_lesson.lesson_file.isEmpty()
                                ? QStringLiteral("%1 (урокът, вграден в програмата; не се променя)").arg(m_lesson.base_name)
                                : QStringLiteral("%1 (урокът от файла %2; не се променя)")
                                      .arg(m_lesson.base_name, QFileInfo(m_lesson.lesson_file).fileName()),
                            page);
    name->setObjectName(QStringLiteral("Lesson_Name"));
    name->setTextFormat(Qt::PlainText);
    form->addRow(QStringLiteral("Урок:"), name);

    m_version = new QLineEdit(page);
    m_version->setObjectName(QStringLiteral("Version"));
    m_version->setAccessibleName(QStringLiteral("Версия"));
    connect(m_version, &QLineEdit::editingFinished, this, &SetupWindow::Version_Edited);
    auto *version_label = new QLabel(QStringLiteral("&Номер на версията (например 1.00 или 0.96):"), page);
    version_label->setBuddy(m_version);
    m_version_shown = new QLabel(page);
    m_version_shown->setObjectName(QStringLiteral("Version_Shown"));
    m_version_shown->setTextFormat(Qt::PlainText); // the topic is the author's text
    m_version_shown->setWordWrap(true);
    m_version_shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(version_label, m_version);

    m_date = new QLineEdit(page);
    m_date->setObjectName(QStringLiteral("Version_Date"));
    m_date->setAccessibleName(QStringLiteral("Дата на версията"));
    connect(m_date, &QLineEdit::editingFinished, this, &SetupWindow::Date_Edited);
    auto *today = new QPushButton(QStringLiteral("Д&нес"), page);
    connect(today, &QPushButton::clicked, this, [this] {
        m_date->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        emit m_date->editingFinished();
    });
    auto *date_row = new QHBoxLayout;
    date_row->addWidget(m_date);
    date_row->addWidget(today);
    date_row->addStretch(1);
    auto *date_label = new QLabel(QStringLiteral("Д&ата на версията (дд.мм.гггг):"), page);
    date_label->setBuddy(m_date);
    form->addRow(date_label, date_row);
    form->addRow(QString(), m_version_shown);
    return page;
}

// ---------------------------------------------------------------------------
// Showing the configuration

void SetupWindow::Show_Contents()
{
    m_showing = true;
    for (int k = 1; k <= Config_Value_Count; ++k)
        m_flags[size_t(k)]->setChecked(Config_Flag_On(m_contents.Flag_Setting(k)));
    m_tasks_kept->setText(QString::number(m_contents.Tasks_Kept()));
    m_tasks_offered->setText(QString::number(m_contents.Tasks_Offered()));
    for (int r = 0; r < m_task_table->rowCount(); ++r)
        Show_Task_Row(r);
    for (int r = 0; r < m_reading_table->rowCount(); ++r)
        Show_Reading_Row(r);
    m_version->setText(Version_Field_Text(m_contents.Version_Hundredths()));
    // The lesson's own rule, from the values the lesson takes from the file.
    m_version_shown->setText(QStringLiteral("Заглавието на урока ще бъде:\n%1")
                                 .arg(Compose_Caption(Main_Window_Design_Caption, m_lesson.title,
                                                      m_contents.Version_Hundredths(),
                                                      Text_With_Sign_Blank(m_contents.Version_Day()))));
    m_date->setText(Date_Field(m_contents.Version_Day()));
    Show_Reading_Time();
    m_showing = false;
    Update_Reading_Total();
    Update_Title();
}

void SetupWindow::Show_Task_Row(int row)
{
    const bool was_showing = m_showing;
    m_showing = true;
    const size_t i = size_t(row);
    const qint16 level = m_contents.Task_Level_Setting(i + 1);
    const qint16 limit = m_contents.Task_Limit_Seconds(i + 1);
    const qint16 hint = m_contents.Task_Hint_Seconds(i + 1);
    m_task_table->item(row, Column_Level)->setText(QString::number(level));
    m_task_table->item(row, Column_Limit)->setText(Duration_Field(limit));
    m_task_table->item(row, Column_Hint)->setText(Duration_Field(hint));
    // The level is shown by what it does to the time.
    const qint64 factor = qint64(Level_Factor(Level_From_Config(level)));
    QString real = QStringLiteral("%1%2, упътване след %3")
                       .arg(Duration_Text(Clock_Seconds(limit, level)),
                            factor > 1 ? QStringLiteral(" (×%1)").arg(factor) : QString(),
                            Duration_Text(Clock_Seconds(hint, level)));
    QTableWidgetItem *real_item = m_task_table->item(row, Column_Real);
    const QStringList warnings = Task_Warnings(row);
    if (row + 1 > m_contents.Tasks_Kept())
        real = QStringLiteral("не се използва");
    else if (!warnings.isEmpty())
        real = QStringLiteral("⚠ ") + real;
    real_item->setText(real);
    // Marked, not refused: the teacher may mean it, but should see what it does.
    real_item->setToolTip(warnings.isEmpty() ? QString() : QStringLiteral("Внимание: ") + warnings.join(QStringLiteral("; ")));
    real_item->setBackground(warnings.isEmpty() ? QBrush() : QBrush(QColor(0xFF, 0xE0, 0x8A)));
    real_item->setForeground(warnings.isEmpty() ? QBrush() : QBrush(Qt::black));
    m_showing = was_showing;
}

QStringList SetupWindow::Task_Warnings(int row) const
{
    if (row + 1 > m_contents.Tasks_Kept())
        return {};
    const size_t i = size_t(row);
    return Task_Time_Warnings(m_contents.Task_Limit_Seconds(i + 1), m_contents.Task_Hint_Seconds(i + 1), m_contents.Task_Level_Setting(i + 1),
                              qint64(m_lesson_minutes->value()) * 60);
}

QString SetupWindow::Warnings_Status() const
{
    for (int r = 0; r < m_task_table->rowCount(); ++r) {
        const QStringList warnings = Task_Warnings(r);
        if (!warnings.isEmpty())
            return QStringLiteral("Внимание, задача %1: %2.").arg(r + 1).arg(warnings.join(QStringLiteral("; ")));
    }
    return QString();
}

void SetupWindow::Show_Reading_Row(int row)
{
    const bool was_showing = m_showing;
    m_showing = true;
    const qint16 factor = m_contents.Reading_Factor(row + 1);
    m_reading_table->item(row, Point_Factor)->setText(QString::number(factor));
    m_reading_table->item(row, Point_Time)->setText(Duration_Text(Reading_Seconds(m_lesson.point_lengths.at(row), factor)));
    m_showing = was_showing;
}

void SetupWindow::Update_Reading_Total()
{
    qint64 total = 0;
    for (int r = 0; r < m_reading_table->rowCount(); ++r)
        total += Reading_Seconds(m_lesson.point_lengths.at(r), m_contents.Reading_Factor(r + 1));
    const qint64 lesson = qint64(m_lesson_minutes->value()) * 60;
    QString verdict = total <= lesson
        ? QStringLiteral("планът се вписва, остават %1.").arg(Duration_Text(lesson - total))
        : QStringLiteral("планът НЕ се вписва: с %1 повече.").arg(Duration_Text(total - lesson));
    m_reading_total->setText(QStringLiteral("Общо време за четене: %1 от %2 на урока; %3")
                                 .arg(Duration_Text(total), Duration_Text(lesson), verdict));
}

QString SetupWindow::Own_File_Path() const
{
    return QDir(m_folder).filePath(Lesson_File_Name());
}

bool SetupWindow::Is_Lesson_Own_File() const
{
    return QFileInfo(m_path).absoluteFilePath() == QFileInfo(Own_File_Path()).absoluteFilePath();
}

void SetupWindow::Update_Title()
{
    // The lesson's own file by its name; any other by its whole path, since a
    // copy may have the lesson's name in another folder.
    const QString file = Is_Lesson_Own_File() ? QFileInfo(m_path).fileName() : QDir::toNativeSeparators(m_path);
    setWindowTitle(QStringLiteral("%1 %2 — %3[*]").arg(Setup_Window_Title, m_lesson.base_name, file));
    setWindowModified(m_modified);
    m_file_label->setText(QStringLiteral("„Запиши“ записва в %1").arg(QDir::toNativeSeparators(m_path)));
}

void SetupWindow::Set_Modified(bool modified)
{
    m_modified = modified;
    Update_Title();
}

// ---------------------------------------------------------------------------
// Changes

void SetupWindow::Collect_Class_Answers()
{
    const QString folder = m_questions.Folder_To_Collect(m_folder);
    if (folder.isEmpty())
        return;
    Collect_Request request;
    request.folders = QStringList{folder};
    request.lesson_code = m_lesson.base_name;
    request.task_count = int(m_lesson.task_conditions.size());
    const Collection collection = Collect_Answers(request);
    if (!collection.error.isEmpty()) {
        Refuse(collection.error);
        return;
    }
    const Collection_Files files = Write_Collection(collection, folder, QDateTime::currentDateTime());
    if (!files.error.isEmpty()) {
        Refuse(files.error);
        return;
    }
    QString text = QStringLiteral("Отговорите на %1 ученици са събрани в таблица:\n%2\n%3")
                       .arg(collection.students.size())
                       .arg(QDir::toNativeSeparators(files.html), QDir::toNativeSeparators(files.csv));
    if (!collection.skipped.isEmpty())
        text += QStringLiteral("\n\nПропуснато:\n") + collection.skipped.join(QLatin1Char('\n'));
    m_questions.Ask({SetupQuestion::Kind::Message, text});
    statusBar()->showMessage(QStringLiteral("Таблицата е записана: %1").arg(QDir::toNativeSeparators(files.html)));
}

void SetupWindow::Refuse(const QString &text)
{
    m_questions.Ask({SetupQuestion::Kind::Error, text});
}

bool SetupWindow::Accept_Whole(const QString &text, qint64 low, qint64 high, const QString &what, qint64 *value)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (ok && v >= low && v <= high) {
        *value = v;
        return true;
    }
    Refuse(QStringLiteral("%1 трябва да е цяло число от %2 до %3, а е „%4“. Стойността не е променена.")
               .arg(what)
               .arg(low)
               .arg(high)
               .arg(text.trimmed()));
    return false;
}

void SetupWindow::Flag_Toggled(int k, bool on)
{
    if (m_showing)
        return;
    // A file may hold another odd or even value; the switch writes the plain one.
    m_contents.Flag_Setting(k) = on ? 1 : 0;
    Set_Modified(true);
}

void SetupWindow::Task_Cell_Changed(int row, int column)
{
    if (m_showing)
        return;
    struct Field
    {
        qint16 &(Config_Contents::*value)(int);
        qint64 high;
        QString what;
    };
    Field field;
    switch (column) {
    case Column_Level:
        field = {&Config_Contents::Task_Level_Setting, 9, QStringLiteral("Нивото на задача %1").arg(row + 1)};
        break;
    case Column_Limit:
        field = {&Config_Contents::Task_Limit_Seconds, 32767, QStringLiteral("Времето на задача %1").arg(row + 1)};
        break;
    case Column_Hint:
        field = {&Config_Contents::Task_Hint_Seconds, 32767, QStringLiteral("Времето за упътване на задача %1").arg(row + 1)};
        break;
    default:
        return;
    }
    qint64 v = 0;
    const QString typed = m_task_table->item(row, column)->text();
    bool accepted = false;
    if (column == Column_Level) {
        accepted = Accept_Whole(typed, 0, field.high, field.what, &v);
    } else {
        v = Parse_Duration(typed);
        accepted = v >= 0 && v <= field.high;
        if (!accepted)
            Refuse(QStringLiteral("%1 трябва да е от 0 до 9 ч 6 мин 7 с, написано като „4:00“, „4 мин“ или „240“ "
                                  "(секунди), а е „%2“. Стойността не е променена.")
                       .arg(field.what, typed.trimmed()));
    }
    if (accepted) {
        qint16 &stored = (m_contents.*field.value)(row + 1);
        if (stored != v) {
            stored = qint16(v);
            Set_Modified(true);
        }
        Spread_To_Selection(m_task_table, row, column);
    }
    Show_Task_Row(row);
    const QStringList warnings = Task_Warnings(row);
    if (!warnings.isEmpty())
        statusBar()->showMessage(QStringLiteral("Внимание, задача %1: %2.").arg(row + 1).arg(warnings.join(QStringLiteral("; "))));
    else
        statusBar()->clearMessage();
}

void SetupWindow::Reading_Cell_Changed(int row, int column)
{
    if (m_showing || column != Point_Factor)
        return;
    qint64 v = 0;
    if (Accept_Whole(m_reading_table->item(row, column)->text(), 0, 32767,
                     QStringLiteral("Множителят на точка „%1“").arg(m_lesson.point_titles.at(row)), &v)) {
        qint16 &stored = m_contents.Reading_Factor(row + 1);
        if (stored != v) {
            stored = qint16(v);
            Set_Modified(true);
        }
        Spread_To_Selection(m_reading_table, row, column);
    }
    Show_Reading_Row(row);
    Show_Reading_Time();
    Update_Reading_Total();
}

void SetupWindow::Reading_Speed_Changed(int percent)
{
    // Shown from the file, the box changes nothing: only the teacher's
    // choice sets the factors.
    if (m_showing || percent == Mixed_Reading_Time)
        return;
    bool changed = false;
    for (int r = 0; r < m_reading_table->rowCount(); ++r) {
        const qint16 factor = Factor_For_Reading_Time(m_lesson.defaults.Reading_Factor(r + 1), percent);
        qint16 &stored = m_contents.Reading_Factor(r + 1);
        changed = changed || stored != factor;
        stored = factor;
        Show_Reading_Row(r);
    }
    if (changed)
        Set_Modified(true);
    m_reading_speed_note->clear();
    Update_Reading_Total();
}

int SetupWindow::Reading_Time_Of_Factors() const
{
    // The percent whose factors are exactly the file's for every point; of
    // several (small factors round alike), a step of the box's arrows first,
    // then the one nearest to the whole plan's ratio.
    qint64 author = 0;
    qint64 file = 0;
    for (int r = 0; r < m_reading_table->rowCount(); ++r) {
        author += m_lesson.defaults.Reading_Factor(r + 1);
        file += m_contents.Reading_Factor(r + 1);
    }
    const double estimate = author > 0 ? file * 100.0 / author - 100.0 : 0.0;
    int best = Mixed_Reading_Time;
    double best_distance = 0;
    for (int percent = Least_Reading_Time; percent <= Most_Reading_Time; ++percent) {
        bool fits = true;
        for (int r = 0; fits && r < m_reading_table->rowCount(); ++r)
            fits = Factor_For_Reading_Time(m_lesson.defaults.Reading_Factor(r + 1), percent) == m_contents.Reading_Factor(r + 1);
        if (!fits)
            continue;
        const double distance = std::abs(percent - estimate) + (percent % 5 == 0 ? 0.0 : 1000.0);
        if (best == Mixed_Reading_Time || distance < best_distance) {
            best = percent;
            best_distance = distance;
        }
    }
    return best;
}

void SetupWindow::Show_Reading_Time()
{
    const bool was_showing = m_showing;
    m_showing = true;
    const int percent = Reading_Time_Of_Factors();
    m_reading_speed->setValue(percent);
    m_reading_speed_note->setText(
        percent == Mixed_Reading_Time
            ? QStringLiteral("Множителите във файла не са едно време за всички точки от −50 % до +100 % спрямо "
                             "автора; стойност тук ги задава всички наново.")
            : QString());
    m_showing = was_showing;
}

bool SetupWindow::Spread_To_Selection(QTableWidget *table, int row, int column)
{
    // One value typed into one of several selected cells of a column is
    // meant for all of them.
    if (m_spreading || !table->item(row, column)->isSelected())
        return false;
    m_spreading = true;
    const QString text = table->item(row, column)->text();
    for (QTableWidgetItem *item : table->selectedItems())
        if (item->column() == column && item->row() != row && (item->flags() & Qt::ItemIsEditable))
            item->setText(text);
    m_spreading = false;
    return true;
}

void SetupWindow::Whole_Field_Edited(QLineEdit *edit, qint32 &field, qint64 low, qint64 high, const QString &what)
{
    if (m_showing)
        return;
    qint64 v = 0;
    if (edit->text().trimmed() != QString::number(field) && Accept_Whole(edit->text(), low, high, what, &v)
        && v != field) {
        field = qint32(v);
        Set_Modified(true);
    }
    // The offered tasks cannot be more than the kept ones.
    if (m_contents.Tasks_Offered() > m_contents.Tasks_Kept() && edit == m_tasks_kept) {
        m_contents.Tasks_Offered() = m_contents.Tasks_Kept();
        statusBar()->showMessage(QStringLiteral("Задачите в списъка са намалени до %1.").arg(m_contents.Tasks_Kept()));
    }
    Show_Contents();
}

void SetupWindow::Date_Edited()
{
    if (m_showing)
        return;
    const QString typed = m_date->text().trimmed();
    if (typed != Date_Field(m_contents.Version_Day())) {
        const qint32 value = Parse_Date(typed);
        if (value < 0)
            Refuse(QStringLiteral("Датата трябва да е ден, написан дд.мм.гггг (например 13.12.2026), а е „%1“. "
                                  "Стойността не е променена.")
                       .arg(typed));
        else if (value != m_contents.Version_Day()) {
            m_contents.Version_Day() = value;
            Set_Modified(true);
        }
    }
    Show_Contents();
}

void SetupWindow::Version_Edited()
{
    if (m_showing)
        return;
    QString text = m_version->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^\\d{1,8}(\\.\\d{0,2})?$"));
    const qint64 hundredths = Round_Half_Even(text.toDouble() * 100);
    if (text != Version_Field_Text(m_contents.Version_Hundredths())) {
        if (!number.match(text).hasMatch() || hundredths > INT32_MAX)
            Refuse(QStringLiteral("Версията трябва да е число с най-много два знака след точката, "
                                  "от 0 до 21474836.47, а е „%1“. Стойността не е променена.")
                       .arg(m_version->text().trimmed()));
        else if (hundredths != m_contents.Version_Hundredths()) {
            m_contents.Version_Hundredths() = qint32(hundredths);
            Set_Modified(true);
        }
    }
    Show_Contents();
}

// ---------------------------------------------------------------------------
// Files

bool SetupWindow::Open_File(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const Config_Read read = Read_Config_File(path);
    if (read.fault != Config_Fault::None && read.fault != Config_Fault::Wrong_Size) {
        Refuse(QStringLiteral("Файлът %1 не е отворен: %2.").arg(name, read.error));
        return false;
    }
    Config_Contents contents = read.contents;
    if (read.fault == Config_Fault::Wrong_Size)
        return Offer_Defaults(path, read.error);
    // Another lesson's times and factors belong to its own tasks and points:
    // taken here they would land on this lesson's rows, task by task.
    const QString stored_name = contents.Base_Name();
    if (stored_name != m_lesson.base_name && Plain_Base_Name(stored_name)) {
        Refuse(Foreign_Config_Text(name, stored_name, m_lesson.base_name));
        return false;
    }
    // Values the window would refuse when typed were not written by it: the
    // file is damaged, and showing (then saving) them would spread the damage.
    QStringList implausible =
        Implausible_Config_Values(contents, {int(m_lesson.task_conditions.size()), int(m_lesson.point_titles.size())});
    if (stored_name != m_lesson.base_name)
        implausible.prepend(QStringLiteral("името на урока във файла не е име"));
    if (!implausible.isEmpty())
        return Offer_Defaults(path, QStringLiteral("в него има стойности, които настройката никога не записва (%1)")
                                        .arg(Damaged_Fields(implausible)));

    bool mended = false;
    // Flag 31 tells the player how the task texts are built in; another
    // value would make them unreadable, so the window writes the truth.
    qint16 &scrambled = contents.Flag_Setting(int(Flag::Scrambled_Rows));
    if (Config_Flag_On(scrambled) != m_lesson.scrambled) {
        scrambled = m_lesson.scrambled ? 1 : 0;
        mended = true;
    }
    m_contents = contents;
    m_path = path;
    Show_Contents();
    Set_Editable(true);
    Set_Modified(mended);
    statusBar()->showMessage(QStringLiteral("Отворен е %1. %2").arg(name, Warnings_Status()).trimmed());
    return true;
}

bool SetupWindow::Offer_Defaults(const QString &path, const QString &reason)
{
    const QString name = QFileInfo(path).fileName();
    const SetupAnswer answer = m_questions.Ask(
        {SetupQuestion::Kind::Yes_No,
         QStringLiteral("Файлът с настройки %1 е повреден: %2.\nПрограмата за урока не би го използвала.\n\n"
                        "Да започна ли от началните настройки (всичко отворено)?\n"
                        "Да: показват се началните настройки; повреденият файл се заменя едва когато запишете.\n"
                        "Не: файлът остава, какъвто е, и нищо не се показва за промяна.")
             .arg(name, reason)});
    if (answer != SetupAnswer::Yes) {
        m_declined = name;
        return false;
    }
    m_contents = m_lesson.defaults;
    // Only the lesson's own file is worth mending: any other damaged file
    // (a text chosen by mistake) is left alone, and the defaults go where the
    // player looks for them.
    if (name == Lesson_File_Name()) {
        m_path = path;
    } else {
        m_path = QDir(m_folder).filePath(Lesson_File_Name());
        m_links = Link_Target::Refuse;
    }
    Show_Contents();
    Set_Editable(true);
    Set_Modified(true);
    statusBar()->showMessage(QStringLiteral("Показани са началните настройки вместо повредения %1; „Запиши“ записва "
                                            "в %2.")
                                 .arg(name, QDir::toNativeSeparators(m_path)));
    return true;
}

QString SetupWindow::Lesson_File_Name() const
{
    return Config_File_Name(m_lesson.base_name);
}

bool SetupWindow::Save()
{
    return m_editable && Save_To(m_path, m_links);
}

bool SetupWindow::Save_As()
{
    if (!m_editable)
        return false;
    const QString path = m_questions.File_To_Save(QFileInfo(m_path).absolutePath(), Lesson_File_Name());
    if (path.isEmpty())
        return false;
    // The teacher named the file: it is written where a link leads.
    if (!Save_To(path, Link_Target::Follow))
        return false;
    m_path = path;
    m_links = Link_Target::Follow;
    Update_Title();
    // From now on the window edits the copy; the teacher must know where the
    // next "Запиши" goes, and that the lesson still reads its own file.
    QString said = QStringLiteral("Записан е %1. Следващото „Запиши“ записва пак в този файл.")
                       .arg(QDir::toNativeSeparators(path));
    if (!Is_Lesson_Own_File())
        said += QStringLiteral(" Урокът чете %1.").arg(QDir::toNativeSeparators(Own_File_Path()));
    statusBar()->showMessage(said);
    return true;
}

bool SetupWindow::Save_To(const QString &path, Link_Target links)
{
    // A file of another name is never read by the lesson; the teacher may
    // still want it (a copy for another class), but must know.
    if (QFileInfo(path).fileName() != Lesson_File_Name()
        && m_questions.Ask({SetupQuestion::Kind::Yes_No,
                            QStringLiteral("Програмата за урока чете настройките само от файла %1 %2 (%3), а не "
                                           "от %4.\n\nДа се запишат ли все пак в %4?")
                                .arg(Lesson_File_Name(),
                                     m_lesson.lesson_file.isEmpty() ? QStringLiteral("в папката на урока")
                                                                    : QStringLiteral("до файла с урока"),
                                     QDir::toNativeSeparators(m_folder), QFileInfo(path).fileName())})
               != SetupAnswer::Yes)
        return false;
    const Save_Result result = Save_File(path, To_Bytes(m_contents), links);
    if (!result) {
        // Most often the lesson's folder is not the teacher's to write (a
        // shared folder, the installed lessons, a CD): another place is the way out.
        Refuse(QStringLiteral("%1\n\nАко нямате право да пишете в папката %2, запишете настройките другаде с "
                              "„Запиши като…“ (например до ваше копие на урока) или помолете администратора.")
                   .arg(result.error, QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
        return false;
    }
    Set_Modified(false);
    statusBar()->showMessage(QStringLiteral("Записан е %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

void SetupWindow::Start_From_Default()
{
    m_contents = m_lesson.defaults;
    Show_Contents();
    Set_Editable(true);
    Set_Modified(true);
}

void SetupWindow::Set_Editable(bool editable)
{
    m_editable = editable;
    // Nothing of the defaults is on show while the damaged file is kept: the
    // teacher might take them for the file's own settings.
    m_tabs->setEnabled(editable);
    m_tabs->setVisible(editable);
    m_declined_label->setVisible(!editable);
    m_declined_label->setText(editable ? QString()
                                       : QStringLiteral("Файлът %1 е повреден и остава, какъвто е.\n\nЗапочнете от "
                                                        "началните настройки („Файл → Начални настройки“) или "
                                                        "отворете друг файл („Файл → Отвори друг файл…“).")
                                             .arg(m_declined));
    m_save_button->setEnabled(editable);
    for (QAction *action : {m_save_action, m_save_as_action})
        action->setEnabled(editable);
}

bool SetupWindow::Changes_Settled(const QString &question)
{
    if (!m_modified)
        return true;
    const SetupAnswer answer = m_questions.Ask({SetupQuestion::Kind::Save_Discard_Cancel, question});
    return answer == SetupAnswer::No || (answer == SetupAnswer::Yes && Save());
}

void SetupWindow::Open_Other_File()
{
    if (!Changes_Settled(QStringLiteral("Настройките са променени. Да се запишат ли във файла %1, преди да отворите друг?")
                             .arg(QFileInfo(m_path).fileName())))
        return;
    const QString path = m_questions.File_To_Open(m_folder);
    // A file the teacher chose is written where it leads, unless the window
    // turned to the lesson's own file instead of a damaged one.
    if (!path.isEmpty() && Open_File(path) && m_path == path)
        m_links = Link_Target::Follow;
}

bool SetupWindow::Open_Lesson(const QString &lesson_file)
{
    if (!Changes_Settled(QStringLiteral("Настройките на урока %1 са променени. Да се запишат ли във файла %2, преди да "
                                        "отворите друг урок?")
                             .arg(m_lesson.base_name, QFileInfo(m_path).fileName())))
        return false;
    ContentStore store;
    const Lesson_File_Result opened = Open_Lesson_File(lesson_file, &store);
    if (!opened) {
        Refuse(opened.error);
        return false;
    }
    SetupLesson lesson = SetupLesson::From_Store(store);
    lesson.lesson_file = QFileInfo(lesson_file).absoluteFilePath();
    m_lesson = lesson;
    // The player reads the teacher's file beside the lesson file first.
    m_folder = QFileInfo(lesson_file).absolutePath();
    Show_Lesson();
    return true;
}

void SetupWindow::Open_Other_Lesson()
{
    const QString path = m_questions.Lesson_To_Open(m_folder);
    if (!path.isEmpty())
        Open_Lesson(path);
}

void SetupWindow::closeEvent(QCloseEvent *event)
{
    if (!m_modified) {
        event->accept();
        return;
    }
    const SetupAnswer answer = m_questions.Ask(
        {SetupQuestion::Kind::Save_Discard_Cancel,
         QStringLiteral("Настройките са променени. Да се запишат ли във файла %1?").arg(QFileInfo(m_path).fileName())});
    if (answer == SetupAnswer::Cancel || (answer == SetupAnswer::Yes && !Save()))
        event->ignore();
    else
        event->accept();
}

// ---------------------------------------------------------------------------
// Start

bool Setup_Display_Available()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return false;
#else
    return true;
#endif
}

QString Foreign_Config_Text(const QString &file, const QString &file_lesson, const QString &lesson)
{
    return QStringLiteral("Файлът %1 е за урока „%2“, а тук се настройва урокът „%3“: задачите и точките на плана им са "
                          "различни, затова нищо от него не е взето. За урока „%2“ отворете неговия файл с урока "
                          "(„Отвори урок…“ или lesson-setup --lesson).")
        .arg(file, file_lesson, lesson);
}

bool Open_Setup_Lesson(const QString &lesson_file, const QString &folder, ContentStore *store, SetupTarget *target,
                       QString *error)
{
    *target = SetupTarget{};
    QString file = lesson_file;
    if (file.isEmpty() && !folder.isEmpty()) {
        const QStringList found =
            QDir(folder).entryList({QStringLiteral("*.lesson")}, QDir::Files | QDir::Readable, QDir::Name);
        if (found.size() == 1)
            file = QDir(folder).filePath(found.first());
        else if (found.size() > 1)
            target->lesson_files = found;
    }
    if (!file.isEmpty()) {
        const Lesson_File_Result opened = Open_Lesson_File(file, store);
        if (!opened) {
            *error = opened.error;
            return false;
        }
        target->lesson_file = QFileInfo(file).absoluteFilePath();
        target->folder = QFileInfo(file).absolutePath();
        return true;
    }
    QFile pack(QStringLiteral(":/lesson.pack"));
    if (!pack.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("урокът не е вграден в програмата: %1").arg(pack.errorString());
        return false;
    }
    if (!ContentStore::Unpack(pack.readAll(), store, error)) {
        *error = QStringLiteral("вграденият урок е повреден: %1").arg(*error);
        return false;
    }
    target->folder = QDir(folder).absolutePath();
    return true;
}

int Run_Setup_Window(int &argc, char **argv, bool user_folder, const QString &lesson_file)
{
    QApplication app(argc, argv);
    // Standard buttons and the file dialogs in Bulgarian, as in the player.
    Install_Qt_Bulgarian_Texts();

    // From the desktop menu the tool sets up the built-in lesson in the same
    // per-user lesson folder as the player started from there.
    ContentStore store;
    SetupTarget target;
    QString error;
    if (!Open_Setup_Lesson(lesson_file, user_folder ? QString() : QDir::currentPath(), &store, &target, &error)) {
        QMessageBox::critical(nullptr, Setup_Window_Title, error);
        return 1;
    }
    if (user_folder) {
        const QString folder = User_Lesson_Folder(Lesson_Base_Name(store));
        if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
            QMessageBox::critical(nullptr, Setup_Window_Title,
                                  QStringLiteral("Папката на урока „%1“ не може да се създаде.")
                                      .arg(QDir::toNativeSeparators(folder)));
            return 1;
        }
        target.folder = folder;
    }

    SystemSetupQuestions questions;
    SetupLesson lesson = SetupLesson::From_Store(store);
    lesson.lesson_file = target.lesson_file;
    SetupWindow window(lesson, questions, target.folder);
    const QString teacher_file =
        Find_Config_File(Config_File_Name(lesson.base_name), {Installed_Lessons_Folder(), QString()});
    // From the menu the file is this user's own: it counts only where no
    // teacher's file lies beside the lesson.
    if (user_folder && QFileInfo::exists(teacher_file))
        window.statusBar()->showMessage(QStringLiteral("Програмата чете първо файла на учителя %1; настройките тук "
                                                       "важат само на компютър без него.")
                                            .arg(QDir::toNativeSeparators(teacher_file)));
    else if (user_folder)
        window.statusBar()->showMessage(QStringLiteral("Тези настройки важат само за този потребител. За целия клас "
                                                       "отворете файла с урока в общата папка с „Отвори урок…“."));
    if (!target.lesson_files.isEmpty())
        window.statusBar()->showMessage(QStringLiteral("В папката има няколко урока (%1): изберете един с „Отвори урок…“.")
                                            .arg(target.lesson_files.join(QStringLiteral(", "))));
    window.show();
    return app.exec();
}
