#pragma once

// The keys of the patient block and the member tab, as a clerk types them into an entry window
// that is shown and active: capitals, digits only in the member's zip code, the Enter look-ups
// of the member number, the employer number and the zip codes with the focus where each says,
// Enter in the employer's address and in the admission diagnosis, Enter moving on from the
// option buttons and the date and time pickers, and whole text selected on focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <functional>
#include <string>

#include "Scripted.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/controls/EntryGrid.h"

namespace testing_support {

inline QString memberKeysFocusName() {
    QWidget* f = QApplication::focusWidget();
    return f == nullptr ? QStringLiteral("(none)") : f->objectName();
}

// The focus is on `expected` (or inside it, for a composite control).
inline bool memberKeysFocusOn(QWidget* expected) {
    QWidget* f = QApplication::focusWidget();
    return f != nullptr && (f == expected || expected->isAncestorOf(f));
}

inline void memberKeysEnterIn(QWidget* box) {
    box->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Types each character as a key of its own (letters outside ASCII too).
inline void memberKeysType(QWidget* box, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// What a clerk types into a box (emptied first) and what the box then holds.
struct MemberKeysTyping {
    const char* box;
    const char* typed;
    const char* expected;
};

// Typing: capitals where the window writes them, the member's zip code digits only.
inline void checkMemberKeysTyping(entry::ClaimEntryWindow& w, bool employerNumberInCapitals) {
    const MemberKeysTyping cases[] = {
        {"txtPatInfo(2)", "dela cruz", "DELA CRUZ"},
        {"txtPatInfo(3)", "12 osmeña st.", "12 OSMEÑA ST."},
        {"txtPatInfo(5)", "6a", "6A"},
        {"txtMember(0)", "o'hara & co", "O'HARA & CO"},
        {"txtMember(7)", "juan", "JUAN"},
        {"txtMember(6)", "mandaue <city>", "MANDAUE <CITY>"},
        {"txtMember(3)", "6a0-b0 0", "6000"},
        {"txtMemNumber", "ab-12", "AB-12"},
        {"txtEmplrNumber", "emp-1", employerNumberInCapitals ? "EMP-1" : "emp-1"},
        {"txtAdmDx", "fever", "fever"},
    };
    for (const MemberKeysTyping& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = w.findChild<QLineEdit*>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr);
        // The tab that holds the box is shown (only its frame takes input).
        for (int tab = 0; tab < static_cast<int>(w.frmMain.size()); ++tab) {
            if (w.frmMain[tab]->isAncestorOf(box))
                w.stMed->setCurrentIndex(tab);
        }
        box->clear();
        box->setFocus();
        memberKeysType(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.expected);
    }
    // A read-only box takes nothing.
    if (w.patientPanel.txtPatInfo[0]->isReadOnly()) {
        const QString number = w.patientPanel.txtPatInfo[0]->text();
        QTest::keyClicks(w.patientPanel.txtPatInfo[0], "x");
        EXPECT_EQ(w.patientPanel.txtPatInfo[0]->text(), number);
    }
    // The whole text is selected when a box takes the focus.
    w.memberTab.txtMember[0]->setText("DELA CRUZ");
    w.memberTab.txtMember[7]->setFocus();
    w.memberTab.txtMember[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.memberTab.txtMember[0]->selectedText(), "DELA CRUZ");
}

// The member number's Enter and leaving the box; the member "19-0501-2345" and zip code 6000
// are on file, the employer "EMP-1" (ACME & SONS, Mandaue) too.
inline void checkMemberNumberLookUps(entry::ClaimEntryWindow& w) {
    w.stMed->setCurrentIndex(0);
    const auto fillMember = [&] {
        const char* texts[] = {"LAST",     "STREET",  "BRGY",  "1234",  "PLACE",
                               "EMPLOYER", "ADDRESS", "FIRST", "MIDDLE"};
        for (int i = 0; i < 9; ++i)
            w.memberTab.txtMember[i]->setText(QLatin1String(texts[i]));
        w.memberTab.txtEmplrNumber->setText("E-9");
    };
    // Not found, the patient a child of the member: name, address, zip code and place emptied;
    // first and middle names and the employer kept; the caret leaves the number.
    w.patientPanel.optRel[2]->setChecked(true);
    fillMember();
    w.memberTab.txtMemNumber->clear();
    w.memberTab.txtMemNumber->setFocus();
    QTest::keyClicks(w.memberTab.txtMemNumber, "000-1");
    QTest::keyClick(w.memberTab.txtMemNumber, Qt::Key_Return);
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(w.memberTab.txtMember[i]->text(), "") << i;
    EXPECT_EQ(w.memberTab.txtMember[7]->text(), "FIRST");
    EXPECT_EQ(w.memberTab.txtMember[8]->text(), "MIDDLE");
    EXPECT_EQ(w.memberTab.txtEmplrNumber->text(), "E-9");
    EXPECT_FALSE(memberKeysFocusOn(w.memberTab.txtMemNumber))
        << memberKeysFocusName().toStdString();
    // Not found, the patient the member: nothing emptied.
    w.patientPanel.optRel[0]->setChecked(true);
    fillMember();
    w.memberTab.txtMemNumber->setText("000-1");
    memberKeysEnterIn(w.memberTab.txtMemNumber);
    EXPECT_EQ(w.memberTab.txtMember[0]->text(), "LAST");
    EXPECT_EQ(w.memberTab.txtMember[4]->text(), "PLACE");
    // Found (typed with its dashes): member, place from the zip code, employer; the caret in the
    // employer number, past the employer list button.
    w.patientPanel.optRel[2]->setChecked(true);
    fillMember();
    w.memberTab.txtMemNumber->clear();
    w.memberTab.txtMemNumber->setFocus();
    QTest::keyClicks(w.memberTab.txtMemNumber, "19-0501-2345");
    QTest::keyClick(w.memberTab.txtMemNumber, Qt::Key_Return);
    EXPECT_EQ(w.memberTab.txtMember[0]->text(), "DELA CRUZ");
    EXPECT_EQ(w.memberTab.txtMember[7]->text(), "JUAN");
    EXPECT_EQ(w.memberTab.txtMember[1]->text(), "12 Osmeña St.");
    EXPECT_EQ(w.memberTab.txtMember[3]->text(), "6000");
    EXPECT_TRUE(w.memberTab.txtMember[4]->text().startsWith("Cebu"))
        << w.memberTab.txtMember[4]->text().toStdString();
    EXPECT_EQ(w.memberTab.dtpBday->date(), QDate(1970, 5, 1));
    EXPECT_TRUE(memberKeysFocusOn(w.memberTab.txtEmplrNumber))
        << memberKeysFocusName().toStdString();
    // The hop is spent: Tab from the employer number reaches its list button.
    QTest::keyClick(w.memberTab.txtEmplrNumber, Qt::Key_Tab);
    EXPECT_TRUE(memberKeysFocusOn(w.memberTab.cmdEmployerList))
        << memberKeysFocusName().toStdString();
    // Leaving an unchanged number looks nothing up: a member not on file keeps its boxes.
    fillMember();
    w.memberTab.txtMemNumber->setText("000-1");
    w.memberTab.txtMemNumber->setFocus();
    QTest::keyClick(w.memberTab.txtMemNumber, Qt::Key_Tab);
    EXPECT_EQ(w.memberTab.txtMember[0]->text(), "LAST");
    // Leaving a number the clerk changed looks it up, without moving the caret elsewhere.
    w.memberTab.txtMemNumber->setFocus();
    w.memberTab.txtMemNumber->selectAll();
    QTest::keyClicks(w.memberTab.txtMemNumber, "19-0501-2345");
    QTest::keyClick(w.memberTab.txtMemNumber, Qt::Key_Tab);
    EXPECT_EQ(w.memberTab.txtMember[0]->text(), "DELA CRUZ");
    EXPECT_TRUE(memberKeysFocusOn(w.memberTab.cmdMemberList))
        << memberKeysFocusName().toStdString();
}

// The employer number's and the zip codes' Enter, Enter in the employer's address and in the
// admission diagnosis.
inline void checkEmployerAndZipEnter(entry::ClaimEntryWindow& w) {
    w.stMed->setCurrentIndex(0);
    // Found: the three boxes filled, the caret in the address.
    w.memberTab.txtEmplrNumber->setText("EMP-1");
    memberKeysEnterIn(w.memberTab.txtEmplrNumber);
    EXPECT_EQ(w.memberTab.txtMember[5]->text(), "ACME & SONS");
    EXPECT_EQ(w.memberTab.txtMember[6]->text(), "Mandaue");
    EXPECT_TRUE(memberKeysFocusOn(w.memberTab.txtMember[6])) << memberKeysFocusName().toStdString();
    EXPECT_FALSE(w.blnToEmployerName);
    // Not found: name and address emptied, the caret in the name for a new employer.
    w.memberTab.txtEmplrNumber->setText("NOPE");
    memberKeysEnterIn(w.memberTab.txtEmplrNumber);
    EXPECT_EQ(w.memberTab.txtMember[5]->text(), "");
    EXPECT_EQ(w.memberTab.txtMember[6]->text(), "");
    EXPECT_TRUE(memberKeysFocusOn(w.memberTab.txtMember[5])) << memberKeysFocusName().toStdString();
    EXPECT_FALSE(w.blnToEmployerName);
    // An empty number looks nothing up but still sends the address's next focus to the name.
    w.memberTab.txtMember[5]->setText("KEPT");
    w.memberTab.txtEmplrNumber->clear();
    memberKeysEnterIn(w.memberTab.txtEmplrNumber);
    EXPECT_EQ(w.memberTab.txtMember[5]->text(), "KEPT");
    EXPECT_TRUE(w.blnToEmployerName);
    w.memberTab.txtMember[6]->setFocus();
    EXPECT_TRUE(memberKeysFocusOn(w.memberTab.txtMember[5])) << memberKeysFocusName().toStdString();
    EXPECT_FALSE(w.blnToEmployerName);
    // The member's zip code: a known code shows its place; the caret goes to the employer number.
    w.memberTab.txtMember[4]->clear();
    w.memberTab.txtMember[3]->setText("6000");
    memberKeysEnterIn(w.memberTab.txtMember[3]);
    EXPECT_TRUE(w.memberTab.txtMember[4]->text().startsWith("Cebu"))
        << w.memberTab.txtMember[4]->text().toStdString();
    EXPECT_TRUE(memberKeysFocusOn(w.memberTab.txtEmplrNumber))
        << memberKeysFocusName().toStdString();
    // The patient's zip code: a known code shows its place and moves on.
    w.patientPanel.txtPatInfo[6]->clear();
    w.patientPanel.txtPatInfo[5]->setText("6000");
    memberKeysEnterIn(w.patientPanel.txtPatInfo[5]);
    EXPECT_TRUE(w.patientPanel.txtPatInfo[6]->text().startsWith("Cebu"))
        << w.patientPanel.txtPatInfo[6]->text().toStdString();
    EXPECT_FALSE(memberKeysFocusOn(w.patientPanel.txtPatInfo[5]))
        << memberKeysFocusName().toStdString();
    // Enter in the employer's address: the diagnosis tab, the caret in the admission diagnosis.
    memberKeysEnterIn(w.memberTab.txtMember[6]);
    EXPECT_EQ(w.stMed->currentIndex(), 1);
    EXPECT_TRUE(memberKeysFocusOn(w.diagnosisTab.txtAdmDx)) << memberKeysFocusName().toStdString();
    // Enter in the admission diagnosis: the diagnosis grid.
    memberKeysEnterIn(w.diagnosisTab.txtAdmDx);
    EXPECT_TRUE(memberKeysFocusOn(w.diagnosisTab.geDx)) << memberKeysFocusName().toStdString();
}

// Enter on each option button and date or time picker that takes input moves the caret on.
inline void checkEnterMovesOn(entry::ClaimEntryWindow& w) {
    w.stMed->setCurrentIndex(0);
    QWidget* const controls[] = {w.patientPanel.optCase[0], w.patientPanel.optCondition[1],
                                 w.patientPanel.optRel[1],  w.patientPanel.optPTBYes,
                                 w.patientPanel.optPTBNo,   w.patientPanel.dtpAdm,
                                 w.patientPanel.dtpDcr,     w.patientPanel.dpAdmTime,
                                 w.patientPanel.dpDcrTime,  w.patientPanel.optPatMale};
    int checked = 0;
    for (QWidget* c : controls) {
        if (!c->isEnabled() || !c->isVisibleTo(&w))
            continue;
        SCOPED_TRACE(c->objectName().toStdString());
        ++checked;
        c->setFocus();
        ASSERT_TRUE(memberKeysFocusOn(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(memberKeysFocusOn(c)) << memberKeysFocusName().toStdString();
        EXPECT_TRUE(w.isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_GE(checked, 7);
}

// A pick list's answer: the row of the code chosen with OK, or for "" the list closed with
// Cancel.
inline std::function<int(QDialog&)> memberKeysPickAnswer(const QString& code) {
    return [code](QDialog& d) {
        if (code.isEmpty()) {
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            return d.result();
        }
        auto* list = child<QTableWidget>(d, "lstItems");
        for (int r = 0; r < list->rowCount(); ++r) {
            if (list->item(r, 0)->text() == code)
                list->setCurrentCell(r, 0);
        }
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        return d.result();
    };
}

// The patient's zip code and its list button ("..."), the records knowing 6000 and 1000: a
// code picked from the list that the records know leaves the caret past the button where the
// window moves on (`movesOn`), else on the button; a list left without a choice changes
// nothing. Where the window moves on, Enter in a known code passes over the button too, and
// Enter in an unknown code opens the list: a pick passes over the button, none stops on it.
// `nextPick` scripts the list's next answer ("" for none).
inline void checkPatientZipPick(entry::ClaimEntryWindow& w, bool movesOn,
                                const std::function<void(const char*)>& nextPick) {
    w.stMed->setCurrentIndex(0);
    // Where Tab from the button goes.
    w.patientPanel.cmdFindZip->setFocus();
    QTest::keyClick(w.patientPanel.cmdFindZip, Qt::Key_Tab);
    QWidget* past = w.focusWidget();
    ASSERT_NE(past, w.patientPanel.cmdFindZip);
    const auto focusName = [&w] {
        return w.focusWidget() ? w.focusWidget()->objectName().toStdString() : std::string();
    };
    // The button, a code picked.
    w.patientPanel.txtPatInfo[5]->setText("1");
    w.patientPanel.cmdFindZip->setFocus();
    nextPick("1000");
    QTest::mouseClick(w.patientPanel.cmdFindZip, Qt::LeftButton);
    EXPECT_EQ(w.patientPanel.txtPatInfo[5]->text(), "1000");
    EXPECT_TRUE(w.patientPanel.txtPatInfo[6]->text().startsWith("Manila"))
        << w.patientPanel.txtPatInfo[6]->text().toStdString();
    EXPECT_EQ(w.focusWidget(), movesOn ? past : w.patientPanel.cmdFindZip) << focusName();
    // The button, no choice.
    w.patientPanel.cmdFindZip->setFocus();
    nextPick("");
    QTest::mouseClick(w.patientPanel.cmdFindZip, Qt::LeftButton);
    EXPECT_EQ(w.patientPanel.txtPatInfo[5]->text(), "1000");
    EXPECT_EQ(w.focusWidget(), w.patientPanel.cmdFindZip) << focusName();
    if (!movesOn)
        return;
    // Enter in a known code.
    w.patientPanel.txtPatInfo[5]->setText("6000");
    w.patientPanel.txtPatInfo[5]->setFocus();
    QTest::keyClick(w.patientPanel.txtPatInfo[5], Qt::Key_Return);
    EXPECT_TRUE(w.patientPanel.txtPatInfo[6]->text().startsWith("Cebu"))
        << w.patientPanel.txtPatInfo[6]->text().toStdString();
    EXPECT_EQ(w.focusWidget(), past) << focusName();
    // Enter in an unknown code, then a pick from the list it opens with.
    w.patientPanel.txtPatInfo[5]->setText("10");
    w.patientPanel.txtPatInfo[5]->setFocus();
    nextPick("1000");
    QTest::keyClick(w.patientPanel.txtPatInfo[5], Qt::Key_Return);
    EXPECT_EQ(w.patientPanel.txtPatInfo[5]->text(), "1000");
    EXPECT_EQ(w.focusWidget(), past) << focusName();
    // Enter in an unknown code, no choice: on to the button only.
    w.patientPanel.txtPatInfo[5]->setText("99");
    w.patientPanel.txtPatInfo[5]->setFocus();
    nextPick("");
    QTest::keyClick(w.patientPanel.txtPatInfo[5], Qt::Key_Return);
    EXPECT_EQ(w.patientPanel.txtPatInfo[5]->text(), "99");
    EXPECT_EQ(w.focusWidget(), w.patientPanel.cmdFindZip) << focusName();
}

}  // namespace testing_support
