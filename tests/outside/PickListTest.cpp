/*
 * Opens the modal pick list and works it as a user would: scripted handlers type and press keys
 * while the dialog is open, and the tests check the row of values that PickList::choose returns. A
 * small in-memory loader answers the searches, so the search text alone decides whether rows, no
 * rows or a database error come back. Handlers are queued before the call that opens the list, one
 * for each opening. The last test also replaces static hooks of the list and has to put them back.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "LookupFixture.h"
#include "data/DbError.h"
#include "outside/controls/PickList.h"

using testing_support::child;
using testing_support::listedCodes;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

// Codes "A1", "A2", "B1" that start with the text; "FAIL" raises a database error.
data::RecordSet pickListCodes(const QString& text, int limit) {
    if (text == "FAIL") {
        throw data::DbError("Table not found");
    }
    data::RecordSet rows({"Code", "Name"});
    for (const char* code : {"A1", "A2", "B1"}) {
        // The match is a case-sensitive prefix: "A" gives A1 and A2, "B" gives B1 and "Z" gives no
        // rows. Once the limit is reached, further matches are left out.
        if (QString(code).startsWith(text) && rows.recordCount() < limit) {
            rows.addRow({code, QString("Item ") + code});
        }
    }
    return rows;
}

// Returns the chosen row's values in column order, or an empty list when nothing was chosen. The
// start text is searched before the user types anything.
QVariantList pick(const QString& startText) {
    return outside::PickList::choose("frmTestList", "Test", {"Code", "Name"}, pickListCodes,
                                     startText);
}

TEST(PickList, EnterTakesTheCurrentRowFromTheSearchBoxOrTheList) {
    ScriptedDialogs dialogs;
    dialogs
        .expect([](QDialog& d) {
            auto* search = child<QLineEdit>(d, "txtSearch");
            // Typing "B" leaves B1 as the only row, and it is taken without an arrow key: the list
            // has to keep a current row after a search.
            QTest::keyClicks(search, "B");
            QTest::keyClick(search, Qt::Key_Return);
            return d.result();
        })
        .expect([](QDialog& d) {
            auto* search = child<QLineEdit>(d, "txtSearch");
            auto* list = child<QTableWidget>(d, "lstItems");
            // With A1 and A2 listed, one Down in the search box and one in the list end on A2, so
            // Return pressed in the list takes the second row.
            QTest::keyClick(search, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            return d.result();
        });
    EXPECT_EQ(pick(""), QVariantList({"B1", "Item B1"}));
    EXPECT_EQ(pick("A"), QVariantList({"A2", "Item A2"}));
}

TEST(PickList, NothingIsChosenFromAnEmptyListOrByEscape) {
    ScriptedDialogs dialogs;
    dialogs.expect([](QDialog& d) {
        EXPECT_TRUE(listedCodes(d).isEmpty());
        QTest::keyClick(child<QLineEdit>(d, "txtSearch"), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "OK without a row keeps the list open";
        // The refused Return left the dialog open, so it is Escape that ends it and lets choose
        // return.
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    EXPECT_TRUE(pick("Z").isEmpty());
}

TEST(PickList, AFailedSearchWhileTypingIsReportedAndTheListStaysUsable) {
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    dialogs.expect([](QDialog& d) {
        auto* search = child<QLineEdit>(d, "txtSearch");
        // The list is read right after setText, so the search has to run within that call. The
        // loader's exception stays inside the dialog and leaves the list empty.
        search->setText("FAIL");
        EXPECT_TRUE(listedCodes(d).isEmpty());
        search->setText("A");
        EXPECT_EQ(listedCodes(d), QStringList({"A1", "A2"}));
        QTest::keyClick(search, Qt::Key_Return);
        return d.result();
    });
    EXPECT_EQ(pick(""), QVariantList({"A1", "Item A1"}));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Table not found");
    // No handler is queued for this call: when the very first search fails, no list opens and the
    // error reaches the caller as an exception.
    EXPECT_THROW(pick("FAIL"), data::DbError);
}

TEST(PickList, TypingOverASlowSearchWaitsForAPauseAndEnterSearchesAtOnce) {
    // The list's clock stands still but for the searches, each of which takes it past a quick
    // search: every key is typed at once after the search before it, however busy the machine.
    qint64 now = 0;
    // The hooks are static, so the destructor resets them even if the test is left early. It is
    // declared after the clock value its lambda refers to, and so is destroyed before that value.
    struct ClockInHand {
        explicit ClockInHand(qint64& now) {
            outside::PickList::clock = [&now] { return now; };
            outside::PickList::pausesForSimulatedKeys = true;
        }
        ~ClockInHand() {
            outside::PickList::clock = nullptr;
            outside::PickList::pausesForSimulatedKeys = false;
        }
    } clockInHand(now);
    QStringList searched;
    const outside::PickList::Loader slow = [&searched, &now](const QString& text, int limit) {
        searched << text;
        // Each search seems to last 5 longer than kQuickSearch, which is enough for the list to
        // treat this loader as slow.
        now += outside::PickList::kQuickSearch + 5;
        return pickListCodes(text, limit);
    };
    ScriptedDialogs dialogs;
    dialogs
        .expect([&searched](QDialog& d) {
            auto* search = child<QLineEdit>(d, "txtSearch");
            // The opening search was slow, so "A" and "2" are typed with no search between them.
            // The pause then brings a single search for "A2", and "A" alone is never searched.
            QTest::keyClicks(search, "A2");
            EXPECT_EQ(searched, QStringList({""})) << "no search while the user types";
            // The pause comes when it comes: the test waits for the search it brings (the
            // bound only ends a hung run).
            EXPECT_TRUE(QTest::qWaitFor([&searched] { return searched.size() == 2; }, 60000));
            EXPECT_EQ(searched, QStringList({"", "A2"})) << "one search after the pause";
            EXPECT_EQ(listedCodes(d), QStringList({"A2"}));
            return testing_support::cancelList(d);
        })
        .expect([](QDialog& d) {
            QTest::keyClicks(child<QLineEdit>(d, "txtSearch"), "B");
            // Return cannot wait for the pause: the list still shows the rows of the opening
            // search, and B1 is chosen only if "B" is searched first.
            QTest::keyClick(child<QLineEdit>(d, "txtSearch"), Qt::Key_Return);
            return d.result();
        });
    EXPECT_TRUE(
        outside::PickList::choose("frmTestList", "Test", {"Code", "Name"}, slow, "").isEmpty());
    searched.clear();
    EXPECT_EQ(outside::PickList::choose("frmTestList", "Test", {"Code", "Name"}, slow, ""),
              QVariantList({"B1", "Item B1"}));
    EXPECT_EQ(searched, QStringList({"", "B"}));
}

}  // namespace
