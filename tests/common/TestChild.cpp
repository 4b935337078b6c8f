#include "TestChild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace testing_support {

TestChild::TestChild(const QString& test, const QMap<QString, QString>& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        env.insert(it.key(), it.value());
    }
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

int TestChild::finish() {
    if (!process_.waitForFinished(60000)) {
        process_.kill();
        process_.waitForFinished();
        return -1;
    }
    out_ = QString::fromLocal8Bit(process_.readAllStandardOutput());
    all_ = (out_ + QString::fromLocal8Bit(process_.readAllStandardError())).toStdString();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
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

}  // namespace testing_support
