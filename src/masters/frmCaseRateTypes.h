#pragma once

#include <QString>
#include <QVariant>

#include "ui/PickerDialog.h"

class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace masters {

// "Case Type": the case-rate packages made for ICD codes, searched by the start of their name.
// Confirming a row ("&Ok", a double-click, Enter in the list) stores its twelve values in the
// properties, which keep the last confirmed choice; the answer by name is a map of them, or
// nothing when this showing confirmed none (Close, Esc, or the empty list).
class frmCaseRateTypes : public ui::PickerDialog {
    Q_OBJECT

  public:
    explicit frmCaseRateTypes(QWidget* parent = nullptr);

    const QString& PackageID() const { return packageId_; }
    const QString& Package() const { return package_; }
    double Amount() const { return amount_; }
    double PF() const { return pf_; }
    double HCI() const { return hci_; }
    bool Status() const { return status_; }
    int CaseRatePercentage() const { return caseRatePercentage_; }
    int HCIPercentage() const { return hciPercentage_; }
    int PFPercentage() const { return pfPercentage_; }
    bool IsACR() const { return isACR_; }
    bool CanMultiple() const { return canMultiple_; }
    const QString& CaseType() const { return caseType_; }

    QVariant choice() const override;

    void LoadCaseTypeList(bool filtered);

  public slots:
    void cmdFind_Click();
    void cmdOK_Click();

  protected:
    void Form_Load() override;
    void choose() override { cmdOK_Click(); }
    void clearChoice() override { confirmed_ = false; }
    bool listChooses() const override { return true; }
    bool searchBoxKeyDown(int key) override;

  private:
    QString packageId_;
    QString package_;
    double amount_ = 0;
    double pf_ = 0;
    double hci_ = 0;
    bool status_ = false;
    int caseRatePercentage_ = 0;
    int hciPercentage_ = 0;
    int pfPercentage_ = 0;
    bool isACR_ = false;
    bool canMultiple_ = false;
    QString caseType_;
    bool confirmed_ = false;

    QLineEdit* txtSearchCaseType_;
    ui::FlexGrid* flxPackage_;
    QPushButton* cmdOK_;
};

}  // namespace masters
