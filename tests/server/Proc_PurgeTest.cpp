#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <exception>
#include <future>
#include <thread>

#include "LockWait.h"
#include "LookupDb.h"
#include "server/Schema.h"

namespace {

// A table of the claims database that holds rows keyed by an admission number, as the schema
// defines it: its name, the admission-number column as spelled there, and the other columns of
// its primary key with their types.
struct ClaimTable {
    QString name;
    QString idColumn;
    QList<QPair<QString, QString>> otherKeys;
};

// Every table of the claims database with an admission-number column, read from the schema.
QList<ClaimTable> claimTables() {
    static const QRegularExpression create(
        QStringLiteral("^CREATE TABLE Davrelon\\.(\\w+) \\((.*)\\)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral("^(\\w+)\\s+(\\w+)"));
    static const QRegularExpression key(QStringLiteral("^PRIMARY KEY \\(([^)]*)\\)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QList<ClaimTable> tables;
    for (const QString& statement : server::schemaStatements(QStringLiteral("Davrelon"), true)) {
        const auto table = create.match(statement);
        if (!table.hasMatch()) {
            continue;
        }
        ClaimTable t{table.captured(1), {}, {}};
        QMap<QString, QString> types;
        QStringList keys;
        for (const QString& raw : table.captured(2).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (const auto k = key.match(line); k.hasMatch()) {
                for (const QString& name : k.captured(1).split(QLatin1Char(','))) {
                    keys << name.trimmed().toLower();
                }
            } else if (const auto c = column.match(line); c.hasMatch()) {
                types.insert(c.captured(1).toLower(), c.captured(2).toUpper());
                if (c.captured(1).compare(QStringLiteral("IDNum"), Qt::CaseInsensitive) == 0) {
                    t.idColumn = c.captured(1);
                }
            }
        }
        if (t.idColumn.isEmpty()) {
            continue;
        }
        for (const QString& k : keys) {
            if (k != t.idColumn.toLower()) {
                t.otherKeys.append({k, types.value(k)});
            }
        }
        tables.append(t);
    }
    return tables;
}

// The tables whose rows outlive a purge: the audit, computation and transmittal-removal logs, and
// the claim's lines' version (no deletion takes a version back).
bool isLog(const QString& table) {
    static const QSet<QString> logs{"tbmedlogs", "tbmedcomputedlog", "tbmedtransmittallog",
                                    "davre_linesversion"};
    return logs.contains(table.toLower());
}

QVariant sampleValue(const QString& type) {
    if (type == "DATE") {
        return QDate(2024, 1, 2);
    }
    if (type == "TIMESTAMP") {
        return QDateTime(QDate(2024, 1, 2), QTime(8, 0));
    }
    if (type == "TEXT") {
        return QStringLiteral("1");
    }
    return 1;
}

class PurgeTest : public testing_support::BackendTest {
  protected:
    // One row of the claim in every claim table; the claim's own row marked or not.
    void insertClaim(const QString& id, bool marked) {
        for (const ClaimTable& t : claimTables()) {
            QStringList columns{t.idColumn};
            QStringList marks{"?"};
            QVariantList values{id};
            for (const auto& [name, type] : t.otherKeys) {
                columns << name;
                marks << "?";
                values << sampleValue(type);
            }
            if (t.name.compare("tbMedPatient", Qt::CaseInsensitive) == 0) {
                columns << "ForPurging";
                marks << "?";
                values << (marked ? "1" : "0");
            }
            db().execute("INSERT INTO Davrelon." + t.name + " (" + columns.join(", ") +
                             ") VALUES (" + marks.join(", ") + ")",
                         values);
        }
    }
    int rowsOf(const ClaimTable& t, const QString& id) {
        return db()
            .scalar("SELECT COUNT(*) FROM Davrelon." + t.name + " WHERE " + t.idColumn + " = ?",
                    {id})
            .toInt();
    }
    int claimRows(const QString& id) {
        int rows = 0;
        for (const ClaimTable& t : claimTables()) {
            if (!isLog(t.name)) {
                rows += rowsOf(t, id);
            }
        }
        return rows;
    }
};

TEST_P(PurgeTest, TheSchemasClaimTablesAreKnown) {
    QStringList names;
    for (const ClaimTable& t : claimTables()) {
        names << t.name.toLower();
    }
    // The claim's own row, a few claim tables of every kind and the logs.
    for (const char* table : {"tbmedpatient", "tbmedform1", "tbmeddiagnosis", "tbmedpayment",
                              "davre_dumptable", "tbmedrepclaimparts", "tbmedcf4", "tbmedlogs"}) {
        EXPECT_TRUE(names.contains(table)) << table;
    }
    EXPECT_GE(names.size(), 35);
}

TEST_P(PurgeTest, AMarkedClaimLosesEveryRowOfEveryClaimTableAndTheLogsKeepTheirs) {
    insertClaim("1001", true);
    insertClaim("1002", false);
    const QDateTime before = db().serverNow();
    db().call("Davrelon.dbo.Davre_PurgeMarkedPermanently", {"1001", "E9"});
    db().call("Davrelon.dbo.Davre_PurgeMarkedPermanently", {"1002", "E9"});  // not marked
    for (const ClaimTable& t : claimTables()) {
        SCOPED_TRACE(t.name.toStdString());
        if (t.name.compare("tbMedLogs", Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(rowsOf(t, "1001"), 2);  // the earlier row and the purge's own
        } else if (t.name.compare("Davre_LinesVersion", Qt::CaseInsensitive) == 0) {
            // the earlier row, and each kind of the claim's lines moved on by the purge
            EXPECT_EQ(rowsOf(t, "1001"), 3);
            EXPECT_EQ(testing_support::firstColumn(
                          db(),
                          "SELECT LineKind || ' ' || RowVersionUser || ' ' || RowVersionChange "
                          "FROM Davrelon.Davre_LinesVersion WHERE IDNum = '1001' AND LineKind "
                          "<> '1' ORDER BY LineKind"),
                      (QStringList{"compensable E9 purged", "work E9 purged"}));
        } else {
            EXPECT_EQ(rowsOf(t, "1001"), isLog(t.name) ? 1 : 0);
        }
        EXPECT_EQ(rowsOf(t, "1002"), 1);
    }
    const data::RecordSet log = db().open(
        "SELECT UserID, Remarks, IDNum, LoginPeriod FROM Davrelon.tbMedLogs "
        "WHERE Remarks LIKE 'Purged%'");
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text("Remarks"), "Purged 1001");
    EXPECT_EQ(log.text("UserID"), "E9");
    EXPECT_EQ(log.text("IDNum"), "1001");
    EXPECT_GE(log.toDateTime("LoginPeriod"), before.addSecs(-1));
    EXPECT_LE(log.toDateTime("LoginPeriod"), db().serverNow().addSecs(1));
}

// Another workstation unmarks the claim while the purge runs: its change is not committed yet
// when the purge starts, and commits once the purge is seen waiting for it (on PostgreSQL for
// the claim's row, on SQLite for the database's write lock). The purge must go by the mark as
// it stands when the claim is removed, and so remove nothing.
TEST_P(PurgeTest, AClaimUnmarkedByAnotherWorkstationDuringThePurgeKeepsEveryRow) {
    insertClaim("1001", true);
    const int rowsBefore = claimRows("1001");
    const QString location = db().location();
    std::promise<void> unmarked;
    std::exception_ptr failure;
    testing_support::LockWait purgeWaits;
    purgeWaits.watch(db());
    std::thread workstation([&] {
        try {
            data::Db station(location);
            station.beginTransaction();
            station.execute(
                "UPDATE Davrelon.tbMedPatient SET ForPurging = '0', UpdateUserID = 'E2' "
                "WHERE IDNum = '1001'");
            unmarked.set_value();
            EXPECT_TRUE(purgeWaits.waitUntilBlocked(station)) << "the purge never waited";
            station.commit();
        } catch (...) {
            failure = std::current_exception();
            try {
                unmarked.set_value();
            } catch (...) {
            }
        }
    });
    unmarked.get_future().wait();
    try {
        db().call("Davrelon.dbo.Davre_PurgeMarkedPermanently", {"1001", "E9"});
    } catch (const data::DbError& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    purgeWaits.finished();
    testing_support::LockWait::release(db());
    workstation.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    EXPECT_EQ(claimRows("1001"), rowsBefore);
    EXPECT_EQ(
        db().scalar("SELECT ForPurging FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "0");
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE 'Purged%'").toInt(),
        0);
}

INSTANTIATE_BACKENDS(PurgeTest);

}  // namespace
