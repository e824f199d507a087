#pragma once
// Qt's own words in the programs' windows (the standard buttons Yes, No,
// Cancel; the file dialogs' labels and columns) in Bulgarian, from Qt's own
// translation as installed with Qt. The player and lesson-setup both call it
// once, after their application object exists; without the translation
// installed the words stay Qt's English ones, and nothing else changes.
bool Install_Qt_Bulgarian_Texts();
