// The computing members of the out-patient computation window before case rates: the case type
// and its benefit schedule, the caps, the grid's balance, the package and its spread, the credit
// memo and the doctors' fees of the relative units.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/BenefitSchedule.h"
#include "computation/CasePackageList.h"
#include "computation/CaseRateSpread.h"
#include "computation/ComputationRow.h"
#include "computation/ManualAllocationStore.h"
#include "computation/OutPatientBeforeCaseRates.h"
#include "computation/ScheduleInForce.h"
#include "computation/clsNewRates.h"
#include "computing/DoctorFeePanel.h"
#include "computing/InsurerCellCovers.h"
#include "computing/OutPatientWindowParts.h"
#include "computing/frmMedComputationOPNew.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/modTemp_CFAmount.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Calculator.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

// QRadioButton::toggled also fires when code sets a button, whereas QComboBox::activated fires for
// a pick by the user alone. Code that selects a package or member type by index therefore has to
// call cmbpackage_Click or ChangeCaseType itself.
void frmMedComputationOPNew::wireCommands() {
    wireCommandButtons(this);
    followRefreshBox(true);
    for (QRadioButton* option : {optOrdinary, optIntensive, optCatastrophic, optD}) {
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Switching case type toggles two buttons, the one released and the one pressed.
            // Without this test the case type would be computed twice and the clerk could be asked
            // the same question twice.
            if (on) {
                caseTypeClicked();
            }
        });
    }
    cmbType->installEventFilter(this);
    connect(cmbType, &QComboBox::activated, this,
            [this] { guarded([this] { ChangeCaseType(false); }); });
    // A change of the cataract choice, by the clerk or by the package list, switches the
    // commands.
    connect(optCataract[0], &QRadioButton::toggled, this,
            &frmMedComputationOPNew::optCataract_Click);
    connect(cmbPackage, &QComboBox::activated, this, &frmMedComputationOPNew::cmbpackage_Click);
    connect(geCompute, &outside::EntryGrid::CellChanged, this,
            [this] { guarded([this] { RecomputeCharges(); }); });
    connect(geCompute, &outside::EntryGrid::Validate, this,
            [this](bool&) { guarded([this] { LoadMedAmount(); }); });
}

// ---- The case type

void frmMedComputationOPNew::caseTypeClicked() {
    guarded([this] {
        ChangeCaseType(false);
        cmdSlashing->setEnabled(true);
    });
}

// Chooses between two sources for the grid: the benefit schedule or the visit's saved computation.
// Without a saved computation the schedule is used. With one, the saved amounts are shown unless
// the clerk agrees to compute under a case type that differs from strSavedCaseType.
void frmMedComputationOPNew::ChangeCaseType(bool roomOnly) {
    const QString code = GetCase();
    geCompute->setCol(1);
    bool found = false;
    state::ensure(outside::components().objClaimRecord)
        .Charges()
        .ComputedAmounts()
        .Load(strIdNum, &found);
    bool schedule = !found;
    // This return comes before the question and both loads, so under a package the insurer and
    // patient cells stay as they are and the total alone is refreshed.
    if (sharesStayUnderPackage()) {
        // The package's spread is the insurer's share, whatever the case type or member type.
        blnCaseTypeChosen = blnCaseTypeChosen || found;
        geCompute->TotalColumn(1, 4, 1);
        return;
    }
    if (found) {
        // The first case type that differs from the saved one passes without a question and shows
        // the saved amounts, because blnFirstCaseType is still true. It is cleared just below, so
        // the next differing choice asks. Answering No keeps the saved amounts; returning to the
        // saved case type shows them without asking.
        if (code != strSavedCaseType && !blnFirstCaseType) {
            schedule = ui::MsgBox(QStringLiteral("Do you want to compute under ") +
                                      computation::caseTypeName(code),
                                  ui::vbYesNo, QStringLiteral("REMARKS")) == ui::vbYes;
        }
        if (code != strSavedCaseType) {
            blnFirstCaseType = false;
        }
        blnCaseTypeChosen = true;
    }
    if (schedule) {
        LoadTempAmounts(roomOnly);
        // The schedule has just rewritten the grid's amounts, so the patient cells are worked out
        // again from the bill. The saved branch does not do this, as it shows what was stored.
        patientSharesFromBill(*geCompute);
    } else {
        LoadTempActualAmount();
    }
    geCompute->TotalColumn(1, 4, 1);
}

void frmMedComputationOPNew::LoadTempAmounts(bool roomOnly) {
    scheduleOutPatientAmounts(*geCompute, GetCase(), lblPatInfo[2]->text(), lblPatInfo[3]->text(),
                              lblRUV->text(), roomOnly);
}

// Returning nullopt tells the caller that the units give no O.R. amount, so a change of units
// leaves the package's spread in place.
std::optional<computation::ScheduleRowShares> frmMedComputationOPNew::operatingRoomOfUnits(
    const QString& units, const QString& caseType) {
    if (packageChosen()) {
        return std::nullopt;  // the package's spread is the insurer's share
    }
    return outPatientOperatingRoom(*geCompute, caseType, lblPatInfo[2]->text(),
                                   lblPatInfo[3]->text(), units);
}

// Rebalances the O.R. row's patient cell alone; the drugs and others rows do not depend on the
// relative units.
void frmMedComputationOPNew::operatingRoomChanged() {
    patientShareFromBill(*geCompute, operatingRoomRow());
}

void frmMedComputationOPNew::LoadTempActualAmount() {
    showSavedOutPatientAmounts(*geCompute);
    followStoredUnits();
}

// Works in two steps: the schedule's cap first, then the package's limit on rows 1 and 2. The
// rates are loaded last in the condition, so nothing is fetched without a case type or when the
// schedule does not cap the shares.
void frmMedComputationOPNew::LoadTypeFixedAmount() {
    const QString code = GetCase();
    if (!code.isEmpty() && scheduleCapsShares() &&
        loadOutPatientRates(code, lblPatInfo[2]->text(), lblPatInfo[3]->text())) {
        capSlashedOutPatientShares(*geCompute);
        holdSharesWithinPackage(1, 2);
    }
}

void frmMedComputationOPNew::LoadMedAmount() {
    const QString code = GetCase();
    if (code.isEmpty() || !scheduleCapsShares() ||
        !loadOutPatientRates(code, lblPatInfo[2]->text(), lblPatInfo[3]->text())) {
        return;
    }
    // The limits are read after loadOutPatientRates has succeeded for the current case type and
    // member. The objNewRates object is shared, so reading it earlier could give the rates of
    // another selection.
    const computation::clsNewRates& rates = computation::objNewRates();
    const double limits[2] = {rates.DrugRates(), rates.OtherRates()};
    // Row 1 is held to the drugs' limit and row 2 to the others' limit, hence limits[r - 1]. The
    // O.R. in row 3 is left alone. A cell is written only when the cap changes its text.
    for (int r = 1; r <= 2; ++r) {
        const QString capped = computation::capShareToSchedule(
            computation::ScheduleCap::ShareAboveClaimable, limits[r - 1],
            geCompute->TextMatrix(r, 4), geCompute->TextMatrix(r, 2));
        if (capped != geCompute->TextMatrix(r, 2)) {
            geCompute->setTextMatrix(r, 2, capped);
        }
    }
}

// Package id "1" is the entry that stands for no package, as in cmbpackage_Click, where it lifts
// the covers. The comparison is on the exact text, so an empty id box also passes true.
void frmMedComputationOPNew::RecomputeCharges() {
    recomputeOutPatientGrid(*geCompute, cmbPackageID->text() != QLatin1String("1"));
}

// ---- The package

void frmMedComputationOPNew::cmbpackage_Click() {
    guarded([this] {
        const state::SiteProfile& site = state::site();
        const int at = cmbPackage->currentIndex();
        // The four boxes are filled before anything else because packageAllowsSlashing,
        // firstPackageId and AllocatePackageAmounts read them rather than the list. With no entry
        // selected (index -1) they keep their former values.
        if (at >= 0 && at < static_cast<int>(packages.size())) {
            const computation::PackageEntry& p = packages[static_cast<std::size_t>(at)];
            cmbPackageSlashing->setText(p.allowSlashing);
            cmbPackageID->setText(p.packageId);
            txtTotalPackageAmount->setText(ui::CStr(p.hospitalAmount).trimmed());
            cmbzbenefit->setText(p.zBenefit);
        }
        if (site.packageGridTakesServerAmounts) {
            packageCovers->cover(cmbPackageID->text() != QLatin1String("1"));
        }
        const bool zBenefit = ui::Val(cmbzbenefit->text()) != 0;
        lblCaseRates->setStyleSheet(zBenefit ? QString() : QStringLiteral("color: #c00000;"));
        lblZBenefits->setStyleSheet(zBenefit ? QStringLiteral("color: #c00000;") : QString());
        const computation::PackageChoiceEffects effects = computation::packageChoiceEffects(
            site, afterBenefitsDate(), packageChosen(), packageAllowsSlashing(),
            modTemp::GetCFAmount(strIdNum.trimmed()));
        using computation::PackageGridStep;
        // ClearThenSaved passes through both the clearing here and the loading below. The clearing
        // has to come first, or it would wipe the saved amounts just loaded.
        if (effects.grid == PackageGridStep::Spread) {
            AllocatePackageAmounts();
        } else if (effects.grid == PackageGridStep::Clear ||
                   effects.grid == PackageGridStep::ClearThenSaved) {
            ClearInsurerShare();
        }
        if (effects.grid == PackageGridStep::Saved ||
            effects.grid == PackageGridStep::ClearThenSaved) {
            LoadSavedCategoryAmounts(strIdNum);
        }
        // LoadSavedCategoryAmounts does not rebalance the grid itself, so the Saved steps depend
        // on this call. Spreading and clearing have usually done it already.
        if (effects.grid != PackageGridStep::None) {
            RecomputeCharges();
        }
        if (effects.caseTypeEnabled) {
            fraCaseType->setEnabled(*effects.caseTypeEnabled);
        }
        const std::pair<const std::optional<bool>*, QPushButton*> buttons[] = {
            {&effects.slashing, cmdSlashing},
            {&effects.manualAllocation, cmdManual},
            {&effects.save, cmdSave},
            {&effects.print34, cmdPrint34}};
        // An effect without a value leaves its button as it was; the first dereference reaches the
        // optional, the second its value.
        for (const auto& [state, button] : buttons) {
            if (*state) {
                button->setEnabled(**state);
            }
        }
        // The seventh entry of the list (index 6) selects the first cataract option, any other the
        // second. If that changes the choice, optCataract_Click runs at once and overrides the
        // slashing, print and save states set just above. If the choice stays the same, no signal
        // comes and those states stand.
        optCataract[at == 6 ? 0 : 1]->setChecked(true);
    });
}

// Spreads `amount` over the three categories in proportion to their billed charges: each share
// into the insurer and Actual columns; `runningTotal` keeps what was spread. Nothing when no
// charges are billed.
void frmMedComputationOPNew::spreadOver(ui::Money amount, ui::Money* runningTotal) {
    // Grid column 1 holds the billed charges, 2 the insurer, 3 the patient and 4 Actual. Each
    // charge is first formatted as an amount, so the proportions rest on the figures as displayed;
    // text that does not parse counts as zero.
    std::vector<ui::Money> actual;
    for (int r = 1; r <= 3; ++r) {
        actual.push_back(
            ui::Money::parse(ui::Format(computation::cellValue(geCompute->TextMatrix(r, 1)),
                                        ui::AmountTextFormat))
                .value_or(ui::Money()));
    }
    const auto shares = computation::SpreadCaseRate(actual, amount, false);
    if (!shares) {
        return;
    }
    // With charges of 600, 300 and 100 and an amount of 5000, rows 1 to 3 receive 3000, 1500 and
    // 500. The vectors start at 0 and the grid rows at 1, hence r - 1.
    for (int r = 1; r <= 3; ++r) {
        const QString text =
            ui::Format(shares->share[static_cast<std::size_t>(r - 1)], ui::AmountTextFormat);
        geCompute->setTextMatrix(r, 2, text);
        geCompute->setTextMatrix(r, 4, text);
    }
    if (runningTotal != nullptr) {
        *runningTotal = shares->distributed;
    }
}

// Fills the insurer and Actual columns from the chosen package. The package's own category amounts
// are used when the site takes them and the package is found; otherwise its amount is spread by
// billed charges, and a package that is not found spreads zero. Only the spread updates
// curAllocatedTotal.
void frmMedComputationOPNew::AllocatePackageAmounts() {
    double billed = 0;
    for (int r = 1; r <= 3; ++r) {
        billed += computation::cellValue(geCompute->TextMatrix(r, 1));
    }
    if (billed == 0) {
        return;  // nothing billed: the grid stays
    }
    const auto package =
        computation::packageCategoryAmounts(data::connection(), cmbPackageID->text());
    if (state::site().packageGridTakesServerAmounts && package) {
        const QStringList column = computation::outPatientPackageColumn(package);
        for (int r = 1; r <= 3; ++r) {
            geCompute->setTextMatrix(r, 2, column[r - 1]);
            geCompute->setTextMatrix(r, 4, column[r - 1]);
        }
    } else {
        spreadOver(package ? computation::packageSpreadAmount(*package) : ui::Money(),
                   &curAllocatedTotal);
    }
    RecomputeCharges();
}

// Runs after the manual allocation through the callback given in cmdManual_Click. The null total
// leaves curAllocatedTotal untouched, and the grid is rebalanced even when nothing was billed to
// spread over.
void frmMedComputationOPNew::GetDumpedChargesTotal() {
    spreadOver(computation::allocatedAmount(data::connection(), strIdNum), nullptr);
    RecomputeCharges();
}

void frmMedComputationOPNew::LoadSavedCategoryAmounts(const QString& idNum) {
    loadSavedCategoryAmounts(*geCompute, idNum, false);
}

QString frmMedComputationOPNew::firstPackageId() const {
    return cmbPackageID->text();
}

bool frmMedComputationOPNew::packageAllowsSlashing() const {
    return computation::allowsSlashing(cmbPackageSlashing->text());
}

// The clearing works on a copy of the cells, so the grid changes only once the copy is written
// back; the totals are then recomputed from it.
void frmMedComputationOPNew::ClearInsurerShare() {
    computation::OutPatientCharges rows = outPatientCells(*geCompute);
    computation::clearOutPatientInsurerShare(rows);
    writeOutPatientCells(*geCompute, rows);
    RecomputeCharges();
}

// Cataract visits skip slashing, so save and print open at once. For others both stay closed until
// cmdSlashing_Click enables them, though with slashing form "2" that method leaves the save as it
// is.
void frmMedComputationOPNew::optCataract_Click() {
    const bool yes = optCataract[0]->isChecked();
    cmdSlashing->setEnabled(!yes);
    cmdPrint34->setEnabled(yes);
    cmdSave->setEnabled(yes);
}

// ---- Credit memo

void frmMedComputationOPNew::chkCM_Click() {
    blnCreditMemoFromOpening = false;
    creditMemoClicked(dblCM, blnLoadingCM,
                      [this] { return issueOutPatientCreditMemo(*geCompute, *geDoctor); });
}

// ---- Doctors' fees of the relative units

void frmMedComputationOPNew::ComputeDoctorPFByRVU() {
    // The units come from the lblRUV label, the same one LoadTempAmounts passes to the schedule,
    // so it has to be filled before the fees are computed.
    computeOutPatientFees(*doctors, *lblRUV);
}

void frmMedComputationOPNew::showRUVAmount() {
    showOutPatientRuvAmount(*lblRUV, *lblAmt);
}

bool frmMedComputationOPNew::loadAutomaticUnits(const QString& idNum) {
    return loadOutPatientRUV(idNum, *lblRVS, *lblRUV, *lblAmt, *doctors);
}

}  // namespace computing
