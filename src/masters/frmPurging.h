#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace masters {

// "Purging": claims of a purge category and period tagged for purging, then purged for good one
// by one or all those the list shows.
class frmPurging : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmPurging(QWidget* parent = nullptr);

    void Form_Load() override;
    void Init_Table();
    void Load_Marked();
    int PurgeType() const { return purgeType_; }
    void setPurgeType(int type) { purgeType_ = type; }
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }

    // The purge category each position of the list sends.
    static int purgeTypeAt(int position);

  private:
    void cmdSearch_Click();
    void tagCurrent();
    void cmdDelete_Click();
    void cmdDeleteAll_Click();
    void cmdReport_Click();

    int purgeType_ = 5;
    QString idNum_;
    QComboBox* cmbPurging_;
    QDateEdit* DTstart_;
    QDateEdit* DTend_;
    QLineEdit* txtName_;
    QPushButton* cmdReport_;
    ui::FlexGrid* gridPurging_;
};

}  // namespace masters
