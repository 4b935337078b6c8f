/*
 * Saves a stored in-patient claim through claims::saveClaim, as the clerk's save or as the
 * print's, and reads the tables back with SQL. The fixture stores claim 1001, input() gives
 * entries that differ from it and rules() turns on optional steps, so a test changes only what it
 * is about. A test that saves first loads an outside::ClaimRecord of the claim, which saveClaim
 * takes beside the entries. Refusals and forced failures are judged by snapshots of WrittenTables
 * taken before and after, so a table the save comes to write must join that list or a partial
 * write to it goes unseen.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "ClaimEntries.h"
#include "HeardChanges.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "claims/ClaimCheck.h"
#include "claims/ClaimLoad.h"
#include "claims/ClaimSave.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/FieldChecks.h"
#include "outside/ClaimRecord.h"

namespace {

using testing_support::at;

// Every table the claim's save writes, read whole, to see that a failed save left each as it was.
const QStringList WrittenTables = {"Davrelon.tbMedPatient",
                                   "Davrelon.tbMedActual",
                                   "Davrelon.tbMedDiagnosis",
                                   "Davrelon.tbMedDoctors",
                                   "Davrelon.tbMedConfinementInfo",
                                   "Davrelon.tbMedMember",
                                   "Davrelon.tbMedEmployer",
                                   "Davrelon.tbMedClaim",
                                   "Davrelon.tbMedLogs",
                                   "Davrelon.tbQualityObjective",
                                   "Patient_Data.tbMaster",
                                   "Patient_Data.tbPatient",
                                   "Patient_Data.tbOutPatient",
                                   "Patient_Data.tbAdmPatientInfoUpdate"};

// A stored in-patient claim "1001" with a diagnosis, a doctor and confinement information.
class ClaimSaveTest : public testing_support::BackendTest {
  protected:
    // Stores the claim in its parts: the hospital's own master and patient rows, then the claim's
    // rows under the same IDNum. The values differ from those of input() wherever a test must tell
    // a written row from an untouched one, as with the last name, the footer and the referring
    // hospital.
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base set-up only returns from that function, so this one must stop by
        // itself before it inserts anything.
        if (IsSkipped())
            return;
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D1"}, {"LastName", "REYES"}, {"FirstName", "ANA"}});
        insert("Davrelon.tbMedMember", {{"MemberNumber", "19-0501-2345"},
                                        {"LastName", "DELA CRUZ"},
                                        {"FirstName", "JUAN"},
                                        {"Sex", "M"}});
        // The own number is stored as 0102, the value input() gives as loadedOwnPin, so the save
        // meets a master row that still holds what the clerk's window loaded.
        insert("Patient_Data.tbMaster",
               {{"HospNum", "H1"}, {"LastName", "DELA CRUZ"}, {"Own_PHICMemberNumber", "0102"}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", at(2024, 1, 2, 8, 30)},
                                          {"DcrDate", at(2024, 1, 5, 14)}});
        // The checker the load reports comes from this row. Its table is not in WrittenTables, and
        // the last test reads E100 from it with no save before.
        insert("Davrelon.tbMedClaimProcessor", {{"idnum", "1001"}, {"CF2ProcessedBy", "E100"}});
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"},
                                         {"HospNum", "H1"},
                                         {"AdmDate", at(2024, 1, 2, 8, 30)},
                                         {"DcrDate", at(2024, 1, 5, 14)},
                                         {"MemberType", "2"},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", "ANA"},
                                         {"MemberNumber", "19-0501-2345"},
                                         {"FooterRemarks", "Footer Ñ"}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"},
                                           {"DiagID", "1"},
                                           {"Diagnosis", "APPENDICITIS"},
                                           {"ICDCode", "K35.8"}});
        insert("Davrelon.tbMedClaim", {{"IDNum", "1001"}});
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "1001"}, {"DocType", "P"}, {"DocCode", "D1"}, {"ActualPF", 3000}});
        // This hospital name is what remains when an era's save skips the confinement step; a save
        // that has the step replaces it with "Other HCI".
        insert("Davrelon.tbMedConfinementInfo",
               {{"IDNum", "1001"}, {"NameOfReferralHCI", "Cebu Doctors'"}});
        insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"PaidBy", "AHC"}});
    }

    // The clerk's entries over the stored claim: every step of the save has work to do.
    static claims::ClaimInput input() {
        // Starts from the shared in-patient entries, which bring what is not set here, such as the
        // dates, the relationship and the admitting diagnosis. A new object is returned on every
        // call, so a test may alter its copy freely.
        claims::ClaimInput in = testing_support::inPatientClaimEntries();
        claims::ClaimPatient& p = in.patient;
        p.lastName = "DE LA CRUZ-Ñ";
        p.middleName = "O'HARA";
        // Typed with a dash and unlike the loaded number, so the save has a change to write to
        // tbMaster, where it is stored without the dash: 01-0203 becomes 010203.
        p.ownPin = "01-0203";
        p.loadedOwnPin = "0102";
        in.confinement.referred = true;
        in.confinement.referringHci = "Other HCI";
        in.confinement.referredAccreditationCode = "H-1";
        // Zero is an answer here, not a blank: the load must give back 0 for it.
        in.confinement.tbDots = 0;
        in.confinement.ntpCardNo = "NTP-1";
        in.confinement.hearingTicks[3] = true;
        in.consent.dateSigned = QDate(2024, 1, 5);
        in.consent.thumbmark = 1;
        // Row 0 holds the headings, so a diagnosis's row index is also its DiagID. The cells used
        // are 1 the description, 2 the ICD code, 3 the RVS code, 4 the operation and 5 its date.
        in.diagnoses.rows = {
            {"", "Description", "ICD", "RVS", "Operation", "Date"},
            {"", "APPENDICITIS", "K35.8", "44950", "APPENDECTOMY", "01/03/2024", "", "", "", "X"},
            {"", "ANEMIA", "D64.9"}};
        // Nineteen blank rows join the three above, making 22, so that row 7 exists when it is
        // assigned below. Rows 3 to 6 stay blank, which shows that a diagnosis after a gap keeps
        // its own number and is not moved up.
        for (int r = 2; r < 21; ++r)
            in.diagnoses.rows << QStringList();
        in.diagnoses.rows[7] = QStringList{"", "DX SEVEN", "Z00"};
        // Cell 1 is the actual charge, 2 the hospital's claim and 3 the patient's share: 1,234.50
        // less 1000 leaves 234.50. The comma is deliberate, since the save must accept grouped
        // amounts; the load gives back 1234.50.
        in.charges.rows = {{}, {"", "1,234.50", "1000", "234.50"}};
        for (int r = 0; r < 17; ++r)
            in.doctors.rows << QStringList();
        // The first doctor's fee of 3000 is split into 1800 and 1200. Rows 3 and 9 leave the split
        // blank, and row 3 alone has a date in cell 7, so both full and partial rows are saved.
        in.doctors.rows[1] = {"", "D1", "REYES, ANA", "3000", "1800", "1200", "DAILY VISIT", ""};
        in.doctors.rows[3] = {"", "D1", "REYES, ANA", "500", "", "", "", "01/04/2024"};
        in.doctors.rows[9] = {"", "D1", "REYES, ANA", "1500.50", "", "", "", ""};
        in.doctorPaidBy = {false, true, false};
        in.outsideLab = "200";
        in.cashMedicines = true;
        in.rvs = "44950";
        in.firstCaseCode = "K35.8";
        // The blanks around the text must be gone once stored: the tests expect "New footer" both
        // in the table and from the load.
        in.footer = "  New footer  ";
        // Given on every save but written only by the print's, the first to PackageID and the
        // second to PackageIDSecondary. The clerk's save must leave PackageID null.
        in.packageIds = {"7", "8"};
        return in;
    }

    // Turns on the steps a hospital may leave off, so that their writes can be seen: the cash
    // medicines mark, the patient days, the quality objective row and the transmittal category.
    // The era test narrows these rules further with withStepsOf.
    static claims::EntryRules rules() {
        claims::EntryRules r;
        r.allowCashMeds = true;
        r.allowEditPatientDays = true;
        r.qualityObjectiveOnSave = true;
        r.transmittalCategoryOnSave = true;
        r.employeeCode = "E100";
        r.employeeName = "CLERK";
        r.programVersion = "1.2.3";
        return r;
    }

    // Gives the first value of a query as text, so counts and flags are compared with strings such
    // as "1". Queries without a WHERE rely on the fixture having stored a single claim.
    QString value(const QString& sql) { return db().scalar(sql).toString(); }
};

// Looks at one or two columns for each step, so a step dropped from the save shows as a failed
// line here. The listener is made before the save, because it has to be there when the change is
// announced.
TEST_P(ClaimSaveTest, SaveWritesEveryStepInOneTransaction) {
    outside::ClaimRecord record;
    ASSERT_TRUE(record.Load("1001"));
    testing_support::HeardChanges changes;
    const claims::SaveOutcome outcome = claims::saveClaim(db(), rules(), input(), record);
    EXPECT_TRUE(outcome.notStored.isEmpty()) << outcome.notStored.join("; ").toStdString();
    EXPECT_EQ(changes.heard(), QStringList{"Claim 1001"}) << "the open lists are told";
    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'"),
              "DE LA CRUZ-Ñ");
    EXPECT_EQ(value("SELECT FooterRemarks FROM Davrelon.tbMedPatient WHERE IDNum = '1001'"),
              "New footer");
    EXPECT_EQ(value("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster WHERE HospNum = 'H1'"),
              "010203");
    EXPECT_EQ(value("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient"), "1905012345");
    EXPECT_EQ(value("SELECT Diagnosis FROM Davrelon.tbMedDiagnosis WHERE DiagID = '7'"),
              "DX SEVEN");
    // No cell of row 1 holds an N, so this value is supplied by the save and not copied from the
    // grid.
    EXPECT_EQ(value("SELECT Laterality FROM Davrelon.tbMedDiagnosis WHERE DiagID = '1'"), "N");
    EXPECT_EQ(value("SELECT DocPaidBy FROM Davrelon.tbMedActual"),
              claims::paidByCode({false, true, false}));
    EXPECT_EQ(value("SELECT DocCode FROM Davrelon.tbMedDoctors WHERE DocType = 'P3'"), "D1");
    EXPECT_EQ(value("SELECT NewbornHearingScreeningTestLeftEar FROM "
                    "Davrelon.tbMedConfinementInfo"),
              "P");
    EXPECT_EQ(value("SELECT NameOfReferralHCI FROM Davrelon.tbMedConfinementInfo"), "Other HCI");
    // Admitted 01/02 and discharged 01/05 makes three days.
    EXPECT_EQ(value("SELECT PatientDays FROM Davrelon.tbMedPatient"), "3");
    EXPECT_EQ(value("SELECT isCashMeds FROM Davrelon.tbMedPatient"), "1");
    EXPECT_EQ(value("SELECT TransMemberType FROM Davrelon.tbMedPatient"), "E");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbQualityObjective"), "1");
    // The two log patterns tell the purposes apart: a clerk's save adds one remark ending in "
    // Data" and none ending in "Generate Report", and the print's save does the reverse.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE '% Data'"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate"), "2");
    // A save writes neither the package ids nor the print's marks.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE PackageID IS NULL"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE "
                    "'%Generate Report'"),
              "0");
}

// The print runs the same save under another purpose. The last name shows that the clerk's entries
// are stored too; the package ids, the printed mark and the log remark are what the print adds,
// and the quality objective row is what it leaves out.
TEST_P(ClaimSaveTest, PrintWritesTheSameClaimWithItsOwnMarks) {
    outside::ClaimRecord record;
    ASSERT_TRUE(record.Load("1001"));
    claims::SaveRequest request;
    request.purpose = claims::SavePurpose::Print;
    request.markForm2Printed = true;
    claims::saveClaim(db(), rules(), input(), record, request);
    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'"),
              "DE LA CRUZ-Ñ");
    EXPECT_EQ(value("SELECT PackageID FROM Davrelon.tbMedActual"), "7");
    EXPECT_EQ(value("SELECT PackageIDSecondary FROM Davrelon.tbMedActual"), "8");
    EXPECT_EQ(value("SELECT isForm2Printed FROM Davrelon.tbMedPatient"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE "
                    "'%Generate Report'"),
              "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE '% Data'"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbQualityObjective"), "0");
}

// A failure at any statement of the save, or of the print's save, leaves every table as it was.
TEST_P(ClaimSaveTest, AFailureAtEachStatementWritesNothing) {
    // Loaded once, while the stored claim is as the fixture left it, and used as the master copy
    // for every attempt below.
    outside::ClaimRecord opened;
    ASSERT_TRUE(opened.Load("1001"));
    for (const claims::SavePurpose purpose :
         {claims::SavePurpose::Save, claims::SavePurpose::Print}) {
        SCOPED_TRACE(purpose == claims::SavePurpose::Save ? "save" : "print");
        claims::SaveRequest request;
        request.purpose = purpose;
        request.markForm2Printed = true;
        const int statements =
            testing_support::expectEachFailureLeavesTables(db(), WrittenTables, [&] {
                // Each attempt gets its own copy, since saveClaim is handed the record itself and
                // a failed attempt could leave it changed for the next.
                outside::ClaimRecord record = opened;
                claims::saveClaim(db(), rules(), input(), record, request);
            });
        // Guards against an empty pass: were the save to stop early or run few statements, the
        // failures would prove little. The bound is a minimum, so steps can be added without
        // touching it.
        EXPECT_GE(statements, 20);
    }
}

TEST_P(ClaimSaveTest, AnEntryThatIsNoDateOrAmountWritesNothing) {
    const QStringList before = testing_support::tableSnapshot(db(), WrittenTables);
    claims::ClaimInput noDate = input();
    // Neither a month 13 nor a day 45 exists. The entry sits in the last doctor row filled, so the
    // rows before it are good ones that must not be written either.
    noDate.doctors.rows[9][7] = "13/45/2024";
    claims::ClaimInput noAmount = input();
    noAmount.outsideDrugs = "12a";
    // The outside purchases' boxes take up to 99,999,999.99: the save refuses what they refuse.
    claims::ClaimInput beyondBox = input();
    // One centavo above the limit of 99,999,999.99.
    beyondBox.outsideLab = "100000000";
    for (const claims::ClaimInput& in : {noDate, noAmount, beyondBox}) {
        outside::ClaimRecord record;
        ASSERT_TRUE(record.Load("1001"));
        EXPECT_THROW(claims::saveClaim(db(), rules(), in, record), data::DbError);
        // The exception must not leave a transaction open, or later work on this connection would
        // silently join it.
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(testing_support::tableSnapshot(db(), WrittenTables), before);
    }
}

// An era's rules say which steps its claim has: without case rates no case-rate codes and, but
// for the one benefit package of the era before case rates, no package id; without consent no
// confinement information or consent, without audit no log rows.
TEST_P(ClaimSaveTest, TheStepsOfTheEraAreTheOnesWritten) {
    using claims::Era;
    // Each row names an era and whether its print writes the case-rate code, the package id, the
    // confinement information and the log row. A new era needs a row here to be covered.
    const struct {
        Era era;
        bool caseRates;
        bool packageId;
        bool consent;
        bool audited;
    } cases[] = {{Era::CaseRate, true, true, true, true},
                 {Era::BeforeCaseRates, false, true, false, false},
                 {Era::Oldest, false, false, false, false},
                 {Era::DirectFiler, false, false, false, false}};
    const QStringList before = testing_support::tableSnapshot(db(), WrittenTables);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.era));
        // An outer transaction holds the era's save, so the rollback at the end restores the
        // stored claim and the next era starts from the same rows. Without it a value left by the
        // first era would pass for one written by a later era.
        db().beginTransaction();
        outside::ClaimRecord record;
        ASSERT_TRUE(record.Load("1001"));
        claims::SaveRequest request;
        // The print is used because the package id and the "Generate Report" remark are not
        // written by a plain save.
        request.purpose = claims::SavePurpose::Print;
        claims::saveClaim(db(), claims::withStepsOf(rules(), claims::rulesOf(c.era)), input(),
                          record, request);
        EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'"),
                  "DE LA CRUZ-Ñ");
        // Comparing the two truth values checks both directions: the code must be there when the
        // era has the step and must be absent when it has not.
        EXPECT_EQ(value("SELECT FirstICDRVS FROM Davrelon.tbMedPatient") == "K35.8", c.caseRates);
        EXPECT_EQ(value("SELECT PackageID FROM Davrelon.tbMedActual") == "7", c.packageId);
        EXPECT_EQ(
            value("SELECT NameOfReferralHCI FROM Davrelon.tbMedConfinementInfo") == "Other HCI",
            c.consent);
        EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE "
                        "'%Generate Report'") == "1",
                  c.audited);
        db().rollback();
        EXPECT_EQ(testing_support::tableSnapshot(db(), WrittenTables), before);
    }
}

// What a save writes, the load reads back as the same entries.
TEST_P(ClaimSaveTest, TheLoadReadsBackWhatTheSaveWrote) {
    // A claim number with no row is reported through the stored flag, not by an exception.
    EXPECT_FALSE(claims::loadClaim(db(), "1002", rules()).stored);
    outside::ClaimRecord record;
    ASSERT_TRUE(record.Load("1001"));
    claims::saveClaim(db(), rules(), input(), record);
    const claims::ClaimInput in = claims::loadClaim(db(), "1001", rules());
    ASSERT_TRUE(in.stored);
    EXPECT_EQ(in.patient.idNum, "1001");
    EXPECT_EQ(in.patient.lastName, "DE LA CRUZ-Ñ");
    EXPECT_EQ(in.patient.middleName, "O'HARA");
    EXPECT_EQ(in.patient.relationship, "S");
    EXPECT_EQ(in.patient.admissionDate, QDate(2024, 1, 2));
    EXPECT_EQ(in.patient.dischargeDate, QDate(2024, 1, 5));
    EXPECT_EQ(in.patient.days, "3");
    EXPECT_EQ(in.patient.ownPin, "010203");
    // The dashes are taken off before comparing, so the test holds whether or not the load puts
    // them in.
    EXPECT_EQ(claims::withoutDashes(in.member.memberNumber), "1905012345");
    EXPECT_EQ(in.member.category, claims::TransCategory::Employed);
    EXPECT_EQ(in.admittingDiagnosis, "FEVER");
    EXPECT_EQ(in.diagnoses.at(1, 1), "APPENDICITIS");
    EXPECT_EQ(in.diagnoses.at(1, 3), "44950");
    EXPECT_EQ(in.diagnoses.at(1, 5), "01/03/2024");
    EXPECT_EQ(in.diagnoses.at(1, 9), "X");
    EXPECT_EQ(in.diagnoses.at(2, 1), "ANEMIA");
    EXPECT_EQ(in.diagnoses.at(7, 2), "Z00");
    EXPECT_EQ(in.doctors.at(1, 1), "D1");
    // Fees and charges come back with two decimals and no commas, so 3000 reads as 3000.00, while
    // the outside laboratory's 200 below comes back as typed.
    EXPECT_EQ(in.doctors.at(1, 3), "3000.00");
    EXPECT_EQ(in.doctors.at(3, 1), "D1");
    EXPECT_EQ(in.doctors.at(3, 7), "01/04/2024");
    EXPECT_EQ(in.charges.at(1, 1), "1234.50");
    EXPECT_EQ(in.confinement.referringHci, "Other HCI");
    EXPECT_EQ(in.confinement.tbDots, 0);
    EXPECT_EQ(in.confinement.ntpCardNo, "NTP-1");
    EXPECT_TRUE(in.confinement.hearingTicks[3]);
    EXPECT_EQ(in.consent.thumbmark, 1);
    EXPECT_EQ(in.consent.dateSigned, QDate(2024, 1, 5));
    EXPECT_EQ(in.doctorPaidBy, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(in.outsideLab, "200");
    EXPECT_EQ(in.rvs, "44950");
    EXPECT_EQ(in.firstCaseCode, "K35.8");
    EXPECT_EQ(in.footer, "New footer");
    EXPECT_EQ(in.checker, "E100");
    // Read back (with the admitting type the window shows from the admission), the claim passes
    // the checks and saves again with its diagnoses unchanged.
    claims::ClaimInput again = in;
    again.admittingTypeCode = "GS-M";
    const QList<claims::Refusal> refusals = claims::checkClaim(again, rules());
    // The message after << is built only when the expectation fails, so first() is not called on
    // an empty list.
    EXPECT_TRUE(refusals.isEmpty()) << refusals.first().message.toStdString();
    // Taken after the first save, so it holds the rows that save wrote; the second must write them
    // again identically.
    const QStringList before = testing_support::tableSnapshot(db(), {"Davrelon.tbMedDiagnosis"});
    // The first save changed the stored claim, so the record is loaded anew and not reused.
    outside::ClaimRecord reopened;
    ASSERT_TRUE(reopened.Load("1001"));
    claims::saveClaim(db(), rules(), again, reopened);
    EXPECT_EQ(testing_support::tableSnapshot(db(), {"Davrelon.tbMedDiagnosis"}), before);
}

// Hostile values of the clerk's entries: each refused with its message naming the field and
// nothing written, or, where the value is one a claim keeps, stored exactly.
TEST_P(ClaimSaveTest, ImpossibleValuesAreRefusedBeforeAnythingIsWritten) {
    using claims::ClaimInput;
    const QString control = QStringLiteral("ANA") + QChar(1) + QStringLiteral("\tMARIE");
    const QString long2000(2000, QLatin1Char('A'));
    const QString marks = QStringLiteral("O'HARA \"JR\" & <SONS> Ñ");
    // Each case changes one thing in otherwise good entries, so the message can only come from
    // that change. A case with a message must be refused with exactly that text; one with an empty
    // message must be stored, and its statement must then return the expected value.
    const struct {
        const char* what;
        std::function<void(ClaimInput&)> change;
        QString message;          // "" when the value is stored
        const char* stored = "";  // the statement that reads it back
        QString expected = {};
    } cases[] = {
        {"control characters", [&](ClaimInput& in) { in.patient.firstName = control; },
         "Patient's First Name holds a tab, a line break or another control character; please "
         "retype it."},
        {"2,000 characters", [&](ClaimInput& in) { in.member.lastName = long2000; },
         "Member's Last Name is longer than 60 characters; please shorten it."},
        {"marks kept", [&](ClaimInput& in) { in.patient.middleName = marks; }, "",
         "SELECT MiddleName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'", marks},
        {"a long diagnosis kept",
         [&](ClaimInput& in) { in.admittingDiagnosis = QString(2000, QChar(0x00D1)); }, "",
         "SELECT AdmittingDiagnosis FROM Davrelon.tbMedPatient WHERE IDNum = '1001'",
         QString(2000, QChar(0x00D1))},
        {"02/30", [](ClaimInput& in) { in.diagnoses.rows[1][5] = "02/30/2024"; },
         "Date of Operation (row 1) is not a date: \"02/30/2024\"."},
        {"admitted 1899", [](ClaimInput& in) { in.patient.admissionDate = QDate(1899, 12, 31); },
         "Date Admitted (12/31/1899) is before 01/01/1900."},
        {"admitted 2100",
         [](ClaimInput& in) {
             in.patient.admissionDate = QDate(2100, 1, 1);
             // The discharge moves along with the admission. Left at 01/05/2024 it would fall
             // before the admission, and a second rule would be broken besides the one tested.
             in.patient.dischargeDate = QDate(2100, 1, 5);
         },
         "Date Admitted (01/01/2100) is in the future."},
        {"discharged before admitted",
         [](ClaimInput& in) { in.patient.dischargeDate = QDate(2024, 1, 1); },
         "Date Discharged (01/01/2024) is before Date Admitted (01/02/2024)."},
        // An admission's discharge is stored at the time its date was given, the time box aside.
        {"discharged before admitted on the same day",
         [](ClaimInput& in) {
             in.patient.dischargeDate = QDate(2024, 1, 2);
             // 08:00 is half an hour before the 08:30 admission, while the 23:00 in the time box
             // would be well after it, so the refusal shows which of the two times was weighed.
             in.patient.dischargeTimeOfDate = QTime(8, 0);
             in.patient.dischargeTime = QTime(23, 0);
         },
         "Time Discharged (08:00:00 AM) is before Time Admitted (08:30:00 AM) on 01/02/2024."},
        {"discharged 2100", [](ClaimInput& in) { in.patient.dischargeDate = QDate(2100, 1, 1); },
         "Date Discharged (01/01/2100) is after 12/31/2099."},
        {"born 2100", [](ClaimInput& in) { in.member.birthDate = QDate(2100, 1, 1); },
         "Member's Birthdate (01/01/2100) is in the future."},
        {"born 1899", [](ClaimInput& in) { in.member.birthDate = QDate(1899, 12, 31); },
         "Member's Birthdate (12/31/1899) is before 01/01/1900."},
        {"-1", [](ClaimInput& in) { in.charges.rows[1][1] = "-1"; },
         "Actual Charges (a. Room and Board) cannot be negative."},
        {"1e12", [](ClaimInput& in) { in.charges.rows[1][2] = "1e12"; },
         "Hospital Claim (a. Room and Board) is not an amount: \"1e12\"."},
        {"a trillion", [](ClaimInput& in) { in.charges.rows[1][2] = "1000000000000"; },
         "Hospital Claim (a. Room and Board) cannot be more than 999,999,999.99."},
        {"1.005", [](ClaimInput& in) { in.doctors.rows[1][4] = "1.005"; },
         "Davrelon fee (row 1) has more than two decimals."},
        {"abc", [](ClaimInput& in) { in.outsideLab = "abc"; },
         "Laboratory performed outside is not an amount: \"abc\"."},
        {"no member", [](ClaimInput& in) { in.member.memberNumber = " "; },
         "Philhealth Number is required."},
        {"no diagnosis",
         [](ClaimInput& in) {
             // Only row 1 is blanked; rows 2 and 7 still hold diagnoses. The claim is refused all
             // the same, so a later diagnosis does not stand in for the first.
             in.diagnoses.rows[1] = QStringList{"", "", "", "", "", "", "", "", "", ""};
         },
         "Final Diagnosis can't be blank and please indicate the complete details as per CF2 "
         "Guidelines."},
        {"a patient's share below 0", [](ClaimInput& in) { in.charges.rows[1][3] = "-234.50"; }, "",
         "SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = '1001'", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimInput in = input();
        c.change(in);
        // Taken anew for each case, because accepted cases really are saved and not rolled back. A
        // refused case is compared with whatever the cases before it left.
        const QStringList before = testing_support::tableSnapshot(db(), WrittenTables);
        outside::ClaimRecord record;
        ASSERT_TRUE(record.Load("1001"));
        if (c.message.isEmpty()) {
            EXPECT_NO_THROW(claims::saveClaim(db(), rules(), in, record));
            EXPECT_EQ(value(c.stored), c.expected);
            // A stored case ends here, since the checks below expect unchanged tables.
            continue;
        }
        // A try block and not EXPECT_THROW, because the text of the refusal has to be compared.
        // Reaching the line after the save means that nothing was thrown, which is itself a
        // failure.
        try {
            claims::saveClaim(db(), rules(), in, record);
            ADD_FAILURE() << "stored";
        } catch (const data::ValueRefused& e) {
            EXPECT_EQ(e.description(), c.message);
        }
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(testing_support::tableSnapshot(db(), WrittenTables), before);
        // The window's own check names the same value.
        EXPECT_EQ(claims::checkClaim(in, rules()).isEmpty()
                      ? claims::claimValueRefusal(in, rules(), QDate::currentDate())
                      : claims::checkClaim(in, rules()).first().message,
                  c.message);
    }
}

// Blanks around the claim number are ignored, and a claim with no processor row gives an empty
// checker.
TEST_P(ClaimSaveTest, TheCheckerOfTheClaim) {
    EXPECT_EQ(claims::loadClaimChecker(db(), " 1001 "), "E100");
    EXPECT_EQ(claims::loadClaimChecker(db(), "1002"), "");
}

// The TEST_P cases above have no parameter of their own; they run for the backends supplied here.
INSTANTIATE_BACKENDS(ClaimSaveTest);

}  // namespace
