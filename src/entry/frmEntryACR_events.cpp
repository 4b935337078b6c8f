/*
 * Routes the entry window's immediate actions to their handlers in two ways. connectHandlers ties
 * Qt signals to the _Click and _Change methods, and its last step, watchKeys, makes the window the
 * event filter of the controls whose focus, Enter key or double-click matters; eventFilter then
 * hands those events to the _KeyPress and _GotFocus methods. The controls must exist before
 * connectHandlers runs. A few flags carry state between events: memberLookup_ blocks a nested
 * member look-up, blnEnterFromMember and blnEnterFromEmployer steer the focus after Enter, and
 * claimStored_ and blnLoaded decide whether certain steps happen at all.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>

#include "claims/ClaimCheck.h"
#include "claims/Era.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/modTemp_People.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/SaveFailure.h"
#include "entry/ClaimDialog.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimMember.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/EmployerBoxes.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// The entry window's check boxes, combo boxes, options and text fields that act at once: the
// checker and filed ticks, the newborn and hearing boxes, the package and membership-type
// combos, the option groups, the look-ups typed into the member boxes, the tab pages and the
// keyboard flow.
namespace entry {

namespace {

// Qt gives the main Enter key and the one on the number pad different codes; both count as Enter
// in this window.
bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Shows a database failure of a handler; the window stays as the clerk left it.
void report(const std::exception& e) {
    ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
}

// Second half of both warnings about a transmitted claim; the leading space parts it from the
// sentence put before it.
const QString kTransmitted = QStringLiteral(" Patient's Claim is already transmitted");

}  // namespace

// Qt refuses to untick the ticked button of an auto-exclusive group, so exclusivity is lifted for
// the change and put back afterwards, or the group could hold two ticks. The toggled signal still
// fires and runs the handlers connected to it.
void frmEntryACR::clearOption(QRadioButton* option) {
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

// Call this once per window: the lambdas can't be recognised as duplicates, so a second run would
// make each handler fire twice.
void frmEntryACR::connectHandlers() {
    connect(chkChecker, &QCheckBox::toggled, this, [this] { chkChecker_Click(); });
    // The three boxes share one handler because it reads the state of all of them, whichever one
    // changed.
    for (QCheckBox* box : chkNewbornCP)
        connect(box, &QCheckBox::toggled, this, [this] { chkNewbornCP_Click(); });
    for (int i = 0; i < 6; ++i)
        connect(chkNHST[i], &QCheckBox::toggled, this, [this, i] { earClick(i); });
    for (int i = 0; i < 2; ++i) {
        // Both signals are needed: picking a row changes the index, while typing in the editable
        // box changes the text and may leave the index where it was.
        connect(cmbpackage[i], &QComboBox::currentIndexChanged, this,
                [this, i] { cmbpackage_Change(i); });
        connect(cmbpackage[i], &QComboBox::editTextChanged, this,
                [this, i] { cmbpackage_Change(i); });
        // Fires on the clerk's own choice only, after the index has changed, so cmbPackageID
        // already stands on the right row when cmbpackage_Click reads it.
        connect(cmbpackage[i], &QComboBox::activated, this, [this, i] { cmbpackage_Click(i); });
    }
    connect(patientPanel.cmbType, &QComboBox::currentIndexChanged, this,
            [this] { cmbType_Click(); });
    // The transmittal categories warn on the clerk's own clicks.
    for (QRadioButton* o : {memberTab.optOptions[0], memberTab.optOptions[1],
                            memberTab.optOptions[2], OptNHTS, Opt4PS, OptPOC, OptLGU})
        connect(o, &QRadioButton::clicked, this, [this] { transmittalClick(); });
    for (QRadioButton* o : optTBDots)
        connect(o, &QRadioButton::toggled, this, [this] { optTBDots_Click(); });
    // Changing the relation toggles two buttons, the old one off and the new one on. Passing on
    // only the ticked one runs optRel_Click once.
    for (QRadioButton* o : patientPanel.optRel)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optRel_Click();
        });
    connect(patientPanel.txtDays, &QLineEdit::textChanged, this, [this] { txtDays_Change(); });
    connect(memberTab.txtMedCode, &QLineEdit::textChanged, this, [this] { txtMedCode_Change(); });
    for (QLineEdit* box : {txtReferringHCI, txtReferringHCIAddress, txtReferralReason,
                           txtReferredIHCPAccreCode, txtReferredHCIName})
        connect(box, &QLineEdit::textChanged, this, [this] { cueReferral(); });
    connect(txtNTPCardNo, &QLineEdit::textChanged, this, [this] { cueNtpCard(); });
    // Runs at each change of the zip code, typed or set by code. Box 3 holds the member's zip code
    // and box 4 the province.
    connect(memberTab.txtMember[3], &QLineEdit::textChanged, this,
            [this] { showZipPlace(memberTab.txtMember[3], memberTab.txtMember[4]); });
    connect(patientPanel.txtPatInfo[5], &QLineEdit::textChanged, this,
            [this] { showZipPlace(patientPanel.txtPatInfo[5], patientPanel.txtPatInfo[6]); });
    connect(stMed, &QTabWidget::currentChanged, this, [this] { stMed_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(patientPanel.UpDownAgeArrow[i], &QToolButton::clicked, this,
                [this, i] { UpDownAge_Change(i == 0); });
    // Typed letters arrive in capitals (the member's zip code takes digits only).
    for (QLineEdit* box : patientPanel.txtPatInfo)
        typedUpper(*box, false);
    for (int i = 0; i < 9; ++i) {
        if (i != 3)
            typedUpper(*memberTab.txtMember[i], false);
    }
    typedUpper(*memberTab.txtMemNumber, false);
    watchKeys();
}

// eventFilter sees only the objects listed here, so a control that gets a branch there must be
// added here too. The referral and TB DOTS options are listed for the double-click that unticks
// them, the outside totals so that their text is selected on focus.
void frmEntryACR::watchKeys() {
    QList<QObject*> watched{memberTab.txtMemNumber, memberTab.txtEmplrNumber,
                            memberTab.txtMedCode,   patientPanel.txtDays,
                            patientPanel.cmbType,   diagnosisTab.txtAdmDx,
                            txtTotalDrugs,          txtTotalLab,
                            stMed->tabBar(),        memberTab.cmdEmployerList,
                            TransIndigent};
    for (QLineEdit* box : memberTab.txtMember)
        watched << box;
    for (QLineEdit* box : patientPanel.txtPatInfo)
        watched << box;
    for (QRadioButton* o :
         {memberTab.optOptions[0], memberTab.optOptions[1], memberTab.optOptions[2], OptNHTS,
          Opt4PS, OptPOC, OptLGU, optReferred[0], optReferred[1], optTBDots[0], optTBDots[1]})
        watched << o;
    for (QRadioButton* o : patientPanel.optRel)
        watched << o;
    for (QObject* o : watched)
        o->installEventFilter(this);
    // The outside totals take every key; the save's rule refuses what is no amount when the
    // edit ends, naming the box, the text kept.
    ui::makeAmountBox(txtTotalDrugs, QStringLiteral("Drugs bought outside"),
                      claims::outsidePurchaseRule());
    ui::makeAmountBox(txtTotalLab, QStringLiteral("Laboratory performed outside"),
                      claims::outsidePurchaseRule());
}

// ---- Check boxes and combo boxes

void frmEntryACR::chkChecker_Click() {
    // Stores the tick under the text of txtPatInfo[0], sending 1 for ticked and 2 for unticked.
    // The caption changes before the call, and the old one is kept so that a failed call can put
    // back both tick and text.
    const QString user = data::employeeCode();
    const QString name = modTemp::GetUserName(user);
    const bool on = chkChecker->isChecked();
    const QString before = chkChecker->text();
    chkChecker->setText(QStringLiteral("Checked by: ") + (on ? name : QString()));
    try {
        data::connection().call(
            QStringLiteral("Davrelon..Davre_UpdateClaimProcessor"),
            {patientPanel.txtPatInfo[0]->text().trimmed(), QStringLiteral("CF2"), user,
             name.trimmed(), QDate::currentDate(), user, on ? 1 : 2});
    } catch (const std::exception& e) {
        report(e);
        // Without the blocker, putting the tick back would fire toggled, run this handler again
        // and send a second call to the database.
        const QSignalBlocker quiet(chkChecker);
        chkChecker->setChecked(!on);
        chkChecker->setText(before);
    }
}

void frmEntryACR::chkNewbornCP_Click() {
    // Box 0 is essential care, box 1 the screening test and box 2 the hearing test. The filter
    // card number is emptied as its box closes, so no number stays behind for a test that isn't
    // ticked.
    const bool screening = chkNewbornCP[1]->isChecked();
    if (!screening)
        txtFilterCardNo->clear();
    txtFilterCardNo->setEnabled(screening);
    if (!enableHearingTest()) {
        for (QCheckBox* ear : chkNHST)
            ear->setChecked(false);
    }
    // A claim never stored keeps the nine essential newborn care items in step.
    if (!claimStored_) {
        // This runs for boxes 1 and 2 as well, so items ticked one by one go back to the state of
        // box 0 when any of the three changes. On a stored claim the items are left as they are.
        for (QCheckBox* item : chkEssentialNBCare)
            item->setChecked(chkNewbornCP[0]->isChecked());
    }
}

// The hearing test's registry card and ear boxes take input only while the test is ticked;
// true when it is.
bool frmEntryACR::enableHearingTest() {
    const bool hearing = chkNewbornCP[2]->isChecked();
    if (!hearing)
        txtNHSRegCardNo->clear();
    txtNHSRegCardNo->setEnabled(hearing);
    for (QCheckBox* ear : chkNHST)
        ear->setEnabled(hearing);
    return hearing;
}

// Keeps at most one result per ear, as radio buttons would, but still lets the clerk untick the
// last one.
void frmEntryACR::earClick(int box) {
    if (!chkNHST[box]->isChecked())
        return;
    // Whole-number division finds the first box of the ear: box 4 gives 4 / 3 = 1 and 1 * 3 = 3,
    // so boxes 3 and 5 are unticked. Their own toggled signals come back here and end at the check
    // above.
    const int first = box / 3 * 3;
    for (int i = first; i < first + 3; ++i) {
        if (i != box)
            chkNHST[i]->setChecked(false);
    }
}

// Keeps the hidden cmbPackageID on the row of the package shown, which works only while both lists
// hold their rows in the same order.
void frmEntryACR::cmbpackage_Change(int index) {
    QComboBox* names = cmbpackage[index];
    const QString text = names->currentText();
    // The current row wins if its text is still what the box shows, so of two rows with the same
    // name the chosen one is kept. Otherwise the typed text is searched for; no exact match gives
    // -1, which leaves cmbPackageID with nothing selected.
    const int position =
        names->currentIndex() >= 0 && names->itemText(names->currentIndex()) == text
            ? names->currentIndex()
            : names->findText(text, Qt::MatchExactly);
    cmbPackageID[index]->setCurrentIndex(position);
}

void frmEntryACR::cmbpackage_Click(int index) {
    try {
        const QString admitted = mdlMembers::GetAdmDate(IdNum());
        // Without a readable admission date the rule can't be applied, and fraCase stays as it
        // was. The same goes for admissions that are not after the benefits date.
        if (!ui::IsDate(admitted))
            return;
        const claims::RuleDates dates = claims::ruleDatesOf(state::settings());
        if (claims::ruleDaysOf(ui::CDate(admitted).date(), dates).afterBenefitsDate)
            patientPanel.fraCase->setEnabled(cmbPackageID[index]->currentText() ==
                                             QLatin1String("1"));
    } catch (const std::exception& e) {
        report(e);
    }
}

// Shows the category frame that goes with the membership type: fraTrans for SSS and GSIS,
// TransIndigent for Indigent, neither for other types. At a site that doesn't keep the category
// both frames are left alone.
void frmEntryACR::cmbType_Click() {
    if (!state::site().claimKeepsTransmittalCategory)
        return;
    const QString type = patientPanel.cmbType->currentText();
    const bool sss = type == QLatin1String("SSS");
    const bool gsis = type == QLatin1String("GSIS");
    if (sss || gsis) {
        memberTab.fraTrans->show();
        memberTab.fraTrans->setTitle(type + QStringLiteral(" - Transmittal Category"));
        TransIndigent->hide();
    } else if (type == QLatin1String("Indigent")) {
        clearOption(memberTab.optOptions[0]);
        clearOption(memberTab.optOptions[1]);
        memberTab.fraTrans->hide();
        TransIndigent->show();
    } else {
        memberTab.fraTrans->hide();
        TransIndigent->hide();
    }
    // The comparison is strict, so 1 October 2015 itself doesn't count as after. A GSIS admission
    // on that day reaches the last branch, which hides the frame shown above; on 2 October it
    // stays, with the third option reading Indigent. SSS doesn't depend on the date.
    const bool after = patientPanel.dtpAdm->date() > QDate(2015, 10, 1);
    if (sss)
        memberTab.optOptions[2]->setText(QStringLiteral("Self Employed"));
    else if (gsis && after)
        memberTab.optOptions[2]->setText(QStringLiteral("Indigent"));
    else
        memberTab.fraTrans->hide();
}

// Warns as the focus arrives, before another type is picked. Until blnLoaded is set, focus changes
// raise no message.
void frmEntryACR::cmbType_GotFocus() {
    if (blnLoaded && modTemp::HasTransmittalDate(IdNum().trimmed()))
        ui::MsgBox(QStringLiteral("You cannot make adjustment on Membership Type.") + kTransmitted);
}

// ---- Option buttons

void frmEntryACR::transmittalClick() {
    // Connected to clicked and not to toggled, so options ticked by code raise no message.
    if (modTemp::HasTransmittalDate(IdNum().trimmed()))
        ui::MsgBox(QStringLiteral("You cannot make adjustment on Transmittal Category.") +
                   kTransmitted);
}

void frmEntryACR::optTBDots_Click() {
    // Tests both phases and not the button that fired: moving from one phase to the other also
    // toggles the old one off, and the card number must survive that.
    if (optTBDots[0]->isChecked() || optTBDots[1]->isChecked()) {
        txtNTPCardNo->setEnabled(true);
        return;
    }
    // The cue is taken off here because cueNtpCard leaves it alone while no phase is ticked.
    txtNTPCardNo->clear();
    txtNTPCardNo->setEnabled(false);
    setRed(Label21, false);
}

void frmEntryACR::cueReferral() {
    // Either the accreditation code or the name is enough; Label20 turns red only when YES is
    // ticked and both are empty.
    setRed(Label20, optReferred[0]->isChecked() && !optReferred[1]->isChecked() &&
                        txtReferredIHCPAccreCode->text().isEmpty() &&
                        txtReferredHCIName->text().isEmpty());
    // Option 5 is Transferred/Referred. Each of the three boxes is judged by itself, and the
    // number beside it is the position of its caption in lblMember.
    const bool transferred = optDisposition[5]->isChecked();
    const std::pair<QLineEdit*, int> referral[] = {
        {txtReferringHCI, 4}, {txtReferringHCIAddress, 9}, {txtReferralReason, 10}};
    for (const auto& [box, label] : referral)
        setRed(lblMember[label], transferred && box->text().isEmpty());
}

void frmEntryACR::cueNtpCard() {
    if (optTBDots[0]->isChecked() || optTBDots[1]->isChecked())
        setRed(Label21, txtNTPCardNo->text().isEmpty());
}

// ---- Text fields

// True when the key is taken away from the box.
bool frmEntryACR::txtDays_KeyPress(int key, const QString& text) {
    if (isEnter(key)) {
        focusNextChild();
        return true;
    }
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Digits, backspace and delete (127) reach the box. Keys without text, such as the arrows,
    // have already passed above.
    if (c.isDigit() || c == QLatin1Char('\b') || c.unicode() == 127)
        return false;
    // One decimal point at most: with 2.5 in the box another point is taken away, with 25 it is
    // let through.
    if (c == QLatin1Char('.'))
        return patientPanel.txtDays->text().contains(QLatin1Char('.'));
    return true;
}

void frmEntryACR::txtMedCode_Change() {
    const QString code = memberTab.txtMedCode->text();
    setRed(memberTab.Frame1, code.isEmpty() || code == QLatin1String("NN"));
}

// ---- Member, employer and zip-code look-ups

void frmEntryACR::txtMemNumber_KeyPress() {
    // A look-up still running blocks a second one for the same box. The flag is lowered after the
    // catch, so a failed look-up doesn't shut out the next.
    if (memberLookup_)
        return;
    memberLookup_ = true;
    try {
        outside::ClaimMember& member = state::ensure(outside::components().objClaimRecord).Member();
        bool found = false;
        member.Load(memberTab.txtMemNumber->text(), &found);
        if (found) {
            showMember(member, true, false);
            memberTab.txtEmplrNumber->setFocus();
            blnEnterFromMember = true;
        } else {
            // For an unknown number the clerk goes on at the birth date. Boxes 0 to 4 are emptied
            // so that they don't show another member's data, unless the first relation option is
            // ticked.
            memberTab.dtpBday->setFocus();
            if (!patientPanel.optRel[0]->isChecked()) {
                for (int i = 0; i <= 4; ++i)
                    memberTab.txtMember[i]->clear();
            }
        }
    } catch (const std::exception& e) {
        report(e);
    }
    memberLookup_ = false;
}

void frmEntryACR::txtEmplrNumber_KeyPress() {
    try {
        outside::employerNumberEntered(
            {memberTab.txtEmplrNumber, memberTab.txtMember[5], memberTab.txtMember[6]});
    } catch (const std::exception& e) {
        report(e);
    }
    // Set even when the look-up failed. The next focus on txtMember[6] is then sent to
    // txtMember[5], see txtMember_GotFocus.
    blnEnterFromEmployer = true;
}

bool frmEntryACR::txtMember_KeyPress(int index, int key, const QString& text) {
    if (isEnter(key)) {
        if (index == 3) {
            outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
            // A known zip code fills in the province, an unknown one goes to cmdMemFindZip_Click.
            // Either way the focus ends on the employer number.
            if (!zips.FindZipCode(memberTab.txtMember[3]->text()))
                cmdMemFindZip_Click();
            else
                memberTab.txtMember[4]->setText(zips.Province());
            memberTab.txtEmplrNumber->setFocus();
            blnEnterFromMember = true;
            return true;
        }
        if (index == 6) {
            stMed->setCurrentIndex(1);
            return true;
        }
        return false;
    }
    if (index == 3 && !text.isEmpty())
        return !(text.at(0).isDigit() || text.at(0) == QLatin1Char('\b'));
    return false;
}

void frmEntryACR::txtMember_GotFocus(int index) {
    memberTab.txtMember[index]->selectAll();
    if (index != 6)
        return;
    // The detour works once: the flag is lowered below, so the next focus on box 6 stays there.
    if (blnEnterFromEmployer)
        memberTab.txtMember[5]->setFocus();
    blnEnterFromEmployer = false;
}

bool frmEntryACR::txtPatInfo_KeyPress(int index, int key) {
    if (!isEnter(key) || index != 5)
        return false;
    outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
    // After a hit the focus moves on; after a miss it is left to cmdFindZip_Click.
    if (!zips.FindZipCode(patientPanel.txtPatInfo[5]->text())) {
        cmdFindZip_Click();
    } else {
        patientPanel.txtPatInfo[6]->setText(zips.Province());
        focusNextChild();
    }
    return true;
}

void frmEntryACR::txtMedCode_KeyPress() {
    try {
        if (isExistsPHICTable(memberTab.txtMedCode->text()))
            cmdUpdateDavrelon_Click();
        else
            cmdHelp_Click();
    } catch (const std::exception& e) {
        report(e);
    }
}

// ---- Tab pages, keyboard flow and field cues

void frmEntryACR::stMed_Click() {
    const int tab = stMed->currentIndex();
    // Only the page in front is enabled, and on the fifth and sixth tabs none of the four is. This
    // must come before stMed_GotFocus, since a field on a disabled page reports itself as disabled
    // and would get no focus.
    for (int i = 0; i < 4; ++i)
        frmMain[i]->setEnabled(i == tab);
    stMed_GotFocus();
}

void frmEntryACR::stMed_GotFocus() {
    // The first call is used up without moving the focus, whether it comes from the tab bar or
    // from a page change.
    if (blnFirstTabFocus) {
        blnFirstTabFocus = false;
        return;
    }
    // The first field of tabs 0 to 3, when it takes input.
    const int tab = stMed->currentIndex();
    QWidget* const first[] = {memberTab.txtMemNumber, diagnosisTab.txtAdmDx, chargesTab.geCharges,
                              doctorsTab.geDoctors};
    if (tab < 0 || tab > 3 || !first[tab]->isEnabled())
        return;
    if (auto* grid = qobject_cast<outside::EntryGrid*>(first[tab]))
        grid->SetFocus();
    else
        first[tab]->setFocus();
}

// An outside-purchase total must read as a number; an empty box is stored as 0.
bool frmEntryACR::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event here; false lets the watched control handle it as well.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick) {
        auto* option = qobject_cast<QRadioButton*>(watched);
        if (option) {
            // The first click of the pair ticks the option and the double-click unticks it, which
            // gives the clerk a way to leave a group empty. Returning true keeps the button from
            // taking it as one more press.
            clearOption(option);
            if (option == optReferred[0] || option == optReferred[1]) {
                setRed(Label20, false);
                txtReferredIHCPAccreCode->clear();
                txtReferredHCIName->clear();
                txtReferredIHCPAccreCode->setEnabled(false);
                txtReferredHCIName->setEnabled(false);
            } else if (option == optTBDots[0] || option == optTBDots[1]) {
                optTBDots_Click();
            }
            return true;
        }
    }
    if (type == QEvent::MouseButtonPress && watched == TransIndigent) {
        transmittalClick();
        return false;
    }
    if (type == QEvent::FocusIn) {
        if (watched == patientPanel.cmbType) {
            cmbType_GotFocus();
        } else if (watched == stMed->tabBar()) {
            stMed_GotFocus();
        } else if (watched == memberTab.cmdEmployerList) {
            if (blnEnterFromMember)
                memberTab.txtEmplrNumber->setFocus();
        } else if (auto* option = qobject_cast<QRadioButton*>(watched);
                   option && patientPanel.optRel[0] == option && option->isChecked()) {
            // An option that is already ticked fires no toggled when the focus comes back to it,
            // so its handler is run from here.
            optRel_Click();
        } else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            const int member = static_cast<int>(
                std::find(memberTab.txtMember.begin(), memberTab.txtMember.end(), box) -
                memberTab.txtMember.begin());
            if (member < 9)
                txtMember_GotFocus(member);
            else
                box->selectAll();
        }
        return false;
    }
    if (type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only leaving by Tab, mouse or shortcut starts the look-up. setFocus gives another
        // reason, so the look-up isn't repeated when it moves the focus itself, nor does switching
        // to another window start one.
        const bool left = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                          reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        if (left && watched == memberTab.txtMemNumber)
            txtMemNumber_KeyPress();
        return false;
    }
    if (type != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    // Boxes whose Enter key looks up what was typed.
    const std::pair<QObject*, void (frmEntryACR::*)()> lookups[] = {
        {memberTab.txtMemNumber, &frmEntryACR::txtMemNumber_KeyPress},
        {memberTab.txtEmplrNumber, &frmEntryACR::txtEmplrNumber_KeyPress},
        {memberTab.txtMedCode, &frmEntryACR::txtMedCode_KeyPress}};
    // Enter is used up after the look-up; passed on, it could press the dialog's default button.
    // Other keys go to the box as usual.
    for (const auto& [box, lookUp] : lookups) {
        if (watched != box)
            continue;
        if (!isEnter(code))
            return false;
        (this->*lookUp)();
        return true;
    }
    if (watched == patientPanel.txtDays)
        return txtDays_KeyPress(code, key->text());
    if (watched == patientPanel.cmbType) {
        if (isEnter(code)) {
            focusNextChild();
            return true;
        }
        // Keys that carry text are taken away, so typing a letter can't change the membership
        // type; the arrow keys carry none and still move through the list.
        return !key->text().isEmpty();
    }
    if (watched == diagnosisTab.txtAdmDx) {
        if (!isEnter(code))
            return false;
        diagnosisTab.geDx->SetFocus();
        return true;
    }
    for (int i = 0; i < 9; ++i) {
        if (watched == memberTab.txtMember[i])
            return txtMember_KeyPress(i, code, key->text());
    }
    for (int i = 0; i < 11; ++i) {
        if (watched == patientPanel.txtPatInfo[i])
            return txtPatInfo_KeyPress(i, code);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace entry
