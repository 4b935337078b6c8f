// Report kind 44: the tentative Parts III and IV a computation window prints before its save,
// from the amounts it dumped for the claim and the user, laid out as the claim form's parts.
#include "printing/frmView.h"
#include "state/SiteProfile.h"

using printing::frmView;

DAVRELON_VIEW_KIND(44) {
    const state::SiteProfile& site = state::site();
    const bool detailed = site.tentativePartsCarryConfinementDetails;
    claims::ClaimPartsNeeds needs;
    needs.supplement = detailed;
    const claims::ClaimPartsForm parts = v.claimParts(needs);
    frmView::Bindings names{{QStringLiteral("@STRIDNUM"), v.IdNum()},
                            {QStringLiteral("@STRUSERID"), v.UserID()},
                            {QStringLiteral("PATIENTNAME"), v.PatientName()},
                            {QStringLiteral("IDNUM"), v.IdNum()},
                            {QStringLiteral("TOTALDEDUCTION"), v.TotalDeduction()},
                            {QStringLiteral("TOTALPF"), v.TotalPF()}};
    if (detailed) {
        names += {{QStringLiteral("HOSPNUMBER"), v.HospNum()},
                  {QStringLiteral("ROOMID"), v.RoomID()},
                  {QStringLiteral("ACCOUNTNUM"),
                   site.partsAccountNumberIsConfinement ? parts.confinement : parts.accountNumber},
                  {QStringLiteral("CONFINEMENT"), parts.confinement},
                  {QStringLiteral("ADMDATE"), parts.admittedAt},
                  {QStringLiteral("DCRDATE"), parts.dischargedAt}};
    }
    v.standardOpening(QStringLiteral("Form 3 and 4"), QStringLiteral("PartialPart3And4.rpt"),
                      names);
}
