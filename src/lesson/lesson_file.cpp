#include "lesson_file.h"

#include "lesson_limits.h"
#include "read_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

bool Plain_Base_Name(const QString &name)
{
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return name.size() <= Max_Base_Name_Length && rule.match(name).hasMatch();
}

QString Store_Fault(const ContentStore &store)
{
    // Every list the windows read by a fixed address; reading one that is
    // missing would be a fault of the program, so the file is refused instead.
    static const ListAddress required[] = {
        Address::Plan_Vedo,  Address::Spi_GR_0,   Address::Spi_GR_1,    Address::Spi_GR_2,  Address::Spi_GR_3,
        Address::Wremena_0,  Address::Wremena_1,  Address::Wremena_2,   Address::Wremena_4, Address::Wremena_6,
        Address::glos_All_0, Address::Uslowie_L_0, Address::Redowe_L_1, Address::Redowe_L_2, Address::List_Ur_1,
        Address::List_Ur_2,  Address::List_Ur_3,  Address::Otgowori_2,  Address::List_Un_2, Address::List_Un_3,
        Address::List_Un_4,
    };
    for (const ListAddress &address : required)
        if (!store.Has_List(address))
            return QStringLiteral("липсва списъкът %1").arg(address.Key());
    if (store.List(Address::Plan_Vedo).Count() < 1)
        return QStringLiteral("урокът няма тема");
    if (store.List(Address::Plan_Vedo).Count() - 1 > Max_Plan_Points)
        return QStringLiteral("планът има повече от %1 точки").arg(Max_Plan_Points);
    if (store.List(Address::Uslowie_L_0).Count() - 1 > Max_Tasks)
        return QStringLiteral("урокът има повече от %1 задачи").arg(Max_Tasks);
    const QString base_name = store.List(Address::Spi_GR_2).Row(0);
    if (!Plain_Base_Name(base_name))
        return QStringLiteral("името на урока „%1“ не е име на файл (само латински букви, цифри, _ и -, до %2 знака)")
            .arg(base_name)
            .arg(Max_Base_Name_Length);
    return QString();
}

namespace {

// A lesson file read a piece at a time. Not mapped: a mapped file that is cut
// short while the lesson runs (a teacher copying a new version over it) ends
// the program at the first read past the new end, and the student's answers
// with it; here such a read comes back short and the value reads as empty.
// Reading also keeps the program's memory to what it has read: a mapping
// counts whole runs of the file's cached pages around every page it touches.
class Bytes_In_File : public Packed_Bytes
{
public:
    explicit Bytes_In_File(Opened_File opened) : m_file(std::move(opened.file)), m_size(opened.size) {}

    qint64 Size() const override { return m_size; }
    QByteArray Read(qint64 at, qint64 size) const override
    {
        QByteArray bytes;
        if (m_file->seek(at))
            bytes = m_file->read(size);
        if (bytes.size() != size)
            qWarning("lesson-player: the lesson file %s has changed while the lesson was open",
                     qPrintable(QDir::toNativeSeparators(m_file->fileName())));
        return bytes;
    }

private:
    std::unique_ptr<QFile> m_file;
    qint64 m_size = 0;
};

} // namespace

Lesson_File_Result Open_Lesson_File(const QString &path, ContentStore *store, qint64 limit)
{
    Lesson_File_Result result;
    const QString shown = QDir::toNativeSeparators(path);
    // Only the directory is read now; every other value is read from the file
    // when the lesson first shows it.
    Opened_File opened = Open_Regular_File(path, limit);
    const Read_Result &read = opened.read;
    if (!read) {
        switch (read.fault) {
        case Read_Fault::Missing: result.fault = Lesson_File_Fault::Missing; break;
        case Read_Fault::Not_Regular: result.fault = Lesson_File_Fault::Not_Regular; break;
        case Read_Fault::Too_Large: result.fault = Lesson_File_Fault::Too_Large; break;
        case Read_Fault::Unreadable:
        case Read_Fault::None: result.fault = Lesson_File_Fault::Unreadable; break;
        }
        result.error = QStringLiteral("Урокът „%1“ не може да се отвори: %2").arg(shown, Read_Fault_Reason(read, path, limit));
        return result;
    }
    ContentStore lesson;
    quint32 version = 0;
    const ContentStore::Pack_Fault pack_fault =
        ContentStore::Read_Pack(std::make_shared<Bytes_In_File>(std::move(opened)), &lesson, &version);
    switch (pack_fault) {
    case ContentStore::Pack_Fault::None:
        break;
    case ContentStore::Pack_Fault::Not_A_Lesson:
        result.fault = Lesson_File_Fault::Not_A_Lesson;
        result.error = QStringLiteral("„%1“ не е файл с урок (урок се пакетира с lesson-pack).").arg(shown);
        return result;
    case ContentStore::Pack_Fault::Older_Version:
    case ContentStore::Pack_Fault::Newer_Version: {
        const bool older = pack_fault == ContentStore::Pack_Fault::Older_Version;
        result.fault = older ? Lesson_File_Fault::Older_Version : Lesson_File_Fault::Newer_Version;
        result.error = QStringLiteral("Урокът „%1“ е пакетиран от %2 версия на програмата (формат %3; "
                                      "тази версия чете формат %4). %5")
                           .arg(shown, older ? QStringLiteral("по-стара") : QStringLiteral("по-нова"))
                           .arg(version)
                           .arg(ContentStore::Pack_Version)
                           .arg(older ? QStringLiteral("Пакетирайте го отново с lesson-pack.")
                                      : QStringLiteral("Обновете програмата."));
        return result;
    }
    case ContentStore::Pack_Fault::Damaged:
        result.fault = Lesson_File_Fault::Damaged;
        result.error = QStringLiteral("Урокът „%1“ е повреден: файлът е непълен или съдържа грешни дължини.").arg(shown);
        return result;
    }
    if (const QString fault = Store_Fault(lesson); !fault.isEmpty()) {
        result.fault = Lesson_File_Fault::Damaged;
        result.error = QStringLiteral("Урокът „%1“ е повреден: %2.").arg(shown, fault);
        return result;
    }
    *store = std::move(lesson);
    return result;
}

Lesson_Summary Summarise(const ContentStore &store)
{
    Lesson_Summary summary;
    const RowList &plan = store.List(Address::Plan_Vedo);
    summary.title = plan.Row(0);
    summary.base_name = store.List(Address::Spi_GR_2).Row(0);
    summary.points = qMax(0, plan.Count() - 1);
    summary.tasks = qMax(0, store.List(Address::Uslowie_L_0).Count() - 1);
    summary.terms = qMax(0, store.List(Address::glos_All_0).Count() - 1);
    for (int n = 1; n <= 99; ++n)
        summary.pictures += store.Picture(Address::Grafika_G(n)).Empty() ? 0 : 1;
    return summary;
}
