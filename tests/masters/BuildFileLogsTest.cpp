// The build-file change log viewer: what each search asks the log for, and what it shows.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

#include "MastersFixture.h"
#include "data/Procedures.h"

namespace {

using namespace masters_test;

// Rows go into the log table through log(), the window is driven through its named child controls,
// and results are read back from the grid of one tab. The first test replaces the stored procedure
// to see the arguments sent. The second leaves it in place, so what the grids show comes from the
// inserted rows.
class BuildFileLogs : public MastersTest {
  protected:
    // The user name is the same in each row, so tests tell rows apart by user ID, date or remark
    // and not by the name shown.
    void log(const char* item, const char* revenue, const char* user, const QDateTime& when,
             const char* remark) {
        insert("Davrelon.tbMedBuildFileLog", {{"ItemCode", item},
                                              {"RevenueCode", revenue},
                                              {"UserID", user},
                                              {"UserName", "ANA REYES"},
                                              {"Remarks", remark},
                                              {"ChangeDate", when}});
    }
    // Control names carry the tab index in parentheses, such as flexMSHList(3). The grid belongs
    // to the dialog, so use the reference only inside the open() callback.
    static ui::FlexGrid& grid(QDialog& d, int tab) {
        return *child<ui::FlexGrid>(d, QStringLiteral("flexMSHList(%1)").arg(tab));
    }
};

TEST_P(BuildFileLogs, EachSearchSendsItsKeyRevenueCodeAndMode) {
    QList<QVariantList> calls;
    auto spy =
        data::Procedures::standIn("Davre_GetBuildFileLog", [&](data::Db&, const QVariantList& a) {
            calls << a;
            return data::RecordSet();
        });
    open("frmBuildFileLogs", [&](QDialog& d) {
        auto* tabs = child<QTabWidget>(d, "sstabBF");
        EXPECT_EQ(tabs->count(), 11);
        // Nothing active: both frames disabled.
        EXPECT_FALSE(child<QGroupBox>(d, "fraDate(7)")->isEnabled());
        EXPECT_FALSE(child<QGroupBox>(d, "fraSearch(7)")->isEnabled());
        tabs->setCurrentIndex(7);
        tick(child<QCheckBox>(d, "chkDate(7)"));
        EXPECT_TRUE(child<QGroupBox>(d, "fraDate(7)")->isEnabled());
        child<QDateEdit>(d, "dtpDate(7)")->setDate(QDate(2015, 3, 14));
        QTest::mouseClick(child<QPushButton>(d, "cmdDate(7)"), Qt::LeftButton);
        // The employee frame takes over: the date frame is disabled and unticked.
        tick(child<QCheckBox>(d, "chkEmp(7)"));
        EXPECT_FALSE(child<QGroupBox>(d, "fraDate(7)")->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(d, "chkDate(7)")->isChecked());
        auto* box = child<QLineEdit>(d, "txtSearch(7)");
        EXPECT_TRUE(box->hasFocus());
        // Typed with spaces and in lower case on purpose: the procedure must receive "AB12",
        // trimmed and in capitals, with mode "1" where the date search sent "2".
        QTest::keyClicks(box, " ab12 ");
        QTest::keyClick(box, Qt::Key_Return);
        // These two tabs are searched only for their revenue codes, checked below as OT for tab 9
        // and RC for tab 10.
        for (int tab : {9, 10}) {
            tabs->setCurrentIndex(tab);
            tick(child<QCheckBox>(d, QStringLiteral("chkDate(%1)").arg(tab)));
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdDate(%1)").arg(tab)),
                              Qt::LeftButton);
        }
    });
    // A fatal check, because the lines below index calls[0] to calls[3].
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0], (QVariantList{"03/14/2015", "XR", "2"}));
    EXPECT_EQ(calls[1], (QVariantList{"AB12", "XR", "1"}));
    EXPECT_EQ(calls[2].at(1), "OT");
    EXPECT_EQ(calls[3].at(1), "RC");
}

TEST_P(BuildFileLogs, TheLogFindsTheRowsOfEachTabAndKeepsItsHeadersWhenEmpty) {
    insert(
        "Build_File.tbCoChargeItem",
        {{"RevenueCode", "LB"}, {"ItemCode", "LB-001"}, {"Description", "Complete blood count"}});
    insert("Build_File.tbCoChargeItem",
           {{"RevenueCode", "ER"}, {"ItemCode", "ER-01"}, {"Description", "Emergency room fee"}});
    insert("Build_File.tbCoOtherRevenue",
           {{"OtherRevenueID", "MR01"}, {"SectionID", "MRD"}, {"Description", "Certificate"}});
    const QDateTime day(QDate(2015, 3, 14), QTime(9, 30));
    log("LB-001", "LB", "AB12", day, "Davrelon Type was changed under Room and Board");
    // Same item, other user, next day: the employee search must leave this row out, and the date
    // search for 15 March must find it.
    log("LB-001", "LB", "CD34", day.addDays(1), "Davrelon Category was changed under Supplies");
    // The row carries the section MRD as its revenue code although tab 9 sends OT, so the search
    // cannot be a plain comparison of the two.
    log("MR01", "MRD", "AB12", day, "Non-Davrelon Category was changed under Miscellaneous");
    // A revenue centre's item is logged under its own code instead of ER, and tab 10 still has to
    // find it.
    log("ER-01", "ER-01", "AB12", day, "Non-Davrelon Type was changed under Drugs");
    open("frmBuildFileLogs", [&](QDialog& d) {
        auto* tabs = child<QTabWidget>(d, "sstabBF");
        const struct {
            int tab;
            const char* item;
        } found[] = {{3, "LB-001"}, {9, "MR01"}, {10, "ER-01"}};
        for (const auto& f : found) {
            SCOPED_TRACE(f.tab);
            tabs->setCurrentIndex(f.tab);
            tick(child<QCheckBox>(d, QStringLiteral("chkEmp(%1)").arg(f.tab)));
            auto* box = child<QLineEdit>(d, QStringLiteral("txtSearch(%1)").arg(f.tab));
            QTest::keyClicks(box, "ab12");
            QTest::keyClick(box, Qt::Key_Return);
            ui::FlexGrid& g = grid(d, f.tab);
            // The heading row plus one match.
            EXPECT_EQ(g.Rows(), 2);
            EXPECT_EQ(g.TextMatrix(1, 0), QString::fromLatin1(f.item));
            EXPECT_EQ(g.TextMatrix(1, 2), "03/14/2015 09:30 AM");
            EXPECT_EQ(g.TextMatrix(1, 3), "ANA REYES");
        }
        EXPECT_EQ(grid(d, 3).TextMatrix(1, 1), "Complete blood count");
        // By date on the Laboratory tab: the day's row only; a day without rows keeps headers.
        tabs->setCurrentIndex(3);
        tick(child<QCheckBox>(d, "chkDate(3)"));
        // The row is stamped 15 March 09:30, so the search has to match the whole day and not
        // midnight alone.
        child<QDateEdit>(d, "dtpDate(3)")->setDate(QDate(2015, 3, 15));
        QTest::mouseClick(child<QPushButton>(d, "cmdDate(3)"), Qt::LeftButton);
        EXPECT_EQ(grid(d, 3).TextMatrix(1, 4), "Davrelon Category was changed under Supplies");
        child<QDateEdit>(d, "dtpDate(3)")->setDate(QDate(2015, 3, 16));
        QTest::mouseClick(child<QPushButton>(d, "cmdDate(3)"), Qt::LeftButton);
        EXPECT_EQ(gridHeadings(grid(d, 3)),
                  (QStringList{"Code", "Description", "Change Date", "User Name", "Remarks"}));
        // An empty cell here shows that the row found for 15 March is gone.
        EXPECT_EQ(grid(d, 3).TextMatrix(1, 0), "");
        EXPECT_EQ(grid(d, 3).ColWidth(4), 4000);
    });
    // A search that finds nothing is not an error, so no message may appear.
    EXPECT_EQ(messages.texts(), QStringList());
}

INSTANTIATE_BACKENDS(BuildFileLogs);

}  // namespace
