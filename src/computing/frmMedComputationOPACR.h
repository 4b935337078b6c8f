#pragma once

#include "computation/OutPatientComputation.h"
#include "computing/CaseRateWindow.h"

class QVBoxLayout;

namespace computing {

// The out-patient case-rate computation window ("Automatic Computation (Out-Patient)"): the
// charges of one out-patient visit by category (drugs, X-ray/lab/others, O.R.), the benefit days
// used and left in the year (90 for hemodialysis, 45 otherwise), the first and second case rate
// and the insurer's share spread over the categories or allocated by hand, the case type and
// options, two doctors of each role and their fees, and the save of the computation, its
// statement of account and the doctors' fees. A final diagnosis is required before a case rate
// is picked or the computation saved. Reached by name (ui::Windows "frmMedComputationOPACR")
// with the argument IdNum; answers SavedEntry. Its case-rate picker opens as "OUTPATIENT".
class frmMedComputationOPACR : public CaseRateWindow {
    Q_OBJECT

  public:
    explicit frmMedComputationOPACR(QWidget* parent = nullptr);

    // The opening: work rows, grids, header, case rates, member type, late submission, charges,
    // case type and credit memo, doctors, flags, commands and the benefit days.
    void Form_Load();
    // The checks each time the window becomes the active window: the days of the year, the
    // billing date and the automatic relative units.
    void Form_Activate() override;

    // A picked case rate's package stored and the window recomputed (CaseRateWindow).
    void ComputePackage(int index, const QString& packageIdLessOne) override;
    // The amounts allocated by hand to the categories back into the insurer's column.
    void LoadAllocatedMedAmounts();

    // The computing members.
    double GetCaseRateAmount(int index);
    void DistributeCaseRate() override;
    void SplitCaserate();
    void RecomputeCharges() override;
    void RecomputePackageCharges();
    void ClearInsurerShare() override;
    void LoadSavedCategoryAmounts(const QString& idNum) override;
    bool IsComputationSaved(const QString& idNum);
    void ChangeCaseType(bool roomOnly);
    void LoadTempAmounts(bool roomOnly);
    void LoadTempActualAmount();
    void LoadTypeFixedAmount();
    bool ComputeOK() override;
    bool loadAutomaticUnits(const QString& idNum) override;
    void ComputeDoctorPFByRVU() override;
    void showRUVAmount() override;
    bool GetFinalDiagnosis(const QString& idNum);
    bool CheckCompensable();

  public slots:
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdsplit_Click();
    void cmdLookPackage_Click(int index) override;
    void cmbpackage_Click(int index) override;
    void optCataract_Click();
    void cmdManual_Click();
    void cmdDistribute_Click();
    void cmdRecompute_Click();
    void cmdSlashing_Click();
    void chkCM_Click();
    void cmdPrint34_Click();
    void cmdTentative_Click();
    void cmdCharges_Click();
    void cmdMedItems_Click();
    void cmdRUV_Click();

  protected:
    int slashingCategoryRows() const override { return 3; }
    // The O.R. row of the schedule for the units while no case rate is chosen, its Patient cell
    // from the bill as after the case type's computation.
    int operatingRoomRow() const override { return 3; }
    std::optional<computation::ScheduleRowShares> operatingRoomOfUnits(
        const QString& units, const QString& caseType) override;
    void operatingRoomChanged() override;
    QString admissionNumberCaption() const override;
    QString admissionDateCaption() const override;
    QString ageCaption() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildLayout(QVBoxLayout* root, QVBoxLayout* footer);
    void buildOptions(QVBoxLayout* root);
    void buildGrids(QVBoxLayout* root);
    // The check boxes below the grids into `root`; the command buttons into `footer`.
    void buildCommands(QVBoxLayout* root, QVBoxLayout* footer);
    void connectOptions();
    void layOutCharges();
    void loadHeader();
    void loadPackages();
    void LoadPackageInfo(const QString& packageId);
    void LoadPackageShares(const QString& packageId);
    void loadCharges();
    void loadCaseType();
    void setFlags();
    void setCommands();
    void loadDays();
    void GetPTB();
    void optionClicked();
    bool Form_QueryUnload() override;
    // The notice bands of earlier visits and other hospitals, and the window's height.
    void placeNotices() override;
    void showClaimReport(int kind, int reportType, const QString& idNum);
    void DumpActualAmounts();
    // Save's steps: the final diagnosis required, the split of the case rates, then the save.
    void splitAndSave();
    void SaveComputation();
    computation::CaseRateSaveInput saveInput() const;
    computation::OutPatientCharges chargeCells() const;
    void writeChargeCells(const computation::OutPatientCharges& rows);
    bool hemodialysis() const;
    QString admission() const;

    // Window-level state.
    bool blnCloseWithoutAsking = false;
    bool blnCloseAfterSave = true;
    bool blnOpening = false;
    bool blnCheckAnnualDays = false;
    bool blnSkipActivateCheck = false;
    bool blnSavedAmountsLoaded = true;

    // Controls.
    std::array<QLabel*, 5> lblPatInfo{};
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QGroupBox* fraDescription = nullptr;
    QLabel* lblDescription = nullptr;
    std::array<QRadioButton*, 4> optCataract{};
};

}  // namespace computing
