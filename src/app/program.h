#pragma once
// The program as main() runs it, so that the start-up benchmark runs exactly
// the same start-up.
#include <functional>

class QApplication;
class QWidget;

// Loads the lesson built into the program, creates the main window (running
// its start-up) and shows it. `shown` is called with the main window right
// after it is shown. Returns the exit code.
int Run_Lesson_Player(QApplication &app, const std::function<void(QWidget &)> &shown = {});
