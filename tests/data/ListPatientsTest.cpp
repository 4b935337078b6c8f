#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LookupDb.h"
#include "Scripted.h"
#include "data/ListPatients.h"
#include "data/RaisedError.h"
#include "data/Shared.h"

namespace {

// The patient list window as the user would leave it: the values it was given, and the
// admission number of the row confirmed ("" for Cancel).
struct FakePatientList : data::PatientListWindow {
    QString caption = "List of Patients";
    QString typeName;
    QString search;
    QString options;
    QString confirmed;
    int shown = 0;
    bool fail = false;
    void setCaption(const QString& c) override { caption = c; }
    void setTypeName(const QString& t) override { typeName = t; }
    void setSearch(const QString& s) override { search = s; }
    void setListOptions(const QString& o) override { options = o; }
    void showModal() override {
        ++shown;
        if (fail) {
            throw data::DbError("the list could not be filled");
        }
    }
    QString MemberNumber() const override { return confirmed; }
};

struct FakeSearcher : data::CodeSearcherWindow {
    QString caption;
    QString criteria;
    QString query;
    bool valid = false;
    QString chosenCode;
    QString chosenDescription;
    int shown = 0;
    void setSearchCaption(const QString& c) override { caption = c; }
    void setCriteria(const QString& c) override { criteria = c; }
    void setQuery(const QString& q) override { query = q; }
    void showModal() override { ++shown; }
    bool Valid() const override { return valid; }
    QString code() const override { return chosenCode; }
    QString Description() const override { return chosenDescription; }
};

class ListPatientsTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        data::ListPatients::setPatientListWindow(
            [this]() -> data::PatientListWindow& { return list_; });
        data::ListPatients::setCodeSearcherWindow(
            [this]() -> data::CodeSearcherWindow& { return searcher_; });
    }
    void TearDown() override {
        data::ListPatients::setPatientListWindow({});
        data::ListPatients::setCodeSearcherWindow({});
        BackendTest::TearDown();
    }
    FakePatientList list_;
    FakeSearcher searcher_;
};

TEST_P(ListPatientsTest, ShowListHandsTheTrimmedSearchAndReturnsThePick) {
    data::ListPatients patients;
    list_.confirmed = "1001";
    EXPECT_EQ(patients.ShowList("  DELA CRUZ ", " 1 "), "1001");
    EXPECT_EQ(list_.search, "DELA CRUZ");
    EXPECT_EQ(list_.options, "1");
    EXPECT_EQ(list_.caption, "List of Patients");  // no form title: the window's own
    EXPECT_EQ(list_.typeName, "");
    patients.setFormTitle("Payments");
    patients.setTypeName("Adm");
    list_.confirmed = "";
    EXPECT_EQ(patients.ShowList("x", ""), "");  // cancelled
    EXPECT_EQ(list_.caption, "Payments");
    EXPECT_EQ(list_.typeName, "Adm");
    EXPECT_EQ(patients.FormTitle(), "Payments");
    EXPECT_EQ(list_.shown, 2);
}

TEST_P(ListPatientsTest, ShowListRaisesAFailureAgainWithItsSource) {
    data::ListPatients patients;
    list_.fail = true;
    try {
        patients.ShowList("x", "");
        FAIL() << "the failure should pass to the caller";
    } catch (const data::RaisedError& e) {
        EXPECT_EQ(e.description(), "the list could not be filled");
        EXPECT_EQ(e.source(), "ListMembers.ShowList");
    }
}

TEST_P(ListPatientsTest, SearchPackageWithOneNoneOrSeveralMatches) {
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
    EXPECT_EQ(patients.code(), "APP");

    EXPECT_FALSE(patients.SearchPackage("MAT"));  // the picker closed with Cancel
    EXPECT_EQ(searcher_.shown, 1);
    EXPECT_EQ(searcher_.caption, "Type of Package");
    EXPECT_EQ(searcher_.criteria, "MAT");
    EXPECT_EQ(searcher_.query, "Patient_Data..sp_Adm_SearchPackage '##'");
    EXPECT_EQ(patients.code(), "APP");
    EXPECT_EQ(messages.count(), 1);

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
        data::shared().recShared3 = std::make_shared<data::RecordSet>();
    }
    EXPECT_EQ(data::ListPatients::sharedConnection(), nullptr);
    EXPECT_EQ(data::shared().recShared3, nullptr);
    { data::ListPatients nothingOpen; }  // releasing with nothing open does nothing
    data::ListPatients patients;
    try {
        patients.InitConnection("postgresql://nobody@/none?host=/nonexistent");
        FAIL() << "the connection cannot open";
    } catch (const data::RaisedError& e) {
        EXPECT_EQ(e.source(), "ListMembers.InitConnection");
    }
}

INSTANTIATE_BACKENDS(ListPatientsTest);

}  // namespace
