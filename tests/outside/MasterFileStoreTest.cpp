/*
 * Checks the charge item lists and the classification of their items on SQLite and PostgreSQL.
 * Each list handed out by the store covers its own share of the seeded items, and a search sets
 * every item beside its row in Davrelon.tbMedItemClass, shown as columns of "X" marks.
 * UpdateClassification writes to that same table, so the tests call it and then search again or
 * query the table to see the effect. Row counts taken before and after tell an added class row
 * from a changed one.
 */
#include <gtest/gtest.h>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/MasterFileStore.h"
#include "outside/OutsideError.h"
#include "state/Lifetime.h"

using testing_support::LookupTest;

namespace {

// One result row as its 12 texts.
QStringList rowTexts(const data::RecordSet& rs, int row) {
    QStringList texts;
    for (int column = 0; column < rs.fieldCount(); ++column) {
        texts.append(data::variantText(rs.at(row, column)));
    }
    return texts;
}

QStringList codes(const data::RecordSet& rs) {
    QStringList all;
    for (int row = 0; row < rs.recordCount(); ++row) {
        all.append(data::variantText(rs.at(row, 0)));
    }
    return all;
}

class MasterFileStoreTest : public LookupTest {
  protected:
    void seed() override {
        const QStringList items{"RevenueCode", "ItemCode", "Description", "SectionID"};
        insert("Build_File.tbCoChargeItem", items, {"LB", "LB001", "CBC", "LAB"});
        insert("Build_File.tbCoChargeItem", items, {"LB", "LB002", "URINALYSIS", "LAB"});
        insert("Build_File.tbCoChargeItem", items, {"XR", "XR001", "CHEST PA", "XRAY"});
        // Revenue code and item code are equal here, which makes this the revenue centre's own
        // item: RevenueCenters lists it and none of the LB or XR rows.
        insert("Build_File.tbCoChargeItem", items, {"EA", "EA", "EMERGENCY ROOM FEE", "ER"});
        const QStringList others{"OtherRevenueID", "SectionID", "OtherSectionID", "NM_Compensable",
                                 "Description"};
        insert("Build_File.tbCoOtherRevenue", others, {"OR01", "OR", "", "", "OR USE"});
        // This item gets no class row, so whatever flag its list shows has to come from the "Y"
        // stored here.
        insert("Build_File.tbCoOtherRevenue", others, {"EQ01", "RT", "EQ", "Y", "VENTILATOR"});
        const QStringList classes{"RevenueCode", "ItemCode", "Compensable", "ChargeType",
                                  "Category"};
        // Each of the three values becomes one mark: "M" sets column M, type "1" sets RB and
        // category "D" sets D. In the row below, "N" sets NM, type "4" sets OR and "A" sets A.
        insert("Davrelon.tbMedItemClass", classes, {"LB", "LB001", "M", "1", "D"});
        insert("Davrelon.tbMedItemClass", classes, {"OR", "OR01", "N", "4", "A"});
        // A class row of another centre must not mark a laboratory item of the same code.
        insert("Davrelon.tbMedItemClass", classes, {"XR", "LB002", "M", "3", "B"});
    }
    outside::MasterFileStore& store() {
        return state::ensure(outside::components().objMasterFileStore);
    }
    // Counts the class rows of all revenue codes, so a row written under the wrong code is counted
    // too.
    int classRows() { return db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedItemClass").toInt(); }
};
LOOKUP_BACKENDS(MasterFileStoreTest);

TEST_P(MasterFileStoreTest, SearchGivesTheTwelveColumnsWithTheClassificationMarks) {
    data::RecordSet lab = store().Laboratory().Search("");
    EXPECT_EQ(lab.columns(), QStringList({"Code", "Description", "M", "NM", "RB", "PH", "OT", "OR",
                                          "A", "B", "C", "D"}));
    ASSERT_EQ(codes(lab), QStringList({"LB001", "LB002"}));
    EXPECT_EQ(rowTexts(lab, 0),
              QStringList({"LB001", "CBC", "X", "", "X", "", "", "", "", "", "", "X"}));
    EXPECT_EQ(rowTexts(lab, 1),
              QStringList({"LB002", "URINALYSIS", "", "", "", "", "", "", "", "", "", ""}));

    // The older window's list: NC in place of D, the other revenues' own flag.
    data::RecordSet older = store().Laboratory().SearchItems("cbc");
    // LB001 has category D, but in this list the last column has another meaning, so it must be
    // blank and not carry the category's mark over.
    EXPECT_EQ(older.fieldName(11), "NC");
    ASSERT_EQ(older.recordCount(), 1);
    EXPECT_EQ(rowTexts(older, 0).at(11), "");
    data::RecordSet others = store().Others().SearchItems("");
    // OR01 comes before EQ01, so this list is not in code order.
    ASSERT_EQ(codes(others), QStringList({"OR01", "EQ01"}));
    // Other revenues are classified under their section ("OR").
    EXPECT_EQ(rowTexts(others, 0),
              QStringList({"OR01", "OR USE", "", "X", "", "", "", "X", "X", "", "", ""}));
    EXPECT_EQ(rowTexts(others, 1).at(11), "Y");
}

TEST_P(MasterFileStoreTest, EachListSearchesItsOwnItemsByCodeOrDescriptionContainingTheText) {
    // The list is held as a pointer to a member function, so one table can cover several lists;
    // (store().*c.list)() below calls it on the store of the running test.
    struct Case {
        outside::ItemList& (outside::MasterFileStore::*list)();
        const char* text;
        QStringList found;
    };
    // "rin" finds URINALYSIS, which shows that letter case is ignored and that the match may lie
    // in the middle of the text. "CHEST" finds nothing under Laboratory because that item belongs
    // to XR, and CTScan stays empty because nothing was seeded for it.
    const Case cases[] = {
        {&outside::MasterFileStore::Laboratory, "rin", {"LB002"}},
        {&outside::MasterFileStore::Laboratory, "002", {"LB002"}},
        {&outside::MasterFileStore::Laboratory, "CHEST", {}},
        {&outside::MasterFileStore::Xray, "", {"XR001"}},
        {&outside::MasterFileStore::CTScan, "", {}},
        {&outside::MasterFileStore::RevenueCenters, "", {"EA"}},
        {&outside::MasterFileStore::Others, "vent", {"EQ01"}},
        // The text as typed: a blank is part of it.
        {&outside::MasterFileStore::Xray, "CHEST ", {"XR001"}},
        {&outside::MasterFileStore::Xray, " CHEST", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes((store().*c.list)().Search(c.text)), c.found) << c.text;
    }
}

TEST_P(MasterFileStoreTest, UpdateClassificationCountsTheItemAndSetsTypeOrCategory) {
    outside::ItemList& lab = store().Laboratory();
    struct Step {
        const char* value;
        QStringList marks;  // M, NM, RB, PH, OT, OR, A, B, C, D of LB002
    };
    // The steps run in order on one item and their marks build up. "2" counts the item (M) and
    // sets type PH; "B" adds the category and keeps the type; an empty value changes nothing more;
    // "4" moves the type from PH to OR and keeps category B.
    const Step steps[] = {
        {"2", {"X", "", "", "X", "", "", "", "", "", ""}},
        {"B", {"X", "", "", "X", "", "", "", "X", "", ""}},
        {"", {"X", "", "", "X", "", "", "", "X", "", ""}},
        {"4", {"X", "", "", "", "", "X", "", "X", "", ""}},
    };
    const int before = classRows();
    for (const Step& s : steps) {
        // The item code is given with a trailing blank, which must not lead to a second class row
        // for "LB002 ".
        lab.UpdateClassification("LB002 ", s.value);
        EXPECT_EQ(rowTexts(lab.Search("LB002"), 0).mid(2), s.marks) << "value " << s.value;
    }
    // Four updates add a single row: the first one creates it and the later ones change it. The XR
    // row with the same item code does not stand in for it.
    EXPECT_EQ(classRows(), before + 1);

    // A not-counted other revenue becomes counted under its section, keeping its marks.
    store().Others().UpdateClassification("OR01", "");
    EXPECT_EQ(rowTexts(store().Others().Search("OR01"), 0).mid(2),
              QStringList({"X", "", "", "", "", "X", "X", "", "", ""}));
    // A revenue centre's own item is classified under its own code.
    store().RevenueCenters().UpdateClassification("EA", "3");
    EXPECT_EQ(db().scalar("SELECT ChargeType FROM Davrelon.tbMedItemClass "
                          "WHERE RevenueCode = ? AND ItemCode = ?",
                          {"EA", "EA"})
                  .toString(),
              "3");
    // The two added rows are those of LB002 and EA; OR01 only had its existing row changed.
    EXPECT_EQ(classRows(), before + 2);
}

TEST_P(MasterFileStoreTest, UpdateClassificationRefusesWhatItCannotStoreAndWritesNothing) {
    const int before = classRows();
    EXPECT_THROW(store().Laboratory().UpdateClassification("", "1"), outside::OutsideError);
    // LB002 has no class row under LB yet, so anything written before the value is checked would
    // raise the count compared at the end. "5" lies outside the types and "X" outside the
    // categories.
    EXPECT_THROW(store().Laboratory().UpdateClassification("LB002", "5"), outside::OutsideError);
    EXPECT_THROW(store().Laboratory().UpdateClassification("LB002", "X"), outside::OutsideError);
    // The value is valid here; the refusal comes from the code, which is not among the other
    // revenues.
    EXPECT_THROW(store().Others().UpdateClassification("NOPE", "1"), outside::OutsideError);
    EXPECT_EQ(classRows(), before);
}

}  // namespace
