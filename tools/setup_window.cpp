/*
 * Builds the lesson-settings window. A SetupLesson is read once from the lesson's store.
 * SystemSetupQuestions asks the teacher through message boxes and Qt's own file dialogs, whose
 * file-list columns are rewritten in Bulgarian. SetupWindow keeps the edited settings in
 * m_contents, while a SetupDocument tracks the target path and the modified state. As the pages'
 * host, the window rebuilds its four pages per lesson in Show_Lesson and pushes m_contents into
 * every page through Show_File; the pages report edits back through Changed, Refuse and Say.
 * Run_Setup_Window finds the lesson (a named file, a folder's single .lesson file, or the built-in
 * pack) and starts the window.
 */
#include "setup_window.h"

#include "platform/qt_texts.h"
#include "platform/user_folder.h"

#include "authoring/answer_collection.h"

#include "lesson/content_store.h"
#include "lesson/lesson_file.h"
#include "lesson/store_views.h"
#include "lesson/task_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The fields of a damaged file in a teacher's words: what each value is, not
// the raw number it holds (a number like -1558496488 says nothing to a
// teacher, and the file will be replaced anyway).
QString Damaged_Fields(const QStringList &implausible)
{
    // At most four distinct field names are listed and the rest are only counted: six distinct
    // fields give the first four joined by "; " and then " и още 2".
    constexpr int Shown = 4;
    QStringList fields;
    for (const QString &item : implausible) {
        // Only the part before the first colon is kept, so a field reported twice with different
        // numbers appears once; an item without a colon is kept whole.
        QString field = item.section(QLatin1Char(':'), 0, 0);
        // The renaming is applied before the duplicate check, so the renamed field is also listed
        // only once.
        if (field == QLatin1String("версия × 100"))
            field = QStringLiteral("номер на версията");
        // The first occurrence fixes the order, so fields appear in the order they were reported.
        if (!fields.contains(field))
            fields << field;
    }
    // mid takes fewer than four when the list is shorter, and an empty list gives an empty text.
    QString text = QStringList(fields.mid(0, Shown)).join(QStringLiteral("; "));
    if (fields.size() > Shown)
        text += QStringLiteral(" и още %1").arg(fields.size() - Shown);
    return text;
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
    // Only the first match counts, even if a later length in the text differs; no match means no
    // stated length, returned as 0.
    const QRegularExpressionMatch match = length.match(text);
    if (!match.hasMatch())
        return 0;
    // Word counts map to their position plus one: "един" is 1 and "четири" is 4. The
    // case-insensitive match may capture "Два", so the capture is lowered before the lookup.
    static const QStringList words = {QStringLiteral("един"), QStringLiteral("два"), QStringLiteral("три"),
                                      QStringLiteral("четири")};
    const QString count = match.captured(1).toLower();
    // A digit string too long for a 64-bit number converts to 0, which the range check below
    // rejects like any other unusable count.
    const qint64 n = words.contains(count) ? words.indexOf(count) + 1 : count.toLongLong();
    // Minutes are taken as stated, and school periods are multiplied by School_Period_Minutes:
    // "два учебни часа" gives 2 × 40 = 80, and "80 минути" gives 80.
    const qint64 minutes = match.captured(2).startsWith(QStringLiteral("мин"), Qt::CaseInsensitive)
        ? n
        : n * School_Period_Minutes;
    // Only 1 to Most_Lesson_Minutes is a length. "0 мин" and "20 учебни часа" (800 minutes) both
    // give 0, the same as no stated length.
    return minutes > 0 && minutes <= Most_Lesson_Minutes ? int(minutes) : 0;
}

// Everything the pages show about the lesson is copied here, so the window and pages never need
// the store again.
SetupLesson SetupLesson::From_Store(const ContentStore &store)
{
    SetupLesson lesson;
    lesson.base_name = Lesson_Base_Name(store);
    // Row 0 of the plan list is the lesson's title, so the plan's points are read from row 1 on.
    lesson.title = store.List(Address::Plan_Vedo).Row(0);

    const RowList &plan = store.List(Address::Plan_Vedo);
    // point_titles and point_lengths are filled together, one entry each per point, so the same
    // index names the same point in both.
    for (int k = 1; k <= Plan_Point_Count(store); ++k) {
        lesson.point_titles << Plan_Point_Title(plan.Row(k));
        // A point's length is the size of its text, which the reading page uses to compare reading
        // times.
        lesson.point_lengths << store.Text_Size(Address::Podtochki(k));
    }

    // The scrambled flag is read first because every task condition below is turned into text
    // according to it.
    lesson.scrambled = Task_Rows_Scrambled(store);
    // One condition per task, numbered from 1; each is the row First_Condition_Row picks from the
    // task's condition list.
    for (int k = 1; k <= Task_Count(store); ++k)
        lesson.task_conditions << Task_Row_Text(store.List(Address::Uslowie_L(k)).Row(First_Condition_Row(store, k)),
                                                lesson.scrambled);

    // The stated lesson length comes from the text at Dopyln_M(4); 0 when that text names none.
    lesson.lesson_minutes = Stated_Lesson_Minutes(store.Text(Address::Dopyln_M(4)));

    // When the lesson's defaults cannot be built, empty contents stand in for them and the reason
    // stays in defaults_error, which Show_Lesson reports to the teacher.
    if (!Default_Config(store, &lesson.defaults, &lesson.defaults_error))
        lesson.defaults = Config_Contents{};
    return lesson;
}

// ---------------------------------------------------------------------------
// The real question boxes

SetupAnswer SystemSetupQuestions::Ask(const SetupQuestion &question)
{
    // The box opens over whichever window is active and blocks it until answered.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(Setup_Window_Title);
    // File and lesson names are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(question.text);
    // The kind picks the icon and the buttons; the answer below is mapped back to the three
    // SetupAnswer values.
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
        // Yes is the default button, so pressing Enter answers Yes.
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case SetupQuestion::Kind::Save_Discard_Cancel:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Save is the default, so pressing Enter saves rather than discarding the changes.
        box.setDefaultButton(QMessageBox::Save);
        // The same word as on the window's button and in its menu.
        box.button(QMessageBox::Save)->setText(QStringLiteral("&Запиши"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Не записвай"));
        break;
    }
    // exec returns the standard button that closed the box.
    switch (box.exec()) {
    case QMessageBox::Ok:
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return SetupAnswer::Yes;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return SetupAnswer::No;
    // Any other result, such as Cancel or a box closed some other way, means Cancel for the save
    // question and No for every other kind.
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

    // Only the displayed text of columns 1 to 3 (size, type, date in QFileSystemModel's column
    // order) is rewritten; the name column and every other role pass through unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // If the source is not a file-system model, the cast gives nothing and the data passes
        // through as Qt gives it.
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        // The proxy keeps rows one to one, so the mapped index names the same file in the source
        // model.
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
        switch (index.column()) {
        case 1:
            if (info.isDir())
                return QString();
            // Qt's own Bulgarian says "600 байтове"; a count says "байта".
            if (info.size() < 1024)
                return info.size() == 1 ? QStringLiteral("1 байт") : QStringLiteral("%1 байта").arg(info.size());
            // From 1024 bytes up, the Bulgarian locale formats the size with its unit, whatever
            // the system's language.
            return bulgarian.formattedDataSize(info.size());
        case 2:
            if (info.isDir())
                return QStringLiteral("Папка");
            // Suffixes are compared without case, so both .VFG and .vfg are named as settings
            // files.
            if (info.suffix().compare(QLatin1String("VFG"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Файл с настройки");
            if (info.suffix().compare(QLatin1String("lesson"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Урок");
            return QStringLiteral("Файл");
        default:
            // After the column check above, only column 3, the date, reaches this branch; it is
            // written as digits so no month name depends on the system's language.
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
    // The dialog is modal over the active window and is destroyed when this function returns.
    QFileDialog dialog(QApplication::activeWindow(), title, start, filter);
    dialog.setObjectName(QStringLiteral("Setup_File_Dialog"));
    // This option must be set before the proxy model and the tree view below are used, since those
    // belong to Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    // In directory mode only folders are listed, so the teacher cannot pick a file.
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // The dialog is the proxy's parent, so the proxy is deleted with the dialog.
    dialog.setProxyModel(new TeacherFileList(&dialog));
    // Wide enough for the columns' words whole ("600 байта", a date with its year).
    if (auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        // Every column fits its content, then the name column takes whatever width is left over.
        files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        files->header()->setStretchLastSection(false);
    }
    // The dialog opens at least 820 by 460, or larger if its own size hint asks for more.
    dialog.resize(std::max(dialog.sizeHint().width(), 820), std::max(dialog.sizeHint().height(), 460));
    // When saving, the start path's file name is preselected, so the proposed name appears in the
    // name box.
    if (accept == QFileDialog::AcceptSave && QFileInfo(start).fileName() != QString())
        dialog.selectFile(QFileInfo(start).fileName());
    // A cancelled dialog or an empty selection both give an empty path, which every caller takes
    // as nothing chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// Both spellings of the suffix are listed, and a second filter shows every file in the folder.
const QString Config_Filter = QStringLiteral("Файлове с настройки (*.VFG *.vfg);;Всички файлове (*)");

} // namespace

// The dialog starts at the proposed file: the given folder joined with the given name.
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

// No filter is passed, because in directory mode only folders can be chosen.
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
    : m_lesson(lesson), m_questions(questions),
      m_document(std::make_unique<SetupDocument>(folder, lesson.base_name))
{
    setObjectName(QStringLiteral("SetupWindow"));

    QMenu *file_menu = menuBar()->addMenu(QStringLiteral("&Файл"));
    // Every action here calls the window's own methods, so the menu and the window's buttons
    // always do the same thing.
    QAction *open_lesson = file_menu->addAction(QStringLiteral("Отвори &урок…"), this, &SetupWindow::Open_Other_Lesson);
    open_lesson->setObjectName(QStringLiteral("mnu_Open_Lesson"));
    open_lesson->setToolTip(QStringLiteral("Настройка на друг урок от файла му (.lesson); настройките се записват до него"));
    QAction *open = file_menu->addAction(QStringLiteral("&Отвори друг файл…"), this, &SetupWindow::Open_Other_File);
    open->setShortcut(QKeySequence::Open);
    // The Save and Save As actions are kept in members so that Set_Editable can disable them while
    // a damaged file is kept.
    QAction *save = m_save_action = file_menu->addAction(QStringLiteral("&Запиши"), this, [this] { Save(); });
    save->setShortcut(QKeySequence::Save);
    QAction *save_as = m_save_as_action = file_menu->addAction(QStringLiteral("Запиши &като…"), this, [this] { Save_As(); });
    save_as->setShortcut(QKeySequence::SaveAs);
    save_as->setObjectName(QStringLiteral("mnu_Save_As"));
    // The defaults replace the settings only after a Yes, and they are not written until the
    // teacher saves.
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
    // Quitting goes through close(), so closeEvent still asks about unsaved changes.
    QAction *quit = file_menu->addAction(QStringLiteral("&Изход"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // The object names let the actions be found by name among the window's children.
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
    // While a damaged file is kept, this label takes the place of the hidden tabs; its stretch of
    // 1 lets it fill the space they leave.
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
    // The window's starting size in pixels.
    resize(980, 680);
    // Show_Lesson builds the pages and loads the file, so it must run after every widget and
    // action above exists.
    Show_Lesson();
}

SetupWindow::~SetupWindow()
{
    // The page widgets must go while the page objects they call into still exist, which a
    // member-by-member destruction would not ensure.
    Remove_Pages();
}

void SetupWindow::Remove_Pages()
{
    // The controls go before the pages whose handlers they call.
    while (m_tabs->count() > 0) {
        // removeTab does not delete the widget it removes, so each page widget is deleted here
        // explicitly.
        QWidget *page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete page;
    }
    // The page objects are destroyed only after all their widgets are gone.
    m_pages.clear();
    // The raw pointers point into m_pages, so they are cleared together with it.
    m_tasks_page = nullptr;
    m_reading_page = nullptr;
}

QString SetupWindow::File_Path() const
{
    return m_document->Path();
}

bool SetupWindow::Is_Modified() const
{
    return m_document->Is_Modified();
}

void SetupWindow::Show_Lesson()
{
    // Every page is built for the lesson's own tasks and points.
    Remove_Pages();
    // The window itself is every page's host.
    SetupPageHost &host = *this;
    auto tasks = std::make_unique<TasksPage>(host);
    auto reading = std::make_unique<ReadingPage>(host);
    // The raw pointers are taken before ownership moves into m_pages; Lesson_Seconds and
    // Lesson_Length_Changed use them.
    m_tasks_page = tasks.get();
    m_reading_page = reading.get();
    // The order of m_pages is the order of the tabs.
    m_pages.push_back(std::make_unique<ActivitiesPage>(host));
    m_pages.push_back(std::move(tasks));
    m_pages.push_back(std::move(reading));
    m_pages.push_back(std::make_unique<VersionPage>(host));
    // Each page builds its widget for m_lesson, and the tab widget becomes the widget's parent.
    for (const std::unique_ptr<SetupPage> &page : m_pages)
        m_tabs->addTab(page->Build(), page->Name());
    m_lesson_label->setText(
        m_lesson.lesson_file.isEmpty()
            ? QStringLiteral("Урок „%1“ (%2), вграден в програмата").arg(m_lesson.title, m_lesson.base_name)
            : QStringLiteral("Урок „%1“ (%2) от файла %3")
                  .arg(m_lesson.title, m_lesson.base_name, QDir::toNativeSeparators(m_lesson.lesson_file)));

    // The document is pointed at the lesson's own file before checking whether that file exists.
    m_document->Take_Own_File();
    // The missing defaults are reported, but loading goes on, with empty contents standing in for
    // the defaults.
    if (!m_lesson.defaults_error.isEmpty())
        Refuse(QStringLiteral("Урокът няма начални настройки: %1").arg(m_lesson.defaults_error));
    const QFileInfo file(m_document->Path());
    // m_declined is cleared before opening the file, because Offer_Defaults sets it only when the
    // teacher keeps a damaged file.
    m_declined.clear();
    // A successful Open_File has already shown the file and set every state. A refused, foreign or
    // kept damaged file falls through to the defaults below.
    if (file.exists() && Open_File(m_document->Path()))
        return;
    m_contents = m_lesson.defaults;
    Show_File();
    // Defaults shown this way count as unchanged, so closing the window at once does not ask to
    // save.
    Set_Modified(false);
    // When the damaged file was kept, the window shows neither the tabs nor the save actions.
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
    // An existing file reaching this point was refused and stays untouched; an absent file is
    // created by the first save.
    statusBar()->showMessage(file.exists() ? QStringLiteral("Показани са началните настройки; файлът не е променен.")
                                           : QStringLiteral("Файлът %1 още няма: показани са началните настройки. "
                                                            "Запишете, за да го създадете.")
                                                 .arg(file.fileName()));
}

// ---------------------------------------------------------------------------
// The pages' host

void SetupWindow::Show_File()
{
    // Every page receives the same contents, so a value that limits another is shown on all pages
    // at once.
    for (const std::unique_ptr<SetupPage> &page : m_pages)
        page->Show(m_contents);
    // The title is refreshed after the pages, since it reflects the document's path and modified
    // state.
    Update_Title();
}

void SetupWindow::Changed()
{
    // Any edit from a page marks the document modified, which shows the title's [*] mark and makes
    // closing ask about saving.
    Set_Modified(true);
}

void SetupWindow::Refuse(const QString &text)
{
    // The refusal is shown as an error box and its answer is ignored.
    m_questions.Ask({SetupQuestion::Kind::Error, text});
}

void SetupWindow::Say(const QString &text)
{
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

qint64 SetupWindow::Lesson_Seconds() const
{
    // m_reading_page is set by Show_Lesson and cleared by Remove_Pages; the lesson's length is
    // whatever the reading page currently holds.
    return m_reading_page->Lesson_Seconds();
}

void SetupWindow::Lesson_Length_Changed()
{
    // Only the tasks page compares its times with the lesson's length, so only its rows are shown
    // again.
    m_tasks_page->Show_Task_Rows();
}

void SetupWindow::Update_Title()
{
    // The lesson's own file by its name; any other by its whole path, since a
    // copy may have the lesson's name in another folder.
    const QString path = m_document->Path();
    const QString file = m_document->Is_Own_File() ? QFileInfo(path).fileName() : QDir::toNativeSeparators(path);
    // Qt puts the modified mark where the [*] stands, and setWindowModified below decides whether
    // that mark is shown.
    setWindowTitle(QStringLiteral("%1 %2 — %3[*]").arg(Setup_Window_Title, m_lesson.base_name, file));
    setWindowModified(m_document->Is_Modified());
    // The label always names the whole path that Save writes to, even when the title shows only
    // the file name.
    m_file_label->setText(QStringLiteral("„Запиши“ записва в %1").arg(QDir::toNativeSeparators(path)));
}

void SetupWindow::Set_Modified(bool modified)
{
    // The document's flag and the title are changed together, so the [*] mark always matches the
    // flag.
    m_document->Set_Modified(modified);
    Update_Title();
}

// ---------------------------------------------------------------------------
// Answers

void SetupWindow::Collect_Class_Answers()
{
    // The folder dialog starts in the document's folder; an empty answer means the teacher
    // cancelled.
    const QString folder = m_questions.Folder_To_Collect(m_document->Folder());
    if (folder.isEmpty())
        return;
    Collect_Request request;
    // Only the chosen folder is searched.
    request.folders = QStringList{folder};
    request.lesson_code = m_lesson.base_name;
    // The task count comes from the lesson's conditions, one per task.
    request.task_count = int(m_lesson.task_conditions.size());
    // A collection error stops here, before any table is written.
    const Collection collection = Collect_Answers(request);
    if (!collection.error.isEmpty()) {
        Refuse(collection.error);
        return;
    }
    // The table files are written into the chosen folder, and the current time is passed along
    // with the collection.
    const Collection_Files files = Write_Collection(collection, folder, QDateTime::currentDateTime());
    if (!files.error.isEmpty()) {
        Refuse(files.error);
        return;
    }
    // The report gives the number of students and the paths of both files; skipped items follow,
    // one per line.
    QString text = QStringLiteral("Отговорите на %1 ученици са събрани в таблица:\n%2\n%3")
                       .arg(collection.students.size())
                       .arg(QDir::toNativeSeparators(files.html), QDir::toNativeSeparators(files.csv));
    if (!collection.skipped.isEmpty())
        text += QStringLiteral("\n\nПропуснато:\n") + collection.skipped.join(QLatin1Char('\n'));
    m_questions.Ask({SetupQuestion::Kind::Message, text});
    // The status bar keeps the table's path after the message box is closed.
    statusBar()->showMessage(QStringLiteral("Таблицата е записана: %1").arg(QDir::toNativeSeparators(files.html)));
}

// ---------------------------------------------------------------------------
// Files

bool SetupWindow::Open_File(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const Config_Read read = Read_Config_File(path);
    // Every read error except a wrong size refuses the file, with nothing in the window changed. A
    // file of the wrong size is offered the defaults instead.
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
    // A different name that is a plain lesson name means another lesson's file: it is refused
    // whole. A different name that is not plain is counted below as damage.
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
    // A damaged file is never shown as it is: the teacher chooses between the defaults and keeping
    // the file untouched.
    if (!implausible.isEmpty())
        return Offer_Defaults(path, QStringLiteral("в него има стойности, които настройката никога не записва (%1)")
                                        .arg(Damaged_Fields(implausible)));

    bool mended = false;
    // Flag 31 tells the player how the task texts are built in; another
    // value would make them unreadable, so the window writes the truth.
    qint16 &scrambled = contents.Flag_Setting(Flag::Scrambled_Rows);
    // Flag_Setting returns a reference, so the assignment writes straight into the contents about
    // to be shown.
    if (Config_Flag_On(scrambled) != m_lesson.scrambled) {
        scrambled = m_lesson.scrambled ? 1 : 0;
        // A corrected flag marks the document modified, so the next save writes the corrected
        // value.
        mended = true;
    }
    m_contents = contents;
    // The document moves to the path only after every check has passed, so a refused file never
    // becomes the save target.
    m_document->Move_To(path);
    Show_File();
    Set_Editable(true);
    Set_Modified(mended);
    // When no task warns, trimmed drops the space the empty warnings would leave at the end.
    statusBar()->showMessage(QStringLiteral("Отворен е %1. %2").arg(name, m_tasks_page->Warnings_Status()).trimmed());
    return true;
}

bool SetupWindow::Offer_Defaults(const QString &path, const QString &reason)
{
    const QString name = QFileInfo(path).fileName();
    // The question explains both answers, because No leaves nothing on show to edit.
    const SetupAnswer answer = m_questions.Ask(
        {SetupQuestion::Kind::Yes_No,
         QStringLiteral("Файлът с настройки %1 е повреден: %2.\nПрограмата за урока не би го използвала.\n\n"
                        "Да започна ли от началните настройки (всичко отворено)?\n"
                        "Да: показват се началните настройки; повреденият файл се заменя едва когато запишете.\n"
                        "Не: файлът остава, какъвто е, и нищо не се показва за промяна.")
             .arg(name, reason)});
    if (answer != SetupAnswer::Yes) {
        // The kept file's name is recorded for the status line and the label that Show_Lesson and
        // Set_Editable show.
        m_declined = name;
        return false;
    }
    m_contents = m_lesson.defaults;
    // Only the lesson's own file is worth mending: any other damaged file
    // (a text chosen by mistake) is left alone, and the defaults go where the
    // player looks for them.
    if (name == m_document->Own_Name())
        m_document->Move_To(path);
    else
        m_document->Take_Own_File();
    Show_File();
    Set_Editable(true);
    // Marked modified, so closing asks about saving, and saving replaces the damaged file with the
    // defaults.
    Set_Modified(true);
    statusBar()->showMessage(QStringLiteral("Показани са началните настройки вместо повредения %1; „Запиши“ записва "
                                            "в %2.")
                                 .arg(name, QDir::toNativeSeparators(m_document->Path())));
    return true;
}

bool SetupWindow::Other_Name_Agreed(const QString &path)
{
    // A file of another name is never read by the lesson; the teacher may
    // still want it (a copy for another class), but must know.
    return m_document->Has_Own_Name(path)
           || m_questions.Ask({SetupQuestion::Kind::Yes_No,
                               QStringLiteral("Програмата за урока чете настройките само от файла %1 %2 (%3), а не "
                                              "от %4.\n\nДа се запишат ли все пак в %4?")
                                   .arg(m_document->Own_Name(),
                                        m_lesson.lesson_file.isEmpty() ? QStringLiteral("в папката на урока")
                                                                       : QStringLiteral("до файла с урока"),
                                        QDir::toNativeSeparators(m_document->Folder()), QFileInfo(path).fileName())})
                  == SetupAnswer::Yes;
}

// The error from the document comes first, followed by advice naming the folder of the path that
// failed.
void SetupWindow::Save_Failed(const Save_Result &result, const QString &path)
{
    // Most often the lesson's folder is not the teacher's to write (a
    // shared folder, the installed lessons, a CD): another place is the way out.
    Refuse(QStringLiteral("%1\n\nАко нямате право да пишете в папката %2, запишете настройките другаде с "
                          "„Запиши като…“ (например до ваше копие на урока) или помолете администратора.")
               .arg(result.error, QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

bool SetupWindow::Save()
{
    // While a damaged file is kept, nothing is written, and false tells callers such as
    // Changes_Settled that nothing was saved.
    if (!m_editable)
        return false;
    const QString path = m_document->Path();
    if (!Other_Name_Agreed(path))
        return false;
    // The result tests as false on failure, and its error text goes to Save_Failed.
    const Save_Result result = m_document->Save(m_contents);
    if (!result) {
        Save_Failed(result, path);
        return false;
    }
    // The title is redrawn after writing, so it shows the document's modified state after the
    // save.
    Update_Title();
    statusBar()->showMessage(QStringLiteral("Записан е %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool SetupWindow::Save_As()
{
    if (!m_editable)
        return false;
    // The dialog starts in the current file's folder and proposes the lesson's own file name.
    const QString path =
        m_questions.File_To_Save(QFileInfo(m_document->Path()).absolutePath(), m_document->Own_Name());
    // A cancelled dialog or a refused name writes nothing.
    if (path.isEmpty() || !Other_Name_Agreed(path))
        return false;
    // The teacher named the file: it is written where a link leads.
    const Save_Result result = m_document->Save_As(path, m_contents);
    if (!result) {
        Save_Failed(result, path);
        return false;
    }
    Update_Title();
    // From now on the window edits the copy; the teacher must know where the
    // next "Запиши" goes, and that the lesson still reads its own file.
    QString said = QStringLiteral("Записан е %1. Следващото „Запиши“ записва пак в този файл.")
                       .arg(QDir::toNativeSeparators(path));
    // Once the window edits a copy, the teacher is also told which file the lesson itself reads.
    if (!m_document->Is_Own_File())
        said += QStringLiteral(" Урокът чете %1.").arg(QDir::toNativeSeparators(m_document->Own_Path()));
    statusBar()->showMessage(said);
    return true;
}

void SetupWindow::Start_From_Default()
{
    // The defaults are shown and editing is turned back on, which also ends the state left by a
    // kept damaged file.
    m_contents = m_lesson.defaults;
    Show_File();
    Set_Editable(true);
    // Marked modified, so the defaults are not lost by closing or opening another file without
    // being asked.
    Set_Modified(true);
}

void SetupWindow::Set_Editable(bool editable)
{
    m_editable = editable;
    // Nothing of the defaults is on show while the damaged file is kept: the
    // teacher might take them for the file's own settings.
    m_tabs->setEnabled(editable);
    // The tabs are hidden as well as disabled, so no values are on show while the damaged file is
    // kept.
    m_tabs->setVisible(editable);
    m_declined_label->setVisible(!editable);
    m_declined_label->setText(editable ? QString()
                                       : QStringLiteral("Файлът %1 е повреден и остава, какъвто е.\n\nЗапочнете от "
                                                        "началните настройки („Файл → Начални настройки“) или "
                                                        "отворете друг файл („Файл → Отвори друг файл…“).")
                                             .arg(m_declined));
    m_save_button->setEnabled(editable);
    // The menu's save actions follow the button's state.
    for (QAction *action : {m_save_action, m_save_as_action})
        action->setEnabled(editable);
}

bool SetupWindow::Changes_Settled(const QString &question)
{
    if (!m_document->Is_Modified())
        return true;
    const SetupAnswer answer = m_questions.Ask({SetupQuestion::Kind::Save_Discard_Cancel, question});
    // True when nothing was changed, when the teacher discards, or when the save succeeds; Cancel,
    // or a Yes whose save fails, gives false.
    return answer == SetupAnswer::No || (answer == SetupAnswer::Yes && Save());
}

void SetupWindow::Open_Other_File()
{
    if (!Changes_Settled(QStringLiteral("Настройките са променени. Да се запишат ли във файла %1, преди да отворите друг?")
                             .arg(QFileInfo(m_document->Path()).fileName())))
        return;
    const QString path = m_questions.File_To_Open(m_document->Folder());
    // A file the teacher chose is written where it leads, unless the window
    // turned to the lesson's own file instead of a damaged one.
    if (!path.isEmpty() && Open_File(path) && m_document->Path() == path)
        m_document->Take_Chosen_File(path);
}

bool SetupWindow::Open_Lesson(const QString &lesson_file)
{
    if (!Changes_Settled(QStringLiteral("Настройките на урока %1 са променени. Да се запишат ли във файла %2, преди да "
                                        "отворите друг урок?")
                             .arg(m_lesson.base_name, QFileInfo(m_document->Path()).fileName())))
        return false;
    // A fresh store is filled, so a lesson that fails to open leaves the current lesson and
    // document untouched.
    ContentStore store;
    const Lesson_File_Result opened = Open_Lesson_File(lesson_file, &store);
    if (!opened) {
        Refuse(opened.error);
        return false;
    }
    SetupLesson lesson = SetupLesson::From_Store(store);
    lesson.lesson_file = QFileInfo(lesson_file).absoluteFilePath();
    // The current lesson is replaced only after the new one has opened successfully.
    m_lesson = lesson;
    // The player reads the teacher's file beside the lesson file first.
    m_document = std::make_unique<SetupDocument>(QFileInfo(lesson_file).absolutePath(), m_lesson.base_name);
    Show_Lesson();
    return true;
}

void SetupWindow::Open_Other_Lesson()
{
    const QString path = m_questions.Lesson_To_Open(m_document->Folder());
    // Opening another lesson first asks about unsaved changes, and a cancelled dialog does
    // nothing.
    if (!path.isEmpty())
        Open_Lesson(path);
}

void SetupWindow::closeEvent(QCloseEvent *event)
{
    if (!m_document->Is_Modified()) {
        event->accept();
        return;
    }
    const SetupAnswer answer = m_questions.Ask(
        {SetupQuestion::Kind::Save_Discard_Cancel,
         QStringLiteral("Настройките са променени. Да се запишат ли във файла %1?")
             .arg(QFileInfo(m_document->Path()).fileName())});
    // The window stays open on Cancel or on a failed save; Discard, or a save that succeeds, lets
    // it close.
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
    // On Unix systems other than macOS, a display counts as available only when one of these
    // variables is set. On every other system one is assumed.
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
    // The file's lesson name appears twice: once as the file's lesson and once in the advice on
    // how to open it.
    return QStringLiteral("Файлът %1 е за урока „%2“, а тук се настройва урокът „%3“: задачите и точките на плана им са "
                          "различни, затова нищо от него не е взето. За урока „%2“ отворете неговия файл с урока "
                          "(„Отвори урок…“ или lesson-setup --lesson).")
        .arg(file, file_lesson, lesson);
}

bool Open_Setup_Lesson(const QString &lesson_file, const QString &folder, ContentStore *store, SetupTarget *target,
                       QString *error)
{
    *target = SetupTarget{};
    // A named lesson file wins; only without one is the folder searched for lessons.
    QString file = lesson_file;
    if (file.isEmpty() && !folder.isEmpty()) {
        // Only readable .lesson files count, and they are sorted by name.
        const QStringList found =
            QDir(folder).entryList({QStringLiteral("*.lesson")}, QDir::Files | QDir::Readable, QDir::Name);
        // Exactly one lesson is opened; several are only listed in the target, so none is opened
        // and the built-in lesson is used.
        if (found.size() == 1)
            file = QDir(folder).filePath(found.first());
        else if (found.size() > 1)
            target->lesson_files = found;
    }
    // target->lesson_file is set only when a lesson file is opened; with the built-in lesson it
    // stays empty, and SetupWindow treats that as a built-in lesson.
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
    // The built-in lesson is read from the program's own resources.
    QFile pack(QStringLiteral(":/lesson.pack"));
    if (!pack.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("урокът не е вграден в програмата: %1").arg(pack.errorString());
        return false;
    }
    // The error from Unpack is kept and prefixed with the reason the lesson could not be opened.
    if (!ContentStore::Unpack(pack.readAll(), store, error)) {
        *error = QStringLiteral("вграденият урок е повреден: %1").arg(*error);
        return false;
    }
    // An empty folder makes QDir point at the current directory, so the target folder is then the
    // current path.
    target->folder = QDir(folder).absolutePath();
    return true;
}

int Run_Setup_Window(int &argc, char **argv, bool user_folder, const QString &lesson_file)
{
    // The application object must exist before any widget or message box is created.
    QApplication app(argc, argv);
    // Standard buttons and the file dialogs in Bulgarian, as in the player.
    Install_Qt_Bulgarian_Texts();

    // From the desktop menu the tool sets up the built-in lesson in the same
    // per-user lesson folder as the player started from there.
    ContentStore store;
    SetupTarget target;
    QString error;
    // In user-folder mode no folder is passed, so only a named file or the built-in lesson is
    // opened.
    if (!Open_Setup_Lesson(lesson_file, user_folder ? QString() : QDir::currentPath(), &store, &target, &error)) {
        QMessageBox::critical(nullptr, Setup_Window_Title, error);
        return 1;
    }
    if (user_folder) {
        // The per-user folder is named after the lesson's base name; it is created and made
        // current, so relative paths resolve inside it.
        const QString folder = User_Lesson_Folder(Lesson_Base_Name(store));
        if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
            QMessageBox::critical(nullptr, Setup_Window_Title,
                                  QStringLiteral("Папката на урока „%1“ не може да се създаде.")
                                      .arg(QDir::toNativeSeparators(folder)));
            return 1;
        }
        // The window's document is then created in this per-user folder.
        target.folder = folder;
    }

    SystemSetupQuestions questions;
    // The lesson is read from the store after the folder checks, and the lesson file's path is
    // added to it by hand.
    SetupLesson lesson = SetupLesson::From_Store(store);
    lesson.lesson_file = target.lesson_file;
    SetupWindow window(lesson, questions, target.folder);
    // These status messages replace the one Show_Lesson wrote while the window was being built.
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
    // The note about several lessons comes last, so it replaces any earlier status message.
    if (!target.lesson_files.isEmpty())
        window.statusBar()->showMessage(QStringLiteral("В папката има няколко урока (%1): изберете един с „Отвори урок…“.")
                                            .arg(target.lesson_files.join(QStringLiteral(", "))));
    window.show();
    // The window lives on this stack frame, so it stays alive until the event loop ends.
    return app.exec();
}
