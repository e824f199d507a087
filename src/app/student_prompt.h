#pragma once
// Who is at the computer, when the teacher asks for it (flag 30): before the
// lesson's window is shown the student gives a name and a class, which go into
// UCHENIK.TXT in the lesson folder and into the window's caption. The name and
// class are kept for the next start on the same account, so that the student
// types them once and later only confirms them. The answer files and the
// report are not touched.
#include "lesson/student_file.h"

#include <QDialog>
#include <functional>

class ContentStore;
class Dialogs;
class Platform;
class QLineEdit;
class QPushButton;
class QWidget;

// Asks for the student, the remembered one filled in.
using Student_Asker = std::function<Student(const Student &remembered)>;

// Where the name and class are kept for the account.
QString Remembered_Student_Path();

// Does what flag 30 asks: nothing while it is below 1. Otherwise asks, keeps
// the answer in `remembered_path`, writes UCHENIK.TXT into the lesson folder
// when the lesson's drive takes its files (the rule of the answer files) and
// the file names someone else (so its time is this student's first start) and
// appends the student to the caption of `main_window`. A student file that
// cannot be written is said in a box; the lesson goes on. Returns the student
// (empty while the flag is off).
Student Take_Student(const ContentStore &store, Dialogs &dialogs, Platform &platform, QWidget &main_window,
                     const Student_Asker &ask, const QString &remembered_path);

// The question itself: a name (required) and a class. It cannot be
// dismissed without a name, since the teacher asked for one.
class StudentDialog : public QDialog
{
public:
    explicit StudentDialog(const Student &remembered, QWidget *parent = nullptr);
    Student Typed() const;
    void reject() override;

    static Student Ask(const Student &remembered);

private:
    QLineEdit *m_name = nullptr;
    QLineEdit *m_class = nullptr;
    QPushButton *m_go = nullptr;
};
