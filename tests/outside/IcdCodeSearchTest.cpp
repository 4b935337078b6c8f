/*
 * Checks the ICD code lookup against three seeded rows, once on SQLite and once on PostgreSQL. A
 * typed code has to be settled without a window, while an empty one opens a list that scripted
 * handlers drive; in both cases the accepted code is read back through clsICD(). That object keeps
 * its value between calls, so the order of calls within a test matters: what is expected after a
 * refusal or a cancel is the code accepted before it.
 */
#include <gtest/gtest.h>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/controls/IcdCodeSearch.h"
#include "state/Lifetime.h"

using testing_support::chooseRow;
using testing_support::listedCodes;
using testing_support::LookupTest;
using testing_support::ScriptedDialogs;

namespace {

class IcdCodeSearchTest : public LookupTest {
  protected:
    void seed() override {
        const QStringList columns{"Code", "Description", "Status"};
        insert("Build_File.tbIcdDiagMain", columns, {"J18.9", "PNEUMONIA, UNSPECIFIED", "1"});
        insert("Build_File.tbIcdDiagMain", columns, {"A09", "INFECTIOUS DIARRHEA", "1"});
        // Status "0" makes this the row that the check must refuse and the chooser must leave out,
        // although the code exists in the table.
        insert("Build_File.tbIcdDiagMain", columns, {"A00", "CHOLERA (INACTIVE)", "0"});
    }
    outside::IcdCodeSearch& icd() { return state::ensure(outside::components().objIcdCodeSearch); }
};
LOOKUP_BACKENDS(IcdCodeSearchTest);

TEST_P(IcdCodeSearchTest, ACodeIsLookedUpWithoutAWindowAndAFailureKeepsTheLastCode) {
    ScriptedDialogs dialogs;  // any window would fail the test
    struct Case {
        const char* code;
        bool valid;
        const char* held;
    };
    const Case cases[] = {
        {"J18.9", true, "J18.9"}, {"A09  ", true, "A09"},  {"j18.9", true, "J18.9"},
        {" A09", false, "J18.9"}, {"A00", false, "J18.9"}, {"X99.9", false, "J18.9"},
    };
    // J18.9 is accepted anew before each case, so a refusal has a known value to fall back on:
    // after "A00" the held code must still be J18.9. Trailing blanks and letter case do not matter
    // ("A09  " gives A09, "j18.9" gives J18.9), but a leading blank makes the code unknown.
    for (const Case& c : cases) {
        ASSERT_TRUE(icd().ValidateICDCode("J18.9", "Diagnosis", db()));
        EXPECT_EQ(icd().ValidateICDCode(c.code, "Diagnosis", db()), c.valid) << c.code;
        EXPECT_EQ(icd().clsICD().ICDCode(), c.held) << c.code;
    }
    // The loop ends with J18.9 held, so this shows that the description changes together with the
    // code.
    ASSERT_TRUE(icd().ValidateICDCode("A09", "Diagnosis", db()));
    EXPECT_EQ(icd().clsICD().Description(), "INFECTIOUS DIARRHEA");
}

TEST_P(IcdCodeSearchTest, NoCodeOpensTheChooserOfActiveCodes) {
    ScriptedDialogs dialogs;
    dialogs
        .expect("frmIcdCodeSearch",
                [](QDialog& d) {
                    // The rows come in code order although J18.9 was inserted first, and the
                    // inactive A00 is missing.
                    EXPECT_EQ(listedCodes(d), QStringList({"A09", "J18.9"}));
                    // The typed text is matched against the description here. The return value can
                    // be dropped because d.result() still holds it after the list has been read
                    // once more.
                    chooseRow(d, "J18.9", "pneu");
                    EXPECT_EQ(listedCodes(d), QStringList({"J18.9"}));
                    return d.result();
                })
        .expect("frmIcdCodeSearch", [](QDialog& d) { return testing_support::cancelList(d); });
    // SetUp reset the shared state, so no code from an earlier test is held before the first
    // lookup.
    EXPECT_EQ(icd().clsICD().ICDCode(), "");
    EXPECT_TRUE(icd().ValidateICDCode("", "Diagnosis", db()));
    EXPECT_EQ(icd().clsICD().ICDCode(), "J18.9");
    EXPECT_EQ(icd().clsICD().Description(), "PNEUMONIA, UNSPECIFIED");
    // This call meets the second handler, which cancels: the result is false and J18.9 from the
    // first pick stays.
    EXPECT_FALSE(icd().ValidateICDCode("", "Diagnosis", db()));
    EXPECT_EQ(icd().clsICD().ICDCode(), "J18.9");
}

// The code is checked on the session's connection, whatever connection the caller hands.
TEST_P(IcdCodeSearchTest, TheCheckRunsOnTheSessionsConnection) {
    ScriptedDialogs dialogs;
    dialogs.expect("frmIcdCodeSearch", [](QDialog& d) {
        EXPECT_EQ(listedCodes(d), QStringList({"A09", "J18.9"}));
        return chooseRow(d, "A09");
    });
    // seed() filled only the fixture's database, so J18.9 and the list rows can come only from the
    // session's connection, never from this one.
    testing_support::TestDb elsewhere(GetParam());
    ASSERT_TRUE(elsewhere.available());
    EXPECT_TRUE(icd().ValidateICDCode("J18.9", "Diagnosis", elsewhere.db()));
    EXPECT_TRUE(icd().ValidateICDCode("", "Diagnosis", elsewhere.db()));
    EXPECT_EQ(icd().clsICD().ICDCode(), "A09");
}

}  // namespace
