#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace adjustments {

// "View Compensable Medicine": the medicines that count for the insurer, read only, with a
// search that moves to the first item whose code (digits) or description begins with the text
// as it is typed.
class frmVwCompenseMed : public QDialog {
    Q_OBJECT

  public:
    explicit frmVwCompenseMed(QWidget* parent = nullptr);

    void Form_Load();
    // Five columns with their headings and widths, the rows numbered in column 0.
    void Grid_Initialization();

  protected:
    // Typed letters reach the search box as capitals.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void cmdSearch_Click();

    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    ui::FlexGrid* grdCompenseMed = nullptr;
    QPushButton* cmdExit = nullptr;
};

}  // namespace adjustments
