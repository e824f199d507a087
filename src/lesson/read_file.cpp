/*
 * Reads files and devices while holding them to a byte limit. Read_At_Most drains any open device.
 * Read_Regular_File and Open_Regular_File share Open_Regular, which checks a path's existence,
 * kind and size before opening it, then on Unix checks the opened handle again. Every outcome
 * lands in a Read_Result whose fault is None only on success, and Read_Fault_Reason turns that
 * fault into a message for the user.
 */
#include "read_file.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

Read_Result Read_At_Most(QIODevice &device, qint64 limit)
{
    Read_Result result;
    // A pipe delivers its data in pieces; read to its end or past the limit.
    while (result.bytes.size() <= limit) {
        // Asking for one byte more than the limit is how an oversized source is detected. With
        // limit 10, an 11-byte stream ends the loop at 11 bytes and is reported as Too_Large.
        const QByteArray piece = device.read(limit + 1 - result.bytes.size());
        if (piece.isEmpty())
            break;
        result.bytes += piece;
    }
    const auto *file = qobject_cast<QFileDevice *>(&device);
    // The error is looked up only when the device is a QFileDevice; for any other device the bytes
    // read so far stand.
    if (file && file->error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.fault = Read_Fault::Unreadable;
        result.error = file->errorString();
    } else if (result.bytes.size() > limit) {
        result.bytes.clear();
        result.fault = Read_Fault::Too_Large;
    }
    return result;
}

namespace {

// Opens `path` for reading when it is a regular file of at most `limit` bytes;
// otherwise says why in *result.
bool Open_Regular(const QString &path, qint64 limit, QFile &file, Read_Result *result,
                  QIODevice::OpenMode mode = {})
{
    const QFileInfo info(path);
    // Checked before opening: opening a FIFO for reading waits for a writer.
    if (!info.exists()) {
        // exists() follows links, so a link whose target is gone counts as not regular rather than
        // missing.
        result->fault = info.isSymLink() ? Read_Fault::Not_Regular : Read_Fault::Missing;
        return false;
    }
    if (!info.isFile()) {
        result->fault = Read_Fault::Not_Regular;
        return false;
    }
    if (info.size() > limit) {
        result->fault = Read_Fault::Too_Large;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | mode)) {
        result->fault = Read_Fault::Unreadable;
        result->error = file.errorString();
        return false;
    }
#ifdef Q_OS_UNIX
    // The name may have been replaced by something else since the check.
    struct stat st;
    if (fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result->fault = Read_Fault::Not_Regular;
        return false;
    }
#endif
    return true;
}

} // namespace

Read_Result Read_Regular_File(const QString &path, qint64 limit)
{
    Read_Result result;
    QFile file(path);
    if (!Open_Regular(path, limit, file, &result))
        return result;
    // The file may have grown since the size check, so the read is capped at limit + 1 and
    // measured again below.
    result.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.fault = Read_Fault::Unreadable;
        result.error = file.errorString();
    } else if (result.bytes.size() > limit) {
        result.bytes.clear();
        result.fault = Read_Fault::Too_Large;
    }
    return result;
}

Opened_File Open_Regular_File(const QString &path, qint64 limit)
{
    Opened_File opened;
    auto file = std::make_unique<QFile>(path);
    if (!Open_Regular(path, limit, *file, &opened.read, QIODevice::Unbuffered))
        return opened;
    opened.size = file->size();
    if (opened.size > limit) { // grown since the check
        opened.read.fault = Read_Fault::Too_Large;
        return opened;
    }
    // The file is handed over only on success; on any earlier return the unique_ptr destroys it,
    // which closes it.
    opened.file = std::move(file);
    return opened;
}

QString Read_Fault_Reason(const Read_Result &read, const QString &path, qint64 limit)
{
    switch (read.fault) {
    case Read_Fault::None:
        return QString();
    case Read_Fault::Missing:
        return QStringLiteral("няма такъв файл");
    case Read_Fault::Not_Regular:
        return QStringLiteral("не е обикновен файл (папка, устройство или канал)");
    case Read_Fault::Too_Large:
        return QStringLiteral("файлът е по-голям от %1 байта").arg(limit);
    case Read_Fault::Unreadable:
        break;
    }
    // An Unreadable fault gets a permission message when the path is known and not readable, and
    // otherwise the error text recorded at the failure.
    const bool refused = !path.isEmpty() && !QFileInfo(path).isReadable();
    return QStringLiteral("не може да се прочете: %1").arg(refused ? QStringLiteral("няма права за четене") : read.error);
}
