// The summarized statement of account as the clerk reads it, with a senior citizen's discounts
// and the HMO's shares:
// the hospital's discount line lowers the hospital bill and the doctor's discount on the fee (the
// doctor's 'FD' line) lowers that doctor's line, never below zero (a discount larger than what
// the insurer leaves of the fee takes effect up to that), in the layout by revenue centre and in
// the layout by charge category, on SQLite and PostgreSQL.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <tuple>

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

    // The doctors' fees as billed, before the discounts.
    void billFees() {
        for (const auto& [item, amount, refNum, hour, doctor] :
             {std::tuple{"D1", 3000, "R5", 12, "DR. JOSE RIZAL"},
              std::tuple{"D2", 5000, "R4", 11, "DR. APOLINARIO MABINI"}}) {
            tdb_.db().execute(
                "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, "
                "RefNum, TransDate, LocationID, Description) VALUES ('1001', ?, 'MD', 1, ?, ?, ?, "
                "'', ?)",
                {item, amount, refNum, QDateTime(QDate(2014, 3, 5), QTime(hour, 0)), doctor});
        }
    }

    // The pages of the charges statement (the toolbar's Statement of Accounts).
    std::vector<printing_test::CapturedPage> chargesStatement() {
        tdb_.db().call("Davre_ChargesPatient", {"1001", "EMP1"});
        return printing_test::showViewerKind(dialogs_,
                                             [](printing::frmView& v) {
                                                 v.setWhatReport(1);
                                                 v.setIdNum("1001");
                                                 v.setUserID("EMP1");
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
    billFees();
    const std::vector<printing_test::CapturedPage> pages = chargesStatement();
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

// Each part of a statement stands on its own: the hospital's discounts and HMO shares take
// effect only on what the insurer leaves of the hospital's charges (2,575.75), the excess showing
// as the doctor's discount's excess does, by the smaller figure; a doctor's HMO part only on what
// his fee leaves after the insurer and his discount (DR. APOLINARIO MABINI's 400.00 on nothing
// left). AMOUNT DUE adds the parts: the hospital's 0.00 and the doctors' 400.00, in the layout by
// revenue centre with one and with two insurer columns and in the layout by charge category.
TEST_P(StatementDiscounts, EachPartOfTheStatementStandsOnItsOwn) {
    REQUIRE_BACKEND(tdb_);
    const auto hmo = [this](const char* item, const char* revenue, double share) {
        tdb_.db().execute(
            "INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, "
            "RevenueID, HMO) VALUES ('1001', ?, ?, ?)",
            {item, revenue, share});
    };
    hmo("D1", "MD", 500);
    hmo("D2", "MD", 400);
    struct Layout {
        int type;
        const char* what;
        bool split;
    };
    const Layout layouts[] = {{2, "by revenue centre", false},
                              {5, "by revenue centre, split", true},
                              {8, "by charge category", true}};
    // Columns: actual charges, discount, HMO, the insurer's (first and second case rate where
    // split), amount due.
    const auto line = [](bool split, const QString& label, const QStringList& figures) {
        QStringList shown = figures;
        if (split) {
            shown.insert(4, "0.00");
        }
        return label + " " + shown.join(' ');
    };
    const struct {
        const char* what;
        std::function<void()> bill;
        QStringList hospital;  // the hospital's total: amount, discount, HMO, insurer, due
        QStringList total;
    } cases[] = {
        {"a senior citizen's discount above what the insurer leaves",
         [this] {
             tdb_.db().execute(
                 "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, "
                 "Amount, RefNum, TransDate, LocationID, Description) VALUES ('1001', 'CF02', "
                 "'CF', 1, -3000, 'R8', ?, '', 'Hospital discount, charges')",
                 {QDateTime(QDate(2014, 3, 5), QTime(13, 10))});
         },
         {"3,775.75", "2,575.75", "0.00", "1,200.00", "0.00"},
         {"11,775.75", "5,675.75", "500.00", "5,200.00", "400.00"}},
        {"the HMO's shares above what the insurer and the discount leave",
         [&hmo] {
             hmo("RA01", "RA", 2500);
             hmo("LB11", "LB", 300);
         },
         {"3,775.75", "200.00", "2,375.75", "1,200.00", "0.00"},
         {"11,775.75", "3,300.00", "2,875.75", "5,200.00", "400.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tdb_.db().execute("DELETE FROM Billing.tbBillDailyBill WHERE ItemID = 'CF02'");
        tdb_.db().execute("DELETE FROM Billing.tbBillHMOChargesDetailed WHERE RevenueID <> 'MD'");
        c.bill();
        for (const Layout& l : layouts) {
            SCOPED_TRACE(l.what);
            const std::vector<printing_test::CapturedPage> pages = statement(l.type);
            ASSERT_FALSE(pages.empty());
            EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
            const QStringList expected = {
                line(l.split, "Total HOSPITAL CHARGES", c.hospital),
                line(l.split, "DR. JOSE RIZAL",
                     {"3,000.00", "600.00", "500.00", "1,500.00", "400.00"}),
                line(l.split, "DR. APOLINARIO MABINI",
                     {"5,000.00", "2,500.00", "0.00", "2,500.00", "0.00"}),
                line(l.split, "Total PROFESSIONAL FEES",
                     {"8,000.00", "3,100.00", "500.00", "4,000.00", "400.00"}),
                line(l.split, "GRAND TOTAL", c.total),
                "AMOUNT DUE FROM PATIENT 400.00"};
            for (const QString& r : expected) {
                const QString label = r.section(QRegularExpression(" -?[0-9]"), 0, 0);
                EXPECT_EQ(printing_test::drawnRowOf(pages, label).toStdString(), r.toStdString());
            }
        }
    }

    // The charges statement (no HMO column): the hospital's discount rows keep theirs in their
    // order up to what the insurer leaves of the hospital's charges (3,775.75 less 1,500.50).
    billFees();
    cases[0].bill();
    const std::vector<printing_test::CapturedPage> pages = chargesStatement();
    ASSERT_FALSE(pages.empty());
    const std::pair<const char*, const char*> rows[] = {
        {"Hospital discount, charges",
         "03/05/2014 R8 Hospital discount, charges 1 0.00 2,075.25 0.00 -2,075.25"},
        {"Discounts", "Discounts 0.00 2,275.25 0.00 -2,275.25"},
        {"TOTAL CHARGES", "TOTAL CHARGES 11,775.75 5,375.25 5,500.50 900.00"},
    };
    for (const auto& [label, row] : rows) {
        EXPECT_EQ(printing_test::drawnRowOf(pages, label).toStdString(), row);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StatementDiscounts,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
