// The content store and its parts: row lists (plain and sorted), the packed
// form the program embeds, the scrambling of task rows and the code page.
#include "lesson/ansi.h"
#include "lesson/content_store.h"
#include "lesson/row_list.h"
#include "lesson/row_scramble.h"
#include "lesson/store_design.h"
#include "lesson/store_views.h"
#include "lesson/task_session.h"

#include <QtTest>

#include <limits>

#include <csignal>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

class TestContentStore : public QObject
{
    Q_OBJECT

private slots:
    void rowOutOfRange();
    void setRow_data();
    void setRow();
    void remove_data();
    void remove();
    void sortedOrder_data();
    void sortedOrder();

    void missingAddressesReadEmpty();
    void packRoundTrip();
    void readInPlace();
    void openingReadsOnlyTheDirectory();
    void unpackRejectsEveryTruncation();
    void unpackRejectsGarbage_data();
    void unpackRejectsGarbage();

    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void scrambleStoredForm();
    void unscrambleShortRows();

    void codePage_data();
    void codePage();
    void encode();

    void viewsAddressTheirRows();
    void designStoreReadThroughViews();
};

namespace {

QStringList Ab()
{
    return {QStringLiteral("a"), QStringLiteral("b")};
}

// A store with every kind of content the lesson holds.
ContentStore Sample_Store()
{
    ContentStore store;
    RowList sorted(true);
    for (const QString &row : {QStringLiteral("003 x"), QStringLiteral("001 y"), QStringLiteral("002 z")})
        sorted.Append(row);
    // A row rewritten in place may break the order; the pack keeps it as it is.
    sorted.Set_Row(0, QStringLiteral("999 last written first"));
    store.Set_List(Address::List_Ur_2, sorted);
    store.Set_List(Address::Otgowori_2, RowList());
    RowList &plain = store.List(Address::Otgowori_2);
    plain.Set_Row(0, QStringLiteral("Настройки"));
    plain.Set_Row(3, QStringLiteral("1 - няма"));
    plain.Set_Row(5, QString());
    store.Set_List(Address::Uslowie_L(1), RowList({QString(), Scramble_Row(QStringLiteral("Упътване"))}, false));
    store.Set_Text(Address::Podtochki(1), QStringLiteral("Първи ред.\r\nВтори ред.\r\n"));
    store.Set_Text(Address::Dopyln_M(4), QStringLiteral(" "));
    store.Set_Text(Address::Podtochki(0), QString());
    store.Set_Picture(Address::Grafika_G(1), StoredPicture{QByteArray("<svg/>"), QStringLiteral("svg")});
    store.Set_Picture(Address::Grafika_G(2),
                      StoredPicture{QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), QStringLiteral("png")});
    store.Set_Picture(Address::Grafika_W_1, StoredPicture{});
    return store;
}

} // namespace

void TestContentStore::rowOutOfRange()
{
    const RowList list(Ab(), false);
    QCOMPARE(list.Row(1), QStringLiteral("b"));
    QVERIFY(list.Row(2).isEmpty());
    QVERIFY(list.Row(100).isEmpty());
    QVERIFY(list.Row(-1).isEmpty());
    QCOMPARE(list.Last_Index(), 1);

    RowList cleared(Ab(), false);
    cleared.Clear();
    QCOMPARE(cleared.Count(), 0);
    QCOMPARE(cleared.Last_Index(), -1);
    QVERIFY(cleared.Row(0).isEmpty());
}

void TestContentStore::setRow_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("k");
    QTest::addColumn<QStringList>("expected");
    const QString x = QStringLiteral("x");
    QTest::newRow("replace") << Ab() << 1 << QStringList{"a", x};
    QTest::newRow("at count appends") << Ab() << 2 << QStringList{"a", "b", x};
    QTest::newRow("beyond count pads") << Ab() << 4 << QStringList{"a", "b", "", "", x};
    QTest::newRow("into an empty list") << QStringList() << 0 << QStringList{x};
    QTest::newRow("negative does nothing") << Ab() << -1 << Ab();
    QStringList padded(RowList::Max_Rows - 1);
    padded[0] = QStringLiteral("a");
    padded[1] = QStringLiteral("b");
    QTest::newRow("last row a window list holds") << Ab() << RowList::Max_Rows - 1 << padded + QStringList{x};
    QTest::newRow("beyond a window list does nothing") << Ab() << RowList::Max_Rows << Ab();
    QTest::newRow("largest int does nothing") << Ab() << std::numeric_limits<int>::max() << Ab();
}

void TestContentStore::setRow()
{
    QFETCH(QStringList, rows);
    QFETCH(int, k);
    QFETCH(QStringList, expected);
    RowList list(rows, false);
    list.Set_Row(k, QStringLiteral("x"));
    QCOMPARE(list.Rows(), expected);
}

void TestContentStore::remove_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first") << 0 << QStringList{"b"};
    QTest::newRow("last") << 1 << QStringList{"a"};
    QTest::newRow("at count") << 2 << Ab();
    QTest::newRow("far beyond") << 50 << Ab();
    QTest::newRow("negative") << -1 << Ab();
}

void TestContentStore::remove()
{
    QFETCH(int, k);
    QFETCH(QStringList, expected);
    RowList list(Ab(), false);
    list.Remove(k);
    QCOMPARE(list.Rows(), expected);
}

void TestContentStore::sortedOrder_data()
{
    QTest::addColumn<QStringList>("arrivals");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("mixed case, Latin before Cyrillic")
        << QStringList{"ом", "Ампер", "волт", "Volt", "ampere", "Ом"}
        << QStringList{"ampere", "Volt", "Ампер", "волт", "ом", "Ом"};
    QTest::newRow("equal ignoring case keep arrival order")
        << QStringList{"ОМ", "ом", "Ом", "ампер", "АМПЕР"} << QStringList{"ампер", "АМПЕР", "ОМ", "ом", "Ом"};
    QTest::newRow("plan rows by number") << QStringList{"003 x", "001 y", "002 z"}
                                         << QStringList{"001 y", "002 z", "003 x"};
    QTest::newRow("blank-led note before plan rows")
        << QStringList{"002 z", Design::Plan_Sort_Note, "001 y"} << QStringList{Design::Plan_Sort_Note, "001 y", "002 z"};
}

void TestContentStore::sortedOrder()
{
    QFETCH(QStringList, arrivals);
    QFETCH(QStringList, expected);
    RowList appended(true);
    for (const QString &row : arrivals)
        appended.Append(row);
    QCOMPARE(appended.Rows(), expected);
    QCOMPARE(RowList(arrivals, true).Rows(), expected);
    QCOMPARE(RowList(arrivals, false).Rows(), arrivals);
}

void TestContentStore::missingAddressesReadEmpty()
{
    // An element picked from lesson data may be absent: it reads empty.
    const ContentStore store = Sample_Store();
    const RowList &missing = store.List(Address::Uslowie_L(7));
    QCOMPARE(missing.Count(), 0);
    QVERIFY(missing.Row(0).isEmpty());
    QVERIFY(!store.Has_List(Address::Uslowie_L(7)));
    // The element is part of the address: (1) is written, (11) and (2) are not.
    QVERIFY(store.Text(Address::Podtochki(11)).isEmpty());
    QVERIFY(store.Text(Address::Podtochki(2)).isEmpty());
    QVERIFY(store.Picture(Address::Grafika_G(3)).Empty());
    QVERIFY(store.Picture(Address::Grafika_G(3)).format.isEmpty());

    ContentStore writable;
    writable.List(Address::Uslowie_L(7)).Set_Row(1, QStringLiteral("60"));
    QVERIFY(writable.Has_List(Address::Uslowie_L(7)));
    QCOMPARE(std::as_const(writable).List(Address::Uslowie_L(7)).Rows(), (QStringList{"", "60"}));
    QVERIFY(!writable.Has_List(Address::Uslowie_L_0));
}

void TestContentStore::packRoundTrip()
{
    const ContentStore original = Sample_Store();
    ContentStore copy;
    QString error;
    QVERIFY2(ContentStore::Unpack(original.Pack(), &copy, &error), qPrintable(error));
    QVERIFY(copy == original);

    const RowList &sorted = copy.List(Address::List_Ur_2);
    QVERIFY(sorted.Sorted());
    QCOMPARE(sorted.Rows(), (QStringList{"999 last written first", "002 z", "003 x"}));
    QVERIFY(!copy.List(Address::Otgowori_2).Sorted());
    QCOMPARE(copy.List(Address::Otgowori_2).Count(), 6);
    QCOMPARE(copy.Text(Address::Podtochki(1)), QStringLiteral("Първи ред.\r\nВтори ред.\r\n"));
    QCOMPARE(copy.Text(Address::Dopyln_M(4)), QStringLiteral(" "));
    QCOMPARE(copy.Picture(Address::Grafika_G(2)).data.size(), 11);
    QCOMPARE(copy.Picture(Address::Grafika_G(2)).format, QStringLiteral("png"));

    // One lesson packs to the same bytes whatever order its entries were made
    // in, so that a lesson file or a program built twice is the same file.
    ContentStore reversed;
    for (int k = 9; k >= 1; --k) {
        reversed.Set_List(Address::Uslowie_L(k), RowList(QStringList{QString::number(k)}, false));
        reversed.Set_Text(Address::Podtochki(k), QString::number(k));
    }
    ContentStore in_order;
    for (int k = 1; k <= 9; ++k) {
        in_order.Set_Text(Address::Podtochki(k), QString::number(k));
        in_order.Set_List(Address::Uslowie_L(k), RowList(QStringList{QString::number(k)}, false));
    }
    QCOMPARE(reversed.Pack(), in_order.Pack());

    // An empty store packs and unpacks too.
    ContentStore empty;
    QVERIFY(ContentStore::Unpack(ContentStore().Pack(), &empty, &error));
    QVERIFY(empty == ContentStore());
}

// A packed store is decoded as it is read: each value reads as packed on its
// first read, a value written before it is read replaces it, and a reference
// to one list stays good while reading decodes all the others.
void TestContentStore::readInPlace()
{
    const ContentStore original = Sample_Store();
    const QByteArray packed = original.Pack();
    ContentStore store;
    QCOMPARE(ContentStore::Read_Pack(packed, &store), ContentStore::Pack_Fault::None);

    QVERIFY(store.Has_List(Address::Otgowori_2));
    QVERIFY(!store.Has_List(Address::Wremena_6));
    const RowList &held = store.List(Address::List_Ur_2);
    const QStringList held_rows = original.List(Address::List_Ur_2).Rows();
    store.Set_List(Address::Otgowori_2, RowList(QStringList{QStringLiteral("written")}, false));
    store.Set_Text(Address::Podtochki(1), QStringLiteral("written"));
    // Many more entries than the store held, so that its tables grow.
    for (int k = 0; k < 500; ++k)
        store.List(AddressArray<ListAddress>{u"Extra"}(k)).Append(QString::number(k));
    QCOMPARE(held.Rows(), held_rows);
    QVERIFY(held.Sorted());
    QCOMPARE(store.List(Address::Otgowori_2).Rows(), QStringList{QStringLiteral("written")});
    QCOMPARE(store.Text(Address::Podtochki(1)), QStringLiteral("written"));
    QCOMPARE(store.Text(Address::Dopyln_M(4)), QStringLiteral(" "));
    QCOMPARE(store.Picture(Address::Grafika_G(2)), original.Picture(Address::Grafika_G(2)));
    // What was written is what packs again, not the value it replaced.
    ContentStore again;
    QCOMPARE(ContentStore::Read_Pack(store.Pack(), &again), ContentStore::Pack_Fault::None);
    QCOMPARE(again.List(Address::Otgowori_2).Rows(), QStringList{QStringLiteral("written")});
    QCOMPARE(again.Text(Address::Podtochki(1)), QStringLiteral("written"));
}

// Opening a large lesson must not read its values: the pages of pictures,
// tasks and terms the first screen does not show stay unread (and out of the
// program's memory). Here they cannot be read: the data area lies in pages
// that fault on any access until the test opens them.
void TestContentStore::openingReadsOnlyTheDirectory()
{
    ContentStore original;
    qsizetype data_bytes = 0;
    QStringList rows;
    for (int k = 0; k < 2000; ++k)
        rows << QStringLiteral("ред %1 от дълъг списък").arg(k);
    for (const QString &row : rows)
        data_bytes += row.size() * 2;
    original.Set_List(Address::Uslowie_L(1), RowList(rows, false));
    const QString text = QStringLiteral("Текст на точка. ").repeated(500);
    original.Set_Text(Address::Podtochki(1), text);
    original.Set_Text(Address::Podtochki(2), QString());
    const StoredPicture picture{QByteArray(20000, 'p'), QStringLiteral("png")};
    original.Set_Picture(Address::Grafika_G(1), picture);
    data_bytes += text.size() * 2 + picture.data.size();
    const QByteArray packed = original.Pack();
    const qsizetype data_at = packed.size() - data_bytes;

    // The pack placed so that its data area starts on a page of its own.
    const qsizetype page = sysconf(_SC_PAGESIZE);
    const qsizetype before = page - data_at % page;
    const size_t length = size_t(before + packed.size());
    void *region = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(region != MAP_FAILED);
    char *start = static_cast<char *>(region) + before;
    std::memcpy(start, packed.constData(), size_t(packed.size()));
    char *data_page = start + data_at;
    const size_t data_length = length - size_t(data_page - static_cast<char *>(region));
    QCOMPARE(mprotect(data_page, data_length, PROT_NONE), 0);

    ContentStore store;
    QCOMPARE(ContentStore::Read_Pack(QByteArray::fromRawData(start, packed.size()), &store), ContentStore::Pack_Fault::None);
    QVERIFY(store.Has_List(Address::Uslowie_L(1)));
    QCOMPARE(store.Text_Size(Address::Podtochki(1)), text.size());
    QCOMPARE(store.Text_Size(Address::Podtochki(2)), 0);

    QCOMPARE(mprotect(data_page, data_length, PROT_READ), 0);
    QCOMPARE(store.List(Address::Uslowie_L(1)).Rows(), rows);
    QCOMPARE(store.Text(Address::Podtochki(1)), text);
    QCOMPARE(store.Picture(Address::Grafika_G(1)), picture);
    QCOMPARE(store.Text_Size(Address::Podtochki(1)), text.size());
    munmap(region, length);
}

void TestContentStore::unpackRejectsEveryTruncation()
{
    const QByteArray packed = Sample_Store().Pack();
    ContentStore marker;
    marker.Set_Text(Address::Reklama_Par(1), QStringLiteral("untouched"));
    for (qsizetype cut = 0; cut < packed.size(); ++cut) {
        ContentStore target = marker;
        QString error;
        QVERIFY2(!ContentStore::Unpack(packed.left(cut), &target, &error),
                 qPrintable(QStringLiteral("a pack cut to %1 of %2 bytes was accepted").arg(cut).arg(packed.size())));
        QVERIFY(!error.isEmpty());
        QVERIFY(target == marker);
    }
}

void TestContentStore::unpackRejectsGarbage_data()
{
    QTest::addColumn<QByteArray>("packed");
    const QByteArray good = Sample_Store().Pack();
    const QByteArray header = good.left(8); // magic and version
    // A pack of the given directory and data area (hexadecimal).
    const auto pack = [&](const QByteArray &directory_hex, const QByteArray &data_hex = {}) {
        const QByteArray directory = QByteArray::fromHex(directory_hex);
        return header + QByteArray::fromHex(QByteArray::number(directory.size(), 16).rightJustified(8, '0')) + directory
            + QByteArray::fromHex(data_hex);
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("this is not a lesson at all, just some text");
    QTest::newRow("wrong version") << header.left(4) + QByteArray::fromHex("00000063") + good.mid(8);
    QTest::newRow("no directory length") << header;
    QTest::newRow("directory longer than the pack") << header + QByteArray::fromHex("7fffffff") + QByteArray(12, '\0');
    QTest::newRow("directory of 4 GB") << header + QByteArray::fromHex("fffffff0") + QByteArray(12, '\0');
    QTest::newRow("a huge list count") << pack("ffffffff");
    QTest::newRow("noise") << pack("00000002ffff0000deadbeef0001");
    // Lengths that claim more than the pack holds: they asked for gigabytes and
    // ended the program instead of giving "damaged".
    QTest::newRow("108 bytes with a key of 4 GB") << pack(QByteArray("00000001f0000000").leftJustified(2 * 96, '0'));
    QTest::newRow("list of 2^31 rows") << pack("00000001" "00000002" "0041" "00" "7fffffff");
    QTest::newRow("picture of 4 GB") << pack("00000000" "00000000" "00000001" "00000002" "0041" "00000002" "0073" "fffffff0",
                                             "3c737667");
    QTest::newRow("key of an odd byte count") << pack("00000000" "00000001" "00000003" "414141" "00000000" "00000000");
    // No list, one text "A" of 3 bytes, no picture; then the data.
    QTest::newRow("text of an odd byte count") << pack("00000000" "00000001" "00000002" "0041" "00000003" "00000000", "414141");
    // One list "A" of one row of 3 bytes, no text, no picture; then the data.
    QTest::newRow("row of an odd byte count")
        << pack("00000001" "00000002" "0041" "00" "00000001" "00000003" "00000000" "00000000", "414141");
    // Two rows of 4 bytes each, with 4 bytes of data: each fits, together they do not.
    QTest::newRow("rows that together reach beyond the end")
        << pack("00000001" "00000002" "0041" "00" "00000002" "00000004" "00000004" "00000000" "00000000", "41414141");
    QTest::newRow("data area shorter than the directory says")
        << pack("00000000" "00000001" "00000002" "0041" "00000004" "00000000", "0041");
    QTest::newRow("data area longer than the directory says")
        << pack("00000000" "00000001" "00000002" "0041" "00000002" "00000000", "00410042");
    QTest::newRow("directory longer than its entries")
        << pack("00000000" "00000001" "00000002" "0041" "00000002" "00000000" "00", "0041");
    const int rows = RowList::Max_Rows + 1;
    const QByteArray count = QByteArray::number(rows, 16).rightJustified(8, '0');
    QTest::newRow("more rows than a window list holds")
        << pack("00000001" "00000002" "0041" "00" + count + QByteArray("ffffffff").repeated(rows) + "0000000000000000");
}

void TestContentStore::unpackRejectsGarbage()
{
    QFETCH(QByteArray, packed);
    ContentStore target = Sample_Store();
    const ContentStore before = target;
    QString error;
    QVERIFY(!ContentStore::Unpack(packed, &target, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(target == before);

    // Where memory is overcommitted, asking for gigabytes it never touches
    // passes unseen; with the address space capped it ends the program, as it
    // does on a machine that does not overcommit. (The sanitizers need a vast
    // address space of their own, so there the cap is left out.)
#ifndef __SANITIZE_ADDRESS__
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // An abort here must end the child at once, not start the test's crash report.
        std::signal(SIGABRT, SIG_DFL);
        std::signal(SIGSEGV, SIG_DFL);
        const rlimit cap{rlim_t(1) << 31, rlim_t(1) << 31};
        setrlimit(RLIMIT_AS, &cap);
        ContentStore store;
        QString why;
        _exit(ContentStore::Unpack(packed, &store, &why) ? 1 : 0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "Unpack did not refuse the pack within 2 GB of address space");
#endif
}

void TestContentStore::scrambleRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QString every_code;
    for (int code = 0x20; code <= 0xFF; ++code)
        if (code != 0x98)
            every_code.append(Ansi::Char_Of(code));
    QString long_row;
    while (long_row.size() <= 3 * Row_Scramble::Modulus)
        long_row += QStringLiteral("Закон на Ом: I = U / R. ");
    QTest::newRow("Cyrillic") << QStringLiteral("Каква е силата на тока през резистор от 20 Ом?");
    QTest::newRow("ASCII") << QStringLiteral("I = U / R = 6 V / 20 Ohm = 0.3 A");
    QTest::newRow("empty") << QString();
    QTest::newRow("one character") << QStringLiteral("Я");
    QTest::newRow("every Windows-1251 character") << every_code;
    QTest::newRow("longer than the key cycle") << long_row;
}

void TestContentStore::scrambleRoundTrip()
{
    QFETCH(QString, plain);
    const QString stored = Scramble_Row(plain);
    QCOMPARE(stored.size(), plain.size() + 1);
    QVERIFY(Ansi::Representable(stored));
    QCOMPARE(Unscramble_Row(stored), plain);
    if (!plain.isEmpty())
        QVERIFY(stored.mid(1) != plain);
}

// The stored form computed by hand: the i-th character (from 1) is XORed in
// Windows-1251 with i % Modulus + Offset, and the stored row is the filler
// followed by the scrambled characters last first.
void TestContentStore::scrambleStoredForm()
{
    using namespace Row_Scramble;
    const int k1 = 1 % Modulus + Offset;
    const int k2 = 2 % Modulus + Offset;

    const QString ab = Scramble_Row(QStringLiteral("AB"));
    QCOMPARE(ab.size(), 3);
    QCOMPARE(ab.at(1), QChar(0x42 ^ k2));
    QCOMPARE(ab.at(2), QChar(0x41 ^ k1));

    // The key works on the code page, not on the Unicode value: Ё is 0xA8.
    const QString yo = Scramble_Row(QStringLiteral("Ё"));
    QCOMPARE(Ansi::Code_Of(yo.at(1)), 0xA8 ^ k1);

    // The key cycle restarts after Modulus characters.
    const int n = 2 * Modulus + 3;
    const QString stored = Scramble_Row(QString(n, QLatin1Char('A')));
    QCOMPARE(stored.size(), n + 1);
    for (int i = 1; i <= n; ++i)
        QCOMPARE(stored.at(n + 1 - i), QChar(0x41 ^ (i % Modulus + Offset)));
}

void TestContentStore::unscrambleShortRows()
{
    QVERIFY(Unscramble_Row(QString()).isEmpty());
    QVERIFY(Unscramble_Row(QStringLiteral("#")).isEmpty());
    QVERIFY(Unscramble_Row(QStringLiteral("Я")).isEmpty());
}

void TestContentStore::codePage_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<int>("code");
    QTest::newRow("Latin A") << QChar(u'A') << 0x41;
    QTest::newRow("Я") << QChar(u'Я') << 0xDF;
    QTest::newRow("а") << QChar(u'а') << 0xE0;
    QTest::newRow("Ё") << QChar(u'Ё') << 0xA8;
    QTest::newRow("№") << QChar(u'№') << 0xB9;
    QTest::newRow("«") << QChar(u'«') << 0xAB;
    QTest::newRow("en dash") << QChar(u'–') << 0x96;
    QTest::newRow("Omega") << QChar(u'Ω') << -1;
    QTest::newRow("superscript two") << QChar(u'²') << -1;
    QTest::newRow("multiplication sign") << QChar(u'×') << -1;
}

void TestContentStore::codePage()
{
    QFETCH(QChar, c);
    QFETCH(int, code);
    QCOMPARE(Ansi::Code_Of(c), code);
    if (code >= 0)
        QCOMPARE(Ansi::Char_Of(code), c);
}

void TestContentStore::encode()
{
    QByteArray out("kept");
    QVERIFY(!Ansi::Encode(QStringLiteral("Съпротивление 20 Ω"), &out));
    QCOMPARE(out, QByteArray("kept"));
    QCOMPARE(Ansi::First_Unrepresentable(QStringLiteral("Съпротивление 20 Ω")), 17);

    const QString text = QStringLiteral("Закон на Ом");
    QVERIFY(Ansi::Encode(text, &out));
    QCOMPARE(out, QByteArray("\xC7\xE0\xEA\xEE\xED \xED\xE0 \xCE\xEC"));
    QCOMPARE(Ansi::Decode(out), text);
}


// Each view writes its own row of its own list, as a number that reads back.
void TestContentStore::viewsAddressTheirRows()
{
    ContentStore store;
    Add_Design_Rows(store, DesignValues{QStringLiteral("MINI"), false, 96, 20260901});
    for (ListAddress list : {Address::Wremena_0, Address::Wremena_1, Address::Wremena_2, Address::Wremena_4})
        store.Set_List(list, RowList(QStringList{QStringLiteral("heading")}, false));
    const auto row = [&](ListAddress list, int k) { return std::as_const(store).List(list).Row(k); };

    Set_Task_Hint_Time(store, 2, 12.5);
    Set_Task_Time_Limit(store, 2, 90);
    Set_Task_Level(store, 2, -1);
    Set_Reading_Time(store, 3, 24.75);
    QCOMPARE(row(Address::Wremena_0, 2), QStringLiteral("12.5"));
    QCOMPARE(row(Address::Wremena_1, 2), QStringLiteral("90"));
    QCOMPARE(row(Address::Wremena_4, 2), QStringLiteral("-1"));
    QCOMPARE(row(Address::Wremena_2, 3), QStringLiteral("24.75"));
    QCOMPARE(Task_Hint_Time(store, 2), 12.5);
    QCOMPARE(Task_Time_Limit(store, 2), 90.0);
    QCOMPARE(Task_Level(store, 2), -1);
    QCOMPARE(Reading_Time(store, 3), 24.75);

    Set_Remembered_Term(store, 7);
    // The way back with no task selected: marker -1, the time left kept.
    Task_Session(store).Leave(-1, QString(), 9.5);
    Set_Focus_Font_Size(store, QStringLiteral("24"));
    Set_Focus_Font_Row(store, 7);
    QCOMPARE(std::as_const(store).List(Address::List_Ur_1).Rows().mid(1),
             (QStringList{"7", "-1", "9.5", "24", "7"}));
    QCOMPARE(Remembered_Term(store), 7);
    QCOMPARE(Remembered_Time(store), 9.5);
    QCOMPARE(Focus_Font_Size(store), QStringLiteral("24"));
    QCOMPARE(Focus_Font_Row(store), 7);

    Set_Task_Answer(store, 4, QStringLiteral("ред 1\r\nред 2"));
    QCOMPARE(row(Address::List_Un_3, 4), QStringLiteral("ред 1\r\nред 2"));
    QCOMPARE(Task_Answer(store, 4), QStringLiteral("ред 1\r\nред 2"));

    // Target k owns row 3 + 4k and its components the three rows after it.
    Set_Appearance_Font_Name(store, QStringLiteral("Arial"));
    Set_Appearance_Font_Size(store, 10.5);
    Set_Appearance_Colour(store, Colour_Target::Caption, -2147483640);
    Set_Appearance_Component(store, Colour_Target::Field_Text, 2, 200);
    QCOMPARE(row(Address::List_Un_2, 1), QStringLiteral("Arial"));
    QCOMPARE(row(Address::List_Un_2, 2), QStringLiteral("10.5"));
    QCOMPARE(row(Address::List_Un_2, 15), QStringLiteral("-2147483640"));
    QCOMPARE(row(Address::List_Un_2, 14), QStringLiteral("200"));
    QCOMPARE(Appearance_Colour(store, Colour_Target::Caption), -2147483640);
    QCOMPARE(Appearance_Component(store, Colour_Target::Field_Text, 2), 200);
    QCOMPARE(Appearance_Font_Size(store), 10.5);

    Set_Configured_Name(store, QStringLiteral("OTHER"));
    Set_Version_Number(store, 150);
    Set_Version_Date(store, -5);
    QCOMPARE(row(Address::List_Ur_3, 1), QStringLiteral("OTHER"));
    QCOMPARE(row(Address::List_Ur_3, 3), QStringLiteral(" 150"));
    QCOMPARE(row(Address::List_Ur_3, 10), QStringLiteral("-5"));
    QCOMPARE(Version_Number(store), 150.0);
}

// The design rows, read the way the windows read them.
void TestContentStore::designStoreReadThroughViews()
{
    ContentStore store;
    Add_Design_Rows(store, DesignValues{QStringLiteral("MINI"), true, 96, 20260901});
    QCOMPARE(Appearance_Font_Name(store), QStringLiteral("Times New Roman"));
    QCOMPARE(Appearance_Font_Size(store), 12.0);
    QCOMPARE(Appearance_Colour(store, Colour_Target::Window), 128);
    QCOMPARE(Appearance_Colour(store, Colour_Target::Field), 32768);
    QCOMPARE(Appearance_Colour(store, Colour_Target::Field_Text), 8);
    QCOMPARE(Appearance_Colour(store, Colour_Target::Caption), 192);
    QCOMPARE(Appearance_Component(store, Colour_Target::Field, 1), 128);
    QCOMPARE(Remembered_Term(store), 0);
    QCOMPARE(Focus_Font_Size(store), QStringLiteral("12"));
    QCOMPARE(Main_Window_Flag(store, int(Flag::Scrambled_Rows)), 1.0);
    QCOMPARE(Main_Window_Flag(store, 27), 1.0);
    QCOMPARE(Main_Window_Flag(store, int(Flag::Plan)), 0.0);
    QCOMPARE(Tasks_Window_Flag(store, int(Flag::Scrambled_Rows)), 1.0);
    QCOMPARE(Tasks_Window_Flag(store, 27), 0.0);
    QCOMPARE(Configured_Name(store), QStringLiteral("MINI"));
    QCOMPARE(Version_Date(store), QStringLiteral(" 20260901"));
}

QTEST_GUILESS_MAIN(TestContentStore)
#include "test_content_store.moc"
