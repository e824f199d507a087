#include "save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>

namespace {

// The reasons a student or teacher meets in practice, in their language. Qt's
// own text for a failed write is often only "Unknown error", and for a file it
// may not replace a sentence in English, so the reason is taken from the code
// the failing system call left in errno, read right after the call.
QString Reason_Of(int code, const QString &qt_text)
{
    struct Known { int code; const char *text; };
    static const Known known[] = {
        {ENOSPC, "няма място на диска"},
        {EDQUOT, "квотата на диска е изчерпана"},
        {EFBIG, "файлът е по-голям, отколкото дискът позволява"},
        {EACCES, "няма права за запис на това място"},
        {EPERM, "няма права за запис на това място"},
        {EROFS, "дискът е само за четене"},
        {ENOENT, "няма такъв файл или папка"},
        {EIO, "грешка на диска"},
    };
    for (const Known &k : known)
        if (code == k.code)
            return QString::fromUtf8(k.text);
    if (code != 0)
        return qt_error_string(code);
    return qt_text.isEmpty() ? QStringLiteral("неизвестна грешка") : qt_text;
}

Save_Result Failed(const QString &path, const QString &why)
{
    return {false, QStringLiteral("Файлът %1 не е записан: %2.").arg(path, why)};
}

// "No such file" while making a file means a folder on its way is missing;
// the message names the first one, which may lie further up than the file's
// own folder (a folder that was never made, or could not be made).
QString Missing_Folder_Reason(const QString &path)
{
    QString missing = QFileInfo(path).absolutePath();
    for (QString up = QFileInfo(missing).absolutePath(); up != missing && !QFileInfo(up).isDir();
         up = QFileInfo(missing).absolutePath())
        missing = up;
    return QStringLiteral("папката %1 не съществува").arg(QDir::toNativeSeparators(missing));
}

QString Open_Failure(const QString &path, int code, const QString &qt_text)
{
    if (code == ENOENT && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return Missing_Folder_Reason(path);
    return Reason_Of(code, qt_text);
}

} // namespace

void Ignore_File_Size_Signal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

Save_Result Save_File(const QString &path, const QByteArray &bytes, Link_Target links)
{
    const QFileInfo target(path);
    // QSaveFile renames its new file over the name it resolved when opened: a
    // link refused here and planted only later is replaced itself, and what it
    // leads to is never written.
    if (target.isSymLink() && links == Link_Target::Refuse)
        return Failed(path, QStringLiteral("на мястото на файла има символна връзка; програмата не пише през "
                                           "връзка, за да не промени друг файл"));
    // Followed, exists() looks through the link: a link to a regular file
    // gives that file the new content (the link stays); a link to a device or
    // a dangling link is refused like the device itself.
    if (target.isSymLink() && !target.exists())
        return Failed(path, QStringLiteral("връзката не води до файл"));
    if (target.exists() && !target.isFile())
        return Failed(path, QStringLiteral("на това място има нещо, което не е обикновен файл"));

    QSaveFile file(path);
    // A folder without write permission would otherwise make QSaveFile fall
    // back to writing the target in place, which is not atomic.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return Failed(path, Open_Failure(path, errno, file.errorString()));
    // A short content stays in QFileDevice's buffer until flush(), so a full
    // disk shows only there; commit() on Qt 6.4 does not report it.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = Reason_Of(errno, file.errorString());
        file.cancelWriting();
        return Failed(path, why);
    }
    errno = 0;
    if (!file.commit())
        return Failed(path, Reason_Of(errno, file.errorString()));
    return {true, QString()};
}
