/*
 * Pins 23 yes/no decisions by comparing each site's profile with the one for an empty code. The
 * test hands its name-to-member map and its table of exceptions to the shared helper, which walks
 * the known sites and DEMO and expects a difference exactly where one is named. Since only
 * differences count, a decision may be true or false by default without any change to the table.
 */
#include <gtest/gtest.h>

#include "SiteDecisionFlags.h"

namespace {

using state::SiteProfile;

// The decisions of the era dispatch and the computation windows, by name.
const state_test::SiteFlags& eraFlags() {
    // Static because the function returns a reference: the map has to outlive the call, and it is
    // built only once.
    static const state_test::SiteFlags all = {
        {"claimEntryFromAdmissionTabs", &SiteProfile::claimEntryFromAdmissionTabs},
        {"exemptFromAnnualDaysLimit", &SiteProfile::exemptFromAnnualDaysLimit},
        {"emergencyVisitComputedAsInPatient", &SiteProfile::emergencyVisitComputedAsInPatient},
        {"caseRateSpreadWithDoctorsFee", &SiteProfile::caseRateSpreadWithDoctorsFee},
        {"tentativeRowsKeepMemberType", &SiteProfile::tentativeRowsKeepMemberType},
        {"caseRatesAllocatedByHand", &SiteProfile::caseRatesAllocatedByHand},
        {"pickedCaseRateLeftToAllocate", &SiteProfile::pickedCaseRateLeftToAllocate},
        {"caseRatePickLeavesCommands", &SiteProfile::caseRatePickLeavesCommands},
        {"computationShowsCreditMemo", &SiteProfile::computationShowsCreditMemo},
        {"emergencyVisitRatedOnServerDate", &SiteProfile::emergencyVisitRatedOnServerDate},
        {"caseTypeStartsUnchosen", &SiteProfile::caseTypeStartsUnchosen},
        {"doctorFeesKeptAsTyped", &SiteProfile::doctorFeesKeptAsTyped},
        {"emptyDoctorFeesFilledByRvu", &SiteProfile::emptyDoctorFeesFilledByRvu},
        {"doctorFeesRuledByDays", &SiteProfile::doctorFeesRuledByDays},
        {"part34ByNewbornAndDistribution", &SiteProfile::part34ByNewbornAndDistribution},
        {"part34NotFromOpening", &SiteProfile::part34NotFromOpening},
        {"computationOffersPackageBox", &SiteProfile::computationOffersPackageBox},
        {"packageGridTakesServerAmounts", &SiteProfile::packageGridTakesServerAmounts},
        {"computationUpdatesQualityObjective", &SiteProfile::computationUpdatesQualityObjective},
        {"companyAccountLookedUpOnSave", &SiteProfile::companyAccountLookedUpOnSave},
        {"nonCompensableByNewProcedure", &SiteProfile::nonCompensableByNewProcedure},
        {"doctorsBillLinesRemovedOnSave", &SiteProfile::doctorsBillLinesRemovedOnSave},
        {"doctorsClearedBeforeFeesSaved", &SiteProfile::doctorsClearedBeforeFeesSaved},
    };
    return all;
}

// Each site with the members above that differ from the default profile; a site not named
// differs in none of them.
TEST(SiteProfileEras, EachSiteDiffersFromTheDefaultInTheseDecisions) {
    // The helper goes through the flags and looks their names up here, so a new decision needs an
    // entry in eraFlags() first; a name found only in this table is never compared. KORVAN and QTB
    // share three decisions, and QTB adds pickedCaseRateLeftToAllocate, which must therefore equal
    // the default at KORVAN.
    const state_test::SitesDiffering differing = {
        {"YV",
         {"claimEntryFromAdmissionTabs", "caseRateSpreadWithDoctorsFee",
          "packageGridTakesServerAmounts"}},
        {"KVW", {"exemptFromAnnualDaysLimit", "doctorsClearedBeforeFeesSaved"}},
        {"ZOPH",
         {"emergencyVisitComputedAsInPatient", "caseRatePickLeavesCommands",
          "computationShowsCreditMemo", "emergencyVisitRatedOnServerDate"}},
        {"KORVAN",
         {"tentativeRowsKeepMemberType", "caseRatesAllocatedByHand", "emptyDoctorFeesFilledByRvu"}},
        {"QTB",
         {"tentativeRowsKeepMemberType", "caseRatesAllocatedByHand", "pickedCaseRateLeftToAllocate",
          "emptyDoctorFeesFilledByRvu"}},
        {"XWF",
         {"caseTypeStartsUnchosen", "doctorFeesKeptAsTyped", "computationOffersPackageBox",
          "computationUpdatesQualityObjective"}},
        {"VEQUTZ", {"emptyDoctorFeesFilledByRvu", "doctorFeesRuledByDays"}},
        {"PRUV",
         {"part34ByNewbornAndDistribution", "part34NotFromOpening", "nonCompensableByNewProcedure",
          "doctorsBillLinesRemovedOnSave"}},
        {"WUFT", {"computationOffersPackageBox", "companyAccountLookedUpOnSave"}},
    };
    // At WUFT, for example, the two named members must be the opposite of the default and the
    // other 21 equal to it; DEMO has no entry, so all 23 must equal it there.
    state_test::expectSitesDifferOnlyWhereNamed(eraFlags(), differing);
}

}  // namespace
