/*
 * Puts a claim's stored confinement, outside purchases and consent into the window, along with the
 * patient's birthday, own member number and checker. The loaders set options and ticks before the
 * texts that depend on them, because the option handlers clear or choose other controls. What has
 * no control of its own, or is needed later as it was loaded, goes into members such as kept_,
 * consentTimeSigned_ and loadedOwnPin_. openedOn_ and opened_ must be filled before the loaders
 * that read them. LoadAPRInfo and LoadChecker report database errors themselves; the other loaders
 * pass them on to the caller.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "claims/ClaimCodes.h"
#include "claims/ClaimLoad.h"
#include "claims/EntryReads.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/modTemp_People.h"
#include "entry/frmEntryACR.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// The confinement information, the consent, the checker and the patient's own details.
namespace entry {

// The outside purchases are read on their own, so they are loaded even when no confinement is
// found.
void frmEntryACR::LoadConfinementInfo() {
    data::Db& db = data::connection();
    claims::ClaimConfinement c;
    const bool found = claims::loadConfinement(db, IdNum(), c);
    // A patient still confined has no disposition yet: none recorded shows none chosen.
    if (confinedShown_ && !(found && c.dispositionRecorded)) {
        // Qt does not let the checked button of an exclusive group be unchecked directly, so
        // exclusiveness is lifted for the change and then restored.
        for (QRadioButton* o : optDisposition) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    }
    if (found) {
        optReferred[c.referred ? 0 : 1]->setChecked(true);
        // A confined patient without a recorded disposition keeps the empty group from above; for
        // others the loaded value is chosen.
        if (!confinedShown_ || c.dispositionRecorded)
            optDisposition[c.disposition]->setChecked(true);
        optAccomodation[c.accommodation]->setChecked(true);
        for (int i = 0; i < 8; ++i)
            chkProcedure[i]->setChecked(c.procedureTicks[i]);
        for (int i = 0; i < 9; ++i)
            chkEssentialNBCare[i]->setChecked(c.essentialNewbornCare[i]);
        // A negative value means no choice is stored, and the group is left as it is.
        if (c.tbDots >= 0)
            optTBDots[c.tbDots]->setChecked(true);
        if (c.newbornCareChoice >= 0)
            optNewbornCP[c.newbornCareChoice]->setChecked(true);
        for (int i = 0; i < 3; ++i) {
            if (c.newbornCare[i])
                chkNewbornCP[i]->setChecked(true);
        }
        // Tick 8 waits until the newborn care boxes are set, so its stored value stands even if
        // their handlers touch it.
        chkProcedure[8]->setChecked(c.procedureTicks[8]);
        // The six ticks lie in threes, the right ear at 0 to 2 and the left at 3 to 5, so ear 1
        // with i 2 is box 5.
        for (int ear = 0; ear < 2; ++ear) {
            const bool tested = c.hearingTicks[ear * 3] || c.hearingTicks[ear * 3 + 1] ||
                                c.hearingTicks[ear * 3 + 2];
            for (int i = 0; i < 3; ++i) {
                QCheckBox* box = chkNHST[ear * 3 + i];
                // For an ear with a stored result only the ticked boxes are touched: with just
                // tick 4 stored, box 4 is enabled and ticked while 3 and 5 stay as they are. An
                // ear without one has all three enabled and unticked.
                if (!tested || c.hearingTicks[ear * 3 + i]) {
                    box->setEnabled(true);
                    box->setChecked(c.hearingTicks[ear * 3 + i]);
                }
            }
        }
        // These texts come after the options because optDisposition_Click empties them for any
        // disposition but 5; loaded earlier, they could be lost.
        txtReferringHCI->setText(c.referringHci);
        txtReferringHCIAddress->setText(c.referringHciAddress);
        txtReferralReason->setText(c.referralReason);
        // The dates follow their ticks for the same reason: unticking a procedure clears its text.
        for (int i = 0; i < 9; ++i)
            txtProcedures[i]->setText(c.procedureDates[i]);
        txtZBenefit->setText(c.zBenefit);
        for (int i = 0; i < 5; ++i)
            dpABPackage[i]->setDate(c.abPackageDates[i]);
        for (int i = 0; i < 4; ++i)
            dpMCPPackage[i]->setDate(c.mcpPackageDates[i]);
        dpLMP->setDate(c.lastMenstrualPeriod);
        txtLaboratoryNumber->setText(c.laboratoryNumber);
        txtFilterCardNo->setText(c.filterCardNo);
        for (int i = 0; i < 3; ++i)
            txtCataract[i]->setText(c.cataract[i]);
        for (int i = 0; i < 2; ++i)
            dtpCataractExpiryDate[i]->setDate(c.cataractExpiryDates[i]);
        // Set after optReferred, whose handler empties this box and the institution's name when
        // the patient is not referred.
        txtReferredIHCPAccreCode->setText(c.referredAccreditationCode);
        txtNTPCardNo->setText(c.ntpCardNo);
        txtNHSRegCardNo->setText(c.hearingRegistryCardNo);
        txtReferredHCIName->setText(c.referredHciName);
    }
    // A scratch input receives the purchases; just the four kept values and the fields shown below
    // are taken from it.
    claims::ClaimInput stored;
    if (claims::loadOutsidePurchases(db, IdNum(), stored)) {
        kept_.paidBy = stored.kept.paidBy;
        kept_.doctorPaidBy = stored.kept.doctorPaidBy;
        kept_.drugsOutside = stored.kept.drugsOutside;
        kept_.labOutside = stored.kept.labOutside;
        for (int i = 0; i < 3; ++i) {
            if (stored.paidBy[i])
                optPaidBy[i]->setChecked(true);
            if (stored.doctorPaidBy[i])
                optDocPaidBy[i]->setChecked(true);
        }
        txtTotalDrugs->setText(stored.outsideDrugs);
        txtTotalLab->setText(stored.outsideLab);
    }
}

void frmEntryACR::LoadAPRInfo() {
    try {
        claims::ClaimConsent c;
        const bool found = claims::loadConsent(data::connection(), IdNum(), c);
        // Set before the test so that a claim without a stored consent shows the opening day.
        dtpConsentDateSigned->setDate(openedOn_);
        if (!found)
            return;
        // An invalid date or the null date counts as not signed and also falls back to the opening
        // day.
        dtpConsentDateSigned->setDate(
            c.dateSigned.isValid() && c.dateSigned != ui::NullDate ? c.dateSigned : openedOn_);
        consentTimeSigned_ = c.timeSigned;
        // The relationship goes first because its handler picks a reason. With relationship 2 and
        // reason 1 stored, the handler selects reason 0 and the stored 1 then replaces it; the
        // other way round, the stored reason would be lost.
        if (c.relationship >= 0) {
            optRepresentativeRel[c.relationship]->setChecked(true);
            if (c.relationship == 4) {
                // Enabled here as well, since the handler does not run if the option was already
                // checked.
                txtRelationshipDescription->setEnabled(true);
                txtRelationshipDescription->setText(c.relationshipDescription);
            }
        }
        if (c.reason >= 0) {
            optResonForSigning[c.reason]->setChecked(true);
            if (c.reason == 1) {
                txtReasonforSigning->setEnabled(true);
                txtReasonforSigning->setText(c.reasonDescription);
            }
        }
        if (c.thumbmark >= 0)
            optThumbMark[c.thumbmark]->setChecked(true);
        if (c.signedBy >= 0)
            OptConsentSB[c.signedBy]->setChecked(true);
        txtConsentARName->setText(c.representativeName);
    } catch (const data::DbError& e) {
        // The error is shown and not passed on; controls filled before it keep their values.
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

}  // namespace entry

namespace entry {

void frmEntryACR::LoadPatientBirthday() {
    // The id comes from the patient box, so that box must be filled first. With no row or a null
    // birth date the date on show stays.
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetForm1PatientInfo"),
                                {patientPanel.txtPatInfo[0]->text().trimmed()});
    if (rs.recordCount() > 0 && !rs.isNull(QStringLiteral("BirthDate")))
        dpBDate5->setDate(rs.toDate(QStringLiteral("BirthDate")));
}

void frmEntryACR::LoadChecker() {
    try {
        const QString& checker = opened_.checker;
        const QString magenta = QStringLiteral("color: #ff00ff;");
        {
            // Unticking must not run the box's handler as if the user had clicked; the inner block
            // ends the silence right after.
            const QSignalBlocker quiet(chkChecker);
            chkChecker->setChecked(false);
        }
        // Either the tick box or the name is shown: a claim without a checker offers the box, one
        // with a checker names that user.
        if (checker.isEmpty()) {
            lblChecker->hide();
            chkChecker->setStyleSheet(magenta);
            chkChecker->setText(QStringLiteral("Set Me as the Checker"));
            chkChecker->show();
        } else {
            chkChecker->hide();
            lblChecker->setStyleSheet(magenta);
            lblChecker->setText(QStringLiteral("Checked By: ") + modTemp::GetUserName(checker));
            lblChecker->show();
        }
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

void frmEntryACR::LoadOwnPHICMemberNumber() {
    dtpConsentDateSigned->setDate(openedOn_);
    // An empty number leaves the box as it is.
    if (!opened_.patient.ownPin.isEmpty())
        patientPanel.txtPatInfo[10]->setText(opened_.patient.ownPin);
    // Read back from the box rather than from opened_, so it matches what is on show in both
    // cases.
    loadedOwnPin_ = patientPanel.txtPatInfo[10]->text();
}

}  // namespace entry
