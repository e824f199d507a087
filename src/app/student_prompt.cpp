/*
 * Asks for the student's name and class when the lesson's main-window flag calls for it, and
 * records the answer. Take_Student reads the student remembered in the user's configuration folder
 * and passes it to an asker (StudentDialog::Ask in the program) to fill the fields. It cleans the
 * reply, saves it for the next start, writes it into the lesson folder when the drive takes files,
 * and appends it to the main window's caption. StudentDialog enables its start button only once
 * the typed student is known.
 */
#include "student_prompt.h"

#include "lesson/content_store.h"
#include "lesson/drive_type.h"
#include "lesson/read_file.h"
#include "lesson/save_file.h"
#include "lesson/settings_flags.h"
#include "lesson/store_addresses.h"
#include "lesson/store_views.h"
#include "widgets/seams.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

QString Remembered_Student_Path()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QLatin1String(Student_File_Name));
}

Student Take_Student(const ContentStore &store, Dialogs &dialogs, Platform &platform, QWidget &main_window,
                     const Student_Asker &ask, const QString &remembered_path)
{
    // A flag value below 1 means no name is asked: an empty Student comes back and no file is read
    // or written.
    if (Main_Window_Flag(store, int(Flag::Student_Name)) < 1)
        return {};
    const QString lesson_code = store.List(Address::Spi_GR_2).Row(0);
    Student remembered;
    // Read with a 4096-byte cap; a missing, oversized or unparsable file leaves the fields empty.
    // The lesson code parsed out of it is not used.
    if (const Read_Result read = Read_Regular_File(remembered_path, 4096); read) {
        QString code;
        Parse_Student_File(read.bytes, &remembered, &code);
    }
    // The asker's answer is cleaned here too, so any asker's raw text is normalised the same way
    // as the dialog's.
    const Student student = Clean_Student(ask(remembered));
    if (!student.Known())
        return {};
    // Kept for the next start; a failure only means asking with empty fields.
    if (QDir().mkpath(QFileInfo(remembered_path).absolutePath()))
        Save_File(remembered_path, Student_File_Content(student, lesson_code));
    const QByteArray content = Student_File_Content(student, lesson_code);
    const QString path = QDir(platform.Lesson_Folder()).filePath(QLatin1String(Student_File_Name));
    // Rewritten only for another student, so that the file's time says when
    // this student started here: lesson-collect marks older answer files.
    const bool same_student = Read_Regular_File(path, 4096).bytes == content;
    // Writing into the lesson folder depends on the drive type; a failed save is only reported in
    // a box, and the student is still returned.
    if (Drive_Takes_Files(platform.Drive_Type()) && !same_student) {
        if (const Save_Result saved = Save_File(path, content); !saved) {
            MessageBox_Request box;
            box.title = Lesson_Box_Title;
            box.text = saved.error
                       + QStringLiteral("\nУрокът продължава и отговорите се записват, но в папката на урока "
                                        "няма да пише чии са.");
            dialogs.Ask(box);
        }
    }
    // The student's text is appended after whatever caption the window already has.
    main_window.setWindowTitle(main_window.windowTitle() + QStringLiteral(" — ") + student.Text());
    return student;
}

StudentDialog::StudentDialog(const Student &remembered, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StudentDialog"));
    setWindowTitle(Lesson_Box_Title);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("Учителят иска да знае чии са отговорите. Напишете името и класа си."), this);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    m_name = new QLineEdit(remembered.name, this);
    m_name->setObjectName(QStringLiteral("Student_Name"));
    m_name->setMaxLength(Student_Name_Length);
    m_class = new QLineEdit(remembered.class_name, this);
    m_class->setObjectName(QStringLiteral("Student_Class"));
    m_class->setMaxLength(Student_Class_Length);
    form->addRow(QStringLiteral("&Име и фамилия:"), m_name);
    form->addRow(QStringLiteral("&Клас:"), m_class);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(this);
    m_go = buttons->addButton(QStringLiteral("&Започни урока"), QDialogButtonBox::AcceptRole);
    m_go->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Only the name field is connected, so typing in the class never changes the button. The call
    // below sets it once for the prefilled text.
    const auto update = [this] { m_go->setEnabled(Typed().Known()); };
    connect(m_name, &QLineEdit::textChanged, this, update);
    update();
}

Student StudentDialog::Typed() const
{
    return Clean_Student({m_name->text(), m_class->text()});
}

void StudentDialog::reject()
{
    // Escape and the frame's close button do not skip the name.
}

// Runs modally with no parent. Since reject does nothing, exec ends only through the start
// button's accept.
Student StudentDialog::Ask(const Student &remembered)
{
    StudentDialog dialog(remembered);
    dialog.exec();
    return dialog.Typed();
}
