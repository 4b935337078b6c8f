// The amount cells of Claim Form 1's confinements in other hospitals, on both engines: no figure
// typed or pasted into their editor that no amount holds (16, 20 and 40 digits), nor an exponent,
// three decimals or a negative figure, is kept or brings the window down. Enter refuses it in
// the cell's words, the editor keeping the text and the cell what it held; leaving the editor
// (Tab, a click elsewhere) drops what it holds unconfirmed. Close, the window's X and a save
// leave the member's stored rows as they were, on every column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include "AmountTexts.h"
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
// window open, the row's figures as they were; Tab leaves the editor and drops the text; Close
// then stores nothing.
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
                EXPECT_FALSE(editor.isVisible());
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

// A refused text in the editor, then the window's X, or Save: the X closes the window; the save
// (the editor left, its text dropped) stores the form with the rows as they were shown.
TEST_P(Form1AmountTexts, TheXAndASaveStoreNoRefusedText) {
    const QList<QStringList> stored = storedRows();
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "X");
        members::frmForm1Entry& w = openOtherHospitals();
        enterInCell(w, 9, QStringLiteral("1234567890123456"), TextEntry::Typed);
        EXPECT_EQ(messages.last().text, "Anes Fee (row 1) cannot be more than 999,999,999.99.");
        messages.clear();
        if (save) {
            click(w, "cmdCheckMDR");
        } else {
            w.close();
        }
        EXPECT_FALSE(w.isVisible()) << messages.texts().join("\n").toStdString();
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(testing_support::storedRowChanges(stored, storedRows()), "");
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedForm1").toInt(), 1);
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

INSTANTIATE_BACKENDS(Form1AmountTexts);

}  // namespace
