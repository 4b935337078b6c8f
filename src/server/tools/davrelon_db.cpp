// davrelon-db: creates the hospital's databases with demo data, or brings databases made by an
// earlier version of the program up to this one.
//
//   davrelon-db create <sqlite-folder | postgresql://uri> [--admissions N] [--seed N] [--force]
//   davrelon-db upgrade <sqlite-folder | postgresql://uri>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <unistd.h>

#include "data/Db.h"
#include "data/DbError.h"
#include "server/DemoData.h"
#include "server/DemoDatabase.h"
#include "server/Schema.h"
#include "server/Statistics.h"

namespace {

// The stream is buffered and lives until the program ends, so a line that must be seen before long
// work needs a flush. What is still held is written when the static is destroyed at exit.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// Errors go to stderr so that a redirected report on stdout holds no failure text.
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// Shown for --help, for a bare command and after each UsageError. The number ranges are enforced
// in parse, but the default of 300 is only quoted here: without --admissions, parse leaves the
// value that server::DemoOptions starts with.
const char* const kUsage =
    "Usage: davrelon-db create <sqlite-folder | postgresql://uri> [--admissions N] [--seed N] "
    "[--force]\n"
    "       davrelon-db upgrade <sqlite-folder | postgresql://uri>\n"
    "\n"
    "Creates the seven hospital databases (Davrelon, Patient_Data, Billing, Build_File,\n"
    "Password, Station, Inventory) and fills them with demo data.\n"
    "  <sqlite-folder>    a folder for the SQLite files (made when missing)\n"
    "  postgresql://uri   a PostgreSQL database; each hospital database becomes a schema\n"
    "  --admissions N     in-patient admissions to make (default 300; out-patient visits,\n"
    "                     direct-filer claims and persons follow from it)\n"
    "  --seed N           another seed gives other (but again repeatable) data\n"
    "  --force            replace the hospital databases that are already there\n"
    "\n"
    "upgrade adds to existing hospital databases the tables (with the rows they start with),\n"
    "columns and indexes that this version of the program has and they lack; their rows stay\n"
    "as they are. The program does the same when it starts. Both create and upgrade then\n"
    "gather the planner's statistics.\n";

// A failure the user can act on: printed as it is.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A command line that cannot be used: printed with the usage.
struct UsageError : Failure {
    using Failure::Failure;
};

// What parse hands to run. Only create reads options and force, and the day the data is made for
// is not set here but in run.
struct Arguments {
    bool upgrade = false;
    QString location;
    server::DemoOptions options;
    bool force = false;
};

// Checks the whole command line before any database is touched, and throws UsageError at the first
// thing it cannot use. The program name must already be gone, so that args[0] is the command and
// args[1] the location.
Arguments parse(const QStringList& args) {
    if (args.isEmpty() ||
        (args[0] != QLatin1String("create") && args[0] != QLatin1String("upgrade"))) {
        throw UsageError("the first argument must be \"create\" or \"upgrade\"");
    }
    if (args.size() < 2) {
        throw UsageError("the database location is missing");
    }
    Arguments a;
    a.upgrade = args[0] == QLatin1String("upgrade");
    a.location = args[1];
    // In "create --force" the option stands where the location belongs. Without this check it
    // would be taken as a folder of that name.
    if (a.location.startsWith(QLatin1String("--"))) {
        throw UsageError("the database location is missing");
    }
    // Upgrade takes no options, so even --force is refused here and is not silently ignored.
    if (a.upgrade && args.size() > 2) {
        throw UsageError(QStringLiteral("unknown argument \"%1\"").arg(args[2]).toStdString());
    }
    // Options may come in any order, and when one is repeated the last value counts.
    for (int i = 2; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--force")) {
            a.force = true;
        } else if (arg == QLatin1String("--admissions") || arg == QLatin1String("--seed")) {
            if (i + 1 >= args.size()) {
                throw UsageError(QStringLiteral("%1 needs a number").arg(arg).toStdString());
            }
            bool ok = false;
            // The index moves on to the value, so the loop does not read it again as an option.
            // Reading 64 bits lets a number too large for the target type, such as 4294967296 for
            // the seed, be compared and refused before the cast. Text that is not a whole number,
            // such as "12x", clears ok.
            const qlonglong n = args[++i].toLongLong(&ok);
            if (arg == QLatin1String("--admissions")) {
                if (!ok || n < 1 || n > 5000000) {
                    throw UsageError("--admissions needs a whole number from 1 to 5000000");
                }
                a.options.admissions = static_cast<int>(n);
            } else {
                // 4294967295 is the largest quint32, so the cast below loses nothing.
                if (!ok || n < 0 || n > 4294967295LL) {
                    throw UsageError("--seed needs a whole number from 0 to 4294967295");
                }
                a.options.seed = static_cast<quint32>(n);
            }
        } else {
            throw UsageError(QStringLiteral("unknown argument \"%1\"").arg(arg).toStdString());
        }
    }
    return a;
}

// Gives the files of the hospital set that exist in the folder. prepareSqlite uses the one list
// both to decide whether the folder is occupied and to clear it, so a file not named here neither
// blocks create nor gets removed.
QStringList sqliteFiles(const QDir& dir) {
    QStringList files;
    QStringList names;
    for (const QString& name : data::Db::databaseNames()) {
        names << name + QStringLiteral(".db");
    }
    names << data::Db::commitFileName();
    for (const QString& name : names) {
        // SQLite keeps a database's log, shared memory and rollback journal beside it under these
        // suffixes, for instance "Davrelon.db-wal". They must go with their database, since SQLite
        // would take a leftover one as belonging to a new file of the same name. The empty suffix
        // is the database itself.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const QString file = dir.absoluteFilePath(name + QString::fromLatin1(suffix));
            if (QFile::exists(file)) {
                files << file;
            }
        }
    }
    // A super-journal left by a crash belongs to the set as well.
    for (const QString& left :
         dir.entryList({data::Db::commitFileName() + QStringLiteral("-mj*")}, QDir::Files)) {
        files << dir.absoluteFilePath(left);
    }
    return files;
}

// Makes the folder ready: refuses one that holds hospital databases unless forced, then
// removes them.
void prepareSqlite(const QString& folder, bool force) {
    const QDir dir(folder);
    if (dir.exists()) {
        const QStringList files = sqliteFiles(dir);
        // The refusal comes before the first removal, so without --force the folder stays as it
        // was.
        if (!files.isEmpty() && !force) {
            throw Failure(QStringLiteral("%1 already holds hospital databases (%2); use --force "
                                         "to replace them")
                              .arg(QDir::toNativeSeparators(dir.absolutePath()),
                                   QFileInfo(files.first()).fileName())
                              .toStdString());
        }
        for (const QString& file : files) {
            if (!QFile::remove(file)) {
                throw Failure(QStringLiteral("cannot remove %1")
                                  .arg(QDir::toNativeSeparators(file))
                                  .toStdString());
            }
        }
    } else if (!QDir().mkpath(folder)) {
        // A path that names an ordinary file also ends here: QDir does not count it as an existing
        // folder, and mkpath cannot make one in its place.
        throw Failure(QStringLiteral("cannot create the folder %1")
                          .arg(QDir::toNativeSeparators(folder))
                          .toStdString());
    }
}

// Opens the PostgreSQL database, creating it on the same server when it does not exist.
std::unique_ptr<data::Db> openPostgres(const QString& uri) {
    // Connecting comes first, and only the error of a missing database leads on to creating it.
    // Other errors, such as a refused password, reach main unchanged.
    try {
        return std::make_unique<data::Db>(uri);
    } catch (const data::DbError& e) {
        if (!e.description().contains(QLatin1String("does not exist"))) {
            throw;
        }
        QUrl url(uri);
        // The path of the URI starts with a slash: "/demo" gives "demo".
        const QString name = url.path().mid(1);
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // CREATE DATABASE takes no bound parameter for the name, so it becomes part of the SQL
        // text. Only letters, digits and underscores pass, with no digit first. An empty name
        // fails too, and the first connection error is then reported.
        if (!identifier.match(name).hasMatch()) {
            throw;
        }
        // A database can only be created over a connection to another one. The rest of the URI,
        // such as host and user, stays the same.
        url.setPath(QStringLiteral("/postgres"));
        {
            data::Db server(url.toString());
            // PostgreSQL refuses CREATE DATABASE inside a transaction block, so this runs without
            // a data::Transaction. The enclosing block closes this connection before the new
            // database is opened.
            server.execute(QStringLiteral("CREATE DATABASE %1").arg(name));
        }
        out() << "Created the PostgreSQL database " << name << ".\n";
        return std::make_unique<data::Db>(uri);
    }
}

// The PostgreSQL counterpart of prepareSqlite: refuses a database that holds any of the hospital
// schemas unless forced, then drops those found. Other schemas are left alone.
void preparePostgres(data::Db& db, bool force) {
    QStringList present;
    for (const QString& name : data::Db::databaseNames()) {
        // PostgreSQL folds unquoted names to lower case, so the schema written as Patient_Data is
        // listed as patient_data. The unquoted name in the DROP below is folded the same way.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE "
                                     "schema_name = ?"),
                      {name.toLower()})
                .toInt() > 0) {
            present << name;
        }
    }
    if (present.isEmpty()) {
        return;
    }
    if (!force) {
        throw Failure(QStringLiteral("the database already holds the hospital databases (%1); "
                                     "use --force to replace them")
                          .arg(present.join(QStringLiteral(", ")))
                          .toStdString());
    }
    // PostgreSQL can drop schemas inside a transaction, so the old ones disappear together at the
    // commit and not one by one.
    data::Transaction tx(db);
    for (const QString& name : present) {
        // Without CASCADE, PostgreSQL refuses to drop a schema that still has tables.
        db.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name));
    }
    tx.commit();
}

void printLogins() {
    out() << "\nDemo logins (employee ID / password / department):\n";
    for (const server::DemoAccount& a : server::demoAccounts()) {
        out() << QStringLiteral("  %1 / %2 / %3  %4 %5, %6\n")
                     .arg(a.employeeId.leftJustified(5), a.password.leftJustified(7),
                          a.departmentId.leftJustified(3), a.firstName, a.lastName, a.role);
    }
}

// An amount of centavos as the windows show it: "12,345.60".
QString pesos(qint64 centavos) {
    // The English locale keeps the comma and point the same on every machine: 1234560 centavos
    // gives "12,345.60".
    return QLocale(QLocale::English).toString(double(centavos) / 100.0, 'f', 2);
}

// The insurer's receipts of the demo's day with money left and the claims each pays (Payment
// Entry's receipt list shows the same receipts; their cashier's note names the claims).
void printOpenReceipts(const std::vector<server::DemoOpenReceipt>& receipts) {
    if (receipts.empty()) {
        return;
    }
    out() << "\nInsurer receipts with money left, dated today (the supervisor posts them in "
             "Payment Entry or Batch Payment Entry):\n";
    for (const server::DemoOpenReceipt& r : receipts) {
        out() << QStringLiteral("  %1 %2  %3\n")
                     .arg(r.number.leftJustified(10), pesos(r.amount).rightJustified(12),
                          r.account);
        // Amounts are compared in whole centavos before formatting. A part of 150000 of a claim of
        // 200000 prints "pays 1,500.00" and ends with ", of the claim's 2,000.00"; equal amounts
        // end with ", the whole claim".
        for (const server::DemoReceiptClaim& c : r.claims) {
            out() << QStringLiteral("      pays %1 of admission %2 (%3)%4\n")
                         .arg(pesos(c.part), c.idNum, c.patient,
                              c.part == c.whole
                                  ? QStringLiteral(", the whole claim")
                                  : QStringLiteral(", of the claim's %1").arg(pesos(c.whole)));
        }
    }
}

// Upgrades the hospital databases at the location; an SQLite folder must already hold them (an
// empty folder would otherwise get empty files).
int upgrade(const QString& location) {
    // Davrelon.db stands for the whole set in the check below. A PostgreSQL location is not
    // checked here and goes straight to the connection.
    const bool postgres = data::Db::isPostgresLocation(location);
    if (!postgres &&
        !QFile::exists(QDir(location).absoluteFilePath(QStringLiteral("Davrelon.db")))) {
        throw Failure(QStringLiteral("%1 holds no hospital databases")
                          .arg(QDir::toNativeSeparators(QDir(location).absolutePath()))
                          .toStdString());
    }
    data::Db db(location, data::Db::Files::Existing);
    const server::SchemaChanges changes = server::upgradeSchema(db);
    for (const QString& line : changes.lines()) {
        out() << line << "\n";
    }
    if (changes.isEmpty()) {
        out() << "The hospital databases have every table, column and index of this version.\n";
    }
    out() << "Gathering the planner's statistics...\n";
    // Flushed so that the line is on screen while the statistics are gathered. They are gathered
    // even when the schema needed no change.
    out().flush();
    server::gatherStatistics(db);
    out() << "The hospital databases are up to date.\n";
    return 0;
}

// Carries out one command: upgrade returns early, while create prepares the target, fills it and
// then reports. Failures leave as exceptions, so a return means success.
int run(const QStringList& args) {
    const Arguments a = parse(args);
    if (a.upgrade) {
        return upgrade(a.location);
    }
    // A copy, because the day and the progress callback are added to what the command line gave.
    server::DemoOptions options = a.options;
    options.today = QDate::currentDate();
    const bool postgres = data::Db::isPostgresLocation(a.location);
    std::unique_ptr<data::Db> db;
    // The order differs by kind. PostgreSQL schemas are dropped through the open connection, while
    // SQLite files must be removed before a Db opens the folder.
    if (postgres) {
        db = openPostgres(a.location);
        preparePostgres(*db, a.force);
    } else {
        prepareSqlite(a.location, a.force);
        db = std::make_unique<data::Db>(a.location);
    }
    // Started after the target is prepared, so the time reported leaves out the removal of old
    // data.
    QElapsedTimer timer;
    timer.start();
    // When the output goes to a file or a pipe, no progress callback is set and the report has
    // only the step lines.
    if (isatty(fileno(stdout)) != 0) {
        // On a terminal, a line for each tenth made.
        options.progress = [&timer](int percent) {
            out() << QStringLiteral("  %1% made (%2 s)\n")
                         .arg(percent)
                         .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
            out().flush();
        };
    }
    // The callback announces each step, and its flush brings the line out before the step's work
    // holds up the output. It and the progress callback refer to locals of run, which outlive this
    // call.
    const server::DemoSummary sum =
        server::createDemoDatabase(*db, options, [&options](server::DemoStep step) {
            switch (step) {
                case server::DemoStep::Schema:
                    out() << "Creating the schema...\n";
                    break;
                case server::DemoStep::Data:
                    out() << "Loading demo data (" << options.admissions << " admissions)...\n";
                    break;
                case server::DemoStep::Indexes:
                    out() << "Building the indexes...\n";
                    break;
                case server::DemoStep::Statistics:
                    out() << "Gathering the planner's statistics...\n";
                    break;
            }
            out().flush();
        });
    // Each arg call fills the lowest-numbered marker left, so the calls must stay in the order of
    // the markers.
    out() << QStringLiteral(
                 "Done in %1 s: %2 persons, %3 admissions, %4 out-patient visits, %5 direct-filer "
                 "claims, %6 claims entered (%7 computed), %8 rows.\n")
                 .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                 .arg(sum.persons)
                 .arg(sum.inPatients)
                 .arg(sum.outPatients)
                 .arg(sum.directFilers)
                 .arg(sum.claims)
                 .arg(sum.computed)
                 .arg(sum.rows);
    // A PostgreSQL URI may carry a password, which is left out so that it does not end up on the
    // screen or in a saved log.
    out() << "Database: "
          << (postgres ? QUrl(a.location).toString(QUrl::RemovePassword)
                       : QDir::toNativeSeparators(QDir(a.location).absolutePath()))
          << "\n";
    printLogins();
    printOpenReceipts(sum.openReceipts);
    return 0;
}

}  // namespace

// Returns 0 on success or when help is asked for, and 1 on any failure. A bare command counts as a
// failure, so its usage goes to stderr.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // The program's settings (the cipher key among them) are read as the program reads them.
    QCoreApplication::setOrganizationName(QStringLiteral("KORVAN"));
    QCoreApplication::setApplicationName(QStringLiteral("DAVRELON"));
    QStringList args = QCoreApplication::arguments();
    // Drops the program name, so that the command becomes args[0] as parse expects.
    args.removeFirst();
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) ||
        args.contains(QStringLiteral("-h"))) {
        (args.isEmpty() ? err() : out()) << kUsage;
        return args.isEmpty() ? 1 : 0;
    }
    // UsageError derives from Failure, and Failure from std::runtime_error, so the handlers must
    // run from the narrowest to the widest. With Failure first, a bad command line would be
    // reported without the usage.
    try {
        return run(args);
    } catch (const UsageError& e) {
        err() << "davrelon-db: " << e.what() << "\n\n" << kUsage;
    } catch (const Failure& e) {
        err() << "davrelon-db: " << e.what() << "\n";
    } catch (const data::DbError& e) {
        err() << "davrelon-db: database error: " << e.description() << "\n";
    } catch (const std::exception& e) {
        err() << "davrelon-db: " << e.what() << "\n";
    }
    return 1;
}
