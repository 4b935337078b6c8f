// The computing of the in-patient computation window before case rates: the benefit schedule
// of the case type or the saved computation, the caps of drugs and others, the totals, the
// options that act on the grid, the credit memo and the package.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/BenefitSchedule.h"
#include "computation/CasePackageList.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/PackageBeforeCaseRates.h"
#include "computation/clsNewRates.h"
#include "computing/InsurerCellCovers.h"
#include "computing/frmMedComputationNew.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_Fees.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {
// Amounts in this format carry two decimals and no thousands separators, so the 1200 of a minor
// operation is written as 1200.00.
const QString kBeforeCrAmount = QStringLiteral("#########0.00");
}

// ---- The benefit schedule or the saved computation

std::optional<computation::ScheduleLimits> frmMedComputationNew::scheduleOfUnits(
    const QString& units, const QString& caseType) {
    // An emergency-room visit is rated, where the hospital says so, on the schedule in force
    // today.
    const QDate rated = blnERComputation && state::site().emergencyVisitRatedOnServerDate
                            ? state::hospital().datServerDate.date()
                            : ui::DateValue(lblPatInfo[1]->text().trimmed());
    // The member type, the date and the schedule are looked up anew on each call, so the answer
    // follows what the header shows at that moment. The date is handed over as month-first text.
    return computation::scheduleInForce(computation::objNewRates(), caseType,
                                        mdlMembers::GetMemberType(lblPatInfo[3]->text()),
                                        ui::Format(rated, QStringLiteral("mm/dd/yyyy")), units);
}

std::optional<computation::ScheduleRowShares> frmMedComputationNew::operatingRoomOfUnits(
    const QString& units, const QString& caseType) {
    // An empty answer tells the caller that the schedule has no say in the O.R. row, so units
    // changed under a package leave its share alone.
    if (packageChosen()) {
        return std::nullopt;  // the package's spread is the insurer's share
    }
    // Units and case type come from the caller here, whereas LoadTempAmounts reads them from the
    // window. The limits may be empty when no schedule is in force.
    return operatingRoomOfSchedule(*geCompute, scheduleOfUnits(units, caseType));
}

void frmMedComputationNew::LoadTempAmounts(bool roomOnly) {
    const std::optional<computation::ScheduleLimits> limits =
        scheduleOfUnits(lblRUV->text(), GetCase());
    // This test stands before the progress text, so leaving early never strands a message on the
    // window.
    if (!limits) {
        return;  // no schedule in force, or no case type chosen: the grid stays
    }
    showProgress(QStringLiteral("Computing Davrelon Deduction..."));
    applyScheduleToGrid(*geCompute, *limits, ui::Val(txtDays->text()), roomOnly);
    showProgress(QString());
}

// Shows the stored amounts instead of the schedule's. The flag is set last, so the next
// ChangeCaseType passes it on and the question about the saved case type is not put again.
void frmMedComputationNew::LoadTempActualAmount() {
    showSavedAmounts();
    showRUVAmount();
    blnSkipCaseTypeQuestion = true;
}

// changeCaseType decides between two ways of filling the grid and gets both as callbacks:
// LoadTempAmounts for the schedule, LoadTempActualAmount for the saved computation. The totals are
// worked out once afterwards, whichever ran.
void frmMedComputationNew::ChangeCaseType(bool roomOnly) {
    geCompute->setCol(1);
    const CaseTypeChange change = changeCaseType(
        strIdNum, strSavedCaseType, blnSkipCaseTypeQuestion,
        [this] {
            // A cataract claim goes straight to print and save without slashing, the same command
            // states that the cataract option sets when it is toggled.
            if (optCataract[0]->isChecked()) {
                cmdSlashing->setEnabled(false);
                cmdPrint34->setEnabled(true);
                cmdSave->setEnabled(true);
            }
        },
        [this, roomOnly] { LoadTempAmounts(roomOnly); }, [this] { LoadTempActualAmount(); });
    // The flags are only raised here, never lowered, so a later change that finds no saved
    // computation leaves them standing.
    if (change.savedFound) {
        blnCaseTypeApplied = true;
        blnSavedComputationLoaded = true;
    }
    geCompute_CellChanged();
}

// The totals of the insurer, patient and Actual columns; with a package the edited row's Actual
// cell follows its insurer cell; the patient cells where the hospital computes them.
void frmMedComputationNew::geCompute_CellChanged() {
    // Only the grid's current row is mirrored into column 4, and the totals row 5 is kept out by
    // the range test. Code that writes several rows must therefore fill column 4 itself, as
    // spreadOver does.
    const int row = geCompute->Row();
    if (cmbPackageID->text() != QLatin1String("1") && row >= 1 && row <= 4) {
        geCompute->setTextMatrix(row, 4, geCompute->TextMatrix(row, 2));
    }
    for (int c = 1; c <= 4; ++c) {
        double total = 0;
        for (int r = 1; r <= 4; ++r) {
            // The running total is formatted and read back after each addition, so it is rounded
            // to the grid's amount format at every step and binary residue cannot build up across
            // the four rows.
            total = computation::cellValue(ui::Format(
                total + computation::cellValue(geCompute->TextMatrix(r, c)), ui::AmountTextFormat));
        }
        geCompute->setTextMatrix(5, c, ui::Format(total, ui::AmountTextFormat));
    }
    const state::Settings& g = state::settings();
    // Hospital claims and the other claims each have their own setting. Where the matching one is
    // off, the patient cells stay as they were entered or loaded.
    if ((optPTB[1]->isChecked() && g.blnAllowPatientAutomaticCompute) ||
        (!optPTB[1]->isChecked() && g.blnAllowDirectAutomaticCompute)) {
        // The patient's part is the billed charge less the insurer's share: 5,000 billed with
        // 3,200 insured gives 1,800.
        for (int r = 1; r <= 4; ++r) {
            geCompute->setTextMatrix(
                r, 3,
                ui::Format(computation::cellValue(geCompute->TextMatrix(r, 1)) -
                               computation::cellValue(geCompute->TextMatrix(r, 2)),
                           ui::AmountTextFormat));
        }
    }
}

// ---- Drugs and others held to the schedule

void frmMedComputationNew::capDrugsAndOthers(computation::ScheduleCap cap) {
    if (!scheduleCapsShares()) {
        return;  // the package's shares stay, whatever the case type
    }
    QString code = GetCase();
    QString member = QString::number(mdlMembers::GetMemberType(lblPatInfo[3]->text()));
    const QString applied = mdlMembers::GetRatesAppliedDate(
        ui::Format(ui::DateValue(lblPatInfo[1]->text().trimmed()), QStringLiteral("mm/dd/yyyy")));
    computation::clsNewRates& rates = computation::objNewRates();
    // The order of these tests matters: without an applied date nothing is loaded, but without a
    // case type the rates are still loaded, under code O, before the method leaves the cells
    // untouched.
    if (applied.isEmpty() ||
        !rates.LoadNewRates(code.isEmpty() ? QStringLiteral("O") : code, member, applied) ||
        code.isEmpty()) {
        return;
    }
    // The limits are in grid order, drugs for row 2 and others for row 3, hence the index r - 2.
    // Column 4 supplies the claimable amount and column 2 the present share.
    const double limits[2] = {rates.DrugRates(), rates.OtherRates()};
    for (int r = 2; r <= 3; ++r) {
        geCompute->setTextMatrix(
            r, 2,
            computation::capShareToSchedule(cap, limits[r - 2], geCompute->TextMatrix(r, 4),
                                            geCompute->TextMatrix(r, 2)));
    }
}

// The schedule's cap comes first, and the shares it leaves in rows 2 and 3 are then held within
// the package. The slashing command recomputes the totals after this call, since nothing here
// does.
void frmMedComputationNew::LoadTypeFixedAmount() {
    capDrugsAndOthers(computation::ScheduleCap::LesserOfLimitAndClaimable);
    holdSharesWithinPackage(2, 3);
}

// Uses the other cap mode and leaves out the package step of LoadTypeFixedAmount. It runs from the
// grid's Validate signal, after the clerk has typed amounts.
void frmMedComputationNew::LoadMedAmount() {
    capDrugsAndOthers(computation::ScheduleCap::ShareAboveClaimable);
}

// ---- The options

// The operation's size fixes the O.R. share only where no package covers the claim.
void frmMedComputationNew::operationSize(double amount, bool selected) {
    // An O.R. share needs an O.R. charge. Choosing the medium size with 8,000 billed writes
    // 1500.00 into the insurer cell; with nothing billed in row 4 the cell stays as it is.
    if (selected && computation::cellValue(geCompute->TextMatrix(4, 1)) > 0 &&
        !packageCoversClaim()) {
        geCompute->setTextMatrix(4, 2, ui::Format(amount, kBeforeCrAmount));
    }
    geCompute_CellChanged();
}

void frmMedComputationNew::wireOptions() {
    for (QRadioButton* option : {optOrdinary, optIntensive, optCatastrophic, optD}) {
        // The signal also fires for the button being switched off. Acting only on the one switched
        // on keeps a change of case type to a single computation.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                guarded([this] {
                    ChangeCaseType(false);
                    cmdSlashing->setEnabled(true);
                });
            }
        });
    }
    const std::array<QRadioButton*, 3> sizes = {optMinor, optMedium, optMajor};
    // Amounts and buttons are paired by position, so a change of order in one array must be made
    // in the other.
    const std::array<double, 3> amounts = {1200, 1500, 3500};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        QRadioButton* option = sizes[i];
        const double amount = amounts[i];
        // Both the button going off and the one coming on arrive here. The first passes false and
        // only refreshes the totals.
        connect(option, &QRadioButton::toggled, this, [this, option, amount](bool) {
            guarded([this, option, amount] { operationSize(amount, option->isChecked()); });
        });
    }
    connect(optCataract[0], &QRadioButton::toggled, this, [this](bool yes) {
        cmdSlashing->setEnabled(!yes);
        cmdPrint34->setEnabled(yes);
        cmdSave->setEnabled(yes);
    });
    connect(optPTB[0], &QRadioButton::toggled, this,
            [this](bool no) { chkPackage->setEnabled(no); });
    // Every edit of the days recomputes with roomOnly set, unlike a change of case type, which
    // passes false.
    connect(txtDays, &QLineEdit::textChanged, this,
            [this] { guarded([this] { ChangeCaseType(true); }); });
    txtDays->installEventFilter(this);
    cmbType->installEventFilter(this);
    // QComboBox emits activated only for a choice by the user, so filling the lists or setting
    // their index in code does not start a computation. The same holds for the package list below.
    connect(cmbType, &QComboBox::activated, this, &frmMedComputationNew::cmbType_Click);
    connect(cmbPackage, &QComboBox::activated, this, &frmMedComputationNew::cmbpackage_Click);
    connect(geCompute, &outside::EntryGrid::CellChanged, this,
            [this] { guarded([this] { geCompute_CellChanged(); }); });
    // The signal's bool argument is ignored, so this handler never alters it.
    connect(geCompute, &outside::EntryGrid::Validate, this,
            [this](bool&) { guarded([this] { LoadMedAmount(); }); });
}

bool frmMedComputationNew::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == cmbType) {
            return true;  // the member type is chosen with the mouse only
        }
        if (watched == txtDays) {
            const QString text = key->text();
            const bool digit = text.size() == 1 && text.front().isDigit();
            // Keys outside this list, such as Delete, Home and End, are swallowed along with
            // letters and the Ctrl+V shortcut.
            const bool edit = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab ||
                              key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape ||
                              (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F4) ||
                              key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
            return !digit && !edit;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == lblRVS) {
        askToRemoveRUV();
        return true;
    }
    return ComputationWindow::eventFilter(watched, event);
}

void frmMedComputationNew::cmbType_Click() {
    guarded([this] { ChangeCaseType(false); });
}

// ---- The credit memo

void frmMedComputationNew::chkCM_Click() {
    // Cleared before the click is handled, so from here on the memo no longer counts as the one
    // found at the opening.
    blnCreditMemoFromOpening = false;
    creditMemoClicked(dblCM, blnLoading, [this] { return issueCreditMemo(); });
}

// The insurer's amounts kept for the memo: the patient pays the bill and the doctors' insurer
// fees go; the grids open for editing.
std::array<double, 4> frmMedComputationNew::issueCreditMemo() {
    // The result holds rows 1 to 4 at index 0 to 3. A row with 1,000 billed and 600 insured
    // returns 600, shows 0.00 for the insurer and 1,000 for the patient.
    std::array<double, 4> amounts{};
    for (int r = 1; r <= 4; ++r) {
        amounts[static_cast<std::size_t>(r - 1)] = ui::Val(geCompute->TextMatrix(r, 2));
        geCompute->setTextMatrix(r, 2, QStringLiteral("0.00"));
        geCompute->setTextMatrix(r, 3, geCompute->TextMatrix(r, 1));
    }
    // Column 1 is not touched above, so its total needs no new sum. The totals are written
    // directly because geCompute_CellChanged could also copy a cleared insurer cell into column 4.
    for (int c = 2; c <= 4; ++c) {
        double total = 0;
        for (int r = 1; r <= 4; ++r) {
            total += computation::cellValue(geCompute->TextMatrix(r, c));
        }
        geCompute->setTextMatrix(5, c, ui::Format(total, ui::AmountTextFormat));
    }
    // The doctors' insurer fees are blanked but not returned; the four amounts cover the hospital
    // charges only.
    for (int r = 1; r < geDoctor->Rows(); ++r) {
        geDoctor->setTextMatrix(r, 3, QString());
    }
    geCompute->SetLocked(false);
    geDoctor->SetLocked(false);
    return amounts;
}

// ---- The package

void frmMedComputationNew::showPackage(int index) {
    // The combo box reports -1 when nothing is selected, and the fields then keep the previous
    // package.
    if (index < 0 || index >= static_cast<int>(packages.size())) {
        return;
    }
    const computation::PackageEntry& p = packages[static_cast<std::size_t>(index)];
    // These fields are the window's record of the chosen package: packageAllowsSlashing and
    // firstPackageId read them, so they must be filled before either is asked.
    cmbPackageSlashing->setText(p.allowSlashing);
    cmbPackageID->setText(p.packageId);
    txtTotalPackageAmount->setText(ui::CStr(p.hospitalAmount));
    cmbzbenefit->setText(p.zBenefit);
    const bool zBenefit = ui::Val(p.zBenefit) != 0;
    lblCaseRates->setStyleSheet(zBenefit ? QString() : QStringLiteral("color: #c00000;"));
    lblZBenefits->setStyleSheet(zBenefit ? QStringLiteral("color: #c00000;") : QString());
}

void frmMedComputationNew::cmbpackage_Click() {
    guarded([this] {
        // The package fields are filled next, ahead of packageChosen and the allocation, which
        // work from the new choice.
        const bool after = afterBenefitsDate();
        showPackage(cmbPackage->currentIndex());
        const state::SiteProfile& site = state::site();
        const bool package = packageChosen();
        if (site.packageGridTakesServerAmounts) {
            packageCovers->cover(package);
        }
        // When this test fails the grid and the case type frame stay as they are, and only the
        // commands and the cataract option follow the pick.
        if (after) {
            if (package) {
                // Under a package the amounts no longer come from the case type's schedule, so the
                // case type is closed to changes until the package is taken off.
                fraCaseType->setEnabled(false);
                if (site.caseRatesAllocatedByHand) {
                    ClearNonRoomInsurerShares();
                } else {
                    AllocatePackageAmounts();
                }
            } else {
                // Back to no package: shares allocated by hand are cleared only if an amount is on
                // record for the admission, and before the saved category amounts are loaded over
                // them.
                if (site.caseRatesAllocatedByHand && modTemp::GetCFAmount(strIdNum.trimmed()) > 0) {
                    ClearNonRoomInsurerShares();
                }
                fraCaseType->setEnabled(true);
                LoadSavedCategoryAmounts();
            }
            geCompute_CellChanged();
        }
        const bool slashing = packageAllowsSlashing();
        if (site.caseRatesAllocatedByHand) {
            // With allocation by hand exactly one of slashing and manual allocation is open, and
            // save and print are closed after every pick.
            cmdSlashing->setEnabled(slashing);
            cmdManual->setEnabled(!slashing);
            cmdSave->setEnabled(false);
            cmdPrint34->setEnabled(false);
        } else if (!site.computationShowsCreditMemo) {
            commandsAfterPackagePick(slashing, lblPatInfo[3]->text());
        }
        // The seventh entry of the list (index 6) selects cataract by its position, so reordering
        // the packages would change this. If the choice changes, the toggled handler runs last and
        // overrules the command states set above.
        optCataract[cmbPackage->currentIndex() == 6 ? 0 : 1]->setChecked(true);
    });
}

// Row 1, room and board, keeps its insurer share; the rows below are charged wholly to the
// patient.
void frmMedComputationNew::ClearNonRoomInsurerShares() {
    for (int r = 2; r <= 4; ++r) {
        geCompute->setTextMatrix(r, 2, QStringLiteral("0.00"));
    }
    for (int r = 2; r <= 5; ++r) {
        geCompute->setTextMatrix(r, 3, geCompute->TextMatrix(r, 1));
    }
    for (int r = 2; r <= 4; ++r) {
        geCompute->setTextMatrix(r, 4, QStringLiteral("0.00"));
    }
    // Replaces the totals row, whose patient cell was just set to the whole bill, with the sums of
    // the rows.
    geCompute_CellChanged();
}

// The shares of `amount` over the rows from `firstRow` to 4, by their billed charges, into the
// insurer and Actual cells.
void frmMedComputationNew::spreadOver(int firstRow, ui::Money amount,
                                      computation::SpreadMode mode) {
    std::vector<ui::Money> actual;
    for (int r = firstRow; r <= 4; ++r) {
        // A charge that cannot be read counts as zero instead of being skipped, which keeps the
        // list in step with the grid rows.
        actual.push_back(
            ui::Money::parse(ui::Format(computation::cellValue(geCompute->TextMatrix(r, 1)),
                                        ui::AmountTextFormat))
                .value_or(ui::Money()));
    }
    const auto shares = computation::SpreadCaseRate(actual, amount, false, mode);
    if (!shares) {
        return;  // nothing billed in these rows: the grid stays
    }
    for (int r = firstRow; r <= 4; ++r) {
        // The shares count from zero at firstRow: with firstRow 2, row 2 takes share 0 and row 4
        // takes share 2.
        const QString text =
            ui::Format(shares->share[static_cast<std::size_t>(r - firstRow)], ui::AmountTextFormat);
        geCompute->setTextMatrix(r, 2, text);
        geCompute->setTextMatrix(r, 4, text);
    }
    geCompute_CellChanged();
}

void frmMedComputationNew::AllocatePackageAmounts() {
    const auto package =
        computation::packageCategoryAmounts(data::connection(), cmbPackageID->text());
    if (state::site().packageGridTakesServerAmounts) {
        // The column is written without testing for a found package and must hold four entries,
        // one for each charge row. The amounts are taken as given, so no spreading follows.
        const QStringList column = computation::packageOwnCategoryColumn(package);
        for (int c : {2, 4}) {
            for (int r = 1; r <= 4; ++r) {
                geCompute->setTextMatrix(r, c, column[r - 1]);
            }
        }
        geCompute_CellChanged();
        return;
    }
    if (!package) {
        return;  // no such package: the grid stays
    }
    // The spread starts at row 1, so room and board takes its part of the package too, unlike the
    // allocation by hand.
    spreadOver(1, computation::packageSpreadAmount(*package),
               computation::SpreadMode::RaiseForLaterRows);
}

// Run by the manual allocation as its callback. It reads the allocated total back from the
// database by admission and starts at row 2, because that total excludes room and board and row 1
// must keep its share.
void frmMedComputationNew::GetDumpedChargesTotal() {
    const ui::Money allocated =
        computation::allocatedBeyondRoomAndBoard(data::connection(), strIdNum);
    spreadOver(2, allocated, computation::SpreadMode::RecomputeRow);
}

QString frmMedComputationNew::firstPackageId() const {
    return cmbPackageID->text();
}

// Answers for the package last shown by showPackage, not for the list's current index.
bool frmMedComputationNew::packageAllowsSlashing() const {
    return computation::allowsSlashing(cmbPackageSlashing->text());
}

void frmMedComputationNew::LoadSavedCategoryAmounts() {
    loadSavedCategoryAmounts(*geCompute, strIdNum, true);
}

}  // namespace computing
