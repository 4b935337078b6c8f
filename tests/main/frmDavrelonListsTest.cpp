// The patient lists of the main window: search, filters, headers of empty lists, row colours,
// the selection and the therapy boxes it loads.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include "ListWindowFixture.h"
#include "Scripted.h"
#include "data/Changes.h"
#include "data/RecordSet.h"
#include "main/frmDavrelon_colours.h"
#include "state/RightFlags.h"

using mainwin::frmDavrelon;
using testing_support::ListWindowTest;
using testing_support::ScriptedMessages;
using testing_support::WindowRecorder;
namespace lists = testing_support::lists;

namespace {

using ListsTest = ListWindowTest;

// A text of digits gets a B before the lookup, since out-patient numbers are stored as 12345B. A
// text with a letter in it is looked up unchanged, as a name or a number. The three cases run in
// one window, each search replacing the list of the one before.
TEST_F(ListsTest, OutPatientNumbersGetTheirBAndOtherTextsGoAsTyped) {
    lists::person(db(), "H1", "SMITH", "JOHN");
    lists::person(db(), "H2", "CRUZ", "ANA");
    lists::outPatient(db(), "12345B", "H2", now());
    lists::outPatient(db(), "123AB", "H2", now());
    lists::outPatient(db(), "777B", "H1", now());
    frmDavrelon& w = window();
    struct Case {
        QString typed;
        QStringList found;
    };
    // Traced: 12345 becomes 12345B and is found; SMITH matches the name of H1, who owns 777B; 123A
    // stays 123A. The stored 123AB must not come up for it, so a number has to match whole. The
    // list {""} is what columnOf gives for the blank row of an empty list.
    for (const Case& c : {Case{"12345", {"12345B"}}, Case{"SMITH", {"777B"}},
                          Case{"123A", {""}} /* no B added: nothing found */}) {
        search(1, c.typed);
        EXPECT_EQ(columnOf(1, 1), c.found) << c.typed.toStdString();
    }
    // The last case found nothing, so these lines read an empty list: its blank row yields an
    // empty number, and the titles are still in row 0.
    EXPECT_EQ(w.GetIDNUM(), "");
    EXPECT_EQ(list(1)->Rows(), 2) << "header and one blank row";
    EXPECT_EQ(list(1)->TextMatrix(0, 0).trimmed(), "Patient Name");
    EXPECT_EQ(list(1)->TextMatrix(0, 1).trimmed(), "OPD Number");
}

// With no patient stored, each list still gets its titles and one blank row. The titles are
// indexed by tab, so their order here must follow the tabs.
TEST_F(ListsTest, EmptyListsShowTheirHeaders) {
    frmDavrelon& w = window();
    const QList<QStringList> headers{
        {"Patient Name", "Admitted", "Discharged", "Account #", "Admission #"},
        {"Patient Name", "OPD Number", "Account Number", "Birth Date"},
        {"Patient Name", "Birth Date", "Hospital Number", "Admission Number"},
        {"Patient Name", "Admission #", "Account #", "Discharged", "Computed by"},
        {"Patient Name", "Member Number", "Admitted", "Discharged", "Admission #", "Transmittal",
         "Refiled"},
    };
    for (int tab = 0; tab < 5; ++tab) {
        // GetIDNUM takes no tab number, so the tab is brought to the front before its list is
        // loaded and asked for a selection.
        w.ssTabMed()->setCurrentIndex(tab);
        w.LoadLists(tab);
        QStringList titles;
        for (int c = 0; c < list(tab)->Cols(); ++c) {
            titles << list(tab)->TextMatrix(0, c).trimmed();
        }
        EXPECT_EQ(titles, headers[tab]) << tab;
        // Two rows are the titles and one blank row; the grid never shrinks to the titles alone
        // here, which keeps a row 1 to stand on.
        EXPECT_EQ(list(tab)->Rows(), 2) << tab;
        EXPECT_EQ(list(tab)->FixedCols(), 0) << tab;
        EXPECT_EQ(w.GetIDNUM(), "") << tab;
        EXPECT_EQ(w.statusPanelText(1), "") << tab;
    }
    QStringList sub;
    // List 5 has no tab of its own. It holds the confinements of the patient chosen in list 2, so
    // it is read after the loop over the five tabs.
    for (int c = 0; c < list(5)->Cols(); ++c) {
        sub << list(5)->TextMatrix(0, c).trimmed();
    }
    EXPECT_EQ(sub,
              QStringList({"Patient Name", "Discharged", "Account Number", "Admission Number"}));
}

TEST_F(ListsTest, ComputedAndPostedSearchesReachTheirProcedures) {
    for (const char* h : {"H1", "H2", "H3"}) {
        lists::person(db(), h, QStringLiteral("SANTOS"), QLatin1String(h));
    }
    lists::inPatient(db(), "1234", "H1", daysAgo(40), daysAgo(35));
    // The computation is 30 days old and belongs to 1234 alone. The claims further down exist for
    // both numbers, which is why the posted list can show two rows.
    lists::computed(db(), "1234", "H1", daysAgo(30));
    // The fixture's types by code: SSS (1), GSIS (2), OWWA (3).
    lists::claim(db(), "1234", "H1", "SANTOS", "H1", "1", daysAgo(4), daysAgo(2));
    lists::claim(db(), "2222", "H2", "SANTOS", "H2", "2", daysAgo(4), daysAgo(3));
    frmDavrelon& w = window();
    // The recent filter is turned off so that the age of the computation cannot decide whether the
    // row is found.
    find<QCheckBox>("chkRecent")->setChecked(false);
    // Blanks are typed before the number on purpose: they have to be dropped before the lookup, or
    // 1234 would not match.
    search(3, "  1234");
    EXPECT_EQ(columnOf(3, 1), QStringList({"1234"})) << "by number, blanks and all";
    // Column 6 carries the word from which the row colour is read, so it must stay in the grid; a
    // width of 0 keeps it out of sight.
    EXPECT_EQ(list(3)->ColWidth(6), 0) << "the marker column is hidden";

    // An empty text sets no limit, and the type box still stands at its first entry, so the SSS
    // and the GSIS claim both come.
    search(4, "");
    EXPECT_EQ(columnOf(4, 4), QStringList({"1234", "2222"})) << "ALL: every type";
    w.ssTabMed()->setCurrentIndex(4);
    // Entry 0 is ALL, so the position in the box equals the type code: entry 2 is code 2, GSIS.
    // The assertion stops the test if the entries are ordered otherwise, before the result could
    // mislead.
    w.cmbType()->setCurrentIndex(2);
    ASSERT_EQ(w.cmbType()->currentText(), "GSIS");
    // The text is still empty, so the type alone narrows the list: 2222 was stored with code 2,
    // 1234 with code 1.
    QTest::keyClick(w.txtSearch(4), Qt::Key_Return);
    EXPECT_EQ(columnOf(4, 4), QStringList({"2222"})) << "the second type";
    EXPECT_FALSE(w.cmdSearch(4)->isEnabled()) << "until the text or a filter changes";
}

TEST_F(ListsTest, SearchBoxesTypeUpperCaseBlankForApostropheAndSearchOnEnter) {
    lists::person(db(), "H1", "O BRIEN", "KATE");
    lists::inPatient(db(), "501", "H1", daysAgo(2));
    frmDavrelon& w = window();
    w.ssTabMed()->setCurrentIndex(0);
    // The box changes each key as it is typed: letters go to upper case and the apostrophe becomes
    // a blank, as in the stored name O BRIEN. The signs & and < pass unchanged.
    QTest::keyClicks(w.txtSearch(0), "o'bri&<");
    // The ñ is sent with its own key code and text, to show that letters outside the English
    // alphabet are raised to upper case as well.
    QTest::sendKeyEvent(QTest::Click, w.txtSearch(0), Qt::Key_Ntilde, QStringLiteral("ñ"),
                        Qt::NoModifier);
    EXPECT_EQ(w.txtSearch(0)->text(), "O BRI&<Ñ");
    EXPECT_TRUE(w.cmdSearch(0)->isEnabled()) << "a change enables the search button";
    QTest::keyClick(w.txtSearch(0), Qt::Key_Return);
    // No name begins with O BRI&<Ñ. The search must end with the one blank row and not with an
    // error over the signs in the text.
    EXPECT_EQ(columnOf(0, 4), QStringList({""})) << "nothing found, nothing failed";
    w.txtSearch(0)->clear();
    // Typed o'b turns into O B, the beginning of O BRIEN, so the start of a name is enough to find
    // 501.
    QTest::keyClicks(w.txtSearch(0), "o'b");
    QTest::keyClick(w.txtSearch(0), Qt::Key_Return);
    EXPECT_EQ(columnOf(0, 4), QStringList({"501"}));
    // After a search the first data row is the current one; row 0 holds the titles.
    EXPECT_EQ(list(0)->Row(), 1);
}

TEST_F(ListsTest, FiltersEnableTheirTabsSearchButtonOrReloadWithAutoSearch) {
    frmDavrelon& w = window();
    // The filters are clicked with the mouse, so the window has to be shown first.
    showActive();
    w.ssTabMed()->setCurrentIndex(1);
    // All five search buttons are switched off beforehand, so that a button found enabled
    // afterwards can owe it to the click alone.
    for (int i = 0; i < 5; ++i) {
        w.cmdSearch(i)->setEnabled(false);
    }
    // The (0) in optMale(0) is not the tab number: this option belongs to tab 1, and button 1 is
    // the one it enables.
    QTest::mouseClick(find<QRadioButton>("optMale(0)"), Qt::LeftButton);
    EXPECT_TRUE(w.cmdSearch(1)->isEnabled());
    for (int i : {0, 2, 3, 4}) {
        EXPECT_FALSE(w.cmdSearch(i)->isEnabled()) << i;
    }
    // The options are read back as numbers from 1, not from 0: male gives 2, the registration
    // option starts at 1 and goes to 2 with optPast.
    EXPECT_EQ(w.optSex(0), 2);
    EXPECT_EQ(w.optRegistration(), 1);
    QTest::mouseClick(find<QRadioButton>("optPast"), Qt::LeftButton);
    EXPECT_EQ(w.optRegistration(), 2);
    w.ssTabMed()->setCurrentIndex(4);
    QTest::mouseClick(find<QRadioButton>("optPT(2)"), Qt::LeftButton);
    // The control's index is 2 and the value read is 3, one higher.
    EXPECT_EQ(w.optPatientType(), 3);
    EXPECT_TRUE(w.cmdSearch(4)->isEnabled());

    // With Auto Search a filter reloads the list at once.
    lists::person(db(), "H1", "LOPEZ", "MARIA", "F");
    lists::outPatient(db(), "900B", "H1", daysAgo(3));
    // From here on neither Enter nor the search button is used. Clicking the female option must
    // fill the list by itself: LOPEZ is stored as F. The optPast choice made above still holds,
    // and her registration of three days ago falls under it.
    w.menuItem("mnuAutoSearch")->trigger();
    ASSERT_TRUE(w.autoSearch());
    w.ssTabMed()->setCurrentIndex(1);
    QTest::mouseClick(find<QRadioButton>("optFemale(0)"), Qt::LeftButton);
    EXPECT_EQ(columnOf(1, 1), QStringList({"900B"}));
}

TEST_F(ListsTest, TabChangeClearsTheTherapyBoxesWithoutWritingAndMovesTheFocusFromTheSecond) {
    lists::person(db(), "H1", "REYES", "ROSA", "F");
    // The last argument is the stored chemo mark, 1, which the box has to show once the row is
    // selected.
    lists::inPatient(db(), "801", "H1", daysAgo(2), QVariant(), "A-801", 1);
    // The chemo right alone is given. Selecting a row then opens that box, while the hemo box
    // stays closed for want of its right.
    state::rightFlags().blnAllowTagChemo = true;
    frmDavrelon& w = window();
    showActive();
    EXPECT_FALSE(w.chkChemo()->isEnabled()) << "no row selected yet";
    search(0, "REYES");
    clickRow(0, 1);
    EXPECT_EQ(w.strSelectedIdNum, "801");
    EXPECT_TRUE(w.chkChemo()->isEnabled());
    EXPECT_TRUE(w.chkChemo()->isChecked()) << "the stored mark, shown";
    EXPECT_FALSE(w.chkHemo()->isEnabled()) << "no right";
    // Loading the mark changes the box just as a user's click would, so the table is read back to
    // prove that showing the row did not alter it.
    EXPECT_EQ(db().scalar("SELECT IsChemo FROM Patient_Data.tbPatient WHERE IDNum = '801'").toInt(),
              1);

    // The chosen row is left behind, so its mark must leave the box too. If that went the way of a
    // user's click, it would store 0 over the patient's 1.
    w.ssTabMed()->setCurrentIndex(3);
    EXPECT_FALSE(w.chkChemo()->isChecked());
    EXPECT_EQ(db().scalar("SELECT IsChemo FROM Patient_Data.tbPatient WHERE IDNum = '801'").toInt(),
              1)
        << "clearing the boxes writes nothing";
}

TEST_F(ListsTest, TheFirstTabChangeLeavesTheFocusTheSecondMovesItToTheSearchBox) {
    frmDavrelon& w = window();
    showActive();
    // The focus starts on a button that is no search box, so that any move made by a tab change
    // shows.
    w.cmdNoticeToPhilhealth()->setFocus();
    // Qt names no focus widget while the application has no active window, so this is checked
    // before the tab changes are judged.
    ASSERT_EQ(QApplication::focusWidget(), w.cmdNoticeToPhilhealth());
    w.ssTabMed()->setCurrentIndex(1);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdNoticeToPhilhealth());
    // The second change moves the focus, and to the box of the tab just entered, not to the one
    // left.
    w.ssTabMed()->setCurrentIndex(2);
    EXPECT_EQ(QApplication::focusWidget(), w.txtSearch(2));
}

TEST_F(ListsTest, DischargeTabSelectsAConfinementOfTheChosenPatient) {
    lists::person(db(), "H7", "TAN", "LEO");
    lists::inPatient(db(), "710", "H7", daysAgo(30), daysAgo(25), "A-710");
    lists::inPatient(db(), "720", "H7", daysAgo(5), daysAgo(2), "A-720");
    frmDavrelon& w = window();
    showActive();
    // One search fills two lists: list 2 with the patient and list 5 with the stays of that
    // patient.
    search(2, "TAN");
    EXPECT_EQ(columnOf(2, 2), QStringList({"H7"}));
    EXPECT_EQ(columnOf(5, 3), QStringList({"720", "710"})) << "latest first";
    // On this tab the number comes from list 5, where the latest stay is in row 1. List 2 stands
    // for a person, and H7 has two stays.
    EXPECT_EQ(w.GetIDNUM(), "720");
    // Row 2 of the confinements is 710. The patient in list 2 stays chosen, so the hospital number
    // is still H7 while the selected number changes.
    clickRow(5, 2);
    EXPECT_EQ(w.GetIDNUM(), "710") << "from the confinement list, not the patient list";
    EXPECT_EQ(w.strSelectedIdNum, "710");
    EXPECT_EQ(w.GetSelectedHospNum(), "H7");
}

TEST_F(ListsTest, RowColoursFollowTheClaimsState) {
    lists::person(db(), "H1", "ABAD", "ANA");
    lists::person(db(), "H2", "BACA", "BEN");
    lists::inPatient(db(), "11", "H1", daysAgo(3));
    lists::inPatient(db(), "12", "H2", daysAgo(3));
    // Number 11 gets a Form 1 record and 12 does not, so two otherwise like rows must differ in
    // colour.
    db().execute("INSERT INTO Davrelon.tbMedForm1 (IDNum) VALUES ('11')");
    frmDavrelon& w = window();
    search(0, "");
    ASSERT_EQ(columnOf(0, 4), QStringList({"11", "12"}));
    EXPECT_EQ(list(0)->cellBackColor(1, 0), mainwin::kColourForm1);
    // Columns 0 and 4 are the two ends of the row, so the colour has to run across it. The 0
    // expected of the other row means no colour set.
    EXPECT_EQ(list(0)->cellBackColor(1, 4), mainwin::kColourForm1);
    EXPECT_EQ(list(0)->cellBackColor(2, 0), 0u);
    // Colouring the rows must leave the first data row current, as it is after a plain search.
    EXPECT_EQ(list(0)->Row(), 1);

    // Computed claims: tagged and filed, filed, verified Claim Form 4, verified and filed,
    // the credit-memo marker, nothing.
    struct Claim {
        const char* id;
        // Becomes a date in TransDate, or NULL when false.
        bool transmitted;
        bool filed;
        // The Status stored for Claim Form 4; 0 means that no record is inserted at all.
        int cf4;
        bool creditMemo;
        quint32 colour;
        // True asks for black text; with false the text colour is not compared.
        bool black;
    };
    // Where states meet, the order decides. 21 is both transmitted and filed and shows as tagged.
    // 24 is filed with status 2: filed gives the background, Claim Form 4 still gives the black
    // text. Status 1 alone colours 23, and status 3 leaves 26 without colour.
    const Claim claims[] = {
        {"21", true, true, 0, false, mainwin::kColourTagged, false},
        {"22", false, true, 0, false, mainwin::kColourFiled, false},
        {"23", false, false, 1, false, mainwin::kColourCF4Verified, true},
        {"24", false, true, 2, false, mainwin::kColourFiled, true},
        {"25", false, false, 0, true, mainwin::kColourMarker, false},
        {"26", false, false, 3, false, 0u, false},
    };
    for (const Claim& c : claims) {
        const QString id = QLatin1String(c.id);
        const QString hosp = QStringLiteral("HC") + id;
        lists::person(db(), hosp, QStringLiteral("ZULU") + id, QStringLiteral("X"));
        lists::inPatient(db(), id, hosp, daysAgo(9), daysAgo(4));
        lists::claim(db(), id, hosp, QStringLiteral("ZULU") + id, "X", "1", daysAgo(9), daysAgo(4));
        lists::computed(db(), id, hosp, daysAgo(1));
        db().execute("UPDATE Davrelon.tbMedPatient SET TransDate = ?, isFiled = ? WHERE IDNum = ?",
                     {c.transmitted ? QVariant(daysAgo(1)) : QVariant(), c.filed ? 1 : 0, id});
        if (c.cf4 != 0) {
            db().execute("INSERT INTO Davrelon.tbMedCF4 (IDNum, Status) VALUES (?, ?)",
                         {id, c.cf4});
        }
        if (c.creditMemo) {
            db().execute("INSERT INTO Davrelon.tbMedCM (IdNum, CMNumber) VALUES (?, 'CM')", {id});
        }
    }
    find<QCheckBox>("chkRecent")->setChecked(false);
    search(3, "ZULU");
    // Six claims and the row of titles.
    ASSERT_EQ(list(3)->Rows(), 7);
    for (const Claim& c : claims) {
        // The row is looked up by its number, so the check does not depend on the order in which
        // the list sorts the claims.
        const int row = rowOf(3, 1, QLatin1String(c.id));
        for (int col : {0, 3, 6}) {
            EXPECT_EQ(list(3)->cellBackColor(row, col), c.colour) << c.id << " col " << col;
        }
        if (c.black) {
            EXPECT_EQ(list(3)->cellForeColor(row, 2), mainwin::kTextBlack) << c.id;
        }
    }
    EXPECT_EQ(list(3)->Row(), 1);

    // The posted list: tagged and filed only.
    search(4, "ZULU");
    EXPECT_EQ(list(4)->cellBackColor(rowOf(4, 4, "21"), 1), mainwin::kColourTagged);
    EXPECT_EQ(list(4)->cellBackColor(rowOf(4, 4, "22"), 1), mainwin::kColourFiled);
    EXPECT_EQ(list(4)->cellBackColor(rowOf(4, 4, "23"), 1), 0u) << "Claim Form 4 is not shown here";
    EXPECT_EQ(w.statusPanelText(1), "");
}

TEST_F(ListsTest, TheMarkerIsTheExactWordTrue) {
    // The colours are worked out from the records alone, without grid or search. The seventh
    // column, CM, is the one that decides here, and the comparison minds upper and lower case.
    data::RecordSet source({"Patient Name", "Admission #", "Account #", "Discharged", "Computed by",
                            "Hospital #", "CM"});
    source.addRow({"A", "91", "", "", "", "", "True"});
    source.addRow({"B", "92", "", "", "", "", "true"});
    source.addRow({"C", "93", "", "", "", "", "False"});
    const mainwin::RowColours colours = mainwin::readRowColours(3, source);
    // The keys are grid rows, not record positions: the first record added is row 1, because row 0
    // holds the titles.
    EXPECT_EQ(colours.value(1).background, mainwin::kColourMarker);
    EXPECT_EQ(colours.value(2).background, 0u);
    EXPECT_EQ(colours.value(3).background, 0u);
}

TEST_F(ListsTest, GetPTBReadsTheComputationsMark) {
    // A computation stored without a mark reads as Y, one with N as N, and a number without any
    // computation gives an empty text, so a caller can tell the three apart.
    lists::computed(db(), "1", "H1", now(), QVariant());
    lists::computed(db(), "2", "H2", now(), "N");
    EXPECT_EQ(frmDavrelon::GetPTB("1"), "Y");
    EXPECT_EQ(frmDavrelon::GetPTB("2"), "N");
    EXPECT_EQ(frmDavrelon::GetPTB("3"), "");
}

TEST_F(ListsTest, AFailingSourceSaysWhyAndLeavesTheListAsItWas) {
    lists::person(db(), "H1", "ABAD", "ANA");
    lists::inPatient(db(), "11", "H1", daysAgo(3));
    frmDavrelon& w = window();
    search(0, "");
    ASSERT_EQ(columnOf(0, 4), QStringList({"11"}));
    // The in-patient search needs this table for the Form 1 colour, so dropping it makes the next
    // search fail after one that worked.
    db().execute("DROP TABLE Davrelon.tbMedForm1");
    // Stands in for the message box, which would otherwise wait for a user.
    ScriptedMessages messages;
    QTest::keyClick(w.txtSearch(0), Qt::Key_Return);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("ERROR : ")) << messages.last().text.toStdString();
    // The old row is still there, so the grid is not emptied before the new records have been
    // read.
    EXPECT_EQ(columnOf(0, 4), QStringList({"11"}));
    EXPECT_EQ(w.statusPanelText(1), "");
    // A wait cursor left set after the failure would cover the whole application, so it has to be
    // taken back on this path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ListsTest, DoubleClickOnAPostedDirectFilerAsksAndDeletesIt) {
    // Two claims of one name, told apart by the D at the end of the number: optPT(0) lists 901 and
    // optPT(2) lists 900D.
    lists::claim(db(), "900D", "H9", "DIZON", "DAN", "1", daysAgo(3), daysAgo(2));
    lists::claim(db(), "901", "H9", "DIZON", "DAN", "1", daysAgo(3), daysAgo(2));
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn({"frmPatientAccount"});
    w.ssTabMed()->setCurrentIndex(4);
    QTest::mouseClick(find<QRadioButton>("optPT(0)"), Qt::LeftButton);
    search(4, "DIZON");
    ASSERT_EQ(columnOf(4, 4), QStringList({"901"}));
    // The option changed after the list was loaded: an in-patient claim is never deleted.
    QTest::mouseClick(find<QRadioButton>("optPT(2)"), Qt::LeftButton);
    ScriptedMessages messages;
    // The option now fits direct filers, but the row is still 901. The number in the row has to be
    // weighed as well, so no question may appear.
    doubleClickRow(4, 1);
    EXPECT_EQ(messages.count(), 0);

    search(4, "DIZON");
    ASSERT_EQ(columnOf(4, 4), QStringList({"900D"}));
    // The answer is laid down before the double click that asks. After No both claims must still
    // be stored.
    messages.answer(ui::vbNo);
    doubleClickRow(4, 1);
    EXPECT_EQ(messages.last().text, "Are you sure you want to delete this record?");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient").toInt(), 2);
    messages.answer(ui::vbYes);
    doubleClickRow(4, 1);
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = '900D'").toInt(), 0);
    // 901 is still stored, but the current option leaves it out, so the repeated search ends with
    // the blank row.
    EXPECT_EQ(columnOf(4, 4), QStringList({""})) << "searched again";
    EXPECT_TRUE(windows.opened.isEmpty()) << "no availment window from the posted list";
}

TEST_F(ListsTest, DoubleClickOnAnInPatientOpensThePreviousAvailmentOfThatPatient) {
    lists::person(db(), "H5", "EVA", "LUZ");
    lists::inPatient(db(), "555", "H5", daysAgo(2));
    frmDavrelon& w = window();
    showActive();
    WindowRecorder windows;
    windows.standIn({"frmPatientAccount"});
    search(0, "EVA");
    // The number in work differs from the row's 555 on purpose: the opened window must get the
    // patient from the row and the claim number from here.
    w.setIdNum("9001B");  // the claim in work: its limit is the warning's
    ScriptedMessages messages;
    doubleClickRow(0, 1);
    ASSERT_EQ(windows.names(), QStringList({"frmPatientAccount"}));
    EXPECT_EQ(windows.opened[0].args.value("HospNum").toString(), "H5");
    EXPECT_EQ(windows.opened[0].args.value("IdNum").toString(), "9001B");
    EXPECT_EQ(messages.count(), 0);
}

// A save elsewhere announces what it changed; the shown list reloads once, on the patient it
// showed. A change of a master file leaves the list as it is.
TEST_F(ListsTest, ASavedChangeReloadsTheShownListOnTheRowItShowed) {
    lists::person(db(), "H1", "BAUTISTA", "ANA");
    lists::person(db(), "H2", "CRUZ", "JOSE");
    lists::inPatient(db(), "601", "H1", daysAgo(3));
    lists::inPatient(db(), "602", "H2", daysAgo(2));
    frmDavrelon& w = window();
    showActive();
    search(0, "");
    ASSERT_EQ(columnOf(0, 4), QStringList({"601", "602"}));
    clickRow(0, 2);
    // Row 2 is made current, because a reload that simply went back to row 1 would otherwise pass
    // unnoticed.
    ASSERT_EQ(list(0)->TextMatrix(list(0)->Row(), 4), "602");

    lists::person(db(), "H3", "AQUINO", "LITO");
    lists::inPatient(db(), "603", "H3", daysAgo(1));
    // 603 is already stored at this point, so its absence from the list proves that no reload took
    // place.
    data::Changes::announce(db(), data::Change::MasterFile);
    QCoreApplication::processEvents();
    EXPECT_EQ(columnOf(0, 4), QStringList({"601", "602"})) << "a master file is no list's row";

    // Two announcements of one save. The list is unchanged right after them, since the reload
    // waits for the event loop and so runs when the save is complete.
    data::Changes::announce(db(), data::Change::Claim, "603");
    data::Changes::announce(db(), data::Change::Computation, "603");
    EXPECT_EQ(columnOf(0, 4), QStringList({"601", "602"})) << "reloaded once the save is in";
    QCoreApplication::processEvents();
    // AQUINO sorts before BAUTISTA, so 602 moves from row 2 to row 3. The selection has to follow
    // the number and not the row position.
    EXPECT_EQ(columnOf(0, 4), QStringList({"603", "601", "602"}));
    EXPECT_EQ(list(0)->TextMatrix(list(0)->Row(), 4), "602") << "the row shown before";
    EXPECT_EQ(w.selectedIdNum(), "602");

    // A transmittal's save moves claims between the tabs: the shown list reloads on it too.
    lists::person(db(), "H4", "DIZON", "MARA");
    lists::inPatient(db(), "604", "H4", daysAgo(1));
    data::Changes::announce(db(), data::Change::Transmittal, "604");
    QCoreApplication::processEvents();
    EXPECT_TRUE(columnOf(0, 4).contains("604"));
    EXPECT_EQ(w.selectedIdNum(), "602");
}

}  // namespace
