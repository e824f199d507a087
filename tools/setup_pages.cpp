/*
 * Builds the setup window's pages for activities (the flags), tasks, plan reading and version, and
 * keeps each in step with the configuration contents the host holds. Each page makes its widgets
 * once in Build and fills them in Show. On an edit it checks the typed text with the setup_edits
 * checks, writes an accepted value into m_host.Contents_To_Edit() and calls the host's Changed,
 * Refuse or Say. m_showing is raised while a page fills its own widgets, so the signals those
 * fills fire are not taken as edits; m_spreading does the same for a value copied to other
 * selected cells.
 */
#include "setup_pages.h"

#include "setup_edits.h"
#include "setup_window.h"

#include "lesson/caption.h"
#include "lesson/numbers.h"
#include "lesson/settings_flags.h"
#include "lesson/store_views.h"
#include "lesson/task_clock.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QDate>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// ---------------------------------------------------------------------------
// The switches

// The note above a group's switches; the groups themselves come with the flags.
QString Group_Note(Flag_Group group)
{
    // Only these two groups carry a note; for any other an empty text tells Build to add no label.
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
    // Shown at the top of the advanced box; the checkbox of that flag is hidden, so this sentence
    // is all the teacher sees of it.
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
    // One section gives "Разделът „caption“ е достъпен", and two give both captions, with the
    // progress ribbon named first for Ribbon_Sections_3_5. Any other count falls back to the
    // table's label.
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
    // Only Time_Gauge and Ribbon_Sections_3_5 have a side effect; any other flag gets an empty
    // text.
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
    // A flag that closes sections has the table's tip replaced, singular or plural by the section
    // count; a side effect is added on its own line.
    QString tip = flag.tip;
    if (!flag.sections.isEmpty())
        tip = QStringLiteral("Изключено: менюто „Информация за урока“ не отваря %1.")
                  .arg(flag.sections.size() == 1 ? QStringLiteral("този раздел") : QStringLiteral("тези раздели"));
    const QString side_effect = Flag_Side_Effect(flag.flag);
    return side_effect.isEmpty() ? tip : tip + QLatin1Char('\n') + side_effect;
}

// ---------------------------------------------------------------------------
// The tables

enum TaskColumn { Column_Number, Column_Condition, Column_Level, Column_Limit, Column_Hint, Column_Real, Task_Columns };
// The last enumerator of each enum, Task_Columns or Reading_Columns, is the column count given to
// the table.
enum ReadingColumn { Point_Title, Point_Length, Point_Factor, Point_Time, Reading_Columns };

// The seconds a task's clock gets from a time of the file and the level the
// file gives the task.
qint64 Clock_Seconds(qint16 seconds, qint16 level)
{
    // The file's time is scaled by the factor of the level. For example, 240 s at a level whose
    // factor is 10 gives 2400 s on the clock; the result is cut to whole seconds.
    return qint64(seconds * Level_Factor(Level_From_Config(level)));
}

// A tooltip holding a lesson's text: Qt shows a tooltip as markup whenever
// it looks like markup, so the text is escaped into a paragraph of its own,
// and a condition of thousands of characters is cut to what a tooltip shows.
QString Plain_Tooltip(const QString &text)
{
    // Texts over 500 characters are cut to 500 with an ellipsis added; convertFromPlainText
    // escapes the rest so markup-like text shows as typed.
    constexpr qsizetype Most = 500;
    return Qt::convertFromPlainText(text.size() > Most ? text.first(Most) + QChar(0x2026) : text);
}

QTableWidgetItem *Fixed_Item(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Without ItemIsEditable the cell can be selected but not typed in, and Spread_To_Selection
    // skips it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// One value typed into one of several selected cells of a column is meant
// for all of them; `spreading` keeps the cells it sets from spreading again.
void Spread_To_Selection(QTableWidget *table, int row, int column, bool &spreading)
{
    // Acts only when the edited cell is itself selected. Each setText below fires cellChanged
    // again, so the page's handler checks and stores that row too, and the flag keeps those nested
    // calls from spreading once more. For example, typing 3 into the level of row 2 with rows 2–5
    // selected sets rows 3–5 as well.
    if (spreading || !table->item(row, column)->isSelected())
        return;
    spreading = true;
    const QString text = table->item(row, column)->text();
    for (QTableWidgetItem *item : table->selectedItems())
        if (item->column() == column && item->row() != row && (item->flags() & Qt::ItemIsEditable))
            item->setText(text);
    spreading = false;
}

// ---------------------------------------------------------------------------
// The reading time

// The reading time of the class against the author's, in whole percent: the
// teacher thinks of a slower class as "more time", and the factor is what
// the time is made of, so the factor grows by the same percent.
constexpr int Least_Reading_Time = -50;
// The box's minimum is Mixed_Reading_Time, one below the least real percent, so QSpinBox shows its
// special text at that value.
constexpr int Most_Reading_Time = 100;
// The box's value when the points' factors are not one percent of the author's.
constexpr int Mixed_Reading_Time = Least_Reading_Time - 1;

qint16 Factor_For_Reading_Time(qint16 author_factor, int percent)
{
    // For example, an author factor of 40 at +25 % gives 40·125/100 = 50; 20000 at +100 % gives
    // 40000, which is clamped to the 16-bit ceiling 32767.
    const qint64 factor = Round_Half_Even(author_factor * (100.0 + percent) / 100.0);
    return qint16(std::clamp<qint64>(factor, 0, 32767));
}

QString Reading_Time_Number(int percent)
{
    // Positive values get "+", and negative ones the typographic minus U+2212, which Parse turns
    // back into '-'; 25 gives "+25" and −20 gives "−20".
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
    // The range starts at the mixed value so the special text can be shown; the arrows move in
    // steps of 5.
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

    // Text that does not parse keeps the box's current value rather than jumping to 0.
    int valueFromText(const QString &text) const override
    {
        int value = 0;
        return Parse(text, &value) ? value : this->value();
    }

    // Numbers below −50 are only Intermediate, so the mixed value can be reached only as the
    // special text and never by typing "-51".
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
    // Strips the suffix, spaces and '%' and turns U+2212 into '-'. For example, "−20 % време за
    // четене" gives −20, and "+25" parses as 25.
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

// What the window keeps between openings that the lesson itself never reads
// (the lesson's length the teacher compares against): on this computer, for
// this user, by the lesson's base name.
QString Lesson_Minutes_Key(const QString &base_name)
{
    // One key per lesson base name in the lesson_minutes group.
    return QStringLiteral("lesson_minutes/") + base_name;
}

int Kept_Lesson_Minutes(const QString &base_name)
{
    // An INI file for the current user under "lesson-player"/"lesson-setup". A missing key reads
    // as 0, which is below the box's minimum of 1, so Build treats it as nothing typed.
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

} // namespace

// ---------------------------------------------------------------------------
// Activities

QString ActivitiesPage::Name() const
{
    return QStringLiteral("&Дейности");
}

// Walks Flag_Table in runs of one group found with find_if, so a group forms a single box only if
// its entries are adjacent. Unused and Storage entries share one advanced box, made on first need
// and added after all other boxes. m_flags is indexed by each flag's number.
QWidget *ActivitiesPage::Build()
{
    auto *scroll = new QScrollArea;
    auto *page = new QWidget;
    auto *groups_layout = new QVBoxLayout(page);
    const std::vector<Flag_Entry> &table = Flag_Table();
    QGroupBox *advanced = nullptr;
    QGridLayout *numbers = nullptr;
    // Cleared so a rebuild keeps no pointer to an old checkbox.
    m_flags = {};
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
                auto *fact = new QLabel(Scrambled_Fact(m_host.Lesson().scrambled), advanced);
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
            // k is captured by value, so each checkbox reports its own flag number.
            QObject::connect(check, &QCheckBox::toggled, check, [this, k](bool on) { Flag_Toggled(k, on); });
            m_flags[size_t(k)] = check;
            if (first->flag == Flag::Scrambled_Rows) {
                // Not a switch: changing it would make the tasks unreadable.
                check->setEnabled(false);
                check->hide();
            } else if (in_advanced) {
                check->setAccessibleName(QStringLiteral("Флаг %1 (без действие)").arg(k));
                check->setToolTip(QStringLiteral("Флаг %1 във файла с настройки: не променя нищо в урока").arg(k));
                check->setEnabled(false);
                // Seven checkboxes per row, placed by how many are already in the grid. For
                // example, the ninth goes to row 1, column 1. The hidden Scrambled_Rows checkbox
                // is never added, so it takes no cell.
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

// Each number from 1 to Config_Value_Count is dereferenced in m_flags, so Build must have made a
// checkbox for every one.
void ActivitiesPage::Show(const Config_Contents &contents)
{
    m_showing = true;
    for (int k = 1; k <= Config_Value_Count; ++k)
        m_flags[size_t(k)]->setChecked(Config_Flag_On(contents.Flag_Setting(k)));
    m_showing = false;
}

// A toggle made by Show is ignored; a toggle by the teacher stores 1 or 0 and marks the contents
// changed.
void ActivitiesPage::Flag_Toggled(int k, bool on)
{
    if (m_showing)
        return;
    // A file may hold another odd or even value; the switch writes the plain one.
    m_host.Contents_To_Edit().Flag_Setting(k) = on ? 1 : 0;
    m_host.Changed();
}

// ---------------------------------------------------------------------------
// Tasks

QString TasksPage::Name() const
{
    return QStringLiteral("&Задачи");
}

// The form edits the kept and offered counts; the table has one row per task up to
// Config_Value_Count. Tasks beyond that only get a closing note.
QWidget *TasksPage::Build()
{
    const SetupLesson &lesson = m_host.Lesson();
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    const int tasks = int(lesson.task_conditions.size());

    m_tasks_kept = new QLineEdit(page);
    m_tasks_kept->setObjectName(QStringLiteral("Tasks_Kept"));
    m_tasks_kept->setAccessibleName(QStringLiteral("Последна използвана задача"));
    // editingFinished fires on Enter and on leaving the field, so the handlers skip text that
    // still equals the stored value.
    QObject::connect(m_tasks_kept, &QLineEdit::editingFinished, page, [this] { Kept_Edited(); });
    m_tasks_offered = new QLineEdit(page);
    m_tasks_offered->setObjectName(QStringLiteral("Tasks_Offered"));
    m_tasks_offered->setAccessibleName(QStringLiteral("Задачи в списъка в началото"));
    QObject::connect(m_tasks_offered, &QLineEdit::editingFinished, page, [this] { Offered_Edited(); });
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
    // Tab leaves the table instead of walking its cells.
    m_task_table->setTabKeyNavigation(false);
    for (int r = 0; r < rows; ++r) {
        m_task_table->setItem(r, Column_Number, Fixed_Item(QString::number(r + 1)));
        auto *condition = Fixed_Item(lesson.task_conditions.at(r));
        condition->setToolTip(Plain_Tooltip(lesson.task_conditions.at(r)));
        m_task_table->setItem(r, Column_Condition, condition);
        // The three editable cells start empty; Show_Task_Row fills them.
        for (int c : {Column_Level, Column_Limit, Column_Hint})
            m_task_table->setItem(r, c, new QTableWidgetItem);
        m_task_table->setItem(r, Column_Real, Fixed_Item(QString()));
    }
    m_task_table->horizontalHeader()->setSectionResizeMode(Column_Condition, QHeaderView::Stretch);
    for (int c : {Column_Number, Column_Level, Column_Limit, Column_Hint, Column_Real})
        m_task_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    QObject::connect(m_task_table, &QTableWidget::cellChanged, page,
                     [this](int row, int column) { Task_Cell_Changed(row, column); });
    layout->addWidget(m_task_table, 1);
    if (tasks > Config_Value_Count)
        layout->addWidget(new QLabel(QStringLiteral("Задачите след %1 не се настройват от файла: те имат времената "
                                                    "и нивата на автора.")
                                         .arg(Config_Value_Count),
                                     page));
    return page;
}

// The counts come from the argument, but Show_Task_Rows reads the host's contents, so both must be
// the same contents.
void TasksPage::Show(const Config_Contents &contents)
{
    m_showing = true;
    m_tasks_kept->setText(QString::number(contents.Tasks_Kept()));
    m_tasks_offered->setText(QString::number(contents.Tasks_Offered()));
    Show_Task_Rows();
    m_showing = false;
}

void TasksPage::Show_Task_Rows()
{
    for (int r = 0; r < m_task_table->rowCount(); ++r)
        Show_Task_Row(r);
}

// m_showing is saved and restored rather than cleared, so the call works both inside Show and from
// an edit handler.
void TasksPage::Show_Task_Row(int row)
{
    const bool was_showing = m_showing;
    m_showing = true;
    const Config_Contents &contents = m_host.Contents_To_Edit();
    const qint16 level = contents.Task_Level_Setting(row + 1);
    const qint16 limit = contents.Task_Limit_Seconds(row + 1);
    const qint16 hint = contents.Task_Hint_Seconds(row + 1);
    m_task_table->item(row, Column_Level)->setText(QString::number(level));
    m_task_table->item(row, Column_Limit)->setText(Duration_Field(limit));
    m_task_table->item(row, Column_Hint)->setText(Duration_Field(hint));
    // The level is shown by what it does to the time.
    const qint64 factor = qint64(Level_Factor(Level_From_Config(level)));
    // For example, limit 240 s and hint 60 s at a level whose factor is 10 give the words for 2400
    // s, then " (×10)", then the words for 600 s. A factor of 1 adds no "(×…)".
    QString real = QStringLiteral("%1%2, упътване след %3")
                       .arg(Duration_Words(Clock_Seconds(limit, level)),
                            factor > 1 ? QStringLiteral(" (×%1)").arg(factor) : QString(),
                            Duration_Words(Clock_Seconds(hint, level)));
    QTableWidgetItem *real_item = m_task_table->item(row, Column_Real);
    const QStringList warnings = Task_Warnings(row);
    // Rows past the kept count read "не се използва", and Task_Warnings gives none for them.
    if (row + 1 > contents.Tasks_Kept())
        real = QStringLiteral("не се използва");
    else if (!warnings.isEmpty())
        real = QStringLiteral("⚠ ") + real;
    real_item->setText(real);
    // Marked, not refused: the teacher may mean it, but should see what it does.
    real_item->setToolTip(warnings.isEmpty() ? QString() : QStringLiteral("Внимание: ") + warnings.join(QStringLiteral("; ")));
    // The background is set only with warnings, and the text is forced to black so it stays
    // readable on that fixed colour under any palette.
    real_item->setBackground(warnings.isEmpty() ? QBrush() : QBrush(QColor(0xFF, 0xE0, 0x8A)));
    real_item->setForeground(warnings.isEmpty() ? QBrush() : QBrush(Qt::black));
    m_showing = was_showing;
}

// Rows past the kept count give no warnings. The lesson length comes from the host, so changing it
// can change every row's warnings.
QStringList TasksPage::Task_Warnings(int row) const
{
    const Config_Contents &contents = m_host.Contents_To_Edit();
    if (row + 1 > contents.Tasks_Kept())
        return {};
    const int k = row + 1;
    return Task_Time_Warnings(contents.Task_Limit_Seconds(k), contents.Task_Hint_Seconds(k),
                              contents.Task_Level_Setting(k), m_host.Lesson_Seconds());
}

// Reports only the first row with warnings; an empty text means none.
QString TasksPage::Warnings_Status() const
{
    for (int r = 0; r < m_task_table->rowCount(); ++r) {
        const QStringList warnings = Task_Warnings(r);
        if (!warnings.isEmpty())
            return QStringLiteral("Внимание, задача %1: %2.").arg(r + 1).arg(warnings.join(QStringLiteral("; ")));
    }
    return QString();
}

// Ignores cells filled by the page itself and columns with no check. A refused value leaves the
// stored value alone, and Show_Task_Row then writes it back into the cell, so typing "abc" as a
// level restores the old level. Only an accepted value is spread to the selection.
void TasksPage::Task_Cell_Changed(int row, int column)
{
    if (m_showing)
        return;
    const int task = row + 1;
    const QString typed = m_task_table->item(row, column)->text();
    Setup_Edit edit;
    // A member function returning a reference to task k's stored value, so one store step serves
    // the three columns.
    qint16 &(Config_Contents::*field)(int) = nullptr;
    switch (column) {
    case Column_Level:
        edit = Check_Task_Level(typed, task);
        field = &Config_Contents::Task_Level_Setting;
        break;
    case Column_Limit:
        edit = Check_Task_Limit(typed, task);
        field = &Config_Contents::Task_Limit_Seconds;
        break;
    case Column_Hint:
        edit = Check_Task_Hint(typed, task);
        field = &Config_Contents::Task_Hint_Seconds;
        break;
    default:
        return;
    }
    if (!edit) {
        m_host.Refuse(edit.refusal);
    } else {
        qint16 &stored = (m_host.Contents_To_Edit().*field)(task);
        if (stored != edit.value) {
            stored = qint16(edit.value);
            m_host.Changed();
        }
        Spread_To_Selection(m_task_table, row, column, m_spreading);
    }
    Show_Task_Row(row);
    const QStringList warnings = Task_Warnings(row);
    // An empty message is passed when the row has no warnings.
    m_host.Say(warnings.isEmpty() ? QString()
                                  : QStringLiteral("Внимание, задача %1: %2.").arg(task).arg(warnings.join(QStringLiteral("; "))));
}

// Marks the contents changed only when the value really differs.
void TasksPage::Take_Whole(qint32 &field, qint64 value)
{
    if (value != field) {
        field = qint32(value);
        m_host.Changed();
    }
}

// Trimmed text equal to the stored number is skipped, so " 5 " over 5 does nothing, while "05" is
// checked and stored without a change. The offered count is then lowered to the kept count even
// after a refusal. For example, kept 6 with offered 8 gives offered 6 and a message.
void TasksPage::Kept_Edited()
{
    if (m_showing)
        return;
    Config_Contents &contents = m_host.Contents_To_Edit();
    const QString typed = m_tasks_kept->text();
    if (typed.trimmed() != QString::number(contents.Tasks_Kept())) {
        const Setup_Edit edit = Check_Tasks_Kept(typed, int(m_host.Lesson().task_conditions.size()));
        if (!edit)
            m_host.Refuse(edit.refusal);
        else
            Take_Whole(contents.Tasks_Kept(), edit.value);
    }
    // The offered tasks cannot be more than the kept ones.
    if (contents.Tasks_Offered() > contents.Tasks_Kept()) {
        contents.Tasks_Offered() = contents.Tasks_Kept();
        m_host.Say(QStringLiteral("Задачите в списъка са намалени до %1.").arg(contents.Tasks_Kept()));
    }
    m_host.Show_File();
}

// The upper bound uses the kept count as it is stored now.
void TasksPage::Offered_Edited()
{
    if (m_showing)
        return;
    Config_Contents &contents = m_host.Contents_To_Edit();
    const QString typed = m_tasks_offered->text();
    if (typed.trimmed() != QString::number(contents.Tasks_Offered())) {
        const Setup_Edit edit =
            Check_Tasks_Offered(typed, contents.Tasks_Kept(), int(m_host.Lesson().task_conditions.size()));
        if (!edit)
            m_host.Refuse(edit.refusal);
        else
            Take_Whole(contents.Tasks_Offered(), edit.value);
    }
    m_host.Show_File();
}

// ---------------------------------------------------------------------------
// Reading

QString ReadingPage::Name() const
{
    return QStringLiteral("&Четене на плана");
}

// The class's reading percent sits above the factor table, and the lesson length with the plan
// total sits below it. rows is limited to Config_Value_Count, and point_lengths must have at least
// that many entries.
QWidget *ReadingPage::Build()
{
    const SetupLesson &lesson = m_host.Lesson();
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *speed_row = new QHBoxLayout;
    m_reading_speed = new ReadingTimeBox(page);
    m_reading_speed->setObjectName(QStringLiteral("Reading_Speed"));
    m_reading_speed->setAccessibleName(QStringLiteral("Време за четене на класа спрямо автора"));
    m_reading_speed->setToolTip(QStringLiteral("Колко време получава всяка точка спрямо времената на автора: "
                                               "„+25 % време за четене“ е за клас, който чете по-бавно, "
                                               "„−20 % време за четене“ — за клас, който чете по-бързо."));
    QObject::connect(m_reading_speed, &QSpinBox::valueChanged, page, [this](int percent) { Reading_Speed_Changed(percent); });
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

    const int rows = std::min(int(lesson.point_titles.size()), Config_Value_Count);
    m_reading_table = new QTableWidget(rows, Reading_Columns, page);
    m_reading_table->setObjectName(QStringLiteral("Reading_Table"));
    m_reading_table->setAccessibleName(QStringLiteral("Четене на точките от плана"));
    m_reading_table->setHorizontalHeaderLabels({QStringLiteral("Точка от плана"), QStringLiteral("Знаци"),
                                                QStringLiteral("Множител"), QStringLiteral("Време за четене")});
    m_reading_table->verticalHeader()->hide();
    m_reading_table->setTabKeyNavigation(false);
    for (int r = 0; r < rows; ++r) {
        m_reading_table->setItem(r, Point_Title, Fixed_Item(lesson.point_titles.at(r)));
        m_reading_table->setItem(r, Point_Length, Fixed_Item(QString::number(lesson.point_lengths.at(r))));
        m_reading_table->setItem(r, Point_Factor, new QTableWidgetItem);
        m_reading_table->setItem(r, Point_Time, Fixed_Item(QString()));
    }
    m_reading_table->horizontalHeader()->setSectionResizeMode(Point_Title, QHeaderView::Stretch);
    for (int c : {Point_Length, Point_Factor, Point_Time})
        m_reading_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    QObject::connect(m_reading_table, &QTableWidget::cellChanged, page,
                     [this](int row, int column) { Reading_Cell_Changed(row, column); });
    layout->addWidget(m_reading_table, 1);

    auto *bottom = new QHBoxLayout;
    m_lesson_minutes = new QSpinBox(page);
    m_lesson_minutes->setObjectName(QStringLiteral("Lesson_Minutes"));
    m_lesson_minutes->setAccessibleName(QStringLiteral("Продължителност на урока в минути"));
    m_lesson_minutes->setRange(1, Most_Lesson_Minutes);
    m_lesson_minutes->setSuffix(QStringLiteral(" мин"));
    // What the teacher typed last for this lesson, else what the lesson says
    // of itself, else a school period.
    const int typed = Kept_Lesson_Minutes(lesson.base_name);
    if (typed >= m_lesson_minutes->minimum() && typed <= m_lesson_minutes->maximum()) {
        m_lesson_minutes->setValue(typed);
        m_lesson_minutes->setToolTip(QStringLiteral("Както я написахте последния път за този урок. Само за "
                                                    "сравнение; пази се на този компютър, не във файла с настройки."));
    } else if (lesson.lesson_minutes > 0) {
        m_lesson_minutes->setValue(lesson.lesson_minutes);
        m_lesson_minutes->setToolTip(QStringLiteral("Както я казва урокът в „%1“. Само за сравнение; пази се на "
                                                    "този компютър, не във файла с настройки.")
                                         .arg(Information_Section_Caption(4)));
    } else {
        m_lesson_minutes->setValue(School_Period_Minutes);
        m_lesson_minutes->setToolTip(QStringLiteral("Един учебен час: урокът не казва колко трае. Само за "
                                                    "сравнение; пази се на този компютър, не във файла с настройки."));
    }
    // Each change is stored at once, then the total is recounted, then the host is told.
    QObject::connect(m_lesson_minutes, &QSpinBox::valueChanged, page, [this](int minutes) {
        Keep_Lesson_Minutes(m_host.Lesson().base_name, minutes);
        Update_Reading_Total();
        // A task longer than the lesson depends on the lesson's length.
        m_host.Lesson_Length_Changed();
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

qint64 ReadingPage::Lesson_Seconds() const
{
    return qint64(m_lesson_minutes->value()) * 60;
}

// The argument is ignored: rows and box are filled from the host's contents. The total is updated
// after m_showing drops, as it sets only a label.
void ReadingPage::Show(const Config_Contents &contents)
{
    Q_UNUSED(contents);
    m_showing = true;
    for (int r = 0; r < m_reading_table->rowCount(); ++r)
        Show_Reading_Row(r);
    Show_Reading_Time();
    m_showing = false;
    Update_Reading_Total();
}

void ReadingPage::Show_Reading_Row(int row)
{
    const bool was_showing = m_showing;
    m_showing = true;
    const qint16 factor = m_host.Contents_To_Edit().Reading_Factor(row + 1);
    m_reading_table->item(row, Point_Factor)->setText(QString::number(factor));
    m_reading_table->item(row, Point_Time)
        ->setText(Duration_Words(Reading_Seconds(m_host.Lesson().point_lengths.at(row), factor)));
    m_showing = was_showing;
}

// Sums the reading seconds of the shown rows only and compares them with the lesson length. For
// example, 2400 s against 45 minutes (2700 s) fits with 300 s left.
void ReadingPage::Update_Reading_Total()
{
    qint64 total = 0;
    for (int r = 0; r < m_reading_table->rowCount(); ++r)
        total += Reading_Seconds(m_host.Lesson().point_lengths.at(r), m_host.Contents_To_Edit().Reading_Factor(r + 1));
    const qint64 lesson = Lesson_Seconds();
    QString verdict = total <= lesson
        ? QStringLiteral("планът се вписва, остават %1.").arg(Duration_Words(lesson - total))
        : QStringLiteral("планът НЕ се вписва: с %1 повече.").arg(Duration_Words(total - lesson));
    m_reading_total->setText(QStringLiteral("Общо време за четене: %1 от %2 на урока; %3")
                                 .arg(Duration_Words(total), Duration_Words(lesson), verdict));
}

// Setting a time cell fires cellChanged too, so both the flag and the column test are needed.
// After an edit the percent box is recomputed, as a hand-typed factor can stop matching any single
// percent.
void ReadingPage::Reading_Cell_Changed(int row, int column)
{
    if (m_showing || column != Point_Factor)
        return;
    const Setup_Edit edit =
        Check_Reading_Factor(m_reading_table->item(row, column)->text(), m_host.Lesson().point_titles.at(row));
    if (!edit) {
        m_host.Refuse(edit.refusal);
    } else {
        qint16 &stored = m_host.Contents_To_Edit().Reading_Factor(row + 1);
        if (stored != edit.value) {
            stored = qint16(edit.value);
            m_host.Changed();
        }
        Spread_To_Selection(m_reading_table, row, column, m_spreading);
    }
    Show_Reading_Row(row);
    Show_Reading_Time();
    Update_Reading_Total();
}

// Every row's factor is rebuilt from the author's factor and the percent, so factors typed by hand
// are overwritten.
void ReadingPage::Reading_Speed_Changed(int percent)
{
    // Shown from the file, the box changes nothing: only the teacher's
    // choice sets the factors.
    if (m_showing || percent == Mixed_Reading_Time)
        return;
    bool changed = false;
    for (int r = 0; r < m_reading_table->rowCount(); ++r) {
        const qint16 factor = Factor_For_Reading_Time(m_host.Lesson().defaults.Reading_Factor(r + 1), percent);
        qint16 &stored = m_host.Contents_To_Edit().Reading_Factor(r + 1);
        // Taken before the assignment, so it records whether any row differed.
        changed = changed || stored != factor;
        stored = factor;
        Show_Reading_Row(r);
    }
    if (changed)
        m_host.Changed();
    // The factors now match one percent, so the mixed note no longer applies.
    m_reading_speed_note->clear();
    Update_Reading_Total();
}

// Tries every percent from −50 to +100 and keeps those whose rebuilt factors equal every row's
// factor. A percent not divisible by 5 gets 1000 added to its distance, so any fitting multiple of
// 5 wins, and the strict < keeps the lower of two equal distances. With no rows every percent
// fits, and 0 is chosen.
int ReadingPage::Reading_Time_Of_Factors() const
{
    // The percent whose factors are exactly the file's for every point; of
    // several (small factors round alike), a step of the box's arrows first,
    // then the one nearest to the whole plan's ratio.
    const Config_Contents &defaults = m_host.Lesson().defaults;
    const Config_Contents &contents = m_host.Contents_To_Edit();
    qint64 author = 0;
    qint64 file = 0;
    for (int r = 0; r < m_reading_table->rowCount(); ++r) {
        author += defaults.Reading_Factor(r + 1);
        file += contents.Reading_Factor(r + 1);
    }
    // For example, author factors summing to 200 and file factors summing to 250 give +25; a zero
    // author sum gives 0.
    const double estimate = author > 0 ? file * 100.0 / author - 100.0 : 0.0;
    int best = Mixed_Reading_Time;
    double best_distance = 0;
    for (int percent = Least_Reading_Time; percent <= Most_Reading_Time; ++percent) {
        bool fits = true;
        for (int r = 0; fits && r < m_reading_table->rowCount(); ++r)
            fits = Factor_For_Reading_Time(defaults.Reading_Factor(r + 1), percent) == contents.Reading_Factor(r + 1);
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

// The box is set with m_showing raised, so its valueChanged does not rewrite the factors; the note
// appears only for the mixed value.
void ReadingPage::Show_Reading_Time()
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

// ---------------------------------------------------------------------------
// Version

QString VersionPage::Name() const
{
    return QStringLiteral("&Версия");
}

// Shows the lesson's name as plain text, then the editable version and date, then the caption
// preview under them.
QWidget *VersionPage::Build()
{
    const SetupLesson &lesson = m_host.Lesson();
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto *name = new QLabel(lesson.lesson_file.isEmpty()
                                ? QStringLiteral("%1 (урокът, вграден в програмата; не се променя)").arg(lesson.base_name)
                                : QStringLiteral("%1 (урокът от файла %2; не се променя)")
                                      .arg(lesson.base_name, QFileInfo(lesson.lesson_file).fileName()),
                            page);
    name->setObjectName(QStringLiteral("Lesson_Name"));
    name->setTextFormat(Qt::PlainText);
    form->addRow(QStringLiteral("Урок:"), name);

    m_version = new QLineEdit(page);
    m_version->setObjectName(QStringLiteral("Version"));
    m_version->setAccessibleName(QStringLiteral("Версия"));
    QObject::connect(m_version, &QLineEdit::editingFinished, page, [this] { Version_Edited(); });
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
    QObject::connect(m_date, &QLineEdit::editingFinished, page, [this] { Date_Edited(); });
    auto *today = new QPushButton(QStringLiteral("Д&нес"), page);
    // setText does not emit editingFinished, so it is emitted by hand to make Date_Edited check
    // and store today's date.
    QObject::connect(today, &QPushButton::clicked, page, [this] {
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

// The caption preview uses the same composition rule as the lesson, applied to the version and
// date in these contents.
void VersionPage::Show(const Config_Contents &contents)
{
    m_showing = true;
    m_version->setText(Version_Field_Text(contents.Version_Hundredths()));
    // The lesson's own rule, from the values the lesson takes from the file.
    m_version_shown->setText(QStringLiteral("Заглавието на урока ще бъде:\n%1")
                                 .arg(Compose_Caption(Main_Window_Design_Caption, m_host.Lesson().title,
                                                      contents.Version_Hundredths(),
                                                      Text_With_Sign_Blank(contents.Version_Day()))));
    m_date->setText(Date_Field(contents.Version_Day()));
    m_showing = false;
}

// Normalised text equal to the field's text is skipped, so " 0,96 " over 96 does nothing. "0.960"
// differs and is refused for its third decimal, while "1" over 100 is checked and found equal.
void VersionPage::Version_Edited()
{
    if (m_showing)
        return;
    Config_Contents &contents = m_host.Contents_To_Edit();
    if (Typed_Version(m_version->text()) != Version_Field_Text(contents.Version_Hundredths())) {
        const Setup_Edit edit = Check_Version(m_version->text());
        if (!edit) {
            m_host.Refuse(edit.refusal);
        } else if (edit.value != contents.Version_Hundredths()) {
            contents.Version_Hundredths() = qint32(edit.value);
            m_host.Changed();
        }
    }
    m_host.Show_File();
}

// Works like Version_Edited, comparing the trimmed text with Date_Field of the stored day.
void VersionPage::Date_Edited()
{
    if (m_showing)
        return;
    Config_Contents &contents = m_host.Contents_To_Edit();
    const QString typed = m_date->text().trimmed();
    if (typed != Date_Field(contents.Version_Day())) {
        const Setup_Edit edit = Check_Date(typed);
        if (!edit) {
            m_host.Refuse(edit.refusal);
        } else if (edit.value != contents.Version_Day()) {
            contents.Version_Day() = qint32(edit.value);
            m_host.Changed();
        }
    }
    m_host.Show_File();
}
