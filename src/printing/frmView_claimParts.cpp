// Report kinds of one claim: the statement of accounts (1) and the claim-form parts (2, 8, 56,
// 61, 64, 72).
#include "claims/Era.h"
#include "printing/StatementNoticeShown.h"
#include "printing/engine/ReportError.h"
#include "printing/frmView.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"

using printing::frmView;

// The main report is opened and bound first, then its summary subreport gets its own binding. The
// claim number and the user are each passed to the main report under two parameter names.
DAVRELON_VIEW_KIND(1) {
    printing::tellStatementBillChanges(v.IdNum());
    v.standardOpening(QStringLiteral("Statement of Accounts"), QStringLiteral("Charges.rpt"),
                      {{QStringLiteral("IDNUM"), v.IdNum()},
                       {QStringLiteral("@STRIDNUM"), v.IdNum()},
                       {QStringLiteral("USERID"), v.UserID()},
                       {QStringLiteral("@STRUSERID"), v.UserID()}});
    engine::Report& sub = v.openSubreport(frmView::subReport, QStringLiteral("ChargesSummary.rpt"));
    frmView::bindByName(sub, {{QStringLiteral("@STRIDNUM"), v.IdNum()},
                              {QStringLiteral("@STRUSERID"), v.UserID()}});
}

DAVRELON_VIEW_KIND(2) {
    const state::Settings& g = state::settings();
    const state::SiteProfile& site = state::site();
    // The needs say what claimParts has to supply, so a field read further down must be asked for
    // here. The package flag is requested under the same site setting that guards its use below.
    claims::ClaimPartsNeeds needs;
    needs.admission = true;
    needs.supplement = site.claimPartsCarryConfinementDetails;
    needs.packagePatient = site.nonPackageClaimPartsOnOldLayout;
    needs.signatory = g.blnAllowPart23Signatory;
    needs.cashMedicines = site.claimFormsShowCashMedicines;
    const claims::ClaimPartsForm parts = v.claimParts(needs);
    // Just the day of the admission decides the layout; the time is dropped.
    const QDate adm = ui::CDate(parts.admissionText).date();
    QString caption = QStringLiteral("Form 2 and 3");
    QString file;
    // The tests run from the strongest rule down: the era of the admission, then the site's own
    // layouts, then the cut-over date. An admission on the newer forms at a site with neither
    // layout setting gets Part2And3_New.rpt if it is on the cut-over forms and Part2And3.rpt if
    // not, both under the caption Form 2 and 3.
    if (claims::eraOf(adm, claims::eraSettingsOf(g)).onNewerForms) {
        if (state::site().nonPackageClaimPartsOnOldLayout) {
            // At these sites a package patient with report type 1 gets the newborn layout and with
            // another type Part2And3.rpt; a patient without a package gets the old layout whatever
            // the report type.
            if (parts.packagePatient) {
                file = v.ReportType() == 1 ? QStringLiteral("Part3And4NewBorn.rpt")
                                           : QStringLiteral("Part2And3.rpt");
            } else {
                file = QStringLiteral("Part2And3_OLD.rpt");
            }
        } else if (state::site().claimPartsStayForm3And4) {
            caption = QStringLiteral("Form 3 and 4");
            file = QStringLiteral("Part3And4.rpt");
        } else if (claims::ruleDaysOf(adm, claims::ruleDatesOf(g)).onCutOverForms) {
            file = QStringLiteral("Part2And3_New.rpt");
        } else {
            file = QStringLiteral("Part2And3.rpt");
        }
    } else {
        caption = QStringLiteral("Form 3 and 4");
        file = QStringLiteral("Part3And4.rpt");
    }
    v.setWindowTitle(caption);
    v.openReport(file);
    // The values are bound last, because the parameters belong to the report that openReport has
    // just opened.
    v.setReportParameter(parts, true);
}

DAVRELON_VIEW_KIND(8) {
    // One site setting governs both the request for the supplement and the extra parameters that
    // use it; the two must change together, or the confinement fields would be bound without
    // having been asked for.
    const bool extended = state::site().oldFormatPartsCarryAccountDetails;
    claims::ClaimPartsNeeds needs;
    needs.supplement = extended;
    const claims::ClaimPartsForm parts = v.claimParts(needs);
    frmView::Bindings names{{QStringLiteral("@STRIDNUM"), v.IdNum()},
                            {QStringLiteral("IDNUM"), v.IdNum()},
                            {QStringLiteral("@STRUSERID"), v.UserID()},
                            {QStringLiteral("PATIENTNAME"), v.PatientName()}};
    // Without the setting the template gets just the claim number under two names, the user and
    // the patient's name. The admission date plays no part in the choice of this layout.
    if (extended) {
        names += {{QStringLiteral("HOSPNUMBER"), v.HospNum()},
                  {QStringLiteral("ROOMID"), v.RoomID()},
                  {QStringLiteral("ACCOUNTNUM"), parts.accountNumber},
                  {QStringLiteral("CONFINEMENT"), parts.confinement},
                  {QStringLiteral("ADMDATE"), parts.admittedAt},
                  {QStringLiteral("DCRDATE"), parts.dischargedAt},
                  {QStringLiteral("TOTALDEDUCTION"), v.TotalDeduction()},
                  {QStringLiteral("TOTALPF"), v.TotalPF()}};
    }
    v.standardOpening(QStringLiteral("Form 3 and 4 (Old Format)"),
                      QStringLiteral("Part3And4_Old.rpt"), names);
}

// The claim parts with the insurer's computed share (Parts II and III, or III and IV before the
// forms implementation date).
DAVRELON_VIEW_KIND(61) {
    const state::Settings& g = state::settings();
    const bool pruv = state::site().nonPackageClaimPartsOnOldLayout;
    claims::ClaimPartsNeeds needs;
    needs.admission = true;
    needs.packagePatient = pruv;
    // The signatory is requested even for admissions that turn out to be on the older forms,
    // because the admission date that settles this comes back from the same claimParts call.
    needs.signatory = pruv;
    const claims::ClaimPartsForm parts = v.claimParts(needs);
    const QDate adm = ui::CDate(parts.admissionText).date();
    const bool newForms = claims::eraOf(adm, claims::eraSettingsOf(g)).onNewerForms;
    // These are the values for an admission before the newer forms; the block below replaces both
    // caption and file together.
    QString caption = QStringLiteral("Form 3 and 4");
    QString file = QStringLiteral("Part3And4New.rpt");
    if (newForms) {
        caption = QStringLiteral("Form 2 and 3");
        // The package flag counts only where pruv had it requested. With pruv on and no package
        // the file is Part2And3_OLD.rpt; with pruv off it is Part2And3.rpt for everyone.
        file = pruv && !parts.packagePatient ? QStringLiteral("Part2And3_OLD.rpt")
                                             : QStringLiteral("Part2And3.rpt");
    }
    frmView::Bindings names{{QStringLiteral("@STRIDNUM"), v.IdNum()},
                            {QStringLiteral("IDNUM"), v.IdNum()},
                            {QStringLiteral("@STRUSERID"), v.UserID()},
                            {QStringLiteral("PATIENTNAME"), v.PatientName()},
                            {QStringLiteral("TOTALDEDUCTION"), v.TotalDeduction()},
                            {QStringLiteral("TOTALPF"), v.TotalPF()}};
    // The signatory goes to the newer layouts of these sites alone, so the older Part3And4New.rpt
    // is opened without those two values.
    if (pruv && newForms) {
        names += {{QStringLiteral("SIGNATORY"), parts.signatoryName},
                  {QStringLiteral("CAPACITY"), parts.signatoryCapacity}};
    }
    v.standardOpening(caption, file, names);
}

// Claim Form 3 in the layout of the report type (the back for any type without its own).
DAVRELON_VIEW_KIND(64) {
    QString file;
    // Types 2 and 5 have no case of their own and therefore print the back, as does an unset type
    // 0.
    switch (v.ReportType()) {
        case 1:
            file = QStringLiteral("NewClaimForm3_Front.rpt");
            break;
        case 3:
            file = QStringLiteral("NewClaimForm3MCP.rpt");
            break;
        case 4:
            file = QStringLiteral("NewClaimForm3NonMCP.rpt");
            break;
        case 6:
            file = QStringLiteral("NewClaimForm3PCR_2013.rpt");
            break;
        case 7:
            file = QStringLiteral("NewClaimForm3MCP_2013.rpt");
            break;
        default:
            file = QStringLiteral("NewClaimForm3_Back.rpt");
            break;
    }
    // The report's hospital name and address stay as the template has them.
    v.setWindowTitle(QStringLiteral("Claim Form 3"));
    engine::Report& r = v.openReport(file);
    frmView::bindByName(r, {{QStringLiteral("@IDNUM"), v.IdNum()}});
}

// The doctors' services that did not fit on Claim Form 2.
DAVRELON_VIEW_KIND(56) {
    v.standardOpening(QStringLiteral("Doctors Services Performed"),
                      QStringLiteral("NewClaimServicePerformed.rpt"),
                      {{QStringLiteral("@IDNUM"), v.IdNum()}});
}

// Parts III and IV of a newborn care package claim, from the computation windows' Parts III and
// IV button when the package box is ticked.
DAVRELON_VIEW_KIND(72) {
    // The same template is opened by kind 2 for a package patient with report type 1, so a change
    // to its parameters concerns both kinds. Here the values come straight from the viewer,
    // without a claimParts call.
    v.standardOpening(
        QStringLiteral("Form 3 and 4 New Born"), QStringLiteral("Part3And4NewBorn.rpt"),
        {{QStringLiteral("PATIENTNAME"), v.PatientName()}, {QStringLiteral("IDNUM"), v.IdNum()}});
}
