// Load and save of a claim: every value set before a save comes back in a fresh instance,
// a save writes only the claim record's own columns, empty entries are not stored, and new
// direct-filer claims get their own numbers.
#include <functional>

#include "ClaimRecordTestFixture.h"
#include "data/mdlMembers_Dates.h"
#include "data/modTemp_Counts.h"
#include "outside/OutsideError.h"

using claim_testing::ClaimRecordTest;
using claim_testing::money;
using outside::ClaimRecord;
using outside::DoctorRowValues;
using ui::Money;

namespace {

// Proves that a claim survives the trip to the database and back, and that a save leaves alone
// what others stored. The round-trip table pairs a setter with a checker; one instance saves the
// values, and a fresh one loads them, so nothing can pass from memory alone. Other cases read the
// tables directly or plant rows in them, to show which rows and columns a save touches, when it
// refuses and what a failure leaves behind. Claims are loaded before they are changed, because a
// load replaces what the instance holds.
const QDate kNullDate(1900, 1, 1);
// Two different dates can stand for no date. An empty date column reads back as 1900-01-01, while
// 1899-12-30 is day zero of OLE Automation dates. The doctor rows below show that the two are not
// folded into one.
const QDate kZeroDate(1899, 12, 30);

// One trip through the database: set runs on the writing instance before its save, check on
// another instance after its load. The name goes into the failure trace, which is the only way to
// tell the cases apart in a shared loop.
struct RoundTripCase {
    const char* name;
    std::function<void(ClaimRecord&)> set;
    std::function<void(ClaimRecord&)> check;
};

// The position of a case is part of the test: the loop below saves the first case as claim 20131,
// the second as 20132 and so on, and later checks name some of these numbers. Add new cases at the
// end, or adjust those numbers.
const std::vector<RoundTripCase>& roundTripCases() {
    static const std::vector<RoundTripCase> cases{
        {"header texts",
         [](ClaimRecord& c) {
             c.setHospitalNumber("H-100");
             c.setLastName("DELA CRUZ");
             c.setFirstName("JUAN");
             // The apostrophe would end the string early in a statement that pasted the value into
             // its text.
             c.setMiddleName("O'BRIEN");
             c.setRelationship("S");
             c.setCondition("E");
             c.setCaseType("C");
             c.setPTB(true);
             c.setSex("F");
             c.setHouseStreet("12 Rizal St.");
             c.setBarangay("San Roque");
             c.setZipCode("4000");
             c.Diagnoses().setAdmittingDiagnosis("FEVER; R/O DENGUE");
             c.Encoding().Encoder().setEmployeeCode("ENC7");
         },
         [](ClaimRecord& c) {
             EXPECT_EQ(c.HospitalNumber(), "H-100");
             EXPECT_EQ(c.PatientName(), "DELA CRUZ, JUAN O'BRIEN");
             EXPECT_EQ(c.Relationship(), "S");
             EXPECT_EQ(c.Condition(), "E");
             EXPECT_EQ(c.CaseType(), "C");
             EXPECT_TRUE(c.PTB());
             EXPECT_EQ(c.Sex(), "F");
             EXPECT_EQ(c.HouseStreet(), "12 Rizal St.");
             EXPECT_EQ(c.Barangay(), "San Roque");
             EXPECT_EQ(c.ZipCode(), "4000");
             // Only the zip code was set. City and province come from the row that seed() puts
             // into tbCoZipCode.
             EXPECT_EQ(c.Province(), "Calamba, Laguna");
             EXPECT_EQ(c.Diagnoses().AdmittingDiagnosis(), "FEVER; R/O DENGUE");
             EXPECT_EQ(c.Encoding().Encoder().EmployeeCode(), "ENC7");
         }},
        {"admission with seconds, no discharge",
         [](ClaimRecord& c) {
             c.setAdmissionDate(QDateTime(QDate(2013, 3, 4), QTime(23, 59, 58)));
             // The discharge date is passed as text, and 01/01/1900 is the text for not discharged
             // yet.
             c.setDischargeDate("01/01/1900");
         },
         [](ClaimRecord& c) {
             EXPECT_EQ(c.AdmissionDate(), QDateTime(QDate(2013, 3, 4), QTime(23, 59, 58)));
             EXPECT_EQ(c.AdmissionTime(), "23:59:58");
             // The null column comes back as the same padded text that was set, with midnight as
             // its time.
             EXPECT_EQ(c.DischargeDate(), "01/01/1900");
             EXPECT_EQ(c.DischargeTime(), "00:00:00");
         }},
        {"no admission date, discharge set",
         [](ClaimRecord& c) {
             c.setAdmissionDate(QDateTime(kNullDate, QTime(0, 0)));
             c.setDischargeDate("03/09/2013 14:05:09");
         },
         [](ClaimRecord& c) {
             EXPECT_EQ(c.AdmissionDate(), QDateTime(kNullDate, QTime(0, 0)));
             // A real discharge date is reformatted on the way: 03/09/2013 14:05:09 returns
             // without leading zeros and on a 12-hour clock, while DischargeTime keeps the 24-hour
             // form.
             EXPECT_EQ(c.DischargeDate(), "3/9/2013 2:05:09 PM");
             EXPECT_EQ(c.DischargeTime(), "14:05:09");
         }},
        {"age text 45", [](ClaimRecord& c) { c.setAge("45"); },
         [](ClaimRecord& c) { EXPECT_EQ(c.Age(), "45"); }},
        {"age text 0", [](ClaimRecord& c) { c.setAge("0"); },
         [](ClaimRecord& c) { EXPECT_EQ(c.Age(), "0"); }},
        {"age text 3 M", [](ClaimRecord& c) { c.setAge("3 M"); },
         [](ClaimRecord& c) { EXPECT_EQ(c.Age(), "3 M"); }},
        {"member with dashes and employer",
         [](ClaimRecord& c) {
             auto& m = c.Member();
             // The dashes are part of the stored number and must come back unchanged.
             m.setMemberNumber("1234-5678-9012");
             m.setMemberType("2");
             m.setLastName("SANTOS");
             m.setFirstName("MARIA");
             m.setMiddleName("REYES");
             m.setHouseStreet("5 Mabini");
             m.setBarangay("Poblacion");
             m.setZipCode("4000");
             m.setBirthDate(QDate(1960, 2, 29));
             m.Employer().setEmployerNumber("EMP-9");
             m.Employer().setName("ACME CORP");
             m.Employer().setAddress("Makati");
         },
         [](ClaimRecord& c) {
             auto& m = c.Member();
             EXPECT_EQ(m.MemberNumber(), "1234-5678-9012");
             EXPECT_EQ(m.MemberType(), "2");
             EXPECT_EQ(m.MemberName(), "SANTOS, MARIA REYES");
             EXPECT_EQ(m.HouseStreet(), "5 Mabini");
             EXPECT_EQ(m.Barangay(), "Poblacion");
             EXPECT_EQ(m.ZipCode(), "4000");
             // Province() gives city and province joined, while Municipality() and ProvinceName()
             // give the two parts. All three follow from zip code 4000.
             EXPECT_EQ(m.Province(), "Calamba, Laguna");
             EXPECT_EQ(m.Municipality(), "Calamba");
             EXPECT_EQ(m.ProvinceName(), "Laguna");
             EXPECT_EQ(m.BirthDate(), QDate(1960, 2, 29));
             EXPECT_EQ(m.Employer().EmployerNumber(), "EMP-9");
             EXPECT_EQ(m.Employer().Name(), "ACME CORP");
             EXPECT_EQ(m.Employer().Address(), "Makati");
         }},
        {"three diagnoses",
         [](ClaimRecord& c) {
             auto& list = c.Diagnoses().FinalDiagnoses();
             list.Add(1, "DENGUE FEVER", "A90");
             list.Add(2, "PNEUMONIA", "J18.9");
             // A code without a description is enough to keep an entry; only an entry with both
             // blank is dropped by the save.
             list.Add(3, "", "E11");
         },
         [](ClaimRecord& c) {
             const auto& list = c.Diagnoses().FinalDiagnoses();
             ASSERT_EQ(list.Count(), 3);
             EXPECT_EQ(list.Item(1).Description(), "DENGUE FEVER");
             EXPECT_EQ(list.Item(1).ICDCode(), "A90");
             EXPECT_EQ(list.Item(2).Description(), "PNEUMONIA");
             EXPECT_EQ(list.Item(2).ICDCode(), "J18.9");
             EXPECT_EQ(list.Item(3).Description(), "");
             EXPECT_EQ(list.Item(3).ICDCode(), "E11");
             EXPECT_EQ(list.Item(3).DiagID(), 3);
         }},
        {"fifteen distinct entered amounts",
         [](ClaimRecord& c) {
             auto& a = c.Charges().ClaimAmounts();
             int n = 1;
             // Share by share, then category by category, the same order as the column list in the
             // test below. Every amount differs, so two swapped columns cannot go unnoticed.
             for (auto share : {a.Actual, a.Hospital, a.Patient}) {
                 for (auto category : {a.RoomBoard, a.Drugs, a.Others, a.OR, a.Outside}) {
                     // A raw unit is one ten-thousandth: n = 1 gives 10101, which is 1.0101, and n
                     // = 15 gives 151501, which is 15.1501.
                     a.set(share, category, Money::fromRaw(n * 10100 + 1));  // 1.0101, 2.0201..
                     ++n;
                 }
             }
         },
         [](ClaimRecord& c) {
             auto& a = c.Charges().ClaimAmounts();
             EXPECT_EQ(a.ActualRoomBoard(), money("1.0101"));
             EXPECT_EQ(a.ActualDrugs(), money("2.0201"));
             EXPECT_EQ(a.ActualOthers(), money("3.0301"));
             EXPECT_EQ(a.ActualOR(), money("4.0401"));
             EXPECT_EQ(a.ActualOutside(), money("5.0501"));
             EXPECT_EQ(a.HospitalRoomBoard(), money("6.0601"));
             EXPECT_EQ(a.HospitalDrugs(), money("7.0701"));
             EXPECT_EQ(a.HospitalOthers(), money("8.0801"));
             EXPECT_EQ(a.HospitalOR(), money("9.0901"));
             EXPECT_EQ(a.HospitalOutside(), money("10.1001"));
             EXPECT_EQ(a.PatientRoomBoard(), money("11.1101"));
             EXPECT_EQ(a.PatientDrugs(), money("12.1201"));
             EXPECT_EQ(a.PatientOthers(), money("13.1301"));
             EXPECT_EQ(a.PatientOR(), money("14.1401"));
             EXPECT_EQ(a.PatientOutside(), money("15.1501"));
             // With entered amounts present the hospital claim is the sum of the hospital share:
             // 6.0601 + 7.0701 + 8.0801 + 9.0901 + 10.1001 = 40.4005.
             EXPECT_EQ(c.Charges().HospitalClaim().Total(), money("40.4005"));
         }},
        {"doctors with sentinel dates and four-decimal fees",
         [](ClaimRecord& c) {
             auto& d = c.Doctors();
             // The two shares add up to the actual fee, 600.5 + 899.6234 = 1500.1234, so rounding
             // any of them to centavos would show.
             d.Physicians().Add(
                 1, DoctorRowValues{"D01", "REYES, ANA", "CONSULT", kNullDate, money("1500.1234"),
                                    money("600.5"), money("899.6234"), "111-222", "PH-1", "x"});
             // This row carries the other no-date value, which must come back as 1899-12-30 and
             // not as 1900-01-01.
             d.Physicians().Add(2, DoctorRowValues{"D02", "CRUZ, BEN", "", kZeroDate, Money(10),
                                                   Money(), Money(), "", "", ""});
             // 0.0001 is the smallest amount Money can hold; a column with fewer decimals would
             // turn it into zero.
             d.Surgeons().Add(
                 1, DoctorRowValues{"D03", "LIM, CY", "APPENDECTOMY", QDate(2013, 3, 5),
                                    money("0.0001"), Money(), Money(), "333", "PH-3", ""});
             d.Anesthesiologists().Add(
                 1, DoctorRowValues{"D04", "TAN, DEE", "GA", QDate(2013, 3, 5), Money(7), Money(3),
                                    Money(4), "444", "PH-4", ""});
         },
         [](ClaimRecord& c) {
             auto& d = c.Doctors();
             ASSERT_EQ(d.Physicians().Count(), 2);
             const auto& p1 = d.Physicians().Item(1);
             EXPECT_EQ(p1.Code(), "D01");
             EXPECT_EQ(p1.Name(), "REYES, ANA");
             EXPECT_EQ(p1.ServicesPerformed(), "CONSULT");
             EXPECT_EQ(p1.DatePerformed(), kNullDate);
             EXPECT_EQ(p1.ActualPF(), money("1500.1234"));
             EXPECT_EQ(p1.DavrelonPF(), money("600.5"));
             EXPECT_EQ(p1.PatientPF(), money("899.6234"));
             EXPECT_EQ(p1.TinNumber(), "111-222");
             EXPECT_EQ(p1.PHICNumber(), "PH-1");
             EXPECT_EQ(d.Physicians().Item(2).DatePerformed(), kZeroDate);
             ASSERT_EQ(d.Surgeons().Count(), 1);
             EXPECT_EQ(d.Surgeons().Item(1).ListedDatePerformed(), QDate(2013, 3, 5));
             EXPECT_EQ(d.Surgeons().Item(1).ActualPF(), money("0.0001"));
             ASSERT_EQ(d.Anesthesiologists().Count(), 1);
             EXPECT_EQ(d.Anesthesiologists().Item(1).Code(), "D04");
             EXPECT_EQ(d.Anesthesiologists().Item(1).PatientPF(), Money(4));
         }},
    };
    return cases;
}

}  // namespace

class ClaimRecordSaveLoad : public ClaimRecordTest {
  protected:
    // The patient and member round trips set zip code 4000 and expect Calamba, Laguna; without
    // this row those place names could not be resolved.
    void seed() override {
        db().execute(
            "INSERT INTO Build_File.tbCoZipCode (ZipCode, CityName, Province) "
            "VALUES ('4000', 'Calamba', 'Laguna')");
    }
};

TEST_P(ClaimRecordSaveLoad, EveryValueComesBackInAFreshInstance) {
    int n = 0;
    for (const RoundTripCase& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        const QString id = QStringLiteral("2013%1").arg(++n);
        auto writer = fresh();
        // No such claim exists yet, so the load finds nothing and its result is left unchecked. It
        // has to come before c.set, because even a failed load empties the instance.
        writer->Load(id);
        writer->setIdNum(id);
        c.set(*writer);
        writer->Save();

        // A second instance has none of the writer's values in memory, so whatever the check sees
        // was read from the tables.
        auto reader = fresh();
        bool found = false;
        ASSERT_TRUE(reader->Load(id, &found));
        EXPECT_TRUE(found);
        EXPECT_EQ(reader->IdNum(), id);
        c.check(*reader);
    }
    // The age look-up reads the number the age text starts with.
    EXPECT_EQ(modTemp::GetPatientAge("20136"), 3);
    // Claim 20134 is the fourth case, age 45, and 20136 the sixth, age 3 M, which reads as 3
    // because the look-up ignores the unit.
    EXPECT_EQ(modTemp::GetPatientAge("20134"), 45);
    // The no-date values set in the second and third cases are stored as null, not as a date in
    // 1900, so SQL that tests for a missing date works.
    EXPECT_TRUE(value("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = '20132'").isNull());
    EXPECT_TRUE(value("SELECT AdmDate FROM Davrelon.tbMedPatient WHERE IDNum = '20133'").isNull());
    // The entered amounts are in the columns the other subsystems read them from.
    const char* columns[] = {"ActualRoomBoard", "ActualDrug",     "ActualOthers",     "ActualOR",
                             "ActualOutside",   "ClaimRoomBoard", "ClaimDrug",        "ClaimOthers",
                             "ClaimOR",         "ClaimOutside",   "PatientRoomBoard", "PatientDrug",
                             "PatientOthers",   "PatientOR",      "PatientOutside"};
    data::RecordSet amounts = db().open("SELECT * FROM Davrelon.tbMedClaim WHERE IDNum = '20139'");
    ASSERT_EQ(amounts.recordCount(), 1);
    // The index matches n - 1 of the case that set the amounts: i = 5 is ClaimRoomBoard with raw
    // 60601, which is 6.0601.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(Money::fromVariant(amounts.value(columns[i])),
                  Money::fromRaw((i + 1) * 10100 + 1))
            << columns[i];
    }
}

// Header, member and both lists are filled first, so that leftovers would show. If a failed load
// kept them, a save under the asked number would store one patient's details as another's.
TEST_P(ClaimRecordSaveLoad, AFailedLoadLeavesAnEmptyClaimWithTheAskedNumber) {
    claim_->setLastName("STALE");
    claim_->Member().setMemberNumber("999");
    claim_->Diagnoses().FinalDiagnoses().Add(1, "OLD", "X");
    claim_->Doctors().Surgeons().Add(
        1, DoctorRowValues{"D9", "", "", kNullDate, Money(1), Money(), Money(), "", "", ""});
    // Starts as true, so the check below proves that Load wrote false into it.
    bool found = true;
    EXPECT_FALSE(claim_->Load("77777", &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(claim_->IdNum(), "77777");
    EXPECT_EQ(claim_->PatientName(), "");
    EXPECT_EQ(claim_->Member().MemberNumber(), "");
    EXPECT_EQ(claim_->Diagnoses().FinalDiagnoses().Count(), 0);
    EXPECT_EQ(claim_->Doctors().Surgeons().Count(), 0);
    // An empty claim shows its missing dates as 1900-01-01, the discharge as text and the
    // admission as a date.
    EXPECT_EQ(claim_->DischargeDate(), "01/01/1900");
    EXPECT_EQ(claim_->AdmissionDate().date(), kNullDate);
    EXPECT_EQ(claim_->Charges().ClaimAmounts().ActualRoomBoard(), Money());
}

// The patient, diagnosis and doctor rows also carry columns that belong to other subsystems. A
// save that deleted and reinserted these rows, or wrote every column, would lose the filing mark,
// the laterality and the doctor's payment, so existing rows have to be updated in place.
TEST_P(ClaimRecordSaveLoad, SaveKeepsTheColumnsOfOtherSubsystems) {
    const QDateTime transDate(QDate(2013, 5, 6), QTime(8, 0));
    db().execute(
        "INSERT INTO Davrelon.tbMedPatient (IDNum, LastName, TransDate, isFiled, "
        "TransMemberType, PatientDays, RVS, isForm2Printed) "
        "VALUES ('5001', 'OLD', ?, 1, 'E', 4, '10060', 1)",
        {transDate});
    db().execute(
        "INSERT INTO Davrelon.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode, "
        "Laterality, RVSCode) VALUES ('5001', '1', 'DX', 'A00', 'L', '10060')");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName, "
        "Payment, ORNumber) VALUES ('5001', 'P', 'D1', 'ONE', 250, 'OR-77')");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName) "
        "VALUES ('5001', 'P3', 'D3', 'THIRD')");
    // This type is not one of the physician positions P, P2 and P3. The record does not list it as
    // a physician, and the save must not remove it as a leftover.
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName) "
        "VALUES ('5001', 'C', 'D5', 'CARDIO')");

    ASSERT_TRUE(claim_->Load("5001"));
    // The number in DocType fixes the position: P is entry 1 and P3 entry 3. The gap is filled
    // with an empty entry, so that THIRD does not move up and get saved as P2.
    ASSERT_EQ(claim_->Doctors().Physicians().Count(), 3);  // P, (P2 empty), P3
    claim_->setLastName("NEW NAME");
    claim_->Doctors().Physicians().Item(1).setName("ONE RENAMED");
    claim_->Save();

    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '5001'").toString(),
              "NEW NAME");
    data::RecordSet p = db().open(
        "SELECT TransDate, isFiled, TransMemberType, PatientDays, RVS, isForm2Printed "
        "FROM Davrelon.tbMedPatient WHERE IDNum = '5001'");
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.toDateTime("TransDate"), transDate);
    EXPECT_EQ(p.toInt("isFiled"), 1);
    EXPECT_EQ(p.text("TransMemberType"), "E");
    EXPECT_EQ(p.toInt("PatientDays"), 4);
    EXPECT_EQ(p.text("RVS"), "10060");
    EXPECT_EQ(p.toInt("isForm2Printed"), 1);
    EXPECT_EQ(value("SELECT Laterality FROM Davrelon.tbMedDiagnosis WHERE IDNum = '5001' "
                    "AND DiagID = '1'")
                  .toString(),
              "L");
    data::RecordSet d = db().open(
        "SELECT DoctorName, Payment, ORNumber FROM Davrelon.tbMedDoctors "
        "WHERE IDNum = '5001' AND DocType = 'P'");
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.text("DoctorName"), "ONE RENAMED");
    // The payment sits in the very row whose name was just changed, which shows that the update
    // touched only the record's own columns.
    EXPECT_EQ(d.toDouble("Payment"), 250.0);
    EXPECT_EQ(d.text("ORNumber"), "OR-77");
    EXPECT_EQ(value("SELECT DoctorName FROM Davrelon.tbMedDoctors WHERE IDNum = '5001' AND "
                    "DocType = 'P3'")
                  .toString(),
              "THIRD");
    EXPECT_EQ(value("SELECT DoctorName FROM Davrelon.tbMedDoctors WHERE IDNum = '5001' AND "
                    "DocType = 'C'")
                  .toString(),
              "CARDIO");
    // P, P3 and C. The empty entry in second position was not written as a row of its own.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedDoctors WHERE IDNum = '5001'").toInt(), 3);
}

TEST_P(ClaimRecordSaveLoad, EmptyEntriesAreNotStoredAndAnEmptiedEntryLosesItsRow) {
    claim_->Load("6001");
    auto& list = claim_->Diagnoses().FinalDiagnoses();
    // A long list that is mostly blank: 29 entries, of which only the first two hold text, so two
    // rows are expected.
    for (int i = 1; i <= 29; ++i) {
        list.Add(i, i == 1 ? "FIRST" : (i == 2 ? "SECOND" : ""), i == 2 ? "B01" : "");
    }
    // A doctor entry with nothing filled in is treated like a blank diagnosis and gets no row.
    claim_->Doctors().Surgeons().Add(1, DoctorRowValues{});
    claim_->Save();
    EXPECT_EQ(modTemp::GetDiagnosisCount("6001"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedDoctors WHERE IDNum = '6001'").toInt(), 0);

    // Another subsystem stores details of row 2; emptying entry 2 removes the row, and a row
    // beyond the list goes too.
    db().execute(
        "UPDATE Davrelon.tbMedDiagnosis SET Laterality = 'R' WHERE IDNum = '6001' "
        "AND DiagID = '2'");
    db().execute(
        "INSERT INTO Davrelon.tbMedDiagnosis (IDNum, DiagID, Diagnosis) "
        "VALUES ('6001', '30', 'STRAY')");
    auto reloaded = fresh();
    ASSERT_TRUE(reloaded->Load("6001"));
    // Rows 1, 2 and 30 load as three consecutive entries. Unlike the doctors, diagnoses leave no
    // gaps: the stray row becomes entry 3 and only its DiagID still says 30.
    ASSERT_EQ(reloaded->Diagnoses().FinalDiagnoses().Count(), 3);
    EXPECT_EQ(reloaded->Diagnoses().FinalDiagnoses().Item(3).DiagID(), 30);
    reloaded->Diagnoses().FinalDiagnoses().Item(2).setDescription("");
    // A single space counts as blank, so entry 2 is empty although its code is not an empty
    // string.
    reloaded->Diagnoses().FinalDiagnoses().Item(2).setICDCode(" ");
    reloaded->Save();
    data::RecordSet rows = db().open(
        "SELECT DiagID, Diagnosis FROM Davrelon.tbMedDiagnosis WHERE IDNum = '6001' "
        "ORDER BY DiagID");
    // Row 2 went because its entry was emptied, and row 30 because it was written again as row 3.
    // The emptied entry keeps its place in the list, otherwise STRAY would have been saved as row
    // 2.
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.text("DiagID"), "1");
    rows.moveNext();
    EXPECT_EQ(rows.text("DiagID"), "3");
    EXPECT_EQ(rows.text("Diagnosis"), "STRAY");  // entry 3 saved under its position
    // The save also corrects the number in memory, so the instance agrees with the table without
    // another load.
    EXPECT_EQ(reloaded->Diagnoses().FinalDiagnoses().Item(3).DiagID(), 3);

    // The entry windows store a row's details by grid row right after the save: the row of
    // a non-empty entry is there to receive them.
    reloaded->Diagnoses().FinalDiagnoses().Item(2).setDescription("BACK");
    reloaded->Save();
    // execute returns the number of rows changed. One means that the save created row 2 again;
    // with zero the details of the entry window would be lost without an error.
    EXPECT_EQ(db().execute("UPDATE Davrelon.tbMedDiagnosis SET Laterality = 'B' WHERE IDNum = "
                           "'6001' AND DiagID = '2'"),
              1);
}

// Positions start at 1, and Add takes only the next free one: an empty list refuses 2, and 0 is
// refused as well. Reading outside the list throws instead of returning an empty entry.
TEST_P(ClaimRecordSaveLoad, ListsRefuseEntriesOutOfOrderAndItemsOutOfRange) {
    auto& list = claim_->Diagnoses().FinalDiagnoses();
    EXPECT_THROW(list.Add(2, "X", "Y"), outside::OutsideError);
    EXPECT_THROW(list.Item(1), outside::OutsideError);
    list.Add(1, "X", "Y");
    EXPECT_THROW(list.Item(0), outside::OutsideError);
    EXPECT_THROW(claim_->Doctors().Physicians().Add(0, DoctorRowValues{}), outside::OutsideError);
    EXPECT_THROW(claim_->Payments().PaymentList().Item(1), outside::OutsideError);
}

TEST_P(ClaimRecordSaveLoad, NewDirectFilersGetTheirOwnNumbers) {
    // Only digits followed by a single D count as direct-filer numbers. 99X and 12AD are passed
    // over, so the highest is 1041 and the next claims get 1042D and 1043D.
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('1041D'), ('99X'), ('12AD')");
    QStringList numbers;
    for (const char* name : {"FIRST", "SECOND"}) {
        auto c = fresh();
        c->Load("NEW");
        c->setIdNum("NEW");
        c->setLastName(name);
        c->setAdmissionDate(QDateTime(QDate(2014, 1, 2), QTime(9, 0)));
        c->Save();
        // After the save the instance carries the number it was given in place of NEW, and callers
        // have to read it from there.
        numbers << c->IdNum();
    }
    EXPECT_EQ(numbers, QStringList({"1042D", "1043D"}));
    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1043D'").toString(),
              "SECOND");
    // NEW is only a request for a number. A row stored under it would be shared by every later new
    // claim.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = 'NEW'").toInt(), 0);
    // The admission date of a direct filer lives in the claim row.
    EXPECT_EQ(mdlMembers::GetAdmDate("1042D"), "01/02/2014");
}

TEST_P(ClaimRecordSaveLoad, ClaimDateIsTheDateOfTheFirstSave) {
    claim_->Load("7001");
    claim_->Save();
    // The date comes from the database clock, which all workstations share, and is set in the
    // instance by the save itself.
    EXPECT_EQ(claim_->ClaimDate(), db().serverNow().date());
    // The stored date is moved back while claim_ still holds today's. The second save must leave
    // the stored one alone, and only the reload shows which of the two survived.
    db().execute("UPDATE Davrelon.tbMedPatient SET ClaimDate = ? WHERE IDNum = '7001'",
                 {QDate(2001, 1, 1)});
    claim_->Save();
    ASSERT_TRUE(claim_->Load("7001"));
    EXPECT_EQ(claim_->ClaimDate(), QDate(2001, 1, 1));
}

TEST_P(ClaimRecordSaveLoad, AFailedSaveKeepsNothingAndAnEmptyNumberIsRefused) {
    // Blanks alone count as no number. The refusal is an OutsideError, distinct from the DbError
    // that a failing statement raises below.
    claim_->setIdNum("  ");
    EXPECT_THROW(claim_->Save(), outside::OutsideError);

    claim_->Load("8001");
    claim_->setLastName("ROLLED BACK");
    claim_->Diagnoses().FinalDiagnoses().Add(1, "DX", "A00");
    // Dropped only after the load, which reads the doctors too.
    db().execute("DROP TABLE Davrelon.tbMedDoctors");  // the last step fails
    // A doctor with just a code is not an empty entry, so the save has a row to write to the
    // missing table.
    claim_->Doctors().Physicians().Add(
        1, DoctorRowValues{"D1", "", "", kNullDate, Money(), Money(), Money(), "", "", ""});
    EXPECT_THROW(claim_->Save(), data::DbError);
    // The patient and diagnosis rows precede the failing step, so finding none proves that the
    // whole save is one transaction.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedPatient").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedDiagnosis").toInt(), 0);
    // A transaction left open here would silently take in the next statements on this connection.
    EXPECT_EQ(db().transactionDepth(), 0);
}

CLAIM_RECORD_BACKENDS(ClaimRecordSaveLoad);
