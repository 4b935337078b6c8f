// The insurer's payment of a claim's doctors' fees under one receipt: what each payment comes
// to, and its posting on both engines (the doctors' rows of the claim, the payments register,
// each doctor's role, the receipt's money left, the refund, the claim's version).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <map>

#include "CashierReceipts.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "data/Changes.h"
#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "data/modTemp_Fees.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingDoctors.h"
#include "ui/values/Conversions.h"

using ui::Money;

namespace {

Money doctorsMoney(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// To the cent, an exact half going to the even cent, every figure absolute.
TEST(DoctorPaymentFigures, VatTaxAndNetToTheCent) {
    const struct {
        const char* payment;
        bool vat;
        int age;
        double rate;
        const char *vatText, *taxable, *wTax, *net;
    } cases[] = {
        {"1120", true, 40, 10, "120", "1000", "100", "1020"},
        {"5000", true, 40, 10, "535.71", "4464.29", "446.43", "4553.57"},
        {"4000", true, 40, 15, "428.57", "3571.43", "535.71", "3464.29"},
        {"1120", true, 59, 10, "120", "1000", "100", "1020"},
        {"1120", true, 60, 10, "0", "1120", "112", "1008"},    // a senior patient: no VAT
        {"1120", false, 40, 0, "0", "1120", "0", "1120"},      // a doctor not in the master
        {"-1000", false, 40, 10, "0", "1000", "100", "1100"},  // every figure absolute
        {"0.14", true, 40, 0, "0.02", "0.12", "0", "0.14"},    // 0.125: the even cent
        {"0.25", false, 40, 10, "0", "0.25", "0.02", "0.23"},  // 0.025: the even cent
        {"0.35", false, 40, 10, "0", "0.35", "0.04", "0.31"},  // 0.035: the even cent
    };
    for (const auto& c : cases) {
        const auto f = outside::doctorPaymentFigures(doctorsMoney(c.payment), c.vat, c.age, c.rate);
        const QString shown = ui::CStr(f.vat) + "|" + ui::CStr(f.taxablePF) + "|" +
                              ui::CStr(f.wTax) + "|" + ui::CStr(f.net);
        EXPECT_EQ(shown, QStringList({c.vatText, c.taxable, c.wTax, c.net}).join("|"))
            << c.payment << " age " << c.age;
    }
    // A rate typed over the taxable fee of a row.
    const auto f = outside::doctorWithholding(Money(2000), doctorsMoney("1785.71"), 12.5);
    EXPECT_EQ(ui::CStr(f.wTax), "223.21");
    EXPECT_EQ(ui::CStr(f.net), "1776.79");
}

class DoctorsPaymentPosting : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}});
        // The cashier's receipts the payments are posted under.
        testing_support::cashierHolds(db(), {"OR1", "OR2", "OR3", "OR500", "OR600", "OR700"});
    }
    void doctorRow(const char* code, const char* role, const QVariant& receipt = {},
                   const QVariant& payment = {}) {
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                         {"DocType", role},
                                         {"DocCode", code},
                                         {"DavrelonPF", 2000},
                                         {"ORNumber", receipt},
                                         {"Payment", payment}});
    }
    static outside::DoctorPaymentLine line(const char* code, const char* role, const char* paid,
                                           bool deduction = true) {
        const Money payment = doctorsMoney(paid);
        const auto f = outside::doctorPaymentFigures(payment, false, 40, 10);
        outside::DoctorPaymentLine l{code,        role,     QStringLiteral("Reyes, Ana"),
                                     Money(2000), payment,  f.vat,
                                     f.taxablePF, 10.0,     f.wTax,
                                     f.net,       deduction};
        // A line left at 0 takes back what its row holds, as the clerk agreed in the window.
        l.removalAgreed = payment == Money();
        return l;
    }
    static outside::DoctorsPaymentPost post(const char* receipt,
                                            std::vector<outside::DoctorPaymentLine> lines,
                                            bool toRegister = false) {
        outside::DoctorsPaymentPost p;
        p.idNum = "1001 ";
        p.orNumber = receipt;
        p.receiptAmount = Money(100000);
        p.datePaid = QDate(2024, 3, 5);
        p.apvNumber = " APV-1 ";
        p.userId = " E100 ";
        p.toRegister = toRegister;
        p.lines = std::move(lines);
        return p;
    }
    data::RecordSet doctor(const char* code, const char* role) {
        return db().open("SELECT * FROM Davrelon.tbMedDoctors WHERE DocCode = ? AND DocType = ?",
                         {code, role});
    }
    // The register's rows as "code role amount", in the order given.
    QStringList register_(const char* order = "DocCode, DocType") {
        QStringList rows;
        data::RecordSet rs =
            db().open(QString("SELECT DocCode, COALESCE(DocType, '') AS DocType, Amount FROM "
                              "Davrelon.tbMedDoctorPayment ORDER BY %1")
                          .arg(order));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rows << rs.text("DocCode") + " " + rs.text("DocType") + " " +
                        ui::CStr(Money::fromVariant(rs.value("Amount")));
        }
        return rows;
    }
    QString refusalOf(const outside::DoctorsPaymentPost& p) {
        try {
            outside::postDoctorsPayment(db(), p);
        } catch (const data::ValueRefused& refused) {
            return refused.description();
        }
        return {};
    }
};

// Before the register's rule: each line on its doctor's unpaid row; a row paid under another
// receipt is never overwritten (the posting that would is refused whole, not stored in part); a
// line left at 0 writes nothing, not even the receipt.
TEST_P(DoctorsPaymentPosting, OnTheDoctorsRowsOfTheClaimBeforeTheRegister) {
    doctorRow("D1", "P");
    doctorRow("D2", "S", "OR9", 500);
    doctorRow("D3", "A");
    const QStringList tables = {"Davrelon.tbMedDoctors", "Davrelon.tbMedDoctorPayment",
                                "Davrelon.tbMedLogs"};
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    EXPECT_EQ(refusalOf(post(
                  "OR1", {line("D1", "P", "1500"), line("D2", "S", "1500"), line("D3", "A", "0")})),
              outside::doctorPaidElsewhereMessage("D2", "S", "OR9"));
    EXPECT_EQ(outside::doctorPaidElsewhereMessage("D2", "S", "OR9"),
              "Doctor D2 (S) is already paid under OR # OR9: the doctor's row of the claim holds "
              "one payment. Delete that payment first. Nothing was saved.");
    EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
    outside::postDoctorsPayment(
        db(), post("OR1", {line("D1", "P", "1500"), line("D2", "S", "0"), line("D3", "A", "0")}));
    const data::RecordSet d1 = doctor("D1", "P");
    EXPECT_EQ(d1.text("ORNumber"), "OR1");
    EXPECT_EQ(Money::fromVariant(d1.value("Payment")), Money(1500));
    EXPECT_EQ(d1.toDate("DatePaid"), QDate(2024, 3, 5));
    EXPECT_EQ(Money::fromVariant(d1.value("WTax")), Money(150));
    EXPECT_EQ(Money::fromVariant(d1.value("Net")), Money(1350));
    EXPECT_DOUBLE_EQ(d1.toDouble("TaxRate"), 10);
    EXPECT_EQ(d1.toInt("WithDeduction"), 1);
    EXPECT_FALSE(d1.isNull("DatePosted"));
    EXPECT_EQ(Money::fromVariant(doctor("D2", "S").value("Payment")), Money(500));
    EXPECT_TRUE(doctor("D3", "A").isNull("ORNumber"));
    EXPECT_TRUE(doctor("D3", "A").isNull("Payment"));
    EXPECT_EQ(fx().count("Davrelon.tbMedDoctorPayment"), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks = "
                          "'Added Payment for Doctor D1 Reyes, Ana w/ OR OR1' AND IDNum = '1001'")
                  .toInt(),
              1);
    EXPECT_EQ(fx().count("Davrelon.tbMedLogs"), 1);  // D1; nothing for the unpaid D2 and D3
}

// Under the register's rule: a row of the register for each paid role; the doctor's row takes
// the payment only where it carries the receipt; a line left at 0 stores no row and removes
// the one an earlier save stored.
TEST_P(DoctorsPaymentPosting, InTheRegisterEachRoleItsRowAndNoRowForAnUnpaidOne) {
    doctorRow("D1", "P", "OR1");
    doctorRow("D2", "S", "OR7");
    doctorRow("D2", "A");
    outside::postDoctorsPayment(
        db(),
        post("OR1", {line("D1", "P", "1500"), line("D2", "S", "800", false), line("D2", "A", "0")},
             true));
    EXPECT_EQ(Money::fromVariant(doctor("D1", "P").value("Payment")), Money(1500));
    EXPECT_TRUE(doctor("D2", "S").isNull("Payment"));
    EXPECT_EQ(register_(), QStringList({"D1 P 1500", "D2 S 800"}));
    const data::RecordSet rows =
        db().open("SELECT * FROM Davrelon.tbMedDoctorPayment ORDER BY DocCode");
    EXPECT_EQ(rows.text("IDNum"), "1001");
    EXPECT_EQ(rows.text("ORNumber"), "OR1");
    EXPECT_EQ(rows.text("UserID"), "E100");
    EXPECT_EQ(rows.text("APV"), "APV-1");
    EXPECT_EQ(Money::fromVariant(rows.value("DavrelonPF")), Money(2000));
    EXPECT_EQ(rows.toInt("WithDeduction"), 1);
    EXPECT_EQ(rows.toDate("DatePaid"), QDate(2024, 3, 5));
    EXPECT_EQ(rows.at(1, "WithDeduction").toInt(), 0);

    // An edit: the anaesthesiologist paid, the surgeon's payment taken back to 0.
    outside::postDoctorsPayment(
        db(),
        post("OR1", {line("D1", "P", "1500"), line("D2", "S", "0"), line("D2", "A", "300")}, true));
    EXPECT_EQ(register_(), QStringList({"D1 P 1500", "D2 A 300"}));

    // Where the hospital records every payment once more with its amount.
    db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
    auto again = post("OR2", {line("D1", "P", "700")});
    again.alsoToRegister = true;
    db().execute("UPDATE Davrelon.tbMedDoctors SET Payment = NULL WHERE DocCode = 'D1'");
    outside::postDoctorsPayment(db(), again);
    const data::RecordSet five = db().open("SELECT * FROM Davrelon.tbMedDoctorPayment");
    ASSERT_EQ(five.recordCount(), 1);
    EXPECT_EQ(Money::fromVariant(five.value("Amount")), Money(700));
    EXPECT_EQ(five.text("UserID"), "E100");
    EXPECT_TRUE(five.isNull("DatePaid"));
}

// A doctor who is the claim's physician and its surgeon is paid for each role. The surgeon's
// payment is stored first: the list of the claim's doctors shows each payment on its own role's
// row, not on the doctor's first row.
TEST_P(DoctorsPaymentPosting, ADoctorInTwoRolesPaidSurgeonFirstShowsEachOnItsRole) {
    doctorRow("D4", "P");
    doctorRow("D4", "S");
    outside::postDoctorsPayment(db(), post("OR2", {line("D4", "S", "7440")}, true));
    outside::postDoctorsPayment(db(), post("OR2", {line("D4", "P", "1240")}, true));
    // Stored in that order.
    EXPECT_EQ(register_("Amount DESC"), QStringList({"D4 S 7440", "D4 P 1240"}));
    data::RecordSet list = db().call("Davre_DoctorList_Patient", {"1001", "1", "", "OR2", "Edit"});
    ASSERT_EQ(list.recordCount(), 2);
    EXPECT_EQ(list.at(0, "DocType").toString(), "P");
    EXPECT_EQ(list.at(0, "Role").toString(), "Physician");
    EXPECT_EQ(Money::fromVariant(list.at(0, "Payment")), Money(1240));
    EXPECT_EQ(list.at(1, "DocType").toString(), "S");
    EXPECT_EQ(list.at(1, "Role").toString(), "Surgeon");
    EXPECT_EQ(Money::fromVariant(list.at(1, "Payment")), Money(7440));

    // A payment recorded before the role was kept is recorded on the roles the doctors' money
    // puts it on as soon as the receipt pays the doctor again: the physician's fee (2,000) first,
    // the rest on the surgeon, each part of the payment's figures in proportion; then the lines
    // replace the parts they name, the part they do not name is kept.
    db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"},
                                           {"DocCode", "D4"},
                                           {"ORNumber", "OR3"},
                                           {"Amount", 2500},
                                           {"VAT", 0},
                                           {"TaxablePF", 2500},
                                           {"TaxRate", 10},
                                           {"WTax", 250},
                                           {"Net", 2250},
                                           {"APV", "APV-0"},
                                           {"DatePaid", QDate(2015, 1, 2)}});
    outside::postDoctorsPayment(db(), post("OR3", {line("D4", "S", "1000")}, true));
    EXPECT_EQ(register_(), QStringList({"D4 P 2000", "D4 S 1000"}));
    const data::RecordSet kept = db().open(
        "SELECT TaxablePF, WTax, Net, TaxRate, APV, DatePaid, DavrelonPF FROM "
        "Davrelon.tbMedDoctorPayment WHERE DocType = 'P'");
    EXPECT_EQ(QStringList({ui::CStr(Money::fromVariant(kept.value("TaxablePF"))),
                           ui::CStr(Money::fromVariant(kept.value("WTax"))),
                           ui::CStr(Money::fromVariant(kept.value("Net"))),
                           ui::CStr(kept.toDouble("TaxRate")), kept.text("APV"),
                           kept.toDate("DatePaid").toString(Qt::ISODate),
                           ui::CStr(Money::fromVariant(kept.value("DavrelonPF")))}),
              QStringList({"2000", "200", "1800", "10", "APV-0", "2015-01-02", "2000"}));
    outside::postDoctorsPayment(db(), post("OR3", {line("D4", "P", "300")}, true));
    EXPECT_EQ(register_(), QStringList({"D4 P 300", "D4 S 1000"}));
}

// The register takes the payments from the hospital's cut-off day on (that day included) while
// module switch 21 is on; any day when the hospital sets no cut-off.
TEST_P(DoctorsPaymentPosting, TheRegistersRuleFromTheCutOffDayOn) {
    EXPECT_FALSE(outside::doctorsPaidToRegister(QDate(2024, 3, 5)));
    insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "21"}, {"ModSet_Status", 1}});
    EXPECT_TRUE(outside::doctorsPaidToRegister(QDate(2000, 1, 1)));
    insert("Davrelon.tbMedHospital", {{"PFPaymentCutOffDate", QDate(2024, 3, 5)}});
    EXPECT_FALSE(outside::doctorsPaidToRegister(QDate(2024, 3, 4)));
    EXPECT_TRUE(outside::doctorsPaidToRegister(QDate(2024, 3, 5)));
    EXPECT_TRUE(outside::doctorsPaidToRegister(QDate(2024, 3, 6)));
}

// A posting moves the claim's version on, with who saved it, and announces the claim's
// payments changed once it is committed.
TEST_P(DoctorsPaymentPosting, MovesTheClaimsVersionAndIsAnnounced) {
    doctorRow("D1", "P");
    QSignalSpy announced(&data::Changes::instance(), &data::Changes::changed);
    auto p = post("OR1", {line("D1", "P", "1500")});
    p.opened = data::rowVersions::Opened{"1001", 0};
    outside::postDoctorsPayment(db(), p);
    const data::rowVersions::Version v =
        data::rowVersions::read(db(), data::rowVersions::Table::Claim, "1001");
    EXPECT_EQ(v.number, 1);
    EXPECT_EQ(v.user, "E100");
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).value<data::Change>(), data::Change::Payment);
    EXPECT_EQ(announced.at(0).at(1).toString(), "1001");
    // The same version opened again: another workstation's save came between.
    EXPECT_THROW(outside::postDoctorsPayment(db(), p), data::RowChanged);
}

// The posting says whether the claim was still at the calling window's version before it moved
// on: then the caller may take the new version; else (the caller's view is older, or it gave
// none) it may not, and its own save is refused as before.
TEST_P(DoctorsPaymentPosting, SaysWhetherTheCallersVersionWasCurrent) {
    doctorRow("D1", "P");
    const struct {
        const char* what;
        std::optional<qint64> caller;
        std::optional<qint64> taken;
    } cases[] = {
        {"the caller's version current", 0, 1},
        {"the caller's version older", 0, std::nullopt},
        {"no caller", std::nullopt, std::nullopt},
        {"the caller took the last one", 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 at =
            data::rowVersions::read(db(), data::rowVersions::Table::Claim, "1001").number;
        auto p = post("OR1", {line("D1", "P", at % 2 == 0 ? "100" : "200")});
        p.opened = data::rowVersions::Opened{"1001", at};
        p.callerVersion = c.caller;
        EXPECT_EQ(outside::postDoctorsPayment(db(), p), c.taken);
        EXPECT_EQ(data::rowVersions::read(db(), data::rowVersions::Table::Claim, "1001").number,
                  at + 1);
    }
}
// The lines name the doctors' roles as the window read them: a change of the claim's doctors
// saved since (another workstation's doctor-type window traded the roles) refuses the posting
// with who changed them, and nothing is stored; read again, the posting is stored.
TEST_P(DoctorsPaymentPosting, ADoctorsChangeSinceTheLinesWereReadIsRefused) {
    doctorRow("D1", "P");
    doctorRow("D1", "S");
    const QStringList tables = {"Davrelon.tbMedDoctors", "Davrelon.tbMedDoctorPayment",
                                "Davrelon.tbMedPatient", "Davrelon.tbMedLogs"};
    auto p = post("OR1", {line("D1", "P", "1500")}, true);
    p.opened = data::rowVersions::Opened{"1001", 0};
    p.openedDoctors = data::rowVersions::Opened{"1001", 0};
    data::rowVersions::stamp(db(), data::rowVersions::Table::Doctors, {"1001", 0}, "E200");
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    try {
        outside::postDoctorsPayment(db(), p);
        ADD_FAILURE() << "stored";
    } catch (const data::RowChanged& changed) {
        EXPECT_TRUE(
            changed.description().startsWith("This claim's doctor list was changed by E200"))
            << changed.description().toStdString();
    }
    EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
    p.openedDoctors->number = 1;
    outside::postDoctorsPayment(db(), p);
    EXPECT_EQ(register_(), QStringList({"D1 P 1500"}));
    // A payment leaves the doctors' version as it was.
    EXPECT_EQ(data::rowVersions::read(db(), data::rowVersions::Table::Doctors, "1001").number, 1);
}

// What a posting refuses, and that it then stores nothing; the refusal is the one the windows
// ask before their prompts (outside::refusalOf), with the same words.
TEST_P(DoctorsPaymentPosting, RefusalsStoreNothing) {
    doctorRow("D1", "P");
    doctorRow("D2", "S");
    insert("Davrelon.tbMedPayment",
           {{"IDNum", "7007"}, {"ORNumber", "500"}, {"PaymentOrder", "1"}, {"Amount", 600}});
    const QStringList tables = {"Davrelon.tbMedDoctors", "Davrelon.tbMedDoctorPayment",
                                "Davrelon.tbMedPatient", "Davrelon.tbMedLogs"};
    const auto shortOf = [](const char* receipt, const char* payments, const char* left) {
        return outside::doctorsReceiptShortMessage(receipt, doctorsMoney(payments),
                                                   doctorsMoney(left));
    };
    struct Case {
        const char* what;
        std::function<outside::DoctorsPaymentPost()> make;
        QString refusal;
    };
    const std::vector<Case> cases{
        {"no APV",
         [&] {
             auto p = post("OR500", {line("D1", "P", "100")});
             p.apvNumber = " ";
             return p;
         },
         "APV Number is required!"},
        {"no receipt", [&] { return post(" ", {line("D1", "P", "100")}); },
         "OR Number is required!"},
        {"a payment below 0",
         [&] {
             auto p = post("OR500", {line("D1", "P", "100")});
             p.lines[0].payment = Money(-100);
             return p;
         },
         "The payment of doctor D1 (P) cannot be negative."},
        {"no claim",
         [&] {
             auto p = post("OR500", {line("D1", "P", "100")});
             p.idNum = "9009";
             return p;
         },
         outside::noClaimMessage("9009")},
        // 600 of 1000 used by another claim's payment (under "500"): 400.01 does not fit.
        {"above the receipt's money left",
         [&] {
             auto p = post("OR500", {line("D1", "P", "400"), line("D2", "S", "0.01")});
             p.receiptAmount = Money(1000);
             return p;
         },
         shortOf("OR500", "400.01", "400")},
        {"to the receipt's money left",
         [&] {
             auto p = post("OR500", {line("D1", "P", "400")});
             p.receiptAmount = Money(1000);
             return p;
         },
         {}},
        // The physician's 400 under it now: what is added is compared with what is left, the
        // claim's earlier payment in neither figure.
        {"beside the claim's payment under the receipt",
         [&] {
             auto p = post("OR500", {line("D2", "S", "10")});
             p.receiptAmount = Money(1000);
             return p;
         },
         shortOf("OR500", "10", "0")},
        {"the claim's payment under the receipt raised",
         [&] {
             auto p = post("OR500", {line("D1", "P", "450")});
             p.receiptAmount = Money(1040);
             return p;
         },
         shortOf("OR500", "50", "40")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = testing_support::tableSnapshot(db(), tables);
        EXPECT_EQ(outside::refusalOf(db(), [&] { outside::postDoctorsPayment(db(), c.make()); }),
                  c.refusal);
        EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(refusalOf(c.make()), c.refusal);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
        }
    }
    EXPECT_EQ(Money::fromVariant(doctor("D1", "P").value("Payment")), Money(400));

    // A doctor whose payment voucher is posted in accounting: nobody's payment is stored.
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ORNumber = 'OR600', Voucher = 'V1' "
        "WHERE DocCode = 'D2'");
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    EXPECT_EQ(refusalOf(post("OR600", {line("D1", "P", "10"), line("D2", "S", "10")})),
              "Voucher already posted! You cannot make adjustment for Doctor D2.");
    EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);

    // A doctor in two roles whose voucher is posted for one role only: the other role's fee
    // may still be paid under the receipt (the surgeon's row is stored first).
    doctorRow("D3", "S2", "OR700");
    doctorRow("D3", "A", "OR700");
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET Voucher = 'V7' WHERE DocCode = 'D3' AND DocType = 'A'");
    EXPECT_EQ(refusalOf(post("OR700", {line("D3", "A", "10")})),
              "Voucher already posted! You cannot make adjustment for Doctor D3.");
    EXPECT_EQ(refusalOf(post("OR700", {line("D3", "S2", "10")})), "");
}

// A failure of any statement leaves every table as it was and reaches the caller as the
// database's own error (a full or read-only disk keeps its plain words), not wrapped.
TEST_P(DoctorsPaymentPosting, EachFailureLeavesTheTablesAsTheyWere) {
    doctorRow("D1", "P", "OR1");
    doctorRow("D2", "S");
    const QStringList tables = {"Davrelon.tbMedDoctors", "Davrelon.tbMedDoctorPayment",
                                "Davrelon.tbMedPatient", "Davrelon.tbMedLogs",
                                "Davrelon.tbMedCounter"};
    for (const bool toRegister : {false, true}) {
        auto p = post("OR1", {line("D1", "P", "1500"), line("D2", "S", "700")}, toRegister);
        p.alsoToRegister = true;
        EXPECT_GT(testing_support::expectEachFailureLeavesTables(
                      db(), tables, [&] { outside::postDoctorsPayment(db(), p); }),
                  0)
            << toRegister;
    }
}

// Each doctor's fee payment counts once, whichever rule stored it and whatever came before: in
// the receipt's use (what a posting, Payment Entry and the batch window leave of it), in its count
// of payments, in the claim's paid figures, in the payment list's doctors' payments and in what
// the doctors' fee window shows under the receipt. Sequences of the program's own postings on one
// claim whose doctor rows are stored surgeon first; OR1 is a receipt of 1,500, OR2 of 2,000.
TEST_P(DoctorsPaymentPosting, EachPaymentCountsOnceUnderEitherRule) {
    struct Step {
        // "older", "register", either with "+also" (the hospital records every payment in the
        // register once more), or "delete" (the claim's doctors' payments under the receipt).
        const char* how;
        const char* receipt;
        // "code role amount" lines, comma separated.
        const char* lines;
        QString refusal;
    };
    struct Sequence {
        const char* what;
        std::vector<Step> steps;
        // "OR1 use/count OR2 use/count", the claim's doctors' paid, the payment list's rows
        // ("receipt amount"), and the window's payments under OR1 by role.
        const char* receipts;
        const char* claimPaid;
        QStringList listed;
        const char* shownUnderOR1;
    };
    const QString oneRow = outside::doctorPaidElsewhereMessage("D1", "P", "OR1");
    const std::vector<Sequence> sequences{
        {"the register's rule over a receipt paid on the doctor's row (its edit shows it)",
         {{"older", "OR1", "D1 P 1000", {}}, {"register", "OR1", "D1 P 1000, D2 S 500", {}}},
         "OR1 1500/2 OR2 0/0",
         "1500",
         {"OR1 1500"},
         "P 1000 S 500 A 0"},
        {"the register's rule under another receipt after the doctor's row was paid",
         {{"older", "OR1", "D1 P 1000", {}}, {"register", "OR2", "D2 S 500", {}}},
         "OR1 1000/1 OR2 500/1",
         "1500",
         {"OR1 1000", "OR2 500"},
         "P 1000 S 0 A 0"},
        {"the older rule over a receipt paid in the register",
         {{"register", "OR1", "D1 P 1000", {}}, {"older", "OR1", "D1 P 1000, D2 S 500", {}}},
         "OR1 1500/2 OR2 0/0",
         "1500",
         {"OR1 1500"},
         "P 1000 S 500 A 0"},
        {"the older rule under another receipt after a payment in the register",
         {{"register", "OR1", "D1 P 1000", {}}, {"older", "OR2", "D2 S 500", {}}},
         "OR1 1000/1 OR2 500/1",
         "1500",
         {"OR1 1000", "OR2 500"},
         "P 1000 S 0 A 0"},
        {"recorded in the register as well under the older rule, then changed to the whole "
         "receipt",
         {{"older+also", "OR1", "D1 P 1000", {}}, {"older+also", "OR1", "D1 P 1500", {}}},
         "OR1 1500/1 OR2 0/0",
         "1500",
         {"OR1 1500"},
         "P 1500 S 0 A 0"},
        {"recorded in the register as well under the register's rule",
         {{"register+also", "OR1", "D1 P 1500", {}}},
         "OR1 1500/1 OR2 0/0",
         "1500",
         {"OR1 1500"},
         "P 1500 S 0 A 0"},
        {"a payment on the doctor's row changed under the older rule",
         {{"older", "OR1", "D1 P 1000, D2 S 500", {}}, {"older", "OR1", "D1 P 800, D2 S 0", {}}},
         "OR1 800/1 OR2 0/0",
         "800",
         {"OR1 800"},
         "P 800 S 0 A 0"},
        {"a doctor's row paid under one receipt is not paid again under another",
         {{"older", "OR1", "D1 P 1000", {}}, {"older", "OR2", "D1 P 500, D2 S 200", oneRow}},
         "OR1 1000/1 OR2 0/0",
         "1000",
         {"OR1 1000"},
         "P 1000 S 0 A 0"},
        {"a payment on the doctor's row taken back to 0 under the register's rule",
         {{"older", "OR1", "D1 P 1000", {}}, {"register", "OR1", "D1 P 0", {}}},
         "OR1 0/0 OR2 0/0",
         "0",
         {},
         "P 0 S 0 A 0"},
        {"a receipt's payments removed after postings under both rules",
         {{"older", "OR1", "D1 P 1000", {}},
          {"register", "OR2", "D2 S 500", {}},
          {"delete", "OR1", "", {}}},
         "OR1 0/0 OR2 500/1",
         "500",
         {"OR2 500"},
         "P 0 S 0 A 0"},
        {"a doctor in two roles, one paid on its row, then both in the register",
         {{"older", "OR1", "D1 A 300", {}}, {"register", "OR1", "D1 P 1000, D1 A 300", {}}},
         "OR1 1300/2 OR2 0/0",
         "1300",
         {"OR1 1300"},
         "P 1000 S 0 A 300"},
    };
    const std::map<QString, Money> receiptAmounts{{"OR1", Money(1500)}, {"OR2", Money(2000)}};
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.what);
        for (const char* table : {"Davrelon.tbMedDoctors", "Davrelon.tbMedDoctorPayment",
                                  "Davrelon.tbMedPayment", "Davrelon.tbMedLogs"}) {
            db().execute(QString("DELETE FROM %1").arg(table));
        }
        doctorRow("D2", "S");
        doctorRow("D1", "A");
        doctorRow("D1", "P");
        for (const Step& step : s.steps) {
            const QString how = step.how;
            if (how == "delete") {
                outside::deleteDoctorsPayment(db(), "1001", step.receipt, false, "E100", "removed");
                continue;
            }
            std::vector<outside::DoctorPaymentLine> lines;
            for (const QString& text : QString(step.lines).split(", ")) {
                const QStringList part = text.split(' ');
                lines.push_back(
                    line(qPrintable(part[0]), qPrintable(part[1]), qPrintable(part[2])));
            }
            auto p = post(step.receipt, lines, how.startsWith("register"));
            p.alsoToRegister = how.endsWith("+also");
            p.receiptAmount = receiptAmounts.at(step.receipt);
            EXPECT_EQ(refusalOf(p).toStdString(), step.refusal.toStdString())
                << step.how << " " << step.receipt;
        }
        QStringList receipts;
        for (const auto& entry : receiptAmounts) {
            const QString receipt = entry.first;
            const Money amount = entry.second;
            const Money used = outside::receiptUse(db(), receipt);
            receipts << receipt + " " + ui::CStr(used) + "/" +
                            QString::number(outside::receiptPaymentCount(db(), receipt));
            // What Payment Entry and the batch window may still post under it: what is left, not
            // a cent more.
            auto hospital = [&](Money paid) {
                outside::PaymentPost pay;
                pay.idNum = "1001";
                pay.orNumber = receipt;
                pay.datePaid = QDate(2024, 3, 6);
                pay.amount = paid;
                pay.userId = "E100";
                pay.receiptAmount = amount;
                return outside::refusalOf(db(), [&] { outside::postPayment(db(), pay); });
            };
            const Money left = amount - used;
            const Money beyond = left + doctorsMoney("0.01");
            EXPECT_EQ(hospital(beyond).toStdString(),
                      QStringLiteral("You have already reached the maximum OR Amount! The payment "
                                     "(%1) is more than what is left of the receipt (%2).")
                          .arg(ui::Format(beyond, "#,##0.00"), ui::Format(left, "#,##0.00"))
                          .toStdString())
                << qPrintable(receipt);
            if (left > Money()) {
                EXPECT_EQ(hospital(left).toStdString(), "") << qPrintable(receipt);
            }
        }
        EXPECT_EQ(receipts.join(' ').toStdString(), s.receipts);
        EXPECT_EQ(ui::CStr(data::claimMoney::read(db(), "1001").doctorsPaid).toStdString(),
                  s.claimPaid);
        EXPECT_EQ(ui::CStr(Money(modTemp::GetAmountPaid(db(), "1001", "PF"))).toStdString(),
                  s.claimPaid);
        QStringList listed;
        const data::RecordSet list = db().call("Davre_LoadOR_PFPayment", {"1001"});
        for (int r = 0; r < list.recordCount(); ++r) {
            listed << list.at(r, "ORNumber").toString() + " " +
                          ui::CStr(Money::fromVariant(list.at(r, "Payment")));
        }
        EXPECT_EQ(listed.join('|').toStdString(), s.listed.join('|').toStdString());
        QStringList shown;
        const data::RecordSet window =
            db().call("Davre_DoctorList_Patient", {"1001", "1", "", "OR1", "Edit"});
        for (int r = 0; r < window.recordCount(); ++r) {
            shown << window.at(r, "DocType").toString() + " " +
                         ui::CStr(Money::fromVariant(window.at(r, "Payment")));
        }
        EXPECT_EQ(shown.join(' ').toStdString(), s.shownUnderOR1);
    }
}

INSTANTIATE_BACKENDS(DoctorsPaymentPosting);

}  // namespace
