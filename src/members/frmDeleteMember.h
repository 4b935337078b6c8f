#pragma once

#include "ui/LoadedWindow.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace members {

// "Delete Member" / "Delete Employer": one member (DeleteType true) or employer record, picked
// from the list that follows the letters typed, removed after the supervisor's pass and the
// clerk's confirmation.
class frmDeleteMember : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(bool DeleteType READ DeleteType WRITE setDeleteType)
  public:
    explicit frmDeleteMember(QWidget* parent = nullptr);

    bool DeleteType() const { return deleteType_; }
    void setDeleteType(bool members) { deleteType_ = members; }
    void Form_Load() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void txtSearch_Change();
    void cmdDelete_Click();

    bool deleteType_ = true;
    QGroupBox* fraSearch;
    QGroupBox* fraList;
    QLineEdit* txtSearch;
    ui::FlexGrid* flexMSHList;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
};

}  // namespace members
