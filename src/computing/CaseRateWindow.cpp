/*
 * Builds the case-rate controls shared by the computation windows and keeps, for case rates 0 and
 * 1, parallel holders of package ID, amount, fee, slashing text, multiplier and code. An ID text
 * of "1" stands for no package. A choice reaches the holders through the picker (pickCaseRate,
 * then applyCaseRatePick) or through the list (takePackageListEntry), and the spread over the
 * grid, the fee and the save input read them back from there. The control pointers of the class
 * start null, so the derived window has to run the build methods before anything that reads or
 * moves the controls.
 */
#include "computing/CaseRateWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <iterator>
#include <utility>

#include "computation/CasePackageList.h"
#include "computation/CaseRateSave.h"
#include "computation/DoctorFeeRule.h"
#include "computing/ComputationKit.h"
#include "computing/DoctorFeePanel.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_CFAmount.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/controls/EntryGrid.h"
#include "rights/SupervisorPass.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

CaseRateWindow::CaseRateWindow(QWidget* parent) : ComputationWindow(parent) {}

// `grid` is handed back so that the caller can go on adding to the same layout. The frame is a
// child of the window and the layout belongs to the frame, so Qt deletes both with the window.
QGroupBox* CaseRateWindow::buildCaseRateFrame(QGridLayout*& grid) {
    auto* rates =
        named(new QGroupBox(QStringLiteral("Case Rate"), this), QStringLiteral("fraCompute(5)"));
    grid = new QGridLayout(rates);
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(
            new QLabel(i == 0 ? QStringLiteral("First : ") : QStringLiteral("Second : "), rates), i,
            0);
        lblCaseRates[i] = named(new QLabel(QStringLiteral("NONE"), rates),
                                QStringLiteral("lblCaseRates(%1)").arg(i));
        cmdLookPackage[i] = named(new QPushButton(QStringLiteral("..."), rates),
                                  QStringLiteral("cmdLookPackage(%1)").arg(i));
        // In a QDialog a push button is auto-default unless told otherwise, and Enter in an entry
        // field could then press it and open the picker.
        cmdLookPackage[i]->setAutoDefault(false);
        // The holders are hidden read-only line edits used as storage. The table keeps the address
        // of each array so that one loop fills all three, and the address of cmbPackageID picks
        // out the holder that starts at "1" (no package), while amount and fee start at "0".
        const std::pair<std::array<QLineEdit*, 2>*, const char*> holders[] = {
            {&cmbPackageID, "cmbPackageID"},
            {&txtTotalPackageAmount, "txtTotalPackageAmount"},
            {&txtPF, "txtPF"}};
        for (const auto& [array, name] : holders) {
            QLineEdit* box = named(
                new QLineEdit(array == &cmbPackageID ? QStringLiteral("1") : QStringLiteral("0"),
                              rates),
                QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
            box->setReadOnly(true);
            box->setVisible(false);
            (*array)[static_cast<std::size_t>(i)] = box;
        }
        grid->addWidget(lblCaseRates[i], i, 1);
        grid->addWidget(cmdLookPackage[i], i, 2);
        // The row number is captured by value because the click comes long after the loop has
        // ended. guarded turns an exception into a message, since one must not escape into Qt's
        // event loop.
        connect(cmdLookPackage[i], &QPushButton::clicked, this,
                [this, i] { guarded([this, i] { cmdLookPackage_Click(i); }); });
    }
    cmdLookPackage[1]->setEnabled(false);
    return rates;
}

QString CaseRateWindow::firstPackageId() const {
    return cmbPackageID[0]->text();
}
bool CaseRateWindow::followCaseRateAfterSlashing(int categories) {
    if (!packageCoversClaim()) {
        return false;
    }
    if (state::site().caseRatesAllocatedByHand || (chkCM != nullptr && chkCM->isChecked())) {
        return true;  // the shares are the clerk's allocation by hand, or the credit memo's
    }
    // One entry per category row: the clerk's typed figure, or nothing where the cell is to be
    // computed. With 4 categories and a figure typed in row 2, only position 1 is set, and the
    // loop below rewrites rows 1, 3 and 4.
    std::vector<std::optional<ui::Money>> set;
    for (int r = 1; r <= categories; ++r) {
        const std::optional<QString> figure = clerksInsurerFigure(r);
        set.push_back(figure ? std::optional(ui::Money(computation::cellValue(*figure)))
                             : std::nullopt);
    }
    const auto shares =
        caseRateSharesOf(*geCompute, categories, strIdNum, cmbPackageID[0]->text(),
                         cmbPackageID[1]->text(), intFirstMultiplier, intSecondMultiplier, set);
    // Without shares (nothing billed) the loop does not run and the cells stay. The method still
    // returns true, because its answer says that a case rate covers the claim, not that a cell has
    // changed.
    for (int r = 1; shares && r <= categories; ++r) {
        const std::size_t i = static_cast<std::size_t>(r - 1);
        if (!set[i]) {
            geCompute->setTextMatrix(r, 2,
                                     ui::Format((*shares)[i], QStringLiteral("########0.00")));
        }
    }
    return true;
}
// An index other than 0 is read as the second case rate, here and in the caption, multiplier and
// fee members below, so these cannot reach past the two-element arrays.
QString CaseRateWindow::caseRateCaption(int index) const {
    return lblCaseRates[index == 0 ? 0 : 1]->text();
}
void CaseRateWindow::setCaseRateCaption(int index, const QString& caption) {
    lblCaseRates[index == 0 ? 0 : 1]->setText(caption);
}
void CaseRateWindow::setProcMultiplier(int index, int value) {
    (index == 0 ? intFirstMultiplier : intSecondMultiplier) = value;
}
QString CaseRateWindow::pfText(int index) const {
    return txtPF[index == 0 ? 0 : 1]->text();
}
void CaseRateWindow::setPfText(int index, const QString& text) {
    txtPF[index == 0 ? 0 : 1]->setText(text);
}
void CaseRateWindow::setTotalPf(const QString& text) {
    lblPF->setText(text);
}
void CaseRateWindow::setSecondCaseRateEnabled(bool enabled) {
    cmdLookPackage[1]->setEnabled(enabled);
}
void CaseRateWindow::setManualAllocationEnabled(bool enabled) {
    cmdManual->setEnabled(enabled);
}

void CaseRateWindow::pickCaseRate(int index, const QString& patientType, const QString& idNum) {
    const QString picker = QStringLiteral("frmLookUp");
    if (!ui::Windows::has(picker)) {
        notAvailable(QStringLiteral("Case rate look-up"));
        return;
    }
    // the case rate's repetitions so far: picked again, it keeps them
    const int repetitions = index == 0 ? intFirstMultiplier : intSecondMultiplier;
    // The picker counts the case rates from 1, so index 0 goes out as "1" and index 1 as "2". The
    // pick it hands back carries its own index, counted from 0 again.
    const QVariant answer =
        ui::Windows::open(picker, {{QStringLiteral("IdNum"), idNum},
                                   {QStringLiteral("strPatType"), patientType},
                                   {QStringLiteral("strCase"), QString::number(index + 1)},
                                   {QStringLiteral("AdmissionNumber"), admissionNumberCaption()},
                                   {QStringLiteral("AdmissionDate"), admissionDateCaption()},
                                   {QStringLiteral("Age"), ageCaption()},
                                   {QStringLiteral("FirstPackageID"), firstPackageId()},
                                   {QStringLiteral("Repetitions"), repetitions}});
    applyCaseRatePick(answer.value<computation::CaseRatePick>());
}

void CaseRateWindow::applyCaseRatePick(const computation::CaseRatePick& pick) {
    if (pick.outcome != computation::CaseRatePick::Outcome::Picked) {
        return;  // Cancel, Esc or the close box: the case rate stays as it was
    }
    (pick.index == 0 ? strFirstICDRVS : strSecondICDRVS) = pick.code;
    // The multiplier has to be in place before ComputePackage, which recomputes the window, so
    // that the recomputation already sees the new repetitions.
    setProcMultiplier(pick.index, pick.multiplier);
    setCaseRateCaption(pick.index, pick.caption);
    ComputePackage(pick.index, pick.packageIdLessOne);
    // An empty optional means that the pick does not decide about this button, which then keeps
    // its present state. The manual allocation button below follows the same rule.
    if (pick.secondCaseRateEnabled) {
        setSecondCaseRateEnabled(*pick.secondCaseRateEnabled);
    }
    setPfText(pick.index, pick.pfText);
    // Both fees are read back from their holders, so the new fee must be stored first; otherwise
    // the total would still contain the replaced one.
    setTotalPf(computation::caseRatesTotalPf(pick.index, pfText(0), pfText(1)));
    if (pick.manualAllocationEnabled) {
        setManualAllocationEnabled(*pick.manualAllocationEnabled);
    }
}

std::optional<ui::Money> CaseRateWindow::caseRatesFee() const {
    return computation::caseRatesFee(cmbPackageID[0]->text(), txtPF[0]->text(),
                                     cmbPackageID[1]->text(), txtPF[1]->text());
}

// The package IDs and case amounts go in trimmed, the fees and the credit memo number exactly as
// they stand in their boxes.
void CaseRateWindow::fillSaveInput(computation::CaseRateSaveInput& in) const {
    fillChoicesInput(in);
    in.packageId1 = cmbPackageID[0]->text().trimmed();
    in.packageId2 = cmbPackageID[1]->text().trimmed();
    in.firstMultiplier = intFirstMultiplier;
    in.secondMultiplier = intSecondMultiplier;
    in.firstICDRVS = strFirstICDRVS;
    in.secondICDRVS = strSecondICDRVS;
    in.firstCaseAmount = txtTotalPackageAmount[0]->text().trimmed();
    in.secondCaseAmount = txtTotalPackageAmount[1]->text().trimmed();
    in.creditMemo = chkCM->isChecked();
    in.creditMemoNumber = txtCM->text();
    in.totalActualPF = txtTotalActualPF->text();
    in.firstPF = txtPF[0]->text();
    in.secondPF = txtPF[1]->text();
}

// Grid row r lands at position r - 1 + offset of the four-element arrays, so categories + offset
// must not exceed 4. Out-patient (3 categories, offset 1) puts row 1 at position 1 and row 3 at
// position 3, and position 0 gets "0".
void CaseRateWindow::fillCategoryInput(computation::CaseRateSaveInput& in, int categories,
                                       std::size_t offset) const {
    const bool split = state::settings().blnAllowSplitCaseRate;
    for (std::size_t i = 0; i < offset; ++i) {
        in.actual[i] = in.insurer[i] = in.patient[i] = QStringLiteral("0");
        in.packageActual[i] = in.packageFirst[i] = in.packageSecond[i] = in.packagePatient[i] =
            QStringLiteral("0");
    }
    // The order of these two tables is the column order of the grids: column c of a row goes into
    // the array at place c - 1. Moving an entry would send a column to the wrong amount.
    const std::array<std::array<QString, 4>*, 3> charges{&in.actual, &in.insurer, &in.patient};
    const std::array<std::array<QString, 4>*, 4> package{&in.packageActual, &in.packageFirst,
                                                         &in.packageSecond, &in.packagePatient};
    for (int r = 1; r <= categories; ++r) {
        const std::size_t i = static_cast<std::size_t>(r - 1) + offset;
        for (int c = 1; c <= 3; ++c) {
            (*charges[static_cast<std::size_t>(c - 1)])[i] = geCompute->TextMatrix(r, c);
        }
        // `split` stands in the loop condition so that the package grid is not touched without
        // split case rates. The package arrays then keep what the caller had in them for these
        // rows.
        for (int c = 1; split && c <= 4; ++c) {
            (*package[static_cast<std::size_t>(c - 1)])[i] = geCompute_Package->TextMatrix(r, c);
        }
    }
    // The total row lies directly below the last category: row 5 in-patient, row 4 out-patient.
    in.insurerTotal = geCompute->TextMatrix(categories + 1, 2);
}

computation::CaseRateSavePolicy CaseRateWindow::savePolicy(bool outPatient) {
    return eraSavePolicy(outPatient, computation::CaseRateSavePolicy::Era::CaseRate);
}

std::optional<computation::SaveOutcome> CaseRateWindow::checkedSave(
    const computation::CaseRateSaveInput& in, bool outPatient, const QString& remark,
    const QString& progress) {
    return eraSave(savePolicy(outPatient), in, remark, progress);
}

void CaseRateWindow::saveKeepingPackageGrid(const std::function<void()>& save) {
    std::vector<QStringList> shown;
    // The snapshot takes whole rows from row 0 on, headings included, as text. A window without a
    // package grid yields an empty snapshot and simply runs the save.
    for (int r = 0; geCompute_Package != nullptr && r < geCompute_Package->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < geCompute_Package->Cols(); ++c) {
            cells << geCompute_Package->TextMatrix(r, c);
        }
        shown.push_back(cells);
    }
    // Cleared first so that a true left by an earlier save cannot pass for this one's success. The
    // save has to set it again once the computation is stored.
    blnComputationStored = false;
    save();
    // A grid whose row count has changed meanwhile no longer matches the snapshot, so nothing is
    // written back into it.
    if (blnComputationStored || geCompute_Package == nullptr ||
        geCompute_Package->Rows() != static_cast<int>(shown.size())) {
        return;
    }
    for (int r = 0; r < geCompute_Package->Rows(); ++r) {
        const QStringList& cells = shown[static_cast<std::size_t>(r)];
        for (int c = 0; c < geCompute_Package->Cols() && c < cells.size(); ++c) {
            geCompute_Package->setTextMatrix(r, c, cells[c]);
        }
    }
}

// The IDs become empty rather than "1"; packageKey counts an empty ID as 1 as well. Amounts, fees
// and multipliers are left as they are.
void CaseRateWindow::forgetOnExit() {
    for (int i = 0; i < 2; ++i) {
        lblCaseRates[i]->clear();
        cmbPackageID[i]->clear();
    }
    strFirstICDRVS.clear();
    strSecondICDRVS.clear();
}

void CaseRateWindow::showTotalPackageAmount() {
    lblPackageAmount->setText(ui::Format(
        ui::Val(txtTotalPackageAmount[0]->text()) + ui::Val(txtTotalPackageAmount[1]->text()),
        ui::AmountDisplayFormat));
}

}  // namespace computing

namespace computing {

// ---- Package lists

void CaseRateWindow::buildPackageLists(QGroupBox* rates, QGridLayout* grid, int column) {
    for (int i = 0; i < 2; ++i) {
        cmbpackage[i] = named(new QComboBox(rates), QStringLiteral("cmbpackage(%1)").arg(i));
        cmbPackageSlashing[i] =
            named(new QLineEdit(rates), QStringLiteral("cmbPackageSlashing(%1)").arg(i));
        cmbPackageSlashing[i]->setVisible(false);
        grid->addWidget(cmbpackage[i], i, column);
        // QComboBox emits `activated` for a choice by the user only, so entries set from code do
        // not run cmbpackage_Click.
        connect(cmbpackage[i], &QComboBox::activated, this,
                [this, i] { guarded([this, i] { cmbpackage_Click(i); }); });
    }
    cmbpackage[1]->setEnabled(false);
}

// Box j belongs to grid row j + 1, which PlacePackageMasks relies on. The boxes are appended, so
// this is to be called once per window.
void CaseRateWindow::buildPackageMasks(QWidget* parent, int categories) {
    for (int j = 0; j < categories; ++j) {
        auto* box = named(new QLineEdit(QStringLiteral("0.00"), parent),
                          QStringLiteral("txtHidePackage(%1)").arg(j));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setVisible(false);
        txtHidePackage.push_back(box);
    }
}

void CaseRateWindow::LoadPackageList(int index) {
    auto& list = packageLists[static_cast<std::size_t>(index)];
    // The combo box entries must keep the order and length of this list, because the current index
    // of the combo box is used directly as an index into it.
    list = computation::casePackageList(data::connection(), index == 1);
    const QSignalBlocker block(cmbpackage[index]);
    cmbpackage[index]->clear();
    for (const computation::PackageEntry& e : list) {
        cmbpackage[index]->addItem(e.name);
    }
    // Adding to an empty combo box makes its first entry current; -1 undoes that, so that no
    // package looks chosen.
    cmbpackage[index]->setCurrentIndex(-1);
}

// The first entry with the same number wins. IDs are compared through packageKey, so " 15 " finds
// "15" and an empty ID looks for 1. For an ID not in the list the combo box goes blank, while the
// slashing and Z-benefit holders keep their text.
void CaseRateWindow::movePackageList(int index, const QString& packageId) {
    const auto& list = packageLists[static_cast<std::size_t>(index)];
    int at = -1;
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (packageKey(list[k].packageId) == packageKey(packageId)) {
            at = static_cast<int>(k);
            break;
        }
    }
    const QSignalBlocker block(cmbpackage[index]);
    cmbpackage[index]->setCurrentIndex(at);
    if (at >= 0) {
        cmbPackageSlashing[index]->setText(list[static_cast<std::size_t>(at)].allowSlashing);
        cmbzbenefit->setText(list[static_cast<std::size_t>(at)].zBenefit);
    }
}

void CaseRateWindow::takePackageListEntry(int index) {
    int& multiplier = index == 0 ? intFirstMultiplier : intSecondMultiplier;
    // This comes before the check of the entry, so a multiplier of 0 becomes 1 even when no entry
    // is current.
    if (multiplier == 0) {
        multiplier = 1;
    }
    const auto& list = packageLists[static_cast<std::size_t>(index)];
    const int at = cmbpackage[index]->currentIndex();
    if (at < 0 || at >= static_cast<int>(list.size())) {
        return;
    }
    const computation::PackageEntry& e = list[static_cast<std::size_t>(at)];
    // The comparison needs the old ID and so must precede the line that overwrites it. With "12"
    // held, picking 12 again keeps the code, while picking 15 clears it.
    if (packageKey(e.packageId) != packageKey(cmbPackageID[index]->text())) {
        (index == 0 ? strFirstICDRVS : strSecondICDRVS).clear();
    }
    cmbPackageSlashing[index]->setText(e.allowSlashing);
    cmbPackageID[index]->setText(e.packageId);
    txtTotalPackageAmount[index]->setText(ui::CStr(e.hospitalAmount).trimmed());
    cmbzbenefit->setText(e.zBenefit);
}

void CaseRateWindow::takeSavedCaseRateCodes(const std::optional<computation::SavedFlags>& saved) {
    strFirstICDRVS = saved ? saved->firstICDRVS : QString();
    strSecondICDRVS = saved ? saved->secondICDRVS : QString();
}

void CaseRateWindow::PlacePackageMasks() {
    // The masks only cover the cells; the figures in the grid stay untouched. Placing them moves
    // the grid's current cell to column 2 and ends on the row of the last box.
    geCompute->setCol(2);
    if (cmbPackageID[0]->text() == QLatin1String("1")) {
        for (QLineEdit* box : txtHidePackage) {
            box->setVisible(false);
        }
        return;
    }
    for (std::size_t j = 0; j < txtHidePackage.size(); ++j) {
        QLineEdit* box = txtHidePackage[j];
        const int row = static_cast<int>(j) + 1;
        geCompute->setRow(row);
        const QRect cell = geCompute->cellRect(row, 2);
        // cellRect is relative to the grid's viewport, while a widget's geometry is relative to
        // its parent, hence the mapping. mapTo requires the parent of the boxes to be an ancestor
        // of the viewport.
        box->setGeometry(
            QRect(geCompute->viewport()->mapTo(box->parentWidget(), cell.topLeft()), cell.size()));
        // Without this a box could lie behind the grid and the figure would show.
        box->raise();
        box->setVisible(true);
    }
}

bool CaseRateWindow::slashingAllowed(int index) const {
    return computation::allowsSlashing(cmbPackageSlashing[index]->text());
}

void CaseRateWindow::applyListedPackage(int index, bool clearAtQtb, int slashingIndex) {
    const state::Settings& g = state::settings();
    if (afterBenefitsDate()) {
        const state::SiteProfile& site = state::site();
        const bool qtb = site.pickedCaseRateLeftToAllocate;
        if (cmbPackageID[index]->text() != QLatin1String("1")) {
            fraCaseType->setEnabled(false);
            if (!qtb) {
                DistributeCaseRate();
            } else if (clearAtQtb) {
                ClearInsurerShare();
            }
        } else {
            // The clearing goes before the loading of the saved amounts; the other way round it
            // would wipe what was just loaded.
            if (site.caseRatesAllocatedByHand && modTemp::GetCFAmount(strIdNum) > 0 &&
                !g.blnDistributeWholeCaseRate) {
                ClearInsurerShare();
            }
            fraCaseType->setEnabled(true);
            LoadSavedCategoryAmounts(strIdNum);
        }
        // Runs after either branch, since both can change the insurer column that the recomputed
        // charges rest on.
        RecomputeCharges();
    }
    // This part does not depend on the benefits date: the commands follow the pick for earlier
    // visits too.
    if (!state::site().caseRatePickLeavesCommands) {
        // A package picked again on a claim the clerk has slashed may be saved as shown.
        commandsAfterPackagePick(slashingAllowed(slashingIndex), admissionNumberCaption());
    }
}

}  // namespace computing
