/*
 * Exercises SearchListing against two seeded companies on SQLite and PostgreSQL. A text that
 * equals an account number is taken at once, while other texts open the company list already
 * filtered by them. The result is read through CompanyRecord(), which keeps its last company when
 * a search is refused or cancelled, so later expectations build on earlier calls. seed() sets the
 * search mode, initialises the classes and hands over a connection before a test body starts.
 */
#include <gtest/gtest.h>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/controls/LookupSearch.h"
#include "state/Lifetime.h"

using testing_support::chooseRow;
using testing_support::listedCodes;
using testing_support::LookupTest;
using testing_support::ScriptedDialogs;

namespace {

class LookupSearchTest : public LookupTest {
  protected:
    void seed() override {
        insert("Patient_Data.tbCompany", {"AccountNum", "CompanyName"}, {"C01", "ACME Corp."});
        insert("Patient_Data.tbCompany", {"AccountNum", "CompanyName"}, {"C02", "Beta Inc."});
        search().setSearchMode(true);
        search().Initialize_Classes();
        search().setConnection(db());
    }
    outside::LookupSearch& search() { return state::ensure(outside::components().objLookupSearch); }
};
LOOKUP_BACKENDS(LookupSearchTest);

TEST_P(LookupSearchTest, AnExactAccountIsTakenWithoutTheList) {
    ScriptedDialogs dialogs;  // any window would fail the test
    // The trailing blank is ignored, so "C02 " still counts as the exact account C02.
    EXPECT_TRUE(search().SearchListing("C02 ", 3));
    EXPECT_EQ(search().CompanyRecord().AccountNumber(), "C02");
    EXPECT_EQ(search().CompanyRecord().CompanyName(), "Beta Inc.");
    // C01 exists, yet with 1 as the second argument the search gives false, opens no window and
    // leaves C02 in the record.
    EXPECT_FALSE(search().SearchListing("C01", 1));
    EXPECT_EQ(search().CompanyRecord().AccountNumber(), "C02");
}

TEST_P(LookupSearchTest, OtherTextsOpenTheCompanyListFilteredByThem) {
    ScriptedDialogs dialogs;
    dialogs
        .expect("frmCompanySearch",
                [](QDialog& d) {
                    // Nothing has been typed in the dialog yet, so the filter comes from the text
                    // given to SearchListing: "acme" finds "ACME Corp." by name, whatever the
                    // letter case.
                    EXPECT_EQ(listedCodes(d), QStringList({"C01"}));
                    return chooseRow(d, "C01");
                })
        .expect("frmCompanySearch", [](QDialog& d) {
            EXPECT_EQ(listedCodes(d), QStringList({"C01", "C02"}));
            return testing_support::cancelList(d);
        });
    EXPECT_TRUE(search().SearchListing("acme", 3));
    EXPECT_EQ(search().CompanyRecord().AccountNumber(), "C01");
    EXPECT_EQ(search().CompanyRecord().CompanyName(), "ACME Corp.");
    // An empty text opens the unfiltered list with both companies. The handler cancels it, so the
    // result is false and C01 from the first search remains.
    EXPECT_FALSE(search().SearchListing("", 3));
    EXPECT_EQ(search().CompanyRecord().AccountNumber(), "C01");
}

// Whatever connection start-up hands over, the searches run on the session's: a database of
// another location (empty here) is never searched.
TEST_P(LookupSearchTest, TheSearchesRunOnTheSessionsConnection) {
    ScriptedDialogs dialogs;  // any window would fail the test
    testing_support::TestDb elsewhere(GetParam());
    ASSERT_TRUE(elsewhere.available());
    search().setConnection(elsewhere.db());
    EXPECT_TRUE(search().SearchListing("C02", 3));
    EXPECT_EQ(search().CompanyRecord().CompanyName(), "Beta Inc.");
    // The connection can be handed over by reference or by pointer. Both forms are tried, and
    // after each one the companies seeded in the session's database must still be found.
    search().setConnection(&elsewhere.db());
    EXPECT_TRUE(search().SearchListing("C01", 3));
    EXPECT_EQ(search().CompanyRecord().CompanyName(), "ACME Corp.");
}

}  // namespace
