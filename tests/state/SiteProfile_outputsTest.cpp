/*
 * Compares the printing and transmittal decisions of a list of sites with a table of exceptions. A
 * map ties each decision's name to a pointer to the profile member, so the table can speak in
 * names while the test reads the real fields. For each site the test first compares the decisions
 * one by one, taking the expected value from the site's row or else from a default-built profile,
 * and then checks the row itself for unknown names and for entries that only repeat the default.
 * The numbering of transmittals is not a flag and is compared separately.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "state/SiteProfile.h"

using state::SiteProfile;
using state::TransmittalNumbering;

namespace {

using Flag = bool SiteProfile::*;

// The decisions of the printing and transmittal windows, by name.
const std::map<std::string, Flag>& flags() {
    // The map is built on the first call and kept, so the loops of the test can hold references
    // into it. Being ordered by name, it makes the failures of one site come out in alphabetical
    // order. Each name must match the spelling used in the table of the test. A decision left out
    // of this map is compared for no site here, so a new flag needs an entry before any row can
    // name it.
    static const std::map<std::string, Flag> all = {
        {"claimPartsCarryConfinementDetails", &SiteProfile::claimPartsCarryConfinementDetails},
        {"oldFormatPartsCarryAccountDetails", &SiteProfile::oldFormatPartsCarryAccountDetails},
        {"nonPackageClaimPartsOnOldLayout", &SiteProfile::nonPackageClaimPartsOnOldLayout},
        {"claimPartsStayForm3And4", &SiteProfile::claimPartsStayForm3And4},
        {"newFormatPartsThroughSecondViewer", &SiteProfile::newFormatPartsThroughSecondViewer},
        {"partsShowHospitalNumberAndRoom", &SiteProfile::partsShowHospitalNumberAndRoom},
        {"partsAccountNumberIsConfinement", &SiteProfile::partsAccountNumberIsConfinement},
        {"partsAccountNumberIsCompany", &SiteProfile::partsAccountNumberIsCompany},
        {"partsShowConfinement", &SiteProfile::partsShowConfinement},
        {"partsShowAdmissionAndDischargeDates", &SiteProfile::partsShowAdmissionAndDischargeDates},
        {"partsShowDrugAndOtherBenefits", &SiteProfile::partsShowDrugAndOtherBenefits},
        {"printsNamePreparer", &SiteProfile::printsNamePreparer},
        {"claimFormsShowCashMedicines", &SiteProfile::claimFormsShowCashMedicines},
        {"viewerExportsEveryReport", &SiteProfile::viewerExportsEveryReport},
        {"viewerExportsReportFiveOfTypeFour", &SiteProfile::viewerExportsReportFiveOfTypeFour},
        {"viewerExportsPaymentRegisterByDate", &SiteProfile::viewerExportsPaymentRegisterByDate},
        {"viewerExportsReportsTwelveAndSeventeen",
         &SiteProfile::viewerExportsReportsTwelveAndSeventeen},
        {"form2PrintMarksClaimPrinted", &SiteProfile::form2PrintMarksClaimPrinted},
        {"form2LongServicesSeeAttached", &SiteProfile::form2LongServicesSeeAttached},
        {"form2ShowsDoctorDates", &SiteProfile::form2ShowsDoctorDates},
        {"form2SurgeonLineShowsOperationDate", &SiteProfile::form2SurgeonLineShowsOperationDate},
        {"form2NumbersItsPages", &SiteProfile::form2NumbersItsPages},
        {"form2LabelsPhysicianFeeLines", &SiteProfile::form2LabelsPhysicianFeeLines},
        {"form2ShowsPatientShareOfEachFee", &SiteProfile::form2ShowsPatientShareOfEachFee},
        {"form2OldFormsOnOwnLayout", &SiteProfile::form2OldFormsOnOwnLayout},
        {"form2PrintsPatientColumns", &SiteProfile::form2PrintsPatientColumns},
        {"form2PrintsDiagnosisPageAndPartsApart",
         &SiteProfile::form2PrintsDiagnosisPageAndPartsApart},
        {"form2ShowsPackageAmounts", &SiteProfile::form2ShowsPackageAmounts},
        {"form2ShowsDialysisAndBloodDetails", &SiteProfile::form2ShowsDialysisAndBloodDetails},
        {"form2AgeAsStored", &SiteProfile::form2AgeAsStored},
        {"form2OutPatientHasNoConfinementDays", &SiteProfile::form2OutPatientHasNoConfinementDays},
        {"form2MaternityTotalLeavesOutPackageCharges",
         &SiteProfile::form2MaternityTotalLeavesOutPackageCharges},
        {"form2PackageTotalAddsBilledDoctors", &SiteProfile::form2PackageTotalAddsBilledDoctors},
        {"form2PackageTotalAddsDoctorsFees", &SiteProfile::form2PackageTotalAddsDoctorsFees},
        {"form2PrintsPartV", &SiteProfile::form2PrintsPartV},
        {"form2OldFormsShowMembership", &SiteProfile::form2OldFormsShowMembership},
        {"newbornPackagePrintsPlainParts", &SiteProfile::newbornPackagePrintsPlainParts},
        {"statementIsSummarized", &SiteProfile::statementIsSummarized},
        {"transmittalsGroupedByCaseType", &SiteProfile::transmittalsGroupedByCaseType},
        {"transmittalsKeptApartByPbefCode", &SiteProfile::transmittalsKeptApartByPbefCode},
        {"transmittalsKeptApartByMemberSubType",
         &SiteProfile::transmittalsKeptApartByMemberSubType},
        {"transmittalsKeptApartByHemodialysisAndVoluntary",
         &SiteProfile::transmittalsKeptApartByHemodialysisAndVoluntary},
        {"transmittalThirdMemberTypeListsFeeForService",
         &SiteProfile::transmittalThirdMemberTypeListsFeeForService},
        {"transmittalWithoutTypeTakesFirstType",
         &SiteProfile::transmittalWithoutTypeTakesFirstType},
        {"transmittalPickedClaimsSkipGroupCheck",
         &SiteProfile::transmittalPickedClaimsSkipGroupCheck},
        {"transmittalsKeptApartByCancerTreatment",
         &SiteProfile::transmittalsKeptApartByCancerTreatment},
        {"transmittalOffersOtherPatientKind", &SiteProfile::transmittalOffersOtherPatientKind},
        {"transmittalTellsPhilHealthReceivedDate",
         &SiteProfile::transmittalTellsPhilHealthReceivedDate},
        {"transmittalRecordsQualityObjectives", &SiteProfile::transmittalRecordsQualityObjectives},
        {"transmittalOffersClaimPicker", &SiteProfile::transmittalOffersClaimPicker},
        {"transmittalListShowsMemberAndConfinement",
         &SiteProfile::transmittalListShowsMemberAndConfinement},
        {"transmittalTypeListShowsFirstTen", &SiteProfile::transmittalTypeListShowsFirstTen},
        {"transmittalSeveralNumbersOpenBatches",
         &SiteProfile::transmittalSeveralNumbersOpenBatches},
        {"transmittalLetterNumberTypedByClerk", &SiteProfile::transmittalLetterNumberTypedByClerk},
        {"transmittalLetterIgnoresPbef", &SiteProfile::transmittalLetterIgnoresPbef},
        {"transmittalLetterShowsTrackingNumber",
         &SiteProfile::transmittalLetterShowsTrackingNumber},
        {"transmittalLetterShowsPatientType", &SiteProfile::transmittalLetterShowsPatientType},
    };
    // Returning a reference is sound because the map is static and outlives the call.
    return all;
}

// Each site with the decisions where it differs from the default profile.
struct SiteWays {
    // Passed to the profile lookup exactly as written, and repeated in each failure message to
    // tell the rows apart.
    const char* site;
    // Holds the site's full expected value for a decision, not a mark that it is toggled. Both
    // directions occur: FEXOR has viewerExportsReportFiveOfTypeFour as true, where the default is
    // false, and form2PrintsPartV as false, where the default is true. A decision not named here
    // is expected to equal the default.
    std::map<std::string, bool> differs;
    // Rows that leave this out expect Counter. The value is written here and not read from the
    // default profile, so a change of the default numbering in the profile makes those rows fail
    // until this line follows it. Only FEXOR and GOXT-Revised give another numbering.
    TransmittalNumbering numbering = TransmittalNumbering::Counter;
};

// The checks use EXPECT, so one wrong decision does not hide the others: a single run lists the
// mismatches of all the rows.
TEST(SiteProfileOutputs, EachSiteDiffersFromTheDefaultOnlyWhereItsWaysSay) {
    // A default-built profile supplies the expected value of each decision that a row does not
    // name. When a default changes in the profile, the unnamed decisions follow without an edit
    // here, while a row that named the new default value is reported as redundant.
    const SiteProfile plain;
    // The rows themselves decide which sites are looked at, so a new site needs a row to be
    // covered, even an empty one like DAQ. An empty row is a real check: it says that each
    // decision in the map equals the default and that the numbering is Counter. The row for korvan
    // works the same way: KORVAN names thirteen differences, and the lower-case code must show
    // none of them.
    const std::vector<SiteWays> table{
        {"BIZUL",
         {{"partsShowHospitalNumberAndRoom", true},
          {"partsAccountNumberIsCompany", true},
          {"partsShowConfinement", true},
          {"partsShowAdmissionAndDischargeDates", true},
          {"transmittalSeveralNumbersOpenBatches", false}}},
        {"DAQ", {}},
        {"EKWQ", {{"form2AgeAsStored", true}}},
        {"FEXOR",
         {{"viewerExportsReportFiveOfTypeFour", true},
          {"form2PackageTotalAddsDoctorsFees", true},
          {"form2PrintsPartV", false},
          {"form2OldFormsShowMembership", false},
          {"transmittalsKeptApartByCancerTreatment", true}},
         TransmittalNumbering::YearAndRunningNumber},
        {"GOXT",
         {{"newFormatPartsThroughSecondViewer", true},
          {"printsNamePreparer", true},
          {"transmittalTypeListShowsFirstTen", true}}},
        {"GOXT-Revised", {}, TransmittalNumbering::ByTransmittalType},
        {"HYRB", {{"transmittalListShowsMemberAndConfinement", true}}},
        {"JYB",
         {{"viewerExportsEveryReport", true},
          {"transmittalsGroupedByCaseType", true},
          {"transmittalTypeListShowsFirstTen", true},
          {"transmittalLetterShowsTrackingNumber", true},
          {"transmittalLetterShowsPatientType", true}}},
        {"KORVAN",
         {{"claimPartsCarryConfinementDetails", true},
          {"oldFormatPartsCarryAccountDetails", true},
          {"partsShowHospitalNumberAndRoom", true},
          {"partsAccountNumberIsCompany", true},
          {"partsShowConfinement", true},
          {"partsShowAdmissionAndDischargeDates", true},
          {"viewerExportsPaymentRegisterByDate", true},
          {"form2LabelsPhysicianFeeLines", true},
          {"form2OutPatientHasNoConfinementDays", true},
          {"statementIsSummarized", true},
          {"transmittalsKeptApartByPbefCode", true},
          {"transmittalsKeptApartByMemberSubType", true},
          {"transmittalLetterShowsPatientType", true}}},
        {"KVW", {{"viewerExportsReportsTwelveAndSeventeen", true}}},
        {"NOVU",
         {{"partsShowHospitalNumberAndRoom", true},
          {"partsAccountNumberIsCompany", true},
          {"partsShowConfinement", true},
          {"partsShowDrugAndOtherBenefits", true}}},
        {"OVYRK", {}},
        {"PRUV",
         {{"nonPackageClaimPartsOnOldLayout", true},
          {"form2NumbersItsPages", false},
          {"form2ShowsPatientShareOfEachFee", true},
          {"form2OldFormsOnOwnLayout", true},
          {"form2PrintsPatientColumns", false},
          {"form2PrintsDiagnosisPageAndPartsApart", true},
          {"form2ShowsPackageAmounts", true},
          {"form2PackageTotalAddsDoctorsFees", true},
          {"newbornPackagePrintsPlainParts", true},
          {"transmittalLetterNumberTypedByClerk", true}}},
        {"QTB",
         {{"claimPartsCarryConfinementDetails", true},
          {"oldFormatPartsCarryAccountDetails", true},
          {"partsShowHospitalNumberAndRoom", true},
          {"partsAccountNumberIsCompany", true},
          {"partsShowConfinement", true},
          {"partsShowAdmissionAndDischargeDates", true},
          {"viewerExportsPaymentRegisterByDate", true},
          {"form2PrintMarksClaimPrinted", false},
          {"form2NumbersItsPages", false},
          {"form2LabelsPhysicianFeeLines", true},
          {"form2OutPatientHasNoConfinementDays", true},
          {"statementIsSummarized", true},
          {"transmittalsKeptApartByPbefCode", true},
          {"transmittalsKeptApartByMemberSubType", true},
          {"transmittalLetterShowsPatientType", true}}},
        {"TGY", {{"transmittalLetterIgnoresPbef", true}}},
        {"VEQUTZ", {{"form2MaternityTotalLeavesOutPackageCharges", true}}},
        {"WIBE", {{"transmittalOffersClaimPicker", false}}},
        {"WUFT", {{"form2ShowsPackageAmounts", true}}},
        {"XWF",
         {{"claimFormsShowCashMedicines", true},
          {"form2LongServicesSeeAttached", true},
          {"form2ShowsDoctorDates", true},
          {"form2SurgeonLineShowsOperationDate", false},
          {"form2NumbersItsPages", false},
          {"transmittalOffersOtherPatientKind", true},
          {"transmittalTellsPhilHealthReceivedDate", true},
          {"transmittalRecordsQualityObjectives", true}}},
        {"YRQ",
         {{"form2PackageTotalAddsBilledDoctors", true},
          {"transmittalLetterShowsPatientType", true}}},
        {"YV",
         {{"claimPartsCarryConfinementDetails", true},
          {"claimPartsStayForm3And4", true},
          {"partsShowHospitalNumberAndRoom", true},
          {"partsAccountNumberIsConfinement", true},
          {"partsShowConfinement", true},
          {"partsShowAdmissionAndDischargeDates", true}}},
        {"ZANTOQ", {}},
        {"ZOPH",
         {{"claimPartsCarryConfinementDetails", true},
          {"partsShowConfinement", true},
          {"form2ShowsDialysisAndBloodDetails", true},
          {"transmittalsGroupedByCaseType", true},
          {"transmittalsKeptApartByHemodialysisAndVoluntary", true},
          {"transmittalThirdMemberTypeListsFeeForService", true},
          {"transmittalWithoutTypeTakesFirstType", true},
          {"transmittalPickedClaimsSkipGroupCheck", true}}},
        // A site the table does not know, and a code in other letter case.
        {"DEMO", {}},
        {"korvan", {}},
    };
    // Each row goes through three steps: the profile against the expectation, the row against the
    // names and defaults, and the numbering.
    for (const SiteWays& w : table) {
        // One profile is fetched for the row and serves the flag comparison and the numbering
        // check alike.
        const SiteProfile p = state::siteProfileFor(QString::fromLatin1(w.site));
        for (const auto& [name, flag] : flags()) {
            // The row wins over the default. For EKWQ the name form2AgeAsStored is found and true
            // is expected; for form2PrintsPartV nothing is found, so the value of the plain
            // profile is expected.
            const auto it = w.differs.find(name);
            const bool expected = it != w.differs.end() ? it->second : plain.*flag;
            EXPECT_EQ(p.*flag, expected) << w.site << " " << name;
        }
        // This loop tests the table and not the profile. The loop above walks the names of the
        // map, so a misspelled name in a row would never be looked up there and its difference
        // would go unnoticed.
        for (const auto& [name, value] : w.differs) {
            EXPECT_TRUE(flags().count(name)) << name;
            // An entry that equals the default says nothing and would hide that the site no longer
            // differs, so it counts as a failure. The lookup with at() throws for a name the map
            // lacks, so a misspelled name ends the test right after the check above has reported
            // it.
            EXPECT_NE(value, plain.*flags().at(name)) << w.site << " " << name << " is the default";
        }
        // For FEXOR this expects YearAndRunningNumber, for GOXT-Revised ByTransmittalType, and for
        // a row without a numbering the Counter given in SiteWays.
        EXPECT_EQ(p.transmittalNumbering, w.numbering) << w.site;
    }
}

}  // namespace
