/*
 * Runs test code in a second process, either by starting the test program again or by forking it,
 * and gives back its exit code and output. TestChild starts its process in the constructor and
 * collects the outputs in finish(). ForkedChild joins the two sides with a pipe: the copy writes
 * through report(), and finish() reads until the pipe closes, then reaps the copy. In both, -1
 * stands for a failed start, a timeout or a crash. The remaining functions let processes signal
 * each other through files and give a child a shifted clock.
 */
#include "TestChild.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <exception>

namespace testing_support {

TestChild::TestChild(const QString& test, const QMap<QString, QString>& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        env.insert(it.key(), it.value());
    }
    // Set after the caller's entries, so the child needs no display whatever they hold.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(env);
    process_.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=") + test});
}

TestChild::~TestChild() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

int TestChild::finish(int waitMs) {
    // A child that did not start also ends here, as does a second call, since waitForFinished is
    // false for a process already over.
    if (!process_.waitForFinished(waitMs)) {
        process_.kill();
        process_.waitForFinished();
        return -1;
    }
    out_ = QString::fromLocal8Bit(process_.readAllStandardOutput());
    all_ = (out_ + QString::fromLocal8Bit(process_.readAllStandardError())).toStdString();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

namespace {
// In a forked copy: the parent's end of its report.
int forkedReportTo = -1;
}  // namespace

ForkedChild::ForkedChild(const std::function<int()>& body) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ends[0]);
        // report() is static and finds the pipe here; in the parent this stays -1 and report()
        // does nothing.
        forkedReportTo = ends[1];
        int code = 1;
        try {
            code = body();
        } catch (const std::exception& e) {
            report(std::string("exception: ") + e.what());
        } catch (...) {
            report("unknown exception");
        }
        // Nothing of the parent's is run or flushed (its buffered output, its objects).
        ::_exit(code);
    }
    ::close(ends[1]);
    if (pid_ < 0) {
        ::close(ends[0]);
        return;
    }
    // The parent's own write end is closed by now; left open, it would keep read() from seeing the
    // end of the report.
    fromChild_ = ends[0];
}

ForkedChild::~ForkedChild() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (fromChild_ >= 0) {
        ::close(fromChild_);
    }
}

int ForkedChild::finish() {
    if (pid_ <= 0) {
        return -1;
    }
    // Its report until it ends (the pipe closes with it), a minute at most.
    QElapsedTimer waited;
    waited.start();
    char buffer[4096];
    // The pipe is drained before waitpid, since a copy with a long report would block on a full
    // pipe and not exit.
    while (fromChild_ >= 0) {
        // One minute covers the whole loop: after 45 seconds, poll waits 15000 ms at most.
        const qint64 left = 60000 - waited.elapsed();
        pollfd ready{fromChild_, POLLIN, 0};
        const int polled = left > 0 ? ::poll(&ready, 1, static_cast<int>(left)) : 0;
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            break;
        }
        const ssize_t n = ::read(fromChild_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(fromChild_);
            fromChild_ = -1;
            break;
        }
        out_.append(buffer, static_cast<size_t>(n));
    }
    // Still open means the time ran out or poll failed; the kill keeps waitpid from blocking.
    if (fromChild_ >= 0) {
        ::kill(pid_, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Keeps the destructor from signalling a process number that may since belong to another
    // process.
    pid_ = -1;
    if (fromChild_ >= 0) {
        ::close(fromChild_);
        fromChild_ = -1;
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ForkedChild::report(const std::string& text) {
    const std::string line = text + "\n";
    size_t written = 0;
    while (forkedReportTo >= 0 && written < line.size()) {
        const ssize_t n = ::write(forkedReportTo, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        // write may take only a part: 4 of 10 bytes leaves 6 to send from offset 4.
        written += static_cast<size_t>(n);
    }
}

int ForkedChild::threadCount() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

void makeWordFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

bool waitForWordFile(const QString& path) {
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(path)) {
        if (waited.elapsed() > 20000) {
            return false;
        }
        QThread::msleep(2);
    }
    return true;
}

namespace {

// libfaketime's library, empty when it is not installed.
QString fakeTimeLibrary() {
    QProcess dpkg;
    dpkg.start(QStringLiteral("dpkg"), {QStringLiteral("-L"), QStringLiteral("libfaketime")});
    dpkg.waitForFinished(30000);
    for (const QString& line : QString::fromLocal8Bit(dpkg.readAllStandardOutput()).split('\n')) {
        // Only the end of the path is compared, as the directory above it varies with the
        // machine's architecture.
        if (line.endsWith(QLatin1String("/libfaketime.so.1"))) {
            return line.trimmed();
        }
    }
    return {};
}

}  // namespace

QMap<QString, QString> fakedClock(const QDateTime& at, QString* why) {
    const QString library = fakeTimeLibrary();
    if (library.isEmpty()) {
        *why = QStringLiteral("libfaketime is not installed (scripts/setup)");
        return {};
    }
    const QString ownOffset = qEnvironmentVariable("FAKETIME");
    if (!ownOffset.isEmpty() &&
        !QRegularExpression(QStringLiteral("^[+-]?[0-9]+$")).match(ownOffset).hasMatch()) {
        *why = QStringLiteral("FAKETIME=") + ownOffset;
        return {};
    }
    // The child's offset counts from the real clock: with this program 100 seconds ahead and `at`
    // 50 seconds later on its clock, the child gets +150.
    const qint64 ahead = ownOffset.toLongLong() + QDateTime::currentDateTimeUtc().secsTo(at);
    return {{QStringLiteral("LD_PRELOAD"), library},
            {QStringLiteral("FAKETIME"), QString::asprintf("%+lld", ahead)}};
}

}  // namespace testing_support
