#pragma once

#include <vector>

#include "adjustments/PhicDistributionDialog.h"

class QComboBox;

namespace adjustments {

// "Distribution of PHIC Amount/Discount", the older layout of the distribution, which no window
// opens (reached by its name only): the items chosen with the combo box cmbSearch (All, Drugs,
// Others, OR), the grid on the "PHIC AMOUNT" tab beside an empty "DISCOUNT" tab, no amount-left
// figure, Save and Parts 3 and 4 waiting for Distribute at every opening, and a save that asks
// nothing and closes the window.
class frmPHICAmount : public PhicDistributionDialog {
    Q_OBJECT

  public:
    explicit frmPHICAmount(QWidget* parent = nullptr);

  protected:
    ItemChoice chosenItems() const override;
    void chooseAllItems() override;
    bool mayBeSaved(const std::vector<computation::PhicItem>& items) override;
    void afterSave(bool askToExit) override;
    computation::PhicLayout layout() const override { return computation::PhicLayout::Older; }

  private:
    QComboBox* cmbSearch = nullptr;
};

}  // namespace adjustments
