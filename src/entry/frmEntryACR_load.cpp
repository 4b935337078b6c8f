#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimeEdit>

#include "claims/ClaimCodes.h"
#include "claims/ClaimLoad.h"
#include "claims/DiagnosisRowCheck.h"
#include "claims/DoctorRules.h"
#include "claims/EntryReads.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_People.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/ReportedLookups.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/EntryGrid.h"
#include "state/Globals.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// The opening of the case-rate entry window and the loading of the claim.
namespace entry {

namespace {

// The window opens at the top of its screen, centred across it.
void placeTopCentred(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    window.move(area.x() + (area.width() - window.width()) / 2, area.y());
}

}  // namespace

void frmEntryACR::EnablePatientFields(bool on) {
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10})
        txtPatInfo[i]->setEnabled(on);
    if (auto* zip = findChild<QPushButton*>(QStringLiteral("cmdFindZip")))
        zip->setEnabled(on);
    fraPatSex->setEnabled(on);
    dpBDate5->setEnabled(on);
}

void frmEntryACR::EnableMemberFields(bool on) {
    txtMemNumber->setEnabled(on);
    txtBday->setEnabled(on);
    optPat[0]->setEnabled(on);
    optPat[1]->setEnabled(on);
    for (int i : {0, 1, 2, 3, 4, 7, 8})
        txtMember[i]->setEnabled(on);
    if (auto* zip = findChild<QPushButton*>(QStringLiteral("cmdMemFindZip")))
        zip->setEnabled(on);
    dtpBday->setEnabled(on);
}

void frmEntryACR::buildDiagnosisGrid() {
    geDx->setCols(10);
    geDx->setRows(30);
    geDx->setFixedRows(1);
    geDx->setFixedCols(1);
    geDx->setFormatString(QStringLiteral(
        "<No. |<Final Diagnosis |<ICD-10 Code |<RVS Code |<Related Procedures |<Date of Operation "
        "|<Left |<Right |<Both |<None"));
    const int widths[] = {500, 8000, 1500, 1500, 5000, 2000, 700, 700, 700, 700};
    for (int c = 0; c < 10; ++c)
        geDx->setColWidth(c, widths[c]);
    for (int r = 1; r <= 25; ++r)
        geDx->setTextMatrix(r, 0, QString::number(r));
    for (int c = 1; c <= 5; ++c)
        geDx->setTextMatrix(geDx->Row(), c, QString());
    geDx->SetColumnKind(5, 0);
    for (int c = 6; c <= 9; ++c)
        geDx->SetColumnLocked(c, true);
    geDx->SetColumnMaxLength(1, 250);
    geDx->SetColumnKind(1, 0);
    geDx->setRowHeight(0, 350);
}

void frmEntryACR::buildChargesGrid() {
    geCharges->setCols(4);
    geCharges->setRows(7);
    geCharges->setFixedRows(1);
    geCharges->setFixedCols(1);
    geCharges->setFormatString(
        QStringLiteral("<Category |>Actual Charges|>Hospital Claim|>Patient Claim"));
    const char* captions[] = {"a. Room and Board", "b. Drugs & Medicines", "c. Xray/Lab/Others",
                              "d. O.R. Fee",
                              "e. Meds bought & Lab performed outside hosp. during conf'nt"};
    for (int r = 1; r <= 5; ++r)
        geCharges->setTextMatrix(r, 0, QLatin1String(captions[r - 1]));
    const int before = geCharges->ColWidth(1);
    const int width = std::max(geCharges->Width(), 9000);
    const int amount = static_cast<int>(width / 7.0 + 0.5);
    geCharges->setColWidth(2, amount);
    geCharges->setColWidth(3, amount);
    geCharges->setColWidth(1, amount + 50);
    geCharges->setColWidth(0, std::max(4 * before - 175, 3000));
    for (int c = 1; c <= 3; ++c) {
        geCharges->SetColumnKind(c, 2);
        geCharges->SetColumnMaxLength(c, 12);
    }
    geCharges->setChargesGridStyle(true);
    if (!claims::isWhollyNumeric(IdNum().trimmed()))
        geCharges->SetRowLocked(1, true);
    geCharges->SetRowLocked(geCharges->Rows() - 1, true);
}

void frmEntryACR::DoctorsGrid_Init() {
    geDoctors->setCols(8);
    geDoctors->setRows(17);
    geDoctors->setFixedRows(1);
    geDoctors->setFixedCols(1);
    geDoctors->setScrollBars(3);
    geDoctors->setLookupGridStyle(0);
    geDoctors->setFormatString(QStringLiteral(
        "<Category |<Code |<Doctor's Name |>Actual |>Davrelon |>Patient |<Services Performed "
        "|<Date Performed"));
    for (int r = 1; r <= claims::DoctorSlotRows; ++r)
        geDoctors->setTextMatrix(r, 0, claims::doctorSlotLabel(r));
    const int gridWidth = std::max(geDoctors->Width(), 14000);
    const int w = static_cast<int>(gridWidth / 10.0 + 0.5);
    const int widths[] = {
        2 * w, w, 4 * w - 275,       w,
        w,     w, gridWidth - 4 * w, state::globals().blnAllowShowPerformedDate ? 2 * w : 0};
    for (int c = 0; c < 8; ++c)
        geDoctors->setColWidth(c, widths[c]);
    geDoctors->setLookupGridStyle(0);
    geDoctors->SetLookupColumn(1, 1);
    geDoctors->SetColumnMaxLength(1, 10);
    geDoctors->SetColumnKind(1, 1);
    geDoctors->SetColumnLocked(2, true);
    for (int c = 3; c <= 5; ++c) {
        geDoctors->SetColumnMaxLength(c, 10);
        geDoctors->SetColumnKind(c, 2);
    }
    geDoctors->SetColumnMaxLength(6, 500);
    geDoctors->SetColumnKind(6, 1);
    geDoctors->SetColumnMaxLength(7, 10);
    geDoctors->SetColumnLocked(7, !state::globals().blnAllowShowPerformedDate);
}

void frmEntryACR::LoadMemberInfo() {
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    if (cmbType->count() == 0) {
        const outside::MemberTypeList& types = catalogue.MemberTypes();
        for (int i = 1; i <= types.Count(); ++i)
            cmbType->addItem(types.Item(i).Description());
    }
    if (cmbType->count() > 0) {
        cmbType->setCurrentIndex(0);
        cmbType->setEditText(cmbType->itemText(0));
    }
}

void frmEntryACR::LoadMemberType() {
    const data::RecordSet rs = claims::readStoredMemberType(data::connection(), IdNum());
    if (rs.recordCount() == 0)
        return;
    LoadMemberInfo();
    const QString value = rs.text(QStringLiteral("MemberType")).trimmed();
    if (value.isEmpty()) {
        LoadMemberInfo();
        return;
    }
    const int code = static_cast<int>(ui::Val(value));
    // A code the list does not have selects nothing.
    cmbType->setCurrentIndex(code >= 1 && code <= cmbType->count() ? code - 1 : -1);
}

void frmEntryACR::refreshMember() {
    const data::RecordSet rs = data::connection().call(QStringLiteral("Davrelon..Davre_MemberInfo"),
                                                       {txtMemNumber->text().trimmed()});
    if (rs.recordCount() == 0)
        return;
    txtMember[0]->setText(rs.text(QStringLiteral("LastName")));
    txtMember[7]->setText(rs.text(QStringLiteral("FirstName")));
    txtMember[8]->setText(rs.text(QStringLiteral("MiddleName")));
    txtMember[1]->setText(rs.text(QStringLiteral("HouseStreet")));
    txtMember[2]->setText(rs.text(QStringLiteral("Barangay")));
    txtMember[3]->setText(rs.text(QStringLiteral("ZipCode")));
    txtMember[4]->setText(rs.text(QStringLiteral("Province")));
    txtEmplrNumber->setText(rs.text(QStringLiteral("EmployerNumber")));
    const QDate birth =
        rs.isNull(QStringLiteral("BirthDate")) ? QDate() : rs.toDate(QStringLiteral("BirthDate"));
    if (birth.isValid()) {
        txtBday->setText(ui::Format(birth, ui::ClaimDateFormat));
        dtpBday->setDate(birth);
    }
    (rs.text(QStringLiteral("MemberSex")) == QLatin1String("F") ? optPat[1] : optPat[0])
        ->setChecked(true);
}

// The member's boxes from the member record. A member the clerk looked up shows the place of
// the zip code as the zip-code records know it; a loaded claim shows the member's province.
void frmEntryACR::showMember(const outside::ClaimMember& m, bool placeFromZip, bool withoutDashes) {
    const QString number = m.MemberNumber();
    txtMemNumber->setText(withoutDashes ? QString(number).remove(QLatin1Char('-')) : number);
    txtMember[0]->setText(m.LastName());
    txtMember[7]->setText(m.FirstName());
    txtMember[8]->setText(m.MiddleName());
    txtMember[1]->setText(m.HouseStreet());
    txtMember[2]->setText(m.Barangay());
    txtMember[3]->setText(m.ZipCode());
    if (!placeFromZip) {
        txtMember[4]->setText(m.Province());
    } else {
        outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
        if (zips.FindZipCode(m.ZipCode()))
            txtMember[4]->setText(zips.Province());
    }
    txtEmplrNumber->setText(m.Employer().EmployerNumber());
    txtMember[5]->setText(m.Employer().Name());
    txtMember[6]->setText(m.Employer().Address());
    dtpBday->setDate(m.BirthDate());
}

void frmEntryACR::setDays(int days) {
    txtDays->setText(QString::number(days));
}

// The charges' cells that hold an amount, then the total row.
void frmEntryACR::showCharges(const claims::CellTexts& charges) {
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 3; ++c) {
            const QString text = charges.at(r, c);
            if (!text.isEmpty())
                geCharges->setTextMatrix(r, c, text);
        }
    }
    geCharges->TotalColumn(1, 6, 3);
}

// The stored claim's entries on the patient, member, employer, diagnoses, doctors and charges
// tabs; the discharge weighed against the one the admission registered.
void frmEntryACR::loadStoredClaim(bool inPatient) {
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    const claims::ClaimInput in = claims::claimOfRecord(data::connection(), IdNum(), claim);
    const claims::ClaimPatient& p = in.patient;
    state::Globals& g = state::globals();
    txtPatInfo[0]->setText(p.idNum);
    txtPatInfo[1]->setText(p.hospNum);
    const QDateTime admitted(p.admissionDate, p.admissionTime);
    dtpAdm->setDate(p.admissionDate);
    if (inPatient) {
        mdlMembers::GetDischargeDate(IdNum());
        const QString registered = g.strDischargeDate;
        const QDateTime stored = p.storedDischarge;
        QDateTime discharge;
        if (!registered.isEmpty() && ui::CDate(registered) == stored) {
            discharge = stored;
        } else if (stored < admitted) {
            discharge = registered.isEmpty() ? QDateTime::currentDateTime() : ui::CDate(registered);
        } else if (state::site().entryShowsStoredDischarge || registered.isEmpty()) {
            // A still-confined patient keeps the stored discharge (no registered one to show).
            discharge = stored;
        } else {
            discharge = ui::CDate(registered);
        }
        dtpDcr->setDate(discharge.date());
        dpDcrTime->setTime(discharge.time());
        dpAdmTime->setTime(p.admissionTime);
    } else {
        dpAdmTime->setTime(p.admissionTime);
        if (dpAdmTime->time() == QTime(12, 0)) {
            const QString time = mdlMembers::GetAdmissionTime(IdNum());
            if (!time.isEmpty())
                dpAdmTime->setTime(QTime::fromString(time, QStringLiteral("HH:mm:ss")));
        }
        if (!p.dischargeRecorded) {
            dtpDcr->setDate(p.admissionDate);
        } else {
            dtpDcr->setDate(p.dischargeDate);
            dpDcrTime->setTime(p.dischargeTime);
        }
    }
    setDays(claims::confinementDaysShown(dtpAdm->date().daysTo(dtpDcr->date()),
                                         opened_.patient.storedDays, g.blnAllowEditPatientDays,
                                         inPatient));

    txtPatInfo[2]->setText(p.lastName);
    txtPatInfo[8]->setText(p.firstName);
    txtPatInfo[9]->setText(p.middleName);
    txtPatInfo[3]->setText(p.houseStreet);
    txtPatInfo[4]->setText(p.barangay);
    txtPatInfo[5]->setText(p.zipCode);
    txtPatInfo[6]->setText(p.province);
    if (!inPatient) {
        const int type = mdlMembers::GetMemberType(IdNum());
        cmbType->setCurrentIndex(type >= 1 && type <= cmbType->count() ? type - 1 : -1);
    }
    (p.sex == QLatin1String("F") ? optPatFemale : optPatMale)->setChecked(true);
    const int rel = QStringList{"", "S", "C", "P"}.indexOf(p.relationship);
    if (rel >= 0)
        optRel[rel]->setChecked(true);
    if (!inPatient)
        fraCondition->setEnabled(true);
    optCondition[p.condition == QLatin1String("D") ? 0 : 1]->setChecked(true);
    const int caseOption = claims::caseOption(p.caseType);
    if (caseOption >= 0)
        optCase[caseOption]->setChecked(true);
    (p.ptb ? optPTBYes : optPTBNo)->setChecked(true);
    txtPatInfo[7]->setText(p.age);

    // Member and employer (empty when the member records do not know the claim's member).
    const claims::ClaimMemberInput& m = in.member;
    txtMemNumber->setText(claims::withoutDashes(m.memberNumber));
    const QString memberBoxes[] = {m.lastName, m.houseStreet,  m.barangay,       m.zipCode,
                                   m.province, m.employerName, m.employerAddress};
    for (int i = 0; i < 7; ++i)
        txtMember[i]->setText(memberBoxes[i]);
    txtEmplrNumber->setText(m.employerNumber);
    if (!m.memberNumber.isEmpty()) {
        txtMember[7]->setText(m.firstName);
        txtMember[8]->setText(m.middleName);
        dtpBday->setDate(m.birthDate);
    }

    // Diagnoses: the medical records' history first where it is shown, the stored rows over it.
    txtAdmDx->setText(in.admittingDiagnosis);
    if (inPatient && state::site().inPatientHistoryOnOpening)
        GetPatientHistory();
    if (!inPatient && in.storedDiagnosisRows.isEmpty() && in.diagnosesNotShown == 0)
        GetPatientHistory();
    for (const int row : in.storedDiagnosisRows) {
        for (int c = 1; c <= 9; ++c) {
            const QString text = in.diagnoses.at(row, c);
            if (c <= 2 || !text.isEmpty())
                geDx->setTextMatrix(row, c, text);
        }
    }
    if (in.diagnosesNotShown > 0)
        lblStatus->setText(
            QStringLiteral("%1 further final diagnoses are not shown.").arg(in.diagnosesNotShown));

    if (g.blnAllowCashMeds)
        chkCashMeds->setChecked(opened_.cashMedicines);
    showCharges(in.charges);

    // Physicians, surgeons, anesthesiologists and cardiologists.
    for (int r = 1; r < in.doctors.rowCount(); ++r) {
        for (int c = 1; c <= 7; ++c) {
            const QString text = in.doctors.at(r, c);
            if (!text.isEmpty())
                geDoctors->setTextMatrix(r, c, text);
        }
    }
}

void frmEntryACR::LoadInfo(const QString& stridnum) {
    const state::SiteProfile& site = state::site();
    const bool packageSites = site.chargesShowBenefitPackageTotal;
    geCharges->setTextMatrix(6, 0,
                             packageSites && cmbPackageID[0]->currentText() != QLatin1String("1")
                                 ? QStringLiteral("Benefit Package")
                                 : QStringLiteral("TOTAL"));
    const bool inPatient = !stridnum.trimmed().endsWith(QLatin1Char('B'));
    if (inPatient) {
        dtpAdm->setEnabled(false);
        dpAdmTime->setEnabled(site.inPatientAdmissionTimeEditable);
        const bool dcr = site.inPatientDischargeEditable;
        dtpDcr->setEnabled(dcr);
        dpDcrTime->setEnabled(dcr);
    } else {
        dtpAdm->setEnabled(true);
        dpAdmTime->setEnabled(true);
        dtpDcr->setEnabled(true);
        dpDcrTime->setEnabled(site.outPatientDischargeTimeEditable);
    }
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Load(IdNum(), &found);
    claimStored_ = found;
    if (found) {
        loadClaimCodes(claim.HospitalNumber());
        loadStoredClaim(inPatient);
    } else {
        loadNewClaim(inPatient);
        loadClaimCodes(txtPatInfo[1]->text());
    }
    txtRVS->setText(opened_.rvs);
    if (found)
        txtIllnessCode->setText(opened_.illnessCode);
    txtICDFirst->setText(opened_.firstCaseCode);
    txtICDSecond->setText(opened_.secondCaseCode);
    if (site.dischargeAlwaysEditable) {
        dtpDcr->setEnabled(true);
        dpDcrTime->setEnabled(true);
    }
}

void frmEntryACR::applyFinalCallLocks() {
    if (modTemp::GetModuleSetting(QStringLiteral("5")) && modTemp::IsFinalCall(IdNum()))
        EnableMemberFields(false);
    if (modTemp::GetModuleSetting(QStringLiteral("6")) && modTemp::IsFinalCall(IdNum()))
        EnablePatientFields(false);
    if (modTemp::GetModuleSetting(QStringLiteral("7")) && modTemp::IsFinalCall(IdNum()))
        fraEmployer->setEnabled(false);
}

void frmEntryACR::Form_Load() {
    state::Globals& g = state::globals();
    if (g.blnActivatePhase1_2) {
        chkprintTrackingNumberForm2->setChecked(true);
        chkprintTrackingNumberForm2->setEnabled(false);
        cmdPrintClaim->hide();
        cmdChkMDR->show();
        lblTrackingNumber->show();
    }
    blnLoaded = false;
    openedVersion_ =
        data::rowVersions::read(data::connection(), data::rowVersions::Table::Claim, IdNum())
            .number;
    EnablePatientFields(true);
    EnableMemberFields(true);
    fraEmployer->setEnabled(true);
    mdlMembers::GetEncoderUserID(IdNum());
    frmRevised->hide();
    blnEnterFromMember = false;
    blnEnterFromEmployer = false;
    blnCodesFromHistory_ = false;
    blnFirstTabFocus = true;
    lblStatus->clear();
    blnSaved = false;
    buildDiagnosisGrid();
    buildChargesGrid();
    DoctorsGrid_Init();
    LoadMemberInfo();
    cmdMedDiag->setEnabled(GetDiagnosis(IdNum()));
    const QString id = IdNum().trimmed();
    LoadFirstPackageList();
    LoadFirstPackageByID(QString::number(mdlMembers::GetPackageID(id)));
    LoadSecondPackageList();
    LoadSecondPackageByID(QString::number(mdlMembers::GetSecondaryPackageID(id)));
    LoadInfo(IdNum());
    cmbpackage_Click(0);
    refreshMember();
    {
        // The tick shown at opening writes nothing.
        const QSignalBlocker quiet(chkFiled);
        chkFiled->setChecked(modTemp::IsClaimFiled(IdNum()));
    }
    txtFooter->setText(opened_.footer);
    LoadMemberType();
    LoadAdmDavrelonType();
    LoadConfinementInfo();
    LoadPatientBirthday();
    stMed->setCurrentIndex(0);
    if (!g.blnAllowCashMeds)
        chkCashMeds->hide();
    if (state::site().claimKeepsTransmittalCategory) {
        cmbType_Click();
        loadTransmittalCategory();
        fraTrans->show();
    }
    if (state::site().form2PaymentOptionsShown) {
        ZOPH[0]->show();
        ZOPH[1]->show();
    }
    RefreshDays();
    enableHearingTest();
    txtConsentARName->setEnabled(false);
    OptConsentSB[0]->setEnabled(true);
    OptConsentSB[1]->setEnabled(true);
    dtpConsentDateSigned->setDate(QDate::currentDate());
    LoadChecker();
    LoadOwnPHICMemberNumber();
    LoadAPRInfo();
    applyFinalCallLocks();
    // Placed once its size follows what the opening showed and hid.
    if (layout() != nullptr) {
        layout()->activate();
    }
    placeTopCentred(*this);
    blnLoaded = true;
}

// The entries kept beside the claim record, read through the claim core for a stored claim and
// for one not stored yet alike; the hospital number is the one the opening shows.
void frmEntryACR::loadClaimCodes(const QString& hospNum) {
    opened_ = {};
    try {
        claims::loadClaimCodes(data::connection(), IdNum(), hospNum, hospitalRules(), claimStored_,
                               opened_);
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

void frmEntryACR::LoadAdmDavrelonType() {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davre_GetAdmDavrelonType"), {IdNum().trimmed()});
    txtMedCode->setText(rs.recordCount() > 0 ? rs.text(QStringLiteral("code")) : QString());
    txtMedDescription->setText(rs.recordCount() > 0 ? rs.text(QStringLiteral("Description"))
                                                    : QString());
}

void frmEntryACR::loadTransmittalCategory() {
    const QString type = cmbType->currentText().trimmed();
    fraTrans->setTitle(cmbType->currentText() + QStringLiteral(" - Transmittal Category"));
    if (type == QLatin1String("SSS")) {
        optOptions[2]->setText(QStringLiteral("Self Employed"));
    } else if (type == QLatin1String("GSIS")) {
        optOptions[2]->setText(QStringLiteral("Indigent"));
    }
    using claims::TransCategory;
    switch (opened_.member.category) {
        case TransCategory::Employed:
            optOptions[0]->setChecked(true);
            break;
        case TransCategory::Pensioner:
            optOptions[1]->setChecked(true);
            break;
        case TransCategory::Third:
            optOptions[2]->setChecked(true);
            break;
        case TransCategory::Nhts:
            OptNHTS->setChecked(true);
            break;
        case TransCategory::FourPs:
            Opt4PS->setChecked(true);
            break;
        case TransCategory::Poc:
            OptPOC->setChecked(true);
            break;
        case TransCategory::Lgu:
            OptLGU->setChecked(true);
            break;
        case TransCategory::None:
            break;
    }
}

}  // namespace entry
