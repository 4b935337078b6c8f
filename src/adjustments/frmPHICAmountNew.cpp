/*
 * Builds the newer distribution window, where the option buttons decide which items are worked on
 * and the buttons' state depends on whether the claim was distributed before. A click on an option
 * runs the inherited reload(), and chosenItems() turns the checked option into the category. The
 * same category is used again in mayBeSaved(), so the choice on screen also decides how strictly a
 * save is checked.
 */
#include "adjustments/frmPHICAmountNew.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "adjustments/AdjustmentOptions.h"
#include "adjustments/AdjustmentWindow.h"
#include "data/mdlMembers_Charges.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"

namespace adjustments {

frmPHICAmountNew::frmPHICAmountNew(QWidget* parent)
    : PhicDistributionDialog(QStringLiteral("frmPHICAmountNew"),
                             QStringLiteral("Distribution of PHIC Amount"), true, parent) {
    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("picSearch"));
    auto* sl = new QHBoxLayout(search);
    sl->addWidget(new QLabel(QStringLiteral("Search by:"), search));
    // The doubled ampersand shows as a single one; one alone would become a shortcut mark on the
    // button.
    const QStringList captions{QStringLiteral("All"), QStringLiteral("Drugs"),
                               QStringLiteral("X-ray, Lab. && Others"), QStringLiteral("OR")};
    optSearch = addAdjustmentOptions(*search, *sl, captions, [this](int) { reload(); });
    // Out of sight: its choice reloads and is not used by the query.
    cmbSearch = new QComboBox(search);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems({QStringLiteral("All"), QStringLiteral("Drugs"), QStringLiteral("Others"),
                         QStringLiteral("OR")});
    cmbSearch->setVisible(false);
    connect(cmbSearch, qOverload<int>(&QComboBox::activated), this, [this] { reload(); });
    sl->addWidget(cmbSearch);
    sl->addStretch(1);
    sl->addLayout(summaryFigures(*search));
    root->addWidget(search);
    root->addWidget(gridFrame(), 1);
    addTotalsAndButtons();
}

// Option 0 gives an empty category and "1"; any other gives its number plus one in both places, so
// "X-ray, Lab. & Others" at 2 gives {"3", "3"}.
PhicDistributionDialog::ItemChoice frmPHICAmountNew::chosenItems() const {
    const int option = chosenAdjustmentOption(optSearch);
    const QString category = option == 0 ? QString() : QString::number(option + 1);
    return {category, option == 0 ? QStringLiteral("1") : category};
}

void frmPHICAmountNew::chooseAllItems() {
    chooseFirstAdjustmentOption(optSearch);
    // All is checked before the site's setting may disable it, so it can be the current choice and
    // still not be clickable.
    optSearch[0]->setEnabled(state::site().distributionOffersAllCategories);
    cmbSearch->setCurrentIndex(0);
}

// A claim already distributed has shares to save and print at once, so Distribute is switched off
// for it. For other claims the buttons stay as the base class left them.
void frmPHICAmountNew::afterOpening() {
    if (mdlMembers::IsCompensableDistributed(strIdNum)) {
        cmdSave->setEnabled(true);
        cmdPart34->setEnabled(true);
        cmdDistribute->setEnabled(false);
    }
}

// The category is empty when All is chosen, which is how the check tells a full save from that of
// one category.
bool frmPHICAmountNew::mayBeSaved(const std::vector<computation::PhicItem>& items) {
    if (computation::phicSharesMayBeSaved(chosenItems().category, blnShareEntered, items, totals)) {
        return true;
    }
    ui::MsgBox(QStringLiteral("Unable to save succesfully! Please distribute the remaining amount "
                              "left!"),
               ui::vbInformation, QStringLiteral("MESSAGE"));
    return false;
}

void frmPHICAmountNew::afterSave(bool askToExit) {
    if (askToExit && ui::MsgBox(QStringLiteral("Successfully saved! Do you want to exit?"),
                                ui::vbYesNo, QStringLiteral("MESSAGE")) == ui::vbYes) {
        accept();
    }
}

}  // namespace adjustments

DAVRELON_WINDOW(frmPHICAmountNew) {
    return adjustments::adjustmentWindowEntry<adjustments::frmPHICAmountNew>();
}
