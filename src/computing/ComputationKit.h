#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "computation/BenefitSchedule.h"
#include "computation/CaseRateSpread.h"
#include "ui/Windows.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace outside {
class EntryGrid;
}

// What the computation windows of this folder share: the windows of other areas they open by
// name, the logged-in clerk, the report of a failing handler, the server's case-rate amounts,
// the endorsed-account refusal and the window keys.
namespace computing {

// The windows of other areas the computation windows open by name; while one is not built the
// command says "<caption> is not available yet.".
struct OtherWindow {
    const char* window;
    const char* caption;
};
inline constexpr OtherWindow DistributionWindow{"frmPHICAmountNew", "Distribution of PHIC Amount"};
inline constexpr OtherWindow ManualAllocationWindow{"frmManualComputation", "Manual Allocation"};
inline constexpr OtherWindow SlashingWindow{"frmSlashingNew", "Slashing"};
inline constexpr OtherWindow HistoryWindow{"frmBenefitList", "Confinement History"};
inline constexpr OtherWindow OtherHospitalWindow{"frmListOtherHospital",
                                                 "List of Confinement in Other Hospital"};
inline constexpr OtherWindow DiagnosisWindow{"frmDiagnosis",
                                             "Final Diagnosis from Medical Records"};
inline constexpr OtherWindow ProceduresWindow{"frmProcedures", "Procedures from Medical Records"};
inline constexpr OtherWindow RVSWindow{"frmRVS", "Relative Value Scale New Version"};

// A value a closed window hands back: from the map it answered, else its property.
QVariant readBack(const QString& window, const QVariant& answer, const char* property);

// An RVS code and its units as the RVS picker answered this opening's choice.
struct RvsChoice {
    QString code;
    QVariant points;
};
// Opens the RVS picker (RVSWindow): the code and units chosen in this opening; nothing when it
// closed without a choice (its Close, Esc or the title bar), so that the window that opened it
// keeps its RVS, or, after saying so, when the picker is not built.
std::optional<RvsChoice> chooseRVS();
// Whether a slashing window's answer says it only viewed another user's items: the answer's
// ViewingOnly (a map's entry, or the answer itself).
bool slashingViewedOnly(const QVariant& answer);

// A control with its object name.
template <class T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A command button with its object name and tool tip, never the dialog's default button.
QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption,
                           const QString& tip = {});

// "<caption> is not available yet."
void notAvailable(const QString& caption);

// Opens the window with the admission number (unless the arguments name one) and the further
// arguments; false, after saying so, when it is not built yet.
bool openOtherWindow(const OtherWindow& other, const QString& idNum, ui::WindowArgs args = {});

// The logged-in employee's code.
QString userCode();

// Runs a handler; a failure shows its description and leaves the window as it is.
void guarded(const std::function<void()>& action);

// The program's version as the saved computation keeps it ("major.minor.revision").
QString appVersionText();

// The key of a package ID text: its number, "1" (no package) when empty.
qint64 packageKey(const QString& packageId);

// The server's amounts of the two case rates with their multipliers (package "1": none).
computation::CaseRateAmounts caseRateAmounts(const QString& firstPackageId,
                                             const QString& secondPackageId, int firstMultiplier,
                                             int secondMultiplier);
// The amounts of one case rate alone (index 0 the first), the other passed as none.
computation::CaseRateAmounts oneCaseRate(int index, const QString& packageId, int multiplier);

// Shows the endorsed-account refusal and answers true when billing has endorsed the account
// and gives no permission to adjust it.
bool refuseEndorsedAccount(const QString& idNum);
extern const QString EndorsedAccountMessage;

// The keys of a computation window, seen before its controls: Esc closes it, F1 to F4 run
// "&Part 3 and 4", "&Save", "&Close" and "Slashing" while they are enabled. False for any
// other key.
struct WindowKeys {
    QPushButton* print34;
    QPushButton* save;
    QPushButton* close;
    QPushButton* slashing;
};
bool computationWindowKey(QWidget& window, QKeyEvent* event, const WindowKeys& keys);

// Says a progress text on the program's progress line (ui::ProgressLine), which the main window
// shows in panel 1 of its status bar; "" clears it.
void showProgress(const QString& text);

// The amount columns 1 to 4 of a charges grid (Actual HB, the shares, Actual): every key taken and
// the text refused whole when its edit ends, as the save refuses it: no amount, more than two
// decimals, beyond the one limit of a cell's amount, or below 0 but in the patient's column
// `patientColumn` (what is left to the patient may be below 0).
void makeChargeAmountColumns(outside::EntryGrid& grid, int patientColumn);

// The titles of the charges grid's rows: its four categories and the total (a visit's grid, having
// no room and board, starts at the second).
const QStringList& chargeCategoryTitles();

// The case type of the four options A to D ("O", "I", "C", "D"), "" when none is chosen.
QString caseOfOptions(const std::array<QRadioButton*, 4>& options);

// The case rates' shares of the category rows 1 to `categories` of a charges grid (4 from room
// and board in-patient, 3 from drugs out-patient): their hospital amount spread in proportion to
// the actual charges (column 1), kept within what the user's slashing of the claim `idNum` leaves
// claimed of each category, a row the clerk set (`set`) keeping its figure
// (computation::caseRateShares). Nothing when no charges are billed.
std::optional<std::vector<ui::Money>> caseRateSharesOf(
    const outside::EntryGrid& grid, int categories, const QString& idNum,
    const QString& firstPackageId, const QString& secondPackageId, int firstMultiplier,
    int secondMultiplier, std::span<const std::optional<ui::Money>> set);

// The spread of the case rates (caseRateSharesOf, no row set by the clerk): each share into the
// insurer and Actual columns (2 and 4). Nothing when no charges are billed.
void spreadCaseRate(outside::EntryGrid& grid, int categories, const QString& idNum,
                    const QString& firstPackageId, const QString& secondPackageId,
                    int firstMultiplier, int secondMultiplier);

// The benefit schedule's limits into the insurer and patient cells (columns 2 and 3) of the four
// category rows of an in-patient charges grid, from its billed (1) and claimable (4) cells; with
// `roomOnly` the room-and-board row alone.
void applyScheduleToGrid(outside::EntryGrid& grid, const computation::ScheduleLimits& limits,
                         double days, bool roomOnly);
// The O.R. row (4) of an in-patient charges grid as the schedule `limits` fill it
// (computation::scheduleRowShares from its insurer, billed and claimable cells); nothing without a
// schedule or an O.R. limit in it (the O.R. cell then keeps its text whatever the units).
std::optional<computation::ScheduleRowShares> operatingRoomOfSchedule(
    const outside::EntryGrid& grid, const std::optional<computation::ScheduleLimits>& limits);

// The insurer's amounts of a saved computation into column 2 of the category rows, and their
// claimable amounts into column 4; with `roomAndBoard` the four in-patient rows, else the three
// out-patient ones (drugs first). Nothing without a saved computation.
void loadSavedCategoryAmounts(outside::EntryGrid& grid, const QString& idNum, bool roomAndBoard);

// The shares a saved computation stored in the package grid (columns 1st Case, 2nd Case and
// Patient of the category rows; with `roomAndBoard` the four in-patient rows, else the three
// out-patient ones, drugs first); false, the grid untouched, when none were stored.
bool loadSavedPackageShares(outside::EntryGrid& grid, const QString& idNum, bool roomAndBoard);

// Has a computation been saved for the admission.
bool computationSaved(const QString& idNum);

// "&Recompute": the server redoes the slashing of the admission's items after the supervisor
// (`remark`) and, for a transmitted claim, the clerk's Yes; true when it was done (the window
// closes).
bool recomputeSlashing(const QString& headerIdNum, const QString& remark, const QString& idNum);

// "Manual &Allocation": refuses an endorsed account, else opens the manual allocation window
// for the case rates and the allocatable amount; false when it did not open.
bool openManualAllocation(const QString& idNum, const QString& patientType,
                          const std::array<QLineEdit*, 2>& packageIds,
                          const std::array<QLabel*, 2>& caseRates, double allocatable);

// The viewer's reports of a computation: Parts 2 to 4 with the insurer's totals, the statement
// of accounts from the charges work rows the procedure fills, and the insurer's items.
struct ReportPatient {
    QString idNum, name, hospNum, roomId;
};
void showComputationReport(int kind, int reportType, const ReportPatient& patient);
void printStatementOfAccounts(const QString& idNum, const QString& chargesProcedure);
void printClaimedItems(const QString& idNum, const QString& patientName);

// The tentative work rows of Parts 3 and 4: the admission's Actual HB, insurer and Patient
// columns (four categories each, room and board first), the case type, RVS and units; at the
// sites that allocate by hand also the member type and the Maximize box. An empty cell is 0.
struct TentativeAmounts {
    QString recordIdNumber, hospNum, idNum;
    std::array<QStringList, 3> columns;
    QString caseType, rvs;
    double ruv = 0;
    int memberType = 0;
    bool maximize = false;
};
void dumpActualAmounts(const TentativeAmounts& amounts);

// Runs a window's opening; a failure shows "ERROR : " and its description, and answers false.
bool loadOrSay(const std::function<void()>& load);

// The entry of a computation window T: its arguments set, its opening run (a failed opening
// shows why and opens no window), shown modal; answers its SavedEntry. The instance is released
// when it closes.
template <class T>
ui::WindowEntry computationWindowEntry() {
    return ui::WindowEntry{[](const ui::WindowArgs& args) -> QVariant {
                               auto& w = ui::Instances::fresh<T>();
                               ui::setArguments(w, args);
                               bool saved = false;
                               if (loadOrSay([&w] { w.Form_Load(); })) {
                                   ui::Dialogs::exec(w);
                                   saved = w.SavedEntry();
                               }
                               ui::Instances::unload<T>();
                               return saved;
                           },
                           [] { return static_cast<QWidget*>(&ui::Instances::get<T>()); }};
}

}  // namespace computing
