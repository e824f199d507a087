#pragma once
// Text that comes from outside the program (a file's name, a lesson's base
// name or title, a command-line word) quoted in a message. Such text is
// chosen by whoever sent the file: a name of fifty million characters would
// hang the message box, a terminal escape sequence in it would clear the
// terminal and print a forged line, a right-to-left override would turn the
// rest of the message around, and a NUL would cut the message before its
// reason. A message therefore quotes a bounded prefix of it, with every
// control character and every bidirectional control shown as its code.
#include <QString>

// How much of an outside text a message quotes: enough to recognise a file
// name or a lesson's title, short enough for one line of a message box.
inline constexpr qsizetype Max_Quoted_Length = 120;
// A path is quoted longer: its folders come before the file's own name.
inline constexpr qsizetype Max_Quoted_Path_Length = 300;

// `text` as a message may show it: at most `limit` characters of it (never
// half a surrogate pair), followed by "…" when it is longer; a line feed as
// "\n", a tab as "\t", a carriage return as "\r", any other control character
// (C0, DEL, C1) and every bidirectional control (U+061C, U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069) as "\u{XXXX}"; a backslash is written
// as it is.
QString Quoted_Outside_Text(const QString &text, qsizetype limit = Max_Quoted_Length);

// `text` whole, as a table of answers shows it: line ends and tabs kept,
// every other control character and every bidirectional control shown as
// "\u{XXXX}" (an answer typed at another computer may hold a terminal
// escape or a right-to-left override).
QString Controls_Shown(const QString &text);

// Whether `c` is a bidirectional control: an embedding, override, isolate or
// mark that changes the order in which the text around it is shown.
bool Is_Bidi_Control(char32_t c);

// A path as a word of a command the user is told to type: quoted as the
// shell takes it when it holds anything but letters, digits and . / _ -,
// and shown as Quoted_Outside_Text shows a path.
QString Command_Word(const QString &path);
