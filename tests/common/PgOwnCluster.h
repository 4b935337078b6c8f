#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

// A PostgreSQL server of the test's own, made in a temporary folder and listening on a socket of
// its own, that the test stops, starts and restarts under its connections (the shared test
// cluster's other tests, running at the same time, are not cut off). Made from the server
// programs scripts/test names in DAVRELON_TEST_PG_BIN; as root the server runs as the postgres
// user. Unlike the shared cluster it commits durably, as a hospital's server does. Stopped and
// removed with the object. Its time zone is apart from the test program's (serverZoneApart()),
// as scripts/test's cluster's is.
class PgOwnCluster {
  public:
    // `environment`: variables the server runs with besides the test program's (a faked clock).
    explicit PgOwnCluster(const QMap<QString, QString>& environment = {});
    ~PgOwnCluster();
    PgOwnCluster(const PgOwnCluster&) = delete;
    PgOwnCluster& operator=(const PgOwnCluster&) = delete;

    // False when the server could not be made (why(): the reason, for a skipped test).
    bool available() const { return running_; }
    const QString& why() const { return why_; }

    // The address of a database of the server.
    QString location(const QString& database) const;

    // "fast" ends the sessions as a restart does; "immediate" as a crash or a power cut.
    bool stop(const QString& mode = QStringLiteral("fast"));
    bool start();

    // A time zone whose offset from UTC differs from the test program's zone's at every moment
    // (summer or winter): UTC-11, or UTC+14 for a program whose zone is ever at UTC-11.
    static QString serverZoneApart();

  private:
    bool runTool(const QString& tool, const QStringList& arguments);

    QTemporaryDir dir_;
    QMap<QString, QString> environment_;
    QString zone_;
    QString bin_;
    QString user_;
    bool asPostgres_ = false;
    bool running_ = false;
    QString why_;
};

}  // namespace testing_support
