/*
 * Builds the older distribution window on PhicDistributionDialog and supplies the overrides that
 * set it apart: which items are chosen, how the choice goes back to all, whether a save may go on
 * and what follows it. The combo box alone holds the choice, so a pick by the user runs the
 * inherited reload() and chosenItems() reads the box afresh at every call.
 */
#include "adjustments/frmPHICAmount.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "adjustments/AdjustmentWindow.h"
#include "data/widgets/AmountBox.h"
#include "ui/FlexGrid.h"

namespace adjustments {

frmPHICAmount::frmPHICAmount(QWidget* parent)
    : PhicDistributionDialog(QStringLiteral("frmPHICAmount"),
                             QStringLiteral("Distribution of PHIC Amount/Discount"), false,
                             parent) {
    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("picSearch"));
    auto* sl = new QHBoxLayout(search);
    sl->addWidget(new QLabel(QStringLiteral("Search by:"), search));
    cmbSearch = new QComboBox(search);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems({QStringLiteral("All"), QStringLiteral("Drugs"), QStringLiteral("Others"),
                         QStringLiteral("OR")});
    // activated fires when the user picks an entry but not on setCurrentIndex, so chooseAllItems()
    // can reset the box without causing a reload.
    connect(cmbSearch, qOverload<int>(&QComboBox::activated), this, [this] { reload(); });
    sl->addWidget(cmbSearch);
    sl->addStretch(1);
    sl->addLayout(summaryFigures(*search));
    root->addWidget(search);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabPHICAmount"));
    tabs->addTab(gridFrame(), QStringLiteral("PHIC AMOUNT"));
    // The discount's tab: nothing fills its grid or its box.
    auto* discount = new QWidget(tabs);
    auto* dl = new QVBoxLayout(discount);
    auto* grdDiscount = new ui::FlexGrid(discount);
    grdDiscount->setObjectName(QStringLiteral("grdDiscount"));
    dl->addWidget(grdDiscount, 1);
    auto* txtDiscount = new QLineEdit(discount);
    txtDiscount->setObjectName(QStringLiteral("txtDiscount"));
    ui::makeAmountBox(txtDiscount, QStringLiteral("The discount"));
    dl->addWidget(txtDiscount);
    tabs->addTab(discount, QStringLiteral("DISCOUNT"));
    root->addWidget(tabs, 1);
    addTotalsAndButtons();
}

// A box without a selection reports -1, which std::max turns into 0, the same as All. Other
// entries give their index plus one and a fixed "2": Drugs at index 1 gives {"2", "2"}, OR at
// index 3 gives {"4", "2"}.
PhicDistributionDialog::ItemChoice frmPHICAmount::chosenItems() const {
    const int index = std::max(0, cmbSearch->currentIndex());
    if (index == 0) {
        return {QString(), QStringLiteral("1")};
    }
    return {QString::number(index + 1), QStringLiteral("2")};
}

void frmPHICAmount::chooseAllItems() {
    cmbSearch->setCurrentIndex(0);
}

bool frmPHICAmount::mayBeSaved(const std::vector<computation::PhicItem>&) {
    return true;
}

void frmPHICAmount::afterSave(bool) {
    accept();
}

}  // namespace adjustments

DAVRELON_WINDOW(frmPHICAmount) {
    return adjustments::adjustmentWindowEntry<adjustments::frmPHICAmount>();
}
