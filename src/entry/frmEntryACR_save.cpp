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

QString userCode() {
    const auto& session = outside::components().objUserSession;
    return session ? session->EmployeeCode() : QString();
}

QString versionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(DAVRELON_VERSION_MAJOR)
        .arg(DAVRELON_VERSION_MINOR)
        .arg(DAVRELON_VERSION_PATCH);
}

claims::CellTexts cellTexts(const outside::EntryGrid& grid) {
    claims::CellTexts cells;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.Cols(); ++c)
            row << grid.TextMatrix(r, c);
        cells.rows << row;
    }
    return cells;
}

// An outside-purchase total left empty shows 0, as it is saved.
QString typedTotal(QLineEdit* box) {
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    return box->text();
}

}  // namespace

// The employee code of the claim's Claim Form 2 checker, "" when none is recorded.
QString frmEntryACR::LoadCF2ClaimProcessor(const QString& strIdNum) {
    return claims::loadClaimChecker(data::connection(), strIdNum);
}

// The confinement days must be there; with editable days they must be whole.
bool frmEntryACR::RefreshDays() {
    blnEntriesComplete = true;
    strMissingEntry.clear();
    txtDays_Change();
    if (blnEntriesComplete && !claims::confinementDaysComplete(
                                  txtDays->text(), state::settings().blnAllowEditPatientDays)) {
        blnEntriesComplete = false;
        strMissingEntry = QStringLiteral("(Confinement Days)");
        setRed(Frame3, true);
        setRed(lblDays, true);
    }
    return blnEntriesComplete;
}

claims::ClaimInput frmEntryACR::claimInput() {
    claims::ClaimInput in;
    claims::ClaimPatient& p = in.patient;
    p.idNum = txtPatInfo[0]->text();
    p.hospNum = txtPatInfo[1]->text();
    p.lastName = txtPatInfo[2]->text();
    p.houseStreet = txtPatInfo[3]->text();
    p.barangay = txtPatInfo[4]->text();
    p.zipCode = txtPatInfo[5]->text();
    p.age = txtPatInfo[7]->text();
    p.firstName = txtPatInfo[8]->text();
    p.middleName = txtPatInfo[9]->text();
    p.ownPin = txtPatInfo[10]->text();
    p.loadedOwnPin = loadedOwnPin_;
    p.admissionDate = dtpAdm->date();
    p.admissionTime = dpAdmTime->time();
    p.dischargeDate = dtpDcr->date();
    p.dischargeTime = dpDcrTime->time();
    p.relationship = GetRelationship();
    p.condition = GetCondition();
    p.caseType = GetCase();
    p.ptb = GetPTB();
    p.sex = GetSex();
    p.days = txtDays->text();

    claims::ClaimMemberInput& m = in.member;
    m.memberNumber = txtMemNumber->text();
    m.memberTypeIndex = cmbType->currentIndex();
    m.memberTypeName = cmbType->currentText();
    m.lastName = txtMember[0]->text();
    m.houseStreet = txtMember[1]->text();
    m.barangay = txtMember[2]->text();
    m.zipCode = txtMember[3]->text();
    m.employerName = txtMember[5]->text();
    m.employerAddress = txtMember[6]->text();
    m.firstName = txtMember[7]->text();
    m.middleName = txtMember[8]->text();
    m.birthDate = dtpBday->date();
    m.male = optPat[0]->isChecked();
    m.employerNumber = txtEmplrNumber->text();
    using claims::TransCategory;
    const std::pair<QRadioButton*, TransCategory> categories[] = {
        {optOptions[0], TransCategory::Employed},
        {optOptions[1], TransCategory::Pensioner},
        {OptNHTS, TransCategory::Nhts},
        {Opt4PS, TransCategory::FourPs},
        {OptPOC, TransCategory::Poc},
        {OptLGU, TransCategory::Lgu}};
    for (const auto& [option, category] : categories) {
        if (option->isChecked()) {
            m.category = category;
            break;
        }
    }

    claims::ClaimConfinement& c = in.confinement;
    c.referred = optReferred[0]->isChecked();
    c.notReferred = optReferred[1]->isChecked();
    c.referringHci = txtReferringHCI->text();
    c.referringHciAddress = txtReferringHCIAddress->text();
    c.referralReason = txtReferralReason->text();
    c.referredHciName = txtReferredHCIName->text();
    c.referredAccreditationCode = txtReferredIHCPAccreCode->text();
    for (int i = 5; i >= 0; --i) {
        if (optDisposition[i]->isChecked())
            c.disposition = i;
    }
    c.accommodation = optAccomodation[0]->isChecked() ? 0 : 1;
    for (int i = 0; i < 9; ++i) {
        c.procedureTicks[i] = chkProcedure[i]->isChecked();
        c.procedureDates[i] = txtProcedures[i]->text();
        c.essentialNewbornCare[i] = chkEssentialNBCare[i]->isChecked();
    }
    c.zBenefit = txtZBenefit->text();
    for (std::size_t i = 0; i < dpABPackage.size(); ++i)
        c.abPackageDates[i] = dpABPackage[i]->date();
    for (std::size_t i = 0; i < dpMCPPackage.size(); ++i)
        c.mcpPackageDates[i] = dpMCPPackage[i]->date();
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
    consent.relationship = selectedOf(optRepresentativeRel);
    consent.relationshipDescription = txtRelationshipDescription->text();
    consent.reason = selectedOf(optResonForSigning);
    consent.reasonDescription = txtReasonforSigning->text();
    consent.thumbmark = selectedOf(optThumbMark);
    consent.signedBy = selectedOf(OptConsentSB);
    consent.representativeName = txtConsentARName->text();

    in.checker = LoadCF2ClaimProcessor(txtPatInfo[0]->text());
    in.admittingTypeCode = txtMedCode->text();
    in.admittingTypeDescription = txtMedDescription->text();
    in.admittingDiagnosis = txtAdmDx->text();
    in.diagnoses = cellTexts(*geDx);
    in.charges = cellTexts(*geCharges);
    in.doctors = cellTexts(*geDoctors);
    for (int i = 0; i < 3; ++i) {
        in.paidBy[i] = optPaidBy[i]->isChecked();
        in.doctorPaidBy[i] = optDocPaidBy[i]->isChecked();
    }
    in.outsideDrugs = typedTotal(txtTotalDrugs);
    in.outsideLab = typedTotal(txtTotalLab);
    in.cashMedicines = chkCashMeds->isChecked();
    in.illnessCode = txtIllnessCode->text();
    in.rvs = txtRVS->text();
    in.firstCaseCode = txtICDFirst->text();
    in.secondCaseCode = txtICDSecond->text();
    in.footer = txtFooter->text();
    in.packageIds = {cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()};
    in.payToDoctor = optDC[0]->isChecked();
    in.payService = optPS[0]->isChecked();
    return in;
}

claims::EntryRules frmEntryACR::hospitalRules() const {
    const state::Settings& g = state::settings();
    const state::SiteProfile& site = state::site();
    claims::EntryRules rules = claims::withStepsOf({}, claims::rulesOf(claims::Era::CaseRate));
    rules.allowCashMeds = g.blnAllowCashMeds;
    rules.allowEditPatientDays = g.blnAllowEditPatientDays;
    rules.dischargeTimeKeptForInPatients = site.dischargeTimeKeptForInPatients;
    rules.qualityObjectiveOnSave = site.tracksQualityObjective;
    rules.transmittalCategoryOnSave = site.claimKeepsTransmittalCategory;
    return rules;
}

claims::EntryRules frmEntryACR::entryRules() const {
    claims::EntryRules rules = hospitalRules();
    rules.employeeCode = userCode();
    if (rules.qualityObjectiveOnSave)
        rules.employeeName = modTemp::GetUserName(rules.employeeCode);
    rules.programVersion = versionText();
    return rules;
}

// Shows the first refusal of the entries, its label in red; true when there is one.
bool frmEntryACR::refused(const claims::ClaimInput& input, claims::SavePurpose purpose) {
    const QList<claims::Refusal> refusals = claims::checkClaim(input, entryRules(), purpose);
    if (refusals.isEmpty())
        return false;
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
            label = Frame1;
            break;
        case ClaimField::ReferredAccreditation:
            label = findChild<QLabel*>(QStringLiteral("Label20"));
            break;
        case ClaimField::ReferringHci:
            label = lblMember[4];
            break;
        case ClaimField::ReferringHciAddress:
            label = lblMember[9];
            break;
        case ClaimField::ReferralReason:
            label = lblMember[10];
            break;
        case ClaimField::MemberNumber:
            label = lblMemNum;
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
bool frmEntryACR::readyToPrint(const claims::ClaimInput& input) {
    if (refused(input, claims::SavePurpose::Print))
        return false;
    return rights::supervisorPasses(QStringLiteral("print Claim Form 2"),
                                    QStringLiteral("Print CF2"), IdNum());
}

// The save's checks, then the supervisor's pass: a claim the checks refuse asks no supervisor.
bool frmEntryACR::readyToSave(const claims::ClaimInput& input, const QString& remarks) {
    if (refused(input, claims::SavePurpose::Save))
        return false;
    return rights::supervisorPasses(QStringLiteral("save Claim Form 2"), remarks, IdNum());
}

// The whole claim in one transaction, for the save and for the print alike; a failure leaves
// the database as it was and the window open with the clerk's entries.
bool frmEntryACR::writeClaim(const claims::ClaimInput& input, const claims::SaveRequest& request) {
    lblStatus->setText(QStringLiteral("Saving Entries..."));
    outside::ClaimRecord& record = state::ensure(outside::components().objClaimRecord);
    claims::SaveOutcome outcome;
    claims::SaveRequest versioned = request;
    versioned.opened = data::rowVersions::Opened{IdNum(), openedVersion_};
    try {
        outcome = claims::saveClaim(data::connection(), entryRules(), input, record, versioned);
    } catch (const data::RowChanged& e) {
        // Another workstation saved the claim since it was opened: nothing was written and the
        // entries stay on screen.
        lblStatus->clear();
        ui::MsgBox(e.description(), ui::vbExclamation);
        record.Load(IdNum());
        return false;
    } catch (const std::exception& e) {
        lblStatus->clear();
        const auto* dbError = dynamic_cast<const data::DbError*>(&e);
        ui::MsgBox(QStringLiteral("Unable to save. Please check ") +
                       (dbError ? dbError->description() : QString::fromUtf8(e.what())) +
                       QStringLiteral("!"),
                   ui::vbCritical);
        // The claim record is read again so that it holds what is stored, not the failed copy.
        record.Load(IdNum());
        return false;
    }
    ++openedVersion_;
    lblStatus->clear();
    if (!outcome.notStored.isEmpty())
        ui::MsgBox(QStringLiteral("Saved, but not stored: ") +
                   outcome.notStored.join(QStringLiteral("; ")) + QStringLiteral("."));
    return true;
}

void frmEntryACR::cmdSave_Click() {
    const claims::ClaimInput input = claimInput();
    if (!readyToSave(input, QStringLiteral("Save CF2")))
        return;
    if (!writeClaim(input, {}))
        return;
    blnSaved = true;
    QDialog::accept();
}

}  // namespace entry
