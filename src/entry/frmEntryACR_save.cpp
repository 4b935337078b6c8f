/*
 * Gathers what the entry window holds into one claims::ClaimInput, the plain value the claim core
 * works on. Shared fields are filled first, then member, confinement, consent, payment and case
 * rate entries are read from the controls. Option groups become numbers or enum values, with a
 * separate value for "nothing chosen" in several of them. The save button hands over to
 * saveAndClose.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

#include "claims/ClaimCheck.h"
#include "claims/ClaimLoad.h"
#include "claims/ClaimSave.h"
#include "data/DbError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/modTemp_People.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "rights/SupervisorPass.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"

// Checking and saving the claim: the window's entries become a claim input, the claim core
// checks it and writes it in one transaction; the questions come before it.
namespace entry {

namespace {

// An outside-purchase total left empty shows 0, as it is saved.
QString typedTotal(QLineEdit* box) {
    // The zero is written into the box as well as returned, so the screen and the claim input
    // agree. Building the input therefore changes the window: an empty drugs total reads 0
    // afterwards.
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    return box->text();
}

}  // namespace

claims::ClaimInput frmEntryACR::claimInput() {
    claims::ClaimInput in;
    // This comes first because the assignments below add to the same object and replace whatever
    // it set in the fields they share.
    fillSharedInput(in);
    in.patient.ownPin = patientPanel.txtPatInfo[10]->text();
    in.patient.loadedOwnPin = loadedOwnPin_;
    claims::ClaimMemberInput& m = in.member;
    m.sex = optPat[0]->isChecked()   ? QStringLiteral("M")
            : optPat[1]->isChecked() ? QStringLiteral("F")
                                     : QString();
    using claims::TransCategory;
    // The order of this table is the order of precedence. Once a category is set, the loop leaves
    // it alone, so with OptNHTS and OptLGU both checked the result is Nhts. A category already
    // present before the loop is kept too.
    const std::pair<QRadioButton*, TransCategory> indigent[] = {{OptNHTS, TransCategory::Nhts},
                                                                {Opt4PS, TransCategory::FourPs},
                                                                {OptPOC, TransCategory::Poc},
                                                                {OptLGU, TransCategory::Lgu}};
    for (const auto& [option, category] : indigent) {
        if (m.category == TransCategory::None && option->isChecked())
            m.category = category;
    }

    claims::ClaimConfinement& c = in.confinement;
    c.referred = optReferred[0]->isChecked();
    c.notReferred = optReferred[1]->isChecked();
    c.referringHci = txtReferringHCI->text();
    c.referringHciAddress = txtReferringHCIAddress->text();
    c.referralReason = txtReferralReason->text();
    c.referredHciName = txtReferredHCIName->text();
    c.referredAccreditationCode = txtReferredIHCPAccreCode->text();
    // -1 means no disposition is chosen. Counting down lets the lowest checked index win: with 2
    // and 4 checked, the value becomes 4 and then 2.
    c.disposition = -1;
    for (int i = 5; i >= 0; --i) {
        if (optDisposition[i]->isChecked())
            c.disposition = i;
    }
    // There is no "not chosen" value here: anything but the first option gives 1.
    c.accommodation = optAccomodation[0]->isChecked() ? 0 : 1;
    for (int i = 0; i < 9; ++i) {
        c.procedureTicks[i] = chkProcedure[i]->isChecked();
        c.procedureDates[i] = txtProcedures[i]->text();
        c.essentialNewbornCare[i] = chkEssentialNBCare[i]->isChecked();
    }
    c.zBenefit = txtZBenefit->text();
    // The window's picker arrays set the loop bounds, so the claim's date arrays must be at least
    // as long.
    for (std::size_t i = 0; i < dpABPackage.size(); ++i)
        c.abPackageDates[i] = dpABPackage[i]->date();
    for (std::size_t i = 0; i < dpMCPPackage.size(); ++i)
        c.mcpPackageDates[i] = dpMCPPackage[i]->date();
    // Three outcomes: 0 or 1 for the checked option, -1 when neither is checked.
    c.tbDots = optTBDots[0]->isChecked() ? 0 : optTBDots[1]->isChecked() ? 1 : -1;
    c.ntpCardNo = txtNTPCardNo->text();
    for (int i = 0; i < 3; ++i)
        c.newbornCare[i] = chkNewbornCP[i]->isChecked();
    c.laboratoryNumber = txtLaboratoryNumber->text();
    c.lastMenstrualPeriod = dpLMP->date();
    for (int i = 0; i < 3; ++i)
        c.cataract[i] = txtCataract[i]->text();
    for (int i = 0; i < 2; ++i)
        c.cataractExpiryDates[i] = dtpCataractExpiryDate[i]->date();
    c.filterCardNo = txtFilterCardNo->text();
    c.hearingRegistryCardNo = txtNHSRegCardNo->text();
    for (int i = 0; i < 6; ++i)
        c.hearingTicks[i] = chkNHST[i]->isChecked();

    claims::ClaimConsent& consent = in.consent;
    consent.dateSigned = dtpConsentDateSigned->date();
    // The time comes from a member of the window, not from a control as its neighbours do.
    consent.timeSigned = consentTimeSigned_;
    consent.relationship = selectedOf(optRepresentativeRel);
    consent.relationshipDescription = txtRelationshipDescription->text();
    consent.reason = selectedOf(optResonForSigning);
    consent.reasonDescription = txtReasonforSigning->text();
    consent.thumbmark = selectedOf(optThumbMark);
    consent.signedBy = selectedOf(OptConsentSB);
    consent.representativeName = txtConsentARName->text();

    for (int i = 0; i < 3; ++i) {
        in.paidBy[i] = optPaidBy[i]->isChecked();
        in.doctorPaidBy[i] = optDocPaidBy[i]->isChecked();
    }
    in.outsideDrugs = typedTotal(txtTotalDrugs);
    in.outsideLab = typedTotal(txtTotalLab);
    in.firstCaseCode = txtICDFirst->text();
    in.secondCaseCode = txtICDSecond->text();
    // Position matters: the first entry belongs with firstCaseCode and the second with
    // secondCaseCode.
    in.packageIds = {cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()};
    return in;
}

void frmEntryACR::cmdSave_Click() {
    saveAndClose();
}

}  // namespace entry
