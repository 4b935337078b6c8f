#pragma once

#include <initializer_list>
#include <vector>

#include "computing/CaseRateWindow.h"

class QGroupBox;
class QHBoxLayout;
class QMenu;
class QVBoxLayout;

namespace ui {
class FlexGrid;
}
namespace data {
class RecordSet;
}

namespace computation {
struct SplitColumns;
}

namespace computing {

// The in-patient case-rate computation window ("Automatic Computation (In-Patient)"): the billed
// charges of one confinement by category, the first and second case rate and the insurer's
// share spread over the categories, the doctors' fees, the case type and claim options, and
// the save of the computation. Reached by name (ui::Windows "frmMedComputationACR") with the
// argument IdNum; answers SavedEntry. Its case-rate picker opens as "INPATIENT".
class frmMedComputationACR : public CaseRateWindow {
    Q_OBJECT

  public:
    explicit frmMedComputationACR(QWidget* parent = nullptr);

    // The opening: header, grids, case rates, member and case types, doctors, commands.
    void Form_Load();
    // The checks each time the window becomes the active window: the 45 days of the year.
    void Form_Activate() override;

    // A picked case rate's package stored and the window recomputed (CaseRateWindow).
    void ComputePackage(int index, const QString& packageIdLessOne) override;

    // The computing members.
    double GetCaseRateAmount(int index);
    void DistributeCaseRate() override;
    void SplitCaserate();
    void SpreadPackageCaseRates();
    void RecomputeCharges() override;
    void RecomputePackageCharges();
    void ClearInsurerShare() override;
    void LoadSavedCategoryAmounts(const QString& idNum) override;
    bool IsComputationSaved(const QString& idNum);
    // The amounts allocated by hand to the categories back into the insurer's column.
    void LoadAllocatedMedAmounts();
    // The drugs' and others' insurer cells after slashing: the lesser of the slashed amount
    // and the benefit schedule's limit of the chosen case type; under a case rate its spread,
    // within what the slashing leaves claimed of each category (followCaseRateAfterSlashing).
    void LoadTypeFixedAmount();
    // The case type changed (or the days, `roomOnly`): the benefit schedule's amounts, or the
    // saved computation's, after asking when the claim was saved under another case type.
    void ChangeCaseType(bool roomOnly);
    void LoadTempAmounts(bool roomOnly);
    void LoadTempActualAmount();
    // The package grid: its saved amounts, the benefit schedule in its first case column, and
    // the case-type change that chooses between them.
    bool LoadTempActualAmount_Package();
    void LoadTempAmounts_Package(bool roomOnly);
    void ChangeCaseTypePackage(bool roomOnly);
    // The earlier confinements of the patient.
    void LoadBenefitsList();
    // What the patient may still claim this year: days, drugs and X-ray/laboratory/others.
    void LoadBenefitsAllowed();

  public slots:
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdsplit_Click();
    void cmdLookPackage_Click(int index) override;
    void cmdCalc_Click();
    void cmdManual_Click();
    void cmdDistribute_Click();
    void cmdRecompute_Click();
    void chkCM_Click();
    void cmdPrint34_Click();
    void cmdAdd_Click();
    void cmdTentative_Click();
    void cmdCharges_Click();
    void cmdMedItems_Click();
    void cmdSlashing_Click();
    void cmdRUV_Click();
    void cmdDx_Click();
    void cmdOP_Click();
    void cmdDetails_Click();
    void cmbType_Click();
    void cmbpackage_Click(int index) override;

  protected:
    // The O.R. row of the schedule for the units while no case rate is chosen, the patient cells
    // and totals following it as after the case type's computation.
    std::optional<computation::ScheduleRowShares> operatingRoomOfUnits(
        const QString& units, const QString& caseType) override;
    void operatingRoomChanged() override { RecomputeCharges(); }
    QString admissionNumberCaption() const override;
    QString admissionDateCaption() const override;
    QString ageCaption() const override;

  private:
    // The benefit schedule in force for the claim's case type and member type, its O.R. limit
    // by the relative units `units` (computation::scheduleInForce).
    std::optional<computation::ScheduleLimits> scheduleOfUnits(const QString& units,
                                                               const QString& caseType);
    void buildLayout(QVBoxLayout* root, QVBoxLayout* footer);
    // The parts of buildLayout, in its order.
    QGroupBox* buildConfinementFrame();
    QGroupBox* buildHospClaimFrame();
    QHBoxLayout* buildClaimTicks();
    QGroupBox* buildRatesFrame();
    QGroupBox* buildComputationFrame();
    QGroupBox* buildDoctorsPanel();
    QHBoxLayout* buildCommandRow();
    void connectLayoutHandlers();
    // A charges grid under `format`, the patient's share in `patientColumn`.
    void buildChargesGrid(outside::EntryGrid& grid, const QString& format, int patientColumn);
    void InitGridDoctor();
    // The doctors' grid: a row's insurer fee from its case-rate parts, and the total.
    void recomputeDoctorRow(int row);
    void showDoctorTotal();
    void buildDoctorMenu();
    void loadHeader();
    void loadPackages();
    void LoadPackageInfo(const QString& packageId);
    void LoadPackageShares(const QString& packageId);
    void setCataractFromList();
    void fillBenefitsGrid(const QString& procedure, const QString& format,
                          std::initializer_list<int> widths);
    QString packageFee(int index, const QString& packageId) const;
    bool holdPackage(int index, const data::RecordSet& rs);
    void packagePatientCells(int firstRow);
    // The arrows, frames and look-up commands the layout adds to the scrolled controls `root`.
    void buildCommands(QVBoxLayout* root);
    // The parts of buildCommands, in its order.
    void addDaysArrows();
    void addCaseRateExtras();
    void addDoctorExtras();
    void addLookUpButtons(QVBoxLayout* root);
    void buildEditMenu();
    // The doctors' grid: the doctor list of the code column's look-up button and what follows
    // the role menu.
    void lookUpDoctor();
    void afterRoleMenu(int row);
    void enterActualFee();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void loadMultiplier(int index);
    void loadCharges();
    void loadCaseType();
    void loadDoctors();
    void setCommands();
    void writeCaseColumns(const computation::SplitColumns& split);
    // Save's steps: the split of the case rates, then the save.
    void splitAndSave();
    computation::CaseRateSaveInput saveInput() const;
    bool Form_QueryUnload() override;
    // The notices of earlier confinements (within 90 days, in another hospital).
    void placeNotices() override;
    // Shows the report viewer with the kind, the totals and the patient of the claim.
    void showClaimReport(int kind, int reportType);
    // Opens the window with the admission number (and further arguments); false when it is not
    // built yet, after saying so.
    bool openOther(const OtherWindow& other, ui::WindowArgs args = {});

    // Window-level state.
    bool blnExitWithoutPrompt = false;
    bool blnUnloadAfterSave = true;
    bool blnRefreshTicked = false;
    bool blnCheckOnActivate = true;
    bool blnSavedAmountsLoaded = false;
    bool blnCaseTypeSettled = false;
    bool blnIsMaximize = false;
    bool blnIsCataract = false;
    // The actual fee of each doctor row as loaded, and as a right click gave it (rows 1-31).
    std::array<double, 32> dblDoctorPFAtLoad{};
    std::array<double, 32> dblDoctorPFEdited{};

    // Controls.
    std::array<QLabel*, 6> lblPatInfo{};
    std::array<QRadioButton*, 2> optCataract{};
    QPushButton* cmdDx = nullptr;
    QPushButton* cmdOP = nullptr;
};

}  // namespace computing
