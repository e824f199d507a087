/*
 * Reads and writes the store rows that carry meaning, most getters paired with a setter on the
 * same list and row, so that what one writes the other reads back. Row numbers of List_Ur(1),
 * List_Ur(3) and List_Un(2) are kept in file-local constants. Numbers pass through Row_Text and
 * Row_Value, and whole numbers are rounded by Whole. Reading times are derived from a text length
 * and a configured factor, then rounded to the counted seconds the main window uses.
 */
#include "store_views.h"

#include "numbers.h"

#include <algorithm>

namespace {

int Whole(const QString &row)
{
    // Rounds half to even: a row of 2.5 gives 2, and 3.5 gives 4.
    return int(Round_Half_Even(Row_Value(row)));
}

// Rows of List_Ur(1).
constexpr int Term_Row = 1;
constexpr int Time_Row = 3;
constexpr int Font_Size_Row = 4;
constexpr int Font_Position_Row = 5;

// Rows of List_Ur(3).
constexpr int Name_Row = 1;
constexpr int Version_Row = 3;
constexpr int Date_Row = 10;

// Rows of List_Un(2).
constexpr int Font_Name_Row = 1;
constexpr int Font_Points_Row = 2;
// Each target has four rows after the two font rows: Window at 3, Field at 7, Field_Text at 11 and
// Caption at 15. With its three components, the last group ends at row 18, the list's 19th row.
int Colour_Row(Colour_Target target)
{
    return 3 + 4 * int(target);
}

} // namespace

int Task_Count(const ContentStore &store)
{
    // Row 0 of Uslowie_L(0) holds the number offered at first, not a task, hence the minus one.
    return store.List(Address::Uslowie_L_0).Count() - 1;
}

int Plan_Point_Count(const ContentStore &store)
{
    return store.List(Address::Plan_Vedo).Count() - 1;
}

QString Plan_Point_Title(const QString &plan_row)
{
    // Drops the first four characters, so "001 1. Title" becomes "1. Title"; a row shorter than
    // that gives an empty string.
    return plan_row.mid(4);
}

QString Lesson_Base_Name(const ContentStore &store)
{
    return store.List(Address::Spi_GR_2).Row(0);
}

double Main_Window_Flag(const ContentStore &store, int k)
{
    return Flag_Value(store.List(Address::Otgowori_2).Row(k));
}

double Tasks_Window_Flag(const ContentStore &store, int k)
{
    return Flag_Value(store.List(Address::List_Un_4).Row(k));
}

bool Task_Rows_Scrambled(const ContentStore &store)
{
    // Any flag value of 1 or more counts, so 2 also reads as scrambled.
    return Main_Window_Flag(store, int(Flag::Scrambled_Rows)) >= 1;
}

QString Flag_Row_Text(int value)
{
    return Row_Text(value);
}

double Reading_Time(const ContentStore &store, int k)
{
    return Row_Value(store.List(Address::Wremena_2).Row(k));
}

void Set_Reading_Time(ContentStore &store, int k, double seconds)
{
    store.List(Address::Wremena_2).Set_Row(k, Row_Text(seconds));
}

double Reading_Time_Of(qint64 characters, qint64 factor)
{
    // The product is clamped to the 32-bit range before the division. A text of 2275 characters
    // with factor 1 gives 22.75 + 2 = 24.75 s.
    const qint32 product = qint32(std::clamp<qint64>(characters * factor, INT32_MIN, INT32_MAX));
    return double(product) / 100.0 + 2.0;
}

qint16 Counted_Seconds(double reading_time)
{
    // For example, 24.75 counts as 25 s and 24.5 as 24.
    return qint16(std::clamp<qint64>(Round_Half_Even(reading_time), 0, 32767));
}

qint16 Reading_Seconds(const ContentStore &store, int k)
{
    return Counted_Seconds(Reading_Time(store, k));
}

qint16 Reading_Seconds(qint64 characters, qint64 factor)
{
    return Counted_Seconds(Reading_Time_Of(characters, factor));
}

double Task_Hint_Time(const ContentStore &store, int k)
{
    return Row_Value(store.List(Address::Wremena_0).Row(k));
}

void Set_Task_Hint_Time(ContentStore &store, int k, double seconds)
{
    store.List(Address::Wremena_0).Set_Row(k, Row_Text(seconds));
}

double Task_Time_Limit(const ContentStore &store, int k)
{
    return Row_Value(store.List(Address::Wremena_1).Row(k));
}

void Set_Task_Time_Limit(ContentStore &store, int k, double seconds)
{
    store.List(Address::Wremena_1).Set_Row(k, Row_Text(seconds));
}

int Task_Level(const ContentStore &store, int k)
{
    return Whole(store.List(Address::Wremena_4).Row(k));
}

void Set_Task_Level(ContentStore &store, int k, int level)
{
    store.List(Address::Wremena_4).Set_Row(k, Row_Text(level));
}

QString Task_Solution_Type(const ContentStore &store, int k)
{
    return store.List(Address::Wremena_6).Row(k);
}

QString Task_Answer(const ContentStore &store, int k)
{
    return store.List(Address::List_Un_3).Row(k);
}

void Set_Task_Answer(ContentStore &store, int k, const QString &answer)
{
    store.List(Address::List_Un_3).Set_Row(k, answer);
}

int Remembered_Term(const ContentStore &store)
{
    return Whole(store.List(Address::List_Ur_1).Row(Term_Row));
}

void Set_Remembered_Term(ContentStore &store, int position)
{
    // Written with Row_Text, so Remembered_Term reads it back through Whole.
    store.List(Address::List_Ur_1).Set_Row(Term_Row, Row_Text(position));
}

double Remembered_Time(const ContentStore &store)
{
    return Row_Value(store.List(Address::List_Ur_1).Row(Time_Row));
}

void Set_Remembered_Time(ContentStore &store, double seconds)
{
    store.List(Address::List_Ur_1).Set_Row(Time_Row, Row_Text(seconds));
}

QString Focus_Font_Size(const ContentStore &store)
{
    return store.List(Address::List_Ur_1).Row(Font_Size_Row);
}

void Set_Focus_Font_Size(ContentStore &store, const QString &size)
{
    store.List(Address::List_Ur_1).Set_Row(Font_Size_Row, size);
}

int Focus_Font_Row(const ContentStore &store)
{
    return Whole(store.List(Address::List_Ur_1).Row(Font_Position_Row));
}

void Set_Focus_Font_Row(ContentStore &store, int row)
{
    store.List(Address::List_Ur_1).Set_Row(Font_Position_Row, Row_Text(row));
}

QString Configured_Name(const ContentStore &store)
{
    return store.List(Address::List_Ur_3).Row(Name_Row);
}

void Set_Configured_Name(ContentStore &store, const QString &name)
{
    store.List(Address::List_Ur_3).Set_Row(Name_Row, name);
}

double Version_Number(const ContentStore &store)
{
    return Row_Value(store.List(Address::List_Ur_3).Row(Version_Row));
}

void Set_Version_Number(ContentStore &store, qint64 version)
{
    // Written with a leading blank when not negative, as the design rows write it; Version_Number
    // reads it back through Row_Value.
    store.List(Address::List_Ur_3).Set_Row(Version_Row, Text_With_Sign_Blank(version));
}

QString Version_Date(const ContentStore &store)
{
    return store.List(Address::List_Ur_3).Row(Date_Row);
}

void Set_Version_Date(ContentStore &store, qint64 date)
{
    store.List(Address::List_Ur_3).Set_Row(Date_Row, Text_With_Sign_Blank(date));
}

int Point_Image_Number(const ContentStore &store, int k)
{
    return Image_Number_Of(store.List(Address::Spi_GR_3).Row(k));
}

StoredPicture Illustration(const ContentStore &store, int image_number)
{
    // An image number of 0 or below selects the neutral picture instead of a Grafika_G element.
    return image_number >= 1 ? store.Picture(Address::Grafika_G(image_number)) : store.Picture(Address::Grafika_W_1);
}

QString Appearance_Font_Name(const ContentStore &store)
{
    return store.List(Address::List_Un_2).Row(Font_Name_Row);
}

void Set_Appearance_Font_Name(ContentStore &store, const QString &name)
{
    store.List(Address::List_Un_2).Set_Row(Font_Name_Row, name);
}

double Appearance_Font_Size(const ContentStore &store)
{
    return Row_Value(store.List(Address::List_Un_2).Row(Font_Points_Row));
}

void Set_Appearance_Font_Size(ContentStore &store, double points)
{
    store.List(Address::List_Un_2).Set_Row(Font_Points_Row, Row_Text(points));
}

qint32 Appearance_Colour(const ContentStore &store, Colour_Target target)
{
    // Rounded half to even like Whole, but returned as a 32-bit value.
    return qint32(Round_Half_Even(Row_Value(store.List(Address::List_Un_2).Row(Colour_Row(target)))));
}

void Set_Appearance_Colour(ContentStore &store, Colour_Target target, qint32 value)
{
    store.List(Address::List_Un_2).Set_Row(Colour_Row(target), Row_Text(value));
}

int Appearance_Component(const ContentStore &store, Colour_Target target, int component)
{
    // Components follow their colour row: the green of Field (component 1) is row 7 + 1 + 1 = 9.
    return Whole(store.List(Address::List_Un_2).Row(Colour_Row(target) + 1 + component));
}

void Set_Appearance_Component(ContentStore &store, Colour_Target target, int component, int value)
{
    store.List(Address::List_Un_2).Set_Row(Colour_Row(target) + 1 + component, Row_Text(value));
}
