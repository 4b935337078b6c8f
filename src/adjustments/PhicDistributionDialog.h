#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "adjustments/AdjustmentHeaderPanel.h"
#include "computation/PhicDistribution.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {
class FlexGrid;
}

namespace adjustments {

class GridCellEditor;

// What the two layouts of the distribution of the insurer's amount share: the patient header,
// the item grid (grdPHICAmount: row number, revenue, item, description, quantity, amount, the
// line's number in hidden column 6, the category in hidden column 7, the insurer share in
// column 8, the only one edited and never above the line's amount, and the category's text), the
// cell editor over the share column, the summary figures of the entered row's category, Distribute
// (each category's amount given to its items in grid order), the save of the shown items' shares
// with the insurer's statement of account in one transaction, Parts 3 and 4 after a save that
// wrote, and Exit. A layout places the chooser of the items, the figures and the grid, and says how
// it differs.
class PhicDistributionDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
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

  protected:
    // `amountLeftShown`: the layout shows the "AMOUNT LEFT:" figure.
    PhicDistributionDialog(const QString& name, const QString& caption, bool amountLeftShown,
                           QWidget* parent);

    // The chosen items: the category ("2", "3", "4"; "" for every one) and the query's mode.
    struct ItemChoice {
        QString category;
        QString mode;
    };
    virtual ItemChoice chosenItems() const = 0;
    // An opening chooses every item again, running nothing.
    virtual void chooseAllItems() = 0;
    // After an opening loaded the items and the header.
    virtual void afterOpening() {}
    // Whether the shown shares may be saved; a refusal has said why.
    virtual bool mayBeSaved(const std::vector<computation::PhicItem>& items) = 0;
    // After the shares were saved; `askToExit` is false when Parts 3 and 4 print next.
    virtual void afterSave(bool askToExit) = 0;
    // The layout whose rules choose the report of Parts 3 and 4.
    virtual computation::PhicLayout layout() const = 0;

    // The reload of a new choice of items: the editor hidden, Distribute ready, Save and Parts
    // 3 and 4 waiting for it, the items, the remaining amounts and the totals loaded again.
    void reload();
    // The figures beside the chooser ("PHIC AMOUNT:" and, when shown, "AMOUNT LEFT:").
    QGridLayout* summaryFigures(QWidget& panel);
    // The grid in its frame, for the layout to place.
    QWidget* gridFrame();
    // "Total Compensable :" and the four buttons, below what the layout placed.
    void addTotalsAndButtons();
    // The grid's items as the distribution reads them.
    std::vector<computation::PhicItem> gridItems() const;

    QVBoxLayout* root = nullptr;
    QString strIdNum;
    // A share cell was entered (the figures shown) since the items were last loaded.
    bool blnShareEntered = false;
    computation::PhicAmounts totals;
    QLabel* lblAmountLeft = nullptr;
    QPushButton* cmdDistribute = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPart34 = nullptr;
    QPushButton* cmdCancel = nullptr;

  private:
    void cmdDistribute_Click();
    // The save; answers whether it wrote.
    bool save(bool askToExit);
    void cmdPart34_Click();
    void txtEntry_Enter();
    void MoveToNextCell();
    void cellEntered();
    computation::PhicDistributionWork work() const;
    // The bill line number of a grid row.
    int lineOf(int row) const;
    QLabel* summaryLabel(QWidget* parent, const QString& text, const QString& name);

    computation::PhicAmounts remaining;
    // The claim read against its bill as the items were last loaded.
    computation::BillReading reading_;
    // The versions read when the claim was opened; a save moves the distribution's on.
    computation::PhicOpened opened_;
    // The totals as the figures show them ("#######0.00", "######0.00").
    QString totalText[3];
    AdjustmentHeaderPanel header;
    ui::FlexGrid* grdPHICAmount = nullptr;
    GridCellEditor* editor = nullptr;
    std::vector<QLabel*> summary;
    QLabel* lblPHICAmount = nullptr;
    QLabel* lblTotalCompensable = nullptr;
    bool amountLeftShown_;
};

}  // namespace adjustments
