#pragma once
// The keyboard's ways through a window beyond Tab: menu mnemonics and Escape.
#include <QList>

class QAction;
class QWidget;

// Gives each action a keyboard mnemonic: the first letter of its caption that
// no earlier action of the same menu has taken is underlined. The caption's
// letters stay as they are; an action whose caption changes later (and would
// lose its mnemonic) is not passed here.
void Give_Mnemonics(const QList<QAction *> &actions);

// Gives `action` a mnemonic of its own beside `others` of its menu, which
// have theirs: for a caption set after the menu was made ("+ 3 задачи").
void Give_Mnemonic(QAction *action, const QList<QAction *> &others);

// Escape closes the window, as its frame's close button does.
void Close_On_Escape(QWidget *window);
