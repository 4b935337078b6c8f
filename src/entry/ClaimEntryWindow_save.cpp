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
#include "claims/DoctorFeeCheck.h"
#include "data/DbError.h"
#include "data/FieldChecks.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/modTemp_People.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/SaveFailure.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "rights/SupervisorPass.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/DateBoxesAccept.h"
#include "ui/Messages.h"
#include "ui/values/Formats.h"

// Checking and saving the claim: the window's entries become a claim input, the claim core
// checks it and writes it in one transaction; the questions come before it.
// Checking and saving the claim through the claim core, with the steps of the window's era.
namespace entry {

namespace {

QString entryUserCode() {
    const auto& session = outside::components().objUserSession;
    return session ? session->EmployeeCode() : QString();
}

QString entryVersionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(DAVRELON_VERSION_MAJOR)
        .arg(DAVRELON_VERSION_MINOR)
        .arg(DAVRELON_VERSION_PATCH);
}

}  // namespace

claims::CellTexts ClaimEntryWindow::gridCellTexts(const outside::EntryGrid& grid) {
    claims::CellTexts cells;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.Cols(); ++c)
            row << grid.TextMatrix(r, c);
        cells.rows << row;
    }
    return cells;
}

void ClaimEntryWindow::fillSharedInput(claims::ClaimInput& in) {
    claims::ClaimPatient& p = in.patient;
    p.idNum = patientPanel.txtPatInfo[0]->text();
    p.hospNum = patientPanel.txtPatInfo[1]->text();
    p.lastName = patientPanel.txtPatInfo[2]->text();
    p.houseStreet = patientPanel.txtPatInfo[3]->text();
    p.barangay = patientPanel.txtPatInfo[4]->text();
    p.zipCode = patientPanel.txtPatInfo[5]->text();
    p.age = patientPanel.txtPatInfo[7]->text();
    p.firstName = patientPanel.txtPatInfo[8]->text();
    p.middleName = patientPanel.txtPatInfo[9]->text();
    p.admissionDate = patientPanel.dtpAdm->date();
    p.admissionTime = patientPanel.dpAdmTime->time();
    // Boxes left showing a confined patient's present moment give no discharge.
    p.dischargeDate = stillConfined() ? ui::NullDate : patientPanel.dtpDcr->date();
    p.dischargeTime = patientPanel.dpDcrTime->time();
    p.dischargeTimeOfDate = dischargeTimeOfDate_;
    p.relationship = GetRelationship();
    p.relationshipChosen = selectedOf(patientPanel.optRel) >= 0;
    p.condition = GetCondition();
    p.caseType = GetCase();
    p.ptb = GetPTB();
    p.sex = GetSex();
    p.days = patientPanel.txtDays->text();

    claims::ClaimMemberInput& m = in.member;
    m.memberNumber = memberTab.txtMemNumber->text();
    m.memberTypeIndex = patientPanel.cmbType->currentIndex();
    m.memberTypeName = patientPanel.cmbType->currentText();
    m.lastName = memberTab.txtMember[0]->text();
    m.houseStreet = memberTab.txtMember[1]->text();
    m.barangay = memberTab.txtMember[2]->text();
    m.zipCode = memberTab.txtMember[3]->text();
    m.employerName = memberTab.txtMember[5]->text();
    m.employerAddress = memberTab.txtMember[6]->text();
    m.firstName = memberTab.txtMember[7]->text();
    m.middleName = memberTab.txtMember[8]->text();
    m.birthDate = memberTab.dtpBday->date();
    m.employerNumber = memberTab.txtEmplrNumber->text();
    if (memberTab.optOptions[0]->isChecked())
        m.category = claims::TransCategory::Employed;
    else if (memberTab.optOptions[1]->isChecked())
        m.category = claims::TransCategory::Pensioner;

    in.checker = LoadCF2ClaimProcessor(patientPanel.txtPatInfo[0]->text());
    in.admittingTypeCode = memberTab.txtMedCode->text();
    in.admittingTypeDescription = memberTab.txtMedDescription->text();
    in.admittingDiagnosis = diagnosisTab.txtAdmDx->text();
    in.diagnoses = gridCellTexts(*diagnosisTab.geDx);
    in.charges = gridCellTexts(*chargesTab.geCharges);
    in.doctors = gridCellTexts(*doctorsTab.geDoctors);
    in.cashMedicines = patientPanel.chkCashMeds->isChecked();
    in.illnessCode = diagnosisTab.txtIllnessCode->text();
    in.rvs = diagnosisTab.txtRVS->text();
    in.footer = chargesTab.txtFooter->text();
    in.stored = claimStored_;
    in.kept = kept_;
    in.payToDoctor = doctorsTab.optDC[0]->isChecked();
    in.payService = doctorsTab.optPS[0]->isChecked();
}

// The employee code of the claim's Claim Form 2 checker, "" when none is recorded.
QString ClaimEntryWindow::LoadCF2ClaimProcessor(const QString& strIdNum) {
    return claims::loadClaimChecker(data::connection(), strIdNum);
}

// The confinement days must be there; with editable days they must be whole.
bool ClaimEntryWindow::RefreshDays() {
    blnEntriesComplete = true;
    strMissingEntry.clear();
    txtDays_Change();
    if (blnEntriesComplete &&
        !claims::confinementDaysComplete(patientPanel.txtDays->text(),
                                         state::settings().blnAllowEditPatientDays)) {
        blnEntriesComplete = false;
        strMissingEntry = QStringLiteral("(Confinement Days)");
        setRed(patientPanel.Frame3, true);
        setRed(patientPanel.lblDays, true);
    }
    return blnEntriesComplete;
}

claims::EntryRules ClaimEntryWindow::hospitalRules() const {
    const state::Settings& g = state::settings();
    const state::SiteProfile& site = state::site();
    claims::EntryRules rules = claims::withStepsOf({}, claims::rulesOf(era()));
    rules.allowCashMeds = g.blnAllowCashMeds;
    rules.allowEditPatientDays = g.blnAllowEditPatientDays;
    rules.dischargeTimeKeptForInPatients = site.dischargeTimeKeptForInPatients;
    rules.qualityObjectiveOnSave = site.tracksQualityObjective;
    rules.transmittalCategoryOnSave = site.claimKeepsTransmittalCategory;
    return rules;
}

claims::EntryRules ClaimEntryWindow::entryRules() const {
    claims::EntryRules rules = hospitalRules();
    rules.employeeCode = entryUserCode();
    if (rules.qualityObjectiveOnSave)
        rules.employeeName = modTemp::GetUserName(rules.employeeCode);
    rules.programVersion = entryVersionText();
    return rules;
}

// Shows the first refusal of the entries (read once editsAccepted kept every edit), its label in
// red, else of the values or the doctors' fee rule (the save's own words); true when there is
// one.
bool ClaimEntryWindow::refused(const claims::ClaimInput& input, claims::SavePurpose purpose) {
    const QList<claims::Refusal> refusals = claims::checkClaim(input, entryRules(), purpose);
    if (refusals.isEmpty()) {
        // The values as the save weighs them (a discharge before the admission, a fee that is no
        // fee), then the doctors' fee rule: refused before any supervisor is asked.
        QString refusal =
            claims::claimValueRefusal(input, entryRules(), data::connection().serverNow().date());
        if (refusal.isEmpty())
            refusal = claims::claimDoctorsRefusal(data::connection(), input,
                                                  claims::rulesOf(era()).doctorGrid);
        if (refusal.isEmpty())
            return false;
        ui::MsgBox(refusal);
        return true;
    }
    const claims::Refusal& refusal = refusals.first();
    using claims::ClaimField;
    if (refusal.field == ClaimField::ConfinementDays) {
        RefreshDays();
        ui::MsgBox(refusal.message, ui::vbInformation, QStringLiteral("MESSAGE"));
        return true;
    }
    QWidget* label = nullptr;
    switch (refusal.field) {
        case ClaimField::AdmittingType:
            label = memberTab.Frame1;
            break;
        case ClaimField::ReferredAccreditation:
            label = findChild<QLabel*>(QStringLiteral("Label20"));
            break;
        case ClaimField::ReferringHci:
            label = findChild<QLabel*>(QStringLiteral("lblMember(4)"));
            break;
        case ClaimField::ReferringHciAddress:
            label = findChild<QLabel*>(QStringLiteral("lblMember(9)"));
            break;
        case ClaimField::ReferralReason:
            label = findChild<QLabel*>(QStringLiteral("lblMember(10)"));
            break;
        case ClaimField::PatientSex:
            label = patientPanel.fraPatSex;
            break;
        case ClaimField::Relationship:
            label = findChild<QGroupBox*>(QStringLiteral("fraRelationship"));
            break;
        case ClaimField::MemberNumber:
            label = memberTab.lblMemNum;
            break;
        case ClaimField::FinalDiagnosis:
            label = findChild<QGroupBox*>(QStringLiteral("fraDx(0)"));
            break;
        case ClaimField::NtpCardNo:
            label = findChild<QLabel*>(QStringLiteral("Label21"));
            break;
        default:
            break;
    }
    setRed(label, true);
    ui::MsgBox(refusal.message);
    return true;
}

// The print's checks, then the supervisor's pass; true when the print may write.
bool ClaimEntryWindow::readyToPrint(const claims::ClaimInput& input) {
    if (refused(input, claims::SavePurpose::Print))
        return false;
    if (!claims::rulesOf(era()).claimSaveIsGuarded)
        return true;
    return rights::supervisorPasses(QStringLiteral("print Claim Form 2"),
                                    QStringLiteral("Print CF2"), IdNum());
}

// The save's checks, then the supervisor's pass: a claim the checks refuse asks no supervisor.
bool ClaimEntryWindow::readyToSave(const claims::ClaimInput& input, const QString& remarks) {
    if (refused(input, claims::SavePurpose::Save))
        return false;
    if (!claims::rulesOf(era()).claimSaveIsGuarded)
        return true;
    return rights::supervisorPasses(QStringLiteral("save Claim Form 2"), remarks, IdNum());
}

// The whole claim in one transaction, for the save and for the print alike; a failure leaves
// the database as it was and the window open with the clerk's entries.
bool ClaimEntryWindow::writeClaim(const claims::ClaimInput& input,
                                  const claims::SaveRequest& request) {
    commandBar.lblStatus->setText(QStringLiteral("Saving Entries..."));
    outside::ClaimRecord& record = state::ensure(outside::components().objClaimRecord);
    claims::SaveOutcome outcome;
    claims::SaveRequest versioned = request;
    versioned.opened = data::rowVersions::Opened{IdNum(), openedVersion_};
    versioned.openedDoctors = data::rowVersions::Opened{IdNum(), openedDoctorsVersion_};
    try {
        outcome = claims::saveClaim(data::connection(), entryRules(), input, record, versioned);
    } catch (const std::exception& e) {
        // Nothing was written (a value no claim keeps, another workstation's save since the
        // claim was opened, a failure) and the entries stay on screen.
        commandBar.lblStatus->clear();
        ui::showSaveFailure(e);
        // The claim record is read again so that it holds what is stored, not the failed copy.
        record.Load(IdNum());
        return false;
    }
    ++openedVersion_;
    ++openedDoctorsVersion_;
    commandBar.lblStatus->clear();
    if (!outcome.notStored.isEmpty())
        ui::MsgBox(QStringLiteral("Saved, but not stored: ") +
                   outcome.notStored.join(QStringLiteral("; ")) + QStringLiteral("."));
    return true;
}

// Every edit in progress of the window's boxes and grids checked and kept, before the entries
// are read: a text refused is said, the caret left in it.
bool ClaimEntryWindow::editsAccepted() {
    return ui::amountBoxesAccept(this) && ui::dateBoxesAccept(this) &&
           outside::gridEditsAccepted(this);
}

void ClaimEntryWindow::saveAndClose() {
    if (!editsAccepted())
        return;
    const claims::ClaimInput input = claimInput();
    if (!readyToSave(input, QStringLiteral("Save CF2")))
        return;
    if (!writeClaim(input, {}))
        return;
    blnSaved = true;
    QDialog::accept();
}

}  // namespace entry
