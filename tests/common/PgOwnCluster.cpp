#include "PgOwnCluster.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

namespace testing_support {

PgOwnCluster::PgOwnCluster() {
    bin_ = qEnvironmentVariable("DAVRELON_TEST_PG_BIN");
    if (bin_.isEmpty() || !QFile::exists(QDir(bin_).filePath(QStringLiteral("initdb")))) {
        why_ = QStringLiteral("no PostgreSQL server programs (DAVRELON_TEST_PG_BIN unset)");
        return;
    }
    if (!dir_.isValid()) {
        why_ = QStringLiteral("no temporary folder");
        return;
    }
    asPostgres_ = ::geteuid() == 0;
    if (asPostgres_) {
        // The server refuses to run as root: the folder is the postgres user's.
        const passwd* postgres = ::getpwnam("postgres");
        if (postgres == nullptr || ::chown(QFile::encodeName(dir_.path()).constData(),
                                           postgres->pw_uid, postgres->pw_gid) != 0) {
            why_ = QStringLiteral("no postgres user to run the server as");
            return;
        }
        user_ = QStringLiteral("postgres");
    } else {
        const passwd* me = ::getpwuid(::geteuid());
        user_ = me != nullptr ? QString::fromLocal8Bit(me->pw_name) : QStringLiteral("postgres");
    }
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                  user_, QStringLiteral("--auth=trust"), QStringLiteral("-E"),
                  QStringLiteral("UTF8"), QStringLiteral("--no-sync")})) {
        return;
    }
    running_ = start();
}

PgOwnCluster::~PgOwnCluster() {
    if (running_) {
        stop(QStringLiteral("immediate"));
    }
}

QString PgOwnCluster::location(const QString& database) const {
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user_);
    url.setPath(QStringLiteral("/") + database);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("host"), dir_.path());
    query.addQueryItem(QStringLiteral("port"), QStringLiteral("5432"));
    url.setQuery(query);
    return url.toString();
}

bool PgOwnCluster::start() {
    // Its own socket folder and no network; durable commits (the default) and nothing else.
    const bool ok = runTool(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-l"),
         dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-o"),
         QStringLiteral("-k %1 -c listen_addresses= -c max_connections=20 -c fsync=off")
             .arg(dir_.path()),
         QStringLiteral("start")});
    running_ = running_ || ok;
    return ok;
}

bool PgOwnCluster::stop(const QString& mode) {
    return runTool(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")),
                    QStringLiteral("-m"), mode, QStringLiteral("-w"), QStringLiteral("stop")});
}

bool PgOwnCluster::runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QDir(bin_).filePath(tool);
    if (asPostgres_) {
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                  QStringLiteral("--"), program} +
                          arguments);
    } else {
        process.start(program, arguments);
    }
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        why_ = tool + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    return true;
}

}  // namespace testing_support
