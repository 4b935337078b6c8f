// The kinds of the third report viewer: report dialogs, the payment-receipt list, the
// patient-account window, the direct-filer window and the main window.
#include <QDate>
#include <QDir>

#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_SettingsRights.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportFolders.h"
#include "printing/frmView3.h"

using printing::frmView3;
using Headers = printing::KindViewer::Headers;
using Bindings = printing::KindViewer::Bindings;

namespace {

QString v3s(const char* text) {
    return QString::fromLatin1(text);
}

// The names are fixed here; kinds 9 and 10 need @STRSTARTDATE and @STRENDDATE and so spell out
// their own pair. Each call builds a fresh list, which callers can extend.
Bindings period(const frmView3& v) {
    return {{v3s("@STARTDATE"), v.StartDate()}, {v3s("@ENDDATE"), v.EndDate()}};
}

// Kinds 6 to 8: the membership summaries, the type as a number.
Bindings membership(const frmView3& v) {
    Bindings names = period(v);
    // The report type stays a number here, while kind 20 fills @TYPE with the patient type's text.
    names.append({v3s("@TYPE"), v.ReportType()});
    return names;
}

// Today as the letters and waivers head it.
QString dateHeading() {
    // Read from the computer's clock at each call, month first: 5 March 2024 gives "03/05/2024".
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// Shared by kinds 5 to 8, so their windows can't be told apart by caption.
const char* const summaryOfOperations = "Summary of Patients with Operations";

}  // namespace

DAVRELON_VIEW3_KIND(1) {
    v.setWindowTitle(v3s("List of Untransmitted Claims"));
    const QString& type = v.PatientTypeName();
    QString file;
    // The match is exact, case included: "inpatient" or an empty name falls through to the ALL
    // template.
    if (type == QLatin1String("Inpatient")) {
        file = v3s("NotYetTransmittedDirectFilerIn.rpt");
    } else if (type == QLatin1String("Outpatient")) {
        file = v3s("NotYetTransmittedDirectFilerOut.rpt");
    } else if (type == QLatin1String("Dialysis")) {
        file = v3s("NotYetTransmittedDirectFilerDialysis.rpt");
    } else {
        file = v3s("NotYetTransmittedDirectFilerALL.rpt");
    }
    // The fixed QTB folder of the report folder, whatever the site.
    const QString path =
        QDir(engine::ReportFolders::reportsFolder()).filePath(QStringLiteral("QTB/") + file);
    Bindings names = period(v);
    names.append({v3s("@USERID"), frmView3::employeeCode()});
    // No caption is passed because the title is set at the top. The second argument is a path with
    // its folder, where the other kinds give a bare file name.
    v.openKind(std::nullopt, path, Headers::Both, names);
}

DAVRELON_VIEW3_KIND(2) {
    v.openKind(v3s("Summary of Credit Memo"), v3s("CMReport.rpt"), Headers::None, period(v));
}

DAVRELON_VIEW3_KIND(3) {
    v.openKind(v3s("Report Deductions and Paymment List"), v3s("ReportDeductionsAndPayment.rpt"),
               Headers::None, period(v));
}

DAVRELON_VIEW3_KIND(4) {
    v.openKind(v3s("Report of PhilHealth Adjustment"), v3s("ReportOnAdjustment.rpt"), Headers::None,
               period(v));
}

// frmView3::automaticExport looks for number 5 together with report type 4, so this number can't
// change on its own.
DAVRELON_VIEW3_KIND(5) {
    v.openKind(v3s(summaryOfOperations), v3s("OR_Report.rpt"), Headers::None, period(v));
}

DAVRELON_VIEW3_KIND(6) {
    // The list is kept because it is bound twice: once to the main report by openKind and then to
    // the MemberSummary subreport, which is reached after the main report has been opened.
    const Bindings names = membership(v);
    v.openKind(v3s(summaryOfOperations), v3s("Membership.rpt"), Headers::None, names);
    frmView3::bindByName(v.openSubreportSlot(0, v3s("MemberSummary")), names);
}

DAVRELON_VIEW3_KIND(7) {
    v.openKind(v3s(summaryOfOperations), v3s("MembershipDetails.rpt"), Headers::None,
               membership(v));
}

DAVRELON_VIEW3_KIND(8) {
    v.openKind(v3s(summaryOfOperations), v3s("MembershipSumm.rpt"), Headers::None, membership(v));
}

// Kinds 9 and 10 are the same report.
static void paymentsPerAPV(frmView3& v) {
    v.openKind(v3s("Detailed Payment Per APV"), v3s("PaymentsPerAPVPosted.rpt"), Headers::Both,
               {{v3s("@STRSTARTDATE"), v.StartDate()}, {v3s("@STRENDDATE"), v.EndDate()}});
}

DAVRELON_VIEW3_KIND(9) {
    paymentsPerAPV(v);
}

DAVRELON_VIEW3_KIND(10) {
    paymentsPerAPV(v);
}

DAVRELON_VIEW3_KIND(11) {
    v.openKind(v3s("UNPAID CLAIMS (NEW FORMAT)"), v3s("UnderNEW.rpt"), Headers::NameOnly,
               period(v));
}

DAVRELON_VIEW3_KIND(12) {
    // One date is enough here: StartDate serves as the payment date and EndDate isn't read.
    v.openKind(v3s("SERVICE PATIENTS"), v3s("ServicePatients.rpt"), Headers::Both,
               {{v3s("@PAYMENTDATE"), v.StartDate()}});
}

DAVRELON_VIEW3_KIND(13) {
    v.openKind(v3s("COVER LETTER OF SERVICE PATIENTS"), v3s("CoverLetterServicePatient.rpt"),
               Headers::Both,
               {{v3s("DATEHEADING"), dateHeading()}, {v3s("MSSD"), mdlMembers::GetMSSD()}});
}

DAVRELON_VIEW3_KIND(14) {
    // The waiver by ReportType; any other type opens nothing.
    struct Waiver {
        const char* caption;
        const char* file;
    };
    // Rows stand in report type order, as the row is taken as type minus 1: type 3 reads
    // waivers[2], the CAPD waiver. A new row needs the upper limit in the check below raised with
    // it.
    static const Waiver waivers[] = {{"CONFINEMENT WAIVER", "WaiverConfinement.rpt"},
                                     {"CHEMOTHERAPY WAIVER", "WaiverCHEMO.rpt"},
                                     {"CAPD WAIVER", "WaiverCAPD.rpt"},
                                     {"OPD WAIVER", "WaiverOPD.rpt"}};
    const int type = v.ReportType();
    // This must come before the table is read: type 0 would index -1 and type 5 would run past the
    // last row.
    if (type < 1 || type > 4) {
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    Bindings names{{v3s("DATEHEADING"), dateHeading()},
                   {v3s("@STRIDNUM"), v.IdNum()},
                   {v3s("@WAIVERTYPE"), v.WaiverType()},
                   {v3s("@ISSINGLEOR"), v.isSingleOR()},
                   {v3s("AMOUNTVARIOUSOR"), v.AmountVariousOR()},
                   {v3s("REFNUM"), v.RefNum()},
                   {v3s("TRANSDATE"), v.TransDate()}};
    // Types 1 and 2 bind the seven values above; type 3 adds the session and type 4 the exam name.
    if (type == 3) {
        names.append({v3s("SESSION"), v.Session()});
    } else if (type == 4) {
        names.append({v3s("EXAMNAMEVARIOUS"), v.ExamNameVarious()});
    }
    const Waiver& w = waivers[type - 1];
    v.openKind(v3s(w.caption), v3s(w.file), Headers::Both, names);
}

DAVRELON_VIEW3_KIND(15) {
    // HospNum identifies the account, not IdNum, and the period has a start but no end.
    v.openKind(v3s("PATIENT ACCOUNT"), v3s("PatientAccount.rpt"), Headers::Both,
               {{v3s("@STARTDATE"), v.StartDate()}, {v3s("@HOSPNUM"), v.HospNum()}});
}

DAVRELON_VIEW3_KIND(16) {
    // The receipt's date is the start and the end of the period.
    v.openKind(v3s("SUMMARY OF PHILHEALTH PAYMENT"), v3s("SummaryOfPhilhealthPayment.rpt"),
               Headers::Both,
               {{v3s("@STARTDATE"), v.StartDate()},
                {v3s("@ENDDATE"), v.StartDate()},
                {v3s("@STRORNUMBER"), v.ORNumber()},
                {v3s("@MEMBERTYPE"), v.MemberType()},
                {v3s("TOTALORAMOUNT"), v.TotalORAmount()}});
}

DAVRELON_VIEW3_KIND(17) {
    // Type 1 opens the ByYear template, any other the TransYear one, and agingCaption gets the
    // reverse flag. The member type comes from MemberType, where the second viewer's kind 21 uses
    // DavreType.
    const bool byYear = v.ReportType() == 1;
    const QString file = byYear ? v3s("AgingReportByYear.rpt") : v3s("AgingReportByTransYear.rpt");
    Bindings names{{v3s("@STRMEMBERTYPE"), v.MemberType()}};
    names += period(v);
    v.openKind(frmView3::agingCaption(!byYear), file, Headers::Both, names);
}

DAVRELON_VIEW3_KIND(18) {
    // Trimmed once so that the report and the category lookup work with the same number.
    const QString idNum = v.IdNum().trimmed();
    v.openKind(v3s("Credit Memo"), v3s("CMFormNew.rpt"), Headers::None,
               {{v3s("@IDNUM"), idNum},
                {v3s("USERNAME"), frmView3::employeeName().toUpper()},
                {v3s("CATEGORY"), modTemp::GetPHICCategory(idNum)}});
}

DAVRELON_VIEW3_KIND(19) {
    v.openKind(v3s("Blank New Claim Form 2 Hemo"), v3s("BlankNewClaimForm2ForHemo.rpt"),
               Headers::Both, {});
}

DAVRELON_VIEW3_KIND(20) {
    Bindings names = period(v);
    names.append({v3s("@TYPE"), v.PatientType()});
    v.openKind(v3s("Availments per Patient Type"), v3s("ListOfPatientsPerAvailment.rpt"),
               Headers::Both, names);
}

DAVRELON_VIEW3_KIND(21) {
    // The year goes over as text, 2024 as "2024", and no dates are bound.
    v.openKind(v3s("LIST OF PATIENT EXCEED 45 DAYS CONFINEMENT"), v3s("ExceedBenefitList.rpt"),
               Headers::Both, {{v3s("@YEAR"), QString::number(v.YearNumber())}});
}
