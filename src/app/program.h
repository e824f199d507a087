#pragma once
// The program as main() runs it, so that the start-up benchmark runs exactly
// the same start-up.
#include <QString>

#include <functional>

class ContentStore;
class QApplication;
class QWidget;

// Where the lesson's files live: the teacher's configuration file goes in, the
// answer files and the exit report come out.
enum class Lesson_Folder_Choice {
    Current, // the folder the program is started in
    User,    // "Електронен урок/<base name>" in the user's documents folder,
             // created on first start; without any configuration file the
             // lesson opens with every activity open
    Preview, // the author's look at a lesson: every activity open whatever
             // configuration file lies anywhere, the answers and the report
             // in a temporary folder removed at the end
};

// Shows `lesson` (one opened from `lesson_file` and already checked), or the
// lesson built into the program when it is null: creates the main window
// (running its start-up) and shows it. The teacher's configuration file beside
// `lesson_file` wins over the lesson folder's. `shown` is called with the main
// window right after it is shown. Returns the exit code.
int Run_Lesson_Player(QApplication &app, const std::function<void(QWidget &)> &shown = {},
                      Lesson_Folder_Choice folder = Lesson_Folder_Choice::Current,
                      ContentStore *lesson = nullptr, const QString &lesson_file = QString());
