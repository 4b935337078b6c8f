/*
 * Helpers for the computation windows that hold no window state: they take grids, IDs and texts as
 * arguments and return a result or write into the grid they are given. They open other windows,
 * spread case rates over the billed categories, bring back saved amounts, and run checks and
 * reports. For a spread, caseRateSharesOf reads the billed column and the database and leaves the
 * arithmetic to the computation layer, and spreadCaseRate writes the result. In the charges grid
 * the categories start at row 1, with column 1 billed, 2 insurer, 3 patient and 4 claimable. Some
 * helpers show a failure themselves, while others let the exception travel to the caller, which
 * can wrap the call in guarded or loadOrSay.
 */
#include "computing/ComputationKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "computation/CaseRateSave.h"
#include "computation/CaseRateSpread.h"
#include "computation/ClaimedCharges.h"
#include "computation/ComputationStore.h"
#include "computation/OutPatientComputation.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_Log.h"
#include "data/widgets/SaveFailure.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "printing/frmView.h"
#include "rights/SupervisorPass.h"
#include "state/AppVersion.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Dialogs.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/ProgressLine.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

const QString EndorsedAccountMessage = QStringLiteral(
    "You cannot make any adjustments in this account because its already been endorsed. Kindly "
    "asked permission from QOLT to Adjust the Account.");

QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption,
                           const QString& tip) {
    auto* b = named(new QPushButton(caption, parent), QString::fromLatin1(name));
    // Keeps Enter in an entry field of a dialog from pressing this button.
    b->setAutoDefault(false);
    b->setToolTip(tip);
    return b;
}

void notAvailable(const QString& caption) {
    ui::MsgBox(caption + QStringLiteral(" is not available yet."),
               ui::vbOKOnly + ui::vbInformation);
}

// True says only that the window was there and has been opened; what the user did in it is
// dropped. Callers that need the answer open the window themselves, as chooseRVS does.
bool openOtherWindow(const OtherWindow& other, const QString& idNum, ui::WindowArgs args) {
    const QString name = QString::fromLatin1(other.window);
    if (!ui::Windows::has(name)) {
        notAvailable(QString::fromLatin1(other.caption));
        return false;
    }
    // An IdNum given by the caller wins and goes out as it is; only the one filled in here is
    // trimmed.
    if (!args.contains(QStringLiteral("IdNum"))) {
        args.insert(QStringLiteral("IdNum"), idNum.trimmed());
    }
    ui::Windows::open(name, args);
    return true;
}

// Without a user session the code is empty, and callers pass that on to their procedures
// unchecked.
QString userCode() {
    const auto& session = outside::components().objUserSession;
    return session ? session->EmployeeCode() : QString();
}

// The action stops where it throws, and what it did before that stays done; nothing is rolled back
// here. Only exceptions derived from std::exception are caught.
void guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
}

QString appVersionText() {
    return state::appVersionText();
}

computation::CaseRateAmounts caseRateAmounts(const QString& firstPackageId,
                                             const QString& secondPackageId, int firstMultiplier,
                                             int secondMultiplier) {
    return computation::caseRateAmountsOf(data::connection(), firstPackageId, secondPackageId,
                                          firstMultiplier, secondMultiplier);
}

// Gives IDs a number to compare by, so that spelling does not matter: " 15 " and "15" both give
// 15. An empty ID gives 1, the same as "1", which means no package.
qint64 packageKey(const QString& packageId) {
    const QString id = packageId.trimmed();
    return id.isEmpty() ? 1 : static_cast<qint64>(ui::Val(id));
}

// The other case rate goes in as package "1" with multiplier 1, so that it stands for no package.
// Index 1 with package "15" and multiplier 2 asks for ("1", "15", 1, 2).
computation::CaseRateAmounts oneCaseRate(int index, const QString& packageId, int multiplier) {
    return index == 0 ? caseRateAmounts(packageId, QStringLiteral("1"), multiplier, 1)
                      : caseRateAmounts(QStringLiteral("1"), packageId, 1, multiplier);
}

// True means that the user has been told and the caller must stop. The state is read from the
// database at each call, so an endorsement made while the window is open counts too.
bool refuseEndorsedAccount(const QString& idNum) {
    if (!computation::isEndorsed(data::connection(), idNum)) {
        return false;
    }
    ui::MsgBox(EndorsedAccountMessage, ui::vbOKOnly + ui::vbInformation, QStringLiteral("MESSAGE"));
    return true;
}

// True means the key is used up; on false the caller should pass the event on to its base class.
// Escape closes the window directly, while F3 goes through the close button and so does nothing
// when that button is disabled.
bool computationWindowKey(QWidget& window, QKeyEvent* event, const WindowKeys& keys) {
    // A disabled button is not clicked, yet the key still counts as handled, so nothing else
    // reacts to it.
    const auto run = [event](QPushButton* b) {
        if (b->isEnabled()) {
            b->click();
        }
        event->accept();
        return true;
    };
    switch (event->key()) {
        case Qt::Key_Escape:
            window.close();
            event->accept();
            return true;
        case Qt::Key_F1:
            return run(keys.print34);
        case Qt::Key_F2:
            return run(keys.save);
        case Qt::Key_F3:
            return run(keys.close);
        case Qt::Key_F4:
            return run(keys.slashing);
        default:
            return false;
    }
}

void showProgress(const QString& text) {
    ui::ProgressLine::show(text);
}

// Column 0, the row titles, is left out. The rule differs for the patient column, whose position
// the caller gives.
void makeChargeAmountColumns(outside::EntryGrid& grid, int patientColumn) {
    for (int c = 1; c <= 4; ++c) {
        grid.SetColumnKind(c, outside::EntryGrid::Amount);
        grid.SetColumnAmountRule(c, data::claimAmountRule(c == patientColumn));
    }
}

// Built once at the first call and kept until the program ends, so the returned reference stays
// valid.
const QStringList& chargeCategoryTitles() {
    static const QStringList titles = {QStringLiteral("Room and Board"), QStringLiteral("Drugs"),
                                       QStringLiteral("Xray/Lab/Others"), QStringLiteral("O.R."),
                                       QStringLiteral("TOTAL:")};
    return titles;
}

// The options stand in the order of `codes`: 0 is O, 1 is I, 2 is C and 3 is D. The order of
// checking matters only if more than one is ticked: with 0 and 2 ticked the answer is "C". With
// none ticked it is empty.
QString caseOfOptions(const std::array<QRadioButton*, 4>& options) {
    static const char* const codes[4] = {"O", "I", "C", "D"};
    // Checked in the order I, C, D, O as the windows always have.
    for (int i : {1, 2, 3, 0}) {
        if (options[static_cast<std::size_t>(i)]->isChecked()) {
            return QString::fromLatin1(codes[i]);
        }
    }
    return {};
}

namespace {

// What the user's slashing of the claim `idNum` leaves claimed of the category rows 1 to
// `categories` (row 1 room and board with 4 rows, drugs with 3); none without slashing work.
std::optional<std::vector<ui::Money>> claimedOfCategories(int categories, const QString& idNum) {
    const auto slashing =
        computation::slashingClaimedAmounts(data::connection(), idNum.trimmed(), userCode());
    if (!slashing) {
        return std::nullopt;
    }
    std::vector<ui::Money> claimed;
    for (int r = 1; r <= categories; ++r) {
        // The claimed amounts are keyed "1" to "4" from room and board on. With 4 rows, row 1
        // reads key "1"; with 3 rows, 1 + 4 - 3 = 2, so row 1 reads drugs and row 3 reads key "4".
        claimed.push_back(ui::Money(slashing->value(QString::number(r + 4 - categories))));
    }
    return claimed;
}

}  // namespace

// Position r - 1 of the result belongs to grid row r. No result differs from shares of 0: the
// callers leave the grid alone on the former and write the latter into it. The grid itself is only
// read here.
std::optional<std::vector<ui::Money>> caseRateSharesOf(
    const outside::EntryGrid& grid, int categories, const QString& idNum,
    const QString& firstPackageId, const QString& secondPackageId, int firstMultiplier,
    int secondMultiplier, std::span<const std::optional<ui::Money>> set) {
    std::vector<ui::Money> billed;
    ui::Money total;
    for (int r = 1; r <= categories; ++r) {
        billed.push_back(ui::CCur(QVariant(grid.TextMatrix(r, 1).trimmed())));
        total += billed.back();
    }
    if (total == ui::Money()) {
        return std::nullopt;  // nothing billed: no query
    }
    const computation::CaseRateAmounts a =
        caseRateAmounts(firstPackageId, secondPackageId, firstMultiplier, secondMultiplier);
    // Site and hospital settings decide what is spread: whether the doctor's fee goes into the
    // amount, and whether the whole case rate is distributed. `set` carries figures already fixed
    // for a row; spreadCaseRate passes none.
    return computation::caseRateShares(
        billed, computation::spreadAmount(a, state::site().caseRateSpreadWithDoctorsFee),
        claimedOfCategories(categories, idNum), set, state::settings().blnDistributeWholeCaseRate);
}

void spreadCaseRate(outside::EntryGrid& grid, int categories, const QString& idNum,
                    const QString& firstPackageId, const QString& secondPackageId,
                    int firstMultiplier, int secondMultiplier) {
    const auto shares = caseRateSharesOf(grid, categories, idNum, firstPackageId, secondPackageId,
                                         firstMultiplier, secondMultiplier, {});
    if (!shares) {
        return;  // the grid stays
    }
    // Column 4 gets the same share as column 2. As no fixed figures were passed, figures typed by
    // the clerk are overwritten too, unlike in CaseRateWindow::followCaseRateAfterSlashing.
    for (int r = 1; r <= categories; ++r) {
        const QString text =
            ui::Format((*shares)[static_cast<std::size_t>(r - 1)], QStringLiteral("########0.00"));
        grid.setTextMatrix(r, 2, text);
        grid.setTextMatrix(r, 4, text);
    }
}

// An answer can come in three forms: a map holding the property by name, a bare bool, or anything
// else, for which the property is read from the window's instance. What cannot be found comes back
// as an invalid QVariant, which reads as false or as an empty text.
QVariant readBack(const QString& window, const QVariant& answer, const char* property) {
    const QString key = QString::fromLatin1(property);
    if (answer.typeId() == QMetaType::QVariantMap) {
        return answer.toMap().value(key);
    }
    // A bare bool can only stand for ViewingOnly; asked for another property, the search goes on
    // to the window itself.
    if (answer.typeId() == QMetaType::Bool && key == QLatin1String("ViewingOnly")) {
        return answer;
    }
    try {
        return ui::Windows::instance(window).property(property);
    } catch (const std::exception&) {
        return {};  // the window hands out no instance: nothing to read
    }
}

// No choice is returned both when the window is not there and when it was closed without a
// selection. Only the first case shows a message.
std::optional<RvsChoice> chooseRVS() {
    const QString window = QString::fromLatin1(RVSWindow.window);
    if (!ui::Windows::has(window)) {
        notAvailable(QString::fromLatin1(RVSWindow.caption));
        return std::nullopt;
    }
    const QVariant answer = ui::Windows::open(window);
    if (!readBack(window, answer, "TheresSelection").toBool()) {
        return std::nullopt;
    }
    return RvsChoice{readBack(window, answer, "RVSCode").toString(),
                     readBack(window, answer, "RVSPoints")};
}

// Unlike readBack, this never turns to the window's instance: an answer that is missing or lacks
// the entry counts as not viewed only.
bool slashingViewedOnly(const QVariant& answer) {
    return answer.typeId() == QMetaType::QVariantMap
               ? answer.toMap().value(QStringLiteral("ViewingOnly")).toBool()
               : answer.toBool();
}

// Needs the four-row grid with room and board. The four rows are collected before the schedule is
// applied to them together, and only columns 2 and 3 are written back; billed and claimable are
// input.
void applyScheduleToGrid(outside::EntryGrid& grid, const computation::ScheduleLimits& limits,
                         double days, bool roomOnly) {
    computation::ScheduleRows rows;
    std::array<QString, 4> billed, claimable;
    for (int r = 1; r <= 4; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        rows.insurer[i] = grid.TextMatrix(r, 2);
        rows.patient[i] = grid.TextMatrix(r, 3);
        billed[i] = grid.TextMatrix(r, 1);
        claimable[i] = grid.TextMatrix(r, 4);
    }
    computation::applyBenefitSchedule(rows, billed, claimable, days, limits, roomOnly);
    for (int r = 1; r <= 4; ++r) {
        grid.setTextMatrix(r, 2, rows.insurer[static_cast<std::size_t>(r - 1)]);
        grid.setTextMatrix(r, 3, rows.patient[static_cast<std::size_t>(r - 1)]);
    }
}

// Row 4 is the operating room only in a grid that starts with room and board. The shares are
// returned, not written, and there are none when the schedule sets no operating-room limit.
std::optional<computation::ScheduleRowShares> operatingRoomOfSchedule(
    const outside::EntryGrid& grid, const std::optional<computation::ScheduleLimits>& limits) {
    if (!limits || !limits->operatingRoom) {
        return std::nullopt;
    }
    return computation::scheduleRowShares(grid.TextMatrix(4, 2), limits->operatingRoom,
                                          grid.TextMatrix(4, 1), grid.TextMatrix(4, 4));
}

void loadSavedCategoryAmounts(outside::EntryGrid& grid, const QString& idNum, bool roomAndBoard) {
    const std::optional<std::array<double, 4>> saved =
        computation::savedCategoryAmounts(data::connection(), idNum);
    if (!saved) {
        return;
    }
    // `saved` runs from 0, room and board, to 3, O.R. Without room and board `first` is 1, so
    // saved[1], drugs, goes to row 1 and saved[3] to row 3.
    const int first = roomAndBoard ? 0 : 1;
    for (int c = first; c < 4; ++c) {
        grid.setTextMatrix(
            c - first + 1, 2,
            ui::Format((*saved)[static_cast<std::size_t>(c)], QStringLiteral("########0.00")));
    }
    // Column 4 does not come from the saved amounts but from a lookup per category, numbered from
    // 1: index 1, drugs, asks for "2". When nothing is saved, the return above leaves this column
    // alone as well.
    for (int c = first; c < 4; ++c) {
        grid.setTextMatrix(c - first + 1, 4,
                           modTemp::GetTempActualTotal(idNum, QString::number(c + 1)).toString());
    }
}

bool loadSavedPackageShares(outside::EntryGrid& grid, const QString& idNum, bool roomAndBoard) {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..Davre_ChargesInfo_Package"), {idNum.trimmed()});
    if (rs.recordCount() == 0) {
        return false;
    }
    const char* categories[] = {"RoomBoard", "Drug", "Others", "OR"};
    const char* shares[] = {"FirstMed", "SecondMed", "Pat"};
    const int first = roomAndBoard ? 0 : 1;
    // Share s goes to column s + 2, so column 1 keeps its text. The record's column name is made
    // of both parts: s = 0 and c = 1 read "FirstMedDrug", which without room and board lands in
    // row 1, column 2.
    for (int s = 0; s < 3; ++s) {
        for (int c = first; c < 4; ++c) {
            const QString column = QString::fromLatin1(shares[s]) + QLatin1String(categories[c]);
            grid.setTextMatrix(c - first + 1, s + 2,
                               ui::Format(rs.toDouble(column), QStringLiteral("#########0.00")));
        }
    }
    return true;
}

bool computationSaved(const QString& idNum) {
    return computation::computationSaved(data::connection(), idNum);
}

// headerIdNum is the claim that is worked on, idNum only goes into the log. False covers a missing
// pass, a No to the question and a failure, so on false the caller should not reload as if the
// slashing had changed.
bool recomputeSlashing(const QString& headerIdNum, const QString& remark, const QString& idNum) {
    const QString id = headerIdNum.trimmed();
    // Read before the supervisor is asked, so a failing query ends the method before anyone has to
    // sign in.
    const bool transmitted = computation::claimTransmitted(data::connection(), id);
    if (!rights::supervisorPasses(QStringLiteral("recompute the slashed items"), remark)) {
        return false;
    }
    if (transmitted &&
        ui::MsgBox(
            QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"),
            ui::vbYesNo, QStringLiteral("REMINDER")) != ui::vbYes) {
        return false;
    }
    try {
        data::Db& db = data::connection();
        data::Transaction tx(db);
        db.call(QStringLiteral("Davrelon..Davre_ReSlashing"), {id, userCode()});
        modTemp::WriteLog(userCode(), QStringLiteral("Click Recompute"), idNum.trimmed());
        // Commit is the last step, after both the procedure and the log entry. A throw from either
        // skips it and reaches the catch below.
        tx.commit();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return false;
    }
    // Shown after the transaction has gone out of scope, so that none stays open while the message
    // waits for the user.
    ui::MsgBox(QStringLiteral("Patient Recompute Slashing Successfully Done..!"), ui::vbInformation,
               QStringLiteral("Message"));
    return true;
}

bool openManualAllocation(const QString& idNum, const QString& patientType,
                          const std::array<QLineEdit*, 2>& packageIds,
                          const std::array<QLabel*, 2>& caseRates, double allocatable) {
    if (refuseEndorsedAccount(idNum)) {
        return false;
    }
    ui::WindowArgs args{
        {QStringLiteral("PackageID"), packageIds[0]->text()},
        {QStringLiteral("PackageAmount"), allocatable},
        {QStringLiteral("Package"),
         computation::allocationPackageCaption(caseRates[0]->text(), caseRates[1]->text())},
        {QStringLiteral("PatientType"), patientType},
        {QStringLiteral("IdNum"), idNum}};
    // The caption, not the ID, decides whether there is a second case rate: its holder contains an
    // ID even when none is chosen, and that one must not go out as a real package.
    if (caseRates[1]->text() != QLatin1String("NONE")) {
        args.insert(QStringLiteral("PackageIDSecondary"), packageIds[1]->text());
    }
    return openOtherWindow(ManualAllocationWindow, idNum, args);
}

namespace {
// A total as the viewer prints it; "" for 0 or nothing.
QString totalText(const data::RecordSet& rs, const QString& column) {
    return computation::viewerTotal(rs.recordCount() > 0 ? rs.toDouble(column) : 0.0);
}
}  // namespace

// The totals are fetched before the viewer is made, so a failing query leaves no half-filled
// viewer behind. The setters come before Show, so that the viewer opens with its values in place.
void showComputationReport(int kind, int reportType, const ReportPatient& patient) {
    // The claim-form printing's procedure of the insurer's totals of a claim.
    const data::RecordSet totals =
        data::connection().call(QStringLiteral("Davre_GetDeductionAndPF"), {patient.idNum});
    printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
    viewer.setPatientName(patient.name);
    viewer.setTotalDeduction(totalText(totals, QStringLiteral("TotalDavrelon")));
    viewer.setTotalPF(totalText(totals, QStringLiteral("TotalPF")));
    viewer.setWhatReport(kind);
    viewer.setReportType(reportType);
    viewer.setUserID(userCode());
    viewer.setIdNum(patient.idNum);
    viewer.setHospNum(patient.hospNum);
    viewer.setRoomID(patient.roomId);
    viewer.Show(true);
}

void printStatementOfAccounts(const QString& idNum, const QString& chargesProcedure) {
    // Holds until the method is left, whether by return or by exception.
    const ui::HourGlass wait;
    try {
        showProgress(QStringLiteral("Gathering Data..."));
        data::Db& db = data::connection();
        // Clearing comes first and uses the same ID and user as the filling, so that the report
        // does not mix in rows of an earlier run.
        db.call(QStringLiteral("Davre_ChargesClearTable"), {idNum, userCode()});
        db.call(chargesProcedure, {idNum, userCode()});
        showProgress(QStringLiteral("Generating Report"));
        printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
        viewer.setWhatReport(1);
        viewer.setIdNum(idNum);
        viewer.setUserID(userCode());
        viewer.Show(true);
    } catch (...) {
        // The exception is passed on after the cleanup, so telling the user remains with the
        // caller.
        showProgress(QString());  // the status bar is left clear after a failure too
        throw;
    }
    showProgress(QString());
}

void printClaimedItems(const QString& idNum, const QString& patientName) {
    showProgress(QStringLiteral("Generating Report"));
    printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
    viewer.setWhatReport(66);
    viewer.setUserID(userCode());
    viewer.setIdNum(idNum);
    viewer.setPatientName(patientName);
    viewer.Show(true);
    showProgress(QString());
}

// The procedure takes its arguments by position, so the order here is fixed: record and hospital
// number, the cells column after column, then user, case type, RVS and RUV. Two columns of 3 cells
// would make 2 + 6 + 4 = 12 arguments, so the caller must supply the number of cells the procedure
// expects.
void dumpActualAmounts(const TentativeAmounts& amounts) {
    QVariantList args{amounts.recordIdNumber, amounts.hospNum};
    for (const QStringList& column : amounts.columns) {
        for (const QString& cell : column) {
            args << computation::amountOrZero(cell);
        }
    }
    args << userCode() << amounts.caseType << amounts.rvs << amounts.ruv;
    data::Db& db = data::connection();
    db.call(QStringLiteral("Davrelon..Davre_InsertDumpActual"), args);
    if (state::site().tentativeRowsKeepMemberType) {
        computation::keepTentativeMemberType(db, amounts.idNum, amounts.memberType,
                                             amounts.maximize);
    }
}

// Unlike guarded, this tells the caller whether the load went through, so that a window can stop
// opening on false. Whatever `load` had filled in before it threw remains.
bool loadOrSay(const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbOKOnly);
        return false;
    }
}

}  // namespace computing
