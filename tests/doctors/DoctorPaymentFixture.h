#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "DoctorsFixture.h"
#include "doctors/frmDoctorListPatient.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace testing_support {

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

}  // namespace testing_support
