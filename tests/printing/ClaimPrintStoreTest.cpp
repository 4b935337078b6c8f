/*
 * Checks the lookups and updates behind the claim prints on the backends the suite is instantiated
 * with. A case inserts only the rows it needs, calls the store through db() and compares record
 * counts, fields or sums. Unknown IDs are tried as well, because the answers differ by function:
 * an empty record set, std::nullopt, or a plain 0 for the fee sums.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/ClaimPrintStore.h"
#include "data/Db.h"

namespace {

namespace cp = data::claimPrints;

class ClaimPrintStore : public testing_support::BackendTest {};

// The inPatient flag decides which patients are searched, with no fallback: 1001 is found as an
// in-patient but gives no rows when asked for as an out-patient.
TEST_P(ClaimPrintStore, TheHospitalNumberAndRoomOfAnInOrOutPatient) {
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}, {"RoomID", "301-A"}});
    // This row sets no room, yet the case below expects "OPD" for it.
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"HospNum", "H2"}});
    struct Case {
        const char* id;
        bool inPatient;
        int rows;
        const char* hospNum;
        const char* room;
    };
    for (const Case& c :
         {Case{"1001", true, 1, "H1", "301-A"}, Case{"2001B", false, 1, "H2", "OPD"},
          Case{"1001", false, 0, "", ""}, Case{"9999", true, 0, "", ""}}) {
        const data::RecordSet rs = cp::hospitalNumberAndRoom(db(), c.id, c.inPatient);
        ASSERT_EQ(rs.recordCount(), c.rows) << c.id;
        if (c.rows > 0) {
            EXPECT_EQ(rs.text("HospNum"), c.hospNum);
            EXPECT_EQ(rs.text("RoomID"), c.room);
        }
    }
}

TEST_P(ClaimPrintStore, PartsArePrintedOnceOrCountedUp) {
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}});
    // A claim that exists but was never printed counts 0, while an ID without a row gives
    // std::nullopt, so the two stay distinguishable.
    EXPECT_EQ(cp::printCount(db(), "1001"), 0);
    EXPECT_EQ(cp::printCount(db(), "9999"), std::nullopt);
    // With true each call adds one, so two calls take the count from 0 to 2. With false the count
    // becomes 1 whatever it was, here down from 2.
    cp::markPartsPrinted(db(), "1001", true);
    cp::markPartsPrinted(db(), "1001", true);
    EXPECT_EQ(cp::printCount(db(), "1001"), 2);
    cp::markPartsPrinted(db(), "1001", false);
    EXPECT_EQ(cp::printCount(db(), "1001"), 1);
}

TEST_P(ClaimPrintStore, TheForm2PagesPrinted) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}});
    // An existing claim with no pages printed yet gives an empty string, and only the unknown ID
    // gives std::nullopt.
    EXPECT_EQ(cp::form2PrintedPages(db(), "1001"), QString(""));
    EXPECT_EQ(cp::form2PrintedPages(db(), "9999"), std::nullopt);
    cp::markForm2Printed(db(), "1001", "12");
    EXPECT_EQ(cp::form2PrintedPages(db(), "1001"), QString("12"));
    // Marking the pages must also set the printed flag. The query needs no WHERE because this test
    // inserts a single patient row.
    EXPECT_EQ(db().scalar("SELECT isForm2Printed FROM Davrelon.tbMedPatient").toInt(), 1);
}

TEST_P(ClaimPrintStore, TheClaimsOperationsCodesAndPackage) {
    insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"},
                                       {"DiagID", "2"},
                                       {"Laterality", "L"},
                                       {"RelatedOperation", "APPENDECTOMY"},
                                       {"RVSCode", "44950"}});
    // The padded ID must still match the stored "1001", as must the one with a trailing space
    // further down.
    data::RecordSet op = cp::operationOfDiagnosis(db(), " 1001 ", "2");
    ASSERT_EQ(op.recordCount(), 1);
    EXPECT_EQ(op.text("RVSCode"), "44950");
    EXPECT_EQ(cp::operationOfDiagnosis(db(), "1001", "3").recordCount(), 0);

    insert("Davrelon.tbMedPatient",
           {{"IDNum", "1001"}, {"FirstICDRVS", "A09"}, {"SecondICDRVS", "44950"}});
    const data::RecordSet codes = cp::caseRateCodes(db(), "1001 ");
    ASSERT_EQ(codes.recordCount(), 1);
    EXPECT_EQ(codes.text("FirstICDRVS"), "A09");
    EXPECT_EQ(codes.text("SecondICDRVS"), "44950");

    insert("Davrelon.tbMedPackage",
           {{"PackageID", 4}, {"Amount", 8000}, {"PF", 1750}, {"Status", 1}});
    // Package 5 exists but has Status 0, so looking it up by its own ID must still find nothing.
    insert("Davrelon.tbMedPackage",
           {{"PackageID", 5}, {"Amount", 9000}, {"PF", 100}, {"Status", 0}});
    const data::RecordSet package = cp::activePackage(db(), 4);
    ASSERT_EQ(package.recordCount(), 1);
    EXPECT_DOUBLE_EQ(package.toDouble("PF"), 1750);
    EXPECT_EQ(cp::activePackage(db(), 5).recordCount(), 0);
}

TEST_P(ClaimPrintStore, TheDoctorsFeesWithAndWithoutTheBilledDoctors) {
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "P"}, {"ActualPF", 1000}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "S"}, {"ActualPF", 250.5}});
    // A doctor without a fee must not disturb the sum: 1000 + 250.5 stays 1250.5.
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "A"}});
    insert("Billing.tbBillDailyBill", {{"IDNum", "1001"}, {"RevenueID", "MD"}, {"Amount", 300}});
    // Only the MD charge joins the doctors' fees: 1250.5 + 300 = 1550.5, and the 999 under LB is
    // left out.
    insert("Billing.tbBillDailyBill", {{"IDNum", "1001"}, {"RevenueID", "LB"}, {"Amount", 999}});
    // Out-patient bills sit in their own table, so 2001B has 0 in actual fees but 75 with the
    // billed doctors.
    insert("Billing.tbBillOPDailyOut", {{"IDNum", "2001B"}, {"RevenueID", "MD"}, {"Amount", 75}});
    struct Case {
        const char* id;
        double actual;
        double withBilled;
    };
    for (const Case& c : {Case{"1001", 1250.5, 1550.5}, Case{"2001B", 0, 75}, Case{"9999", 0, 0}}) {
        EXPECT_DOUBLE_EQ(cp::actualDoctorsFees(db(), c.id), c.actual) << c.id;
        EXPECT_DOUBLE_EQ(cp::doctorsFeesWithBilledDoctors(db(), c.id), c.withBilled) << c.id;
    }
}

TEST_P(ClaimPrintStore, TheActiveSignatory) {
    // Without an active signatory the result is a pair of empty strings.
    EXPECT_EQ(cp::activeSignatory(db()), (QPair<QString, QString>()));
    insert("Davrelon.tbMedSignatory", {{"Code", 2},
                                       {"SignatoryName", "DR. B"},
                                       {"OfficialCapacity", "Director"},
                                       {"isActive", 1}});
    // The inactive signatory has the lower code and is inserted last, so picking by code or by
    // latest row would fail the check below.
    insert(
        "Davrelon.tbMedSignatory",
        {{"Code", 1}, {"SignatoryName", "DR. A"}, {"OfficialCapacity", "Chief"}, {"isActive", 0}});
    EXPECT_EQ(cp::activeSignatory(db()), (QPair<QString, QString>("DR. B", "Director")));
}

INSTANTIATE_BACKENDS(ClaimPrintStore);

}  // namespace
