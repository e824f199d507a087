#pragma once
// The caption a lesson's picture carries in itself, for a screen reader to
// name the picture by: an SVG's title, or else its first text when that is a
// figure's caption ("Фиг. 1. Условни знаци"). Empty for a picture without
// one (a PNG, a drawing without words).
#include "content_store.h"

#include <QString>

QString Figure_Caption(const StoredPicture &picture);
