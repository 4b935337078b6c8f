#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "computation/CasePackageList.h"
#include "computation/CaseRatePick.h"
#include "computation/CaseRateSave.h"
#include "computation/ComputationLookups.h"
#include "computing/ComputationKit.h"
#include "computing/ComputationWindow.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;

namespace computing {

class DoctorFeePanel;

// What the case-rate computation windows (in-patient and out-patient) have in common beyond
// every computation window (ComputationWindow): the two case rates with their package lists,
// holders, amounts and fees, the case-rate picker they open and what its pick does to them, and
// the case-rate save.
class CaseRateWindow : public ComputationWindow {
    Q_OBJECT
    Q_PROPERTY(QString FirstICDRVS READ FirstICDRVS WRITE setFirstICDRVS)
    Q_PROPERTY(QString SecondICDRVS READ SecondICDRVS WRITE setSecondICDRVS)

  public:
    explicit CaseRateWindow(QWidget* parent = nullptr);

    QString FirstICDRVS() const { return strFirstICDRVS; }
    void setFirstICDRVS(const QString& v) { strFirstICDRVS = v; }
    QString SecondICDRVS() const { return strSecondICDRVS; }
    void setSecondICDRVS(const QString& v) { strSecondICDRVS = v; }

    // A case rate's controls: its caption (lblCaseRates, "NONE" when none), its repetition
    // multiplier, the package of the ID less 1 (as text) stored and the window recomputed, its
    // professional fee (txtPF), the total fee (lblPF), the second case rate's button and the
    // manual allocation button. Index 0 is the first case rate, 1 the second.
    QString firstPackageId() const override;
    QString caseRateCaption(int index) const;
    void setCaseRateCaption(int index, const QString& caption);
    void setProcMultiplier(int index, int value);
    virtual void ComputePackage(int index, const QString& packageIdLessOne) = 0;
    QString pfText(int index) const;
    void setPfText(int index, const QString& text);
    void setTotalPf(const QString& text);
    void setSecondCaseRateEnabled(bool enabled);
    void setManualAllocationEnabled(bool enabled);

    void setFirstProcMultiplier(int value) { intFirstMultiplier = value; }
    void setSecondProcMultiplier(int value) { intSecondMultiplier = value; }

    // What the case-rate picker handed back, applied to the window's own controls: a pick sets
    // the case rate's code, multiplier and caption, stores its package (ComputePackage), then
    // its fee, the total fee and the buttons the pick decides. A picker closed without a pick
    // changes nothing.
    void applyCaseRatePick(const computation::CaseRatePick& pick);

  protected:
    // The professional fee of the case rates chosen, as the window shows it (txtPF); none while
    // no case rate is chosen. The doctors' grid bounds a new doctor's insurer fee by it.
    std::optional<ui::Money> caseRatesFee() const;
    // The sum of both case-rate amounts into lblPackageAmount.
    void showTotalPackageAmount();
    // What both windows' saves take from the common controls: the RVS and units, the
    // Maximize box, the case rates with their multipliers, codes, amounts and fees, the case
    // type, the credit memo, the member type, the late submission and the doctors' fees.
    void fillSaveInput(computation::CaseRateSaveInput& in) const;
    // The category rows of the charges grid (and, with split case rates, of the package grid)
    // into the save's arrays, from position `offset`: 0 for the four in-patient categories, 1
    // for the three out-patient ones after a room and board of 0.
    void fillCategoryInput(computation::CaseRateSaveInput& in, int categories,
                           std::size_t offset) const;
    // The hospital's settings the save follows, for the in-patient or the out-patient window.
    static computation::CaseRateSavePolicy savePolicy(bool outPatient);
    // The case-rate save of the computation (ComputationWindow::checkedSave): its checks (an
    // endorsed account, an unpaid bill, amounts that are no numbers), the supervisor's pass for
    // `remark`, then the save with `progress` in the status bar.
    std::optional<computation::SaveOutcome> checkedSave(const computation::CaseRateSaveInput& in,
                                                        bool outPatient, const QString& remark,
                                                        const QString& progress = {});
    // Save (and Distribute, which saves first) of both windows: `save`, the window's save, which
    // splits the case rates into the package grid before its checks and the supervisor's pass.
    // A save that stored no computation (the supervisor's sign-in closed without a pass, a check
    // that refused, a failure) leaves the package grid showing what it showed before.
    void saveKeepingPackageGrid(const std::function<void()>& save);
    // The exit question's Yes clears the case rates' captions and packages and the ICD/RVS codes.
    void forgetOnExit() override;
    // The picker's button of a case rate ("...").
    virtual void cmdLookPackage_Click(int index) = 0;
    // The captions the case-rate picker's rules read (untrimmed): the admission number, the
    // admission (or registration) date and the patient's age in years.
    virtual QString admissionNumberCaption() const = 0;
    virtual QString admissionDateCaption() const = 0;
    virtual QString ageCaption() const = 0;
    // Opens the case-rate picker for case rate `index` of an admission `idNum` of `patientType`
    // ("INPATIENT", "OUTPATIENT") with the captions its rules read, and applies what it hands
    // back (applyCaseRatePick); nothing when the picker is not there (said so).
    void pickCaseRate(int index, const QString& patientType, const QString& idNum);
    // After a slashing, while a case rate covers the claim: the insurer cells of the category
    // rows 1 to `categories` (4 from room and board in-patient, 3 from drugs out-patient) are
    // the case rate's spread over the bill as its pick computes it, within what the slashing
    // now leaves claimed of each category (caseRateSharesOf), never computed from the shares
    // shown: a line claimed back gives its share back. A figure the clerk typed into a cell
    // (clerksInsurerFigure) stays, and so does the whole column at the sites that allocate case
    // rates item by item (the clerk's allocation) and while the credit memo is ticked (the
    // memo's). False, nothing done, where no case rate covers the claim.
    bool followCaseRateAfterSlashing(int categories);
    // A package picked in the list of a case rate.
    virtual void cmbpackage_Click(int index) = 0;
    // The computing members both windows have: the spread of the case rates over the
    // categories, the recomputation of the charges grid, the clearing of the insurer column and
    // the saved category amounts of the visit.
    virtual void DistributeCaseRate() = 0;
    virtual void RecomputeCharges() = 0;
    virtual void ClearInsurerShare() = 0;
    virtual void LoadSavedCategoryAmounts(const QString& idNum) = 0;

    // ---- Package lists
    // The package lists of both case rates (cmbpackage(i), the second disabled) in `rates` at
    // column `column` of `grid`, with their hidden slashing holders cmbPackageSlashing(i); a
    // pick in a list runs cmbpackage_Click.
    void buildPackageLists(QGroupBox* rates, QGridLayout* grid, int column);
    // The boxes txtHidePackage(0 ..) reading "0.00", hidden, one per category row of the
    // charges grid, in `parent`.
    void buildPackageMasks(QWidget* parent, int categories);
    // The active case-rate packages into the list of a case rate, by the number of their ID;
    // the second case rate's list holds those that allow a second case rate.
    void LoadPackageList(int index);
    // Moves the list of a case rate to the package of the ID (no click).
    void movePackageList(int index, const QString& packageId);
    // The package of the current list entry into the holders of the case rate (ID, slashing,
    // amount, Z-benefit); a case rate picked in its list counts once until the picker gives a
    // repetition. The list gives a package, not a code: another package drops the case rate's
    // code (it belonged to the package replaced).
    void takePackageListEntry(int index);
    // The codes of the case rates of the saved computation `saved` ("" without one), so that a
    // save that picks only one of them again keeps the other's.
    void takeSavedCaseRateCodes(const std::optional<computation::SavedFlags>& saved);
    // While a first case rate is chosen the insurer cells of the category rows of the charges
    // grid read "0.00" (the boxes laid over them); without one the boxes are hidden.
    void PlacePackageMasks();
    // What a package taken from the list of a case rate does to the grid and the commands: for a
    // visit after the benefits date, a package locks the case type and spreads the case rates
    // (clears the insurer column where it is left to the allocation, when `clearAtQtb`), none opens
    // the case type and brings back the saved amounts (the insurer column cleared first where case
    // rates are allocated by hand, for a claim with an amount while the whole case rate is not
    // spread), then the charges are recomputed; unless the pick leaves the commands, they follow
    // the package of case rate `slashingIndex` (commandsAfterPackagePick): Slashing its slashing,
    // Save and cmdPrint34 open for a package without slashing or on a claim the clerk has
    // slashed.
    void applyListedPackage(int index, bool clearAtQtb, int slashingIndex);
    // Whether the package of a case rate allows slashing (its holder "True" or a number not 0).
    bool slashingAllowed(int index) const;

    // The frame "Case Rate" (fraCompute(5)): "First : " and "Second : " with the case-rate
    // names ("NONE"), their "..." buttons (the second disabled) and the hidden package ID,
    // amount and fee holders; `grid` is its layout, rows 0 and 1 taken.
    QGroupBox* buildCaseRateFrame(QGridLayout*& grid);
    QString strFirstICDRVS, strSecondICDRVS;
    int intFirstMultiplier = 0;
    int intSecondMultiplier = 0;

    // Controls the derived window makes.
    std::array<QLabel*, 2> lblCaseRates{};
    std::array<QPushButton*, 2> cmdLookPackage{};
    std::array<QLineEdit*, 2> cmbPackageID{};
    std::array<QLineEdit*, 2> txtTotalPackageAmount{};
    std::array<QLineEdit*, 2> txtPF{};
    QLabel* lblPackageAmount = nullptr;
    QLabel* lblPF = nullptr;
    outside::EntryGrid* geCompute_Package = nullptr;
    QPushButton* cmdsplit = nullptr;
    std::array<QComboBox*, 2> cmbpackage{};
    std::array<QLineEdit*, 2> cmbPackageSlashing{};
    QLineEdit* cmbzbenefit = nullptr;
    std::vector<QLineEdit*> txtHidePackage;
    // Each case rate's package list: the packages behind the names of cmbpackage(i).
    std::array<std::vector<computation::PackageEntry>, 2> packageLists;
};

}  // namespace computing
