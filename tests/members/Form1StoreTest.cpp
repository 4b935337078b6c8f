/*
 * Runs the save of Claim Form 1 and the stored procedures around it against a real database, once
 * for each backend the suite is instantiated with. The fixture seeds one patient with an admission
 * and an outpatient visit and supplies a complete valid input, which the tests alter field by
 * field before saving. Results are read back through the procedures, the read functions or plain
 * SQL. Several tests compare snapshots of the tables before and after a refused or failed save, to
 * show that nothing was left behind. A repeated save has to carry the version that the previous
 * save returned, or it is refused as changed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HeardChanges.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "claims/Form1Reads.h"
#include "claims/Form1Save.h"
#include "data/FieldChecks.h"
#include "data/RowVersions.h"

using testing_support::at;

namespace {

// The tables whose contents are compared before and after a failed or refused save. A table that
// the save writes has to be listed here, or a leftover row in it would go unnoticed.
const QStringList Form1Tables{
    "Davrelon.tbMedForm1",          "Davrelon.tbMedMember",
    "Davrelon.tbMedEmployer",       "Davrelon.tbMedRelationship",
    "Davrelon.tbPHICOtherHospital", "Davrelon.tbQualityObjective",
    "Davrelon.tbMedClaimProcessor", "Davrelon.tbMedLogs",
    "Patient_Data.tbMaster",        "Patient_Data.tbPatient",
    "Patient_Data.tbOutPatient",    "Patient_Data.tbAdmPatientInfoUpdate"};

// The procedures and the save of Claim Form 1 on a patient with an admission and a visit.
class Form1StoreTest : public testing_support::BackendTest {
  protected:
    // The base setup can skip the test, but a skip there only leaves the base function. Without
    // the check the inserts below would still run.
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The birth date of 1 July 1980 lies just after the June admission's day of the year, so
        // the age of 43 expected in the search list depends on which day it is counted to.
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", "JUAN"},
                                         {"MiddleName", "P"},
                                         {"BirthDate", QDate(1980, 7, 1)},
                                         {"Sex", "M"},
                                         {"HouseStreet", "12 RIZAL ST"},
                                         {"Barangay", "SAN ROQUE"},
                                         {"ZipCode", "1100"}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", at(2024, 6, 1, 8)},
                                          {"DcrDate", at(2024, 6, 4, 10)},
                                          {"AccountNum", "A-1"}});
        // The closing B marks this ID as an outpatient visit, which sends the used member number
        // to tbOutPatient instead of tbPatient.
        insert("Patient_Data.tbOutPatient", {{"IDNum", "2001B"},
                                             {"HospNum", "H1"},
                                             {"AdmDate", at(2024, 7, 2, 9)},
                                             {"AccountNum", "A-2"}});
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"},
                                         {"HospNum", "H1"},
                                         {"AdmDate", at(2024, 6, 1, 8)},
                                         {"DcrDate", at(2024, 6, 4, 10)},
                                         {"PatientDays", 3}});
        // E100 is the employee code the input saves under. The form's table keeps the code, while
        // Davre_GetForm1 returns a name.
        insert("Password.tbPasswordMain",
               {{"EmployeeID", "E100"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}});
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "77"}, {"LastName", "REYES"}, {"FirstName", "JOSE"}});
    }

    // A form that saves as it stands, so a test changing one field knows that this field caused
    // the result. The opened version is left at its default, which fits an ID that has no stored
    // form yet; a second save of the same ID must set it.
    claims::form1::Form1Input input() const {
        claims::form1::Form1Input in;
        // The trailing blank is deliberate: the checks look the rows up under '1001', so the save
        // has to trim the ID.
        in.idNum = "1001 ";
        in.hospNum = "H1";
        in.memberNumber = "12-345-678";
        in.patientPin = "99887";
        in.memberType = "3";
        in.lastName = "O'BRIEN & <SONS>";
        in.firstName = "MARÍA Ñ";
        in.middleName = "Q";
        in.street = "1 MABINI";
        in.barangay = "POBLACION";
        in.zipCode = "1100";
        in.birthDate = QDate(1975, 3, 4);
        in.sex = "F";
        in.employerNumber = "EMP-1";
        in.employerName = "ACME'S";
        in.employerAddress = "MAKATI";
        in.relationship = "S";
        in.doctorCode = "77";
        in.receivedDate = QDate(2024, 6, 5);
        in.validFrom = QDate(2024, 1, 1);
        in.validTo = QDate(2024, 12, 31);
        // The second row has only blanks for a hospital name. Such a row is left out of the save,
        // which the tests use to check both the stored row count and that its amounts go
        // unchecked.
        in.otherHospitals = {
            {0, "01/02/2024-01/05/2024", "ST. LUKE'S", "100", "200.50", "0", "0", "", "", ""},
            {0, "", "  ", "", "", "", "", "", "", ""}};
        in.otherHospitals[0].orderNumber = 1;
        in.otherHospitals[1].orderNumber = 2;
        in.employeeCode = "E100";
        in.userName = "ANA SANTOS";
        in.version = "1.0.0";
        return in;
    }
    // Returns the first column of a single value query. Queries here without a WHERE rely on the
    // table holding one row.
    QVariant value(const QString& sql) { return db().scalar(sql); }
};

// Follows one form into every place it lands: the form, member, employer, relationship, processor
// and log tables, and the patient's own records. The patient's own number goes to tbMaster as
// typed, while the member number used for the admission goes to tbPatient without dashes,
// 12-345-678 becoming 12345678.
TEST_P(Form1StoreTest, ASaveWritesTheWholeFormAndReadsBack) {
    testing_support::HeardChanges changes;
    claims::form1::saveForm1(db(), input());
    // One message is expected and it carries the trimmed ID, although the input holds "1001 ".
    EXPECT_EQ(changes.heard(), QStringList{"Member 1001"}) << "the open lists are told";
    const data::RecordSet rs = db().call("Davrelon..Davre_GetForm1", {"1001", "H1"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldCount(), 19);
    EXPECT_EQ(rs.text("MemberNumber"), "12-345-678");
    EXPECT_EQ(rs.text("LastName"), "O'BRIEN & <SONS>");
    EXPECT_EQ(rs.text("FirstName"), "MARÍA Ñ");
    EXPECT_EQ(rs.text("Street"), "1 MABINI");
    EXPECT_EQ(rs.text("MemberType"), "3");
    EXPECT_EQ(rs.text("MemberSex"), "F");
    EXPECT_EQ(rs.toDate("BirthDate"), QDate(1975, 3, 4));
    EXPECT_EQ(rs.text("EmployerNum"), "EMP-1");
    EXPECT_EQ(rs.text("Employer Name"), "ACME'S");
    EXPECT_EQ(rs.text("DoctorID"), "77");
    // The input gives only the code 77; the name comes from the seeded doctor row, last name
    // first.
    EXPECT_EQ(rs.text("DocName"), "REYES, JOSE");
    EXPECT_EQ(rs.text("Form1User"), "ANA SANTOS");
    EXPECT_EQ(rs.toDate("Form1date"), QDate(2024, 6, 5));
    EXPECT_EQ(rs.toDate("ExpStartDate"), QDate(2024, 1, 1));
    EXPECT_EQ(rs.toDate("ExpEndDate"), QDate(2024, 12, 31));
    EXPECT_EQ(value("SELECT Relationship FROM Davrelon.tbMedRelationship WHERE IDNum = '1001'"),
              "S");
    EXPECT_EQ(value("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster"), "99887");
    EXPECT_EQ(value("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient"), "12345678");
    // Each of the two number updates leaves its own remark, hence two rows from one save.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate WHERE Remarks IN "
                    "('Update Own_PHICMemberNumber: 99887', "
                    "'Update Used_PHICMemberNumber: 12345678') AND Version = '1.0.0' "
                    "AND Module = 'PhilHealth'")
                  .toInt(),
              2);
    EXPECT_EQ(value("SELECT CF1ProcessedBy FROM Davrelon.tbMedClaimProcessor"), "E100");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks = "
                    "'Save Form 1 Entry 1001' AND IDNum = '1001'")
                  .toInt(),
              1);
    // Only the row with a hospital name is sent.
    const data::RecordSet others = claims::form1::readOtherHospitals(db(), "12345678");
    ASSERT_EQ(others.recordCount(), 1);
    EXPECT_EQ(others.text("HospitalName"), "ST. LUKE'S");
    EXPECT_DOUBLE_EQ(others.toDouble("Drugs"), 200.5);
    // The input leaves recordsQualityObjective at its default, and then no row is written.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbQualityObjective").toInt(), 0);
}

// Three saves by two employees: the first form by E100, a visit form by E200, then the first form
// again by E200. The later save must not replace E100 as processor or as the form's user, yet it
// raises the version from 1 to 2.
TEST_P(Form1StoreTest, ASecondSaveKeepsTheFirstProcessorAndAddsItsRows) {
    const qint64 first = claims::form1::saveForm1(db(), input());
    EXPECT_EQ(first, 1);
    claims::form1::Form1Input again = input();
    again.employeeCode = "E200";
    again.idNum = "2001B";
    // The default opened version is right here, since 2001B has no form yet.
    claims::form1::saveForm1(db(), again);
    again.idNum = "1001";
    // The version returned by the first save shows that this form was opened after it. Without it
    // the save would be refused as changed.
    again.openedVersion = first;
    EXPECT_EQ(claims::form1::saveForm1(db(), again), 2);
    EXPECT_EQ(value("SELECT CF1ProcessedBy FROM Davrelon.tbMedClaimProcessor WHERE idnum = "
                    "'1001'"),
              "E100");
    EXPECT_EQ(value("SELECT Form1User FROM Davrelon.tbMedForm1 WHERE IDNum = '1001'"), "E100");
    EXPECT_EQ(value("SELECT Used_PHICMemberNumber FROM Patient_Data.tbOutPatient"), "12345678");
    // Three saves with two remarks each give six rows: these are appended, unlike the member row,
    // which is updated in place and stays single.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate").toInt(), 6);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedMember").toInt(), 1);
}

TEST_P(Form1StoreTest, TheQualityObjectiveComesFirstWhereTheHospitalKeepsIt) {
    QStringList calls;
    db().setStatementObserver([&](const QString& sql, const QVariantList&) { calls << sql; });
    claims::form1::Form1Input in = input();
    in.recordsQualityObjective = true;
    claims::form1::saveForm1(db(), in);
    // The observer refers to the local list, so it is removed once the save is over; this also
    // keeps the checking queries out of the list.
    db().setStatementObserver({});
    EXPECT_EQ(value("SELECT MemberPIN FROM Davrelon.tbQualityObjective WHERE IDNum = '1001'"),
              "12345678");
    // The first statement naming the table (that writes it, with `writes`).
    const auto firstOf = [&calls](const char* table, bool writes) {
        for (qsizetype i = 0; i < calls.size(); ++i) {
            const bool write = calls[i].startsWith(QLatin1String("INSERT")) ||
                               calls[i].startsWith(QLatin1String("UPDATE"));
            if (calls[i].contains(QLatin1String(table)) && (write || !writes)) {
                return i;
            }
        }
        // The cast keeps both returns of the lambda at the same type, which its deduced return
        // type requires.
        return qsizetype(-1);
    };
    const qsizetype quality = firstOf("tbQualityObjective", false);
    const qsizetype form = firstOf("tbMedForm1", true);
    // A position of -1 would be smaller than any found one and let the order check pass, so it is
    // ruled out first. If the form's write is missing, the comparison below fails by itself.
    ASSERT_GE(quality, 0);
    EXPECT_LT(quality, form);
}

TEST_P(Form1StoreTest, AFailureAtEachStatementWritesNothing) {
    claims::form1::Form1Input in = input();
    // Switched on so that the optional quality objective statements are among those made to fail.
    in.recordsQualityObjective = true;
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), Form1Tables, [&] { claims::form1::saveForm1(db(), in); });
    // Guards against an empty run: if the save ended early or statements went uncounted, the table
    // comparison could pass without having tested much.
    EXPECT_GE(statements, 15);
}

// Saving the same form again finds its rows already there, so it may take at most as many
// statements as the first save. A loop over stored rows would push the second count above the
// first.
TEST_P(Form1StoreTest, StatementsPerSaveDoNotGrowWithTheData) {
    int first = 0;
    db().setStatementObserver([&](const QString&, const QVariantList&) { ++first; });
    claims::form1::Form1Input in = input();
    // The returned version goes back into the input, otherwise the second save would be refused
    // and its count would mean nothing.
    in.openedVersion = claims::form1::saveForm1(db(), in);
    int second = 0;
    db().setStatementObserver([&](const QString&, const QVariantList&) { ++second; });
    claims::form1::saveForm1(db(), in);
    db().setStatementObserver({});
    EXPECT_GT(first, 0);
    EXPECT_LE(second, first);
}

// The first call creates the row under E7, and the later ones may change the member number but not
// the user, date or doctor. The doctor and date are set by plain SQL in between, so their survival
// shows that the update leaves those columns alone.
TEST_P(Form1StoreTest, InsertUpdateKeepsWhoAndWhenAndTheDoctor) {
    db().call("Davrelon..Davre_InsertUpdateForm1", {"1001 ", "1-2", "E7"});
    db().execute("UPDATE Davrelon.tbMedForm1 SET DoctorID = '77', Form1Date = ?",
                 {QDate(2024, 1, 2)});
    db().call("Davrelon..Davre_InsertUpdateForm1", {"1001", "3-4", "E8", "", ""});
    data::RecordSet rs = db().open(
        "SELECT MemberNumber, Form1User, Form1Date, DoctorID, ExpStartDate "
        "FROM Davrelon.tbMedForm1");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("MemberNumber"), "3-4");
    EXPECT_EQ(rs.text("Form1User"), "E7");
    EXPECT_EQ(rs.toDate("Form1Date"), QDate(2024, 1, 2));
    EXPECT_EQ(rs.text("DoctorID"), "77");
    // An empty date argument is stored as null, not as a zero date.
    EXPECT_TRUE(rs.isNull("ExpStartDate"));
    // The text is read month first: 02/01/2024 is 1 February.
    db().call("Davrelon..Davre_InsertUpdateForm1", {"1001", "3-4", "E8", "02/01/2024"});
    EXPECT_EQ(db().open("SELECT ExpStartDate FROM Davrelon.tbMedForm1").toDate("ExpStartDate"),
              QDate(2024, 2, 1));
    // A form without a recorded user reads as null; no form, no row.
    db().execute("UPDATE Davrelon.tbMedForm1 SET Form1User = NULL");
    EXPECT_TRUE(db().call("Davre_GetForm1", {"1001", ""}).isNull("Form1User"));
    EXPECT_EQ(db().call("Davre_GetForm1", {"9999", ""}).recordCount(), 0);
    // A relationship row is added first so the delete has something to remove in both tables. Its
    // ID is passed with blanks on both sides, which must not stop it from matching.
    db().call("Davrelon..Davre_SaveMemberRelationship", {"1001", "3-4", "C"});
    db().call("Davrelon..Davre_DeleteForm1Entry", {" 1001 "});
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedForm1").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedRelationship").toInt(), 0);
}

// The stored number has no dashes and the call's number has them; both mean the same member, so
// the row is updated from OLD to NEW and no second one appears.
TEST_P(Form1StoreTest, MembersAreFoundWithoutTheirDashes) {
    insert("Davrelon.tbMedMember", {{"MemberNumber", "12345678"}, {"LastName", "OLD"}});
    db().call("Davrelon..Davre_SaveMemberInfo", {"12-345-678", "2", "NEW", "F", "M", "S", "B",
                                                 "1100", "", "03/04/1975", "", "", "H1", "M"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedMember").toInt(), 1);
    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedMember"), "NEW");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedEmployer").toInt(), 0);
    // Loads the patient's own data from the master record by hospital number. An unknown number
    // gives no row rather than an error.
    const data::RecordSet self = db().call("Davrelon..Davre_LoadInfo", {"H1", "1"});
    ASSERT_EQ(self.recordCount(), 1);
    EXPECT_EQ(self.text("Last Name"), "DELA CRUZ");
    EXPECT_EQ(self.text("HouseStreet"), "12 RIZAL ST");
    EXPECT_EQ(self.text("Sex"), "M");
    EXPECT_EQ(db().call("Davrelon..Davre_LoadInfo", {"NOPE", "1"}).recordCount(), 0);
}

// Member and order number together identify a row, with dashes ignored in the member. Orders 1 to
// 3 are stored under 12-3, and order 2 sent again under 123 overwrites H2, so three rows remain.
TEST_P(Form1StoreTest, OtherHospitalsUpsertByMemberAndOrder) {
    for (int order : {1, 2, 3}) {
        db().call("Davrelon..sp_PHIC_OtherHospital",
                  {"12-3", "01/02/2024-01/05/2024", QStringLiteral("H%1").arg(order), "1", "2", "3",
                   "4", order, "", "", ""});
    }
    db().call("Davrelon..sp_PHIC_OtherHospital",
              {"123", "p", "H2 AGAIN", "9", "", "", "", 2, "5", "", ""});
    data::RecordSet rs = claims::form1::readOtherHospitals(db(), "1-23");
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.at(1, "HospitalName").toString(), "H2 AGAIN");
    EXPECT_TRUE(claims::form1::otherHospitalStored(db(), "123", 3));
    // Deleting order 2 closes the gap: H3 moves from order 3 to 2, so the orders stay consecutive
    // and order 3 is no longer stored.
    claims::form1::deleteOtherHospital(db(), "12-3", 2, 3);
    rs = claims::form1::readOtherHospitals(db(), "123");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.at(0, "HospitalName").toString(), "H1");
    EXPECT_EQ(rs.at(1, "HospitalName").toString(), "H3");
    EXPECT_EQ(rs.at(1, "OrderNum").toInt(), 2);
    EXPECT_FALSE(claims::form1::otherHospitalStored(db(), "123", 3));
}

// The member's list has nine columns when called with the number alone and eleven when a date is
// added, so callers reading by position must know which call they made. Amounts come back as text
// with two decimals, 1500 as "1500.00".
TEST_P(Form1StoreTest, TheMembersAvailmentsAndThePatientsConfinements) {
    insert("Davrelon.tbMedForm1", {{"IDNum", "1001"}, {"MemberNumber", "12-34"}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                    {"MedRoomBoard", 1500},
                                    {"MedDrug", 200.5},
                                    {"MedOthers", 0},
                                    {"MedOR", 0},
                                    {"DrugsOutside", 10}});
    data::RecordSet one = db().call("Davrelon..Davre_GetMemberAccount", {"1234"});
    ASSERT_EQ(one.recordCount(), 1);
    ASSERT_EQ(one.fieldCount(), 9);
    EXPECT_EQ(one.at(0, 0).toString(), "1001");
    // The name is the patient's from tbMaster; no member row exists in this test.
    EXPECT_EQ(one.at(0, 1).toString(), "DELA CRUZ, JUAN P");
    EXPECT_EQ(one.at(0, 2).toString(), "06/01/2024");
    EXPECT_EQ(one.at(0, 4).toString(), "1500.00");
    EXPECT_EQ(one.at(0, 5).toString(), "200.50");
    EXPECT_EQ(one.at(0, 8).toString(), "10.00");
    // The admission was on 1 June at 8:00. It is absent for 06/02/2024 and present for 06/01/2024,
    // so its time of day doesn't keep it out on the day itself.
    data::RecordSet two = db().call("Davrelon..Davre_GetMemberAccount", {"12-34", "06/02/2024"});
    EXPECT_EQ(two.fieldCount(), 11);
    EXPECT_EQ(two.recordCount(), 0);
    two = db().call("Davrelon..Davre_GetMemberAccount", {"12-34", "06/01/2024"});
    ASSERT_EQ(two.recordCount(), 1);
    EXPECT_EQ(two.at(0, "Hospital No.").toString(), "H1");
    EXPECT_EQ(two.at(0, "PERIOD").toInt(), 3);
    const data::RecordSet list = db().call("Patient_Data..proc_Bar_Search_Patient", {"H1", "10"});
    // Both the admission and the outpatient visit are listed, newest first: the July visit 2001B
    // comes before the June admission 1001.
    ASSERT_EQ(list.recordCount(), 2);
    EXPECT_EQ(list.fieldCount(), 7);
    EXPECT_EQ(list.at(0, 1).toString(), "2001B");
    EXPECT_EQ(list.at(1, 1).toString(), "1001");
    EXPECT_EQ(list.at(1, 3).toString(), "06/04/2024");
    // Born on 1 July 1980, the patient is still 43 during the June 2024 stay and turns 44 weeks
    // later. The age belongs to the stay, so it doesn't change with the day the test runs.
    EXPECT_EQ(list.at(1, 4).toString(), "43");
    EXPECT_EQ(list.at(1, 5).toString(), "12 RIZAL ST, SAN ROQUE");
    EXPECT_EQ(list.at(1, 6).toString(), "A-1");
}

// Values no clerk could mean, each refused before anything is written with the message that
// names its field; the valid ones stored exactly as given.
TEST_P(Form1StoreTest, ImpossibleValuesAreRefusedBeforeAnyWrite) {
    using Change = std::function<void(claims::form1::Form1Input&)>;
    // Taken from the database server because the upper limit for the birth date is the current
    // day; the expected message for the 2100 case is built from the same value.
    const QDate today = db().serverNow().date();
    const QString control =
        "holds a tab, a line break or another control character; please "
        "retype it.";
    // Limits are probed one step beyond where that is practical: 61 characters for a name of 60, 5
    // for a zip code of 4, and 12/31/1899 against 01/01/1900. The accepted cases include both
    // limits of the birth date, 01/01/1900 and today.
    const struct {
        const char* what;
        Change change;
        QString refusal;  // "" when the form is stored
    } cases[] = {
        {"no PhilHealth #", [](auto& in) { in.memberNumber = ""; },
         "PhilHealth # is a required field! Please fill out to proceed."},
        {"blank PhilHealth #", [](auto& in) { in.memberNumber = "   "; },
         "PhilHealth # is a required field! Please fill out to proceed."},
        {"a PhilHealth # of 2,000 characters",
         [](auto& in) { in.memberNumber = QString(2000, '1'); },
         "PhilHealth # is longer than 20 characters; please shorten it."},
        {"a control character in the last name",
         [](auto& in) { in.lastName = QString("CRUZ") + QChar(0x01); }, "Last Name " + control},
        {"a tab in the street", [](auto& in) { in.street = "1\tMABINI"; }, "Street " + control},
        {"a line break in the employer", [](auto& in) { in.employerName = "ACME\nINC"; },
         "Employer " + control},
        {"a first name of 61 characters", [](auto& in) { in.firstName = QString(61, 'A'); },
         "First Name is longer than 60 characters; please shorten it."},
        {"a zip code of 5", [](auto& in) { in.zipCode = "11000"; },
         "ZipCode is longer than 4 characters; please shorten it."},
        {"no sex chosen", [](auto& in) { in.sex.clear(); },
         "Sex is a required field! Please fill out to proceed."},
        {"no relationship chosen", [](auto& in) { in.relationshipChosen = false; },
         "Relationship is a required field! Please fill out to proceed."},
        {"born 02/30", [](auto& in) { in.birthDate = QDate(2000, 2, 30); },
         "Birthdate is not a date."},
        {"born 1899", [](auto& in) { in.birthDate = QDate(1899, 12, 31); },
         "Birthdate (12/31/1899) is before 01/01/1900."},
        {"born 2100", [](auto& in) { in.birthDate = QDate(2100, 1, 1); },
         "Birthdate (01/01/2100) is after " + today.toString("MM/dd/yyyy") + "."},
        {"received 02/30", [](auto& in) { in.receivedDate = QDate(2024, 2, 30); },
         "Date received is not a date."},
        {"a negative amount elsewhere", [](auto& in) { in.otherHospitals[0].drugs = "-1"; },
         "Conf. in Other Hosp., row 1: Drugs and Medicine cannot be negative."},
        {"three decimals elsewhere", [](auto& in) { in.otherHospitals[0].orFee = "1.005"; },
         "Conf. in Other Hosp., row 1: O.R. Fee has more than two decimals."},
        {"a word for an amount", [](auto& in) { in.otherHospitals[0].anesFee = "abc"; },
         "Conf. in Other Hosp., row 1: Anes Fee is not an amount: \"abc\"."},
        {"a hospital name of 2,000",
         [](auto& in) { in.otherHospitals[0].hospitalName = QString(2000, 'H'); },
         "Conf. in Other Hosp., row 1: Hospital Name is longer than 100 characters; please shorten "
         "it."},
        // A row without a hospital name is not sent, whatever it holds.
        {"amounts of a row not sent", [](auto& in) { in.otherHospitals[1].drugs = "-1"; }, ""},
        {"quotes, signs and Ñ", [](auto& in) { in.lastName = "O'HARA \"&\" <CO> Ñ"; }, ""},
        {"born on the form's no date", [](auto& in) { in.birthDate = QDate(1900, 1, 1); }, ""},
        {"born today", [today](auto& in) { in.birthDate = today; }, ""},
        {"a large amount", [](auto& in) { in.otherHospitals[0].roomAndBoard = "1000000000000"; },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a form, because the input's default version would clash with a
        // form stored by an earlier case. Clearing the members keeps the single value query on
        // LastName unambiguous.
        db().execute("DELETE FROM Davrelon.tbMedForm1");
        db().execute("DELETE FROM Davrelon.tbMedMember");
        db().execute("DELETE FROM Davrelon.tbMedLogs");
        claims::form1::Form1Input in = input();
        c.change(in);
        // The rule is asked directly first and the same text is then expected from the exception,
        // so the check and the save can't drift apart.
        EXPECT_EQ(claims::form1::form1Refusal(in, today), c.refusal);
        const QStringList before = testing_support::tableSnapshot(db(), Form1Tables);
        try {
            claims::form1::saveForm1(db(), in);
            // Reached only when the save went through, so a case that expected a refusal fails
            // here. The opposite mistake fails in the handler, where the text is compared with an
            // empty one.
            EXPECT_TRUE(c.refusal.isEmpty()) << "stored";
            EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedMember"), in.lastName);
            EXPECT_EQ(value("SELECT MemberNumber FROM Davrelon.tbMedForm1"), in.memberNumber);
        } catch (const data::ValueRefused& e) {
            EXPECT_EQ(e.description(), c.refusal);
            EXPECT_EQ(testing_support::tableSnapshot(db(), Form1Tables), before);
        }
        // Stored or refused, a save must leave no transaction open, or the next case would run
        // inside it.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

// A form saved since this one was opened: refused with who saved it and when, nothing written;
// opened again, it saves.
TEST_P(Form1StoreTest, AFormSavedSinceItWasOpenedIsRefused) {
    // Zero stands for no stored form, and the first save brings the version to 1.
    EXPECT_EQ(claims::form1::openedForm1Version(db(), "1001"), 0);
    claims::form1::Form1Input other = input();
    other.employeeCode = "E200";
    other.lastName = "SAVED FIRST";
    claims::form1::saveForm1(db(), other);
    const QStringList before = testing_support::tableSnapshot(db(), Form1Tables);
    // Keeps the default version, like a clerk who opened the form before E200 saved it.
    claims::form1::Form1Input mine = input();
    mine.lastName = "SAVED SECOND";
    try {
        claims::form1::saveForm1(db(), mine);
        // Without this line a save that raised no exception would pass through the try block
        // unreported.
        ADD_FAILURE() << "not refused";
    } catch (const data::RowChanged& e) {
        EXPECT_TRUE(e.description().startsWith("This Claim Form 1 was changed by E200 at "))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().endsWith("your entries are kept on screen."));
    }
    EXPECT_EQ(testing_support::tableSnapshot(db(), Form1Tables), before);
    // Reading the version again stands for reopening the form; it now matches the stored 1, so the
    // same entries are accepted and the version becomes 2.
    mine.openedVersion = claims::form1::openedForm1Version(db(), "1001");
    EXPECT_EQ(mine.openedVersion, 1);
    EXPECT_EQ(claims::form1::saveForm1(db(), mine), 2);
    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedMember"), "SAVED SECOND");
    EXPECT_EQ(value("SELECT RowVersionUser FROM Davrelon.tbMedForm1"), "E100");
}

// The TEST_P bodies above are only patterns until this line instantiates them for the backends.
INSTANTIATE_BACKENDS(Form1StoreTest);

}  // namespace
