#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace masters {

// "List of Confinement in Other Hospital": the confinements of an admission's member in other
// hospitals, as Claim Form 1 recorded them; shown only.
class frmListOtherHospital : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmListOtherHospital(QWidget* parent = nullptr);

    void Form_Load() override;
    void Grid_Init();
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& idNum) { idNum_ = idNum; }

  private:
    QString idNum_;
    ui::FlexGrid* grdOtherHospital_;
    QPushButton* cmdExit_;
};

}  // namespace masters
