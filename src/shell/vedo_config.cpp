// The teacher's configuration file and the activity permissions it sets.
#include "vedo.h"

#include "widgets/seams.h"
#include "lesson/config_file.h"
#include "lesson/numbers.h"
#include "lesson/permissions.h"
#include "lesson/store_views.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

int Vedo::ReportFileStatus(const QString &filespec) const
{
    return QFileInfo(filespec).isFile() ? 1 : 0;
}

void Vedo::Load_Config_File()
{
    const QString name = Lesson_Base_Name(Store()) + QStringLiteral(".VFG");
    // The teacher's file beside the lesson file, else the lesson folder's.
    const QString path = m_context.platform.Config_File(name);
    quint8 code = 1;
    Config_Contents contents;
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink() && m_context.platform.All_Open_Without_Config()) {
        // No teacher's file anywhere, on a student's own computer: the lesson
        // opens as its author made it, every activity open. Nothing is written,
        // so a teacher's file put in place later is read at the next start.
        QString error;
        if (!Default_Config(Store(), &contents, &error)) {
            Greska_Otgowor1(code);
            return;
        }
    } else {
        if (ReportFileStatus(path) == 0) {
            m_context.platform.Config_Not_Used(name, false, QString());
            Greska_Otgowor1(code);
            return;
        }
        // The file's mode is left as it is: the archive and read-only attributes
        // the lesson format knows do not exist here, and the file is only read.
        // A file was found above; whatever keeps it from being read now (its
        // size, its permissions, its being replaced meanwhile) makes it a wrong one.
        const Config_Read read = Read_Config_File(path);
        if (!read) {
            code = 3;
            Greska_Otgowor1(code);
            return;
        }
        contents = read.contents;
    }

    Current_Record = contents.Record(4);
    Set_Configured_Name(Store(), Record_Text(Current_Record));
    if (Configured_Name(Store()) != Lesson_Base_Name(Store())) {
        m_context.platform.Config_Not_Used(name, true, Configured_Name(Store()));
        code = 1;
        Greska_Otgowor1(code);
        return;
    }

    // A file the setup tool cannot have written (random bytes of the right
    // size, a last task of 354140282, a negative time) is damaged: applying
    // it would show nonsense, so the lesson keeps its design settings.
    if (!Implausible_Config_Values(contents, {Task_Count(Store()), Plan_Point_Count(Store())}).isEmpty()) {
        code = 3;
        Greska_Otgowor1(code);
        return;
    }

    // Keep row 0 and the tasks 1 to L.
    Current_Record = contents.Record(1);
    RowList &tasks = Store().List(Address::Uslowie_L_0);
    while (tasks.Count() > 1 && Current_Record.L < tasks.Count() - 1)
        tasks.Remove(tasks.Last_Index());

    for (qint16 r = 1; r <= Config_Record_Count; ++r) {
        Current_Record = contents.Record(r);
        Apply_Config_Record(r);
    }
}

void Vedo::Apply_Config_Record(qint16 r)
{
    const Config_Record &record = Current_Record;
    ContentStore &store = Store();
    // Values for tasks and points the lesson does not have are ignored.
    const int task_values = qMin(Task_Count(store), Config_Value_Count);
    const int point_values = qMin(Plan_Point_Count(store), Config_Value_Count);

    switch (r) {
    case 1: {
        RowList &flags = store.List(Address::Otgowori_2);
        RowList &task_flags = store.List(Address::List_Un_4);
        task_flags.Clear();
        task_flags.Append(QStringLiteral(" "));
        for (int i = 0; i < Config_Value_Count; ++i) {
            const QString flag = Flag_Row_Text(Flag_From_Config(record.a[size_t(i)]));
            flags.Set_Row(i + 1, flag);
            task_flags.Append(flag);
        }
        break;
    }
    case 2: {
        for (int i = 0; i < task_values; ++i)
            Set_Task_Level(store, i + 1, Level_From_Config(record.a[size_t(i)]));
        RowList &labels = store.List(Address::Uslowie_L_0);
        labels.Set_Row(0, Row_Text(record.L));
        emit Tasks_Offered(Task_Offer_Of(labels, record.L));
        break;
    }
    case 3:
        for (int i = 0; i < task_values; ++i)
            Set_Task_Hint_Time(store, i + 1, record.a[size_t(i)]);
        Set_Version_Number(store, record.L);
        break;
    case 4:
        for (int i = 0; i < task_values; ++i)
            Set_Task_Time_Limit(store, i + 1, record.a[size_t(i)]);
        Set_Configured_Name(store, Record_Text(record));
        Set_Version_Date(store, record.L);
        break;
    case 5:
        // Written so that it reads back exactly: a decimal comma (as a
        // Bulgarian locale would write it) would cut 24.75 s down to 24.
        for (int i = 0; i < point_values; ++i)
            Set_Reading_Time(store, i + 1, Reading_Time_Of(store.Text_Size(Address::Podtochki(i + 1)), record.a[size_t(i)]));
        break;
    default:
        break;
    }
}

void Vedo::Apply_Permissions()
{
    // Each window switches its own controls; the steps keep their order
    // within each window, and no window's step depends on another's.
    const Permissions permissions = Permissions_Of(Flag_Values_Of(Store().List(Address::Otgowori_2)));
    emit Permissions_Decided(permissions);
    if (!permissions.Colour_Menu)
        mnu_Cwqt->setEnabled(false);
    if (!permissions.Section[1])
        Sydyrv_pla[1]->setEnabled(false);
    if (!permissions.Plan) {
        List_Ur[0]->setEnabled(false);
        Text_U[1]->Set_Text(Material_Refused);
    }
    if (!permissions.Time_Gauge) {
        Shape_Lenta[0]->hide();
        Shape_Lenta[1]->hide();
    }
    for (int i = 3; i <= 9; ++i)
        if (!permissions.Section[size_t(i)])
            Sydyrv_pla[size_t(i)]->setEnabled(false);
    // A section without text cannot be opened.
    for (int i = 1; i <= 9; ++i)
        if (Store().Text_Size(Address::Dopyln_M(i)) == 0)
            Sydyrv_pla[size_t(i)]->setEnabled(false);
    if (!permissions.Focus)
        mnu_Fokus->setEnabled(false);
}
