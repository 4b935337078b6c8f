/*
 * Handles key presses, focus changes and tab changes in the claim entry window. connectMemberKeys
 * stores the rules and installs the window as event filter; from then on eventFilter hands key
 * presses to memberKeyPress and arrivals of the caret to memberFocusIn. Enter in a look-up box
 * searches the shared claim or zip-code records and writes the result into the boxes. A true
 * result from the filter ends the key there, while false lets the box and then the window act on
 * it. The hop flags set by the look-ups last until memberFocusIn sees the matching arrival.
 */
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "entry/ClaimEntryWindow.h"
#include "outside/ClaimMember.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"

// The keys and the focus of the patient block and the member tab. An Enter that a box handles
// here (a look-up that moves the caret) is then also answered by the window, which moves on one
// control from wherever the caret is: the two hop flags turn that move back where the look-up
// meant the caret to stay.
namespace entry {

namespace {

bool keysOfEntryIsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A key that writes a character (not Enter, Backspace, Delete or a move).
bool keysOfEntryTypesCharacter(const QKeyEvent* key) {
    return !key->text().isEmpty() && key->text().at(0).isPrint();
}

}  // namespace

// The layout must be built before this runs, because the member boxes and stMed are used without a
// null check. A second call would connect stMed_Click again and run it twice for one tab change.
void ClaimEntryWindow::connectMemberKeys(const MemberKeyRules& rules) {
    memberKeyRules_ = rules;
    for (QLineEdit* box : patientPanel.txtPatInfo) {
        if (box != nullptr)
            box->installEventFilter(this);
    }
    for (QLineEdit* box : memberTab.txtMember)
        box->installEventFilter(this);
    for (QObject* watched : std::initializer_list<QObject*>{
             memberTab.txtMemNumber, memberTab.txtEmplrNumber, diagnosisTab.txtAdmDx,
             memberTab.txtMedCode, memberTab.cmdEmployerList, stMed->tabBar()})
        watched->installEventFilter(this);
    connect(stMed, &QTabWidget::currentChanged, this, &ClaimEntryWindow::stMed_Click);
    if (!rules.zipPlaceOnChange)
        return;
    connect(patientPanel.txtPatInfo[5], &QLineEdit::textChanged, this,
            [this] { showZipPlace(patientPanel.txtPatInfo[5], patientPanel.txtPatInfo[6]); });
    connect(memberTab.txtMember[3], &QLineEdit::textChanged, this,
            [this] { showZipPlace(memberTab.txtMember[3], memberTab.txtMember[4]); });
}

bool ClaimEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        memberKeyPress(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::FocusIn)
        memberFocusIn(watched);
    if (event->type() == QEvent::FocusOut && watched == memberTab.txtMemNumber &&
        memberTab.txtMemNumber->isModified()) {
        // Leaving a member number the clerk changed looks it up as Enter does, without moving
        // the caret; an unchanged number is not looked up again.
        txtMemNumber_Enter(false);
    }
    return QDialog::eventFilter(watched, event);
}

// True when the key is used up here.
bool ClaimEntryWindow::memberKeyPress(QObject* watched, QKeyEvent* key) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr)
        return false;
    // After the member number, employer number and member zip look-ups the result is false, so the
    // window still makes its own move. The branches that have already put the caret where it
    // belongs return true to prevent that move.
    if (keysOfEntryIsEnter(key)) {
        if (box == memberTab.txtMemNumber) {
            txtMemNumber_Enter(true);
        } else if (box == memberTab.txtEmplrNumber) {
            txtEmplrNumber_Enter();
        } else if (box == memberTab.txtMember[3]) {
            txtMemberZip_Enter();
        } else if (box == patientPanel.txtPatInfo[5]) {
            // Found or picked, the caret passes over the list button where the rules move on;
            // the window's own move after Enter follows.
            outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
            if (!zips.FindZipCode(patientPanel.txtPatInfo[5]->text())) {
                cmdFindZip_Click();
                return !memberKeyRules_.patientZipMovesOn;
            }
            patientPanel.txtPatInfo[6]->setText(zips.Province());
            if (memberKeyRules_.patientZipMovesOn)
                focusNextChild();
        } else if (box == memberTab.txtMember[6]) {
            // Changing the page runs stMed_Click, which enables the page's frame. The explicit
            // routing after it still places the caret when the page was already current or when
            // blnFirstTabFocus made stMed_Click skip its routing.
            stMed->setCurrentIndex(1);
            routeTabFocus(1);
            return true;
        } else if (box == diagnosisTab.txtAdmDx) {
            diagnosisTab.geDx->setFocus();
            return true;
        } else if (box == memberTab.txtMedCode && memberKeyRules_.medCodeEnterStores) {
            if (isExistsPHICTable(memberTab.txtMedCode->text()))
                cmdUpdateDavrelon_Click();
            else
                cmdHelp_Click();
            return true;
        }
        return false;
    }
    // Keys that write nothing, and keys in read-only boxes, keep their normal handling.
    if (!keysOfEntryTypesCharacter(key) || box->isReadOnly())
        return false;
    // The member's zip code takes typed digits; another printable character is used up here and
    // never reaches the box.
    if (box == memberTab.txtMember[3])
        return !key->text().at(0).isDigit();
    const bool upper = std::find(patientPanel.txtPatInfo.begin(), patientPanel.txtPatInfo.end(),
                                 box) != patientPanel.txtPatInfo.end() ||
                       std::find(memberTab.txtMember.begin(), memberTab.txtMember.end(), box) !=
                           memberTab.txtMember.end() ||
                       box == memberTab.txtMemNumber ||
                       (box == memberTab.txtEmplrNumber && memberKeyRules_.employerNumberUpperCase);
    // Digits and capitals equal their upper-case form and go to the box unchanged.
    if (!upper || key->text() == key->text().toUpper())
        return false;
    // A typed "b" is inserted as "B" in place of the selection. Returning true then keeps the box
    // from adding the original "b" as well.
    box->insert(key->text().toUpper());
    return true;
}

void ClaimEntryWindow::memberFocusIn(QObject* watched) {
    if (watched == memberTab.cmdEmployerList && blnToEmployerNumber) {
        blnToEmployerNumber = false;
        memberTab.txtEmplrNumber->setFocus();
        return;
    }
    if (watched == memberTab.txtMember[6] && blnToEmployerName) {
        blnToEmployerName = false;
        memberTab.txtMember[5]->setFocus();
        return;
    }
    // The tab bar's first focus after opening spends the flag and leaves the caret alone; later
    // ones send it to the current page's first entry.
    if (watched == stMed->tabBar()) {
        if (blnFirstTabFocus)
            blnFirstTabFocus = false;
        else
            routeTabFocus(stMed->currentIndex());
        return;
    }
    // The selection is queued so that it runs after the present event; a mouse click that gave the
    // focus would otherwise place the caret and undo it.
    if (auto* box = qobject_cast<QLineEdit*>(watched); box != nullptr && !box->isReadOnly())
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void ClaimEntryWindow::txtMemNumber_Enter(bool moveFocus) {
    // Cleared before the look-up, so the focus-out caused by moving the caret below does not start
    // a second one. After a failed look-up, leaving the box does not repeat it either.
    memberTab.txtMemNumber->setModified(false);
    outside::ClaimMember& member = state::ensure(outside::components().objClaimRecord).Member();
    bool found = false;
    try {
        member.Load(memberTab.txtMemNumber->text(), &found);
    } catch (const std::exception& e) {
        reportLookupFailure(e);
        return;
    }
    if (found) {
        showMember(member, true, false);
        if (moveFocus) {
            blnToEmployerNumber = true;
            memberTab.txtEmplrNumber->setFocus();
        }
        return;
    }
    // With optRel[0] (Self) checked, an unknown number leaves the member boxes as they are.
    if (!patientPanel.optRel[0]->isChecked()) {
        for (int i = 0; i <= 4; ++i)
            memberTab.txtMember[i]->clear();
    }
    if (moveFocus)
        memberTab.dtpBday->setFocus();
}

void ClaimEntryWindow::txtEmplrNumber_Enter() {
    // Set before the caret moves: the window's move after this Enter is turned back.
    blnToEmployerName = true;
    if (memberTab.txtEmplrNumber->text().isEmpty())
        return;
    outside::ClaimEmployer& employer =
        state::ensure(outside::components().objClaimRecord).Member().Employer();
    bool found = false;
    try {
        employer.Load(memberTab.txtEmplrNumber->text(), &found);
    } catch (const std::exception& e) {
        reportLookupFailure(e);
        return;
    }
    if (found) {
        memberTab.txtEmplrNumber->setText(employer.EmployerNumber());
        memberTab.txtMember[5]->setText(employer.Name());
        memberTab.txtMember[6]->setText(employer.Address());
        // With the flag set, this arrival at the address sends the caret back to the name and
        // spends the flag, so the window's next move is not turned back. When the employer is
        // unknown, the flag is still set as that move comes.
        memberTab.txtMember[6]->setFocus();
        return;
    }
    memberTab.txtMember[5]->clear();
    memberTab.txtMember[6]->clear();
    memberTab.txtMember[5]->setFocus();
}

void ClaimEntryWindow::txtMemberZip_Enter() {
    outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
    if (zips.FindZipCode(memberTab.txtMember[3]->text()))
        memberTab.txtMember[4]->setText(zips.Province());
    else
        cmdMemFindZip_Click();
    blnToEmployerNumber = true;
    memberTab.txtEmplrNumber->setFocus();
}

void ClaimEntryWindow::stMed_Click(int tab) {
    // The frames are switched before the routing, because a widget inside a disabled frame reports
    // itself disabled and routeTabFocus would pass it over.
    for (int i = 0; i < static_cast<int>(frmMain.size()); ++i) {
        if (frmMain[i] != nullptr)
            frmMain[i]->setEnabled(i == tab);
    }
    if (blnFirstTabFocus) {
        blnFirstTabFocus = false;
        return;
    }
    routeTabFocus(tab);
}

void ClaimEntryWindow::routeTabFocus(int tab) {
    QWidget* targets[] = {memberTab.txtMemNumber, diagnosisTab.txtAdmDx, chargesTab.geCharges,
                          doctorsTab.geDoctors};
    // A page number outside 0 to 3 or a disabled target leaves the caret where it is.
    if (tab >= 0 && tab < 4 && targets[tab]->isEnabled())
        targets[tab]->setFocus();
}

}  // namespace entry
