/*
 * Checks the modTemp questions about the state of a claim: filed, returned, transmitted, received,
 * charged. The fixture stores one claim with the states set and one whose flags and dates are
 * null, and the tests ask about these and about numbers that do not exist. They also pin down how
 * blanks and apostrophes in a number are treated, and which function reports a database failure
 * itself instead of throwing.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "Scripted.h"
#include "data/modTemp.h"
#include "data/widgets/ReportedLookups.h"

using testing_support::at;

namespace {

class ClaimStatusTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here;
        // otherwise the inserts below would run without a prepared database.
        if (IsSkipped()) {
            return;
        }
        // The transmittal date carries a time of 14:20, which must not show in the answer
        // "03/05/2024".
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"},
                                         {"isFiled", 1},
                                         {"isTagRTH", 1},
                                         {"TransDate", at(2024, 3, 5, 14, 20)},
                                         {"PHICReceived", at(2024, 4, 9)}});
        insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});  // every flag and date null
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"}});
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"}, {"Code", "X"}});
        insert("Billing.tbBillHMOChargesDetailed",
               {{"IDNum", "1001"}, {"ItemID", "A"}, {"RevenueID", "LB"}, {"HMO", 150}});
        // This row exists but its amount is 0, so the HMO check cannot rely on the presence of a
        // row.
        insert("Billing.tbBillHMOChargesDetailed",
               {{"IDNum", "1002"}, {"ItemID", "A"}, {"RevenueID", "LB"}, {"HMO", 0}});
        insert("Davrelon.tbMedPackage", {{"PackageID", 7}, {"isAllowSecondCR", 1}});
        insert("Davrelon.tbMedPackage", {{"PackageID", 8}});
    }
};

TEST_P(ClaimStatusTest, AnswersForAClaimWithEveryStateSet) {
    EXPECT_TRUE(modTemp::IsClaimFiled("1001"));
    EXPECT_TRUE(modTemp::IsTaggedRTH("1001"));
    EXPECT_EQ(modTemp::GetTransmittalDate("1001"), "03/05/2024");
    EXPECT_EQ(modTemp::GetPHICReceivedDate("1001"), "04/09/2024");
    EXPECT_TRUE(modTemp::HasActualCharges("1001"));
    EXPECT_TRUE(modTemp::HasCompensableDump("1001"));
    EXPECT_TRUE(modTemp::IsHMOAccount("1001"));
    EXPECT_TRUE(modTemp::GetAllowSecondCaseRate("7"));
}

TEST_P(ClaimStatusTest, NullFlagsAndDatesAndMissingRowsGiveTheDefaults) {
    // A null column and a missing row reach the default in different ways, so both numbers go
    // through the same checks.
    for (const QString id : {"1002", "9999"}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(modTemp::IsClaimFiled(id));
        EXPECT_FALSE(modTemp::IsTaggedRTH(id));
        EXPECT_EQ(modTemp::GetTransmittalDate(id), "");
        EXPECT_FALSE(modTemp::HasActualCharges(id));
        EXPECT_FALSE(modTemp::HasCompensableDump(id));
        EXPECT_FALSE(modTemp::IsHMOAccount(id));  // 1002 has an HMO row of 0
    }
    // A claim without a received date and no claim at all are told apart.
    EXPECT_EQ(modTemp::GetPHICReceivedDate("1002"), "Not Yet");
    EXPECT_EQ(modTemp::GetPHICReceivedDate("9999"), "");
    // Package 8 has a null flag and 99 has no row. The empty text and "x'7" are not numbers, and
    // they must answer false rather than raise a database error.
    EXPECT_FALSE(modTemp::GetAllowSecondCaseRate("8"));
    EXPECT_FALSE(modTemp::GetAllowSecondCaseRate("99"));
    EXPECT_FALSE(modTemp::GetAllowSecondCaseRate(""));
    EXPECT_FALSE(modTemp::GetAllowSecondCaseRate("x'7"));
}

TEST_P(ClaimStatusTest, OnlyTheHMOCheckTrimsTheAdmissionNumber) {
    EXPECT_TRUE(modTemp::IsHMOAccount("  1001 "));
    // The leading blank stays part of the number, so claim 1001 is not found although it is filed.
    EXPECT_FALSE(modTemp::IsClaimFiled(" 1001"));
    EXPECT_FALSE(modTemp::IsTaggedRTH(" 1001"));
    EXPECT_EQ(modTemp::GetTransmittalDate(" 1001"), "");
    EXPECT_FALSE(modTemp::HasActualCharges(" 1001"));
    // Trailing blanks do not count in a comparison, as on the server.
    EXPECT_TRUE(modTemp::IsClaimFiled("1001  "));
}

TEST_P(ClaimStatusTest, AnApostropheNeitherFailsNorChangesTheQuery) {
    // Pasted into the SQL text, this value would turn the condition into one that is true for
    // every row, and the filed claim 1001 would make the answer true.
    EXPECT_FALSE(modTemp::IsClaimFiled("1001' OR '1'='1"));
    EXPECT_EQ(modTemp::GetPHICReceivedDate("1001' OR '1'='1"), "");
    EXPECT_FALSE(modTemp::HasActualCharges("x'--"));
}

TEST_P(ClaimStatusTest, IsClaimFiledReportsAFailureAndAnswersFalseWhileTheOthersPassItOn) {
    // Has to exist before the calls, because it records the messages they show.
    testing_support::ScriptedMessages messages;
    db().execute("DROP TABLE Davrelon.tbMedPatient");
    EXPECT_FALSE(modTemp::IsClaimFiled("1001"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("ERROR : "));
    // The prefix "ERROR : " is 8 characters long, so a longer text proves that a description
    // follows it.
    EXPECT_GT(messages.last().text.size(), 8);
    EXPECT_EQ(messages.last().title, "Message");
    EXPECT_EQ(messages.last().style, 80);
    EXPECT_THROW(modTemp::IsTaggedRTH("1001"), data::DbError);
    EXPECT_THROW(modTemp::GetPHICReceivedDate("1001"), data::DbError);
    // Still the one message from IsClaimFiled: the two functions that throw show nothing
    // themselves.
    EXPECT_EQ(messages.count(), 1);
}

INSTANTIATE_BACKENDS(ClaimStatusTest);

}  // namespace
