#pragma once
// A screen reader announces a window when it opens only if the window says it
// is one. Qt says so for its main windows and dialogs, but a plain top-level
// widget comes over as a filler that Orca passes by in silence.
class QWidget;

// Makes `window` (a top-level widget) a window to assistive tools, named by
// its caption. Call it first in the window's constructor, before anything can
// ask for the window's accessible side.
void Announce_As_Window(QWidget *window);
