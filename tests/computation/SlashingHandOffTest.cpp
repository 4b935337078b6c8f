#include <gtest/gtest.h>

#include "computation/SlashingHandOff.h"

namespace {

using computation::SlashingDeletion;

struct HandOffCase {
    const char* form;
    bool refresh;
    const char* window;
    SlashingDeletion deletion;
    bool viewingOnlyAsked;
    bool firstMemberTypeChosen;
    bool disablesOnViewing;
};

// The hospital's slashing form chooses the window and what "Refresh" deletes first: the billing
// department's window keeps the pharmacy's rows, the first window deletes every row, the newer
// one nothing.
TEST(SlashingHandOff, WindowAndDeletionByForm) {
    const HandOffCase cases[] = {
        {"2", true, "frmSlashingNew", SlashingDeletion::BillingWorkRows, false, false, false},
        {"2", false, "frmSlashingNew", SlashingDeletion::None, false, false, false},
        {"1", true, "frmSlashing", SlashingDeletion::AllWorkRows, true, true, true},
        {"", true, "frmSlashing", SlashingDeletion::AllWorkRows, true, true, true},
        {"7", false, "frmSlashing", SlashingDeletion::None, true, true, true},
        {"3", true, "frmNewSlashing", SlashingDeletion::None, true, true, false},
    };
    for (const HandOffCase& c : cases) {
        SCOPED_TRACE(c.form);
        const auto h = computation::slashingHandOff(c.form, c.refresh, "O");
        EXPECT_STREQ(h.window, c.window);
        EXPECT_EQ(h.deletion, c.deletion);
        EXPECT_EQ(h.asksViewingOnly, c.viewingOnlyAsked);
        EXPECT_EQ(h.chooseFirstMemberType, c.firstMemberTypeChosen);
        EXPECT_EQ(h.disablesOnViewing, c.disablesOnViewing);
    }
}

TEST(SlashingHandOff, Arguments) {
    // The billing department's window: its department, whether it was refreshed; no member
    // type chosen is "0".
    auto args =
        computation::slashingArguments(computation::slashingHandOff("2", true, "I"), "1001", -1);
    EXPECT_EQ(args.value("IdNum").toString(), "1001");
    EXPECT_EQ(args.value("CaseType").toString(), "I");
    EXPECT_EQ(args.value("MedType").toString(), "0");
    EXPECT_EQ(args.value("PatientType").toString(), "INPATIENT");
    EXPECT_EQ(args.value("Department").toString(), "BILLING");
    EXPECT_TRUE(args.value("Refreshed").toBool());
    EXPECT_TRUE(args.value("NewCircularPatient").toBool());

    // The other windows: neither department nor refresh; no case type is "".
    args = computation::slashingArguments(computation::slashingHandOff("3", true, ""), "1001", 2);
    EXPECT_EQ(args.value("CaseType").toString(), "");
    EXPECT_EQ(args.value("MedType").toString(), "3");
    EXPECT_FALSE(args.contains("Department"));
    EXPECT_FALSE(args.contains("Refreshed"));
    EXPECT_EQ(args.size(), 5);
}

}  // namespace
