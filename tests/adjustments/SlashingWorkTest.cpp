/*
 * Puts a small billed claim into the database, lists its charge lines as items and drives
 * SlashingWork over them, on each database engine. The tests follow one path: billed rows are
 * listed, activate copies them into per-user work rows, tag slashes or restores an item, and
 * recompute derives the category amounts and shares. Results are read back by direct SQL as well
 * as through the class, so a wrong stored value cannot hide behind a matching getter. Order
 * matters: the claim must be billed before it is listed, and work rows must exist before they are
 * tagged or recomputed. The last test needs no database and covers the department rules and the
 * totals.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "computation/SlashingWork.h"
#include "data/DbError.h"

namespace {

using computation::SlashingItem;
using computation::SlashingWork;

// A claim's charge lines, its work rows and the recompute chain, on both engines.
class SlashingWorkTest : public testing_support::BackendTest {
  protected:
    // The last character of the id picks the table: "1001" ends in a digit and goes to the daily
    // bill, while an id ending in a letter goes to the out-patient table. The id must not be
    // empty, since its last character is read.
    void bill(const char* id, const char* item, const char* revenue, double qty, double amount,
              const char* location, const char* ref, const char* description = "Item") {
        insert(
            QString(id).back().isDigit() ? "Billing.tbBillDailyBill" : "Billing.tbBillOPDailyOut",
            {{"IDNum", id},
             {"ItemID", item},
             {"RevenueID", revenue},
             {"Quantity", qty},
             {"Amount", amount},
             {"LocationID", location},
             {"RefNum", ref},
             {"Description", description}});
    }
    // Room, two pharmacy drugs, a laboratory test, an O.R. fee and a doctor's fee.
    void claim(const char* id = "1001") {
        // The amounts are line totals, not unit prices: PAR is 10 pieces for 450. The two PH lines
        // add up to 1450, the figure the recompute test starts from. The MD line is there to be
        // left out of the item lists.
        bill(id, "RM", "RA", 2, 3000, "10", "R1", "Private room");
        bill(id, "PAR", "PH", 10, 450, "20", "P1", "Paracetamol 500mg");
        bill(id, "AMX", "PH", 5, 1000, "20", "P2", "Amoxicillin's");
        bill(id, "CBC", "LB", 1, 800, "30", "L1", "CBC");
        bill(id, "OR1", "OR", 1, 5000, "40", "O1", "O.R. fee");
        bill(id, "D1", "MD", 1, 9000, "", "M1", "Doctor");
    }
    // Accepts a procedure name with or without the "Davrelon.." prefix; the tests use both forms.
    std::vector<SlashingItem> list(const QString& proc, const QVariantList& args) {
        return computation::slashingItemsOf(db().call(proc, args));
    }
    // Needs the user as well as the code, because each user who activates a claim has a separate
    // row for the same item. A result of "1" means slashed, despite the column's name.
    QString flagOf(const char* code, const char* user) {
        return db()
            .scalar(
                "SELECT isCompensable FROM Davrelon.Davre_DumpCompensable WHERE Code = ? "
                "AND UserID = ?",
                {code, user})
            .toString();
    }
    // The column name is joined into the SQL because an identifier cannot be a bound parameter, so
    // pass only fixed column names here. The code and user are bound.
    double allowedOf(const char* column, const char* code, const char* user) {
        return db()
            .scalar(QStringLiteral("SELECT ") + column +
                        " FROM Davrelon.Davre_DumpCompensable WHERE Code = ? AND UserID = ?",
                    {code, user})
            .toDouble();
    }
    SlashingItem item(const std::vector<SlashingItem>& items, const char* code) {
        for (const SlashingItem& i : items) {
            if (i.code == QLatin1String(code)) {
                return i;
            }
        }
        // A missing code fails the test by name but does not stop it; the caller goes on with an
        // empty item, so later checks may fail as a consequence.
        ADD_FAILURE() << code;
        return {};
    }
};

// The expected codes are in billing order, and D1 appears in none of them.
TEST_P(SlashingWorkTest, ItemListsByDepartmentPositionAndTag) {
    claim();
    struct ListCase {
        const char* proc;
        QVariantList args;
        QStringList codes;
    };
    // The second argument splits the claim: "2" gives the drugs and "1" gives the rest, so RM, CBC
    // and OR1 against PAR and AMX. A claim with no bills gives an empty list, not an error.
    const ListCase cases[] = {
        {"Davrelon..Davre_GetCompensableNew", {"1001"}, {"RM", "PAR", "AMX", "CBC", "OR1"}},
        {"Davrelon..Davre_GetNewCompensable", {"1001", "1"}, {"RM", "CBC", "OR1"}},
        {"Davrelon..Davre_GetNewCompensable", {"1001", "2"}, {"PAR", "AMX"}},
        {"Davrelon..Davre_GetCompensableNew", {"9999"}, {}},
    };
    for (const ListCase& c : cases) {
        QStringList codes;
        for (const SlashingItem& i : list(c.proc, c.args)) {
            codes << i.code;
        }
        EXPECT_EQ(codes, c.codes) << c.proc;
    }
    const auto items = list("Davre_GetCompensableNew", {"1001"});
    // Positions follow the revenue codes of the billed lines: RA is 1, PH is 2, LB is 3 and OR is
    // 4. The two drugs share position 2.
    const QStringList positions{"1", "2", "2", "3", "4"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].position, positions[static_cast<qsizetype>(i)]);
        EXPECT_EQ(items[i].slashedFlag, "0");
    }
    // Index 1 is PAR. Amounts and quantities are compared as text, so "450" also requires that
    // neither engine adds decimals.
    EXPECT_EQ(items[1].locationId, "20");
    EXPECT_EQ(items[1].refNum, "P1");
    EXPECT_EQ(items[1].amount, "450");
    EXPECT_EQ(items[1].quantity, "10");
    EXPECT_EQ(db().call("Davre_GetCompensableNew", {"1001"}).fieldCount(), 13);
}

TEST_P(SlashingWorkTest, ActivationKeepsStoredRowsAndFilesPharmacyDrugsUnderTheirUser) {
    claim();
    auto items = list("Davre_GetCompensableNew", {"1001"});
    // Both items get a pharmacy user, but only PAR is a drug, so PAR should be filed under PH9 and
    // CBC under E100.
    items[1].pharmacyUser = "PH9";  // a pharmacy drug with its user
    items[3].pharmacyUser = "PH9";  // not a drug: the login user's
    SlashingWork w(db(), "1001");
    // The case and medication types are passed with leading spaces on purpose; the check for "O2"
    // below shows that they are stored trimmed.
    w.activate(items, "E100", " O", " 2");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 5);
    EXPECT_EQ(db().scalar("SELECT UserID FROM Davrelon.Davre_DumpCompensable WHERE Code = 'PAR'")
                  .toString(),
              "PH9");
    EXPECT_EQ(db().scalar("SELECT UserID FROM Davrelon.Davre_DumpCompensable WHERE Code = 'CBC'")
                  .toString(),
              "E100");
    EXPECT_EQ(db().scalar("SELECT Description FROM Davrelon.Davre_DumpCompensable WHERE Code = "
                          "'AMX'")
                  .toString(),
              "Amoxicillin's");  // stored as billed
    EXPECT_EQ(db().scalar("SELECT CaseType || MedType FROM Davrelon.Davre_DumpCompensable WHERE "
                          "Code = 'AMX'")
                  .toString(),
              "O2");
    // A stored row is kept as it is: its tag and allowed amounts stay.
    w.tag(item(items, "AMX"), true, "E100");
    // The items still carry the flag "0" they were listed with, before the tag. If activation
    // rewrote existing rows, AMX would go back to "0" here; a flag of "1" and a count of 5 show
    // that it neither overwrites nor duplicates.
    w.activate(items, "E100", "O", "2");
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpCompensable"), 5);
    EXPECT_EQ(flagOf("AMX", "E100"), "1");
    EXPECT_TRUE(w.hasWorkRows("E100"));
    EXPECT_FALSE(w.hasWorkRows("E200"));
    EXPECT_TRUE(w.hasAnyWorkRows());
    // The stored tag shows in the claim's list and in the work rows' lists.
    EXPECT_EQ(item(list("Davre_GetCompensableNew", {"1001"}), "AMX").slashedFlag, "1");
    // Without a user the list covers the rows of both PH9 and E100; with PH9 it holds PAR alone.
    EXPECT_EQ(list("Davre_GetLoadCompensable", {"1001"}).size(), 5u);
    EXPECT_EQ(list("Davre_GetLoadCompensable", {"1001", "PH9"}).size(), 1u);
    struct SearchCase {
        const char* category;
        std::size_t rows;
    };
    // E100 owns four rows: RM, AMX, CBC and OR1. Category "2" therefore finds one drug, not two,
    // because PAR is filed under PH9, and "5" matches all four rows.
    for (const SearchCase& c :
         {SearchCase{"2", 1}, SearchCase{"3", 1}, SearchCase{"4", 1}, SearchCase{"5", 4}}) {
        EXPECT_EQ(list("Davre_GetSearchCompensable", {"1001", "E100", c.category}).size(), c.rows)
            << c.category;
    }
}

TEST_P(SlashingWorkTest, TaggingChangesEveryUsersRowAndTwiceRestoresTheFullQuantity) {
    claim();
    const auto items = list("Davre_GetCompensableNew", {"1001"});
    SlashingWork w(db(), "1001");
    // Two users activate the same claim so that each item has two rows; a tag made by E100 must
    // then reach E200's row too.
    w.activate(items, "E100", "O", "1");
    w.activate(items, "E200", "O", "1");
    // An over-medication reduction made before is lost by un-slashing.
    db().execute(
        "UPDATE Davrelon.Davre_DumpCompensable SET QtyAllowed = 2, AmountAllowed = 90 "
        "WHERE Code = 'PAR'");
    const SlashingItem par = item(items, "PAR");
    w.tag(par, true, "E100");
    for (const char* user : {"E100", "E200"}) {
        EXPECT_EQ(flagOf("PAR", user), "1");
        EXPECT_DOUBLE_EQ(allowedOf("QtyAllowed", "PAR", user), 0);
        EXPECT_DOUBLE_EQ(allowedOf("AmountAllowed", "PAR", user), 0);
    }
    // Restoring goes back to the billed 10 and 450, not to the reduced 2 and 90 that stood before
    // the tag.
    w.tag(par, false, "E100");
    for (const char* user : {"E100", "E200"}) {
        EXPECT_EQ(flagOf("PAR", user), "0");
        EXPECT_DOUBLE_EQ(allowedOf("QtyAllowed", "PAR", user), 10);
        EXPECT_DOUBLE_EQ(allowedOf("AmountAllowed", "PAR", user), 450);
    }
    // Another item is not touched.
    EXPECT_EQ(flagOf("AMX", "E100"), "0");
}

TEST_P(SlashingWorkTest, RecomputeSpreadsEachCategoryOverItsClaimedItems) {
    claim();
    const auto items = list("Davre_GetCompensableNew", {"1001"});
    SlashingWork w(db(), "1001");
    w.activate(items, "E100", "O", "1");
    // The first recompute creates the computed lines. From then on a tag refreshes the category
    // amounts by itself, which is why the checks after each tag below call no recompute.
    w.recompute("E100");
    EXPECT_DOUBLE_EQ(w.categoryAmount("2"), 1450);
    EXPECT_DOUBLE_EQ(w.categoryAmount("3"), 800);
    EXPECT_EQ(fx().count("Davrelon.Davre_Compensable"), 5);
    EXPECT_TRUE(w.hasComputedRows("E100"));
    w.tag(item(items, "AMX"), true, "E100");
    EXPECT_DOUBLE_EQ(w.categoryAmount("2"), 450);
    // Slashed lines carry 1 in this table as well, so the single match is AMX.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_Compensable WHERE "
                          "isCompensable = 1")
                  .toInt(),
              1);
    w.tag(item(items, "PAR"), true, "E100");
    EXPECT_DOUBLE_EQ(w.categoryAmount("2"), 0);  // every drug slashed
    // Both drugs are restored first, so that the cap of 1000 is spread over the full 1450. The cap
    // row is inserted directly and takes effect at the next recompute.
    w.tag(item(items, "PAR"), false, "E100");
    w.tag(item(items, "AMX"), false, "E100");
    // A computed claim caps the category at its insurer amount; the shares add up to it.
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"UserID", "E100"}, {"MedDrug", 1000}});
    w.recompute("E100");
    EXPECT_DOUBLE_EQ(w.categoryAmount("2"), 1000);
    // Sorting by code puts AMX in row 0 and PAR in row 1, which the two checks below rely on.
    const data::RecordSet shares = db().open(
        "SELECT code, PHICAmount2 FROM Davrelon.Davre_DumpCharges WHERE Position = '2' ORDER BY "
        "code");
    ASSERT_EQ(shares.recordCount(), 2);
    EXPECT_NEAR(shares.at(0, 1).toDouble(), 689.66, 0.001);  // AMX: 1000 x 1000 / 1450
    // PAR gets 1000 x 450 / 1450 = 310.3448, stored as 310.34. The tolerance of 0.001 is tighter
    // than that rounding, so an unrounded share would fail; the two rounded shares still add up to
    // exactly 1000.
    EXPECT_NEAR(shares.at(1, 1).toDouble(), 310.34, 0.001);
}

TEST_P(SlashingWorkTest, EachFailureOfATagLeavesTheWorkAsStored) {
    claim();
    const auto items = list("Davre_GetCompensableNew", {"1001"});
    SlashingWork w(db(), "1001");
    w.activate(items, "E100", "O", "1");
    // Recomputing first fills the computed tables too, so a tag that fails halfway has rows in all
    // three tables to leave unchanged.
    w.recompute("E100");
    const QStringList tables{"Davrelon.Davre_DumpCompensable", "Davrelon.Davre_Compensable",
                             "Davrelon.Davre_DumpCharges"};
    // The lower bound on the returned count keeps the check from passing when hardly any failure
    // was tried.
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables, [&] { w.tag(item(items, "AMX"), true, "E100"); }),
              6);
    // E300 has no work rows yet, so this activation has to write new ones instead of keeping
    // stored ones.
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables, [&] { w.activate(items, "E300", "O", "1"); }),
              5);
    // The first window's tag of the user's row and its compensable lines.
    EXPECT_GE(testing_support::expectEachFailureLeavesTables(
                  db(), tables, [&] { w.tagUsersRow(item(items, "AMX"), true, "E100"); }),
              3);
}

TEST_P(SlashingWorkTest, AnApostropheInAKeyIsBound) {
    // The apostrophes sit in the item, revenue, location and reference as well as the description,
    // and the user has one too, so every text key used by activate and tag is exercised.
    bill("1001", "IT'1", "L'B", 1, 100, "3'0", "R'1", "O'Neil test");
    const auto items = list("Davre_GetCompensableNew", {"1001"});
    ASSERT_EQ(items.size(), 1u);
    SlashingWork w(db(), "1001");
    w.activate(items, "O'BRIEN", "O", "1");
    w.tag(items[0], true, "O'BRIEN");
    EXPECT_EQ(flagOf("IT'1", "O'BRIEN"), "1");
}

// A description reaches the work rows, the computed lines and the lists as it was billed,
// whatever it holds, through both activations (the department windows' and the first
// window's).
TEST_P(SlashingWorkTest, DescriptionsAreStoredAsBilled) {
    const QStringList descriptions{"Lactated Ringer's",
                                   "O'Brien's \"D5W\" 1L",
                                   "Salbutamol & <Ipratropium>",
                                   "Niño's dose",
                                   "''",
                                   "Multiple ' ' apostrophes '"};
    for (int i = 0; i < descriptions.size(); ++i) {
        // The codes D0 to D5 serve as item and reference alike, which lets the last loop find each
        // description's rows from its index.
        const QByteArray code = QByteArray("D") + QByteArray::number(i);
        insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                           {"ItemID", QString::fromLatin1(code)},
                                           {"RevenueID", "PH"},
                                           {"Quantity", 1},
                                           {"Amount", 100 + i},
                                           {"LocationID", "20"},
                                           {"RefNum", QString::fromLatin1(code)},
                                           {"Description", descriptions[i]}});
    }
    const auto items = list("Davre_GetCompensableNew", {"1001"});
    ASSERT_EQ(items.size(), static_cast<std::size_t>(descriptions.size()));
    SlashingWork w(db(), "1001");
    w.activate(items, "E100", "O", "1");
    // The second activation runs under another user, so its rows stand beside those of the first
    // and each path can be checked separately.
    w.activateForUser(items, "E200", "O", "1");
    w.recompute("E100");
    for (int i = 0; i < descriptions.size(); ++i) {
        const QString code = QStringLiteral("D%1").arg(i);
        SCOPED_TRACE(descriptions[i].toStdString());
        for (const char* user : {"E100", "E200"}) {
            EXPECT_EQ(db().scalar("SELECT Description FROM Davrelon.Davre_DumpCompensable WHERE "
                                  "Code = ? AND UserID = ?",
                                  {code, QString::fromLatin1(user)})
                          .toString(),
                      descriptions[i])
                << user;
        }
        EXPECT_EQ(
            db().scalar("SELECT Description FROM Davrelon.Davre_DumpCharges WHERE code = ?", {code})
                .toString(),
            descriptions[i]);
        // Both users have a row for this code and the helper returns the first match, so this
        // checks one of them.
        EXPECT_EQ(item(list("Davre_GetLoadCompensable", {"1001"}), code.toLatin1().constData())
                      .description,
                  descriptions[i]);
    }
}

// Value-parameterised tests run only once they are instantiated; without this line no test of the
// class would run.
INSTANTIATE_BACKENDS(SlashingWorkTest);

TEST(SlashingDepartments, ShowAndSearchByDepartment) {
    SlashingItem pharmacy;
    pharmacy.locationId = "20";
    SlashingItem lab;
    lab.locationId = "30";
    // Location "20" belongs to PHARMA, and BILLING sees what is not at "20". An empty department
    // sees both.
    EXPECT_TRUE(computation::departmentShows("PHARMA", pharmacy));
    EXPECT_FALSE(computation::departmentShows("PHARMA", lab));
    EXPECT_FALSE(computation::departmentShows("BILLING", pharmacy));
    EXPECT_TRUE(computation::departmentShows("BILLING", lab));
    EXPECT_TRUE(computation::departmentShows("", pharmacy));
    struct SearchRule {
        const char* department;
        int position;
        bool allowed;
    };
    // PHARMA and BILLING are opposites here: position 0 is open to the first only, positions 1 and
    // 3 to the second only. An empty department is not restricted.
    const SearchRule rules[] = {{"PHARMA", 0, true},   {"PHARMA", 1, false}, {"PHARMA", 3, false},
                                {"BILLING", 0, false}, {"BILLING", 1, true}, {"BILLING", 3, true},
                                {"", 0, true},         {"", 2, true}};
    for (const SearchRule& r : rules) {
        EXPECT_EQ(computation::departmentMaySearch(r.department, r.position), r.allowed)
            << r.department << r.position;
    }
    std::vector<SlashingItem> items(3);
    items[0].amount = "100";
    items[0].slashedFlag = "1";
    items[1].amount = "50.5";
    items[1].slashedFlag = "0";
    // An amount that is not a number counts as zero and leaves both totals unchanged: 100 slashed
    // and 50.5 not slashed.
    items[2].amount = "abc";
    const computation::SlashingTotals t = computation::slashingTotalsOf(items);
    EXPECT_DOUBLE_EQ(t.nonCompensable, 100);
    EXPECT_DOUBLE_EQ(t.compensable, 50.5);
}

}  // namespace
