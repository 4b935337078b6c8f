/*
 * Checks how a choice made in the frmRvsPicker dialog becomes the store's selected code and
 * points, on each backend the suite is set up for. Scripted handlers answer three openings in
 * order: a choice, a cancel and another choice. One store object from the shared components serves
 * all three, so anything left over from an earlier choice would show in its getters.
 */
#include <gtest/gtest.h>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/controls/RvsStore.h"
#include "state/Lifetime.h"

using testing_support::chooseRow;
using testing_support::listedCodes;
using testing_support::LookupTest;
using testing_support::ScriptedDialogs;

namespace {

class RvsStoreTest : public LookupTest {
  protected:
    void seed() override {
        const QStringList columns{"Node_Key", "Description", "Unit", "NewUnit", "IsCategory"};
        insert("Davrelon.tbMedRVS", columns, {"10000", "INTEGUMENTARY SYSTEM", 0, 0, 1});
        insert("Davrelon.tbMedRVS", columns, {"10060", "INCISION AND DRAINAGE", 20, 30, 0});
        // A null IsCategory counts as not a category, so this row is listed, while the 1 on 10000
        // keeps that one out. Unit and NewUnit differ in the item rows, which shows that the
        // points come from Unit: 12.5 and not 15.
        insert("Davrelon.tbMedRVS", columns, {"10080", "PILONIDAL CYST", 12.5, 15, QVariant()});
    }
};
LOOKUP_BACKENDS(RvsStoreTest);

TEST_P(RvsStoreTest, PickerListsCodesNotCategoriesAndAChoiceSetsCodeAndOldPoints) {
    outside::RvsStore& rvs = state::ensure(outside::components().objRvsStore);
    EXPECT_EQ(rvs.SelectedCode(), "");
    EXPECT_DOUBLE_EQ(rvs.SelectedPoints(), 0);

    ScriptedDialogs dialogs;
    dialogs
        .expect("frmRvsPicker",
                [](QDialog& d) {
                    EXPECT_EQ(listedCodes(d), QStringList({"10060", "10080"}));
                    // The text "cyst" finds PILONIDAL CYST by its description whatever the case of
                    // the letters; "1006" further down finds 10060 by its code.
                    chooseRow(d, "10080", "cyst");
                    EXPECT_EQ(listedCodes(d), QStringList({"10080"}));
                    return d.result();
                })
        .expect("frmRvsPicker", [](QDialog& d) { return testing_support::cancelList(d); })
        .expect("frmRvsPicker", [](QDialog& d) { return chooseRow(d, "10060", "1006"); });
    EXPECT_TRUE(rvs.ShowPicker());
    EXPECT_EQ(rvs.SelectedCode(), "10080");
    EXPECT_DOUBLE_EQ(rvs.SelectedPoints(), 12.5);
    // Closed without a choice: no code, and nothing of the earlier choice to read.
    EXPECT_FALSE(rvs.ShowPicker());
    EXPECT_EQ(rvs.SelectedCode(), "");
    EXPECT_DOUBLE_EQ(rvs.SelectedPoints(), 0);
    EXPECT_TRUE(rvs.ShowPicker());
    EXPECT_EQ(rvs.SelectedCode(), "10060");
    EXPECT_DOUBLE_EQ(rvs.SelectedPoints(), 20);
}

}  // namespace
