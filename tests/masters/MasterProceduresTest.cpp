// The master-file procedures on both engines, called as the windows call them.
#include "MastersFixture.h"
#include "data/Procedures.h"

namespace {

using namespace masters_test;

// Calls the master-file procedures by name with positional arguments and checks either the rows
// they return or the rows they leave in the tables. Each test inserts what it needs through the
// fixture, runs procedures through call(), then reads the returned cells by position or goes back
// to the table with classOf() or value(). Steps within a test build on one another, since later
// calls work on the rows left by earlier ones. The tests are parameterised, so the same
// expectations must hold on both engines.
class MasterProcedures : public MastersTest {
  protected:
    data::RecordSet call(const char* name, const QVariantList& args = {}) {
        return db().call(QString::fromLatin1(name), args);
    }
    // Joins the three stored values with slashes so one comparison covers the whole class: "N/2/"
    // means compensable N, charge type 2 and an empty category. An item with no class row gives
    // "none", which cannot be mistaken for a row of empty values.
    QString classOf(const QString& revenue, const QString& item) {
        const data::RecordSet rs = db().open(
            "SELECT Compensable, ChargeType, Category FROM Davrelon.tbMedItemClass "
            "WHERE RevenueCode = ? AND ItemCode = ?",
            {revenue, item});
        return rs.recordCount() == 0 ? QStringLiteral("none")
                                     : rs.text("Compensable") + "/" + rs.text("ChargeType") + "/" +
                                           rs.text("Category");
    }
};

TEST_P(MasterProcedures, EachNotCountedProcedureClassifiesUnderItsCentre) {
    // The item's own code, its section and its other section all differ, so the last two cases
    // show which one is used: the others procedure files under the section MRD, the revenue
    // centres procedure under the item code MR01 itself.
    insert("Build_File.tbCoOtherRevenue",
           {{"OtherRevenueID", "MR01"}, {"SectionID", "MRD"}, {"OtherSectionID", "MR"}});
    const struct {
        const char* procedure;
        const char* revenue;
    } cases[] = {
        {"DavreUpdate_CTScanNonMed", "CT"},           {"DavreUpdate_DrugsSuppliesNonMed", "INV"},
        {"DavreUpdate_HeartStationNonMed", "HS"},     {"DavreUpdate_LaboratoryNonMed", "LB"},
        {"DavreUpdate_NuclearNOnMed", "NU"},          {"DavreUpdate_PTNonMed", "PT"},
        {"DavreUpdate_RespiratoryNonMed", "PA"},      {"DavreUpdate_XrayNonMed", "XR"},
        {"DavreUpdate_UltrasoundNonMed", "US"},       {"DavreUpdate_OthersNonMed", "MRD"},
        {"DavreUpdate_RevenueCentersNonMed", "MR01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        // The first call finds no class row and must create one; a digit goes to the charge type
        // and the category stays empty.
        call(c.procedure, {"MR01", "2"});
        EXPECT_EQ(classOf(c.revenue, "MR01"), "N/2/");
        // The trailing blank must still reach the same row, and a letter sets the category while
        // leaving the charge type: "N/2/" becomes "N/2/C".
        call(c.procedure, {"MR01 ", "C"});
        EXPECT_EQ(classOf(c.revenue, "MR01"), "N/2/C");
        // An empty choice changes neither value, and a letter outside the accepted ones is refused
        // with an error.
        call(c.procedure, {"MR01", ""});
        EXPECT_EQ(classOf(c.revenue, "MR01"), "N/2/C");
        EXPECT_THROW(call(c.procedure, {"MR01", "Z"}), data::DbError);
    }
    // An other revenue item that does not exist: nothing.
    call("DavreUpdate_OthersNonMed", {"NOPE", "1"});
    // Counts over every revenue code, so a row filed under an unexpected centre would be noticed
    // too.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedItemClass WHERE ItemCode = 'NOPE'").toInt(),
              0);
}

TEST_P(MasterProcedures, TheRvsTreeParentsFirstAndItsSearch) {
    // The child _3 is inserted before its parent _2, so insertion order cannot give the expected
    // result. X is stored without the underscore and with no parent, and must come back as _X
    // under the root _0.
    const char* rows[][4] = {
        {"_3", "_2", "Deep", "1"},     {"_2", "_0", "Top", "1"},
        {"X", "", "Stored bare", "1"}, {"100", "_3", "Code one", "0"},
        {"050", "X", "Code two", "0"},
    };
    for (const auto& r : rows) {
        insert("Davrelon.tbMedRVS", {{"Node_Key", r[0]},
                                     {"Parent_Key", r[1]},
                                     {"Description", r[2]},
                                     {"IsCategory", QString::fromLatin1(r[3]).toInt()}});
    }
    const data::RecordSet categories = call("Med_ListRVSTree", {1});
    QStringList order;
    for (const QVariantList& r : categories.rows()) {
        order << r.at(0).toString() + ">" + r.at(1).toString();
    }
    // A tree filled row by row needs each parent to exist before its children, hence _2 ahead of
    // _3.
    EXPECT_EQ(order, (QStringList{"_0>_2", "_2>_3", "_0>_X"}));
    // With 2 the procedure returns the codes instead of the categories. Column 0 is the parent
    // key, and the bare X gets its underscore here as well, so it matches the category's key.
    const data::RecordSet codes = call("Med_ListRVSTree", {2});
    ASSERT_EQ(codes.recordCount(), 2);
    EXPECT_EQ(codes.at(0, 0).toString(), "_3");
    EXPECT_EQ(codes.at(1, 0).toString(), "_X");
    const data::RecordSet found = call("Davre_ListRVS", {"code"});
    EXPECT_EQ(found.recordCount(), 2);
    EXPECT_EQ(call("Davre_ListRVS", {"bare"}).at(0, 1).toString(), "_X");
    // The percent sign is matched as plain text; as a wildcard it would have found code 100.
    EXPECT_EQ(call("Davre_ListRVS", {"100%"}).recordCount(), 0);
}

TEST_P(MasterProcedures, ListingsOfTheOperatingRoomAndSupplies) {
    insert("Build_File.tbCoOtherRevenue", {{"OtherRevenueID", "OR01"},
                                           {"SectionID", "ORM"},
                                           {"OtherSectionID", "OR"},
                                           {"Description", "Major"}});
    // Same section as OR01 but another subsection, so the operating room listing must leave it
    // out.
    insert("Build_File.tbCoOtherRevenue", {{"OtherRevenueID", "EQ01"},
                                           {"SectionID", "ORM"},
                                           {"OtherSectionID", "EQ"},
                                           {"Description", "Monitor"}});
    insert("Davrelon.tbMedItemClass", {{"RevenueCode", "ORM"},
                                       {"ItemCode", "OR01"},
                                       {"Compensable", "M"},
                                       {"ChargeType", "4"},
                                       {"Category", "D"}});
    const data::RecordSet or_ = call("DavreBuild_OR", {""});
    ASSERT_EQ(or_.recordCount(), 1);
    QStringList cells;
    for (int c = 0; c < 12; ++c) {
        cells << or_.at(0, c).toString();
    }
    // The stored M, 4 and D come back as X marks in columns 2, 7 and 11, with the other mark
    // columns empty.
    EXPECT_EQ(cells, (QStringList{"OR01", "Major", "X", "", "", "", "", "X", "", "", "", "X"}));
    EXPECT_EQ(call("DavreBuild_OR", {"maj"}).recordCount(), 1);
    // The filter matches the start of the description whatever the case: "maj" finds Major, "ajor"
    // does not.
    EXPECT_EQ(call("DavreBuild_OR", {"ajor"}).recordCount(), 0);
    EXPECT_EQ(call("DavreBuild_Supplies", {"'"}).recordCount(), 0);
}

TEST_P(MasterProcedures, SignatoriesKeepOneActive) {
    call("Davre_SignatoryAdd", {" A ", " Chief "});
    call("Davre_SignatoryAdd", {"B", "Head"});
    // Marks the second signatory, then the first; only the first may read "Yes" afterwards, so
    // marking one must clear the other.
    call("Davre_SignatoryUpdate", {"2"});
    call("Davre_SignatoryUpdate", {"1"});
    const data::RecordSet list = call("Davre_SignatoryList");
    ASSERT_EQ(list.recordCount(), 2);
    EXPECT_EQ(list.at(0, 0).toString(), "A");
    EXPECT_EQ(list.at(0, 2).toString(), "Yes");
    EXPECT_EQ(list.at(1, 2).toString(), "");
    // The code comes last here. Once signatory 1 is deleted, the edited signatory 2 moves up to
    // the first row.
    call("Davre_SignatoryEdit", {"C", "Other", "2"});
    call("Davre_SignatoryDelete", {"1"});
    EXPECT_EQ(call("Davre_SignatoryList").at(0, 0).toString(), "C");
    call("Davre_SignatoryUpdate", {"99"});  // no such code: the marks stay
}

INSTANTIATE_BACKENDS(MasterProcedures);

}  // namespace
