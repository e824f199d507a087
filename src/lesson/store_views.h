#pragma once
// Typed views of the store rows that carry meaning. The rows stay the truth
// (the windows hand values to each other through them); these functions only
// read and write them, each in one way: a number is written with Row_Text and
// read with Row_Value, a whole number rounded half to even.
#include "content_store.h"
#include "settings_flags.h"

// T, the number of tasks: rows of Uslowie_L(0) after row 0.
int Task_Count(const ContentStore &store);
// N, the number of plan rows after the topic.
int Plan_Point_Count(const ContentStore &store);
// A plan row (Plan_Vedo(0), rows 1 to N) as the plan list shows it: without
// its number field, the first four characters.
QString Plan_Point_Title(const QString &plan_row);
// Row 0 of Spi_GR(2): the configuration file's and answer files' base name.
QString Lesson_Base_Name(const ContentStore &store);

// Settings flags: the value of the first digit of row k of the main window's
// copy (Otgowori(2)) or of the tasks window's copy (List_Un(4)).
double Main_Window_Flag(const ContentStore &store, int k);
double Tasks_Window_Flag(const ContentStore &store, int k);
// Whether the lesson's task rows are stored scrambled (flag 31 at 1 or
// above); in the built lesson's design rows this tells how it was packed.
bool Task_Rows_Scrambled(const ContentStore &store);
// The text a configured flag value is written as ("1", "0", "-1").
QString Flag_Row_Text(int value);

// Reading time of plan point k (Wremena(2)), in seconds.
double Reading_Time(const ContentStore &store, int k);
void Set_Reading_Time(ContentStore &store, int k, double seconds);
// The reading time of a point text of `characters` characters that the
// factor of the configuration file gives: characters * factor / 100 + 2
// seconds, the product taken as a 32-bit number.
double Reading_Time_Of(qint64 characters, qint64 factor);
// The whole seconds the main window counts down for a reading time: rounded
// half to even, a negative time 0, one beyond 16 bits held at 32767.
qint16 Counted_Seconds(double reading_time);
// The counted seconds of plan point k, and those a text of `characters`
// characters gets with `factor`.
qint16 Reading_Seconds(const ContentStore &store, int k);
qint16 Reading_Seconds(qint64 characters, qint64 factor);

// Task k's rows of Vedo_Glos: hint time (Wremena(0)), time limit (Wremena(1)),
// level (Wremena(4)) and solution type (Wremena(6)).
double Task_Hint_Time(const ContentStore &store, int k);
void Set_Task_Hint_Time(ContentStore &store, int k, double seconds);
double Task_Time_Limit(const ContentStore &store, int k);
void Set_Task_Time_Limit(ContentStore &store, int k, double seconds);
int Task_Level(const ContentStore &store, int k);
void Set_Task_Level(ContentStore &store, int k, int level);
QString Task_Solution_Type(const ContentStore &store, int k);

// The answer last typed for task k (List_Un(3)), stored as typed.
QString Task_Answer(const ContentStore &store, int k);
void Set_Task_Answer(ContentStore &store, int k, const QString &answer);

// What the windows hand each other in the main window's List_Ur(1):
// row 1 the position of the last term, row 2 the task marker, row 3 the
// remaining seconds handed back, row 4 the focus view's font size (as text),
// row 5 that size's position in the size list.
int Remembered_Term(const ContentStore &store);
void Set_Remembered_Term(ContentStore &store, int position);
double Remembered_Time(const ContentStore &store);
void Set_Remembered_Time(ContentStore &store, double seconds);
QString Focus_Font_Size(const ContentStore &store);
void Set_Focus_Font_Size(ContentStore &store, const QString &size);
int Focus_Font_Row(const ContentStore &store);
void Set_Focus_Font_Row(ContentStore &store, int row);

// The version rows of List_Ur(3): row 1 the base name the configuration
// names, row 3 the version number times 100, row 10 the date (both numbers
// with one leading blank when not negative).
QString Configured_Name(const ContentStore &store);
void Set_Configured_Name(ContentStore &store, const QString &name);
double Version_Number(const ContentStore &store);
void Set_Version_Number(ContentStore &store, qint64 version);
QString Version_Date(const ContentStore &store);
void Set_Version_Date(ContentStore &store, qint64 date);

// Illustrations. The image number of plan point k (Spi_GR(3), row 0 the
// topic), and the picture an image number selects: Grafika_G(n) for n of 1
// or more, else the neutral picture Grafika_W(1).
int Point_Image_Number(const ContentStore &store, int k);
StoredPicture Illustration(const ContentStore &store, int image_number);

// The appearance store List_Un(2): the font of the text fields and four
// colours, each with its red, green and blue in the three rows after it.
enum class Colour_Target : int { Window = 0, Field = 1, Field_Text = 2, Caption = 3 };
QString Appearance_Font_Name(const ContentStore &store);
void Set_Appearance_Font_Name(ContentStore &store, const QString &name);
double Appearance_Font_Size(const ContentStore &store);
void Set_Appearance_Font_Size(ContentStore &store, double points);
qint32 Appearance_Colour(const ContentStore &store, Colour_Target target);
void Set_Appearance_Colour(ContentStore &store, Colour_Target target, qint32 value);
// Component 0 red, 1 green, 2 blue.
int Appearance_Component(const ContentStore &store, Colour_Target target, int component);
void Set_Appearance_Component(ContentStore &store, Colour_Target target, int component, int value);
