/*
 * Checks that the employer picker searches by number and by name, and what it returns on a choice
 * and on a cancel. The handlers are queued before the picker is opened, one for each of the four
 * PickEmployer calls below, in the same order. Their searches depend on the rows from seed().
 */
#include <gtest/gtest.h>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/controls/EmployerPicker.h"
#include "state/Lifetime.h"

using testing_support::chooseRow;
using testing_support::listedCodes;
using testing_support::LookupTest;
using testing_support::ScriptedDialogs;

namespace {

class EmployerPickerTest : public LookupTest {
  protected:
    void seed() override {
        const QStringList columns{"EmployerNum", "EmployerName", "EmployerAddress"};
        // As a pattern, "a_b" would match both "A_B Trading" and "AXB Foods"; taken literally it
        // matches only this row, with letter case ignored.
        insert("Davrelon.tbMedEmployer", columns, {"E01", "A_B Trading", "Cebu"});
        insert("Davrelon.tbMedEmployer", columns, {"E02", "AXB Foods", "Manila"});
        insert("Davrelon.tbMedEmployer", columns, {"E10", "Zeta 100% Rice", "Iloilo"});
    }
};
LOOKUP_BACKENDS(EmployerPickerTest);

TEST_P(EmployerPickerTest, SearchBoxFindsNumbersAndNamesWithWildcardCharactersTakenLiterally) {
    ScriptedDialogs dialogs;
    dialogs
        .expect("frmEmployerPicker",
                [](QDialog& d) {
                    QStringList all = listedCodes(d);
                    all.sort();  // the order of "A_B" and "AXB" depends on the collation
                    EXPECT_EQ(all, QStringList({"E01", "E02", "E10"}));
                    // "_" and "%" are what the user typed, not patterns.
                    chooseRow(d, "E01", "a_b");
                    EXPECT_EQ(listedCodes(d), QStringList({"E01"}));
                    // The list is read after the choice, so the handler hands back the dialog's
                    // own result.
                    return d.result();
                })
        .expect("frmEmployerPicker",
                [](QDialog& d) {
                    chooseRow(d, "E10", "100%");
                    EXPECT_EQ(listedCodes(d), QStringList({"E10"}));
                    return d.result();
                })
        .expect("frmEmployerPicker",
                [](QDialog& d) {
                    // Searches by number: "e1" occurs in E10 but not in E01 or E02.
                    chooseRow(d, "E10", "e1");
                    EXPECT_EQ(listedCodes(d), QStringList({"E10"}));
                    return d.result();
                })
        .expect("frmEmployerPicker", [](QDialog& d) { return testing_support::cancelList(d); });
    outside::EmployerPicker& picker = state::ensure(outside::components().objEmployerPicker);
    QString number;
    EXPECT_EQ(picker.PickEmployer(&number), "E01");
    EXPECT_EQ(number, "E01");
    EXPECT_EQ(picker.PickEmployer(), "E10");
    EXPECT_EQ(picker.PickEmployer(), "E10");
    // The variable still holds "E01", since the two calls between passed no pointer, so the cancel
    // has to empty it.
    EXPECT_EQ(picker.PickEmployer(&number), "");
    EXPECT_EQ(number, "");
}

}  // namespace
