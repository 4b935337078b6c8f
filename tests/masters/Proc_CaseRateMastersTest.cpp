// The procedures of the case-rate master windows, on both engines.
#include <gtest/gtest.h>

#include "CaseRateFixture.h"
#include "LookupDb.h"
#include "data/Db.h"

namespace {

using testing_support::at;

// Checks the procedures behind the case-rate windows: the terms of a code, a patient's and the
// other dependents' confinements, and the doctors. SetUp stores one shared set of terms, claims
// and doctors, and the tests only read it, so a row added there can change the expected lists of
// several tests. Many rows exist to be left out, each failing a single condition such as the year,
// the member or being computed. The calls use procedure names both with and without the
// "Davrelon.." prefix, and both forms must work.
class CaseRateMasterProcs : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const auto termRow = [&](const char* code, int n, const char* age, int terms,
                                 const char* hours, int status) {
            insert("Davrelon.tbmed_CaseRateTerms", {{"CRCode", code},
                                                    {"TermNum", n},
                                                    {"Age", age},
                                                    {"Terms", terms},
                                                    {"Hours", hours},
                                                    {"Status", status}});
        };
        // Stored out of number order so that the listing has to sort, and with one inactive term,
        // which is listed all the same.
        termRow("J18.9", 2, "5", 2, "48", 0);
        termRow("J18.9", 1, "60", 1, "72", 1);
        termRow("J18.9", 3, "", 4, "24", 1);
        // Belongs to another code and must not appear among the terms of J18.9.
        termRow("A09", 1, "", 9, "12", 1);
        // Admission is on the 3rd of the month and discharge falls the given number of days later,
        // so the dates agree with PatientDays; 3 + days must stay within the month.
        const auto claim = [&](const char* id, const char* hosp, const char* member, int month,
                               int days, const char* first) {
            insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                             {"HospNum", hosp},
                                             {"MemberNumber", member},
                                             {"AdmDate", at(2024, month, 3)},
                                             {"DcrDate", at(2024, month, 3 + days)},
                                             {"PatientDays", days},
                                             {"FirstICDRVS", first}});
        };
        // H1 is the patient, whose member number is written both with and without dashes. H2 has
        // the same member number under another hospital number, which makes it a dependent's
        // claim, and H3 belongs to a different member.
        claim("100", "H1", "12-345678901-2", 1, 4, "J18.9");
        claim("101", "H1", "123456789012", 3, 2, "A09");
        claim("102", "H1", "12-345678901-2", 5, 3, "");  // the one being computed
        claim("200", "H2", "12-345678901-2", 2, 5, "N39.0");
        claim("300", "H3", "99-999999999-9", 2, 1, "A90");
        // A row in tbMedActual is what makes a claim count as computed, even when it holds no
        // amounts.
        for (const char* computed : {"101", "102", "200", "300"}) {
            insert("Davrelon.tbMedActual", {{"IDNum", computed}});
        }
        insert("Davrelon.tbMedActual", {{"IDNum", "100"},
                                        {"MedRoomBoard", 1200.5},
                                        {"MedDrug", 3000},
                                        {"MedOthers", 400},
                                        {"MedOR", 0}});
        // Not listed: a claim of another year and one not computed.
        insert("Davrelon.tbMedPatient", {{"IDNum", "90"},
                                         {"HospNum", "H1"},
                                         {"MemberNumber", "12-345678901-2"},
                                         {"AdmDate", at(2023, 12, 20)}});
        // Claim 90 is computed, so only its year keeps it out of the list.
        insert("Davrelon.tbMedActual", {{"IDNum", "90"}});
        // Same member and year as claim 200 but with no row in tbMedActual, so it must stay out.
        claim("201", "H2", "12-345678901-2", 4, 2, "");
        const auto doctor = [&](const char* id, const char* last, const QVariant& from,
                                const QVariant& to) {
            testing_support::insertDoctor(db(), id, last, from, to);
        };
        doctor("D100", "Reyes", QDate(2024, 1, 1), QDate(2026, 12, 31));
        doctor("D200", "Ramos", QVariant(), QVariant());
        // The underscore in the code lets the search be tested with a character that is a wildcard
        // in LIKE.
        doctor("X_1", "Cruz", QVariant(), QVariant());
    }
    // Keeps the row order, so comparing the result with a list checks the sorting as well as the
    // contents.
    static QStringList column(const data::RecordSet& rs, const char* name) {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << rs.at(r, QString::fromLatin1(name)).toString();
        }
        return out;
    }
};

TEST_P(CaseRateMasterProcs, TermsOfACodeByNumber) {
    // The blanks around the code must not prevent the match.
    const data::RecordSet rs = db().call("Davrelon..Davre_LoadCaseRateTerms", {" J18.9 ", "ICD"});
    EXPECT_EQ(rs.columns(), QStringList({"No", "Age", "Terms", "Hours", "Status"}));
    EXPECT_EQ(column(rs, "No"), QStringList({"1", "2", "3"}));
    // The listing turns the stored numbers into words: 1 is Above, 2 is Below and 4 is All.
    EXPECT_EQ(column(rs, "Terms"), QStringList({"Above", "Below", "All"}));
    EXPECT_EQ(column(rs, "Status"), QStringList({"Active", "Inactive", "Active"}));
    EXPECT_EQ(db().call("Davre_LoadCaseRateTerms", {"Z99", "RVS"}).recordCount(), 0);

    // Fetching a single term gives the raw values instead: Terms is 2 rather than "Below", and the
    // status is a boolean.
    const data::RecordSet one = db().call("Davre_LoadCaseRateTermInfo", {"J18.9", "ICD", "2"});
    ASSERT_EQ(one.recordCount(), 1);
    EXPECT_EQ(one.at(0, "Age").toString(), "5");
    EXPECT_EQ(one.at(0, "hours").toString(), "48");
    EXPECT_EQ(one.at(0, "Terms").toInt(), 2);
    EXPECT_FALSE(one.at(0, "StatusTerms").toBool());
    EXPECT_EQ(one.at(0, "No").toInt(), 2);
    EXPECT_EQ(db().call("Davre_LoadCaseRateTermInfo", {"J18.9", "ICD", "9"}).recordCount(), 0);
}

TEST_P(CaseRateMasterProcs, ThePatientsAndTheOtherDependentsConfinements) {
    // Claim 102 is the one being computed and is left out of its own list. The other two come
    // newest first, March before January, although their member numbers are written differently.
    const data::RecordSet own =
        db().call("Davrelon..Davre_GetBenefitsListNew", {"H1", "102", "False", "123456789012"});
    EXPECT_EQ(own.columns(), QStringList({"HospNum", "IDNum", "Confinement", "Room", "Drugs",
                                          "Others", "OR", "Days"}));
    EXPECT_EQ(column(own, "IDNum"), QStringList({"101", "100"}));
    // Admitted on January 3 for 4 days, hence January 7.
    EXPECT_EQ(own.at(1, "Confinement").toString(), "01/03/2024-01/07/2024");
    EXPECT_EQ(own.at(1, "Room").toString(), "1,200.50");
    EXPECT_EQ(own.at(1, "Days").toInt(), 4);
    // Claim 101 has a computed row without a drug amount, which is shown as zero and not as an
    // empty cell.
    EXPECT_EQ(own.at(0, "Drugs").toString(), "0.00");

    // Only 200 passes: 201 is not computed, 300 is another member's, and the claims of H1 belong
    // to the patient.
    const data::RecordSet others =
        db().call("Davrelon..Davre_GetOtherBenefitsList", {"123456789012", "H1", 0, "102"});
    EXPECT_EQ(column(others, "IDNum"), QStringList({"200"}));
    // A blank member number must list nothing, not every claim that lacks one.
    EXPECT_EQ(db().call("Davre_GetOtherBenefitsList", {"", "H1", 0, "102"}).recordCount(), 0);
}

TEST_P(CaseRateMasterProcs, DoctorsByCodeOrNameAndOneDoctor) {
    struct Case {
        const char* text;
        const char* column;
        QStringList codes;
    };
    // Empty text lists all the doctors by name: Cruz, Ramos, Reyes. Other text matches the start
    // of the chosen column whatever the case, so "r" leaves out Cruz. "X%" finds nothing because
    // the percent sign is plain text, and "d1" is a code that no name begins with.
    const Case cases[] = {
        {"", "Name", {"X_1", "D200", "D100"}},
        {"", "", {"X_1", "D200", "D100"}},
        {"r", "Name", {"D200", "D100"}},
        {"REY", "Name", {"D100"}},
        {"d1", "Code", {"D100"}},
        {"X_", "Code", {"X_1"}},
        {"X%", "Code", {}},
        {"d1", "Name", {}},
    };
    for (const Case& c : cases) {
        const data::RecordSet rs = db().call("Davrelon..Davre_LoadDoctors", {c.text, c.column});
        EXPECT_EQ(column(rs, "Code"), c.codes) << c.text << "/" << c.column;
    }
    const data::RecordSet all = db().call("Davre_LoadDoctors", {"", "Name"});
    EXPECT_EQ(all.at(2, "DoctorName").toString(), "Reyes, Ana");
    EXPECT_EQ(all.at(2, "Validity").toString(), "01/01/2024 - 12/31/2026");
    EXPECT_EQ(all.at(1, "Validity").toString(), "");

    const data::RecordSet one = db().call("Davrelon..Davre_LoadDoctorsInfo", {"D200"});
    ASSERT_EQ(one.recordCount(), 1);
    EXPECT_EQ(one.at(0, "PHICNum").toString(), "1234-5678-9012");
    // Missing validity dates come back as January 1, 1900 when one doctor is loaded, whereas the
    // list above shows an empty validity.
    EXPECT_EQ(one.at(0, "PHICValidFrom").toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(one.at(0, "PHICValidTo").toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(one.at(0, "DocName").toString(), "Ramos, Ana");
    EXPECT_EQ(one.at(0, "Specialization").toString(), "SURGERY");
    EXPECT_EQ(one.at(0, "code").toString(), "D200");
    EXPECT_EQ(db().call("Davre_LoadDoctorsInfo", {"NONE"}).recordCount(), 0);
}

INSTANTIATE_BACKENDS(CaseRateMasterProcs);

}  // namespace
