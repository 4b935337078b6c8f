#pragma once

#include <vector>

#include "adjustments/PhicDistributionDialog.h"

class QComboBox;
class QRadioButton;

namespace adjustments {

// "Distribution of PHIC Amount", the distribution the computation windows' Distribute opens:
// the items chosen by the option buttons (All, Drugs, X-ray, Lab. & Others, OR), the amount
// left of the entered row's category shown, a claim distributed before ready to save and
// print, and the save of one chosen category refused, once a share was entered by hand, while
// that category is not wholly given out (with "All" chosen, or before a share was entered,
// what is left stays undistributed); after a save it asks whether to close.
class frmPHICAmountNew : public PhicDistributionDialog {
    Q_OBJECT

  public:
    explicit frmPHICAmountNew(QWidget* parent = nullptr);

  protected:
    ItemChoice chosenItems() const override;
    void chooseAllItems() override;
    void afterOpening() override;
    bool mayBeSaved(const std::vector<computation::PhicItem>& items) override;
    void afterSave(bool askToExit) override;
    computation::PhicLayout layout() const override { return computation::PhicLayout::Newer; }

  private:
    std::vector<QRadioButton*> optSearch;
    QComboBox* cmbSearch = nullptr;
};

}  // namespace adjustments
