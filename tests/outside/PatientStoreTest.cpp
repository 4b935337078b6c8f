/*
 * Checks how the patient store opens an admission or out-patient visit, how it words an age and
 * which patients its list finds. Opening by number fills the visit along with its patient,
 * address, history, company and doctor, which come from separate seeded tables; a number that is
 * not found empties them all. clsAdmission() and clsOutPatient() are separate records that keep
 * their contents between calls, so one can be open beside the other. The store tests run on SQLite
 * and PostgreSQL, while the age test needs no database.
 */
#include <gtest/gtest.h>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "state/Lifetime.h"

using testing_support::LookupTest;

namespace {

// The value that stands for "no date": a null discharge date is read as this moment, and so is the
// admission date of a record that has been emptied.
const QDateTime kZero(QDate(1899, 12, 30), QTime(0, 0));

class PatientStoreTest : public LookupTest {
  protected:
    void seed() override {
        const QStringList admission{"IDNum",      "HospNum",   "AdmDate",     "DcrDate",
                                    "AccountNum", "Condition", "AttendingDr1"};
        insert("Patient_Data.tbPatient", admission,
               {"1001", "H1", QDateTime(QDate(2020, 3, 15), QTime(8, 30, 5)), QVariant(), "C01",
                "4", "D001"});
        // Most of this row's links lead nowhere: account "0", doctor D404 and the patient's zip
        // code 9999 have no rows, and there is no history. The admission itself must open all the
        // same.
        insert("Patient_Data.tbPatient", admission,
               {"1002", "H2", QDateTime(QDate(2021, 6, 1), QTime(10, 0)),
                QDateTime(QDate(2021, 6, 4), QTime(16, 45)), "0", "1", "D404"});
        insert("Patient_Data.tbPatient", admission,
               {"2003", "H3", QDateTime(QDate(2022, 1, 2), QTime(0, 0)), QVariant(), "", "", ""});
        // The visit belongs to H2, who also has admission 1002, so the same patient is read
        // through both kinds of record and at two different ages.
        insert("Patient_Data.tbOutPatient",
               {"IDNum", "HospNum", "AdmDate", "DcrDate", "AccountNum"},
               {"5001B", "H2", QDateTime(QDate(2023, 2, 3), QTime(9, 0)), QVariant(), "C01"});
        const QStringList master{"HospNum",   "LastName",    "FirstName", "MiddleName", "Sex",
                                 "BirthDate", "HouseStreet", "Barangay",  "ZipCode",    "SSSGSIS"};
        // The last name is stored with a trailing blank, which must be gone both when it is read
        // alone and when it is joined into a full name.
        insert("Patient_Data.tbMaster", master,
               {"H1", "Dela Cruz ", "Maria", "Santos", "F", QDate(1975, 1, 10), "12 Rizal St.",
                "San Roque", "1000", "0312345678"});
        insert("Patient_Data.tbMaster", master,
               {"H2", "Reyes", "Pedro", "", "M", QDate(2021, 5, 22), "", "", "9999", ""});
        // The lower-case first letter tests the order of the list: this name has to stand directly
        // after Dela Cruz and before Reyes, not behind all capitals.
        insert("Patient_Data.tbMaster", master,
               {"H3", "dela Rosa", "Ana", "", "F", QVariant(), "", "", "", ""});
        insert("Patient_Data.tbPatientHistory", {"IDNum", "AdmDiagnosis"}, {"1001", "PNEUMONIA"});
        insert("Patient_Data.tbCompany", {"AccountNum", "CompanyName"}, {"C01", "ACME Corp."});
        insert("Build_File.tbcoDoctor", {"DoctorID", "LastName", "FirstName", "MiddleName"},
               {"D001", "Santos", "Juan", "R"});
        insert("Build_File.tbCoZipCode", {"ZipCode", "CityName", "Province"},
               {"1000", "Manila", "Metro Manila"});
    }
    outside::PatientStore& store() { return state::ensure(outside::components().objPatientStore); }
};
LOOKUP_BACKENDS(PatientStoreTest);

TEST_P(PatientStoreTest, OpenAdmissionReadsTheAdmissionAndItsPatient) {
    outside::PatientVisit& adm = store().clsAdmission();
    // The number is given with a trailing blank and must still be found; IDNumber() then returns
    // it without the blank.
    ASSERT_TRUE(adm.OpenAdmission("1001 "));
    EXPECT_TRUE(adm.Found());
    EXPECT_EQ(adm.IDNumber(), "1001");
    EXPECT_EQ(adm.HospitalNumber(), "H1");
    EXPECT_EQ(adm.AdmissionDate(), QDateTime(QDate(2020, 3, 15), QTime(8, 30, 5)));
    EXPECT_EQ(adm.DischargeDate(), kZero);
    EXPECT_EQ(adm.Condition(), "4");
    EXPECT_EQ(adm.Account(), "C01");
    EXPECT_EQ(adm.AccountCompany(), "ACME Corp.");
    EXPECT_EQ(adm.Patient().LastName(), "Dela Cruz");
    EXPECT_EQ(adm.Patient().FirstName(), "Maria");
    EXPECT_EQ(adm.Patient().MiddleName(), "Santos");
    EXPECT_EQ(adm.Patient().Sex(), "F");
    // The age is taken at admission and not today: born 10 January 1975 and admitted 15 March 2020
    // gives 45, so the expected text does not change as time passes.
    EXPECT_EQ(adm.Patient().Age(), "45");
    EXPECT_EQ(adm.Patient().SSSGSIS(), "0312345678");
    EXPECT_EQ(adm.Patient().Address().HouseStreet(), "12 Rizal St.");
    EXPECT_EQ(adm.Patient().Address().Barangay(), "San Roque");
    EXPECT_EQ(adm.Patient().Address().ZipCode(), "1000");
    // Despite its name, Province() gives city and province together, both found through the zip
    // code.
    EXPECT_EQ(adm.Patient().Address().Province(), "Manila, Metro Manila");
    EXPECT_EQ(adm.History().AdmittingDiagnosis(), "PNEUMONIA");
    EXPECT_EQ(adm.AttendingDoctor1().code(), "D001");
    EXPECT_EQ(adm.AttendingDoctor1().CompleteName(), "Santos, Juan R");
}

TEST_P(PatientStoreTest, AnUnknownNumberEmptiesTheRecordThatWasOpen) {
    outside::PatientVisit& adm = store().clsAdmission();
    ASSERT_TRUE(adm.OpenAdmission("1001"));
    // "5001B" does exist, but as an out-patient visit, so opening it as an admission must fail
    // like an unknown number.
    for (const char* number : {"9999", "", "5001B"}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(adm.OpenAdmission(number));
        EXPECT_FALSE(adm.Found());
        EXPECT_EQ(adm.IDNumber(), "");
        EXPECT_EQ(adm.HospitalNumber(), "");
        EXPECT_EQ(adm.AdmissionDate(), kZero);
        EXPECT_EQ(adm.Patient().LastName(), "");
        EXPECT_EQ(adm.Patient().Age(), "");
        EXPECT_EQ(adm.AccountCompany(), "");
        EXPECT_EQ(adm.History().AdmittingDiagnosis(), "");
        EXPECT_EQ(adm.AttendingDoctor1().CompleteName(), "");
        // Opens 1001 again so that the next number also meets a filled record; otherwise the later
        // rounds would only see fields that were already empty.
        ASSERT_TRUE(adm.OpenAdmission("1001"));
    }
}

TEST_P(PatientStoreTest, DischargedAdmissionUnknownDoctorAndZipCodeLeaveTheirTextsEmpty) {
    outside::PatientVisit& adm = store().clsAdmission();
    ASSERT_TRUE(adm.OpenAdmission("1002"));
    EXPECT_EQ(adm.DischargeDate(), QDateTime(QDate(2021, 6, 4), QTime(16, 45)));
    EXPECT_EQ(adm.AccountCompany(), "");
    // From birth on 22 May 2021 to admission on 1 June are 10 days, which is less than a month and
    // is therefore given in days.
    EXPECT_EQ(adm.Patient().Age(), "10 D");
    EXPECT_EQ(adm.Patient().Address().Province(), "");
    // The doctor's code comes from the admission row and stays, although no doctor row supplies a
    // name for it.
    EXPECT_EQ(adm.AttendingDoctor1().code(), "D404");
    EXPECT_EQ(adm.AttendingDoctor1().CompleteName(), "");
    EXPECT_EQ(adm.History().AdmittingDiagnosis(), "");
}

TEST_P(PatientStoreTest, OutPatientVisitIsItsOwnRecordBesideTheOpenAdmission) {
    ASSERT_TRUE(store().clsAdmission().OpenAdmission("1001"));
    outside::PatientVisit& visit = store().clsOutPatient();
    // An admission's number is not found among the out-patient visits, so the two kinds of number
    // are not interchangeable.
    EXPECT_FALSE(visit.OpenOutPatient("1001"));
    ASSERT_TRUE(visit.OpenOutPatient("5001B"));
    EXPECT_EQ(visit.IDNumber(), "5001B");
    EXPECT_EQ(visit.HospitalNumber(), "H2");
    EXPECT_EQ(visit.AdmissionDate(), QDateTime(QDate(2023, 2, 3), QTime(9, 0)));
    EXPECT_EQ(visit.AccountCompany(), "ACME Corp.");
    EXPECT_EQ(visit.Patient().LastName(), "Reyes");
    // The same patient was "10 D" at admission 1002. At this visit on 3 February 2023 one birthday
    // has passed, and whole years are written without a unit.
    EXPECT_EQ(visit.Patient().Age(), "1");
    // The admission stays where it was.
    EXPECT_EQ(store().clsAdmission().IDNumber(), "1001");
    EXPECT_EQ(store().clsAdmission().Patient().LastName(), "Dela Cruz");
}

// AgeText is called without a store object or a session, so this is a plain test that runs once
// and not once per backend.
TEST(PatientAge, WholeYearsThenMonthsThenDays) {
    struct Case {
        QDate birth;
        QDate at;
        const char* age;
    };
    // A month or year counts only once its day of the month is reached. From 31 January to 29
    // February 2020 no month is complete, so the age is "29 D"; someone born on 29 February 2000
    // is still "11 M" on 28 February 2001. Months show only below one year and days only below one
    // month. A missing date, or a birth after the given day, gives an empty text.
    const Case cases[] = {
        {QDate(2020, 1, 1), QDate(2020, 1, 11), "10 D"},
        {QDate(2020, 1, 1), QDate(2020, 1, 1), "0 D"},
        {QDate(2020, 1, 31), QDate(2020, 2, 29), "29 D"},
        {QDate(2020, 1, 15), QDate(2020, 6, 20), "5 M"},
        {QDate(2020, 1, 15), QDate(2021, 1, 14), "11 M"},
        {QDate(2020, 1, 15), QDate(2021, 1, 15), "1"},
        {QDate(1975, 3, 16), QDate(2020, 3, 15), "44"},
        {QDate(1975, 3, 15), QDate(2020, 3, 15), "45"},
        {QDate(2000, 2, 29), QDate(2001, 2, 28), "11 M"},
        {QDate(2020, 5, 2), QDate(2020, 5, 1), ""},
        {QDate(), QDate(2020, 5, 1), ""},
        {QDate(2020, 5, 1), QDate(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outside::PatientStore::AgeText(c.birth, c.at), c.age)
            << c.birth.toString(Qt::ISODate).toStdString() << " at "
            << c.at.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(PatientStoreTest, LoadListSearchesLastNameOrNumberAndCanKeepToConfinedPatients) {
    struct Case {
        const char* search;
        int option;
        QStringList numbers;
    };
    // Option 1 keeps only patients without a discharge date, which removes 1002. The order is by
    // name with letter case ignored: Dela Cruz, dela Rosa, Reyes. "santos" finds nobody although
    // it is the middle name of 1001, because only last name and number are searched.
    const Case cases[] = {
        {"", 0, {"1001", "2003", "1002"}},
        {"", 1, {"1001", "2003"}},
        {"DELA", 0, {"1001", "2003"}},
        {"dela r", 0, {"2003"}},
        {"100", 0, {"1001", "1002"}},
        {"100", 1, {"1001"}},
        {"santos", 0, {}},
    };
    for (const Case& c : cases) {
        data::RecordSet list = store().LoadList(c.search, c.option);
        QStringList numbers;
        // Reading by column name follows the current record, so the loop has to move it on until
        // eof.
        for (; !list.eof(); list.moveNext()) {
            numbers.append(list.text("Admission No."));
        }
        EXPECT_EQ(numbers, c.numbers) << c.search << " option " << c.option;
    }
    data::RecordSet list = store().LoadList("1001", 0);
    EXPECT_EQ(list.columns(),
              QStringList({"Admission No.", "Patient Name", "Hospital No.", "Admission Date"}));
    ASSERT_EQ(list.recordCount(), 1);
    // The full name is put together as "Last, First Middle", with the stored blank after "Dela
    // Cruz" removed before the comma.
    EXPECT_EQ(list.text("Patient Name"), "Dela Cruz, Maria Santos");
    EXPECT_EQ(list.text("Hospital No."), "H1");
    // The list gives the date as month/day/year text and drops the admission time of 08:30:05.
    EXPECT_EQ(list.text("Admission Date"), "03/15/2020");
}

}  // namespace
