// Payments typed into Doctor Payment Entry's grid, on both engines: whatever ends the edit of a
// payment (Tab, a click on another row's cell, Enter, a click on Save with the editor still open)
// the save stores it with the VAT, taxable fee, tax rate, tax withheld and net Enter computes
// from it, and says it saved once. The with-deduction box changes by a click or Space only, never
// by the keyboard passing through it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <string>

#include "CellEditEndings.h"
#include "DoctorPaymentFixture.h"

using doctors::frmDoctorListPatient;
using testing_support::CellEditEnd;
using testing_support::clickCell;

namespace {

class DoctorPaymentEditEnds : public testing_support::DoctorPaymentEngineTest {
  protected:
    // A doctor's payment row as stored: payment, VAT, taxable fee, tax rate, tax withheld, net
    // and receipt.
    std::string storedPayment(const char* code) {
        QStringList figures;
        for (const char* column : {"Payment", "VAT", "TaxablePF", "TaxRate", "WTax", "Net"}) {
            figures << QString::number(stored(code, column).toDouble(), 'f', 2);
        }
        figures << stored(code, "ORNumber").toString().trimmed();
        return figures.join(' ').toStdString();
    }
};

// The claim's four doctors paid under OR100 in one sitting, each payment's edit ended another
// way: the VAT-registered physician and anaesthesiologist (10 % withheld) 1,120 each, the surgeon
// and the cardiologist (5 % withheld) 560 each.
TEST_P(DoctorPaymentEditEnds, APaymentIsStoredWithItsTaxesWhateverEndsItsEdit) {
    doctor("D3", "Lim", "Rosa", 1, 10);
    doctor("D4", "Tan", "Carl", 0, 5);
    slot("A", "D3", 1200);
    slot("C", "D4", 800);
    const struct {
        const char* code;
        const char* how;
        const char* paid;
        // Ends the edit (the save, clicked after the last, ends its own).
        std::function<void(QDialog&, QLineEdit&)> end;
        const char* stored;
    } rows[] = {
        {"D1", "Tab", "1120",
         [](QDialog&, QLineEdit& e) { testing_support::endCellEdit(e, CellEditEnd::Tab); },
         "1120.00 120.00 1000.00 10.00 100.00 1020.00 OR100"},
        {"D2", "a click on the next row's payment", "560",
         [](QDialog& d, QLineEdit&) { clickCell(grid(d), 3, frmDoctorListPatient::colPayment); },
         "560.00 0.00 560.00 5.00 28.00 532.00 OR100"},
        {"D3", "Enter", "1120",
         [](QDialog&, QLineEdit& e) { testing_support::endCellEdit(e, CellEditEnd::Enter); },
         "1120.00 120.00 1000.00 10.00 100.00 1020.00 OR100"},
        {"D4", "a click on Save", "560", {}, "560.00 0.00 560.00 5.00 28.00 532.00 OR100"},
    };
    open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
        testing_support::activate(d);
        typeReceipt(d, "OR100");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
        QLineEdit& editor = box(d, "txtDocAmount");
        for (int r = 1; r <= 4; ++r) {
            const auto& row = rows[r - 1];
            SCOPED_TRACE(row.how);
            EXPECT_EQ(grid(d).TextMatrix(r, frmDoctorListPatient::colDoctorID), row.code);
            if (grid(d).Row() != r || !editor.isVisible() || !editor.hasFocus()) {
                clickCell(grid(d), r, frmDoctorListPatient::colPayment);
            }
            EXPECT_EQ(grid(d).Row(), r);
            EXPECT_TRUE(editor.isVisible() && editor.hasFocus());
            editor.selectAll();
            QTest::keyClicks(&editor, QLatin1String(row.paid));
            if (row.end) {
                row.end(d, editor);
            }
        }
        messages.clear();
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        EXPECT_EQ(storedPayment(row.code), row.stored);
    }
}

// The with-deduction box changes only when the clerk means it to. The physician's payment typed,
// then Tab from cell to cell through the rest of the row and out of NET into the box: the box is
// left as it was, and the save stores the payment without deduction, as Enter would. The
// surgeon's box reached the same way, then Space, and the anaesthesiologist's box clicked: both
// ticked, and stored so. One save, counted by what it stored.
TEST_P(DoctorPaymentEditEnds, OnlyAClickOrSpaceChangesTheWithDeductionBox) {
    doctor("D3", "Lim", "Rosa", 1, 10);
    slot("A", "D3", 1200);
    const auto tick = [](QDialog& d, int row) {
        return grid(d).TextMatrix(row, frmDoctorListPatient::colWDeduction) +
               grid(d).TextMatrix(row, frmDoctorListPatient::colWDeductionVal);
    };
    open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
        testing_support::activate(d);
        typeReceipt(d, "OR100");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
        QLineEdit& editor = box(d, "txtDocAmount");
        const auto typePayment = [&](int row, const char* paid) {
            if (grid(d).Row() != row || !editor.isVisible() || !editor.hasFocus()) {
                clickCell(grid(d), row, frmDoctorListPatient::colPayment);
            }
            EXPECT_TRUE(editor.isVisible() && editor.hasFocus());
            editor.selectAll();
            QTest::keyClicks(&editor, QLatin1String(paid));
        };
        // Tab until the box's cell is current: the keyboard passing through the row.
        const auto tabToTheBox = [&] {
            for (int tabs = 0; tabs < 8 && grid(d).Col() != frmDoctorListPatient::colWDeduction;
                 ++tabs) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            EXPECT_EQ(grid(d).Col(), frmDoctorListPatient::colWDeduction);
        };
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(tick(d, r), "\u26100") << r;
        }
        typePayment(1, "1120");
        tabToTheBox();
        EXPECT_EQ(grid(d).Row(), 1);
        EXPECT_EQ(tick(d, 1), "\u26100");
        typePayment(2, "560");
        tabToTheBox();
        EXPECT_EQ(tick(d, 2), "\u26100");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(tick(d, 2), "\u26111");
        typePayment(3, "1120");
        clickCell(grid(d), 3, frmDoctorListPatient::colWDeduction);
        EXPECT_EQ(tick(d, 3), "\u26111");
        messages.clear();
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
    EXPECT_EQ(storedPayment("D1"), "1120.00 120.00 1000.00 10.00 100.00 1020.00 OR100");
    EXPECT_EQ(storedPayment("D2"), "560.00 0.00 560.00 5.00 28.00 532.00 OR100");
    EXPECT_EQ(storedPayment("D3"), "1120.00 120.00 1000.00 10.00 100.00 1020.00 OR100");
    EXPECT_EQ(stored("D1", "WithDeduction").toInt(), 0);
    EXPECT_EQ(stored("D2", "WithDeduction").toInt(), 1);
    EXPECT_EQ(stored("D3", "WithDeduction").toInt(), 1);
}

INSTANTIATE_BACKENDS(DoctorPaymentEditEnds);

}  // namespace
