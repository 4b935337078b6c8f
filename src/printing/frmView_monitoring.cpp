// Report kinds of the monitoring lists: the lapsing scheduler in summary (59) and in detail
// (63), the pharmacy charges of one admission (60) and the month's operations of one operating
// room section (65).
#include "printing/frmView.h"

using printing::frmView;

DAVRELON_VIEW_KIND(59) {
    v.standardOpening(
        QStringLiteral("PHIC LAPSING SCHEDULER"), QStringLiteral("PHICLapsingScheduler.rpt"),
        {{QStringLiteral("@STARTDATE"), v.StartDate()}, {QStringLiteral("@ENDDATE"), v.EndDate()}});
}

DAVRELON_VIEW_KIND(60) {
    v.standardOpening(QStringLiteral("PHARMACY CHARGES"),
                      QStringLiteral("CompensableDrugsbyPatient.rpt"),
                      {{QStringLiteral("@IDNUM"), v.IdNum()}});
}

DAVRELON_VIEW_KIND(63) {
    v.standardOpening(
        QStringLiteral("PHIC LAPSING SCHEDULER DETAILED"),
        QStringLiteral("PHICLapsingDetailed.rpt"),
        {{QStringLiteral("@STARTDATE"), v.StartDate()}, {QStringLiteral("@ENDDATE"), v.EndDate()}});
}

DAVRELON_VIEW_KIND(65) {
    // The month (ReportDate) and the section (SectionID) are the report dialog's choice; the
    // template keeps its own heading.
    v.setWindowTitle(QStringLiteral("Monthly Reports Operation"));
    engine::Report& r = v.openReport(QStringLiteral("MonthlyReportOperation.rpt"));
    frmView::bindByName(r, {{QStringLiteral("@DATE"), v.ReportDate()},
                            {QStringLiteral("@SECTIONID"), v.SectionID()}});
}
