/*
 * Shared behaviour of the dialogs that work out a claim's insurer and patient shares: building
 * controls, opening, slashing, following the case type and RVS, saving and printing. The working
 * figures live in the controls themselves, rows 1 to 4 of geCompute and the RVS labels, so methods
 * that compute must run after those that write these. openComputationVersion reads the state the
 * window is measured against (row versions, the bill, the stored RVS), and eraSave checks a save
 * against it and then moves it on. Slashing changes database rows while the window is open: a
 * snapshot taken beforehand is restored at close unless a save has dropped it.
 */
#include "computing/ComputationWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

#include "computation/BenefitSchedule.h"
#include "computation/BillReading.h"
#include "computation/CaseRateChecks.h"
#include "computation/CaseRateSpread.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/DoctorFeeGrid.h"
#include "computation/LateSubmission.h"
#include "computation/SlashingHandOff.h"
#include "computation/SlashingOpen.h"
#include "computing/DoctorFeePanel.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Fees.h"
#include "data/widgets/SaveFailure.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "printing/ClaimParts.h"
#include "rights/SupervisorPass.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

ComputationWindow::ComputationWindow(QWidget* parent) : QDialog(parent) {}

// The position in the table gives the letter: the option at index 0 is captioned "A", the one at
// index 3 "D". GetCase and selectCaseType list the options in this same order, so reordering one
// of them alone would attach a letter to the wrong case type code.
QGroupBox* ComputationWindow::buildCaseTypeOptions(const QString& caption) {
    fraCaseType = named(new QGroupBox(caption, this), QStringLiteral("fraCompute(0)"));
    auto* layout = new QHBoxLayout(fraCaseType);
    // Holds the addresses of the member pointers, so that the loop can create each button and
    // store it in its member in one step.
    const std::pair<QRadioButton**, const char*> options[] = {{&optOrdinary, "optOrdinary"},
                                                              {&optIntensive, "optIntensive"},
                                                              {&optCatastrophic, "optCatastrophic"},
                                                              {&optD, "optD"}};
    const QString captions = QStringLiteral("ABCD");
    for (std::size_t i = 0; i < std::size(options); ++i) {
        *options[i].first =
            named(new QRadioButton(captions.mid(static_cast<qsizetype>(i), 1), fraCaseType),
                  QString::fromLatin1(options[i].second));
        layout->addWidget(*options[i].first);
    }
    return fraCaseType;
}

// Both notices are created hidden and take no room until they are made visible. The first is a
// plain label, while the second is a band with a button that opens the list of the other
// hospital's confinements.
QHBoxLayout* ComputationWindow::buildNoticeBands() {
    auto* notices = new QHBoxLayout;
    auto* within90 = named(
        new QLabel(QStringLiteral("This patient has previous confinement w/in 90 days"), this),
        QStringLiteral("Picture1"));
    Picture1 = within90;
    Picture2 = named(new QWidget(this), QStringLiteral("Picture2"));
    auto* band = new QHBoxLayout(Picture2);
    band->setContentsMargins(0, 0, 0, 0);
    auto* otherHospital = new QLabel(
        QStringLiteral("This patient has previous confinement in other hospital"), Picture2);
    band->addWidget(otherHospital);
    auto* cmdlist =
        named(new QPushButton(QStringLiteral("List"), Picture2), QStringLiteral("cmdlist"));
    // In a dialog a push button is auto-default unless told otherwise, and Enter pressed in a
    // field could then open the list.
    cmdlist->setAutoDefault(false);
    band->addWidget(cmdlist);
    connect(cmdlist, &QPushButton::clicked, this,
            [this] { guarded([this] { openOtherWindow(OtherHospitalWindow, strIdNum); }); });
    // The notices' texts in red: the texts alone, not the band's "List" button, which a style of
    // its own would have drawn anew at each opening (the style keeps a button's drawing by its
    // colours, and the colours a style sheet gives are new at each opening).
    for (QLabel* text : {within90, otherHospital}) {
        text->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    }
    for (QWidget* w : {Picture1, Picture2}) {
        w->setVisible(false);
        notices->addWidget(w);
    }
    return notices;
}

QString ComputationWindow::GetCase() const {
    return caseOfOptions({optOrdinary, optIntensive, optCatastrophic, optD});
}

// A code that is empty, longer than one letter or unknown leaves the present choice as it is, so a
// default set beforehand survives.
void ComputationWindow::selectCaseType(const QString& code) {
    QRadioButton* byCode[4] = {optOrdinary, optIntensive, optCatastrophic, optD};
    // The place in "OICD" is the option's index: "C" is at 2 and ticks optCatastrophic. The length
    // is tested first because indexOf finds an empty text at 0 and "IC" at 1, which would tick an
    // option for a code that is none.
    const qsizetype at = code.size() == 1 ? QStringLiteral("OICD").indexOf(code) : -1;
    if (at >= 0) {
        byCode[at]->setChecked(true);
    }
}

// Answers the CMNumber of the admission's stored row, or nothing when there is no row. In that
// case strSavedCaseType is not touched and the default option stays.
std::optional<QString> ComputationWindow::loadMemberCaseType() {
    // The default goes in before the stored type is read, so that a stored type replaces it and a
    // missing or unknown one leaves it standing. Sites that start unchosen keep GetCase empty
    // until the clerk picks.
    if (!state::site().caseTypeStartsUnchosen) {
        optOrdinary->setChecked(true);
    }
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetMemberCaseType"), {strIdNum});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    strSavedCaseType = rs.text(QStringLiteral("CaseType")).trimmed();
    selectCaseType(strSavedCaseType);
    return rs.text(QStringLiteral("CMNumber"));
}

// forgetOnExit runs only after a Yes, so a clerk who answers No goes on with everything the window
// held.
bool ComputationWindow::exitConfirmed() {
    if (ui::MsgBox(QStringLiteral("Are you sure to exit this window?"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes) {
        return false;
    }
    forgetOnExit();
    return true;
}

void ComputationWindow::askToRemoveRUV() {
    if (ui::MsgBox(QStringLiteral("Are you sure to delete RUV?"), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbYes) {
        // No RVS is the clerk's choice now: no activation brings the automatic one back.
        const QString unitsBefore = lblRUV->text();
        // An OwnRvs that is present but empty differs from no OwnRvs at all: showOwnRVS then
        // answers true with blank labels, and LoadAutomaticRUV does not ask the server for a code.
        ownRVS = OwnRvs{};
        lblRUV->clear();
        lblRVS->clear();
        lblAmt->clear();
        // Needs the units as they were before the labels were cleared, since it has to tell
        // whether the O.R. cell still shows the share computed from them.
        followUnitsInOperatingRoom(unitsBefore, GetCase());
    }
}

// Shows the specialization only while the current cell is a filled code cell: column 0, from row 1
// on, since row 0 is the heading. Anywhere else the frame is hidden, so it never shows a previous
// doctor's code.
void ComputationWindow::showDoctorSpecialization() {
    const int row = geDoctor->Row();
    if (geDoctor->Col() != 0 || row < 1 || row >= geDoctor->Rows() ||
        geDoctor->TextMatrix(row, 0).trimmed().isEmpty()) {
        fraDocSpec->setVisible(false);
        return;
    }
    const QString specialization =
        mdlMembers::GetDoctorPMCC(geDoctor->TextMatrix(row, 0).trimmed());
    QFont font = lblDocSpec->font();
    font.setPointSize(specialization.isEmpty() ? 9 : 12);
    lblDocSpec->setFont(font);
    lblDocSpec->setText(
        specialization.isEmpty()
            ? QStringLiteral("No Doctor's Specialization! Contact EDP for more assistance!")
            : QStringLiteral("Specialization Code: ") + specialization);
    fraDocSpec->setVisible(true);
}

// Handles both directions of the credit memo box. Unticked, it empties the amounts and the number
// and locks the frame; ticked by the clerk, it asks, takes the amounts from `issue` and opens the
// frame for the number.
void ComputationWindow::creditMemoClicked(std::array<double, 4>& amounts, bool& opening,
                                          const std::function<std::array<double, 4>()>& issue) {
    if (!chkCM->isChecked()) {
        amounts = {};
        txtCM->clear();
        fraCM->setEnabled(false);
        return;
    }
    // A tick made while the stored claim is being shown is not a new memo: it is let through once
    // without the question or new amounts, and the flag is used up so that the clerk's next tick
    // does ask.
    if (opening) {
        opening = false;
        return;
    }
    // On No the box has just been unticked by creditMemoConfirmed, so this second call takes the
    // clearing branch above and returns. It cannot go deeper than that one level.
    if (!creditMemoConfirmed()) {
        creditMemoClicked(amounts, opening, issue);
        return;
    }
    amounts = issue();
    fraCM->setEnabled(true);
    txtCM->setFocus();
}

bool ComputationWindow::creditMemoConfirmed() {
    if (ui::MsgBox(QStringLiteral("Are you sure to issue CREDIT MEMO for this patient?"),
                   ui::vbYesNo + ui::vbQuestion, QStringLiteral("MESSAGE")) == ui::vbYes) {
        return true;
    }
    chkCM->setChecked(false);
    return false;
}

// The list counts from 1 and the combo box from 0. Since the items go in unsorted and without
// gaps, currentIndex() + 1 is the type's place in the catalogue, which the saves and the tentative
// print rely on; skipping or sorting an entry here would change the member type stored.
void ComputationWindow::loadMemberTypes() {
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    cmbType->clear();
    const outside::MemberTypeList& types = catalogue.MemberTypes();
    for (int i = 1; i <= types.Count(); ++i) {
        cmbType->addItem(types.Item(i).Description());
    }
}

// The flag records the failure for the window's other code. The ui:: in front of the call matters,
// because the bare name would call this method again without end.
void ComputationWindow::showSaveFailure(const std::exception& e) {
    blnSaveFailed = true;
    ui::showSaveFailure(e);
}

// Takes the baseline of an opening: the versions and the bill that later saves are checked
// against, and the stored RVS. It also clears what an earlier opening noted about typed cells and
// stored amounts, so it has to run each time another state of the claim is loaded.
void ComputationWindow::openComputationVersion() {
    forgetSlashingWork();
    data::Db& db = data::connection();
    openedComputationVersion =
        data::rowVersions::read(db, data::rowVersions::Table::Computation, strIdNum).number;
    openedDoctorsVersion =
        data::rowVersions::read(db, data::rowVersions::Table::Doctors, strIdNum).number;
    billSeen = computation::readBillSeen(db, strIdNum);
    // A stored computation's RVS is the window's own, none (stored without a code) included: the
    // automatic RVS only fills the labels of a claim with no stored computation.
    ownRVS.reset();
    // Cleared first because a claim without a stored computation skips the block below and must
    // not inherit the units of an earlier opening.
    storedUnits.clear();
    storedCaseType.clear();
    if (const auto stored = computation::storedRvs(db, strIdNum)) {
        // Units are kept in the form the label shows them, with one leading space: 30 becomes "
        // 30". Units of 0 become an empty text, the same as no units.
        storedUnits = stored->units != 0 ? QStringLiteral(" ") + ui::CStr(stored->units).trimmed()
                                         : QString();
        storedCaseType = stored->caseType;
        ownRVS = OwnRvs{stored->code, storedUnits};
    }
    typedInsurerCells.clear();
    shownStoredOperatingRoom.reset();
    // The unique connection makes a repeated opening harmless: the same signal and slot are joined
    // once however often this method runs.
    connect(geCompute, &outside::EntryGrid::CellChanged, this,
            &ComputationWindow::noteTypedInsurerCell, Qt::UniqueConnection);
}

// Compares the bill with the one read at opening or after the last save, so the window's own save
// does not count as a change.
void ComputationWindow::refuseChangedBill() const {
    computation::refuseChangedBill(data::connection(), &billSeen);
}

// Remembers the text of the current cell when it lies in the insurer column. One entry per row is
// enough, as a newer edit of the row replaces the older one.
void ComputationWindow::noteTypedInsurerCell() {
    if (geCompute->Col() == 2) {
        typedInsurerCells[geCompute->Row()] = geCompute->TextMatrix(geCompute->Row(), 2);
    }
}

// A typed figure counts as the clerk's only while the cell still shows exactly that text. If the
// clerk typed 500 and a computation later wrote 800, the entry is still in the map but the answer
// is nothing, so writers of the grid need not clear the map themselves.
std::optional<QString> ComputationWindow::clerksInsurerFigure(int row) const {
    const auto typed = typedInsurerCells.find(row);
    if (typed == typedInsurerCells.end() || typed->second != geCompute->TextMatrix(row, 2)) {
        return std::nullopt;
    }
    return typed->second;
}

// Recomputes the O.R. row for changed units, but only when its figure is known to come from the
// earlier units. Say the schedule gave 3000 for the old units: a cell showing 3000 is replaced by
// the share for the new ones, while a cell showing 2500 has another source and stays.
void ComputationWindow::followUnitsInOperatingRoom(const QString& unitsBefore,
                                                   const QString& caseTypeBefore) {
    const int row = operatingRoomRow();
    const QString shown = geCompute->TextMatrix(row, 2);
    // Nothing to follow when the units are the same apart from spaces, when no case type is chosen
    // to compute under, when a credit memo is ticked, or when the clerk typed the figure. chkCM is
    // tested for null because a window may have no such box.
    if (unitsBefore.trimmed() == lblRUV->text().trimmed() || GetCase().isEmpty() ||
        (chkCM != nullptr && chkCM->isChecked()) || clerksInsurerFigure(row)) {
        return;
    }
    // Works the share out again for the given units and case type and compares it with the cell as
    // values, so a different way of writing the same amount still matches. Without a schedule
    // limit for the O.R. there is no match.
    const auto computedFor = [this, &shown](const QString& units, const QString& caseType) {
        const std::optional<computation::ScheduleRowShares> before =
            operatingRoomOfUnits(units, caseType);
        return before && computation::cellValue(before->insurer) == computation::cellValue(shown);
    };
    // The saved amounts still shown are the stored units' share under the stored case type,
    // whichever case type was chosen since they came back.
    const bool storedShown =
        shownStoredOperatingRoom && shownStoredOperatingRoom->figure == shown &&
        computedFor(shownStoredOperatingRoom->units, shownStoredOperatingRoom->caseType);
    if (!storedShown && !computedFor(unitsBefore, caseTypeBefore)) {
        return;
    }
    // Computed under the case type chosen now, which may differ from the one the old figure was
    // matched with.
    const std::optional<computation::ScheduleRowShares> now =
        operatingRoomOfUnits(lblRUV->text(), GetCase());
    if (!now) {
        return;
    }
    // Insurer and patient cells are written as a pair from one result, as changing only one of
    // them would leave the row's shares out of step with its charges.
    geCompute->setTextMatrix(row, 2, now->insurer);
    geCompute->setTextMatrix(row, 3, now->patient);
    // The cell now shows a newly computed share, so the note about the stored one must not be used
    // to recognise it later.
    shownStoredOperatingRoom.reset();
    operatingRoomChanged();
}

// Takes its argument by value: the caller fills the patient's numbers and the columns, and the
// choices made in the window are added to the copy here.
void ComputationWindow::dumpTentative(TentativeAmounts amounts) const {
    amounts.idNum = strIdNum;
    amounts.caseType = GetCase();
    amounts.rvs = lblRVS->text();
    amounts.ruv = ui::Val(lblRUV->text());
    // The combo box counts from 0 and the member types from 1; with nothing chosen the index is -1
    // and the type sent is 0.
    amounts.memberType = cmbType->currentIndex() + 1;
    amounts.maximize = chkMaximize->isChecked();
    dumpActualAmounts(amounts);
}

// The one way out of the window. Form_QueryUnload may refuse, and then the window stays open with
// its slashing work untouched.
void ComputationWindow::closeEvent(QCloseEvent* event) {
    if (Form_QueryUnload()) {
        event->accept();
        // Guarded on its own so that a failure to restore is shown to the clerk and the window
        // still closes.
        guarded([this] { putSlashingWorkBack(); });
        // Calls the base class on purpose: this class's reject() goes to close(), which would
        // raise another close event from inside this one.
        QDialog::reject();
    } else {
        event->ignore();
    }
}

// Must run before any work row is deleted or slashed. On the first call it claims the slashing for
// this user and takes the snapshot; later calls in the same window apply billing's changes again
// but keep that first snapshot, so closing goes back to the state before the first slashing and
// not to one in between.
void ComputationWindow::keepSlashingWork(const QString& admission) {
    data::Db& db = data::connection();
    const bool starting = !slashingWorkBefore;
    if (starting) {
        // The slashing is this window's own until its save or its close.
        computation::slashingOpen::takeSlashing(db, admission, userCode());
    }
    try {
        // Billing's changes to the claim's lines are applied first, the clerk told where billing
        // took from what the claim stood for (the charges billing added are the slashing's own
        // to list); the work is kept after them: a line billing deleted is never put back as the
        // window closes.
        const computation::BillReading applied =
            computation::applyBillReading(db, admission, userCode());
        if (applied.rewritesLines()) {
            tellUnbilled(applied);
        }
        if (starting) {
            slashingWorkBefore = computation::SlashingWorkBefore::read(db, admission);
        }
    } catch (...) {
        if (starting) {
            // No slashing began: the claim is free again.
            computation::slashingOpen::releaseSlashing(db, admission, userCode());
        }
        // Passed on so that runSlashing stops here, before it deletes work rows for which no
        // snapshot might exist.
        throw;
    }
}

// Stays silent when the reading yields no message, so callers may pass one that changed nothing.
void ComputationWindow::tellUnbilled(const computation::BillReading& reading) {
    const QString told = computation::billChangesMessage(reading);
    if (!told.isEmpty()) {
        ui::MsgBox(told, ui::vbInformation, QStringLiteral("Deleted Charges"));
    }
}

// Only reads and tells; the claim is not rewritten here. The advice depends on whether Save is
// enabled at this moment, so the opening has to have set the buttons before this is called.
void ComputationWindow::tellBillChanges() {
    const computation::BillReading reading =
        computation::readClaimAgainstBill(data::connection(), strIdNum);
    if (reading.unchanged()) {
        return;
    }
    const QString todo =
        cmdSave->isEnabled()
            ? QStringLiteral(
                  "The amounts shown claim each line as the bill holds it now; Save "
                  "stores them so, each category's PhilHealth amount within what is "
                  "left claimed of it.")
            : QStringLiteral(
                  "The claim still stores the lines as they were: Save is not open "
                  "yet. Do what the window asks first (a case rate picked again by a "
                  "supervisor where it asks one, else Slashing), then Save to store "
                  "the claim on the bill as it stands now.");
    ui::MsgBox(computation::billChangesMessage(reading) + QStringLiteral("\n\n") + todo,
               ui::vbInformation, QStringLiteral("Bill Changed"));
}

// Drops the snapshot without restoring it, which makes the present slashing final as far as this
// window is concerned: a close afterwards puts nothing back.
void ComputationWindow::forgetSlashingWork() {
    slashingWorkBefore.reset();
}

void ComputationWindow::putSlashingWorkBack() {
    if (slashingWorkBefore) {
        // The snapshot is copied and dropped before the restore, so a restore that fails, or a
        // second close, does not run it again.
        const computation::SlashingWorkBefore before = *slashingWorkBefore;
        slashingWorkBefore.reset();
        const QString told =
            before.restore(data::connection(), {strIdNum, openedComputationVersion}, userCode());
        if (!told.isEmpty()) {
            ui::MsgBox(told, ui::vbExclamation, QStringLiteral("Slashing"));
        }
    }
}

// Routes the dialog's own dismissal through close(), so that closeEvent can ask first and put the
// slashing work back. Without this the base class would hide the window directly and skip both.
void ComputationWindow::reject() {
    close();
}

// The order of the buttons is that of the keys: F1 print, F2 save, F3 close, F4 slashing. Keys
// that are not the window's go on to the dialog's normal handling.
void ComputationWindow::keyPressEvent(QKeyEvent* event) {
    if (!computationWindowKey(*this, event, {cmdPrint34, cmdSave, cmdCancel, cmdSlashing})) {
        QDialog::keyPressEvent(event);
    }
}

void ComputationWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can be shown more than once, for example after being minimised, while the notices
    // and messages belong to the first showing only. The flag is set before the messages, as they
    // run their own event loops.
    if (!blnNoticesPlaced) {
        blnNoticesPlaced = true;
        // Each step has its own guard, so that a failure in one, such as the notices, does not
        // keep the clerk from being told of an endorsed account or a changed bill.
        guarded([this] { placeNotices(); });
        // The clerk learns of an endorsed account before any work, not at its save.
        guarded([this] { refuseEndorsedAccount(strIdNum); });
        guarded([this] { tellBillChanges(); });
        guarded([this] {
            if (doctors != nullptr) {
                doctors->tellFeesWithinBill();
            }
        });
    }
}

// The event comes both when the window gains and when it loses activation, so isActiveWindow()
// picks out the gain. A message box opened by Form_Activate takes the activation and gives it back
// on closing; without blnActivating that return would start Form_Activate again inside itself.
void ComputationWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !blnActivating) {
        blnActivating = true;
        guarded([this] { Form_Activate(); });
        blnActivating = false;
    }
}

// Runs a save in fixed steps: the refusal check, the supervisor's pass, then the save with its
// progress text. Nothing is answered when a step threw, with the failure already shown, or when
// the supervisor did not pass; otherwise the outcome is the one save() gave.
std::optional<computation::SaveOutcome> ComputationWindow::checkedSave(
    const std::function<computation::SaveOutcome()>& refusal,
    const std::function<computation::SaveOutcome()>& save, const QString& remark,
    const QString& progress, bool askSupervisor) {
    computation::SaveOutcome outcome = computation::SaveOutcome::Saved;
    try {
        outcome = refusal();
    } catch (const std::exception& e) {
        showSaveFailure(e);
        return std::nullopt;
    }
    // The supervisor is asked only when the check raised no objection, and not a second time when
    // printPart34 has already had the pass for the save it triggers.
    if (outcome == computation::SaveOutcome::Saved && askSupervisor && !blnSupervisorPassed &&
        !rights::supervisorPasses(QStringLiteral("save the computation"), remark)) {
        return std::nullopt;
    }
    // With an empty progress text the progress line is left alone altogether, so a caller without
    // one does not wipe a message that something else put there.
    const auto say = [&progress](const QString& text) {
        if (!progress.isEmpty()) {
            showProgress(text);
        }
    };
    say(progress);
    try {
        outcome = save();
    } catch (const std::exception& e) {
        // The progress text is cleared before the failure is shown, so it does not stand behind
        // the message as if the save were still running.
        say(QString());
        showSaveFailure(e);
        return std::nullopt;
    }
    say(QString());
    return outcome;
}

// Gathers the site profile and the settings into one value at the time of the call, so a save
// decides by one set of rules even if it is prepared in several steps.
computation::CaseRateSavePolicy ComputationWindow::eraSavePolicy(
    bool outPatient, computation::CaseRateSavePolicy::Era era) {
    const state::Settings& g = state::settings();
    computation::CaseRateSavePolicy policy;
    policy.site = state::site();
    policy.allowSplitCaseRate = g.blnAllowSplitCaseRate;
    policy.allowMaximize = g.blnAllowMaximize;
    policy.allowSlashing = g.blnAllowSlashing;
    policy.distributeWholeCaseRate = g.blnDistributeWholeCaseRate;
    policy.slashingForm = g.strSlashingForm;
    policy.outPatient = outPatient;
    policy.era = era;
    return policy;
}

// Completes the caller's input with the window's own state, saves, and on success makes the stored
// state the new baseline. An absent `supervisorRemark` means no supervisor is asked; a present
// one, even empty, means one is.
std::optional<computation::SaveOutcome> ComputationWindow::eraSave(
    const computation::CaseRateSavePolicy& policy, const computation::CaseRateSaveInput& in,
    const std::optional<QString>& supervisorRemark, const QString& progress) {
    data::Db& db = data::connection();
    computation::CaseRateSaveInput input = in;
    // The input carries pointers to this window's snapshot and to locals of this method. They stay
    // valid because the save finishes before the method returns and the snapshot is dropped only
    // after it.
    input.slashingBefore = slashingWorkBefore ? &*slashingWorkBefore : nullptr;
    QString distributionNotice;
    input.distributionNotice = &distributionNotice;
    computation::BillReading unbilled;
    input.billChanges = &unbilled;
    QString insurerNotice;
    input.insurerNotice = &insurerNotice;
    input.billSeen = &billSeen;
    computation::ComputationSavePolicy save = computation::caseRateSavePolicy(policy, input);
    // The bill as this save leaves it (a site's save removes the doctors' fee lines) is the one
    // the next save of the window checks.
    computation::BillSeen billSaved;
    // Appended after the policy's own steps, as a reading taken before them could still hold lines
    // that they remove, and the next save would then take the window's own change for billing's.
    save.steps.push_back(
        [&](data::Db& saving) { billSaved = computation::readBillSeen(saving, in.idNum); });
    // The versions read at opening go along with the save, which can thereby tell a claim that was
    // stored by someone else in the meantime.
    save.opened = data::rowVersions::Opened{in.idNum, openedComputationVersion};
    save.openedDoctors = data::rowVersions::Opened{in.idNum, openedDoctorsVersion};
    save.user = in.employeeCode;
    const std::optional<computation::SaveOutcome> outcome =
        checkedSave([&] { return computation::caseRateSaveRefusal(db, policy, input); },
                    [&] { return computation::saveComputation(db, save); },
                    supervisorRemark.value_or(QString()), progress, supervisorRemark.has_value());
    if (outcome == computation::SaveOutcome::Saved) {
        // From here on the units and case type in the window are the stored ones, so a later
        // reload of the saved amounts is matched against these and not against those of the
        // opening.
        storedUnits = lblRUV->text();
        storedCaseType = in.caseType;
        doctors->feesStored();
        // Both versions held move on by one with the save: a window opened at version 7 goes on
        // with 8. Otherwise its next save would be measured against the version from before its
        // own save.
        ++openedComputationVersion;
        ++openedDoctorsVersion;
        billSeen = billSaved;
        // saveThenDistribute reads this flag to learn whether its save went through.
        blnComputationStored = true;
        forgetSlashingWork();  // the stored computation keeps what was slashed
        // The messages come last, once the versions, the bill and the snapshot are settled,
        // because a message box lets other events of the window run while it is open.
        tellUnbilled(unbilled);
        if (!insurerNotice.isEmpty()) {
            ui::MsgBox(insurerNotice, ui::vbExclamation, QStringLiteral("PhilHealth Amounts"));
        }
        if (!distributionNotice.isEmpty()) {
            ui::MsgBox(distributionNotice, ui::vbExclamation, QStringLiteral("PHIC Distribution"));
        }
    }
    return outcome;
}

// Copies the choices out of the controls as they stand, so it has to be called after the last edit
// and after any recomputing of fees. The member type is the combo box's index plus 1, and 0 when
// nothing is chosen.
void ComputationWindow::fillChoicesInput(computation::CaseRateSaveInput& in) const {
    in.ruvPoints = ui::Val(lblRUV->text());
    in.rvsCaption = lblRVS->text();
    in.maximize = chkMaximize->isChecked();
    in.caseType = GetCase();
    in.memberType = cmbType->currentIndex() + 1;
    in.late = chkLate->isChecked();
    in.doctors = doctors->saveRows();
}

void ComputationWindow::fillCreditMemoInput(computation::CaseRateSaveInput& in) const {
    in.creditMemo = chkCM->isChecked();
    // The memo counts as kept in two cases: it was shown from the stored claim and is still
    // ticked, or the site does not show credit memos, where the box says nothing about the stored
    // one.
    in.creditMemoKept = (chkCM->isChecked() && blnCreditMemoFromOpening) ||
                        !state::site().computationShowsCreditMemo;
    in.creditMemoNumber = txtCM->text();
    in.creditMemoAmounts = dblCM;
}

// False leaves the controls untouched, either because the claim has no memo number or because the
// site does not show memos.
bool ComputationWindow::showStoredCreditMemo(const QString& number) {
    if (number.isEmpty() || !state::site().computationShowsCreditMemo) {
        return false;
    }
    chkCM->setChecked(true);
    txtCM->setText(number);
    blnCreditMemoFromOpening = true;
    return true;
}

// True only when the server gives a billing date and lateBillMessage has nothing to say about it.
// An admission without a row is not OK either, but no message explains it.
bool ComputationWindow::ComputeOK() {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..Davre_GetBillingDateAndSysDate"), {strIdNum.trimmed()});
    if (rs.recordCount() == 0) {
        return false;
    }
    const QString message = computation::lateBillMessage(
        rs.value(QStringLiteral("BillingDate")), rs.toDateTime(QStringLiteral("ServerDate")));
    if (message.isEmpty()) {
        return true;
    }
    ui::MsgBox(message, ui::vbOKOnly + ui::vbExclamation);
    return false;
}

// Leaves the late box alone when the caller wants it kept or when billing did the computation.
// Otherwise the box is ticked exactly when ComputeOK answers false, which may show its message on
// the way.
void ComputationWindow::recheckLateAndUnits(bool lateKept) {
    if (!lateKept && !blnComputedInBilling) {
        chkLate->setChecked(!ComputeOK());
    }
    // An empty RVS label is left empty; only a code already on display is refreshed.
    if (!lblRVS->text().isEmpty()) {
        LoadAutomaticRUV(strIdNum);
    }
}

// Answers whether there is an RVS to work with, the window's own or the server's. In both cases
// the labels are written first, because the fees computed afterwards read the units from lblRUV.
bool ComputationWindow::LoadAutomaticRUV(const QString& idNum) {
    // A code the clerk picked, or the stored computation's, is never put back by the automatic
    // one: the RVS shown, the one the fees by units come from and the one saved are the same.
    if (!showOwnRVS()) {
        return loadAutomaticUnits(idNum);
    }
    doctors->feesOfUnitsWhereNone([this] { ComputeDoctorPFByRVU(); });
    return true;
}

bool ComputationWindow::loadAutomaticUnits(const QString& idNum) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davre_GetAutomaticRUVPoint"), {idNum.trimmed()});
    // Without an automatic code the labels keep what they show, and no fee is computed.
    if (rs.recordCount() == 0) {
        return false;
    }
    lblRVS->setText(QStringLiteral(" ") + rs.text(QStringLiteral("code")));
    // Units that are null on the server leave the label empty, which keeps "no units" apart from
    // units of 0.
    lblRUV->setText(rs.isNull(QStringLiteral("Unit"))
                        ? QString()
                        : QStringLiteral(" ") + ui::CStr(rs.toDouble(QStringLiteral("Unit"))));
    showRUVAmount();
    doctors->feesOfUnitsWhereNone([this] { ComputeDoctorPFByRVU(); });
    return true;
}

// False means that the window has no RVS of its own and the automatic one may be used. An own RVS
// that is empty still answers true and blanks the labels.
bool ComputationWindow::showOwnRVS() {
    if (!ownRVS) {
        return false;
    }
    lblRVS->setText(ownRVS->code.isEmpty() ? QString() : QStringLiteral(" ") + ownRVS->code);
    lblRUV->setText(ownRVS->units);
    showRUVAmount();
    return true;
}

// Takes the clerk's pick. The old units are read before the labels change, the doctors' fees are
// computed for the new ones, and the O.R. cell follows last by comparing the two.
void ComputationWindow::takeChosenRVS(const QString& code, const QString& unitsCaption) {
    const QString unitsBefore = lblRUV->text();
    ownRVS = OwnRvs{code.trimmed(), unitsCaption};
    showOwnRVS();
    ComputeDoctorPFByRVU();
    followUnitsInOperatingRoom(unitsBefore, GetCase());
}

// Looks up the amount for the units shown, computes the fees on a copy of the panel's rows and
// writes them back. An unknown unit value gives an amount of 0 rather than stopping the
// computation.
void ComputationWindow::ComputeDoctorPFByRVU() {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetNewRVUPts"), {lblRUV->text()});
    const double amount = rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("Amount")) : 0.0;
    std::vector<computation::DoctorFeeCells> rows = doctors->cells();
    // The qualified name calls the function of the computation namespace, which holds the rules;
    // the method has the same name and only feeds it.
    computation::ComputeDoctorPFByRVU(rows, amount, state::site());
    doctors->writeInsurerFees(rows);
}

void ComputationWindow::showRUVAmount() {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetRVUPts"), {lblRUV->text()});
    const double amount = rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("Amount")) : 0.0;
    // With no units the amount is blanked and not shown as 0.00, whatever the server answered.
    if (ui::Val(lblRUV->text()) != 0) {
        lblAmt->setText(ui::Format(amount, QStringLiteral("#,###,###,##0.00")));
    } else {
        lblAmt->clear();
    }
}

void ComputationWindow::pickRVS() {
    // The picker closed without a choice leaves the RVS, its units and the fees as they are.
    const std::optional<RvsChoice> choice = chooseRVS();
    if (!choice) {
        return;
    }
    // The units are passed through a number and back, so that the label gets the form used
    // everywhere else: one leading space and no other padding.
    takeChosenRVS(choice->code,
                  QStringLiteral(" ") + ui::CStr(ui::Val(choice->points.toString())).trimmed());
}

// Opens the slashing window that the settings call for and answers true when its result should be
// taken over. False means that it is not available or was used for viewing only. A failure while
// the work is being kept leaves by exception, before anything is deleted.
bool ComputationWindow::runSlashing(const QString& admission, bool recomputeTicked,
                                    const std::function<void()>& memberTypeChanged,
                                    bool oldestRules) {
    const state::Settings& g = state::settings();
    cmdPrint34->setEnabled(true);
    // Under form "2" a run of the slashing does not by itself open Save; the button keeps the
    // state it had.
    if (g.strSlashingForm != QLatin1String("2")) {
        cmdSave->setEnabled(true);
    }
    cmdDistribute->setEnabled(true);
    const computation::SlashingHandOff handOff =
        computation::slashingHandOff(g.strSlashingForm, recomputeTicked, GetCase());
    // Nothing is deleted for a slashing window that is not there to open.
    const QString window = QString::fromLatin1(handOff.window);
    if (!ui::Windows::has(window)) {
        notAvailable(QStringLiteral("Slashing"));
        return false;
    }
    data::Db& db = data::connection();
    // Has to come before the deletions below: the snapshot must hold the rows that are about to
    // go, or closing without a save could not bring them back.
    keepSlashingWork(admission);
    if (handOff.deletion == computation::SlashingDeletion::AllWorkRows) {
        computation::deleteSlashingWorkRows(db, admission, computation::WorkRowDeletion::All,
                                            userCode());
    } else if (handOff.deletion == computation::SlashingDeletion::BillingWorkRows) {
        computation::deleteSlashingWorkRows(
            db, admission, computation::WorkRowDeletion::ExceptPharmacy, userCode());
    }
    // The index goes into the slashing window's arguments below, so a missing choice is filled
    // with the first type beforehand. The callback lets the window react to the change as if the
    // clerk had made it.
    if (handOff.chooseFirstMemberType && cmbType->currentIndex() < 0 && cmbType->count() > 0) {
        cmbType->setCurrentIndex(0);
        if (memberTypeChanged) {
            memberTypeChanged();
        }
    }
    ui::WindowArgs args =
        computation::slashingArguments(handOff, admission, cmbType->currentIndex(), !oldestRules);
    const QVariant answer = ui::Windows::open(window, args);
    // The answer is handed over before the viewing test, so takeSlashingHandBack gets it in both
    // cases.
    takeSlashingHandBack(answer);
    if (handOff.asksViewingOnly && readBack(window, answer, "ViewingOnly").toBool()) {
        // Only viewing items posted by another user: the first slashing window leaves nothing
        // to save from here.
        if (handOff.disablesOnViewing && !oldestRules) {
            // Takes back the enabling done at the top of this method. Under the oldest rules the
            // buttons stay as they were set there.
            cmdSave->setEnabled(false);
            cmdPrint34->setEnabled(false);
            cmdDistribute->setEnabled(false);
        }
        return false;
    }
    return true;
}

// Runs the slashing and, when there is something to take over, brings the claimable amounts into
// column 4 before `followSlashed`, which can then compute from the grid.
void ComputationWindow::slashAndFollow(const QString& admission, bool recomputeTicked,
                                       const std::function<void()>& memberTypeChanged,
                                       const std::function<void()>& followSlashed,
                                       bool oldestRules) {
    if (!runSlashing(admission, recomputeTicked, memberTypeChanged, oldestRules)) {
        return;
    }
    // The row number doubles as the category key of the lookup, so rows 1 to 4 must stay in the
    // order of the categories.
    for (int r = 1; r <= 4; ++r) {
        geCompute->setTextMatrix(
            r, 4, modTemp::GetTempActualTotal(strIdNum, QString::number(r)).toString());
    }
    followSlashed();
}

// `clearingForms` is a text of one-character form codes for which leftover work rows are cleared
// at opening: with "13", forms "1" and "3" are meant. Where slashing is not allowed, only the
// given controls are hidden and no rows are touched.
void ComputationWindow::prepareSlashingOnOpening(
    const QString& clearingForms, QCheckBox* recompute,
    std::initializer_list<QWidget*> hiddenWithoutSlashing) {
    const state::Settings& g = state::settings();
    if (!g.blnAllowSlashing) {
        for (QWidget* w : hiddenWithoutSlashing) {
            w->setVisible(false);
        }
        return;
    }
    const QString& form = g.strSlashingForm;
    // The length test is needed because contains() looks for a part of the text: an empty form
    // would be found in any text, and "13" as a whole would match too.
    if (form.size() != 1 || !clearingForms.contains(form)) {
        return;
    }
    const QString id = strIdNum.trimmed();
    // The rows are cleared only when the admission has no actual charges recorded, so slashing
    // that was already taken over is not lost by opening the window.
    if (!modTemp::HasActualCharges(id)) {
        data::Db& db = data::connection();
        computation::deleteSlashingWorkRows(db, id, computation::WorkRowDeletion::All, userCode());
        if (form == QLatin1String("1")) {
            computation::deleteCompensableRows(db, id, userCode());
        }
    }
    // `recompute` may be null for a window that has no such box.
    if (form == QLatin1String("3") && recompute) {
        recompute->setEnabled(false);
    }
}

// Decides whether a change of case type computes anew or shows the saved amounts. Nothing saved:
// compute. The saved type, or the first change with `keepSaved` set: load. Any other type: ask,
// where Yes computes and No loads the saved amounts while the new type stays chosen. The result
// tells the caller what was found and done.
ComputationWindow::CaseTypeChange ComputationWindow::changeCaseType(
    const QString& idNum, const QString& savedType, bool& keepSaved,
    const std::function<void()>& unsaved, const std::function<void()>& compute,
    const std::function<void()>& loadSaved) {
    const QString code = GetCase();
    outside::ComputedAmounts& saved =
        state::ensure(outside::components().objClaimRecord).Charges().ComputedAmounts();
    CaseTypeChange change;
    // Loaded before every branch, also because showSavedAmounts reads this same shared object and
    // does not load it itself.
    saved.Load(idNum, &change.savedFound);
    if (sharesStayUnderPackage()) {
        return change;  // the package's spread is the insurer's share, whatever the case type
    }
    if (!change.savedFound) {
        if (unsaved) {
            unsaved();
        }
        compute();
        change.computed = true;
    } else if (code == savedType) {
        loadSaved();
    } else if (keepSaved) {
        loadSaved();
        // The flag covers one change only, after which a further change of type asks the clerk.
        keepSaved = false;
    } else if (ui::MsgBox(QStringLiteral("Do you want to compute under ") +
                              computation::caseTypeName(code),
                          ui::vbYesNo, QStringLiteral("REMARKS")) == ui::vbYes) {
        compute();
        change.computed = true;
    } else {
        loadSaved();
    }
    // Newly computed insurer figures need the patient's column worked out from columns 1 and 2;
    // after a load that column stays as `loadSaved` left it.
    if (change.computed) {
        for (int r = 1; r <= 4; ++r) {
            geCompute->setTextMatrix(
                r, 3,
                computation::patientShare(geCompute->TextMatrix(r, 1), geCompute->TextMatrix(r, 2),
                                          QString()));
        }
    }
    return change;
}

// Relies on ComputedAmounts having been loaded for this admission. The two arrays are in the order
// of the grid's rows: room and board, drugs, others, O.R.
void ComputationWindow::showSavedAmounts() {
    const outside::ComputedAmounts& saved =
        state::ensure(outside::components().objClaimRecord).Charges().ComputedAmounts();
    const ui::Money insurer[4] = {saved.HospitalRoomBoard(), saved.HospitalDrugs(),
                                  saved.HospitalOthers(), saved.HospitalOR()};
    const ui::Money patient[4] = {saved.PatientRoomBoard(), saved.PatientDrugs(),
                                  saved.PatientOthers(), saved.PatientOR()};
    // Writes plain figures without thousands separators and always with two decimals: 1234.5
    // becomes 1234.50 and nothing becomes 0.00.
    const QString amount = QStringLiteral("#########0.00");
    for (int r = 1; r <= 4; ++r) {
        geCompute->setTextMatrix(r, 2, ui::Format(insurer[r - 1], amount));
        geCompute->setTextMatrix(r, 3, ui::Format(patient[r - 1], amount));
    }
    // Comes after both columns are filled, since it notes the text of the O.R. cell as the stored
    // figure.
    followStoredUnits();
}

// Handles units that were changed since the save. With stored units " 30" and " 50" on the label,
// the O.R. share just loaded is recomputed for 50; with equal units the call below returns at once
// and the note stays for a later change.
void ComputationWindow::followStoredUnits() {
    // The saved amounts are those of the stored units under the stored case type, whichever
    // case type brought them back, and stay so until the O.R. cell is written again.
    shownStoredOperatingRoom = ShownStoredOperatingRoom{
        geCompute->TextMatrix(operatingRoomRow(), 2), storedUnits, storedCaseType};
    followUnitsInOperatingRoom(storedUnits, storedCaseType);
}

// Copies grid columns 1 to 3 into the lists 0 to 2, each with rows 1 to 4 in order. The patient's
// numbers come from the shared admission object, which therefore has to hold this patient.
void ComputationWindow::dumpChargesGrid() const {
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    TentativeAmounts amounts;
    amounts.recordIdNumber = visit.IDNumber();
    amounts.hospNum = visit.HospitalNumber();
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 4; ++r) {
            amounts.columns[static_cast<std::size_t>(c - 1)] << geCompute->TextMatrix(r, c);
        }
    }
    dumpTentative(amounts);
}

void ComputationWindow::printTentative(const std::function<void()>& print) {
    if (!editsAccepted()) {
        return;  // a refused amount typed into a cell: nothing printed
    }
    guarded(print);
}

// Looks the patient's place up by the admission number on the label. When none is found, the
// hospital number and room go to the report empty and the report is still shown.
void ComputationWindow::showAdmissionReport(int kind, int reportType, const QLabel& admissionLabel,
                                            const QLabel& nameLabel) const {
    const auto place = computation::admittedPatientPlace(data::connection(), admissionLabel.text());
    showComputationReport(kind, reportType,
                          {strIdNum, nameLabel.text(), place ? place->hospNum : QString(),
                           place ? place->room : QString()});
}

// Prints after three gates in this order: cell edits accepted, supervisor passed, `beforePrint`
// agreeing. A false from any of them ends the command without a report.
void ComputationWindow::printPart34(const std::function<bool()>& beforePrint,
                                    const QCheckBox& packageBox, const QLineEdit& firstPackageId,
                                    const std::function<void(int kind, int reportType)>& show) {
    const state::Settings& g = state::settings();
    if (!editsAccepted()) {
        return;  // a refused amount typed into a cell: nothing saved nor printed
    }
    if (!rights::supervisorPasses(
            QStringLiteral("print Parts 3 and 4"),
            QStringLiteral("IP Computation - Print Part 3 and 4, Adm.No ") + strIdNum)) {
        return;
    }
    // Set only around beforePrint, so that a save made in there does not ask the supervisor again,
    // while a later save by the clerk does.
    blnSupervisorPassed = true;
    const bool print = beforePrint();
    blnSupervisorPassed = false;
    if (!print) {
        return;
    }
    guarded([&] {
        // The database is asked about a distribution only where the settings allow one; elsewhere
        // it counts as not distributed.
        const bool distributed = g.blnAllowDistributeSlashing &&
                                 computation::isDistributed(data::connection(), strIdNum.trimmed());
        const computation::ReportChoice choice = computation::choosePart34Report(
            g.blnAllowDistributeSlashing, distributed, state::site(), packageBox.isChecked(),
            firstPackageId.text());
        show(choice.kind, choice.reportType);
    });
}

void ComputationWindow::takeStoredCharges(int patientKind) const {
    printing::takeStoredCharges(strIdNum.trimmed(), userCode(), patientKind);
}

// Ends the open edits of the window's grids and answers whether they were accepted. It is called
// before printing, because a figure still being typed is not yet in the cells the print reads.
bool ComputationWindow::editsAccepted() {
    return outside::gridEditsAccepted(this);
}

// Only the two outcomes tested here stop the caller, each with its own message; every other
// outcome answers true.
bool ComputationWindow::savedOrSayWhy(computation::SaveOutcome outcome) {
    if (outcome == computation::SaveOutcome::Endorsed) {
        ui::MsgBox(EndorsedAccountMessage, ui::vbOKOnly + ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        return false;
    }
    if (outcome == computation::SaveOutcome::UnpaidBill) {
        ui::MsgBox(QStringLiteral("This patient has an unpaid bill! "), ui::vbOKOnly);
        return false;
    }
    return true;
}

// Lays six caption and value pairs in two rows of three, each pair taking two grid columns. For
// index 4, "Account #", that is row 1, caption in column 2 and value in column 3. The index is
// also the place in `labels`, so callers fill them in the order of the captions.
QGroupBox* ComputationWindow::buildPatientFrame(std::array<QLabel*, 6>& labels) {
    auto* header = named(new QGroupBox(QStringLiteral("&Patient Information"), this),
                         QStringLiteral("Frame1"));
    auto* hl = new QGridLayout(header);
    const char* captions[6] = {"Name", "Adm. Date", "Disch. Date", "Adm. #", "Account #", "Age"};
    for (int i = 0; i < 6; ++i) {
        labels[i] = named(new QLabel(header), QStringLiteral("lblPatInfo(%1)").arg(i));
        hl->addWidget(new QLabel(QString::fromLatin1(captions[i]), header), i / 3, (i % 3) * 2);
        hl->addWidget(labels[i], i / 3, (i % 3) * 2 + 1);
    }
    return header;
}

// A value kept in an invisible, read-only field, so that it can be found by its object name and
// read like any other field without the clerk seeing or changing it.
QLineEdit* ComputationWindow::hiddenHolder(QWidget* parent, const QString& name,
                                           const QString& text) {
    auto* box = named(new QLineEdit(text, parent), name);
    box->setReadOnly(true);
    box->setVisible(false);
    return box;
}

// The row is returned without being put in a layout, and the caller has to place it. The stretch
// in front keeps the buttons at the right edge.
ComputationWindow::TopButtons ComputationWindow::buildTopButtons() {
    TopButtons top;
    top.row = new QHBoxLayout;
    top.medItems = commandButton(this, "cmdMedItems", QStringLiteral("&Davrelon Items"),
                                 QStringLiteral("Print Complete Davrelon Items"));
    top.dx = commandButton(this, "cmdDx", QStringLiteral("IC&D"),
                           QStringLiteral("Click here to view Final Diagnosis"));
    top.op = commandButton(this, "cmdOP", QStringLiteral("IC&P"),
                           QStringLiteral("Click here to view Final Diagnosis"));
    top.row->addStretch(1);
    for (QPushButton* b : {top.medItems, top.dx, top.op}) {
        top.row->addWidget(b);
    }
    return top;
}

// Moves the three buttons to the credit memo's row at sites that show it, else back to their own
// row. They are taken out of both rows first, which does nothing for a row that lacks them, so the
// method can be called again.
void ComputationWindow::placeTopButtons() {
    const TopButtons& top = topButtons;
    QHBoxLayout* row = state::site().computationShowsCreditMemo ? memoRow : top.row;
    for (QPushButton* b : {top.medItems, top.dx, top.op}) {
        top.row->removeWidget(b);
        memoRow->removeWidget(b);
        row->addWidget(b);
    }
    // The memo row has become wider, but the layouts keep their earlier size hints. They are
    // refreshed from the inside out, the row, the body and then the dialog, before the dialog is
    // asked for its width.
    if (row == memoRow && layout() != nullptr) {
        memoRow->invalidate();
        if (auto* body = findChild<QWidget*>(QStringLiteral("scrBodyControls"));
            body != nullptr && body->layout() != nullptr) {
            body->layout()->activate();
        }
        layout()->activate();
        // The window only grows, and not beyond the small screen: with a hint of 1100 and a screen
        // area 1024 wide it becomes 1024, and a window already wider than that is left alone.
        const int wanted = std::min(layout()->sizeHint().width(), ui::SmallScreenArea.width());
        if (wanted > width()) {
            resize(wanted, height());
        }
    }
}

void ComputationWindow::makeCommandButtons() {
    cmdRecompute = commandButton(this, "cmdRecompute", QStringLiteral("&Recompute"));
    cmdSlashing = commandButton(this, "cmdSlashing", QStringLiteral("Slashing"));
    cmdSave =
        commandButton(this, "cmdSave", QStringLiteral("&Save"), QStringLiteral("Save Computation"));
    cmdCancel =
        commandButton(this, "cmdCancel", QStringLiteral("&Close"), QStringLiteral("Close Window"));
    cmdCalc = commandButton(this, "cmdCalc", QStringLiteral("Calculator"));
    cmdTentative = commandButton(this, "cmdTentative", QStringLiteral("&Tentative Part 3 and 4"),
                                 QStringLiteral("Print Form II and III"));
    cmdDistribute = commandButton(this, "cmdDistribute", QStringLiteral("&Distribute"));
    cmdPrint34 = commandButton(this, "cmdPrint34", QStringLiteral("&Part 3 and 4"),
                               QStringLiteral("Print Form II and III"));
    cmdCharges = commandButton(this, "cmdCharges", QStringLiteral("Print &Charges"),
                               QStringLiteral("Statement of Accounts"));
    // These commands need a case rate, a slashing or an allocation first; runSlashing and
    // allocatePackageByHand enable some of them.
    for (QPushButton* b : {cmdRecompute, cmdSlashing, cmdSave, cmdDistribute, cmdPrint34}) {
        b->setEnabled(false);
    }
    // Enabling the button, as runSlashing does, does not make it visible; the two states are set
    // separately.
    cmdDistribute->setVisible(false);
}

// Nothing changes when the allocation window did not open. Otherwise `allocated` takes over the
// result first, and only then are printing and saving opened.
void ComputationWindow::allocatePackageByHand(const QString& packageId, const QString& package,
                                              double amount, const QString& patientType,
                                              const std::function<void()>& allocated) {
    if (!openOtherWindow(ManualAllocationWindow, strIdNum,
                         {{QStringLiteral("PackageID"), packageId},
                          {QStringLiteral("PackageAmount"), amount},
                          {QStringLiteral("Package"), package},
                          {QStringLiteral("PatientType"), patientType}})) {
        return;
    }
    allocated();
    cmdPrint34->setEnabled(true);
    cmdSave->setEnabled(true);
}

// Puts the boxes at the left and the command buttons in a grid that takes the remaining width.
// Each menu entry presses its button, so menu and button run the same handler; the menu is
// returned for the caller to place.
QMenu* ComputationWindow::layOutCommands(QVBoxLayout* footer, QLayout* boxes,
                                         std::initializer_list<CommandCell> cells,
                                         std::initializer_list<EditItem> items) {
    auto* rows = new QGridLayout;
    for (const CommandCell& c : cells) {
        rows->addWidget(c.button, c.row, c.column);
    }
    auto* line = new QHBoxLayout;
    line->addLayout(boxes);
    line->addLayout(rows, 1);
    footer->addLayout(line);

    auto* menu = new QMenu(QStringLiteral("Edit"), this);
    menu->setObjectName(QStringLiteral("mnuEdit"));
    for (const EditItem& item : items) {
        QAction* action = menu->addAction(item.caption);
        action->setObjectName(QString::fromLatin1(item.name));
        // The pointer is copied out because `item` lives only as long as the caller's list, while
        // the action can be triggered much later.
        QPushButton* target = item.target;
        connect(action, &QAction::triggered, this, [target] {
            if (target->isEnabled()) {
                target->click();
            }
        });
    }
    return menu;
}

// Opens the distribution window only after a save that was really stored in this call, since a
// flag left from an earlier save would let it work on amounts that are not saved.
void ComputationWindow::saveThenDistribute(bool& closeAfterSave,
                                           const std::function<void()>& save) {
    // Starts as true so that a check that fails counts as a refusal: guarded shows the failure and
    // returns, leaving the value as it was.
    bool endorsed = true;
    guarded([this, &endorsed] { endorsed = refuseEndorsedAccount(strIdNum); });
    if (endorsed) {
        return;
    }
    // Switched off for this save alone, so that the window stays open behind the distribution
    // window, and set back right after it.
    closeAfterSave = false;
    blnComputationStored = false;
    save();
    closeAfterSave = true;
    if (!blnComputationStored) {
        return;
    }
    guarded([this] { openOtherWindow(DistributionWindow, strIdNum); });
}

// When billing did the computation the late box is locked and keeps its state, and
// recheckLateAndUnits respects the same flag. Otherwise the box starts with the stored answer and
// the clerk may change it.
void ComputationWindow::loadLateSubmission(const QString& admission) {
    computation::LateSubmission& late = computation::objLateSubmission();
    blnComputedInBilling = late.ComputationInBilling(admission);
    chkLate->setEnabled(!blnComputedInBilling);
    if (!blnComputedInBilling) {
        chkLate->setChecked(late.IsLateSubmission(admission));
    }
}

}  // namespace computing
