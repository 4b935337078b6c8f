// A claim's two doctor tables, the claim form's and the computation's, follow each other's
// saves: claim entry's doctors and fees of a computed claim become the computation's, the
// computation's doctors and roles the claim form's. Worked cases on both engines, each table
// read whole after the follow; a follow that finds the tables alike writes nothing.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "LookupDb.h"
#include "computation/DoctorTables.h"
#include "data/Db.h"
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
        {"a paid row stays",
         {{"P", "D1", 2000, 900, "VISITS", false}, {"S", "D2", 5000, 3000, "CUT", true}},
         {{"D1", "S"}},
         {"S D2 5000/3000 CUT"}},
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

INSTANTIATE_BACKENDS(DoctorTablesTest);

}  // namespace
