#pragma once
// The forty settings flags the teacher switches in the configuration file.
#include <QString>

inline constexpr int Settings_Flag_Count = 40;

// What flag k (1 to 40) does, in the words the teacher's tools show.
QString Flag_Meaning(int k);
