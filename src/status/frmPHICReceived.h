#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace status {

// "PHIC RECEIVED": the date the insurer received one claim, or for a claim tagged as refiled
// the date it received the refiled claim. Reached by name with IdNum.
class frmPHICReceived : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmPHICReceived(QWidget* parent = nullptr);

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& idNum) { idNum_ = idNum; }

    void Form_Load() override;

  private:
    // Whether the claim is tagged as refiled; while loading it also puts the stored first
    // receipt (or today) into "Date Received".
    bool CheckRefiled(bool loading);
    void cmdSave_Click();

    QString idNum_;
    QLabel* lblPatInfo_[6];
    QGroupBox* fraReceived_;
    QWidget* refiledPart_;
    QDateEdit* dtpDateReceived_;
    QDateEdit* dtpRefiledDateReceived_;
};

}  // namespace status
