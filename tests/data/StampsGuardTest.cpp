// Every stamp the program stores is the server's local time, read through Db::serverNow (the
// login failures' clock reads it too, to the millisecond): no statement stores the database's
// own clock, which SQLite keeps in UTC (CURRENT_TIMESTAMP, datetime('now')), and no save or
// procedure the workstation's clock, so that a stamp is not hours off the others.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "SourceScan.h"

namespace {

// The database's clock named in a text of SQL: in a string of the code, or anywhere in the
// schema.
const QString kDatabaseClock = QStringLiteral(
    R"re((?:\b(CURRENT_TIMESTAMP|CURRENT_DATE|CURRENT_TIME|LOCALTIMESTAMP|clock_timestamp|statement_timestamp|transaction_timestamp|now\s*\(\s*\)|getdate\s*\(\s*\))|('now')))re");

QRegularExpression clockInCode() {
    return QRegularExpression(QStringLiteral(R"re("[^"\n]*?)re") + kDatabaseClock,
                              QRegularExpression::CaseInsensitiveOption);
}

TEST(StampsGuard, ThePatternFindsTheDatabasesClockInSqlAndNothingElse) {
    const struct {
        const char* line;
        bool found;
    } cases[] = {
        {R"x(db.execute(QStringLiteral("INSERT INTO T (A, Stamp) VALUES (?, CURRENT_TIMESTAMP)"));)x",
         true},
        {R"x(QStringLiteral("UPDATE T SET Stamp = now() WHERE A = ?"))x", true},
        {R"x(QStringLiteral("SELECT datetime('now','localtime') AS now"))x", true},
        {R"x(QStringLiteral("SELECT LOCALTIMESTAMP(0) AS now"))x", true},
        {R"x(QStringLiteral("UPDATE T SET Stamp = ? WHERE A = ?"), {db.serverNow(), a})x", false},
        {R"x(const auto deadline = std::chrono::steady_clock::now() + limit;)x", false},
        {R"x(const qint64 started = pickListNow();)x", false},
    };
    const QRegularExpression pattern = clockInCode();
    for (const auto& c : cases) {
        EXPECT_EQ(pattern.match(QString::fromLatin1(c.line)).hasMatch(), c.found) << c.line;
    }
}

TEST(StampsGuard, OnlyTheServersLocalTimeReadsTheDatabasesClock) {
    const QStringList clocks{QStringLiteral("src/data/DbStatements.cpp"),
                             QStringLiteral("src/data/LoginFailures.cpp")};
    QStringList found;
    for (const testing_support::Found& f : testing_support::scan(
             QStringLiteral("src"), testing_support::codeFiles(), clockInCode())) {
        if (!clocks.contains(f.file)) {
            found << testing_support::where(f);
        }
    }
    for (const testing_support::Found& f : testing_support::scan(
             QStringLiteral("src"), {QStringLiteral("*.sql")},
             QRegularExpression(kDatabaseClock, QRegularExpression::CaseInsensitiveOption))) {
        found << testing_support::where(f);
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    // The scan reads the tree: the server's local time is read on either engine.
    EXPECT_EQ(testing_support::scan(QStringLiteral("src/data"),
                                    {QStringLiteral("DbStatements.cpp")}, clockInCode())
                  .size(),
              2);
}

TEST(StampsGuard, NoSaveNorProcedureStampsWithTheWorkstationsClock) {
    QStringList found;
    for (const char* folder :
         {"src/server/procedures", "src/claims", "src/data", "src/computation", "src/outside"}) {
        for (const testing_support::Found& f :
             testing_support::scan(QString::fromLatin1(folder), testing_support::codeFiles(),
                                   QRegularExpression(QStringLiteral(R"((currentDateTime)\()")))) {
            found << testing_support::where(f);
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
