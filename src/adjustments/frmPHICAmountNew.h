#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "adjustments/AdjustmentHeaderPanel.h"
#include "computation/PhicDistribution.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace adjustments {

class GridCellEditor;

// "Distribution of PHIC Amount": spreads the insurer amount of each charge category (drugs,
// X-ray, laboratory and others, O.R.) over the claim's claimed items, automatically in grid
// order (Distribute) or by typing an item's share in the PHIC column; saves the shares (every
// shown category fully given out) with the insurer's statement of account, and prints Parts 3
// and 4 after a save that succeeded.
class frmPHICAmountNew : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmPHICAmountNew(QWidget* parent = nullptr);

    QString IdNum() const { return strIdNum; }
    void setIdNum(const QString& v) { strIdNum = v; }

    void Form_Load();
    void LoadInfo();
    void LoadGrid();
    void Grid_Init();
    void LoadMedActual();
    void GetTotalPHIC();
    // The summary figures of a row's category.
    void ComputeAmount(int row);

  private:
    void reload();
    void cmdDistribute_Click();
    // The save; answers whether it wrote. `askToExit`: the question after a save.
    bool save(bool askToExit);
    void cmdPart34_Click();
    void txtEntry_Enter();
    void MoveToNextCell();
    void cellEntered();
    std::vector<computation::PhicItem> gridItems() const;
    computation::PhicDistributionWork work() const;

    QString strIdNum;
    computation::PhicAmounts remaining;
    computation::PhicAmounts totals;
    // The totals as the figures show them ("#######0.00", "######0.00").
    QString totalText[3];
    AdjustmentHeaderPanel header;
    std::vector<QRadioButton*> optSearch;
    QComboBox* cmbSearch = nullptr;
    ui::FlexGrid* grdPHICAmount = nullptr;
    GridCellEditor* editor = nullptr;
    std::vector<QLabel*> summary;
    QLabel* lblPHICAmount = nullptr;
    QLabel* lblAmountLeft = nullptr;
    QLabel* lblTotalCompensable = nullptr;
    QPushButton* cmdDistribute = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPart34 = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace adjustments
