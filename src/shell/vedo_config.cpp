// The teacher's configuration file and the activity permissions it sets.
#include "vedo.h"

#include "widgets/seams.h"
#include "app/window_owner.h"
#include "auxiliary/vedo_glos.h"
#include "lesson/content_store.h"
#include "lesson/lesson_source.h"
#include "lesson/numbers.h"
#include "lesson/config_file.h"
#include "tasks/vedo_n.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>

int Vedo::ReportFileStatus(const QString &filespec) const
{
    return QFileInfo(filespec).isFile() ? 1 : 0;
}

void Vedo::Load_Config_File()
{
    const QString name = List(QStringLiteral("Spi_GR"), 2).Row(0) + QStringLiteral(".VFG");
    const QString path = QDir(m_owner.System().Lesson_Folder()).filePath(name);
    quint8 code = 1;
    if (ReportFileStatus(path) == 0) {
        Greska_Otgowor1(code);
        return;
    }
    // The size is checked before anything is read, so no file can make the
    // program read more than one configuration's worth of bytes.
    QFile file(path);
    if (QFileInfo(path).size() != Config_File_Size || !file.open(QIODevice::ReadOnly)) {
        code = 3;
        Greska_Otgowor1(code);
        return;
    }
    // The file's mode is left as it is: the archive and read-only attributes
    // the lesson format knows do not exist here, and the file is only read.
    const QByteArray bytes = file.read(Config_File_Size);
    file.close();
    if (bytes.size() != Config_File_Size) {
        code = 3;
        Greska_Otgowor1(code);
        return;
    }

    Current_Record = Read_Config_Record(bytes, 4);
    RowList &version_rows = List(QStringLiteral("List_Ur"), 3);
    version_rows.Set_Row(1, Record_Text(Current_Record));
    if (version_rows.Row(1) != List(QStringLiteral("Spi_GR"), 2).Row(0)) {
        code = 1;
        Greska_Otgowor1(code);
        return;
    }

    // Keep row 0 and the tasks 1 to L; a negative L keeps row 0 alone.
    Current_Record = Read_Config_Record(bytes, 1);
    RowList &tasks = List(QStringLiteral("Uslowie_L"), 0);
    while (tasks.Count() > 1 && Current_Record.L < tasks.Count() - 1)
        tasks.Remove(tasks.Last_Index());

    for (qint16 r = 1; r <= Config_Record_Count; ++r) {
        Current_Record = Read_Config_Record(bytes, r);
        Apply_Config_Record(r);
    }
}

void Vedo::Apply_Config_Record(qint16 r)
{
    const Config_Record &record = Current_Record;
    const int tasks = List(QStringLiteral("Uslowie_L"), 0).Count() - 1;
    const int points = List(QStringLiteral("Plan_Vedo"), 0).Count() - 1;
    const int task_values = qMin(tasks, Config_Value_Count);
    const int point_values = qMin(points, Config_Value_Count);
    Vedo_n &tasks_window = m_owner.Tasks_Window();

    switch (r) {
    case 1: {
        RowList &flags = List(QStringLiteral("Otgowori"), 2);
        RowList &task_flags = List(QStringLiteral("List_Un"), 4);
        task_flags.Clear();
        task_flags.Append(QStringLiteral(" "));
        for (int i = 0; i < Config_Value_Count; ++i) {
            const QString flag = QString::number(Remainder_Keeping_Sign(record.a[size_t(i)], 2));
            flags.Set_Row(i + 1, flag);
            task_flags.Append(flag);
        }
        break;
    }
    case 2: {
        RowList &levels = List(QStringLiteral("Wremena"), 4);
        for (int i = 0; i < task_values; ++i)
            levels.Set_Row(i + 1, QString::number(Remainder_Keeping_Sign(record.a[size_t(i)], 10)));
        RowList &labels = List(QStringLiteral("Uslowie_L"), 0);
        labels.Set_Row(0, QString::number(record.L));
        ListBox *offered = tasks_window.List_Un[1];
        offered->clear();
        // The visible list never holds more rows than the program has tasks.
        const int last = qMin<qint64>(record.L, Max_Tasks);
        for (int k = 1; k <= last; ++k)
            offered->Add_Row(labels.Row(k));
        if (offered->Count() < labels.Count())
            tasks_window.mnu_All_zadachi->setText(QStringLiteral("+ ") + QString::number(labels.Count() - offered->Count() - 1)
                                                  + QStringLiteral(" задачи"));
        break;
    }
    case 3: {
        RowList &hints = List(QStringLiteral("Wremena"), 0);
        for (int i = 0; i < task_values; ++i)
            hints.Set_Row(i + 1, QString::number(record.a[size_t(i)]));
        List(QStringLiteral("List_Ur"), 3).Set_Row(3, Text_With_Sign_Blank(record.L));
        break;
    }
    case 4: {
        RowList &limits = List(QStringLiteral("Wremena"), 1);
        for (int i = 0; i < task_values; ++i)
            limits.Set_Row(i + 1, QString::number(record.a[size_t(i)]));
        RowList &version_rows = List(QStringLiteral("List_Ur"), 3);
        version_rows.Set_Row(1, Record_Text(record));
        version_rows.Set_Row(10, Text_With_Sign_Blank(record.L));
        break;
    }
    case 5: {
        RowList &reading = List(QStringLiteral("Wremena"), 2);
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        for (int i = 0; i < point_values; ++i) {
            const qint64 length = m_owner.Store().Text(QStringLiteral("Podtochki"), i + 1).size();
            const qint32 product = qint32(std::clamp<qint64>(length * record.a[size_t(i)], INT32_MIN, INT32_MAX));
            reading.Set_Row(i + 1, locale.toString(double(product) / 100.0 + 2.0, 'g', 15));
        }
        break;
    }
    default:
        break;
    }
}

void Vedo::Fill_Term_List()
{
    const RowList &terms = List(QStringLiteral("glos_All"), 0);
    ListBox *term_list = m_owner.Tasks_Window().List_Un[0];
    for (int k = 1; k <= terms.Last_Index(); ++k)
        term_list->Add_Row(terms.Row(k));
}

void Vedo::Apply_Permissions()
{
    Vedo_n &tasks = m_owner.Tasks_Window();
    if (Settings_Flag(1) < 1)
        tasks.List_Un[1]->setEnabled(false);
    if (Settings_Flag(3) < 1)
        tasks.Chasownik_Label[0]->hide();
    Fill_Term_List();
    if (Settings_Flag(4) < 1) {
        tasks.List_Un[0]->setEnabled(false);
        tasks.Text_Un[1]->Set_Text(QStringLiteral("Достъпът до речника е забранен!"));
    } else {
        tasks.List_Un[0]->Select_Row(int(Round_Half_Even(Row_Value(List(QStringLiteral("List_Ur"), 1).Row(1)))));
    }
    if (Settings_Flag(7) < 1)
        mnu_Cwqt->setEnabled(false);
    if (Settings_Flag(8) < 1)
        m_owner.Overview_Window().Wremena[3]->setEnabled(false);
    if (Settings_Flag(26) < 1)
        m_owner.Overview_Window().Wremena[5]->setEnabled(false);
    if (Settings_Flag(9) < 1)
        Sydyrv_pla[1]->setEnabled(false);
    if (Settings_Flag(10) < 1) {
        List_Ur[0]->setEnabled(false);
        Text_U[1]->Set_Text(QStringLiteral("Достъпът до учебния материал е забранен!"));
    }
    if (Settings_Flag(11) < 1)
        tasks.mnu_ZapReshen[2]->setEnabled(false);
    if (Settings_Flag(13) < 1) {
        Shape_Lenta[0]->hide();
        Shape_Lenta[1]->hide();
    }
    const bool whole_save = Settings_Flag(15) >= 1;
    tasks.mnu_ZapReshen[1]->setVisible(whole_save);
    tasks.mnu_ZapReshen[1]->setEnabled(whole_save);
    // Flags 19 to 23 each govern two overlapping information sections.
    for (int i = 3; i <= 7; ++i) {
        if (Settings_Flag(16 + i) < 1) {
            Sydyrv_pla[size_t(i)]->setEnabled(false);
            Sydyrv_pla[size_t(i + 2)]->setEnabled(false);
        }
    }
    for (int i = 1; i <= 9; ++i)
        if (m_owner.Store().Text(QStringLiteral("Dopyln_M"), i).isEmpty())
            Sydyrv_pla[size_t(i)]->setEnabled(false);
    if (Settings_Flag(24) < 1) {
        mnu_Fokus->setEnabled(false);
        tasks.mnu_Pylen_Ekran->setEnabled(false);
    }
}
