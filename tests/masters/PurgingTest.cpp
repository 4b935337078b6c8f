// Purging: claims of a category and period tagged, then purged for good.
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSettings>

#include "MastersFixture.h"
#include "data/Procedures.h"

namespace {

using namespace masters_test;

// Drives the purging window through its search, tag and delete buttons and checks the grid, the
// messages and the claims left in the table. SetUp stores four claims: 1001 and 1002 are marked
// for purging, while 1003 and 1004 are denied and unmarked. Each test searches first, since
// tagging and deleting work on the rows that the search put in the grid. Answers to questions are
// queued before the click that asks them, and messages are then checked by their position since
// the last clear.
class Purging : public MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Dates are counted from today because the window's date boxes accept nothing later; fixed
        // dates would drop out of the searched period as time passes.
        const QDateTime out(QDate::currentDate().addDays(-3), QTime(10, 0));
        claim("1001", "DELA CRUZ", "Juan", "1", out, {});
        claim("1002", "O'HARA", "Ana", "1", out, {});
        claim("1003", "REYES", "Jose", "0", out, {{"IsDenied", 1}});
        // The mark is a blank rather than "0", and the discharge lies a year further back, so only
        // a long period finds this claim.
        claim("1004", "SANTOS", "Rita", " ", out.addYears(-1), {{"IsDenied", 1}});
    }
    void TearDown() override {
        // Settings outlive the test, so the value is removed here to keep the report button hidden
        // for the tests that expect it so.
        QSettings().remove(QStringLiteral("Purging/ReportUser"));
        MastersTest::TearDown();
    }
    void claim(const char* id, const char* last, const char* first, const char* mark,
               const QDateTime& out, std::initializer_list<std::pair<const char*, QVariant>> more) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"HospNum", "H" + QString::fromLatin1(id)},
                                         {"LastName", last},
                                         {"FirstName", first},
                                         {"AdmDate", out.addDays(-2)},
                                         {"DcrDate", out},
                                         {"ForPurging", mark}});
        // The column name is put into the statement because a placeholder can stand only for a
        // value; the value and the claim number are bound.
        for (const auto& [column, v] : more) {
            db().execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET %1 = ? WHERE IDNum = ?")
                             .arg(QLatin1String(column)),
                         {v, QString::fromLatin1(id)});
        }
    }
    QString markOf(const char* id) {
        return value("SELECT ForPurging FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
            .toString();
    }
    int claims() { return value("SELECT COUNT(*) FROM Davrelon.tbMedPatient").toInt(); }
    static ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "gridPurging"); }
    static void click(QDialog& d, const char* name) {
        QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton);
    }
    // Sets only the category and the start date, leaving the end date as the window has it.
    // Position 0 lists the marked claims and 4 the disapproved ones.
    static void searchFrom(QDialog& d, int position, int daysBack) {
        child<QComboBox>(d, "cmbPurging")->setCurrentIndex(position);
        child<QDateEdit>(d, "DTstart")->setDate(QDate::currentDate().addDays(-daysBack));
        click(d, "cmdSearch");
    }
};

TEST_P(Purging, TagUntagAndTheQuestion) {
    open("frmPurging", [&](QDialog& d) {
        EXPECT_EQ(child<QComboBox>(d, "cmbPurging")->itemText(4), "DISAPPROVED CLAIMS");
        EXPECT_EQ(child<QDateEdit>(d, "DTend")->maximumDate(), QDate::currentDate());
        EXPECT_EQ(child<QDateEdit>(d, "DTstart")->maximumDate(), QDate::currentDate());
        EXPECT_FALSE(child<QPushButton>(d, "cmdReport")->isVisible());
        searchFrom(d, 4, 10);  // denied: 1003 (1004 was discharged a year ago)
        ASSERT_EQ(grid(d).Rows(), 2);
        EXPECT_EQ(grid(d).TextMatrix(0, 2).trimmed(), "ADM #");
        EXPECT_EQ(grid(d).TextMatrix(1, 2), "1003");
        EXPECT_EQ(grid(d).TextMatrix(1, 4), "REYES, Jose");
        grid(d).setRow(1);
        // Answering No must leave the stored mark as it was and say so.
        messages.answer(ui::vbNo);
        click(d, "cmdTag");
        EXPECT_EQ(messages.last().text, "Cancelled");
        EXPECT_EQ(markOf("1003"), "0");
        messages.answer(ui::vbYes);
        click(d, "cmdTag");
        // Index 2 because the first question and "Cancelled" came before it.
        EXPECT_EQ(messages.shown().at(2).text,
                  "Are sure you want to Tag/Untaged this record for purging?");
        EXPECT_EQ(grid(d).TextMatrix(1, 1), "*");
        EXPECT_EQ(markOf("1003"), "1");
        messages.answer(ui::vbYes);
        // Return on the grid does the same as the tag button. The row is already tagged, so this
        // time the star and the stored mark are taken off.
        QTest::keyClick(grid(d).table(), Qt::Key_Return);
        EXPECT_EQ(grid(d).TextMatrix(1, 1), "");
        EXPECT_EQ(markOf("1003"), "0");
        // A mark of blanks counts as none: tagging marks it.
        searchFrom(d, 4, 400);
        // 400 days reach back past claim 1004, discharged a year and three days ago. Its row is
        // looked up because claim 1003 is listed as well.
        const int santos = gridRowOf(grid(d), "1004", 2);
        grid(d).setRow(santos);
        messages.answer(ui::vbYes);
        click(d, "cmdTag");
        EXPECT_EQ(markOf("1004"), "1");
    });
    // Tagging also records the user who did it.
    EXPECT_EQ(
        value("SELECT UpdateUserID FROM Davrelon.tbMedPatient WHERE IDNum = '1004'").toString(),
        "E100");
}

TEST_P(Purging, DeleteOnlyMarkedRowsAndDeleteAllCounts) {
    open("frmPurging", [&](QDialog& d) {
        searchFrom(d, 0, 10);  // every marked claim: 1001, 1002
        ASSERT_EQ(grid(d).Rows(), 3);
        // An unmarked row is ignored without a word.
        grid(d).setTextMatrix(2, 1, " ");
        grid(d).setRow(2);
        click(d, "cmdDelete");
        EXPECT_EQ(messages.count(), 0);
        grid(d).setRow(1);
        messages.answer(ui::vbYes);
        click(d, "cmdDelete");
        EXPECT_EQ(messages.shown().at(1).text, "DELA CRUZ, Juan was successfully deleted");
        ASSERT_EQ(grid(d).Rows(), 2);  // searched again
        // Starts the positions again, so index 0 is the next question and index 1 the result.
        messages.clear();
        messages.answer(ui::vbYes);
        click(d, "cmdDeleteAll");
        // Only 1002 was still marked. The search that follows the deletion finds nothing, which
        // gives the last message.
        EXPECT_EQ(messages.shown().at(1).text, "1  Record Deleted!");
        EXPECT_EQ(messages.last().text, "No record found.");
        // Nothing marked: "0  Record Deleted!".
        messages.clear();
        messages.answer(ui::vbYes);
        click(d, "cmdDeleteAll");
        EXPECT_EQ(messages.shown().at(1).text, "0  Record Deleted!");
    });
    // The two unmarked claims, 1003 and 1004, remain.
    EXPECT_EQ(claims(), 2);
}

TEST_P(Purging, DeleteAllStopsAtAFailureSayingHowManyWentAndSearchesAgain) {
    // A third marked claim, so that one is still waiting when the second deletion fails.
    claim("1005", "ZAMORA", "Luz", "1", QDateTime(QDate::currentDate(), QTime(8, 0)), {});
    int calls = 0;
    auto failing = data::Procedures::standIn(
        "Davre_PurgeMarkedPermanently", [&](data::Db& db, const QVariantList& a) {
            // The first call deletes its claim and the second fails. Had the loop carried on, the
            // third claim would be gone too and the counts below would be one lower.
            if (++calls == 2) {
                throw data::DbError("The claim is in use.");
            }
            db.execute("DELETE FROM Davrelon.tbMedPatient WHERE IDNum = ?", {a.value(0)});
            return data::RecordSet();
        });
    open("frmPurging", [&](QDialog& d) {
        searchFrom(d, 0, 10);
        ASSERT_EQ(grid(d).Rows(), 4);
        messages.answer(ui::vbYes);
        click(d, "cmdDeleteAll");
        EXPECT_EQ(messages.shown().at(1).text, "The claim is in use.\n\n1  Record Deleted!");
        // The heading and the two claims that were not deleted, which shows that the grid was
        // filled again after the failure.
        EXPECT_EQ(grid(d).Rows(), 3);
    });
    EXPECT_EQ(claims(), 4);
}

TEST_P(Purging, TheNameFilterIsBoundAndTheReportButtonFollowsTheSetting) {
    // Must be stored before the window opens. It names the same user that tagging records, and the
    // button appears for that user.
    QSettings().setValue(QStringLiteral("Purging/ReportUser"), "E100");
    open("frmPurging", [&](QDialog& d) {
        EXPECT_TRUE(child<QPushButton>(d, "cmdReport")->isVisible());
        // The apostrophe has to be matched as part of the name, and the case ignored, to find
        // O'HARA.
        retype(child<QLineEdit>(d, "txtName"), "o'ha");
        searchFrom(d, 0, 10);
        ASSERT_EQ(grid(d).Rows(), 2);
        EXPECT_EQ(grid(d).TextMatrix(1, 2), "1002");
        // Taken as text to look for, this matches no name, and the count after the window closes
        // shows that all four claims are still there.
        retype(child<QLineEdit>(d, "txtName"), "'; DELETE");
        searchFrom(d, 0, 10);
        EXPECT_EQ(messages.last().text, "No record found.");
    });
    EXPECT_EQ(claims(), 4);
}

INSTANTIATE_BACKENDS(Purging);

}  // namespace
