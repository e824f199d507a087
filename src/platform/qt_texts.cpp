#include "qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool Install_Qt_Bulgarian_Texts()
{
    // Lives as long as the program: an installed translator is asked on
    // every text Qt shows.
    static QTranslator qt_texts;
    static const bool loaded =
        qt_texts.load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(&qt_texts);
    return loaded;
}
