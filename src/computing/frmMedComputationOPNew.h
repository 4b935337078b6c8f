#pragma once

#include <array>
#include <vector>

#include "computation/CasePackageList.h"
#include "computation/CaseRateSave.h"
#include "computing/ComputationWindow.h"

class QComboBox;
class QHBoxLayout;
class QMenu;
class QVBoxLayout;

namespace ui {
class FlexGrid;
}

namespace computing {

class InsurerCellCovers;

// The out-patient computation window of visits before case rates ("Automatic Computation
// (Out-Patient)"): the visit's billed charges by category (drugs, X-ray/lab/others, O.R.)
// against the benefit schedule of the member's category and case type, one package spread over
// the categories or allocated item by item, Hosp Claim, credit memo and late submission, the
// doctors' fees by relative value, the prints and the save. Reached by name (ui::Windows
// "frmMedComputationOPNew") with the argument IdNum; answers SavedEntry.
class frmMedComputationOPNew : public ComputationWindow {
    Q_OBJECT

  public:
    explicit frmMedComputationOPNew(QWidget* parent = nullptr);

    // The opening: work rows, grids, header, packages, member type, late submission, charges,
    // case type and credit memo, doctors, relative units, commands.
    void Form_Load();
    // The checks each time the window becomes the active window: the days of the year, the
    // billing date and the relative units.
    void Form_Activate() override;

    // The case type or member type changed: the benefit schedule's amounts, or the saved
    // computation's, after asking when the visit was saved under another case type.
    void ChangeCaseType(bool roomOnly);
    void LoadTempAmounts(bool roomOnly);
    void LoadTempActualAmount();
    // The drugs' and others' insurer cells held to the schedule: after slashing, and when the
    // focus leaves the grid; a package's shares stay where it covers the claim
    // (scheduleCapsShares).
    void LoadTypeFixedAmount();
    void LoadMedAmount();
    // The package copy into Actual, the totals row and, where the hospital says so, the patient
    // cells.
    void RecomputeCharges();
    // The package's amount less its fee spread over the three categories (or, where the
    // hospital takes them, the package's own category amounts).
    void AllocatePackageAmounts();
    // The total allocated item by item spread over the three categories.
    void GetDumpedChargesTotal();
    void LoadSavedCategoryAmounts(const QString& idNum);
    void ClearInsurerShare();
    QString firstPackageId() const override;
    bool packageAllowsSlashing() const override;
    // The doctors' fees of the surgeon and anesthesiologist by the relative units and the PCF.
    void ComputeDoctorPFByRVU() override;
    void showRUVAmount() override;
    bool loadAutomaticUnits(const QString& idNum) override;
    bool ComputeOK() override;

  public slots:
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdManual_Click();
    void cmdDistribute_Click();
    void cmdSlashing_Click();
    void cmdRecompute_Click();
    void cmdPrint34_Click();
    void cmdTentative_Click();
    void cmdCharges_Click();
    void cmdMedItems_Click();
    void cmdRUV_Click();
    void chkCM_Click();
    void cmbpackage_Click();
    void optCataract_Click();

  protected:
    int slashingCategoryRows() const override { return 3; }
    // The O.R. row of the schedule for the units while no package is chosen, its Patient cell
    // from the bill as after the case type's computation.
    int operatingRoomRow() const override { return 3; }
    std::optional<computation::ScheduleRowShares> operatingRoomOfUnits(
        const QString& units, const QString& caseType) override;
    void operatingRoomChanged() override;
    void slashingPostTaken() override { RecomputeCharges(); }

  private:
    void buildLayout(QVBoxLayout* root, QVBoxLayout* footer);
    void buildOptions(QVBoxLayout* root);
    void buildGrids(QVBoxLayout* root);
    void buildCommands(QVBoxLayout* footer);
    void wireCommands();
    void loadPackages();
    void loadCaseType();
    void setCommands();
    void caseTypeClicked();
    bool Form_QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeNotices() override;
    void spreadOver(ui::Money amount, ui::Money* runningTotal);
    computation::CaseRateSaveInput saveInput() const;
    QString visitNumber() const;

    // Window-level state.
    bool blnCloseWithoutPrompt = false;
    bool blnLoadingCM = true;
    bool blnFirstCaseType = true;
    bool blnCaseTypeChosen = false;
    bool blnCloseAfterSave = true;
    QString strHospitalNumber;
    ui::Money curAllocatedTotal;

    // Controls.
    std::array<QLabel*, 5> lblPatInfo{};
    std::array<QRadioButton*, 2> optCataract{};
    QGroupBox* Frame5 = nullptr;
    QComboBox* cmbPackage = nullptr;
    std::vector<computation::PackageEntry> packages;
    QLineEdit* cmbPackageID = nullptr;
    QLineEdit* txtTotalPackageAmount = nullptr;
    QLineEdit* cmbPackageSlashing = nullptr;
    QLineEdit* cmbzbenefit = nullptr;
    // The boxes over the insurer's cells while a package applies (txtHidePackage(0) to (2)).
    InsurerCellCovers* packageCovers = nullptr;
    QLabel* lblCaseRates = nullptr;
    QLabel* lblZBenefits = nullptr;
    QGroupBox* fraProcessing = nullptr;
};

}  // namespace computing
