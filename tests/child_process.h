#pragma once
// Running a piece of a test in a forked child whose process alone is changed
// (a lower file-size limit, another user), so that writes really fail as they
// would on a full disk or in a folder the student may not write in.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `action` in a child after `prepare` and brings back the texts it
// returns. Empty when the child could not do its part (`prepare` returned
// false, or the child failed).
inline QStringList Run_In_Child(const std::function<bool()> &prepare, const std::function<QStringList()> &action)
{
    int fds[2];
    if (pipe(fds) != 0)
        qFatal("no pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (!prepare())
            _exit(3);
        const QByteArray message = action().join(QLatin1Char('\0')).toUtf8();
        if (write(fds[1], message.constData(), size_t(message.size())) != message.size())
            _exit(1);
        _exit(0);
    }
    close(fds[1]);
    QByteArray message;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || message.isEmpty())
        return {};
    return QString::fromUtf8(message).split(QLatin1Char('\0'));
}

// Writes beyond `limit` bytes raise SIGXFSZ, which ends a process that has
// not chosen to ignore it, as `ulimit -f` does to a program.
inline bool Lower_File_Size_Limit(rlim_t limit)
{
    const rlimit rl{limit, limit};
    return setrlimit(RLIMIT_FSIZE, &rl) == 0;
}

// Writes beyond `limit` bytes fail with "file too large" instead of killing
// the process.
inline bool File_Size_Limit(rlim_t limit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    return Lower_File_Size_Limit(limit);
}

// Root writes in any folder, so as root the child becomes the unprivileged
// user "nobody", whom a read-only folder refuses as it refuses a student.
inline bool As_Unprivileged()
{
    if (geteuid() != 0)
        return true;
    constexpr uid_t nobody = 65534;
    return setgid(nobody) == 0 && setuid(nobody) == 0;
}

// Whether every folder on the way to `path` lets any user pass through.
inline bool Everyone_Passes(const QString &path)
{
    QString folder = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    for (;;) {
        struct stat st;
        if (stat(QFile::encodeName(folder).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return false;
        if (folder == QLatin1String("/"))
            return true;
        folder = QFileInfo(folder).path();
    }
}

// Where a test whose child gives up root keeps its files: "nobody" must
// reach them. The tests' own temporary folder lies in the build tree, which
// may be in a private home (/root is 0700); the system's /tmp is open to
// every user. A template for QTemporaryDir; empty when, as root, there is no
// such place.
inline QString Folder_Template_For_Unprivileged()
{
    const QString name = QStringLiteral("/lesson-test-XXXXXX");
    if (geteuid() != 0)
        return QDir::tempPath() + name;
    for (const QString &base : {QDir::tempPath(), QStringLiteral("/tmp")})
        if (Everyone_Passes(base))
            return base + name;
    return {};
}

inline const char *const No_Folder_For_Unprivileged =
    "the test runs as root, and neither its temporary folder nor /tmp can be reached by the user nobody";

// What a program run by Run_Program printed and how it ended.
struct Program_Run
{
    bool finished = false; // false when it did not start, or did not end within a minute (`err` says which)
    bool exited = false;   // false when a signal ended it
    int code = -1;
    QString out;
    QString err;
};

// Runs `program` in `folder` with `input` on its standard input, and
// `prepare` run in its forked child before the program starts (a lower
// file-size limit, another user). The signals are the program's own to set:
// SIGXFSZ starts at its default.
inline Program_Run Run_Program(const QString &program, const QStringList &args, const QString &folder,
                               const std::function<bool()> &prepare = {}, const QByteArray &input = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setChildProcessModifier([prepare] {
        std::signal(SIGXFSZ, SIG_DFL);
        if (prepare && !prepare())
            _exit(3);
    });
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    Program_Run run;
    run.finished = process.waitForFinished(60000);
    run.exited = process.exitStatus() == QProcess::NormalExit;
    run.code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    if (!run.finished)
        run.err += QStringLiteral("%1 did not finish: %2\n").arg(program, process.errorString());
    return run;
}
