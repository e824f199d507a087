#pragma once
// The fixture lesson as the player reads a lesson file: packed by lesson-pack
// when the tests are built, so that a test of the core reads it with the core
// alone.
#include "lesson/content_store.h"

#include <QFile>

inline ContentStore Packed_Fixture()
{
    QFile file(QStringLiteral(LESSON_PACKED_FIXTURE));
    ContentStore store;
    QString error;
    if (!file.open(QIODevice::ReadOnly) || !ContentStore::Unpack(file.readAll(), &store, &error))
        qFatal("the packed fixture lesson cannot be read: %s", qPrintable(error));
    return store;
}
