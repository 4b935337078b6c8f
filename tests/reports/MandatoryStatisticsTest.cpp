// The four-section statistics window: its stored figures per period and its two parts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "outside/controls/EntryGrid.h"
#include "printing/frmView.h"
#include "reports/frmStatistics.h"
#include "state/Settings.h"
#include "ui/Windows.h"

using reports::frmStatistics;
using testing_support::child;

namespace {

class MandatoryStatisticsTest : public ::testing::Test {
  protected:
    // The database comes first because the window reads its stored figures from it. Form_Load is
    // called by hand, as the window is built here directly and not opened by name.
    void SetUp() override {
        fx_ = std::make_unique<testing_support::LookupDb>(testing_support::Backend::SQLite);
        window_ = std::make_unique<frmStatistics>();
        window_->Form_Load();
    }
    // The window goes before the database, so nothing it does while closing can meet a database
    // that is already gone.
    void TearDown() override {
        window_.reset();
        fx_.reset();
    }
    frmStatistics& w() { return *window_; }
    outside::EntryGrid& grid(frmStatistics::Section s) { return *w().grid(s); }
    // The dates change one after the other, so the window briefly holds the new start with the old
    // end. Going from March to April 2010 passes through 04/01 to 03/31, a start after the end.
    void period(const QDate& start, const QDate& end) {
        child<QDateEdit>(w(), "dpStart")->setDate(start);
        child<QDateEdit>(w(), "dpEndDate")->setDate(end);
    }
    // Reads the table directly, past the window, as one "section|line|description|NHIP|non-NHIP"
    // string per row. The fixed order lets the tests pick rows by position.
    QStringList storedRows() {
        const data::RecordSet rs = fx_->db().open(
            "SELECT TransType, LineNo, Description, NHIP, NONNHIP "
            "FROM Davrelon.tbMedStatisticsReport ORDER BY TransType, LineNo");
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c) {
                cells << rs.at(r, c).toString();
            }
            out << cells.join('|');
        }
        return out;
    }

    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    std::unique_ptr<testing_support::LookupDb> fx_;
    std::unique_ptr<frmStatistics> window_;
};

TEST_F(MandatoryStatisticsTest, ReachedByNameAndLaidOutWithTheDeliveriesLabel) {
    // The script has to be in place before the window is opened, because it runs while the dialog
    // is up. It sees the instance opened by name; the grid checks after it look at the fixture's
    // own window.
    dialogs_.expect("frmStatistics", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Mandatory Report ");
        EXPECT_TRUE(child<QCheckBox>(d, "chkNewFormat")->isChecked());
        EXPECT_EQ(child<outside::EntryGrid>(d, "geDelivery")->TextMatrix(1, 0),
                  "TOTAL NUMBER OF DELIVERIES");
        return 0;
    });
    ui::Windows::open("frmStatistics");
    EXPECT_EQ(grid(frmStatistics::Delivery).Cols(), 3);
    // Row 0 holds the headings, so six rows leave five for entries, and column 0 carries the row's
    // number.
    EXPECT_EQ(grid(frmStatistics::Referrals).Rows(), 6);
    EXPECT_EQ(grid(frmStatistics::AdverseDrug).TextMatrix(5, 0), "5");
    EXPECT_EQ(grid(frmStatistics::Ceasarian).FormatString(), " |CEASARIAN CASE |NHIP |NONNHIP");
}

TEST_F(MandatoryStatisticsTest, AnEmptyStoreWritesSixteenLinesAndReloadsEmpty) {
    period(QDate(2010, 3, 1), QDate(2010, 3, 31));
    dialogs_.expect("frmView", [](QDialog& d) {
        // The cast is unchecked and relies on the script being matched to the dialog named
        // frmView.
        auto& v = static_cast<printing::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 14);
        EXPECT_EQ(v.StartDate(), "03/01/2010");
        // The front part hands over the end of the period through Month, whereas the back part
        // uses EndDate.
        EXPECT_EQ(v.Month(), "03/31/2010");
        EXPECT_EQ(v.ReportOption(), 2);
        return QDialog::Rejected;
    });
    // With the box off the viewer gets option 2; left on, as the window opens, it gets 1.
    child<QCheckBox>(w(), "chkNewFormat")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(w(), "cmdFront"), Qt::LeftButton);
    const QStringList rows = storedRows();
    // One line is the deliveries and the other fifteen come from the three remaining sections.
    // Rows left blank are stored too, with zeros for figures.
    ASSERT_EQ(rows.size(), 16);
    EXPECT_EQ(rows.first(), "A|1|TOTAL NUMBER OF DELIVERIES|0|0");
    EXPECT_EQ(rows.at(1), "B|1||0|0");
    EXPECT_EQ(rows.last(), "D|5||0|0");

    // The 9 is only in the grid and was not stored, so the reload must wipe it. The stored 0 shows
    // as blank, and the row's label has to survive.
    grid(frmStatistics::Delivery).setTextMatrix(1, 1, "9");
    w().LoadMandatoryData();
    EXPECT_EQ(grid(frmStatistics::Delivery).TextMatrix(1, 1), "");
    EXPECT_EQ(grid(frmStatistics::Delivery).TextMatrix(1, 0), "TOTAL NUMBER OF DELIVERIES");
}

TEST_F(MandatoryStatisticsTest, TypedFiguresAreStoredAsTypedAndComeBackForThePeriod) {
    period(QDate(2010, 3, 1), QDate(2010, 3, 31));
    grid(frmStatistics::Ceasarian).setTextMatrix(1, 1, "CEPHALOPELVIC DISPROPORTION");
    grid(frmStatistics::Ceasarian).setTextMatrix(1, 2, "12");
    grid(frmStatistics::Referrals).setTextMatrix(2, 1, QString::fromUtf8("O'BRIEN & <PEÑA>"));
    grid(frmStatistics::Referrals).setTextMatrix(2, 3, "3");
    // The settings are shared by the whole program, and the viewer's title joins these two with a
    // dash.
    state::settings().strAdministrator = "DR. ANA REYES";
    state::settings().strAdminTitle = "Chief";
    dialogs_.expect("frmView", [](QDialog& d) {
        auto& v = static_cast<printing::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 15);
        EXPECT_EQ(v.StartDate(), "03/01/2010");
        EXPECT_EQ(v.EndDate(), "03/31/2010");
        EXPECT_EQ(v.ReportOption(), 1);
        EXPECT_EQ(v.Title(), "DR. ANA REYES - Chief");
        return QDialog::Rejected;
    });
    QTest::mouseClick(child<QPushButton>(w(), "cmdBack"), Qt::LeftButton);
    // A figure left blank is stored as 0, and the apostrophe in section D stays as typed.
    EXPECT_TRUE(storedRows().contains("B|1|CEPHALOPELVIC DISPROPORTION|12|0"));
    EXPECT_TRUE(storedRows().contains(QString::fromUtf8("D|2|O'BRIEN & <PEÑA>|0|3")));

    // Another period shows its own (nothing); coming back shows the stored figures. A row of
    // the eight-section report's codes is passed over.
    fx_->db().call("Davre_SaveMandatoryData", {"03/01/2010", "03/31/2010", "E", "OTHER", 4, 4, 1});
    // Changing the dates is enough to load the period's figures; no load is called here.
    period(QDate(2010, 4, 1), QDate(2010, 4, 30));
    EXPECT_EQ(grid(frmStatistics::Ceasarian).TextMatrix(1, 1), "");
    period(QDate(2010, 3, 1), QDate(2010, 3, 31));
    EXPECT_EQ(grid(frmStatistics::Ceasarian).TextMatrix(1, 1), "CEPHALOPELVIC DISPROPORTION");
    EXPECT_EQ(grid(frmStatistics::Ceasarian).TextMatrix(1, 2), "12");
    EXPECT_EQ(grid(frmStatistics::Ceasarian).TextMatrix(1, 3), "");
    EXPECT_EQ(grid(frmStatistics::Referrals).TextMatrix(2, 1),
              QString::fromUtf8("O'BRIEN & <PEÑA>"));
    // Also proves that the passing moment with April's start and March's end raised no message.
    EXPECT_EQ(messages_.count(), 0);
    testing_support::screenshot(w(), "frmStatistics");
}

TEST_F(MandatoryStatisticsTest, AStartAfterTheEndIsRefused) {
    // Focus moves only in an active window, and the date check hangs on the focus leaving the end
    // date.
    w().show();
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    auto* end = child<QDateEdit>(w(), "dpEndDate");
    end->setFocus();
    period(QDate(2010, 3, 31), QDate(2010, 3, 1));
    // Leaving the end date sets off the check: one message, and the focus goes back to that field
    // instead of staying on the button.
    child<QPushButton>(w(), "cmdFront")->setFocus();
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, "Beginning date is greater than ending date.");
    EXPECT_EQ(messages_.last().title, "PLEASE CHECK");
    EXPECT_EQ(QApplication::focusWidget(), end);
    w().hide();
}

}  // namespace
