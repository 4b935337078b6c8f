#pragma once

#include <QList>
#include <memory>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace data {
class ListPatients;
}

namespace masters {

// "Hospital Info": the hospital's name, address, accreditation, beds, category, PCF, account,
// newborn package, administrator, officer in charge, implementation dates and switches. A save
// takes effect at once on everything printed afterwards.
class frmHospInfo : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmHospInfo(QWidget* parent = nullptr);
    ~frmHospInfo() override;

    void Form_Load() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGridLayout* buildInfoRows();
    QHBoxLayout* buildCommandRow();
    bool validateAccount();
    bool validatePackage();
    void forceSearch(int box);
    void cmdSave_Click();
    void stepBeds(int step);

    bool blnForceSearch_ = false;
    bool validating_ = false;
    qint64 openedVersion_ = 0;  // of the settings row the window shows
    std::unique_ptr<data::ListPatients> objPackageList_;
    QList<QLineEdit*> txtHospInfo_;
    QDateEdit* dtpFormsDate_;
    QDateEdit* dtpBenefitsDate_;
    QCheckBox* chkPhase1_[2];
    QCheckBox* chkReportDescription_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
};

}  // namespace masters
