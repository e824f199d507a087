#pragma once
// Every address of the lesson's content store, named once, under the lesson's
// own control names: `Address::Wremena_2` is list Wremena, element 2. Code
// reaches the store only through these constants, so a misspelled address
// does not compile. A list array whose element is chosen at run time (the rows
// of task k, the text of point k) is called like a control array:
// `Address::Uslowie_L(k)`.
//
// Reading an address the lesson does not define is a programming error and
// asserts in debug builds; an element picked at run time from lesson data (a
// term, a task, an image number) may be absent and then reads empty.
#include <QString>

#include <string>

struct StoreAddress
{
    const char16_t *control;
    int element;
    // Chosen at run time from lesson data, so it may be absent.
    bool by_data = false;

    // "Wremena(2)". Every read of the store builds one, the clocks' ticks
    // too, so it is written into a single allocation.
    QString Key() const
    {
        const qsizetype name_length = std::char_traits<char16_t>::length(control);
        QString key(name_length + 13, Qt::Uninitialized); // '(' a sign, ten digits ')'
        QChar *out = key.data();
        for (qsizetype i = 0; i < name_length; ++i)
            *out++ = QChar(control[i]);
        *out++ = QLatin1Char('(');
        long long value = element;
        if (value < 0) {
            *out++ = QLatin1Char('-');
            value = -value;
        }
        char16_t digits[10];
        int count = 0;
        do {
            digits[count++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (count > 0)
            *out++ = QChar(digits[--count]);
        *out++ = QLatin1Char(')');
        key.truncate(out - key.constData());
        return key;
    }
};

// Three kinds, so that a text address cannot be read as a list.
struct ListAddress : StoreAddress {};
struct TextAddress : StoreAddress {};
struct PictureAddress : StoreAddress {};

template <class Address>
struct AddressArray
{
    const char16_t *control;
    constexpr Address operator()(int element) const { return Address{{control, element, true}}; }
    constexpr Address Fixed(int element) const { return Address{{control, element, false}}; }
};

namespace Address {

// Lesson text (window Vedo_Dis).
// Row 0 the topic, rows 1 to N the plan rows "001 1. Title".
inline constexpr ListAddress Plan_Vedo{{u"Plan_Vedo", 0}};
// Element k: the text of plan point k.
inline constexpr AddressArray<TextAddress> Podtochki{u"Podtochki"};
// Element k (1 to 9): lesson-information section k; empty when absent.
inline constexpr AddressArray<TextAddress> Dopyln_M{u"Dopyln_M"};

// Illustrations (window Vedo_Gra).
// Element n (1 and up): the picture of image number n.
inline constexpr AddressArray<PictureAddress> Grafika_G{u"Grafika_G"};
inline constexpr AddressArray<PictureAddress> Grafika_W_Array{u"Grafika_W"};
inline constexpr PictureAddress Grafika_W_1 = Grafika_W_Array.Fixed(1); // the neutral picture
inline constexpr PictureAddress Grafika_W_2 = Grafika_W_Array.Fixed(2); // the sponsor's picture
inline constexpr PictureAddress Grafika_W_3 = Grafika_W_Array.Fixed(3); // the picture of the information sections
// Row k: image number of term k (row 0 a heading).
inline constexpr ListAddress Spi_GR_0{{u"Spi_GR", 0}};
// Row k: image number of the condition of task k (row 0 a heading).
inline constexpr ListAddress Spi_GR_1{{u"Spi_GR", 1}};
// Row 0: the lesson's base name. Row k: image number of the solution of task k.
inline constexpr ListAddress Spi_GR_2{{u"Spi_GR", 2}};
// Row 0: image number of the topic. Row k: image number of plan point k.
inline constexpr ListAddress Spi_GR_3{{u"Spi_GR", 3}};

// Times, levels and dictionary (window Vedo_Glos). Row 0 of each is a heading.
inline constexpr ListAddress Wremena_0{{u"Wremena", 0}}; // row k: hint time of task k
inline constexpr ListAddress Wremena_1{{u"Wremena", 1}}; // row k: time limit of task k
inline constexpr ListAddress Wremena_2{{u"Wremena", 2}}; // row k: reading time of plan point k, seconds
inline constexpr ListAddress Wremena_4{{u"Wremena", 4}}; // row k: difficulty level of task k
inline constexpr ListAddress Wremena_6{{u"Wremena", 6}}; // row k: solution type of task k
// (Wremena(3) and (5) are the visible overview lists of Vedo_Glos, not store rows.)
// Rows 1 onward: the dictionary terms in stored order.
inline constexpr ListAddress glos_All_0{{u"glos_All", 0}};
// Element k: the definition of term k.
inline constexpr AddressArray<TextAddress> Glos{u"Glos"};

// Tasks (window Vedo_Zad).
// Element k (1 to T): the rows of task k. Element 0: row 0 the number of tasks
// offered at first, rows 1 to T the task labels "01 ", "02 ", ...
inline constexpr AddressArray<ListAddress> Uslowie_L{u"Uslowie_L"};
inline constexpr ListAddress Uslowie_L_0 = Uslowie_L.Fixed(0);
inline constexpr ListAddress Redowe_L_1{{u"Redowe_L", 1}}; // row k: first condition row of task k
inline constexpr ListAddress Redowe_L_2{{u"Redowe_L", 2}}; // row k: first solution row of task k

// Hidden rows of the main window (Vedo).
// Rows 1 to 5: what the windows hand each other (see Remembered_* in store_views.h).
inline constexpr ListAddress List_Ur_1{{u"List_Ur", 1}};
// The plan rows in ascending, case-insensitive order (a sorted list).
inline constexpr ListAddress List_Ur_2{{u"List_Ur", 2}};
// Row 1 the base name from the configuration, row 3 the version * 100, row 10 the date.
inline constexpr ListAddress List_Ur_3{{u"List_Ur", 3}};
// The main window's copy of the settings flags: row k holds flag k.
inline constexpr ListAddress Otgowori_2{{u"Otgowori", 2}};

// Author and sponsor texts: 1 the sponsor, 2 the author, 3 the program.
inline constexpr AddressArray<TextAddress> Reklama_Par{u"Reklama_Par"};

// Hidden rows of the tasks window (Vedo_n).
inline constexpr ListAddress List_Un_2{{u"List_Un", 2}}; // the appearance store, 19 rows
inline constexpr ListAddress List_Un_3{{u"List_Un", 3}}; // row k: the answer last typed for task k
inline constexpr ListAddress List_Un_4{{u"List_Un", 4}}; // the tasks window's copy of the flags

} // namespace Address
