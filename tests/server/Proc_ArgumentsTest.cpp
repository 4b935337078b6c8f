#include <gtest/gtest.h>

#include "LookupDb.h"

using testing_support::at;

namespace {

// Procedures read an admission number by one rule whatever else they do with it: trailing
// blanks do not count, a leading blank or a tab does (the server compares keys so).
class ArgumentsProcTest : public testing_support::BackendTest {};

TEST_P(ArgumentsProcTest, EveryProcedureFindsAnAdmissionByTheSameKeyRule) {
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                      {"AdmDate", at(2024, 3, 1, 8, 30)},
                                      {"DcrDate", at(2024, 3, 5, 14, 7)},
                                      {"AccountNum", "5501"}});
    insert("Billing.tbBillHMOChargesDetailed", {{"IDNum", "1001"}, {"HMO", 10}});
    insert("Davrelon.tbMedConfinementInfo", {{"IDNum", "1001"}, {"AccomodationType", "P"}});
    struct Case {
        const char* id;
        bool found;
    };
    const Case cases[] = {
        {"1001", true}, {"1001  ", true}, {" 1001", false}, {"1001\t", false}, {"10011", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.id).replace('\t', "\\t").toStdString());
        EXPECT_EQ(db().call("Davre_CheckIfHMOAccount", {c.id}).recordCount() > 0, c.found);
        EXPECT_EQ(db().call("DavreRep_AddInfo_Part34", {c.id}).recordCount() > 0, c.found);
        EXPECT_EQ(db().call("dbo.Fn_GetRoomClass", {c.id}).text("RoomClass") == "PRIVATE", c.found);
    }
}

TEST_P(ArgumentsProcTest, TheChargesWorkRowsOfAUserAreClearedByTheSameRule) {
    for (const char* user : {"EMP1", "EMP2"}) {
        insert("Davrelon.tbMedRepCharges", {{"IDNum", "1001"}, {"UserID", user}});
    }
    db().call("Davre_ChargesClearTable", {"1001\t", "EMP1"});
    db().call("Davre_ChargesClearTable", {"1001", "EMP2\t"});
    EXPECT_EQ(fx().count("Davrelon.tbMedRepCharges"), 2);
    db().call("Davre_ChargesClearTable", {"1001  ", "EMP1 "});
    EXPECT_EQ(fx().count("Davrelon.tbMedRepCharges"), 1);
}

// The one procedure whose callers paste a leading blank: the membership look-up, which one
// window calls with the admission number of a caption that begins with a blank.
TEST_P(ArgumentsProcTest, TheMembershipLookUpAlsoTakesANumberWithALeadingBlank) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"MemberType", "2"}});
    for (const char* id : {"1001", "1001 ", " 1001"}) {
        EXPECT_EQ(db().call("Davre_GetMemberType", {id}).toInt("MemberType"), 2) << id;
    }
}

INSTANTIATE_BACKENDS(ArgumentsProcTest);

}  // namespace
