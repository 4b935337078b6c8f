#include "ClaimRecordTestFixture.h"

#include <QStringList>

#include "app/Globals.h"
#include "outside/UserSession.h"

namespace claim_testing {

namespace {

// Types as the schema writes them: text, INTEGER, SMALLINT (bool), NUMERIC(18,4) (money),
// DATE, TIMESTAMP.
const QStringList& tableDefinitions() {
    static const QStringList tables{
        "Password.tbPasswordMain (EmployeeID TEXT, Password TEXT, DepartmentID TEXT, "
        "Right_Code1 TEXT, Right_Code2 TEXT, FirstName TEXT, MiddleName TEXT, LastName TEXT)",
        "Password.tbPasswordMaster (EmployeeID TEXT, Initial TEXT)",
        "Davrelon.tbMedPatient (IDNum TEXT, HospNum TEXT, LastName TEXT, FirstName TEXT, "
        "MiddleName TEXT, AdmDate TIMESTAMP, DcrDate TIMESTAMP, Relationship TEXT, "
        "Condition TEXT, CaseType TEXT, PTB SMALLINT, Sex TEXT, Age INTEGER, AgeText TEXT, "
        "HouseStreet TEXT, Barangay TEXT, ZipCode TEXT, MemberNumber TEXT, MemberType TEXT, "
        "AdmittingDiagnosis TEXT, EncoderID TEXT, ClaimDate DATE, isFiled SMALLINT, "
        "FiledBy TEXT, FiledDate TIMESTAMP, IsDenied SMALLINT, IsRefunded SMALLINT, "
        "RefundDate DATE, TransDate TIMESTAMP, TransMemberType TEXT, PatientDays INTEGER, "
        "RVS TEXT, IllnessCode TEXT, FirstICDRVS TEXT, isForm2Printed SMALLINT)",
        "Davrelon.tbMedMember (MemberNumber TEXT, Sex TEXT, MemberType TEXT, LastName TEXT, "
        "FirstName TEXT, MiddleName TEXT, HouseStreet TEXT, Barangay TEXT, ZipCode TEXT, "
        "BirthDate DATE, EmployerNum TEXT, HospNum TEXT)",
        "Davrelon.tbMedEmployer (EmployerNum TEXT, EmployerName TEXT, EmployerAddress TEXT)",
        "Davrelon.tbMedRelationship (IDNum TEXT, Membernumber TEXT, Relationship TEXT)",
        "Davrelon.tbMedDiagnosis (IDNum TEXT, DiagID TEXT, Laterality TEXT, RVSCode TEXT, "
        "RelatedOperation TEXT, DateOfOperation DATE, Diagnosis TEXT, ICDCode TEXT)",
        "Davrelon.tbMedClaim (IDNum TEXT, ActualRoomBoard NUMERIC(18,4), "
        "ActualDrug NUMERIC(18,4), ActualOthers NUMERIC(18,4), ActualOR NUMERIC(18,4), "
        "ActualOutside NUMERIC(18,4), ClaimRoomBoard NUMERIC(18,4), ClaimDrug NUMERIC(18,4), "
        "ClaimOthers NUMERIC(18,4), ClaimOR NUMERIC(18,4), ClaimOutside NUMERIC(18,4), "
        "PatientRoomBoard NUMERIC(18,4), PatientDrug NUMERIC(18,4), "
        "PatientOthers NUMERIC(18,4), PatientOR NUMERIC(18,4), PatientOutside NUMERIC(18,4))",
        "Davrelon.tbMedDoctors (IDNum TEXT, DocType TEXT, DocCode TEXT, DoctorName TEXT, "
        "ServicePerformed TEXT, DatePerformed DATE, ActualPF NUMERIC(18,4), "
        "DavrelonPF NUMERIC(18,4), PatientPF NUMERIC(18,4), TinNumber TEXT, PHICNumber TEXT, "
        "ORNumber TEXT, Payment NUMERIC(18,4), DatePaid DATE, TaxRate NUMERIC(18,4), "
        "WTax NUMERIC(18,4), Net NUMERIC(18,4), VAT NUMERIC(18,4), TaxablePF NUMERIC(18,4), "
        "WithDeduction SMALLINT, DatePosted TIMESTAMP, Voucher TEXT)",
        "Davrelon.tbMedActual (IDNum TEXT, HospNum TEXT, UserID TEXT, CaseType TEXT, "
        "isPTB TEXT, PackageID INTEGER, RVS TEXT, RUVPoints NUMERIC(18,4), "
        "ActualRoomBoard NUMERIC(18,4), ActualDrug NUMERIC(18,4), ActualOthers NUMERIC(18,4), "
        "ActualOR NUMERIC(18,4), MedRoomBoard NUMERIC(18,4), MedDrug NUMERIC(18,4), "
        "MedOthers NUMERIC(18,4), MedOR NUMERIC(18,4), PatRoomBoard NUMERIC(18,4), "
        "PatDrug NUMERIC(18,4), PatOthers NUMERIC(18,4), PatOR NUMERIC(18,4), "
        "RefundRoomBoard NUMERIC(18,4), RefundDrug NUMERIC(18,4), RefundOthers NUMERIC(18,4), "
        "RefundOR NUMERIC(18,4), SubmissionCode INTEGER, PatientKind INTEGER, "
        "DateComputed TIMESTAMP)",
        "Davrelon.tbMedPayment (IDNum TEXT, ORNumber TEXT, PaymentOrder TEXT, "
        "Amount NUMERIC(18,4), Tax NUMERIC(18,4), RoomBoardAmt NUMERIC(18,4), "
        "DrugAmt NUMERIC(18,4), OthersAmt NUMERIC(18,4), ORAmt NUMERIC(18,4), APVNum TEXT, "
        "DatePaid DATE, UserID TEXT, DatePosted TIMESTAMP)",
        "Davrelon.tbMedHospital (HospitalName TEXT, Address TEXT, HospitalCode TEXT, "
        "PHICBeds TEXT, Category TEXT, Street TEXT, Barangay TEXT, Municipality TEXT, "
        "Province TEXT, ZipCode TEXT)",
        "Davrelon.tbMedSignatory (Code INTEGER, SignatoryName TEXT, OfficialCapacity TEXT, "
        "isActive SMALLINT)",
        "Davrelon.tbMedItemClass (RevenueCode TEXT, ItemCode TEXT, Compensable TEXT, "
        "ChargeType TEXT, Category TEXT)",
        "Davrelon.davre_dumptable (idnum TEXT, RevenueID TEXT, Code TEXT, Position TEXT, "
        "UserID TEXT, Amount NUMERIC(18,4), Quantity NUMERIC(18,4))",
        "Davrelon.tbMedRepClaimParts (IDNum TEXT, UserID TEXT, Position TEXT, Category TEXT, "
        "Actual NUMERIC(18,4), Davrelon NUMERIC(18,4), Patient NUMERIC(18,4), "
        "Discount NUMERIC(18,4))",
        "Davrelon.Davre_DumpCompensable (IDNum TEXT, UserID TEXT, Code TEXT, RevenueID TEXT, "
        "RefNum TEXT, LocationID TEXT, Position TEXT, Quantity NUMERIC(18,4), "
        "Amount NUMERIC(18,4), isCompensable SMALLINT, QtyAllowed NUMERIC(18,4), "
        "AmountAllowed NUMERIC(18,4))",
        "Patient_Data.tbPatient (IDNum TEXT, HospNum TEXT, AdmDate TIMESTAMP, "
        "DcrDate TIMESTAMP, AccountNum TEXT)",
        "Patient_Data.tbOutPatient (IDNum TEXT, HospNum TEXT, AdmDate TIMESTAMP, "
        "DcrDate TIMESTAMP, AccountNum TEXT)",
        "Patient_Data.tbMaster (HospNum TEXT, LastName TEXT, FirstName TEXT, MiddleName TEXT, "
        "BirthDate DATE, Sex TEXT)",
        "Build_File.tbCoZipCode (ZipCode TEXT, CityName TEXT, Province TEXT)",
        "Billing.tbBillDailyBill (IDNum TEXT, ItemID TEXT, RevenueID TEXT, "
        "Quantity NUMERIC(18,4), Amount NUMERIC(18,4), LocationID TEXT, Description TEXT)",
        "Billing.tbBillOPDailyOut (IDNum TEXT, ItemID TEXT, RevenueID TEXT, "
        "Quantity NUMERIC(18,4), Amount NUMERIC(18,4), LocationID TEXT, Description TEXT)",
    };
    return tables;
}

}  // namespace

void createClaimTables(data::Db& db) {
    for (const QString& table : tableDefinitions()) {
        db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table);
    }
}

ui::Money money(const char* text) {
    return *ui::Money::parse(QString::fromLatin1(text));
}

std::string backendParamName(const ::testing::TestParamInfo<Backend>& info) {
    return testing_support::backendName(info.param);
}

void ClaimRecordTest::SetUp() {
    tdb_ = std::make_unique<testing_support::TestDb>(GetParam());
    REQUIRE_BACKEND(*tdb_);
    createClaimTables(db());
    app::resetGlobals();
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(tdb_->shared(), QStringLiteral("CLERK1"));
    app::globals().objUserSession = session;
    claim_ = fresh();
    seed();
}

void ClaimRecordTest::TearDown() {
    claim_.reset();
    app::resetGlobals();
    tdb_.reset();
}

std::unique_ptr<outside::ClaimRecord> ClaimRecordTest::fresh() const {
    return std::make_unique<outside::ClaimRecord>();
}

QVariant ClaimRecordTest::value(const QString& sql, const QVariantList& params) {
    return db().scalar(sql, params);
}

void ClaimRecordTest::addPerson(const QString& hospNum, const QString& last, const QString& first,
                                const QString& middle, const QString& sex, const QDate& birthDate) {
    db().execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, "
        "BirthDate, Sex) VALUES (?, ?, ?, ?, ?, ?)",
        {hospNum, last, first, middle, birthDate, sex});
}

void ClaimRecordTest::addAdmission(const QString& idNum, const QString& hospNum,
                                   const QDateTime& admitted, const QDateTime& discharged,
                                   const QString& accountNum) {
    db().execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, "
        "AccountNum) VALUES (?, ?, ?, ?, ?)",
        {idNum, hospNum, admitted, discharged.isValid() ? QVariant(discharged) : QVariant(),
         accountNum});
}

void ClaimRecordTest::addVisit(const QString& idNum, const QString& hospNum,
                               const QDateTime& visited, const QString& accountNum) {
    db().execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum) "
        "VALUES (?, ?, ?, ?)",
        {idNum, hospNum, visited, accountNum});
}

}  // namespace claim_testing
