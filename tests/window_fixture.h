#pragma once
// Builds the whole program around a fixture lesson, in a temporary lesson
// folder, with scripted message boxes and a platform the test controls.
#include "widgets/seams.h"
#include "app/window_owner.h"
#include "lesson/content_store.h"
#include "authoring/lesson_source.h"
#include "lesson/config_file.h"
#include "shell/vedo.h"
#include "tasks/vedo_n.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

class ScriptedDialogs : public Dialogs
{
public:
    QList<MessageBox_Request> asked;
    QList<bool> answers; // taken in order; when empty the answer is No/OK
    std::function<void()> while_asking; // runs while the box would be open

    bool Ask(const MessageBox_Request &request) override
    {
        asked.append(request);
        if (while_asking)
            while_asking();
        return answers.isEmpty() ? false : answers.takeFirst();
    }
};

class TestPlatform : public Platform
{
public:
    int drive = 2;
    QString folder;
    int ended = 0;

    // What the lesson was told of a configuration not used: "found" (of
    // another lesson, named after it) or "missing".
    QStringList not_used;

    int Drive_Type() override { return drive; }
    QString Lesson_Folder() override { return folder; }
    void Config_Not_Used(const QString &file_name, bool found, const QString &other_lesson) override
    {
        not_used.append(file_name + (found ? QStringLiteral(" found, of ") + other_lesson : QStringLiteral(" missing")));
    }
    void End_Program() override { ++ended; }
};

struct LessonFixture
{
    QTemporaryDir dir;
    ContentStore store;
    ScriptedDialogs dialogs;
    TestPlatform platform;
    std::unique_ptr<WindowOwner> owner;

    // `folder_template` places the lesson folder (a QTemporaryDir template)
    // where a test needs it.
    explicit LessonFixture(const QString &lesson = QStringLiteral("mini"), const QString &folder_template = QString())
        : dir(folder_template.isEmpty() ? QDir::tempPath() + QStringLiteral("/lesson-test-XXXXXX") : folder_template)
    {
        LessonError error;
        const QString folder = lesson == QLatin1String("ohm8") ? QStringLiteral(LESSON_BUILT_DIR)
                                                               : QStringLiteral(LESSON_FIXTURES "/") + lesson;
        if (!Build_Lesson_Store(folder, &store, &error))
            qFatal("fixture lesson does not build: %s", qPrintable(error.Text()));
        platform.folder = dir.path();
    }

    QString Config_Path() const
    {
        return dir.filePath(Config_File_Name(store.List(Address::Spi_GR_2).Row(0)));
    }

    // The lesson's default configuration (every activity open), changed by `edit`.
    template <class Edit>
    void Write_Config(Edit edit)
    {
        Config_Contents contents;
        QString error;
        if (!Default_Config(store, &contents, &error))
            qFatal("no default configuration: %s", qPrintable(error));
        edit(contents);
        Write_Bytes(To_Bytes(contents));
    }
    void Write_Config() { Write_Config([](Config_Contents &) {}); }

    void Write_Bytes(const QByteArray &bytes)
    {
        QFile f(Config_Path());
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the configuration");
    }

    Vedo &Start()
    {
        owner = std::make_unique<WindowOwner>(store, dialogs, platform);
        return owner->Main_Window();
    }

    Vedo_n &Tasks() { return owner->Tasks_Window(); }
};

// A user's click on row `row` of a list (the window is shown for it).
inline void Click_Row(ListBox *list, int row)
{
    list->window()->show();
    if (!QTest::qWaitForWindowExposed(list->window()))
        qFatal("the window was not shown");
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

template <class T>
T *Find(QObject *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control named %s", qPrintable(name));
    return found;
}
