// The postings of the insurer's payments and their server procedures, on both engines.
#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "CashierReceipts.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "Workstations.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/ReceiptForms.h"
#include "data/RecordSet.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingDoctors.h"

using testing_support::Backend;
using testing_support::TestDb;
using ui::Money;

namespace {

// The tables a hospital payment can touch: its row, the order counter, the audit log and the
// claim. Snapshots over all four show that a refusal left nothing behind; tests that also post
// doctors' fees name a list of their own.
const QStringList kPaymentTables = {
    QStringLiteral("Davrelon.tbMedPayment"), QStringLiteral("Davrelon.tbMedCounter"),
    QStringLiteral("Davrelon.tbMedLogs"), QStringLiteral("Davrelon.tbMedPatient")};

// The text must parse as an amount, because the result is dereferenced at once.
Money postingMoney(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// With paymentOrder left empty the post adds a payment, and postPayment returns the order it gave.
// A test that sets paymentOrder turns the same post into a change of that payment. The split stays
// empty, so no parts have to agree with the amount.
outside::PaymentPost newPayment(const QString& idNum, const QString& receipt, const char* amount,
                                const char* receiptAmount) {
    outside::PaymentPost post;
    post.idNum = idNum;
    post.orNumber = receipt;
    post.datePaid = QDate(2024, 3, 5);
    post.amount = postingMoney(amount);
    post.userId = QStringLiteral("E100");
    post.receiptAmount = postingMoney(receiptAmount);
    return post;
}

// Doctor D1's fee payments of the admission under OR55 (a receipt of 1,000), in the register,
// each role with its amount, without tax.
outside::DoctorsPaymentPost doctorsPayment(
    const QString& idNum, std::initializer_list<std::pair<const char*, const char*>> paid) {
    outside::DoctorsPaymentPost post;
    post.idNum = idNum;
    post.orNumber = "OR55";
    post.receiptAmount = Money(1000);
    post.datePaid = QDate(2024, 3, 5);
    post.apvNumber = "APV-1";
    post.userId = "E100";
    post.toRegister = true;
    for (const auto& [role, amount] : paid) {
        const Money payment = postingMoney(amount);
        // The line is filled by position, so a reordering of its fields has to be followed here.
        // With no tax the same payment figure stands in all three places that take it.
        post.lines.push_back({"D1", role, "Reyes, Ana", Money(500), payment, Money(), payment, 0.0,
                              Money(), payment, false});
        // A fee left at 0 is taken back, as the clerk agreed to it in the window.
        post.lines.back().removalAgreed = payment == Money();
    }
    return post;
}

class PaymentPosting : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it uses a database that is not there.
        if (IsSkipped()) {
            return;
        }
        // The cashier's receipts the payments are posted under (OR55 the doctors' fees').
        testing_support::cashierHolds(db(), {"OR55"}, 1000);
        // postPayment refuses a receipt the cashier does not hold, so a number that a test means
        // to post under with success must be in one of these two lists.
        testing_support::cashierHolds(db(), {"OR123", "OR9", "OR10", "OR77"});
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params);
    }
    int payments() { return fx().count(QStringLiteral("Davrelon.tbMedPayment")); }
};

TEST_P(PaymentPosting, AddsWithSplitTaxAndOrderThenChangesOnlyThatPayment) {
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('5005')");
    auto post = newPayment("5005", "OR123", "490", "1000");
    // The four parts make 500, and less the tax of 10 they give the payment of 490.
    post.split = {Money(300), Money(150), Money(40), Money(10), Money(10)};
    // The blanks around the number are trimmed before it is stored, as the read below shows.
    post.apvNumber = " APV-1 ";
    EXPECT_EQ(outside::postPayment(db(), post), "1");
    // A second payment of the same amount under the same receipt.
    post.sameReceiptConfirmed = true;
    post.split = {};
    post.datePaid = QDate(2024, 3, 6);
    EXPECT_EQ(outside::postPayment(db(), post), "2");
    data::RecordSet rs = db().open(
        "SELECT PaymentOrder, Amount, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, Tax, APVNum, "
        "DatePaid, ORNumber FROM Davrelon.tbMedPayment WHERE IDNum = '5005' ORDER BY "
        "PaymentOrder");
    ASSERT_EQ(rs.recordCount(), 2);
    // The record set stands on its first row, order 1, so these are the values of the payment with
    // the split.
    EXPECT_EQ(Money::fromVariant(rs.value("Amount")), Money(490));
    EXPECT_EQ(Money::fromVariant(rs.value("RoomBoardAmt")), Money(300));
    EXPECT_EQ(Money::fromVariant(rs.value("Tax")), Money(10));
    EXPECT_EQ(rs.text("APVNum"), "APV-1");
    EXPECT_EQ(rs.toDateTime("DatePaid").date(), QDate(2024, 3, 5));
    EXPECT_EQ(rs.text("ORNumber"), "OR123");
    // Only the confirmed second payment under the receipt writes its audit row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks = ?",
                    {"Added Payment  w/ OR OR123 Amt: 490"})
                  .toInt(),
              1);

    // The second of the two equal payments is changed; the first stays as it was.
    auto edit = newPayment("5005", "OR123", "245.5", "1000");
    edit.paymentOrder = "2";
    // The old receipt is named without its OR although the row holds OR123. Both are forms of one
    // receipt, so the change still finds its payment.
    edit.oldOrNumber = "123";
    // 250 less the tax of 4.50 is the new amount of 245.50.
    edit.split = {Money(250), Money(), Money(), Money(), postingMoney("4.5")};
    EXPECT_EQ(outside::postPayment(db(), edit), "2");
    EXPECT_EQ(Money::fromVariant(value("SELECT Amount FROM Davrelon.tbMedPayment WHERE "
                                       "IDNum = '5005' AND PaymentOrder = '1'")),
              Money(490));
    EXPECT_EQ(Money::fromVariant(value("SELECT Amount FROM Davrelon.tbMedPayment WHERE "
                                       "IDNum = '5005' AND PaymentOrder = '2'")),
              postingMoney("245.5"));

    // Deleting the first removes it alone; its order is never given again.
    outside::deletePayment(db(), "5005", "OR123", "1", false, "E100", "Delete Payment");
    EXPECT_EQ(payments(), 1);
    // One payment is left, with order 2, so numbering by count would give 2 again and clash; the
    // next order is 3.
    EXPECT_EQ(outside::postPayment(db(), newPayment("5005", "OR9", "10", "10")), "3");
}

// A change of a payment stored under its receipt without "OR" and dated long ago: the receipt
// named in another form keeps the stored form, a change without a date keeps the stored date,
// and a change of nothing writes nothing (every column, the claim's version and the log).
TEST_P(PaymentPosting, AChangeStoresOnlyWhatChanged) {
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('5005')");
    // The stored parts 200, 150, 100 and 50 make 500, less 50 tax 450. The cases alter no part but
    // room and board: at 300 the same sum gives 550.
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, "
        "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, DatePaid, UserID) VALUES ('5005', "
        "'5000016', '1', 450, 50, 200, 150, 100, 50, 'APV-16', ?, 'ENC')",
        {QDate(2007, 10, 2)});
    const auto change = [](const char* receipt, QDate date, const char* roomBoard,
                           const char* amount) {
        auto post = newPayment("5005", receipt, amount, "1000");
        post.paymentOrder = "1";
        post.datePaid = date;
        post.split = {postingMoney(roomBoard), Money(150), Money(100), Money(50), Money(50)};
        post.apvNumber = "APV-16";
        return post;
    };
    // The cases run in turn on the same row, so each starts from what the one before stored. The
    // date 10/05 of the fourth therefore still stands in the fifth, which gives no date; their
    // order matters.
    const struct {
        const char* what;
        outside::PaymentPost post;
        bool nothing;
        const char* receipt;
        QDate date;
        const char* amount;
    } cases[] = {
        {"nothing, the receipt named with OR", change("OR5000016", QDate(), "200", "450"), true,
         "5000016", QDate(2007, 10, 2), "450"},
        {"nothing, the stored date given", change("5000016", QDate(2007, 10, 2), "200", "450"),
         true, "5000016", QDate(2007, 10, 2), "450"},
        {"the room and board", change("OR5000016", QDate(), "300", "550"), false, "5000016",
         QDate(2007, 10, 2), "550"},
        {"the date", change("OR5000016", QDate(2007, 10, 5), "300", "550"), false, "5000016",
         QDate(2007, 10, 5), "550"},
        {"another receipt", change("OR77", QDate(), "300", "550"), false, "OR77",
         QDate(2007, 10, 5), "550"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outside::changesNothing(db(), c.post), c.nothing);
        const QStringList before = testing_support::tableSnapshot(db(), kPaymentTables);
        // A change of nothing still answers with the payment's order, so a caller cannot tell from
        // the result whether anything was written.
        EXPECT_EQ(outside::postPayment(db(), c.post), "1");
        if (c.nothing) {
            EXPECT_EQ(testing_support::tableSnapshot(db(), kPaymentTables), before);
        }
        data::RecordSet rs = db().open(
            "SELECT ORNumber, DatePaid, Amount, RoomBoardAmt, APVNum FROM Davrelon.tbMedPayment "
            "WHERE IDNum = '5005'");
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text("ORNumber"), c.receipt);
        EXPECT_EQ(rs.toDateTime("DatePaid").date(), c.date);
        EXPECT_EQ(Money::fromVariant(rs.value("Amount")), postingMoney(c.amount));
        EXPECT_EQ(rs.text("APVNum"), "APV-16");
    }
}

// A payment goes under the cashier's receipt as the cashier holds it: added, or moved to another
// receipt, under a number the cashier does not hold in that form is refused, nothing written.
TEST_P(PaymentPosting, APaymentGoesOnlyUnderTheCashiersReceipt) {
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('5005')");
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) VALUES "
        "('5005', 'OR9', '1', 100)");
    const auto moved = [](const char* receipt) {
        auto post = newPayment("5005", receipt, "100", "1000");
        post.paymentOrder = "1";
        return post;
    };
    // The cashier holds the receipt as OR123. The bare 123 is known as a form of it, so the
    // refusal can name the right number, while OR404 matches no form and gets the other message.
    // The check also applies to a change that moves a payment to another receipt.
    const struct {
        const char* what;
        outside::PaymentPost post;
        const char* refusal;
    } cases[] = {
        {"added without its OR", newPayment("5005", "123", "50", "1000"),
         "OR # 123 is not the number of the cashier's receipt: the cashier holds it as OR # OR123. "
         "Nothing was saved."},
        {"added under a receipt the cashier does not hold",
         newPayment("5005", "OR404", "50", "1000"),
         "OR # OR404 is not among the cashier's receipts. Nothing was saved."},
        {"moved to another receipt without its OR", moved("123"),
         "OR # 123 is not the number of the cashier's receipt: the cashier holds it as OR # OR123. "
         "Nothing was saved."},
        {"added under the cashier's receipt", newPayment("5005", "OR123", "50", "1000"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = testing_support::tableSnapshot(db(), kPaymentTables);
        QString refusal;
        try {
            // The refusal text stays empty when the post goes through, so one comparison covers
            // both outcomes, the accepted case included.
            outside::postPayment(db(), c.post);
        } catch (const data::ValueRefused& refused) {
            refusal = refused.description();
        }
        EXPECT_EQ(refusal, c.refusal);
        if (!refusal.isEmpty()) {
            EXPECT_EQ(testing_support::tableSnapshot(db(), kPaymentTables), before);
        }
    }
    // The accepted payment has order 2: the refused ones before it used up no number.
    EXPECT_EQ(
        value("SELECT ORNumber FROM Davrelon.tbMedPayment WHERE PaymentOrder = '2'").toString(),
        "OR123");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedPayment").toInt(), 2);
}

TEST_P(PaymentPosting, AReceiptIsNeverUsedBeyondItsAmountInAnyOfItsForms) {
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('5005'), ('7001')");
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) "
        "VALUES ('7001', '123', '1', 600)");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, ORNumber, Payment) "
        "VALUES ('7002', 'P', 'OR123', 100)");
    // The use adds up both kinds of payment and both forms of the number: 600 of hospital payment
    // under 123 and 100 of doctor's fee under OR123.
    EXPECT_EQ(outside::receiptUse(db(), "OR123"), Money(700));
    // 700 used of 1000: 300 fits, 300.01 does not.
    try {
        outside::postPayment(db(), newPayment("5005", "OR123", "300.01", "1000"));
        // Reached when no refusal is thrown; without it the test would pass in silence.
        ADD_FAILURE() << "posted beyond the receipt";
    } catch (const data::ValueRefused& refused) {
        EXPECT_EQ(refused.description(),
                  "You have already reached the maximum OR Amount! The payment (300.01) is more "
                  "than what is left of the receipt (300.00).");
    }
    EXPECT_EQ(payments(), 1);
    outside::postPayment(db(), newPayment("5005", "OR123", "300", "1000"));
    EXPECT_EQ(outside::receiptUse(db(), "123"), Money(1000));
    // A change leaves its own payment out of the use.
    auto edit = newPayment("7001", "OR123", "600", "1000");
    // Of the 1000 used, 600 are this payment's own. Left out, 400 remain and 600 more just fit;
    // counted in, the unchanged amount would come to 1600 and be refused.
    edit.paymentOrder = "1";
    EXPECT_NO_THROW(outside::postPayment(db(), edit));
}

TEST_P(PaymentPosting, EachFailureLeavesTheTablesAsTheyWere) {
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('5005')");
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) "
        "VALUES ('5005', 'OR123', '1', 100)");
    auto post = newPayment("5005", "OR123", "490", "1000");
    post.split = {Money(300), Money(150), Money(40), Money(10), Money(10)};
    // The receipt already carries a payment of this claim, so the repeat is marked as confirmed,
    // which also adds the audit row to what must be undone when a step fails.
    post.sameReceiptConfirmed = true;
    post.redateReceipt = true;
    // The count returned must be above 0, or the check could pass without having made a single
    // step fail.
    EXPECT_GT(testing_support::expectEachFailureLeavesTables(
                  db(), kPaymentTables, [&] { outside::postPayment(db(), post); }),
              0);
    auto edit = newPayment("5005", "OR123", "90", "1000");
    edit.paymentOrder = "1";
    EXPECT_GT(testing_support::expectEachFailureLeavesTables(
                  db(), kPaymentTables, [&] { outside::postPayment(db(), edit); }),
              0);
    EXPECT_GT(
        testing_support::expectEachFailureLeavesTables(
            db(), kPaymentTables,
            [&] { outside::deletePayment(db(), "5005", "OR123", "1", false, "E100", "Del"); }),
        0);
    outside::RefundPost refund;
    refund.idNum = "5005";
    refund.refunded = true;
    refund.refundDate = QDate(2024, 4, 1);
    refund.hospitalRefund = Money(50);
    EXPECT_GT(testing_support::expectEachFailureLeavesTables(
                  db(), kPaymentTables, [&] { outside::saveRefund(db(), refund); }),
              0);
}

// A refund never exceeds what was paid, part by part (the hospital's payments with the tax
// withheld, the doctors' fee payments), and is never negative.
TEST_P(PaymentPosting, RefundsAreBoundByThePayments) {
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('5005')");
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax) "
        "VALUES ('5005', 'OR1', '1', 196, 4)");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, ORNumber, Amount) "
        "VALUES ('5005', 'D1', 'OR1', 100)");
    const QString tooLarge =
        "The amount refunded cannot exceed the payments received: the refund (%1) is more than "
        "the payments received (%2).";
    // The hospital's bound is 196 paid plus 4 withheld as tax, 200; the doctors' is 100. The two
    // are kept apart: 100.01 for the doctors is refused although the hospital's 200 is untouched.
    const struct {
        const char* hospital;
        const char* doctors;
        QString refusal;  // "" saved
    } cases[] = {{"200", "0", {}},
                 {"200.01", "0", tooLarge.arg("200.01", "200.00")},
                 {"0", "100", {}},
                 {"0", "100.01", tooLarge.arg("100.01", "100.00")},
                 {"-1", "0", "Amount Refunded cannot be negative."},
                 {"0", "-1", "Doctor Refunded cannot be negative."}};
    for (const auto& c : cases) {
        outside::RefundPost refund;
        refund.idNum = "5005";
        refund.refunded = true;
        refund.refundDate = QDate(2024, 4, 1);
        refund.hospitalRefund = postingMoney(c.hospital);
        refund.doctorsRefund = postingMoney(c.doctors);
        // Cleared before each case so that a value found afterwards can come from this save alone.
        // A hospital refund of 0 counts as saved too, since it is stored as a value and not as
        // NULL.
        db().execute("UPDATE Davrelon.tbMedPatient SET TotalRefunded = NULL");
        QString refusal;
        try {
            outside::saveRefund(db(), refund);
        } catch (const data::ValueRefused& refused) {
            refusal = refused.description();
        }
        EXPECT_EQ(refusal, c.refusal) << c.hospital << "/" << c.doctors;
        EXPECT_EQ(value("SELECT TotalRefunded FROM Davrelon.tbMedPatient").isNull(),
                  !c.refusal.isEmpty());
    }
}

// Every change of a claim's payments keeps the refund recorded on the claim within what is then
// paid, part by part (the hospital's payments, the doctors' fees), as read inside the change's
// transaction: a change that would leave it above is refused with the reason and stores
// nothing; the refund itself never goes above what is paid.
TEST_P(PaymentPosting, NoChangeLeavesTheRefundAboveWhatIsPaid) {
    // The list serves twice: reset empties these tables before each case, and the snapshots
    // compare them. The doctors' tables are in it because some cases change fees.
    const QStringList tables = {"Davrelon.tbMedPayment", "Davrelon.tbMedDoctorPayment",
                                "Davrelon.tbMedDoctors", "Davrelon.tbMedPatient",
                                "Davrelon.tbMedLogs"};
    // Three payments of 100 under OR9, the surgeon's fee of 300 paid under OR55 (stored first)
    // and the physician's of 100, in the doctors' payments register; the refund as the case
    // records it.
    const auto reset = [&](const char* hospitalRefund, const char* doctorsRefund) {
        for (const QString& table : tables) {
            db().execute("DELETE FROM " + table);
        }
        db().execute(
            "INSERT INTO Davrelon.tbMedPatient (IDNum, IsRefunded, TotalRefunded, "
            "DoctorRefunded) VALUES ('5005', 1, ?, ?)",
            {QString(hospitalRefund), QString(doctorsRefund)});
        for (const char* order : {"1", "2", "3"}) {
            db().execute(
                "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) "
                "VALUES ('5005', 'OR9', ?, 100)",
                {QString(order)});
        }
        // Both fees belong to doctor D1 under one receipt and differ in role and amount, so the
        // role decides which fee a line changes: 300 paid as S and 100 as P, 400 in all.
        for (const auto& [role, amount] : {std::pair{"S", 300}, std::pair{"P", 100}}) {
            db().execute(
                "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocCode, DocType, DavrelonPF) "
                "VALUES ('5005', 'D1', ?, 500)",
                {QString(role)});
            db().execute(
                "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, DocType, ORNumber, "
                "Amount) VALUES ('5005', 'D1', ?, 'OR55', ?)",
                {QString(role), amount});
        }
    };
    // An edit names the receipt the payment was under, the batch's update leaves it empty; both
    // must meet the same refund check.
    const auto payment = [](const char* order, const char* amount, const char* oldReceipt) {
        auto post = newPayment("5005", "OR9", amount, "1000");
        post.paymentOrder = order;
        post.oldOrNumber = oldReceipt;
        return post;
    };
    // The physician's line goes first although the surgeon's fee is stored first, so a line
    // matched by its place instead of its role would change the wrong fee.
    const auto doctors = [](const char* surgeon, const char* physician) {
        return doctorsPayment("5005", {{"P", physician}, {"S", surgeon}});
    };
    // Cutting one of the three payments from 100 to 10 leaves 10 + 100 + 100 = 210, below a refund
    // of 300. Under a refund of 210 the same cut passes, as an equal amount is allowed.
    const QString changed = outside::refundAboveChangedPaymentsMessage(Money(300), Money(210));
    // Each refusal quotes the refund and the payments it is held against: the surgeon's fee at 100
    // leaves 100 + 100 = 200 against 300, the physician's at 0 leaves 300 against 350. Taking the
    // surgeon's fee back to 0 passes because the remaining 100 still covers a refund of 100.
    const struct {
        const char* what;
        const char* hospitalRefund;
        const char* doctorsRefund;
        std::function<void()> change;
        QString refusal;  // "" stored
    } cases[] = {
        {"a payment added",
         "300",
         "0",
         [&] { outside::postPayment(db(), newPayment("5005", "OR10", "50", "1000")); },
         {}},
        {"Payment Entry's edit of the first payment to 10", "300", "0",
         [&] { outside::postPayment(db(), payment("1", "10", "OR9")); }, changed},
        {"the batch's update of the first payment to 10", "300", "0",
         [&] { outside::postPayment(db(), payment("1", "10", "")); }, changed},
        {"an edit to 10 under a refund of 210",
         "210",
         "0",
         [&] { outside::postPayment(db(), payment("1", "10", "OR9")); },
         {}},
        {"a payment deleted", "300", "0",
         [&] { outside::deletePayment(db(), "5005", "OR9", "2", false, "E100", "Delete"); },
         outside::refundAbovePaymentsMessage(Money(300), Money(200))},
        {"the surgeon's fee paid 100 instead of 300", "0", "300",
         [&] { outside::postDoctorsPayment(db(), doctors("100", "100")); },
         outside::refundAboveChangedPaymentsMessage(Money(300), Money(200))},
        {"the surgeon's fee taken back to 0",
         "0",
         "100",
         [&] { outside::postDoctorsPayment(db(), doctors("0", "100")); },
         {}},
        {"the physician's fee taken back to 0", "0", "350",
         [&] { outside::postDoctorsPayment(db(), doctors("300", "0")); },
         outside::refundAboveChangedPaymentsMessage(Money(350), Money(300))},
        {"the doctors' fees deleted", "0", "1",
         [&] { outside::deleteDoctorsPayment(db(), "5005", "OR55", false, "E100", "Delete"); },
         outside::refundAbovePaymentsMessage(Money(1), Money(0))},
        {"the refund raised above the payments", "0", "0",
         [&] {
             outside::RefundPost refund;
             refund.idNum = "5005";
             refund.refunded = true;
             refund.refundDate = QDate(2024, 4, 1);
             refund.hospitalRefund = postingMoney("300.01");
             outside::saveRefund(db(), refund);
         },
         outside::refundTooLargeMessage(postingMoney("300.01"), Money(300))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset(c.hospitalRefund, c.doctorsRefund);
        const QStringList before = testing_support::tableSnapshot(db(), tables);
        // The windows ask before their prompts; the answer is the change's own.
        EXPECT_EQ(outside::refusalOf(db(), c.change), c.refusal);
        // refusalOf has to put back whatever the change did, even one that would be accepted,
        // since the same change runs for real below and must meet the same starting rows.
        EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
        QString refusal;
        try {
            c.change();
        } catch (const data::ValueRefused& refused) {
            refusal = refused.description();
        }
        EXPECT_EQ(refusal, c.refusal);
        // Ties the two outcomes together: a refused change must leave the tables equal, an
        // accepted one must make them differ.
        EXPECT_EQ(testing_support::tableSnapshot(db(), tables) == before, !c.refusal.isEmpty());
        // No transaction may stay open after a refusal, or the next case's writes would fall
        // inside it.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

// A payment, a refund and their removal belong to a claim: for an admission without one each is
// refused with the reason, and nothing is stored.
TEST_P(PaymentPosting, AnAdmissionWithoutAClaimIsRefused) {
    // Payments are on file here without a row in tbMedPatient. The changes and deletions thus have
    // something to work on, and it is the missing claim that stops them, not a missing payment.
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) "
        "VALUES ('9009', 'OR9', '1', 100)");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, DocType, ORNumber, Amount) "
        "VALUES ('9009', 'D1', 'P', 'OR55', 100)");
    const QStringList tables = {"Davrelon.tbMedPayment", "Davrelon.tbMedDoctorPayment",
                                "Davrelon.tbMedPatient", "Davrelon.tbMedLogs",
                                "Davrelon.tbMedCounter"};
    // Taken once for the whole loop, since no case may store anything and each thus starts from
    // the same rows.
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"a payment added",
         [&] { outside::postPayment(db(), newPayment("9009", "OR10", "50", "1000")); }},
        {"a payment changed",
         [&] {
             auto post = newPayment("9009", "OR9", "50", "1000");
             post.paymentOrder = "1";
             outside::postPayment(db(), post);
         }},
        {"a payment deleted",
         [&] { outside::deletePayment(db(), "9009", "OR9", "1", false, "E100", "Delete"); }},
        {"the doctors' payment deleted",
         [&] { outside::deleteDoctorsPayment(db(), "9009", "OR55", false, "E100", "Delete"); }},
        {"a refund",
         [&] {
             outside::RefundPost refund;
             refund.idNum = "9009";
             refund.refunded = true;
             refund.refundDate = QDate(2024, 4, 1);
             outside::saveRefund(db(), refund);
         }},
        {"a doctors' payment",
         [&] {
             outside::postDoctorsPayment(db(), doctorsPayment("9009", {{"P", "10"}}));
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        QString refusal;
        try {
            change();
        } catch (const data::ValueRefused& refused) {
            refusal = refused.description();
        }
        EXPECT_EQ(refusal, outside::noClaimMessage("9009"));
        EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
    }
}

// Whole-peso amounts of the remarks: halves to the even peso.
TEST(PaymentRemarks, WholeAmounts) {
    // 1500.50 goes down to 1500 and 1501.50 up to 1502, each to its even neighbour. 32767.50 and
    // 40000.00 check that the result may pass 32,767, the top of a signed 16-bit number.
    const struct {
        const char* amount;
        const char* text;
    } cases[] = {{"1500.50", "1500"},
                 {"1501.50", "1502"},
                 {"32767.50", "32768"},
                 {"40000.00", "40000"},
                 {"1234.50", "1234"}};
    for (const auto& c : cases) {
        EXPECT_EQ(outside::wholeAmountText(postingMoney(c.amount)), c.text) << c.amount;
    }
}

// The forms of one receipt.
TEST(PaymentReceipts, FormsOfOneReceipt) {
    // The form given comes first. Adding or dropping the OR gives the second, and a closing N
    // brings two more without the N, so OR123N has four forms while 123 has two and does not lead
    // back to the N.
    EXPECT_EQ(data::receiptForms("OR123"), QStringList({"OR123", "123"}));
    EXPECT_EQ(data::receiptForms("123"), QStringList({"123", "OR123"}));
    EXPECT_EQ(data::receiptForms("OR123N"), QStringList({"OR123N", "123N", "123", "OR123"}));
}

// Gives the TEST_P cases above their engines; without it they have no parameter to run with.
INSTANTIATE_BACKENDS(PaymentPosting);

// Two workstations post four payments of 300.00 each under one receipt of 1,000.00, over and
// over on fresh receipts: the receipt is never used beyond its amount, and an admission's
// orders never repeat.
class PaymentWorkstations : public ::testing::TestWithParam<Backend> {
  protected:
    // The fixture owns its TestDb, since the workstations connect by its location. The skip macro
    // returns from this function, so the receipts are written just where a database is available.
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        if (!tdb_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        QStringList receipts;
        // Each round has a receipt of its own, OR1 to OR20, so it cannot find one used up by an
        // earlier round.
        for (int round = 1; round <= kRounds; ++round) {
            receipts << QStringLiteral("OR%1").arg(round);
        }
        testing_support::cashierHolds(tdb_->db(), receipts);
    }
    // Shared by SetUp and the test: a round above this number would post under a receipt the
    // cashier does not hold.
    static constexpr int kRounds = 20;
    std::unique_ptr<TestDb> tdb_;
};

// What one workstation reports of one round. A post adds either an order or a refusal, so the two
// together come to 2.
struct Posted {
    QString receipt;
    QStringList orders;
    int refused = 0;
};

TEST_P(PaymentWorkstations, AReceiptIsNeverUsedBeyondItsAmount) {
    // Both claims must exist before the rounds start, or the posts would be refused for the
    // missing claim and the count of refusals would say nothing about the receipt.
    tdb_->db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('ADM-0'), ('ADM-1')");
    const auto done = testing_support::twoWorkstations(
        tdb_->location(), QStringLiteral("A"), QStringLiteral("B"), kRounds,
        [](data::Db& db, const QString& user, int round) {
            Posted p;
            p.receipt = QStringLiteral("OR%1").arg(round);
            // Each workstation posts 300 to both admissions, so a round asks for four times 300 =
            // 1200 of a receipt of 1000, and the two compete for the receipt as well as for each
            // admission's next order.
            for (int k = 0; k < 2; ++k) {
                auto post = newPayment(QStringLiteral("ADM-%1").arg(k), p.receipt, "300", "1000");
                post.userId = user;
                try {
                    p.orders << outside::postPayment(db, post);
                } catch (const data::ValueRefused&) {
                    // A refusal is a normal outcome here and is counted; an exception of another
                    // type is not caught and leaves the round's work.
                    ++p.refused;
                }
            }
            return p;
        });
    data::Db& db = tdb_->db();
    for (int round = 1; round <= kRounds; ++round) {
        const Money used = outside::receiptUse(db, QStringLiteral("OR%1").arg(round));
        EXPECT_LE(used, Money(1000)) << round;
        // 900 is the most that whole payments of 300 can fill. Rounds 7 and 14 are held to the
        // upper limit alone.
        if (round % 7 != 0) {
            // Three of the four fit; the fourth is refused.
            EXPECT_EQ(used, Money(900)) << round;
        }
    }
    int refused = 0;
    for (const auto& [p, kept] : done) {
        // Refusals count from results marked as kept, and at least 17 are required over the 20
        // rounds.
        refused += kept ? p.refused : 0;
    }
    EXPECT_GE(refused, kRounds - 3);
    for (const char* id : {"ADM-0", "ADM-1"}) {
        data::RecordSet rs = db.open(
            "SELECT PaymentOrder FROM Davrelon.tbMedPayment WHERE IDNum = ?", {QString(id)});
        QSet<QString> orders;
        // The orders of one admission come from both workstations and from all rounds, so a number
        // given twice under competition shows up as a repeat in the set.
        for (; !rs.eof(); rs.moveNext()) {
            EXPECT_FALSE(orders.contains(rs.text("PaymentOrder"))) << id;
            orders.insert(rs.text("PaymentOrder"));
        }
    }
}

INSTANTIATE_BACKENDS(PaymentWorkstations);

}  // namespace

namespace {

// The claim's tags (refund, denied, under-paid) written by two workstations that opened the same
// claim: the first is stored and moves the version on, the second is refused with the clerk's
// message and writes nothing.
class PaymentTagVersions : public testing_support::BackendTest {};

TEST_P(PaymentTagVersions, ASecondWorkstationsTagOfAClaimChangedMeanwhileIsRefused) {
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('5006')");
    // The payment of 100 makes room for the refund of 50, which would otherwise be refused for its
    // amount.
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) "
        "VALUES ('5006', 'OR1', '1', 100)");
    using Save = std::function<void(const std::optional<data::rowVersions::Opened>&)>;
    const std::vector<std::pair<const char*, Save>> saves{
        {"refund",
         [&](const std::optional<data::rowVersions::Opened>& opened) {
             outside::RefundPost refund;
             refund.idNum = "5006";
             refund.refunded = true;
             refund.refundDate = QDate(2024, 4, 1);
             refund.hospitalRefund = Money(50);
             // The version the claim was opened with travels in the refund itself; the other two
             // tags take it as their last argument.
             refund.opened = opened;
             refund.userId = "E100";
             outside::saveRefund(db(), refund);
         }},
        {"denied",
         [&](const std::optional<data::rowVersions::Opened>& opened) {
             outside::markDenied(db(), "5006", true, "E100", opened);
         }},
        {"under-paid", [&](const std::optional<data::rowVersions::Opened>& opened) {
             outside::markUnderpaid(db(), "5006", true, "E100", opened);
         }}};
    for (const auto& [what, save] : saves) {
        SCOPED_TRACE(what);
        const qint64 at =
            data::rowVersions::read(db(), data::rowVersions::Table::Claim, "5006").number;
        // Both workstations hold the version read before either saves, which is what makes the
        // second one stale once the first has moved it on.
        const data::rowVersions::Opened first{"5006", at};
        const data::rowVersions::Opened second{"5006", at};
        // Direct SQL leaves the version where it is, so the number read above is still current for
        // the first save, and the cleared tags ensure that this save has something to change.
        db().execute(
            "UPDATE Davrelon.tbMedPatient SET IsRefunded = 0, IsDenied = 0, "
            "IsUnderpaid = 0");
        const QStringList before = testing_support::tableSnapshot(db(), kPaymentTables);
        save(first);
        EXPECT_EQ(data::rowVersions::read(db(), data::rowVersions::Table::Claim, "5006").number,
                  at + 1);
        const QStringList afterFirst = testing_support::tableSnapshot(db(), kPaymentTables);
        EXPECT_NE(afterFirst, before);
        // Cleared again so that the second save would have a real change to write: its refusal
        // must come from the old version, not from finding the tag already set.
        db().execute(
            "UPDATE Davrelon.tbMedPatient SET IsRefunded = 0, IsDenied = 0, "
            "IsUnderpaid = 0");
        const QStringList reset = testing_support::tableSnapshot(db(), kPaymentTables);
        EXPECT_THROW(save(second), data::RowChanged);
        EXPECT_EQ(testing_support::tableSnapshot(db(), kPaymentTables), reset);
        // The refusal must also end the transaction, as the next tag is saved on the same
        // connection.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

INSTANTIATE_BACKENDS(PaymentTagVersions);

}  // namespace
