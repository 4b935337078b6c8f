#pragma once

#include <QString>

#include "entry/ClaimEntryWindow.h"

namespace entry {

// The claim entry window of admissions before case rates, on five tabs with one benefit
// package; reached by name as "frmEntry".
class frmEntry : public ClaimEntryWindow {
    Q_OBJECT

  public:
    explicit frmEntry(QWidget* parent = nullptr);

    claims::Era era() const override { return claims::Era::BeforeCaseRates; }
    claims::ClaimInput claimInput() override;

    // The opening: grids, lists, the claim, the filed tick, footer and admitting type.
    void Form_Load() override;
    void LoadInfo(const QString& stridnum) override;

    // The benefit packages: the active ones listed, one shown by its id.
    void LoadPackageList();
    void ShowPackageByID(const QString& packageId);

  public slots:
    void cmdSave_Click();
    void cmdPrintClaim_Click();
    void cmdPrint_Click();
    void cmbpackage_Click(int index);
    // "E-Claims": the member check gives the claim its tracking number, then "&Print Form 2".
    void cmdChkMDR_Click();

  private:
    friend class frmEntryLayout;

    void showTransmittalCategory();

  public:
    // Controls of this era's window.
    QComboBox* cmbpackage = nullptr;
    QComboBox* cmbPackageID = nullptr;
    QComboBox* cmbTotalPF = nullptr;
    QComboBox* cmbTotalDavrelon = nullptr;
    QGroupBox* fraWait = nullptr;
    // The claim's tracking number, shown under its label.
    QLabel* BarCode = nullptr;
};

}  // namespace entry
