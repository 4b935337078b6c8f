/*
 * Drives the doctors' fee payment window through its own widgets and then compares the grid, the
 * messages and the stored rows with expected figures. A typed receipt opens the grid, amounts go
 * through one editor box that steps down a row at Enter, and Save writes the payments or refuses.
 * Module setting 21 decides where a payment is stored: without it on the claim's doctor rows, with
 * it in the payments register, so a test that inserts the setting midway crosses from one rule to
 * the other. The handler given to open() runs while the window is up, so it sees unsaved figures,
 * and checks placed after open() see only what reached the database. The message list outlives a
 * window, which is why it is cleared before a step that expects an exact list.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "DoctorPaymentFixture.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "doctors/frmDoctorListPatient.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingDoctors.h"
#include "state/Hospital.h"
#include "state/SiteProfile.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

using doctors::frmDoctorListPatient;
using testing_support::child;
using testing_support::clickCell;
using testing_support::DoctorPaymentTest;
using testing_support::typeInto;

namespace {

// Follows one payment through its whole life: the closed window, the receipt, the computed
// columns, a save refused for a missing APV Number, the save that succeeds, and the same figures
// read back in Edit mode. The later steps rest on the earlier ones, since the Edit half reads what
// the New half stored under OR100.
TEST_F(DoctorPaymentTest, ANewPaymentIsComputedSavedOnceAndShownWhenEdited) {
    open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Doctor Payment Entry");
        // Until a receipt is accepted the entry frame is disabled and the OR Amount is zero, so no
        // amount can be typed that has no receipt to stand against.
        EXPECT_FALSE(child<QGroupBox>(d, "Frame2")->isEnabled());
        EXPECT_FALSE(button(d, "cmdAddPayment").isEnabled());
        EXPECT_EQ(box(d, "txtORAmount").text(), "0.00");
        ui::FlexGrid& g = grid(d);
        // The header counts as a row: three rows are the header and two doctors, and the first
        // doctor is at row 1.
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(1, 0), "D1");
        EXPECT_EQ(g.TextMatrix(1, 1), "Reyes, Ana");
        // U+2610 is the empty ballot box and U+2611 the ticked one; the grid holds the deduction
        // tick as text, so the test compares characters and not a check state.
        EXPECT_EQ(g.TextMatrix(1, 9), "\u2610");
        EXPECT_EQ(g.TextMatrix(1, frmDoctorListPatient::colRole), "Physician");
        EXPECT_GT(g.ColWidth(frmDoctorListPatient::colRole), 0);
        EXPECT_EQ(g.TextMatrix(0, frmDoctorListPatient::colRole).trimmed(), "Role");

        // Typed in small letters on purpose: the box must show OR100, the spelling under which the
        // payment is later stored and looked up.
        typeReceipt(d, "or100");
        EXPECT_EQ(box(d, "txtORNumber").text(), "OR100");
        EXPECT_TRUE(g.isEnabled());
        EXPECT_TRUE(button(d, "cmdSave").isEnabled());
        EXPECT_EQ(box(d, "txtORAmount").text(), "5000.00");
        QLineEdit& editor = box(d, "txtDocAmount");
        EXPECT_TRUE(editor.isVisible());
        // Accepting the receipt puts the editor on the first doctor's payment cell, row 1 column
        // 3, so amounts can be typed without clicking the grid.
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 3);
        typeInto(editor, "1120");
        // The amount typed includes VAT. At 12%, 1120 / 1.12 gives a taxable 1000 and VAT of 120;
        // the 10% tax is taken on the 1000, not on the 1120, giving 100; the net is 1120 - 100 =
        // 1020.
        EXPECT_EQ(g.TextMatrix(1, 4), "120");
        EXPECT_EQ(g.TextMatrix(1, 5), "1000");
        EXPECT_EQ(g.TextMatrix(1, 6), "10");
        EXPECT_EQ(g.TextMatrix(1, 7), "100");
        EXPECT_EQ(g.TextMatrix(1, 8), "1020");
        EXPECT_EQ(g.Row(), 2);
        typeInto(editor, "500");
        // The second doctor has no VAT, so the whole 500 is taxable; 5% of it is 25 and the net is
        // 475.
        EXPECT_EQ(g.TextMatrix(2, 4), "0");
        EXPECT_EQ(g.TextMatrix(2, 8), "475");
        EXPECT_EQ(g.Row(), 2);  // the last row stays
        // The total adds the taxable fees, 1000 + 500, and not the typed amounts, which would give
        // 1620.00.
        EXPECT_EQ(box(d, "txtTotalAmount").text(), "1500.00");
        clickCell(g, 1, 9);
        EXPECT_EQ(g.TextMatrix(1, 9), "\u2611");
        // The click changes two cells: the visible tick in column 9 and a 1 in column 10. The
        // stored WithDeduction is checked against the same 1 after the save.
        EXPECT_EQ(g.TextMatrix(1, 10), "1");

        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        // The missing APV Number stops the save but loses nothing typed: the second click, with
        // only the number added, saves the same amounts.
        EXPECT_EQ(messages.texts(), QStringList({"APV Number is required!"}));
        messages.clear();
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
        // A finished save closes the entry again and offers Add Payment instead, so a second click
        // on Save cannot store the payment twice.
        EXPECT_FALSE(button(d, "cmdSave").isEnabled());
        EXPECT_TRUE(button(d, "cmdAddPayment").isEnabled());
        EXPECT_FALSE(child<QGroupBox>(d, "Frame2")->isEnabled());
        return QDialog::Rejected;
    });
    EXPECT_DOUBLE_EQ(stored("D1", "Payment").toDouble(), 1120);
    EXPECT_EQ(stored("D1", "ORNumber").toString(), "OR100");
    EXPECT_DOUBLE_EQ(stored("D1", "VAT").toDouble(), 120);
    EXPECT_DOUBLE_EQ(stored("D1", "Net").toDouble(), 1020);
    EXPECT_EQ(stored("D1", "WithDeduction").toInt(), 1);
    EXPECT_DOUBLE_EQ(stored("D2", "WTax").toDouble(), 25);
    // Exactly one log row must carry this text. The refused first click must leave none, and a
    // count of two would mean that the save had run twice.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks = "
                          "'Added Payment for Doctor D1 Reyes, Ana w/ OR OR100'")
                  .toInt(),
              1);

    open({{"EntryMode", "Edit"},
          {"ORNumber", "OR100"},
          {"APVNumber", "APV-1"},
          {"Voucher", "V-9"},
          {"DatePaid", QDate::currentDate()}},
         [&](QDialog& d) {
             EXPECT_EQ(button(d, "cmdAddPayment").text(), "Edit Payment");
             EXPECT_EQ(child<QLabel>(d, "lblVoucherNum")->text(), "V-9");
             EXPECT_FALSE(child<QLabel>(d, "lblPostedDate")->text().isEmpty());
             // The receipt still shows its full 5,000.00 although 1,620 of it is now paid to these
             // doctors: the payments being edited are not taken off the amount available for
             // editing them.
             EXPECT_EQ(box(d, "txtORAmount").text(), "5000.00");
             // The grid is filled from the stored rows here, before anything is typed, so these
             // cells prove that the payment, the tick and the tax of 25 survive the round trip.
             EXPECT_EQ(grid(d).TextMatrix(1, 3), "1120");
             EXPECT_EQ(grid(d).TextMatrix(1, 9), "\u2611");
             EXPECT_EQ(grid(d).TextMatrix(2, 7), "25");
             // The total of what is recorded under the receipt (taxable fees 1,000 and 500).
             EXPECT_EQ(box(d, "txtTotalAmount").text(), "1500.00");
             return QDialog::Rejected;
         });
}

// A doctor who is the claim's physician and its anaesthesiologist has a row for each role: each
// row's payment is kept, in the doctors' rows of the claim and in the payments table, and the
// edit shows each again.
TEST_F(DoctorPaymentTest, ADoctorInTwoRolesIsPaidForEachRole) {
    // Adds a third row for the claim, giving D1 a second role with a fee of 600. Rows must from
    // now on be told apart by role as well as by doctor code, or one of D1's payments would
    // overwrite the other.
    slot("A", "D1", 600);
    // Opens the window in the given mode, types the amounts from the top row down and saves. The
    // amounts must be in grid order (D1 physician, D2 surgeon, D1 anaesthesiologist), because
    // Enter is the only thing that moves the editor.
    const auto pay = [&](const char* mode, const QStringList& amounts) {
        open({{"EntryMode", mode},
              {"ORNumber", QString(mode) == QLatin1String("Edit") ? "OR100" : ""},
              {"APVNumber", "APV-1"},
              {"DatePaid", QDate::currentDate()}},
             [&](QDialog& d) {
                 ui::FlexGrid& g = grid(d);
                 EXPECT_EQ(g.Rows(), 4);
                 EXPECT_EQ(g.TextMatrix(1, 0), "D1");
                 EXPECT_EQ(g.TextMatrix(2, 0), "D2");
                 EXPECT_EQ(g.TextMatrix(3, 0), "D1");
                 EXPECT_EQ(g.TextMatrix(3, 2), "600");
                 // The column with the role's code has zero width: it is kept in the grid but not
                 // shown to the clerk.
                 EXPECT_EQ(g.ColWidth(frmDoctorListPatient::colDocType), 0);
                 if (QString(mode) == QLatin1String("New")) {
                     typeReceipt(d, "OR100");
                     QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
                 } else {
                     // These figures come from the New pass. When the Edit pass runs, the register
                     // rule has just been switched on and the money is still on the doctor rows,
                     // so finding 1000 and 600 shows that the window reads payments stored under
                     // the older rule.
                     EXPECT_EQ(g.TextMatrix(1, 3), "1000");
                     EXPECT_EQ(g.TextMatrix(3, 3), "600");
                     // In Edit mode the receipt is already known, so it is this button, not a
                     // typed receipt, that opens the editor on the first row.
                     QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
                 }
                 QLineEdit& editor = box(d, "txtDocAmount");
                 for (const QString& amount : amounts) {
                     typeInto(editor, amount);
                 }
                 QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
                 EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
                 // The next call expects exactly one message, so this one must not be left in the
                 // list.
                 messages.clear();
                 return QDialog::Rejected;
             });
    };
    // Turns a query into "role=amount" entries. The query has to name its amount column Paid and
    // order by DocType, because the result is compared as an ordered list.
    const auto paid = [&](const char* sql) {
        QStringList rows;
        data::RecordSet rs = db().open(sql);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rows << rs.text("DocType") + "=" + ui::CStr(rs.toDouble("Paid"));
        }
        return rows;
    };
    // the payments before the new table's rule: on the claim's doctor rows
    pay("New", {"1000", "500", "600"});
    EXPECT_EQ(paid("SELECT DocType, Payment AS Paid FROM Davrelon.tbMedDoctors ORDER BY DocType"),
              QStringList({"A=600", "P=1000", "S=500"}));

    // under the new table's rule: a payments row for each role, edited role by role
    insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "21"}, {"ModSet_Status", 1}});
    // Only the third amount changes, from 600 to 450. The two unchanged payments must reach the
    // register as well, or the claim would lose them when its payments move there.
    pay("Edit", {"1000", "500", "450"});
    EXPECT_EQ(paid("SELECT DocType, Amount AS Paid FROM Davrelon.tbMedDoctorPayment "
                   "ORDER BY DocType"),
              QStringList({"A=450", "P=1000", "S=500"}));
    // Reading 450 and not 600 in D1's second row shows that the reopened window takes the edited
    // payment, not the one first stored under the older rule.
    open({{"EntryMode", "Edit"}, {"ORNumber", "OR100"}, {"DatePaid", QDate::currentDate()}},
         [&](QDialog& d) {
             EXPECT_EQ(grid(d).TextMatrix(1, 3), "1000");
             EXPECT_EQ(grid(d).TextMatrix(3, 3), "450");
             return QDialog::Rejected;
         });
}

// Another workstation saves a payment of the claim while this window holds its doctors: the
// window's save is refused with who saved it, and stores nothing.
TEST_F(DoctorPaymentTest, APaymentSavedElsewhereSinceTheDoctorsWereReadIsNotOverwritten) {
    open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
        typeReceipt(d, "OR100");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
        typeInto(box(d, "txtDocAmount"), "1000");
        // The other clerk's payment is posted straight through the posting function, without a
        // second window. It goes through the same connection, so only the user id E200 sets it
        // apart.
        outside::DoctorsPaymentPost elsewhere;
        elsewhere.idNum = "1001";
        elsewhere.orNumber = "OR100";
        elsewhere.receiptAmount = ui::Money(5000);
        elsewhere.datePaid = QDate(2024, 6, 1);
        elsewhere.apvNumber = "APV-2";
        elsewhere.userId = "E200";
        // The line must carry figures already computed: 700 without VAT is all taxable, 5% of it
        // is 35 and 665 is the net.
        elsewhere.lines.push_back({"D2", "S", "Cruz, Ben", ui::Money(800), ui::Money(700),
                                   ui::Money(), ui::Money(700), 5.0, ui::Money(35), ui::Money(665),
                                   false});
        // The moment matters: the post lands after the window has read the doctors and before its
        // Save, so the window is holding an outdated list when it tries to write.
        outside::postDoctorsPayment(db(), elsewhere);
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.count(), 1);
        // EXPECT_EQ does not end the test when it fails, so the count is checked again before
        // at(0), which must not be called on an empty list.
        EXPECT_TRUE(messages.count() > 0 && messages.texts().at(0).startsWith("This claim"))
            << messages.texts().join(" / ").toStdString();
        return QDialog::Rejected;
    });
    // D1's null shows that the refused save wrote nothing, and D2's 700 that the other clerk's
    // payment was left as it was.
    EXPECT_TRUE(stored("D1", "Payment").isNull());
    EXPECT_DOUBLE_EQ(stored("D2", "Payment").toDouble(), 700);
}

// Checks the total with amounts that have cents and the warning that compares it with the receipt,
// then feeds the editor four entries that it must refuse.
TEST_F(DoctorPaymentTest, TheTotalIsExactMoneyAndAShortReceiptIsWarned) {
    // With both rates at zero the taxable fee equals the typed amount, so the total can be
    // compared directly with the receipt.
    db().execute("UPDATE Build_File.tbcoDoctor SET vat = 0, taxwithheld = 0");
    receipt("OR200", 200);
    open({{"EntryMode", "New"}}, [&](QDialog& d) {
        typeReceipt(d, "OR200");
        QLineEdit& editor = box(d, "txtDocAmount");
        typeInto(editor, "100.50");
        // The first 100.50 fits within the 200.00 receipt and must stay silent; the second makes
        // 201.00, and only then is the warning due.
        EXPECT_EQ(messages.count(), 0);
        typeInto(editor, "100.50");
        EXPECT_EQ(box(d, "txtTotalAmount").text(), "201.00");
        EXPECT_EQ(
            messages.texts(),
            QStringList({"Insufficient Allocatable OR Amount: the doctors' payments (201.00) are "
                         "more than the OR Amount (200.00)."}));
        // A payment that is no amount is refused at Enter in the rule of every amount box,
        // naming the doctor; the editor keeps it and the total stays.
        const struct {
            // The text typed into the editor, one example for each reason to refuse: not a number,
            // negative, three decimals, and above the upper limit.
            const char* typed;
            // The end of the message expected; the loop puts the doctor's name in front of it.
            const char* refusal;
        } refused[] = {
            {"abc", " is not an amount: \"abc\"."},
            {"-1", " cannot be negative."},
            {"12.345", " has more than two decimals."},
            {"99999999999", " cannot be more than 999,999,999.99."},
        };
        // The editor is still on the last row, Cruz, Ben, because Enter there does not move on. A
        // refused text stays in the box, so it is selected first and replaced by the next one.
        for (const auto& r : refused) {
            messages.clear();
            editor.selectAll();
            QTest::keyClicks(&editor, r.typed);
            QTest::keyClick(&editor, Qt::Key_Return);
            EXPECT_EQ(messages.texts(),
                      QStringList({QStringLiteral("The payment (Cruz, Ben)") + r.refusal}))
                << messages.texts().join(" / ").toStdString();
            EXPECT_EQ(editor.text(), r.typed);
            EXPECT_EQ(box(d, "txtTotalAmount").text(), "201.00");
        }
        return QDialog::Rejected;
    });
}

// A change of the payment of a doctor whose voucher under the receipt is posted refuses the save
// whole: the other doctor's payment typed beside it is not stored either.
TEST_F(DoctorPaymentTest, APostedVoucherOrARefusalSavesNoDoctor) {
    // One update sets up both obstacles: the receipt now counts as used by this admission, which
    // brings up the question, and D2 has a posted voucher under it, which blocks the save.
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ORNumber = 'OR100', Voucher = 'V1' "
        "WHERE DocCode = 'D2'");
    open({{"EntryMode", "New"}}, [&](QDialog& d) {
        // The answer has to be queued before the receipt is typed, because the question appears
        // during the typing. No leaves the grid closed; Yes to the same question opens it.
        messages.answer(ui::vbNo);
        typeReceipt(d, "OR100");  // already used by this admission
        EXPECT_EQ(messages.last().text,
                  "OR # already exists. Do you want to insert the new payment with the same OR #");
        EXPECT_FALSE(grid(d).isEnabled());
        messages.answer(ui::vbYes);
        typeReceipt(d, "OR100");
        EXPECT_TRUE(grid(d).isEnabled());
        typeInto(box(d, "txtDocAmount"), "1120");
        typeInto(box(d, "txtDocAmount"), "500");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-2");
        messages.clear();
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(
            messages.texts(),
            QStringList({"Voucher already posted! You cannot make adjustment for Doctor D2."}));
        // Takes the voucher away so that the same typed payments pass that check and the next save
        // gets as far as the supervisor's prompt.
        db().execute("UPDATE Davrelon.tbMedDoctors SET Voucher = '' WHERE DocCode = 'D2'");
        messages.clear();
        refuseSupervisor();
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        // A prompt left with Esc ends the save without a message, and Save stays enabled so that
        // the clerk can try again.
        EXPECT_EQ(messages.count(), 0);
        EXPECT_TRUE(button(d, "cmdSave").isEnabled());
        return QDialog::Rejected;
    });
    // A null payment reads as 0 here, so the check holds whether D1's row was never touched or
    // holds a zero.
    EXPECT_DOUBLE_EQ(stored("D1", "Payment").toDouble(), 0);
    EXPECT_EQ(count("Davrelon.tbMedLogs"), 0);
}

// The window end to end under the register's rule: a VAT-registered doctor who is the claim's
// physician and its surgeon. The receipt is typed, the surgeon alone is paid first (the
// physician left unpaid stores no row), the payment reopened in Edit shows it on the surgeon's
// row with the roles named and the total, and the physician is paid in the edit.
TEST_F(DoctorPaymentTest, ADoctorInTwoRolesPaidSurgeonFirstEndToEnd) {
    // The claim's two doctors are replaced by one doctor in both roles, so the code D1 alone no
    // longer identifies a row.
    db().execute("DELETE FROM Davrelon.tbMedDoctors");
    slot("P", "D1", 1200);
    slot("S", "D1", 6000);
    insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "21"}, {"ModSet_Status", 1}});
    receipt("OR900", 10000);
    // Reads the register afresh at each call and joins a row's figures into one string, so a
    // single comparison covers the role, the amounts and the number of rows.
    const auto registerRows = [&] {
        QStringList rows;
        data::RecordSet rs = db().open(
            "SELECT DocType, Amount, VAT, TaxablePF, WTax, Net FROM Davrelon.tbMedDoctorPayment "
            "ORDER BY DocType");
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList figures{rs.text("DocType")};
            for (const char* column : {"Amount", "VAT", "TaxablePF", "WTax", "Net"}) {
                figures << ui::CStr(ui::Money::fromVariant(rs.value(column)));
            }
            rows << figures.join(" ");
        }
        return rows;
    };
    open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
        ui::FlexGrid& g = grid(d);
        EXPECT_EQ(g.TextMatrix(1, frmDoctorListPatient::colRole), "Physician");
        EXPECT_EQ(g.TextMatrix(2, frmDoctorListPatient::colRole), "Surgeon");
        // The clerk sees the role beside the name, without scrolling, as the window opens.
        auto& table = *g.findChild<QTableWidget*>();
        const QHeaderView& header = *table.horizontalHeader();
        // A Qt header can show a column in another place without changing its logical number. The
        // cells are read by the logical number, while this check is about the place on screen,
        // right after the doctor's name.
        EXPECT_EQ(header.visualIndex(frmDoctorListPatient::colRole),
                  header.visualIndex(frmDoctorListPatient::colDoctor) + 1);
        EXPECT_TRUE(table.viewport()->rect().contains(
            table.visualItemRect(table.item(2, frmDoctorListPatient::colRole))));
        typeReceipt(d, "OR900");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-7");
        QLineEdit& editor = box(d, "txtDocAmount");
        // The 0 is needed to step past the physician: Enter accepts it and moves the editor to the
        // surgeon's row, where 5000 belongs.
        typeInto(editor, "0");
        typeInto(editor, "5000");
        // A case that needs rounding: 5000 / 1.12 = 4464.2857, kept as 4464.29; the VAT is the
        // remaining 535.71; 10% of 4464.29 is 446.43; the net is 5000 - 446.43 = 4553.57.
        EXPECT_EQ(g.TextMatrix(2, 4), "535.71");
        EXPECT_EQ(g.TextMatrix(2, 5), "4464.29");
        EXPECT_EQ(g.TextMatrix(2, 7), "446.43");
        EXPECT_EQ(g.TextMatrix(2, 8), "4553.57");
        EXPECT_EQ(box(d, "txtTotalAmount").text(), "4464.29");
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
        messages.clear();
        return QDialog::Rejected;
    });
    EXPECT_EQ(registerRows(), QStringList({"S 5000 535.71 4464.29 446.43 4553.57"}));
    // The unpaid role must not be marked with the receipt on its doctor row either.
    EXPECT_TRUE(
        db().scalar("SELECT ORNumber FROM Davrelon.tbMedDoctors WHERE DocType = 'P'").isNull());

    const ui::WindowArgs edit{{"EntryMode", "Edit"},
                              {"ORNumber", "OR900"},
                              {"APVNumber", "APV-7"},
                              {"DatePaid", QDate::currentDate()}};
    open(edit, [&](QDialog& d) {
        ui::FlexGrid& g = grid(d);
        EXPECT_EQ(g.TextMatrix(1, frmDoctorListPatient::colRole), "Physician");
        EXPECT_EQ(g.TextMatrix(1, 3), "0");
        EXPECT_EQ(g.TextMatrix(2, frmDoctorListPatient::colRole), "Surgeon");
        EXPECT_EQ(g.TextMatrix(2, 3), "5000");
        EXPECT_EQ(box(d, "txtTotalAmount").text(), "4464.29");
        EXPECT_EQ(box(d, "txtORAmount").text(), "10000.00");
        QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
        QLineEdit& editor = box(d, "txtDocAmount");
        // Both rows are typed again, the surgeon's with the amount it already has, so the save
        // meets one new payment and one unchanged payment together.
        typeInto(editor, "1120");
        typeInto(editor, "5000");
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
        messages.clear();
        return QDialog::Rejected;
    });
    // The physician's row is added and the surgeon's appears once with the same figures: an
    // unchanged payment is neither duplicated nor recomputed to other cents.
    EXPECT_EQ(registerRows(),
              QStringList({"P 1120 120 1000 100 1020", "S 5000 535.71 4464.29 446.43 4553.57"}));
    open(edit, [&](QDialog& d) {
        EXPECT_EQ(grid(d).TextMatrix(1, 3), "1120");
        EXPECT_EQ(grid(d).TextMatrix(2, 3), "5000");
        EXPECT_EQ(box(d, "txtTotalAmount").text(), "5464.29");
        return QDialog::Rejected;
    });
}

// A fee paid on the doctor's row before the hospital took up the payments register, then the
// receipt's payment edited under the register's rule, the rest of the receipt given to the
// surgeon: each payment counts once, so the whole receipt is given and no more, and another
// claim finds the receipt used up by its two payments.
TEST_F(DoctorPaymentTest, ARowPaymentEditedUnderTheRegisterCountsOnce) {
    db().execute("UPDATE Build_File.tbcoDoctor SET vat = 0, taxwithheld = 0");
    receipt("OR300", 1500);
    // Setting 21 is not in place yet, so this payment goes on the doctor's row; the empty register
    // checked below confirms it.
    open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
        typeReceipt(d, "OR300");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
        typeInto(box(d, "txtDocAmount"), "1000");
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
        messages.clear();
        return QDialog::Rejected;
    });
    EXPECT_DOUBLE_EQ(stored("D1", "Payment").toDouble(), 1000);
    EXPECT_EQ(count("Davrelon.tbMedDoctorPayment"), 0);

    insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "21"}, {"ModSet_Status", 1}});
    open({{"EntryMode", "Edit"},
          {"ORNumber", "OR300"},
          {"APVNumber", "APV-1"},
          {"DatePaid", QDate::currentDate()}},
         [&](QDialog& d) {
             EXPECT_EQ(grid(d).TextMatrix(1, 3), "1000");
             // The 1,000 already paid from this receipt is the payment being edited, so the whole
             // 1,500 is available again.
             EXPECT_EQ(box(d, "txtORAmount").text(), "1500.00");
             QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
             QLineEdit& editor = box(d, "txtDocAmount");
             typeInto(editor, "1000");
             typeInto(editor, "500");
             // 1000 + 500 uses the receipt exactly and must bring no warning. Counting the earlier
             // 1000 a second time would make 2,500 against 1,500.
             EXPECT_EQ(messages.count(), 0);
             QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
             EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
             messages.clear();
             return QDialog::Rejected;
         });
    EXPECT_EQ(db().scalar("SELECT SUM(Amount) FROM Davrelon.tbMedDoctorPayment").toDouble(), 1500);

    // A second claim is needed because the first claim's own payments are given back to it when it
    // edits them; only another claim sees the receipt as used up.
    insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}, {"Age", 40}});
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1002"}, {"DocType", "P"}, {"DocCode", "D2"}, {"DavrelonPF", 700}});
    open({{"IDNumber", "1002"}, {"EntryMode", "New"}}, [&](QDialog& d) {
        typeReceipt(d, "OR300");
        // The message must count two payments and 1,500.00. Counting the 1,000 once from the
        // doctor's row and once from the register would give three payments and 2,500.00.
        EXPECT_EQ(messages.texts(),
                  QStringList({"Nothing is left of OR # OR300: its amount of 1,500.00 is used by "
                               "2 payments (1,500.00). Choose another receipt for this payment."}));
        EXPECT_FALSE(button(d, "cmdSave").isEnabled());
        return QDialog::Rejected;
    });
}

// A receipt another claim has used up is said when it is typed, and let go: the grid and Save
// stay closed, OR Amount shows 0.00, and the OR box takes another receipt.
TEST_F(DoctorPaymentTest, AUsedUpReceiptIsLetGoForAnother) {
    receipt("OR300", 300);
    // A payment of another claim, 2002, takes the full 300, so nothing of OR300 remains for this
    // claim's doctors.
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "2002"}, {"ORNumber", "OR300"}, {"PaymentOrder", "1"}, {"Amount", 300}});
    open({{"EntryMode", "New"}}, [&](QDialog& d) {
        typeReceipt(d, "OR300");
        EXPECT_EQ(messages.texts(),
                  QStringList({"Nothing is left of OR # OR300: its amount of 300.00 is used by 1 "
                               "payment (300.00). Choose another receipt for this payment."}));
        EXPECT_FALSE(grid(d).isEnabled());
        EXPECT_FALSE(button(d, "cmdSave").isEnabled());
        EXPECT_EQ(box(d, "txtORAmount").text(), "0.00");
        EXPECT_TRUE(box(d, "txtORNumber").isEnabled());
        messages.clear();
        // The second receipt is typed into the same window, which shows that the refused one left
        // nothing behind: the amount, the grid and Save all follow OR100.
        typeReceipt(d, "OR100");
        EXPECT_EQ(messages.count(), 0);
        EXPECT_TRUE(grid(d).isEnabled());
        EXPECT_TRUE(button(d, "cmdSave").isEnabled());
        EXPECT_EQ(box(d, "txtORAmount").text(), "5000.00");
        return QDialog::Rejected;
    });
}

// What the save would refuse is said before the supervisor's prompt, which is never shown for
// it, and nothing is stored: the doctors' payments above what is left of the receipt, and a
// payment changed below the doctors' refund. A save with nothing to refuse asks the
// supervisor, whose prompt says what it approves.
TEST_F(DoctorPaymentTest, RefusalsComeBeforeTheSupervisorsPrompt) {
    db().execute("UPDATE Build_File.tbcoDoctor SET vat = 0, taxwithheld = 0");
    receipt("OR200", 200);
    // Verification is on from the start, yet no prompt is scripted for the first save, because the
    // refusal has to come before it.
    state::hospital().blnAllowUserVerification = true;
    open({{"EntryMode", "New"}}, [&](QDialog& d) {
        typeReceipt(d, "OR200");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-3");
        QLineEdit& editor = box(d, "txtDocAmount");
        typeInto(editor, "150");
        typeInto(editor, "100");
        // While typing, the excess is only a warning and both amounts stay in the grid; it is the
        // save that turns 250 against 200 into a refusal.
        EXPECT_EQ(
            messages.texts(),
            QStringList({"Insufficient Allocatable OR Amount: the doctors' payments (250.00) are "
                         "more than the OR Amount (200.00)."}));
        messages.clear();
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(),
                  QStringList({"The doctors' payments added now (250.00) are more than what is "
                               "left of "
                               "OR # OR200 (200.00). Nothing was saved."}));
        return QDialog::Rejected;
    });
    EXPECT_EQ(count("Davrelon.tbMedLogs"), 0);
    EXPECT_TRUE(stored("D1", "Payment").isNull());

    // Under the register's rule, the physician paid 1,000 and 800 of it refunded.
    insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "21"}, {"ModSet_Status", 1}});
    // Inserted directly into the register, so the Edit window below opens on a payment of 1,000 of
    // which 800 has gone back.
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"},
                                           {"DocCode", "D1"},
                                           {"DocType", "P"},
                                           {"ORNumber", "OR100"},
                                           {"Amount", 1000}});
    db().execute("UPDATE Davrelon.tbMedPatient SET IsRefunded = 1, DoctorRefunded = 800");
    messages.clear();
    open({{"EntryMode", "Edit"}, {"ORNumber", "OR100"}, {"APVNumber", "APV-1"}}, [&](QDialog& d) {
        QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
        // Lowering the payment to 500 would leave less paid than the 800 refunded, so the save
        // must refuse.
        typeInto(box(d, "txtDocAmount"), "500");
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({outside::refundAboveChangedPaymentsMessage(
                                        ui::Money(800), ui::Money(500))}));
        messages.clear();
        // 900 keeps the refund paid: the supervisor is asked, and says what it approves.
        QTest::keyClick(&box(d, "txtDocAmount"), Qt::Key_Up);
        EXPECT_EQ(grid(d).Row(), 1);
        // 900 is still at least the 800 refunded, so this time nothing stands in the way and the
        // save goes on to the supervisor.
        typeInto(box(d, "txtDocAmount"), "900");
        // Filled in by the prompt's handler, which runs during the click on Save. If the prompt
        // never opened it would stay empty and the comparison below would fail.
        QString caption;
        dialogs.expect("frmTransaction_UserValidation", [&](QDialog& prompt) {
            caption = child<QGroupBox>(prompt, "fraRemarks")->title();
            QTest::keyClick(&prompt, Qt::Key_Escape);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(caption, "Reason for Adjustment.");
        EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
        return QDialog::Rejected;
    });
    // The prompt was left with Esc, so the register must still hold the original 1,000 and not the
    // 900.
    EXPECT_EQ(db().scalar("SELECT Amount FROM Davrelon.tbMedDoctorPayment").toDouble(), 1000.0);
    EXPECT_FALSE(dialogs.pending());

    // A first payment's prompt says it approves a doctors' payment.
    QString caption;
    open({{"EntryMode", "New"}}, [&](QDialog& d) {
        typeReceipt(d, "OR200");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-3");
        // 50 fits within the 200 of OR200, which is still whole because the first save was
        // refused, so this save too reaches the prompt.
        typeInto(box(d, "txtDocAmount"), "50");
        dialogs.expect("frmTransaction_UserValidation", [&](QDialog& prompt) {
            caption = child<QGroupBox>(prompt, "fraRemarks")->title();
            QTest::keyClick(&prompt, Qt::Key_Escape);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    EXPECT_EQ(caption, "Reason to save the doctors' payment");
}

// A disk that refuses the write (here the database made read-only under the open window) is
// said in the program's plain words with the exclamation icon, and nothing is stored.
TEST_F(DoctorPaymentTest, ADiskThatRefusesTheSaveIsSaidPlainly) {
    open({{"EntryMode", "New"}}, [&](QDialog& d) {
        typeReceipt(d, "OR100");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
        typeInto(box(d, "txtDocAmount"), "1000");
        // SQLite's query_only lets reads go on and makes writes fail. It is set after the receipt
        // and amount are entered, so the write of the save is what meets it, and lifted straight
        // afterwards so that later work on this connection can write.
        db().execute("PRAGMA query_only = 1");
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        db().execute("PRAGMA query_only = 0");
        EXPECT_EQ(
            messages.texts(),
            QStringList({data::StorageRefused::plainText(data::StorageRefused::Cause::ReadOnly)}));
        // The mask 0x70 keeps only the icon bits of the message style, so the buttons do not
        // affect the comparison. With no message the value is 0, which fails the check without
        // calling last().
        EXPECT_EQ(messages.count() > 0 ? messages.last().style & 0x70 : 0, ui::vbExclamation);
        // Save stays available, so the clerk can try again once the disk accepts writes.
        EXPECT_TRUE(button(d, "cmdSave").isEnabled());
        return QDialog::Rejected;
    });
    EXPECT_TRUE(stored("D1", "Payment").isNull());
    EXPECT_EQ(count("Davrelon.tbMedLogs"), 0);
}

// A receipt number that is not on record gets its own message, and the grid and Save stay closed,
// so no payment can be entered against it.
TEST_F(DoctorPaymentTest, AnUnknownReceiptIsRefused) {
    open({{"EntryMode", "New"}}, [&](QDialog& d) {
        typeReceipt(d, "OR999");
        EXPECT_EQ(messages.texts(), QStringList({"OR Number does not exists!"}));
        EXPECT_FALSE(button(d, "cmdSave").isEnabled());
        EXPECT_FALSE(grid(d).isEnabled());
        return QDialog::Rejected;
    });
}

}  // namespace
