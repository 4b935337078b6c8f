// The refusals of a claim the clerk types into the transmittal window to add it, in the order
// the clerk meets them.
#include <gtest/gtest.h>

#include "claims/TransmittalGenerate.h"

namespace {

using transmittal::ClaimAddFacts;

ClaimAddFacts addableClaimFacts() {
    return {};
}

TEST(ClaimAddRefusal, EachRefusalInTheOrderTheClerkMeetsIt) {
    struct Case {
        const char* what;
        ClaimAddFacts facts;
        QStringList messages;  // empty: added
        bool information;
        bool refreshList;
    };
    ClaimAddFacts unprinted = addableClaimFacts();
    unprinted.form2Printed = false;
    unprinted.line = 2;  // the first refusal wins
    ClaimAddFacts unverified = addableClaimFacts();
    unverified.cf4Checked = true;
    unverified.cf4Verified = false;
    unverified.line = 2;
    ClaimAddFacts unverifiedNotChecked = addableClaimFacts();
    unverifiedNotChecked.cf4Verified = false;
    ClaimAddFacts listed = addableClaimFacts();
    listed.line = 3;
    listed.transmittedOn = QStringLiteral("03/05/2024");
    ClaimAddFacts transmitted = addableClaimFacts();
    transmitted.transmittedOn = QStringLiteral("03/05/2024");
    ClaimAddFacts received = transmitted;
    received.receivedOn = QStringLiteral("03/20/2024");
    ClaimAddFacts refiledTransmitted = transmitted;
    refiledTransmitted.refiled = true;
    refiledTransmitted.taggedReturned = true;
    ClaimAddFacts refiledUntagged = addableClaimFacts();
    refiledUntagged.refiled = true;
    const std::vector<Case> cases{
        {"added", addableClaimFacts(), {}, false, false},
        {"unprinted Claim Form 2",
         unprinted,
         {"You can't add patient with Unprinted CF2(Claim Form 2)"},
         false,
         false},
        {"unverified Claim Form 4",
         unverified,
         {"You can't add patient with Unverified CF4(Claim Form 4)"},
         false,
         false},
        {"Claim Form 4 not checked", unverifiedNotChecked, {}, false, false},
        {"already listed", listed, {"1234 is already in line number 3."}, true, true},
        {"transmitted", transmitted, {"Patients already transmitted.! 03/05/2024"}, true, false},
        {"transmitted and received",
         received,
         {"Patients already transmitted.! 03/05/2024",
          "Claims Received from PHILHealth.! 03/20/2024"},
         true,
         false},
        {"refiled after its transmittal", refiledTransmitted, {}, false, false},
        {"refiled, not returned",
         refiledUntagged,
         {"Patient is not tag as RTH, You cannot Refiled this patient.! "},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refusal = transmittal::claimAddRefusal(QStringLiteral("1234"), c.facts);
        ASSERT_EQ(refusal.has_value(), !c.messages.isEmpty());
        if (refusal) {
            EXPECT_EQ(refusal->messages, c.messages);
            EXPECT_EQ(refusal->information, c.information);
            EXPECT_EQ(refusal->refreshList, c.refreshList);
        }
    }
}

}  // namespace
