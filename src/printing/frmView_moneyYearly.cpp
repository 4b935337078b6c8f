// Report kinds of the aging, daily and yearly registers: the aging of the insurer's receivables
// for a year (10, 11), the daily deductions (12), the payment summary (13), the day's
// discharges with claims (16, 19) and the yearly classification report (20).
#include <QVariant>

#include "printing/frmView.h"

using printing::frmView;

namespace {

QString yearlyText(const char* text) {
    return QString::fromLatin1(text);
}

// The year as the templates take it: a 16-bit integer.
QVariant yearOf(const frmView& v) {
    return QVariant::fromValue(static_cast<qint16>(v.YearNumber()));
}

// Kind 10's template for a report type; nullptr for a type without one.
const char* yearlyAgingTemplate(int reportType) {
    switch (reportType) {
        case 1:
            return "AgingReportAllByYear.rpt";
        case 3:
            return "AgingReportAllByYearGrouped.rpt";
        case 4:
            return "AgingReportAllByYearGroupedSummary.rpt";
        case 5:
            return "AgingReportAllByTransYear.rpt";
        case 6:
            return "AgingRepAllByTransYearGrouped.rpt";
        case 7:
            return "AgingRepAllByTransYearGroupedSummary.rpt";
        default:
            return nullptr;
    }
}

// The standard opening of a period register bound under "@STARTDATE" and "@ENDDATE".
void periodRegister(frmView& v, const char* caption, const char* file,
                    frmView::Bindings more = {}) {
    more.prepend({yearlyText("@ENDDATE"), v.EndDate()});
    more.prepend({yearlyText("@STARTDATE"), v.StartDate()});
    v.standardOpening(yearlyText(caption), yearlyText(file), more);
}

}  // namespace

DAVRELON_VIEW_KIND(10) {
    // A type without a template opens nothing and the viewer says the report did not open.
    const char* file = yearlyAgingTemplate(v.ReportType());
    if (file == nullptr) {
        return;
    }
    v.standardOpening(frmView::agingCaption(v.ReportType() >= 5), yearlyText(file),
                      {{yearlyText("@INTYEAR"), yearOf(v)}});
}

DAVRELON_VIEW_KIND(11) {
    const bool byYear = v.ReportType() == 1;
    const char* file = byYear ? "AgingReportByYearORIG.rpt" : "AgingReportByTransYear.rpt";
    v.standardOpening(
        frmView::agingCaption(!byYear), yearlyText(file),
        {{yearlyText("@STRMEMBERTYPE"), v.DavreType()}, {yearlyText("@INTYEAR"), yearOf(v)}});
}

DAVRELON_VIEW_KIND(12) {
    v.standardOpening(yearlyText("Daily Davrelon Deductions"),
                      yearlyText("DailyDavrelonActual.rpt"),
                      {{yearlyText("USERID"), v.UserID()},
                       {yearlyText("STARTDATE"), v.StartDate()},
                       {yearlyText("ENDDATE"), v.EndDate()}});
}

DAVRELON_VIEW_KIND(13) {
    periodRegister(
        v, "Payment Summary", "PaymentSummary.rpt",
        {{yearlyText("@MEMBERTYPE"), v.DavreType()}, {yearlyText("MEMBERTITLE"), v.Agency()}});
}

DAVRELON_VIEW_KIND(16) {
    periodRegister(v, "Patient with Davrelon Claims (Daily Discharges)",
                   "ReportPHICPatientsWithClaims.rpt");
}

DAVRELON_VIEW_KIND(19) {
    periodRegister(v, "Patient with Davrelon Claims (Daily Discharges)",
                   "ReportPHICPatientsWithClaims_Formated.rpt");
}

DAVRELON_VIEW_KIND(20) {
    periodRegister(v, "DOH REPORT", "DavrelonYearlyClassification.rpt",
                   {{yearlyText("PREPAREDBY"), frmView::employeeName()}});
}
