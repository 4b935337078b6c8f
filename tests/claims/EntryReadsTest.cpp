/*
 * Runs the claim entry's queries and its two small writes against a database filled anew by the
 * fixture. The seeded rows are chosen to tell similar sources apart: a claim and its computation
 * hold different codes, one package is active and one is not, and an earlier claim shares the
 * patient and case rate. The tests read these rows through the functions of the claims namespace
 * and compare columns by name. Only the footer and cancellation test changes data, and its steps
 * build on each other.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "claims/CaseRateLookups.h"
#include "claims/ClaimDialogsData.h"
#include "claims/EntryReads.h"
#include "data/Db.h"

namespace {

using testing_support::at;

// The claim entry's reads and small writes on both engines, over one claim "1001" and an
// out-patient visit "2001B".
class EntryReadsTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base SetUp only ends that function, so without this check the
        // inserts would run with no database ready.
        if (IsSkipped())
            return;
        // FirstICDRVS and RVS differ here from those in tbMedActual below, so a read from the
        // wrong table shows up.
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"},
                                         {"HospNum", "H1"},
                                         {"MemberType", "2"},
                                         {"TransMemberType", "E"},
                                         {"PatientDays", 4},
                                         {"FirstICDRVS", "K35.8"},
                                         {"SecondICDRVS", "I10"},
                                         {"IllnessCode", "ILL"},
                                         {"RVS", "44950"},
                                         {"AprRelCode", "O"},
                                         {"APRAuthRep", "PEDRO"},
                                         {"AprDateSigned", at(2024, 1, 5)},
                                         {"SOAFooter", "Old footer"},
                                         {"DcrDate", at(2024, 1, 5, 14)},
                                         {"AdmDate", at(2024, 1, 2)}});
        // An earlier claim of the same patient with the same first code. It has no PatientDays and
        // no tbMedActual row, which serves the checks for unset and absent values.
        insert("Davrelon.tbMedPatient", {{"IDNum", "0900"},
                                         {"HospNum", "H1"},
                                         {"FirstICDRVS", "K35.8"},
                                         {"DcrDate", at(2023, 12, 1, 9)}});
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                        {"PaidBy", "AHC"},
                                        {"DrugsOutside", 1250.5},
                                        {"CaseType", "I"},
                                        {"FirstICDRVS", "J18.9"},
                                        {"RVS", "99"}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"},
                                           {"DiagID", "1"},
                                           {"RVSCode", "44950"},
                                           {"Laterality", "N"},
                                           {"DateOfOperation", QDate(2024, 1, 3)}});
        // Two doctors of one claim, of whom only the C2 row may come back as a cardiologist.
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "1001"}, {"DocType", "C2"}, {"DocCode", "D2"}, {"ActualPF", 500}});
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "P"}, {"DocCode", "D1"}});
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"}, {"Own_PHICMemberNumber", "0102"}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}});
        insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"HospNum", "H2"}});
        insert("Patient_Data.tbPatientHistory",
               {{"IDNum", "1001"}, {"FinalDiagnosis", "PNEUMONIA"}});
        insert("Patient_Data.tbOutPatientHistory",
               {{"IDNum", "2001B"}, {"Findings", "COUGH"}, {"DiagnosisID1", "R05"}});
        // Inserted before the row with Sequence 1, so insertion order cannot pass for the expected
        // order.
        insert("Davrelon.tbAdmPHICTable",
               {{"PHICCode", "GS-M"}, {"PHICDescription", "GSIS Member"}, {"Sequence", 2}});
        insert("Davrelon.tbAdmPHICTable",
               {{"PHICCode", "SS-M"}, {"PHICDescription", "SSS Member"}, {"Sequence", 1}});
        // The Amount includes the PF, which gives a hospital part of 15000 - 4500 = 10500 as first
        // case rate.
        insert("Davrelon.tbMedPackage", {{"PackageID", 7},
                                         {"Package", "PNEUMONIA"},
                                         {"Amount", 15000},
                                         {"PF", 4500},
                                         {"HCIPercentage", 50},
                                         {"PFPercentage", 50},
                                         {"Status", 1},
                                         {"isacr", 1},
                                         {"isAllowSecondCR", 1},
                                         {"canMultiple", 1}});
        // Status 0 makes this package inactive; it has neither percentages nor isAllowSecondCR.
        insert("Davrelon.tbMedPackage", {{"PackageID", 8},
                                         {"Package", "OLD"},
                                         {"Amount", 1000},
                                         {"PF", 300},
                                         {"Status", 0},
                                         {"isacr", 1}});
        insert(
            "Davrelon.tbMed_MedicalCaseRates",
            {{"ICDCode", "J18.9"}, {"Description", "Pneumonia"}, {"PackageID", 7}, {"Status", 1}});
        insert("Davrelon.tbMed_Procedures", {{"RVSCode", "44950"},
                                             {"Description", "Appendectomy"},
                                             {"PackageID", 7},
                                             {"Status", 1}});
        insert("Davrelon.tbMedForm1", {{"IDNum", "1001"}, {"Cancelled", "0"}});
        // CancelForm1 and Remarks stay unset, so a later write to this row can be noticed.
        insert("Davrelon.tbQualityObjective", {{"IDNum", "1001"}});
    }
    // Returns a marker when there is no row, so that an absent record is not mistaken for an empty
    // column.
    QString text(const data::RecordSet& rs, const char* column) {
        return rs.recordCount() > 0 ? rs.text(QLatin1String(column)) : QStringLiteral("<none>");
    }
};

TEST_P(EntryReadsTest, ClaimRowAndComputation) {
    data::Db& d = db();
    // The blanks around the number must not keep the claim from being found; several reads below
    // get padded numbers for the same reason.
    EXPECT_EQ(text(claims::readStoredMemberType(d, " 1001 "), "MemberType"), "2");
    const data::RecordSet consent = claims::readConsent(d, "1001");
    EXPECT_EQ(text(consent, "AprRelCode"), "O");
    // A column never filled reads as empty text, while the row itself is found.
    EXPECT_EQ(text(consent, "AprReasonCode"), "");
    EXPECT_EQ(text(consent, "APRAuthRep"), "PEDRO");
    EXPECT_EQ(consent.toDate(QStringLiteral("AprDateSigned")), QDate(2024, 1, 5));
    const data::RecordSet codes = claims::readClaimCodes(d, " 1001 ");
    // The read gives the stored TransMemberType under the name TransType.
    EXPECT_EQ(text(codes, "TransType"), "E");
    EXPECT_EQ(codes.toInt(QStringLiteral("PatientDays")), 4);
    EXPECT_EQ(text(codes, "SecondICDRVS"), "I10");
    EXPECT_EQ(text(codes, "IllnessCode"), "ILL");
    // Claim 0900 was stored without PatientDays, which must read as 0.
    EXPECT_EQ(claims::readClaimCodes(d, "0900").toInt(QStringLiteral("PatientDays")), 0);
    // These codes come from the computation in tbMedActual, so J18.9 is expected and not the
    // claim's own K35.8.
    const data::RecordSet computed = claims::readComputedCodes(d, "1001");
    EXPECT_EQ(text(computed, "FirstICDRVS"), "J18.9");
    EXPECT_EQ(text(computed, "RVS"), "99");
    const data::RecordSet dx = claims::readDiagnosisDetails(d, "1001 ", "1");
    EXPECT_EQ(text(dx, "Laterality"), "N");
    EXPECT_EQ(text(dx, "RelatedOperation"), "");
    EXPECT_EQ(dx.toDate(QStringLiteral("DateOfOperation")), QDate(2024, 1, 3));
    const data::RecordSet cardiologists = claims::readCardiologists(d, "1001");
    ASSERT_EQ(cardiologists.recordCount(), 1);
    EXPECT_EQ(text(cardiologists, "DocCode"), "D2");
    const data::RecordSet outside = claims::readOutsidePurchases(d, "1001");
    EXPECT_EQ(text(outside, "PaidBy"), "AHC");
    EXPECT_EQ(text(outside, "DocPaidBy"), "");
    EXPECT_DOUBLE_EQ(outside.value(QStringLiteral("DrugsOutside")).toDouble(), 1250.5);
    // LabOutside was not stored, and an unset amount counts as zero.
    EXPECT_DOUBLE_EQ(outside.value(QStringLiteral("LabOutside")).toDouble(), 0.0);
    EXPECT_EQ(text(claims::readComputedCaseType(d, "1001"), "CaseType"), "I");
    // The fixture does not set isPTB, yet the read answers Y, so a computation without that value
    // counts as yes.
    EXPECT_EQ(text(claims::readComputedCaseType(d, "1001"), "isPTB"), "Y");
    EXPECT_EQ(claims::readComputedCaseType(d, "0900").recordCount(), 0);
}

TEST_P(EntryReadsTest, MasterFilesAndRecords) {
    data::Db& d = db();
    EXPECT_EQ(text(claims::readOwnMemberNumber(d, " H1"), "Own_PHICMemberNumber"), "0102");
    EXPECT_TRUE(claims::admittingTypeExists(d, "GS-M"));
    EXPECT_FALSE(claims::admittingTypeExists(d, "XX"));
    EXPECT_EQ(text(claims::readRecordsDiagnosis(d, "1001", false), "FinalDiagnosis"), "PNEUMONIA");
    // For an out-patient the flag leads to the other history table, and the text is built from
    // Findings with the diagnosis code in brackets.
    EXPECT_EQ(text(claims::readRecordsDiagnosis(d, "2001B", true), "FinalDiagnosis"), "COUGH(R05)");
    EXPECT_EQ(text(claims::readRecordsFinalDiagnoses(d, "1001"), "FinalDiagnosis"), "PNEUMONIA");
    // An empty filter lists all types, ordered by Sequence: SS-M with 1 comes before GS-M with 2.
    const data::RecordSet types = claims::readAdmittingTypes(d, QString());
    ASSERT_EQ(types.recordCount(), 2);
    EXPECT_EQ(types.at(0, QStringLiteral("CODE")).toString(), "SS-M");
    // The filter matches the description, as the code GS-M does not contain "GSIS".
    const data::RecordSet gsis = claims::readAdmittingTypes(d, "GSIS");
    ASSERT_EQ(gsis.recordCount(), 1);
    EXPECT_EQ(gsis.text(QStringLiteral("DESCRIPTION")), "GSIS Member");
}

TEST_P(EntryReadsTest, CaseRatePackages) {
    data::Db& d = db();
    const data::RecordSet active = claims::readActiveCaseRatePackages(d);
    ASSERT_EQ(active.recordCount(), 1);
    EXPECT_EQ(active.toInt(QStringLiteral("PackageID")), 7);
    // The last argument asks for active packages only: the inactive package 8 is found without it
    // and not with it.
    EXPECT_EQ(claims::readCaseRatePackage(d, 8, false).recordCount(), 1);
    EXPECT_EQ(claims::readCaseRatePackage(d, 8, true).recordCount(), 0);
    EXPECT_EQ(text(claims::readCaseRatePackage(d, 7, true), "Package"), "PNEUMONIA");

    // Unlike the active read, this list also holds the inactive package. The flag chooses the
    // first or second case rate, which changes the Hospital amount.
    const data::RecordSet first = claims::readCaseRatePackageList(d, true);
    ASSERT_EQ(first.recordCount(), 2);
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("Hospital")).toDouble(), 10500.0);
    const data::RecordSet second = claims::readCaseRatePackageList(d, false);
    ASSERT_EQ(second.recordCount(), 2);
    // As second case rate the hospital part is HCIPercentage of the whole Amount: 50% of 15000 is
    // 7500.
    EXPECT_DOUBLE_EQ(second.value(QStringLiteral("Hospital")).toDouble(), 7500.0);
    // Part of a code is enough and case does not matter: "j18" finds J18.9 and through it package
    // 7.
    EXPECT_EQ(
        claims::searchCaseRatePackages(d, true, claims::CodeSearch::IcdCode, "j18").recordCount(),
        1);
    const data::RecordSet rvs =
        claims::searchCaseRatePackages(d, true, claims::CodeSearch::RvsCode, "449");
    ASSERT_EQ(rvs.recordCount(), 1);
    EXPECT_EQ(text(rvs, "Package"), "PNEUMONIA");
    // The description searched is that of the procedure, Appendectomy; the package found is itself
    // named PNEUMONIA.
    EXPECT_EQ(claims::searchCaseRatePackages(d, true, claims::CodeSearch::Description, "APP")
                  .recordCount(),
              1);
    // Quotes and dashes must be searched as plain text, giving no match instead of a broken
    // statement.
    EXPECT_EQ(claims::searchCaseRatePackages(d, true, claims::CodeSearch::Description, "'; --")
                  .recordCount(),
              0);
    EXPECT_EQ(text(claims::readPackageCanMultiple(d, 7), "CanMultiple"), "1");
    EXPECT_EQ(text(claims::readAdmissionHospNum(d, "1001", false), "HospNum"), "H1");
    EXPECT_EQ(text(claims::readAdmissionHospNum(d, "2001B", true), "HospNum"), "H2");
    // Claim 1001 has the same patient and code and a later discharge, so it must be left out by
    // its number for the one of 2023 to be found.
    const data::RecordSet last =
        claims::readLastDischargeWithCaseRate(d, "H1", "K35.8", "1001", true);
    ASSERT_EQ(last.recordCount(), 1);
    EXPECT_EQ(last.toDateTime(QStringLiteral("DcrDate")).date(), QDate(2023, 12, 1));
    // With the last flag false nothing is found: claim 0900 holds K35.8 in FirstICDRVS and has no
    // second code.
    EXPECT_EQ(claims::readLastDischargeWithCaseRate(d, "H1", "K35.8", "1001", false).recordCount(),
              0);
}

TEST_P(EntryReadsTest, FooterAndForm1Cancellation) {
    data::Db& d = db();
    EXPECT_EQ(text(claims::readSoaFooter(d, "1001"), "SOAFooter"), "Old footer");
    // The Ñ checks that text beyond ASCII survives the write and the read on both engines.
    claims::saveSoaFooter(d, "1001", "New footer Ñ");
    EXPECT_EQ(text(claims::readSoaFooter(d, "1001"), "SOAFooter"), "New footer Ñ");

    // The last argument decides whether tbQualityObjective is written too. With false only
    // tbMedForm1 changes.
    claims::setForm1Cancelled(d, "1001", true, "wrong patient", "E100", false);
    EXPECT_EQ(d.scalar("SELECT Cancelled FROM Davrelon.tbMedForm1").toString(), "1");
    EXPECT_EQ(d.scalar("SELECT CancelledBy FROM Davrelon.tbMedForm1").toString(), "E100");
    // COALESCE turns the unset column into empty text, which shows that the cancellation left this
    // row alone.
    EXPECT_EQ(
        d.scalar("SELECT COALESCE(CancelForm1, '') FROM Davrelon.tbQualityObjective").toString(),
        "");
    // Undoing needs the cancelled state from the call above. The user goes into UncancelledBy, and
    // with true the quality row also receives the flag and the reason as Remarks.
    claims::setForm1Cancelled(d, "1001", false, "restored", "E200", true);
    EXPECT_EQ(d.scalar("SELECT Cancelled FROM Davrelon.tbMedForm1").toString(), "0");
    EXPECT_EQ(d.scalar("SELECT UncancelledBy FROM Davrelon.tbMedForm1").toString(), "E200");
    EXPECT_EQ(d.scalar("SELECT CancelForm1 FROM Davrelon.tbQualityObjective").toString(), "0");
    EXPECT_EQ(d.scalar("SELECT Remarks FROM Davrelon.tbQualityObjective").toString(), "restored");
}

// The TEST_P bodies are only patterns until the suite is instantiated with its engines, so this
// line is what makes them run.
INSTANTIATE_BACKENDS(EntryReadsTest);

}  // namespace
