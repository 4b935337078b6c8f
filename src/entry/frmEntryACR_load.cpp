/*
 * Opens the case-rate entry window on one claim and fills its tabs. Form_Load drives the work: it
 * clears the window's flags, enables the fields, builds the grids, loads packages, claim and
 * member, then applies site options and locks. The order matters, because later steps read boxes
 * that earlier ones filled, and the final-call locks can disable fields but do not enable them
 * again. Claim values reach several boxes through opened_, which LoadInfo and
 * loadTransmittalCategory read.
 */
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
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// The opening of the case-rate entry window and the loading of the claim.
namespace entry {

void frmEntryACR::EnablePatientFields(bool on) {
    // Box 6, which loadNewClaim fills with the province, is left out, so its enabled state is the
    // same after either call.
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10})
        patientPanel.txtPatInfo[i]->setEnabled(on);
    // findChild gives null when the window holds no button of that name, hence the test before
    // use.
    if (auto* zip = findChild<QPushButton*>(QStringLiteral("cmdFindZip")))
        zip->setEnabled(on);
    patientPanel.fraPatSex->setEnabled(on);
    dpBDate5->setEnabled(on);
}

void frmEntryACR::EnableMemberFields(bool on) {
    memberTab.txtMemNumber->setEnabled(on);
    memberTab.txtBday->setEnabled(on);
    optPat[0]->setEnabled(on);
    optPat[1]->setEnabled(on);
    // These are the same seven boxes that refreshMember fills; 5 and 6 keep whatever state they
    // had.
    for (int i : {0, 1, 2, 3, 4, 7, 8})
        memberTab.txtMember[i]->setEnabled(on);
    if (auto* zip = findChild<QPushButton*>(QStringLiteral("cmdMemFindZip")))
        zip->setEnabled(on);
    memberTab.dtpBday->setEnabled(on);
}

void frmEntryACR::buildDiagnosisGrid() {
    diagnosisTab.geDx->setCols(10);
    diagnosisTab.geDx->setRows(30);
    diagnosisTab.geDx->setFixedRows(1);
    diagnosisTab.geDx->setFixedCols(1);
    diagnosisTab.geDx->setFormatString(QStringLiteral(
        "<No. |<Final Diagnosis |<ICD-10 Code |<RVS Code |<Related Procedures |<Date of Operation "
        "|<Left |<Right |<Both |<None"));
    // One width for each of the ten headings above. A new column needs the column count, the
    // heading text, this array and the loop bound changed together.
    const int widths[] = {500, 8000, 1500, 1500, 5000, 2000, 700, 700, 700, 700};
    for (int c = 0; c < 10; ++c)
        diagnosisTab.geDx->setColWidth(c, widths[c]);
    for (int r = 1; r <= 25; ++r)
        diagnosisTab.geDx->setTextMatrix(r, 0, QString::number(r));
    for (int c = 1; c <= 5; ++c)
        diagnosisTab.geDx->setTextMatrix(diagnosisTab.geDx->Row(), c, QString());
    diagnosisTab.geDx->SetColumnKind(5, 0);
    // Columns 6 to 9 are the Left, Right, Both and None marks. Their numbers follow the heading
    // order, so moving a heading means changing this range too.
    for (int c = 6; c <= 9; ++c)
        diagnosisTab.geDx->SetColumnLocked(c, true);
    diagnosisTab.geDx->SetColumnMaxLength(1, 250);
    diagnosisTab.geDx->SetColumnKind(1, 0);
    diagnosisTab.geDx->setRowHeight(0, 350);
}

// Looks the member up by the number standing in txtMemNumber, so that box must be filled first. A
// number with no record leaves the boxes untouched; a found record overwrites them, even with
// empty text.
void frmEntryACR::refreshMember() {
    const data::RecordSet rs = data::connection().call(QStringLiteral("Davrelon..Davre_MemberInfo"),
                                                       {memberTab.txtMemNumber->text().trimmed()});
    if (rs.recordCount() == 0)
        return;
    memberTab.txtMember[0]->setText(rs.text(QStringLiteral("LastName")));
    memberTab.txtMember[7]->setText(rs.text(QStringLiteral("FirstName")));
    memberTab.txtMember[8]->setText(rs.text(QStringLiteral("MiddleName")));
    memberTab.txtMember[1]->setText(rs.text(QStringLiteral("HouseStreet")));
    memberTab.txtMember[2]->setText(rs.text(QStringLiteral("Barangay")));
    memberTab.txtMember[3]->setText(rs.text(QStringLiteral("ZipCode")));
    memberTab.txtMember[4]->setText(rs.text(QStringLiteral("Province")));
    memberTab.txtEmplrNumber->setText(rs.text(QStringLiteral("EmployerNumber")));
    // A null birth date becomes an invalid QDate, and the test below then leaves both birthday
    // controls as they were.
    const QDate birth =
        rs.isNull(QStringLiteral("BirthDate")) ? QDate() : rs.toDate(QStringLiteral("BirthDate"));
    if (birth.isValid()) {
        memberTab.txtBday->setText(ui::Format(birth, ui::ClaimDateFormat));
        memberTab.dtpBday->setDate(birth);
    }
    // A member without a recorded sex shows neither (and the save writes none).
    const QString sex = rs.text(QStringLiteral("MemberSex")).trimmed();
    if (sex == QLatin1String("F") || sex == QLatin1String("M")) {
        (sex == QLatin1String("F") ? optPat[1] : optPat[0])->setChecked(true);
    } else {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusiveness is
        // lifted for the moment of clearing and then restored.
        for (QRadioButton* o : optPat) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    }
}

void frmEntryACR::LoadInfo(const QString& stridnum) {
    const state::SiteProfile& site = state::site();
    const bool packageSites = site.chargesShowBenefitPackageTotal;
    // The caption of row 6 depends on the first package id, so that box must be set before this
    // runs. Where the site flag is on, id "23" gives "Benefit Package" and id "1" gives "TOTAL";
    // with the flag off it is "TOTAL" for any id.
    chargesTab.geCharges->setTextMatrix(
        6, 0,
        packageSites && cmbPackageID[0]->currentText() != QLatin1String("1")
            ? QStringLiteral("Benefit Package")
            : QStringLiteral("TOTAL"));
    loadClaimOrAdmission(stridnum);
    txtICDFirst->setText(opened_.firstCaseCode);
    txtICDSecond->setText(opened_.secondCaseCode);
    // The time box is open there too (dischargeTimeTypable).
    if (site.dischargeAlwaysEditable)
        patientPanel.dtpDcr->setEnabled(true);
}

bool frmEntryACR::dischargeTimeTypable(bool inPatient) const {
    // The site flag can only widen the base rule: when it is off, the answer of ClaimEntryWindow
    // stands.
    return state::site().dischargeAlwaysEditable ||
           ClaimEntryWindow::dischargeTimeTypable(inPatient);
}

void frmEntryACR::applyFinalCallLocks() {
    // Each lock needs both its module setting and a final call; the setting is tested first, so
    // IsFinalCall is not asked while it is off.
    if (modTemp::GetModuleSetting(QStringLiteral("5")) && modTemp::IsFinalCall(IdNum()))
        EnableMemberFields(false);
    if (modTemp::GetModuleSetting(QStringLiteral("6")) && modTemp::IsFinalCall(IdNum()))
        EnablePatientFields(false);
    if (modTemp::GetModuleSetting(QStringLiteral("7")) && modTemp::IsFinalCall(IdNum()))
        memberTab.fraEmployer->setEnabled(false);
}

void frmEntryACR::Form_Load() {
    state::Settings& g = state::settings();
    showOnLinePhase();
    // Stays false until the last statement, so code that tests it can tell filling the window from
    // later changes.
    blnLoaded = false;
    openedOn_ = QDate::currentDate();
    readOpenedVersions();
    // Everything is enabled before loading because applyFinalCallLocks only disables; without
    // this, locks from an earlier opening would remain.
    EnablePatientFields(true);
    EnableMemberFields(true);
    memberTab.fraEmployer->setEnabled(true);
    frmRevised->hide();
    blnEnterFromMember = false;
    blnEnterFromEmployer = false;
    blnCodesFromHistory_ = false;
    blnFirstTabFocus = true;
    commandBar.lblStatus->clear();
    blnSaved = false;
    buildDiagnosisGrid();
    buildChargesGrid();
    DoctorsGrid_Init();
    LoadMemberInfo();
    diagnosisTab.cmdMedDiag->setEnabled(GetDiagnosis(IdNum()));
    const QString id = IdNum().trimmed();
    // Each list is filled before its stored package is shown. Filling clears both boxes and resets
    // their choice, so the reverse order would lose the stored id.
    LoadFirstPackageList();
    LoadFirstPackageByID(QString::number(mdlMembers::GetPackageID(id)));
    LoadSecondPackageList();
    LoadSecondPackageByID(QString::number(mdlMembers::GetSecondaryPackageID(id)));
    LoadInfo(IdNum());
    cmbpackage_Click(0);
    // Placed after LoadInfo so that a found member record has the last word on the boxes both may
    // fill.
    refreshMember();
    {
        // The tick shown at opening writes nothing.
        const QSignalBlocker quiet(patientPanel.chkFiled);
        patientPanel.chkFiled->setChecked(modTemp::IsClaimFiled(IdNum()));
    }
    chargesTab.txtFooter->setText(opened_.footer);
    LoadMemberType();
    LoadAdmDavrelonType();
    LoadConfinementInfo();
    LoadPatientBirthday();
    stMed->setCurrentIndex(0);
    if (!g.blnAllowCashMeds)
        patientPanel.chkCashMeds->hide();
    if (state::site().claimKeepsTransmittalCategory) {
        cmbType_Click();
        loadTransmittalCategory();
        memberTab.fraTrans->show();
    }
    if (state::site().form2PaymentOptionsShown) {
        doctorsTab.ZOPH[0]->show();
        doctorsTab.ZOPH[1]->show();
    }
    RefreshDays();
    enableHearingTest();
    txtConsentARName->setEnabled(false);
    OptConsentSB[0]->setEnabled(true);
    OptConsentSB[1]->setEnabled(true);
    // Uses the date taken at the start of the opening, so it stays the same even if midnight
    // passes during the load.
    dtpConsentDateSigned->setDate(openedOn_);
    LoadChecker();
    LoadOwnPHICMemberNumber();
    LoadAPRInfo();
    // Runs after the loads, when the claim's fields are filled, and after the enabling at the top,
    // which would otherwise undo the locks.
    applyFinalCallLocks();
    // Placed once its size follows what the opening showed and hid.
    if (layout() != nullptr) {
        // Qt normally leaves layout work to the event loop; activating it here gives
        // placeTopCentred the new size at once.
        layout()->activate();
    }
    placeTopCentred();
    blnLoaded = true;
}

void frmEntryACR::loadTransmittalCategory() {
    // The member type's text gets the first say; the category stored with the claim is used only
    // when that text settles nothing.
    if (chooseTransmittalCategory(patientPanel.cmbType->currentText()))
        return;
    using claims::TransCategory;
    switch (opened_.member.category) {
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
        // Any other stored category ticks nothing and leaves the options as they stand.
        default:
            break;
    }
}

}  // namespace entry
