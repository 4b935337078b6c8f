// The doctors' fee payment window and a doctor in two roles, on both engines: claim 1095's
// doctor D9 is the surgeon (fee 6,240, stored first) and the physician (fee 1,200), D2 its
// anaesthesiologist (fee 900). Payments an earlier version recorded without their role are shown
// and saved on the roles the doctors' money puts them on, and a role they pay in full takes no
// further payment without the window asking; a payment whose claim's doctors another
// workstation changed since the window read them is refused in the program's words.
#include <gtest/gtest.h>

#include "../common/SaveChecks.h"
#include "DoctorPaymentFixture.h"
#include "SecondWorkstation.h"
#include "computation/DoctorTables.h"
#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/DoctorRoleOrder.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "outside/PaymentPostingDoctors.h"
#include "ui/values/Conversions.h"

using testing_support::Backend;
using testing_support::typeInto;

namespace {

class DoctorPaymentRolesTest : public testing_support::DoctorPaymentTest,
                               public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }
    void SetUp() override {
        DoctorPaymentTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedPatient", {{"IDNum", "1095"}, {"Age", 40}});
        doctor("D9", "Santos", "Luz");
        for (const auto& [code, role, fee] :
             {std::tuple{"D9", "S", 6240}, std::tuple{"D9", "P", 1200},
              std::tuple{"D2", "A", 900}}) {
            insert("Davrelon.tbMedDoctors", {{"IDNum", "1095"},
                                             {"DocType", role},
                                             {"DocCode", code},
                                             {"DoctorName", QString(code) + " NAME"},
                                             {"ActualPF", fee * 2},
                                             {"DavrelonPF", fee}});
            insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1095"},
                                                  {"DoctorID", code},
                                                  {"DocType", role},
                                                  {"ActualPF", fee * 2},
                                                  {"DavrelonPF", fee}});
        }
        for (const char* number : {"OR-1", "OR-2", "OR-9"}) {
            receipt(number, 10000);
        }
    }
    void openClaim(const ui::WindowArgs& args, std::function<int(QDialog&)> handler) {
        ui::WindowArgs all{{"IDNumber", "1095"}, {"DatePaid", QDate::currentDate()}};
        all.insert(args);
        open(all, std::move(handler));
    }
    void registerOn(bool on) {
        db().execute("DELETE FROM Davrelon.tbMed_ModuleSettings WHERE ModSet_ID = '21'");
        insert("Davrelon.tbMed_ModuleSettings", {{"ModSet_ID", "21"}, {"ModSet_Status", on}});
    }
    // What each role of the claim is paid, as every output reads it: "role=paid" in role order.
    QString paidRoles() {
        QStringList roles;
        for (const data::doctorMoney::Line& l : data::doctorMoney::linesOf(db(), "1095")) {
            roles << l.code + " " + l.role + "=" + ui::CStr(l.paid);
        }
        return roles.join(", ");
    }
    // The register's rows: "receipt code role amount", sorted.
    QStringList registerRows() {
        QStringList rows;
        const data::RecordSet rs = db().open(
            "SELECT ORNumber, DocCode, COALESCE(DocType, '') AS DocType, Amount FROM "
            "Davrelon.tbMedDoctorPayment WHERE IDNum = '1095'");
        for (int r = 0; r < rs.recordCount(); ++r) {
            rows << QStringList{rs.at(r, 0).toString(), rs.at(r, 1).toString(),
                                rs.at(r, 2).toString(),
                                ui::CStr(ui::Money::fromVariant(rs.at(r, 3)))}
                        .join(' ');
        }
        rows.sort();
        return rows;
    }
    QStringList snapshot() {
        return testing_support::tableSnapshot(
            db(), {"Davrelon.tbMedDoctors", "Davrelon.tbMedDoctorPayment", "Davrelon.tbMedLogs",
                   "Davrelon.tbMedPatient"});
    }
};

// How an earlier version stored the payments of D9's fees: in the register without their role
// (each with the fee its row showed), or on the claim's doctor rows (the older rule, a payment
// per row).
struct Stored {
    const char* what;
    std::vector<std::tuple<const char*, double, double>> unnamed;      // receipt, amount, fee
    std::vector<std::tuple<const char*, const char*, double>> onRows;  // role, receipt, amount
    QString paid;        // what each role is paid, before and after the saves
    QString underFirst;  // the grid under OR-1
    QStringList stored;  // the register after OR-1 is saved as shown
    bool surgeonInFull;  // S is paid in full by its other receipts
};

const Stored storedPayments[] = {
    {"two rows, each with its role's fee",
     {{"OR-1", 1200, 1200}, {"OR-2", 6240, 6240}},
     {{"P", "OR-1", 1200}, {"S", "OR-2", 6240}},
     "D9 P=1200, D9 S=6240, D2 A=0",
     "P=1200, S=0, A=0",
     {"OR-1 D9 P 1200", "OR-2 D9  6240"},
     true},
    {"one row of the whole, with the physician's fee",
     {{"OR-1", 7440, 1200}},
     {{"P", "OR-1", 1200}, {"S", "OR-1", 6240}},
     "D9 P=1200, D9 S=6240, D2 A=0",
     "P=1200, S=6240, A=0",
     {"OR-1 D9 P 1200", "OR-1 D9 S 6240"},
     true},
    {"one row above the physician's fee",
     {{"OR-1", 1300, 0}},
     {{"P", "OR-1", 1200}, {"S", "OR-1", 100}},
     "D9 P=1200, D9 S=100, D2 A=0",
     "P=1200, S=100, A=0",
     {"OR-1 D9 P 1200", "OR-1 D9 S 100"},
     false},
};

// Under the register's rule (module setting 21 on, then off: a claim paid in the register keeps
// its payments there) the window shows each role's part under OR-1, its save unchanged records
// the parts on the roles and every role's paid figure stays; a payment of the surgeon under
// OR-9 is asked about when the other receipts pay him in full (No stores nothing), else stored.
// Under the older rule the rows' payments show as stored, and the surgeon's row, which holds one
// payment, is not paid again.
TEST_P(DoctorPaymentRolesTest, PaymentsWithoutTheirRoleAreShownAndSavedOnTheirRoles) {
    for (const int rule : {1, 0, -1}) {
        for (const Stored& s : storedPayments) {
            SCOPED_TRACE(QString("%1, rule %2").arg(s.what).arg(rule).toStdString());
            db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
            db().execute(
                "UPDATE Davrelon.tbMedDoctors SET Payment = NULL, ORNumber = NULL, DatePaid = "
                "NULL");
            registerOn(rule == 1);
            if (rule >= 0) {
                for (const auto& [receipt, amount, fee] : s.unnamed) {
                    insert("Davrelon.tbMedDoctorPayment",
                           {{"IDNum", "1095"},
                            {"DocCode", "D9"},
                            {"ORNumber", receipt},
                            {"Amount", amount},
                            {"TaxablePF", amount},
                            {"Net", amount},
                            {"APV", "APV-0"},
                            {"DavrelonPF", fee != 0 ? QVariant(fee) : QVariant()},
                            {"DatePaid", QDate(2024, 6, 1)}});
                }
            } else {
                for (const auto& [role, receipt, amount] : s.onRows) {
                    db().execute(
                        "UPDATE Davrelon.tbMedDoctors SET Payment = ?, ORNumber = ?, TaxablePF "
                        "= ?, Net = ?, DatePaid = ? WHERE IDNum = '1095' AND DocCode = 'D9' AND "
                        "DocType = ?",
                        {amount, receipt, amount, amount, QDate(2024, 6, 1), role});
                }
            }
            EXPECT_EQ(paidRoles(), s.paid);

            messages.clear();
            openClaim({{"EntryMode", "Edit"}, {"ORNumber", "OR-1"}, {"APVNumber", "APV-0"}},
                      [&](QDialog& d) {
                          EXPECT_EQ(gridPayments(d), s.underFirst);
                          QTest::mouseClick(&button(d, "cmdAddPayment"), Qt::LeftButton);
                          QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
                          EXPECT_EQ(messages.texts(),
                                    QStringList({"Payment successfully saved..."}));
                          return QDialog::Rejected;
                      });
            if (rule >= 0) {
                EXPECT_EQ(registerRows(), s.stored);
            }
            EXPECT_EQ(paidRoles(), s.paid);

            messages.clear();
            const QStringList before = snapshot();
            openClaim({{"EntryMode", "New"}}, [&](QDialog& d) {
                typeReceipt(d, "OR-9");
                QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-9");
                typeInto(box(d, "txtDocAmount"), "0");
                typeInto(box(d, "txtDocAmount"), "202.50");
                if (rule >= 0 && s.surgeonInFull) {
                    messages.answer(ui::vbNo);
                }
                QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
                return QDialog::Rejected;
            });
            if (rule < 0) {
                EXPECT_EQ(messages.texts(), QStringList({outside::doctorPaidElsewhereMessage(
                                                "D9", "S", std::get<1>(s.onRows.back()))}));
                EXPECT_EQ(snapshot(), before);
            } else if (s.surgeonInFull) {
                EXPECT_EQ(messages.texts(),
                          QStringList({"Doctor D9 (S) is already fully paid: 6,240.00 of the fee "
                                       "of 6,240.00 under other receipts.\nDo you wanna add new "
                                       "payment?"}));
                EXPECT_EQ(snapshot(), before);
                EXPECT_EQ(paidRoles(), s.paid);
            } else {
                EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
                EXPECT_EQ(paidRoles(), "D9 P=1200, D9 S=302.5, D2 A=0");
            }
        }
    }
}

// Answered Yes, the payment of a role paid in full is stored on that role.
TEST_P(DoctorPaymentRolesTest, ARolePaidInFullTakesAPaymentTheClerkConfirms) {
    registerOn(true);
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1095"},
                                           {"DocCode", "D9"},
                                           {"ORNumber", "OR-1"},
                                           {"Amount", 7440},
                                           {"DatePaid", QDate(2024, 6, 1)}});
    openClaim({{"EntryMode", "New"}}, [&](QDialog& d) {
        typeReceipt(d, "OR-9");
        QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-9");
        typeInto(box(d, "txtDocAmount"), "0");
        typeInto(box(d, "txtDocAmount"), "202.50");
        messages.answer(ui::vbYes);
        QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, "Payment successfully saved...");
    EXPECT_EQ(registerRows(), QStringList({"OR-1 D9  7440", "OR-9 D9 S 202.5"}));
    EXPECT_EQ(paidRoles(), "D9 P=1200, D9 S=6442.5, D2 A=0");
}

// The payment window holds the claim's doctors as it read them; another workstation's
// doctor-type window then trades D9's roles, or moves D2 from A to A2, and saves. The payment is
// refused with who changed the doctors, before any prompt, and nothing is stored; opened again,
// the window pays the roles as they now stand.
TEST_P(DoctorPaymentRolesTest, ADoctorTypeChangeElsewhereRefusesThePayment) {
    registerOn(true);
    testing_support::SecondWorkstation other(db().location(), "E200");
    const struct {
        const char* what;
        std::vector<data::doctorRoles::RoleChange> rows;
        std::vector<QString> orders;
        QString paid;
    } cases[] = {
        {"the physician and the surgeon traded",
         {{"D9", "P", "S"}, {"D9", "S", "P"}},
         {"2", "1"},
         "D9 P=1000, D9 S=0, D2 A=0"},
        {"the anaesthesiologist moved to A2",
         {{"D2", "A", "A2"}},
         {"6"},
         "D9 P=1000, D9 S=0, D2 A2=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedDoctorPayment");
        messages.clear();
        QStringList stored;
        openClaim({{"EntryMode", "New"}}, [&](QDialog& d) {
            typeReceipt(d, "OR-9");
            QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-9");
            typeInto(box(d, "txtDocAmount"), "1000");
            other.run([&] {
                computation::saveRoleOrder(
                    other.db(),
                    {"1095", c.rows, c.orders,
                     data::rowVersions::read(other.db(), data::rowVersions::Table::Doctors, "1095")
                         .number,
                     "E200"});
            });
            stored = snapshot();
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            EXPECT_TRUE(button(d, "cmdSave").isEnabled());
            return QDialog::Rejected;
        });
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(
            messages.last().text.startsWith("This claim's doctor list was changed by E200 at "))
            << messages.last().text.toStdString();
        EXPECT_EQ(snapshot(), stored);
        EXPECT_EQ(registerRows(), QStringList());

        messages.clear();
        openClaim({{"EntryMode", "New"}}, [&](QDialog& d) {
            typeReceipt(d, "OR-9");
            QTest::keyClicks(&box(d, "txtAPVNumber"), "APV-9");
            typeInto(box(d, "txtDocAmount"), "1000");
            QTest::mouseClick(&button(d, "cmdSave"), Qt::LeftButton);
            return QDialog::Rejected;
        });
        EXPECT_EQ(messages.texts(), QStringList({"Payment successfully saved..."}));
        EXPECT_EQ(paidRoles(), c.paid);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DoctorPaymentRolesTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
