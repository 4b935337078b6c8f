// The kinds of the second report viewer: claim forms, letters, the petty-cash voucher and the
// period reports.
#include <QVariant>

#include "claims/ClaimPartsForm.h"
#include "claims/Era.h"
#include "data/Session.h"
#include "printing/engine/ReportError.h"
#include "printing/frmView.h"
#include "printing/frmView2.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"

using printing::frmView2;
using Headers = printing::KindViewer::Headers;
using Bindings = printing::KindViewer::Bindings;

namespace {

// Each byte of the text becomes one character, so the captions and parameter names passed here
// must stay within Latin-1; UTF-8 text with accents would come out garbled.
QString s(const char* text) {
    return QString::fromLatin1(text);
}

// The two dates of a period report under the names its template gives them.
Bindings period(const frmView2& v, const char* start, const char* end) {
    // The start date comes first and the end date second, each exactly as the viewer returns it:
    // nothing here checks that they are in order or filled in.
    return {{s(start), v.StartDate()}, {s(end), v.EndDate()}};
}

// The caption the caller gave (Title), else the report's own.
QString titleOr(const frmView2& v, const char* own) {
    // The trim serves the test alone: a Title of three spaces gives the report's own caption,
    // while " Aging " is returned with its spaces.
    return v.Title().trimmed().isEmpty() ? s(own) : v.Title();
}

// The user's name as the reports print it under "prepared by".
QString preparedBy() {
    return frmView2::employeeName().trimmed();
}

// Kinds 6 and 7: the unpaid report, the agency under the name agencyName.
void unpaidReport(frmView2& v, const char* agencyName) {
    // Both dates go in twice, under plain names and under @ names, from the same source. The
    // report type travels as text, so 3 becomes "3", unlike kind 34, which passes the number
    // itself.
    v.openKind(s("Unpaid Report"), s("UnpaidReport.rpt"), Headers::Both,
               {{s("STARTDATE"), v.StartDate()},
                {s("ENDDATE"), v.EndDate()},
                {s("PREPAREDBY"), preparedBy()},
                {s(agencyName), v.Agency()},
                {s("STRUSERID"), frmView2::employeeCode()},
                {s("REPORTTYPE"), QString::number(v.ReportType())},
                {s("@STRSTARTDATE"), v.StartDate()},
                {s("@STRENDDATE"), v.EndDate()},
                {s("@STRMEDTYPE"), v.DavreType()}});
}

// Kinds 22 to 25: the package breakdowns, headed by the member type they list (or "ALL").
Bindings breakdown(const frmView2& v) {
    // Kinds 22 to 25 share this list and differ in caption and template alone, so a name changed
    // here has to suit four templates at once.
    return {{s("@STRMEMBERTYPE"), v.DavreType()},
            {s("@STRSTARTDATE"), v.StartDate()},
            {s("@STRENDDATE"), v.EndDate()},
            {s("@AGENCY"), v.Agency()}};
}

}  // namespace

// The macro registers the body under its number, and frmView2::runKind picks it by WhatReport().
// The body reads its inputs from v, so the caller must have set those properties before the kind
// runs.
DAVRELON_VIEW2_KIND(1) {
    v.openKind(s("New Claim Form 1"), s("ClaimForm1.rpt"), Headers::Both, {});
}

DAVRELON_VIEW2_KIND(2) {
    v.openKind(s("Blank New Claim Form 2"), s("BlankNewClaimForm2.rpt"), Headers::Both, {});
}

DAVRELON_VIEW2_KIND(3) {
    v.openKind(s("New Claim Part V"), s("ClaimNewPart5.rpt"), Headers::Both, {});
}

DAVRELON_VIEW2_KIND(4) {
    v.openKind(s("Maternity Care Package"), s("ClaimMaternity.rpt"), Headers::None,
               {{s("@IDNUM"), v.IdNum()}});
}

DAVRELON_VIEW2_KIND(5) {
    v.openKind(titleOr(v, "Unreceived Claims"), s("UnreceivedClaims.rpt"), Headers::Both,
               period(v, "@STARTDATE", "@ENDDATE"));
}

DAVRELON_VIEW2_KIND(6) {
    unpaidReport(v, "@AGENCY");
}

DAVRELON_VIEW2_KIND(7) {
    unpaidReport(v, "AGENCY");
}

DAVRELON_VIEW2_KIND(8) {
    // All agencies only for exactly "ALL".
    const QString file =
        v.Agency() == QLatin1String("ALL") ? s("UnderPaidReportAll.rpt") : s("UnderPaidReport.rpt");
    // Both templates get the same four values, so AGENCY is filled in even when it is "ALL". An
    // agency of "all" or "ALL " takes UnderPaidReport.rpt.
    v.openKind(s("Underpaid Report"), file, Headers::Both,
               {{s("AGENCY"), v.Agency()},
                {s("@STRSTARTDATE"), v.StartDate()},
                {s("@STRENDDATE"), v.EndDate()},
                {s("@STRMEDTYPE"), v.DavreType()}});
}

DAVRELON_VIEW2_KIND(9) {
    v.openKind(s("Claims in Progress Report"), s("ClaimsInProgress.rpt"), Headers::Both,
               {{s("STARTDATE"), v.StartDate()},
                {s("ENDDATE"), v.EndDate()},
                {s("PREPAREDBY"), preparedBy()},
                {s("AGENCY"), v.Agency()},
                {s("STRUSERID"), frmView2::employeeCode()},
                {s("@STRSTARTDATE"), v.StartDate()},
                {s("@STRENDDATE"), v.EndDate()},
                {s("@STRMEDTYPE"), v.DavreType()}});
}

DAVRELON_VIEW2_KIND(10) {
    Bindings names = period(v, "@STRSTARTDATE", "@STRENDDATE");
    names.append({s("PREPAREDBY"), preparedBy()});
    v.openKind(titleOr(v, "Claims Payment Performance"), s("PaymentAging.rpt"), Headers::Both,
               names);
}

DAVRELON_VIEW2_KIND(11) {
    QString file;
    // Caption for the default case, which sets the file alone. A report type of 0 or 4 therefore
    // opens UnAllocatedPayment.rpt under this caption, unless the caller gave a Title.
    const char* own = "Unallocated Payment Report";
    switch (v.ReportType()) {
        case 1:
            file = s("UnPaidByDcrDate.rpt");
            own = "Unpaid Report by Discharged Date";
            break;
        case 2:
            file = s("UnderPaidByDcrDate.rpt");
            own = "Underpaid Report by Discharged Date";
            break;
        case 3:
            file = s("UnderPaidByDcrDate-New.rpt");
            own = "Underpaid Report by Discharged Date";
            break;
        default:
            file = s("UnAllocatedPayment.rpt");
    }
    v.openKind(titleOr(v, own), file, Headers::Both, period(v, "@STARTDATE", "@ENDDATE"));
}

DAVRELON_VIEW2_KIND(12) {
    v.openKind(s("Monthly PHIC Report"), s("MonthlyPHICReport.rpt"), Headers::Both,
               period(v, "@STARTDATE", "@ENDDATE"));
}

DAVRELON_VIEW2_KIND(13) {
    // Title is bound to the report as TITLE here and doesn't become the window's caption, which is
    // fixed. An empty Title is passed on as it is.
    v.openKind(s("TRANSMITTAL REPORT"), s("TransmittalTBDots.rpt"), Headers::Both,
               {{s("TITLE"), v.Title()},
                {s("SIGNATORY"), v.Signatory()},
                {s("OFFICIALCAPACITY"), v.OffCap()},
                {s("@STRUSERID"), v.UserID()}});
}

DAVRELON_VIEW2_KIND(14) {
    v.openKind(s("MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT"),
               s("DeductionAndPaymentSummary.rpt"), Headers::Both,
               period(v, "@STARTDATE", "@ENDDATE"));
}

DAVRELON_VIEW2_KIND(15) {
    v.openKind(s("MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT"), s("PaymentORSummary.rpt"),
               Headers::Both, {{s("@ORNUMBER"), v.ORNumber()}});
}

DAVRELON_VIEW2_KIND(16) {
    // Month names for the parameters, yet the values are the same StartDate and EndDate the other
    // period reports use, with no conversion to months. Agency fills TITLE, and the caller's own
    // Title isn't used.
    Bindings names = period(v, "@STARTMONTH", "@ENDMONTH");
    // The hospital's name, not its address, under "HOSPITALADDRESS".
    names += {{s("@MEMBERTYPE"), v.DavreType()},
              {s("TITLE"), v.Agency()},
              {s("HOSPITALADDRESS"), state::hospital().strHospitalName}};
    v.openKind(s("Claims Register Summary"), s("ClaimsRegisterSummary.rpt"), Headers::Both, names);
}

DAVRELON_VIEW2_KIND(17) {
    Bindings names = period(v, "@STARTDATE", "@ENDDATE");
    names += {{s("@MEMBERTYPE"), v.DavreType()}, {s("AGENCY"), v.Agency()}};
    v.openKind(s("Patient List With Tracking Number"), s("CEWSPatientList.rpt"), Headers::Both,
               names);
}

DAVRELON_VIEW2_KIND(18) {
    Bindings names = period(v, "@STRSTARTDATE", "@STRENDDATE");
    names.append({s("@MEMBERTYPE"), v.DavreType()});
    v.openKind(titleOr(v, "Report on Unclaimed Refunds"), s("RUR.rpt"), Headers::Both, names);
}

DAVRELON_VIEW2_KIND(19) {
    // The ledger kind by strtype, written back as "1", "2" or "3"; a text that is no number
    // ends the opening.
    const double type = ui::CDbl(v.strtype);
    // The conversion above runs before anything is changed, so a failure there leaves the title
    // and strtype as they were. The test is on the number, and strtype is then rewritten to the
    // plain digit that goes to the report.
    if (type == 2) {
        v.setWindowTitle(s("RADIOTHERAPY PATIENT LEDGER"));
        v.strtype = s("2");
    } else if (type == 3) {
        v.setWindowTitle(s("CHEMOTHERAPY PATIENT LEDGER"));
        v.strtype = s("3");
    } else {
        // Any number other than 2 or 3 ends up here: 7 gets the hemodialysis title and strtype
        // becomes "1", so caption and @TYPE agree.
        v.setWindowTitle(s("HEMODIALYSIS PATIENT LEDGER"));
        v.strtype = s("1");
    }
    // Built after the branches because @TYPE must carry the rewritten strtype.
    Bindings names{{s("@IDNUM"), v.IdNum()}, {s("@TYPE"), v.strtype}};
    names += period(v, "@STARTDATE", "@ENDDATE");
    v.openKind(std::nullopt, s("DavreHemoReport.rpt"), Headers::Both, names);
}

DAVRELON_VIEW2_KIND(20) {
    Bindings names = period(v, "@STARTDATE", "@ENDDATE");
    // The employee's code, where kinds 13, 26, 31 and 32 use the UserID the caller set.
    names.append({s("@USERID"), frmView2::employeeCode()});
    v.openKind(s("Professional Fee Collection Report"), s("PFCollectionPackage.rpt"), Headers::Both,
               names);
}

DAVRELON_VIEW2_KIND(21) {
    // Type 1 opens AgingReportByYear.rpt and every other value the TransYear template.
    // agingCaption takes the opposite flag, so type 1 calls it with false.
    const bool byYear = v.ReportType() == 1;
    const QString file = byYear ? s("AgingReportByYear.rpt") : s("AgingReportByTransYear.rpt");
    Bindings names{{s("@STRMEMBERTYPE"), v.DavreType()}};
    names += period(v, "@STARTDATE", "@ENDDATE");
    v.openKind(frmView2::agingCaption(!byYear), file, Headers::Both, names);
}

DAVRELON_VIEW2_KIND(22) {
    v.openKind(s("Package Overpayment"), s("BreakDownOverPayment.rpt"), Headers::Both,
               breakdown(v));
}

DAVRELON_VIEW2_KIND(23) {
    v.openKind(s("Package Payment"), s("BreakDownPackage.rpt"), Headers::Both, breakdown(v));
}

DAVRELON_VIEW2_KIND(24) {
    v.openKind(s("Receivable Difference on Package"), s("BreakDownDifferenceOnPackage.rpt"),
               Headers::Both, breakdown(v));
}

DAVRELON_VIEW2_KIND(25) {
    v.openKind(s("Breakdown of Withholding Tax"), s("BreakDownWithHoldingTax.rpt"), Headers::Both,
               breakdown(v));
}

DAVRELON_VIEW2_KIND(26) {
    // The admission date decides the signatory fields; it is read before anything else.
    const state::Settings& g = state::settings();
    // The signatory is requested under the same setting that later decides whether it is bound.
    // Loading comes before openKind, so an error here stops the kind with no report opened.
    claims::ClaimPartsNeeds needs;
    needs.admission = true;
    needs.signatory = g.blnAllowPart23Signatory;
    const claims::ClaimPartsForm parts =
        claims::loadClaimPartsForm(data::connection(), v.IdNum(), needs, claims::eraSettingsOf(g));
    engine::Report& r = v.openKind(s("Form 3 and 4"), s("Part3And4.rpt"), Headers::Both,
                                   {{s("@STRIDNUM"), v.IdNum()},
                                    {s("@STRUSERID"), v.UserID()},
                                    {s("PATIENTNAME"), v.PatientName()},
                                    {s("IDNUM"), v.IdNum()},
                                    {s("TOTALDEDUCTION"), v.TotalDeduction()},
                                    {s("TOTALPF"), v.TotalPF()}});
    // The admission date is converted anew on every pass, before the signatory setting is looked
    // at, so a bad date stops the loop even with that setting off. Fields handled in earlier
    // passes have already got their values by then.
    for (engine::ParameterField& field : r.ParameterFields()) {
        // Names are compared trimmed and in capitals, so a template's " Signatory" matches
        // "SIGNATORY".
        const QString name = field.ParameterFieldName().trimmed().toUpper();
        if (state::site().printsNamePreparer && name == QLatin1String("USERNAME")) {
            field.AddCurrentValue(frmView2::employeeName());
        }
        // An admission date that is no date ends the opening.
        const bool newForms =
            claims::eraOf(ui::CDate(parts.admissionText).date(), claims::eraSettingsOf(g))
                .onNewerForms;
        // Two conditions have to hold: an admission on the newer forms and the signatory setting.
        // If either fails, this loop gives SIGNATORY and CAPACITY no value.
        if (newForms && g.blnAllowPart23Signatory) {
            if (name == QLatin1String("SIGNATORY")) {
                field.AddCurrentValue(parts.signatoryName);
            } else if (name == QLatin1String("CAPACITY")) {
                field.AddCurrentValue(parts.signatoryCapacity);
            }
        }
    }
}

DAVRELON_VIEW2_KIND(27) {
    v.openKind(s("No Printed CF2"), s("NoCF2.rpt"), Headers::Both,
               period(v, "@STRSTARTDATE", "@STRENDDATE"));
}

DAVRELON_VIEW2_KIND(28) {
    // frmView2::automaticExport tests for number 28 and exports this report at every site, so
    // renumbering the kind means changing that test too.
    v.openKind(s("Claims Without Payments"), s("ClaimsWithoutPayments.rpt"), Headers::Both, {});
}

DAVRELON_VIEW2_KIND(29) {
    v.setWindowTitle(s("Letter"));
    const QString file = v.ReportType() == 1 ? s("RTHLetter.rpt") : s("DeniedLetter.rpt");
    v.openKind(std::nullopt, file, Headers::Both,
               {{s("@STRIDNO"), v.IdNum()}, {s("USER"), frmView2::employeeName()}});
}

DAVRELON_VIEW2_KIND(30) {
    // The values are those the voucher window set on the viewer. Amount goes as a double and the
    // rest as text, and ORandDate is bound as OR_DATE, so the property and parameter names don't
    // match there.
    v.openKind(s("Petty Cash Voucher"), s("PettyCash.rpt"), Headers::None,
               {{s("PATIENT"), v.Patient()},
                {s("PAYFOR"), v.PayFor()},
                {s("DATENOW"), v.DateNow()},
                {s("AMOUNT"), v.Amount()},
                {s("ENTRY"), v.Entry()},
                {s("OR_DATE"), v.ORandDate()},
                {s("DATEPRINT"), v.DatePrint()}});
}

DAVRELON_VIEW2_KIND(31) {
    Bindings names{{s("USERID"), v.UserID()}};
    names += period(v, "STARTDATE", "ENDDATE");
    v.openKind(s("Davrelon Deductions/Claims Report"), s("DailyDavrelon.rpt"), Headers::Both,
               names);
}

DAVRELON_VIEW2_KIND(32) {
    Bindings names{{s("USERID"), v.UserID()}};
    names += period(v, "STARTDATE", "ENDDATE");
    v.openKind(s("Machine Fee Report"), s("PaymentSummaryReportForDoctorsHemo.rpt"), Headers::Both,
               names);
}

DAVRELON_VIEW2_KIND(33) {
    v.openKind(s("PHIC Payments for OPD Medicine"), s("OPDPayments.rpt"), Headers::None,
               period(v, "@STARTDATE", "@ENDDATE"));
}

DAVRELON_VIEW2_KIND(34) {
    // Set before the report type is checked, so a type that then fails still leaves this caption
    // on the window.
    v.setWindowTitle(titleOr(v, "Returned to Hospital Claims"));
    QString file;
    if (v.ReportType() == 22) {
        file = s("ReturnedToHospital.rpt");
    } else if (v.ReportType() == 25 || v.ReportType() == 26) {
        file = s("ReturnedToHospital_NewFormat.rpt");
    } else {
        // No template for any other report type: the opening ends as for a missing report.
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    Bindings names = period(v, "@STARTDATE", "@ENDDATE");
    // Types 25 and 26 share a template, so this number is what tells the report which of the two
    // was asked for.
    names.append({s("@REPORTTYPE"), v.ReportType()});
    v.openKind(std::nullopt, file, Headers::Both, names);
}

DAVRELON_VIEW2_KIND(35) {
    const state::Hospital& g = state::hospital();
    v.openKind(s("List of Doctors for Expiry"), s("ListOfDoctorsforExpiry.rpt"), Headers::Both,
               {{s("@HOSPNAME"), g.strHospitalName}, {s("@HOSPADDRESS"), g.strHospitalAddress}});
}
