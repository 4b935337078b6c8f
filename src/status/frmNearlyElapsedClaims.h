#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QComboBox;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace status {

// "Nearly Elapsed Patient": the claims of one member type near the end of their filing period,
// with their data entry, the print of Parts 3 and 4, the transmittal window and the list's
// print (report kind 62).
class frmNearlyElapsedClaims : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmNearlyElapsedClaims(QWidget* parent = nullptr);

    void Form_Load() override;
    void LoadGrid();

  private:
    // The admission number of the current row; "" (and a message) when the list has none.
    QString currentIdNum();
    void cmdDataEntry_Click();
    void cmdPart34_Click();

    QComboBox* cmbType_;
    ui::FlexGrid* grdElapsed_;
};

}  // namespace status
