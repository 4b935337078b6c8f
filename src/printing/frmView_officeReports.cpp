// Report kinds of the office's period reports: the doctors' patients with insurer claims (28, and
// one doctor's, 31), the hospital's consultants (30), the licensing report with its services
// (32), the quality objectives of the claims (36) and of the transmittals (51), the monthly
// statistics (52), the laboratory's daily logbook (69), the monthly classification of the claims
// (71) and the claims process by year: the process performance (83, and its newer form 84) and
// the days from discharge to transmittal (94).
#include "printing/frmView.h"
#include "ui/values/Conversions.h"

using printing::frmView;

namespace {

frmView::Bindings officePeriod(const frmView& v) {
    return {{QStringLiteral("@STARTDATE"), v.StartDate()},
            {QStringLiteral("@ENDDATE"), v.EndDate()}};
}

}  // namespace

DAVRELON_VIEW_KIND(28) {
    v.standardOpening(QStringLiteral("Doctors Patient With Philhealth"),
                      QStringLiteral("DoctorsPatientWithPhilhealth.rpt"), officePeriod(v));
}

DAVRELON_VIEW_KIND(30) {
    // The list takes no values: its fields keep the template's.
    v.standardOpening(QStringLiteral("LIST OF HOSPITAL CONSULTANTS"),
                      QStringLiteral("ListOfHospiltalConsultants.rpt"), {});
}

DAVRELON_VIEW_KIND(31) {
    // The doctor's code comes in CompanyID.
    frmView::Bindings names = officePeriod(v);
    names.append({QStringLiteral("@DOCTORID"), v.CompanyID()});
    v.standardOpening(QStringLiteral("Doctors Patient With Philhealth"),
                      QStringLiteral("DoctorsPatientWithPhilhealthPerDoctor.rpt"), names);
}

DAVRELON_VIEW_KIND(32) {
    frmView::Bindings names = officePeriod(v);
    names.append({QStringLiteral("PREPAREDBY"), frmView::employeeName()});
    v.standardOpening(QStringLiteral("PHIC Licensing Report"),
                      QStringLiteral("PHICLicensingReport.rpt"), names);
    // The services of the period, bound apart from the main report.
    engine::Report& services =
        v.openSubreport(frmView::subReport, QStringLiteral("LicensingServices"));
    frmView::bindByName(services, officePeriod(v));
}

DAVRELON_VIEW_KIND(36) {
    v.standardOpening(QStringLiteral("PHILHEALTH QUALITY OBJECTIVE REPORT"),
                      QStringLiteral("rptQualityObjective.rpt"), officePeriod(v));
}

DAVRELON_VIEW_KIND(51) {
    // The rows are the ones the quality-objective window generated; nothing is bound.
    v.standardOpening(QStringLiteral("TRANSMITTAL QUALITY OBJECTIVE REPORT"),
                      QStringLiteral("rptTransmittalQO.rpt"), {});
}

DAVRELON_VIEW_KIND(52) {
    v.standardOpening(QStringLiteral("MONTHLY STATISTIC REPORT"),
                      QStringLiteral("rptMonthlyStatistic.rpt"), officePeriod(v));
}

namespace {

// The two years as their decimal texts.
frmView::Bindings performanceYears(const frmView& v) {
    return {{QStringLiteral("@STARTDATE"), QString::number(v.Yearfrm())},
            {QStringLiteral("@ENDDATE"), QString::number(v.YearTo())}};
}

}  // namespace

DAVRELON_VIEW_KIND(69) {
    // The template keeps its own heading; the logbook continues an earlier print's pages and
    // cases.
    v.setWindowTitle(QStringLiteral("Logbook"));
    engine::Report& r = v.openReport(QStringLiteral("DavreDailyReportsLogbook_Laboratory.rpt"));
    frmView::bindByName(r, {{QStringLiteral("@STARTDATE"), v.StartDate()},
                            {QStringLiteral("@ENDDATE"), v.EndDate()},
                            {QStringLiteral("@REVENUEID"), v.RevenueID()},
                            {QStringLiteral("PAGESTART"), ui::Val(v.PageCount()) - 1},
                            {QStringLiteral("CASESTART"), ui::Val(v.StartCount()) - 1},
                            {QStringLiteral("@OPTION"), v.ReportType()}});
}

DAVRELON_VIEW_KIND(71) {
    v.setWindowTitle(QStringLiteral("Monthly Classification of Davrelon Claims"));
    engine::Report& r = v.openReport(QStringLiteral("DavrelonClaimsClassification.rpt"));
    frmView::bindByName(r, {{QStringLiteral("@STRSTARTDATE"), v.StartDate()},
                            {QStringLiteral("@STRENDDATE"), v.EndDate()}});
}

DAVRELON_VIEW_KIND(83) {
    v.standardOpening(QStringLiteral("Philhealth Process Performance"),
                      QStringLiteral("ProcessPerformance.rpt"), performanceYears(v));
}

DAVRELON_VIEW_KIND(84) {
    frmView::Bindings names = performanceYears(v);
    names.append({QStringLiteral("@REPORTOPTION"), v.strOptType()});
    v.standardOpening(QStringLiteral("Philhealth Process Performance - New Format"),
                      QStringLiteral("ProcessPerformance_NewFormat.rpt"), names);
}

DAVRELON_VIEW_KIND(94) {
    v.standardOpening(QStringLiteral("Discharge to Transmittal Average Days - Detailed"),
                      QStringLiteral("AverageDays_DischargeToTransmittal_Detailed.rpt"),
                      performanceYears(v));
}
