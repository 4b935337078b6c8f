#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace masters {

// "Build File Case Rates": the case-rate packages edited directly (name, fees, status, type and
// flags). Lists every package; a double-click loads one for editing, "New" starts a new one.
// No window opens it; reached by name (ui::Windows "frmBuildCaseRate").
class frmBuildCaseRate : public ui::LoadedWindow {
    Q_OBJECT

  public:
    explicit frmBuildCaseRate(QWidget* parent = nullptr);

    const QString& packageId() const { return strPackageID_; }
    void ClearEntry();
    bool IsEntryComplete() const;
    void LoadPackageList();
    void LoadPackageDetails(const QString& packageId);

    // The back colour of the row found by the search box.
    static constexpr quint32 kFoundColour = 10344695;

  public slots:
    void cmdAdd_Click();

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void flxPackage_DblClick();
    void txtSearch_Change();

    QString strPackageID_;
    qint64 loadedVersion_ = 0;  // of the package being edited
    QLineEdit* txtCaseRate_;
    QLineEdit* txtHospital_;
    QLineEdit* txtPF_;
    QRadioButton* optActive_[2];
    QRadioButton* optSurgical_[2];
    QRadioButton* optAllowSlashing_[2];
    QRadioButton* optZBenefit_[2];
    QRadioButton* optAllowSecondCR_[2];
    QLineEdit* txtSearch_;
    ui::FlexGrid* flxPackage_;
    QPushButton* cmdAdd_;
    QPushButton* cmdNew_;
    QLabel* lblMessage_;
};

}  // namespace masters
