#include <gtest/gtest.h>

#include "LookupDb.h"

using testing_support::at;

namespace {

// The patient list's procedure: who is discharged in the period, found by name or number,
// with or without payment.
class ListPatientsByDischargesTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        claim("1001", "H1", at(2024, 3, 1, 8), at(2024, 3, 5, 0, 0), "DELA CRUZ", "JUAN", "P",
              "12-345");
        claim("1002", "H2", at(2024, 3, 2, 9), at(2024, 3, 6, 23, 59, 59), "SANTOS", "ANA", "", "");
        claim("1003", "H3", at(2024, 3, 3, 9), at(2024, 3, 7), "", "", "", "");  // no names
        claim("1004", "H4", at(2024, 3, 3, 9), at(2024, 3, 4, 23, 59, 59), "ABAD", "LEA", "", "");
        claim("1005", "H5", at(2024, 3, 3, 9), QVariant(), "ABAD", "NOEL", "", "");  // admitted
        insert("Patient_Data.tbMaster",
               {{"HospNum", "H3"}, {"LastName", "DELOS REYES"}, {"FirstName", "ROSA"}});
        insert("Davrelon.tbMedForm1", {{"IDNum", "1002"}, {"MemberNumber", "77-888"}});
    }
    void claim(const char* id, const char* hospNum, const QDateTime& admitted,
               const QVariant& discharged, const char* last, const char* first, const char* middle,
               const char* member) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"HospNum", hospNum},
                                         {"AdmDate", admitted},
                                         {"DcrDate", discharged},
                                         {"LastName", last},
                                         {"FirstName", first},
                                         {"MiddleName", middle},
                                         {"MemberNumber", member}});
    }
    QStringList ids(const QString& search, const char* from, const char* to, int flag) {
        const data::RecordSet rs =
            db().call("Davrelon..Davre_ListPatients_ByDischarges", {search, from, to, flag});
        QStringList found;
        for (int r = 0; r < rs.recordCount(); ++r) {
            found << rs.at(r, 0).toString();
        }
        return found;
    }
};

TEST_P(ListPatientsByDischargesTest, ThePeriodHoldsBothItsDays) {
    // 1004 left at 23:59:59 the day before, 1002 at 23:59:59 on the last day.
    EXPECT_EQ(ids("", "03/05/2024", "03/06/2024", 1), QStringList({"1001", "1002"}));
    EXPECT_EQ(ids("", "03/04/2024", "03/04/2024", 1), QStringList({"1004"}));
    EXPECT_EQ(ids("", "3/4/2024", "03/07/2024", 1),
              QStringList({"1004", "1001", "1003", "1002"}));          // by name
    EXPECT_EQ(ids("", "03/07/2024", "03/05/2024", 1), QStringList());  // reversed period
}

TEST_P(ListPatientsByDischargesTest, FindsByNameAdmissionOrMemberNumber) {
    const struct {
        const char* search;
        QStringList expected;
    } cases[] = {
        {"DEL", {"1001", "1003"}},    // the claim's names, else the person's
        {"dela cruz, ju", {"1001"}},  // letter case and the comma do not count
        {"DELA CRUZ JUAN P", {"1001"}},
        {"DELOS REYES, ROSA", {"1003"}},
        {"JUAN", {}},                       // the name begins with the last name
        {"100", {"1001", "1003", "1002"}},  // admission numbers
        {"12345", {"1001"}},                // member number without its dash
        {"77-8", {"1002"}},                 // Claim Form 1 member number
        {"SANTOS   ", {"1002"}},            // trailing blanks do not count
        {"%", {}},
        {"' OR ''='", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(c.search, "03/05/2024", "03/07/2024", 1), c.expected) << c.search;
    }
}

TEST_P(ListPatientsByDischargesTest, FlagZeroListsOnlyClaimsWithoutAnyPayment) {
    insert("Davrelon.tbMedPayment", {{"IDNum", "1001"}, {"PaymentOrder", "1"}, {"Amount", 10}});
    insert("Davrelon.tbMedDoctorPayment", {{"IDNum", "1003"}, {"DocCode", "D1"}, {"Amount", 5}});
    EXPECT_EQ(ids("", "03/05/2024", "03/07/2024", 0), QStringList({"1002"}));
    EXPECT_EQ(ids("", "03/05/2024", "03/07/2024", 1), QStringList({"1001", "1003", "1002"}));
    // A doctor's fee paid on the claim's doctor row (the older payment rule) is a payment too;
    // a doctor row without one is none.
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1002"}, {"DocType", "S"}, {"DocCode", "D2"}});
    EXPECT_EQ(ids("", "03/05/2024", "03/07/2024", 0), QStringList({"1002"}));
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "1002"}, {"DocType", "P"}, {"DocCode", "D1"}, {"Payment", 300}});
    EXPECT_EQ(ids("", "03/05/2024", "03/07/2024", 0), QStringList());
}

TEST_P(ListPatientsByDischargesTest, RowsGiveNumberNameAndConfinement) {
    const data::RecordSet rs =
        db().call("Davre_ListPatients_ByDischarges", {"SANTOS", "03/01/2024", "03/31/2024", 1});
    ASSERT_EQ(rs.recordCount(), 1);
    ASSERT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.at(0, 0).toString(), "1002");
    EXPECT_EQ(rs.at(0, 1).toString(), "SANTOS, ANA");
    EXPECT_EQ(rs.at(0, 2).toString(), "03/02/2024 - 03/06/2024");
}

INSTANTIATE_BACKENDS(ListPatientsByDischargesTest);

}  // namespace
