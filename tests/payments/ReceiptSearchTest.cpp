// The cashier's receipt search ("OR List") and the receipt-number prompt, on a database built
// from the schema: the period's receipts by site, the window driven by object names, and the
// doctors' fee window taking a pick.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "outside/ReceiptSearch.h"
#include "outside/controls/ReceiptChoice.h"
#include "payments/frmOREntry.h"
#include "payments/frmSearchOR.h"
#include "state/Hospital.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

// Fixture for the receipt search, run on every backend. Tests write billing lines straight into
// the table, then read them back either through cashierReceipts or through the window itself,
// which a queued script drives. The window's answer is read after it has closed, from the instance
// that ui::Windows still holds.
class ReceiptSearch : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so this one has to return by
        // itself before it does any further preparation.
        if (IsSkipped()) {
            return;
        }
        // The site code is shared state reached through state::hospital(), not a member of the
        // fixture. Resetting it keeps a code set elsewhere from choosing another site's rule for
        // the window.
        state::hospital().strSiteCode = QString();
    }
    void TearDown() override {
        // Windows outlive their closing because tests read them afterwards, so they are unloaded
        // here, before the base class takes its own part down.
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }
    // Adds one billing line, not one receipt. Lines sharing account and receipt number are added
    // up by the search, so 1000.25 and 500 become a single receipt of 1500.25.
    void line(const char* account, const char* revenue, const QString& receipt,
              const QDateTime& when, const char* amount) {
        insert("Billing.tbBillOPDailyOut", {{"IDNum", account},
                                            {"RevenueID", revenue},
                                            {"RefNum", receipt},
                                            {"TransDate", when},
                                            {"Amount", QString::fromLatin1(amount)}});
    }
    // The receipts as "number|mm/dd/yyyy|amount".
    QStringList listed(const QDate& start, const QDate& end, state::InsurerReceipts where) {
        QStringList rows;
        for (const auto& r : outside::cashierReceipts(db(), start, end, where)) {
            // The amount is printed here as the query returns it, without padding: 300 stays "300"
            // and 70.005 keeps its third decimal. Two fixed decimals are a matter for the grid.
            rows << r.number + "|" + r.date.toString("MM/dd/yyyy") + "|" + r.amount.toString();
        }
        return rows;
    }
    // Reads the list as the cashier sees it. Row 0 is the heading and column 0 has no title, so
    // both are left out.
    static QStringList gridRows(ui::FlexGrid& g) {
        QStringList rows;
        for (int r = 1; r < g.Rows(); ++r) {
            rows << g.TextMatrix(r, 1) + "|" + g.TextMatrix(r, 2) + "|" + g.TextMatrix(r, 3);
        }
        return rows;
    }
    // A double-click as it comes from the mouse: its first click makes the row current.
    static void dblClickRow(ui::FlexGrid& g, int row) {
        QTableWidget* t = g.table();
        // The item's rectangle is in viewport coordinates, which is why the clicks go to the
        // viewport and not to the table. The row needs an item in column 1, or there is no place
        // to click.
        const QPoint at = t->visualItemRect(t->item(row, 1)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    }
    static void clickLabel(QDialog& d, const char* name) {
        QTest::mouseClick(child<QLabel>(d, name), Qt::LeftButton);
    }
    // Opens the search as the payment windows do and runs `drive` in it.
    QVariant openSearch(ScriptedDialogs& dialogs, std::function<int(QDialog&)> drive) {
        // The script must be queued before the window opens, because it runs while open() is still
        // busy and has to close the window for the call to return.
        dialogs.expect("frmSearchOR", std::move(drive));
        return ui::Windows::open("frmSearchOR");
    }
    // Gives the window after it has closed, for reading OK() and the picked values. The reference
    // must not be used after unloadAll().
    const payments::frmSearchOR& search() {
        return static_cast<const payments::frmSearchOR&>(ui::Windows::instance("frmSearchOR"));
    }
};

TEST_P(ReceiptSearch, PeriodBoundsSitesAndAccounts) {
    // The quote, the ampersand, the angle brackets and the Ñ must come back unchanged from the
    // query on either engine.
    const QString kOne = QStringLiteral("OR-O'NIÑO & <1>");
    // This line and the next lie on the first and the last second of the period, and both count.
    // They form one receipt of 1500.25 carrying the later date, 03/05.
    line("PHIC", "PH", kOne, at(2024, 3, 1, 0, 0, 0), "1000.25");
    line("PHIC", "PH", kOne, at(2024, 3, 5, 23, 59, 59), "500");
    // The same receipt number under another account stays a row of its own, so 70.005 is not added
    // to the 1500.25.
    line("PHGS", "PH", kOne, at(2024, 3, 2, 9, 0, 0), "70.005");
    line("PHIC", "PH", "OR2", at(2024, 3, 6, 0, 0, 0), "9");      // the day after the end
    line("PHIC", "PH", "OR3", at(2024, 2, 29, 23, 59, 59), "8");  // the day before the start
    line("HMO1", "PH", "OR4", at(2024, 3, 3, 12, 0, 0), "7");     // not an insurer account
    // Under the cash rule MU and PM lines of one receipt are summed: 100 + 50.5 = 150.5, dated
    // 03/04 after the later line. The XR line keeps C2 off the list.
    line("CASH", "MU", "C1", at(2024, 3, 3, 12, 0, 0), "100");
    line("CASH", "PM", "C1", at(2024, 3, 4, 12, 0, 0), "50.5");
    line("CASH", "XR", "C2", at(2024, 3, 4, 12, 0, 0), "6");  // another revenue
    // For the check rule the CP line brings in Z1, while the MU line of the same account leaves Z2
    // out.
    line("P12", "CP", "Z1", at(2024, 3, 4, 8, 0, 0), "300");
    line("P12", "MU", "Z2", at(2024, 3, 4, 8, 0, 0), "5");
    const struct {
        const char* site;
        state::InsurerReceipts where;
        QStringList rows;
    } receiptSearchCases[] = {
        {"default",
         state::InsurerReceipts::PaidByInsurerAccounts,
         {kOne + "|03/02/2024|70.005", kOne + "|03/05/2024|1500.25"}},
        {"lump sum",
         state::InsurerReceipts::LumpSumRegister,
         {kOne + "|03/02/2024|70.005", kOne + "|03/05/2024|1500.25"}},
        {"KVW", state::InsurerReceipts::CashMedicalAndProfessionalFees, {"C1|03/04/2024|150.5"}},
        {"ZANTOQ", state::InsurerReceipts::CheckPaymentsOfInsurerAccount, {"Z1|03/04/2024|300"}},
    };
    // The period and the data are the same for each case, so a difference in the rows can only
    // come from the rule. The first two rules must give equal lists here.
    for (const auto& c : receiptSearchCases) {
        EXPECT_EQ(listed(QDate(2024, 3, 1), QDate(2024, 3, 5), c.where), c.rows) << c.site;
    }
    // A period of one day is valid and begins at midnight: OR2, stamped 00:00:00, is found, and
    // the line of 23:59:59 the evening before is not.
    EXPECT_EQ(
        listed(QDate(2024, 3, 6), QDate(2024, 3, 6), state::InsurerReceipts::PaidByInsurerAccounts),
        QStringList{"OR2|03/06/2024|9"});
    // The loop above passes the rule directly. These two checks tie the site codes to those rules.
    EXPECT_EQ(state::siteProfileFor("KVW").insurerReceipts,
              state::InsurerReceipts::CashMedicalAndProfessionalFees);
    EXPECT_EQ(state::siteProfileFor("ZANTOQ").insurerReceipts,
              state::InsurerReceipts::CheckPaymentsOfInsurerAccount);
}

TEST_P(ReceiptSearch, OpensOnTodayAndAWrongPeriodKeepsTheList) {
    const QDate today = QDate::currentDate();
    line("PHIC", "PH", "T1", QDateTime(today, QTime(8, 0)), "1234.5");
    // Three days back, this receipt is hidden when the window opens and appears once the period
    // reaches it.
    line("PHIC", "PH", "Y1", QDateTime(today.addDays(-3), QTime(8, 0)), "10");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    openSearch(dialogs, [&](QDialog& d) {
        testing_support::screenshot(d, "frmSearchOR");
        EXPECT_EQ(d.windowTitle(), "OR List");
        auto& grid = *child<ui::FlexGrid>(d, "grdOR");
        EXPECT_EQ(gridRows(grid), QStringList{"T1|" + today.toString("MM/dd/yyyy") + "|1234.50"});
        // Bars separate the columns, and the signs < and > align a column left or right, as in the
        // classic FlexGrid control.
        EXPECT_EQ(grid.FormatString(), " |<OR NUMBER |<OR DATE |>OR AMOUNT");
        auto* start = child<QDateEdit>(d, "dpStart");
        auto* end = child<QDateEdit>(d, "dpEnd");
        start->setDate(today.addDays(-5));
        // Heading, T1 and Y1. Changing a date reloads the list at once, with no button to press.
        EXPECT_EQ(grid.Rows(), 3);
        // One day before the start, which is five days back. The box must return to today, and the
        // rows must not be reloaded for the refused period.
        end->setDate(today.addDays(-6));
        EXPECT_EQ(messages.last().text,
                  "Invalid Date! End date must be higher than the start date.");
        EXPECT_EQ(messages.last().title, "OR LIST");
        EXPECT_EQ(end->date(), today);
        EXPECT_EQ(grid.Rows(), 3);  // the list stays
        end->setDate(today.addDays(-3));
        EXPECT_EQ(gridRows(grid),
                  QStringList{"Y1|" + today.addDays(-3).toString("MM/dd/yyyy") + "|10.00"});
        // The end is now three days back, so a start two days back is refused.
        start->setDate(today.addDays(-2));
        EXPECT_EQ(messages.last().text,
                  "Invalid Date! Start date must be lower than the end date.");
        // The start goes back to today, not to the earlier value of five days back.
        EXPECT_EQ(start->date(), today);
        // A period without receipts leaves nothing to pick.
        start->setDate(today.addDays(-30));
        // The start had to move first. While it stood on today, an end twenty days back would have
        // been refused and would have added a third message.
        end->setDate(today.addDays(-20));
        // An empty period still leaves one row of blank cells, which reads as "||". That row can
        // be clicked, so both ways of picking are tried on it and must leave the window open.
        EXPECT_EQ(gridRows(grid), QStringList{"||"});
        dblClickRow(grid, 1);
        EXPECT_TRUE(d.isVisible());
        clickLabel(d, "lblSelect");
        EXPECT_TRUE(d.isVisible());
        clickLabel(d, "lblCancel");
        EXPECT_FALSE(d.isVisible());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(search().OK());
    // Just the two refused dates produce a message; trying to pick the blank row is silent.
    EXPECT_EQ(messages.count(), 2);
}

TEST_P(ReceiptSearch, PickingAReceiptAndLeavingWithout) {
    const QDate today = QDate::currentDate();
    // Two lines of one receipt, 1000.10 + 0.20 = 1000.30, with an apostrophe in the number. It is
    // expected in row 1 and R2 in row 2.
    line("PHIC", "PH", "R'1", QDateTime(today, QTime(8, 0)), "1000.10");
    line("PHIC", "PH", "R'1", QDateTime(today, QTime(9, 0)), "0.20");
    line("PHGS", "PH", "R2", QDateTime(today, QTime(9, 0)), "5");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    // The picks come before the two ways of leaving, so an OK() still true from an earlier opening
    // would show up in the "Exit" and "Cancel" cases.
    const struct {
        const char* how;
        int row;
        bool ok;
    } pickCases[] = {{"double-click", 1, true},
                     {"Select Item", 2, true},
                     {"Exit", 1, false},
                     {"Cancel", 1, false}};
    for (const auto& c : pickCases) {
        openSearch(dialogs, [&](QDialog& d) {
            auto& grid = *child<ui::FlexGrid>(d, "grdOR");
            const QString how = QString::fromLatin1(c.how);
            if (how == "double-click") {
                dblClickRow(grid, c.row);
            } else if (how == "Select Item") {
                // Only the current row is set here, without a mouse click, since the label takes
                // whatever row is current.
                grid.setRow(c.row);
                clickLabel(d, "lblSelect");
            } else if (how == "Exit") {
                QTest::mouseClick(child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
            } else {
                clickLabel(d, "lblCancel");
            }
            // The click has already closed the window, so its own result is handed on instead of
            // one invented by the script.
            return d.result();
        });
        EXPECT_EQ(search().OK(), c.ok) << c.how;
        if (c.ok) {
            EXPECT_EQ(search().ORNumber(), c.row == 1 ? "R'1" : "R2") << c.how;
            // Compared exactly, with no tolerance: the sum must be the very double that 1000.30
            // denotes.
            EXPECT_EQ(search().ORAmount(), c.row == 1 ? 1000.30 : 5.0) << c.how;
            EXPECT_EQ(search().ORDate(), today) << c.how;
        }
    }
    // The payment windows' choice reads the closed window.
    openSearch(dialogs, [&](QDialog& d) {
        // Picks R2 first, so that the window holds an old answer when the next call opens it and
        // picks R'1.
        dblClickRow(*child<ui::FlexGrid>(d, "grdOR"), 2);
        return d.result();
    });
    // Queued directly instead of through openSearch, because chooseReceipt opens the window
    // itself.
    dialogs.expect("frmSearchOR", [&](QDialog& d) {
        dblClickRow(*child<ui::FlexGrid>(d, "grdOR"), 1);
        return d.result();
    });
    const std::optional<outside::ReceiptChoice> choice = outside::chooseReceipt();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->number, "R'1");
    EXPECT_EQ(choice->amount, 1000.30);
    EXPECT_EQ(choice->date.toDate(), today);
    EXPECT_EQ(messages.count(), 0);
}

// Every amount of the list shows exactly two decimals, right-aligned, on either engine, whatever
// the cashier's lines add up to; the picked amount is the one shown, to the cent.
TEST_P(ReceiptSearch, EveryAmountWithTwoDecimalsAndPickedExactly) {
    const QDate today = QDate::currentDate();
    // The receipts are named A1 to A9 so that the order of the cases is the order of the rows. A8
    // is the telling one: added as doubles, 0.1 + 0.2 + 0.3 gives 0.6000000000000001, and the list
    // must show 0.60.
    const struct {
        const char* receipt;
        QStringList lines;
        const char* shown;
    } amountCases[] = {
        {"A1", {"4000"}, "4000.00"},
        {"A2", {"1234.5"}, "1234.50"},
        {"A3", {"0.05"}, "0.05"},
        {"A4", {"12345678.9"}, "12345678.90"},
        {"A5", {"99999999.99"}, "99999999.99"},
        {"A6", {"2500", "1500"}, "4000.00"},
        {"A7", {"1000.1", "0.2"}, "1000.30"},
        {"A8", {"0.1", "0.2", "0.3"}, "0.60"},
        {"A9", {"10"}, "10.00"},
    };
    for (const auto& c : amountCases) {
        // Lines of one receipt are an hour apart from 08:00, so three lines fall at 8, 9 and 10
        // and all stay within today.
        int hour = 8;
        for (const QString& amount : c.lines) {
            line("PHIC", "PH", c.receipt, QDateTime(today, QTime(hour++, 0)), qPrintable(amount));
        }
    }
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    int row = 0;
    for (const auto& c : amountCases) {
        ++row;
        SCOPED_TRACE(c.receipt);
        openSearch(dialogs, [&](QDialog& d) {
            auto& grid = *child<ui::FlexGrid>(d, "grdOR");
            EXPECT_EQ(grid.TextMatrix(row, 1), c.receipt);
            EXPECT_EQ(grid.TextMatrix(row, 3), c.shown);
            // The alignment is a set of flags that may include a vertical one, so only the
            // right-hand bit is tested.
            EXPECT_TRUE(grid.table()->item(row, 3)->textAlignment() & Qt::AlignRight);
            dblClickRow(grid, row);
            return d.result();
        });
        ASSERT_TRUE(search().OK());
        EXPECT_EQ(search().ORNumber(), c.receipt);
        EXPECT_EQ(search().ORAmount(), ui::Money::parse(QString::fromLatin1(c.shown))->toDouble());
        // The double is turned back into Money, which proves that the way through a double loses
        // no cent, even for 99999999.99.
        EXPECT_EQ(ui::Money(search().ORAmount()), *ui::Money::parse(QString::fromLatin1(c.shown)));
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_P(ReceiptSearch, TheDoctorsFeeWindowTakesThePick) {
    const QDate day = QDate::currentDate();
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"Age", 40}});
    line("PHIC", "PH", "OR77", QDateTime(day, QTime(10, 0)), "2500.75");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    dialogs.expect("frmDoctorListPatient", [&](QDialog& d) {
        // Queued from inside the outer script, since the search opens only on the click below.
        // That click returns after the pick, so the fields can be checked straight away.
        dialogs.expect("frmSearchOR", [&](QDialog& s) {
            dblClickRow(*child<ui::FlexGrid>(s, "grdOR"), 1);
            return s.result();
        });
        QTest::mouseClick(child<QPushButton>(d, "cmdSearch"), Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(d, "txtORNumber")->text(), "OR77");
        EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), "2500.75");
        EXPECT_EQ(child<QDateEdit>(d, "dtdate")->date(), day);
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmDoctorListPatient", {{"IDNumber", "1001"}, {"EntryMode", "New"}});
    // The field checks sit inside the scripts and would be silently missed if a window never
    // opened. Nothing pending means that both scripts were used.
    EXPECT_FALSE(dialogs.pending());
}

TEST_P(ReceiptSearch, TheReceiptNumberPromptShowsTheSummary) {
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    QVariantMap handed;
    // Takes the viewer's place and keeps the arguments it was opened with, so the test sees what
    // the prompt hands over without building a report.
    auto viewer = ui::Windows::standIn("frmView2", ui::WindowEntry{[&](const ui::WindowArgs& args) {
                                                                       handed = args;
                                                                       return QVariant();
                                                                   },
                                                                   {}});
    dialogs.expect("frmOREntry", [&](QDialog& d) {
        testing_support::screenshot(d, "frmOREntry");
        EXPECT_EQ(d.windowTitle(), "OR Number");
        auto* ok = child<QPushButton>(d, "cmdOptions(0)");
        auto* box = child<QLineEdit>(d, "txtORNumber");
        EXPECT_FALSE(ok->isEnabled());
        // Blanks alone do not count as a receipt number, so the button stays disabled.
        QTest::keyClicks(box, "   ");
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(box, "OR'5 ");
        EXPECT_TRUE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    // Stops the test if the menu item is not registered, because the next statement dereferences
    // the result.
    ASSERT_NE(ui::Commands::find("frmReportList", "mnuPaymentSumByOR"), nullptr);
    QWidget host;
    (*ui::Commands::find("frmReportList", "mnuPaymentSumByOR"))(host);
    EXPECT_EQ(handed.value("WhatReport").toInt(), 15);
    // The box held three leading blanks and one trailing blank; the number arrives trimmed.
    EXPECT_EQ(handed.value("ORNumber").toString(), "OR'5");
    // Cancel shows nothing.
    handed.clear();
    dialogs.expect("frmOREntry", [&](QDialog& d) {
        // The number typed last time must not reappear, and the button starts disabled again with
        // the empty box.
        EXPECT_FALSE(child<QPushButton>(d, "cmdOptions(0)")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(d, "txtORNumber")->text(), "");
        QTest::keyClicks(child<QLineEdit>(d, "txtORNumber"), "OR6");
        QTest::mouseClick(child<QPushButton>(d, "cmdOptions(1)"), Qt::LeftButton);
        return d.result();
    });
    ui::Windows::open("frmOREntry", {{"ReportType", 1}});
    // The map was cleared before this opening, so any entry in it would mean that the viewer was
    // opened despite the cancel.
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(messages.count(), 0);
}

INSTANTIATE_BACKENDS(ReceiptSearch);

}  // namespace
