#pragma once
// The main window's numbered messages, all titled "Електронен урок".
#include "widgets/seams.h"

// The box for a message code (1: configuration missing or foreign, 2: leave
// the lesson?, 3: configuration damaged). Other codes give an empty OK box.
MessageBox_Request Message_Catalogue_Request(quint8 code);

// Shows the message and returns "Yes" when the answer was Yes, else "No".
QString Message_Catalogue_Answer(Dialogs &dialogs, quint8 code);
