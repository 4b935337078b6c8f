/*
 * Runs the slashing, over-medication and distribution rules against real tables and as plain
 * calculations. The database tests fill the bill, a user's work rows and the compensable lines of
 * claim 1001, call the work objects, then read the tables back. Rows in those tables are tied
 * together by the bill line number, so the order in which a test inserts its lines decides what
 * its later expectations mean. Saves are also repeated through a helper that checks that a failure
 * leaves the tables as they were. The tests at the end need no database: they check the allowed
 * amounts, the sharing out of the category amounts, the guard of a save and the choice of the
 * printed report.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "LookupDb.h"
#include "PhicLines.h"
#include "SaveChecks.h"
#include "computation/OverMedication.h"
#include "computation/PhicDistribution.h"
#include "computation/SlashingWork.h"
#include "state/SiteProfile.h"

namespace {

using computation::SlashingItem;
using computation::SlashingWork;

// The allowed quantities of a claim's work rows, the insurer's shares of its compensable lines,
// the position search and the late charges, on both engines.
class SlashingAllowancesTest : public testing_support::BackendTest {
  protected:
    // Gives no LineNo: the tests count on the table numbering its rows 1, 2, 3 in order of
    // insertion, and name a line by that place in work(). Adding a bill() call before others
    // shifts the numbers of all that follow.
    void bill(const char* item, const char* revenue, double qty, double amount,
              const char* location, const char* ref, const QDateTime& posted) {
        insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                           {"ItemID", item},
                                           {"RevenueID", revenue},
                                           {"Quantity", qty},
                                           {"Amount", amount},
                                           {"LocationID", location},
                                           {"RefNum", ref},
                                           {"Description", item},
                                           {"TransDate", posted}});
    }
    // A work row of the user's, of bill line `lineNo`.
    void work(const char* user, int lineNo, const char* code, const char* revenue,
              const char* position, int slashed, double qty, double amount,
              const char* location = "30", const char* ref = "R") {
        // The allowed quantity and amount start as the whole line's, even when the row is entered
        // as slashed, so a later 0 in them can only come from the code under test. SlashedDate is
        // left out, which the slashed date test relies on.
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                  {"UserID", user},
                                                  {"LineNo", lineNo},
                                                  {"Code", code},
                                                  {"Description", code},
                                                  {"RevenueID", revenue},
                                                  {"RefNum", ref},
                                                  {"LocationID", location},
                                                  {"Position", position},
                                                  {"Quantity", qty},
                                                  {"Amount", amount},
                                                  {"isCompensable", slashed},
                                                  {"QtyAllowed", qty},
                                                  {"AmountAllowed", amount},
                                                  {"isHMO", 0},
                                                  {"ItemType", "MED"}});
    }
    // Takes the slashed tag before the amount, the reverse of insertPhicLine, so arguments copied
    // from one to the other need reordering.
    void line(const char* code, const char* revenue, const char* position, int slashed,
              double amount, double share = 0) {
        phic_fixture::insertPhicLine(db(), code, revenue, position, amount, slashed, share);
    }
    // The number of the item's one compensable line.
    int lineNo(const char* code) {
        // Works only while the code stands on a single compensable line; with two lines of one
        // item the number returned could be either's.
        return db()
            .scalar("SELECT LineNo FROM Davrelon.Davre_Compensable WHERE Code = ?", {code})
            .toInt();
    }
    // Reads a result by column number, counted from 0, as text in row order, so one comparison
    // checks the rows found, their order and their values together.
    QStringList column(const data::RecordSet& rs, int c) {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << rs.at(r, c).toString();
        }
        return out;
    }
    // The column name is joined into the statement because a name cannot be bound as a value;
    // callers pass literals. The code and user must pick out one row, or the value read is that of
    // whichever row comes first.
    double allowed(const char* column, const char* code, const char* user) {
        return db()
            .scalar(QStringLiteral("SELECT ") + column +
                        " FROM Davrelon.Davre_DumpCompensable WHERE Code = ? AND UserID = ?",
                    {code, user})
            .toDouble();
    }
};

TEST_P(SlashingAllowancesTest, PositionSearchAndLateCharges) {
    const QDateTime slashed(QDate(2026, 3, 10), QTime(14, 0));
    // The bill's lines 1 to 4, each in the work rows.
    bill("PAR", "PH", 10, 450, "20", "R", slashed.addDays(-1));
    bill("CBC", "LB", 1, 800, "30", "R", slashed.addDays(-1));
    bill("RM", "RA", 2, 3000, "30", "R", slashed.addDays(-2));
    bill("XRY", "XR", 1, 500, "30", "R", slashed.addDays(-1));
    // CBC is tagged as slashed and XRY belongs to another user; the searches below depend on both.
    work("E1", 1, "PAR", "PH", "2", 0, 10, 450, "20");
    work("E1", 2, "CBC", "LB", "3", 1, 1, 800);
    work("E1", 3, "RM", "RA", "1", 0, 2, 3000);
    work("E2", 4, "XRY", "XR", "3", 0, 1, 500);
    struct SearchCase {
        const char* option;
        QStringList codes;
    };
    // Option "0" lists E1's three rows by position, 1 then 2 then 3, and not as they were
    // inserted. The other options keep one position. CBC appears although it is slashed, since
    // this search does not filter by the tag, and XRY is missing from "3" because the row is E2's.
    const SearchCase cases[] = {
        {"0", {"RM", "PAR", "CBC"}}, {"1", {"RM"}}, {"2", {"PAR"}}, {"3", {"CBC"}}, {"4", {}}};
    SlashingWork w(db(), "1001");
    for (const SearchCase& c : cases) {
        const data::RecordSet rs = w.positionItems("E1", c.option);
        EXPECT_EQ(column(rs, 0), c.codes) << c.option;
        EXPECT_EQ(rs.fieldCount(), 13);
    }
    EXPECT_EQ(column(w.positionItems("E1", "3"), 6), QStringList{"1"});  // the tag
    EXPECT_EQ(column(w.positionItems("E1", "3"), 8), QStringList{"2"});  // its bill line
    // Late charges: the lines the user's rows lack (another user's line among them), the two
    // posted after the slashing whatever their date: one charged after it, one charged before.
    bill("NEW", "LB", 1, 250, "30", "N1", slashed.addSecs(3600));
    bill("OLD", "LB", 1, 90, "30", "N2", slashed.addSecs(-60));
    insert("Davrelon.tbMedItemClass", {{"RevenueCode", "LB"}, {"ItemCode", "NEW"}});
    // The order expected follows the posting date: XRY on the day before, OLD one minute before
    // the slashing, NEW an hour after it.
    EXPECT_EQ(column(w.lateCharges("E1", slashed), 0), (QStringList{"XRY", "OLD", "NEW"}));
    // OLD was inserted after NEW and so has the higher line number, 6 against 5, though it is
    // listed first.
    EXPECT_EQ(column(w.lateCharges("E1", slashed), 8), (QStringList{"4", "6", "5"}));
    EXPECT_EQ(column(w.lateCharges("E2", slashed), 0),
              (QStringList{"RM", "PAR", "CBC", "OLD", "NEW"}));
    // A text that cannot be read as a date gives an empty list on both engines.
    EXPECT_EQ(column(db().call("Davre_GetLateCompensable", {"1001", "E1", "no date"}), 0),
              QStringList{});
}

TEST_P(SlashingAllowancesTest, SlashedDateOfTheUsersRows) {
    SlashingWork w(db(), "1001");
    // Without work rows there is no value at all, which differs from rows that lack a date: those
    // answer with the present time.
    EXPECT_FALSE(w.slashedDate("E1").has_value());
    work("E1", 1, "PAR", "PH", "2", 0, 10, 450);
    const std::optional<QDateTime> empty = w.slashedDate("E1");
    ASSERT_TRUE(empty.has_value());  // no date stored: now
    // Measured against the database server's clock and not this machine's. The 5 seconds allow for
    // the time between the two readings.
    EXPECT_LE(std::abs(empty->secsTo(db().serverNow())), 5);
    db().execute("UPDATE Davrelon.Davre_DumpCompensable SET SlashedDate = ?",
                 {QDateTime(QDate(2026, 3, 10), QTime(14, 5, 6))});
    // The stored time comes back exact to the second.
    EXPECT_EQ(*w.slashedDate("E1"), QDateTime(QDate(2026, 3, 10), QTime(14, 5, 6)));
}

// Each shown line's tag is saved on that line's row of the user's, an item's two lines of one
// charge slip each on its own.
TEST_P(SlashingAllowancesTest, SavedTagsAllowNothingOrTheWholeLineInOneTransaction) {
    work("E1", 1, "PAR", "PH", "2", 0, 10, 450, "20", "P1");
    work("E1", 2, "PAR", "PH", "2", 0, 4, 100, "20", "P1");  // the same item, another line
    work("E1", 3, "CBC", "LB", "3", 0, 1, 800);
    work("E2", 3, "CBC", "LB", "3", 0, 1, 800);
    SlashingWork w(db(), "1001");
    std::vector<SlashingItem> items(3);
    // The seventh text is the slashed flag and the last number the bill line. The first two items
    // share code, revenue, position and slip, so only the line number can tell their rows apart.
    items[0] = {"PAR", "", "450", "PH", "10", "2", "1", "", "", "P1", "", 1};
    items[1] = {"PAR", "", "100", "PH", "4", "2", "0", "", "", "P1", "", 2};
    items[2] = {"CBC", "", "800", "LB", "1", "3", "1", "", "", "R", "", 3};
    w.saveTags(items, "E1");
    EXPECT_EQ(testing_support::firstColumn(
                  db(),
                  "SELECT CAST(LineNo AS TEXT) || ':' || CAST(isCompensable AS TEXT) || ':' || "
                  "CAST(CAST(QtyAllowed AS INTEGER) AS TEXT) || ':' || CAST(CAST(AmountAllowed AS "
                  "INTEGER) AS TEXT) FROM Davrelon.Davre_DumpCompensable WHERE Code = 'PAR' ORDER "
                  "BY LineNo"),
              (QStringList{"1:1:0:0", "2:0:4:100"}));
    EXPECT_EQ(allowed("isCompensable", "CBC", "E1"), 1);
    EXPECT_EQ(allowed("QtyAllowed", "CBC", "E1"), 0);
    EXPECT_EQ(allowed("isCompensable", "CBC", "E2"), 0);  // another user's row untouched
    EXPECT_EQ(allowed("AmountAllowed", "CBC", "E2"), 800);
    // Turns CBC's tag back, so that the repeated save has something to change. With the flags just
    // saved, a half-finished save would write the values already there and pass unnoticed.
    items[2].slashedFlag = "0";
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), {"Davrelon.Davre_DumpCompensable"}, [&] { w.saveTags(items, "E1"); }),
              4);
    // E1's three rows go and the one row of E2 stays.
    w.deleteUserRows("E1");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 1);
}

TEST_P(SlashingAllowancesTest, OverMedicationRowsAndTheirSaves) {
    const QDateTime posted(QDate(2026, 3, 10), QTime(9, 0));
    bill("PAR", "PH", 10, 450, "20", "R", posted);
    bill("CBC", "LB", 1, 800, "30", "R", posted);
    bill("SL", "LB", 1, 100, "30", "R", posted);
    work("E1", 1, "PAR", "PH", "2", 0, 10, 450, "20");
    work("E2", 1, "PAR", "PH", "2", 0, 10, 450, "20");
    work("E1", 2, "CBC", "LB", "3", 0, 1, 800);
    work("E1", 3, "SL", "LB", "3", 1, 1, 100);  // slashed: not listed
    computation::OverMedicationWork w(db(), "1001");
    const data::RecordSet all = w.rows();
    EXPECT_EQ(all.fieldCount(), 11);
    EXPECT_EQ(column(all, 1), (QStringList{"PAR", "CBC"}));  // one row per bill line
    EXPECT_EQ(column(all, 8), (QStringList{"20", "30"}));
    EXPECT_EQ(column(all, 9), (QStringList{"N", "N"}));
    EXPECT_EQ(all.at(0, 3).toDouble(), 10);
    // "2" keeps the drugs of that user, while "0" below lists the user's rows of both positions.
    const data::RecordSet drugs = w.userRows("E1", "2");
    EXPECT_EQ(drugs.fieldCount(), 10);
    EXPECT_EQ(column(drugs, 1), QStringList{"PAR"});
    EXPECT_EQ(column(w.userRows("E1", "0"), 1), (QStringList{"PAR", "CBC"}));
    // Each row with its bill line.
    EXPECT_EQ(column(all, 10), (QStringList{"1", "2"}));
    // By bill line: every user's row of the line; for one user: that user's rows only.
    qint64 opened = w.opened();
    // Allows 2 of the 10 units, so 450 x 2 / 10 = 90, and marks the row as HMO. The row of E2
    // changes too, although the user passed is E1, because this save goes by bill line.
    w.saveByLine({{"PAR", "PH", 1, 2, 90, true}}, opened, "E1");
    EXPECT_EQ(allowed("QtyAllowed", "PAR", "E1"), 2);
    EXPECT_EQ(allowed("AmountAllowed", "PAR", "E2"), 90);
    EXPECT_EQ(allowed("isHMO", "PAR", "E2"), 1);
    EXPECT_EQ(column(w.rows(), 9), (QStringList{"Y", "N"}));
    // 5 of 10 units give 225. E1's quantity must stay at the 2 saved before, which shows that the
    // save is limited to the user named.
    w.saveForUser({{"PAR", "PH", 1, 5, 225, false}}, "E2", opened, "E2");
    EXPECT_EQ(allowed("QtyAllowed", "PAR", "E1"), 2);
    EXPECT_EQ(allowed("QtyAllowed", "PAR", "E2"), 5);
    // Both rows differ from what is stored, so a save that stopped after the first would leave a
    // visible change.
    const std::vector<computation::AllowedRow> two{{"PAR", "PH", 1, 1, 45, false},
                                                   {"CBC", "LB", 2, 1, 400, false}};
    EXPECT_GE(
        testing_support::expectEachFailureLeavesTables(db(), {"Davrelon.Davre_DumpCompensable"},
                                                       [&] {
                                                           // Each run starts from its own copy of the opening
                                                           // mark, so a run that alters it cannot affect the
                                                           // next one.
                                                           qint64 at = opened;
                                                           w.saveByLine(two, at, "E1");
                                                       }),
        2);
    EXPECT_GE(
        testing_support::expectEachFailureLeavesTables(db(), {"Davrelon.Davre_DumpCompensable"},
                                                       [&] {
                                                           // Copied for the same reason as in the save by line.
                                                           qint64 at = opened;
                                                           w.saveForUser(two, "E1", at, "E1");
                                                       }),
        2);
}

TEST_P(SlashingAllowancesTest, AnApostropheInAKeyIsBound) {
    // The item, revenue and location each hold an apostrophe, and so does the user below. Joined
    // into a statement as text, any of them would end the string early.
    bill("IT'1", "L'B", 3, 300, "3'0", "R", QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    work("O'B", 1, "IT'1", "L'B", "3", 0, 3, 300, "3'0");
    computation::OverMedicationWork w(db(), "1001");
    EXPECT_EQ(column(w.rows(), 10), QStringList{"1"});
    qint64 opened = w.opened();
    w.saveByLine({{"IT'1", "L'B", 1, 1, 100, false}}, opened, "O'B");
    EXPECT_EQ(allowed("QtyAllowed", "IT'1", "O'B"), 1);
    w.saveForUser({{"IT'1", "L'B", 1, 2, 200, false}}, "O'B", opened, "O'B");
    EXPECT_EQ(allowed("AmountAllowed", "IT'1", "O'B"), 200);
    // The first compensable line also gets number 1, which is already billed above, so no second
    // bill line is added.
    line("IT'1", "L'B", "3", 0, 300);
    computation::PhicDistributionWork d(db(), "1001");
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"UserID", "O'B"}});
    computation::PhicOpened at = d.opened();
    d.save({{lineNo("IT'1"), 120}}, "O'B", at);
    // Needs no condition, since this test has one compensable line.
    EXPECT_EQ(db().scalar("SELECT PHICAmount FROM Davrelon.Davre_Compensable").toDouble(), 120);
}

TEST_P(SlashingAllowancesTest, DistributionLinesAmountsAndSave) {
    line("PAR", "PH", "2", 0, 400, 12.5);
    line("AMX", "PH", "2", 0, 500);
    line("CBC", "LB", "3", 0, 300);
    line("ORF", "OR", "4", 0, 900);
    line("SL", "LB", "3", 1, 100);  // slashed: not listed
    computation::PhicDistributionWork d(db(), "1001");
    const data::RecordSet all = d.items("", "1");
    EXPECT_EQ(all.fieldCount(), 9);
    // AMX comes before PAR though it was inserted after it: the list goes by position and then
    // alphabetically, not by line number.
    EXPECT_EQ(column(all, 1), (QStringList{"AMX", "PAR", "CBC", "ORF"}));
    EXPECT_EQ(column(all, 8), (QStringList{"DRUGS", "DRUGS", "XLO", "OR"}));
    EXPECT_EQ(column(all, 6), (QStringList{"2", "2", "3", "4"}));
    EXPECT_EQ(all.at(1, 7).toDouble(), 12.5);
    // SL is also in position 3 but is slashed, so CBC stands alone.
    EXPECT_EQ(column(d.items("3", "3"), 1), QStringList{"CBC"});
    // No tbMedActual row yet gives no value, rather than amounts of zero.
    EXPECT_FALSE(d.amounts().has_value());
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                    {"UserID", "E1"},
                                    {"MedDrug", 1000},
                                    {"MedOthers", 250.5},
                                    {"MedOR", 0}});
    const auto amounts = d.amounts();
    ASSERT_TRUE(amounts.has_value());
    EXPECT_EQ(amounts->drugs, ui::Money(1000));
    EXPECT_EQ(amounts->others, ui::Money(250.5));
    computation::PhicOpened opened = d.opened();
    d.save({{lineNo("PAR"), 400}, {lineNo("CBC"), 250.5}}, "E1", opened);
    EXPECT_EQ(db().scalar("SELECT PHICAmount FROM Davrelon.Davre_Compensable WHERE Code = 'CBC' "
                          "AND isCompensable = 0")
                  .toDouble(),
              250.5);
    // The slashed line was not part of the save and keeps its mark of 0.
    EXPECT_EQ(db().scalar("SELECT isDistribute FROM Davrelon.Davre_Compensable WHERE Code = 'SL'")
                  .toInt(),
              0);
    // Both tables are compared, so a failure must not leave new shares beside an old tbMedSOA, or
    // the reverse.
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), {"Davrelon.Davre_Compensable", "Davrelon.tbMedSOA"},
                  [&] {
                      computation::PhicOpened at = opened;
                      // Other shares than those saved above (PAR 400 to 300, AMX 0 to 500), so
                      // that a partial save would show.
                      d.save({{lineNo("PAR"), 300}, {lineNo("AMX"), 500}}, "E1", at);
                  }),
              3);
}

INSTANTIATE_BACKENDS(SlashingAllowancesTest);

TEST(OverMedicationAmounts, AllowedAmountOfAPartOfTheItem) {
    struct AllowedCase {
        const char* q;
        const char* Q;
        const char* A;
        const char* medAmount;
        const char* quantity;
        const char* amount;
    };
    // A typed quantity above 0 and below the whole gives its part of the amount: 2 of 5 from 1000
    // is 400. Rounding comes last, so 2 of 3 from 100 is 66.67 and not twice 33.33. Zero, a
    // negative, a text without a number or more than the whole falls back to the full quantity and
    // to medAmount, as 7 of 5 gives 5 and 400.00.
    const AllowedCase cases[] = {
        {"2", "5", "1000.00", "1000.00", "2", "400.00"}, {"1", "3", "100", "100", "1", "33.33"},
        {"2", "3", "100", "100", "2", "66.67"},          {"0", "5", "1000", "250", "5", "250.00"},
        {"-1", "5", "1000", "1000", "5", "1000.00"},     {"abc", "3", "100", "80.5", "3", "80.50"},
        {"5", "5", "1000", "1000", "5", "1000.00"},      {"7", "5", "1000", "400", "5", "400.00"},
        {"2.5", "10", "3", "3", "2.5", "0.75"},
    };
    for (const AllowedCase& c : cases) {
        const computation::AllowedCells cells =
            computation::allowedAmount(c.q, c.Q, c.A, c.medAmount);
        EXPECT_EQ(cells.quantity, c.quantity) << c.q << "/" << c.Q;
        EXPECT_EQ(cells.amount, c.amount) << c.q << "/" << c.Q;
    }
    // Blanks are dropped even between digits, the leading number is kept, trailing zeros go, and a
    // text with no leading number becomes 0.
    const std::pair<const char*, const char*> plain[] = {
        {"2.50", "2.5"}, {"", "0"}, {"12abc", "12"}, {"abc", "0"}, {" 1 2", "12"}};
    for (const auto& [typed, shown] : plain) {
        EXPECT_EQ(computation::plainNumberText(typed), shown) << typed;
    }
    // Compared as numbers: "2" and "2.00" are the same.
    const computation::AllowedRow loaded{"A", "R", 1, 2, 100, false};
    EXPECT_FALSE(computation::allowedRowChanged(loaded, {"A", "R", 1, 2.00, 100.0, false}));
    // A different amount, quantity or HMO mark is each enough by itself to count as a change.
    EXPECT_TRUE(computation::allowedRowChanged(loaded, {"A", "R", 1, 2, 90, false}));
    EXPECT_TRUE(computation::allowedRowChanged(loaded, {"A", "R", 1, 1, 100, false}));
    EXPECT_TRUE(computation::allowedRowChanged(loaded, {"A", "R", 1, 2, 100, true}));
}

// Items start with an empty share, so a share found afterwards was written by the distribution.
std::vector<computation::PhicItem> phicItemsOf(const QStringList& amounts,
                                               const QString& category = "2") {
    std::vector<computation::PhicItem> items;
    for (const QString& a : amounts) {
        items.push_back({category, a, QString()});
    }
    return items;
}

QStringList phicSharesOf(const std::vector<computation::PhicItem>& items) {
    QStringList out;
    for (const computation::PhicItem& i : items) {
        out << i.share;
    }
    return out;
}

TEST(PhicDistribution, GreedyInGridOrder) {
    struct DistributionCase {
        double total;
        QStringList amounts;
        QStringList shares;
        double left;
    };
    // An item that fits in the remainder keeps its own text as share ("400"), one that does not
    // gets the remainder with two decimals ("100.00"). The rounded share is what is subtracted:
    // 50.555 gives 50.56 and leaves -0.005. "12abc" counts as 12 and "x" as 0, so 988 of 1000 is
    // left.
    const DistributionCase cases[] = {
        {1000, {"400", "500", "300", "50"}, {"400", "500", "100.00", "0.00"}, 0},
        {900, {"400", "500", "300"}, {"400", "500", "0.00"}, 0},  // equal to the remainder
        // a negative item takes nothing and gives nothing back
        {100, {"-50", "120", "40"}, {"0.00", "100.00", "0.00"}, 0},
        {0, {"10"}, {"0.00"}, 0},
        {50.555, {"100"}, {"50.56"}, -0.005},
        {1000, {"12abc", "x"}, {"12abc", "x"}, 988},
    };
    for (const DistributionCase& c : cases) {
        auto items = phicItemsOf(c.amounts);
        // The 7 and 8 belong to categories that have no item here; the 7 is checked below to show
        // that drugs draw on their own amount only.
        computation::PhicAmounts remaining{ui::Money(c.total), ui::Money(7), ui::Money(8)};
        computation::distributePhic(items, remaining);
        EXPECT_EQ(phicSharesOf(items), c.shares) << c.total;
        EXPECT_EQ(remaining.drugs, ui::Money(c.left)) << c.total;
        EXPECT_EQ(remaining.others, ui::Money(7));
    }
    // Another category is passed over; each category keeps its own remainder.
    std::vector<computation::PhicItem> mixed{
        {"2", "60", ""}, {"3", "60", ""}, {"9", "60", "keep"}, {"4", "60", ""}, {"3", "60", ""}};
    // The others' 100 gives 60 to the first item of category 3 and the 40 left to the last. The
    // O.R. item wants 60 and gets the 30 there is, and category 9 keeps the share it had.
    computation::PhicAmounts remaining{ui::Money(100), ui::Money(100), ui::Money(30)};
    computation::distributePhic(mixed, remaining);
    EXPECT_EQ(phicSharesOf(mixed), (QStringList{"60", "60", "keep", "30.00", "40.00"}));
}

TEST(PhicDistribution, SharesSumsAndTheAmountLeftGuard) {
    std::vector<computation::PhicItem> items{
        {"2", "400", "400"}, {"2", "500", "12abc"}, {"2", "300", "abc"}, {"3", "80", "80"}};
    EXPECT_EQ(computation::phicShareValue("1,234.5"), ui::Money(1234.5));
    EXPECT_EQ(computation::phicShareValue(""), ui::Money());
    // The sum takes a text that is not wholly a number as 0, so "12abc" adds nothing to the 400.
    // The saved share below reads the same text by its leading digits, as 12.
    EXPECT_EQ(computation::phicCategoryShares(items, "2"), ui::Money(400));  // no number: 0
    EXPECT_EQ(computation::phicSavedShare("12abc"), 12);
    EXPECT_EQ(computation::phicSavedShare("abc"), 0);
    // The guard of a save: the chosen category ("" for all), whether a share was entered, the
    // amounts, a share changed, and the answer.
    struct GuardCase {
        const char* category;
        bool entered;
        double drugs;
        double others;
        const char* drugShare;  // the third drug item's share
        bool saved;
    };
    const GuardCase cases[] = {
        {"2", true, 400, 80, "abc", true},      // the drugs wholly given out
        {"3", true, 400, 80, "abc", true},      // the others too
        {"3", true, 400, 80.01, "abc", false},  // 0.01 of the others left
        {"2", true, 400, 80, "0.01", false},    // 0.01 given beyond the drugs' amount
        {"2", true, 500, 80, "abc", false},     // 100.00 of the drugs left
        {"2", false, 500, 80, "abc", true},     // no share entered: the rest stays
        {"", true, 500, 80.01, "0.01", true},   // every category chosen: saved as it stands
        {"4", true, 400, 80, "abc", false},     // no O.R. item holds the O.R. amount of 1
    };
    for (const GuardCase& c : cases) {
        // The other drug shares stay at 400 and "12abc", so the drugs add up to 400 with "abc"
        // here and to 400.01 with "0.01".
        items[2].share = c.drugShare;
        const computation::PhicAmounts totals{ui::Money(c.drugs), ui::Money(c.others),
                                              ui::Money(1)};
        EXPECT_EQ(computation::phicSharesMayBeSaved(c.category, c.entered, items, totals), c.saved)
            << c.category << " " << c.entered << " " << c.drugs << " " << c.others;
    }
    items[2].share = "abc";
    // An amount of zero with no item of that category balances, so the save is allowed even after
    // a share was entered.
    EXPECT_TRUE(computation::phicSharesMayBeSaved("4", true, items,
                                                  {ui::Money(400), ui::Money(80), ui::Money()}));
}

TEST(PhicDistribution, PartsThreeAndFourKind) {
    state::SiteProfile plain;
    const state::SiteProfile newborn = state::siteProfileFor("PRUV");
    const state::SiteProfile plainParts = state::siteProfileFor("FEXOR");
    EXPECT_TRUE(newborn.distributionOffersAllCategories);
    EXPECT_FALSE(plain.distributionOffersAllCategories);
    using computation::PhicLayout;
    struct KindCase {
        PhicLayout layout;
        bool allow;
        const state::SiteProfile* site;
        int package;
        bool distributed;
        computation::ReportChoice choice;
    };
    // With allow off the choice is {2, 0} whatever the rest. With it on, package 4 at the newborn
    // site gives {2, 1} and package 3 gives kind 61 even before distributing. The plainParts site
    // differs by layout once distributed: kind 2 in the newer, 61 in the older. The default
    // profile in the newer layout goes from 2 to 61 when distributed.
    const KindCase cases[] = {
        {PhicLayout::Newer, false, &newborn, 4, true, {2, 0}},
        {PhicLayout::Newer, true, &newborn, 4, false, {2, 1}},
        {PhicLayout::Newer, true, &newborn, 3, false, {61, 0}},
        {PhicLayout::Newer, true, &plainParts, 0, true, {2, 0}},
        {PhicLayout::Newer, true, &plain, 0, true, {61, 0}},
        {PhicLayout::Newer, true, &plain, 0, false, {2, 0}},
        {PhicLayout::Newer, false, &plain, 0, true, {2, 0}},
        // The older layout: kind 61 for every site but the newborn package's once distributed.
        {PhicLayout::Older, true, &plainParts, 0, true, {61, 0}},
        {PhicLayout::Older, true, &plainParts, 0, false, {2, 0}},
        {PhicLayout::Older, true, &newborn, 4, true, {2, 1}},
        {PhicLayout::Older, true, &newborn, 3, false, {61, 0}},
        {PhicLayout::Older, false, &plainParts, 0, true, {2, 0}},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(
            computation::phicPart34Report(c.layout, c.allow, *c.site, c.package, c.distributed),
            c.choice)
            << static_cast<int>(c.layout) << c.allow << c.package << c.distributed;
    }
}

}  // namespace
