#pragma once

#include <QDateTime>
#include <QMap>
#include <QProcess>
#include <QString>
#include <functional>
#include <string>

namespace testing_support {

// This test program started again in a process of its own, running one test (its gtest filter)
// with the given environment added: for what only another process shows (a crash, a second
// workstation).
class TestChild {
  public:
    TestChild(const QString& test, const QMap<QString, QString>& environment);
    ~TestChild();
    TestChild(const TestChild&) = delete;
    TestChild& operator=(const TestChild&) = delete;

    // Waits for the end (a minute at most unless given, then kills it): the exit code, -1 when
    // it did not end normally.
    int finish(int waitMs = 60000);
    // What it wrote on its standard output, and both outputs for a failure's message.
    const QString& output() const { return out_; }
    const std::string& everything() const { return all_; }

  private:
    QProcess process_;
    QString out_;
    std::string all_;
};

// A copy of this test process made by fork(), running one function and ending with its return
// value as exit code: a process of its own (its own file locks, ended by its own _exit or crash)
// that skips the test program's start (loading its libraries and the application), which cost a
// child started again most of its time, and seconds of it on a busy machine. For a test whose
// process has one thread and no SQLite connection open: a connection carried over a fork would
// share its lock state with the copy's own (the copy makes its own). What the copy gives its
// parent goes through report(); an exception it lets out is reported and ends it with 1.
class ForkedChild {
  public:
    explicit ForkedChild(const std::function<int()>& body);
    ~ForkedChild();
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    // Waits for the end (a minute at most, then kills it): the exit code, -1 when it did not
    // end normally.
    int finish();
    // What it reported.
    const std::string& output() const { return out_; }

    // In the copy: passes the text to the parent (written at once, nothing buffered).
    static void report(const std::string& text);
    // The threads of this process (a fork copies only the calling one).
    static int threadCount();

  private:
    int pid_ = -1;
    int fromChild_ = -1;
    std::string out_;
};

// The environment of a child whose clock reads `at` now and runs on (libfaketime preloaded, as
// scripts/test runs a day; this program's own clock may itself run ahead of the real one, by
// FAKETIME's seconds); empty, with `why` said, when libfaketime is not installed or this
// program's clock is faked otherwise than by an offset.
QMap<QString, QString> fakedClock(const QDateTime& at, QString* why);

// The word between a test and its children: a file made by one side, waited for by the other
// (20 seconds at most; false when it did not come).
void makeWordFile(const QString& path);
bool waitForWordFile(const QString& path);

}  // namespace testing_support
