/*
 * Builds a private PostgreSQL server in a temporary folder by running the server's command-line
 * programs as child processes. The constructor finds the programs, settles which user runs them,
 * then calls initdb and pg_ctl through runTool(). The first step to fail leaves its reason in why_
 * and ends construction with running_ false. After that, location() gives clients the address, and
 * stop() and start() act on the same data folder.
 */
#include "PgOwnCluster.h"

#include <pwd.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

namespace testing_support {

// Samples noon UTC in mid-January and mid-July, so a zone at UTC-11 for only half the year is
// caught too. Offsets are in seconds: -11 * 3600 is -39600.
QString PgOwnCluster::serverZoneApart() {
    const QTimeZone local = QTimeZone::systemTimeZone();
    const int year = QDate::currentDate().year();
    for (const int month : {1, 7}) {
        if (local.offsetFromUtc(QDateTime(QDate(year, month, 15), QTime(12, 0), Qt::UTC)) ==
            -11 * 3600) {
            return QStringLiteral("Pacific/Kiritimati");
        }
    }
    return QStringLiteral("Pacific/Pago_Pago");
}

PgOwnCluster::PgOwnCluster(const QMap<QString, QString>& environment)
    : environment_(environment), zone_(serverZoneApart()) {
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
        // initdb will run as postgres and must create the data folder inside this one, so the
        // ownership changes first.
        if (postgres == nullptr || ::chown(QFile::encodeName(dir_.path()).constData(),
                                           postgres->pw_uid, postgres->pw_gid) != 0) {
            why_ = QStringLiteral("no postgres user to run the server as");
            return;
        }
        user_ = QStringLiteral("postgres");
    } else {
        const passwd* me = ::getpwuid(::geteuid());
        // The name becomes the cluster's superuser through initdb's -U and the user in location(),
        // so the fallback works without a matching system account.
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

// The members are destroyed after this body, so the server is down before dir_ removes its files.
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
    // A folder as host makes libpq use a Unix socket; the port then only picks the socket's file
    // name there, so other servers on 5432 don't clash.
    query.addQueryItem(QStringLiteral("host"), dir_.path());
    query.addQueryItem(QStringLiteral("port"), QStringLiteral("5432"));
    url.setQuery(query);
    return url.toString();
}

bool PgOwnCluster::start() {
    // Its own socket folder and no network, its time zone; durable commits (the default) and
    // nothing else.
    const bool ok = runTool(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-l"),
         dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-o"),
         QStringLiteral("-k %1 -c listen_addresses= -c max_connections=20 -c fsync=off "
                        "-c timezone=%2 -c log_timezone=%2")
             .arg(dir_.path(), zone_),
         QStringLiteral("start")});
    // Once true it stays true, through stop() and a failed restart, so the destructor still tries
    // to stop the server.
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
    // The server's own variables are set by env, as root under runuser alike.
    QStringList command{QStringLiteral("env")};
    // With A=1 in environment_, the command becomes "env A=1 <bin_>/pg_ctl ...", and as root
    // "runuser -u postgres -- env A=1 ...".
    for (auto it = environment_.cbegin(); it != environment_.cend(); ++it) {
        command << it.key() + QLatin1Char('=') + it.value();
    }
    command << QDir(bin_).filePath(tool);
    if (asPostgres_) {
        command =
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} +
            command;
        process.start(QStringLiteral("runuser"), command + arguments);
    } else {
        process.start(command.takeFirst(), command + arguments);
    }
    // A tool that can't start, runs past two minutes, crashes or exits non-zero counts as failed;
    // why_ then holds its name and merged output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        why_ = tool + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    return true;
}

}  // namespace testing_support
