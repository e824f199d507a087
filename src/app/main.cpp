// lesson-player: one complete lesson, built into the program.
#include "app/program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return Run_Lesson_Player(app);
}
