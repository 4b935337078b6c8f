// The kinds of the third report viewer: report dialogs, the payment-receipt list, the
// patient-account window, the direct-filer window and the main window.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QWidget>

#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_SettingsRights.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportFolders.h"
#include "printing/frmView3.h"

using printing::frmView3;
using Headers = printing::KindViewer::Headers;
using Bindings = printing::KindViewer::Bindings;

namespace {

QString s(const char* text) {
    return QString::fromLatin1(text);
}

Bindings period(const frmView3& v) {
    return {{s("@STARTDATE"), v.StartDate()}, {s("@ENDDATE"), v.EndDate()}};
}

// Kinds 6 to 8: the membership summaries, the type as a number.
Bindings membership(const frmView3& v) {
    Bindings names = period(v);
    names.append({s("@TYPE"), v.ReportType()});
    return names;
}

// Today as the letters and waivers head it.
QString dateHeading() {
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// The patient type chosen in the report selection window while it is open; empty when not.
QString chosenPatientType() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmReportPatientType")) {
            if (auto* c = w->findChild<QComboBox*>(QStringLiteral("Combo1"))) {
                return c->currentText();
            }
        }
    }
    return QString();
}

const char* const summaryOfOperations = "Summary of Patients with Operations";

}  // namespace

DAVRELON_VIEW3_KIND(1) {
    v.setWindowTitle(s("List of Untransmitted Claims"));
    const QString type = chosenPatientType();
    QString file;
    if (type == QLatin1String("Inpatient")) {
        file = s("NotYetTransmittedDirectFilerIn.rpt");
    } else if (type == QLatin1String("Outpatient")) {
        file = s("NotYetTransmittedDirectFilerOut.rpt");
    } else if (type == QLatin1String("Dialysis")) {
        file = s("NotYetTransmittedDirectFilerDialysis.rpt");
    } else {
        file = s("NotYetTransmittedDirectFilerALL.rpt");
    }
    // The fixed QTB folder of the report folder, whatever the site.
    const QString path =
        QDir(engine::ReportFolders::reportsFolder()).filePath(QStringLiteral("QTB/") + file);
    Bindings names = period(v);
    names.append({s("@USERID"), frmView3::employeeCode()});
    v.openKind(std::nullopt, path, Headers::Both, names);
}

DAVRELON_VIEW3_KIND(2) {
    v.openKind(s("Summary of Credit Memo"), s("CMReport.rpt"), Headers::None, period(v));
}

DAVRELON_VIEW3_KIND(3) {
    v.openKind(s("Report Deductions and Paymment List"), s("ReportDeductionsAndPayment.rpt"),
               Headers::None, period(v));
}

DAVRELON_VIEW3_KIND(4) {
    v.openKind(s("Report of PhilHealth Adjustment"), s("ReportOnAdjustment.rpt"), Headers::None,
               period(v));
}

DAVRELON_VIEW3_KIND(5) {
    v.openKind(s(summaryOfOperations), s("OR_Report.rpt"), Headers::None, period(v));
}

DAVRELON_VIEW3_KIND(6) {
    const Bindings names = membership(v);
    v.openKind(s(summaryOfOperations), s("Membership.rpt"), Headers::None, names);
    frmView3::bindByName(v.openSubreportSlot(0, s("MemberSummary")), names);
}

DAVRELON_VIEW3_KIND(7) {
    v.openKind(s(summaryOfOperations), s("MembershipDetails.rpt"), Headers::None, membership(v));
}

DAVRELON_VIEW3_KIND(8) {
    v.openKind(s(summaryOfOperations), s("MembershipSumm.rpt"), Headers::None, membership(v));
}

// Kinds 9 and 10 are the same report.
static void paymentsPerAPV(frmView3& v) {
    v.openKind(s("Detailed Payment Per APV"), s("PaymentsPerAPVPosted.rpt"), Headers::Both,
               {{s("@STRSTARTDATE"), v.StartDate()}, {s("@STRENDDATE"), v.EndDate()}});
}

DAVRELON_VIEW3_KIND(9) {
    paymentsPerAPV(v);
}

DAVRELON_VIEW3_KIND(10) {
    paymentsPerAPV(v);
}

DAVRELON_VIEW3_KIND(11) {
    v.openKind(s("UNPAID CLAIMS (NEW FORMAT)"), s("UnderNEW.rpt"), Headers::NameOnly, period(v));
}

DAVRELON_VIEW3_KIND(12) {
    v.openKind(s("SERVICE PATIENTS"), s("ServicePatients.rpt"), Headers::Both,
               {{s("@PAYMENTDATE"), v.StartDate()}});
}

DAVRELON_VIEW3_KIND(13) {
    v.openKind(s("COVER LETTER OF SERVICE PATIENTS"), s("CoverLetterServicePatient.rpt"),
               Headers::Both,
               {{s("DATEHEADING"), dateHeading()}, {s("MSSD"), mdlMembers::GetMSSD()}});
}

DAVRELON_VIEW3_KIND(14) {
    // The waiver by ReportType; any other type opens nothing.
    struct Waiver {
        const char* caption;
        const char* file;
    };
    static const Waiver waivers[] = {{"CONFINEMENT WAIVER", "WaiverConfinement.rpt"},
                                     {"CHEMOTHERAPY WAIVER", "WaiverCHEMO.rpt"},
                                     {"CAPD WAIVER", "WaiverCAPD.rpt"},
                                     {"OPD WAIVER", "WaiverOPD.rpt"}};
    const int type = v.ReportType();
    if (type < 1 || type > 4) {
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    Bindings names{{s("DATEHEADING"), dateHeading()},
                   {s("@STRIDNUM"), v.IdNum()},
                   {s("@WAIVERTYPE"), v.WaiverType()},
                   {s("@ISSINGLEOR"), v.isSingleOR()},
                   {s("AMOUNTVARIOUSOR"), v.AmountVariousOR()},
                   {s("REFNUM"), v.RefNum()},
                   {s("TRANSDATE"), v.TransDate()}};
    if (type == 3) {
        names.append({s("SESSION"), v.Session()});
    } else if (type == 4) {
        names.append({s("EXAMNAMEVARIOUS"), v.ExamNameVarious()});
    }
    const Waiver& w = waivers[type - 1];
    v.openKind(s(w.caption), s(w.file), Headers::Both, names);
}

DAVRELON_VIEW3_KIND(15) {
    v.openKind(s("PATIENT ACCOUNT"), s("PatientAccount.rpt"), Headers::Both,
               {{s("@STARTDATE"), v.StartDate()}, {s("@HOSPNUM"), v.HospNum()}});
}

DAVRELON_VIEW3_KIND(16) {
    // The receipt's date is the start and the end of the period.
    v.openKind(s("SUMMARY OF PHILHEALTH PAYMENT"), s("SummaryOfPhilhealthPayment.rpt"),
               Headers::Both,
               {{s("@STARTDATE"), v.StartDate()},
                {s("@ENDDATE"), v.StartDate()},
                {s("@STRORNUMBER"), v.ORNumber()},
                {s("@MEMBERTYPE"), v.MemberType()},
                {s("TOTALORAMOUNT"), v.TotalORAmount()}});
}

DAVRELON_VIEW3_KIND(17) {
    const QString file =
        v.ReportType() == 1 ? s("AgingReportByYear.rpt") : s("AgingReportByTransYear.rpt");
    Bindings names{{s("@STRMEMBERTYPE"), v.MemberType()}};
    names += period(v);
    v.openKind(std::nullopt, file, Headers::Both, names);
}

DAVRELON_VIEW3_KIND(18) {
    const QString idNum = v.IdNum().trimmed();
    v.openKind(s("Credit Memo"), s("CMFormNew.rpt"), Headers::None,
               {{s("@IDNUM"), idNum},
                {s("USERNAME"), frmView3::employeeName().toUpper()},
                {s("CATEGORY"), modTemp::GetPHICCategory(idNum)}});
}

DAVRELON_VIEW3_KIND(19) {
    v.openKind(s("Blank New Claim Form 2 Hemo"), s("BlankNewClaimForm2ForHemo.rpt"), Headers::Both,
               {});
}

DAVRELON_VIEW3_KIND(20) {
    Bindings names = period(v);
    names.append({s("@TYPE"), v.PatientType()});
    v.openKind(s("Availments per Patient Type"), s("ListOfPatientsPerAvailment.rpt"), Headers::Both,
               names);
}

DAVRELON_VIEW3_KIND(21) {
    v.openKind(s("LIST OF PATIENT EXCEED 45 DAYS CONFINEMENT"), s("ExceedBenefitList.rpt"),
               Headers::Both, {{s("@YEAR"), QString::number(v.YearNumber())}});
}
