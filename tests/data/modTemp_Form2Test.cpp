/*
 * Checks the modTemp look-ups that turn stored codes and billed quantities into short texts and
 * tags for a claim: room class, patient days, dialysis sessions, blood bags and diagnosis pages.
 * Several of them depend on the kind of admission, which the number itself shows: plain numbers
 * are in-patients, while those ending in B or D have their charges in the out-patient table. Rows
 * that must not count are stored beside those that do, with quantities that would change the
 * result if they slipped in.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/modTemp.h"
#include "state/Lifetime.h"

namespace {

class Form2Test : public testing_support::BackendTest {
  protected:
    // Adds a charge line to the given Billing table; both tables take the same columns. The amount
    // is fixed at 100 because the tests here look at items, revenues and quantities.
    void bill(const char* table, const char* id, const char* item, const char* revenue,
              double quantity, const char* location = "") {
        insert(QString("Billing.") + table, {{"IDNum", id},
                                             {"ItemID", item},
                                             {"RevenueID", revenue},
                                             {"Quantity", quantity},
                                             {"Amount", 100},
                                             {"LocationID", location}});
    }
};

TEST_P(Form2Test, RoomClassAndPatientDays) {
    insert("Davrelon.tbMedConfinementInfo", {{"IDNum", "1001"}, {"AccomodationType", "P"}});
    insert("Davrelon.tbMedConfinementInfo", {{"IDNum", "1002"}, {"AccomodationType", "N"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"PatientDays", 6}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
    EXPECT_EQ(modTemp::GetRoomClass("1001"), "PRIVATE");
    // The answer is one of two words for these stored types, N being the ward, and stays empty
    // when the claim has no confinement row.
    EXPECT_EQ(modTemp::GetRoomClass("1002"), "WARD");
    EXPECT_EQ(modTemp::GetRoomClass("9999"), "");
    EXPECT_EQ(modTemp::GetPatientDays("  1001 "), 6);
    // A null day count and a missing claim both give 0.
    EXPECT_EQ(modTemp::GetPatientDays("1002"), 0);
    EXPECT_EQ(modTemp::GetPatientDays("9999"), 0);
}

TEST_P(Form2Test, HemodialysisAndEmergencyRoomTagsOfOutPatientVisits) {
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"HemoNum", "H-9"}, {"ERNum", "ER1"}});
    // The visit exists but its numbers are empty texts, which must count the same as having none.
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2002B"}, {"HemoNum", ""}, {"ERNum", ""}});
    // An in-patient has no row among the out-patient visits, so both questions fall to their
    // defaults.
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}});
    EXPECT_TRUE(modTemp::IsHemodialysisOutPatient("2001B"));
    EXPECT_FALSE(modTemp::IsHemodialysisOutPatient("2002B"));
    EXPECT_FALSE(modTemp::IsHemodialysisOutPatient("1001"));
    EXPECT_EQ(modTemp::GetERTag("2001B"), "W/ ER");
    EXPECT_EQ(modTemp::GetERTag("2002B"), "");
    EXPECT_EQ(modTemp::GetERTag("1001"), "");
}

TEST_P(Form2Test, DialysisSessionsCountOnlyValidKSIssuesOutsidePackages) {
    // Ties revenue KS to location L7. An issue is classified by its location first, and its own
    // revenue code serves only when the location is empty.
    insert("Build_File.tbcoRevenueCode", {{"RevenueID", "KS"}, {"LocationID", "L7"}});
    insert("Build_File.tbcoRevenueCode", {{"RevenueID", "PH"}, {"LocationID", "L20"}});
    const auto card = [&](double quantity, const QVariant& location, const char* revenue,
                          const QVariant& package, const QVariant& status, const char* ref) {
        insert("Inventory.TBINVSTOCKCARD", {{"IDNUM", "2001B"},
                                            {"Quantity", quantity},
                                            {"LocationID", location},
                                            {"RevenueID", revenue},
                                            {"PackageID", package},
                                            {"Status", status},
                                            {"RefNum", ref}});
    };
    card(2, "L7", "XX", QVariant(), "", "IS100");     // KS by its location
    card(1, "", "KS", QVariant(), QVariant(), "S1");  // KS by its own revenue code
    card(5, "L20", "KS", QVariant(), "", "IS101");    // pharmacy location: not KS
    card(4, "L7", "KS", 3, "", "IS102");              // part of a package
    card(4, "L7", "KS", QVariant(), "C", "IS103");    // has a status
    // Each of these reference prefixes excludes an otherwise valid issue; a single one slipping
    // through would add 4 sessions.
    for (const char* ref : {"OR1", "AS1", "CC1", "AC1"}) {
        card(4, "L7", "KS", QVariant(), "", ref);
    }
    // Only the first two issues remain, 2 + 1 = 3. The quantities are added up, not the rows, and
    // without any issue the answer is a bare "0".
    EXPECT_EQ(modTemp::GetDialysisSessions("2001B"), "(3 session/s)");
    EXPECT_EQ(modTemp::GetDialysisSessions("2002B"), "0");
}

TEST_P(Form2Test, BloodBagsAndEAECChargesReadTheTableOfTheAdmissionKind) {
    // The exam's type decides what is blood: BB1 with type 2 counts, while the 9 of CBC with type
    // 1 do not.
    insert("Build_File.tbCoLabExam", {{"LabExamID", "BB1"}, {"DavrelonType", "2"}});
    insert("Build_File.tbCoLabExam", {{"LabExamID", "CBC"}, {"DavrelonType", "1"}});
    bill("tbBillDailyBill", "1001", "BB1", "LB", 2);
    bill("tbBillDailyBill", "1001", "BB1", "LB", 1);
    bill("tbBillDailyBill", "1001", "CBC", "LB", 9);
    bill("tbBillDailyBill", "1001", "E1", "EA", 1);
    bill("tbBillOPDailyOut", "2001B", "BB1", "LB", 4);
    bill("tbBillOPDailyOut", "3001D", "E2", "EC", 1);
    bill("tbBillOPDailyOut", "1001", "BB1", "LB", 50);  // wrong table for an in-patient
    // 2 + 1 = 3 bags from the in-patient table; the 50 in the out-patient table would show at once
    // if both were read.
    EXPECT_EQ(modTemp::GetBloodBags("1001"), "(3 bag/s)");
    EXPECT_EQ(modTemp::GetBloodBags("2001B"), "(4 bag/s)");
    EXPECT_EQ(modTemp::GetBloodBags("3001D"), "0");
    // Either revenue, EA or EC, is enough. Claim 2001B has only a laboratory line and answers
    // false.
    EXPECT_TRUE(modTemp::HasEAECCharges("1001"));
    EXPECT_FALSE(modTemp::HasEAECCharges("2001B"));
    EXPECT_TRUE(modTemp::HasEAECCharges("3001D"));
}

TEST_P(Form2Test, BloodComponentTagLooksInBothTables) {
    bill("tbBillOPDailyOut", "1001", "1937", "LB", 1);  // an in-patient number, out-patient line
    bill("tbBillDailyBill", "1002", "228", "XR", 1);    // right item, other revenue
    bill("tbBillDailyBill", "1003", "235", "LB", 1);
    // Unlike the bag count, this tag does not choose the table by the number, so an out-patient
    // line is enough for in-patient 1001. Item and revenue must both fit, which is why 1002 stays
    // without a tag.
    EXPECT_EQ(modTemp::GetBloodComponentTag("1001"), "BLOOD COMPONENT");
    EXPECT_EQ(modTemp::GetBloodComponentTag("1002"), "");
    EXPECT_EQ(modTemp::GetBloodComponentTag("1003"), "BLOOD COMPONENT");
}

TEST_P(Form2Test, DiagnosisPageCodeByCount) {
    // Gives a claim the wanted number of diagnoses, numbered from 1. Each case uses a claim of its
    // own, since rows added to the same one would pile up.
    const auto diagnoses = [&](const char* id, int count) {
        for (int i = 1; i <= count; ++i) {
            insert("Davrelon.tbMedDiagnosis", {{"IDNum", id}, {"DiagID", QString::number(i)}});
        }
    };
    const std::pair<const char*, int> cases[] = {{"A", 0}, {"B", 4},  {"C", 5}, {"D", 8},
                                                 {"E", 9}, {"F", 12}, {"G", 13}};
    // Matches the cases by index. The code rises after every four diagnoses, so 4 gives 1, 5 gives
    // 2 and 9 gives 3, but it stops at 3: 13 diagnoses do not give 4. No diagnosis at all still
    // gives 1.
    const char* expected[] = {"1", "1", "2", "2", "3", "3", "3"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        diagnoses(cases[i].first, cases[i].second);
        EXPECT_EQ(modTemp::GetDiagnosisPageCode(cases[i].first), expected[i]) << cases[i].second;
    }
}

INSTANTIATE_BACKENDS(Form2Test);

}  // namespace
