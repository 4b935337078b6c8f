#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>

#include "computation/CaseRateSave.h"
#include "computation/ComputationSave.h"
#include "computing/ComputationKit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QMenu;
class QVBoxLayout;

namespace computing {

class DoctorFeePanel;

// What the computation window of every era has: the admission number it works on (its opening
// argument) and the answer SavedEntry, the charges grid and the doctors' fee panel, the save,
// print, slashing, distribute and tentative buttons, the case type and membership type, the
// credit memo and late-submission boxes, the notices of earlier confinements, and the window
// protocol: the exit question on closing (Form_QueryUnload), the keys Esc and F1 to F4, the
// notices placed when the window is first shown, the checks of each activation, and a save
// that asks the supervisor after its checks and before its one transaction. An era's window
// derives from it (the case-rate windows through CaseRateWindow) and makes the controls.
class ComputationWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(bool SavedEntry READ SavedEntry)

  public:
    explicit ComputationWindow(QWidget* parent = nullptr);

    QString IdNum() const { return strIdNum; }
    void setIdNum(const QString& id) { strIdNum = id; }
    bool SavedEntry() const { return blnSavedEntry; }

    // The checks each time the window becomes the active window.
    virtual void Form_Activate() = 0;

    // The case type of the options A to D ("O", "I", "C", "D"), "" when none is chosen.
    QString GetCase() const;

    // The late-submission rule: False (after saying so) when the bill was closed before today.
    bool ComputeOK();
    // The admission's automatic RVS code and relative units, and the doctors' fees they give.
    bool LoadAutomaticRUV(const QString& idNum);
    // The insurer's fees of the surgeons and anesthesiologists from the allowance of the
    // relative units.
    void ComputeDoctorPFByRVU();
    // The relative units' amount beside them.
    void showRUVAmount();
    // "&RVS": the code and relative units picked in the RVS window, and the doctors' fees they
    // give.
    void pickRVS();
    // "Slashing": enables Parts 3 and 4, Save (unless slashing form "2") and Distribute, then
    // opens the slashing window of the hospital's setting for the admission after what it
    // deletes first (`memberTypeChanged` after it chose the first member type); true when the
    // grid is to follow what was slashed (the window was not only viewed).
    // The oldest rules' window (`oldestRules`) hands the slashing window NewCircularPatient false
    // and keeps its commands after only viewing.
    bool runSlashing(const QString& admission, bool recomputeTicked,
                     const std::function<void()>& memberTypeChanged, bool oldestRules = false);
    // "Slashing" of the in-patient windows: runSlashing, then (unless only viewed) the slashed
    // totals of the four categories into column 4 of the charges grid and `followSlashed` (the
    // window's fixed amounts and totals).
    void slashAndFollow(const QString& admission, bool recomputeTicked,
                        const std::function<void()>& memberTypeChanged,
                        const std::function<void()>& followSlashed, bool oldestRules = false);

  protected:
    // Whether the window may close now (the exit question); false keeps it open.
    virtual bool Form_QueryUnload() = 0;
    // The notices of earlier confinements, placed once when the window is first shown.
    virtual void placeNotices() = 0;
    // What the exit question's Yes clears besides closing (the case-rate windows: their case
    // rates).
    virtual void forgetOnExit() {}

    // Selects the option of a case type (O, I, C or D); any other code selects none.
    void selectCaseType(const QString& code);
    // The credit memo's question; No unticks the box again and answers false.
    bool creditMemoConfirmed();
    // The exit question; Yes runs forgetOnExit and answers true.
    bool exitConfirmed();
    // The question on removing the relative unit value; Yes clears the RVS, the units and their
    // amount.
    void askToRemoveRUV();
    // The specialization of the doctor of the current code cell (fraDocSpec), hidden elsewhere.
    void showDoctorSpecialization();
    // The membership types of the catalogue into the list cmbType, in code order.
    void loadMemberTypes();
    // A save that failed on an error: its message, and Distribute goes no further. A save refused
    // because another workstation saved the computation since it was opened says so alone.
    void showSaveFailure(const std::exception& e);
    // Reads the computation's version as the window opens the claim (first thing of Form_Load):
    // the save checks it, and each save of this window moves it on.
    void openComputationVersion();
    // The save of the computation: `refusal` (the era's checks, writing nothing) first, then the
    // supervisor's pass for `remark` when they passed, then `save` (the era's statements in one
    // transaction; a refusal writes its log row alone) with `progress` in the status bar.
    // Nothing when the supervisor refused or a step failed (its message shown).
    // An era without the supervisor's pass (`askSupervisor` false) goes from the checks to the
    // save.
    std::optional<computation::SaveOutcome> checkedSave(
        const std::function<computation::SaveOutcome()>& refusal,
        const std::function<computation::SaveOutcome()>& save, const QString& remark,
        const QString& progress = {}, bool askSupervisor = true);
    // The hospital's settings the save of an era follows, for the in-patient or the out-patient
    // window.
    static computation::CaseRateSavePolicy eraSavePolicy(bool outPatient,
                                                         computation::CaseRateSavePolicy::Era era);
    // The save of an era's computation (computation::saveCaseRateComputation with the era's
    // `policy`) through checkedSave: the core's checks (an endorsed account, an unpaid bill,
    // amounts that are no numbers), the supervisor's pass for `supervisorRemark` (none asked
    // without one), then the save checking the computation's version the window opened and
    // moving it on in the clerk's name, with `progress` in the status bar.
    std::optional<computation::SaveOutcome> eraSave(const computation::CaseRateSavePolicy& policy,
                                                    const computation::CaseRateSaveInput& in,
                                                    const std::optional<QString>& supervisorRemark,
                                                    const QString& progress = {});
    // The messages of a refused save (an endorsed account, an unpaid bill); true when it was
    // saved.
    static bool savedOrSayWhy(computation::SaveOutcome outcome);
    // The patient frame ("&Patient Information", Frame1) with its six captions and the labels
    // lblPatInfo(0) to (5): name, admission date, discharge date, admission number, account
    // number, age.
    QGroupBox* buildPatientFrame(std::array<QLabel*, 6>& labels);
    // The tentative work rows of Parts 3 and 4 with the case type, RVS, units, member type and
    // Maximize box of the window.
    void dumpTentative(TentativeAmounts amounts) const;
    // The saved computation's amounts (the claim record's computed amounts, loaded by
    // changeCaseType): the insurer's and the patient's cells of the four categories, the
    // relative units and the RVS code (LoadTempActualAmount).
    void showSavedAmounts();
    // The same from the charges grid (its four category rows: Actual HB, insurer, patient) for
    // the admission's patient record (DumpActualAmounts).
    void dumpChargesGrid() const;
    // "&Tentative": the grid's work rows, then `show` (the window's report 44); an error shows
    // its message.
    void printTentative(const std::function<void()>& show) const;
    // A report of the computation for the admission of `admissionLabel` (its room and hospital
    // number looked up) with the patient's name as `nameLabel` shows it.
    void showAdmissionReport(int kind, int reportType, const QLabel& admissionLabel,
                             const QLabel& nameLabel) const;
    // "Print Parts &3 and 4" of the in-patient windows: the supervisor's pass, `beforePrint`
    // (the window's save keeping it open; false prints nothing), then the report the hospital's
    // distribution, the package box and the first package ID choose, shown by `show`. An error
    // shows its message.
    void printPart34(const std::function<bool()>& beforePrint, const QCheckBox& packageBox,
                     const QLineEdit& firstPackageId,
                     const std::function<void(int kind, int reportType)>& show);
    // The slashing settings at the opening. With slashing in use, an admission not yet computed
    // loses its work rows when the slashing form is one of `clearingForms` ("1", "3"; form "1"
    // also its compensable rows), and form "3" disables `recompute` (where given); without it
    // `hiddenWithoutSlashing` are hidden.
    void prepareSlashingOnOpening(const QString& clearingForms, QCheckBox* recompute,
                                  std::initializer_list<QWidget*> hiddenWithoutSlashing);
    // What a change of the case type took: the saved computation was found; the benefit
    // schedule's amounts were computed (the patient column then follows them).
    struct CaseTypeChange {
        bool savedFound = false;
        bool computed = false;
    };
    // The amounts of a changed case type (ChangeCaseType): without a saved computation
    // `unsaved` then `compute` (the schedule's amounts); with one the saved amounts (`loadSaved`)
    // when the case type is `savedType` or `keepSaved` is set (it is cleared), else the question
    // "Do you want to compute under ..." chooses between `compute` and `loadSaved`. The patient
    // column of the four categories follows what was computed.
    CaseTypeChange changeCaseType(const QString& idNum, const QString& savedType, bool& keepSaved,
                                  const std::function<void()>& unsaved,
                                  const std::function<void()>& compute,
                                  const std::function<void()>& loadSaved);

    // A hidden, read-only box named `name` holding `text`: the chosen entry of a parallel list, or
    // a working value the window keeps beside its controls.
    static QLineEdit* hiddenHolder(QWidget* parent, const QString& name, const QString& text = {});
    // The three top buttons ("&Davrelon Items" cmdMedItems, "IC&D" cmdDx, "IC&P" cmdOP) in their
    // row at the right, above the patient frame.
    struct TopButtons {
        QHBoxLayout* row = nullptr;
        QPushButton* medItems = nullptr;
        QPushButton* dx = nullptr;
        QPushButton* op = nullptr;
    };
    TopButtons buildTopButtons();
    // Where the window shows the credit memo, the top buttons stand at the end of the credit-memo
    // row under the patient frame (`memoRow`, the window widened as far as that row asks);
    // elsewhere in their own row above it.
    void placeTopButtons(const TopButtons& top, QHBoxLayout* memoRow);
    // The nine command buttons of the windows before case rates (Recompute, Slashing, Save, Close,
    // Calculator, Tentative, Distribute, Part 3 and 4, Print Charges): Recompute, Slashing, Save,
    // Distribute and Part 3 and 4 disabled, Distribute hidden until the hospital distributes.
    void makeCommandButtons();
    // The command rows below the scrolled body (`footer`): the check boxes `boxes` on the left,
    // then the buttons of `cells` in a grid of rows and columns (two buttons given one cell share
    // it, the window showing one of them); and the hidden Edit menu (mnuEdit) whose `items`
    // click their button while it is enabled.
    struct CommandCell {
        QPushButton* button;
        int row;
        int column;
    };
    struct EditItem {
        const char* name;
        QString caption;
        QPushButton* target;
    };
    QMenu* layOutCommands(QVBoxLayout* footer, QLayout* boxes,
                          std::initializer_list<CommandCell> cells,
                          std::initializer_list<EditItem> items);

    // The case-type frame (fraCompute(0)) with the options "A" to "D".
    QGroupBox* buildCaseTypeOptions(const QString& caption);
    // The notice bands, hidden: previous confinement within 90 days (Picture1), in another
    // hospital (Picture2, with its "List" button cmdlist).
    QHBoxLayout* buildNoticeBands();

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    QString strIdNum;
    bool blnSavedEntry = false;

    // Controls the derived window makes.
    QPushButton* cmdManual = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrint34 = nullptr;
    QPushButton* cmdSlashing = nullptr;
    QGroupBox* fraCaseType = nullptr;
    QRadioButton* optOrdinary = nullptr;
    QRadioButton* optIntensive = nullptr;
    QRadioButton* optCatastrophic = nullptr;
    QRadioButton* optD = nullptr;
    QComboBox* cmbType = nullptr;
    QCheckBox* chkCM = nullptr;
    QLineEdit* txtCM = nullptr;
    QCheckBox* chkMaximize = nullptr;
    QCheckBox* chkLate = nullptr;
    outside::EntryGrid* geCompute = nullptr;
    outside::EntryGrid* geDoctor = nullptr;
    QLabel* lblRVS = nullptr;
    QLabel* lblRUV = nullptr;
    QLineEdit* txtTotalActualPF = nullptr;
    QLabel* lblAmt = nullptr;
    QGroupBox* fraDocSpec = nullptr;
    QLabel* lblDocSpec = nullptr;
    DoctorFeePanel* doctors = nullptr;
    QString strSavedCaseType;
    bool blnComputedInBilling = false;
    // A save that failed on an error (not a refusal): Distribute goes no further.
    bool blnSaveFailed = false;
    // The computation's version the window opened (0 before its first save).
    qint64 openedComputationVersion = 0;
    QLineEdit* txtConsumed = nullptr;
    QLineEdit* txtAvailable = nullptr;
    std::array<QRadioButton*, 2> optPTB{};
    QPushButton* cmdDistribute = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdTentative = nullptr;
    QPushButton* cmdCharges = nullptr;
    QPushButton* cmdCalc = nullptr;
    QWidget* Picture1 = nullptr;  // "This patient has previous confinement w/in 90 days"
    QWidget* Picture2 = nullptr;  // "... in other hospital", with its button cmdlist

  private:
    bool blnNoticesPlaced = false;
    bool blnActivating = false;
};

}  // namespace computing
