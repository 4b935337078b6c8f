// The build-file maintenance windows: a click on a mark classifies the item for the insurer and
// logs the change, on both engines.
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "MastersFixture.h"
#include "SaveChecks.h"
#include "data/Procedures.h"
#include "data/Session.h"
#include "outside/BuildFileClassing.h"
#include "outside/Components.h"
#include "outside/MasterFileStore.h"
#include "state/Hospital.h"
#include "state/SiteProfile.h"

namespace {

using namespace masters_test;
namespace bf = outside::buildfile;

// ---- the click rules, as functions ----

struct ClickCase {
    // Label for SCOPED_TRACE, so a failure names its case.
    const char* name;
    QStringList row;  // M NM RB PH OT OR A B C D(NC) after code and description
    // Index into the whole row: 0 is the code, 1 the description, and the marks run from 2 (M) to
    // 11 (D, or NC in the older window).
    int col;
    bool older;
    // False when the click must leave the row as it was and store nothing.
    bool saves;
    QStringList after;
    // The code to store for the click: "1" to "4" for a charge type, "A" to "D" for a category,
    // empty when there is none.
    const char* value;
};

// Builds a 12-cell row from ten mark characters. For example "x.x......." gives C1, Item, X, an
// empty cell, X and seven empty cells.
QStringList marks(const char* m) {
    // "M.1..B.." style: one character per mark column, "." empty.
    QStringList r{QStringLiteral("C1"), QStringLiteral("Item")};
    for (const char* p = m; *p != 0; ++p) {
        // Only "." and "x" are translated. Other characters stay as they are, which lets a case
        // write the Y of the NC column.
        r << (*p == '.' ? QString() : *p == 'x' ? QStringLiteral("X") : QString(QChar(*p)));
    }
    return r;
}

TEST(BuildFileClicks, MarksAndValueByColumn) {
    // Marks work in groups: M or NM, one charge type, one category. A click sets its own column
    // and clears the rest of its group. In the "type" case RB is marked and column 6 is clicked,
    // so RB goes, OT is set and the value is "3". M and NM are no charge type themselves, so their
    // value is that of the type already marked.
    const ClickCase cases[] = {
        // M on an item of charge type RB: M, NM cleared, categories cleared, value "1".
        {"M keeps type", marks(".xx.....x."), 2, false, true, marks("x.x......."), "1"},
        // NM without charge type: value "".
        {"NM no type", marks("x........."), 3, false, true, marks(".x........"), ""},
        {"type", marks("x.x......."), 6, false, true, marks("x...x....."), "3"},
        {"category", marks("x......x.."), 10, false, true, marks("x.......x."), "C"},
        {"category D", marks("x........."), 11, false, true, marks("x........x"), "D"},
        {"code", marks("x........."), 0, false, false, marks("x........."), ""},
        {"description", marks("x........."), 1, false, false, marks("x........."), ""},
        // The older window keeps the category marks on M and NM and has no D.
        {"older M keeps B", marks(".x..x..x.."), 2, true, true, marks("x...x..x.."), "3"},
        {"older NC", marks(".x.......Y"), 11, true, false, marks(".x.......Y"), ""},
        {"older C", marks(".x....x..."), 10, true, true, marks(".x......x."), "C"},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bf::ClickResult r = bf::clickMark(c.row, c.col, c.older);
        EXPECT_EQ(r.saves, c.saves);
        // List equality also compares length, so the expected row is filled with empty cells up to
        // bf::kColumns before the comparison.
        QStringList after = c.after;
        while (after.size() < bf::kColumns) {
            after << QString();
        }
        EXPECT_EQ(r.row, after);
        EXPECT_EQ(r.value, QString::fromLatin1(c.value));
    }
}

// The value picks the wording: digits give a Type remark and letters a Category remark. The flag
// picks the prefix, Davrelon when the item is counted and Non-Davrelon when it is not. D has no
// wording of its own and appears as the bare letter.
TEST(BuildFileClicks, RemarksNameTheValue) {
    const struct {
        const char* value;
        bool counted;
        const char* remark;
    } cases[] = {
        {"1", true, "Davrelon Type was changed under Room and Board"},
        {"2", true, "Davrelon Type was changed under Drugs"},
        {"3", false, "Non-Davrelon Type was changed under Others"},
        {"4", true, "Davrelon Type was changed under OR"},
        {"A", true, "Davrelon Category was changed under Xray/Lab"},
        {"B", false, "Non-Davrelon Category was changed under Supplies"},
        {"C", false, "Non-Davrelon Category was changed under Miscellaneous"},
        {"D", true, "Davrelon Category was changed under D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bf::logRemark(QString::fromLatin1(c.value), c.counted),
                  QString::fromLatin1(c.remark));
    }
}

// The arguments are the grid width, how many mark widths the description gives up, and whether the
// last column is shown. With 3.75 marks the description is 6000 - 1781.25 = 4218.75, rounded to
// 4219.
TEST(BuildFileClicks, ColumnWidthsRoundHalvesToEven) {
    // w = 10500 / 14 = 750; marks 750 / 2 + 100 = 475; description 6000 - k * 475.
    EXPECT_EQ(bf::columnWidths(10500, 3.75, true),
              (QList<int>{950, 4219, 475, 475, 475, 475, 475, 475, 475, 475, 475, 475}));
    // With the last flag false, the last column gets width 0 and the description gives up only 3
    // marks: 6000 - 1425 = 4575.
    EXPECT_EQ(bf::columnWidths(10500, 3.0, false),
              (QList<int>{950, 4575, 475, 475, 475, 475, 475, 475, 475, 475, 475, 0}));
    // 10493 / 14 = 749.5 -> 750 (even); 10507 / 14 = 750.5 -> 750.
    EXPECT_EQ(bf::columnWidths(10493, 3.0, true).at(0), 950);
    // The two widths on either side of 750 must agree. Rounding halves upwards would turn 750.5
    // into 751 and change the result.
    EXPECT_EQ(bf::columnWidths(10507, 3.0, true).at(0), 950);
    // w = 751: marks 375.5 + 100 -> 476 (even); description 6008 - 3 * 475.5 = 4581.5 -> 4582.
    const QList<int> odd = bf::columnWidths(751 * 14, 3.0, true);
    EXPECT_EQ(odd.at(2), 476);
    // The description is reduced by the unrounded mark width 475.5. Using the rounded 476 would
    // give 6008 - 1428 = 4580 instead.
    EXPECT_EQ(odd.at(1), 4582);
}

// ---- the windows on a database ----

class BuildFiles : public MastersTest {
  protected:
    // Fills the tables that the windows read. Several items are left without a classification on
    // purpose, such as LB-002 and ER-01, so tests can cover the first click on an item.
    void SetUp() override {
        MastersTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // the database is used.
        if (IsSkipped()) {
            return;
        }
        // The log is expected to show this employee's first and last name, "Ana Reyes", for the
        // session user E100.
        insert("Password.tbPasswordMain",
               {{"EmployeeID", "E100"}, {"FirstName", "Ana"}, {"LastName", "Reyes"}});
        // Each row is revenue code, item code, description and section. SUP-01 and MED-01 share
        // the revenue code INV and differ by section, which is how the test of tab 12 can expect
        // one and not the other.
        const char* items[][4] = {
            {"CT", "CT-001", "CT scan, head", "RAD"},
            {"LB", "LB-001", "Complete blood count", "LAB"},
            {"LB", "LB-002", "Urinalysis", "LAB"},
            {"INV", "SUP-01", "Gauze pad", "SUP"},
            {"INV", "MED-01", "Paracetamol", "PHA"},
            {"ER", "ER-01", "Emergency room fee", ""},
        };
        for (const auto& i : items) {
            insert("Build_File.tbCoChargeItem", {{"RevenueCode", i[0]},
                                                 {"ItemCode", i[1]},
                                                 {"Description", i[2]},
                                                 {"SectionID", i[3]}});
        }
        // Each row is item ID, section, other section, the NM_Compensable flag and description.
        // OR01 and EQ01 share the section ORM but not the other section: classifications are
        // stored under ORM, while the log entry of OR01 carries OR.
        const char* others[][5] = {
            {"MR01", "MRD", "MR", "N", "Medical certificate"},
            {"OR01", "ORM", "OR", "Y", "Operating room fee, major"},
            {"EQ01", "ORM", "EQ", "Y", "Cardiac monitor"},
        };
        for (const auto& o : others) {
            insert("Build_File.tbCoOtherRevenue", {{"OtherRevenueID", o[0]},
                                                   {"SectionID", o[1]},
                                                   {"OtherSectionID", o[2]},
                                                   {"NM_Compensable", o[3]},
                                                   {"Description", o[4]}});
        }
        classify("LB", "LB-001", "M", "1", "");
        classify("MRD", "MR01", "N", "", "");
        classify("ORM", "OR01", "M", "", "");
        classify("ORM", "EQ01", "N", "", "");
        // Drops the shared store as the last step, so that one left from an earlier test is not
        // carried into this one.
        outside::components().objMasterFileStore.reset();
    }
    // Writes a classification straight into the table, without a click and therefore without a log
    // entry.
    void classify(const char* revenue, const char* item, const char* m, const char* type,
                  const char* category) {
        insert("Davrelon.tbMedItemClass", {{"RevenueCode", revenue},
                                           {"ItemCode", item},
                                           {"Compensable", m},
                                           {"ChargeType", type},
                                           {"Category", category}});
    }
    // Returns mark, charge type and category joined by slashes, such as "M/1/" for a counted item
    // of type 1 without category. A missing row gives "none", which keeps it apart from a row with
    // empty fields, "//". Values are trimmed so that column padding does not matter.
    QString classOf(const char* revenue, const char* item) {
        const data::RecordSet rs = db().open(
            "SELECT Compensable, ChargeType, Category FROM Davrelon.tbMedItemClass "
            "WHERE RevenueCode = ? AND ItemCode = ?",
            {revenue, item});
        if (rs.recordCount() == 0) {
            return "none";
        }
        return rs.text("Compensable").trimmed() + "/" + rs.text("ChargeType").trimmed() + "/" +
               rs.text("Category").trimmed();
    }
    // Gives each log entry as one text with "|" between the cells. The change date orders the rows
    // but is left out of the text, because it differs from run to run. Entries with equal times
    // are ordered by remark.
    QStringList logRows() {
        const data::RecordSet rs = db().open(
            "SELECT ItemCode, RevenueCode, UserID, UserName, Remarks FROM "
            "Davrelon.tbMedBuildFileLog ORDER BY ChangeDate, Remarks");
        QStringList out;
        for (const QVariantList& row : rs.rows()) {
            QStringList cells;
            for (const QVariant& v : row) {
                cells << v.toString();
            }
            out << cells.join('|');
        }
        return out;
    }
    static ui::FlexGrid& grid(QDialog& d, int tab) {
        return *child<ui::FlexGrid>(d, QStringLiteral("flexMSHList(%1)").arg(tab));
    }
    static void showTab(QDialog& d, int tab) {
        child<QTabWidget>(d, "sstabBF")->setCurrentIndex(tab);
    }
    // Clicks the mark column of an item on a tab.
    static void clickItem(QDialog& d, int tab, const char* code, int col) {
        ui::FlexGrid& g = grid(d, tab);
        const int row = gridRowOf(g, QString::fromLatin1(code));
        // gridRowOf gives -1 for an unknown code, and row 0 holds the headings. The fatal check
        // leaves only this helper: the calling test goes on without the click.
        ASSERT_GE(row, 1) << code;
        clickGridCell(g, row, col);
    }
};

TEST_P(BuildFiles, OpensOnTheCTScanTabWithAutoSearch) {
    open("frmBuildFilesNew", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Davrelon Build File Maintenance");
        auto* tabs = child<QTabWidget>(d, "sstabBF");
        EXPECT_EQ(tabs->count(), 13);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(11), "&M.Operating Room");
        EXPECT_TRUE(child<QCheckBox>(d, "chkAutoLoad")->isChecked());
        // The search button is off while automatic search is ticked, since the grid then follows
        // typing and tab changes.
        EXPECT_FALSE(child<QPushButton>(d, "cmdSearch(0)")->isEnabled());
        ui::FlexGrid& g = grid(d, 0);
        EXPECT_EQ(g.Cols(), 12);
        EXPECT_EQ(gridHeadings(g), (QStringList{"Code", "Description", "M", "NM", "RB", "PH", "OT",
                                                "OR", "A", "B", "C", "D"}));
        // The row is there without any search, so opening the window has already loaded the first
        // tab.
        EXPECT_EQ(gridRowOf(g, "CT-001"), 1);
        // The widths of the grid's width, description narrowed by 3.75 marks.
        const QList<int> widths = bf::columnWidths(10800, 3.75, true);
        for (int c = 0; c < 12; ++c) {
            EXPECT_EQ(g.ColWidth(c), widths[c]) << c;
        }
    });
}

TEST_P(BuildFiles, AutoSearchFollowsTypingAndTabsElseTheButton) {
    open("frmBuildFilesNew", [&](QDialog& d) {
        showTab(d, 3);
        // Headings plus LB-001 and LB-002, loaded by the change of tab alone.
        EXPECT_EQ(grid(d, 3).Rows(), 3);
        auto* box = child<QLineEdit>(d, "txtSearch(3)");
        // The text matches the description "Urinalysis" and not the code, so the search has to
        // look at descriptions too.
        retype(box, "uri");
        EXPECT_EQ(box->text(), "URI");  // typed letters arrive in upper case
        EXPECT_EQ(grid(d, 3).Rows(), 2);
        EXPECT_EQ(grid(d, 3).TextMatrix(1, 0), "LB-002");
        // Nothing found: the grid keeps the rows it showed and is disabled.
        QTest::keyClicks(box, "Z");
        EXPECT_FALSE(grid(d, 3).isEnabled());
        EXPECT_EQ(grid(d, 3).Rows(), 2);
        EXPECT_EQ(grid(d, 3).TextMatrix(1, 0), "LB-002");
        // Unticked: typing waits for Enter or the button; a new tab keeps its grid.
        tick(child<QCheckBox>(d, "chkAutoLoad"));
        EXPECT_TRUE(child<QPushButton>(d, "cmdSearch(3)")->isEnabled());
        retype(box, "CO");
        // The rows on screen no longer belong to the text typed, so the grid stays disabled until
        // a search is run.
        EXPECT_FALSE(grid(d, 3).isEnabled());
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(grid(d, 3).isEnabled());
        EXPECT_EQ(grid(d, 3).TextMatrix(1, 0), "LB-001");
        // After a search with Enter the text stays selected, so further typing replaces it.
        EXPECT_EQ(box->selectedText(), "CO");
        showTab(d, 7);
        EXPECT_TRUE(child<QPushButton>(d, "cmdSearch(7)")->isEnabled());
        EXPECT_EQ(grid(d, 7).Rows(), 1);  // never loaded: empty
        QTest::mouseClick(child<QPushButton>(d, "cmdSearch(7)"), Qt::LeftButton);
        EXPECT_FALSE(grid(d, 7).isEnabled());  // no Xray items
        showTab(d, 12);
        QTest::mouseClick(child<QPushButton>(d, "cmdSearch(12)"), Qt::LeftButton);
        EXPECT_EQ(gridRowOf(grid(d, 12), "SUP-01"), 1);
        // MED-01 has the same revenue code as SUP-01 but the section PHA, so this tab must not
        // list it.
        EXPECT_EQ(gridRowOf(grid(d, 12), "MED-01"), -1);
    });
}

TEST_P(BuildFiles, AClickSavesAndLogsByTheTable) {
    const struct {
        const char* name;
        int tab;
        const char* item;
        int col;
        // Revenue code of the classification row. It can differ from the one in the log: OR01 is
        // classified under ORM and logged under OR.
        const char* classRevenue;
        // Expected classification in the form classOf returns.
        const char* stored;
        const char* log;  // item|revenue|user|name|remark, "" for none
    } cases[] = {
        {"M on RB", 3, "LB-001", 2, "LB", "M/1/",
         "LB-001|LB|E100|Ana Reyes|Davrelon Type was changed under Room and Board"},
        {"NM without type", 3, "LB-002", 3, "LB", "N//", ""},
        {"C on a not-counted other revenue", 9, "MR01", 10, "MRD", "N//C",
         "MR01|MRD|E100|Ana Reyes|Non-Davrelon Category was changed under Miscellaneous"},
        {"OT on the Operating Room tab", 11, "OR01", 6, "ORM", "M/3/",
         "OR01|OR|E100|Ana Reyes|Davrelon Type was changed under Others"},
        {"a revenue centre's own item", 10, "ER-01", 5, "ER-01", "none", ""},
        {"code", 3, "LB-001", 0, "LB", "M/1/", ""},
        {"description", 3, "LB-001", 1, "LB", "M/1/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database. The log is emptied for each case, but classifications
        // stay, so a later case on the same item starts from what the earlier one stored.
        db().execute("DELETE FROM Davrelon.tbMedBuildFileLog");
        open("frmBuildFilesNew", [&](QDialog& d) {
            showTab(d, c.tab);
            clickItem(d, c.tab, c.item, c.col);
        });
        EXPECT_EQ(messages.texts(), QStringList());
        // ER-01 is classified and logged under its own code as revenue code, not under ER. This
        // branch holds its own expected values and skips the comparison with the table.
        if (QString::fromLatin1(c.name) == "a revenue centre's own item") {
            // PH on a revenue centre's item without classification: not counted, type "2".
            EXPECT_EQ(classOf("ER-01", "ER-01"), "N/2/");
            EXPECT_EQ(logRows(), QStringList{"ER-01|ER-01|E100|Ana Reyes|Non-Davrelon Type was "
                                             "changed under Drugs"});
            continue;
        }
        EXPECT_EQ(classOf(c.classRevenue, c.item), QString::fromLatin1(c.stored));
        // An empty text means that no entry is expected. NM on LB-002 is such a case: the item has
        // no charge type, so the mark is stored and nothing is logged.
        EXPECT_EQ(logRows(), *c.log ? QStringList{QString::fromLatin1(c.log)} : QStringList());
    }
}

TEST_P(BuildFiles, TheSameMarkTwiceSavesAndLogsTwiceAndTheGridShowsIt) {
    open("frmBuildFilesNew", [&](QDialog& d) {
        showTab(d, 3);
        clickItem(d, 3, "LB-001", 9);
        // Clicking a mark that is already set does not remove it. It counts as a new save with its
        // own log entry.
        clickItem(d, 3, "LB-001", 9);
        const int row = gridRowOf(grid(d, 3), "LB-001");
        EXPECT_EQ(gridRow(grid(d, 3), row).mid(2),
                  (QStringList{"X", "", "X", "", "", "", "", "X", "", ""}));
        // The selected column stays on the clicked mark.
        EXPECT_EQ(grid(d, 3).Col(), 9);
        // M clears the categories on screen; the stored category stays (the value is "1").
        clickItem(d, 3, "LB-001", 2);
        EXPECT_EQ(gridRow(grid(d, 3), row).mid(2),
                  (QStringList{"X", "", "X", "", "", "", "", "", "", ""}));
    });
    // The grid shows no category, yet the stored B remains, because the click on M saved only the
    // mark and type "1".
    EXPECT_EQ(classOf("LB", "LB-001"), "M/1/B");
    // Two entries for B and one for M.
    EXPECT_EQ(logRows().size(), 3);
    // Should all three times be equal, the order by remark still puts "Category" before "Type", so
    // the first entry is one of the B clicks.
    EXPECT_TRUE(logRows().at(0).endsWith("Davrelon Category was changed under Supplies"));
}

TEST_P(BuildFiles, AFailedSavePutsTheMarksBackAndLogsNothing) {
    // Makes the log procedure throw, so the save fails at its log entry.
    auto failing = data::Procedures::standIn("Davre_InsertBuildFileLog",
                                             [](data::Db&, const QVariantList&) -> data::RecordSet {
                                                 throw data::DbError("The log is full.");
                                             });
    open("frmBuildFilesNew", [&](QDialog& d) {
        showTab(d, 3);
        clickItem(d, 3, "LB-001", 5);
        const int row = gridRowOf(grid(d, 3), "LB-001");
        // RB is marked again and PH is not: the grid went back to the row it showed before the
        // click.
        EXPECT_EQ(gridRow(grid(d, 3), row).mid(2),
                  (QStringList{"X", "", "X", "", "", "", "", "", "", ""}));
    });
    EXPECT_EQ(messages.texts(), QStringList{"The log is full."});
    // The type stays "1" and does not become "2", so a classification is not kept when its log
    // entry fails.
    EXPECT_EQ(classOf("LB", "LB-001"), "M/1/");
    EXPECT_EQ(logRows(), QStringList());
}

TEST_P(BuildFiles, EachStatementOfASaveFailingLeavesTheTables) {
    // A store of its own, because these saves are called directly and no window is open.
    outside::MasterFileStore store;
    const QStringList tables{"Davrelon.tbMedItemClass", "Davrelon.tbMedBuildFileLog",
                             "Build_File.tbCoOtherRevenue"};
    // This save also passes the flag "N", so the table holding NM_Compensable is among those
    // compared. The lower bound makes sure that failures were really tried: a helper that reached
    // no statement would otherwise pass.
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables,
                  [&] { bf::saveClick(store, 9, "EQ01", "B", false, "E100", 0, QString("N")); }),
              4);
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables, [&] { bf::saveClick(store, 3, "LB-002", "2", true, "E100", 0); }),
              3);
}

TEST_P(BuildFiles, SearchTextsWithQuotesAreBound) {
    insert("Build_File.tbCoChargeItem", {{"RevenueCode", "INV"},
                                         {"ItemCode", "SUP-02"},
                                         {"Description", "O'Brien splint & <pad>"},
                                         {"SectionID", "SUP"}});
    open("frmBuildFilesNew", [&](QDialog& d) {
        showTab(d, 12);
        // The stored description has mixed case and the box turns typing into capitals, so the
        // match must ignore case as well as accept the quote.
        retype(child<QLineEdit>(d, "txtSearch(12)"), "o'brien splint & <");
        EXPECT_EQ(grid(d, 12).Rows(), 2);
        EXPECT_EQ(grid(d, 12).TextMatrix(1, 0), "SUP-02");
        showTab(d, 11);
        retype(child<QLineEdit>(d, "txtSearch(11)"), "'; DROP");
        // The text matches nothing, so the grid is disabled as after any search without a result.
        // The check for messages below shows that the quote caused no database error.
        EXPECT_FALSE(grid(d, 11).isEnabled());
    });
    EXPECT_EQ(messages.texts(), QStringList());
}

// ---- the older window ----

class OlderBuildFiles : public BuildFiles {
  protected:
    // Changes the shared hospital state. Both tests call it before they open the window.
    void atSite(const char* code) { state::hospital().strSiteCode = code; }
};

TEST_P(OlderBuildFiles, AtTheEquipmentSiteNCFlipsAndStoresTheFlagWithoutALog) {
    atSite("XWF");
    open("frmBuildFiles", [&](QDialog& d) {
        showTab(d, 9);
        ui::FlexGrid& g = grid(d, 9);
        // The last column is headed NC here, where the newer window has D.
        EXPECT_EQ(g.TextMatrix(0, 11), "NC");
        const QList<int> widths = bf::columnWidths(10800, 3.75, true);
        EXPECT_EQ(g.ColWidth(1), widths[1]);
        EXPECT_GT(g.ColWidth(11), 0);
        const int eq = gridRowOf(g, "EQ01");
        EXPECT_EQ(g.TextMatrix(eq, 11), "Y");
        // EQ01 starts with "Y" and is classified as not counted. The click turns the flag to "N"
        // on screen and in the table while the window is still open, and the next click turns it
        // back.
        clickGridCell(g, eq, 11);
        EXPECT_EQ(g.TextMatrix(eq, 11), "N");
        EXPECT_EQ(value("SELECT NM_Compensable FROM Build_File.tbCoOtherRevenue WHERE "
                        "OtherRevenueID = 'EQ01'")
                      .toString(),
                  "N");
        clickGridCell(g, eq, 11);
        EXPECT_EQ(g.TextMatrix(eq, 11), "Y");
        EXPECT_EQ(value("SELECT NM_Compensable FROM Build_File.tbCoOtherRevenue WHERE "
                        "OtherRevenueID = 'EQ01'")
                      .toString(),
                  "Y");
        // Another section, and a counted item: unchanged.
        const int mr = gridRowOf(g, "MR01");
        clickGridCell(g, mr, 11);
        EXPECT_EQ(g.TextMatrix(mr, 11), "N");
        const int orFee = gridRowOf(g, "OR01");
        // OR01 belongs to the section ORM like EQ01 but is classified M, so its flag must not
        // change.
        clickGridCell(g, orFee, 11);
        EXPECT_EQ(g.TextMatrix(orFee, 11), "Y");
        // Elsewhere the column is not seen and the description is wider.
        showTab(d, 3);
        EXPECT_EQ(grid(d, 3).ColWidth(11), 0);
        // Without the NC column the description gives up 3 mark widths instead of 3.75.
        EXPECT_EQ(grid(d, 3).ColWidth(1), bf::columnWidths(10800, 3.0, false)[1]);
    });
    EXPECT_EQ(value("SELECT NM_Compensable FROM Build_File.tbCoOtherRevenue WHERE "
                    "OtherRevenueID = 'MR01'")
                  .toString(),
              "N");
    // The flag lives in the other-revenue table only: flipping it leaves the classification alone.
    EXPECT_EQ(classOf("ORM", "EQ01"), "N//");
    EXPECT_EQ(classOf("ORM", "OR01"), "M//");
    EXPECT_EQ(logRows(), QStringList());
}

TEST_P(OlderBuildFiles, MKeepsTheCategoryMarkAndLogsTheType) {
    atSite("KORVAN");
    // SetUp leaves LB-002 unclassified, so this gives it a type and a category for the click on M
    // to keep.
    classify("LB", "LB-002", "N", "3", "B");
    open("frmBuildFiles", [&](QDialog& d) {
        showTab(d, 3);
        ui::FlexGrid& g = grid(d, 3);
        EXPECT_EQ(g.ColWidth(11), 0);
        const int row = gridRowOf(g, "LB-002");
        clickGridCell(g, row, 2);
        // M replaces NM while OT and B stay marked. The newer window would clear B on screen.
        EXPECT_EQ(gridRow(g, row).mid(2), (QStringList{"X", "", "", "", "X", "", "", "X", "", ""}));
    });
    EXPECT_EQ(classOf("LB", "LB-002"), "M/3/B");
    // The remark follows the mark just set: the item is now counted, so it begins with Davrelon,
    // and type "3" reads Others.
    EXPECT_EQ(logRows(),
              QStringList{"LB-002|LB|E100|Ana Reyes|Davrelon Type was changed under Others"});
}

INSTANTIATE_BACKENDS(BuildFiles);
// Tests belong to the suite named in TEST_P, so the inherited fixture shares only its helpers: the
// BuildFiles tests are not run again here.
INSTANTIATE_BACKENDS(OlderBuildFiles);

}  // namespace
