/*
 * Builds the test data for printing Claim Form 2: three claims with their doctors, charges,
 * diagnoses and confinement rows, plus the hospital, member, signatory and zip code rows those
 * claims point to. Small helpers bind the values into fixed INSERT statements, and fillForm2Claims
 * runs them in one pass. useForm2Settings then sets the global hospital, settings and session
 * objects that the print reads, and loadForm2 loads a claim through the print's own loader. The
 * base test class calls these in order: reset the globals, fill the rows, apply the settings. Its
 * database member outlives TearDown, while the session refers to that database without owning it.
 */
#include "Form2Fixture.h"

#include <QDate>
#include <QDateTime>
#include <memory>
#include <stdexcept>

#include "data/Db.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/Form2Driver.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/Instances.h"

namespace printing_test {

namespace {

// Only the fixed SQL text goes through Latin-1; the data is bound to the question marks, so the
// apostrophe in O'BRIEN needs no escaping in the statement.
void runForm2Fixture(data::Db& db, const char* sql, const QVariantList& values) {
    db.execute(QString::fromLatin1(sql), values);
}

// The last character of the id decides which admission table gets a row: 7001 ends in a digit and
// goes to tbPatient, 7002B goes to tbOutPatient, and 7003D gets no admission row. The claim row
// and the master row are written for all three, joined by the hospital number "H-" plus the id.
void patient(data::Db& db, const char* id, const QDateTime& adm, const QDateTime& dcr,
             const char* last, const char* first, const char* age, const char* condition) {
    const QString table = QString::fromLatin1(id).back().isDigit()
                              ? QStringLiteral("Patient_Data.tbPatient")
                              : QStringLiteral("Patient_Data.tbOutPatient");
    // An id ending in D is a direct filer, known only from its claim, so the table name chosen
    // above goes unused for it.
    if (!QString::fromLatin1(id).endsWith('D')) {
        db.execute(QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral(" (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES "
                                      "(?, ?, ?, ?, ?)"),
                   {id, QStringLiteral("H-%1").arg(id), adm, dcr, "0"});
    }
    // The three claims share the member number, the case codes J18.9 and 47562 and the admitting
    // diagnosis, whose &, < and > show whether the print keeps such characters.
    runForm2Fixture(
        db,
        "INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, LastName, "
        "FirstName, MiddleName, Sex, AgeText, Condition, CaseType, MemberNumber, MemberType, "
        "AdmittingDiagnosis, TrackingNumber, FirstICDRVS, SecondICDRVS, RVS, IllnessCode) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, QStringLiteral("H-%1").arg(id), adm, dcr, last, first, "SANTOS", "F", age, condition,
         "I", "190012345678", "2", "FEVER & COUGH <3 DAYS>, RULE OUT PNEUMONIA", "TRK-555", "J18.9",
         "47562", "47562", "A1"});
    runForm2Fixture(db,
                    "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, "
                    "BirthDate) VALUES (?, ?, ?, ?, ?)",
                    {QStringLiteral("H-%1").arg(id), last, first, "SANTOS", QDate(1968, 4, 2)});
}

// The patient's share is not passed in but derived as the fee less the insurer's part: 3000 with
// 1500 stores 1500. The type's letter is the role and a digit after it the line within that role,
// so P2 is the second physician. The PHIC number is built from the code, as in 1102-D10.
void doctor(data::Db& db, const char* id, const char* type, const char* code, const char* name,
            double actual, double phic, const QDate& performed, const char* services) {
    runForm2Fixture(
        db,
        "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName, PHICNumber, "
        "TinNumber, ServicePerformed, DatePerformed, ActualPF, DavrelonPF, PatientPF) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, type, code, name, QStringLiteral("1102-%1").arg(code), "123-456-789", services,
         performed, actual, phic, actual - phic});
}

}  // namespace

void fillForm2Claims(data::Db& db) {
    // Claim 7001 marks the data as present. Without this return a second call on the same database
    // would insert the doctors, diagnoses and charges twice and change the totals the tests
    // expect.
    if (db.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient WHERE IDNum = '7001'"))
            .recordCount() > 0) {
        return;
    }
    // Rows already in the table are removed so that the heading can come from this hospital alone.
    runForm2Fixture(db, "DELETE FROM Davrelon.tbMedHospital", {});
    runForm2Fixture(
        db,
        "INSERT INTO Davrelon.tbMedHospital (HospitalCode, HospitalName, Address, Category, "
        "Street, Barangay, Municipality, Province, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"H12345678", "DEMO HOSPITAL", "1 Rizal Street, Ermita, Manila", "LEVEL 2",
         "1 Rizal Street", "Ermita", "Manila", "Metro Manila", "1000"});
    // An existing signatory is kept; the row is added to an empty table only. The membership types
    // below follow the same rule.
    if (db.open(QStringLiteral("SELECT Code FROM Davrelon.tbMedSignatory")).recordCount() == 0) {
        runForm2Fixture(
            db,
            "INSERT INTO Davrelon.tbMedSignatory (Code, SignatoryName, OfficialCapacity, "
            "isActive) VALUES (?, ?, ?, ?)",
            {1, "DR. MELCHORA AQUINO", "Medical Director", 1});
    }
    if (db.open(QStringLiteral("SELECT code FROM Davrelon.tbMedType")).recordCount() == 0) {
        runForm2Fixture(db, "INSERT INTO Davrelon.tbMedType (code, Name) VALUES (?, ?)",
                        {1, "EMPLOYED"});
        runForm2Fixture(db, "INSERT INTO Davrelon.tbMedType (code, Name) VALUES (?, ?)",
                        {2, "INDIVIDUALLY PAYING"});
    }
    // The member row below stores a zip code but no city or province; 4027 leads here to Calamba,
    // Laguna.
    runForm2Fixture(
        db, "INSERT INTO Build_File.tbCoZipCode (ZipCode, CityName, Province) VALUES (?, ?, ?)",
        {"4027", "Calamba", "Laguna"});
    runForm2Fixture(db, "DELETE FROM Davrelon.tbMedMember WHERE MemberNumber = '190012345678'", {});
    runForm2Fixture(
        db,
        "INSERT INTO Davrelon.tbMedMember (MemberNumber, MemberType, LastName, FirstName, "
        "MiddleName, HouseStreet, Barangay, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {"190012345678", "2", QString::fromUtf8("O'BRIEN-PEÑA"), "JOSE", "REYES",
         "12 Mabini St. & Sons Compound", "Real", "4027"});

    // Leaves shortly after midnight on purpose: the calendar dates are 4 days apart, although only
    // 3 days and an hour and a half pass between the two times.
    patient(db, "7001", QDateTime(QDate(2014, 3, 1), QTime(23, 30)),
            QDateTime(QDate(2014, 3, 5), QTime(1, 0)), "DELA CRUZ", "MARIA", "45", "D");
    const char* const diagnoses[][2] = {{"COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK", "J18.9"},
                                        {"ESSENTIAL HYPERTENSION", "I10"},
                                        {"TYPE 2 DIABETES MELLITUS", "E11.9"},
                                        {"ACUTE GASTROENTERITIS", "A09"},
                                        {"URINARY TRACT INFECTION", "N39.0"},
                                        {"ANEMIA, UNSPECIFIED", "D64.9"}};
    // Six rows are more than the four that fit a case-rate page, so this claim prints two pages.
    // The operation, its code, its date and the side belong to the first row; the others hold NULL
    // there.
    for (int i = 0; i < 6; ++i) {
        runForm2Fixture(
            db,
            "INSERT INTO Davrelon.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode, Laterality, "
            "RelatedOperation, RVSCode, DateOfOperation) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {"7001", QString::number(i + 1), diagnoses[i][0], diagnoses[i][1],
             i == 0 ? QVariant("L") : QVariant(), i == 0 ? QVariant("THORACENTESIS") : QVariant(),
             i == 0 ? QVariant("32554") : QVariant(),
             i == 0 ? QVariant(QDate(2014, 3, 2)) : QVariant()});
    }
    // The outside purchase of 99.999 tests rounding: it prints as 100.00, and the total 1000 +
    // 250.5 + 99.999 = 1350.499 prints as 1,350.50. The claimed amounts add up to 1000.25, and the
    // patient's only amount is the 40 for outside purchases.
    runForm2Fixture(
        db,
        "INSERT INTO Davrelon.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
        "ActualOR, ActualOutside, ClaimRoomBoard, ClaimDrug, ClaimOthers, ClaimOR, ClaimOutside, "
        "PatientRoomBoard, PatientDrug, PatientOthers, PatientOR, PatientOutside) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"7001", 1000, 250.5, 0, 0, 99.999, 800, 200.25, 0, 0, 0, 0, 0, 0, 0, 40});
    doctor(db, "7001", "P", "D10", "DR. JOSE RIZAL", 3000, 1500, QDate(2014, 3, 2),
           "ATTENDING PHYSICIAN, DAILY VISITS");
    doctor(db, "7001", "P2", "D11", "DR. GREGORIA DE JESUS", 1000, 500, QDate(2014, 3, 3),
           "CO-MANAGEMENT");
    doctor(db, "7001", "S", "D12", "DR. APOLINARIO MABINI", 5000, 2500, QDate(2014, 3, 2),
           "THORACENTESIS, LEFT");
    doctor(db, "7001", "A", "D13", "DR. EMILIO JACINTO", 2000, 1000, QDate(2014, 3, 2),
           "LOCAL ANESTHESIA");
    doctor(db, "7001", "C", "D14", "DR. ANDRES BONIFACIO", 1500, 600, QDate(2014, 3, 4),
           "CARDIO-PULMONARY CLEARANCE");
    runForm2Fixture(
        db,
        "INSERT INTO Davrelon.tbMedConfinementInfo (IDNum, isPatientReferred, NameOfReferralHCI, "
        "ReferralAddress, ReferralReason, PatientDisposition, AccomodationType, isHemoProcedure, "
        "isBTProcedure, HemoProcedureDates, BTProcedureDates, ZBPCode, ABPackageDayZero, "
        "TBDotsPackge, NewbornCarePackge, ENewbornCareIDON, ReferredByHCIName) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"7001", 1, "", "", "", "I", "N", 1, 1, "03-02-2014, 03-04-2014", "03-03-2014", "",
         QDate(2014, 3, 1), "", "", "0", "RURAL HEALTH UNIT OF CALAMBA, LAGUNA"});

    // The stored Y or N answers the hospital claim question, so the print does not ask it. No
    // insurer shares are saved here, so the charges print as entered.
    for (const auto& [id, ptb] :
         {std::pair{"7001", "Y"}, std::pair{"7002B", "N"}, std::pair{"7003D", "Y"}}) {
        runForm2Fixture(
            db, "INSERT INTO Davrelon.tbMedActual (IDNum, isPTB, PackageID) VALUES (?, ?, ?)",
            {id, ptb, 1});
    }
    // Admitted and discharged on the same date, which gives no day difference, and with an empty
    // age text.
    patient(db, "7002B", QDateTime(QDate(2013, 7, 15), QTime(8, 5)),
            QDateTime(QDate(2013, 7, 15), QTime(20, 5)), "SANTOS", "ANA", "", "D");
    doctor(db, "7002B", "P", "D10", "DR. JOSE RIZAL", 500, 300, QDate(2013, 7, 15), "CONSULTATION");

    patient(db, "7003D", QDateTime(QDate(2012, 2, 10), QTime(10, 0)),
            QDateTime(QDate(2012, 2, 14), QTime(10, 0)), "REYES", "PEDRO", "3 M", "E");
    doctor(db, "7003D", "P", "D10", "DR. JOSE RIZAL", 1200, 600, QDate(2012, 2, 11), "VISITS");
    // The second surgeon below gives the claim two doctors of one role, which sends an old-forms
    // print to the part dialog.
    doctor(db, "7003D", "S", "D12", "DR. APOLINARIO MABINI", 8000, 4000, QDate(2012, 2, 11),
           "APPENDECTOMY");
    doctor(db, "7003D", "S2", "D15", "DR. MARCELO DEL PILAR", 3000, 1500, QDate(2012, 2, 11),
           "ASSIST");
}

void useForm2Settings(data::Db& db) {
    state::Hospital& hospital = state::hospital();
    state::Settings& settings = state::settings();
    hospital.strSiteCode = QStringLiteral("DEMO");
    hospital.strHospitalName = QStringLiteral("DEMO HOSPITAL");
    hospital.datServerDate = QDateTime(QDate(2014, 3, 20), QTime(0, 0));
    // These two dates split the claims into eras: 7003D of February 2012 falls before both, 7002B
    // of July 2013 between them, and 7001 of March 2014 after both.
    settings.datFormsImplementationDate = QDateTime(QDate(2012, 6, 1), QTime(0, 0));
    settings.datACRFormsImplementationDate = QDateTime(QDate(2013, 9, 1), QTime(0, 0));
    auto& session = outside::components().objUserSession;
    session = std::make_shared<outside::UserSession>();
    // The database outlives the print; the session does not own it.
    session->connectForTest(std::shared_ptr<data::Db>(&db, [](data::Db*) {}), "EMP1");
}

// The date is fixed after loading, so the signing date on the form does not depend on the day the
// tests run. A missing claim throws, because the tests use the returned form directly.
claims::ClaimForm2 loadForm2(const claims::Form2Options& options) {
    std::optional<claims::ClaimForm2> form = printing::form2::loadForm(options);
    if (!form) {
        throw std::runtime_error("no claim to print");
    }
    form->settings.today = QDate(2014, 3, 20);
    return *form;
}

claims::Form2Options form2Options(const QString& idNum, int format) {
    claims::Form2Options options;
    options.idNum = idNum;
    options.format = format;
    return options;
}

// The reset comes first because it would otherwise undo the settings written last.
void Form2ClaimsTest::SetUp() {
    state::resetGlobals();
    fillForm2Claims(db());
    useForm2Settings(db());
}

// Windows are unloaded while the database still exists, since tdb_ is destroyed only after this
// returns.
void Form2ClaimsTest::TearDown() {
    ui::Instances::unloadAll();
    state::resetGlobals();
}

data::Db& Form2ClaimsTest::db() {
    return tdb_.db();
}

}  // namespace printing_test
