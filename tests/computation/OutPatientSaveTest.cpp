/*
 * Checks the out-patient path of the case-rate save by running it against a database and reading
 * the tables back. A small table test covers the filing-mode rule alone; the other tests share a
 * fixture that seeds one visit and builds a matching input and policy. From there, one test
 * follows a successful save into its tables and stored-procedure calls, one expects an endorsed
 * visit to be refused, and one makes the save fail at successive statements and compares table
 * snapshots. The input and the seeded rows must agree on the visit key "0007B".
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

// Mode 1 is expected only when the hospital claims and no allowed late filing applies. With
// hospitalClaims true, late alone gives 1 (false, true, true), but late together with allowLate
// gives 2 (true, true, true). Without a hospital claim the listed cases give 2 whatever the other
// flags are.
TEST(OutPatientSaveRules, FilingMode) {
    struct Case {
        bool allowLate, late, hospitalClaims;
        int mode;
    };
    for (const Case c :
         {Case{true, true, true, 2}, Case{true, true, false, 2}, Case{false, true, true, 1},
          Case{false, false, false, 2}, Case{true, false, true, 1}}) {
        EXPECT_EQ(computation::outPatientFilingMode(c.allowLate, c.late, c.hospitalClaims), c.mode);
    }
}

// Every table the out-patient save writes, read whole.
const QStringList OutPatientWrittenTables = {
    "Davrelon.tbMedActual",      "Davrelon.tbMedActual_Package", "Davrelon.tbMedComputedLog",
    "Davrelon.tbMedCM",          "Davrelon.tbMedActualDoctor",   "Davrelon.tbMedDoctors",
    "Davrelon.tbMedSOA",         "Davrelon.Davre_Compensable",   "Davrelon.tbMedPatient",
    "Patient_Data.tbOutPatient", "Billing.tbBillOPDailyOut",     "Davrelon.tbQualityObjective"};

class OutPatientSaveTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this check keeps the
        // inserts below from running in a skipped test.
        if (IsSkipped()) {
            return;
        }
        // isAdjust starts at 1 so that a successful save can be seen clearing it, and the blank
        // InvoiceNumber leaves the visit open to saving.
        insert("Patient_Data.tbOutPatient",
               {{"IDNum", "0007B"}, {"HospNum", "H1"}, {"isAdjust", 1}, {"InvoiceNumber", ""}});
        insert("Davrelon.tbMedPatient",
               {{"IDNum", "0007B"}, {"HospNum", "H1"}, {"MemberType", "1"}});
        // Two bill rows with different RevenueIDs let the test tell a selective delete from one
        // that empties the bill.
        insert("Billing.tbBillOPDailyOut",
               {{"IDNum", "0007B"}, {"RevenueID", "PH"}, {"Amount", 6000}});
        insert("Billing.tbBillOPDailyOut",
               {{"IDNum", "0007B"}, {"RevenueID", "MD"}, {"Amount", 900}});
    }

    static CaseRateSaveInput input() {
        CaseRateSaveInput in;
        in.idNum = "0007B";
        in.recordIdNumber = "0007B";
        in.recordHospNum = "H1";
        in.employeeCode = "E100";
        // The four amounts share one order across these lists: index 0 is read back as
        // MedRoomBoard, 1 as MedDrug and 2 as PatOthers. The shares add up to the actual charge:
        // 4500 + 1500 = 6000 and 1000 + 500 = 1500. The comma in "4,500.00" checks that grouped
        // digits are stored as 4500.
        in.actual = {"0", "6000.00", "1500.00", "0.00"};
        in.insurer = {"0", "4,500.00", "1000.00", "0.00"};
        in.patient = {"0", "1500.00", "500.00", "0.00"};
        in.insurerTotal = "5500.00";
        in.packageActual = in.actual;
        in.packageFirst = {"0", "4500.00", "1000.00", "0.00"};
        in.packageSecond = {"0", "0", "0", "0"};
        in.packagePatient = in.patient;
        in.hospitalClaims = false;  // no unpaid-bill question out-patient
        in.submissionCode = computation::outPatientFilingMode(true, false, false);
        in.packageId1 = "35";
        in.packageId2 = "1";
        in.firstMultiplier = 2;
        in.secondMultiplier = 1;
        in.firstICDRVS = "N18.5";
        in.firstCaseAmount = "5500";
        in.ruvPoints = 0;
        in.rvsCaption = "";
        in.caseType = "O";
        in.creditMemo = true;
        // Outer spaces, a quote, markup characters and a non-ASCII letter travel together; only
        // the outer spaces may be lost on the way to the table.
        in.creditMemoNumber = " CM'7 & <Ñ> ";
        in.creditMemoAmounts = {0, 4500, 1000, 0};
        in.operationType = "2";
        in.memberType = 2;
        in.late = false;
        // The middle entry has no doctor code. Three entries go in and two doctor rows are
        // expected afterwards.
        in.doctors = {{"D1", "2000.00", "1,500.00", "1500.00", "0.00", "P"},
                      {"", "100", "100", "0", "0", "S"},
                      {"D2", "800", "500", "500", "0", "P2"}};
        in.totalActualPF = "2000";
        in.firstPF = "2000";
        in.secondPF = "0";
        return in;
    }
    static CaseRateSavePolicy policy() {
        CaseRateSavePolicy p;
        p.site = state::siteProfileFor("PRUV");
        p.allowSplitCaseRate = true;
        p.allowMaximize = false;
        p.allowSlashing = true;
        p.slashingForm = "2";
        p.outPatient = true;
        return p;
    }
};

TEST_P(OutPatientSaveTest, SavesTheVisitsComputation) {
    QStringList called;
    // The hook holds a reference to the local list, so it is cleared right after the save and
    // before the ASSERT, which could leave the test early. Clearing it here also keeps the queries
    // below out of the list.
    data::setStatementHook([&](const QString& what) { called << what; });
    const SaveOutcome outcome = computation::saveCaseRateComputation(db(), policy(), input());
    data::setStatementHook({});
    ASSERT_EQ(outcome, SaveOutcome::Saved);
    const data::RecordSet actual = db().open("SELECT * FROM Davrelon.tbMedActual");
    ASSERT_EQ(actual.recordCount(), 1);
    EXPECT_DOUBLE_EQ(actual.toDouble("MedRoomBoard"), 0);
    EXPECT_DOUBLE_EQ(actual.toDouble("MedDrug"), 4500);
    EXPECT_DOUBLE_EQ(actual.toDouble("PatOthers"), 500);
    EXPECT_EQ(actual.toInt("SubmissionCode"), 2);  // the hospital does not claim
    EXPECT_EQ(actual.text("isPTB"), "N");
    EXPECT_TRUE(actual.value("isMaximize").isNull());  // maximizing not allowed: untouched
    EXPECT_EQ(actual.toInt("PackageID"), 35);
    EXPECT_EQ(actual.toInt("FirstMultiplier"), 2);
    EXPECT_EQ(actual.text("FirstICDRVS"), "N18.5");
    EXPECT_DOUBLE_EQ(actual.toDouble("FirstICDRVSAmount"), 5500);
    // The input carries operation type "2", so the null shows that the out-patient save drops it.
    EXPECT_TRUE(actual.value("OperationType").isNull());  // no operation type out-patient
    EXPECT_EQ(actual.text("CaseType"), "O");
    // The package copy keeps the case rates too.
    const data::RecordSet package = db().open("SELECT * FROM Davrelon.tbMedActual_Package");
    ASSERT_EQ(package.recordCount(), 1);
    EXPECT_EQ(package.toInt("PackageID"), 35);
    EXPECT_EQ(package.toInt("FirstMultiplier"), 2);
    EXPECT_EQ(package.text("FirstICDRVS"), "N18.5");
    EXPECT_DOUBLE_EQ(package.toDouble("FirstMedDrug"), 4500);
    EXPECT_EQ(db().scalar("SELECT CMNumber FROM Davrelon.tbMedCM").toString(), "CM'7 & <Ñ>");
    // The row was seeded with member type "1"; the input's 2 replaces it.
    EXPECT_EQ(db().scalar("SELECT MemberType FROM Davrelon.tbMedPatient").toString(), "2");
    EXPECT_EQ(db().scalar("SELECT isAdjust FROM Patient_Data.tbOutPatient").toInt(), 0);
    // Site PRUV: the doctors' charge rows of the visit's bill go.
    EXPECT_EQ(fx().count("Billing.tbBillOPDailyOut"), 1);
    EXPECT_EQ(fx().count("Davrelon.tbMedActualDoctor"), 2);
    // The statement of account follows the slashing setting alone (the hospital says No), and
    // nothing asks about the bill.
    EXPECT_TRUE(called.contains("Davre_SavePHICSOA"));
    EXPECT_TRUE(called.contains("Davre_SavePHICSOA_Package"));
    EXPECT_FALSE(called.join(' ').contains("Davre_ComputeAccounts"));
}

TEST_P(OutPatientSaveTest, EndorsedVisitWritesNothingNotEvenTheLog) {
    // An invoice number alone must be enough to refuse the save, since isAdjust is 0 here.
    db().execute("UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'INV7', isAdjust = 0");
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), input()), SaveOutcome::Endorsed);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedComputedLog"), 0);
}

TEST_P(OutPatientSaveTest, FailureAtAnyStatementLeavesEveryTableUnchanged) {
    const QStringList before = testing_support::tableSnapshot(db(), OutPatientWrittenTables);
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), OutPatientWrittenTables,
        [&] { computation::saveCaseRateComputation(db(), policy(), input()); });
    // A lower bound on the statement count guards against a run that passes because the save
    // stopped early and had little to undo.
    EXPECT_GT(statements, 15);
    // A final save without forced failures must still succeed and change the snapshot. This shows
    // that the earlier failures left the visit savable, and that the comparison can detect the
    // save's writes.
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), input()), SaveOutcome::Saved);
    EXPECT_NE(testing_support::tableSnapshot(db(), OutPatientWrittenTables), before);
}

// TEST_P bodies run only for instantiated parameters, so the fixture's tests depend on this line.
INSTANTIATE_BACKENDS(OutPatientSaveTest);

}  // namespace
