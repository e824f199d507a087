#pragma once
// The floor of the start-up benchmark: a plain Qt program that draws the same
// first screen as the lesson player (the same menus, the topic, the plan, the
// content field, the topic picture, the labels, colours and fonts) and does
// nothing else. It reads the lesson's own plan and topic picture from its
// resources (":/same_screen/plan.txt", ":/same_screen/topic.*"). Whatever the
// player takes beyond this program is work the first screen does not need.
#include <functional>

class QApplication;
class QWidget;

int Run_Same_Screen(QApplication &app, const std::function<void(QWidget &)> &shown);
