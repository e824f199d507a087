// startup-bench: how long the lesson player takes from process start to its
// first painted main window, and how much memory it peaks at, next to the same
// measures for a bare Qt main window. Both run offscreen, in turns.
//
//   startup-bench [RUNS]      measure (default 15 runs of each)
//   startup-bench lesson      one start of the lesson player (used by the above)
//   startup-bench bare        one start of a bare main window (used by the above)
//   startup-bench text        one start of a main window with a menu and a text
//                             field, for scale: any text pays for the font system
#include "app/program.h"
#include "lesson/content_store.h"
#include "lesson/config_file.h"
#include "lesson/store_views.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double Now_Ms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Prints the moment of the window's first paint and ends the program.
class First_Paint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::printf("%.3f\n", Now_Ms());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

int Run_Once(int argc, char **argv, const QString &mode)
{
    QApplication app(argc, argv);
    First_Paint watcher;
    if (mode == QLatin1String("lesson"))
        return Run_Lesson_Player(app, [&](QWidget &window) { window.installEventFilter(&watcher); });
    QMainWindow window;
    if (mode == QLatin1String("text")) {
        window.menuBar()->addAction(QStringLiteral("Изход"));
        auto *field = new QPlainTextEdit(&window);
        field->setPlainText(QStringLiteral("Електричен ток. Закон на Ом"));
        window.setCentralWidget(field);
    }
    window.resize(792, 566);
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}

struct Sample
{
    double ms = 0;
    long max_rss_kb = 0;
};

bool Measure(const char *self, const char *mode, const QString &folder, Sample *sample)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return false;
    const double start = Now_Ms();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[0]);
        if (chdir(QFile::encodeName(folder).constData()) != 0)
            _exit(3);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(self, self, mode, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipe_fds[1]);
    char buffer[64] = {};
    const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer - 1);
    close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup-bench: the %s run ended with status %d\n", mode, status);
        return false;
    }
    sample->ms = std::atof(buffer) - start;
    sample->max_rss_kb = usage.ru_maxrss;
    return true;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && (!std::strcmp(argv[1], "lesson") || !std::strcmp(argv[1], "bare") || !std::strcmp(argv[1], "text")))
        return Run_Once(argc, argv, QString::fromLatin1(argv[1]));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    // The lesson starts with its default configuration, as a teacher sets it
    // up, so that no message box stands before the first paint.
    QTemporaryDir folder;
    {
        QCoreApplication app(argc, argv);
        ContentStore store;
        QString error;
        QFile packed(QStringLiteral(":/lesson.pack"));
        Config_Contents config;
        if (!packed.open(QIODevice::ReadOnly) || !ContentStore::Unpack(packed.readAll(), &store, &error)
            || !Default_Config(store, &config, &error)) {
            std::fprintf(stderr, "startup-bench: cannot prepare the lesson: %s\n", qPrintable(error));
            return 1;
        }
        QFile file(QDir(folder.path()).filePath(Lesson_Base_Name(store) + QStringLiteral(".VFG")));
        if (!file.open(QIODevice::WriteOnly) || file.write(To_Bytes(config)) != Config_File_Size) {
            std::fprintf(stderr, "startup-bench: cannot write the configuration\n");
            return 1;
        }
    }

    // The children start in the lesson folder, so they need the full path.
    char self[4096] = {};
    if (!realpath("/proc/self/exe", self)) {
        std::fprintf(stderr, "startup-bench: cannot find its own program file\n");
        return 1;
    }
    std::vector<double> lesson_ms, bare_ms, text_ms, lesson_kb, bare_kb, text_kb;
    for (int i = 0; i < runs + 1; ++i) {
        Sample lesson, bare, text;
        if (!Measure(self, "lesson", folder.path(), &lesson) || !Measure(self, "bare", folder.path(), &bare)
            || !Measure(self, "text", folder.path(), &text)) {
            std::fprintf(stderr, "startup-bench: a run failed\n");
            return 1;
        }
        if (i == 0)
            continue; // the first pair only warms the caches
        lesson_ms.push_back(lesson.ms);
        bare_ms.push_back(bare.ms);
        text_ms.push_back(text.ms);
        lesson_kb.push_back(double(lesson.max_rss_kb));
        bare_kb.push_back(double(bare.max_rss_kb));
        text_kb.push_back(double(text.max_rss_kb));
    }
    const double lm = Median(lesson_ms), bm = Median(bare_ms), lk = Median(lesson_kb), bk = Median(bare_kb);
    std::printf("runs: %d of each, medians\n", runs);
    std::printf("start-up to first paint: lesson %.1f ms, bare window %.1f ms, ratio %.2f\n", lm, bm, lm / bm);
    std::printf("peak memory:             lesson %.0f KiB, bare window %.0f KiB, ratio %.2f\n", lk, bk, lk / bk);
    std::printf("for scale, a main window with a menu and one text field: %.1f ms, %.0f KiB\n", Median(text_ms),
                Median(text_kb));
    return 0;
}
