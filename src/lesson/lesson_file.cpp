#include "lesson_file.h"

#include "lesson_limits.h"
#include "outside_text.h"
#include "read_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <sys/stat.h>

bool Plain_Base_Name(const QString &name)
{
    // Anchored at both ends of the whole name: "$" alone would let a final
    // line feed through, and the folder and the configuration file would be
    // named "OHM8\n".
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    return name.size() <= Max_Base_Name_Length && rule.match(name).hasMatch();
}

namespace {

// Every address a lesson holds and the player reads: a list, text or picture
// under another address is not part of any lesson, so a file holding one is
// refused rather than carried along unread.
struct Known_Addresses
{
    ContentStore::Entry_Kind kind;
    const char16_t *control;
    int first, last;
};

constexpr Known_Addresses Known[] = {
    {ContentStore::Entry_Kind::List, u"Plan_Vedo", 0, 0},
    {ContentStore::Entry_Kind::List, u"Spi_GR", 0, 3},
    {ContentStore::Entry_Kind::List, u"Wremena", 0, 2},
    {ContentStore::Entry_Kind::List, u"Wremena", 4, 4},
    {ContentStore::Entry_Kind::List, u"Wremena", 6, 6},
    {ContentStore::Entry_Kind::List, u"glos_All", 0, 0},
    {ContentStore::Entry_Kind::List, u"Uslowie_L", 0, Max_Tasks},
    {ContentStore::Entry_Kind::List, u"Redowe_L", 1, 2},
    {ContentStore::Entry_Kind::List, u"List_Ur", 1, 3},
    {ContentStore::Entry_Kind::List, u"Otgowori", 2, 2},
    {ContentStore::Entry_Kind::List, u"List_Un", 2, 4},
    {ContentStore::Entry_Kind::Text, u"Podtochki", 0, Max_Plan_Points},
    {ContentStore::Entry_Kind::Text, u"Dopyln_M", 1, 9},
    {ContentStore::Entry_Kind::Text, u"Glos", 0, Max_Terms},
    {ContentStore::Entry_Kind::Text, u"Reklama_Par", 1, 3},
    {ContentStore::Entry_Kind::Picture, u"Grafika_G", 1, Max_Pictures},
    {ContentStore::Entry_Kind::Picture, u"Grafika_W", 1, 3},
};

bool Known_Address(ContentStore::Entry_Kind kind, const QString &key)
{
    const qsizetype open = key.indexOf(u'(');
    if (open < 1 || !key.endsWith(u')'))
        return false;
    bool number = false;
    const int element = QStringView(key).sliced(open + 1, key.size() - open - 2).toInt(&number);
    if (!number)
        return false;
    const QStringView control = QStringView(key).first(open);
    for (const Known_Addresses &known : Known)
        if (known.kind == kind && control == QStringView(known.control) && element >= known.first &&
            element <= known.last)
            // Only the address's own spelling ("Glos(7)", not "Glos(07)" or "Glos(+7)").
            return StoreAddress{known.control, element}.Key() == key;
    return false;
}

// What a message calls an entry of the store.
QString Entry_Name(ContentStore::Entry_Kind kind, const QString &key)
{
    switch (kind) {
    case ContentStore::Entry_Kind::List: return QStringLiteral("списъкът %1").arg(Quoted_Outside_Text(key));
    case ContentStore::Entry_Kind::Text: return QStringLiteral("текстът %1").arg(Quoted_Outside_Text(key));
    case ContentStore::Entry_Kind::Picture: break;
    }
    return QStringLiteral("картинката %1").arg(Quoted_Outside_Text(key));
}

} // namespace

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
    // The sizes come from the directory: nothing is decoded to check them.
    for (const ContentStore::Entry_Size &entry : store.Entries()) {
        if (!Known_Address(entry.kind, entry.key))
            return QStringLiteral("съдържа непознат запис „%1“").arg(Quoted_Outside_Text(entry.key));
        if (entry.kind != ContentStore::Entry_Kind::Picture && entry.size > Max_Text_Length)
            return QStringLiteral("%1 има %2 знака (най-много %3)")
                .arg(Entry_Name(entry.kind, entry.key))
                .arg(entry.size)
                .arg(Max_Text_Length);
    }
    const RowList &plan = store.List(Address::Plan_Vedo);
    if (plan.Count() < 1)
        return QStringLiteral("урокът няма тема");
    if (plan.Count() - 1 > Max_Plan_Points)
        return QStringLiteral("планът има повече от %1 точки").arg(Max_Plan_Points);
    for (int row = 0; row < plan.Count(); ++row)
        if (plan.Row(row).size() > Max_Title_Length)
            return QStringLiteral("%1 има %2 знака (най-много %3)")
                .arg(row == 0 ? QStringLiteral("темата") : QStringLiteral("ред %1 на плана").arg(row))
                .arg(plan.Row(row).size())
                .arg(Max_Title_Length);
    if (store.List(Address::Uslowie_L_0).Count() - 1 > Max_Tasks)
        return QStringLiteral("урокът има повече от %1 задачи").arg(Max_Tasks);
    if (store.List(Address::glos_All_0).Count() - 1 > Max_Terms)
        return QStringLiteral("речникът има повече от %1 термина").arg(Max_Terms);
    const QString base_name = store.List(Address::Spi_GR_2).Row(0);
    if (!Plain_Base_Name(base_name))
        return QStringLiteral("името на урока „%1“ не е име на файл (само латински букви, цифри, _ и -, до %2 знака)")
            .arg(Quoted_Outside_Text(base_name))
            .arg(Max_Base_Name_Length);
    return QString();
}

namespace {

// What changes when a file's content is rewritten: its size and its last
// modification. The status-change time also changes then, but a rename, a
// change of permissions or the file's removal from its folder change it too,
// while the content stays; it only calls for a closer look.
struct File_Stamp
{
    qint64 size = -1;
    qint64 modified_ns = 0;
    qint64 changed_ns = 0;
};

File_Stamp Stamp_Of(const QFile &file)
{
    File_Stamp stamp;
    struct stat st;
    if (fstat(file.handle(), &st) != 0)
        return stamp;
    stamp.size = st.st_size;
    stamp.modified_ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changed_ns = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

// A lesson file read a piece at a time. Not mapped: a mapped file that is cut
// short while the lesson runs (a teacher copying a new version over it) ends
// the program at the first read past the new end, and the student's answers
// with it. Nor read whole at opening: a lesson's pictures would then take
// every student's memory before any is shown.
//
// Instead every read checks that the file is still the one that was checked
// at opening. Once it is not (a copy over it, smaller, larger or of the same
// size), nothing more is read from it: every value not read yet reads empty,
// and standard error says so once, so that another lesson's bytes are never
// shown as this one's. What the lesson has read stays.
class Bytes_In_File : public Packed_Bytes
{
public:
    explicit Bytes_In_File(Opened_File opened)
        : m_file(std::move(opened.file)), m_size(opened.size), m_stamp(Stamp_Of(*m_file)), m_head(Head())
    {
    }

    qint64 Size() const override { return m_size; }
    QByteArray Read(qint64 at, qint64 size) const override
    {
        QByteArray bytes;
        if (Unchanged() && m_file->seek(at))
            bytes = m_file->read(size);
        // Checked again after reading: a copy that began during the read
        // may have given half old and half new bytes.
        if (bytes.size() == size && Unchanged())
            return bytes;
        if (!m_changed)
            qWarning("lesson-player: файлът с урока %s е променен, докато урокът е отворен: "
                     "каквото урокът още не е показал, ще е празно (отворете урока отново)",
                     qPrintable(Quoted_Outside_Text(QDir::toNativeSeparators(m_file->fileName()),
                                                    Max_Quoted_Path_Length)));
        m_changed = true;
        return QByteArray();
    }

private:
    // The header and the directory: a copy of another lesson over the file
    // (cp -p keeps the modification time, and the size may be the same)
    // rewrites them.
    QByteArray Head() const
    {
        const qint64 header = 12;
        if (!m_file->seek(0))
            return QByteArray();
        QByteArray head = m_file->read(qMin(m_size, header));
        if (head.size() == header) {
            const qint64 directory = qFromBigEndian<quint32>(head.constData() + 8);
            if (directory <= Max_Directory_Bytes)
                head += m_file->read(qMin(m_size - header, directory));
        }
        return head;
    }

    bool Unchanged() const
    {
        if (m_changed)
            return false;
        const File_Stamp now = Stamp_Of(*m_file);
        if (now.size != m_stamp.size || now.modified_ns != m_stamp.modified_ns || now.size != m_size)
            return false;
        if (now.changed_ns != m_stamp.changed_ns) {
            // A rename or a removal, or a copy that kept the time: the bytes tell.
            if (Head() != m_head)
                return false;
            m_stamp = now;
        }
        return true;
    }

    std::unique_ptr<QFile> m_file;
    qint64 m_size = 0;
    mutable File_Stamp m_stamp;
    QByteArray m_head;
    mutable bool m_changed = false;
};

} // namespace

Lesson_File_Result Open_Lesson_File(const QString &path, ContentStore *store, qint64 limit)
{
    Lesson_File_Result result;
    const QString shown = Quoted_Outside_Text(QDir::toNativeSeparators(path), Max_Quoted_Path_Length);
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
    for (int n = 1; n <= Max_Pictures; ++n)
        summary.pictures += store.Picture(Address::Grafika_G(n)).Empty() ? 0 : 1;
    return summary;
}
