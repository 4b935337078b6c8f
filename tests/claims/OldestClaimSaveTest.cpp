// The claim of the oldest format through the claim core, on both engines: its doctors grid of
// three rows per number, the age kept as typed, the zero date of doctor rows without one, no
// cardiologists, package, consent or audit rows, and a failure anywhere writing nothing.
#include <gtest/gtest.h>

#include <QStringList>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "claims/ClaimCheck.h"
#include "claims/ClaimLoad.h"
#include "claims/ClaimSave.h"
#include "claims/EntryRules.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"

namespace {

using testing_support::at;

// The tables compared after each forced failure. A table that a save writes but that is not listed
// here could change unnoticed.
const QStringList kOldestWrittenTables = {"Davrelon.tbMedPatient",   "Davrelon.tbMedActual",
                                          "Davrelon.tbMedDiagnosis", "Davrelon.tbMedDoctors",
                                          "Davrelon.tbMedMember",    "Davrelon.tbMedClaim",
                                          "Davrelon.tbMedLogs",      "Patient_Data.tbPatient"};

// A stored claim "801" of 2008 with a physician, a surgeon and an anesthesiologist whose date
// is recorded.
class OldestClaimSaveTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before anything is inserted.
        if (IsSkipped())
            return;
        // D4 and D5 are not on the stored claim; they are there for the save tests to add.
        const char* doctors[][3] = {{"D1", "REYES", "ANA"},
                                    {"D2", "CRUZ", "BEN"},
                                    {"D3", "LIM", "CHO"},
                                    {"D4", "TAN", "DEE"},
                                    {"D5", "GO", "EVA"}};
        for (const auto& d : doctors)
            insert("Build_File.tbcoDoctor",
                   {{"DoctorID", d[0]}, {"LastName", d[1]}, {"FirstName", d[2]}});
        insert("Patient_Data.tbPatient", {{"IDNum", "801"},
                                          {"HospNum", "H8"},
                                          {"AdmDate", at(2008, 3, 1, 9)},
                                          {"DcrDate", at(2008, 3, 5, 10)}});
        // The apostrophe in the last name would break a statement that pastes the name in
        // unescaped.
        insert("Davrelon.tbMedPatient", {{"IDNum", "801"},
                                         {"HospNum", "H8"},
                                         {"AdmDate", at(2008, 3, 1, 9)},
                                         {"DcrDate", at(2008, 3, 5, 10)},
                                         {"MemberType", "1"},
                                         {"LastName", "O'NEIL"},
                                         {"FirstName", "ANA"},
                                         {"AgeText", "40"}});
        insert("Davrelon.tbMedClaim", {{"IDNum", "801"}});
        insert("Davrelon.tbMedActual", {{"IDNum", "801"}, {"CaseType", "O"}});
        // Neither the physician nor the surgeon gets a date; only the anesthesiologist below has
        // one, and in turn no fee.
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "801"}, {"DocType", "P"}, {"DocCode", "D1"}, {"ActualPF", 1000}});
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "801"}, {"DocType", "S"}, {"DocCode", "D2"}, {"ActualPF", 75.5}});
        insert("Davrelon.tbMedDoctors", {{"IDNum", "801"},
                                         {"DocType", "A"},
                                         {"DocCode", "D3"},
                                         {"DatePerformed", QDate(2008, 3, 2)}});
    }

    // Starts from default entry rules, so what the tests see is the defaults with the steps of the
    // era laid over them.
    static claims::EntryRules oldestRules() {
        return claims::withStepsOf({}, claims::rulesOf(claims::Era::Oldest));
    }
    // Reads the database again at each call, which lets a test see what a save really stored.
    claims::ClaimInput loaded() { return claims::loadClaim(db(), "801", oldestRules()); }
    QString value(const QString& sql) { return db().scalar(sql).toString(); }
};

TEST_P(OldestClaimSaveTest, TheRulesOfTheOldestEra) {
    const claims::EntryRules r = oldestRules();
    EXPECT_EQ(r.doctorGrid, claims::DoctorGrid::ThreePerNumber);
    EXPECT_TRUE(r.ageAsTyped);
    EXPECT_FALSE(r.checksDays);
    EXPECT_FALSE(r.checksRequiredEntries);
    EXPECT_FALSE(r.savesCardiologists);
    EXPECT_FALSE(r.hasOnePackage);
    EXPECT_FALSE(r.hasCaseRates);
    EXPECT_FALSE(r.audited);
    // This flag is read from the era's row, not from the entry rules, and sets the oldest era
    // apart from the one after it.
    EXPECT_FALSE(claims::rulesOf(claims::Era::Oldest).claimSaveIsGuarded);
    EXPECT_TRUE(claims::rulesOf(claims::Era::BeforeCaseRates).claimSaveIsGuarded);
    // Blank days refuse nothing in this era.
    claims::ClaimInput in = loaded();
    in.patient.days.clear();
    EXPECT_TRUE(claims::checkClaim(in, r, claims::SavePurpose::Save).isEmpty());
}

// The stored doctors come back on the rows of three per number, the fees as stored.
TEST_P(OldestClaimSaveTest, StoredDoctorsTakeTheRowsOfThreePerNumber) {
    const claims::ClaimInput in = loaded();
    // Row 0 comes before five numbers of three rows each: 1 + 5 * 3 = 16. Within a number the
    // order is physician, surgeon, anesthesiologist, so physician n is on row 3 * (n - 1) + 1,
    // which is row 10 for the fourth.
    ASSERT_EQ(in.doctors.rowCount(), 16);
    EXPECT_EQ(in.doctors.at(1, 1), "D1");
    EXPECT_EQ(in.doctors.at(1, 3), "1000");
    EXPECT_EQ(in.doctors.at(2, 1), "D2");
    EXPECT_EQ(in.doctors.at(2, 3), "75.5");
    EXPECT_EQ(in.doctors.at(3, 1), "D3");
    // Column 7 holds the date as month/day/year; column 1 holds the doctor's code and column 3 the
    // fee.
    EXPECT_EQ(in.doctors.at(3, 7), "03/02/2008");
    EXPECT_EQ(in.doctors.at(3, 3), "") << "a fee of 0 shows nothing";
}

// Saves a mix of new, changed and surplus doctor rows, then checks them in the tables and again
// through a fresh load.
TEST_P(OldestClaimSaveTest, SaveWritesTheRowsOfThreePerNumber) {
    claims::ClaimInput in = loaded();
    // Not a number, so it survives only if the age is stored as text.
    in.patient.age = "3 M";
    in.patient.days = "4";
    // Physician 2 new without a date; the anesthesiologist's date cleared; surgeon 2, physician
    // 3 and 4 (the server's rows 7 and 10), a fifth physician on row 13.
    in.doctors.rows[4] = {"", "D4", "", "500", "300", "200", "VISIT", ""};
    in.doctors.rows[3][7] = "";
    in.doctors.rows[5] = {"", "D5", "", "2000", "", "", "", "03/03/2008"};
    in.doctors.rows[7] = {"", "D2", "", "100", "", "", "", ""};
    in.doctors.rows[10] = {"", "D3", "", "150.50", "", "", "", "03/04/2008"};
    in.doctors.rows[13] = {"", "D4", "", "1", "", "", "", ""};
    outside::ClaimRecord record;
    // The record is loaded before the save, which takes it along with the typed input.
    ASSERT_TRUE(record.Load("801"));
    claims::saveClaim(db(), oldestRules(), in, record);

    EXPECT_EQ(value("SELECT AgeText FROM Davrelon.tbMedPatient WHERE IDNum = '801'"), "3 M");
    const auto doctor = [&](const char* type) {
        return value(QStringLiteral("SELECT DocCode FROM Davrelon.tbMedDoctors WHERE IDNum = "
                                    "'801' AND DocType = '%1'")
                         .arg(QLatin1String(type)));
    };
    EXPECT_EQ(doctor("P2"), "D4");
    EXPECT_EQ(doctor("S2"), "D5");
    EXPECT_EQ(doctor("P3"), "D2");
    EXPECT_EQ(doctor("P4"), "D3");
    EXPECT_EQ(doctor("P5"), "") << "a fifth doctor is not kept";
    // The three stored rows plus P2, S2, P3 and P4. The doctor on row 13 would make it eight.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedDoctors WHERE IDNum = '801'"), "7");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs"), "0");

    const claims::ClaimInput back = loaded();
    EXPECT_EQ(back.patient.age, "3 M");
    EXPECT_EQ(back.doctors.at(4, 7), "12/30/1899") << "a new physician without a date";
    // Clearing the date of a stored row does not erase it, whereas a new row without a date gets
    // the zero date.
    EXPECT_EQ(back.doctors.at(3, 7), "03/02/2008") << "a stored anesthesiologist keeps its date";
    EXPECT_EQ(back.doctors.at(5, 7), "03/03/2008");
    EXPECT_EQ(back.doctors.at(7, 1), "D2");
    EXPECT_EQ(back.doctors.at(7, 7), "12/30/1899");
    // Typed as 150.50: the fee is stored as a number, so the last zero does not come back.
    EXPECT_EQ(back.doctors.at(10, 3), "150.5");
    EXPECT_EQ(back.doctors.at(13, 1), "");
}

// Breaks the save at one statement after another and expects the listed tables unchanged each
// time, for saving and for printing alike.
TEST_P(OldestClaimSaveTest, AFailureAtEachStatementWritesNothing) {
    outside::ClaimRecord opened;
    ASSERT_TRUE(opened.Load("801"));
    claims::ClaimInput in = loaded();
    in.doctors.rows[4] = {"", "D4", "", "500", "300", "200", "VISIT", ""};
    in.doctors.rows[7] = {"", "D2", "", "100", "", "", "", ""};
    for (const claims::SavePurpose purpose :
         {claims::SavePurpose::Save, claims::SavePurpose::Print}) {
        claims::SaveRequest request;
        request.purpose = purpose;
        const int statements =
            testing_support::expectEachFailureLeavesTables(db(), kOldestWrittenTables, [&] {
                // A fresh copy for each run, so that nothing a failed save left in the record
                // reaches the next one.
                outside::ClaimRecord record = opened;
                claims::saveClaim(db(), oldestRules(), in, record, request);
            });
        // Guards the test itself: with too few statements run, the unchanged tables would prove
        // little.
        EXPECT_GE(statements, 8);
    }
}

// TEST_P bodies run only through an instantiation, so without this line none of the tests above
// would be executed.
INSTANTIATE_BACKENDS(OldestClaimSaveTest);

}  // namespace
