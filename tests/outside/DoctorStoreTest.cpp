/*
 * Checks looking up a doctor by code and choosing one from the picker dialog, on each backend the
 * suite is instantiated for. Both tests read the three doctors that seed() inserts, so changing a
 * row changes the expected names, codes and list order. The look-up test goes through a table of
 * codes against one store, while the picker test scripts its dialogs first and then opens them in
 * the same order.
 */
#include <gtest/gtest.h>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/controls/DoctorPicker.h"
#include "state/Lifetime.h"

using testing_support::chooseRow;
using testing_support::listedCodes;
using testing_support::LookupTest;
using testing_support::ScriptedDialogs;

namespace {

class DoctorStoreTest : public LookupTest {
  protected:
    void seed() override {
        const QStringList columns{"DoctorID",   "LastName", "FirstName",
                                  "MiddleName", "TIN",      "PhilHealthNum"};
        // The stray blanks are deliberate test data: "Santos " and " Juan" must come out as
        // "Santos, Juan Reyes", and the stored code "D002 " must be found and reported as "D002".
        insert("Build_File.tbcoDoctor", columns,
               {"D001", "Santos ", " Juan", "Reyes", "123-456-789", "1100-0012-3456"});
        insert("Build_File.tbcoDoctor", columns, {"D002 ", "Cruz", "Maria", "", "", ""});
        insert("Build_File.tbcoDoctor", columns, {"X10", "O'Neil", "Ann", "B", "9", "8"});
    }
};
LOOKUP_BACKENDS(DoctorStoreTest);

TEST_P(DoctorStoreTest, FindDoctorMakesTheDoctorCurrentAndClearsItForAnUnknownCode) {
    struct Case {
        const char* code;
        bool found;
        const char* doctorCode;
        const char* name;
        const char* tin;
        const char* phic;
    };
    const Case cases[] = {
        {"D001", true, "D001", "Santos, Juan Reyes", "123-456-789", "1100-0012-3456"},
        {"D001   ", true, "D001", "Santos, Juan Reyes", "123-456-789", "1100-0012-3456"},
        {"D002", true, "D002", "Cruz, Maria", "", ""},
        {"X10", true, "X10", "O'Neil, Ann B", "9", "8"},
        // Leading blanks and letter case count; nothing else may be found.
        {" D001", false, "", "", "", ""},
        {"d001", false, "", "", "", ""},
        {"D999", false, "", "", "", ""},
        {"", false, "", "", "", ""},
    };
    outside::DoctorStore& store = state::ensure(outside::components().objDoctorStore);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Without a current doctor, the empty values expected after a failed look-up would prove
        // nothing about clearing.
        ASSERT_TRUE(store.FindDoctor("D001"));  // a doctor is current before each look-up
        // Starts as the opposite of the expected result, so the check passes only if FindDoctor
        // writes the flag on failure as well as on success.
        bool found = !c.found;
        EXPECT_EQ(store.FindDoctor(c.code, &found), c.found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(store.DoctorCode(), c.doctorCode);
        EXPECT_EQ(store.DoctorName(), c.name);
        EXPECT_EQ(store.TinNumber(), c.tin);
        EXPECT_EQ(store.PHICNumber(), c.phic);
    }
}

TEST_P(DoctorStoreTest, PickDoctorFiltersByCodeOrNameAndReturnsTheChosenCode) {
    ScriptedDialogs dialogs;
    dialogs
        .expect("frmDoctorPicker",
                [](QDialog& d) {
                    // Started with a name part: only that doctor; typing narrows afresh.
                    EXPECT_EQ(listedCodes(d), QStringList({"D001"}));
                    return chooseRow(d, "D002", "maria");
                })
        .expect("frmDoctorPicker",
                [](QDialog& d) {
                    // The order follows the last names Cruz, O'Neil, Santos rather than the codes.
                    EXPECT_EQ(listedCodes(d), QStringList({"D002", "X10", "D001"}));
                    return chooseRow(d, "X10", "x1");
                })
        .expect("frmDoctorPicker", [](QDialog& d) {
            EXPECT_EQ(listedCodes(d), QStringList({"D002", "X10", "D001"}));
            return testing_support::cancelList(d);
        });
    outside::DoctorPicker& picker = state::ensure(outside::components().objDoctorPicker);
    QString code = "old";
    EXPECT_EQ(picker.PickDoctor("juan", &code), "D002");
    EXPECT_EQ(code, "D002");
    EXPECT_EQ(picker.PickDoctor(""), "X10");
    // Cancelling returns an empty code and also overwrites the "D002" left in the variable by the
    // first pick.
    EXPECT_EQ(picker.PickDoctor("", &code), "");
    EXPECT_EQ(code, "");
}

}  // namespace
