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
#include "claims/DiagnosisRowCheck.h"
#include "claims/DoctorRules.h"
#include "claims/EntryReads.h"
#include "data/Db.h"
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

const QString kAmount = ui::AmountTextFormat;

QString amountText(ui::Money value) {
    return ui::Format(value, kAmount);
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

void frmEntryACR::loadDiagnosisLaterality(const QString& diagId, int row) {
    const data::RecordSet rs =
        claims::readDiagnosisDetails(data::connection(), txtPatInfo[0]->text(), diagId);
    if (rs.recordCount() == 0)
        return;
    geDx->setTextMatrix(row, 3, rs.text(QStringLiteral("RVSCode")));
    geDx->setTextMatrix(row, 4, rs.text(QStringLiteral("RelatedOperation")));
    const QDate operated = rs.isNull(QStringLiteral("DateOfOperation"))
                               ? QDate()
                               : rs.toDate(QStringLiteral("DateOfOperation"));
    geDx->setTextMatrix(row, 5,
                        operated.isValid() && operated != ui::NullDate
                            ? ui::Format(operated, ui::ClaimDateFormat)
                            : QString());
    const int mark = QStringList{"L", "R", "B", "N"}.indexOf(rs.text(QStringLiteral("Laterality")));
    if (mark >= 0)
        geDx->setTextMatrix(row, 6 + mark, claims::LateralityMark);
}

void frmEntryACR::loadCharges(bool stored) {
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    outside::ChargeAmounts& entered = claim.Charges().ClaimAmounts();
    bool found = false;
    if (stored)
        entered.Load(IdNum(), &found);
    const outside::ChargeValues* values = nullptr;
    int rows = 4;
    if (found) {
        values = &entered;
        rows = 5;
    } else {
        bool computed = false;
        claim.Charges().ComputedAmounts().Load(IdNum(), &computed);
        if (computed)
            values = &claim.Charges().ComputedAmounts();
    }
    if (values) {
        using C = outside::ChargeValues;
        for (int r = 0; r < rows; ++r) {
            const auto category = static_cast<C::Category>(r);
            geCharges->setTextMatrix(r + 1, 1, amountText(values->at(C::Actual, category)));
            geCharges->setTextMatrix(r + 1, 2, amountText(values->at(C::Hospital, category)));
            geCharges->setTextMatrix(r + 1, 3, amountText(values->at(C::Patient, category)));
        }
    }
    geCharges->TotalColumn(1, 6, 3);
}

void frmEntryACR::loadStoredClaim(bool inPatient) {
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    state::Globals& g = state::globals();
    txtPatInfo[0]->setText(claim.IdNum());
    txtPatInfo[1]->setText(claim.HospitalNumber());
    const QDateTime admitted = claim.AdmissionDate();
    dtpAdm->setDate(admitted.date());
    if (inPatient) {
        mdlMembers::GetDischargeDate(IdNum());
        const QString registered = g.strDischargeDate;
        const QString stored = claim.DischargeDate();
        QDateTime discharge;
        if (registered == stored) {
            discharge = ui::CDate(stored);
        } else if (ui::CDate(stored) < admitted) {
            discharge = registered.isEmpty() ? QDateTime::currentDateTime() : ui::CDate(registered);
        } else if (state::site().entryShowsStoredDischarge || registered.isEmpty()) {
            // A still-confined patient keeps the stored discharge (no registered one to show).
            discharge = ui::CDate(stored);
        } else {
            discharge = ui::CDate(registered);
        }
        dtpDcr->setDate(discharge.date());
        dpDcrTime->setTime(discharge.time());
        dpAdmTime->setTime(admitted.time());
    } else {
        dpAdmTime->setTime(admitted.time());
        if (dpAdmTime->time() == QTime(12, 0)) {
            const QString time = mdlMembers::GetAdmissionTime(IdNum());
            if (!time.isEmpty())
                dpAdmTime->setTime(QTime::fromString(time, QStringLiteral("HH:mm:ss")));
        }
        if (claim.DischargeDate() == ui::NullDateText) {
            dtpDcr->setDate(admitted.date());
        } else {
            dtpDcr->setDate(ui::CDate(claim.DischargeDate()).date());
            dpDcrTime->setTime(
                QTime::fromString(claim.DischargeTime(), QStringLiteral("HH:mm:ss")));
        }
    }
    const int d = static_cast<int>(dtpAdm->date().daysTo(dtpDcr->date()));
    const int storedDays = g.blnAllowEditPatientDays ? LoadPatientDays(IdNum()) : 0;
    if (g.blnAllowEditPatientDays && storedDays > 0)
        setDays(storedDays);
    else
        setDays(!inPatient && !g.blnAllowEditPatientDays && d == 0 ? 1 : d);

    txtPatInfo[2]->setText(claim.LastName());
    txtPatInfo[8]->setText(claim.FirstName());
    txtPatInfo[9]->setText(claim.MiddleName());
    txtPatInfo[3]->setText(claim.HouseStreet());
    txtPatInfo[4]->setText(claim.Barangay());
    txtPatInfo[5]->setText(claim.ZipCode());
    txtPatInfo[6]->setText(claim.Province());
    if (!inPatient) {
        const int type = mdlMembers::GetMemberType(IdNum());
        cmbType->setCurrentIndex(type >= 1 && type <= cmbType->count() ? type - 1 : -1);
    }
    (claim.Sex() == QLatin1String("F") ? optPatFemale : optPatMale)->setChecked(true);
    const int rel = QStringList{"", "S", "C", "P"}.indexOf(claim.Relationship());
    if (rel >= 0)
        optRel[rel]->setChecked(true);
    if (!inPatient)
        fraCondition->setEnabled(true);
    optCondition[claim.Condition() == QLatin1String("D") ? 0 : 1]->setChecked(true);
    const int caseOption = claims::caseOption(claim.CaseType());
    if (caseOption >= 0)
        optCase[caseOption]->setChecked(true);
    (claim.PTB() ? optPTBYes : optPTBNo)->setChecked(true);
    txtPatInfo[7]->setText(claim.Age());

    // Member and employer.
    const QString memberNumber = claim.Member().MemberNumber();
    bool found = false;
    if (!memberNumber.isEmpty())
        claim.Member().Load(memberNumber, &found);
    if (found) {
        showMember(claim.Member());
    } else {
        txtMemNumber->clear();
        for (int i : {0, 1, 2, 3, 4})
            txtMember[i]->clear();
        txtEmplrNumber->clear();
        txtMember[5]->clear();
        txtMember[6]->clear();
    }

    // Diagnoses.
    txtAdmDx->setText(claim.Diagnoses().AdmittingDiagnosis());
    // Each stored diagnosis goes back to the row it was saved from (its number), so rows left
    // empty between two diagnoses stay where the clerk left them.
    const outside::DiagnosisList& dx = claim.Diagnoses().FinalDiagnoses();
    if (inPatient && state::site().inPatientHistoryOnOpening)
        GetPatientHistory();
    if (!inPatient && dx.Count() == 0)
        GetPatientHistory();
    int next = 1;
    int notShown = 0;
    for (int i = 1; i <= dx.Count(); ++i) {
        const int diagId = dx.Item(i).DiagID();
        const int row = diagId >= next && diagId < geDx->Rows() ? diagId : next;
        if (row >= geDx->Rows()) {
            ++notShown;
            continue;
        }
        geDx->setTextMatrix(row, 1, dx.Item(i).Description());
        geDx->setTextMatrix(row, 2, dx.Item(i).ICDCode());
        loadDiagnosisLaterality(QString::number(diagId), row);
        next = row + 1;
    }
    if (notShown > 0)
        lblStatus->setText(
            QStringLiteral("%1 further final diagnoses are not shown.").arg(notShown));

    if (g.blnAllowCashMeds)
        chkCashMeds->setChecked(mdlMembers::IsCashMeds(IdNum()));
    loadCharges(true);

    // Physicians, surgeons and anesthesiologists.
    using claims::DoctorRole;
    const struct {
        const outside::DoctorList* list;
        DoctorRole role;
    } lists[] = {{&claim.Doctors().Physicians(), DoctorRole::Physician},
                 {&claim.Doctors().Surgeons(), DoctorRole::Surgeon},
                 {&claim.Doctors().Anesthesiologists(), DoctorRole::Anesthesiologist}};
    for (const auto& l : lists) {
        for (int k = 1; k <= std::min(l.list->Count(), 4); ++k) {
            const outside::DoctorRow& doctor = l.list->Item(k);
            const int r = claims::doctorRow(l.role, k);
            geDoctors->setTextMatrix(r, 1, doctor.Code());
            if (doctor.Code().isEmpty())
                continue;
            geDoctors->setTextMatrix(r, 2, doctor.Name());
            const bool always = !inPatient && l.role == DoctorRole::Physician;
            const ui::Money fees[] = {doctor.ActualPF(), doctor.DavrelonPF(), doctor.PatientPF()};
            for (int c = 0; c < 3; ++c) {
                if (always || fees[c] > ui::Money(0))
                    geDoctors->setTextMatrix(r, 3 + c, amountText(fees[c]));
            }
            geDoctors->setTextMatrix(r, 6, doctor.ServicesPerformed());
            geDoctors->setTextMatrix(r, 7, ui::Format(doctor.DatePerformed(), ui::ClaimDateFormat));
        }
    }
    loadCardiologists();

    GetRVSInfo(true);
}

void frmEntryACR::loadCardiologists() {
    const data::RecordSet rs = claims::readCardiologists(data::connection(), IdNum());
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString type = rs.at(i, QStringLiteral("DocType")).toString();
        if (rs.at(i, QStringLiteral("DocCode")).toString().isEmpty())
            continue;
        const int number = type.size() == 2 ? type.at(1).digitValue() : 1;
        const int r = claims::doctorRow(claims::DoctorRole::Cardiologist, number);
        geDoctors->setTextMatrix(r, 1, rs.at(i, QStringLiteral("DocCode")).toString());
        geDoctors->setTextMatrix(r, 2, rs.at(i, QStringLiteral("DoctorName")).toString());
        const char* fees[] = {"ActualPF", "DavrelonPF", "PatientPF"};
        for (int c = 0; c < 3; ++c) {
            const QVariant raw = rs.at(i, QLatin1String(fees[c]));
            const ui::Money value = raw.isNull() ? ui::Money(0) : ui::Money::fromVariant(raw);
            if (value > ui::Money(0))
                geDoctors->setTextMatrix(r, 3 + c, ui::CStr(value));
        }
        geDoctors->setTextMatrix(r, 6, rs.at(i, QStringLiteral("ServicePerformed")).toString());
        const QDate performed = rs.at(i, QStringLiteral("DatePerformed")).toDate();
        geDoctors->setTextMatrix(
            r, 7, ui::Format(performed.isValid() ? performed : ui::NullDate, ui::ClaimDateFormat));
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
    if (found)
        loadStoredClaim(inPatient);
    else
        loadNewClaim(inPatient);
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
    EnablePatientFields(true);
    EnableMemberFields(true);
    fraEmployer->setEnabled(true);
    mdlMembers::GetEncoderUserID(IdNum());
    if (mdlMembers::HasFirstICDRVS(IdNum()))
        GetICDRVSInfoCF2();
    else
        GetICDRVSInfo();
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
    txtFooter->setText(GetFooterRemarks(IdNum()));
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
    const data::RecordSet rs = claims::readTransmittalCategory(data::connection(), IdNum());
    if (rs.recordCount() == 0)
        return;
    using claims::TransCategory;
    switch (claims::transmittalOption(rs.text(QStringLiteral("TransType")))) {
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
