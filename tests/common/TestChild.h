#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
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

    // Waits for the end (a minute at most, then kills it): the exit code, -1 when it did not
    // end normally.
    int finish();
    // What it wrote on its standard output, and both outputs for a failure's message.
    const QString& output() const { return out_; }
    const std::string& everything() const { return all_; }

  private:
    QProcess process_;
    QString out_;
    std::string all_;
};

// The word between a test and its children: a file made by one side, waited for by the other
// (20 seconds at most; false when it did not come).
void makeWordFile(const QString& path);
bool waitForWordFile(const QString& path);

}  // namespace testing_support
