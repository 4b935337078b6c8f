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
#include "data/mdlMembers_CaseRate.h"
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

    // The slashing work rows of an admission not yet computed; without slashing the visit also
    // hides its recompute box.
    if (blnOutPatient) {
        prepareSlashingOnOpening(QStringLiteral("13"), chkRecompute,
                                 {cmdSlashing, cmdDistribute, chkRecompute});
    } else {
        prepareSlashingOnOpening(QStringLiteral("13"), chkRecompute, {cmdSlashing, cmdDistribute});
    }

    showProgress(QStringLiteral("Loading Automatic Computation..."));
    auto& claim = state::ensure(outside::components().objClaimRecord);
    claim.Computation().GatherCharges(id, userCode());
    layOutGrid();
    loadHeader();

    loadMemberTypes();
    cmbType->setCurrentIndex(mdlMembers::GetMemberType(headerAdmission()) - 1);

    computation::LateSubmission& late = computation::objLateSubmission();
    blnComputedInBilling = late.ComputationInBilling(headerAdmission());
    chkLate->setEnabled(!blnComputedInBilling);
    chkLate->setChecked(!blnComputedInBilling && late.IsLateSubmission(headerAdmission()));

    showProgress(QStringLiteral("Computing Actual Charges..."));
    const bool charged = loadCharges();
    // The ordinary case first (out-patient only for a visit without actual amounts), then the
    // stored case type.
    if (!state::site().caseTypeStartsUnchosen && !(blnOutPatient && charged)) {
        optOrdinary->setChecked(true);
    }
    loadCaseType();
    showProgress(QString());
    if (blnOutPatient) {
        ChangeCaseType(false);
        InitGridDoctor();
        doctors->load(strIdNum);
        setCommands();
        finishOpeningOutPatient();
        return;
    }
    InitGridDoctor();
    LoadAutomaticRUV(strIdNum);
    ChangeCaseType(false);
    doctors->load(strIdNum);
    const state::Settings& g = state::settings();
    for (int r = 1; r < geDoctor->Rows() && r <= static_cast<int>(dblLoadedActualPF.size()); ++r) {
        if (!geDoctor->TextMatrix(r, 0).isEmpty()) {
            dblLoadedActualPF[static_cast<std::size_t>(r - 1)] =
                ui::Val(geDoctor->TextMatrix(r, 2));
        }
    }
    setCommands();
    (GetPTB() == QLatin1String("N") ? optPTB[0] : optPTB[1])->setChecked(true);
    chkMaximize->setChecked(blnMaximize);
    chkMaximize->setVisible(g.blnAllowMaximize);
    chkPackage->setVisible(state::site().computationOffersPackageBox);
    if (g.blnAllowDistributeSlashing) {
        cmdDistribute->setVisible(true);
        cmdTentative->setVisible(false);
    }
}

// The end of the out-patient opening: the PTB box, the totals, the automatic RVS, Hosp Claim,
// Maximize and the cataract option as saved, the distribution's buttons.
void frmMedComputation::finishOpeningOutPatient() {
    const state::Settings& g = state::settings();
    if (!mdlMembers::IsPTBStatusBlank(headerAdmission())) {
        chkPTB->setEnabled(true);
    }
    RecomputeCharges();
    LoadAutomaticRUV(strIdNum);
    (GetPTB() == QLatin1String("N") ? optPTB[0] : optPTB[1])->setChecked(true);
    chkMaximize->setChecked(blnMaximize);
    selectCataract(blnCataract);
    if (g.blnAllowDistributeSlashing) {
        cmdDistribute->setVisible(true);
        cmdTentative->setVisible(false);
    }
    chkMaximize->setVisible(g.blnAllowMaximize);
}

// The saved cataract option: "Yes" enables the save and Parts 3 and 4 at once (the option's
// change); "No", selected already, changes nothing.
void frmMedComputation::selectCataract(bool cataract) {
    optCataract[cataract ? 0 : 1]->setChecked(true);
}

void frmMedComputation::layOutGrid() {
    const int rows = totalRow() + 1;
    geCompute->setCols(5);
    geCompute->setRows(rows);
    geCompute->setFormatString(
        QStringLiteral("<Category |>Actual HB |>Davrelon |>Patient |>Actual"));
    const int first = blnOutPatient ? 1 : 0;  // the visit has no room and board
    for (int r = 1; r < rows; ++r) {
        geCompute->setTextMatrix(r, 0, chargeCategoryTitles()[first + r - 1]);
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
    geCompute->SetRowLocked(totalRow(), true);
    makeChargeAmountColumns(*geCompute, 3);
    for (int c = 2; c <= 4; ++c) {
        geCompute->SetColumnMaxLength(c, 12);
    }
}

// The header of the admission; the days to the discharge or, while confined, to the server's
// date of this opening, at most 45. The visit's header: its account's company, its number and
// its registration, without days.
void frmMedComputation::loadHeader() {
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    outside::PatientVisit& visit = blnOutPatient ? store.clsOutPatient() : store.clsAdmission();
    if (!(blnOutPatient ? visit.OpenOutPatient(strIdNum) : visit.OpenAdmission(strIdNum))) {
        return;
    }
    const auto& p = visit.Patient();
    lblPatInfo[0]->setText(QStringLiteral(" ") + p.LastName().trimmed() + QStringLiteral(", ") +
                           p.FirstName().trimmed() + QStringLiteral(" ") +
                           p.MiddleName().trimmed());
    const QDateTime admitted = visit.AdmissionDate();
    if (blnOutPatient) {
        lblPatInfo[1]->setText(visit.AccountCompany());
        lblPatInfo[2]->setText(visit.IDNumber());
        if (admitted.date() > ui::ZeroDate) {
            lblPatInfo[3]->setText(ui::Format(admitted.date(), ui::ClaimDateFormat));
        }
        strHospNum = visit.HospitalNumber();
        return;
    }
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

// The billed amounts by category and the amounts that count against the limits; answers
// whether the claim record found actual amounts. A visit reads the counted amounts also
// without them.
bool frmMedComputation::loadCharges() {
    auto& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Computation().ComputeActualCharges(strIdNum, userCode(), blnOutPatient ? 2 : 1, &found);
    if (!found && !blnOutPatient) {
        return false;
    }
    const outside::ClaimComputation& c = claim.Computation();
    const ui::Money amounts[4] = {c.ActualRoomBoard(), c.ActualDrugs(), c.ActualOthers(),
                                  c.ActualOR()};
    for (int r = 1; r <= categoryRows(); ++r) {
        const int category = categoryOfRow(r);
        if (found) {
            geCompute->setTextMatrix(
                r, 1, ui::Format(amounts[category - 1], QStringLiteral("########0.00")));
        }
        geCompute->setTextMatrix(
            r, 4, modTemp::GetTempActualTotal(strIdNum, QString::number(category)).toString());
    }
    RecomputeCharges();
    return found;
}

// The stored case type; in-patient without one, the letter of the captions the server keeps.
void frmMedComputation::loadCaseType() {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetMemberCaseType"), {strIdNum});
    if (rs.recordCount() > 0) {
        strCaseType = rs.text(QStringLiteral("CaseType")).trimmed();
        selectCaseType(strCaseType);
        return;
    }
    if (blnOutPatient) {
        return;
    }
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

// The saved Hosp Claim letter, Maximize and (out-patient) cataract; the in-patient window keys
// them by the admission it opened, the out-patient one by its IdNum.
QString frmMedComputation::GetPTB() {
    blnMaximize = false;
    blnCataract = false;
    const QString id =
        blnOutPatient
            ? strIdNum.trimmed()
            : state::ensure(outside::components().objPatientStore).clsAdmission().IDNumber();
    const std::optional<computation::SavedFlags> saved =
        computation::savedComputationFlags(data::connection(), id);
    if (!saved) {
        return {};
    }
    blnMaximize = saved->maximize;
    blnCataract = blnOutPatient && saved->cataract;
    return saved->ptb;
}

// The save, Parts 3 and 4 and Distribute by the slashing work rows; the in-patient window of a
// site that prints Parts 3 and 4 only after distributing enables Distribute alone.
void frmMedComputation::setCommands() {
    if (state::settings().blnAllowSlashing) {
        if (CheckCompensable() && !GetCase().isEmpty()) {
            if (blnOutPatient || !state::site().part34NotFromOpening) {
                cmdSave->setEnabled(true);
                cmdPrint34->setEnabled(true);
            }
            cmdDistribute->setEnabled(true);
        }
    } else {
        cmdSave->setEnabled(true);
        cmdPrint34->setEnabled(true);
    }
}

bool frmMedComputation::CheckCompensable() {
    return computation::hasPendingSlashing(data::connection(), headerAdmission(), userCode());
}

// ---- Activation

void frmMedComputation::Form_Activate() {
    // The PhilHealth days: always in-patient, for a hemodialysis visit alone out-patient.
    const int owwaDays = modTemp::GetPatientConfinementDays(strHospNum, QString(), true);
    const bool hemodialysis = blnOutPatient && mdlMembers::IsHemodialysisPatient(strIdNum);
    const int philHealthDays = !blnOutPatient || hemodialysis ? modTemp::GetPatientConfinementDays(
                                                                    strHospNum, QString(), false)
                                                              : 0;
    const QStringList warnings =
        computation::oldestDaysWarnings(blnOutPatient, owwaDays, hemodialysis, philHealthDays);
    for (const QString& warning : warnings) {
        if (ui::MsgBox(warning, ui::vbYesNo + ui::vbInformation, QStringLiteral("Warning")) !=
            ui::vbYes) {
            blnNoExitPrompt = true;
            close();
            return;
        }
    }
    recheckLateAndUnits(blnSavedComputation);
}

// The bill's closing date against the server's; the visit's look-up has its own procedure, and
// its dates are compared as dates too.
bool frmMedComputation::ComputeOK() {
    if (!blnOutPatient) {
        return ComputationWindow::ComputeOK();
    }
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davre_GetBillingDateAndSysDateOP"), {strIdNum.trimmed()});
    const computation::BillingDateCheck check = computation::checkBillingDate(
        rs.recordCount() > 0,
        rs.recordCount() > 0 ? rs.value(QStringLiteral("BillingDate")) : QVariant(),
        rs.recordCount() > 0 ? rs.value(QStringLiteral("ServerDate")) : QVariant());
    if (!check.message.isEmpty()) {
        ui::MsgBox(check.message, ui::vbOKOnly + ui::vbExclamation);
    }
    return check.onTime;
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
    const bool within90 = !blnOutPatient && CheckOtherConfinement() &&
                          computation::within90DaysNotice(true, GetDaysDiffer());
    const bool otherHospital = mdlMembers::IsConfinedInOtherHospital(strIdNum);
    Picture1->setVisible(within90);
    Picture2->setVisible(otherHospital);
    setProperty("noticeHeight",
                computation::oldestWindowHeight(blnOutPatient, int(within90) + int(otherHospital)));
}

}  // namespace computing
