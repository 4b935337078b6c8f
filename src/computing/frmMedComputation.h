#pragma once

#include <array>

#include "computing/ComputationWindow.h"

namespace computing {

// The in-patient computation window of the oldest rules (admissions before 5 April 2009,
// "Automatic Computation (In-Patient)"): the billed charges of one confinement by category
// against the oldest benefit amounts of the member's type and case type, the days counted, the
// notices of earlier confinements, the doctors' fees by relative value, and the save of the
// computation and the fees. Reached by name (ui::Windows "frmMedComputation") with the
// argument IdNum; answers SavedEntry.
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

    // The admission's automatic RVS code and points, and the doctors' fees they give.
    bool LoadAutomaticRUV(const QString& idNum);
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
    void ComputeDoctorPFByRVU();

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

  private:
    void buildLayout();
    void buildDoctors();
    void layOutGrid();
    void loadHeader();
    void loadCharges();
    void loadCaseType();
    void setCommands();
    void afterRoleMenu(int row);
    void enterFees();
    void showRUVAmount();
    void stepDays(int step);
    computation::CaseRateSaveInput saveInput() const;
    computation::CaseRateSavePolicy savePolicy() const;
    bool Form_QueryUnload() override;
    void placeNotices() override;
    void showClaimReport(int kind);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Window-level state.
    bool blnNoExitPrompt = false;
    bool blnCloseAfterSave = true;
    bool blnFirstCaseTypePass = true;
    bool blnSavedComputation = false;
    bool blnRefreshSlashed = false;
    bool blnMaximize = false;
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
    QLineEdit* txtDays = nullptr;
    QCheckBox* chkPackage = nullptr;
    QCheckBox* chkRecompute = nullptr;
    QPushButton* cmdRUV = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdMedItems = nullptr;
};

}  // namespace computing
