/*
 * Exercises the picker that lists ICD case rate packages, finds them by the start of their name
 * and hands the confirmed one back. pick() opens it, lets a body work the grid and returns the
 * picker's answer; the chosen values can also be read from the window afterwards. An answer is
 * valid after a confirmation, and a close without one yields an invalid value and blank fields.
 */
#include <gtest/gtest.h>

#include "CaseRateFixture.h"
#include "masters/frmCaseRateTypes.h"

using testing_support::child;
using testing_support::click;
using testing_support::typeText;

namespace {

// The names are chosen to collide: one is the beginning of another, one shares the prefix "PNEUMO"
// but is of the RVS type, and one holds % and _, which are wildcards in an SQL LIKE.
class CaseRateTypesTest : public testing_support::CaseRateTest {
  protected:
    void SetUp() override {
        CaseRateTest::SetUp();
        package(1, "PNEUMONIA I", 15000.5, 4500, 10500.5, "1", 1, 0, 1, 12.5, 13.5, 74);
        package(2, "PNEUMONIA II", 32000, 9600, 22400, "1", 0, 1, 0);
        package(3, "DENGUE", 10000, 3000, 7000, "1");
        package(4, "PNEUMOTHORAX SURGERY", 40000, 12000, 28000, "2");  // an RVS package
        package(5, "100%_CASE", 1000, 300, 700, "1");
    }
    // Opens the picker by name, drives it, and returns its answer.
    QVariant pick(const std::function<void(QDialog&, ui::FlexGrid&)>& body) {
        // Returns the dialog's own result, so whether the picker was accepted or closed reaches
        // the caller as the body left it.
        dialogs.expect("frmCaseRateTypes", [body](QDialog& d) {
            body(d, *child<ui::FlexGrid>(d, "flxPackage"));
            return d.result();
        });
        return ui::Windows::open("frmCaseRateTypes");
    }
    // Row 0 holds the headings, so reading starts at 1. A list without a match still has one blank
    // row and gives a single empty string, not an empty list.
    static QStringList names(ui::FlexGrid& g) {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) {
            out << g.TextMatrix(r, 1);
        }
        return out;
    }
    // Gives -1 when the name is not listed; check for it before using the row.
    static int rowNamed(ui::FlexGrid& g, const QString& name) {
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 1) == name) {
                return r;
            }
        }
        return -1;
    }
    masters::frmCaseRateTypes& window() { return ui::Instances::get<masters::frmCaseRateTypes>(); }
};

TEST_F(CaseRateTypesTest, ListsTheIcdPackagesAndFindsByTheStartOfTheName) {
    struct Case {
        const char* search;
        QStringList listed;
    };
    // "pneu" leaves out PNEUMOTHORAX SURGERY because of its type. "1%" finds nothing, although as
    // a pattern it would match "100%_CASE".
    const Case cases[] = {
        {"", {"100%_CASE", "DENGUE", "PNEUMONIA I", "PNEUMONIA II"}},
        {"pneu", {"PNEUMONIA I", "PNEUMONIA II"}},
        {"PNEUMONIA II", {"PNEUMONIA II"}},
        {"100%_", {"100%_CASE"}},
        {"1%", {""}},  // % and _ count as themselves
        {"ZZZ", {""}},
    };
    pick([&](QDialog& d, ui::FlexGrid& g) {
        EXPECT_EQ(d.windowTitle(), "Case Type");
        EXPECT_EQ(names(g), cases[0].listed);
        EXPECT_EQ(g.Cols(), 12);
        EXPECT_EQ(g.ColWidth(1), 10000);
        // Width 0 hides the column; the grid carries the package's other values along without
        // showing them.
        EXPECT_EQ(g.ColWidth(2), 0);
        EXPECT_EQ(g.TextMatrix(0, 1), "Case Type ");
        testing_support::screenshot(d, "frmCaseRateTypes");
        for (const Case& c : cases) {
            QLineEdit* box = child<QLineEdit>(d, "txtSearchCaseType");
            box->clear();
            typeText(box, c.search);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(names(g), c.listed) << c.search;
            EXPECT_EQ(g.Rows(), c.listed.size() + 1) << c.search;
        }
        click(child<QPushButton>(d, "cmdViewAll"));
        // The search box still holds "ZZZ" here, so the full list shows that the button ignores
        // it.
        EXPECT_EQ(names(g), cases[0].listed);
        click(child<QPushButton>(d, "cmdClose"));
    });
}

TEST_F(CaseRateTypesTest, ConfirmingStoresTheTwelveValuesConverted) {
    const QVariant chosen = pick([&](QDialog&, ui::FlexGrid& g) {
        const int row = rowNamed(g, "PNEUMONIA I");
        // Inside a lambda this leaves just the lambda, and the test goes on with its checks below.
        ASSERT_GT(row, 0);
        testing_support::doubleClickCell(g, row, 1);
    });
    masters::frmCaseRateTypes& w = window();
    EXPECT_EQ(w.PackageID(), "1");
    EXPECT_EQ(w.Package(), "PNEUMONIA I");
    EXPECT_DOUBLE_EQ(w.Amount(), 15000.5);
    EXPECT_DOUBLE_EQ(w.PF(), 4500);
    EXPECT_DOUBLE_EQ(w.HCI(), 10500.5);
    EXPECT_TRUE(w.Status());
    EXPECT_EQ(w.CaseRatePercentage(), 12);  // halves to the even neighbour
    EXPECT_EQ(w.HCIPercentage(), 14);
    EXPECT_EQ(w.PFPercentage(), 74);
    EXPECT_TRUE(w.IsACR());
    EXPECT_FALSE(w.CanMultiple());
    EXPECT_EQ(w.CaseType(), "1");
    const QVariantMap map = chosen.toMap();
    EXPECT_EQ(map.value("Amount").toString(), "15000.5");
    // The answer holds the rounded 12, not the stored 12.5, so the map and the window agree.
    EXPECT_EQ(map.value("CaseRatePercentage").toString(), "12");

    // Closing without a choice answers nothing, and nothing of the earlier choice is on the
    // window.
    const QVariant none = pick([&](QDialog& d, ui::FlexGrid& g) {
        // Selecting a row is not yet a choice; closing now must not return it.
        g.setRow(rowNamed(g, "PNEUMONIA II"));
        click(child<QPushButton>(d, "cmdClose"));
    });
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(window().Package(), "");
    EXPECT_EQ(window().PackageID(), "");

    // Enter in the list confirms; a stored 0 reads false.
    pick([&](QDialog&, ui::FlexGrid& g) {
        g.setRow(rowNamed(g, "PNEUMONIA II"));
        QTest::keyClick(g.table(), Qt::Key_Return);
    });
    EXPECT_EQ(window().PackageID(), "2");
    EXPECT_FALSE(window().Status());
    EXPECT_TRUE(window().CanMultiple());
}

TEST_F(CaseRateTypesTest, ConfirmingTheEmptyListDoesNothing) {
    const QVariant none = pick([&](QDialog& d, ui::FlexGrid& g) {
        QLineEdit* box = child<QLineEdit>(d, "txtSearchCaseType");
        typeText(box, "ZZZ");
        click(child<QPushButton>(d, "cmdFind"));
        // The heading and one blank row, which is what OK is pressed on next.
        EXPECT_EQ(g.Rows(), 2);
        click(child<QPushButton>(d, "cmdOK"));
        // OK on the blank row leaves the picker open, so the body has to close it itself.
        EXPECT_TRUE(d.isVisible());
        click(child<QPushButton>(d, "cmdClose"));
    });
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(window().PackageID(), "");
    EXPECT_DOUBLE_EQ(window().Amount(), 0);
}

}  // namespace
