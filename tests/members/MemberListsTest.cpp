/*
 * Runs the member and employer lists, the removal of a record and the availment queries against
 * real tables on each database engine. The seeded rows are picked to collide if matching is loose:
 * wildcard characters, apostrophes, shared first letters and an admission before the start date.
 * The helpers flatten a result set into strings, so one comparison checks the rows, their number
 * and their order. Each SetUp lets BackendTest prepare the database before it inserts anything.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"
#include "claims/Availments.h"
#include "claims/MemberDeletion.h"

namespace {

// The lists of the deletion window and its removal, on both engines.
class MemberListsTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip inside the base SetUp only returns from that function. Without this check the
        // inserts would go on with no database to write to.
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedMember",
               {{"MemberNumber", "12-1"}, {"LastName", "Dela Cruz"}, {"FirstName", "Juan"}});
        // Percent and underscore are LIKE wildcards. This number and E_1 show whether typed text
        // is taken literally: as a pattern, E_ would also match EX1.
        insert("Davrelon.tbMedMember",
               {{"MemberNumber", "50%"}, {"LastName", "O'BRIEN"}, {"FirstName", "ÑORA"}});
        insert("Davrelon.tbMedEmployer", {{"EmployerNum", "E_1"}, {"EmployerName", "ACME"}});
        insert("Davrelon.tbMedEmployer", {{"EmployerNum", "EX1"}, {"EmployerName", "ZETA"}});
    }
    // Keeps column 0 in the order the query returns it, so expected lists must be in that order
    // too: E_1 before EX1.
    QStringList numbers(bool members, const QString& text) {
        const data::RecordSet rs = claims::memberDeletion::candidates(db(), members, text);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << rs.at(r, 0).toString();
        }
        return out;
    }
};

TEST_P(MemberListsTest, ListsMatchTheStartOfANumberOrName) {
    struct MemberListCase {
        bool members;
        const char* text;
        QStringList expected;
    };
    // Matching ignores case and looks at the number, last name or first name, from its start: DEL
    // and juan both find 12-1, but RUZ, from the middle of a name, finds nothing. A lone percent
    // sign finds nothing because no number or name begins with it. Empty text lists everyone. The
    // last row shows that a member's number is not found among employers.
    const MemberListCase cases[] = {
        {true, "", {"12-1", "50%"}}, {true, "DEL", {"12-1"}}, {true, "juan", {"12-1"}},
        {true, "o'b", {"50%"}},      {true, "5", {"50%"}},    {true, "%", {}},
        {true, "RUZ", {}},           {false, "E_", {"E_1"}},  {false, "E", {"E_1", "EX1"}},
        {false, "ZE", {"EX1"}},      {false, "12", {}},
    };
    for (const MemberListCase& c : cases) {
        EXPECT_EQ(numbers(c.members, QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    const data::RecordSet rs = claims::memberDeletion::candidates(db(), true, "12");
    EXPECT_EQ(rs.columns(), QStringList({"Member #", "Name of Member"}));
    // The name is shown in the case it was stored in, although the search ignores case.
    EXPECT_EQ(rs.at(0, 1).toString(), "Dela Cruz, Juan");
}

// The survivors are the point here. E_1 read as a pattern would take EX1 as well, and 12 read as a
// prefix would take 12-1.
TEST_P(MemberListsTest, RemovesTheRecordOfTheNumberAsListed) {
    claims::memberDeletion::remove(db(), true, "50%");
    claims::memberDeletion::remove(db(), false, "E_1");
    claims::memberDeletion::remove(db(), true, "12");  // no such number: nothing
    EXPECT_EQ(numbers(true, ""), QStringList({"12-1"}));
    EXPECT_EQ(numbers(false, ""), QStringList({"EX1"}));
}

INSTANTIATE_BACKENDS(MemberListsTest);

}  // namespace

namespace {

// The availment searches and the patient's availments, on both engines.
class AvailmentProceduresTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Patient_Data.tbMaster",
               {{"HospNum", "H1"}, {"LastName", "O'NEIL"}, {"FirstName", "ANA"}});
        insert("Patient_Data.tbMaster",
               {{"HospNum", "H2"}, {"LastName", "ONG"}, {"FirstName", "BEN"}});
        // One id is stored as an admission and the other as an out-patient visit, so a search by
        // admission number has to look in both tables to find 501B.
        insert("Patient_Data.tbPatient", {{"IDNum", "101"}, {"HospNum", "H1"}});
        insert("Patient_Data.tbOutPatient", {{"IDNum", "501B"}, {"HospNum", "H2"}});
        insert("Davrelon.tbMedMember",
               {{"MemberNumber", "11-22"}, {"LastName", "O'NEIL"}, {"FirstName", "ANA"}});
        // This row is the link between member 11-22 and admission 101; the member searches and
        // lists below depend on it.
        insert("Davrelon.tbMedForm1", {{"IDNum", "101"}, {"MemberNumber", "11-22"}});
        // The discharge date is derived from the stay: 1 March 2024 plus 4 days gives 5 March.
        // Admission 99 falls in 2023 so that a start date in 2024 leaves it out.
        for (const auto& [id, adm, days, diagnosis] :
             {std::tuple{"101", testing_support::at(2024, 3, 1, 8), 4, "PNEUMONIA"},
              std::tuple{"99", testing_support::at(2023, 12, 1, 8), 2, "FEVER"}}) {
            insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                             {"HospNum", "H1"},
                                             {"AdmDate", adm},
                                             {"DcrDate", adm.addDays(days)},
                                             {"PatientDays", days},
                                             {"AdmittingDiagnosis", diagnosis}});
        }
        insert("Davrelon.tbMedActual", {{"IDNum", "101"}, {"MedRoomBoard", 1234.5}});
    }
    // Joins the label and the key of each row, so a right name with a wrong number still fails.
    QStringList found(claims::availments::Whose whose, const QString& text, const QString& option) {
        const data::RecordSet rs = claims::availments::search(db(), whose, text, option);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << rs.at(r, 0).toString() + " = " + rs.at(r, 1).toString();
        }
        return out;
    }
};

TEST_P(AvailmentProceduresTest, SearchesByNameAdmissionAndNumber) {
    using claims::availments::Whose;
    struct AvailmentSearchCase {
        Whose whose;
        const char* text;
        const char* option;
        QStringList expected;
    };
    // Option 1 searches by name, 2 by admission and 3 by number. Names match from the start, but a
    // patient's number must be whole: H finds neither H1 nor H2. A member's number may be typed
    // without its hyphen, so 1122 finds 11-22. Member 101 under option 2 is reached through the
    // stored claim form.
    const AvailmentSearchCase cases[] = {
        {Whose::Patient, "o", "1", {"O'NEIL, ANA  (H1) = H1", "ONG, BEN  (H2) = H2"}},
        {Whose::Patient, "o'", "1", {"O'NEIL, ANA  (H1) = H1"}},
        {Whose::Patient, "501B", "2", {"ONG, BEN  (H2) = H2"}},
        {Whose::Patient, "H2", "3", {"ONG, BEN  (H2) = H2"}},
        {Whose::Patient, "H", "3", {}},
        {Whose::Member, "O'N", "1", {"O'NEIL, ANA  (11-22) = 11-22"}},
        {Whose::Member, "101", "2", {"O'NEIL, ANA  (11-22) = 11-22"}},
        {Whose::Member, "1122", "3", {"O'NEIL, ANA  (11-22) = 11-22"}},
        {Whose::Member, "ONG", "1", {}},
    };
    for (const AvailmentSearchCase& c : cases) {
        EXPECT_EQ(found(c.whose, c.text, c.option), c.expected) << c.text;
    }
}

TEST_P(AvailmentProceduresTest, APatientsAvailmentsSinceTheStartDate) {
    using claims::availments::Whose;
    data::RecordSet rs = claims::availments::list(db(), Whose::Patient, "H1", QDate(2024, 1, 1));
    ASSERT_EQ(rs.fieldCount(), 11);
    // Asserted, not just expected, because the cells of row 0 are read next.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toString(), "101");
    EXPECT_EQ(rs.at(0, 2).toString(), "03/01/2024");
    EXPECT_EQ(rs.at(0, 3).toString(), "03/05/2024");
    EXPECT_EQ(rs.at(0, 4).toInt(), 4);
    EXPECT_EQ(rs.at(0, 5).toString(), "PNEUMONIA");
    // The stored 1234.5 comes back as text with two decimals.
    EXPECT_EQ(rs.at(0, 6).toString(), "1234.50");
    // An earlier start date lets in admission 99 of 1 December 2023, which makes two rows.
    rs = claims::availments::list(db(), Whose::Patient, "H1", QDate(2023, 1, 1));
    EXPECT_EQ(rs.recordCount(), 2);
    rs = claims::availments::list(db(), Whose::Member, "11-22", QDate(2024, 1, 1));
    ASSERT_EQ(rs.fieldCount(), 11);
    EXPECT_EQ(rs.recordCount(), 1);
}

INSTANTIATE_BACKENDS(AvailmentProceduresTest);

}  // namespace
