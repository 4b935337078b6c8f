// The computing members of the out-patient case-rate computation window: the case-rate amount
// and its spread, the split between two case rates, the grids' recomputation, the case type and
// its benefit schedule, the credit memo, the picker's choice, the doctors' fees of the relative
// units and the manual allocation.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/BenefitSchedule.h"
#include "computation/CaseRateSpread.h"
#include "computation/OutPatientComputation.h"
#include "computation/clsNewRates.h"
#include "computing/ComputationKit.h"
#include "computing/DoctorFeePanel.h"
#include "computing/OutPatientWindowParts.h"
#include "computing/frmMedComputationOPACR.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Calculator.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

bool outPatientAllocatingByHand() {
    return state::site().caseRatesAllocatedByHand;
}

}  // namespace

// Connects the finished controls to the computing members and creates the doctor-fee panel. It has
// to run after the build steps, and ComputeDoctorPFByRVU and loadAutomaticUnits cannot be used
// before it, since they dereference doctors.
void frmMedComputationOPACR::connectOptions() {
    wireCommandButtons(this);
    followRefreshBox(true);
    connect(cmdsplit, &QPushButton::clicked, this, &frmMedComputationOPACR::cmdsplit_Click);
    for (QRadioButton* o : {optOrdinary, optIntensive, optCatastrophic, optD}) {
        connect(o, &QRadioButton::clicked, this, &frmMedComputationOPACR::optionClicked);
    }
    // activated fires for a choice by the clerk, not when code sets the list, so setting cmbType
    // from code does not start ChangeCaseType here.
    connect(cmbType, &QComboBox::activated, this,
            [this] { guarded([this] { ChangeCaseType(false); }); });
    for (int i = 0; i < 2; ++i) {
        connect(optCataract[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                &frmMedComputationOPACR::optCataract_Click);
    }
    connect(geCompute, &outside::EntryGrid::CellChanged, this,
            &frmMedComputationOPACR::RecomputeCharges);
    connect(geCompute_Package, &outside::EntryGrid::CellChanged, this,
            &frmMedComputationOPACR::RecomputePackageCharges);
    const std::array<QPushButton*, 5> sides{findChild<QPushButton*>(QStringLiteral("cmdDetails")),
                                            findChild<QPushButton*>(QStringLiteral("cmdFDx")),
                                            findChild<QPushButton*>(QStringLiteral("cmdMedItems")),
                                            findChild<QPushButton*>(QStringLiteral("cmdDx")),
                                            findChild<QPushButton*>(QStringLiteral("cmdOP"))};
    connect(sides[0], &QPushButton::clicked, this, [this] {
        guarded([this] {
            // The hospital and member numbers are fetched inside the handler, at the click, so
            // they belong to the patient loaded then and not to the one present when the window
            // was wired.
            openOtherWindow(
                HistoryWindow, strIdNum,
                {{QStringLiteral("HospNum"), state::ensure(outside::components().objPatientStore)
                                                 .clsOutPatient()
                                                 .HospitalNumber()},
                 {QStringLiteral("MemberNum"), mdlMembers::GetForm1MemberNumber(admission())}});
        });
    });
    const OtherWindow finalDiagnosis{"frmFinalDiagnosis", "Final Diagnosis"};
    const OtherWindow diagnoses{"frmDiagnosis", "Final Diagnosis from Medical Records"};
    const OtherWindow procedures{"frmProcedures", "Procedures from Medical Records"};
    // The outer lambda keeps its own copy of finalDiagnosis, because the local is gone by the time
    // of a click. The same holds for the two handlers below.
    connect(sides[1], &QPushButton::clicked, this, [this, finalDiagnosis] {
        guarded([&] { openOtherWindow(finalDiagnosis, strIdNum); });
    });
    connect(sides[2], &QPushButton::clicked, this, &frmMedComputationOPACR::cmdMedItems_Click);
    connect(sides[3], &QPushButton::clicked, this,
            [this, diagnoses] { guarded([&] { openOtherWindow(diagnoses, strIdNum); }); });
    connect(sides[4], &QPushButton::clicked, this,
            [this, procedures] { guarded([&] { openOtherWindow(procedures, strIdNum); }); });

    DoctorFeePanel::Rules rules;
    rules.heading = QStringLiteral(
        "<Code |<Doctor's Name |>Actual |>Philhealth |>1st Case |> 2nd Case |> Spec |");
    // The panel gets functions rather than values, so it works with the admission, fee and second
    // case rate as they stand at each call.
    rules.admission = [this] { return strIdNum; };
    setOutPatientRoles(rules, *lblRUV);
    rules.computeByRelativeUnits = [this] { ComputeDoctorPFByRVU(); };
    rules.remindOnEveryEnter = true;
    rules.blankActualIsZero = true;
    rules.caseRatesFee = [this] { return caseRatesFee(); };
    rules.secondCaseRate = [this] {
        return computation::hasSecondCaseRate(cmbPackageID[1]->text());
    };
    // rules is moved into the panel, so the rules have to be complete before this line. The panel
    // also works directly on geDoctor and the hidden txtTotalActualPF.
    doctors = new DoctorFeePanel(*this, *geDoctor, *txtTotalActualPF, std::move(rules));
    connect(cmdAdd, &QPushButton::clicked, doctors, &DoctorFeePanel::add);
    wireDoctorSpecialization();
}

// ---- The grids as cells

computation::OutPatientCharges frmMedComputationOPACR::chargeCells() const {
    return outPatientCells(*geCompute);
}

void frmMedComputationOPACR::writeChargeCells(const computation::OutPatientCharges& rows) {
    writeOutPatientCells(*geCompute, rows);
}

// ---- Case-rate amount, spread and split

double frmMedComputationOPACR::GetCaseRateAmount(int index) {
    const int i = index == 0 ? 0 : 1;
    return computation::caseRateTotal(
        oneCaseRate(i, cmbPackageID[i]->text(), i == 0 ? intFirstMultiplier : intSecondMultiplier));
}

// Works from the ids held in cmbPackageID, so a newly picked package must be stored there first.
// The 3 is the number of category rows, the same as slashingCategoryRows.
void frmMedComputationOPACR::DistributeCaseRate() {
    spreadCaseRate(*geCompute, 3, strIdNum, cmbPackageID[0]->text(), cmbPackageID[1]->text(),
                   intFirstMultiplier, intSecondMultiplier);
}

// Divides the insurer's share of geCompute between the two case rates and shows the parts in
// geCompute_Package. The rates are worked out again from the stored ids and multipliers, so an
// earlier total on the screen is not relied on.
void frmMedComputationOPACR::SplitCaserate() {
    const computation::CaseRateAmounts a = caseRateAmounts(
        cmbPackageID[0]->text(), cmbPackageID[1]->text(), intFirstMultiplier, intSecondMultiplier);
    QStringList actual, insurer;
    // Grid rows count from 1 and the lists from 0, so row 3 is element 2 here and in the loops
    // below.
    for (int r = 1; r <= 3; ++r) {
        actual << geCompute->TextMatrix(r, 1);
        insurer << geCompute->TextMatrix(r, 2);
    }
    const computation::OutPatientSplit split = computation::SplitOutPatientCaseRate(
        actual, insurer, a, computation::hasSecondCaseRate(cmbPackageID[1]->text()),
        state::settings().blnDistributeWholeCaseRate, state::site());
    for (int r = 1; r <= 3; ++r) {
        geCompute_Package->setTextMatrix(r, 2, split.first[r - 1]);
        geCompute_Package->setTextMatrix(r, 3, split.second[r - 1]);
    }
    RecomputePackageCharges();
    // Has to come after RecomputePackageCharges: that call rewrites column 4 for rows 1 to 4 and
    // could replace the split's patient amounts if they were set before it. Row 4 keeps the
    // recomputed figure.
    for (int r = 1; r <= 3; ++r) {
        geCompute_Package->setTextMatrix(r, 4, split.patient[r - 1]);
    }
}

void frmMedComputationOPACR::cmdsplit_Click() {
    if (state::settings().blnAllowSplitCaseRate) {
        guarded([this] { SplitCaserate(); });
    }
}

// ---- Recomputation

void frmMedComputationOPACR::RecomputeCharges() {
    recomputeOutPatientGrid(*geCompute, cmbPackageID[0]->text() != QLatin1String("1"));
}

void frmMedComputationOPACR::RecomputePackageCharges() {
    if (!state::settings().blnAllowSplitCaseRate) {
        return;
    }
    // The four rows are copied out, recomputed together and written back. Column 1 goes into the
    // recomputation but is not written back, so its cells stay as they were.
    computation::OutPatientPackageRows rows;
    for (int r = 1; r <= 4; ++r) {
        rows[static_cast<std::size_t>(r - 1)] = {
            geCompute_Package->TextMatrix(r, 1), geCompute_Package->TextMatrix(r, 2),
            geCompute_Package->TextMatrix(r, 3), geCompute_Package->TextMatrix(r, 4)};
    }
    const state::Settings& g = state::settings();
    computation::recomputeOutPatientPackage(rows, optPTB[1]->isChecked()
                                                      ? g.blnAllowPatientAutomaticCompute
                                                      : g.blnAllowDirectAutomaticCompute);
    for (int r = 1; r <= 4; ++r) {
        const computation::PackageRowCells& row = rows[static_cast<std::size_t>(r - 1)];
        geCompute_Package->setTextMatrix(r, 2, row.first);
        geCompute_Package->setTextMatrix(r, 3, row.second);
        geCompute_Package->setTextMatrix(r, 4, row.patient);
    }
}

void frmMedComputationOPACR::ClearInsurerShare() {
    computation::OutPatientCharges rows = chargeCells();
    computation::clearOutPatientInsurerShare(rows);
    writeChargeCells(rows);
    // The grid still has figures based on the old share at this point, so the recomputation has to
    // follow the write.
    RecomputeCharges();
}

void frmMedComputationOPACR::LoadSavedCategoryAmounts(const QString& idNum) {
    loadSavedCategoryAmounts(*geCompute, idNum, false);
}

bool frmMedComputationOPACR::IsComputationSaved(const QString& idNum) {
    return computationSaved(idNum);
}

void frmMedComputationOPACR::LoadAllocatedMedAmounts() {
    for (int r = 1; r <= 3; ++r) {
        // Allocated totals are looked up under the row number plus one: row 1 asks for "2", row 2
        // for "3" and row 3 for "4". What stood in column 2 is overwritten.
        geCompute->setTextMatrix(
            r, 2, modTemp::GetAllocatedMedTotal(admission(), QString::number(r + 1)).toString());
    }
}

// ---- Case type

void frmMedComputationOPACR::optionClicked() {
    guarded([this] { ChangeCaseType(false); });
    cmdSlashing->setEnabled(true);
}

// Fills the grid for the chosen case type from the benefit schedule or from the saved computation.
// With nothing saved the schedule is used; otherwise it replaces the saved amounts only after a
// changed type and a Yes from the clerk. Where sharesStayUnderPackage holds, both sources are
// passed over and just the totals are refreshed.
void frmMedComputationOPACR::ChangeCaseType(bool roomOnly) {
    const QString code = GetCase();
    geCompute->setCol(1);
    outside::ComputedAmounts& saved =
        state::ensure(outside::components().objClaimRecord).Charges().ComputedAmounts();
    bool found = false;
    saved.Load(admission(), &found);
    bool schedule = !found;
    if (sharesStayUnderPackage()) {
        // The case rate's spread is the insurer's share, whatever the member type.
        blnSkipActivateCheck = blnSkipActivateCheck || found;
        geCompute->TotalColumn(1, 4, 1);
        return;
    }
    if (found) {
        blnSkipActivateCheck = true;
        // The flag is read before the next line updates it, so the order matters. Suppose type A
        // is saved and the flag is true. Changing to B keeps the saved amounts without a question
        // and lowers the flag; choosing B again now finds neither condition true, and the clerk is
        // asked. Going back to A keeps the saved amounts.
        const bool keepSaved = code == strSavedCaseType || blnSavedAmountsLoaded;
        blnSavedAmountsLoaded = blnSavedAmountsLoaded && code == strSavedCaseType;
        // keepSaved is tested first, so no message appears when the saved amounts stay. A No
        // leaves schedule false, and the saved amounts are shown again.
        schedule = !keepSaved && ui::MsgBox(QStringLiteral("Do you want to compute under ") +
                                                computation::caseTypeName(code),
                                            ui::vbYesNo, QStringLiteral("REMARKS")) == ui::vbYes;
    }
    if (schedule) {
        LoadTempAmounts(roomOnly);
        patientSharesFromBill(*geCompute);
    } else {
        LoadTempActualAmount();
    }
    geCompute->TotalColumn(1, 4, 1);
}

void frmMedComputationOPACR::LoadTempAmounts(bool roomOnly) {
    if (packageCoversClaim()) {
        return;  // the case rate's spread is the insurer's share, whatever the member type
    }
    scheduleOutPatientAmounts(*geCompute, GetCase(), lblPatInfo[2]->text(), lblPatInfo[3]->text(),
                              lblRUV->text(), roomOnly);
}

std::optional<computation::ScheduleRowShares> frmMedComputationOPACR::operatingRoomOfUnits(
    const QString& units, const QString& caseType) {
    // Tested before the schedule is consulted; the empty result tells the caller that the units
    // give no O.R. amounts here.
    if (packageChosen()) {
        return std::nullopt;  // the case rate's spread is the insurer's share
    }
    return outPatientOperatingRoom(*geCompute, caseType, lblPatInfo[2]->text(),
                                   lblPatInfo[3]->text(), units);
}

void frmMedComputationOPACR::operatingRoomChanged() {
    patientShareFromBill(*geCompute, operatingRoomRow());
}

void frmMedComputationOPACR::LoadTempActualAmount() {
    showSavedOutPatientAmounts(*geCompute);
    followStoredUnits();
}

void frmMedComputationOPACR::LoadTypeFixedAmount() {
    if (followCaseRateAfterSlashing(3)) {
        return;  // the case rate's spread, within what the slashing leaves claimed
    }
    const QString code = GetCase();
    // An empty code stops the && before the rates are looked up. The cap is applied when the rates
    // were loaded; otherwise it is skipped.
    if (!code.isEmpty() &&
        loadOutPatientRates(code, lblPatInfo[2]->text(), lblPatInfo[3]->text())) {
        capSlashedOutPatientShares(*geCompute);
    }
}

// ---- The credit memo: the insurer's amounts are kept for the memo and the patient pays.

void frmMedComputationOPACR::chkCM_Click() {
    blnCreditMemoFromOpening = false;
    creditMemoClicked(dblCM, blnOpening,
                      [this] { return issueOutPatientCreditMemo(*geCompute, *geDoctor); });
}

// ---- The picker's choice

void frmMedComputationOPACR::ComputePackage(int index, const QString& packageIdLessOne) {
    const int i = index == 0 ? 0 : 1;
    const state::Settings& g = state::settings();
    const QString packageId = computation::packageIdOfPicker(packageIdLessOne);
    // Stored before the share is spread, because DistributeCaseRate and RecomputeCharges read the
    // id from here and not from the argument.
    cmbPackageID[i]->setText(packageId);
    const computation::CaseRateAmounts amounts =
        oneCaseRate(i, packageId, i == 0 ? intFirstMultiplier : intSecondMultiplier);
    txtTotalPackageAmount[i]->setText(ui::CStr(computation::caseRateTotal(amounts)).trimmed());
    // The case rate's fee, with its multiplier, for the doctors' package rows.
    txtPF[i]->setText(ui::CStr(amounts.pf.toDouble()).trimmed());
    showTotalPackageAmount();
    const bool after = afterBenefitsDate();
    // GetCFAmount is asked when the benefits date has passed and the site allocates by hand; in
    // other cases 0.0 is handed over without a lookup.
    const computation::PickedCaseRateEffects effects = computation::pickedCaseRateEffects(
        state::site(), after, packageId, g.blnDistributeWholeCaseRate,
        after && outPatientAllocatingByHand() ? modTemp::GetCFAmount(admission()) : 0.0);
    // These effects have three states: true opens the control, false closes it, and an empty
    // optional leaves it as it was.
    if (effects.caseTypeEnabled) {
        fraCaseType->setEnabled(*effects.caseTypeEnabled);
    }
    // The share is settled before the recomputation below, which works on what is then in the
    // grid. A step other than Spread or Clear leaves the insurer's column alone here.
    if (effects.insurer == computation::InsurerStep::Spread) {
        DistributeCaseRate();
    } else if (effects.insurer == computation::InsurerStep::Clear) {
        ClearInsurerShare();
    }
    if (after) {
        RecomputeCharges();
        if (g.blnAllowSplitCaseRate) {
            RecomputePackageCharges();
        }
    }
    // The pairs refer to the optionals inside effects, which outlives the loop. The if below tests
    // whether a value is present, not whether it is true, so an effect holding false still reaches
    // setEnabled and closes its button.
    const std::pair<const std::optional<bool>&, QPushButton*> buttons[] = {
        {effects.slashing, cmdSlashing},
        {effects.manualAllocation, cmdManual},
        {effects.save, cmdSave},
        {effects.print34, cmdPrint34}};
    for (const auto& [enabled, button] : buttons) {
        if (enabled) {
            button->setEnabled(*enabled);
        }
    }
    if (i == 0) {
        // Choosing the first case rate sets the second picker: id 1 gives 1 != 1, false, and
        // closes it, while id 5 opens it. A choice of the second one skips this step.
        cmdLookPackage[1]->setEnabled(ui::Val(packageId) != 1);
    }
}

// ---- A package picked in a list

// The cataract option "Yes" locks slashing and opens Parts 3 and 4 and the save; "No" the
// reverse, Parts 3 and 4 and the save staying open where the clerk's slashing of the claim is
// done (a package picked again after it).
void frmMedComputationOPACR::optCataract_Click() {
    const bool yes = optCataract[0]->isChecked();
    cmdSlashing->setEnabled(!yes);
    // Other than a cataract the claim waits for the clerk's slashing, unless it is done.
    const bool saveable = yes || slashingStands(admission());
    cmdPrint34->setEnabled(saveable);
    cmdSave->setEnabled(saveable);
}

// The holders follow the list; after the benefits date the insurer's share is spread (cleared
// where it is left to the allocation) while a package is chosen, and without one the case type
// opens and the saved amounts come back; the commands follow the package's slashing permission and,
// for the first case rate, the cataract package and the second list.
void frmMedComputationOPACR::cmbpackage_Click(int index) {
    const int i = index == 0 ? 0 : 1;
    takePackageListEntry(i);
    PlacePackageMasks();
    applyListedPackage(i, true, i);
    if (i == 0) {
        optCataract[cmbpackage[0]->currentIndex() == computation::CataractPackagePosition ? 0 : 1]
            ->setChecked(true);
        // setChecked does not emit clicked, so the slot is called by hand. It comes after
        // applyListedPackage and so has the last word on the slashing, print and save buttons.
        optCataract_Click();
        cmbpackage[1]->setEnabled(ui::Val(cmbPackageID[0]->text()) != 1);
    }
}

// Runs its checks in order and stops at the first that fails: a final diagnosis, the clerk's
// consent where the days used call for a question, then the presence of the picker window.
void frmMedComputationOPACR::cmdLookPackage_Click(int index) {
    if (!GetFinalDiagnosis(admission())) {
        ui::MsgBox(QStringLiteral("Final Diagnosis is required."), ui::vbOKOnly);
        return;
    }
    if (const auto question =
            computation::pickerDaysQuestion(ui::Val(txtConsumed->text()), hemodialysis())) {
        if (ui::MsgBox(*question, ui::vbYesNo, QStringLiteral("MESSAGE")) != ui::vbYes) {
            return;
        }
    }
    if (!ui::Windows::has(QStringLiteral("frmLookUp"))) {
        notAvailable(QStringLiteral("Case rate look-up"));
        return;
    }
    pickCaseRate(index, QStringLiteral("OUTPATIENT"), admission());
}

bool frmMedComputationOPACR::GetFinalDiagnosis(const QString& idNum) {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon.dbo.funcGetFinalDiagnosis"), {idNum.trimmed()});
    // The count is tested first, so the field is not read from an empty result. A diagnosis of
    // blanks counts as none.
    return rs.recordCount() > 0 && !rs.text(QStringLiteral("FinalDx")).trimmed().isEmpty();
}

// ---- Doctors' fees of the relative units

void frmMedComputationOPACR::ComputeDoctorPFByRVU() {
    computeOutPatientFees(*doctors, *lblRUV);
}

void frmMedComputationOPACR::showRUVAmount() {
    showOutPatientRuvAmount(*lblRUV, *lblAmt);
}

bool frmMedComputationOPACR::loadAutomaticUnits(const QString& idNum) {
    return loadOutPatientRUV(idNum, *lblRVS, *lblRUV, *lblAmt, *doctors);
}

void frmMedComputationOPACR::cmdRUV_Click() {
    guarded([this] { pickRVS(); });
}

// ---- Manual allocation and Recompute

void frmMedComputationOPACR::cmdManual_Click() {
    guarded([this] {
        // A false answer leaves the grid and the buttons as they were. The amount to allocate is
        // worked out from the two package totals and the charge in row 4 of column 1 before the
        // allocation opens.
        if (!openManualAllocation(
                admission(), QStringLiteral("OUTPATIENT"), cmbPackageID, lblCaseRates,
                computation::allocatableAmount(
                    computation::AllocationPolicy{false}, txtTotalPackageAmount[0]->text(),
                    txtTotalPackageAmount[1]->text(), geCompute->TextMatrix(4, 1), QString()))) {
            return;
        }
        LoadAllocatedMedAmounts();
        cmdPrint34->setEnabled(true);
        // Parts 3 and 4 open after an allocation either way, while saving stays closed if
        // HasActualCharges answers true for the admission.
        cmdSave->setEnabled(!modTemp::HasActualCharges(admission()));
    });
}

void frmMedComputationOPACR::cmdRecompute_Click() {
    if (recomputeSlashing(lblPatInfo[2]->text(), QStringLiteral("Computation - Recompute"),
                          strIdNum)) {
        // Has to precede close(), or Form_QueryUnload would still ask the clerk to confirm.
        blnCloseWithoutAsking = true;
        close();
    }
}

bool frmMedComputationOPACR::CheckCompensable() {
    // The result comes from hasPendingSlashing for this admission and user, so true stands for a
    // pending slashing.
    return computation::hasPendingSlashing(data::connection(), admission(), userCode());
}

}  // namespace computing
