// The lines a computation's save numbers come out in one order on both engines, whatever order
// their source rows were stored in: the insurer's statement of account (tbMedSOA.LineNo), the
// charges work rows (tbMedRepCharges.LineNo), the slashing's computed rows
// (Davre_DumpCharges.counter) and the doctors' places (tbMedActualDoctor.OrderNum). Each fixture
// has lines that tie on the revenue centre and item; its rows are first stored in the reverse of
// the expected order, then stored again in another order (nothing else changed), and the save
// again stores every column as before.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <vector>

#include "CaseRateSaveFixture.h"
#include "LookupDb.h"
#include "StoredRows.h"
#include "computation/CaseRateSave.h"
#include "computation/SlashingWork.h"
#include "data/Db.h"
#include "ui/values/Cents.h"

namespace {

using computation::CaseRateSaveInput;
using computation::SaveOutcome;
using testing_support::storedRowChanges;
using testing_support::storedRows;

// A charge line of the bill; a null text is a NULL column.
struct BillRow {
    const char* revenue;
    const char* item;
    const char* refNum;
    double amount;
    const char* description;
    QVariant charged = QDateTime(QDate(2014, 3, 2), QTime(8, 0));  // null: no date
};

// A claimed item of the slashing (Davre_Compensable), its distributed share when it has one.
struct ClaimedRow {
    const char* position;
    const char* revenue;
    const char* code;
    double amount;
    const char* description;
    bool distributed = false;
    double share = 0;
};

// A statement line as the save numbers it.
struct StatementLine {
    int lineNo;
    const char* code;
    const char* description;
    double amount;
    double share;
};

QVariant textOrNull(const char* text) {
    return text == nullptr ? QVariant() : QVariant(QString::fromUtf8(text));
}

template <typename T>
std::vector<T> reversed(std::vector<T> rows) {
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// The claim of the case-rate saves' tests; each test stores the bill and claimed items it needs.
class SavedLineOrder : public computation_test::CaseRateSaveFixture {
  protected:
    // The bill's and the claimed items' rows of the claim, stored afresh in the order given.
    void storeSources(const std::vector<BillRow>& bill, const std::vector<ClaimedRow>& claimed) {
        db().execute("DELETE FROM Billing.tbBillDailyBill WHERE IDNum = '1001'");
        db().execute("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = '1001'");
        for (const BillRow& b : bill) {
            insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                               {"ItemID", b.item},
                                               {"RevenueID", b.revenue},
                                               {"Quantity", 1},
                                               {"Amount", b.amount},
                                               {"RefNum", textOrNull(b.refNum)},
                                               {"TransDate", b.charged},
                                               {"Description", b.description}});
        }
        for (const ClaimedRow& c : claimed) {
            insert("Davrelon.Davre_Compensable", {{"IDNum", "1001"},
                                                  {"Code", c.code},
                                                  {"RevenueID", c.revenue},
                                                  {"Description", c.description},
                                                  {"Quantity", 1},
                                                  {"Amount", c.amount},
                                                  {"isCompensable", 0},
                                                  {"Position", c.position},
                                                  {"isDistribute", c.distributed ? 1 : 0},
                                                  {"PHICAmount", c.share}});
        }
    }

    // Room and board 3,000.00, drugs 700.00 and others 1,000.00 of the insurer, no doctors.
    static CaseRateSaveInput statementInput() {
        CaseRateSaveInput in = input();
        in.actual = {"4000.00", "1000.00", "1600.00", "0.00"};
        in.insurer = {"3000.00", "700.00", "1000.00", "0.00"};
        in.patient = {"1000.00", "300.00", "600.00", "0.00"};
        in.insurerTotal = "4700.00";
        in.packageActual = in.actual;
        in.packageFirst = in.insurer;
        in.packagePatient = in.patient;
        in.firstCaseAmount = "4700";
        in.doctors.clear();
        return in;
    }

    QList<QStringList> everyColumnOf(const char* table) {
        return storedRows(db(), QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
    }
};

// The statement of account of each source of its lines: the bill's charge lines (two drugs'
// lines of one item on two charge slips and one without a slip, two laboratory lines alike but
// for their description; three like lines whose category's share leaves a remainder), the claimed
// items of a slashing (an item's lines alike but for their charge or description), the items'
// distributed shares (an item's lines alike but for their share). The plain lines are numbered over
// the categories in turn; a case rate's package lines the same, from 1.
TEST_P(SavedLineOrder, TheStatementIsNumberedAlikeOnEverySaveAndEngine) {
    const struct {
        const char* what;
        std::vector<BillRow> bill;  // in the statement's order
        std::vector<ClaimedRow> claimed;
        std::vector<StatementLine> statement;
        bool packageLines;
    } cases[] = {
        {"the bill's charge lines",
         {{"LB", "CBC", "CS04", 800, "CBC with platelet count"},
          {"LB", "CBC", "CS05", 800, "CBC"},
          {"PH", "PAR", "CS02", 500, "Paracetamol"},
          {"PH", "PAR", "CS03", 300, "Paracetamol"},
          {"PH", "PAR", nullptr, 200, "Paracetamol"},
          {"RA", "RM", "CS01", 4000, "Private room"}},
         {},
         {{1, "RM", "Private room", 4000, 3000},
          {2, "PAR", "Paracetamol", 500, 350},
          {3, "PAR", "Paracetamol", 300, 210},
          {4, "PAR", "Paracetamol", 200, 140},
          {5, "CBC", "CBC with platelet count", 800, 500},
          {6, "CBC", "CBC", 800, 500}},
         true},
        {"three like lines of one item: the last takes the remainder, in cents",
         {{"LB", "CBC", "CS04", 1600, "CBC"},
          {"PH", "PAR", "CS01", 300, "Paracetamol"},
          {"PH", "PAR", "CS02", 300, "Paracetamol"},
          {"PH", "PAR", "CS03", 300, "Paracetamol"},
          {"RA", "RM", "CS00", 4000, "Private room"}},
         {},
         {{1, "RM", "Private room", 4000, 3000},
          {2, "PAR", "Paracetamol", 300, 233.33},
          {3, "PAR", "Paracetamol", 300, 233.33},
          {4, "PAR", "Paracetamol", 300, 233.34},
          {5, "CBC", "CBC", 1600, 1000}},
         true},
        {"the claimed items of a slashing",
         {},
         {{"1", "RA", "RM", 4000, "Private room"},
          {"2", "PH", "PAR", 200, "Paracetamol"},
          {"2", "PH", "PAR", 200, "Paracetamol drops"},
          {"2", "PH", "PAR", 300, "Paracetamol"},
          {"3", "LB", "CBC", 800, "CBC"},
          {"3", "XR", "CBC", 800, "CBC"}},
         {{1, "RM", "Private room", 4000, 3000},
          {2, "PAR", "Paracetamol", 200, 200},
          {3, "PAR", "Paracetamol drops", 200, 200},
          {4, "PAR", "Paracetamol", 300, 300},
          {5, "CBC", "CBC", 800, 500},
          {6, "CBC", "CBC", 800, 500}},
         true},
        {"the items' distributed shares",
         {},
         {{"1", "RA", "RM", 4000, "Private room"},
          {"2", "PH", "PAR", 300, "Paracetamol", true, 100},
          {"2", "PH", "PAR", 300, "Paracetamol", true, 200},
          {"2", "PH", "PAR", 500, "Paracetamol", true, 400},
          {"3", "LB", "CBC", 800, "CBC", true, 500}},
         {{1, "RM", "Private room", 4000, 0},
          {2, "PAR", "Paracetamol", 300, 100},
          {3, "PAR", "Paracetamol", 300, 200},
          {4, "PAR", "Paracetamol", 500, 400},
          {5, "CBC", "CBC", 800, 500}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedSOA");
        storeSources(reversed(c.bill), reversed(c.claimed));
        ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), statementInput()),
                  SaveOutcome::Saved);
        const data::RecordSet rs = db().open(
            "SELECT IsPackage, LineNo, Code, Description, Amount, PHICAmount, PatientAmount FROM "
            "Davrelon.tbMedSOA WHERE IDNum = '1001' ORDER BY IsPackage, LineNo");
        const size_t n = c.statement.size();
        ASSERT_EQ(rs.recordCount(), static_cast<int>(c.packageLines ? 2 * n : n));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const StatementLine& line = c.statement[static_cast<size_t>(r) % n];
            SCOPED_TRACE(testing::Message() << "row " << r);
            EXPECT_EQ(rs.at(r, "IsPackage").toInt(), r < static_cast<int>(n) ? 0 : 1);
            EXPECT_EQ(rs.at(r, "LineNo").toInt(), line.lineNo);
            EXPECT_EQ(rs.at(r, "Code").toString(), line.code);
            EXPECT_EQ(rs.at(r, "Description").toString(), line.description);
            // the very amounts, to the cent (SQLite keeps the REAL it is given)
            EXPECT_EQ(rs.at(r, "Amount").toDouble(), line.amount);
            EXPECT_EQ(rs.at(r, "PHICAmount").toDouble(), line.share);
            EXPECT_EQ(rs.at(r, "PatientAmount").toDouble(), ui::toCent(line.amount - line.share));
        }

        // Saved again with nothing changed but the order the rows are stored in.
        const QList<QStringList> before = everyColumnOf("Davrelon.tbMedSOA");
        storeSources(c.bill, c.claimed);
        ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), statementInput()),
                  SaveOutcome::Saved);
        EXPECT_EQ(storedRowChanges(before, everyColumnOf("Davrelon.tbMedSOA")), "");
    }
}

// The charges work rows of the printed statement: numbered by the day charged, revenue centre,
// item and charge slip, a line without a slip after the item's others, lines without a date
// last, two lines of one slip by their charge; the item's share of the statement of account on
// its first line.
TEST_P(SavedLineOrder, TheChargesWorkRowsAreNumberedAlikeOnEveryFillAndEngine) {
    const QDateTime day1(QDate(2014, 3, 1), QTime(10, 0));
    const std::vector<BillRow> bill = {
        {"RA", "RM", "CS01", 4000, "Private room", day1},
        {"PH", "PAR", "CS02", 500, "Paracetamol"},
        {"PH", "PAR", "CS03", 300, "Paracetamol"},
        {"PH", "PAR", nullptr, 200, "Paracetamol"},
        {"LB", "CBC", "CS04", 300, "CBC", QVariant()},
        {"LB", "CBC", "CS04", 800, "CBC", QVariant()},
    };
    insert("Davrelon.tbMedSOA", {{"IDNum", "1001"},
                                 {"UserID", "E100"},
                                 {"Code", "PAR"},
                                 {"RevenueID", "PH"},
                                 {"Position", "2"},
                                 {"LineNo", 1},
                                 {"Amount", 1000},
                                 {"PHICAmount", 700},
                                 {"IsPackage", 0}});
    const auto fill = [this] {
        db().call("Davre_ChargesClearTable", {"1001", "E100"});
        db().call("Davre_ChargesPatient", {"1001", "E100"});
    };
    storeSources(reversed(bill), {});
    fill();
    const data::RecordSet rs = db().open(
        "SELECT LineNo, ItemCode, RefNum, Amount, PHICAmount FROM Davrelon.tbMedRepCharges WHERE "
        "IDNum = '1001' AND UserID = 'E100' ORDER BY LineNo");
    ASSERT_EQ(rs.recordCount(), 6);
    const struct {
        const char* item;
        const char* refNum;
        double amount;
        double share;
    } expected[] = {{"RM", "CS01", 4000, 0}, {"PAR", "CS02", 500, 700}, {"PAR", "CS03", 300, 0},
                    {"PAR", "", 200, 0},     {"CBC", "CS04", 300, 0},   {"CBC", "CS04", 800, 0}};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rs.at(r, "LineNo").toInt(), r + 1);
        EXPECT_EQ(rs.at(r, "ItemCode").toString(), expected[r].item);
        EXPECT_EQ(rs.at(r, "RefNum").toString(), expected[r].refNum);
        EXPECT_DOUBLE_EQ(rs.at(r, "Amount").toDouble(), expected[r].amount);
        EXPECT_DOUBLE_EQ(rs.at(r, "PHICAmount").toDouble(), expected[r].share);
    }

    const QList<QStringList> before = everyColumnOf("Davrelon.tbMedRepCharges");
    storeSources(bill, {});
    fill();
    EXPECT_EQ(storedRowChanges(before, everyColumnOf("Davrelon.tbMedRepCharges")), "");
}

// The slashing's computed rows: counted by category, then by user, item, revenue centre and
// charge slip (an item of two revenue centres on one slip, an item's line without a slip after
// its others), each with its part of the category's share.
TEST_P(SavedLineOrder, TheSlashingsComputedRowsAreCountedAlikeOnEveryRecomputeAndEngine) {
    struct WorkRow {
        const char* position;
        const char* revenue;
        const char* code;
        const char* refNum;
        double amount;
    };
    const std::vector<WorkRow> rows = {{"2", "PH", "PAR", "R2", 300},
                                       {"2", "PH", "PAR", nullptr, 200},
                                       {"3", "LB", "CBC", "R1", 800},
                                       {"3", "XR", "CBC", "R1", 600}};
    const auto store = [this](const std::vector<WorkRow>& work) {
        db().execute("DELETE FROM Davrelon.Davre_DumpCompensable WHERE IDNum = '1001'");
        for (const WorkRow& w : work) {
            insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                      {"UserID", "E100"},
                                                      {"Code", w.code},
                                                      {"Description", w.code},
                                                      {"RevenueID", w.revenue},
                                                      {"RefNum", textOrNull(w.refNum)},
                                                      {"Position", w.position},
                                                      {"Quantity", 1},
                                                      {"Amount", w.amount},
                                                      {"isCompensable", 0},
                                                      {"QtyAllowed", 1},
                                                      {"AmountAllowed", w.amount}});
        }
    };
    // The computation's others below what is claimed: the spread leaves cents to round.
    insert("Davrelon.tbMedActual",
           {{"IDNum", "1001"}, {"MedDrug", 500}, {"MedOthers", 1000}, {"MedRoomBoard", 0}});
    store(reversed(rows));
    computation::SlashingWork(db(), "1001").recompute();
    const data::RecordSet rs = db().open(
        "SELECT counter, code, RevenueID, Amount, PHICAmount2 FROM Davrelon.Davre_DumpCharges "
        "WHERE IDNum = '1001' ORDER BY counter");
    ASSERT_EQ(rs.recordCount(), 4);
    const struct {
        const char* code;
        const char* revenue;
        double amount;
        double share;
    } expected[] = {{"PAR", "PH", 300, 300},
                    {"PAR", "PH", 200, 200},
                    {"CBC", "LB", 800, 571.43},
                    {"CBC", "XR", 600, 428.57}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rs.at(r, "counter").toInt(), r + 1);
        EXPECT_EQ(rs.at(r, "code").toString(), expected[r].code);
        EXPECT_EQ(rs.at(r, "RevenueID").toString(), expected[r].revenue);
        EXPECT_DOUBLE_EQ(rs.at(r, "Amount").toDouble(), expected[r].amount);
        EXPECT_DOUBLE_EQ(rs.at(r, "PHICAmount2").toDouble(), expected[r].share);
    }

    const QList<QStringList> computed = everyColumnOf("Davrelon.Davre_DumpCharges");
    const QList<QStringList> claimed = everyColumnOf("Davrelon.Davre_Compensable");
    store(rows);
    computation::SlashingWork(db(), "1001").recompute();
    EXPECT_EQ(storedRowChanges(computed, everyColumnOf("Davrelon.Davre_DumpCharges")), "");
    EXPECT_EQ(storedRowChanges(claimed, everyColumnOf("Davrelon.Davre_Compensable")), "");
}

// A doctor in two roles whose roles both change: the grid's first row of the doctor takes his
// first place, however his places were stored.
TEST_P(SavedLineOrder, ADoctorWhoseRolesChangedKeepsHisPlacesInTheirOrder) {
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "D1"}, {"DocType", "S"}, {"OrderNum", 2}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "D1"}, {"DocType", "P"}, {"OrderNum", 1}});
    CaseRateSaveInput in = statementInput();
    in.doctors = {{"D1", "1000.00", "600.00", "600.00", "0.00", "P2"},
                  {"D1", "2000.00", "1200.00", "1200.00", "0.00", "S2"}};
    ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::Saved);
    EXPECT_EQ(testing_support::firstColumn(
                  db(),
                  "SELECT DocType || ':' || OrderNum FROM Davrelon.tbMedActualDoctor WHERE "
                  "IDNum = '1001' ORDER BY OrderNum"),
              (QStringList{"P2:1", "S2:2"}));
}

INSTANTIATE_BACKENDS(SavedLineOrder);

}  // namespace
