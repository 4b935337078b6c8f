#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "computation/CaseRateSave.h"
#include "computation/ComputationSave.h"
#include "computation/SlashingWorkBefore.h"
#include "computing/ComputationKit.h"
#include "computing/DoctorFeePanel.h"
#include "ui/CancelButton.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QMenu;
class QVBoxLayout;

namespace ui {
class FlexGrid;
}

namespace computing {

// What the computation window of every era has: the admission number it works on (its opening
// argument) and the answer SavedEntry, the charges grid and the doctors' fee panel, the save,
// print, slashing, distribute and tentative buttons, the case type and membership type, the
// credit memo and late-submission boxes, the notices of earlier confinements, and the window
// protocol: the exit question on closing (Form_QueryUnload), the keys Esc and F1 to F4, the
// notices placed when the window is first shown (with the endorsed-account message when billing
// has endorsed the account, so that the clerk knows before the work), the checks of each
// activation, and a save that asks the supervisor after its checks and before its one
// transaction. An era's window derives from it (the case-rate windows through CaseRateWindow)
// and makes the controls.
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
    // The ID of the window's first package (a case rate is one), "1" or "" while none is chosen;
    // a window without packages has none.
    virtual QString firstPackageId() const { return {}; }
    // Whether the package chosen allows slashing (the windows before case rates).
    virtual bool packageAllowsSlashing() const { return false; }

    // The late-submission rule: False (after saying so) when the bill was closed before today.
    virtual bool ComputeOK();
    // The RVS code and relative units the window works with, as its opening and each activation
    // take them: the window's own RVS (the code the clerk picked, or the one its stored
    // computation holds) while it has one, else the admission's automatic RVS (the code of its
    // procedure; loadAutomaticUnits). Either way the fees of the units go to the doctors who
    // have none yet; a fee stored with the computation or entered stays. False when the window
    // has no RVS of its own and the admission no automatic one (nothing changed).
    bool LoadAutomaticRUV(const QString& idNum);
    // The insurer's fees of the surgeons and anesthesiologists from the allowance of the
    // relative units.
    virtual void ComputeDoctorPFByRVU();
    // The last checks of an activation: the late-submission box follows the bill's date
    // (ComputeOK) unless `lateKept` or billing computed the admission, and a shown RVS code has
    // its units taken again (LoadAutomaticRUV).
    void recheckLateAndUnits(bool lateKept);
    // The relative units' amount beside them.
    virtual void showRUVAmount();
    // "&RVS": the code and relative units picked in the RVS window become the window's RVS,
    // with the doctors' fees they give. A picker closed without a choice changes nothing.
    void pickRVS();
    // "Slashing": enables Parts 3 and 4, Save (unless slashing form "2") and Distribute, then
    // opens the slashing window of the hospital's setting for the admission after what it
    // deletes first (`memberTypeChanged` after it chose the first member type); true when the
    // grid is to follow what was slashed (the window was not only viewed). The claim's slashing
    // work as it stood before is kept: a window that closes without storing the computation
    // puts it back (a refused or cancelled save leaves nothing of the slashing behind).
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
    // What the slashing window this window opened handed back as it closed (the "HandBack" of
    // its answer; nothing without one), applied to the window's own controls: the categories
    // posted while tagging into the charges grid where they address this window, then what the
    // closing does to its commands or its TOTAL row (computation::slashingCloseEffect).
    void takeSlashingHandBack(const QVariant& answer);
    // Before a slashing window opens for the admission: billing's changes to the claim's lines
    // are applied to its slashing work (computation::applyBillReading), the clerk told of each
    // line and its share; then the work as it stands is kept (once until the computation is
    // stored), to be put back should the window close without a stored save.
    void keepSlashingWork(const QString& admission);

  protected:
    // As the window is first shown: where billing deleted, changed or added a line since the
    // claim was computed (computation::readClaimAgainstBill, which writes nothing), the clerk is
    // told of each with its share, and what to do: Save, or what opens it where it is not open.
    void tellBillChanges();
    // The clerk told of each line billing deleted, changed or added since the claim was
    // computed, with the share it took or lost (computation::billChangesMessage).
    void tellUnbilled(const computation::BillReading& reading);
    // The admission's automatic RVS code and relative units into the labels, with their fees for
    // the doctors who have none yet; false, nothing changed, without a row.
    virtual bool loadAutomaticUnits(const QString& idNum);
    // The window's own RVS (a code the clerk picked, or the one the stored computation holds,
    // read as the window opens the claim): the code and the caption of its units.
    struct OwnRvs {
        QString code;
        QString units;
    };
    // A code the clerk chose: the window's RVS from now on, shown with its units and their
    // amount, the doctors' fees of the units and the O.R. share of the units
    // (followUnitsInOperatingRoom).
    void takeChosenRVS(const QString& code, const QString& unitsCaption);
    // The window's own RVS into the labels with its units' amount; false, nothing shown, while
    // the window has none.
    bool showOwnRVS();
    // The O.R. row of the charges grid (4 in-patient, 3 out-patient).
    virtual int operatingRoomRow() const { return 4; }
    // The figure the clerk set in the insurer's cell (column 2) of the charges grid's row `row`:
    // what the clerk's last edit of that cell since the opening left there, while the cell still
    // shows it; none where the program's figure is shown.
    std::optional<QString> clerksInsurerFigure(int row) const;
    // The insurer's and the patient's O.R. cells the computation of the case type `caseType`
    // ("O", "I", "C", "D") gives for the relative units `units` (a caption as lblRUV shows it),
    // from the grid's cells as they stand: the window's computation takes its O.R. row from the
    // same rule. Nothing where the window's O.R. share does not follow the units: no case type, a
    // package or case rate chosen (its spread is the share), a schedule without O.R. rates or one
    // that does not read the units.
    virtual std::optional<computation::ScheduleRowShares> operatingRoomOfUnits(
        const QString& /*units*/, const QString& /*caseType*/) {
        return std::nullopt;
    }
    // What follows a change of the O.R. row as it follows the case type's computation: the
    // patient's part and the totals.
    virtual void operatingRoomChanged() {}

    // Whether the window may close now (the exit question); false keeps it open.
    virtual bool Form_QueryUnload() = 0;
    // The notices of earlier confinements, placed once when the window is first shown.
    virtual void placeNotices() = 0;
    // What the exit question's Yes clears besides closing (the case-rate windows: their case
    // rates).
    virtual void forgetOnExit() {}
    // The category rows of the charges grid (the TOTAL row follows them).
    virtual int slashingCategoryRows() const { return 4; }
    // After a slashing window's category was written into the charges grid: the window's
    // recomputation of the grid where it has one.
    virtual void slashingPostTaken() {}

    // Whether a package (a case rate is one) is chosen: its ID other than "1".
    bool packageChosen() const;
    // Whether the admission (or visit) is dated after the hospital's benefits date: only then
    // does a package chosen spread over the categories and lock the case type.
    bool afterBenefitsDate() const;
    // Whether a package covers the claim: one chosen for an admission after the benefits date.
    // Its spread (or allocation) is then the insurer's share through any click: what would
    // compute the shares by the case type (the benefit schedule of a case type, the member type
    // or the days, its caps after slashing or as the grid is left, an operation size's fixed O.R.
    // amount) leaves them. The case type decides the shares only where no package covers the
    // claim.
    bool packageCoversClaim() const;
    // Whether a change of the case type, the member type or the days leaves the insurer's and
    // the patient's shares as they stand, asking nothing: a package covers the claim and the
    // window's opening is over (the opening shows the stored computation's amounts, which are the
    // package's as stored). The saved computation's amounts do not come back over a package
    // chosen since either.
    bool sharesStayUnderPackage() const;
    // Whether the benefit schedule's caps (after slashing, and as the grid is left) hold the
    // insurer's shares: no package covers the claim, or the package's shares are what its
    // slashing leaves claimable: a package allowing slashing (packageAllowsSlashing) at a
    // hospital that allocates packages by hand, whose pick clears the shares for the slashing to
    // find; they are held within the package then (holdSharesWithinPackage).
    bool scheduleCapsShares() const;
    // The insurer's shares the schedule's caps wrote (the category rows `firstRow` to `lastRow`)
    // held within what the package covering the claim leaves after the other category rows
    // (computation::sharesWithinPackage); nothing without one.
    void holdSharesWithinPackage(int firstRow, int lastRow);
    // At the opening of a computation stored with a package: the case type locked, as the
    // package's pick locks it.
    void lockCaseTypeUnderPackage();
    // The same in the windows before case rates, with Slashing as the pick of a package allowing
    // slashing (packageAllowsSlashing) or not sets it at the hospital
    // (computation::packageChoiceEffects; the buttons of a hospital showing the credit memo stay
    // as they are). Save and Part 3 and 4 stay as the opening set them: a stored computation may
    // be saved again as it stands.
    void lockAsPackagePicked();
    // The clerk's slashing of the claim `admission` is done (the clerk's own slashing work of it
    // stands, computation::hasOwnSlashingWork): the computation may be saved as shown without
    // another slashing. A window whose slashing works by the case type wants one chosen too.
    virtual bool clerksSlashingDone(const QString& admission) const;
    // Slashing is in use at the hospital and the clerk's slashing of the claim `admission` is
    // done (clerksSlashingDone): what waited for a slashing may be saved as shown.
    bool slashingStands(const QString& admission) const;
    // The commands a package picked in a list leaves (`slashing`: the package allows slashing):
    // Slashing follows the package; Save and cmdPrint34 open for a package without slashing, and
    // for one picked again on the claim `admission` the clerk has slashed (slashing in use and
    // clerksSlashingDone), which may be saved as shown.
    void commandsAfterPackagePick(bool slashing, const QString& admission);

    // Selects the option of a case type (O, I, C or D); any other code selects none.
    void selectCaseType(const QString& code);
    // The case type saved for the admission chosen (Ordinary until then, unless the hospital
    // starts with none): its stored credit memo number ("" for none); nothing without one.
    std::optional<QString> loadMemberCaseType();
    // The credit memo's question; No unticks the box again and answers false.
    bool creditMemoConfirmed();
    // The exit question; Yes runs forgetOnExit and answers true.
    bool exitConfirmed();
    // The question on removing the relative unit value; Yes clears the RVS, the units and their
    // amount, and the O.R. share follows no units (followUnitsInOperatingRoom). The doctors' fees
    // stay.
    void askToRemoveRUV();
    // The specialization of the doctor of the current code cell (fraDocSpec), hidden elsewhere.
    void showDoctorSpecialization();
    // The membership types of the catalogue into the list cmbType, in code order.
    void loadMemberTypes();
    // A save that failed on an error: its message, and a print that saves first goes no
    // further. A save refused because another workstation saved the computation since it was
    // opened says so alone.
    void showSaveFailure(const std::exception& e);
    // Reads the computation's and the claim's doctors' versions as the window opens the claim
    // (first thing of Form_Load): the save checks them, and each save of this window moves them
    // on. A stored computation's RVS (an empty one too) becomes the window's own; the clerk's
    // edits of the O.R. cell are noted from here on.
    void openComputationVersion();
    // Throws data::ValueRefused, in words naming each line, when billing changed the claim's bill
    // since the window opened it or the claim was purged (computation::refuseChangedBill): for a
    // check of the window's that reads the claim before its save.
    void refuseChangedBill() const;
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
    // The edits in progress of the window's grids checked and stored, as a save reads them first
    // (outside::gridEditsAccepted): false, nothing to store, while a cell's editor holds a text
    // its column refuses (said).
    bool editsAccepted();
    // The messages of a refused save (an endorsed account, an unpaid bill); true when it was
    // saved.
    static bool savedOrSayWhy(computation::SaveOutcome outcome);
    // What every computation's save takes from the common controls: the RVS and units, the
    // Maximize box, the case type, the member type, the late submission and the doctors' fees.
    void fillChoicesInput(computation::CaseRateSaveInput& in) const;
    // The credit memo: ticked, its number, whether the save keeps the stored one (the box ticked
    // by the opening and left alone, or a hospital that does not show the credit memo), and its
    // amounts.
    void fillCreditMemoInput(computation::CaseRateSaveInput& in) const;
    // The stored credit memo `number` of a saved computation ("" for none), where the hospital
    // shows the credit memo: its box ticked without a question and the number in its box, kept
    // as stored until the clerk changes the box. Answers whether it was shown; elsewhere the
    // window leaves it alone (it neither shows it nor marks the claim late for it).
    bool showStoredCreditMemo(const QString& number);
    // The patient frame ("&Patient Information", Frame1) with its six captions and the labels
    // lblPatInfo(0) to (5): name, admission date, discharge date, admission number, account
    // number, age.
    QGroupBox* buildPatientFrame(std::array<QLabel*, 6>& labels);
    // The tentative work rows of Parts 3 and 4 with the case type, RVS, units, member type and
    // Maximize box of the window.
    void dumpTentative(TentativeAmounts amounts) const;
    // The saved computation's amounts (the claim record's computed amounts, loaded by
    // changeCaseType): the insurer's and the patient's cells of the four categories
    // (LoadTempActualAmount). The RVS stays the window's (LoadAutomaticRUV); where it is not the
    // stored one, the O.R. share follows its units (followStoredUnits).
    void showSavedAmounts();
    // After the saved computation's amounts came back into the grid: where the window's units
    // are not those the computation stores (a code picked since), the O.R. row follows the
    // window's units as after a pick (followUnitsInOperatingRoom from the stored units).
    void followStoredUnits();
    // The same from the charges grid (its four category rows: Actual HB, insurer, patient) for
    // the admission's patient record (DumpActualAmounts).
    void dumpChargesGrid() const;
    // "&Tentative": nothing while a cell's editor holds a text its column refuses (said once, as
    // cmdPrint34 refuses it); else `print` (the window's work rows, then its report 44). An error
    // shows its message.
    void printTentative(const std::function<void()>& print);
    // A report of the computation for the admission of `admissionLabel` (its room and hospital
    // number looked up) with the patient's name as `nameLabel` shows it.
    void showAdmissionReport(int kind, int reportType, const QLabel& admissionLabel,
                             const QLabel& nameLabel) const;
    // After the save of a print: the claim's charges by category that the print reads taken
    // again from the bill and the computation as now stored (printing::takeStoredCharges, the
    // same as the distribution's print); `patientKind` 1 a confinement, 2 a visit.
    void takeStoredCharges(int patientKind) const;
    // "Print Parts &3 and 4" of the in-patient windows: the supervisor's pass, `beforePrint`
    // (the window's save keeping it open, which asks no second pass; false prints nothing), then
    // the report the hospital's distribution, the package box and the first package ID choose,
    // shown by `show`. An error shows its message.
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
    // column of the four categories follows what was computed. While the shares stay under a
    // package (sharesStayUnderPackage) nothing is asked, computed or brought back.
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
    // Where the window shows the credit memo, the top buttons (topButtons) stand at the end of the
    // credit-memo row under the patient frame (`memoRow`, the window widened as far as that row
    // asks); elsewhere in their own row above it.
    void placeTopButtons();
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

    // Names the window and gives it its title, lets `build` lay out the scrolled controls
    // (`body`) and the commands below them (`footer`), then fits the window to the screen.
    void layOutWindow(const QString& name, const QString& title,
                      const std::function<void(QVBoxLayout* body, QVBoxLayout* footer)>& build);
    // The frame "Ty&pe" (fraCompute(2)) with the membership type list cmbType.
    QGroupBox* buildMemberTypeFrame();
    // The frame "Hosp Claim" (Frame4): "Yes" (optPTB(1)) over "No" (optPTB(0)), or beside it
    // where `sideBySide`; Yes chosen where `yesChosen`.
    QGroupBox* buildHospitalClaimFrame(bool yesChosen, bool sideBySide = false);
    // The frame "Operation" (fraOperation) with the options "Minor", "Medium" and "Major"
    // (optMinor, optMedium, optMajor), one under the other or side by side (`sideBySide`).
    QGroupBox* buildOperationFrame(bool sideBySide);
    // The operation type of the chosen size as the claim stores it: "1" minor, "2" medium,
    // "3" major, "" none.
    QString operationType() const;
    // Chooses the size of a stored operation type ("1" to "3"); any other leaves the options.
    void selectOperationType(const QString& code);
    // The frame "Processing" named `name`: "&FP" (optFP, for processing only) beside "&MR"
    // (optMR, receivable). A click on FP copies the insurer's cells of the four category rows of
    // the charges grid into the actual column, unless `keepActual` is set at that time.
    QGroupBox* buildProcessingFrame(const QString& name, const bool& keepActual);
    // The benefits list of the earlier confinements (fraBenefitsLeft, hidden): the grid
    // grdBenefits with its closing button "x" (cmdBenefitsExit).
    QGroupBox* buildBenefitsList();
    // The doctors' frame ("&Doctor's Professional Fee", Frame3) with the grid geDoctor, at least
    // `height` pixels high, at the top of the frame's column `column`.
    QGroupBox* buildDoctorGridFrame(int height, QVBoxLayout*& column);
    // The doctors' frame of the windows before case rates ("&Doctor's Professional Fee",
    // Frame3) into `root`: the grid geDoctor over a line with "&RVS" (cmdRUV: first where
    // `rvsFirst`, else before "&Add"), the RVS and units with their amount, the specialization
    // fraDocSpec (hidden), "&Add" (cmdAdd) and the total of the actual fees txtTotalActualPF,
    // hidden (a read-only holder starting at `total` where one is given). A double click on the
    // RVS asks to remove it.
    void buildDoctorFrame(QVBoxLayout* root, bool rvsFirst, const std::optional<QString>& total);
    // The doctors' rules the windows before case rates share: the grid's heading, the admission,
    // the insurer's fees from the relative units, no case-rate columns.
    DoctorFeePanel::Rules doctorRulesBeforeCaseRates();
    // The in-patient doctors' roles into `rules`: the role menu's items, the choice of a role,
    // and where the hospital rules the fees by the days, a role's fee by the days and units.
    void ruleInPatientRoles(DoctorFeePanel::Rules& rules);
    // The doctors' fee panel over geDoctor with `rules`; "&Add" adds a doctor row, and the
    // specialization follows the current row (wireDoctorSpecialization).
    void startDoctorPanel(DoctorFeePanel::Rules rules);
    // The specialization of the doctor of the current row shown as the row changes, hidden as
    // the doctors' grid loses the focus.
    void wireDoctorSpecialization();
    // "Manual &Allocation" of the windows with one package: the manual allocation window for the
    // package `packageId` (named `package`) with `amount` to allocate, for a patient of
    // `patientType`; once it was shown, `allocated` (the window takes the allocated totals) and
    // Part 3 and 4 and Save enabled.
    void allocatePackageByHand(const QString& packageId, const QString& package, double amount,
                               const QString& patientType, const std::function<void()>& allocated);
    // A click of the credit memo box (chkCM): unticked, the memo's `amounts`, its number and its
    // frame are cleared; the click the opening gives it (`opening`, then cleared) goes no
    // further; else, after the question's Yes, `issue` gives the memo's amounts and the number's
    // box takes the focus.
    void creditMemoClicked(std::array<double, 4>& amounts, bool& opening,
                           const std::function<std::array<double, 4>()>& issue);
    // A box of the command rows with its object name.
    QCheckBox* commandBox(const char* name, const QString& caption);
    // The command rows of the windows before case rates below the scrolled controls (`footer`):
    // `boxes` one under the other on the left, then the nine command buttons (makeCommandButtons)
    // in two rows of four: Recompute, Slashing, Save or Part 3 and 4 (`saveOnTop`), Close; then
    // Calculator, Tentative (Distribute in its cell), the other of Save and Part 3 and 4, Print
    // Charges. The hidden Edit menu mnuEdit holds Save, Slashing, Exit and Part 3 and 4
    // (`part34Caption`; before Exit where `part34BeforeExit`).
    void layOutCommandGrid(QVBoxLayout* footer, std::initializer_list<QCheckBox*> boxes,
                           bool saveOnTop, const QString& part34Caption, bool part34BeforeExit);
    // A tick of the refresh box (chkRecompute; on each change of its value where `onToggle`,
    // else on the clerk's click) has the grid follow what was slashed (blnRefreshSlashed).
    void followRefreshBox(bool onToggle);
    // The command buttons and the credit memo box wired to the window's handlers of the same
    // names; Calculator starts the calculator.
    template <class Window>
    void wireCommandButtons(Window* window) {
        ui::markCancelButton(cmdCancel);
        connect(cmdSave, &QPushButton::clicked, window, &Window::cmdSave_Click);
        connect(cmdCancel, &QPushButton::clicked, window, &Window::cmdCancel_Click);
        connect(cmdManual, &QPushButton::clicked, window, &Window::cmdManual_Click);
        connect(cmdDistribute, &QPushButton::clicked, window, &Window::cmdDistribute_Click);
        connect(cmdSlashing, &QPushButton::clicked, window, &Window::cmdSlashing_Click);
        connect(cmdRecompute, &QPushButton::clicked, window, &Window::cmdRecompute_Click);
        connect(cmdPrint34, &QPushButton::clicked, window, &Window::cmdPrint34_Click);
        connect(cmdTentative, &QPushButton::clicked, window, &Window::cmdTentative_Click);
        connect(cmdCharges, &QPushButton::clicked, window, &Window::cmdCharges_Click);
        connect(chkCM, &QCheckBox::clicked, window, &Window::chkCM_Click);
        connectCalculator();
    }
    void connectCalculator();
    // Distribute: an account billing has endorsed is refused before any work (nothing asked,
    // nothing stored); otherwise the save keeping the window open (`closeAfterSave` false while
    // it runs), then the distribution of the insurer's amount over the charge lines, only once
    // that save stored the computation: the distribution spreads what is stored, so a save
    // refused (the supervisor's Esc, a check) or failed opens no distribution.
    void saveThenDistribute(bool& closeAfterSave, const std::function<void()>& save);
    // The late-submission box as an opening sets it: locked once billing computed the
    // admission, else free and ticked when the claim is late.
    void loadLateSubmission(const QString& admission);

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
    QPushButton* cmdMedItems = nullptr;
    QGroupBox* fraCaseType = nullptr;
    QRadioButton* optOrdinary = nullptr;
    QRadioButton* optIntensive = nullptr;
    QRadioButton* optCatastrophic = nullptr;
    QRadioButton* optD = nullptr;
    // The operation's size (fraOperation).
    QRadioButton* optMinor = nullptr;
    QRadioButton* optMedium = nullptr;
    QRadioButton* optMajor = nullptr;
    QComboBox* cmbType = nullptr;
    QCheckBox* chkPackage = nullptr;
    QCheckBox* chkCM = nullptr;
    QLineEdit* txtCM = nullptr;
    QGroupBox* fraCM = nullptr;
    QCheckBox* chkMaximize = nullptr;
    QCheckBox* chkLate = nullptr;
    QCheckBox* chkRecompute = nullptr;
    outside::EntryGrid* geCompute = nullptr;
    outside::EntryGrid* geDoctor = nullptr;
    QPushButton* cmdRUV = nullptr;
    QLabel* lblRVS = nullptr;
    QLabel* lblRUV = nullptr;
    QPushButton* cmdAdd = nullptr;
    QLineEdit* txtTotalActualPF = nullptr;
    QLabel* lblAmt = nullptr;
    QGroupBox* fraDocSpec = nullptr;
    QLabel* lblDocSpec = nullptr;
    QCheckBox* chkPTB = nullptr;
    DoctorFeePanel* doctors = nullptr;
    QString strSavedCaseType;
    bool blnComputedInBilling = false;
    // A save that failed on an error (not a refusal): a print that saves first goes no further.
    bool blnSaveFailed = false;
    // The last save stored the computation (eraSave); Distribute opens the distribution only
    // then.
    bool blnComputationStored = false;
    // The computation's version the window opened (0 before its first save).
    qint64 openedComputationVersion = 0;
    // The claim's doctors' version the window opened: a save after claim entry or a doctor-type
    // change saved the doctors elsewhere is refused.
    qint64 openedDoctorsVersion = 0;
    // The claim's bill as the window read it when it opened the claim, and as each save left it:
    // a save refuses when billing changed it since.
    computation::BillSeen billSeen;
    // The action running (a print that saves first) already had the supervisor's pass: the
    // save it runs asks no second time.
    bool blnSupervisorPassed = false;
    QLineEdit* txtConsumed = nullptr;
    QLineEdit* txtDays = nullptr;
    QLineEdit* txtAvailable = nullptr;
    std::array<QRadioButton*, 2> optPTB{};
    QRadioButton* optFP = nullptr;
    QRadioButton* optMR = nullptr;
    QPushButton* cmdDistribute = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdTentative = nullptr;
    QMenu* mnuEdit = nullptr;
    QPushButton* cmdCharges = nullptr;
    QPushButton* cmdCalc = nullptr;
    QPushButton* cmdDetails = nullptr;
    QWidget* Picture1 = nullptr;  // "This patient has previous confinement w/in 90 days"
    QGroupBox* fraBenefitsLeft = nullptr;
    QWidget* Picture2 = nullptr;  // "... in other hospital", with its button cmdlist
    ui::FlexGrid* grdBenefits = nullptr;
    // The top buttons' row above the patient frame, and the credit-memo row below it.
    TopButtons topButtons;
    QHBoxLayout* memoRow = nullptr;
    // The credit memo was ticked by the opening from the stored one and not changed since.
    bool blnCreditMemoFromOpening = false;
    // The grid follows what was slashed (the refresh box was ticked).
    bool blnRefreshSlashed = false;
    bool blnMaximize = false;
    bool blnCataract = false;
    // The insurer's amounts the credit memo issued in this window takes (0 until one is issued).
    std::array<double, 4> dblCM{};

  private:
    // The window's own RVS; none while it follows the admission's automatic one.
    std::optional<OwnRvs> ownRVS;
    // The RVS changed from `unitsBefore` (a pick, its removal, the saved amounts brought back
    // beside another RVS): the O.R. row is computed again for the units now shown under the
    // case type chosen (operatingRoomOfUnits) while one is chosen, no credit memo took the
    // insurer's shares, and the insurer's O.R. cell holds the program's figure: the one the
    // computation of the case type `caseTypeBefore` gives for the units it had (`unitsBefore`),
    // or, while the saved amounts brought back are still shown there (shownStoredOperatingRoom),
    // the one the stored units give under the stored case type, whatever case type was chosen
    // since; read as an amount. Any other figure there stays: one the clerk typed, a case
    // rate's or package's spread, an operation size's fixed amount, a stored figure the
    // computation of the stored units does not give. A figure the clerk's own edit left in the
    // cell (typedInsurerCells) stays even where it equals the program's. So the O.R. share is
    // the same whichever comes first: the case type, the pick or the removal of the RVS.
    void followUnitsInOperatingRoom(const QString& unitsBefore, const QString& caseTypeBefore);
    // The units caption of the stored computation's RVS ("" without one) and the case type it
    // was computed under, as the window opened it or last stored it.
    QString storedUnits;
    QString storedCaseType;
    // The insurer's O.R. cell as the saved amounts brought it back (followStoredUnits), with the
    // units and the case type the stored computation has it for; none once the program wrote
    // the cell by the units again.
    struct ShownStoredOperatingRoom {
        QString figure;
        QString units;
        QString caseType;
    };
    std::optional<ShownStoredOperatingRoom> shownStoredOperatingRoom;
    // The text the clerk's last edit of an insurer's cell left there since the opening, by row
    // (the grid's CellChanged on that cell; the program's writes raise none).
    std::map<int, QString> typedInsurerCells;
    void noteTypedInsurerCell();
    // The claim's slashing work as it stood before this window's first slashing since it opened
    // or last stored the computation, the lines billing deleted dropped first
    // (keepSlashingWork); put back when the window closes without a stored save, unless another
    // save changed the lines meanwhile (the clerk is then told so).
    void forgetSlashingWork();
    void putSlashingWorkBack();

    // The window was shown: its opening is over (blnNoticesPlaced, set as it is first shown).
    bool blnNoticesPlaced = false;
    bool blnActivating = false;
    std::optional<computation::SlashingWorkBefore> slashingWorkBefore;
};

}  // namespace computing
