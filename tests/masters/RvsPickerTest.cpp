// The RVS picker: the tree, the points of a code, the search, and what it hands back.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "MastersFixture.h"
#include "masters/frmRVS.h"

namespace {

using namespace masters_test;

// Both functions are called on the class itself, so the rules are checked without a window or a
// database, and as a plain TEST it does not run once for each backend.
TEST(RvsPickerRules, CodeOfKeyAndPoints) {
    // The code is what stands between the leading bar and the underscore; the category part after
    // the underscore is dropped.
    EXPECT_EQ(masters::frmRVS::codeOfKey("|44950_DIGEST"), "44950");
    // Bars inside the code go as well as the leading one, so "|4|4_X" gives "44".
    EXPECT_EQ(masters::frmRVS::codeOfKey("|4|4_X"), "44");
    // Halves round away from zero: 12.5 gives 13 and -0.5 gives -1, while 12.4 falls to 12. Zero,
    // an invalid value and a typed null are each shown as blank, and 110 keeps its final zero.
    const struct {
        QVariant units;
        const char* shown;
    } cases[] = {{12.5, "13"},  {12.4, "12"},     {-0.5, "-1"},
                 {0.0, ""},     {QVariant(), ""}, {QVariant(QMetaType(QMetaType::Double)), ""},
                 {110.0, "110"}};
    for (const auto& c : cases) {
        EXPECT_EQ(masters::frmRVS::pointsText(c.units), QString::fromLatin1(c.shown))
            << c.units.toString().toStdString();
    }
}

// Each test gets the small tree seeded in SetUp and works the picker through its named widgets.
// Nodes are found by the key stored under Qt::UserRole, not by their text, because one code can
// stand under two categories.
class RvsPicker : public MastersTest {
  protected:
    // A skip in the base SetUp only returns from the base, so IsSkipped() has to be asked here
    // before anything is inserted.
    void SetUp() override {
        MastersTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Two levels of categories (one stored without its underscore), codes under them.
        rvs("_1", "_0", "Surgery", QVariant(), QVariant(), 1);
        // The parent key places this category under Surgery, which makes it the sub-category of
        // the two-level branch.
        rvs("_2", "_1", "Digestive system", QVariant(), QVariant(), 1);
        // Stored as "MED" with an empty parent, yet the tree is expected to hold it directly under
        // the root with the key "_MED".
        rvs("MED", "", "Medicine", QVariant(), QVariant(), 1);
        // The same code is stored again under MED below. The two nodes differ only by the category
        // in their keys, "|44950_2" and "|44950_MED".
        rvs("44950", "_2", "Appendectomy", 60, QVariant(), 0);
        // With both units stored, the new one counts: the tests expect 13, from 12.5, and not 100.
        rvs("47600", "_2", "Cholecystectomy", 100, 12.5, 0);
        // An apostrophe, an ampersand, brackets and an Ñ for the search test, and units of 0,
        // which must be shown as blank.
        rvs("90935", "MED", "O'Hara & <dialysis> Ñ", 0, QVariant(), 0);
        rvs("44950", "MED", "Appendectomy (medicine)", 60, QVariant(), 0);
        // Placed straight under Surgery, next to a sub-category, so that the order of
        // sub-categories before codes can be checked. It has no units of either kind.
        rvs("99999", "_1", "No units", QVariant(), QVariant(), 0);
    }
    void rvs(const char* key, const char* parent, const char* description, const QVariant& unit,
             const QVariant& newUnit, int category) {
        insert("Davrelon.tbMedRVS", {{"Node_Key", key},
                                     {"Parent_Key", parent},
                                     {"Description", QString::fromUtf8(description)},
                                     {"Unit", unit},
                                     {"NewUnit", newUnit},
                                     {"IsCategory", category}});
    }
    // The iterator also reaches items under collapsed categories, so a node can be fetched before
    // its parent is expanded. A key that is not found records a failure and gives null, but does
    // not stop the test.
    static QTreeWidgetItem* node(QDialog& d, const QString& key) {
        auto* tree = child<QTreeWidget>(d, "tvRVS");
        QTreeWidgetItemIterator it(tree);
        for (; *it != nullptr; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key) {
                return *it;
            }
        }
        ADD_FAILURE() << "no node " << key.toStdString();
        return nullptr;
    }
    // The item is scrolled into view first, because its rectangle is in viewport coordinates and
    // the click has to land inside the visible part. The viewport, not the tree itself, is what
    // takes mouse clicks.
    static void clickNode(QDialog& d, QTreeWidgetItem* item) {
        auto* tree = child<QTreeWidget>(d, "tvRVS");
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    }
    // Code, description and units joined by bars, so one comparison covers all three; with
    // everything blank it reads " |  | ".
    static QString shown(QDialog& d) {
        return child<QLabel>(d, "lblRVSCode")->text() + " | " +
               child<QLineEdit>(d, "txtDescription")->text() + " | " +
               child<QLabel>(d, "lblRUV")->text();
    }
};

TEST_P(RvsPicker, OpensOnTheExpandedRootAndShowsWhatIsClicked) {
    const QVariant answer = open("frmRVS", [&](QDialog& d) {
        auto* tree = child<QTreeWidget>(d, "tvRVS");
        QTreeWidgetItem* root = tree->topLevelItem(0);
        // An ASSERT inside the lambda leaves only the lambda; the checks after open() still run.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(0), "Relative Value Service");
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(tree->currentItem(), root);
        EXPECT_EQ(shown(d), " |  | ");
        EXPECT_FALSE(child<QPushButton>(d, "cmdOK")->isEnabled());
        // Categories under the root in order; sub-categories before codes.
        ASSERT_EQ(root->childCount(), 2);
        EXPECT_EQ(root->child(0)->text(0), "Surgery");
        // The key has gained the underscore that the stored row lacks.
        EXPECT_EQ(root->child(1)->data(0, Qt::UserRole).toString(), "_MED");
        QTreeWidgetItem* surgery = root->child(0);
        EXPECT_EQ(surgery->child(0)->text(0), "Digestive system");
        // A code's description is shown in capitals, while a category keeps its text as stored.
        EXPECT_EQ(surgery->child(1)->text(0), "NO UNITS");
        clickNode(d, surgery);
        // A category puts "n/a" in the code and description and leaves the units blank, unlike the
        // root, which leaves all three blank.
        EXPECT_EQ(shown(d), "n/a | n/a | ");
        surgery->setExpanded(true);
        QTreeWidgetItem* digestive = surgery->child(0);
        digestive->setExpanded(true);
        // A code's key is a bar, the code and the key of its category: "|", "47600" and "_2".
        clickNode(d, node(d, "|47600_2"));
        EXPECT_EQ(shown(d), "47600 | CHOLECYSTECTOMY | 13");
        EXPECT_TRUE(child<QPushButton>(d, "cmdOK")->isEnabled());
        clickNode(d, node(d, "|99999_1"));
        // The units must be cleared here, or the 13 of the code clicked before would still be on
        // screen.
        EXPECT_EQ(shown(d), "99999 | NO UNITS | ");
        clickNode(d, node(d, "|47600_2"));
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    const QVariantMap map = answer.toMap();
    EXPECT_EQ(map.value("RVSCode").toString(), "47600");
    // The points handed back are the rounded ones shown, 13, not the stored 12.5.
    EXPECT_EQ(map.value("RVSPoints").toDouble(), 13.0);
    EXPECT_TRUE(map.value("TheresSelection").toBool());
    // An opener can also read the choice from the picker's instance after it has closed; the
    // classification there is the key of the code's category.
    const auto& picker = ui::Instances::get<masters::frmRVS>();
    EXPECT_EQ(picker.RVSClassification(), "_2");
    EXPECT_EQ(picker.RVSDescription(), "CHOLECYSTECTOMY");

    // Closed without a choice: the answer is empty, and nothing of the earlier choice is on the
    // window the opener reads.
    const QVariant none = open("frmRVS", [&](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdExit"), Qt::LeftButton);
    });
    EXPECT_EQ(none.toMap().value("RVSCode").toString(), "");
    EXPECT_EQ(none.toMap().value("RVSPoints").toString(), "");
    EXPECT_FALSE(none.toMap().value("TheresSelection").toBool());
    EXPECT_EQ(ui::Instances::get<masters::frmRVS>().RVSCode(), "");
    EXPECT_EQ(ui::Instances::get<masters::frmRVS>().RVSClassification(), "");
}

TEST_P(RvsPicker, TheSearchSelectsTheFirstNodeAddedAndEscChangesNothing) {
    const QVariant answer = open("frmRVS", [&](QDialog& d) {
        auto* box = child<QLineEdit>(d, "txtSearch");
        EXPECT_FALSE(child<QPushButton>(d, "cmdSearch")->isEnabled());
        // Esc in the search window: nothing changes, the text stays.
        QTest::keyClicks(box, "append");
        EXPECT_TRUE(child<QPushButton>(d, "cmdSearch")->isEnabled());
        dialogs.expect("frmRVSSearch", [](QDialog& s) {
            auto* list = child<ui::FlexGrid>(s, "flexMSH");
            EXPECT_EQ(list->TextMatrix(0, 0), "RVS Description");
            // The heading row and two matches. Column 1 holds the code and is hidden by its zero
            // width.
            EXPECT_EQ(list->Rows(), 3);
            EXPECT_EQ(list->ColWidth(1), 0);
            QTest::keyClick(&s, Qt::Key_Escape);
            return QDialog::Rejected;
        });
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), "append");
        EXPECT_EQ(shown(d), " |  | ");
        // A code under two categories: the one added first (Digestive system, a sub-category
        // added before Medicine's codes).
        dialogs.expect("frmRVSSearch", [](QDialog& s) {
            auto* list = child<ui::FlexGrid>(s, "flexMSH");
            // The row of the Medicine entry is chosen on purpose: the tree must still go to
            // "|44950_2", which shows that the node is looked up by the code and not by the row
            // picked.
            const int row = gridRowOf(*list, "Appendectomy (medicine)");
            list->setRow(row);
            QTest::mouseClick(child<QPushButton>(s, "cmdOK"), Qt::LeftButton);
            return QDialog::Accepted;
        });
        QTest::mouseClick(child<QPushButton>(d, "cmdSearch"), Qt::LeftButton);
        EXPECT_EQ(child<QTreeWidget>(d, "tvRVS")->currentItem(), node(d, "|44950_2"));
        EXPECT_EQ(shown(d), "44950 | APPENDECTOMY | 60");
        // A completed search empties the box, which disables the search button again; after Esc
        // the text stayed.
        EXPECT_EQ(box->text(), "");
        EXPECT_FALSE(child<QPushButton>(d, "cmdSearch")->isEnabled());
        // Quotes, ampersands, brackets and Ñ are searched as typed.
        QTest::keyClicks(box, QString::fromUtf8("o'hara & <dialysis> Ñ"));
        dialogs.expect("frmRVSSearch", [](QDialog& s) {
            auto* list = child<ui::FlexGrid>(s, "flexMSH");
            EXPECT_EQ(list->Rows(), 2);
            EXPECT_EQ(list->TextMatrix(1, 1), "90935");
            // Return in the list chooses the row just as OK does.
            QTest::keyClick(list->table(), Qt::Key_Return);
            return QDialog::Accepted;
        });
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(child<QLabel>(d, "lblRVSCode")->text(), "90935");
        EXPECT_EQ(child<QLabel>(d, "lblRUV")->text(), "");
        // A category found: selected and expanded, OK disabled.
        QTest::keyClicks(box, "digestive");
        dialogs.expect("frmRVSSearch", [](QDialog& s) {
            // No row is set here, so OK takes the row the search window opened on.
            QTest::mouseClick(child<QPushButton>(s, "cmdOK"), Qt::LeftButton);
            return QDialog::Accepted;
        });
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(child<QTreeWidget>(d, "tvRVS")->currentItem(), node(d, "_2"));
        EXPECT_TRUE(node(d, "_2")->isExpanded());
        EXPECT_FALSE(child<QPushButton>(d, "cmdOK")->isEnabled());
        // Codes were selected along the way, but the window is left by Esc, so nothing counts as
        // chosen.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(answer.toMap().value("TheresSelection").toBool());
}

// Each way of accepting gets its own opening of the picker, so the second pass also shows that the
// browsing mode can be entered again after the first.
TEST_P(RvsPicker, BrowsingWithoutOKStillAcceptsByEnterOrCollapse) {
    // The main window's browsing entry opens it without OK; OK is back once the picker closed.
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter);
        const auto browse = [&](QDialog& d) {
            EXPECT_FALSE(child<QPushButton>(d, "cmdOK")->isVisible());
            auto* tree = child<QTreeWidget>(d, "tvRVS");
            // The root cannot stay collapsed while it is selected.
            tree->topLevelItem(0)->setExpanded(false);
            EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
            QTreeWidgetItem* code = node(d, "|44950_MED");
            code->parent()->setExpanded(true);
            clickNode(d, code);
            if (byEnter) {
                QTest::keyClick(tree, Qt::Key_Return);
            } else {
                // Collapsing the category above the selected code accepts that code, just as Enter
                // does.
                code->parent()->setExpanded(false);
            }
        };
        const QVariant answer = open("frmRVS", browse, {{"Browse", true}});
        EXPECT_EQ(answer.toMap().value("RVSCode").toString(), "44950");
        QWidget& picker = ui::Windows::instance("frmRVS");
        // The picker is closed by now, so isVisible() would be false whatever the button's state;
        // isVisibleTo() tells whether the button would show with its window.
        EXPECT_TRUE(child<QPushButton>(picker, "cmdOK")->isVisibleTo(&picker));
    }
}

INSTANTIATE_BACKENDS(RvsPicker);

}  // namespace
