/*
 * Checks the list of member types, and the letter data and rates of a single type, on SQLite and
 * PostgreSQL. MemberTypes() is addressed by position, and a position has to equal the type's code;
 * the list is read by Connect or on first use. LoadMemberType fills name, addresses and rates
 * together for one type, and these values stay until another load succeeds. The load test is one
 * sequence in which each step relies on the values left by the step before.
 */
#include <gtest/gtest.h>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "state/Lifetime.h"

using testing_support::LookupTest;

namespace {

class MemberTypeCatalogTest : public LookupTest {
  protected:
    void seed() override {
        const QStringList columns{"code", "Name", "Address1", "Address2"};
        // Inserted out of order: the catalogue orders by code.
        insert("Davrelon.tbMedType", columns, {3, "OWWA", "", ""});
        insert("Davrelon.tbMedType", columns, {1, "SSS", "SSS Office", "East Avenue"});
        insert("Davrelon.tbMedType", columns, {2, "GSIS", "GSIS Office", "Pasay City"});
        const QStringList rates{"Category", "Type", "RoomAndBoard", "Drugs", "Others", "ORRate"};
        insert("Davrelon.tbMedRates", rates, {"O", "2", 300, 2700, 1800, 1200});
        insert("Davrelon.tbMedRates", rates, {"I", "2", 400, 4000, 3200, 2500.5});
        insert("Davrelon.tbMedRates", rates, {"D", "2", 800, 0, 0, 9000});
        // Belongs to another type and has values unlike the rest, so a rate read without regard to
        // the type would show up in the results for type 2.
        insert("Davrelon.tbMedRates", rates, {"O", "1", 1, 2, 3, 4});
    }
    outside::MemberTypeCatalog& catalog() {
        return state::ensure(outside::components().objMemberTypeCatalog);
    }
};
LOOKUP_BACKENDS(MemberTypeCatalogTest);

TEST_P(MemberTypeCatalogTest, PositionHoldsItsCodeAndOutsidePositionsAreEmpty) {
    ASSERT_TRUE(catalog().Connect(""));
    const outside::MemberTypeList& types = catalog().MemberTypes();
    ASSERT_EQ(types.Count(), 3);
    const char* names[] = {"SSS", "GSIS", "OWWA"};
    for (int p = 1; p <= types.Count(); ++p) {
        EXPECT_EQ(types.Item(p).Code(), p);
        EXPECT_EQ(types.Item(p).Description(), names[p - 1]);
    }
    // Positions just outside the list (0, -1, and 4 with three types) give an entry with code 0
    // and no name, so a caller need not check the range first.
    for (int p : {0, -1, 4}) {
        EXPECT_EQ(types.Item(p).Code(), 0) << p;
        EXPECT_EQ(types.Item(p).Description(), "") << p;
    }
}

TEST_P(MemberTypeCatalogTest, AMissingCodeLeavesAnEmptyEntryInsteadOfShiftingTheLaterCodes) {
    insert("Davrelon.tbMedType", {"code", "Name"}, {5, "Voluntary"});
    // Read on first use, without Connect.
    const outside::MemberTypeList& types = catalog().MemberTypes();
    // The count follows the highest code, not the number of rows: codes 1, 2, 3 and 5 are four
    // rows but give five positions, with 4 left empty.
    ASSERT_EQ(types.Count(), 5);
    EXPECT_EQ(types.Item(4).Code(), 0);
    EXPECT_EQ(types.Item(4).Description(), "");
    EXPECT_EQ(types.Item(5).Code(), 5);
    EXPECT_EQ(types.Item(5).Description(), "Voluntary");
}

TEST_P(MemberTypeCatalogTest, LoadMemberTypeGivesLetterDataAndRatesOfThatTypeOnly) {
    // Blanks around the code are ignored, so " 2 " loads type 2.
    ASSERT_TRUE(catalog().LoadMemberType(" 2 "));
    EXPECT_EQ(catalog().TypeName(), "GSIS");
    EXPECT_EQ(catalog().Address1(), "GSIS Office");
    EXPECT_EQ(catalog().Address2(), "Pasay City");
    EXPECT_DOUBLE_EQ(catalog().OrdinaryRates().RoomAndBoard(), 300);
    EXPECT_DOUBLE_EQ(catalog().OrdinaryRates().Drugs(), 2700);
    EXPECT_DOUBLE_EQ(catalog().OrdinaryRates().Others(), 1800);
    EXPECT_DOUBLE_EQ(catalog().IntensiveRates().RoomAndBoard(), 400);
    EXPECT_DOUBLE_EQ(catalog().IntensiveRates().Others(), 3200);
    // No catastrophic row: every rate 0.
    EXPECT_DOUBLE_EQ(catalog().CatastrophicRates().RoomAndBoard(), 0);
    EXPECT_DOUBLE_EQ(catalog().CatastrophicRates().Drugs(), 0);
    const outside::ORRateList& or_ = catalog().ORRates();
    // Count gives the rates that were found, three here, although the highest case number in use
    // is 4. It cannot serve as the upper limit of a loop over case numbers.
    EXPECT_EQ(or_.Count(), 3);
    const double expected[] = {0, 1200, 2500.5, 0, 9000, 0};  // case numbers 0 to 5
    for (int n = 0; n <= 5; ++n) {
        EXPECT_DOUBLE_EQ(or_.Item(n).Rate(), expected[n]) << "case number " << n;
    }

    // An unknown or unreadable code keeps what the last load gave.
    for (const char* code : {"9", "", "two"}) {
        EXPECT_FALSE(catalog().LoadMemberType(code)) << code;
        EXPECT_EQ(catalog().TypeName(), "GSIS");
        // Case 4 is checked as well as the name because a load that cleared the rates before
        // finding the type missing would leave the name intact.
        EXPECT_DOUBLE_EQ(catalog().ORRates().Item(4).Rate(), 9000);
    }

    // Another type replaces every value, also with rows it lacks.
    ASSERT_TRUE(catalog().LoadMemberType("3"));
    EXPECT_EQ(catalog().TypeName(), "OWWA");
    EXPECT_EQ(catalog().Address1(), "");
    EXPECT_DOUBLE_EQ(catalog().OrdinaryRates().RoomAndBoard(), 0);
    EXPECT_EQ(catalog().ORRates().Count(), 0);
    EXPECT_DOUBLE_EQ(catalog().ORRates().Item(4).Rate(), 0);
}

}  // namespace
