// The lines a computation's save writes come out alike on both engines, whatever order their
// source rows were stored in: the insurer's statement of account (tbMedSOA: each line on its bill
// line, LineNo), the charges work rows (tbMedRepCharges: each on its bill line), the slashing's
// computed rows (Davre_DumpCharges: each on its bill line, counted in one order) and the doctors'
// places (tbMedActualDoctor.OrderNum). Each fixture has lines that tie on the revenue centre and
// item; its rows are first stored in the reverse of their numbers' order, then stored again in
// another order (nothing else changed), and the save again stores every column as before.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <vector>

#include "CaseRateSaveFixture.h"
#include "LookupDb.h"
#include "StoredRows.h"
#include "computation/CaseRateSave.h"
#include "computation/LineVersions.h"
#include "computation/PhicDistribution.h"
#include "computation/SlashingWork.h"
#include "data/Db.h"
#include "ui/values/Cents.h"

namespace {

using computation::CaseRateSaveInput;
using computation::SaveOutcome;
using testing_support::storedRowChanges;
using testing_support::storedRows;

// A charge line of the bill, under its number; a null text is a NULL column.
struct BillRow {
    int lineNo;
    const char* revenue;
    const char* item;
    const char* refNum;
    double amount;
    const char* description;
    QVariant charged = QDateTime(QDate(2014, 3, 2), QTime(8, 0));  // null: no date
};

// A claimed item of the slashing (Davre_Compensable) on its bill line, its distributed share
// when it has one.
struct ClaimedRow {
    int lineNo;
    const char* position;
    const char* revenue;
    const char* code;
    double amount;
    const char* description;
    bool distributed = false;
    double share = 0;
};

// A statement line on its bill line.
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
    // Without bill rows given, the bill holds each claimed item's line, as billing charged it (a
    // save drops a claimed line the bill no longer holds).
    void storeSources(const std::vector<BillRow>& given, const std::vector<ClaimedRow>& claimed) {
        db().execute("DELETE FROM Billing.tbBillDailyBill WHERE IDNum = '1001'");
        db().execute("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = '1001'");
        std::vector<BillRow> bill = given;
        if (bill.empty()) {
            for (const ClaimedRow& c : claimed) {
                bill.push_back({c.lineNo, c.revenue, c.code, nullptr, c.amount, c.description});
            }
        }
        for (const BillRow& b : bill) {
            insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                               {"LineNo", b.lineNo},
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
                                                  {"LineNo", c.lineNo},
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

    // Every column of the table's rows but the version's stamps.
    QList<QStringList> everyColumnOf(const char* table) {
        return storedRows(db(), QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)), {},
                          {"RowVersion", "RowVersionUser", "RowVersionAt", "RowVersionChange"});
    }
};

// The statement of account of each source of its lines: the bill's charge lines (two drugs'
// lines of one item on two charge slips and one without a slip, two laboratory lines alike but
// for their description; three like lines whose category's share leaves a remainder), the claimed
// items of a slashing (an item's lines alike but for their charge or description), the items'
// distributed shares (an item's lines alike but for their share). Each line on its bill line,
// each category's share spread over its lines in the order of their numbers (the last taking
// what the rounding leaves); a case rate's package lines on the same numbers.
TEST_P(SavedLineOrder, TheStatementIsNumberedAlikeOnEverySaveAndEngine) {
    const struct {
        const char* what;
        std::vector<BillRow> bill;  // in the order of their numbers
        std::vector<ClaimedRow> claimed;
        std::vector<StatementLine> statement;
        bool packageLines;
    } cases[] = {
        {"the bill's charge lines",
         {{1, "RA", "RM", "CS01", 4000, "Private room"},
          {2, "PH", "PAR", "CS02", 500, "Paracetamol"},
          {3, "PH", "PAR", "CS03", 300, "Paracetamol"},
          {4, "PH", "PAR", nullptr, 200, "Paracetamol"},
          {5, "LB", "CBC", "CS04", 800, "CBC with platelet count"},
          {6, "LB", "CBC", "CS05", 800, "CBC"}},
         {},
         {{1, "RM", "Private room", 4000, 3000},
          {2, "PAR", "Paracetamol", 500, 350},
          {3, "PAR", "Paracetamol", 300, 210},
          {4, "PAR", "Paracetamol", 200, 140},
          {5, "CBC", "CBC with platelet count", 800, 500},
          {6, "CBC", "CBC", 800, 500}},
         true},
        {"three like lines of one item: the last takes the remainder, in cents",
         {{11, "RA", "RM", "CS00", 4000, "Private room"},
          {12, "PH", "PAR", "CS01", 300, "Paracetamol"},
          {13, "PH", "PAR", "CS02", 300, "Paracetamol"},
          {14, "PH", "PAR", "CS03", 300, "Paracetamol"},
          {15, "LB", "CBC", "CS04", 1600, "CBC"}},
         {},
         {{11, "RM", "Private room", 4000, 3000},
          {12, "PAR", "Paracetamol", 300, 233.33},
          {13, "PAR", "Paracetamol", 300, 233.33},
          {14, "PAR", "Paracetamol", 300, 233.34},
          {15, "CBC", "CBC", 1600, 1000}},
         true},
        {"the claimed items of a slashing",
         {},
         {{21, "1", "RA", "RM", 4000, "Private room"},
          {22, "2", "PH", "PAR", 200, "Paracetamol"},
          {23, "2", "PH", "PAR", 200, "Paracetamol drops"},
          {24, "2", "PH", "PAR", 300, "Paracetamol"},
          {25, "3", "LB", "CBC", 800, "CBC"},
          {26, "3", "XR", "CBC", 800, "CBC"}},
         {{21, "RM", "Private room", 4000, 3000},
          {22, "PAR", "Paracetamol", 200, 200},
          {23, "PAR", "Paracetamol drops", 200, 200},
          {24, "PAR", "Paracetamol", 300, 300},
          {25, "CBC", "CBC", 800, 500},
          {26, "CBC", "CBC", 800, 500}},
         true},
        {"the items' distributed shares",
         {},
         {{31, "1", "RA", "RM", 4000, "Private room"},
          {32, "2", "PH", "PAR", 300, "Paracetamol", true, 100},
          {33, "2", "PH", "PAR", 300, "Paracetamol", true, 200},
          {34, "2", "PH", "PAR", 500, "Paracetamol", true, 400},
          {35, "3", "LB", "CBC", 800, "CBC", true, 500}},
         {{31, "RM", "Private room", 4000, 0},
          {32, "PAR", "Paracetamol", 300, 100},
          {33, "PAR", "Paracetamol", 300, 200},
          {34, "PAR", "Paracetamol", 500, 400},
          {35, "CBC", "CBC", 800, 500}},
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

// The charges work rows of the printed statement: each on its bill line, a line without a date
// or a slip among them; the item's share of the statement of account on the line of its number.
TEST_P(SavedLineOrder, TheChargesWorkRowsAreNumberedAlikeOnEveryFillAndEngine) {
    const QDateTime day1(QDate(2014, 3, 1), QTime(10, 0));
    const std::vector<BillRow> bill = {
        {1, "RA", "RM", "CS01", 4000, "Private room", day1},
        {2, "PH", "PAR", "CS02", 500, "Paracetamol"},
        {3, "PH", "PAR", "CS03", 300, "Paracetamol"},
        {4, "PH", "PAR", nullptr, 200, "Paracetamol"},
        {5, "LB", "CBC", "CS04", 300, "CBC", QVariant()},
        {6, "LB", "CBC", "CS04", 800, "CBC", QVariant()},
    };
    insert("Davrelon.tbMedSOA", {{"IDNum", "1001"},
                                 {"UserID", "E100"},
                                 {"Code", "PAR"},
                                 {"RevenueID", "PH"},
                                 {"Position", "2"},
                                 {"LineNo", 3},
                                 {"Amount", 300},
                                 {"PHICAmount", 210},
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
    } expected[] = {{"RM", "CS01", 4000, 0}, {"PAR", "CS02", 500, 0}, {"PAR", "CS03", 300, 210},
                    {"PAR", "", 200, 0},     {"CBC", "CS04", 300, 0}, {"CBC", "CS04", 800, 0}};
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
        int lineNo;
        const char* position;
        const char* revenue;
        const char* code;
        const char* refNum;
        double amount;
    };
    const std::vector<WorkRow> rows = {{1, "2", "PH", "PAR", "R2", 300},
                                       {2, "2", "PH", "PAR", nullptr, 200},
                                       {3, "3", "LB", "CBC", "R1", 800},
                                       {4, "3", "XR", "CBC", "R1", 600}};
    const auto store = [this](const std::vector<WorkRow>& work) {
        db().execute("DELETE FROM Davrelon.Davre_DumpCompensable WHERE IDNum = '1001'");
        for (const WorkRow& w : work) {
            insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                      {"UserID", "E100"},
                                                      {"LineNo", w.lineNo},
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
    computation::SlashingWork(db(), "1001").recompute("E100");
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
    const auto version = [this] {
        return computation::lineVersions::opened(
            db(), computation::lineVersions::Lines::Compensable, "1001");
    };
    const int rebuilt = version();
    store(rows);
    computation::SlashingWork(db(), "1001").recompute("E100");
    EXPECT_EQ(storedRowChanges(computed, everyColumnOf("Davrelon.Davre_DumpCharges")), "");
    EXPECT_EQ(storedRowChanges(claimed, everyColumnOf("Davrelon.Davre_Compensable")), "");
    EXPECT_EQ(version(), rebuilt + 1);  // the lines rebuilt again: their version moves on
}

// The save copies the slashed lines into the compensable lines again: their version moves on,
// so that a distribution opened before is refused. The statement of account follows one rule
// whichever saves last, the computation (saved again with the amounts the clerk distributed, the
// drugs' shares adding up to their amount) or the distribution: the distributed shares where the
// hospital claims (Hosp Claim "Yes"), none where the member files the claim himself.
TEST_P(SavedLineOrder, TheSaveMovesTheLinesVersionAndTheStatementFollowsOneRule) {
    namespace lv = computation::lineVersions;
    const std::vector<ClaimedRow> claimed = {{31, "1", "RA", "RM", 4000, "Private room"},
                                             {32, "2", "PH", "PAR", 300, "Paracetamol", true, 300},
                                             {33, "2", "PH", "PAR", 500, "Paracetamol", true, 400},
                                             {35, "3", "LB", "CBC", 800, "CBC", true, 500}};
    storeSources({}, claimed);
    // The computation stored as the save stores it again, then distributed by the clerk.
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                    {"MedRoomBoard", 3000},
                                    {"MedDrug", 700},
                                    {"MedOthers", 1000},
                                    {"MedOR", 0}});
    db().call("Davrelon..Davre_SavePHICSOANew", {"1001", "E100"});
    const QList<QStringList> distributed = everyColumnOf("Davrelon.tbMedSOA");
    ASSERT_EQ(distributed.size(), 4);
    for (const bool hospitalClaims : {true, false}) {
        SCOPED_TRACE(hospitalClaims ? "Hosp Claim Yes" : "Hosp Claim No");
        storeSources({}, claimed);
        db().execute("DELETE FROM Davrelon.tbMedSOA");
        const qint64 opened = lv::opened(db(), lv::Lines::Compensable, "1001");
        CaseRateSaveInput in = statementInput();
        in.hospitalClaims = hospitalClaims;
        in.packageTicked = true;  // the bill need not be settled
        ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::Saved);
        EXPECT_GT(lv::opened(db(), lv::Lines::Compensable, "1001"), opened);
        const QList<QStringList> expected = hospitalClaims ? distributed : QList<QStringList>();
        EXPECT_EQ(storedRowChanges(expected, everyColumnOf("Davrelon.tbMedSOA")), "");
        // The distribution saved after it, with the same shares.
        computation::PhicDistributionWork work(db(), "1001");
        computation::PhicOpened at = work.opened();
        work.save({{32, 300}, {33, 400}, {35, 500}}, "E100", at);
        EXPECT_EQ(storedRowChanges(expected, everyColumnOf("Davrelon.tbMedSOA")), "");
    }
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
