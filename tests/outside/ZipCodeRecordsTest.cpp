/*
 * Checks zip code lookup by exact code and through the picker dialog, on each backend the fixture
 * is instantiated for. Both tests read the same three seeded rows and reach the object under test
 * through the shared components, created on demand by state::ensure.
 */
#include <gtest/gtest.h>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/ZipCodePicker.h"
#include "state/Lifetime.h"

using testing_support::chooseRow;
using testing_support::listedCodes;
using testing_support::LookupTest;
using testing_support::ScriptedDialogs;

namespace {

class ZipCodeRecordsTest : public LookupTest {
  protected:
    void seed() override {
        const QStringList columns{"ZipCode", "CityName", "Province"};
        insert("Build_File.tbCoZipCode", columns, {"1000", "Manila", "Metro Manila"});
        // The trailing blanks are deliberate: "6000" must still find this row, and the city must
        // come back as "Cebu City".
        insert("Build_File.tbCoZipCode", columns, {"6000 ", "Cebu City ", "Cebu"});
        insert("Build_File.tbCoZipCode", columns, {"1100", "Quezon City", "Metro Manila"});
    }
};
LOOKUP_BACKENDS(ZipCodeRecordsTest);

TEST_P(ZipCodeRecordsTest, FindZipCodeGivesThePlaceTextAndClearsItForAnUnknownCode) {
    struct Case {
        const char* zip;
        bool found;
        const char* place;
        const char* city;
        const char* province;
    };
    const Case cases[] = {
        {"1000", true, "Manila, Metro Manila", "Manila", "Metro Manila"},
        {"6000", true, "Cebu City, Cebu", "Cebu City", "Cebu"},
        {"1100  ", true, "Quezon City, Metro Manila", "Quezon City", "Metro Manila"},
        {"9999", false, "", "", ""},
        {"", false, "", "", ""},
    };
    outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        // A successful lookup first leaves Manila in the object, so a miss such as "9999" passes
        // only if it clears all three texts.
        ASSERT_TRUE(zips.FindZipCode("1000"));
        // Starts as the opposite of the expected result, so a call that never writes the flag
        // fails.
        bool found = !c.found;
        EXPECT_EQ(zips.FindZipCode(c.zip, &found), c.found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(zips.Province(), c.place);
        EXPECT_EQ(zips.CityName(), c.city);
        EXPECT_EQ(zips.ProvinceName(), c.province);
    }
}

TEST_P(ZipCodeRecordsTest, PickZipCodeStartsFilteredByTheTextAndReturnsTheChosenZip) {
    ScriptedDialogs dialogs;
    // The dialogs are scripted in the order of the three PickZipCode calls below.
    dialogs
        .expect("frmZipCodePicker",
                [](QDialog& d) {
                    EXPECT_EQ(listedCodes(d), QStringList({"1000", "1100"}));
                    return chooseRow(d, "1100");
                })
        .expect("frmZipCodePicker",
                [](QDialog& d) {
                    // An empty text lists every row, in code order rather than the seeded 1000,
                    // 6000, 1100.
                    EXPECT_EQ(listedCodes(d), QStringList({"1000", "1100", "6000"}));
                    return chooseRow(d, "6000", "cebu");
                })
        .expect("frmZipCodePicker", [](QDialog& d) { return testing_support::cancelList(d); });
    outside::ZipCodePicker& picker = state::ensure(outside::components().objZipCodePicker);
    QString zip;
    EXPECT_EQ(picker.PickZipCode("1", &zip), "1100");
    EXPECT_EQ(zip, "1100");
    EXPECT_EQ(picker.PickZipCode(""), "6000");
    // zip still holds "1100" here, since the call before passed no pointer, so cancelling must
    // overwrite it with an empty text.
    EXPECT_EQ(picker.PickZipCode("6", &zip), "");
    EXPECT_EQ(zip, "");
}

}  // namespace
