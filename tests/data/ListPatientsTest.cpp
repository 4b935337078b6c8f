/*
 * Runs data::ListPatients as parameterised database tests, with the two windows it opens replaced
 * by fakes. The fixture registers the fakes under the window names frmListPatients and
 * frmSearcher; a fake records the arguments it was opened with, counts its showings and returns
 * the answer the test set beforehand. A test therefore sets the answer, calls ShowList or
 * SearchPackage, then checks both the result and the recorded arguments. The last test opens no
 * window: it follows the connection and recordset that live outside the instance and go when it is
 * released.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LookupDb.h"
#include "Scripted.h"
#include "data/RaisedError.h"
#include "data/Shared.h"
#include "data/widgets/ListPatients.h"
#include "ui/Windows.h"

namespace {

// The patient list window as the user would leave it: the arguments it was opened with, and
// the admission number of the row confirmed ("" for Cancel).
struct FakePatientList {
    ui::WindowArgs args;
    QString confirmed;
    int shown = 0;
    bool fail = false;
    // The callback keeps a pointer to this object, so the fake must stay in place for as long as
    // its entry can be called.
    ui::WindowEntry entry() {
        return {[this](const ui::WindowArgs& a) {
                    ++shown;
                    args = a;
                    // Checked after the count and the arguments are recorded, so a showing that
                    // fails still leaves its trace.
                    if (fail) {
                        throw data::DbError("the list could not be filled");
                    }
                    return QVariant(confirmed);
                },
                {}};
    }
};

// The code picker as the user would leave it: a choice (Valid, code, Description) or none.
struct FakeSearcher {
    ui::WindowArgs args;
    // False until a test sets it, so by default the picker answers as if cancelled.
    bool valid = false;
    QString chosenCode;
    QString chosenDescription;
    int shown = 0;
    ui::WindowEntry entry() {
        return {
            [this](const ui::WindowArgs& a) {
                ++shown;
                args = a;
                return QVariant(QVariantMap{
                    {"Valid", valid}, {"code", chosenCode}, {"Description", chosenDescription}});
            },
            {}};
    }
};

class ListPatientsTest : public testing_support::BackendTest {
  protected:
    FakePatientList list_;
    FakeSearcher searcher_;
    ui::Windows::StandIn listWindow_ = ui::Windows::standIn("frmListPatients", list_.entry());
    ui::Windows::StandIn searcherWindow_ = ui::Windows::standIn("frmSearcher", searcher_.entry());
};

TEST_P(ListPatientsTest, ShowListHandsTheTrimmedSearchAndReturnsThePick) {
    data::ListPatients patients;
    list_.confirmed = "1001";
    EXPECT_EQ(patients.ShowList("  DELA CRUZ ", " 1 "), "1001");
    // No form title and no type name: the window keeps its own.
    EXPECT_EQ(list_.args, (ui::WindowArgs{{"Search", "DELA CRUZ"}, {"ListOptions", "1"}}));
    patients.setFormTitle("Payments");
    patients.setTypeName("Adm");
    list_.confirmed = "";
    EXPECT_EQ(patients.ShowList("x", ""), "");  // cancelled
    // An empty ListOptions is still handed over, while Caption and TypeName appear only once they
    // are set.
    EXPECT_EQ(
        list_.args,
        (ui::WindowArgs{
            {"Search", "x"}, {"ListOptions", ""}, {"Caption", "Payments"}, {"TypeName", "Adm"}}));
    EXPECT_EQ(patients.FormTitle(), "Payments");
    EXPECT_EQ(list_.shown, 2);
}

TEST_P(ListPatientsTest, ShowListRaisesAFailureAgainWithItsSource) {
    data::ListPatients patients;
    list_.fail = true;
    // The fake's DbError names no source; the caller must get the same description with ShowList's
    // name added as source.
    try {
        patients.ShowList("x", "");
        FAIL() << "the failure should pass to the caller";
    } catch (const data::RaisedError& e) {
        EXPECT_EQ(e.description(), "the list could not be filled");
        EXPECT_EQ(e.source(), "ListMembers.ShowList");
    }
}

TEST_P(ListPatientsTest, SearchPackageWithOneNoneOrSeveralMatches) {
    // Two codes begin with MAT, one row fits "app" despite its lower case, and none fits ZZZ.
    insert("Patient_Data.tbAdmPackage", {{"code", "MAT1"}, {"Description", "Maternity normal"}});
    insert("Patient_Data.tbAdmPackage", {{"code", "MAT2"}, {"Description", "Maternity CS"}});
    insert("Patient_Data.tbAdmPackage", {{"code", "APP"}, {"Description", "Appendectomy"}});
    testing_support::ScriptedMessages messages;
    data::ListPatients patients;
    EXPECT_TRUE(patients.SearchPackage("app"));
    EXPECT_EQ(patients.code(), "APP");
    EXPECT_EQ(patients.Description(), "Appendectomy");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(searcher_.shown, 0);

    EXPECT_FALSE(patients.SearchPackage("ZZZ"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Invalid Code!");
    EXPECT_EQ(messages.last().style, ui::vbCritical);
    // A failed search keeps the earlier pick, here APP.
    EXPECT_EQ(patients.code(), "APP");

    EXPECT_FALSE(patients.SearchPackage("MAT"));  // the picker closed with Cancel
    EXPECT_EQ(searcher_.shown, 1);
    // The search text travels apart as Criteria; Query still holds its ## mark.
    EXPECT_EQ(searcher_.args,
              (ui::WindowArgs{{"SearchCaption", "Type of Package"},
                              {"Criteria", "MAT"},
                              {"Query", "Patient_Data..sp_Adm_SearchPackage '##'"}}));
    EXPECT_EQ(patients.code(), "APP");
    EXPECT_EQ(messages.count(), 1);

    // Same search as before, so only the picker's answer can explain the new code and description.
    searcher_.valid = true;
    searcher_.chosenCode = "MAT2";
    searcher_.chosenDescription = "Maternity CS";
    EXPECT_TRUE(patients.SearchPackage("MAT"));
    EXPECT_EQ(patients.code(), "MAT2");
    EXPECT_EQ(patients.Description(), "Maternity CS");
}

TEST_P(ListPatientsTest, ReleasingAnInstanceClosesTheSharedConnectionAndRecordset) {
    QTemporaryDir folder;
    {
        data::ListPatients patients;
        EXPECT_TRUE(patients.InitConnection(folder.path()));
        EXPECT_EQ(data::ListPatients::sharedConnection()->State(), 1);
        // Put there by hand so that the release at the end of this scope has a recordset to drop.
        data::shared().recShared3 = std::make_shared<data::RecordSet>();
    }
    EXPECT_EQ(data::ListPatients::sharedConnection(), nullptr);
    EXPECT_EQ(data::shared().recShared3, nullptr);
    { data::ListPatients nothingOpen; }  // releasing with nothing open does nothing
    data::ListPatients patients;
    try {
        // A host that starts with a slash is a socket directory to PostgreSQL; this one does not
        // exist, so opening fails without any network.
        patients.InitConnection("postgresql://nobody@/none?host=/nonexistent");
        FAIL() << "the connection cannot open";
    } catch (const data::RaisedError& e) {
        EXPECT_EQ(e.source(), "ListMembers.InitConnection");
    }
}

INSTANTIATE_BACKENDS(ListPatientsTest);

}  // namespace
