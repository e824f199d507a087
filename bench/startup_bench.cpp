// startup-bench: how long the lesson player takes from process start to its
// first painted main window, and how much memory it peaks at, against the
// same measures for its floor: a plain Qt program that draws the same first
// screen (same_screen.h). For scale it also measures a bare Qt main window and
// a main window with a menu and one text field; and the player opening lesson
// files: the project's lesson, and a lesson at the format's limits generated
// at build time. All run offscreen, in turns.
//
//   startup-bench [RUNS]      measure (default 15 runs of each)
//   startup-bench lesson      one start of the lesson player with its built-in lesson
//   startup-bench file FILE   one start of the lesson player with a lesson file
//   startup-bench screen      one start of the same-first-screen floor
//   startup-bench bare        one start of a bare main window
//   startup-bench text        one start of a main window with a menu and a text field
//   startup-bench prepare DIR [FILE]  writes the default configuration of the
//                             built-in lesson (or of FILE's lesson) into DIR
#include "app/program.h"
#include "same_screen.h"
#include "lesson/content_store.h"
#include "lesson/config_file.h"
#include "lesson/lesson_file.h"
#include "lesson/store_views.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include <fcntl.h>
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

// One start, as main() runs it: a lesson file is opened and checked first.
int Run_Once(int argc, char **argv, const QString &mode, const QString &file)
{
    QApplication app(argc, argv);
    First_Paint watcher;
    const auto shown = [&](QWidget &window) { window.installEventFilter(&watcher); };
    if (mode == QLatin1String("lesson"))
        return Run_Lesson_Player(app, shown);
    if (mode == QLatin1String("file")) {
        ContentStore lesson;
        if (const Lesson_File_Result opened = Open_Lesson_File(file, &lesson); !opened) {
            std::fprintf(stderr, "startup-bench: %s\n", qPrintable(opened.error));
            return 1;
        }
        return Run_Lesson_Player(app, shown, Lesson_Folder_Choice::Current, &lesson);
    }
    if (mode == QLatin1String("screen"))
        return Run_Same_Screen(app, shown);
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

// The built-in lesson, or the lesson in `file`.
bool Load_Lesson(const QString &file, ContentStore *store, QString *error)
{
    if (!file.isEmpty()) {
        const Lesson_File_Result opened = Open_Lesson_File(file, store);
        *error = opened.error;
        return bool(opened);
    }
    QFile packed(QStringLiteral(":/lesson.pack"));
    return packed.open(QIODevice::ReadOnly) && ContentStore::Unpack(packed.readAll(), store, error);
}

// The lesson starts with its default configuration, as a teacher sets it up,
// so that no message box stands before the first paint.
int Prepare(int argc, char **argv, const QString &folder, const QString &lesson_file)
{
    QCoreApplication app(argc, argv);
    ContentStore store;
    QString error;
    Config_Contents config;
    if (!Load_Lesson(lesson_file, &store, &error) || !Default_Config(store, &config, &error)) {
        std::fprintf(stderr, "startup-bench: cannot prepare the lesson: %s\n", qPrintable(error));
        return 1;
    }
    QFile file(QDir(folder).filePath(Lesson_Base_Name(store) + QStringLiteral(".VFG")));
    if (!file.open(QIODevice::WriteOnly) || file.write(To_Bytes(config)) != Config_File_Size) {
        std::fprintf(stderr, "startup-bench: cannot write the configuration\n");
        return 1;
    }
    return 0;
}

// The bytes of the pictures in a lesson file that its first screen does not
// show (all but the topic's).
qint64 Pictures_Not_Shown(const QString &lesson_file)
{
    ContentStore store;
    QString error;
    if (!Load_Lesson(lesson_file, &store, &error))
        return 0;
    const int topic = Point_Image_Number(store, 0);
    qint64 bytes = 0;
    for (int n = 1; n <= 99; ++n)
        if (n != topic)
            bytes += Illustration(store, n).data.size();
    return bytes;
}

struct Sample
{
    double ms = 0;
    long max_rss_kb = 0;
};

// Starts PROGRAM with ARGS in FOLDER and waits for it. With a sample, the
// child prints the moment of its first paint on standard output; its
// messages are dropped so that they do not disturb the timing.
bool Run_Child(const char *program, const std::vector<const char *> &args, const QString &folder, Sample *sample)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return false;
    const double start = Now_Ms();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[0]);
        const int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0)
            dup2(null_fd, STDERR_FILENO);
        if (chdir(QFile::encodeName(folder).constData()) != 0)
            _exit(3);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<const char *> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(nullptr);
        execv(program, const_cast<char *const *>(argv.data()));
        _exit(127);
    }
    close(pipe_fds[1]);
    char buffer[64] = {};
    ssize_t got = 0;
    while (got < ssize_t(sizeof buffer - 1)) {
        const ssize_t n = read(pipe_fds[0], buffer + got, sizeof buffer - 1 - got);
        if (n <= 0)
            break;
        got += n;
    }
    close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || (sample && got <= 0)) {
        std::fprintf(stderr, "startup-bench: %s %s ended with status %d\n", program, args.empty() ? "" : args[0], status);
        return false;
    }
    if (sample) {
        sample->ms = std::atof(buffer) - start;
        sample->max_rss_kb = usage.ru_maxrss;
    }
    return true;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Series
{
    const char *name;
    std::vector<const char *> args;
    const QString *folder;
    std::vector<double> ms, kb;
    double Ms() const { return Median(ms); }
    double Kb() const { return Median(kb); }
};

long File_Size(const QString &path)
{
    return long(QFileInfo(path).size());
}

// The packer's time on a lesson, median of RUNS runs.
double Packer_Ms(const QString &lesson, const QString &folder, int runs)
{
    const QByteArray source = QFile::encodeName(lesson);
    const QByteArray target = QFile::encodeName(QDir(folder).filePath(QStringLiteral("packed")));
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double start = Now_Ms();
        if (!Run_Child(LESSON_PACK_PROGRAM, {source.constData(), target.constData()}, folder, nullptr))
            return -1;
        ms.push_back(Now_Ms() - start);
    }
    return Median(ms);
}

// The instructions one start takes, from process start to the end after its
// first paint, counted by callgrind (0 when valgrind is not installed or the
// run failed). Slow: a run under valgrind takes seconds.
long long Instructions(const char *program, const std::vector<const char *> &args, const QString &folder)
{
    QByteArray command = "cd '" + QFile::encodeName(folder) + "' && QT_QPA_PLATFORM=offscreen "
        "valgrind --tool=callgrind --callgrind-out-file=/dev/null '" + QByteArray(program) + "'";
    for (const char *arg : args)
        command += " '" + QByteArray(arg) + "'";
    command += " 2>&1 >/dev/null";
    FILE *out = popen(command.constData(), "r");
    if (!out)
        return 0;
    long long collected = 0;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        const char *found = std::strstr(line, "Collected : ");
        if (found)
            collected = std::atoll(found + std::strlen("Collected : "));
    }
    return pclose(out) == 0 ? collected : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && !std::strcmp(argv[1], "prepare"))
        return Prepare(argc, argv, QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (argc > 2 && !std::strcmp(argv[1], "file"))
        return Run_Once(argc, argv, QStringLiteral("file"), QString::fromLocal8Bit(argv[2]));
    if (argc > 1
        && (!std::strcmp(argv[1], "lesson") || !std::strcmp(argv[1], "screen") || !std::strcmp(argv[1], "bare")
            || !std::strcmp(argv[1], "text")))
        return Run_Once(argc, argv, QString::fromLatin1(argv[1]), QString());
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    // The children start in the lesson folders, so they need full paths.
    char self[4096] = {};
    if (!realpath("/proc/self/exe", self)) {
        std::fprintf(stderr, "startup-bench: cannot find its own program file\n");
        return 1;
    }
    const char *lesson_file = LESSON_PACK_FILE, *large_file = LARGE_LESSON_FILE;
    QTemporaryDir folder_dir, large_folder_dir;
    const QString folder = folder_dir.path(), large_folder = large_folder_dir.path();
    const QByteArray folder_arg = QFile::encodeName(folder), large_arg = QFile::encodeName(large_folder);
    if (!Run_Child(self, {"prepare", folder_arg.constData()}, folder, nullptr)
        || !Run_Child(self, {"prepare", large_arg.constData(), large_file}, large_folder, nullptr))
        return 1;

    std::vector<Series> series = {
        {"lesson", {"lesson"}, &folder, {}, {}},
        {"same screen", {"screen"}, &folder, {}, {}},
        {"bare window", {"bare"}, &folder, {}, {}},
        {"menu and text", {"text"}, &folder, {}, {}},
        {"lesson file", {"file", lesson_file}, &folder, {}, {}},
        {"large lesson", {"file", large_file}, &large_folder, {}, {}},
    };
    for (int i = 0; i < runs + 1; ++i) {
        for (Series &s : series) {
            Sample sample;
            if (!Run_Child(self, s.args, *s.folder, &sample)) {
                std::fprintf(stderr, "startup-bench: a run failed\n");
                return 1;
            }
            if (i == 0)
                continue; // the first round only warms the caches
            s.ms.push_back(sample.ms);
            s.kb.push_back(double(sample.max_rss_kb));
        }
    }
    const Series &lesson = series[0], &screen = series[1], &bare = series[2], &file = series[4], &big = series[5];
    std::printf("runs: %d of each, in turns, medians\n", runs);
    std::printf("%-15s %9s %10s   %s\n", "", "ms", "KiB", "time and memory against the same screen");
    for (const Series &s : series)
        std::printf("%-15s %9.1f %10.0f   %.2f  %.2f\n", s.name, s.Ms(), s.Kb(), s.Ms() / screen.Ms(), s.Kb() / screen.Kb());
    std::printf("lesson against the bare window: %.2f time, %.2f memory\n", lesson.Ms() / bare.Ms(), lesson.Kb() / bare.Kb());
    std::printf("large lesson against the lesson file: %.3f time, %.3f memory\n", big.Ms() / file.Ms(), big.Kb() / file.Kb());
    std::printf("large lesson's memory: %+.0f KiB over the lesson file; the pictures it does not show: %.0f KiB\n",
                big.Kb() - file.Kb(), Pictures_Not_Shown(QString::fromLocal8Bit(large_file)) / 1024.0);
    std::printf("lesson files: the lesson %ld bytes, the large lesson %ld bytes\n", File_Size(QString::fromLocal8Bit(lesson_file)),
                File_Size(QString::fromLocal8Bit(large_file)));
    // Instructions are the steadier measure on a shared machine: one run each.
    if (std::system("valgrind --version >/dev/null 2>&1") == 0) {
        const long long lesson_ir = Instructions(self, {"lesson"}, folder);
        const long long screen_ir = Instructions(self, {"screen"}, folder);
        const long long file_ir = Instructions(self, {"file", lesson_file}, folder);
        const long long large_ir = Instructions(self, {"file", large_file}, large_folder);
        if (lesson_ir > 0 && screen_ir > 0 && file_ir > 0 && large_ir > 0) {
            std::printf("instructions (callgrind, one run): lesson %.1f M, same screen %.1f M, lesson file %.1f M, "
                        "large lesson %.1f M\n",
                        lesson_ir / 1e6, screen_ir / 1e6, file_ir / 1e6, large_ir / 1e6);
            std::printf("large lesson against the lesson file: %.3f instructions, %.3f time\n", double(large_ir) / file_ir,
                        big.Ms() / file.Ms());
            std::printf("lesson against the same screen: %.3f instructions\n", double(lesson_ir) / screen_ir);
        } else {
            std::printf("instructions: a run under callgrind failed\n");
        }
    } else {
        std::printf("instructions: valgrind is not installed (apt-get install valgrind)\n");
    }
    const int pack_runs = std::max(3, runs / 4);
    std::printf("packer: the lesson %.1f ms, the large lesson %.1f ms (median of %d)\n",
                Packer_Ms(QStringLiteral(LESSON_SOURCE_DIR), folder, pack_runs),
                Packer_Ms(QStringLiteral(LARGE_LESSON_DIR), large_folder, pack_runs), pack_runs);
    return 0;
}
