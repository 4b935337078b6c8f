// A claim's two doctor tables, the claim form's and the computation's, follow each other's
// saves: claim entry's doctors and fees of a computed claim become the computation's, the
// computation's doctors and roles the claim form's. Worked cases on both engines, each table
// read whole after the follow; a follow that finds the tables alike writes nothing.
#include <gtest/gtest.h>

#include <QStringList>
#include <tuple>
#include <vector>

#include "LookupDb.h"
#include "computation/DoctorTables.h"
#include "data/Db.h"
#include "data/DoctorRoleOrder.h"
#include "data/FieldChecks.h"
#include "data/RowVersions.h"
#include "data/StatementHook.h"

namespace {

// A claim-form row: role, doctor, fees, services and whether a payment is recorded on it.
struct FormRow {
    const char* role;
    const char* doctor;
    double actual;
    double insurer;
    const char* services;
    bool paid;
};

// A computation row: doctor, role, fees, case parts (none: -1) and order (none: 0).
struct ComputedRow {
    const char* doctor;
    const char* role;
    double actual;
    double insurer;
    double first;
    double second;
    int order;
};

class DoctorTablesTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}});
    }
    void store(const std::vector<FormRow>& form, const std::vector<ComputedRow>& computed) {
        for (const FormRow& f : form) {
            insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                             {"DocType", f.role},
                                             {"DocCode", f.doctor},
                                             {"DoctorName", "NAME OF " + QString(f.doctor)},
                                             {"ServicePerformed", f.services},
                                             {"ActualPF", f.actual},
                                             {"DavrelonPF", f.insurer},
                                             {"PatientPF", f.actual - f.insurer},
                                             {"ORNumber", f.paid ? QVariant("OR-1") : QVariant()},
                                             {"Payment", f.paid ? QVariant(100) : QVariant()}});
        }
        for (const ComputedRow& c : computed) {
            insert("Davrelon.tbMedActualDoctor",
                   {{"IDNum", "1001"},
                    {"DoctorID", c.doctor},
                    {"DocType", c.role},
                    {"ActualPF", c.actual},
                    {"DavrelonPF", c.insurer},
                    {"FirstCase", c.first < 0 ? QVariant() : QVariant(c.first)},
                    {"SecondCase", c.second < 0 ? QVariant() : QVariant(c.second)},
                    {"OrderNum", c.order == 0 ? QVariant() : QVariant(c.order)}});
        }
    }
    // The computation's rows: "doctor role actual/insurer first/second #order".
    QStringList computedRows() {
        const data::RecordSet rs = db().open(
            "SELECT DoctorID, COALESCE(DocType, ''), ActualPF, DavrelonPF, FirstCase, SecondCase, "
            "OrderNum FROM Davrelon.tbMedActualDoctor WHERE IDNum = '1001'");
        QStringList rows;
        const auto amount = [](const QVariant& v) {
            return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble());
        };
        for (const QVariantList& r : rs.rows()) {
            rows << QStringLiteral("%1 %2 %3/%4 %5/%6 #%7")
                        .arg(r.value(0).toString(), r.value(1).toString(), amount(r.value(2)),
                             amount(r.value(3)), amount(r.value(4)), amount(r.value(5)),
                             r.value(6).isNull() ? QStringLiteral("-") : r.value(6).toString());
        }
        rows.sort();
        return rows;
    }
    // The claim form's rows: "role doctor actual/insurer services".
    QStringList formRows() {
        const data::RecordSet rs = db().open(
            "SELECT DocType, DocCode, ActualPF, DavrelonPF, ServicePerformed FROM "
            "Davrelon.tbMedDoctors WHERE IDNum = '1001'");
        QStringList rows;
        for (const QVariantList& r : rs.rows()) {
            rows << QStringLiteral("%1 %2 %3/%4 %5")
                        .arg(r.value(0).toString(), r.value(1).toString())
                        .arg(r.value(2).toDouble())
                        .arg(r.value(3).toDouble())
                        .arg(r.value(4).toString());
        }
        rows.sort();
        return rows;
    }
    // The statements that write, while `run` runs.
    static QStringList writes(const std::function<void()>& run) {
        QStringList seen;
        data::setStatementHook([&seen](const QString& sql) {
            const QString verb = sql.trimmed().section(' ', 0, 0).toUpper();
            if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE") {
                seen << sql;
            }
        });
        run();
        data::setStatementHook({});
        return seen;
    }
};

TEST_P(DoctorTablesTest, TheComputationFollowsClaimEntrysDoctorsOfAComputedClaim) {
    const struct {
        const char* what;
        std::vector<FormRow> form;
        std::vector<ComputedRow> before;
        QStringList after;
    } cases[] = {
        {"a fee edited in claim entry: its parts follow it",
         {{"P", "D1", 5700, 2000, "", false}},
         {{"D1", "P", 2816, 2816, 2816, 0, 1}},
         {"D1 P 5700/2000 2000/0 #1"}},
        {"a lower insurer's fee: the second case keeps its part as far as the fee covers it",
         {{"S", "D1", 6000, 1500, "", false}},
         {{"D1", "S", 6000, 3000, 1000, 2000, 2}},
         {"D1 S 6000/1500 0/1500 #2"}},
        {"the actual fee alone edited: the parts stay as stored",
         {{"P", "D1", 3000, 2816, "", false}},
         {{"D1", "P", 2816, 2816, -1, -1, 0}},
         {"D1 P 3000/2816 -/- #-"}},
        {"another doctor in a role takes the role's row and its order",
         {{"P", "D2", 1000, 500, "", false}},
         {{"D1", "P", 2000, 900, 900, 0, 1}},
         {"D2 P 1000/500 500/0 #1"}},
        {"a role emptied in claim entry leaves the computation",
         {{"P", "D1", 2000, 900, "", false}},
         {{"D1", "P", 2000, 900, 900, 0, 1}, {"D2", "A", 1500, 600, 600, 0, 2}},
         {"D1 P 2000/900 900/0 #1"}},
        {"a new role comes after the other doctors",
         {{"P", "D1", 2000, 900, "", false}, {"C", "D3", 800, 400, "", false}},
         {{"D1", "P", 2000, 900, 900, 0, 1}, {"D2", "P5", 300, 0, 0, 0, 3}},
         {"D1 P 2000/900 900/0 #1", "D2 P5 300/0 0/0 #3", "D3 C 800/400 400/0 #4"}},
        {"a doctor the computation holds without a role takes the role there",
         {{"C", "D3", 800, 400, "", false}},
         {{"D3", "", 100, 0, 0, 0, 2}},
         {"D3 C 800/400 400/0 #2"}},
        {"a doctor in two roles keeps each role's fees",
         {{"P", "D1", 1200, 800, "", false}, {"S", "D1", 1800, 1000, "", false}},
         {{"D1", "P", 1000, 800, 800, 0, 1}, {"D1", "S", 2000, 1000, 1000, 0, 2}},
         {"D1 P 1200/800 800/0 #1", "D1 S 1800/1000 1000/0 #2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedDoctors");
        db().execute("DELETE FROM Davrelon.tbMedActualDoctor");
        db().execute("DELETE FROM Davrelon.tbMedActual");
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"}});
        store(c.form, c.before);
        const QStringList form = formRows();
        computation::computationFollowsClaimForm(db(), "1001 ", computation::entryGridRoles(true),
                                                 "E200");
        EXPECT_EQ(computedRows(), c.after);
        EXPECT_EQ(formRows(), form) << "the claim form is claim entry's";
        EXPECT_EQ(writes([&] {
                      computation::computationFollowsClaimForm(
                          db(), "1001", computation::entryGridRoles(true), "E200");
                  }),
                  QStringList())
            << "the tables alike, nothing is written again";
    }
}

TEST_P(DoctorTablesTest, ClaimEntryLeavesAClaimNotComputedAndTheRolesItsGridDoesNotShow) {
    store({{"P", "D1", 2000, 1000, "", false}}, {});
    computation::computationFollowsClaimForm(db(), "1001", computation::entryGridRoles(true),
                                             "E200");
    EXPECT_EQ(computedRows(), QStringList()) << "no computation, no doctors of it: none added";
    store({}, {{"D1", "P", 2816, 2816, 2816, 0, 1}, {"D2", "C", 900, 300, 300, 0, 2}});
    computation::computationFollowsClaimForm(db(), "1001", computation::entryGridRoles(false),
                                             "E200");
    EXPECT_EQ(computedRows(), QStringList({"D1 P 2000/1000 1000/0 #1", "D2 C 900/300 300/0 #2"}))
        << "doctors the computation holds follow; the grid without cardiologists leaves the "
           "cardiologist";
}

TEST_P(DoctorTablesTest, TheClaimFormFollowsTheComputationsDoctorsAndRoles) {
    const struct {
        const char* what;
        std::vector<FormRow> form;
        std::vector<computation::DoctorRowKey> grid;
        QStringList after;
    } cases[] = {
        {"a doctor's role changed: his row goes with its services",
         {{"P", "D1", 2000, 900, "VISITS", false}},
         {{"D1", "S"}},
         {"S D1 2000/900 VISITS"}},
        {"two doctors trade roles",
         {{"P", "D1", 2000, 900, "VISITS", false}, {"S", "D2", 5000, 3000, "CUT", false}},
         {{"D2", "P"}, {"D1", "S"}},
         {"P D2 5000/3000 CUT", "S D1 2000/900 VISITS"}},
        {"a doctor taken off the grid, and a role blanked",
         {{"P", "D1", 2000, 900, "VISITS", false},
          {"S", "D2", 5000, 3000, "CUT", false},
          {"A", "D3", 1500, 600, "", false}},
         {{"D1", "P"}, {"D3", ""}},
         {"P D1 2000/900 VISITS"}},
        {"another doctor in a role: the row of the one who left goes",
         {{"P", "D1", 2000, 900, "VISITS", false}},
         {{"D2", "P"}},
         {}},
        {"a paid doctor's row goes with him to his new role",
         {{"P", "D1", 2000, 900, "VISITS", true}},
         {{"D1", "S2"}},
         {"S2 D1 2000/900 VISITS"}},
        {"a doctor in two roles who leaves one keeps the other",
         {{"P", "D1", 2000, 900, "VISITS", false}, {"S", "D1", 5000, 3000, "CUT", false}},
         {{"D1", "S"}},
         {"S D1 5000/3000 CUT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedDoctors");
        store(c.form, {});
        computation::claimFormFollowsComputation(db(), "1001", c.grid);
        EXPECT_EQ(formRows(), c.after);
        EXPECT_EQ(writes([&] { computation::claimFormFollowsComputation(db(), "1001", c.grid); }),
                  QStringList())
            << "the claim form following, nothing is written again";
    }
}

// A role with payments is neither removed nor given to another doctor by any save: the
// computation's grid that leaves its doctor no role to take it along, and claim entry's slots
// that leave it empty or give it to another doctor, are refused naming the doctor, the role, the
// receipts and what is paid; nothing is written. Payments on the row itself (the older rule) and
// in the register (recorded for the role, or for none of the doctor's roles) count alike.
TEST_P(DoctorTablesTest, APaidRoleIsNeverRemovedNorGivenToAnotherDoctor) {
    const QString tail = QStringLiteral(
        " A role with payments cannot be removed or given to another doctor; keep him in it, or "
        "cancel its payments first.");
    const QString surgeonPaid =
        "Unable to save: the Surgeon role of Dr. NAME OF D2 (D2) is paid 100.00 under receipt "
        "OR-1." +
        tail;
    const struct {
        const char* what;
        std::vector<computation::DoctorRowKey> grid;     // the computation's rows
        std::vector<computation::DoctorRowKey> entered;  // claim entry's slots (doctor, role)
        QString refusal;
    } cases[] = {
        {"the paid surgeon kept", {{"D1", "P"}, {"D2", "S"}}, {{"D1", "P"}, {"D2", "S"}}, ""},
        {"the paid surgeon taken off", {{"D1", "P"}}, {{"D1", "P"}, {"", "S"}}, surgeonPaid},
        {"another doctor in his role", {{"D1", "P"}, {"D3", "S"}}, {{"D3", "S"}}, surgeonPaid},
        {"the paid surgeon moved to a free role of his (computation) / a role the slots do not "
         "write (entry)",
         {{"D1", "P"}, {"D2", "S2"}},
         {{"D1", "P"}},
         ""},
        {"the paid surgeon without a role in the grid", {{"D1", "P"}, {"D2", ""}}, {}, ""},
        {"the paid surgeon moved to Surgeon 2, his old slot emptied (entry)",
         {{"D1", "P"}, {"D2", "S2"}},
         {{"D1", "P"}, {"", "S"}, {"D2", "S2"}},
         ""},
        {"the paid surgeon moved to Surgeon 2, another doctor in his old slot (entry)",
         {{"D1", "P"}, {"D3", "S"}, {"D2", "S2"}},
         {{"D1", "P"}, {"D3", "S"}, {"D2", "S2"}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedDoctors");
        store({{"P", "D1", 2000, 900, "", false}, {"S", "D2", 5000, 3000, "CUT", true}}, {});
        EXPECT_EQ(computation::claimFormPaidRoleRefusal(db(), "1001 ", c.entered), c.refusal);
        const QString computed = std::string(c.what).find("without a role") != std::string::npos
                                     ? surgeonPaid
                                     : c.refusal;
        EXPECT_EQ(computation::computationPaidRoleRefusal(db(), "1001", c.grid), computed);
        const QStringList form = formRows();
        if (computed.isEmpty()) {
            computation::claimFormFollowsComputation(db(), "1001", c.grid);
        } else {
            EXPECT_EQ(writes([&] {
                          EXPECT_THROW(
                              computation::claimFormFollowsComputation(db(), "1001", c.grid),
                              data::ValueRefused);
                      }),
                      QStringList())
                << "refused before anything is written";
            EXPECT_EQ(formRows(), form);
        }
    }
}

// What is paid of a role and its receipts, as the refusal names them: the register's payments
// of the role and those naming none of the doctor's roles, or the row's own payment.
TEST_P(DoctorTablesTest, APaidRolesReceiptsAndAmount) {
    store({{"P", "D1", 2000, 900, "", false},
           {"S", "D1", 5000, 3000, "", false},
           {"A", "D2", 1500, 600, "", true}},
          {});
    ASSERT_EQ(computation::paidRoles(db(), "1001").size(), 1u) << "the row's own payment";
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D1"}, {"LastName", "REYES"}, {"FirstName", "JO"}});
    db().execute("UPDATE Davrelon.tbMedDoctors SET DoctorName = NULL WHERE DocCode = 'D1'");
    for (const auto& [receipt, role, amount] :
         {std::tuple{"OR-7", "S", 1200}, std::tuple{"OR-8", "", 300}, std::tuple{"OR-9", "A", 0}}) {
        insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"},
                                               {"DocCode", "D1"},
                                               {"DocType", role},
                                               {"ORNumber", receipt},
                                               {"Amount", amount}});
    }
    QStringList paid;
    for (const computation::PaidRole& p : computation::paidRoles(db(), "1001")) {
        paid << QStringLiteral("%1 %2 %3 %4 [%5]")
                    .arg(p.code, p.role, p.name, p.paid.toString(), p.receipts.join(","));
    }
    // The register holds the claim: the row's own payment (D2) no longer counts, its receipt
    // still names it. D1's unnamed 300 goes to his roles in role order, the physician first.
    EXPECT_EQ(paid, (QStringList{"D1 P REYES, JO 300 [OR-8]", "D1 S REYES, JO 1200 [OR-7]",
                                 "D2 A NAME OF D2 0 [OR-1]"}));
}

// Each saver that writes the claim's doctors leaves both tables alike, role by role: claim
// entry's and the direct filer's follow of the claim form, the computation's follow of its grid
// (the fee saves written as the computation writes them), and the order of the attending
// doctors (two doctors trading roles), which like the others refuses a save leaving the two
// apart.
TEST_P(DoctorTablesTest, EverySaverLeavesBothTablesAlike) {
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}});
    store({{"P", "D1", 2000, 900, "VISITS", false}, {"S", "D2", 5000, 3000, "CUT", false}},
          {{"D1", "P", 2000, 900, 900, 0, 1}, {"D2", "S", 5000, 3000, 3000, 0, 2}});
    ASSERT_EQ(computation::doctorTablesDifference(db(), "1001"), "");
    // Claim entry gives the surgeon's insurer fee as 2,500 and adds an anesthesiologist.
    db().execute("UPDATE Davrelon.tbMedDoctors SET DavrelonPF = 2500 WHERE DocType = 'S'");
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                     {"DocType", "A"},
                                     {"DocCode", "D3"},
                                     {"ActualPF", 1500},
                                     {"DavrelonPF", 600}});
    EXPECT_NE(computation::doctorTablesDifference(db(), "1001"), "");
    computation::computationFollowsClaimForm(db(), "1001", computation::entryGridRoles(false),
                                             "E200");
    EXPECT_EQ(computation::doctorTablesDifference(db(), "1001"), "") << "claim entry";
    // The computation's grid: the anesthesiologist taken off, the surgeon made Surgeon 2.
    const std::vector<computation::DoctorRowKey> grid{{"D1", "P"}, {"D2", "S2"}};
    computation::claimFormFollowsComputation(db(), "1001", grid);
    db().execute("DELETE FROM Davrelon.tbMedActualDoctor WHERE IDNum = '1001'");
    for (const auto& [doctor, role, actual, insurer] :
         {std::tuple{"D1", "P", "2000", "900"}, std::tuple{"D2", "S2", "5000", "2500"}}) {
        db().call("Davre_SaveDoctorPF", {"1001", doctor, insurer, "E200", role, actual});
    }
    EXPECT_EQ(computation::doctorTablesDifference(db(), "1001"), "") << "the computation";
    EXPECT_EQ(formRows(), (QStringList{"P D1 2000/900 VISITS", "S2 D2 5000/2500 CUT"}));
    // The order of the attending doctors: the two trade roles.
    computation::saveRoleOrder(
        db(), {"1001",
               {{"D1", "P", "S2"}, {"D2", "S2", "P"}},
               {"2", "1"},
               data::rowVersions::read(db(), data::rowVersions::Table::Doctors, "1001").number,
               "E200"});
    EXPECT_EQ(computation::doctorTablesDifference(db(), "1001"), "") << "the attending doctors";
    EXPECT_EQ(formRows(), (QStringList{"P D2 5000/2500 CUT", "S2 D1 2000/900 VISITS"}));
    // The order's save ends like the others: a doctor the computation holds without a role,
    // given one, has no claim-form row to stand on, so the tables would split on that role; the
    // update is refused naming it and nothing is stored, not even the trade asked beside it.
    insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1001"},
                                          {"DoctorID", "D4"},
                                          {"DocType", ""},
                                          {"ActualPF", 700},
                                          {"DavrelonPF", 0},
                                          {"OrderNum", 3}});
    const QStringList form = formRows();
    const QStringList computed = computedRows();
    const qint64 version =
        data::rowVersions::read(db(), data::rowVersions::Table::Doctors, "1001").number;
    try {
        computation::saveRoleOrder(db(), {"1001",
                                          {{"D2", "P", "S2"}, {"D1", "S2", "P"}, {"D4", "", "A"}},
                                          {"2", "1", "3"},
                                          version,
                                          "E200"});
        ADD_FAILURE() << "a split refused";
    } catch (const data::ValueRefused& e) {
        EXPECT_EQ(e.description(),
                  "Unable to save: the claim form and the computation would keep different "
                  "doctors or fees (A: claim form none, computation D4 700/0). Nothing was "
                  "saved; please tell the system administrator.");
    }
    EXPECT_EQ(formRows(), form);
    EXPECT_EQ(computedRows(), computed);
    EXPECT_EQ(data::rowVersions::read(db(), data::rowVersions::Table::Doctors, "1001").number,
              version);
}

// Claim entry's slots move a doctor's rows of the claim form with him, as the computation's grid
// does: a row of a role he left goes to a role he took, its payments in the register with it, his
// paid row first; an unpaid row standing in the role he takes is removed; the roles the slots do
// not write and the rows going nowhere are left to the save.
TEST_P(DoctorTablesTest, ClaimEntrysSlotsMoveADoctorsRowsWithHim) {
    const struct {
        const char* what;
        std::vector<FormRow> form;
        std::vector<computation::DoctorRowKey> entered;
        QStringList after;
        QStringList paidTo;  // the register's payments: "doctor role"
    } cases[] = {
        {"the paid surgeon made Surgeon 2, his slot emptied",
         {{"P", "D1", 2000, 900, "VISITS", false}, {"S", "D2", 5000, 3000, "CUT", true}},
         {{"D1", "P"}, {"", "S"}, {"D2", "S2"}},
         {"P D1 2000/900 VISITS", "S2 D2 5000/3000 CUT"},
         {"D2 S2"}},
        {"the paid surgeon and the physician trade roles",
         {{"P", "D1", 2000, 900, "VISITS", false}, {"S", "D2", 5000, 3000, "CUT", true}},
         {{"D2", "P"}, {"D1", "S"}},
         {"P D2 5000/3000 CUT", "S D1 2000/900 VISITS"},
         {"D2 P"}},
        {"an unpaid row in the role the paid surgeon takes",
         {{"P", "D1", 2000, 900, "VISITS", false},
          {"P2", "D3", 800, 400, "", false},
          {"S", "D2", 5000, 3000, "CUT", true}},
         {{"D1", "P"}, {"D2", "P2"}, {"", "S"}},
         {"P D1 2000/900 VISITS", "P2 D2 5000/3000 CUT"},
         {"D2 P2"}},
        {"a doctor leaving two roles for one takes his paid row there",
         {{"A", "D2", 1500, 600, "BLOCK", false}, {"S", "D2", 5000, 3000, "CUT", true}},
         {{"", "A"}, {"", "S"}, {"D2", "P2"}},
         {"A D2 1500/600 BLOCK", "P2 D2 5000/3000 CUT"},
         {"D2 P2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedDoctors");
        db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
        store(c.form, {});
        insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"},
                                               {"DocCode", "D2"},
                                               {"DocType", "S"},
                                               {"ORNumber", "OR-5"},
                                               {"Amount", 750}});
        computation::claimFormFollowsEntry(db(), "1001", c.entered);
        EXPECT_EQ(formRows(), c.after);
        QStringList paidTo;
        const data::RecordSet rs = db().open(
            "SELECT DocCode, DocType FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ?", {"1001"});
        for (const QVariantList& r : rs.rows()) {
            paidTo << r.value(0).toString() + " " + r.value(1).toString();
        }
        EXPECT_EQ(paidTo, c.paidTo);
        EXPECT_EQ(db().scalar("SELECT ORNumber FROM Davrelon.tbMedDoctors WHERE DocCode = 'D2' "
                              "AND ORNumber IS NOT NULL")
                      .toString(),
                  "OR-1")
            << "the row's own payment went with it";
    }
}

// The refusal reads what is paid of a role and its receipts in one statement, so that a payment
// another workstation records meanwhile cannot fall between them, and names the receipts that pay
// the role whether its payments are on its row, in the register, in both, or name a role the
// doctor does not hold. Claim entry's slots empty the role each case names.
TEST_P(DoctorTablesTest, APaidRolesRefusalReadsItsPaymentsInOneStatement) {
    const QString tail = QStringLiteral(
        ". A role with payments cannot be removed or given to another doctor; keep him in it, or "
        "cancel its payments first.");
    const struct {
        const char* what;
        bool onRow;  // the surgeon's row carries OR-1 for 100
        std::vector<std::tuple<const char*, const char*, const char*, double>> paid;  // register
        const char* emptied;
        QString refusal;
    } cases[] = {
        {"on the row",
         true,
         {},
         "S",
         "Unable to save: the Surgeon role of Dr. NAME OF D2 (D2) is paid 100.00 under receipt "
         "OR-1" +
             tail},
        {"in the register",
         false,
         {{"D2", "S", "OR-5", 750}},
         "S",
         "Unable to save: the Surgeon role of Dr. NAME OF D2 (D2) is paid 750.00 under receipt "
         "OR-5" +
             tail},
        {"on the row and in the register: the register's rule, both receipts",
         true,
         {{"D2", "S", "OR-5", 750}},
         "S",
         "Unable to save: the Surgeon role of Dr. NAME OF D2 (D2) is paid 750.00 under receipts "
         "OR-1, OR-5" +
             tail},
        {"naming a role the doctor does not hold: his one role's",
         false,
         {{"D2", "A", "OR-6", 600}},
         "S",
         "Unable to save: the Surgeon role of Dr. NAME OF D2 (D2) is paid 600.00 under receipt "
         "OR-6" +
             tail},
        {"naming a role the doctor in two roles does not hold: the physician's, first in order",
         false,
         {{"D1", "A", "OR-7", 400}},
         "P",
         "Unable to save: the Physician role of Dr. NAME OF D1 (D1) is paid 400.00 under receipt "
         "OR-7" +
             tail},
        {"the same payment leaves his surgeon's role unpaid",
         false,
         {{"D1", "A", "OR-7", 400}},
         "S3",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedDoctors");
        db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
        store({{"P", "D1", 2000, 900, "", false},
               {"S", "D2", 5000, 3000, "CUT", c.onRow},
               {"S3", "D1", 1000, 500, "", false}},
              {});
        for (const auto& [doctor, role, receipt, amount] : c.paid) {
            insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"},
                                                   {"DocCode", doctor},
                                                   {"DocType", role},
                                                   {"ORNumber", receipt},
                                                   {"Amount", amount}});
        }
        int statements = 0;
        data::setStatementHook([&statements](const QString&) { ++statements; });
        const QString refusal =
            computation::claimFormPaidRoleRefusal(db(), "1001", {{"", c.emptied}});
        data::setStatementHook({});
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(statements, 1) << "one reading";
    }
}

// The difference the test above reads, worked: a fee, a doctor and a role only one table holds.
TEST_P(DoctorTablesTest, TheDifferenceOfTheTwoTablesNamesEachRole) {
    store({{"P", "D1", 2000, 900, "", false}, {"S", "D2", 5000, 3000, "", false}},
          {{"D1", "P", 2000, 800, -1, -1, 1},
           {"D3", "A", 100, 0, -1, -1, 2},
           {"D4", "", 100, 0, -1, -1, 3}});
    EXPECT_EQ(computation::doctorTablesDifference(db(), "1001"),
              "P: claim form D1 2000/900, computation D1 2000/800\n"
              "S: claim form D2 5000/3000, computation none\n"
              "A: claim form none, computation D3 100/0");
    EXPECT_EQ(computation::doctorTablesDifference(db(), "1001", {"S", "A"}),
              "S: claim form D2 5000/3000, computation none\n"
              "A: claim form none, computation D3 100/0");
    // The closing step of the saves refuses the tables split on a role they wrote.
    try {
        computation::refuseSplitDoctorTables(db(), "1001", {"A"});
        ADD_FAILURE() << "not refused";
    } catch (const data::ValueRefused& e) {
        EXPECT_EQ(e.description(),
                  "Unable to save: the claim form and the computation would keep different "
                  "doctors or fees (A: claim form none, computation D3 100/0). Nothing was "
                  "saved; please tell the system administrator.");
    }
    EXPECT_NO_THROW(computation::refuseSplitDoctorTables(db(), "1001", {"P2", "C"}));
    db().execute("DELETE FROM Davrelon.tbMedActualDoctor");
    EXPECT_EQ(computation::doctorTablesDifference(db(), "1001"), "") << "no computation's doctors";
    EXPECT_NO_THROW(computation::refuseSplitDoctorTables(db(), "1001"));
}

INSTANTIATE_BACKENDS(DoctorTablesTest);

}  // namespace
