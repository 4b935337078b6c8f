#pragma once

#include <array>

#include "computing/ComputationWindow.h"

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;

namespace computing {

// The in-patient computation window of the oldest rules (admissions before 5 April 2009,
// "Automatic Computation (In-Patient)"): the billed charges of one confinement by category
// against the oldest benefit amounts of the member's type and case type, the days counted, the
// notices of earlier confinements, the doctors' fees by relative value, and the save of the
// computation and the fees. Reached by name (ui::Windows "frmMedComputation") with the
// argument IdNum; answers SavedEntry.
//
// The out-patient window of these rules (frmMedComputationOP) is this window in its out-patient
// mode: three categories without room and board, no days, the cataract option, the visit's
// header, the out-patient ways of the doctors' fees and of the save.
class frmMedComputation : public ComputationWindow {
    Q_OBJECT

  public:
    explicit frmMedComputation(QWidget* parent = nullptr);

    // The opening: header, grid, member type, late submission, charges, case type, doctors,
    // commands.
    void Form_Load();
    // The checks each time the window becomes the active window: the days of the year, the
    // late bill, the automatic relative units.
    void Form_Activate() override;

    // Does the clerk have slashing work rows for the admission.
    bool CheckCompensable();
    // The oldest benefit amounts of the case type into the grid (`blnRoomOnly`: room and board
    // alone), or the saved computation's.
    void LoadTempAmounts(bool blnRoomOnly);
    void LoadTempActualAmount();
    // The super catastrophic rates (case type D).
    void CaseTypeD();
    bool CheckisDistribute();
    // The saved Hosp Claim letter ("" without a saved computation); sets blnMaximize.
    QString GetPTB();
    // The drugs' and others' insurer cells after slashing: the lesser of the actual amount and
    // the case type's amount.
    void LoadTypeFixedAmount();
    // The case-type letter ("A" to "D") the server keeps for the admission, "" for none.
    QString CaseType(const QString& idNum);
    void InitGridDoctor();
    // Another admission of the patient in the same year; the days since the earlier one.
    bool CheckOtherConfinement();
    int GetDaysDiffer();
    // The case type (or the days, `blnRoomOnly`) changed: the benefit amounts or the saved
    // computation, after asking when it was saved under another case type.
    void ChangeCaseType(bool blnRoomOnly);
    // The patient column and the TOTAL row after a change of the grid.
    void RecomputeCharges();
    // The oldest benefit limits of case type `code` (not empty) for the member type the
    // catalogue has loaded; in-patient the O.R. limit is the band of the relative units `units`
    // where there are some.
    computation::ScheduleLimits caseTypeLimits(const QString& code, const QString& units);
    void ComputeDoctorPFByRVU() override;

  public slots:
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdPrint34_Click();
    void cmdTentative_Click();
    void cmdCharges_Click();
    void cmdMedItems_Click();
    void cmdDistribute_Click();
    void cmdSlashing_Click();
    void cmdRUV_Click();
    void cmdAdd_Click();

  protected:
    // The window in the out-patient mode (`outPatient`) or the in-patient one.
    frmMedComputation(bool outPatient, QWidget* parent);
    int slashingCategoryRows() const override { return categoryRows(); }
    void slashingPostTaken() override { RecomputeCharges(); }
    int operatingRoomRow() const override { return categoryRows(); }
    std::optional<computation::ScheduleRowShares> operatingRoomOfUnits(
        const QString& units, const QString& caseType) override;
    void operatingRoomChanged() override { RecomputeCharges(); }

  private:
    // The category rows of the charges grid (4 in-patient, 3 out-patient: no room and board)
    // and its TOTAL row.
    int categoryRows() const { return blnOutPatient ? 3 : 4; }
    int totalRow() const { return categoryRows() + 1; }
    // The charge category ("1" room and board to "4" O.R.) of a category row.
    int categoryOfRow(int row) const { return blnOutPatient ? row + 1 : row; }
    // The admission number as the header shows it, trimmed.
    QString headerAdmission() const;
    void buildLayout(QVBoxLayout* root, QVBoxLayout* footer);
    // The parts of buildLayout, in its order.
    QGroupBox* buildComputationFrame();
    QGroupBox* buildDoctorsPanel();
    QHBoxLayout* buildClaimTicks();
    QGridLayout* buildCommandGrid();
    void connectLayoutHandlers();
    void buildHeader(QVBoxLayout& root);
    void buildOptions(QVBoxLayout& root);
    void finishOpeningOutPatient();
    void selectCataract(bool cataract);
    void buildDoctors();
    void layOutGrid();
    void loadHeader();
    bool loadCharges();
    void loadCaseType();
    void setCommands();
    void afterRoleMenu(int row);
    void enterFees();
    // The admission's automatic RVS code and points, and their fees for the doctors who have
    // none yet.
    bool loadAutomaticUnits(const QString& idNum) override;
    void showRUVAmount() override;
    double ruvAllowance() const;
    void stepDays(int step);
    computation::CaseRateSaveInput saveInput() const;
    computation::CaseRateSavePolicy savePolicy() const;
    bool Form_QueryUnload() override;
    void placeNotices() override;
    void showClaimReport(int kind);
    // The visit's bill closed before the server's date (the in-patient window asks the base).
    bool ComputeOK() override;
    // The visit's working copy of the amounts shown (15 values: no room and board).
    void DumpActualAmounts();
    void slashVisit();
    bool eventFilter(QObject* watched, QEvent* event) override;

    const bool blnOutPatient;

    // Window-level state.
    bool blnNoExitPrompt = false;
    bool blnCloseAfterSave = true;
    bool blnFirstCaseTypePass = true;
    bool blnSavedComputation = false;
    QString strCaseType;
    QString strHospNum;
    // The super catastrophic rates of the last CaseTypeD.
    double dblRoomAndBoardD = 0;
    double dblDrugsD = 0;
    double dblOthersD = 0;
    // The actual fee of doctor rows 1 to 31 as loaded, and the insurer's fee the role menu
    // copied into it (entry r - 1 for row r).
    std::array<double, 31> dblLoadedActualPF{};
    std::array<double, 31> dblCopiedInsurerPF{};

    // Controls.
    std::array<QLabel*, 5> lblPatInfo{};
    // Out-patient: the cataract option (0 "Yes", 1 "No"); the PTB box chkPTB is hidden.
    std::array<QRadioButton*, 2> optCataract{};
};

}  // namespace computing
