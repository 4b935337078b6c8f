// The direct filer's claim: its tables (dates joined, waiver kinds, the amount key filter,
// transmittal letters, doctor places, fee texts, Claim Form 2 codes) and its save on both
// engines.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "HeardChanges.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "claims/ClaimSave.h"
#include "claims/DirectFiler.h"
#include "claims/Form2Format.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/FieldChecks.h"
#include "data/RowVersions.h"
#include "outside/ClaimRecord.h"

namespace {

using testing_support::at;

// Each date but the last is cut to month and day, and the last one carries the year. Commas
// separate the dates up to the final pair, which is joined by "&". Across a year's end the year
// shown is that of the last date: 12/30/2011 and 01/02/2012 give "12/30 & 01/02/2012".
TEST(DirectFilerTables, TransactionDatesJoinAsThePrintsShowThem) {
    const struct {
        QList<QDate> dates;
        const char* joined;
    } cases[] = {
        {{}, ""},
        {{QDate(2011, 3, 7)}, "03/07/2011"},
        {{QDate(2011, 3, 7), QDate(2011, 3, 14), QDate(2011, 3, 21)}, "03/07, 03/14 & 03/21/2011"},
        {{QDate(2011, 3, 7), QDate(2011, 3, 14)}, "03/07 & 03/14/2011"},
        {{QDate(2011, 12, 30), QDate(2012, 1, 2)}, "12/30 & 01/02/2012"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(claims::joinTransactionDates(c.dates), c.joined);
}

// Option -1 gives the same kind as option 3, so a missing choice falls back to "OPD" with both
// dates and examinations shown.
TEST(DirectFilerTables, WaiverKindsByOption) {
    const struct {
        int option;
        int reportType;
        const char* code;
        bool dates, exams;
    } cases[] = {{0, 1, "CO", false, false},
                 {1, 2, "CH", true, false},
                 {2, 3, "CA", true, false},
                 {3, 4, "OPD", true, true},
                 {-1, 4, "OPD", true, true}};
    for (const auto& c : cases) {
        const claims::WaiverKind k = claims::waiverKindOf(c.option);
        EXPECT_EQ(k.reportType, c.reportType) << c.option;
        EXPECT_EQ(k.code, c.code) << c.option;
        EXPECT_EQ(k.datesShown, c.dates) << c.option;
        EXPECT_EQ(k.examinationsShown, c.exams) << c.option;
    }
    const QDate in(2011, 3, 2), out(2011, 3, 5);
    // Option 0 builds its text from the admission and discharge dates and ignores the joined
    // dates. Options 1 to 3 return the joined text unchanged.
    EXPECT_EQ(claims::waiverTransDate(0, in, out, "03/07/2011"), "03/02/2011 - 03/05/2011");
    for (int option : {1, 2, 3})
        EXPECT_EQ(claims::waiverTransDate(option, in, out, "03/07 & 03/14/2011"),
                  "03/07 & 03/14/2011");
    // An empty amount counts as 0 and is not an error.
    EXPECT_EQ(claims::waiverAmount(""), 0.0);
    EXPECT_EQ(claims::waiverAmount("12.50"), 12.5);
}

// Options 0 and 1 give their letter directly. For 2 and -1 the member type decides, with spaces
// around it ignored: "SSS" gives S, "GSIS" gives I, and another type gives no letter.
TEST(DirectFilerTables, TransmittalLettersAndOptions) {
    const struct {
        int option;
        const char* type;
        const char* letter;
    } letters[] = {{0, "SSS", "E"},  {1, "GSIS", "P"},    {2, "SSS", "S"},     {-1, "SSS", "S"},
                   {2, "GSIS", "I"}, {-1, " GSIS ", "I"}, {2, "Indigent", ""}, {-1, "", ""}};
    for (const auto& c : letters)
        EXPECT_EQ(claims::directTransmittalLetter(c.option, c.type), c.letter)
            << c.option << c.type;
    const struct {
        const char* letter;
        int option;
    } options[] = {{"E", 0}, {"P", 1}, {"S", 2}, {"I", 2}, {"", -1}, {"X", -1}, {"e", -1}};
    for (const auto& c : options)
        EXPECT_EQ(claims::directTransmittalOption(c.letter), c.option) << c.letter;
}

// The roles share ten rows. Physicians end after row 4, and from there surgeons and
// anesthesiologists alternate, so a row number cannot be worked out with one fixed step.
// Cardiologists have no row here.
TEST(DirectFilerTables, DoctorPlacesAndFees) {
    using claims::DoctorRole;
    const struct {
        DoctorRole role;
        QList<int> rows;
    } places[] = {{DoctorRole::Physician, {1, 4}},
                  {DoctorRole::Surgeon, {2, 5, 7, 9}},
                  {DoctorRole::Anesthesiologist, {3, 6, 8, 10}},
                  {DoctorRole::Cardiologist, {}}};
    for (const auto& p : places) {
        QList<int> rows;
        // Counts to 5, one past the longest role, to show that a place beyond the last gives no
        // row.
        for (int k = 1; k <= 5; ++k) {
            if (const auto row = claims::directDoctorRow(p.role, k))
                rows << *row;
        }
        EXPECT_EQ(rows, p.rows) << static_cast<int>(p.role);
    }
    EXPECT_EQ(claims::directDoctorLabel(1), "Physician 1");
    // The trailing space belongs to the label. The request built for the save tests carries the
    // same text in its surgeon row.
    EXPECT_EQ(claims::directDoctorLabel(2), "Surgeon 1 ");
    EXPECT_EQ(claims::directDoctorLabel(10), "Anesthesiologist 4");
    EXPECT_EQ(claims::directDoctorLabel(11), "");

    // The copy into the claim record reads each row where the four roles interleave.
    claims::CellTexts direct;
    // Column 1 of each row holds that row's own number, so after the move the number tells which
    // row a cell came from.
    for (int r = 0; r <= claims::DirectDoctorRows; ++r)
        direct.rows << QStringList{claims::directDoctorLabel(r), QString::number(r)};
    const claims::CellTexts moved = claims::interleavedDoctorRows(direct);
    // The second physician sits in direct row 4, so "4" must turn up wherever the claim record
    // keeps that physician. Surgeon 4 comes from row 9 and anesthesiologist 3 from row 8 in the
    // same way.
    EXPECT_EQ(moved.at(claims::doctorRow(DoctorRole::Physician, 2), 1), "4");
    EXPECT_EQ(moved.at(claims::doctorRow(DoctorRole::Surgeon, 4), 1), "9");
    EXPECT_EQ(moved.at(claims::doctorRow(DoctorRole::Anesthesiologist, 3), 1), "8");
    // The direct filer has no row for this role, so the claim record's row stays blank.
    EXPECT_EQ(moved.at(claims::doctorRow(DoctorRole::Cardiologist, 1), 1), "");

    // Zero and negative fees print as blank. Others print without a thousands separator or padded
    // decimals: 250.5 stays "250.5".
    const struct {
        double fee;
        const char* text;
    } fees[] = {{250, "250"}, {0, ""}, {-5, ""}, {250.5, "250.5"}, {1500, "1500"}};
    for (const auto& f : fees)
        EXPECT_EQ(claims::directFeeText(f.fee), f.text) << f.fee;
}

// The code starts at 3, gains 1 for pre-printed and 4 for TB-DOTS, so both together give 3 + 1 + 4
// = 8.
TEST(DirectFilerTables, ClaimForm2Codes) {
    const struct {
        bool prePrinted, tbDots;
        int code;
    } cases[] = {{false, false, 3}, {false, true, 7}, {true, false, 4}, {true, true, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(claims::directForm2Format(c.prePrinted, c.tbDots).code, c.code);
}

// Every table the direct filer's save writes.
const QStringList DirectWrittenTables = {
    "Davrelon.tbMedPatient",      "Davrelon.tbMedActual",  "Davrelon.tbMedDiagnosis",
    "Davrelon.tbMedDoctors",      "Davrelon.tbMedMember",  "Davrelon.tbMedEmployer",
    "Davrelon.tbMedClaim",        "Davrelon.tbMedCounter", "Davrelon.tbMedRelationship",
    "Davrelon.tbMedClaimAmounts",
};

// Holds a doctor on file, a list of the tables to compare, and a request that the save accepts.
// The tests start from that request and change what they need.
class DirectFilerSaveTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to check for
        // itself before it uses the database.
        if (IsSkipped())
            return;
        // D1 is the one doctor code on file. The request's other code, ZZ9, is left unknown on
        // purpose.
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D1"}, {"LastName", "REYES"}, {"FirstName", "ANA"}});
    }
    // Keeps the tables that can be opened on the engine under test, so a later snapshot does not
    // fail on one that is absent. The condition 1 = 0 makes the probe return no rows.
    QStringList existing(const QStringList& tables) {
        QStringList found;
        for (const QString& t : tables) {
            try {
                db().open("SELECT * FROM " + t + " WHERE 1 = 0");
                found << t;
            } catch (const data::DbError&) {
            }
        }
        return found;
    }
    // Builds a claim that passes every check of the save. Row 0 of the three grids is a
    // placeholder, so the first real entry is rows[1], which is the index the tests change.
    claims::DirectSaveRequest request(const QString& id) {
        claims::DirectSaveRequest r;
        claims::ClaimPatient& p = r.input.patient;
        p.idNum = id;
        p.hospNum = "H-1001";
        // The quote, ampersand and angle brackets, like the Ñ in the first name, must come back
        // from the database unchanged.
        p.lastName = "O'HARA & <SONS>";
        p.age = "45";
        p.condition = "D";
        p.firstName = "IÑIGO";
        p.admissionDate = QDate(2011, 3, 2);
        p.admissionTime = QTime(8, 30);
        p.dischargeDate = QDate(2011, 3, 5);
        p.dischargeTime = QTime(14, 0);
        p.caseType = "I";
        p.sex = "M";
        r.input.member.memberNumber = "19-0501-2345";
        r.input.member.memberTypeIndex = 0;
        // The columns are the line number, the diagnosis and its ICD code.
        r.input.diagnoses.rows = {{"", "", ""}, {"1", "PTB", "A15.0"}};
        // After the label come the actual charge, the hospital claim and the patient claim; here
        // 1000 + 500 make up the 1,500.00.
        r.input.charges.rows = {{}, {"a", "1,500.00", "1000", "500"}};
        // Column 1 is the doctor code and column 2 the name, left blank so that the save has to
        // look it up. Column 3 is the actual fee and 4 the insurer's share, which may not exceed
        // it: 200 of 250. Column 6 holds the services and 7 the date performed.
        r.input.doctors.rows = {{},
                                {"Physician 1", "D1", "", "250", "200", "50", "VISIT", ""},
                                {"Surgeon 1 ", "", "", "", "", "", "", ""},
                                {"Anesthesiologist 1", "ZZ9", "", "100", "", "", "", ""}};
        r.employeeCode = "E100";
        r.tbDots = true;
        // The spaces must not matter: the new claim's row is expected to hold 4.
        r.patientDays = " 4 ";
        r.transmittalLetter = "S";
        return r;
    }
};

TEST_P(DirectFilerSaveTest, NewClaimGetsItsNumberAndEveryColumnGoesOnItsRow) {
    outside::ClaimRecord record;
    testing_support::HeardChanges changes;
    // The spaces around NEW are deliberate: the save must still see a new claim and give it a
    // number.
    claims::DirectSaveRequest first = request(" NEW ");
    // Version 0 stands for a claim not stored yet. The chained assignment sets the claim's and the
    // doctors' version alike.
    first.opened = first.openedDoctors = data::rowVersions::Opened{"NEW", 0};
    const QString id = claims::saveDirectClaim(db(), first, record);
    EXPECT_TRUE(id.endsWith('D')) << id.toStdString();
    EXPECT_EQ(changes.heard(), QStringList{"Claim " + id}) << "the open lists are told";
    EXPECT_EQ(record.IdNum(), id);
    const data::RecordSet row = db().open(
        "SELECT LastName, FirstName, isTBDotsPatient, PatientDays, TransMemberType, isFiled, "
        "HospNum, Sex, Age, AgeText, Condition FROM Davrelon.tbMedPatient WHERE IDNum = ?",
        {id});
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.text("HospNum"), "H-1001");
    EXPECT_EQ(row.text("Sex"), "M");
    // The age is typed as text and stored twice, as a number in Age and as typed in AgeText.
    EXPECT_EQ(row.text("Age").toInt(), 45);
    EXPECT_EQ(row.text("AgeText"), "45");
    EXPECT_EQ(row.text("Condition"), "D");
    EXPECT_EQ(row.text("LastName"), "O'HARA & <SONS>");
    EXPECT_EQ(row.text("FirstName"), "IÑIGO");
    EXPECT_EQ(row.text("isTBDotsPatient").toInt(), 1);
    EXPECT_EQ(row.text("PatientDays").toInt(), 4);
    EXPECT_EQ(row.text("TransMemberType"), "S");
    EXPECT_NE(row.text("isFiled").toInt(), 1) << "the save alone does not file the claim";
    // The placeholder must not reach the table as a claim number.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = 'NEW'").toInt(),
              0);

    // The charges cell "1,500.00" counts 1500; the unknown doctor code has no name.
    outside::ClaimRecord loaded;
    // Loads into a fresh record, so the values checked below come from the database and not from
    // the record the save worked on.
    ASSERT_TRUE(loaded.Load(id));
    bool found = false;
    loaded.Charges().ClaimAmounts().Load(id, &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(loaded.Charges().ClaimAmounts().ActualRoomBoard().toDouble(), 1500.0);
    // The request left the name blank; "REYES, ANA" is put together from the last and first name
    // on file for D1.
    EXPECT_EQ(loaded.Doctors().Physicians().Item(1).Name(), "REYES, ANA");
    // Makes sure there is an entry before Item(1) is read. The unknown code ZZ9 is kept, with an
    // empty name.
    ASSERT_GE(loaded.Doctors().Anesthesiologists().Count(), 1);
    EXPECT_EQ(loaded.Doctors().Anesthesiologists().Item(1).Code(), "ZZ9");
    EXPECT_EQ(loaded.Doctors().Anesthesiologists().Item(1).Name(), "");

    // The claim's and its doctors' versions start on its number.
    for (const auto table : {data::rowVersions::Table::Claim, data::rowVersions::Table::Doctors}) {
        EXPECT_EQ(data::rowVersions::read(db(), table, id).number, 1);
        // The version also records who saved, taken from the request's employee code.
        EXPECT_EQ(data::rowVersions::read(db(), table, id).user, "E100");
    }

    // A print's save of the same claim files it, under the same number; a save from the version
    // before is refused.
    claims::DirectSaveRequest again = request(id);
    again.markFiled = true;
    // The first save set this flag, so turning it off shows that a later save can also clear it.
    again.tbDots = false;
    // The first save moved the doctors to version 1, so 0 is out of date. The claim's own version
    // is left at its default, which leaves the doctors' version as the reason for the refusal.
    again.openedDoctors = data::rowVersions::Opened{id, 0};
    EXPECT_THROW(claims::saveDirectClaim(db(), again, record), data::RowChanged);
    again.openedDoctors = data::rowVersions::Opened{id, 1};
    EXPECT_EQ(claims::saveDirectClaim(db(), again, record), id);
    // 2 and not 3: the refused save did not raise the version.
    EXPECT_EQ(data::rowVersions::read(db(), data::rowVersions::Table::Doctors, id).number, 2);
    // Counts the whole table, so a second row under another number would show up as well.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient").toInt(), 1);
    EXPECT_EQ(
        db().scalar("SELECT isFiled FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT isTBDotsPatient FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
                  .toInt(),
              0);
}

// Makes the save fail at one statement after another and expects the tables to be unchanged each
// time. This holds only while all writes of the save share one transaction, so a new write must go
// inside it.
TEST_P(DirectFilerSaveTest, AFailureAtEachStatementLeavesTablesAndTheNewNumber) {
    const QStringList tables = existing(DirectWrittenTables);
    const int statements = testing_support::expectEachFailureLeavesTables(db(), tables, [&] {
        // Record and request are made inside the callback, so no run starts from what a failed one
        // left behind.
        outside::ClaimRecord record;
        claims::DirectSaveRequest r = request("NEW");
        r.markFiled = true;
        r.opened = r.openedDoctors = data::rowVersions::Opened{"NEW", 0};
        // The failure is caught just to look at the record, then thrown on so that the helper
        // still sees it.
        try {
            claims::saveDirectClaim(db(), r, record);
        } catch (...) {
            // The record has to go back to NEW. If it kept the number of the failed save, it would
            // name a claim that was never stored.
            EXPECT_EQ(record.IdNum(), "NEW");
            throw;
        }
    });
    // A lower bound on the statements reached, so the test cannot pass because the save did next
    // to nothing.
    EXPECT_GE(statements, 8);
}

TEST_P(DirectFilerSaveTest, ADateCellThatIsNoDateWritesNothing) {
    const QStringList tables = existing(DirectWrittenTables);
    const QStringList before = testing_support::tableSnapshot(db(), tables);
    claims::DirectSaveRequest r = request("NEW");
    // Column 7 of the first doctor row is the date performed; there is no month 13.
    r.input.doctors.rows[1][7] = "13/45/2011";
    outside::ClaimRecord record;
    EXPECT_THROW(claims::saveDirectClaim(db(), r, record), data::DbError);
    EXPECT_EQ(record.IdNum(), "NEW");
    EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
}

// What the direct filer's window refused nowhere: a claim without member or diagnosis, dates
// out of order or in the future, and the values no claim keeps, each refused with its message
// before anything is written (a new claim keeps no number).
TEST_P(DirectFilerSaveTest, ImpossibleClaimsAreRefusedBeforeAnythingIsWritten) {
    const QStringList tables = existing(DirectWrittenTables);
    // Taken from today's date, so the case stays in the future whenever the test runs.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    // Each change spoils one thing in an otherwise valid request, so the expected message can come
    // from that rule alone. A new check in the save needs a case here, and the shared request must
    // still pass it.
    const struct {
        const char* what;
        std::function<void(claims::DirectSaveRequest&)> change;
        QString message;
    } cases[] = {
        {"no member", [](auto& r) { r.input.member.memberNumber.clear(); },
         "Philhealth Number is required."},
        {"no diagnosis",
         [](auto& r) {
             // Diagnosis and code are both blank. The next case blanks just the code and expects
             // the same message.
             r.input.diagnoses.rows[1] = QStringList{"1", "", ""};
         },
         "Final Diagnosis can't be blank and please indicate the complete details as per CF2 "
         "Guidelines."},
        {"a diagnosis without its code",
         [](auto& r) {
             r.input.diagnoses.rows[1] = QStringList{"1", "PTB", ""};
         },
         "Final Diagnosis can't be blank and please indicate the complete details as per CF2 "
         "Guidelines."},
        {"no patient", [](auto& r) { r.input.patient.lastName = "  "; },
         "Patient's Last Name is required."},
        // What a new claim's boxes show, or the clerk left unchosen, is never stored.
        {"the hospital number box's NEW", [](auto& r) { r.input.patient.hospNum = " NEW"; },
         "Hospital No. is required."},
        {"no hospital number", [](auto& r) { r.input.patient.hospNum = " "; },
         "Hospital No. is required."},
        {"no sex chosen", [](auto& r) { r.input.patient.sex.clear(); },
         "Patient's Sex is required."},
        {"no age", [](auto& r) { r.input.patient.age.clear(); }, "Patient's Age is required."},
        {"an age that is no number", [](auto& r) { r.input.patient.age = "ABC"; },
         "Patient's Age is required."},
        {"no relationship chosen", [](auto& r) { r.input.patient.relationshipChosen = false; },
         "Relationship is required."},
        {"no condition chosen", [](auto& r) { r.input.patient.condition.clear(); },
         "Condition is required."},
        {"no case chosen", [](auto& r) { r.input.patient.caseType.clear(); }, "Case is required."},
        {"no PTB answer", [](auto& r) { r.input.patient.ptbChosen = false; }, "PTB is required."},
        {"discharged before admitted",
         [](auto& r) { r.input.patient.dischargeDate = QDate(2011, 3, 1); },
         "Date Discharged (03/01/2011) is before Date Admitted (03/02/2011)."},
        {"discharged before admitted on the same day",
         [](auto& r) {
             r.input.patient.dischargeDate = QDate(2011, 3, 2);
             // One second before the admission time of 08:30:00, the closest time that must still
             // be refused on the same day.
             r.input.patient.dischargeTime = QTime(8, 29, 59);
         },
         "Time Discharged (08:29:59 AM) is before Time Admitted (08:30:00 AM) on 03/02/2011."},
        {"admitted tomorrow",
         [&](auto& r) {
             // Both dates move together. With the discharge left in 2011, the claim would also
             // break the rule that discharge does not come before admission.
             r.input.patient.admissionDate = tomorrow;
             r.input.patient.dischargeDate = tomorrow;
         },
         QStringLiteral("Date Admitted (%1) is in the future.")
             .arg(tomorrow.toString("MM/dd/yyyy"))},
        {"a control character",
         [](auto& r) { r.input.member.firstName = QStringLiteral("JUAN") + QChar(0x1b); },
         "Member's First Name holds a tab, a line break or another control character; please "
         "retype it."},
        {"2,000 characters",
         [](auto& r) { r.input.doctors.rows[1][6] = QString(2000, QLatin1Char('X')); },
         "Services Performed (Physician 1) is longer than 500 characters; please shorten it."},
        {"a fee below 0", [](auto& r) { r.input.doctors.rows[1][3] = "-1"; },
         "Actual fee (Physician 1) cannot be negative."},
        // The doctors' fee rule: a role's insurer share is never above its own Actual fee.
        {"an insurer's share above the Actual fee",
         [](auto& r) { r.input.doctors.rows[1][4] = "300"; },
         "The insurer's share of Dr. D1 in the Physician 1 row (300.00) is more than the Actual "
         "fee of that role (250.00): a role's insurer share is never more than its own Actual "
         "fee."},
        {"days that are no number", [](auto& r) { r.patientDays = "abc"; },
         "Unable to save. Please check (Confinement Days)!"},
        {"02/30", [](auto& r) { r.input.doctors.rows[1][7] = "02/30/2011"; },
         "Date Performed (Physician 1) is not a date: \"02/30/2011\"."},
        {"admitted 1899", [](auto& r) { r.input.patient.admissionDate = QDate(1899, 12, 31); },
         "Date Admitted (12/31/1899) is before 01/01/1900."},
        {"discharged 2100", [](auto& r) { r.input.patient.dischargeDate = QDate(2100, 1, 1); },
         "Date Discharged (01/01/2100) is after 12/31/2099."},
        {"1e12", [](auto& r) { r.input.charges.rows[1][1] = "1e12"; },
         "Actual Charges (a. Room and Board) is not an amount: \"1e12\"."},
        {"a trillion", [](auto& r) { r.input.charges.rows[1][1] = "1000000000000"; },
         "Actual Charges (a. Room and Board) cannot be more than 999,999,999.99."},
        {"1.005", [](auto& r) { r.input.charges.rows[1][2] = "1000.005"; },
         "Hospital Claim (a. Room and Board) has more than two decimals."},
        {"abc", [](auto& r) { r.input.charges.rows[1][3] = "abc"; },
         "Patient Claim (a. Room and Board) is not an amount: \"abc\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh request per case, so one case's change does not carry over into the next.
        claims::DirectSaveRequest r = request("NEW");
        c.change(r);
        // Taken anew for each case, so a case that does write something is the one that fails, not
        // those after it.
        const QStringList before = testing_support::tableSnapshot(db(), tables);
        outside::ClaimRecord record;
        // EXPECT_THROW could not compare the message, hence the catch. An exception of an
        // unrelated type is not caught here and fails the test.
        try {
            claims::saveDirectClaim(db(), r, record);
            ADD_FAILURE() << "stored";
        } catch (const data::ValueRefused& e) {
            EXPECT_EQ(e.description(), c.message);
        }
        EXPECT_EQ(record.IdNum(), "NEW");
        // A refusal must not leave a transaction open, or the statements that follow would run
        // inside it.
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(testing_support::tableSnapshot(db(), tables), before);
    }
    // The marks a name may hold are stored as typed.
    claims::DirectSaveRequest r = request("NEW");
    r.input.member.lastName = QStringLiteral("D'ANGELO \"JR\" & <SONS> Ñ");
    outside::ClaimRecord record;
    const QString id = claims::saveDirectClaim(db(), r, record);
    // Dashes are removed on both sides, so the row is found whether the number was stored with or
    // without them.
    EXPECT_EQ(db().scalar("SELECT LastName FROM Davrelon.tbMedMember WHERE REPLACE(MemberNumber, "
                          "'-', '') = ?",
                          {claims::withoutDashes(r.input.member.memberNumber)})
                  .toString(),
              QStringLiteral("D'ANGELO \"JR\" & <SONS> Ñ"))
        << id.toStdString();
}

// Tells a claim that does not exist from one whose columns were never set: the flag and the letter
// give no value for the first, but false and an empty text for the second. Patient days give 0 in
// both cases, so they cannot show whether the claim exists.
TEST_P(DirectFilerSaveTest, OwnColumnsReadBack) {
    EXPECT_FALSE(claims::readTBDotsFlag(db(), "9D").has_value());
    EXPECT_FALSE(claims::readTransmittalLetter(db(), "9D").has_value());
    EXPECT_EQ(claims::readPatientDays(db(), "9D"), 0);
    insert("Davrelon.tbMedPatient", {{"IDNum", "9D"}});
    // Spaces around the claim number are ignored when reading.
    EXPECT_EQ(claims::readTBDotsFlag(db(), " 9D "), std::optional<bool>(false));
    EXPECT_EQ(claims::readTransmittalLetter(db(), "9D"), std::optional<QString>(""));
    EXPECT_EQ(claims::readPatientDays(db(), "9D"), 0);
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET isTBDotsPatient = 1, PatientDays = 6, "
        "TransMemberType = 'I' WHERE IDNum = '9D'");
    EXPECT_EQ(claims::readTBDotsFlag(db(), "9D"), std::optional<bool>(true));
    EXPECT_EQ(claims::readTransmittalLetter(db(), "9D"), std::optional<QString>("I"));
    EXPECT_EQ(claims::readPatientDays(db(), "9D"), 6);
}

// The waiver procedure: receipts, examinations and the waiver's first day.
TEST_P(DirectFilerSaveTest, WaiverProcedureReadsReceiptsAndExaminations) {
    // With neither a claim nor a receipt under the number, the procedure returns no row at all.
    EXPECT_EQ(db().call("Davrelon..DavreRep_Waiver", {"5001", "CO"}).recordCount(), 0);
    insert("Davrelon.tbMedPatient", {{"IDNum", "5001"}, {"AdmDate", at(2011, 3, 2, 8)}});
    // The claim alone is enough for a row: the amount is 0.00, the lists are empty, and without
    // examinations the day falls back to the admission date.
    data::RecordSet rs = db().call("Davrelon..DavreRep_Waiver", {"5001", "CH"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Amount"), "0.00");
    EXPECT_EQ(rs.text("ExamName"), "");
    EXPECT_EQ(rs.text("RefNum"), "");
    EXPECT_EQ(rs.toDate("Confinement"), QDate(2011, 3, 2));

    // OR-2 goes in before OR-1'A, so the expected list shows that receipts are sorted and not
    // returned in the order they were entered.
    insert("Billing.tbCashORMaster", {{"RefNum", "OR-2"}, {"IDNum", "5001"}, {"Amount", 250}});
    insert("Billing.tbCashORMaster", {{"RefNum", "OR-1'A"}, {"IDNum", "5001"}, {"Amount", 1000}});
    // Belongs to another number; its 7 must stay out of the total for 5001.
    insert("Billing.tbCashORMaster", {{"RefNum", "OR-9"}, {"IDNum", "5002"}, {"Amount", 7}});
    insert("Billing.tbBillExamListing", {{"ItemID", "X1"}, {"Description", "CHEST X-RAY"}});
    insert("Billing.tbBillExamListing", {{"ItemID", "L1"}, {"Description", "CBC & PLATELET"}});
    insert("Billing.tbBillDailyBill",
           {{"IDNum", "5001"}, {"ItemID", "L1"}, {"TransDate", at(2011, 3, 7, 9)}});
    insert("Billing.tbBillDailyBill",
           {{"IDNum", "5001"}, {"ItemID", "X1"}, {"TransDate", at(2011, 3, 14, 9)}});
    // DRUG has no entry in the examination listing. Its date, 03/03, is earlier than both
    // examinations, so counting it would wrongly make it the first day.
    insert("Billing.tbBillDailyBill",
           {{"IDNum", "5001"}, {"ItemID", "DRUG"}, {"TransDate", at(2011, 3, 3, 9)}});
    rs = db().call("Davrelon..DavreRep_Waiver", {" 5001 ", "CH"});
    ASSERT_EQ(rs.recordCount(), 1);
    // 250 + 1000, given as text with two decimals and no thousands separator.
    EXPECT_EQ(rs.text("Amount"), "1250.00");
    EXPECT_EQ(rs.text("RefNum"), "OR-1'A, OR-2");
    EXPECT_EQ(rs.text("ExamName"), "CBC & PLATELET, CHEST X-RAY");
    // The first examination day, 03/07, now replaces the admission date of 03/02.
    EXPECT_EQ(rs.toDate("Confinement"), QDate(2011, 3, 7));
    // The kind decides the day: for CO it stays the admission date even though examinations exist.
    rs = db().call("Davrelon..DavreRep_Waiver", {"5001", "CO"});
    EXPECT_EQ(rs.toDate("Confinement"), QDate(2011, 3, 2));
    // A receipt without a claim still gives a row; no day.
    rs = db().call("Davrelon..DavreRep_Waiver", {"5002", "OPD"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Amount"), "7.00");
    EXPECT_FALSE(rs.toDate("Confinement").isValid());
    // The whole argument is compared as one claim number, quotes included, and no claim or receipt
    // has it.
    EXPECT_EQ(db().call("Davrelon..DavreRep_Waiver", {"1' OR '1'='1", "CO"}).recordCount(), 0);

    // The reader passes on what the procedure returns. OPD takes the first examination day, as CH
    // does.
    const std::optional<claims::WaiverData> w = claims::readWaiver(db(), "5001", "OPD");
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->orNumber, "OR-1'A, OR-2");
    EXPECT_EQ(w->confinement, QDate(2011, 3, 7));
}

// Runs the tests of this fixture once per database engine, so SQL added to the save has to work on
// both.
INSTANTIATE_BACKENDS(DirectFilerSaveTest);

}  // namespace
