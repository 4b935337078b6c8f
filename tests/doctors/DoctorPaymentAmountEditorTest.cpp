// The amounts a clerk types or pastes into Doctor Payment Entry, on both engines: the editor over
// the Payment to NET cells and the OR Amount box refuse, when the edit ends, a text that is no
// amount of the cell or a figure beyond what it holds, in words naming the cell. The window stays
// open with the focus in the cell, whatever ends the edit (Enter, Tab, an arrow, another cell,
// Save); no total is made of the text and nothing is stored; Cancel and the window's X close it
// without a word and without storing anything.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <iterator>
#include <string>

#include "AmountTexts.h"
#include "DoctorPaymentFixture.h"
#include "data/RecordSet.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

using doctors::frmDoctorListPatient;
using testing_support::Backend;
using testing_support::clickCell;
using testing_support::replaceText;
using testing_support::TextEntry;
using testing_support::typeInto;

namespace {

// The largest tax rate, in the tax rate cell's refusal of a figure beyond it.
const char* const kLargestTaxRate = "100.00";

class DoctorPaymentAmountEditorTest : public testing_support::DoctorPaymentTest,
                                      public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }

    // A new payment of claim 1001 under OR100 with its APV Number, the physician's payment of
    // 1,120 typed (his taxable fee 1,000, the total), the editor back on his Payment cell; then
    // `drive`. The window is closed by the test or when `drive` returns.
    void openEntry(const std::function<void(QDialog&)>& drive) {
        open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
            testing_support::activate(d);
            typeReceipt(d, "OR100");
            QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
            typeInto(box(d, "txtDocAmount"), "1120");
            clickCell(grid(d), 1, frmDoctorListPatient::colPayment);
            EXPECT_EQ(box(d, "txtTotalAmount").text(), "1000.00");
            messages.clear();
            drive(d);
            return QDialog::Rejected;
        });
    }
    // The physician's row as the grid shows it, Payment to W/Deduction_val.
    static QStringList physicianRow(QDialog& d) {
        QStringList cells;
        for (int c = frmDoctorListPatient::colPayment; c <= frmDoctorListPatient::colWDeductionVal;
             ++c) {
            cells << grid(d).TextMatrix(1, c);
        }
        return cells;
    }
};

// Each text, typed and pasted, into each amount cell of the physician's row and into OR Amount,
// the edit ended with Enter: refused in words naming the cell, kept for the clerk to mend, the
// focus in it; the row's other figures are not computed from it and the total is not shown while
// it depends on it. Mended, the total is shown again.
TEST_P(DoctorPaymentAmountEditorTest, EachCellAndTheOrAmountRefuseATextThatIsNoAmount) {
    const QStringList before = paymentTables();
    const struct {
        int col;  // -1: the OR Amount box
        const char* name;
    } places[] = {
        {frmDoctorListPatient::colPayment, "The payment (Reyes, Ana)"},
        {frmDoctorListPatient::colVAT, "The VAT (Reyes, Ana)"},
        {frmDoctorListPatient::colTaxablePF, "The taxable PF (Reyes, Ana)"},
        {frmDoctorListPatient::colTaxRate, "The tax rate (Reyes, Ana)"},
        {frmDoctorListPatient::colWTax, "The W/Tax (Reyes, Ana)"},
        {frmDoctorListPatient::colNET, "The NET (Reyes, Ana)"},
        {-1, "The receipt amount"},
    };
    openEntry([&](QDialog& d) {
        const QStringList row = physicianRow(d);
        for (const auto& place : places) {
            testing_support::forEachRefusedEntry(
                QLatin1String(place.name), false, {Qt::Key_Return},
                [&](const testing_support::RefusedAmountText& t, TextEntry how, Qt::Key end) {
                    QLineEdit& target = box(d, place.col < 0 ? "txtORAmount" : "txtDocAmount");
                    if (place.col >= 0) {
                        clickCell(grid(d), 1, place.col);
                    }
                    const QString held = target.text();
                    replaceText(&target, QLatin1String(t.text), how);
                    messages.clear();
                    QTest::keyClick(&target, end);
                    const bool rate = place.col == frmDoctorListPatient::colTaxRate;
                    EXPECT_EQ(messages.texts(),
                              QStringList({testing_support::refusalOf(
                                  t, QLatin1String(place.name),
                                  QLatin1String(rate ? kLargestTaxRate
                                                     : testing_support::kLargestAmount))}));
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_EQ(target.text(), QLatin1String(t.text));
                    EXPECT_EQ(QApplication::focusWidget(), &target);
                    if (place.col >= 0) {
                        EXPECT_EQ(grid(d).Row(), 1);
                        EXPECT_EQ(grid(d).Col(), place.col);
                        // The cell shows the text; no other figure of the row comes from it.
                        QStringList shown = row;
                        shown[place.col - frmDoctorListPatient::colPayment] = QLatin1String(t.text);
                        EXPECT_EQ(physicianRow(d), shown);
                    }
                    EXPECT_EQ(box(d, "txtTotalAmount").text(),
                              place.col == frmDoctorListPatient::colTaxablePF ? "" : "1000.00");
                    // Mended: what the box held before, typed again (the next place's click
                    // ends the edit).
                    target.selectAll();
                    QTest::keyClicks(&target, held);
                    EXPECT_EQ(box(d, "txtTotalAmount").text(), "1000.00");
                });
        }
        EXPECT_EQ(physicianRow(d), row);
        QTest::mouseClick(&button(d, "cmdCancel"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(paymentTables(), before);
}

// A text refused in the taxable PF cell keeps the clerk there whatever ends the edit: Tab, Down,
// Up, a click on another row's Payment cell or on the with-deduction box, Save; each says the
// refusal once, leaves the cell and the box's tick as they were, stores nothing and shows no
// total. Cancel and the window's X then close the window without a word, storing nothing.
TEST_P(DoctorPaymentAmountEditorTest, WhateverEndsTheEditTheClerkStaysInTheCell) {
    const QStringList before = paymentTables();
    const QString refusal = "The taxable PF (Reyes, Ana) is not an amount: \"1e3\".";
    const struct {
        const char* how;
        std::function<void(QDialog&)> end;
    } endings[] = {
        {"Enter", [](QDialog& d) { QTest::keyClick(&box(d, "txtDocAmount"), Qt::Key_Return); }},
        {"Tab", [](QDialog& d) { QTest::keyClick(&box(d, "txtDocAmount"), Qt::Key_Tab); }},
        {"Down", [](QDialog& d) { QTest::keyClick(&box(d, "txtDocAmount"), Qt::Key_Down); }},
        {"Up", [](QDialog& d) { QTest::keyClick(&box(d, "txtDocAmount"), Qt::Key_Up); }},
        {"another row's cell",
         [](QDialog& d) { clickCell(grid(d), 2, frmDoctorListPatient::colPayment); }},
        {"the with-deduction box",
         [](QDialog& d) { clickCell(grid(d), 1, frmDoctorListPatient::colWDeduction); }},
        {"Save", [](QDialog& d) { QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton); }},
    };
    for (const char* close : {"Cancel", "X"}) {
        SCOPED_TRACE(close);
        openEntry([&](QDialog& d) {
            QLineEdit& editor = box(d, "txtDocAmount");
            clickCell(grid(d), 1, frmDoctorListPatient::colTaxablePF);
            const QString tick = grid(d).TextMatrix(1, frmDoctorListPatient::colWDeduction);
            for (const auto& ending : endings) {
                SCOPED_TRACE(ending.how);
                replaceText(
                    &editor, QStringLiteral("1e3"),
                    QString(close) == QLatin1String("X") ? TextEntry::Pasted : TextEntry::Typed);
                EXPECT_EQ(box(d, "txtTotalAmount").text(), "");
                messages.clear();
                ending.end(d);
                EXPECT_EQ(messages.texts(), QStringList({refusal}));
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(grid(d).Row(), 1);
                EXPECT_EQ(grid(d).Col(), frmDoctorListPatient::colTaxablePF);
                EXPECT_EQ(editor.text(), "1e3");
                EXPECT_TRUE(editor.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), &editor);
                EXPECT_EQ(grid(d).TextMatrix(1, frmDoctorListPatient::colWDeduction), tick);
                EXPECT_EQ(box(d, "txtTotalAmount").text(), "");
                EXPECT_EQ(paymentTables(), before);
            }
            messages.clear();
            if (QString(close) == QLatin1String("X")) {
                d.close();
            } else {
                QTest::mouseClick(&button(d, "cmdCancel"), Qt::LeftButton);
            }
            EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(paymentTables(), before);
    }
}

// Figures under a tenth typed key by key into the doctors' Payment cells, the physician's over
// the zero the window wrote, the surgeon's into the cell the clerk emptied: each cell holds the
// figure as typed, without a word, and the save stores each payment as typed, never a hundred
// times it. One sitting for each figure, under a receipt of its own.
TEST_P(DoctorPaymentAmountEditorTest, FiguresUnderATenthTypedKeyByKeyAreStoredAsTyped) {
    payToRegister(true);
    const auto& figures = testing_support::kSmallFigures;
    const int count = static_cast<int>(std::size(figures));
    for (int i = 0; i < count; ++i) {
        const testing_support::SmallFigure& physician = figures[i];
        const testing_support::SmallFigure& surgeon = figures[(i + 1) % count];
        SCOPED_TRACE(std::string(physician.typed) + " and " + surgeon.typed);
        const QString receipt = QStringLiteral("OR20%1").arg(i);
        insert("Billing.tbCashORMaster",
               {{"RefNum", receipt}, {"IDNum", "PHIC"}, {"RevenueID", "PH"}, {"Amount", 100}});
        messages.clear();
        open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
            testing_support::activate(d);
            typeReceipt(d, receipt);
            QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
            QLineEdit& editor = box(d, "txtDocAmount");
            clickCell(grid(d), 1, frmDoctorListPatient::colPayment);
            EXPECT_TRUE(testing_support::isWrittenZero(editor.text()))
                << editor.text().toStdString();
            editor.end(false);
            QTest::keyClicks(&editor, QLatin1String(physician.typed));
            EXPECT_EQ(editor.text(), QLatin1String(physician.typed));
            QTest::keyClick(&editor, Qt::Key_Return);
            clickCell(grid(d), 2, frmDoctorListPatient::colPayment);
            replaceText(&editor, QLatin1String(surgeon.typed), TextEntry::Typed);
            EXPECT_EQ(editor.text(), QLatin1String(surgeon.typed));
            QTest::keyClick(&editor, Qt::Key_Return);
            EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            return QDialog::Rejected;
        });
        EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
        QStringList stored;
        const data::RecordSet rs = db().open(
            "SELECT DocCode, Amount FROM Davrelon.tbMedDoctorPayment WHERE ORNumber = ? ORDER BY "
            "DocCode",
            {receipt});
        for (int r = 0; r < rs.recordCount(); ++r) {
            stored << rs.at(r, 0).toString().trimmed() + "=" +
                          ui::Format(ui::Money::fromVariant(rs.at(r, 1)), QStringLiteral("0.00"));
        }
        EXPECT_EQ(stored, QStringList({QStringLiteral("D1=") + physician.amount,
                                       QStringLiteral("D2=") + surgeon.amount}));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DoctorPaymentAmountEditorTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
