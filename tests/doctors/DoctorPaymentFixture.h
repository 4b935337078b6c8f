#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>
#include <tuple>

#include "DoctorsFixture.h"
#include "SaveChecks.h"
#include "doctors/frmDoctorListPatient.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace testing_support {

// Where a claim's doctors' fee payments go: the claim's doctor rows (the rule before the payments
// register) or the doctors' payments register.
enum class PaidTo { DoctorRows, Register };

// A window test's case: the engine and where the payments go.
using EngineAndRule = std::tuple<Backend, PaidTo>;
inline std::string engineAndRuleName(const ::testing::TestParamInfo<EngineAndRule>& info) {
    return backendName(std::get<0>(info.param)) +
           (std::get<1>(info.param) == PaidTo::Register ? "_Register" : "_DoctorRows");
}
inline auto engineAndRuleCases() {
    return ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                              ::testing::Values(PaidTo::DoctorRows, PaidTo::Register));
}

// The doctors' fee payment window's tests: claim 1001 with the physician D1 (a VAT-registered
// doctor, 10 % withheld; fee 1,200) and the surgeon D2 (5 % withheld; fee 800), and the
// cashier's receipt OR100 of 5,000; the window opened by name and driven by a handler.
class DoctorPaymentTest : public testing_support::DoctorsTest {
  protected:
    void SetUp() override {
        DoctorsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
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
        ui::Instances::unload<doctors::frmDoctorListPatient>();
    }
    static ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "gridDoctors"); }
    static QLineEdit& box(QDialog& d, const char* name) { return *child<QLineEdit>(d, name); }
    static QPushButton& button(QDialog& d, const char* name) {
        return *child<QPushButton>(d, name);
    }
    // The grid's payments: "role=payment" of each row.
    static QString gridPayments(QDialog& d) {
        QStringList rows;
        for (int r = 1; r < grid(d).Rows(); ++r) {
            rows << grid(d).TextMatrix(r, doctors::frmDoctorListPatient::colDocType) + "=" +
                        grid(d).TextMatrix(r, doctors::frmDoctorListPatient::colPayment);
        }
        return rows.join(", ");
    }
    // Types the text into a box of a window (the focus in it) and confirms it with Enter.
    static void typeAndEnter(QDialog& d, const char* name, const QString& text) {
        auto* typed = child<QLineEdit>(d, name);
        typed->setFocus();
        QTest::keyClicks(typed, text);
        QTest::keyClick(typed, Qt::Key_Return);
    }
    // Payment Entry of a new payment of the claim on the day, as the payment list's "New" opens
    // it.
    static void openNewPayment(const QString& idNum, const QDate& day) {
        ui::Windows::open("frmPayment", {{"EntryMode", 1},
                                         {"IdNum", idNum},
                                         {"Payment", 0.0},
                                         {"ORNumber", ""},
                                         {"DatePaid", day}});
    }
    // Types the receipt number into the OR box and confirms it with Enter.
    static void typeReceipt(QDialog& d, const QString& number) {
        box(d, "txtORNumber").clear();
        QTest::keyClicks(&box(d, "txtORNumber"), number);
        QTest::keyClick(&box(d, "txtORNumber"), Qt::Key_Return);
    }
    // Types the payments row by row from the first: "" leaves a row as it is (Down).
    static void typePayments(QDialog& d, const QStringList& payments) {
        QLineEdit& editor = box(d, "txtDocAmount");
        for (const QString& payment : payments) {
            if (payment.isEmpty()) {
                QTest::keyClick(&editor, Qt::Key_Down);
            } else {
                typeInto(editor, payment);
            }
        }
    }
    // A sitting of "New" under OR100: the receipt typed (the question about a receipt in use
    // answered Yes when `inUse`), the APV Number, the payments; `check` sees the grid as shown
    // and `save` saves (the answers to its questions queued by it).
    void sitting(bool inUse, const char* apv, const QStringList& payments,
                 const std::function<void(QDialog&)>& check = {},
                 const std::function<void(QDialog&)>& save = {}, const QString& receipt = "OR100") {
        open({{"EntryMode", "New"}, {"DatePaid", QDate::currentDate()}}, [&](QDialog& d) {
            if (inUse) {
                messages.answer(ui::vbYes);
            }
            typeReceipt(d, receipt);
            if (check) {
                check(d);
            }
            QTest::keyClicks(&box(d, "txtAPVNumber"), apv);
            typePayments(d, payments);
            if (save) {
                save(d);
            } else {
                QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            }
            return QDialog::Rejected;
        });
    }
    // Every column of every row of the doctors' payments: the claim's doctor rows, the payments
    // register and the audit rows.
    QStringList paymentTables() {
        return tableSnapshot(
            db(), {"Davrelon.tbMedDoctors", "Davrelon.tbMedDoctorPayment", "Davrelon.tbMedLogs"});
    }
    // The doctors' fee payments go to the payments register (module switch 21 on), else to the
    // claim's doctor rows.
    void payToRegister(bool on) {
        db().execute("DELETE FROM Davrelon.tbMed_ModuleSettings WHERE ModSet_ID = '21'");
        insert("Davrelon.tbMed_ModuleSettings",
               {{"ModSet_ID", "21"}, {"ModSet_Status", on ? 1 : 0}});
    }
    QVariant stored(const char* code, const char* column) {
        return db().scalar(QString("SELECT %1 FROM Davrelon.tbMedDoctors WHERE IDNum = '1001' "
                                   "AND DocCode = ?")
                               .arg(column),
                           {code});
    }
};

// A doctors' fee payment window's test on each engine (the fixture's claim), no supervisor's
// prompt asked.
class DoctorPaymentEngineTest : public DoctorPaymentTest,
                                public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }
    void SetUp() override {
        DoctorPaymentTest::SetUp();
        state::hospital().blnAllowUserVerification = false;
    }
};

// A doctors' fee payment window's test on each engine under each rule (the fixture's claim).
class DoctorPaymentRuleTest : public DoctorPaymentTest,
                              public ::testing::WithParamInterface<EngineAndRule> {
  protected:
    Backend backend() const override { return std::get<0>(GetParam()); }
    void SetUp() override {
        DoctorPaymentTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        payToRegister(inRegister());
    }
    bool inRegister() const { return std::get<1>(GetParam()) == PaidTo::Register; }
};

}  // namespace testing_support
