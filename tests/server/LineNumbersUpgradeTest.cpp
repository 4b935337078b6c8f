// A database made before the bill lines had numbers of their own, upgraded: its bill lines take
// their numbers, and the lines the claims office stored (work rows numbered by their place in the
// bill before a charge dated earlier was posted, compensable lines stored without a number and
// one stored twice under its place, statement lines numbered in the statement's order, computed
// rows of an item) are
// numbered once by their bill lines, in the upgrade: the charges statement then prints each
// share on its own line before any window opens, a second upgrade only reads, and a line stored
// twice is refused, on both engines; two workstations upgrading at once number the lines once;
// two lines of one item at one amount keep their own quantities and shares, and a row of a line
// the bill no longer holds is named; lines alike on two slips, or at two minutes on one, keep
// the slashed mark and the share their work rows say, and a compensable line no work rows make
// is named.
#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>

#include "LookupDb.h"
#include "PgTestPool.h"
#include "TestDb.h"
#include "Workstations.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "server/Schema.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

QDateTime day(int d) {
    return QDateTime(QDate(2014, 3, d), QTime(9, 0));
}

// The bill tables as the earlier versions had them: no number of the lines' own.
void billWithoutNumbers(data::Db& db) {
    for (const char* table : {"tbBillDailyBill", "tbBillOPDailyOut"}) {
        if (db.isPostgres()) {
            db.execute(QStringLiteral("ALTER TABLE Billing.%1 DROP COLUMN LineNo").arg(table));
            continue;
        }
        db.execute(QStringLiteral("DROP TABLE Billing.%1").arg(table));
        db.execute(
            QStringLiteral("CREATE TABLE Billing.%1 (IDNum TEXT, ItemID TEXT, RevenueID TEXT, "
                           "Quantity NUMERIC(18,4), Amount NUMERIC(18,4), RefNum TEXT, "
                           "TransDate TIMESTAMP, LocationID TEXT, Description TEXT)")
                .arg(table));
    }
    for (const char* index :
         {"ux_Davre_Compensable_IDNum_LineNo", "ux_Davre_DumpCompensable_IDNum_UserID_LineNo",
          "ux_Davre_DumpCharges_IDNum_LineNo", "ux_tbMedSOA_IDNum_IsPackage_LineNo"}) {
        db.execute(QStringLiteral("DROP INDEX Davrelon.%1").arg(index));
    }
}

void bill(data::Db& db, const char* item, const char* revenue, double amount, const char* slip,
          int onDay) {
    testing_support::insertRow(db, "Billing.tbBillDailyBill",
                               {{"IDNum", "1001"},
                                {"ItemID", item},
                                {"RevenueID", revenue},
                                {"Quantity", 1},
                                {"Amount", amount},
                                {"RefNum", slip},
                                {"TransDate", day(onDay)},
                                {"LocationID", QString(revenue) == "PH" ? "20" : "30"},
                                {"Description", item}});
}

// A work row of E100, numbered by its place in the bill as it was.
void work(data::Db& db, const char* item, const char* revenue, const char* position, double amount,
          const char* slip, int place, int slashed) {
    testing_support::insertRow(db, "Davrelon.Davre_DumpCompensable",
                               {{"IDNum", "1001"},
                                {"UserID", "E100"},
                                {"Code", item},
                                {"Description", item},
                                {"RevenueID", revenue},
                                {"RefNum", slip},
                                {"LocationID", QString(revenue) == "PH" ? "20" : "30"},
                                {"Position", position},
                                {"Quantity", 1},
                                {"Amount", amount},
                                {"isCompensable", slashed},
                                {"QtyAllowed", slashed ? 0 : 1},
                                {"AmountAllowed", slashed ? 0 : amount},
                                {"LineNo", place}});
}

// A compensable line with its distributed share, stored without a number (0) or under its
// place.
void line(data::Db& db, const char* item, const char* revenue, const char* position, double amount,
          int slashed, double share, int place = 0) {
    testing_support::insertRow(db, "Davrelon.Davre_Compensable",
                               {{"IDNum", "1001"},
                                {"LineNo", place != 0 ? QVariant(place) : QVariant()},
                                {"Code", item},
                                {"RevenueID", revenue},
                                {"Description", item},
                                {"Quantity", 1},
                                {"Amount", amount},
                                {"isCompensable", slashed},
                                {"Position", position},
                                {"isDistribute", slashed ? 0 : 1},
                                {"PHICAmount", share}});
}

// A statement line as the distribution's statement numbered it, in its own order.
void statementLine(data::Db& db, int lineNo, const char* item, const char* revenue,
                   const char* position, double amount, double share) {
    testing_support::insertRow(db, "Davrelon.tbMedSOA",
                               {{"IDNum", "1001"},
                                {"UserID", "E100"},
                                {"PHICAmount", share},
                                {"Code", item},
                                {"Description", item},
                                {"RevenueID", revenue},
                                {"Position", position},
                                {"LineNo", lineNo},
                                {"Amount", amount},
                                {"PatientAmount", amount - share},
                                {"IsPackage", 0}});
}

// A computed row of an item, as the slashing's recompute wrote it.
void computedRow(data::Db& db, const char* item, const char* revenue, const char* position,
                 double amount, int counter) {
    testing_support::insertRow(db, "Davrelon.Davre_DumpCharges",
                               {{"code", item},
                                {"Description", item},
                                {"RevenueID", revenue},
                                {"Position", position},
                                {"IDNum", "1001"},
                                {"UserID", "E100"},
                                {"Quantity", 1},
                                {"counter", counter},
                                {"Amount", amount},
                                {"PHICAmount2", amount}});
}

// Claim 1001 as the earlier versions left it. Insulin on two slips, 2,700.00 on the first day
// and 2,165.21 on the second, a laboratory test (slashed) and room and board on the first day;
// the work rows numbered by these places (1 the laboratory test, 2 and 4 the insulin, 3 the
// room); then blood typing posted dated the day before (its place 1 now: every other place
// moved). The compensable lines have no number but the room and board's, stored twice under its
// place; the insulin's shares 1,000.00 and 2,165.21 distributed, the statement and the computed
// rows after them.
void olderClaim(data::Db& db) {
    bill(db, "INS", "PH", 2700, "S1", 2);
    bill(db, "INS", "PH", 2165.21, "S2", 3);
    bill(db, "CBC", "LB", 500, "L1", 2);
    bill(db, "RM", "RA", 3000, "R1", 2);
    work(db, "CBC", "LB", "3", 500, "L1", 1, 1);
    work(db, "INS", "PH", "2", 2700, "S1", 2, 0);
    work(db, "RM", "RA", "1", 3000, "R1", 3, 0);
    work(db, "INS", "PH", "2", 2165.21, "S2", 4, 0);
    bill(db, "BT", "LB", 147.84, "L2", 1);
    line(db, "INS", "PH", "2", 2165.21, 0, 2165.21);
    line(db, "INS", "PH", "2", 2700, 0, 1000);
    line(db, "RM", "RA", "1", 3000, 0, 0, 3);
    line(db, "RM", "RA", "1", 3000, 0, 0, 3);
    line(db, "CBC", "LB", "3", 500, 1, 0);
    statementLine(db, 1, "RM", "RA", "1", 3000, 0);
    statementLine(db, 2, "INS", "PH", "2", 2165.21, 2165.21);
    statementLine(db, 3, "INS", "PH", "2", 2700, 1000);
    computedRow(db, "INS", "PH", "2", 2700, 1);
    computedRow(db, "INS", "PH", "2", 2165.21, 2);
}

// A table's rows of the claim as "LineNo code amount" in the order of their numbers.
QStringList numbered(data::Db& db, const char* table, const char* code = "Code",
                     const char* amount = "Amount") {
    return testing_support::firstColumn(
        db, QStringLiteral("SELECT CAST(LineNo AS TEXT) || ' ' || %2 || ' ' || CAST(CAST(ROUND(%3 "
                           "* 100) AS INTEGER) AS TEXT) FROM %1 WHERE IDNum = '1001' ORDER BY "
                           "LineNo")
                .arg(QLatin1String(table), QLatin1String(code), QLatin1String(amount)));
}

// A database as the earlier versions left it, with the claims `storeClaims` stores.
class OlderDatabase : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // Made old on purpose: a database of its own, not one of the pool's copies.
        const testing_support::PgOwnDatabases own;
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        billWithoutNumbers(db());
        storeClaims();
    }
    virtual void storeClaims() = 0;
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

class LineNumbersUpgrade : public OlderDatabase {
  protected:
    void storeClaims() override { olderClaim(db()); }
};

TEST_P(LineNumbersUpgrade, EveryStoredLineTakesItsBillLinesNumberOnce) {
    const server::SchemaChanges changes = server::upgradeSchema(db());
    EXPECT_EQ(changes.numberedClaims, 1);
    EXPECT_TRUE(
        changes.lines().contains("Numbered the stored lines of 1 claims by their bill lines."))
        << changes.lines().join("\n").toStdString();
    // The bill lines numbered in the order they were billed.
    EXPECT_EQ(
        numbered(db(), "Billing.tbBillDailyBill", "ItemID"),
        (QStringList{"1 INS 270000", "2 INS 216521", "3 CBC 50000", "4 RM 300000", "5 BT 14784"}));
    // Each stored line on its own bill line, whatever its place was.
    EXPECT_EQ(numbered(db(), "Davrelon.Davre_DumpCompensable"),
              (QStringList{"1 INS 270000", "2 INS 216521", "3 CBC 50000", "4 RM 300000"}));
    EXPECT_EQ(numbered(db(), "Davrelon.Davre_Compensable", "Code", "PHICAmount"),
              (QStringList{"1 INS 100000", "2 INS 216521", "3 CBC 0", "4 RM 0"}));
    EXPECT_EQ(numbered(db(), "Davrelon.tbMedSOA", "Code", "PHICAmount"),
              (QStringList{"1 INS 100000", "2 INS 216521", "4 RM 0"}));
    EXPECT_EQ(numbered(db(), "Davrelon.Davre_DumpCharges", "code"),
              (QStringList{"1 INS 270000", "2 INS 216521"}));

    // The charges statement, before any window opens: each insulin line its own share.
    db().call("Davre_ChargesClearTable", {"1001", "E100"});
    db().call("Davre_ChargesPatient", {"1001", "E100"});
    EXPECT_EQ(numbered(db(), "Davrelon.tbMedRepCharges", "ItemCode", "PHICAmount"),
              (QStringList{"1 INS 100000", "2 INS 216521", "3 CBC 0", "4 RM 0", "5 BT 0"}));

    // Once: a second upgrade only reads.
    EXPECT_TRUE(server::upgradeSchema(db()).isEmpty());

    // A line stored twice is refused: a compensable line, a user's work row; another user's row
    // of the line is no double.
    EXPECT_THROW(db().execute("INSERT INTO Davrelon.Davre_Compensable (IDNum, Code, LineNo) "
                              "VALUES ('1001', 'INS', 1)"),
                 data::DbError);
    EXPECT_THROW(db().execute("INSERT INTO Davrelon.Davre_DumpCompensable (IDNum, UserID, Code, "
                              "isCompensable, LineNo) VALUES ('1001', 'E100', 'INS', 0, 1)"),
                 data::DbError);
    db().execute(
        "INSERT INTO Davrelon.Davre_DumpCompensable (IDNum, UserID, Code, isCompensable, "
        "LineNo) VALUES ('1001', 'E200', 'INS', 0, 1)");
    // A line billed later takes the next number, whatever its date.
    bill(db(), "XRY", "XR", 800, "X1", 1);
    EXPECT_EQ(
        db().scalar("SELECT LineNo FROM Billing.tbBillDailyBill WHERE ItemID = 'XRY'").toInt(), 6);
}

// Two workstations starting at once on the older database: the lines are numbered once.
TEST_P(LineNumbersUpgrade, TwoUpgradesAtOnceNumberTheLinesOnce) {
    int numberedClaims[2] = {0, 0};
    testing_support::onTwoWorkstations("E100", "E200", [&](int w, const QString&) {
        data::Db own(tdb_->location());
        numberedClaims[w] = server::upgradeSchema(own).numberedClaims;
    });
    EXPECT_EQ(numberedClaims[0] + numberedClaims[1], 1);
    EXPECT_EQ(numbered(db(), "Davrelon.Davre_Compensable", "Code", "PHICAmount"),
              (QStringList{"1 INS 100000", "2 INS 216521", "3 CBC 0", "4 RM 0"}));
    EXPECT_EQ(numbered(db(), "Davrelon.Davre_DumpCompensable"),
              (QStringList{"1 INS 270000", "2 INS 216521", "3 CBC 50000", "4 RM 300000"}));
}

// A claim billed one item on one charge slip at one amount on two lines of different
// quantities (cefuroxime, 1,692.49 for 5 units and for 14 units), after a laboratory test billed
// before them was cancelled: the work rows numbered by the places the bill had then (the test 1,
// the 5 units 2, the 14 units 3), the compensable lines without a number with the insurer's
// share of each (1,692.49 on the 5 units, 1,007.51 on the 14), stored in the bill's order or
// the other way round, the statement lines and the computed rows after them.
struct LinesAlike {
    const char* id;
    bool reversed;  // the compensable lines, statement lines and computed rows stored 14 first
};
const LinesAlike linesAlike[] = {{"1002", false}, {"1003", true}};

void claimOfLinesAlike(data::Db& db, const LinesAlike& c) {
    const struct {
        double quantity;
        double share;
        int place;
    } cef[] = {{5, 1692.49, 2}, {14, 1007.51, 3}};
    for (const auto& l : cef) {
        testing_support::insertRow(db, "Billing.tbBillDailyBill",
                                   {{"IDNum", c.id},
                                    {"ItemID", "CEF"},
                                    {"RevenueID", "PH"},
                                    {"Quantity", l.quantity},
                                    {"Amount", 1692.49},
                                    {"RefNum", "S1"},
                                    {"TransDate", day(2)},
                                    {"LocationID", "20"},
                                    {"Description", "CEFUROXIME"}});
    }
    testing_support::insertRow(db, "Davrelon.Davre_DumpCompensable",
                               {{"IDNum", c.id},
                                {"UserID", "E100"},
                                {"Code", "GLU"},
                                {"Description", "GLUCOSE"},
                                {"RevenueID", "LB"},
                                {"RefNum", "L1"},
                                {"LocationID", "30"},
                                {"Position", "3"},
                                {"Quantity", 1},
                                {"Amount", 300},
                                {"isCompensable", 0},
                                {"QtyAllowed", 1},
                                {"AmountAllowed", 300},
                                {"LineNo", 1}});
    for (const auto& l : cef) {
        testing_support::insertRow(db, "Davrelon.Davre_DumpCompensable",
                                   {{"IDNum", c.id},
                                    {"UserID", "E100"},
                                    {"Code", "CEF"},
                                    {"Description", "CEFUROXIME"},
                                    {"RevenueID", "PH"},
                                    {"RefNum", "S1"},
                                    {"LocationID", "20"},
                                    {"Position", "2"},
                                    {"Quantity", l.quantity},
                                    {"Amount", 1692.49},
                                    {"isCompensable", 0},
                                    {"QtyAllowed", l.quantity},
                                    {"AmountAllowed", 1692.49},
                                    {"LineNo", l.place}});
    }
    for (int k = 0; k < 2; ++k) {
        const auto& l = cef[c.reversed ? 1 - k : k];
        testing_support::insertRow(db, "Davrelon.Davre_Compensable",
                                   {{"IDNum", c.id},
                                    {"LineNo", QVariant()},
                                    {"Code", "CEF"},
                                    {"RevenueID", "PH"},
                                    {"Description", "CEFUROXIME"},
                                    {"Quantity", l.quantity},
                                    {"Amount", 1692.49},
                                    {"isCompensable", 0},
                                    {"Position", "2"},
                                    {"isDistribute", 1},
                                    {"PHICAmount", l.share}});
        testing_support::insertRow(db, "Davrelon.tbMedSOA",
                                   {{"IDNum", c.id},
                                    {"UserID", "E100"},
                                    {"PHICAmount", l.share},
                                    {"Code", "CEF"},
                                    {"Description", "CEFUROXIME"},
                                    {"RevenueID", "PH"},
                                    {"Position", "2"},
                                    {"LineNo", k + 1},
                                    {"Amount", 1692.49},
                                    {"PatientAmount", 1692.49 - l.share},
                                    {"IsPackage", 0}});
        testing_support::insertRow(db, "Davrelon.Davre_DumpCharges",
                                   {{"code", "CEF"},
                                    {"Description", "CEFUROXIME"},
                                    {"RevenueID", "PH"},
                                    {"Position", "2"},
                                    {"IDNum", c.id},
                                    {"UserID", "E100"},
                                    {"Quantity", l.quantity},
                                    {"counter", k + 1},
                                    {"Amount", 1692.49},
                                    {"PHICAmount2", l.share}});
    }
}

class LinesAlikeUpgrade : public OlderDatabase {
  protected:
    void storeClaims() override {
        for (const LinesAlike& c : linesAlike) {
            claimOfLinesAlike(db(), c);
        }
    }
    // A table's rows of the claim on its bill lines: "billed quantity, the row's figure", by the
    // billed quantity.
    std::string onBillLines(const char* table, const char* figure, const char* code,
                            const QString& id) {
        return testing_support::firstColumn(
                   db(),
                   QStringLiteral("SELECT CAST(CAST(B.Quantity AS INTEGER) AS TEXT) || ' ' || "
                                  "CAST(CAST(ROUND(T.%2 * 100) AS INTEGER) AS TEXT) FROM %1 T JOIN "
                                  "Billing.tbBillDailyBill B ON B.IDNum = T.IDNum AND B.LineNo = "
                                  "T.LineNo WHERE T.IDNum = ? AND T.%3 = 'CEF' ORDER BY B.Quantity")
                       .arg(QLatin1String(table), QLatin1String(figure), QLatin1String(code)),
                   {id})
            .join(", ")
            .toStdString();
    }
};

// Each line keeps its own quantity and share whatever order its rows were stored in; the work
// row of the cancelled test is named in what the upgrade prints.
TEST_P(LinesAlikeUpgrade, EachLineOfOneItemAtOneAmountKeepsItsQuantityAndShare) {
    const server::SchemaChanges changes = server::upgradeSchema(db());
    const QStringList printed = changes.lines();
    for (const LinesAlike& c : linesAlike) {
        const QString id = QString::fromLatin1(c.id);
        SCOPED_TRACE(id.toStdString() + (c.reversed ? " stored 14 units first" : ""));
        EXPECT_EQ(onBillLines("Davrelon.Davre_DumpCompensable", "Quantity", "Code", id),
                  "5 500, 14 1400");
        EXPECT_EQ(onBillLines("Davrelon.Davre_Compensable", "Quantity", "Code", id),
                  "5 500, 14 1400");
        EXPECT_EQ(onBillLines("Davrelon.Davre_Compensable", "PHICAmount", "Code", id),
                  "5 169249, 14 100751");
        EXPECT_EQ(onBillLines("Davrelon.tbMedSOA", "PHICAmount", "Code", id),
                  "5 169249, 14 100751");
        EXPECT_EQ(onBillLines("Davrelon.Davre_DumpCharges", "Quantity", "code", id),
                  "5 500, 14 1400");
        EXPECT_TRUE(printed.contains(
            QStringLiteral("Claim %1: the work row of E100 GLU (LB) of 300.00, quantity 1 "
                           "matches no line of the bill; kept as line -1.")
                .arg(id)))
            << printed.join("\n").toStdString();

        // The charges statement prints each share on its own line.
        db().call("Davre_ChargesClearTable", {id, "E100"});
        db().call("Davre_ChargesPatient", {id, "E100"});
        EXPECT_EQ(onBillLines("Davrelon.tbMedRepCharges", "PHICAmount", "ItemCode", id),
                  "5 169249, 14 100751");
    }
}

// Claims billed one item alike (2 units at 850.00) on two or three lines, told apart only by
// the charge slip or the minute it was billed: the work rows of E100 numbered by their places,
// keeping their slips, one line slashed and the others claimed in full or in part; the
// compensable lines, which keep no slip, stored without a number in an order other than the
// bill's, each claimed one with the share distributed on it.
struct WorkedLine {
    const char* slip;
    int minute;  // billed at 09:mm
    bool slashed;
    double allowed;  // the units a claimed line claims
};
struct StoredLine {
    bool slashed;
    double quantity;
    double share;
};
struct SlipsAlike {
    const char* id;
    std::vector<WorkedLine> bill;
    std::vector<StoredLine> stored;  // the compensable lines, in the order they were stored
    const char* agreed;     // each bill line: slip, its work row's mark, its compensable line's
    const char* statement;  // each bill line's share on the charges statement
};
const double kUnitPrice = 425;
const SlipsAlike slipsAlike[] = {
    // INV-0007 billed again on another slip, the first slashed, the second distributed.
    {"1101",
     {{"S1", 0, true, 0}, {"S2", 5, false, 2}},
     {{false, 2, 850}, {true, 2, 0}},
     "S1 slashed, slashed 0.00; S2 claimed, claimed 850.00",
     "S1 0.00; S2 850.00"},
    // The first distributed, the second slashed.
    {"1102",
     {{"S1", 0, false, 2}, {"S2", 5, true, 0}},
     {{true, 2, 0}, {false, 2, 612.5}},
     "S1 claimed, claimed 612.50; S2 slashed, slashed 0.00",
     "S1 612.50; S2 0.00"},
    // Three lines a minute apart on one slip: claimed in full, slashed, claimed one unit.
    {"1103",
     {{"S1", 0, false, 2}, {"S1", 1, true, 0}, {"S1", 2, false, 1}},
     {{false, 1, 300}, {true, 2, 0}, {false, 2, 700}},
     "S1 claimed, claimed 700.00; S1 slashed, slashed 0.00; S1 claimed, claimed 300.00",
     "S1 700.00; S1 0.00; S1 300.00"},
};
// Two slips alike, the first slashed by the work rows, both compensable lines stored slashed.
const SlipsAlike unmade = {"1104",
                           {{"S1", 0, true, 0}, {"S2", 5, false, 2}},
                           {{true, 2, 0}, {true, 2, 0}},
                           "S1 slashed, slashed 0.00; S2 claimed, slashed 0.00",
                           "S1 0.00; S2 0.00"};

void claimOfSlipsAlike(data::Db& db, const SlipsAlike& c) {
    int place = 0;
    for (const WorkedLine& l : c.bill) {
        testing_support::insertRow(db, "Billing.tbBillDailyBill",
                                   {{"IDNum", c.id},
                                    {"ItemID", "INV-0007"},
                                    {"RevenueID", "PH"},
                                    {"Quantity", 2},
                                    {"Amount", 2 * kUnitPrice},
                                    {"RefNum", l.slip},
                                    {"TransDate", day(2).addSecs(60 * l.minute)},
                                    {"LocationID", "20"},
                                    {"Description", "INSULIN"}});
        testing_support::insertRow(db, "Davrelon.Davre_DumpCompensable",
                                   {{"IDNum", c.id},
                                    {"UserID", "E100"},
                                    {"Code", "INV-0007"},
                                    {"Description", "INSULIN"},
                                    {"RevenueID", "PH"},
                                    {"RefNum", l.slip},
                                    {"LocationID", "20"},
                                    {"Position", "2"},
                                    {"Quantity", 2},
                                    {"Amount", 2 * kUnitPrice},
                                    {"isCompensable", l.slashed ? 1 : 0},
                                    {"QtyAllowed", l.allowed},
                                    {"AmountAllowed", l.allowed * kUnitPrice},
                                    {"LineNo", ++place}});
    }
    for (const StoredLine& l : c.stored) {
        testing_support::insertRow(db, "Davrelon.Davre_Compensable",
                                   {{"IDNum", c.id},
                                    {"LineNo", QVariant()},
                                    {"Code", "INV-0007"},
                                    {"RevenueID", "PH"},
                                    {"Description", "INSULIN"},
                                    {"Quantity", l.quantity},
                                    {"Amount", l.quantity * kUnitPrice},
                                    {"isCompensable", l.slashed ? 1 : 0},
                                    {"Position", "2"},
                                    {"isDistribute", l.slashed ? 0 : 1},
                                    {"PHICAmount", l.share}});
    }
}

class SlipsAlikeUpgrade : public OlderDatabase {
  protected:
    void storeClaims() override {
        for (const SlipsAlike& c : slipsAlike) {
            claimOfSlipsAlike(db(), c);
        }
        claimOfSlipsAlike(db(), unmade);
    }
    QString money(const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); }
    QString mark(const QVariant& v) {
        return v.isNull()
                   ? QStringLiteral("none")
                   : (v.toInt() == 1 ? QStringLiteral("slashed") : QStringLiteral("claimed"));
    }
    // Each bill line of the claim in the bill's order: its slip, what its work row and its
    // compensable line say.
    std::string agreed(const QString& id) {
        const data::RecordSet rs = db().open(
            "SELECT B.RefNum, W.isCompensable, C.isCompensable, C.PHICAmount FROM "
            "Billing.tbBillDailyBill B LEFT JOIN Davrelon.Davre_DumpCompensable W ON W.IDNum = "
            "B.IDNum AND W.LineNo = B.LineNo LEFT JOIN Davrelon.Davre_Compensable C ON C.IDNum = "
            "B.IDNum AND C.LineNo = B.LineNo WHERE B.IDNum = ? ORDER BY B.TransDate",
            {id});
        QStringList lines;
        for (int r = 0; r < rs.recordCount(); ++r) {
            lines << QStringLiteral("%1 %2, %3 %4")
                         .arg(rs.at(r, 0).toString(), mark(rs.at(r, 1)), mark(rs.at(r, 2)),
                              money(rs.at(r, 3)));
        }
        return lines.join("; ").toStdString();
    }
    // The charges statement of the claim, each bill line's share in the bill's order.
    std::string statement(const QString& id) {
        db().call("Davre_ChargesClearTable", {id, "E100"});
        db().call("Davre_ChargesPatient", {id, "E100"});
        const data::RecordSet rs = db().open(
            "SELECT B.RefNum, R.PHICAmount FROM Billing.tbBillDailyBill B LEFT JOIN "
            "Davrelon.tbMedRepCharges R ON R.IDNum = B.IDNum AND R.LineNo = B.LineNo AND "
            "R.UserID = 'E100' WHERE B.IDNum = ? ORDER BY B.TransDate",
            {id});
        QStringList lines;
        for (int r = 0; r < rs.recordCount(); ++r) {
            lines << QStringLiteral("%1 %2").arg(rs.at(r, 0).toString(), money(rs.at(r, 1)));
        }
        return lines.join("; ").toStdString();
    }
};

// Each compensable line lands on the line its work rows say, whatever order it was stored in:
// the slashed mark on the slashed line, each share on its claimed line, and the charges
// statement prints them so; nothing of these claims is named.
TEST_P(SlipsAlikeUpgrade, EachLineAlikeTakesTheMarkAndShareItsWorkRowsSay) {
    const QStringList printed = server::upgradeSchema(db()).lines();
    for (const SlipsAlike& c : slipsAlike) {
        const QString id = QString::fromLatin1(c.id);
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(agreed(id), c.agreed);
        EXPECT_EQ(statement(id), c.statement);
        EXPECT_TRUE(printed.filter(QStringLiteral("Claim %1:").arg(id)).isEmpty())
            << printed.join("\n").toStdString();
    }
}

// A compensable line the work rows of no free line make is named, with the line it was kept on.
TEST_P(SlipsAlikeUpgrade, ACompensableLineNoWorkRowsMakeIsNamed) {
    const QStringList printed = server::upgradeSchema(db()).lines();
    const QString id = QString::fromLatin1(unmade.id);
    EXPECT_EQ(agreed(id), unmade.agreed);
    const int second =
        db().scalar("SELECT LineNo FROM Billing.tbBillDailyBill WHERE IDNum = ? AND RefNum = 'S2'",
                    {id})
            .toInt();
    EXPECT_EQ(printed.filter(QStringLiteral("Claim %1:").arg(id)).join("\n").toStdString(),
              QStringLiteral("Claim 1104: the compensable line INV-0007 (PH) of 850.00, "
                             "quantity 2 matches the work rows of no line of its item not taken "
                             "by another; kept as line %1, whose work rows make another line.")
                  .arg(second)
                  .toStdString())
        << printed.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, SlipsAlikeUpgrade,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

INSTANTIATE_TEST_SUITE_P(Backends, LinesAlikeUpgrade,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

INSTANTIATE_TEST_SUITE_P(Backends, LineNumbersUpgrade,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
