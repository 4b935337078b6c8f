/*
 * Fills patient, out-patient and claim tables with small rows and checks what the stored
 * procedures answer about one claim or user. Rows go in through the fixture's insert(), the
 * procedure runs by name through call(), and the assertions read the returned record set by
 * column. Much of the checking is about absent data: some procedures answer an unknown number with
 * no row, others with one row holding a default, and callers depend on which it is. Blanks around
 * the claim number are the other recurring point.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"

using testing_support::at;

namespace {

// The procedures that answer about one claim's state, category and people, called by name as
// the program calls them.
class ClaimStateProcTest : public testing_support::BackendTest {
  protected:
    data::RecordSet call(const QString& name, const QVariantList& args) {
        return db().call(name, args);
    }
};

TEST_P(ClaimStateProcTest, TransmittalDateRowForEveryClaim) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"TransDate", at(2024, 3, 5, 10)}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
    // The number is sent with a trailing blank and still finds claim 1001; the leading blank tried
    // at the end of this test finds nothing.
    data::RecordSet rs = call("Davre_PatientTagForTransmittal", {"1001 "});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.toDateTime("TransDate"), at(2024, 3, 5, 10));
    // 1002 has no TransDate, yet its row must come back with a null, so that a claim not yet
    // transmitted differs from an unknown one.
    rs = call("Davrelon..Davre_PatientTagForTransmittal", {"1002"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_TRUE(rs.isNull("TransDate"));
    EXPECT_EQ(call("Davre_PatientTagForTransmittal", {" 1001"}).recordCount(), 0);
}

TEST_P(ClaimStateProcTest, AdmittingCategoryIsStoredAndReadByAdmissionKind) {
    insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "GS-D"}, {"PHICDescription", "GSIS Dep."}});
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2002X"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "3001D"}});
    // The four numbers live in different places: 1001 in tbPatient, 2001B and 2002X in
    // tbOutPatient, 3001D in tbMedPatient. The update and both reads must choose the same place
    // for a number, or the code just written is not found again.
    for (const char* id : {"1001", "2001B", "2002X", "3001D"}) {
        call("Davre_UpdateAdmDavrelonType", {QString(id) + " ", "GS-D"});
        const data::RecordSet type = call("Davre_GetAdmDavrelonType", {QString(id) + " "});
        ASSERT_EQ(type.recordCount(), 1) << id;
        // Reading the column as "code" and as "Code" must give the same value: column names are
        // matched without regard to case.
        EXPECT_EQ(type.text("code"), "GS-D");
        EXPECT_EQ(type.text("Code"), "GS-D");
        EXPECT_EQ(type.text("Description"), "GSIS Dep.");
        EXPECT_EQ(call("Davre_GetDavrelonCategory", {id}).text("Category"), "GSIS Dep.");
    }
    // The query needs no condition because 3001D is the one row this test puts into tbMedPatient.
    EXPECT_EQ(db().scalar("SELECT DavrelonType FROM Davrelon.tbMedPatient").toString(), "GS-D");
    call("Davre_UpdateAdmDavrelonType", {"1001", "NOPE"});  // the code is not checked
    // The stored code NOPE has no row in tbAdmPHICTable, so the read gives no row, just as for the
    // unknown claim 9999.
    EXPECT_EQ(call("Davre_GetAdmDavrelonType", {"1001"}).recordCount(), 0);
    EXPECT_EQ(call("Davre_GetAdmDavrelonType", {"9999"}).recordCount(), 0);
}

TEST_P(ClaimStateProcTest, FinalCallAndCF4StateAlwaysGiveOneRow) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"TransDate", at(2024, 3, 5)}});
    insert("Davrelon.tbMedCF4", {{"IDNum", "1001"}, {"Status", 2}});
    EXPECT_EQ(call("Davrelon.dbo.fn_isFinalCall", {"1001"}).toInt("isFinalCall"), 1);
    EXPECT_EQ(call("Davrelon.dbo.fn_isFinalCall", {"9999"}).toInt("isFinalCall"), 0);
    // The answer is the stored Status itself, 2 here, and not merely 0 or 1.
    EXPECT_EQ(call("Davrelon..fn_isCF4Verified", {"1001"}).toInt("CF4Verified"), 2);
    EXPECT_EQ(call("Davrelon..fn_isCF4Verified", {"9999"}).toInt("CF4Verified"), 0);
}

TEST_P(ClaimStateProcTest, ConfinementHoursRunToNowWhileNotDischarged) {
    // The server's clock is used because the procedure measures an open stay up to the server's
    // present time.
    const QDateTime now = db().serverNow();
    // Admission lies 5 hours and 1 minute back; the extra minute keeps the span above five full
    // hours, and the part hour is dropped.
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"}, {"AdmDate", now.addSecs(-5 * 3600 - 60)}});
    // From 1 January 06:00 to 3 January 05:00 is two days less one hour: 48 - 1 = 47.
    insert("Davrelon.tbMedPatient",
           {{"IDNum", "3001D"}, {"AdmDate", at(2024, 1, 1, 6)}, {"DcrDate", at(2024, 1, 3, 5)}});
    EXPECT_EQ(call("Davre_GetConfinementHours", {"1001"}).toInt("hours"), 5);
    EXPECT_EQ(call("Davre_GetConfinementHours", {"3001D"}).toInt("hours"), 47);
    EXPECT_EQ(call("Davre_GetConfinementHours", {"9999"}).recordCount(), 0);
}

TEST_P(ClaimStateProcTest, NamesOfPatientsAndUsers) {
    // The blank after DE LEON must be gone before the comma is joined on.
    insert("Patient_Data.tbMaster",
           {{"HospNum", "H1"}, {"LastName", "DE LEON "}, {"FirstName", "LUZ"}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"HospNum", "H1"}});
    EXPECT_EQ(call("funcGetFullName", {"2001B"}).text("PatientName"), "DE LEON, LUZ");
    const data::RecordSet unknown = call("funcGetFullName", {"9999"});
    // An unknown patient still gives one row with a name that is not null, whereas an unknown user
    // below gives no row.
    ASSERT_EQ(unknown.recordCount(), 1);
    EXPECT_FALSE(unknown.isNull("PatientName"));
    insert("Password.tbPasswordMain",
           {{"EmployeeID", "E7"}, {"FirstName", "ROSA"}, {"LastName", "LIM"}});
    EXPECT_EQ(call("Davre_GetUserName", {"E7"}).text("UserName"), "ROSA LIM");
    EXPECT_EQ(call("Davre_GetUserName", {"E8"}).recordCount(), 0);
}

TEST_P(ClaimStateProcTest, RoomClassHMOAndTherapyCases) {
    // The lower-case p counts as P. The same type on 2001B gives an empty class, as does 1002,
    // which has no row.
    insert("Davrelon.tbMedConfinementInfo", {{"IDNum", "1001"}, {"AccomodationType", "p"}});
    insert("Davrelon.tbMedConfinementInfo", {{"IDNum", "2001B"}, {"AccomodationType", "P"}});
    EXPECT_EQ(call("dbo.Fn_GetRoomClass", {"1001"}).text("RoomClass"), "PRIVATE");
    EXPECT_EQ(call("dbo.Fn_GetRoomClass", {"2001B"}).text("RoomClass"), "");
    EXPECT_EQ(call("dbo.Fn_GetRoomClass", {"1002"}).text("RoomClass"), "");
    insert("Billing.tbBillHMOChargesDetailed", {{"IDNum", "1001"}, {"HMO", 10}});
    // Its callers trim the number; the procedure ignores trailing blanks only, as keys compare.
    EXPECT_EQ(call("Davre_CheckIfHMOAccount", {"1001 "}).recordCount(), 1);
    EXPECT_EQ(call("Davre_CheckIfHMOAccount", {" 1001"}).recordCount(), 0);
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"}, {"ishemodialysis", 1}});
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2002B"}, {"IsChemo", 1}});
    // An empty HemoNum is not a sign of therapy, so this visit must not be found.
    insert("Patient_Data.tbOutPatient", {{"IDNum", "2003B"}, {"HemoNum", ""}});
    EXPECT_GT(call("Davre_CheckIfHemoChemo", {"2001B"}).recordCount(), 0);
    EXPECT_GT(call("Davre_CheckIfHemoChemo", {"2002B"}).recordCount(), 0);
    EXPECT_EQ(call("Davre_CheckIfHemoChemo", {"2003B"}).recordCount(), 0);
}

// Without this line the TEST_P bodies would be compiled but not run.
INSTANTIATE_BACKENDS(ClaimStateProcTest);

}  // namespace
