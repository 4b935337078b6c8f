// One insurer receipt pays a claim's doctors in two sittings of the doctors' fee payment window,
// on both engines, under the doctors' payment register and under the older rule (the payment on
// the doctor's row of the claim): claim 1001's physician D1 (fee 250), surgeon D2 (fee 1,000) and
// anaesthesiologist D3 (fee 750), the receipt OR100. The window shows what the receipt already
// pays each role, and its save changes only the rows the clerk changed: a payment he did not
// clear stays, one typed down to 0 goes only when he says so, a role paid in full is asked about.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>

#include "DoctorPaymentFixture.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/DoctorMoney.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "outside/PaymentPostingDoctors.h"
#include "ui/values/Conversions.h"

using testing_support::Backend;
using testing_support::child;
using testing_support::typeInto;

namespace {

enum class Rule { Register, Rows };

const char* ruleName(Rule rule) {
    return rule == Rule::Register ? "the payments register" : "the doctor rows";
}

class DoctorPaymentReceiptTest : public testing_support::DoctorPaymentTest,
                                 public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }
    void SetUp() override {
        DoctorPaymentTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        db().execute("DELETE FROM Davrelon.tbMedDoctors");
        doctor("D3", "Lim", "Carl");
        slot("P", "D1", 250);
        slot("S", "D2", 1000);
        slot("A", "D3", 750);
    }
    void useRule(Rule rule) {
        db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
        db().execute(
            "UPDATE Davrelon.tbMedDoctors SET Payment = NULL, ORNumber = NULL, DatePaid = NULL, "
            "VAT = NULL, TaxablePF = NULL, TaxRate = NULL, WTax = NULL, Net = NULL, "
            "WithDeduction = NULL, DatePosted = NULL");
        payToRegister(rule == Rule::Register);
        messages.clear();
    }
    // Every column of the payments the doctors' roles hold, under the rule: their rows of the
    // register, or the claim's doctor rows.
    QStringList storedRows(Rule rule, const char* roles) {
        const QString sql =
            rule == Rule::Register
                ? "SELECT * FROM Davrelon.tbMedDoctorPayment WHERE DocType IN (%1) ORDER BY "
                  "DocType"
                : "SELECT * FROM Davrelon.tbMedDoctors WHERE DocType IN (%1) ORDER BY DocType";
        const data::RecordSet rs = db().open(sql.arg(roles));
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.fieldCount(); ++c) {
                values << rs.fieldName(c) + "=" + rs.at(r, c).toString();
            }
            rows << values.join("|");
        }
        return rows;
    }
    // What each role is paid as every output reads it (data::doctorMoney), the claim's doctors'
    // paid total, and the payment list: the doctors' fees paid, their balance, a row per receipt.
    QString outputs() {
        QStringList shown;
        for (const data::doctorMoney::Line& l : data::doctorMoney::linesOf(db(), "1001")) {
            shown << l.role + "=" + ui::CStr(l.paid);
        }
        shown << "claim=" + ui::CStr(ui::Money::fromVariant(db().scalar(
                                "SELECT " + data::doctorMoney::claimPaidSql("P.IDNum") +
                                " FROM Davrelon.tbMedPatient P WHERE P.IDNum = '1001'")));
        dialogs.expect("frmPaymentListNew", [&shown](QDialog& d) {
            shown << "paid " + child<QLineEdit>(d, "txtPFDeduct")->text().trimmed()
                  << "balance " + child<QLineEdit>(d, "txtPFBalance")->text().trimmed();
            auto* list = child<QTableWidget>(d, "flxPFPaymentList");
            for (int r = 0; r < list->rowCount(); ++r) {
                shown << list->item(r, 0)->text().trimmed() + " " +
                             list->item(r, 2)->text().trimmed();
            }
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPaymentListNew", {{"IdNum", "1001"}});
        // The receipt's payments as the window opened in Edit shows them.
        open({{"EntryMode", "Edit"}, {"ORNumber", "OR100"}, {"APVNumber", "APV-1"}},
             [&](QDialog& d) {
                 shown << "OR100: " + gridPayments(d);
                 return QDialog::Rejected;
             });
        return shown.join(" | ");
    }
};

// The physician and the surgeon paid in a first sitting; in a second the receipt in use shows
// their payments and the anaesthesiologist is added: the first sitting's payments stay as they
// were stored, every column, and every output gives all three.
TEST_P(DoctorPaymentReceiptTest, TwoSittingsUnderOneReceiptKeepEveryPayment) {
    for (const Rule rule : {Rule::Register, Rule::Rows}) {
        SCOPED_TRACE(ruleName(rule));
        useRule(rule);
        sitting(false, "APV-1", {"250", "1000"});
        EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
        const QStringList first = storedRows(rule, "'P', 'S'");
        ASSERT_EQ(first.size(), 2);
        EXPECT_EQ(outputs(),
                  "P=250 | S=1000 | A=0 | claim=1250 | paid 1250.00 | balance 750.00 | OR100 "
                  "1250.00 | OR100: P=250, S=1000, A=0");

        messages.clear();
        sitting(true, "APV-2", {"", "", "750"}, [&](QDialog& d) {
            EXPECT_EQ(messages.texts(),
                      QStringList({"OR # already exists. Do you want to insert the new "
                                   "payment with the same OR #"}));
            EXPECT_EQ(gridPayments(d), "P=250, S=1000, A=0");
            // The receipt's 5,000 less nothing but this claim's doctors' payments.
            EXPECT_EQ(box(d, "txtORAmount").text(), "5000.00");
            messages.clear();
        });
        EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
        EXPECT_EQ(storedRows(rule, "'P', 'S'"), first);
        EXPECT_EQ(outputs(),
                  "P=250 | S=1000 | A=750 | claim=2000 | paid 2000.00 | balance 0.00 | OR100 "
                  "2000.00 | OR100: P=250, S=1000, A=750");
        EXPECT_EQ(
            db().scalar(rule == Rule::Register
                            ? "SELECT APV FROM Davrelon.tbMedDoctorPayment WHERE DocType = 'A'"
                            : "SELECT Payment FROM Davrelon.tbMedDoctors WHERE DocType = 'A'")
                .toString(),
            rule == Rule::Register ? "APV-2" : "750");
    }
}

// A payment under the receipt typed down to 0 is asked about, naming the doctor, the role, the
// receipt and the amount, before anything is stored: No keeps it (the grid shows it again and
// nothing is stored), Yes removes it alone.
TEST_P(DoctorPaymentReceiptTest, APaymentTypedDownToZeroGoesOnlyWhenTheClerkSaysSo) {
    const QString question =
        "The payment of Doctor D1 Reyes, Ana (Physician) under OR # OR100, 250.00, was typed "
        "down to 0.\nRemove this payment?";
    for (const Rule rule : {Rule::Register, Rule::Rows}) {
        SCOPED_TRACE(ruleName(rule));
        useRule(rule);
        sitting(false, "APV-1", {"250", "1000"});
        const QStringList stored = storedRows(rule, "'P', 'S'");
        const QStringList surgeon = storedRows(rule, "'S'");
        messages.clear();
        sitting(true, "APV-2", {"0"}, {}, [&](QDialog& d) {
            messages.answer(ui::vbNo);
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(),
                      QStringList({"OR # already exists. Do you want to insert the new payment "
                                   "with the same OR #",
                                   question}));
            EXPECT_EQ(gridPayments(d), "P=250, S=1000, A=0");
            EXPECT_TRUE(button(d, "cmdSave").isEnabled());
        });
        EXPECT_EQ(storedRows(rule, "'P', 'S'"), stored);

        messages.clear();
        sitting(true, "APV-2", {"0"}, {}, [&](QDialog& d) {
            messages.answer(ui::vbYes);
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(messages.texts().mid(1),
                      QStringList({question, "Payment successfully saved..."}));
            EXPECT_EQ(gridPayments(d), "P=0, S=1000, A=0");
        });
        EXPECT_EQ(storedRows(rule, "'S'"), surgeon);
        EXPECT_EQ(outputs(),
                  "P=0 | S=1000 | A=0 | claim=1000 | paid 1000.00 | balance 1000.00 | OR100 "
                  "1000.00 | OR100: P=0, S=1000, A=0");
    }
}

// The physician's fee is paid in full under the receipt: more for him in a second sitting under
// the same receipt is asked about (No stores nothing; Yes stores it).
TEST_P(DoctorPaymentReceiptTest, ARolePaidInFullUnderTheSameReceiptIsAskedAbout) {
    for (const Rule rule : {Rule::Register, Rule::Rows}) {
        SCOPED_TRACE(ruleName(rule));
        useRule(rule);
        sitting(false, "APV-1", {"250", "1000"});
        const QStringList stored = storedRows(rule, "'P', 'S'");
        for (const int answer : {ui::vbNo, ui::vbYes}) {
            messages.clear();
            sitting(true, "APV-2", {"350"}, {}, [&](QDialog& d) {
                messages.answer(answer);
                QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            });
            QStringList expected{
                "OR # already exists. Do you want to insert the new payment with the same OR #",
                "Doctor D1 (P) is already fully paid: 250.00 of the fee of 250.00, 250.00 of it "
                "under OR # OR100.\nDo you wanna add new payment?"};
            if (answer == ui::vbYes) {
                expected << "Payment successfully saved...";
            }
            EXPECT_EQ(messages.texts(), expected);
        }
        EXPECT_EQ(storedRows(rule, "'S'"), QStringList(stored.mid(1)));
        EXPECT_EQ(outputs().section(" | ", 0, 4),
                  "P=350 | S=1000 | A=0 | claim=1350 | paid 1350.00");
    }
}

// In Edit, a date or APV Number changed is the change of every payment the receipt shows: each
// takes it, its amounts as they were; a role the receipt does not pay stores nothing.
TEST_P(DoctorPaymentReceiptTest, AnEditedApvNumberChangesEveryPaymentShown) {
    useRule(Rule::Register);
    sitting(false, "APV-1", {"250", "1000"});
    const ui::WindowArgs edit{{"EntryMode", "Edit"},
                              {"ORNumber", "OR100"},
                              {"APVNumber", "APV-1"},
                              {"DatePaid", QDate::currentDate()}};
    open(edit, [&](QDialog& d) {
        QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
        box(d, "txtAPVNumber").selectAll();
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-7");
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    const data::RecordSet rs =
        db().open("SELECT DocType, APV, Amount FROM Davrelon.tbMedDoctorPayment ORDER BY DocType");
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        rows << rs.at(r, 0).toString() + " " + rs.at(r, 1).toString() + " " +
                    ui::CStr(ui::Money::fromVariant(rs.at(r, 2)));
    }
    EXPECT_EQ(rows, QStringList({"P APV-7 250", "S APV-7 1000"}));
}

// The posting refuses what the window asks about: a line left at 0 that takes back the payment
// its row holds under the receipt, unless the clerk agreed; a line the clerk did not change is
// not written.
TEST_P(DoctorPaymentReceiptTest, ThePostingRefusesARemovalTheClerkDidNotAgreeTo) {
    for (const Rule rule : {Rule::Register, Rule::Rows}) {
        SCOPED_TRACE(ruleName(rule));
        useRule(rule);
        sitting(false, "APV-1", {"250", "1000"});
        const QStringList stored = storedRows(rule, "'P', 'S'");
        outside::DoctorsPaymentPost post;
        post.idNum = "1001";
        post.orNumber = "OR100";
        post.receiptAmount = ui::Money(5000);
        post.datePaid = QDate(2024, 6, 1);
        post.apvNumber = "APV-9";
        post.userId = "E200";
        post.toRegister = rule == Rule::Register;
        const auto line = [](const char* code, const char* role, int paid) {
            const ui::Money payment(paid);
            return outside::DoctorPaymentLine{code,        role,        "",      ui::Money(),
                                              payment,     ui::Money(), payment, 0.0,
                                              ui::Money(), payment,     false};
        };
        post.lines = {line("D1", "P", 0), line("D2", "S", 999)};
        post.lines[1].changed = false;
        try {
            outside::postDoctorsPayment(db(), post);
            ADD_FAILURE() << "stored";
        } catch (const data::ValueRefused& refused) {
            EXPECT_EQ(refused.description(),
                      "The payment of doctor D1 (P) under OR # OR100 (250.00) is removed only "
                      "when the clerk agrees to remove it. Nothing was saved.");
        }
        EXPECT_EQ(storedRows(rule, "'P', 'S'"), stored);
        post.lines[0].removalAgreed = true;
        outside::postDoctorsPayment(db(), post);
        EXPECT_EQ(storedRows(rule, "'S'"), QStringList(stored.mid(1)));
        EXPECT_EQ(outside::doctorPaymentUnderReceipt(db(), "1001", "OR100", line("D1", "P", 0)),
                  ui::Money());
        EXPECT_EQ(outside::doctorPaymentUnderReceipt(db(), "1001", "OR100", line("D2", "S", 0)),
                  ui::Money(1000));
    }
}

// A receipt whose number does not begin with "OR" (as earlier records hold some) pays the
// claim's physician: typed in a new payment, the number stays as typed in the box and the grid
// shows what it pays, instead of the box turning into a bare "OR".
TEST_P(DoctorPaymentReceiptTest, AReceiptInUseWithoutOrInItsNumberStaysAsTyped) {
    useRule(Rule::Register);
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1001"},
                                           {"ORNumber", "5900031"},
                                           {"Amount", 250},
                                           {"DocCode", "D1"},
                                           {"DocType", "P"},
                                           {"DatePaid", QDate::currentDate()}});
    sitting(
        true, "APV-2", {},
        [&](QDialog& d) {
            // (The cashier does not know the receipt: nothing of it is said to be left.)
            EXPECT_EQ(messages.texts().value(0),
                      "OR # already exists. Do you want to insert the new payment with the same "
                      "OR #");
            EXPECT_EQ(box(d, "txtORNumber").text(), "5900031");
            EXPECT_EQ(gridPayments(d), "P=250, S=0, A=0");
        },
        [](QDialog&) {}, "5900031");
}

INSTANTIATE_TEST_SUITE_P(Backends, DoctorPaymentReceiptTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
