// "Фокус" of the main window: the content text, enlarged for the back row.
#include "vedo.h"

void Vedo::mnu_Fokus_Click()
{
    // The view gets a copy through the transfer field: later changes of the
    // content field do not reach it, and the lesson and its clock go on.
    Text_U[2]->Set_Text(Text_U[1]->Text());
    emit Text_Enlarged(Text_U[2]->Text(), false);
}
