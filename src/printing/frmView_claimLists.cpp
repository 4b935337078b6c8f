// Report kinds of the claim lists of a day or period: the claims filed on a day (42), the day's
// discharges (43), the insurer's admissions without a claim (47), the claims not yet printed or
// transmitted (49), the monthly transmittals (50); the census of the insurer's patients by day
// and type (67, and its newer form 96), by month and year (81, 82), and the claims not yet
// transmitted by last day of filing, of direct filers and by doctor (97, 98, 99).
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"

using printing::frmView;

DAVRELON_VIEW_KIND(42) {
    // The claim kind comes from the viewer's shared type text, as the last of the windows that
    // write it left it.
    v.standardOpening(
        QStringLiteral("FILED DAVRELON CLAIMS"), QStringLiteral("Form1Rep.rpt"),
        {{QStringLiteral("@STARTDATE"), v.StartDate()}, {QStringLiteral("@TYPE"), v.strtype}});
}

DAVRELON_VIEW_KIND(43) {
    // The caller has the admissions' server list the day's discharges first.
    v.setLogOnDatabase(QStringLiteral("Patient_Data"));
    v.standardOpening(QStringLiteral("DAILY DISCHARGES"), QStringLiteral("DailyDischargeList.rpt"),
                      {{QStringLiteral("REPORTDATE"), v.StartDate()}});
}

DAVRELON_VIEW_KIND(47) {
    v.standardOpening(
        v.Title(), QStringLiteral("UntaggedClaims.rpt"),
        {{QStringLiteral("@STARTDATE"), v.StartDate()}, {QStringLiteral("@ENDDATE"), v.EndDate()}});
}

DAVRELON_VIEW_KIND(49) {
    // One caption for both lists; the patients' kind comes in Title.
    const QString file = v.ReportType() == 1 ? QStringLiteral("UntransmittedClaims.rpt")
                                             : QStringLiteral("UnPrintedClaims.rpt");
    v.standardOpening(QStringLiteral("UNPRINTED CLAIMS"), file,
                      {{QStringLiteral("@STARTDATE"), v.StartDate()},
                       {QStringLiteral("@ENDDATE"), v.EndDate()},
                       {QStringLiteral("@TYPE"), v.Title()}});
}

DAVRELON_VIEW_KIND(50) {
    const int type = v.ReportType();
    const QString file = type == 1   ? QStringLiteral("MonthlyTransmittalRepDetails.rpt")
                         : type == 2 ? QStringLiteral("MonthlyTransmittalRepSummary.rpt")
                                     : QStringLiteral("MonthlyTransmittalListSummary.rpt");
    frmView::Bindings names{{QStringLiteral("@STARTDATE"), v.StartDate()}};
    if (type == 3) {
        names.append({QStringLiteral("@ENDDATE"), v.EndDate()});
    }
    v.standardOpening(QStringLiteral("MONTHLY TRANSMITTAL REPORT"), file, names);
}

namespace {

// The period, the report type as a number and the logged-in user, as the newer lists take them.
frmView::Bindings censusNewerValues(const frmView& v) {
    return {{QStringLiteral("@STARTDATE"), v.StartDate()},
            {QStringLiteral("@ENDDATE"), v.EndDate()},
            {QStringLiteral("@REPORTTYPE"), v.ReportType()},
            {QStringLiteral("@USERID"), frmView::employeeCode()}};
}

void censusWithoutGroupTree(frmView& v, const char* caption, const char* file) {
    v.standardOpening(QString::fromUtf8(caption), QString::fromLatin1(file), censusNewerValues(v));
    v.CRViewer1()->setDisplayGroupTree(false);
}

}  // namespace

DAVRELON_VIEW_KIND(67) {
    struct Census {
        const char* caption;
        const char* file;
    };
    static const Census censuses[] = {
        {"Daily Davrelon Census (In-Patient)", "DailyDavrelonCensus.rpt"},
        {"Daily Davrelon Census (Out-Patient)", "DailyDavrelonCensusOP.rpt"},
        {"Daily Davrelon Census (Hemo-Patient)", "DailyDavrelonCensusHEMO.rpt"},
        {"Daily Davrelon Census (All Patient)", "DailyDavrelonCensusAll.rpt"},
    };
    const int type = v.ReportType();
    const Census& c = censuses[type >= 1 && type <= 3 ? type - 1 : 3];
    v.standardOpening(
        QLatin1String(c.caption), QLatin1String(c.file),
        {{QStringLiteral("@STARTDATE"), v.StartDate()}, {QStringLiteral("@ENDDATE"), v.EndDate()}});
    v.CRViewer1()->setDisplayGroupTree(false);
}

DAVRELON_VIEW_KIND(81) {
    v.standardOpening(QStringLiteral("Census Report"),
                      QStringLiteral("CensusReport_PhlhealthAdmission_Monthly.rpt"),
                      {{QStringLiteral("@DATE"), v.ReportDate()}});
}

DAVRELON_VIEW_KIND(82) {
    // The whole chosen date: the report counts its year.
    v.standardOpening(QStringLiteral("Census Report"),
                      QStringLiteral("CensusReport_PhlhealthAdmission_Yearly.rpt"),
                      {{QStringLiteral("@DATE"), v.strYearNumber()}});
}

DAVRELON_VIEW_KIND(96) {
    // The caption ends with a blank, which the automatic export keeps in its file name.
    v.standardOpening(QStringLiteral("Daily Davrelon Census "),
                      QStringLiteral("DailyDavrelonCensus_NewVer.rpt"), censusNewerValues(v));
}

DAVRELON_VIEW_KIND(97) {
    censusWithoutGroupTree(v, "List of Untransmitted Claims - In and Out Patient",
                           "NotYetTransmitted_NewVer.rpt");
}

DAVRELON_VIEW_KIND(98) {
    censusWithoutGroupTree(v, "List of Untransmitted Claims - Direct Filer",
                           "NotYetTransmittedDirectFiler_NewVer.rpt");
}

DAVRELON_VIEW_KIND(99) {
    censusWithoutGroupTree(v, "List of Untransmitted Claims",
                           "NotYetTransmitted_ByDoctor_NewVer.rpt");
}
