/*
 * Drives saveCaseRateComputation with the Oldest era policy against a seeded database and reads
 * the tables back to see what was stored, kept or removed. SetUp seeds one in-patient, 1001, and
 * one out-patient visit, 0007B; a test pairs one of the two input builders with a policy for a
 * site. Where the statements themselves matter, a hook collects their names while the save runs
 * and is emptied before the checks query the database. The last test has the same save fail part
 * way and compares the listed tables.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "computation/CaseRateSave.h"
#include "computation/OutPatientComputation.h"
#include "data/Db.h"
#include "data/StatementHook.h"
#include "state/SiteProfile.h"

namespace {

using computation::CaseRateSaveInput;
using computation::CaseRateSavePolicy;
using computation::SaveOutcome;

// Every table the save of the oldest rules may write, read whole.
const QStringList OldestWrittenTables = {
    "Davrelon.tbMedActual",       "Davrelon.tbMedComputedLog", "Davrelon.tbMedCM",
    "Davrelon.tbMedActualDoctor", "Davrelon.tbMedDoctors",     "Davrelon.tbMedSOA",
    "Davrelon.Davre_Compensable", "Davrelon.tbMedPatient",     "Patient_Data.tbPatient",
    "Patient_Data.tbOutPatient",  "Billing.tbBillDailyBill",   "Billing.tbBillOPDailyOut",
    "Davrelon.tbQualityObjective"};

// The builders return their input by value, so a test may change its copy without touching
// another's. The identifiers in them must match the rows seeded in SetUp.
class OldestSaveTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so the seeding has to
        // be stopped here too; there may be no database to insert into.
        if (IsSkipped()) {
            return;
        }
        // The numeric AccountNum matters to the unpaid-bill test, which first finds no company
        // under 12345 and then adds one. The endorsed test overwrites isAdjust and InvoiceNumber
        // together.
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AccountNum", "12345"},
                                          {"isAdjust", 1},
                                          {"InvoiceNumber", ""}});
        insert("Patient_Data.tbOutPatient",
               {{"IDNum", "0007B"}, {"HospNum", "H1"}, {"isAdjust", 1}, {"InvoiceNumber", ""}});
        // Both start with MemberType 1 while the inputs carry 3, so reading back 3 shows that the
        // save itself wrote it.
        for (const char* id : {"1001", "0007B"}) {
            insert("Davrelon.tbMedPatient",
                   {{"IDNum", id}, {"HospNum", "H1"}, {"MemberType", "1"}});
        }
        // Three lines with three different RevenueIDs: a deletion aimed at MF alone must leave PH
        // and MD, which a single seeded line could not show.
        insert("Billing.tbBillDailyBill",
               {{"IDNum", "1001"}, {"ItemID", "PAR"}, {"RevenueID", "PH"}, {"Amount", 500}});
        insert("Billing.tbBillDailyBill",
               {{"IDNum", "1001"}, {"ItemID", "DR1"}, {"RevenueID", "MF"}, {"Amount", 900}});
        insert("Billing.tbBillDailyBill",
               {{"IDNum", "1001"}, {"ItemID", "DR2"}, {"RevenueID", "MD"}, {"Amount", 700}});
        insert("Billing.tbBillOPDailyOut",
               {{"IDNum", "0007B"}, {"RevenueID", "MF"}, {"Amount", 900}});
        // A credit memo of another era's computation: these rules leave it alone.
        insert("Davrelon.tbMedCM", {{"IdNum", "1001"}, {"CMNumber", "CM-1"}, {"CMDrugs", 10}});
        insert("Davrelon.tbMedSOA", {{"IDNum", "1001"}, {"UserID", "E100"}, {"PHICAmount", 1}});
    }

    static CaseRateSaveInput inPatient() {
        CaseRateSaveInput in;
        in.idNum = "1001";
        in.recordIdNumber = "1001";
        in.recordHospNum = "H1";
        in.employeeCode = "E100";
        // The order of the four amounts is room and board, drugs, others, O.R.; the checks read
        // index 0 back as ActualRoomBoard and the insurer's index 3 as MedOR.
        in.actual = {"1200.00", "2500.00", "800.00", "150.56"};
        // The grouping comma has to be understood by the save: "1,500.00" is read back from
        // MedDrug as 1500.
        in.insurer = {"900.00", "1,500.00", "800.00", "150.56"};
        in.patient = {"300.00", "1000.00", "0.00", "0.00"};
        // Keep this equal to the sum of the insurer column when changing an amount: 900 + 1500 +
        // 800 + 150.56 = 3350.56.
        in.insurerTotal = "3350.56";
        in.hospitalClaims = true;
        in.submissionCode = 2;
        in.ruvPoints = 120;
        // The blanks around the caption are dropped on an in-patient save, where RVS is read back
        // as "47562".
        in.rvsCaption = " 47562 ";
        in.maximize = true;
        in.caseType = "O";
        in.memberType = 3;
        in.late = true;
        // The middle doctor has no code and must not reach tbMedActualDoctor, so three entries
        // give two rows. The other two codes hold characters that break a statement or markup
        // built without escaping.
        in.doctors = {{"D'1", "5,000.00", "3000.00", "", "", "S"},
                      {"", "100", "100", "", "", "P"},
                      {"D<2>", "2000", "1200", "", "", "A2"}};
        return in;
    }
    // Starts from the in-patient input, so whatever is not set here carries over: the doctors, the
    // member type, and the maximize flag that is later read back as 1. The insurer total follows
    // the new column, 1500 + 800 = 2300.
    static CaseRateSaveInput outPatient() {
        CaseRateSaveInput in = inPatient();
        in.idNum = "0007B";
        in.recordIdNumber = "0007B";
        in.actual = {"0", "2500.00", "800.00", "0.00"};
        in.insurer = {"0", "1500.00", "800.00", "0.00"};
        in.patient = {"0", "1000.00", "0.00", "0.00"};
        in.insurerTotal = "2300.00";
        in.hospitalClaims = false;
        in.submissionCode = computation::outPatientFilingMode(false, true, false);
        in.cataract = true;
        in.rvsCaption = " Ñ&'<";
        return in;
    }
    static CaseRateSavePolicy policy(const char* site, bool outPatientWindow = false) {
        CaseRateSavePolicy p;
        p.site = state::siteProfileFor(site);
        p.allowMaximize = true;
        p.allowSlashing = true;
        p.slashingForm = "2";
        p.outPatient = outPatientWindow;
        p.era = CaseRateSavePolicy::Era::Oldest;
        return p;
    }
    // The query names no account, so it is of use after a single save on a freshly seeded
    // database.
    QString logText() {
        return db().scalar("SELECT Remarks FROM Davrelon.tbMedComputedLog").toString();
    }
};

// Variant A (the hospital claims): the 23 values stored, the flags of these rules only.
TEST_P(OldestSaveTest, InPatientHospitalClaims) {
    QStringList called;
    data::setStatementHook([&](const QString& what) { called << what; });
    const SaveOutcome outcome =
        computation::saveCaseRateComputation(db(), policy("PRUV"), inPatient());
    // The hook holds a reference to the local list and must be emptied before that list goes out
    // of scope. It comes ahead of ASSERT_EQ because a failed ASSERT leaves the test at once and
    // would skip it.
    data::setStatementHook({});
    ASSERT_EQ(outcome, SaveOutcome::Saved);
    EXPECT_TRUE(called.contains("Davrelon..Davre_SaveActualComputation_New"));
    const data::RecordSet row = db().open("SELECT * FROM Davrelon.tbMedActual");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_DOUBLE_EQ(row.toDouble("ActualRoomBoard"), 1200);
    EXPECT_DOUBLE_EQ(row.toDouble("MedDrug"), 1500);
    EXPECT_DOUBLE_EQ(row.toDouble("MedOR"), 150.56);
    EXPECT_DOUBLE_EQ(row.toDouble("PatDrug"), 1000);
    for (const char* refund : {"RefundRoomBoard", "RefundDrug", "RefundOthers", "RefundOR"}) {
        // A stored 0 is wanted, not a missing value that merely reads as zero, hence the NULL
        // check beside the amount check.
        EXPECT_FALSE(row.value(refund).isNull()) << refund;
        EXPECT_DOUBLE_EQ(row.toDouble(refund), 0) << refund;
    }
    EXPECT_EQ(row.toInt("SubmissionCode"), 2);
    EXPECT_EQ(row.toInt("PatientKind"), 1);
    EXPECT_DOUBLE_EQ(row.toDouble("RUVPoints"), 120);
    EXPECT_EQ(row.text("RVS"), "47562");
    EXPECT_EQ(row.text("isPTB"), "Y");
    EXPECT_EQ(row.toInt("isMaximize"), 1);
    EXPECT_EQ(row.text("CaseType"), "O");
    // No package, case-rate amounts or operation type under these rules.
    EXPECT_TRUE(row.value("PackageID").isNull());
    EXPECT_TRUE(row.value("FirstICDRVSAmount").isNull());
    EXPECT_TRUE(row.value("OperationType").isNull());
    EXPECT_TRUE(row.value("isCataract").isNull());
    EXPECT_EQ(fx().count("Davrelon.tbMedCM"), 1);
    EXPECT_EQ(logText(), "Computed!");
    EXPECT_EQ(
        db().scalar("SELECT MemberType FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "3");
    // The doctors with a code, ' and < kept; PRUV removes the 'MF' bill lines alone.
    EXPECT_EQ(testing_support::firstColumn(
                  db(), "SELECT DoctorID FROM Davrelon.tbMedActualDoctor ORDER BY DoctorID"),
              (QStringList{"D'1", "D<2>"}));
    EXPECT_EQ(testing_support::firstColumn(
                  db(), "SELECT RevenueID FROM Billing.tbBillDailyBill ORDER BY RevenueID"),
              (QStringList{"MD", "PH"}));
    EXPECT_FALSE(called.contains("Davrelon..Davre_DeleteDoctor"));
}

// Variant B (the hospital does not claim): the unpaid bill first, then 21 values.
TEST_P(OldestSaveTest, InPatientUnpaidBillThenNoClaim) {
    CaseRateSaveInput in = inPatient();
    in.hospitalClaims = false;
    in.maximize = false;
    // The refusal has to come before the first write: neither the result row nor the log row may
    // exist afterwards.
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(""), in), SaveOutcome::UnpaidBill);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedComputedLog"), 0);
    // Ticking Package lets it through; the statement of account is removed on "No".
    in.packageTicked = true;
    QStringList called;
    data::setStatementHook([&](const QString& what) { called << what; });
    const SaveOutcome outcome = computation::saveCaseRateComputation(db(), policy(""), in);
    data::setStatementHook({});
    ASSERT_EQ(outcome, SaveOutcome::Saved);
    EXPECT_TRUE(called.contains("Davrelon..Davre_SaveActualComputationNew"));
    const data::RecordSet row = db().open("SELECT * FROM Davrelon.tbMedActual");
    EXPECT_EQ(row.text("isPTB"), "N");
    EXPECT_EQ(row.toInt("isMaximize"), 0);
    EXPECT_DOUBLE_EQ(row.toDouble("RefundOR"), 0);
    EXPECT_EQ(row.text("RVS"), "47562");
    // SetUp put one statement of account there for this patient, so 0 means that the save deleted
    // it.
    EXPECT_EQ(fx().count("Davrelon.tbMedSOA"), 0);
    // An account of a company goes on whatever the bill: at WUFT looked up by its number.
    in.packageTicked = false;
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy("WUFT"), in),
              SaveOutcome::UnpaidBill);
    // This row alone turns the refusal just above into a save: the input is unchanged, but account
    // number 12345 now finds a company.
    insert("Patient_Data.tbCompany", {{"AccountNum", "12345"}, {"CompanyName", "ACME"}});
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy("WUFT"), in), SaveOutcome::Saved);
    // Elsewhere an account number that is no number is a company's.
    db().execute("UPDATE Patient_Data.tbPatient SET AccountNum = ''");
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(""), in), SaveOutcome::Saved);
}

// Variant C (out-patient): the claim record's row, cataract and Hosp Claim flags; the quality
// objective after the member type; the statement of account written on "No" too.
TEST_P(OldestSaveTest, OutPatientVisit) {
    QStringList called;
    data::setStatementHook([&](const QString& what) { called << what; });
    const SaveOutcome outcome =
        computation::saveCaseRateComputation(db(), policy("XWF", true), outPatient());
    data::setStatementHook({});
    ASSERT_EQ(outcome, SaveOutcome::Saved);
    const data::RecordSet row = db().open("SELECT * FROM Davrelon.tbMedActual");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_DOUBLE_EQ(row.toDouble("ActualRoomBoard"), 0);
    EXPECT_DOUBLE_EQ(row.toDouble("MedRoomBoard"), 0);
    EXPECT_DOUBLE_EQ(row.toDouble("ActualOR"), 0);
    EXPECT_DOUBLE_EQ(row.toDouble("MedDrug"), 1500);
    EXPECT_EQ(row.toInt("PatientKind"), 2);
    EXPECT_EQ(row.toInt("SubmissionCode"), 2);
    // The trim is done by the test, so this compares the characters of the caption and leaves open
    // whether its leading blank is stored.
    EXPECT_EQ(row.text("RVS").trimmed(), "Ñ&'<");  // the claim record keeps it as shown
    EXPECT_EQ(row.text("isPTB"), "N");
    EXPECT_EQ(row.toInt("isCataract"), 1);
    EXPECT_EQ(row.toInt("isMaximize"), 1);
    const qsizetype member = called.indexOf("Davrelon..Davre_UpdateMemberType");
    const qsizetype objective = called.indexOf("sp_Davre_UpdateQualityObjective");
    // indexOf gives -1 for a missing statement, and any found objective would then pass as later.
    // Requiring the member type first makes the next comparison prove both presence and order.
    ASSERT_GE(member, 0);
    EXPECT_GT(objective, member);
    EXPECT_EQ(fx().count("Davrelon.tbQualityObjective"), 1);
    EXPECT_TRUE(called.contains("Davre_SavePHICSOA"));
}

TEST_P(OldestSaveTest, EndorsedAccountWritesNothingNotEvenTheLog) {
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV1', isAdjust = 0");
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(""), inPatient()),
              SaveOutcome::Endorsed);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedComputedLog"), 0);
}

// The outcome of the save is ignored on purpose of the check: what counts is that the tables read
// the same after a failure as before it, for the in-patient and the out-patient path alike.
TEST_P(OldestSaveTest, FailureAtAnyStatementLeavesEveryTableUnchanged) {
    for (const bool outPatientWindow : {false, true}) {
        SCOPED_TRACE(outPatientWindow ? "out-patient" : "in-patient");
        const int statements =
            testing_support::expectEachFailureLeavesTables(db(), OldestWrittenTables, [&] {
                computation::saveCaseRateComputation(db(), policy("PRUV", outPatientWindow),
                                                     outPatientWindow ? outPatient() : inPatient());
            });
        // The lower bound guards against an empty success: a save refused at its first checks
        // would issue few statements and leave the tables unchanged without having been tested.
        EXPECT_GT(statements, 12);
    }
}

// TEST_P cases run only for a suite that is instantiated, so a new fixture needs its own line like
// this.
INSTANTIATE_BACKENDS(OldestSaveTest);

}  // namespace
