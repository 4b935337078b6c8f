#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMetaType>
#include <QSet>
#include <memory>
#include <vector>

#include "reports/ReportListItems.h"
#include "reports/frmReportList.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

using reports::frmReportList;

// Every item of the report list that opens a window: the site ("" every site without a row of
// its own), the window and the properties it sets, in order. Texts are quoted, lists bracketed.
struct ListItemRow {
    // The name given to both reportListItem() and runCommand(). It repeats across rows when a site
    // has a row of its own: mnuPS appears three times, for the common case, KORVAN and QTB.
    const char* item;
    // Compared exactly with the hospital's site code, so a site row must spell the code as
    // listItemSites does.
    const char* site;
    const char* target;
    // The order matters when the opening is compared directly, but not when the recorded arguments
    // are compared, because both sides are sorted there. A semicolon separates properties, so no
    // value may contain one; list entries are separated by commas. An empty text means the window
    // opens with no properties set.
    const char* properties;
};

// Each item needs exactly one row with an empty site, and may have further rows for single sites.
// A site row replaces the common row completely, properties included: mnuPaymentSummaryPHIC opens
// frmReportOthers with two properties in general, but at KVW it opens frmReportOthersNew with
// ReportType=7 alone. There are 178 common rows, and the totals in the tests below depend on that
// number, so adding or removing an item means changing them too.
const ListItemRow listItemRows[] = {
    {"mnuDailyMedCensusIP", "", "frmReportDate", "ReportType=\"D\""},
    {"mnuDailyMedCensusOP", "", "frmReportDate", "ReportType=\"E\""},
    {"mnu_DailyCensusHemo", "", "frmReportDate", "ReportType=\"G\""},
    {"mnuDedInpatient", "", "frmReportOthersNew", "DescriptionType=20;ReportType=3"},
    {"mnuDedOutPatient", "", "frmReportOthersNew", "DescriptionType=21;ReportType=4"},
    {"mnuMedDedClaims", "", "frmReportOthersNew", "ReportType=1"},
    {"mnuDedSummaryInPatient", "", "frmReportOthersNew", "DescriptionType=24;ReportType=5"},
    {"mnuDedSummaryOutPatient", "", "frmReportOthersNew", "DescriptionType=25;ReportType=6"},
    {"mnuMedDedSummary", "", "frmReportOthersNew", "ReportType=2"},
    {"mnuPaymentSummaryPHIC", "", "frmReportOthers", "DescriptionType=27;ReportType=10"},
    {"mnuPaymentSummaryPHIC", "KVW", "frmReportOthersNew", "ReportType=7"},
    {"mnuWithHoldingTax", "", "frmReport", "DescriptionType=174;ReportType=20"},
    {"mnuDifferenceOnPackage", "", "frmReport", "DescriptionType=175;ReportType=19"},
    {"mnuPackagePayment", "", "frmReport", "DescriptionType=176;ReportType=18"},
    {"mnuOverPayment", "", "frmReport", "DescriptionType=177;ReportType=17"},
    {"mnuPaymentSum", "", "frmReportOthers", "DescriptionType=139;ReportType=21"},
    {"mnuPS", "", "frmReportOthers", "ReportType=5"},
    {"mnuPS", "KORVAN", "frmReport", "ReportType=12"},
    {"mnuPS", "QTB", "frmReport", "ReportType=12"},
    {"mnuPaymentSumByOR", "", "frmOREntry", "ReportType=1"},
    {"mnuPaymentCollection", "", "frmReport", "DescriptionType=164;ReportType=14"},
    {"mnuPaymentRegister", "", "frmORList", "DescriptionType=29;ReportType=2"},
    {"mnuClaimsRegisterSummary", "", "frmReportMonthMember", ""},
    {"mnuSkedperOR", "", "frmORList", "DescriptionType=30;ReportType=3"},
    {"mnuDMD", "", "frmReportOthers", "ReportType=4"},
    {"mnuUnderPaid", "", "frmReport", "DescriptionType=34;ReportType=1;isUpdated=false"},
    {"mnuUnderPaid", "XWF", "frmReportWPatienttype", "ReportType=\"2\";isUpdated=false"},
    {"mnuOverPaidClaims", "", "frmReport", "DescriptionType=35;ReportType=2;isUpdated=false"},
    {"mnuOverPaidClaims", "XWF", "frmReportWPatienttype", "ReportType=\"4\";isUpdated=false"},
    {"mnuFullyPaid", "", "frmReport", "DescriptionType=36;ReportType=3;isUpdated=false"},
    {"mnuFullyPaid", "XWF", "frmReportWPatienttype", "ReportType=\"3\";isUpdated=false"},
    {"mnuUnpaid", "", "frmReport", "DescriptionType=37;ReportType=4;isUpdated=false"},
    {"mnuUnpaid", "XWF", "frmReportWPatienttype", "ReportType=\"1\";isUpdated=false"},
    {"mnuUnpaidClaimsNewFormat", "", "frmReportOthersNew", "ReportType=14"},
    {"mnuUnderpaidUpdated", "", "frmReport", "DescriptionType=39;ReportType=1;isUpdated=true"},
    {"mnuOverPaidUpdated", "", "frmReport", "DescriptionType=40;ReportType=2;isUpdated=true"},
    {"mnuFullyPaidUpdated", "", "frmReport", "DescriptionType=41;ReportType=3;isUpdated=true"},
    {"mnuUpaidUpdated", "", "frmReport", "DescriptionType=42;ReportType=4;isUpdated=true"},
    {"mnuPMCUnpaid", "", "frmReportNew", ""},
    {"mnuPMCUnpaidbyYear", "", "frmReportByYearNew", ""},
    {"mnuDavrepaymentUnpaid", "", "frmReportWPatienttype", "ReportType=\"5\";isUpdated=false"},
    {"mnuDavrepaymentOverpaid", "", "frmReportWPatienttype", "ReportType=\"6\";isUpdated=false"},
    {"mnuDavrepaymentFullypaid", "", "frmReportWPatienttype", "ReportType=\"7\";isUpdated=false"},
    {"mnuDavrePaymentByPxIndividualUnderpaid", "", "frmMedPaymentByPatient",
     "ReportType=\"4\";FromReport=false"},
    {"mnuDavrePaymentByPxIndividualOverpaid", "", "frmMedPaymentByPatient",
     "ReportType=\"5\";FromReport=false"},
    {"mnuDavrePaymentByPxIndividualFullypaid", "", "frmMedPaymentByPatient",
     "ReportType=\"6\";FromReport=false"},
    {"mnuDavrePaymentByPxCompanyUnderpaid", "", "frmMedPaymentByPatient",
     "ReportType=\"7\";FromReport=false"},
    {"mnuDavrePaymentByPxCompanyOverpaid", "", "frmMedPaymentByPatient",
     "ReportType=\"8\";FromReport=false"},
    {"mnuDavrePaymentByPxCompanyFullypaid", "", "frmMedPaymentByPatient",
     "ReportType=\"9\";FromReport=false"},
    {"mnuDavrePaymentByPxUnpaid", "", "frmMedPaymentByPatient",
     "ReportType=\"1\";FromReport=false"},
    {"mnuDavrePaymentByPxOverpaid", "", "frmMedPaymentByPatient",
     "ReportType=\"2\";FromReport=false"},
    {"mnuDavrePaymentByPxFullypaid", "", "frmMedPaymentByPatient",
     "ReportType=\"3\";FromReport=false"},
    {"mnuDavrepaymentbyIndividuaUnderpaid", "", "frmReportWPatienttype",
     "ReportType=\"8\";isUpdated=false"},
    {"mnuDavrepaymentbyIndividualOverpaid", "", "frmReportWPatienttype",
     "ReportType=\"9\";isUpdated=false"},
    {"mnuDavrepaymentbyIndividualFullypaid", "", "frmReportWPatienttype",
     "ReportType=\"10\";isUpdated=false"},
    {"mnuDavrepaymentbyCompanyUnderpaid", "", "frmReportWPatienttype",
     "ReportType=\"11\";isUpdated=false"},
    {"mnuDavrepaymentbyCompanyOverpaid", "", "frmReportWPatienttype",
     "ReportType=\"12\";isUpdated=false"},
    {"mnuDavrepaymentbyCompanyFullypaid", "", "frmReportWPatienttype",
     "ReportType=\"13\";isUpdated=false"},
    {"mnuAgingPFAR_Month", "", "frmReportByMonth", "ReportType=6"},
    {"mnuAgingPFAR_Yearly", "", "frmReportAllYear", "ReportType=8"},
    {"mnuARMTY", "", "frmReportOthersNew", "ReportType=15"},
    {"mnuARMTYORIG", "", "frmReportByYear", "DescriptionType=73;ReportType=1"},
    {"mnuARAPY", "", "frmReportAllYear", "DescriptionType=75;ReportType=1"},
    {"mnuYearlyGroupedAging", "", "frmReportAllYear", "ReportType=9"},
    {"mnuYearlyAgingSummary", "", "frmReportAllYear", "ReportType=4"},
    {"mnuARTDMemberType", "", "frmReportByYear", "ReportType=2"},
    {"mnuARTDAPYearly", "", "frmReportAllYear", "ReportType=5"},
    {"mnuARTDAPYearlyGrouped", "", "frmReportAllYear", "ReportType=6"},
    {"mnuARTDAPYearlySummary", "", "frmReportAllYear", "ReportType=7"},
    {"mnuPHICLapsingSummary", "", "frmReportOthers", "ReportType=19"},
    {"mnuPHICLapsingDetailed", "", "frmReportOthers", "ReportType=20"},
    {"mnuDenied", "", "frmReport", "DescriptionType=84;ReportType=6"},
    {"mnuRTHOld", "", "frmReport", "ReportType=22;Caption=\"RETURNED TO HOSPITAL CLAIMS\""},
    {"mnuRTHByrthDate", "", "frmReport",
     "ReportType=25;Caption=\"RETURNED TO HOSPITAL CLAIMS SORT BY RTH DATE\""},
    {"mnuRTHDcrDate", "", "frmReport",
     "ReportType=26;Caption=\"RETURNED TO HOSPITAL CLAIMS SORT BY DISCHARGE DATE\""},
    {"mnuExceed", "", "frmReportByYear", "ReportType=21;HiddenControls=[Frame1]"},
    {"mnuRefund", "", "frmReport", "ReportType=7"},
    {"mnuBFNF", "", "frmView2", "WhatReport=2"},
    {"mnuBFOF", "", "PrintBlankForm", "Code=1"},
    {"mnuHemoCF2", "", "frmView3", "WhatReport=19"},
    {"mnuBlankForm4", "", "PrintBlankForm", "Code=3"},
    {"mnuBlankForm1", "", "frmView2", "WhatReport=1"},
    {"mnuRefundCompany", "", "frmReportCompany", "ReportType=1"},
    {"mnuSummPHICUnderpaid", "", "frmReportCompany", "ReportType=2"},
    {"mnuDetailTransmittalRep", "", "frmReportByMonth", "DescriptionType=93;ReportType=1"},
    {"mnuSummaryTransmittalRep", "", "frmReportByMonth", "DescriptionType=94;ReportType=2"},
    {"mnuMonthlyTransmittalList", "", "frmReportOthers", "ReportType=18"},
    {"mnuClassDavrelonClaims", "", "frmReportOthers", "DescriptionType=155;ReportType=26"},
    {"mnuDMCIP", "", "frmReportDate", "DescriptionType=141;ReportType=\"I\";ReportTypeNew=1"},
    {"mnuDMCOP", "", "frmReportDate", "DescriptionType=142;ReportType=\"I\";ReportTypeNew=2"},
    {"mnuDMCHP", "", "frmReportDate", "DescriptionType=142;ReportType=\"I\";ReportTypeNew=3"},
    {"mnu_DMCovid", "", "frmReportDate", "DescriptionType=141;ReportType=\"I\";ReportTypeNew=4"},
    {"mnu_DMRTPCR", "", "frmReportDate", "DescriptionType=141;ReportType=\"I\";ReportTypeNew=5"},
    {"mnuDMCAll", "", "frmReportDate", "DescriptionType=142;ReportType=\"I\";ReportTypeNew=6"},
    {"mnuDocIn", "", "frmReport", "DescriptionType=144;ReportType=11;PatientType=\"I\""},
    {"mnuDocOut", "", "frmReport", "DescriptionType=145;ReportType=11;PatientType=\"O\""},
    {"mnuMachineFee", "", "frmReportOthers", "ReportType=42"},
    {"mnuPFPackage", "", "frmReportOthers", "DescriptionType=178;ReportType=30"},
    {"mnuPFPackagePerDoctor", "", "frmReportRangeWithDoc", "ReportType=2"},
    {"mnuPaymentSumDoc", "", "frmReportOthers", "ReportType=22"},
    {"mnuDoctorsAll", "", "frmReportOthers", "ReportType=23"},
    {"mnuDoctorsFee", "", "frmReportPatientType", "ReportType=4"},
    {"mnuDetailedDoctorsFee", "", "frmReportPatientType", "ReportType=5"},
    {"mnu_PaymentsForUploadingWithDeduction", "", "frmReportPatientType", "ReportType=6"},
    {"mnu_PaymentsForUploadingWithoutDeduction", "", "frmReportPatientType", "ReportType=7"},
    {"mnuSortedbyDay", "", "frmReportPatientType", "ReportType=2"},
    {"mnuSortedbyDayDirectFiler", "", "frmReportPatientType", "ReportType=1"},
    {"mnuSortedbyDoctor", "", "frmReportPatientType", "ReportType=3"},
    {"mnuSummPhilhealth", "", "frmReport", "DescriptionType=157;ReportType=13"},
    {"mnuTotalRec", "", "frmReport", "DescriptionType=149;ReportType=9;IntFormatType=0"},
    {"mnuTotalRec_inpatient", "", "frmReport", "DescriptionType=149;ReportType=9;IntFormatType=1"},
    {"mnuTotalRec_outpatient", "", "frmReport", "DescriptionType=149;ReportType=9;IntFormatType=2"},
    {"mnuTotalRec_hemopatient", "", "frmReport",
     "DescriptionType=149;ReportType=9;IntFormatType=3"},
    {"mnuTotalRec_covid", "", "frmReport", "DescriptionType=149;ReportType=9;IntFormatType=4"},
    {"mnuTotalRec_rtpcr", "", "frmReport", "DescriptionType=149;ReportType=9;IntFormatType=5"},
    {"mnuTotalRec_all", "", "frmReport", "DescriptionType=149;ReportType=9;IntFormatType=6"},
    {"mnuGeneralLedger", "", "frmReport", "DescriptionType=150;ReportType=10"},
    {"mnuDOHYearly", "", "frmReportAllYear", "DescriptionType=97;ReportType=2"},
    {"mnuPHICLicensing", "", "frmReportOthers", "DescriptionType=98;ReportType=9"},
    {"mnuDocPatientWithPhic", "", "frmReportOthers", "ReportType=8"},
    {"mnuDocPatientWithPhicPerDoc", "", "frmReportRangeWithDoc",
     "DescriptionType=100;ReportType=1"},
    {"mnuMonthlyPHICReport", "", "frmReportOthers", "ReportType=27"},
    {"mnuMonthlyPDPS", "", "frmReportByMonth", "ReportType=4"},
    {"mnuQaulity", "", "frmReportOthers", "ReportType=11"},
    {"mnuClaimStatus", "", "frmReportOthers", "ReportType=12"},
    {"mnuCEWSPatientList", "", "frmReport", "ReportType=16"},
    {"mnuCF2Tracking", "", "frmReportOthersNew", "ReportType=13"},
    {"mnuClaimsWithoutPayments", "", "frmView2", "WhatReport=28"},
    {"mnuCreditMemo", "", "frmReportOthers", "ReportType=34"},
    {"mnuSPO", "", "frmReportOthers", "ReportType=37"},
    {"mnuDetailsPHIC", "", "frmReportOthers", "ReportType=38"},
    {"mnuDetailsOnly", "", "frmReportOthers", "ReportType=39"},
    {"mnuSummaryPHIC", "", "frmReportOthers", "ReportType=40"},
    {"mnuRPA", "", "frmReportOthers", "ReportType=36"},
    {"mnuPaymentAPVPosted", "", "frmReportOthers", "ReportType=41"},
    {"mnuServicePatientsList", "", "frmView3", "WhatReport=13"},
    {"mnuServicePatients", "", "frmReportDate", "ReportType=\"F\""},
    {"mnuACaseRate", "", "frmReportOthers", "ReportType=43;PatientType=1"},
    {"mnuADirectFiler", "", "frmReportOthers", "ReportType=43;PatientType=2"},
    {"mnuAZBenefit", "", "frmReportOthers", "ReportType=43;PatientType=3"},
    {"mnuAER", "", "frmReportOthers", "ReportType=43;PatientType=4"},
    {"mnuAHemo", "", "frmReportOthers", "ReportType=43;PatientType=5"},
    {"mnuOPDPayments", "", "frmReport",
     "ShownControls=[Label3];HiddenControls=[chkViewAll,Frame1,chkPerDoctor];ReportType=21"},
    {"mnuProcessPerformance1", "", "frmReportYearRange", "ReportType=1"},
    {"mnuProcessPerformance_New", "", "frmReportYearRange", "ReportType=2"},
    {"mnuNewPHICAdm", "", "frmReportLogNew", "DescriptionType=103;ReportType=1"},
    {"mnuNewPHICAdm", "KORVAN", "frmReportLogQTB", "ReportType=1"},
    {"mnuNewPHICAdm", "QTB", "frmReportLogQTB", "ReportType=1"},
    {"mnuERLogbook", "", "frmReportLogNew", "ReportType=2"},
    {"mnuDavrelonLogBook", "", "frmReportLogOthers", "ReportType=1"},
    {"mnuDavrelonLogBookSum", "", "frmReportLogOthers", "ReportType=2"},
    {"mnuLabLogbook", "", "frmReportLog", "ReportType=1"},
    {"mnuLabLogbook", "KORVAN", "frmReportLogQTB", "ReportType=2"},
    {"mnuLabLogbook", "QTB", "frmReportLogQTB", "ReportType=2"},
    {"mnuXrayLogBook", "", "frmReportLog", "ReportType=2"},
    {"mnuORLogbook", "", "frmReportLog", "ReportType=3"},
    {"mnuDailyClaims", "", "frmReportOthers", "ReportType=6"},
    {"mnuDailyClaimsLogbook", "", "frmReportOthers", "ReportType=7"},
    {"mnuHospConsultants", "", "frmView", "WhatReport=30"},
    {"mnuSummary", "", "frmMonthlySummary", ""},
    {"mnuMonthlyOR", "", "frmReportOR", "ReportType=1"},
    {"mnulistHemo", "", "frmView", "ReportType=1;WhatReport=40"},
    {"mnuListChemo", "", "frmView", "ReportType=3;WhatReport=40"},
    {"mnulistRadio", "", "frmView", "ReportType=2;WhatReport=40"},
    {"mnuFiledMedClaimsIn", "", "frmReportDate", "ReportType=\"A\""},
    {"mnuFiledMedClaimsOut", "", "frmReportDate", "ReportType=\"B\""},
    {"mnuDailyDischarge", "", "frmReportDate", "DescriptionType=127;ReportType=\"C\""},
    {"mnuUntaggedClaims", "", "frmReportOthers", "ReportType=14"},
    {"mnuUnprintedClaimOut", "", "frmReportOthers", "ReportType=15"},
    {"mnuUnprintedClaimIN", "", "frmReportOthers", "ReportType=16"},
    {"mnuUntransmittedClaimsIN", "", "frmReportOthers", "ReportType=13"},
    {"mnuUntransmittedClaimsOP", "", "frmReportOthers", "ReportType=17"},
    {"mnuUnReceivedClaims", "", "frmReportOthers", "ReportType=28"},
    {"mnuGenerateQO", "", "frmGenerateQO", ""},
    {"mnuMonthlyStatistical", "", "frmReportByMonth", "ReportType=3"},
    {"mnuBackLog", "", "frmReport", "ReportType=15"},
    {"mnuClaimsPayment", "", "frmReportOthersNew", "ReportType=8"},
    {"mnuUnpaidRep", "", "frmReportOthersNew", "ReportType=9"},
    {"mnuUnderPaidRep", "", "frmReportOthersNew", "ReportType=10;FormatType=1"},
    {"mnuUnderPaidRep_Format2", "", "frmReportOthersNew", "ReportType=16;FormatType=3"},
    {"mnuUnallocatedPayment", "", "frmReportOthersNew", "ReportType=11"},
    {"mnuUnclaimRefunds", "", "frmReportOthersNew", "DescriptionType=171;ReportType=12"},
    {"mnu_ExpringPHICDoctors", "", "frmView2", "WhatReport=35"},
    {"mnu_CensusReport_Monthly", "", "frmReportByMonth", "ReportType=5"},
    {"mnu_CensusReportDetails_MonthRange", "", "frmReportAllYear", "ReportType=3"},
    {"mnu_PHICClaimsMonitoringReport_HB", "", "frmReport", "ReportType=23"},
    {"mnu_PHICClaimsMonitoringReport_PF", "", "frmReport", "ReportType=24"},
    {"mnu_PHICFiledClaimsPaymentMonitoring", "", "frmReport", "ReportType=27"},
    {"mnuDcrTransAVGDaysDetailed", "", "frmReportYearRange", "ReportType=3"},
};

// Every site used in the table has to be listed here, since a row for an unlisted site would never
// be picked by the loop over sites. ZOPH has no rows of its own, so it checks that a site without
// exceptions gets the common row for all items.
const char* const listItemSites[] = {"XWF", "KVW", "KORVAN", "QTB", "ZOPH"};

// Writes a value so that its type stays visible. The table relies on this: mnuUnpaid at XWF passes
// the text ReportType="1", while mnuMedDedClaims passes the number ReportType=1, and the two must
// not compare equal.
QString listItemValueText(const QVariant& value) {
    switch (value.typeId()) {
        // The quotes are what tells a text of digits from a number. Quotes inside the value are
        // not escaped, so the table's texts should not contain them.
        case QMetaType::QString:
            return QLatin1Char('"') + value.toString() + QLatin1Char('"');
        // The brackets keep a list of one entry apart from a plain text: HiddenControls=[Frame1]
        // is a list, Caption="..." is not.
        case QMetaType::QStringList:
            return QLatin1Char('[') + value.toStringList().join(QLatin1Char(',')) +
                   QLatin1Char(']');
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // Numbers arrive here and are written bare, so the integer 20 becomes 20. Any other type
        // also falls through to its plain text, and a type without a text form would show up as an
        // empty value.
        default:
            return value.toString();
    }
}

// The properties of an opening as the table writes them.
QString listItemPropertiesText(const QList<reports::ItemProperty>& properties) {
    // Keeps the order in which the opening lists its properties, unlike listItemArgsText(). For
    // mnuRTHOld the result therefore starts with ReportType=22 and Caption follows.
    QStringList parts;
    for (const auto& [name, value] : properties) {
        parts << name + QLatin1Char('=') + listItemValueText(value);
    }
    return parts.join(QLatin1Char(';'));
}

// Renders what a window actually received. The arguments are keyed by name and no longer carry the
// order in which they were set, so the parts are sorted to give one fixed text for the same
// content.
QString listItemArgsText(const ui::WindowArgs& args) {
    QStringList parts;
    for (auto it = args.begin(); it != args.end(); ++it) {
        parts << it.key() + QLatin1Char('=') + listItemValueText(it.value());
    }
    // Sorts the finished name=value texts, exactly as sortedListItemProperties() does with the
    // table's side. The two must keep using the same sort, or equal properties would compare as
    // different.
    parts.sort();
    return parts.join(QLatin1Char(';'));
}

// Brings a table entry into the order of listItemArgsText(). "ReportType=1;FromReport=false" would
// become "FromReport=false;ReportType=1". An empty entry stays empty, so mnuGenerateQO is expected
// to record "frmGenerateQO|" with nothing after the bar.
QString sortedListItemProperties(const QString& properties) {
    QStringList parts = properties.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    parts.sort();
    return parts.join(QLatin1Char(';'));
}

// Every window the items open answers through a stand-in that records what it was given.
class ReportListItemsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come first, because it would wipe the dates set below.
        state::resetGlobals();
        // The server date lies well after the forms' date. The table's row for mnuBFNF, frmView2
        // with WhatReport=2, holds only in that case; the test of the forms' date covers the days
        // around the change.
        state::hospital().datServerDate = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
        state::settings().datFormsImplementationDate = QDateTime(QDate(2009, 4, 5), QTime(0, 0));
        QSet<QString> targets;
        for (const ListItemRow& row : listItemRows) {
            targets.insert(QString::fromLatin1(row.target));
        }
        for (const QString& target : targets) {
            // The callback runs in place of opening the window. It captures the name by value
            // because the set of targets is gone once SetUp returns, and it captures the fixture
            // to write into opened_ and cursorWhileOpen_.
            standIns_.push_back(std::make_unique<ui::Windows::StandIn>(ui::Windows::standIn(
                target, ui::WindowEntry{[this, target](const ui::WindowArgs& args) {
                                            opened_ << target + QLatin1Char('|') +
                                                           listItemArgsText(args);
                                            // The cursor has to be looked at here, while the
                                            // item's command is still running, since by the time
                                            // runCommand() returns the normal pointer is expected
                                            // back. Qt returns a null pointer when no override
                                            // cursor is set.
                                            cursorWhileOpen_ =
                                                QApplication::overrideCursor() != nullptr;
                                            return QVariant();
                                        },
                                        {}})));
        }
    }
    void TearDown() override {
        standIns_.clear();
        ui::Instances::unloadAll();
        state::resetGlobals();
    }
    // What choosing the item opened ("target|sorted properties"), one line per window.
    QStringList choose(frmReportList& w, const QString& item) {
        opened_.clear();
        w.runCommand(item);
        return opened_;
    }
    std::vector<std::unique_ptr<ui::Windows::StandIn>> standIns_;
    QStringList opened_;
    bool cursorWhileOpen_ = false;
};

// Each item opens its window with its properties, at every site: the site's own row where it
// has one, else the common row.
TEST_F(ReportListItemsTest, EveryItemOpensItsWindowWithItsPropertiesAtEverySite) {
    // One form serves all sites, so this also checks that the site code is read when an item is
    // chosen and not just when the form is built.
    frmReportList w;
    // The first entry is the hospital without a site code, where just the common rows apply. A
    // null QString compares equal to the empty text of those rows.
    QStringList sites{QString()};
    for (const char* site : listItemSites) {
        sites << QString::fromLatin1(site);
    }
    int checked = 0;
    for (const QString& site : sites) {
        state::hospital().strSiteCode = site;
        for (const ListItemRow& row : listItemRows) {
            const QString rowSite = QString::fromLatin1(row.site);
            bool applies = rowSite == site;
            // At a named site a common row counts only if no other row claims the same item for
            // that site. At XWF the common mnuUnpaid row is skipped in favour of
            // frmReportWPatienttype, while mnuDenied keeps its common row.
            if (rowSite.isEmpty() && !site.isEmpty()) {
                applies = true;
                for (const ListItemRow& other : listItemRows) {
                    // The names are C strings, so they are compared by content; == would compare
                    // addresses.
                    if (qstrcmp(other.item, row.item) == 0 &&
                        QString::fromLatin1(other.site) == site) {
                        applies = false;
                    }
                }
            }
            if (!applies) {
                continue;
            }
            const QString item = QString::fromLatin1(row.item);
            const QString where = item + QStringLiteral(" at ") + site;
            const reports::ReportListItem* registered = reports::reportListItem(item);
            // Stops the whole test, because the next line dereferences the pointer. The checks
            // after it let the loop go on, so one run reports every row that differs.
            ASSERT_NE(registered, nullptr) << where.toStdString();
            const reports::ItemOpening opening = reports::reportListOpening(*registered);
            EXPECT_EQ(opening.target, QString::fromLatin1(row.target)) << where.toStdString();
            // Checks the computed opening by itself, order of properties included. The check after
            // it sends the same item through the form and compares what reached the window, so a
            // failure in just one of them shows whether the lookup or the opening step is at
            // fault.
            EXPECT_EQ(listItemPropertiesText(opening.properties),
                      QString::fromLatin1(row.properties))
                << where.toStdString();
            EXPECT_EQ(choose(w, item),
                      QStringList{QString::fromLatin1(row.target) + QLatin1Char('|') +
                                  sortedListItemProperties(QString::fromLatin1(row.properties))})
                << where.toStdString();
            // The status text is used to say that a window is not available, so it must stay empty
            // after a successful opening.
            EXPECT_EQ(w.statusText(), QString()) << where.toStdString();
            ++checked;
        }
    }
    // Six is the five listed sites plus the empty one. A site row displaces one common row, so the
    // number per site stays the same: XWF has 4 rows of its own and 174 common ones, again 178. A
    // site row for an item without a common row would break the total.
    EXPECT_EQ(checked, 178 * 6);
}

// Every item of the menus is in the table, or is a menu, a separator or one of the items that
// open nothing.
TEST_F(ReportListItemsTest, TheTableCoversEveryItemOfTheMenus) {
    frmReportList w;
    // A set, because items with site rows occur several times in the table and should count once.
    QSet<QString> inTable;
    for (const ListItemRow& row : listItemRows) {
        inTable.insert(QString::fromLatin1(row.item));
    }
    // These items are left out of the table on purpose, and choosing them is checked at the end of
    // this test.
    const QSet<QString> nothing{"mnuControlAndRefund", "mnuARMTM", "mnuARAPM"};
    int leaves = 0;
    for (const QString& name : w.menuItemNames()) {
        // Submenus and separators also appear among the names but cannot open a window. The
        // submenu test comes first, so the action is looked up just for names that are not menus.
        if (w.menu(name) != nullptr || w.menuItem(name)->isSeparator()) {
            continue;
        }
        ++leaves;
        EXPECT_TRUE(inTable.contains(name) || nothing.contains(name)) << name.toStdString();
    }
    // 178 items of the table plus the three that open nothing. The loop catches a menu item
    // missing from the table; this total catches the reverse, an item of the table that is no
    // longer in the menus.
    EXPECT_EQ(leaves, 181);
    for (const QString& name : nothing) {
        // Such an item stays silent: it opens no window and leaves no message, unlike an item
        // whose window is missing.
        EXPECT_EQ(choose(w, name), QStringList()) << name.toStdString();
        EXPECT_EQ(w.statusText(), QString());
    }
}

// The new Claim Form 2 is the viewer's blank form from the forms' first day; before it, the
// blank-form printer's.
TEST_F(ReportListItemsTest, TheNewClaimForm2FollowsTheFormsDate) {
    frmReportList w;
    const QDate formsStart(2009, 4, 5);
    // Set again here so that the date the cases are built from and the date the form reads are the
    // same within this test.
    state::settings().datFormsImplementationDate = QDateTime(formsStart, QTime(0, 0));
    const struct {
        QDate server;
        // The full line that choose() returns, window and sorted properties joined by a bar.
        const char* opened;
    } formCases[] = {
        {formsStart.addDays(-1), "PrintBlankForm|Code=2"},
        {formsStart, "frmView2|WhatReport=2"},
        {formsStart.addDays(1), "frmView2|WhatReport=2"},
    };
    for (const auto& c : formCases) {
        // The server time is in the afternoon while the forms' date starts at midnight, so 4 April
        // at 16:30 must still count as before. Changing the global between two choices is enough,
        // as the form is not rebuilt.
        state::hospital().datServerDate = QDateTime(c.server, QTime(16, 30));
        EXPECT_EQ(choose(w, "mnuBFNF"), QStringList{c.opened}) << c.server.toString().toStdString();
    }
}

// The consultants' list shows the hourglass while its viewer is open, the normal pointer after.
TEST_F(ReportListItemsTest, TheConsultantsListShowsTheHourglassWhileOpen) {
    frmReportList w;
    EXPECT_EQ(choose(w, "mnuHospConsultants"), QStringList{"frmView|WhatReport=30"});
    EXPECT_TRUE(cursorWhileOpen_);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    choose(w, "mnuDenied");
    EXPECT_FALSE(cursorWhileOpen_);
}

// A window that is not there yet is said to be not available; the item opens it once it is.
TEST_F(ReportListItemsTest, AnItemWhoseWindowIsMissingSaysSo) {
    frmReportList w;
    // Removes the recording windows, which would otherwise answer for the two items below.
    standIns_.clear();
    // The two windows taken away for the test, as if not built.
    const auto byPatientNotBuilt = ui::Windows::absence("frmMedPaymentByPatient");
    const auto qualityNotBuilt = ui::Windows::absence("frmGenerateQO");
    EXPECT_EQ(choose(w, "mnuDavrePaymentByPxUnpaid"), QStringList());
    EXPECT_EQ(w.statusText(), "Underpaid Claims is not available yet.");
    EXPECT_EQ(choose(w, "mnuGenerateQO"), QStringList());
    // The second item replaces the first message, so the status text always speaks of the item
    // chosen last.
    EXPECT_EQ(w.statusText(), "Generate Quality Objective is not available yet.");
}

}  // namespace
