// The amount cells of Claim Form 1's confinements in other hospitals, on both engines: no figure
// typed or pasted into their editor that no amount holds (16, 20 and 40 digits), nor an exponent,
// three decimals or a negative figure, is kept or brings the window down. Enter, Tab and a save
// refuse it in the cell's words, the editor keeping the text and the focus and the cell what it
// held; Close, the window's X and a refused save leave the member's stored rows as they were, on
// every column. A figure the cell keeps is stored whatever ends its edit (Tab, a click on Save,
// Enter; also by a click on another cell or on another tab page, the room and board and the
// confinement period alike); a text refused when the clerk goes to another tab page is said and
// the page brought back, and a save then stores nothing; a copied cell beside an empty one is
// refused whole by an amount cell, where the hospital's name takes it as typing would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

#include "AmountTexts.h"
#include "CellEditEndings.h"
#include "Form1WindowFixture.h"
#include "StoredRows.h"
#include "data/RecordSet.h"
#include "ui/FlexGrid.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

namespace {

using testing_support::TextEntry;

class Form1AmountTexts : public form1_test::Form1WindowTest,
                         public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    testing_support::Backend backend() const override { return GetParam(); }

    void SetUp() override {
        Form1WindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        storedForm();
        insert("Davrelon.tbPHICOtherHospital", {{"MemberNumber", "12345"},
                                                {"OrderNum", 1},
                                                {"ConfinementPeriod", "01/02/2020-01/03/2020"},
                                                {"HospitalName", "HOSP 1"},
                                                {"RoomAndBoard", 100},
                                                {"Drugs", 200},
                                                {"Others", 300},
                                                {"ORFee", 400},
                                                {"PhysicianFee", 500},
                                                {"SurgeonFee", 600},
                                                {"AnesFee", 700}});
    }
    QList<QStringList> storedRows() {
        return testing_support::storedRows(db(), "SELECT * FROM Davrelon.tbPHICOtherHospital");
    }
    // The window opened on the admission, its tab of other hospitals shown and active.
    members::frmForm1Entry& openOtherHospitals() {
        members::frmForm1Entry& w = openFor("1001");
        the<QTabWidget>(w, "SSTab1").setCurrentIndex(1);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // The editor opened on the first row's cell in `col`, the text typed or pasted over the
    // cell's, then Enter.
    static QLineEdit& enterInCell(members::frmForm1Entry& w, int col, const QString& text,
                                  TextEntry how) {
        ui::FlexGrid& grid = *w.otherHospitals();
        grid.setRow(1);
        grid.setCol(col);
        grid.DblClick();
        QLineEdit& editor = box(w, "txtEntry");
        EXPECT_TRUE(editor.isVisible() && editor.hasFocus());
        testing_support::putText(&editor, text, how);
        QTest::keyClick(&editor, Qt::Key_Return);
        return editor;
    }
};

// Every text at every amount column, typed and pasted: refused by Enter in the cell's words, the
// window open, the row's figures as they were; Tab then keeps the text and the focus in the
// editor, saying nothing more; Close then stores nothing.
TEST_P(Form1AmountTexts, NoTextTypedOrPastedIsKeptOrBringsTheWindowDown) {
    const QList<QStringList> stored = storedRows();
    members::frmForm1Entry& w = openOtherHospitals();
    ui::FlexGrid& grid = *w.otherHospitals();
    const auto firstRow = [&grid] {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c) {
            cells << grid.TextMatrix(1, c);
        }
        return cells;
    };
    const QStringList row = firstRow();
    const char* const columns[] = {"Room and Board", "Drugs and Medicine", "Xray/Labs/Others",
                                   "O.R. Fee",       "Physician Fee",      "Surgeon Fee",
                                   "Anes Fee"};
    for (int col = 3; col <= 9; ++col) {
        const QString field = QStringLiteral("%1 (row 1)").arg(QLatin1String(columns[col - 3]));
        testing_support::forEachRefusedEntry(
            field, false, {Qt::Key_Return},
            [&](const testing_support::RefusedAmountText& t, TextEntry how, Qt::Key) {
                messages.clear();
                QLineEdit& editor = enterInCell(w, col, QLatin1String(t.text), how);
                EXPECT_EQ(messages.texts(), QStringList{testing_support::refusalOf(t, field)});
                EXPECT_EQ(editor.text(), QLatin1String(t.text));
                EXPECT_TRUE(editor.isVisible() && editor.hasFocus());
                EXPECT_EQ(grid.Col(), col);
                QTest::keyClick(&editor, Qt::Key_Tab);
                EXPECT_TRUE(editor.isVisible() && editor.hasFocus());
                EXPECT_EQ(editor.text(), QLatin1String(t.text));
                EXPECT_EQ(messages.count(), 1);
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(firstRow(), row);
            });
    }
    enterInCell(w, 3, QStringLiteral("12345678901234567890"), TextEntry::Pasted);
    messages.clear();
    QTest::mouseClick(&the<QAbstractButton>(w, "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(testing_support::storedRowChanges(stored, storedRows()), "");
}

// A refused text in the editor, then the window's X, or Save: the X closes the window saying
// nothing; the save refuses the text again, once, the window staying open, and stores nothing.
TEST_P(Form1AmountTexts, TheXAndASaveStoreNoRefusedText) {
    const QList<QStringList> stored = storedRows();
    const QList<QStringList> forms =
        testing_support::storedRows(db(), "SELECT * FROM Davrelon.tbMedForm1");
    const QString refusal = "Anes Fee (row 1) cannot be more than 999,999,999.99.";
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "X");
        members::frmForm1Entry& w = openOtherHospitals();
        enterInCell(w, 9, QStringLiteral("1234567890123456"), TextEntry::Typed);
        EXPECT_EQ(messages.last().text, refusal);
        messages.clear();
        if (save) {
            click(w, "cmdCheckMDR");
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(messages.texts(), QStringList{refusal});
            EXPECT_EQ(box(w, "txtEntry").text(), "1234567890123456");
            messages.clear();
        }
        w.close();
        EXPECT_FALSE(w.isVisible()) << messages.texts().join("\n").toStdString();
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(testing_support::storedRowChanges(stored, storedRows()), "");
    }
    EXPECT_EQ(testing_support::storedRows(db(), "SELECT * FROM Davrelon.tbMedForm1"), forms);
}

// One copied spreadsheet cell pasted (Ctrl+V) into each amount cell of the first row, with each
// line break a copied cell ends with, and a name copied with a tab, line breaks, a word
// processor's manual line break (vertical tab), a page break (form feed) and U+0085 pasted into
// its hospital's name: each amount cell takes its figure and the name keeps its words apart,
// without a word; the save stores them so.
TEST_P(Form1AmountTexts, ACopiedCellIsItsFigureAndAPastedNameKeepsItsWordsApart) {
    members::frmForm1Entry& w = openOtherHospitals();
    ui::FlexGrid& grid = *w.otherHospitals();
    messages.clear();
    enterInCell(w, 2, QStringLiteral("ST. LUKE\tMEDICAL\vCENTER\fQUEZON\u0085CITY\r\nMANILA\r\n"),
                TextEntry::Pasted);
    EXPECT_EQ(grid.TextMatrix(1, 2), "ST. LUKE MEDICAL CENTER QUEZON CITY MANILA");
    const char* const pasted[] = {"2000\r\n", "1,250.50\n", "75\r",     "300\r\n",
                                  "400.25\n", "500\r",      "600\u2029"};
    for (int col = 3; col <= 9; ++col) {
        SCOPED_TRACE(col);
        enterInCell(w, col, QString::fromUtf8(pasted[col - 3]), TextEntry::Pasted);
        EXPECT_EQ(grid.Col(), col == 9 ? 1 : col + 1) << "Enter moves on";
    }
    EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
    click(w, "cmdCheckMDR");
    EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    const data::RecordSet rs = db().open(
        "SELECT HospitalName, RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, SurgeonFee, "
        "AnesFee FROM Davrelon.tbPHICOtherHospital WHERE MemberNumber = '12345' AND OrderNum = 1");
    ASSERT_EQ(rs.recordCount(), 1);
    QStringList stored{rs.at(0, 0).toString()};
    for (int c = 1; c < 8; ++c) {
        stored << ui::Format(ui::Money::fromVariant(rs.at(0, c)), QStringLiteral("0.00"));
    }
    EXPECT_EQ(stored.join('|'),
              "ST. LUKE MEDICAL CENTER QUEZON CITY MANILA|2000.00|1250.50|75.00|300.00|400.25|"
              "500.00|600.00");
}

// A figure (1,234.50 and on) typed key by key into the first row's room and board, the edit
// ended by Tab, by a click on Save with the editor still open, or by Enter, then Save: the form
// is saved, without a word, with the figure.
TEST_P(Form1AmountTexts, AFigureTypedIsStoredWhateverEndsItsEdit) {
    double figure = 1234.5;
    for (const testing_support::CellEditEnd end : testing_support::kCellEditEnds) {
        SCOPED_TRACE(testing_support::cellEditEndName(end));
        figure += 10;
        members::frmForm1Entry& w = openOtherHospitals();
        ui::FlexGrid& grid = *w.otherHospitals();
        grid.setRow(1);
        grid.setCol(3);
        grid.DblClick();
        QLineEdit& editor = box(w, "txtEntry");
        ASSERT_TRUE(editor.isVisible() && editor.hasFocus());
        editor.selectAll();
        QTest::keyClicks(&editor, QString::number(figure, 'f', 2));
        messages.clear();
        testing_support::endCellEditThenSave(editor, end, the<QAbstractButton>(w, "cmdCheckMDR"));
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(messages.count(), 0);
        EXPECT_DOUBLE_EQ(value("SELECT RoomAndBoard FROM Davrelon.tbPHICOtherHospital WHERE "
                               "MemberNumber = '12345' AND OrderNum = 1")
                             .toDouble(),
                         figure);
    }
}

// The ways the clerk leaves an editor of the other hospitals' grid before Save, and the editors.
struct LeftBy {
    const char* how;
    std::function<void(members::frmForm1Entry&, QLineEdit&)> leave;  // none: Save leaves it
};
const LeftBy kLeftBy[] = {
    {"Tab", [](members::frmForm1Entry&, QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Tab); }},
    {"a click on another cell",
     [](members::frmForm1Entry& w, QLineEdit&) {
         QTableWidget* table = w.otherHospitals()->table();
         const QModelIndex drugs = table->model()->index(1, 4);
         table->scrollTo(drugs);
         QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                           table->visualRect(drugs).center());
     }},
    {"the Member Information tab",
     [](members::frmForm1Entry& w, QLineEdit&) {
         QTabBar* bar = testing_support::child<QTabWidget>(w, QStringLiteral("SSTab1"))->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
         QApplication::processEvents();  // the page changed, then the edit taken
     }},
    {"Enter", [](members::frmForm1Entry&, QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Return); }},
    {"a click on Save", {}},
};
struct OtherHospitalEditor {
    const char* name;
    int col;
    const char* editor;
    const char* column;  // stored
};
const OtherHospitalEditor kRoomAndBoard{"room and board", 3, "txtEntry", "RoomAndBoard"};
const OtherHospitalEditor kPeriod{"confinement period", 1, "txtMBCondate", "ConfinementPeriod"};

// A figure typed or pasted into the room and board, and a period into the confinement period
// (each sitting its own), the editor left by Tab, by a click on another cell, by the Member
// Information tab, by Enter or by the click on Save, then Save: the form is saved without a word,
// the first row storing what was typed.
TEST_P(Form1AmountTexts, WhateverLeavesAnEditorSaveStoresWhatWasTyped) {
    int sitting = 0;
    for (const OtherHospitalEditor& cell : {kRoomAndBoard, kPeriod}) {
        for (const LeftBy& left : kLeftBy) {
            for (const TextEntry how : testing_support::kTextEntries) {
                SCOPED_TRACE(std::string(cell.name) + ", " + left.how + ", " +
                             testing_support::entryName(how));
                ++sitting;
                const QString typed =
                    cell.col == 1
                        ? QStringLiteral("12/%1/2019-01/03/2020")
                              .arg(sitting, 2, 10, QLatin1Char('0'))
                        : QStringLiteral("1,234.%1").arg(sitting, 2, 10, QLatin1Char('0'));
                members::frmForm1Entry& w = openOtherHospitals();
                ui::FlexGrid& grid = *w.otherHospitals();
                grid.setRow(1);
                grid.setCol(cell.col);
                grid.DblClick();
                QLineEdit& editor = box(w, QLatin1String(cell.editor));
                ASSERT_TRUE(editor.isVisible() && editor.hasFocus());
                editor.selectAll();
                testing_support::putText(&editor, typed, how);
                messages.clear();
                if (left.leave) {
                    left.leave(w, editor);
                }
                EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
                click(w, "cmdCheckMDR");
                EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
                EXPECT_EQ(messages.count(), 0);
                const QVariant stored =
                    value(QStringLiteral("SELECT %1 FROM Davrelon.tbPHICOtherHospital WHERE "
                                         "MemberNumber = '12345' AND OrderNum = 1")
                              .arg(QLatin1String(cell.column)));
                if (cell.col == 1) {
                    EXPECT_EQ(stored.toString(), typed);
                } else {
                    EXPECT_EQ(ui::Format(ui::Money::fromVariant(stored), QStringLiteral("0.00")),
                              QString(typed).remove(QLatin1Char(',')));
                }
            }
        }
    }
}

// A text the cell refuses ("abc" in the room and board, a period ending before it starts), then
// the Member Information tab clicked: the refusal is said in the cell's words and the clerk is
// back on the other hospitals' page, the editor keeping the text and the focus; Save then says it
// again and stores nothing; Close closes without a word.
TEST_P(Form1AmountTexts, ATextRefusedWhenThePageIsLeftIsSaidAndNotStored) {
    const QList<QStringList> stored = storedRows();
    const QList<QStringList> forms =
        testing_support::storedRows(db(), "SELECT * FROM Davrelon.tbMedForm1");
    const struct {
        const OtherHospitalEditor& cell;
        const char* typed;
        const char* refusal;
    } refused[] = {
        {kRoomAndBoard, "abc", "Room and Board (row 1) is not an amount: \"abc\"."},
        {kPeriod, "01/05/2020-01/03/2020", "Invalid Date Format"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.cell.name);
        members::frmForm1Entry& w = openOtherHospitals();
        QTabWidget& tabs = the<QTabWidget>(w, "SSTab1");
        ui::FlexGrid& grid = *w.otherHospitals();
        grid.setRow(1);
        grid.setCol(r.cell.col);
        grid.DblClick();
        QLineEdit& editor = box(w, QLatin1String(r.cell.editor));
        ASSERT_TRUE(editor.isVisible() && editor.hasFocus());
        editor.selectAll();
        QTest::keyClicks(&editor, QLatin1String(r.typed));
        const QString held = grid.TextMatrix(1, r.cell.col);
        messages.clear();
        kLeftBy[2].leave(w, editor);
        EXPECT_EQ(messages.texts(), QStringList{QLatin1String(r.refusal)});
        EXPECT_EQ(tabs.currentIndex(), 1);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &editor);
        EXPECT_EQ(editor.text(), QLatin1String(r.typed));
        messages.clear();
        click(w, "cmdCheckMDR");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages.texts(), QStringList{QLatin1String(r.refusal)});
        EXPECT_EQ(editor.text(), QLatin1String(r.typed));
        if (r.cell.col != 1) {
            EXPECT_EQ(grid.TextMatrix(1, r.cell.col), held);
        }
        messages.clear();
        click(w, "cmdClose");
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(testing_support::storedRowChanges(stored, storedRows()), "");
    }
    EXPECT_EQ(testing_support::storedRows(db(), "SELECT * FROM Davrelon.tbMedForm1"), forms);
}

// A copied cell beside an empty one ("350\t\r\n") pasted into the hospital's name and Enter: the
// name takes it as typing would ("350 "); pasted into the room and board, then Save: refused
// whole in the cell's words, the window open, nothing stored.
TEST_P(Form1AmountTexts, ACopiedCellBesideAnEmptyOneIsRefusedByAnAmountCellOnly) {
    const QList<QStringList> stored = storedRows();
    const QList<QStringList> forms =
        testing_support::storedRows(db(), "SELECT * FROM Davrelon.tbMedForm1");
    const QString pasted = QString::fromLatin1(testing_support::kCopiedCellBesideAnEmptyOne);
    members::frmForm1Entry& w = openOtherHospitals();
    ui::FlexGrid& grid = *w.otherHospitals();
    const QString held = grid.TextMatrix(1, 3);
    messages.clear();
    QLineEdit& editor = enterInCell(w, 2, pasted, TextEntry::Pasted);
    EXPECT_EQ(grid.TextMatrix(1, 2), "350 ");
    ASSERT_EQ(grid.Col(), 3);
    ASSERT_TRUE(editor.isVisible() && editor.hasFocus());
    testing_support::putText(&editor, pasted, TextEntry::Pasted);
    EXPECT_EQ(editor.text(), pasted);
    click(w, "cmdCheckMDR");
    EXPECT_EQ(messages.texts(),
              QStringList{
                  QString::fromLatin1(testing_support::kTabRefusal).arg("Room and Board (row 1)")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(editor.text(), pasted);
    EXPECT_EQ(grid.TextMatrix(1, 3), held);
    w.close();
    EXPECT_EQ(testing_support::storedRowChanges(stored, storedRows()), "");
    EXPECT_EQ(testing_support::storedRows(db(), "SELECT * FROM Davrelon.tbMedForm1"), forms);
}

INSTANTIATE_BACKENDS(Form1AmountTexts);

}  // namespace
