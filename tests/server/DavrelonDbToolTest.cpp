/*
 * Runs the built command-line tool as a separate process and checks its exit code, what it prints
 * on each output stream and the database files it leaves. Each test has a temporary directory of
 * its own and makes the database it needs there, so no test depends on another. The tests of a
 * successful run then open the same folder through data::Db and compare what was stored with what
 * was asked for or printed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "data/Db.h"
#include "server/DemoAvailments.h"

namespace {

struct Result {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Starts from the test program's own directory, not the working directory, so the tests can be run
// from anywhere: a test program in build/tests looks for build/davrelon-db.
QString toolPath() {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../davrelon-db");
}

Result runTool(const QStringList& args) {
    QProcess p;
    p.start(toolPath(), args);
    // Waits up to two minutes, since making a whole database can outlast QProcess's default of 30
    // seconds.
    p.waitForFinished(120000);
    // The exit code means nothing after a crash, so -1 stands for it; the tests expect 0 or 1 and
    // fail on it.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class DavrelonDbTool : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QFile::exists(toolPath())) {
            GTEST_SKIP() << "davrelon-db is not built";
        }
        // Only the path is set. The folder must not exist yet, or a first create without --force
        // could be refused.
        folder_ = dir_.filePath("demo");
    }
    // The connection lives only for the call, so this helper holds no file open when the tool runs
    // again on the folder.
    int admissions() {
        data::Db db(folder_);
        return db.scalar("SELECT COUNT(*) FROM Patient_Data.tbPatient").toInt();
    }
    QTemporaryDir dir_;
    QString folder_;
};

TEST_F(DavrelonDbTool, CreatesTheDatabaseAndPrintsTheLogins) {
    const Result r = runTool({"create", folder_, "--admissions", "15"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    for (const QString& name : data::Db::databaseNames()) {
        EXPECT_TRUE(QFile::exists(QDir(folder_).filePath(name + ".db"))) << name.toStdString();
    }
    // The admissions asked for and those of the members kept near the yearly limit.
    EXPECT_EQ(admissions(), 15 + server::demoAvailmentAdmissions());
    EXPECT_TRUE(r.output.contains("1001")) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains("clerk"));
    // Made with the planner's statistics of every file that has tables to plan.
    data::Db db(folder_);
    // sqlite_stat1 is the table SQLite's ANALYZE fills; where it never ran, the query itself
    // fails.
    for (const char* name : {"Davrelon", "Patient_Data", "Billing"}) {
        EXPECT_GT(
            db.scalar(
                  QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_stat1").arg(QLatin1String(name)))
                .toInt(),
            0)
            << name;
    }
}

// Beside the logins, each receipt of the insurer with money left, with the claims it pays: the
// admission number, the patient and the part paid, as the cashier's note of the receipt and the
// claim hold them.
TEST_F(DavrelonDbTool, PrintsEachReceiptWithMoneyLeftAndTheClaimsItPays) {
    const Result r = runTool({"create", folder_, "--admissions", "40"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    data::Db db(folder_);
    const data::RecordSet receipts = db.open(
        "SELECT RefNum, Amount FROM Billing.tbCashORMaster WHERE RefNum LIKE 'OR59%' "
        "ORDER BY RefNum");
    // Without this, an empty list would let the loop below pass having checked nothing.
    ASSERT_GE(receipts.recordCount(), 3);
    const QString output = r.output;
    // A fixed locale keeps the expected text the same on every machine: 1234.5 becomes "1,234.50".
    const auto shown = [](double amount) {
        return QLocale(QLocale::English).toString(amount, 'f', 2);
    };
    for (const QVariantList& receipt : receipts.rows()) {
        const QString number = receipt.value(0).toString();
        SCOPED_TRACE(number.toStdString());
        // Escaping makes the decimal point match only itself; " +" accepts any column padding.
        const QRegularExpression line(
            QRegularExpression::escape(number) + " +" +
            QRegularExpression::escape(shown(receipt.value(1).toDouble())));
        EXPECT_TRUE(line.match(output).hasMatch()) << output.toStdString();
        const QString note =
            db.scalar(
                  "SELECT Description FROM Billing.tbBillOPDailyOut WHERE RefNum = ? AND "
                  "Description IS NOT NULL",
                  {number})
                .toString();
        // The claims follow the note's first colon. From "x: 1001 500.00; 1002 250.00" come "1001
        // 500.00" and "1002 250.00", each cut below at its first space into admission number and
        // amount.
        const QStringList paid = note.section(':', 1).trimmed().split("; ", Qt::SkipEmptyParts);
        ASSERT_FALSE(paid.isEmpty()) << note.toStdString();
        for (const QString& part : paid) {
            const QString id = part.section(' ', 0, 0);
            const data::RecordSet claim = db.open(
                "SELECT LastName, FirstName FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id});
            ASSERT_EQ(claim.recordCount(), 1) << id.toStdString();
            const QString said =
                QStringLiteral("pays %1 of admission %2 (%3, %4)")
                    .arg(part.section(' ', 1), id, claim.text("LastName").trimmed(),
                         claim.text("FirstName").trimmed());
            EXPECT_TRUE(output.contains(said)) << said.toStdString() << "\n"
                                               << output.toStdString();
        }
    }
}

TEST_F(DavrelonDbTool, RefusesAnExistingDatabaseUnlessForced) {
    ASSERT_EQ(runTool({"create", folder_, "--admissions", "15"}).exitCode, 0);

    // Asks for another number of admissions, so that a database replaced despite the refusal would
    // show in the count.
    const Result refused = runTool({"create", folder_, "--admissions", "20"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains("--force")) << refused.errors.toStdString();
    EXPECT_EQ(admissions(), 15 + server::demoAvailmentAdmissions());

    // Forcing replaces the database and does not add to it: the count is based on 20, not on 15 +
    // 20.
    const Result forced = runTool({"create", folder_, "--admissions", "20", "--force"});
    ASSERT_EQ(forced.exitCode, 0) << forced.errors.toStdString();
    EXPECT_EQ(admissions(), 20 + server::demoAvailmentAdmissions());
}

TEST_F(DavrelonDbTool, BadCommandLinesFailWithTheUsage) {
    const QList<QStringList> cases{{},
                                   {"make", folder_},
                                   {"create"},
                                   {"create", folder_, "--admissions"},
                                   {"create", folder_, "--admissions", "many"},
                                   {"create", folder_, "--admissions", "0"},
                                   {"create", folder_, "--what"}};
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Result r = runTool(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.contains("Usage: davrelon-db create")) << r.errors.toStdString();
    }
    // Several of the bad commands name this folder, yet it must not appear: arguments are refused
    // before anything is written.
    EXPECT_FALSE(QDir(folder_).exists());
}

TEST_F(DavrelonDbTool, AnUnreachableServerIsAClearError) {
    // The host is a socket directory that does not exist, so the connection fails without a
    // network and whatever servers the machine runs.
    const Result r = runTool(
        {"create", "postgresql://nobody@/davrelon?host=" + dir_.filePath("nosocket") + "&port=1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.startsWith("davrelon-db: database error: ")) << r.errors.toStdString();
}

}  // namespace
