// A package (or case rate) covering the claim: its spread is the insurer's share whatever the
// case type, so what a pick locks stays locked, and what would compute by the case type leaves
// the shares.
#include <QGroupBox>
#include <QPushButton>

#include "claims/Era.h"
#include "computation/CaseRateSpread.h"
#include "computation/OutPatientBeforeCaseRates.h"
#include "computation/PackageBeforeCaseRates.h"
#include "computing/ComputationWindow.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Rates.h"
#include "outside/controls/EntryGrid.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

// The id "1" stands for no package here, just as a blank one does. The id is compared as text
// after trimming.
bool ComputationWindow::packageChosen() const {
    const QString id = firstPackageId().trimmed();
    return !id.isEmpty() && id != QLatin1String("1");
}

bool ComputationWindow::afterBenefitsDate() const {
    const QDate admitted = ui::DateValue(mdlMembers::GetAdmDate(strIdNum.trimmed()));
    return claims::ruleDaysOf(admitted, claims::ruleDatesOf(state::settings())).afterBenefitsDate;
}

// The package is tested first, so the admission date is looked up only when there is one.
bool ComputationWindow::packageCoversClaim() const {
    return packageChosen() && afterBenefitsDate();
}

bool ComputationWindow::sharesStayUnderPackage() const {
    return blnNoticesPlaced && packageCoversClaim();
}

// Without a covering package the answer is yes. Under one it is yes only where the site allocates
// case rates by hand and the package allows slashing.
bool ComputationWindow::scheduleCapsShares() const {
    return !packageCoversClaim() ||
           (state::site().caseRatesAllocatedByHand && packageAllowsSlashing());
}

// Rows outside the range keep their shares and use up the package first. With a spread of 10000,
// rows 1 and 2 at 4000 and 3000 and the range 3 to 4, the shares of rows 3 and 4 are held against
// 3000. The range must lie within 1 and slashingCategoryRows(), because the loop that writes back
// expects one held share for each of its rows.
void ComputationWindow::holdSharesWithinPackage(int firstRow, int lastRow) {
    if (!packageCoversClaim()) {
        return;
    }
    const std::optional<computation::PackageCategoryAmounts> package =
        computation::packageCategoryAmounts(data::connection(), firstPackageId());
    if (!package) {
        return;
    }
    ui::Money left = computation::packageSpreadAmount(*package);
    std::vector<ui::Money> shares;
    for (int r = 1; r <= slashingCategoryRows(); ++r) {
        // The cell is put through the amount format before parsing, so the sum works with the
        // figures as displayed. Text that does not parse counts as zero.
        const ui::Money share =
            ui::Money::parse(ui::Format(computation::cellValue(geCompute->TextMatrix(r, 2)),
                                        ui::AmountTextFormat))
                .value_or(ui::Money());
        if (r >= firstRow && r <= lastRow) {
            shares.push_back(share);
        } else {
            left -= share;
        }
    }
    const std::optional<std::vector<ui::Money>> held =
        computation::sharesWithinPackage(shares, left);
    // No result means the cells stay as they are.
    if (!held) {
        return;
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        geCompute->setTextMatrix(
            r, 2,
            ui::Format((*held)[static_cast<std::size_t>(r - firstRow)], ui::AmountTextFormat));
    }
}

// Only ever disables the frame; enabling it again is left to the caller.
void ComputationWindow::lockCaseTypeUnderPackage() {
    if (packageCoversClaim()) {
        fraCaseType->setEnabled(false);
    }
}

void ComputationWindow::lockAsPackagePicked() {
    if (!packageCoversClaim()) {
        return;
    }
    fraCaseType->setEnabled(false);
    const computation::PackageChoiceEffects pick =
        computation::packageChoiceEffects(state::site(), true, true, packageAllowsSlashing(), 0.0);
    // An effect without a value leaves the slashing button as it stands.
    if (pick.slashing) {
        cmdSlashing->setEnabled(*pick.slashing);
    }
}

bool ComputationWindow::clerksSlashingDone(const QString& admission) const {
    return computation::hasOwnSlashingWork(data::connection(), admission, userCode(),
                                           mdlMembers::IsPackagePatient(strIdNum));
}

// The setting is tested first, so the clerk's work is not queried where slashing is switched off.
bool ComputationWindow::slashingStands(const QString& admission) const {
    return state::settings().blnAllowSlashing && clerksSlashingDone(admission);
}

// A pick without slashing can be saved and printed at once. With slashing, both wait until this
// clerk's slashing stands.
void ComputationWindow::commandsAfterPackagePick(bool slashing, const QString& admission) {
    const bool saveable = !slashing || slashingStands(admission);
    cmdSlashing->setEnabled(slashing);
    cmdPrint34->setEnabled(saveable);
    cmdSave->setEnabled(saveable);
}

}  // namespace computing
