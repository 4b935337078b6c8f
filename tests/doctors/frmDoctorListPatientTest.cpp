#include <gtest/gtest.h>

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DoctorsFixture.h"
#include "data/AdditionalClass.h"
#include "doctors/frmDoctorListPatient.h"
#include "state/SiteProfile.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

using doctors::frmDoctorListPatient;
using testing_support::child;
using testing_support::clickCell;
using testing_support::typeInto;

namespace {

TEST(DoctorPaymentArithmetic, VatTaxAndNetOfAPayment) {
    struct Case {
        double payment;
        bool vat;
        int age;
        double rate;
        const char *vatText, *taxable, *wTax, *net;
    };
    const Case cases[] = {
        {1120, true, 40, 10, "120", "1000", "100", "1020"},
        {5000, true, 40, 10, "535.714285714286", "4464.28571428571", "446.428571428571",
         "4553.57142857143"},
        {1120, true, 59, 10, "120", "1000", "100", "1020"},
        {1120, true, 60, 10, "0", "1120", "112", "1008"},    // a senior patient: no VAT
        {1120, false, 40, 0, "0", "1120", "0", "1120"},      // doctor not in the master
        {-1000, false, 40, 10, "0", "1000", "100", "1100"},  // every figure absolute
    };
    for (const Case& c : cases) {
        const auto b = frmDoctorListPatient::computePayment(c.payment, c.vat, c.age, c.rate);
        EXPECT_EQ(ui::CStr(b.vat), c.vatText) << c.payment << " age " << c.age;
        EXPECT_EQ(ui::CStr(b.taxablePF), c.taxable) << c.payment << " age " << c.age;
        EXPECT_EQ(ui::CStr(b.wTax), c.wTax) << c.payment << " age " << c.age;
        EXPECT_EQ(ui::CStr(b.net), c.net) << c.payment << " age " << c.age;
    }
}

class DoctorPaymentTest : public testing_support::DoctorsTest {
  protected:
    void SetUp() override {
        DoctorsTest::SetUp();
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"Age", 40}});
        doctor("D1", "Reyes", "Ana", 1, 10);
        doctor("D2", "Cruz", "Ben", 0, 5);
        slot("P", "D1", 1200);
        slot("S", "D2", 800);
        receipt("OR100", 5000);
    }
    void slot(const char* type, const char* code, double pf) {
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "1001"}, {"DocType", type}, {"DocCode", code}, {"DavrelonPF", pf}});
    }
    void receipt(const char* number, double amount) {
        insert("Billing.tbCashORMaster",
               {{"RefNum", number}, {"IDNum", "PHIC"}, {"RevenueID", "PH"}, {"Amount", amount}});
    }
    void open(const ui::WindowArgs& args, std::function<int(QDialog&)> handler) {
        dialogs.expect("frmDoctorListPatient", std::move(handler));
        ui::WindowArgs all{{"IDNumber", "1001"}};
        all.insert(args);
        ui::Windows::open("frmDoctorListPatient", all);
        ui::Instances::unload<frmDoctorListPatient>();
    }
    static ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "gridDoctors"); }
    static QLineEdit& box(QDialog& d, const char* name) { return *child<QLineEdit>(d, name); }
    static QPushButton& button(QDialog& d, const char* name) {
        return *child<QPushButton>(d, name);
    }
    // Types the receipt number into the OR box and confirms it with Enter.
    static void typeReceipt(QDialog& d, const QString& number) {
        box(d, "txtORNumber").clear();
        QTest::keyClicks(&box(d, "txtORNumber"), number);
        QTest::keyClick(&box(d, "txtORNumber"), Qt::Key_Return);
    }
    QVariant stored(const char* code, const char* column) {
        return db().scalar(QString("SELECT %1 FROM Davrelon.tbMedDoctors WHERE IDNum = '1001' "
                                   "AND DocCode = ?")
                               .arg(column),
                           {code});
    }
};

TEST_F(DoctorPaymentTest, ANewPaymentIsComputedSavedOnceAndShownWhenEdited) {
    open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Doctor Payment Entry");
        EXPECT_FALSE(child<QGroupBox>(d, "Frame2")->isEnabled());
        EXPECT_FALSE(button(d, "cmdAddPayment").isEnabled());
        EXPECT_EQ(box(d, "txtORAmount").text(), "0.00");
        ui::FlexGrid& g = grid(d);
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(1, 0), "D1");
        EXPECT_EQ(g.TextMatrix(1, 1), "Reyes, Ana");
        EXPECT_EQ(g.TextMatrix(1, 9), "\u2610");

        typeReceipt(d, "or100");
        EXPECT_EQ(box(d, "txtORNumber").text(), "OR100");
        EXPECT_TRUE(g.isEnabled());
        EXPECT_TRUE(button(d, "cmdSave").isEnabled());
        EXPECT_EQ(box(d, "txtORAmount").text(), "5000.00");
        QLineEdit& editor = box(d, "txtDocAmount");
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 3);
        typeInto(editor, "1120");
        EXPECT_EQ(g.TextMatrix(1, 4), "120");
        EXPECT_EQ(g.TextMatrix(1, 5), "1000");
        EXPECT_EQ(g.TextMatrix(1, 6), "10");
        EXPECT_EQ(g.TextMatrix(1, 7), "100");
        EXPECT_EQ(g.TextMatrix(1, 8), "1020");
        EXPECT_EQ(g.Row(), 2);
        typeInto(editor, "500");
        EXPECT_EQ(g.TextMatrix(2, 4), "0");
        EXPECT_EQ(g.TextMatrix(2, 8), "475");
        EXPECT_EQ(g.Row(), 2);  // the last row stays
        EXPECT_EQ(box(d, "txtTotalAmount").text(), "1500.00");
        clickCell(g, 1, 9);
        EXPECT_EQ(g.TextMatrix(1, 9), "\u2611");
        EXPECT_EQ(g.TextMatrix(1, 10), "1");

        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({"APV Number is required!"}));
        messages.clear();
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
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
             EXPECT_EQ(box(d, "txtORAmount").text(), "5000.00");
             EXPECT_EQ(grid(d).TextMatrix(1, 3), "1120");
             EXPECT_EQ(grid(d).TextMatrix(1, 9), "\u2611");
             EXPECT_EQ(grid(d).TextMatrix(2, 7), "25");
             return QDialog::Rejected;
         });
}

// A doctor who is the claim's physician and its anaesthesiologist has a row for each role: each
// row's payment is kept, in the doctors' rows of the claim and in the payments table, and the
// edit shows each again.
TEST_F(DoctorPaymentTest, ADoctorInTwoRolesIsPaidForEachRole) {
    slot("A", "D1", 600);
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
                 EXPECT_EQ(g.ColWidth(frmDoctorListPatient::colDocType), 0);
                 if (QString(mode) == QLatin1String("New")) {
                     typeReceipt(d, "OR100");
                     QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-1");
                 } else {
                     EXPECT_EQ(g.TextMatrix(1, 3), "1000");
                     EXPECT_EQ(g.TextMatrix(3, 3), "600");
                     QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
                 }
                 QLineEdit& editor = box(d, "txtDocAmount");
                 for (const QString& amount : amounts) {
                     typeInto(editor, amount);
                 }
                 QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
                 EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
                 messages.clear();
                 return QDialog::Rejected;
             });
    };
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
    pay("Edit", {"1000", "500", "450"});
    EXPECT_EQ(paid("SELECT DocType, Amount AS Paid FROM Davrelon.tbMedDoctorPayment "
                   "ORDER BY DocType"),
              QStringList({"A=450", "P=1000", "S=500"}));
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
        data::AdditionalClass elsewhere;
        EXPECT_TRUE(elsewhere.SavePaymentDoctor("1001", "OR100", "D2", 700, "06/01/2024", 35, 665,
                                                0, 700, 5, "E200", "APV-2", false, 800, "S",
                                                std::nullopt, state::site()));
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.count() > 0 && messages.texts().at(0).startsWith("This claim"))
            << messages.texts().join(" / ").toStdString();
        return QDialog::Rejected;
    });
    EXPECT_TRUE(stored("D1", "Payment").isNull());
    EXPECT_DOUBLE_EQ(stored("D2", "Payment").toDouble(), 700);
}

TEST_F(DoctorPaymentTest, TheTotalIsExactMoneyAndAShortReceiptIsWarned) {
    db().execute("UPDATE Build_File.tbcoDoctor SET vat = 0, taxwithheld = 0");
    receipt("OR200", 200);
    open({{"EntryMode", "New"}}, [&](QDialog& d) {
        typeReceipt(d, "OR200");
        QLineEdit& editor = box(d, "txtDocAmount");
        typeInto(editor, "100.50");
        EXPECT_EQ(messages.count(), 0);
        typeInto(editor, "100.50");
        EXPECT_EQ(box(d, "txtTotalAmount").text(), "201.00");
        EXPECT_EQ(messages.texts(), QStringList({"Insufficient Allocatable OR Amount."}));
        messages.clear();
        editor.selectAll();
        QTest::keyClicks(&editor, "abc");
        QTest::keyClick(&editor, Qt::Key_Return);
        EXPECT_EQ(messages.texts(), QStringList({"Please enter numbers only."}));
        return QDialog::Rejected;
    });
}

TEST_F(DoctorPaymentTest, APostedVoucherOrARefusalSavesNoDoctor) {
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ORNumber = 'OR100', Voucher = 'V1' "
        "WHERE DocCode = 'D2'");
    open({{"EntryMode", "New"}}, [&](QDialog& d) {
        messages.answer(ui::vbNo);
        typeReceipt(d, "OR100");  // already used by this admission
        EXPECT_EQ(messages.last().text,
                  "OR # already exists. Do you want to insert the new payment with the same OR #");
        EXPECT_FALSE(grid(d).isEnabled());
        messages.answer(ui::vbYes);
        typeReceipt(d, "OR100");
        EXPECT_TRUE(grid(d).isEnabled());
        typeInto(box(d, "txtDocAmount"), "1120");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-2");
        messages.clear();
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(
            messages.texts(),
            QStringList({"Voucher already posted! You cannot make adjustment for Doctor D2."}));
        db().execute("UPDATE Davrelon.tbMedDoctors SET Voucher = '' WHERE DocCode = 'D2'");
        messages.clear();
        refuseSupervisor();
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_TRUE(button(d, "cmdSave").isEnabled());
        return QDialog::Rejected;
    });
    EXPECT_DOUBLE_EQ(stored("D1", "Payment").toDouble(), 0);
    EXPECT_EQ(count("Davrelon.tbMedLogs"), 0);
}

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
