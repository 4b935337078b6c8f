// The opening of the in-patient computation window of the oldest rules, the checks of each
// activation and the notices of earlier confinements.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/CaseRateChecks.h"
#include "computation/CaseRateSave.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/LateSubmission.h"
#include "computation/OldestRules.h"
#include "computation/OutPatientComputation.h"
#include "computing/DoctorFeePanel.h"
#include "computing/frmMedComputation.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_People.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {
const QStringList kOldestInCategories = {QStringLiteral("Room and Board"), QStringLiteral("Drugs"),
                                         QStringLiteral("Xray/Lab/Others"), QStringLiteral("O.R."),
                                         QStringLiteral("TOTAL:")};
constexpr int kOldestInGridWidth = 6300;
}  // namespace

void frmMedComputation::Form_Load() {
    openComputationVersion();
    blnNoExitPrompt = false;
    blnSavedEntry = false;
    blnSavedComputation = false;
    blnRefreshSlashed = false;
    blnFirstCaseTypePass = true;
    blnCloseAfterSave = true;
    strCaseType.clear();
    strHospNum.clear();
    dblLoadedActualPF = {};
    dblCopiedInsurerPF = {};
    const QString id = strIdNum.trimmed();

    // The slashing work rows of an admission not yet computed.
    prepareSlashingOnOpening(QStringLiteral("13"), chkRecompute, {cmdSlashing, cmdDistribute});

    showProgress(QStringLiteral("Loading Automatic Computation..."));
    auto& claim = state::ensure(outside::components().objClaimRecord);
    claim.Computation().GatherCharges(id, userCode());
    layOutGrid();
    loadHeader();

    loadMemberTypes();
    cmbType->setCurrentIndex(mdlMembers::GetMemberType(lblPatInfo[3]->text().trimmed()) - 1);

    computation::LateSubmission& late = computation::objLateSubmission();
    blnComputedInBilling = late.ComputationInBilling(lblPatInfo[3]->text().trimmed());
    chkLate->setEnabled(!blnComputedInBilling);
    chkLate->setChecked(!blnComputedInBilling &&
                        late.IsLateSubmission(lblPatInfo[3]->text().trimmed()));

    showProgress(QStringLiteral("Computing Actual Charges..."));
    loadCharges();
    loadCaseType();
    showProgress(QString());
    InitGridDoctor();
    LoadAutomaticRUV(strIdNum);
    ChangeCaseType(false);
    doctors->load(strIdNum);
    for (int r = 1; r < geDoctor->Rows() && r <= static_cast<int>(dblLoadedActualPF.size()); ++r) {
        if (!geDoctor->TextMatrix(r, 0).isEmpty()) {
            dblLoadedActualPF[static_cast<std::size_t>(r - 1)] =
                ui::Val(geDoctor->TextMatrix(r, 2));
        }
    }
    setCommands();
}

void frmMedComputation::layOutGrid() {
    geCompute->setCols(5);
    geCompute->setRows(6);
    geCompute->setFormatString(
        QStringLiteral("<Category |>Actual HB |>Davrelon |>Patient |>Actual"));
    for (int r = 1; r <= 5; ++r) {
        geCompute->setTextMatrix(r, 0, kOldestInCategories[r - 1]);
    }
    const int unit =
        static_cast<int>(ui::Round(std::max(geCompute->Width(), kOldestInGridWidth) / 6.0));
    geCompute->setColWidth(1, unit);
    geCompute->setColWidth(0, unit * 2);
    for (int c = 2; c <= 4; ++c) {
        geCompute->setColWidth(c, unit);
    }
    geCompute->SetColumnLocked(1, true);
    geCompute->SetColumnLocked(4, true);
    geCompute->SetRowLocked(5, true);
    for (int c = 1; c <= 4; ++c) {
        geCompute->SetColumnKind(c, outside::EntryGrid::Amount);
    }
    for (int c = 2; c <= 4; ++c) {
        geCompute->SetColumnMaxLength(c, 12);
    }
}

// The header of the admission; the days to the discharge or, while confined, to the server's
// date of this opening, at most 45.
void frmMedComputation::loadHeader() {
    outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    if (!visit.OpenAdmission(strIdNum)) {
        return;
    }
    const auto& p = visit.Patient();
    lblPatInfo[0]->setText(QStringLiteral(" ") + p.LastName().trimmed() + QStringLiteral(", ") +
                           p.FirstName().trimmed() + QStringLiteral(" ") +
                           p.MiddleName().trimmed());
    const QDateTime admitted = visit.AdmissionDate();
    if (admitted.date() > ui::ZeroDate) {
        lblPatInfo[1]->setText(QStringLiteral(" ") +
                               ui::Format(admitted.date(), ui::ClaimDateFormat));
    }
    const QString discharged = mdlMembers::GetValidDischargeDate(strIdNum);
    QDateTime until = data::connection().serverNow();
    if (!discharged.isEmpty()) {
        until = QDateTime(ui::DateValue(discharged), QTime(0, 0));
        lblPatInfo[2]->setText(QStringLiteral(" ") + ui::Format(until.date(), ui::ClaimDateFormat));
    }
    txtDays->setText(QString::number(computation::oldestConfinementDays(admitted, until)));
    lblPatInfo[3]->setText(QStringLiteral(" ") + visit.IDNumber());
    lblPatInfo[4]->setText(QStringLiteral(" ") + visit.Account());
    strHospNum = visit.HospitalNumber().trimmed();
}

void frmMedComputation::loadCharges() {
    auto& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Computation().ComputeActualCharges(strIdNum, userCode(), 1, &found);
    if (!found) {
        return;
    }
    const outside::ClaimComputation& c = claim.Computation();
    const ui::Money amounts[4] = {c.ActualRoomBoard(), c.ActualDrugs(), c.ActualOthers(),
                                  c.ActualOR()};
    for (int r = 1; r <= 4; ++r) {
        geCompute->setTextMatrix(r, 1, ui::Format(amounts[r - 1], QStringLiteral("########0.00")));
        geCompute->setTextMatrix(
            r, 4, modTemp::GetTempActualTotal(strIdNum, QString::number(r)).toString());
    }
    RecomputeCharges();
}

void frmMedComputation::loadCaseType() {
    if (!state::site().caseTypeStartsUnchosen) {
        optOrdinary->setChecked(true);
    }
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetMemberCaseType"), {strIdNum});
    if (rs.recordCount() > 0) {
        strCaseType = rs.text(QStringLiteral("CaseType")).trimmed();
        selectCaseType(strCaseType);
        return;
    }
    // No stored case type: the letter of the captions the server keeps.
    const QString letter = CaseType(strIdNum);
    const qsizetype at = letter.size() == 1 ? QStringLiteral("ABCD").indexOf(letter) : -1;
    if (at >= 0) {
        selectCaseType(QStringLiteral("OICD").mid(at, 1));
    }
}

QString frmMedComputation::CaseType(const QString& idNum) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davre_GetCaseType"), {idNum.trimmed()});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("CaseType")) : QString();
}

QString frmMedComputation::GetPTB() {
    blnMaximize = false;
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    const std::optional<computation::SavedFlags> saved =
        computation::savedComputationFlags(data::connection(), visit.IDNumber());
    if (!saved) {
        return {};
    }
    blnMaximize = saved->maximize;
    return saved->ptb;
}

void frmMedComputation::setCommands() {
    const state::Settings& g = state::settings();
    if (g.blnAllowSlashing) {
        if (CheckCompensable() && !GetCase().isEmpty()) {
            if (!state::site().part34NotFromOpening) {
                cmdSave->setEnabled(true);
                cmdPrint34->setEnabled(true);
            }
            cmdDistribute->setEnabled(true);
        }
    } else {
        cmdSave->setEnabled(true);
        cmdPrint34->setEnabled(true);
    }
    (GetPTB() == QLatin1String("N") ? optPTB[0] : optPTB[1])->setChecked(true);
    chkMaximize->setChecked(blnMaximize);
    chkMaximize->setVisible(g.blnAllowMaximize);
    chkPackage->setVisible(state::site().computationOffersPackageBox);
    if (g.blnAllowDistributeSlashing) {
        cmdDistribute->setVisible(true);
        cmdTentative->setVisible(false);
    }
}

bool frmMedComputation::CheckCompensable() {
    return computation::hasPendingSlashing(data::connection(), lblPatInfo[3]->text().trimmed(),
                                           userCode());
}

// ---- Activation

void frmMedComputation::Form_Activate() {
    const QStringList warnings = computation::oldestDaysWarnings(
        false, modTemp::GetPatientConfinementDays(strHospNum, QString(), true), false,
        modTemp::GetPatientConfinementDays(strHospNum, QString(), false));
    for (const QString& warning : warnings) {
        if (ui::MsgBox(warning, ui::vbYesNo + ui::vbInformation, QStringLiteral("Warning")) !=
            ui::vbYes) {
            blnNoExitPrompt = true;
            close();
            return;
        }
    }
    if (!blnSavedComputation && !blnComputedInBilling) {
        chkLate->setChecked(!ComputeOK());
    }
    if (!lblRVS->text().isEmpty()) {
        LoadAutomaticRUV(strIdNum);
    }
}

// ---- Notices of earlier confinements

bool frmMedComputation::CheckOtherConfinement() {
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    return computation::hasOtherComputedConfinement(
        data::connection(), visit.HospitalNumber(), ui::DateValue(lblPatInfo[1]->text().trimmed()),
        computation::ConfinementSpan::OtherAdmissionSameYear);
}

int frmMedComputation::GetDaysDiffer() {
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetConfinedDaysDiffer"),
                                {visit.HospitalNumber(), visit.IDNumber()});
    return rs.recordCount() > 0 ? rs.toInt(QStringLiteral("DaysDiffer")) : 0;
}

void frmMedComputation::placeNotices() {
    const bool within90 =
        CheckOtherConfinement() && computation::within90DaysNotice(true, GetDaysDiffer());
    const bool otherHospital = mdlMembers::IsConfinedInOtherHospital(strIdNum);
    Picture1->setVisible(within90);
    Picture2->setVisible(otherHospital);
    setProperty("noticeHeight",
                computation::oldestWindowHeight(false, int(within90) + int(otherHospital)));
}

}  // namespace computing
