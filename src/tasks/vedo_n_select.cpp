// Selecting a task or a term in the tasks window, and showing it: the
// questions before a switch, the condition, the answer typed earlier, the
// illustration and its full-size view.
#include "vedo_n.h"

#include "lesson/numbers.h"
#include "lesson/store_views.h"
#include "lesson/task_session.h"
#include "lesson/task_text.h"
#include "widgets/twips.h"

#include <QAction>
#include <algorithm>

namespace {

ListAddress Image_List(int picture_source)
{
    switch (picture_source) {
    case 0:
        return Address::Spi_GR_0;
    case 2:
        return Address::Spi_GR_2;
    default:
        return Address::Spi_GR_1;
    }
}

} // namespace

void Vedo_n::List_Un_Click(int Index)
{
    if (Index == 0) {
        // The dictionary closed by the configuration keeps its refusal text.
        if (Settings_Flag(Flag::Dictionary) < 1)
            return;
        const int row = List_Un[0]->Selected_Row();
        Set_Remembered_Term(Store(), row);
        const QString term = List_Un[0]->Row(row);
        const RowList &terms = Store().List(Address::glos_All_0);
        // The list shows the terms sorted; the stored order links a term to
        // its definition and picture, and the last equal term wins.
        for (int i = 0; i <= terms.Last_Index(); ++i) {
            if (terms.Row(i) == term) {
                Text_Un[1]->Set_Text(Store().Text(Address::Glos(i)));
                Last_Term = i;
            }
        }
        Picture_Source = 0;
        Show_Picture(Last_Term);
        return;
    }

    mnu_ZapReshen[3]->setVisible(false);
    int go_on = 1;
    if (m_session.Switch_Asks(List_Un[1]->Selected_Row() + 1))
        go_on = Confirm_Switch();
    if (go_on < 1) {
        List_Un[1]->Select_Row(0);
        m_session.Back_To_First_Task();
    }
    Show_Task();
}

int Vedo_n::Confirm_Switch()
{
    // The student's time does not run while the question waits.
    Timer_n.stop();
    int result = 1;
    if (!Greska_Otgowor2(2)) {
        result = m_session.Row_After_Refused_Switch();
        List_Un[1]->Select_Row(result);
    }
    Timer_n.start();
    return result;
}

void Vedo_n::Show_Task()
{
    const int k = List_Un[1]->Selected_Row() + 1;
    // The clock of the task on show runs while the difficulty question waits.
    if (m_session.Difficulty_Asks(k, Settings_Flag(Flag::Difficulty_Question)) && !Greska_Otgowor2(3)) {
        // Back to the task on show; with none yet (the first task refused
        // as the window opens), no row stays highlighted as if it were, and
        // nothing can be typed that would belong to no task.
        if (m_session.Task_On_Show() == 0) {
            List_Un[1]->Clear_Selection();
            Text_Un[0]->Set_Locked(true);
        } else
            List_Un[1]->Select_Row(m_session.Row_On_Show());
        return;
    }
    const bool restart = m_session.Show(k, Text_Un[0]->Text(), Remaining_Time);
    Read_Task_Times(k);
    m_hint_release = Settings_Flag(Flag::Hint_Release) >= 1;
    if (restart) {
        Clear_Clock();
        Task_Time(1);
        // Where the teacher wants it, coming back to a task does not give
        // its full time again: the clock goes on from where it was left.
        Remaining_Time = m_session.Start_Time(k, Remaining_Time, Settings_Flag(Flag::Task_Time_Kept) >= 1);
    }
    // The answer field is open exactly while the task on show has time: a
    // task whose time is over (its limit row reads 0) is shown locked,
    // whatever the task shown before left the field as. Decided only once
    // the task really goes on show, so that a refused difficulty question
    // leaves the task on show as it was.
    Text_Un[0]->Set_Locked(Task_Time_Limit(Store(), k) <= 0);
    m_answer_over_done = false;
    Text_Un[2]->Set_Text(QString());
    Text_Un[3]->Set_Text(QString());
    Text_Un[4]->Set_Text(QString());
    Picture_Source = 1;
    Show_Picture(k);
    const bool scrambled = Settings_Flag(Flag::Scrambled_Rows) >= 1;
    Text_Un[2]->Set_Text(Task_Condition(Store(), k, scrambled));
    // The condition starts with a line break: the cursor waits on its first
    // line, which a screen reader reads when the field takes the focus.
    Text_Un[2]->Show_Line(1);
    Text_Un[0]->Set_Text(m_session.Answer(k));
    // A task the lesson does not have (a configuration offering more tasks
    // than there are) has nothing to answer and no clock.
    if (!Task_Exists(Store(), k))
        Text_Un[0]->Set_Locked(true);
    Say_Task_Shown(k);
}

void Vedo_n::Show_Picture(int i)
{
    const StoredPicture picture =
        Illustration(Store(), Image_Number_Of(Store().List(Image_List(Picture_Source)).Row(i)));
    // Read aloud by the title of the term or task it belongs to.
    const ListBox *titles = List_Un[Picture_Source == 0 ? 0 : 1];
    Picture_Un[0]->Set_Text_Alternative(titles->Row(titles->Selected_Row()));
    if (picture == Picture_Un[0]->Picture())
        return;
    Picture_Un[0]->Set_Picture(picture);
}

void Vedo_n::Picture_Un_Click()
{
    if (Picture_Un[0]->Picture() == Store().Picture(Address::Grafika_W_1))
        return;
    const int k = m_session.Task_On_Show();
    int m = 0;
    if (Picture_Source == 0) {
        m = Image_Number_Of(Store().List(Address::Spi_GR_0).Row(Last_Term));
    } else if (Picture_Source == 1) {
        m = Image_Number_Of(Store().List(Address::Spi_GR_1).Row(k));
    } else {
        m = Image_Number_Of(Store().List(Address::Spi_GR_2).Row(k));
        const int task_image = Image_Number_Of(Store().List(Address::Spi_GR_1).Row(k));
        if (m < 1 && task_image > 0)
            m = task_image;
    }
    const StoredPicture picture = Store().Picture(Address::Grafika_G(m));
    const QSize size = Full_Size_Twips(picture);
    if (Box_Shows_Whole(Twips_Of(Picture_Un[0]), size))
        return;
    // Margins of 50 twips: two widths beside, three heights above and below.
    constexpr int Margin = 50;
    emit Full_Size_Asked(picture, size, QSize(2 * Margin, 3 * Margin), Picture_Un[0]->Text_Alternative());
}
