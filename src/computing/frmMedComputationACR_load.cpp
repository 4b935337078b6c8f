// The opening of the in-patient case-rate computation window.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "claims/Era.h"
#include "computation/CaseRateSpread.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/LateSubmission.h"
#include "computation/OutPatientComputation.h"
#include "computing/frmMedComputationACR.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_People.h"
#include "data/modTemp_SettingsRights.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

const QString kLoadAmount = QStringLiteral("########0.00");

bool allocatingByHandOnLoad() {
    return state::site().caseRatesAllocatedByHand;
}

// Days from a date to another, at most 45.
int cappedDays(const QDate& from, const QDate& to) {
    // Only the upper end is limited: 1 to 5 March gives 4, the same day gives 0 and a stay of 60
    // days gives 45. A later `from` date would come out negative.
    return static_cast<int>(std::min<qint64>(45, from.daysTo(to)));
}

}  // namespace

// The order of the steps matters. The grids are built before loadCharges and loadDoctors write to
// them, loadHeader fills lblPatInfo[3] before the multipliers, packages, member type and late
// submission are looked up by it, and the button states set after setCommands replace the ones it
// chose.
void frmMedComputationACR::Form_Load() {
    openComputationVersion();
    const state::Settings& g = state::settings();
    blnExitWithoutPrompt = false;
    blnSavedEntry = false;
    blnRefreshTicked = false;
    // A successful save closes the window while this is true; splitAndSave sets it back to true
    // after each successful save.
    blnUnloadAfterSave = true;
    // Cleared here because loadCaseType returns without setting it when no case type is stored for
    // the patient.
    strSavedCaseType.clear();
    const QString id = strIdNum.trimmed();

    // Slashing work rows of a claim not yet computed.
    prepareSlashingOnOpening(QStringLiteral("13"), chkRecompute,
                             {cmdSlashing, cmdDistribute, chkRecompute});

    showProgress(QStringLiteral("Loading Automatic Computation..."));
    auto& claim = state::ensure(outside::components().objClaimRecord);
    // Done before loadCharges, which asks this same claim object for the actual charges of the
    // same patient and user.
    claim.Computation().GatherCharges(id, userCode());
    // The columns are used by number: 1 is the actual charge, 2 the insurer's share and 3 the
    // patient's, the numbers RecomputeCharges passes on. Moving a heading means changing those
    // too.
    buildChargesGrid(*geCompute,
                     QStringLiteral("<Category |>Actual HB |>Davrelon |>Patient |>Actual |>Refund"),
                     3);
    loadHeader();
    loadMultiplier(0);
    loadMultiplier(1);
    loadPackages();

    // Member type.
    loadMemberTypes();
    // Member types count from 1 and list entries from 0, so type 3 selects entry 2. A type of 0
    // gives -1, which leaves nothing selected. The list has to be filled first.
    cmbType->setCurrentIndex(mdlMembers::GetMemberType(lblPatInfo[3]->text().trimmed()) - 1);

    // Late submission.
    loadLateSubmission(lblPatInfo[3]->text());

    if (g.blnAllowSplitCaseRate) {
        // Here the patient's share is in column 4, not 3, since the insurer's share takes two
        // columns, one for each case rate.
        buildChargesGrid(*geCompute_Package,
                         QStringLiteral("<Category |>Actual HB |>1st Case |>2nd Case |>Patient "),
                         4);
        geCompute_Package->setVisible(true);
        ChangeCaseTypePackage(false);
    }
    showProgress(QStringLiteral("Computing Actual Charges..."));
    loadCharges();
    loadCaseType();
    showProgress(QString());
    InitGridDoctor();
    LoadAutomaticRUV(id);
    ChangeCaseType(false);
    loadDoctors();
    if (g.blnAllowSplitCaseRate) {
        showDoctorTotal();
    }
    setCommands();

    // A computation not yet saved, for a patient with a CF amount, opens with nothing on the
    // insurer: a charge of 1500.00 shows 0.00 for the insurer and 1500.00 for the patient. It
    // follows loadCharges because the patient column is copied from the actual charges. A saved
    // computation keeps its shares.
    if (!IsComputationSaved(id) && modTemp::GetCFAmount(id) > 0 && !g.blnDistributeWholeCaseRate) {
        ClearInsurerShare();
    }
    // The widgets are found by object name, so renaming one in the form means renaming it here; a
    // name that is not found is passed over.
    if (!state::site().computationShowsCreditMemo) {
        for (const char* name : {"chkCM", "txtCM", "Frame5", "fraOperation"}) {
            if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name))) {
                w->setVisible(false);
            }
        }
    }
    const QDate admitted = ui::DateValue(mdlMembers::GetAdmDate(id));
    // Admissions under the case-rate terms can be allocated by hand only once a first case rate is
    // chosen; "NONE" in its label means there is none.
    if (claims::ruleDaysOf(admitted, claims::ruleDatesOf(g)).underCaseRateTerms) {
        cmdManual->setEnabled(lblCaseRates[0]->text() != QLatin1String("NONE"));
    } else {
        cmdManual->setEnabled(true);
    }
    cmdManual->setVisible(allocatingByHandOnLoad());
    // This has the last word on cmdSave at opening, whatever setCommands chose from the case rate.
    // cmdManual_Click ends with the same test.
    cmdSave->setEnabled(!modTemp::HasActualCharges(id));

    // Days of the year.
    outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    const QString consumed = mdlMembers::GetConsumedDays(
        visit.HospitalNumber(), mdlMembers::IsPHICMemberCategory(visit.IDNumber()),
        visit.IDNumber());
    txtConsumed->setText(consumed);
    // What is left of 45 days, never below zero: 12 consumed leaves 33, and 50 consumed leaves 0.
    txtAvailable->setText(QString::number(std::max(0, 45 - static_cast<int>(ui::Val(consumed)))));
}

// Opens the admission in the shared patient store, which Form_Load reads again for the consumed
// days and saveInput for the record's numbers. If the admission cannot be opened, the labels and
// the days stay as they were.
void frmMedComputationACR::loadHeader() {
    const QString id = strIdNum.trimmed();
    outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    if (!visit.OpenAdmission(id)) {
        return;
    }
    const auto& p = visit.Patient();
    lblPatInfo[0]->setText(QStringLiteral(" ") + p.LastName().trimmed() + QStringLiteral(", ") +
                           p.FirstName().trimmed() + QStringLiteral(" ") +
                           p.MiddleName().trimmed());
    const QDate admitted = visit.AdmissionDate().date();
    if (admitted > ui::ZeroDate) {
        lblPatInfo[1]->setText(QStringLiteral(" ") + ui::Format(admitted, ui::ClaimDateFormat));
    }
    // The label starts with a space for display, so loadPackages and saveInput trim it before
    // using it as a key.
    lblPatInfo[3]->setText(QStringLiteral(" ") + visit.IDNumber());
    lblPatInfo[5]->setText(modTemp::GetAgeAtDate(modTemp::GetBirthDate(visit.HospitalNumber())));
    // An empty discharge date means the patient is still confined. The days then run to the
    // database server's date, not the workstation's.
    const QString discharged = mdlMembers::GetValidDischargeDate(id);
    if (discharged.isEmpty()) {
        // A confined patient's days run to today.
        txtDays->setText(
            QString::number(cappedDays(admitted, data::connection().serverNow().date())));
    } else {
        lblPatInfo[2]->setText(QStringLiteral(" ") + discharged);
        txtDays->setText(QString::number(cappedDays(admitted, ui::DateValue(discharged))));
    }
    lblPatInfo[4]->setText(QStringLiteral(" ") + visit.Account());
}

// Index 0 is the first case rate and 1 the second. With no saved multiplier the current one stays
// in place.
void frmMedComputationACR::loadMultiplier(int index) {
    const std::optional<int> value =
        computation::savedMultiplier(data::connection(), lblPatInfo[3]->text(), index);
    if (!value) {
        return;
    }
    setProcMultiplier(index, *value);
}

void frmMedComputationACR::loadPackages() {
    const QString header = lblPatInfo[3]->text().trimmed();
    LoadPackageList(0);
    LoadPackageList(1);
    LoadPackageInfo(QString::number(mdlMembers::GetPackageID(header)));
    LoadPackageShares(QString::number(mdlMembers::GetSecondaryPackageID(header)));
    // Package "1" is the entry for which ComputePackage spreads no case rate, so a second case
    // rate can be looked up only when the first is something else.
    if (cmbPackageID[0]->text() != QLatin1String("1")) {
        cmbpackage[1]->setEnabled(true);
        cmdLookPackage[1]->setEnabled(true);
    }
}

void frmMedComputationACR::loadCharges() {
    const state::Settings& g = state::settings();
    const QString id = strIdNum.trimmed();
    auto& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Computation().ComputeActualCharges(id, userCode(), 1, &found);
    if (found) {
        const outside::ClaimComputation& c = claim.Computation();
        // The order fixes the meaning of rows 1 to 4 throughout the window. Row 1 is room and
        // board, the row LoadAllocatedMedAmounts leaves out.
        const ui::Money amounts[4] = {c.ActualRoomBoard(), c.ActualDrugs(), c.ActualOthers(),
                                      c.ActualOR()};
        for (int r = 1; r <= 4; ++r) {
            geCompute->setTextMatrix(r, 1, ui::Format(amounts[r - 1], kLoadAmount));
        }
    }
    for (int r = 1; r <= 4; ++r) {
        geCompute->setTextMatrix(r, 4,
                                 modTemp::GetTempActualTotal(id, QString::number(r)).toString());
        // Blank cells become zero amounts, also when no charges were found above; cells already
        // filled keep their value.
        if (geCompute->TextMatrix(r, 1).isEmpty()) {
            geCompute->setTextMatrix(r, 1, ui::Format(0.0, kLoadAmount));
        }
        for (int c : {2, 3}) {
            if (geCompute->TextMatrix(r, c).isEmpty()) {
                geCompute->setTextMatrix(r, c, ui::Format(0.0, kLoadAmount));
            }
        }
    }
    // Has to run before the package grid is filled, because it writes the total row that is copied
    // there.
    RecomputeCharges();
    if (g.blnAllowSplitCaseRate) {
        // Goes to row 5 to take the total along: RecomputePackageCharges adds up columns 2 to 4
        // only, so the total of column 1 comes from this copy.
        for (int r = 1; r <= 5; ++r) {
            geCompute_Package->setTextMatrix(
                r, 1, ui::Format(ui::Val(geCompute->TextMatrix(r, 1)), kLoadAmount));
        }
        // A saved computation shows the shares it stored; a new one starts from none.
        if (!LoadTempActualAmount_Package()) {
            for (int r = 1; r <= 5; ++r) {
                geCompute_Package->setTextMatrix(r, 2, QStringLiteral("0.00"));
                geCompute_Package->setTextMatrix(r, 3, QStringLiteral("0.00"));
            }
            // These patient amounts last only where the patient's share is not computed by the
            // program; otherwise RecomputePackageCharges replaces them with the charge less both
            // case columns.
            for (int r = 1; r <= 4; ++r) {
                geCompute_Package->setTextMatrix(
                    r, 4, modTemp::GetTempActualTotal(id, QString::number(r)).toString());
            }
        }
        RecomputePackageCharges();
    }
}

// Takes the stored case type with its credit memo and operation type, or else only the case type
// letter. The default ticked first stays when neither gives a choice.
void frmMedComputationACR::loadCaseType() {
    blnCreditMemoFromOpening = false;
    if (!state::site().caseTypeStartsUnchosen) {
        optOrdinary->setChecked(true);
    }
    QRadioButton* byCode[4] = {optOrdinary, optIntensive, optCatastrophic, optD};
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetMemberCaseType"), {strIdNum});
    if (rs.recordCount() == 0) {
        const data::RecordSet letter = data::connection().call(
            QStringLiteral("Davrelon..Davre_GetCaseType"), {strIdNum.trimmed()});
        // The letter's place in "ABCD" picks the button: "C" is at 2 and ticks optCatastrophic. An
        // unknown letter or no record gives -1 and changes nothing.
        const qsizetype at =
            letter.recordCount() == 0
                ? -1
                : QStringLiteral("ABCD").indexOf(letter.text(QStringLiteral("CaseType")));
        if (at >= 0) {
            byCode[at]->setChecked(true);
        }
        return;
    }
    strSavedCaseType = rs.text(QStringLiteral("CaseType")).trimmed();
    selectCaseType(strSavedCaseType);
    showStoredCreditMemo(rs.text(QStringLiteral("CMNumber")));
    selectOperationType(rs.text(QStringLiteral("OperationType")));
}

void frmMedComputationACR::setCommands() {
    const state::Settings& g = state::settings();
    const QString id = strIdNum.trimmed();
    const std::optional<computation::SavedFlags> saved =
        computation::savedComputationFlags(data::connection(), id);
    // Only a saved "N" selects optPTB[0]. Any other value, or no saved computation, selects
    // optPTB[1], which saveInput and the patient's share read as hospital claims.
    const QString ptb = saved ? saved->ptb : QString();
    blnIsMaximize = saved && saved->maximize;
    blnIsCataract = saved && saved->cataract;
    takeSavedCaseRateCodes(saved);
    cmdSave->setEnabled(true);
    cmdPrint34->setEnabled(!state::site().part34NotFromOpening);
    (ptb == QLatin1String("N") ? optPTB[0] : optPTB[1])->setChecked(true);
    chkMaximize->setChecked(blnIsMaximize);
    chkMaximize->setVisible(g.blnAllowMaximize);
    // Button 0 means cataract and button 1 not; saveInput reads button 0.
    optCataract[blnIsCataract ? 0 : 1]->setChecked(true);
    if (blnIsCataract) {
        cmdSlashing->setEnabled(false);
    }
    chkPackage->setVisible(state::site().computationOffersPackageBox);
    if (g.blnAllowDistributeSlashing) {
        cmdDistribute->setVisible(true);
        cmdTentative->setVisible(false);
    }
    cmdRecompute->setEnabled(modTemp::HasMenuRight(QStringLiteral("211")));
    const bool chosen = lblCaseRates[0]->text() != QLatin1String("NONE");
    lockCaseTypeUnderPackage();
    // Without allocation by hand, slashing and the case rate exclude each other: a chosen case
    // rate opens saving and printing and shuts slashing, and "NONE" does the reverse. With
    // allocation by hand, slashing stays shut and the saved category amounts are loaded into the
    // charges grid.
    if (!allocatingByHandOnLoad()) {
        cmdSave->setEnabled(chosen);
        cmdPrint34->setEnabled(chosen);
        cmdSlashing->setEnabled(!chosen);
    } else {
        LoadSavedCategoryAmounts(id);
        cmdSlashing->setEnabled(false);
        cmdSave->setEnabled(chosen);
        cmdPrint34->setEnabled(chosen);
    }
}

}  // namespace computing
