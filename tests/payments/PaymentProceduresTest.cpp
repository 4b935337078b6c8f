// The server procedures of the insurer's payments, on both engines.
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Money.h"

using ui::Money;

namespace {

// Checks the server procedures that insert, edit, delete, date, list and refund payments by
// calling them through db().call and then reading the tables back. SetUp seeds five payments of
// two claims before each test, and the expected orders, counts and totals are worked out from
// those rows. Receipt 123 is stored there both bare and with its OR, so the tests also show that
// the two forms count as one receipt. The tests are parameterised, so one body runs for each
// engine it is instantiated with.
class PaymentProcedures : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it touches the database.
        if (IsSkipped()) {
            return;
        }
        // Claim 5005 holds orders 1 to 3 and claim 6006 orders 1 and 2. Four rows carry receipt
        // 123 in one form or the other; OR999 is the row that work on that receipt must leave
        // alone.
        db().execute(
            "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, "
            "DatePaid, DatePosted) VALUES "
            "('5005', 'OR123', '1', 500, 10, '2024-03-01', '2024-03-01 08:00:00'), "
            "('5005', '123', '2', 500, 0, '2024-03-02', '2024-03-02 08:00:00'), "
            "('5005', 'OR123', '3', 500, 0, '2024-03-03', '2024-03-03 08:00:00'), "
            "('6006', 'OR123', '1', 200, 0, '2024-03-04', '2024-03-04 08:00:00'), "
            "('6006', 'OR999', '2', 50, 0, '2024-03-05', '2024-03-05 08:00:00')");
    }
    // Lists the orders still stored for a claim, sorted, so that a deletion can be checked by what
    // it leaves; a claim without payments gives an empty list.
    QStringList orders(const char* idNum) {
        data::RecordSet rs = db().open(
            "SELECT PaymentOrder FROM Davrelon.tbMedPayment WHERE IDNum = ? ORDER BY PaymentOrder",
            {QString(idNum)});
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            out << rs.text("PaymentOrder");
        }
        return out;
    }
    QVariant value(const QString& sql) { return db().scalar(sql); }
};

TEST_P(PaymentProcedures, InsertDrawsTheNextOrderAndReturnsIt) {
    // The id has a trailing blank and the date is month first. Orders 1 to 3 are taken for 5005,
    // so the new payment gets 4, and 03/09/2024 must be read back as 9 March, not 3 September.
    data::RecordSet rs =
        db().call("Davre_InsertPayment", {"5005 ", 250.5, "03/09/2024", "OR77", "E1", "5.01"});
    EXPECT_EQ(rs.text("PaymentOrder"), "4");
    EXPECT_EQ(rs.toDateTime("DatePaid").date(), QDate(2024, 3, 9));
    EXPECT_EQ(Money::fromVariant(value("SELECT Tax FROM Davrelon.tbMedPayment WHERE "
                                       "ORNumber = 'OR77'")),
              *Money::parse(u"5.01"));
    // A claim with no payment yet starts at order 1, and an empty tax is accepted.
    EXPECT_EQ(db().call("Davre_InsertPayment", {"7007", 1, "03/09/2024", "OR1", "E1", ""})
                  .text("PaymentOrder"),
              "1");
}

TEST_P(PaymentProcedures, EditChangesThePaymentOfItsOrderOnly) {
    // Seven arguments: the tax stays; the old receipt in another form still finds the row.
    db().call("Davre_EditPayment", {"5005", 480, "03/10/2024", "OR124", "123", "E2", "2"});
    // Eight arguments: the tax too; an empty old receipt finds the row by its order.
    db().call("Davre_EditPayment", {"5005", 470, "03/11/2024", "OR123", "", "E2", "3", "9.4"});
    // Sorted by order, so that the rows meet the expected ones in step. Orders 1 and 3 share
    // receipt OR123, which is why the untouched first row matters: the edit of order 3 must not
    // reach it.
    data::RecordSet rs = db().open(
        "SELECT PaymentOrder, Amount, Tax, ORNumber, UserID FROM Davrelon.tbMedPayment "
        "WHERE IDNum = '5005' ORDER BY PaymentOrder");
    const struct {
        const char* amount;
        const char* tax;
        const char* receipt;
        const char* user;
    } expected[] = {
        {"500", "10", "OR123", ""}, {"480", "0", "OR124", "E2"}, {"470", "9.4", "OR123", "E2"}};
    for (const auto& e : expected) {
        // Stops the test when a row is missing, before its fields are read.
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(Money::fromVariant(rs.value("Amount")),
                  *Money::parse(QString::fromLatin1(e.amount)));
        EXPECT_EQ(Money::fromVariant(rs.value("Tax")), *Money::parse(QString::fromLatin1(e.tax)));
        EXPECT_EQ(rs.text("ORNumber"), e.receipt);
        EXPECT_EQ(rs.text("UserID"), e.user);
        rs.moveNext();
    }
}

TEST_P(PaymentProcedures, DeleteByOrderByLastInstallmentOrAll) {
    // The arguments are claim, receipt, a last-installment flag and an order. Flag 0 with order 2
    // leaves 1 and 3; flag 1 without an order removes the last, leaving 1 and 2; flag 0 alone, or
    // no flag, removes the whole receipt, also when it is given as 123.
    const struct {
        QVariantList args;
        QStringList left;
    } cases[] = {
        {{"5005", "OR123", "0", "2"}, {"1", "3"}},
        {{"5005", "OR123", "1"}, {"1", "2"}},
        {{"5005", "123", "0"}, {}},
        {{"5005", "OR123"}, {}},
    };
    for (const auto& c : cases) {
        // Each case needs the three installments back, since the one before it has removed some or
        // all of them.
        db().execute("DELETE FROM Davrelon.tbMedPayment WHERE IDNum = '5005'");
        for (const char* order : {"1", "2", "3"}) {
            db().execute(
                "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, "
                "Amount) VALUES ('5005', 'OR123', ?, 500)",
                {QString(order)});
        }
        db().call("Davre_DeletePayments", c.args);
        EXPECT_EQ(orders("5005"), c.left) << c.args.size();
        // 6006 also has a payment under OR123, so its unchanged orders show that the deletion
        // stays within the claim.
        EXPECT_EQ(orders("6006"), QStringList({"1", "2"}));
    }
}

TEST_P(PaymentProcedures, DatesListsAndValidatesAReceiptInAllItsForms) {
    // Given bare, the receipt must date three payments of 5005 and one of 6006, four in all, and
    // pass over OR999.
    db().call("Davre_UpdateAllPaymentsWithOR", {"04/01/2024", "123"});
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM Davrelon.tbMedPayment WHERE DatePaid = '2024-04-01'").toInt(),
        4);
    data::RecordSet first = db().call("Davre_ValidateORPayment", {"OR123"});
    // Four payments match, yet the validation answers with a single row.
    ASSERT_EQ(first.recordCount(), 1);
    EXPECT_EQ(first.text("ORNumber"), "OR123");

    db().execute(
        "INSERT INTO Davrelon.tbMedPatient (IDNum, LastName, FirstName) VALUES "
        "('5005', 'DELA CRUZ', 'JUAN'), ('6006', 'SANTOS', 'MARIA')");
    // These actual charges decide the status: 5005 has 2000 + 500 = 2500 against 3 x 500 = 1500
    // paid, so it is under paid; 6006 has 100 against 200, so it is over paid.
    db().execute(
        "INSERT INTO Davrelon.tbMedActual (IDNum, MedRoomBoard, MedDrug) VALUES "
        "('5005', 2000, 500), ('6006', 100, 0)");
    data::RecordSet list = db().call("Davre_LoadListORPayment", {"OR123", "04/01/2024"});
    ASSERT_EQ(list.recordCount(), 4);
    ASSERT_EQ(list.fieldCount(), 8);
    const struct {
        const char* id;
        const char* status;
        const char* order;
    } rows[] = {{"5005", "Under Paid", "1"},
                {"5005", "Under Paid", "2"},
                {"5005", "Under Paid", "3"},
                {"6006", "Over Paid", "1"}};
    for (const auto& r : rows) {
        EXPECT_EQ(list.text("Adm #"), r.id);
        EXPECT_EQ(list.text("Status"), r.status);
        EXPECT_EQ(list.text("PaymentOrder"), r.order);
        list.moveNext();
    }
}

TEST_P(PaymentProcedures, DoctorsPaymentsByReceiptAndTheirDeletion) {
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, ORNumber, Payment, "
        "DatePaid) VALUES ('5005', 'P', 'D1', 'OR55', 300, '2024-03-01'), "
        "('5005', 'S', 'D2', 'OR56', 200, '2024-03-02')");
    // While tbMedDoctorPayment is empty the receipts come from tbMedDoctors, one row each and with
    // an empty APV.
    data::RecordSet rs = db().call("Davre_LoadOR_PFPayment", {"5005"});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("ORNumber"), "OR55");
    EXPECT_EQ(rs.text("APV"), "");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, DocCode, ORNumber, Amount, "
        "APV, DatePaid) VALUES ('5005', 'D1', 'OR57', 500, 'A1', '2024-03-03'), "
        "('5005', 'D2', 'OR57', 700, NULL, '2024-03-03')");
    // Once the claim has rows in tbMedDoctorPayment, those are what is listed: both doctors of
    // OR57 fold into one row of 500 + 700 = 1200, and A1 is shown although the second row has no
    // APV.
    rs = db().call("Davre_LoadOR_PFPayment", {"5005"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(Money::fromVariant(rs.value("Payment")), Money(1200));
    EXPECT_EQ(rs.text("APV"), "A1");

    // The two receipts live in different tables. Deleting OR57 removes its rows, while deleting
    // OR55 keeps the doctor's row and sets its payment to null; OR56 keeps its 200, hence the
    // count of 1.
    db().call("Davre_DeletePFPayments", {"OR57", "5005", "False"});
    db().call("Davre_DeletePFPayments", {"OR55", "5005", "False"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedDoctorPayment").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedDoctors WHERE Payment IS NULL").toInt(), 1);
}

TEST_P(PaymentProcedures, RefundIsRecordedOnTheClaim) {
    // The refund is written onto an existing claim, so the claim must be there first.
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('5005')");
    db().call("Davre_UpdatePaymentRefund", {"5005", 1, "04/02/2024", 150, "V-1", "DM-1", 1500.5});
    data::RecordSet rs = db().open(
        "SELECT IsRefunded, RefundDate, TotalRefunded, VoucherNum, DebitMemo, DoctorRefunded "
        "FROM Davrelon.tbMedPatient");
    EXPECT_EQ(rs.toInt("IsRefunded"), 1);
    EXPECT_EQ(rs.toDateTime("RefundDate").date(), QDate(2024, 4, 2));
    EXPECT_EQ(Money::fromVariant(rs.value("TotalRefunded")), Money(150));
    EXPECT_EQ(rs.text("VoucherNum"), "V-1");
    EXPECT_EQ(rs.text("DebitMemo"), "DM-1");
    EXPECT_EQ(Money::fromVariant(rs.value("DoctorRefunded")), *Money::parse(u"1500.5"));
}

INSTANTIATE_BACKENDS(PaymentProcedures);

}  // namespace
