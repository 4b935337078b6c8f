#pragma once

#include <array>

#include "computation/CasePackageList.h"
#include "computation/CaseRateSave.h"
#include "computation/CaseRateSpread.h"
#include "computation/ScheduleInForce.h"
#include "computing/ComputationWindow.h"

class QComboBox;
class QHBoxLayout;
class QMenu;
class QVBoxLayout;

namespace ui {
class FlexGrid;
}

namespace outside {
class PatientVisit;
}

namespace computing {

class InsurerCellCovers;

// The in-patient computation window of claims before case rates ("Automatic Computation"): the
// billed charges of one confinement by category against the benefit schedule of the member's
// category and case type, one package spread over the categories or allocated item by item,
// the case type, operation size, Hosp Claim, cataract and credit memo, the doctors' fees by
// relative value, the prints and the save. Reached by name (ui::Windows
// "frmMedComputationNew") with the argument IdNum; answers SavedEntry.
class frmMedComputationNew : public ComputationWindow {
    Q_OBJECT

  public:
    explicit frmMedComputationNew(QWidget* parent = nullptr);

    // The opening: header, grids, packages, member and case types, doctors, commands.
    void Form_Load();
    // The checks each time the window becomes the active window: the days of the year, the
    // billing date and the relative units.
    void Form_Activate() override;

    // The case type changed (or the days, `roomOnly`): the benefit schedule's amounts, or the
    // saved computation's, after asking when the claim was saved under another case type.
    void ChangeCaseType(bool roomOnly);
    void LoadTempAmounts(bool roomOnly);
    void LoadTempActualAmount();
    // The drugs' and others' insurer cells held to the schedule: after slashing, and when the
    // focus leaves the grid; a package's shares stay where it covers the claim
    // (scheduleCapsShares).
    void LoadTypeFixedAmount();
    void LoadMedAmount();
    // The totals row and, where the hospital says so, the patient cells.
    void geCompute_CellChanged();
    // The same, as the slashing windows ask for it after they wrote the grid.
    void RecomputeCharges() { geCompute_CellChanged(); }
    // The package's amount less its fee spread over the four categories (or, where the hospital
    // takes them, the package's own category amounts).
    void AllocatePackageAmounts();
    // The total allocated item by item spread over drugs, others and O.R.
    void GetDumpedChargesTotal();
    void LoadSavedCategoryAmounts();
    QString firstPackageId() const override;
    bool packageAllowsSlashing() const override;

  protected:
    // The O.R. row of the schedule for the units while no package is chosen, the totals and
    // patient cells following it as after the case type's computation.
    std::optional<computation::ScheduleRowShares> operatingRoomOfUnits(
        const QString& units, const QString& caseType) override;
    void operatingRoomChanged() override { geCompute_CellChanged(); }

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
    void cmbType_Click();

  private:
    // The benefit schedule in force for the claim's case type and member type, its O.R. limit
    // by the relative units `units` (computation::scheduleInForce).
    std::optional<computation::ScheduleLimits> scheduleOfUnits(const QString& units,
                                                               const QString& caseType);
    void buildLayout(QVBoxLayout* root, QVBoxLayout* footer);
    void buildOptions(QVBoxLayout* root);
    void buildCommands(QVBoxLayout* root);
    void buildDoctors(QVBoxLayout* root);
    void wireOptions();
    void loadHeader();
    void fillHeader(const outside::PatientVisit& visit, bool withAccount);
    // The admission the window computes, or the emergency-room visit it computes instead.
    outside::PatientVisit& computedVisit() const;
    void afterRoleMenu(int row);
    void loadPackages();
    void loadCharges();
    void loadCaseType();
    void setCommands();
    // The clerk's slashing of the claim is done: a case type chosen and the clerk's own slashing
    // work of it standing.
    bool clerksSlashingDone(const QString& admission) const override;
    void showPackage(int index);
    void ClearNonRoomInsurerShares();
    void spreadOver(int firstRow, ui::Money amount, computation::SpreadMode mode);
    void capDrugsAndOthers(computation::ScheduleCap cap);
    std::array<double, 4> issueCreditMemo();
    void operationSize(double amount, bool selected);
    bool Form_QueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeNotices() override;
    void applyLayout();
    computation::CaseRateSaveInput saveInput() const;
    void showClaimReport(int kind, int reportType);

    // Window-level state.
    bool blnLoading = true;
    bool blnCheckOnActivate = true;
    bool blnSavedComputationLoaded = false;
    bool blnNoExitPrompt = false;
    bool blnUnloadAfterSave = true;
    bool blnCaseTypeApplied = false;
    bool blnSkipCaseTypeQuestion = false;
    // The window computes an emergency-room visit (an out-patient record, patient kind 2) where
    // the hospital computes such visits as confinements.
    bool blnERComputation = false;
    // Per doctor row (rows 1 to 31): the actual fee as loaded, and the actual fee filled in from
    // the insurer's fee after the role menu.
    std::array<double, 31> dblLoadedActualPF{};
    std::array<double, 31> dblFilledActualPF{};
    QString strHospNum;

    // Controls.
    std::array<QLabel*, 6> lblPatInfo{};
    std::array<QRadioButton*, 2> optCataract{};
    QComboBox* cmbPackage = nullptr;
    std::vector<computation::PackageEntry> packages;
    QLineEdit* cmbPackageID = nullptr;
    QLineEdit* txtTotalPackageAmount = nullptr;
    QLineEdit* cmbPackageSlashing = nullptr;
    QLineEdit* cmbzbenefit = nullptr;
    QLabel* lblCaseRates = nullptr;
    QLabel* lblZBenefits = nullptr;
    InsurerCellCovers* packageCovers = nullptr;
};

}  // namespace computing
