/*
 * Plays the clerk in the package picker, with real keys and clicks, against a database holding
 * three packages, and checks what comes back to the caller. Some tests enter through
 * ListPatients::SearchPackage, which decides whether a picker is needed; the others open the
 * window themselves through show(). Either way the handler is queued with dialogs.expect before
 * the window opens, because it does its work while the window is up. The window is shared through
 * ui::Instances, so its last choice can still be read after it closes, and each showing has to
 * replace what the one before left.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "PickerFixture.h"
#include "data/widgets/ListPatients.h"
#include "entry/frmSearcher.h"
#include "outside/controls/FlatButton.h"
#include "state/Hospital.h"

using testing_support::activate;
using testing_support::child;
using testing_support::PickerTest;

namespace {

// The quoted '##' marks where the criterion goes. The quotes belong to the accepted form: the same
// call with a bare ## is among the refused queries below.
const char* const kPackageQuery = "Patient_Data..sp_Adm_SearchPackage '##'";

class SearcherTest : public PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        state::hospital().strHospitalName = "ST. CLARE GENERAL HOSPITAL";
        // Two codes begin with MAT and one with APP, so "MAT" gives a list, "APP" a single hit and
        // "XYZ" nothing, one search for each outcome of SearchPackage.
        insert("Patient_Data.tbAdmPackage",
               {{"code", "MAT1"}, {"Description", "MATERNITY NORMAL"}});
        insert("Patient_Data.tbAdmPackage", {{"code", "MAT2"}, {"Description", "MATERNITY CS"}});
        insert("Patient_Data.tbAdmPackage", {{"code", "APP"}, {"Description", "APPENDECTOMY"}});
    }

    // The three helpers find widgets by object name and dereference the result at once, so
    // renaming a widget in the window means changing the name here too.
    static ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "grdDispWindow"); }
    static QLineEdit& searchBox(QDialog& d) { return *child<QLineEdit>(d, "txtSearchStr"); }
    static outside::FlatButton& button(QDialog& d, const char* name) {
        return *child<outside::FlatButton>(d, name);
    }

    // Shows the picker directly, as its caller does, and drives it with the handler.
    entry::frmSearcher& show(const QString& criteria, const QString& query,
                             std::function<int(QDialog&)> handler) {
        // The window is the shared one, so caption, criterion and query are all set anew before
        // each showing. It is returned so that a test can read Valid() once the window has closed.
        auto& w = ui::Instances::get<entry::frmSearcher>();
        w.setSearchCaption("Type of Package");
        w.setCriteria(criteria);
        w.setQuery(query);
        dialogs.expect("frmSearcher", std::move(handler));
        w.showModal();
        return w;
    }
};

TEST_F(SearcherTest, OneOrNoPackageNeedsNoPicker) {
    data::ListPatients patients;
    EXPECT_TRUE(patients.SearchPackage("APP"));
    EXPECT_EQ(patients.code(), "APP");
    EXPECT_EQ(patients.Description(), "APPENDECTOMY");
    EXPECT_FALSE(patients.SearchPackage("XYZ"));
    EXPECT_EQ(messages.texts(), QStringList({"Invalid Code!"}));
    // A single hit fills code and description directly, and no hit only gives the message; neither
    // may open a window.
    EXPECT_TRUE(dialogs.executed().isEmpty());
}

TEST_F(SearcherTest, SeveralPackagesOpenThePickerWithTheirList) {
    data::ListPatients patients;
    dialogs.expect("frmSearcher", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Type of Package");
        EXPECT_EQ(child<QLabel>(d, "lblSTitle")->text(), "Type of Package");
        EXPECT_EQ(child<QLabel>(d, "lblTitle")->text(), "Type of Package");
        EXPECT_EQ(child<QLabel>(d, "lblHospital")->text(), "ST. CLARE GENERAL HOSPITAL");
        ui::FlexGrid& g = grid(d);
        // Three rows are the heading in row 0 and the two MAT packages. Column 1 holds the
        // description and column 2 the code, the order the cell checks rely on.
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(1, 1), "MATERNITY NORMAL");
        EXPECT_EQ(g.TextMatrix(1, 2), "MAT1");
        EXPECT_EQ(g.TextMatrix(2, 2), "MAT2");
        EXPECT_EQ(g.Row(), 1);
        EXPECT_EQ(g.Col(), 1);
        EXPECT_EQ(g.ColWidth(0), 200);
        EXPECT_EQ(g.ColWidth(1), 4150);
        EXPECT_EQ(g.ColWidth(2), 2000);
        for (int c = 1; c <= 2; ++c) {
            EXPECT_TRUE(g.table()->horizontalHeaderItem(c)->font().bold()) << c;
        }
        EXPECT_TRUE(button(d, "cmdSelect").isEnabled());
        EXPECT_EQ(searchBox(d).text(), "MATERNITY NORMAL");
        g.setRow(2);  // the box follows the current row
        EXPECT_EQ(searchBox(d).text(), "MATERNITY CS");
        return QDialog::Rejected;
    });
    // Leaving the picker gives false just as an unknown code does, but without the "Invalid Code!"
    // message.
    EXPECT_FALSE(patients.SearchPackage("MAT"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SearcherTest, ChoosingOrLeavingThePicker) {
    using Action = std::function<void(QDialog&)>;
    // The order of the cases matters, because they share one window. "Esc after a choice" follows
    // a case that ended with MAT2 chosen, so it passes only if the earlier choice is dropped. The
    // code is compared only where found is true.
    const struct {
        const char* name;
        Action act;
        bool found;
        const char* code;
    } cases[] = {
        {"Select on the second row",
         [](QDialog& d) {
             grid(d).setRow(2);
             QTest::mouseClick(&button(d, "cmdSelect"), Qt::LeftButton);
         },
         true, "MAT2"},
        {"Esc after a choice", [](QDialog& d) { QTest::keyClick(&searchBox(d), Qt::Key_Escape); },
         false, ""},
        {"Enter in the search box takes the top row",
         [](QDialog& d) {
             // Row 2 is made current first, so that getting MAT1 proves Enter in the box goes to
             // the top row and not to the current one. Enter in the list, further down, does keep
             // row 2 and gives MAT2.
             grid(d).setRow(2);
             QTest::keyClick(&searchBox(d), Qt::Key_Return);
         },
         true, "MAT1"},
        {"Cancel", [](QDialog& d) { QTest::mouseClick(&button(d, "cmdCancel"), Qt::LeftButton); },
         false, ""},
        {"Enter in the list",
         [](QDialog& d) {
             grid(d).setRow(2);
             QTest::keyClick(grid(d).table(), Qt::Key_Return);
         },
         true, "MAT2"},
        {"Esc in the list", [](QDialog& d) { QTest::keyClick(grid(d).table(), Qt::Key_Escape); },
         false, ""},
        {"Double click on a row",
         [](QDialog& d) { testing_support::doubleClickCell(grid(d), 2, 1); }, true, "MAT2"},
        {"Closing the window", [](QDialog& d) { d.close(); }, false, ""},
    };
    data::ListPatients patients;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.expect("frmSearcher", [&c](QDialog& d) {
            activate(d);
            c.act(d);
            // The action has to close the window by itself. The handler then passes on the
            // window's own result instead of a fixed one, so accepting and cancelling are really
            // told apart.
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        EXPECT_EQ(patients.SearchPackage("MAT"), c.found);
        auto& w = ui::Instances::get<entry::frmSearcher>();
        EXPECT_EQ(w.Valid(), c.found);
        if (c.found) {
            EXPECT_EQ(patients.code(), c.code);
            EXPECT_EQ(w.code(), c.code);
            EXPECT_EQ(patients.Description(), w.Description());
            // The QString on one side makes this compare the text; two plain char pointers would
            // compare addresses.
            EXPECT_EQ(w.Description(),
                      c.code == QString("MAT1") ? "MATERNITY NORMAL" : "MATERNITY CS");
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SearcherTest, TypingIsUpperCaseWithoutApostrophesAndDownEntersTheList) {
    show("MAT", kPackageQuery, [](QDialog& d) {
        activate(d);
        QLineEdit& box = searchBox(d);
        EXPECT_TRUE(box.hasFocus());
        QApplication::processEvents();
        EXPECT_EQ(box.selectedText(), "MATERNITY NORMAL");  // entering selects the whole text
        box.clear();
        QTest::keyClicks(&box, "o'brien's");
        EXPECT_EQ(box.text(), "OBRIENS");
        // With everything selected the insert replaces OBRIENS. It sends no key events, so a rule
        // applied only to key presses would miss it: "d'cs" must still become "DCS".
        box.selectAll();
        box.insert("d'cs");  // pasted text too
        EXPECT_EQ(box.text(), "DCS");
        EXPECT_EQ(grid(d).Rows(), 3);  // typing does not search again
        // Starting from row 2 shows that Down goes to the top row of the list, here 1, and does
        // not just step from the current row.
        grid(d).setRow(2);
        QTest::keyClick(&box, Qt::Key_Down);
        EXPECT_EQ(grid(d).Row(), grid(d).TopRow());
        EXPECT_EQ(grid(d).Row(), 1);
        EXPECT_TRUE(grid(d).table()->hasFocus());
        return QDialog::Rejected;
    });
    // The description the window shows is not typed text: it keeps its case and apostrophe;
    // only what the user adds follows the rule.
    insert("Patient_Data.tbAdmPackage", {{"code", "MOT"}, {"Description", "Mother's care"}});
    show("MOT", kPackageQuery, [](QDialog& d) {
        activate(d);
        QLineEdit& box = searchBox(d);
        EXPECT_EQ(box.text(), "Mother's care");
        // Entering the box selects its whole text, so typing now would replace it. Moving to the
        // end without marking drops the selection, and " x'y" is added as " XY".
        box.end(false);
        QTest::keyClicks(&box, " x'y");
        EXPECT_EQ(box.text(), "Mother's care XY");
        box.setCursorPosition(0);
        QTest::keyClick(&box, 'a');
        EXPECT_EQ(box.text(), "AMother's care XY");
        // The cursor stays behind the new letter. Rewriting the box with setText alone would send
        // it to the end, and the next letter typed would land there.
        EXPECT_EQ(box.cursorPosition(), 1);
        return QDialog::Rejected;
    });
}

TEST_F(SearcherTest, AnEmptyListOffersOnlyLeaving) {
    entry::frmSearcher& w = show("NONE", kPackageQuery, [](QDialog& d) {
        activate(d);
        EXPECT_FALSE(button(d, "cmdSelect").isEnabled());
        // The blank row can be clicked and can hold the focus, so the double click and Enter on
        // row 1 below must be ignored explicitly. Only Esc closes the window here.
        EXPECT_EQ(grid(d).Rows(), 2);  // the heading and one blank row
        EXPECT_EQ(searchBox(d).text(), "");
        QTest::keyClick(&searchBox(d), Qt::Key_Return);  // moves on, chooses nothing
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(searchBox(d).hasFocus());
        testing_support::doubleClickCell(grid(d), 1, 1);
        QTest::keyClick(grid(d).table(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(grid(d).table(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_FALSE(w.Valid());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SearcherTest, TheCriterionIsBoundNeverPastedIntoSql) {
    // An apostrophe in the criterion is a value like any other.
    show("' OR ''='", kPackageQuery, [](QDialog& d) {
        // Taken as a value, the criterion is the beginning of no code, so the list is empty and
        // Select is off. No message is expected either, as finding nothing is not an error.
        EXPECT_FALSE(button(d, "cmdSelect").isEnabled());
        return QDialog::Rejected;
    });
    // Spaced and fully qualified names of the procedure are the same form.
    show("MAT", "  Patient_Data.dbo.sp_Adm_SearchPackage   '##'  ", [](QDialog& d) {
        EXPECT_EQ(grid(d).Rows(), 3);
        return QDialog::Rejected;
    });
    EXPECT_EQ(messages.count(), 0);
    // Any other query is refused, not run.
    const char* const refused[] = {
        "SELECT Description, code FROM Patient_Data.tbAdmPackage WHERE code LIKE '##%'",
        "Patient_Data..sp_Adm_SearchPackage ##",
        "Patient_Data..sp_Adm_SearchPackage '##', '##'",
        "Patient_Data..sp_Adm_SearchPackage 'MAT'",
        "Patient_Data..sp_Adm_SearchPackage '##'; DELETE FROM Patient_Data.tbAdmPackage",
    };
    // In turn: a plain SELECT, a marker without quotes, two markers, a fixed value instead of the
    // marker, and a second statement after a good call. The window still opens for each, with an
    // empty list and one critical message.
    for (const char* query : refused) {
        SCOPED_TRACE(query);
        // Cleared on each pass so that the count of 1 below belongs to this query alone.
        messages.clear();
        entry::frmSearcher& w = show("MAT", query, [](QDialog& d) {
            EXPECT_FALSE(button(d, "cmdSelect").isEnabled());
            EXPECT_EQ(grid(d).TextMatrix(1, 1), "");
            return QDialog::Rejected;
        });
        EXPECT_FALSE(w.Valid());
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().style, ui::vbCritical);
    }
    // All three packages are still there, so the DELETE behind the last query did not run.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Patient_Data.tbAdmPackage").toInt(), 3);
}

TEST_F(SearcherTest, AFailingSearchIsReportedAndLeavesAnEmptyList) {
    // Without its table the search fails in the database, although the query itself has the
    // accepted form. The window must still open and let the user leave.
    db().execute("DROP TABLE Patient_Data.tbAdmPackage");
    entry::frmSearcher& w = show("MAT", kPackageQuery, [](QDialog& d) {
        EXPECT_FALSE(button(d, "cmdSelect").isEnabled());
        return QDialog::Rejected;
    });
    EXPECT_FALSE(w.Valid());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().style, ui::vbCritical);
}

}  // namespace
