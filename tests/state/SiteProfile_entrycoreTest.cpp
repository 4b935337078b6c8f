/*
 * Pins the claim entry's yes/no decisions for every known site, an unlisted code and the empty
 * code. One table pairs each decision's name with its profile member, the other gives each site
 * the names that are true there, and the test crosses the two. The names tie the tables together
 * as plain text and also appear in the failure message, so a renamed decision has to change in
 * both.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <utility>

#include "state/SiteProfile.h"

namespace {

using Member = bool state::SiteProfile::*;

// The claim entry's decisions by name.
const std::pair<const char*, Member> EntryMembers[] = {
    {"dischargeTimeKeptForInPatients", &state::SiteProfile::dischargeTimeKeptForInPatients},
    {"tracksQualityObjective", &state::SiteProfile::tracksQualityObjective},
    {"claimKeepsTransmittalCategory", &state::SiteProfile::claimKeepsTransmittalCategory},
    {"form2PrintAsksUnprintedList", &state::SiteProfile::form2PrintAsksUnprintedList},
    {"entryActualFeeFollowsShares", &state::SiteProfile::entryActualFeeFollowsShares},
    {"cashMedicinesLeaveOutOutsidePurchases",
     &state::SiteProfile::cashMedicinesLeaveOutOutsidePurchases},
    {"recordsDiagnosisTextHoldsCodes", &state::SiteProfile::recordsDiagnosisTextHoldsCodes},
    {"recordsDiagnosisAddsPatientHistory", &state::SiteProfile::recordsDiagnosisAddsPatientHistory},
    {"entrySkipsRecordsDiagnosis", &state::SiteProfile::entrySkipsRecordsDiagnosis},
    {"inPatientHistoryOnOpening", &state::SiteProfile::inPatientHistoryOnOpening},
    {"entryShowsStoredDischarge", &state::SiteProfile::entryShowsStoredDischarge},
    {"chargesShowBenefitPackageTotal", &state::SiteProfile::chargesShowBenefitPackageTotal},
    {"inPatientAdmissionTimeEditable", &state::SiteProfile::inPatientAdmissionTimeEditable},
    {"inPatientDischargeEditable", &state::SiteProfile::inPatientDischargeEditable},
    {"outPatientDischargeTimeEditable", &state::SiteProfile::outPatientDischargeTimeEditable},
    {"dischargeAlwaysEditable", &state::SiteProfile::dischargeAlwaysEditable},
    {"form2PaymentOptionsShown", &state::SiteProfile::form2PaymentOptionsShown},
    {"outPatientDoctorServiceShowsVisitDates",
     &state::SiteProfile::outPatientDoctorServiceShowsVisitDates},
};

// The claim entry's decisions: each hospital with the ones it takes other than the default.
TEST(SiteProfileClaimEntry, EachSiteWithItsOwnWays) {
    // Listing a name here means the member is true at that site, not merely unlike some other
    // profile; this works as a list of differences because the default is false for all of these
    // members. A decision whose default is true would have to be named at every site that keeps
    // it, and could not pass for the empty code.
    const QMap<QString, QSet<QString>> differing = {
        {"BIZUL", {"chargesShowBenefitPackageTotal"}},
        {"EKWQ", {"outPatientDischargeTimeEditable"}},
        {"FEXOR", {"inPatientHistoryOnOpening"}},
        {"KORVAN",
         {"claimKeepsTransmittalCategory", "chargesShowBenefitPackageTotal",
          "outPatientDischargeTimeEditable", "dischargeAlwaysEditable"}},
        {"KVW",
         {"inPatientAdmissionTimeEditable", "inPatientDischargeEditable",
          "outPatientDischargeTimeEditable"}},
        {"PRUV", {"inPatientDischargeEditable", "outPatientDischargeTimeEditable"}},
        {"QTB",
         {"claimKeepsTransmittalCategory", "chargesShowBenefitPackageTotal",
          "outPatientDischargeTimeEditable", "dischargeAlwaysEditable"}},
        {"TGY",
         {"entryActualFeeFollowsShares", "entrySkipsRecordsDiagnosis", "inPatientDischargeEditable",
          "outPatientDischargeTimeEditable"}},
        {"VEQUTZ", {"recordsDiagnosisAddsPatientHistory"}},
        {"WUFT",
         {"dischargeTimeKeptForInPatients", "entryShowsStoredDischarge",
          "inPatientDischargeEditable", "outPatientDischargeTimeEditable"}},
        {"XWF",
         {"tracksQualityObjective", "form2PrintAsksUnprintedList",
          "cashMedicinesLeaveOutOutsidePurchases", "recordsDiagnosisTextHoldsCodes",
          "outPatientDischargeTimeEditable", "outPatientDoctorServiceShowsVisitDates"}},
        {"YRQ", {"inPatientDischargeEditable", "outPatientDischargeTimeEditable"}},
        {"ZOPH", {"form2PaymentOptionsShown"}},
    };
    // Neither added code has an entry above, so all 18 members must be false for both.
    for (const QString& code : state::knownSiteCodes() + QStringList{"UNKNOWN", ""}) {
        const state::SiteProfile p = state::siteProfileFor(code);
        // A site without an entry, such as NOVU, gets an empty set here, which makes every
        // decision expected false instead of skipping the site.
        const QSet<QString> own = differing.value(code);
        for (const auto& [name, member] : EntryMembers) {
            // For EKWQ only outPatientDischargeTimeEditable is in the set, so that member must be
            // true and the other 17 false.
            EXPECT_EQ(p.*member, own.contains(QString::fromLatin1(name)))
                << code.toStdString() << " " << name;
        }
    }
}

}  // namespace
