#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace status {

// "Returned to Hopital Claims": tags one claim as returned to the hospital with the date and a
// remark, updates the tag, or untags the claim. Reached by name with IdNum.
class frmDeferredClaims : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmDeferredClaims(QWidget* parent = nullptr);

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& idNum) { idNum_ = idNum; }

    void Form_Load() override;
    void LoadInfo();
    bool CheckRTH();
    void UpdateRTH();

  private:
    QString idNum_;
    bool untag_ = false;

    QLabel* lblIDNum_;
    QLabel* lblName_;
    QLabel* lblAdmDate_;
    QLabel* lblDcrDate_;
    QDateEdit* dtpRTH_;
    QPlainTextEdit* txtRTHRemarks_;
    QPushButton* cmdSave_;
    QPushButton* cmdUntaggedRTH_;
};

// "Returned To Hospital": the claims tagged as returned, read once as the window opens.
class frmRTHList : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmRTHList(QWidget* parent = nullptr);
    void Form_Load() override;

  private:
    ui::FlexGrid* grdRTH_;
    QLabel* lblMore_;
};

}  // namespace status
