// Claim Form 1: the checks before saving, the attending doctor's accreditation, the save in one
// transaction, the eClaims member check after it, the relationship options and the calculator.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "claims/ClaimCodes.h"
#include "claims/Form1Rules.h"
#include "claims/Form1Save.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/mdlMembers_People.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_People.h"
#include "data/widgets/SaveFailure.h"
#include "members/frmForm1Entry.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/EClaimsGateway.h"
#include "outside/PatientStore.h"
#include "rights/SupervisorPass.h"
#include "state/AppVersion.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Calculator.h"
#include "ui/DateBoxesAccept.h"
#include "ui/EditEnd.h"
#include "ui/Messages.h"

namespace members {

namespace {

void colourForm1Label(QLabel* label, bool red) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    label->setPalette(p);
}

}  // namespace

// Save: the other-hospital editor's text kept, the entry checks, then the save; the window closes,
// or passes the member to the eClaims check, only after a save that completed.
void frmForm1Entry::cmdCheckMDR_Click() {
    // What an other-hospital editor holds is kept as its Enter keeps it; a refused text stays.
    if (!ui::cellEditsCommitted(this) || !ui::dateBoxesAccept(this) || !entryChecksPass()) {
        return;
    }
    if (!SaveForm1()) {
        return;
    }
    // Without this setting the window closes right after the save and the eClaims check is not
    // run.
    if (!state::hospital().blnActivatePhase1) {
        close();
        return;
    }
    checkMemberWithEClaims();
}

// The relationship is settled first, since its code is needed for the comparison with the recorded
// one; the doctor comes last. The first failure shows its message and stops the save.
bool frmForm1Entry::entryChecksPass() {
    const QString hospNum = txtPatInfo[1]->text().trimmed();
    const QString member = txtMemNumber->text().trimmed();
    const int option = selectedRelationship();
    if (option < 0) {
        colourForm1Label(lblRelationship, true);
        ui::MsgBox(data::requiredRefusal(QStringLiteral("Relationship"), QString()), ui::vbOKOnly);
        return false;
    }
    // Takes back the red that an earlier refusal may have left on the label.
    colourForm1Label(lblRelationship, false);
    try {
        const QString recorded = mdlMembers::GetPreviousPHICRelationship(hospNum, member);
        // A difference from the recorded relationship does not forbid the save; the clerk is told
        // of it and has to answer Yes to go on.
        if (claims::form1::relationshipNeedsConfirmation(recorded,
                                                         claims::relationshipCode(option))) {
            ui::MsgBox(QStringLiteral("Double check the Patient's relationship to the Member, "
                                      "it's not the same with the previous data."),
                       ui::vbOKOnly);
            if (ui::MsgBox(QStringLiteral("Do you want to proceed?"), ui::vbYesNo,
                           QStringLiteral("WARNING")) != ui::vbYes) {
                ui::MsgBox(QStringLiteral("Please verify and make adjustments."), ui::vbOKOnly);
                return false;
            }
        }
    } catch (const std::exception& e) {
        showError(e);
        // If the recorded relationship cannot be read the save is refused, as the comparison could
        // not be made.
        return false;
    }
    if (txtAttdngDr->text().isEmpty()) {
        // Where the doctor's boxes are hidden the form needs no doctor.
        if (!state::settings().blnEnablePFPHICValidCF1) {
            return true;
        }
        txtAttdngDrCode->setFocus();
        colourForm1Label(lblAttdngDoc, true);
        ui::MsgBox(QStringLiteral("Attending Doctor is a required field! Please fill out to "
                                  "proceed."),
                   ui::vbOKOnly);
        return false;
    }
    return true;
}

// Gathers the boxes into one value for both form1Refusal and saveForm1, so what is checked is what
// is saved. The user name is not set here; SaveForm1 adds it after the checks.
claims::form1::Form1Input frmForm1Entry::form1Input() const {
    claims::form1::Form1Input in;
    in.idNum = txtPatInfo[0]->text();
    in.hospNum = txtPatInfo[1]->text().trimmed();
    in.memberNumber = txtMemNumber->text().trimmed();
    // Only the patient's PIN loses its dashes here; the member number is taken as it stands in its
    // box, apart from outer spaces.
    in.patientPin = QString(txtPxPIN->text()).remove(QLatin1Char('-'));
    in.memberType = claims::form1::memberTypeCode(cmbType->currentIndex());
    in.lastName = txtMember[12]->text().trimmed();
    in.firstName = txtMember[5]->text().trimmed();
    in.middleName = txtMember[8]->text().trimmed();
    in.street = txtMember[11]->text().trimmed();
    in.barangay = txtMember[10]->text().trimmed();
    in.zipCode = txtMember[9]->text().trimmed();
    in.birthDate = dtpBday->date();
    // Neither button is checked after optRelative_Click has cleared them, and the sex is then
    // passed as an empty text.
    in.sex = optPat[0]->isChecked()   ? QStringLiteral("M")
             : optPat[1]->isChecked() ? QStringLiteral("F")
                                      : QString();
    in.employerNumber = txtEmplrNumber->text().trimmed();
    in.employerName = txtMember[14]->text().trimmed();
    in.employerAddress = txtMember[13]->text().trimmed();
    in.relationship = claims::relationshipCode(selectedRelationship());
    in.relationshipChosen = selectedRelationship() >= 0;
    in.doctorCode = txtAttdngDrCode->text().trimmed();
    in.receivedDate = dtpReceived->date();
    // The validity dates count only while their frame is enabled. Otherwise they keep their
    // initial values, whatever the date boxes show.
    if (fraOWWAIndigent->isEnabled()) {
        in.validFrom = dtpFrom->date();
        in.validTo = dtpTo->date();
    }
    in.otherHospitals = otherHospitalRows();
    in.employeeCode = data::employeeCode();
    in.version = state::appVersionText();
    in.recordsQualityObjective = state::site().tracksQualityObjective;
    // The version known to this window goes along with the save, and SaveForm1 replaces it with
    // the one the save returns.
    in.openedVersion = openedVersion_;
    return in;
}

// The form checked first (the clerk is told which field to mend, and the supervisor is asked
// only for a form that can be saved, once); then everything is written in one transaction.
// False when nothing was saved.
bool frmForm1Entry::SaveForm1() {
    claims::form1::Form1Input in = form1Input();
    const QString refusal = claims::form1::form1Refusal(in, QDate::currentDate());
    if (!refusal.isEmpty()) {
        // Of the refusals, only a missing member number also moves the focus to its box.
        if (in.memberNumber.isEmpty()) {
            txtMemNumber->setFocus();
        }
        ui::MsgBox(refusal, ui::vbOKOnly);
        return false;
    }
    if (!rights::supervisorPasses(QStringLiteral("save Claim Form 1"),
                                  QStringLiteral("Save Form 1"))) {
        return false;
    }
    try {
        // Looked up inside the try and before the write, so a failure here is reported as a save
        // failure with nothing written.
        in.userName = modTemp::GetUserName(in.employeeCode);
        // The returned version is kept for a further save from the same window. If the save
        // throws, the assignment does not happen and the old version remains.
        openedVersion_ = claims::form1::saveForm1(data::connection(), in);
    } catch (const std::exception& e) {
        ui::showSaveFailure(e);
        return false;
    }
    return true;
}

// Runs only after the form has been saved, so an error here is shown but takes nothing back. The
// gateway gets its user, member and hospital details first, and CheckMember comes last because it
// works with them.
void frmForm1Entry::checkMemberWithEClaims() {
    try {
        outside::EClaimsGateway& gateway = outside::eClaimsGateway();
        gateway.setUserContext(outside::components().objUserSession.get());
        gateway.Prepare();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fraWait->show();
        // Lets the wait frame be painted before the calls that follow occupy this thread.
        QApplication::processEvents();
        const QString entered =
            claims::form1::replaceString(txtMemNumber->text().trimmed(), QStringLiteral("/"), {});
        // The gateway gets the number in two forms, the text with its dashes and the PIN without
        // them: "12-345-6" and "123456".
        gateway.setMemberPINText(entered);
        gateway.setMemberPIN(QString(entered).remove(QLatin1Char('-')));
        gateway.setHospitalCode(state::hospital().strHospitalCode);
        gateway.setHospitalName(
            state::ensure(outside::components().objClaimRecord).HospitalHeader().HospitalName());
        gateway.setTotalActualCharges(ui::Money());
        gateway.setTotalClaimAmount(ui::Money());
        gateway.setRequestKind(0);
        gateway.CheckMember(txtPatInfo[0]->text().trimmed());
    } catch (const std::exception& e) {
        showError(e);
    }
    // Placed after the catch so that it runs on success and on error alike; otherwise a failed
    // check would leave the wait frame and the wait cursor up.
    fraWait->hide();
    cmdCheckMDR->setEnabled(true);
    colourForm1Label(lblAttdngDoc, false);
    QApplication::restoreOverrideCursor();
}

// Collects the visit's date, the doctor in the boxes and the accreditation texts, and leaves the
// judgement to checkAccreditation. Only its answer touches the screen, through the save button,
// the label and a message.
void frmForm1Entry::checkDoctorPHICAccreExpiryDate() {
    try {
        claims::form1::AccreditationInput in;
        const QString id = txtPatInfo[0]->text().trimmed();
        outside::PatientStore& patients = state::ensure(outside::components().objPatientStore);
        const bool inPatient = data::lookup::isInPatient(id);
        outside::PatientVisit& visit =
            inPatient ? patients.clsAdmission() : patients.clsOutPatient();
        // An in-patient's visit is opened as an admission, another's as an out-patient visit. If
        // it does not open, the admission fields keep their initial values.
        const bool opened = inPatient ? visit.OpenAdmission(id) : visit.OpenOutPatient(id);
        if (opened) {
            const QDateTime admitted = visit.AdmissionDate();
            // A date counts only when it is valid and later than kZeroDate; one equal to it is
            // treated as no date.
            in.admission = admitted.isValid() && admitted.date() > claims::form1::kZeroDate
                               ? claims::form1::AdmissionFound::Dated
                               : claims::form1::AdmissionFound::NoDate;
            in.admissionDate = admitted.date();
        }
        in.doctorCode = txtAttdngDrCode->text();
        in.doctorName = txtAttdngDr->text();
        in.expiryText = mdlMembers::GetDoctorPHICExpiryDate(in.doctorCode);
        in.validFromText = mdlMembers::GetDoctorPHICValidFrom(in.doctorCode);
        in.daysToPromptText = mdlMembers::GetDaysToPromptPFExpiry();
        in.today = QDate::currentDate();
        const claims::form1::AccreditationResult r = claims::form1::checkAccreditation(in);
        // saveEnabled may hold no value, and then the button and label stay as they are. With a
        // value, the label is red exactly when saving is disabled.
        if (r.saveEnabled) {
            cmdCheckMDR->setEnabled(*r.saveEnabled);
            colourForm1Label(lblAttdngDoc, !*r.saveEnabled);
        }
        if (!r.message.isEmpty()) {
            if (r.warning) {
                ui::MsgBox(r.message, ui::vbExclamation, QStringLiteral("REMINDERS!!"));
            } else {
                ui::MsgBox(r.message, ui::vbInformation);
            }
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

// Does nothing once a member number is entered, so changing the relationship cannot wipe a member
// already looked up. Option 0 fills the member from the patient; another option empties the name,
// address, sex and birth date for typing.
void frmForm1Entry::optRelative_Click(int index) {
    if (!txtMemNumber->text().isEmpty()) {
        return;
    }
    try {
        if (index == 0) {
            LoadPatientAsMember();
            return;
        }
        for (int i : {12, 5, 8, 11, 10, 9}) {
            txtMember[i]->clear();
        }
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while both are cleared and then restored.
        sexGroup->setExclusive(false);
        optPat[0]->setChecked(false);
        optPat[1]->setChecked(false);
        sexGroup->setExclusive(true);
        // A date box always holds some date, so this fixed one takes the place of a cleared value.
        dtpBday->setDate(QDate(1900, 1, 1));
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmForm1Entry::cmdCal_Click() {
    ui::startCalculator();
}

}  // namespace members
