/*
 * Writes and reads the student file, which holds a name, a class and a lesson code as three keyed
 * lines. Writing and reading both pass the texts through Clean_Student, so a file read back obeys
 * the same rules as one just written.
 */
#include "student_file.h"

#include "ansi.h"

#include <QStringList>

namespace {

const QString Name_Key = QStringLiteral("Ученик: ");
const QString Class_Key = QStringLiteral("Клас: ");
const QString Lesson_Key = QStringLiteral("Урок: ");

} // namespace

QString Student::Text() const
{
    return class_name.isEmpty() ? name : name + QStringLiteral(", ") + class_name;
}

QString Clean_Student_Text(const QString &typed, int length)
{
    QString kept;
    kept.reserve(typed.size());
    bool blank = false;
    for (const QChar c : typed) {
        // Leading blanks never set blank because kept is still empty. A trailing run never gets
        // its space, since only a following kept character appends it: " a\tb  c " becomes "a b
        // c".
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            blank = !kept.isEmpty();
            continue;
        }
        if (Ansi::Code_Of(c) < 0)
            continue;
        if (blank)
            kept.append(QLatin1Char(' '));
        blank = false;
        kept.append(c);
    }
    // The cut may end on the kept space, which trimmed removes: "a b c" cut to 2 gives "a".
    return kept.left(length).trimmed();
}

Student Clean_Student(const Student &typed)
{
    return {Clean_Student_Text(typed.name, Student_Name_Length),
            Clean_Student_Text(typed.class_name, Student_Class_Length)};
}

QByteArray Student_File_Content(const Student &student, const QString &lesson_code)
{
    const Student clean = Clean_Student(student);
    const QString text = Name_Key + clean.name + QStringLiteral("\r\n") + Class_Key + clean.class_name
                         + QStringLiteral("\r\n") + Lesson_Key + lesson_code + QStringLiteral("\r\n");
    QByteArray bytes;
    Ansi::Encode(text, &bytes); // cleaned texts and a lesson code always encode
    return bytes;
}

bool Parse_Student_File(const QByteArray &bytes, Student *student, QString *lesson_code)
{
    Student found;
    QString lesson;
    bool has_name = false;
    bool has_lesson = false;
    const QStringList lines = Ansi::Decode(bytes).split(QLatin1Char('\n'));
    // A later line with the same key replaces an earlier one. Lines with no key are skipped, and a
    // missing class line leaves the class empty.
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(Name_Key)) {
            found.name = line.mid(Name_Key.size());
            has_name = true;
        } else if (line.startsWith(Class_Key)) {
            found.class_name = line.mid(Class_Key.size());
        } else if (line.startsWith(Lesson_Key)) {
            lesson = line.mid(Lesson_Key.size()).trimmed();
            has_lesson = true;
        }
    }
    found = Clean_Student(found);
    // On false neither output is written.
    if (!has_name || !has_lesson || found.name.isEmpty() || lesson.isEmpty())
        return false;
    *student = found;
    *lesson_code = lesson;
    return true;
}
