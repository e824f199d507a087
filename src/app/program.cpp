#include "program.h"

#include "widgets/seams.h"
#include "app/window_owner.h"
#include "lesson/content_store.h"
#include "shell/vedo.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

int Run_Lesson_Player(QApplication &app, const std::function<void(QWidget &)> &shown)
{
    QApplication::setApplicationName(QStringLiteral("lesson-player"));

    // Standard buttons (Yes, No, OK) in Bulgarian, from Qt's own translation.
    QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texts);

    ContentStore store;
    QString error;
    QFile packed(QStringLiteral(":/lesson.pack"));
    if (!packed.open(QIODevice::ReadOnly) || !ContentStore::Unpack(packed.readAll(), &store, &error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Електронен урок"),
                              QStringLiteral("Урокът в програмата е повреден: ") + error);
        return 1;
    }

    SystemDialogs dialogs;
    SystemPlatform platform;
    WindowOwner owner(store, dialogs, platform);
    Vedo &main_window = owner.Main_Window();
    main_window.show();
    if (shown)
        shown(main_window);
    return app.exec();
}
