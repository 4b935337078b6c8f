// The summarized statement of account as the clerk reads it, with a senior citizen's discounts:
// the hospital's discount line lowers the hospital bill and the doctor's discount on the fee (the
// doctor's 'FD' line) lowers that doctor's line, never below zero (a discount larger than what
// the insurer leaves of the fee takes effect up to that), in the layout by revenue centre and in
// the layout by charge category, on SQLite and PostgreSQL.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindCheck.h"
#include "ViewerKindsSession.h"
#include "data/Db.h"
#include "printing/frmView.h"

using testing_support::Backend;

namespace {

class StatementDiscounts : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (!tdb_.available()) {
            return;
        }
        printing_test::startViewerKinds(tdb_);
        // The claim of fillClaim: a senior citizen's 200.00 off the hospital bill, 600.00 off
        // the fee of DR. JOSE RIZAL (D1: 3,000.00, the insurer's 1,500.00) and 3,000.00 off the
        // fee of DR. APOLINARIO MABINI (D2: 5,000.00, the insurer's 2,500.00, so that 2,500.00
        // of it takes effect), billed last.
        tdb_.db().execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, "
            "RefNum, TransDate, LocationID, Description) VALUES ('1001', 'D1', 'FD', 1, 600, "
            "'R6', ?, '', 'Senior citizen discount, professional fee')",
            {QDateTime(QDate(2014, 3, 5), QTime(13, 0))});
        tdb_.db().execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, "
            "RefNum, TransDate, LocationID, Description) VALUES ('1001', 'D2', 'FD', 1, 3000, "
            "'R7', ?, '', 'Senior citizen discount, fee of D2')",
            {QDateTime(QDate(2014, 3, 5), QTime(13, 5))});
        tdb_.db().execute(
            "INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName) VALUES ('FD', "
            "'PROFESSIONAL FEE DISCOUNT')");
    }
    void TearDown() override { printing_test::endViewerKinds(); }

    // The pages of the summarized statement of report type `type`.
    std::vector<printing_test::CapturedPage> statement(int type) {
        return printing_test::showViewerKind(dialogs_,
                                             [type](printing::frmView& v) {
                                                 v.setWhatReport(58);
                                                 v.setReportType(type);
                                                 v.setIdNum("1001");
                                             })
            .pages;
    }

    testing_support::TestDb tdb_{GetParam()};
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

TEST_P(StatementDiscounts, TheDoctorsDiscountIsOnTheDoctorsLineNotAHospitalCharge) {
    REQUIRE_BACKEND(tdb_);
    // Columns: actual charges, discount, HMO, the insurer's first and second case rate, amount
    // due. The laboratory (350.00) is the only charge of X-ray, laboratory and others, where the
    // hospital's discount is taken off in the layout by category; the VAT is in the hospital
    // lines' amount due only (1,800.00, 425.75 and 150.00).
    struct Case {
        int type;
        const char* layout;
        const char* others;  // the hospital line the laboratory is on
        QStringList rows;
    } cases[] = {
        {5,
         "by revenue centre",
         "LABORATORY",
         {"LABORATORY 350.00 0.00 0.00 0.00 0.00 350.00",
          "DISCOUNTS 0.00 200.00 0.00 0.00 0.00 -200.00"}},
        {8,
         "by charge category",
         "X-ray, Laboratory and Others",
         {"X-ray, Laboratory and Others 350.00 200.00 0.00 0.00 0.00 150.00",
          "VAT included in the amount due 254.55"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const std::vector<printing_test::CapturedPage> pages = statement(c.type);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
        const QStringList expected =
            c.rows +
            QStringList{"DR. JOSE RIZAL 3,000.00 600.00 0.00 1,500.00 0.00 900.00",
                        "DR. APOLINARIO MABINI 5,000.00 2,500.00 0.00 2,500.00 0.00 0.00",
                        "Total HOSPITAL CHARGES 3,775.75 200.00 0.00 1,200.00 0.00 2,375.75",
                        "Total PROFESSIONAL FEES 8,000.00 3,100.00 0.00 4,000.00 0.00 900.00",
                        "GRAND TOTAL 11,775.75 3,300.00 0.00 5,200.00 0.00 3,275.75",
                        "AMOUNT DUE FROM PATIENT 3,275.75"};
        for (const QString& row : expected) {
            const QString label = row.section(QRegularExpression(" -?[0-9]"), 0, 0);
            EXPECT_EQ(printing_test::drawnRowOf(pages, label).toStdString(), row.toStdString());
        }
        // No hospital line of the doctor's discount.
        for (const printing_test::CapturedPage& p : pages) {
            EXPECT_EQ(p.find("PROFESSIONAL FEE DISCOUNT"), nullptr);
        }
    }
}

// The charges statement (the toolbar's Statement of Accounts) lists the bill line by line: the
// doctor's discount is a discount of the doctor's fees, not a charge of X-ray, laboratory and
// others, so the charges and the balance are lowered by it once, and by no more than what the
// insurer leaves of the doctor's fee.
TEST_P(StatementDiscounts, TheChargesStatementTakesTheDoctorsDiscountOffTheFees) {
    REQUIRE_BACKEND(tdb_);
    // The doctors' fees as billed, before the discounts.
    tdb_.db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, RefNum, "
        "TransDate, LocationID, Description) VALUES ('1001', 'D1', 'MD', 1, 3000, 'R5', ?, '', "
        "'DR. JOSE RIZAL')",
        {QDateTime(QDate(2014, 3, 5), QTime(12, 0))});
    tdb_.db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, RefNum, "
        "TransDate, LocationID, Description) VALUES ('1001', 'D2', 'MD', 1, 5000, 'R4', ?, '', "
        "'DR. APOLINARIO MABINI')",
        {QDateTime(QDate(2014, 3, 5), QTime(11, 0))});
    tdb_.db().call("Davre_ChargesPatient", {"1001", "EMP1"});
    const std::vector<printing_test::CapturedPage> pages =
        printing_test::showViewerKind(dialogs_, [](printing::frmView& v) {
            v.setWhatReport(1);
            v.setIdNum("1001");
            v.setUserID("EMP1");
        }).pages;
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
    const std::pair<const char*, const char*> rows[] = {
        {"Senior citizen discount, professional fee",
         "03/05/2014 R6 Senior citizen discount, professional fee 1 0.00 600.00 0.00 -600.00"},
        {"fee of D2",
         "03/05/2014 R7 Senior citizen discount, fee of D2 1 0.00 2,500.00 0.00 -2,500.00"},
        {"Professional Fees", "Professional Fees 8,000.00 3,100.00 4,000.00 900.00"},
        {"X-ray, Laboratory and Others", "X-ray, Laboratory and Others 350.00 0.00 0.00 350.00"},
    };
    for (const auto& [label, row] : rows) {
        EXPECT_EQ(printing_test::drawnRowOf(pages, label).toStdString(), row);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StatementDiscounts,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
