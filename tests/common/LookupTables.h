/*
 * Gives each look-up test a database of its own, on SQLite and on PostgreSQL. INSTANTIATE_BACKENDS
 * runs a suite derived from BackendTest once for each backend; SetUp() makes a LookupDb, which
 * adds the tables listed here to a TestDb and puts a logged-in session into app::globals(). The
 * test then fills rows with insert() and counts them with count(). The globals outlive a single
 * test, so they are reset both before the session is put in and when the LookupDb goes. Where a
 * backend is not available, no tables or session are made and the test is skipped.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

#include "TestDb.h"
#include "app/Globals.h"
#include "data/Db.h"
#include "outside/UserSession.h"

// The tables the shared look-ups and their server procedures read and write, with the columns
// they use. Each is created only when the schema does not define it already, so the tests
// run the same against the full schema.
namespace testing_support {

// Each entry is the text that follows CREATE TABLE IF NOT EXISTS: the name with its schema, then
// the columns in brackets. The entries set no keys, defaults or NOT NULL, so a table made from
// them takes a row with just the columns a test cares about, and takes the same row twice. The
// column types bind more strictly on PostgreSQL: NUMERIC(18,4) rounds 2.00006 to 2.0001 there,
// while SQLite ignores the scale, so test amounts should keep to four decimals.
inline const QStringList& lookupTableDefinitions() {
    static const QStringList tables{
        // Davrelon
        "Davrelon.tbMedPatient (IDNum TEXT, HospNum TEXT, AdmDate TIMESTAMP, DcrDate TIMESTAMP, "
        "MemberType TEXT, Age INTEGER, PatientDays INTEGER, IllnessCode TEXT, RVS TEXT, "
        "FirstICDRVS TEXT, isCashMeds SMALLINT, isFiled SMALLINT, isForm2Printed SMALLINT, "
        "TrackingNumber TEXT, DavrelonType TEXT, LastName TEXT, FirstName TEXT, MiddleName TEXT, "
        "TransDate TIMESTAMP, PHICReceived TIMESTAMP, isTagRTH SMALLINT, ForPurging TEXT)",
        "Davrelon.tbMedActual (IDNum TEXT, UserID TEXT, CaseType TEXT, isPTB TEXT, "
        "PackageID INTEGER, PackageIDSecondary INTEGER, FirstMultiplier INTEGER, "
        "SecondMultiplier INTEGER)",
        "Davrelon.Davre_DumpCompensable (IDNum TEXT, UserID TEXT, Code TEXT, RevenueID TEXT, "
        "Position TEXT, Amount NUMERIC(18,4), isCompensable SMALLINT, AmountAllowed NUMERIC(18,4))",
        "Davrelon.davre_dumptable (idnum TEXT, RevenueID TEXT, Code TEXT, Position TEXT, "
        "UserID TEXT, Amount NUMERIC(18,4), Quantity NUMERIC(18,4))",
        "Davrelon.tbMedPackage (PackageID INTEGER, Package TEXT, Amount NUMERIC(18,4), "
        "PF NUMERIC(18,4), MedRoomBoard NUMERIC(18,4), HCIPercentage NUMERIC(18,4), "
        "PFPercentage NUMERIC(18,4), isAllowSecondCR SMALLINT)",
        "Davrelon.tbMedType (code INTEGER, Name TEXT)",
        "Davrelon.tbMedPayment (IDNum TEXT, ORNumber TEXT, PaymentOrder TEXT, Amount NUMERIC(18,4), "
        "Tax NUMERIC(18,4), RoomBoardAmt NUMERIC(18,4), DrugAmt NUMERIC(18,4), "
        "OthersAmt NUMERIC(18,4), ORAmt NUMERIC(18,4), APVNum TEXT, DatePaid DATE, UserID TEXT, "
        "Voucher TEXT)",
        "Davrelon.tbMedDoctorPayment (IDNum TEXT, ORNumber TEXT, Amount NUMERIC(18,4), "
        "DatePosted TIMESTAMP, DocCode TEXT, UserID TEXT, APV TEXT, Voucher TEXT, DatePaid DATE, "
        "TaxRate NUMERIC(18,4), WTax NUMERIC(18,4), Net NUMERIC(18,4), VAT NUMERIC(18,4), "
        "TaxablePF NUMERIC(18,4), DavrelonPF NUMERIC(18,4), WithDeduction SMALLINT)",
        "Davrelon.tbMedDoctors (IDNum TEXT, DocType TEXT, DocCode TEXT, DavrelonPF NUMERIC(18,4), "
        "ORNumber TEXT, Payment NUMERIC(18,4), DatePaid DATE, TaxRate NUMERIC(18,4), "
        "WTax NUMERIC(18,4), Net NUMERIC(18,4), VAT NUMERIC(18,4), TaxablePF NUMERIC(18,4), "
        "WithDeduction SMALLINT, DatePosted TIMESTAMP, Voucher TEXT)",
        "Davrelon.tbMedActualDoctor (IDNum TEXT, DoctorID TEXT, DocType TEXT, "
        "ActualPF NUMERIC(18,4), DavrelonPF NUMERIC(18,4))",
        "Davrelon.tbMedLogs (UserID TEXT, Remarks TEXT, LoginPeriod TIMESTAMP, IDNum TEXT)",
        "Davrelon.tbMed_ModuleSettings (ModSet_ID TEXT, ModSet_Status SMALLINT)",
        "Davrelon.tbMedUserSetting (EmployeeID TEXT, MenuID TEXT, Status SMALLINT)",
        "Davrelon.tbReportsDescription (ReportID INTEGER, Name TEXT, Description TEXT)",
        "Davrelon.tbMedCF4 (IDNum TEXT, Status INTEGER)",
        "Davrelon.tbAdmPHICTable (PHICCode TEXT, PHICDescription TEXT, Sequence INTEGER, "
        "Member SMALLINT)",
        "Davrelon.tbMedConfinementInfo (IDNum TEXT, AccomodationType TEXT)",
        "Davrelon.tbMedDiagnosis (IDNum TEXT, DiagID TEXT)",
        "Davrelon.tbMedClaim (IDNum TEXT, ActualOutside NUMERIC(18,4))",
        "Davrelon.tbMedSOA (IDNum TEXT, UserID TEXT, PHICAmount NUMERIC(18,4))",
        "Davrelon.tbDavreOutDischarges (IDNum TEXT, DocID TEXT, OrderNum INTEGER, "
        "DateDischarges DATE)",
        "Davrelon.tbMedForm1 (IDNum TEXT, MemberNumber TEXT)",
        "Davrelon.tbMedRelationship (IDNum TEXT, Membernumber TEXT, Relationship TEXT)",
        "Davrelon.tbMedMember (MemberNumber TEXT, MemberType TEXT)",
        "Davrelon.tbPHICOtherHospital (MemberNumber TEXT, OrderNum INTEGER, "
        "ConfinementPeriod TEXT, HospitalName TEXT, RoomAndBoard NUMERIC(18,4), "
        "Drugs NUMERIC(18,4), Others NUMERIC(18,4), ORFee NUMERIC(18,4))",
        "Davrelon.tbmed_CaseRateTerms (CRCode TEXT, Age TEXT, Terms INTEGER, Hours TEXT, "
        "Status SMALLINT, TermNum INTEGER)",
        "Davrelon.tbMedORRates (Type TEXT, FromRUV NUMERIC(18,4), ToRUV NUMERIC(18,4), "
        "RUVRate NUMERIC(18,4))",
        "Davrelon.tbMedNewORRates (Type TEXT, FromRUV NUMERIC(18,4), ToRUV NUMERIC(18,4), "
        "RUVRate NUMERIC(18,4), AppliedDate DATE)",
        "Davrelon.tbMedHospital (AuthorizedBeds TEXT, MSSD TEXT, DaysToPromptPFExpiry INTEGER, "
        "PFPaymentCutOffDate DATE)",
        "Davrelon.tbMedDoctorRates (GroupCode TEXT, CaseType TEXT, MaxDailyVisit NUMERIC(18,4), "
        "DailyVisit NUMERIC(18,4), SurgeonBelow500 NUMERIC(18,4), SurgeonUp500 NUMERIC(18,4), "
        "AnesBelow500 NUMERIC(18,4), AnesUp500 NUMERIC(18,4))",
        "Davrelon.tbMedNewRates (Type TEXT, Category TEXT, AppliedDate DATE)",
        "Davrelon.Davre_Compensable (IDNum TEXT, isCompensable SMALLINT, Position TEXT, "
        "isDistribute SMALLINT)",
        "Davrelon.tbMedItemClass (RevenueCode TEXT, ItemCode TEXT, ChargeType TEXT)",
        "Davrelon.tbMedPettyCash (IDNum TEXT, ORNumber TEXT, DatePaid DATE, PaymentFor TEXT, "
        "Entry TEXT, SavedDate TIMESTAMP)",
        "Davrelon.tbMedClaimProcessor (idnum TEXT)",
        "Davrelon.tbQualityObjective (IDNum TEXT)",
        "Davrelon.tbmed_PBEF (idnum TEXT)",
        "Davrelon.tbMedActual_Package (IDNum TEXT)",
        "Davrelon.tbMedCM (IdNum TEXT)",
        "Davrelon.tbMedLetterOfUnderpaid (Idnum TEXT)",
        "Davrelon.Davre_DumpCharges (IDNum TEXT)",
        "Davrelon.Davre_DumpActual (IDNum TEXT)",
        "Davrelon.Davre_DumpTransmittal (IdNum TEXT)",
        "Davrelon.Davre_Underpaid (IDnum TEXT)",
        "Davrelon.tbMedRepCharges (IDNum TEXT)",
        "Davrelon.tbMedRepClaimParts (IDNum TEXT)",
        "Davrelon.tbMedMaternity (IDNum TEXT)",
        "Davrelon.tbMedTransmittal (IDNum TEXT)",
        // Patient_Data
        "Patient_Data.tbPatient (IDNum TEXT, HospNum TEXT, AdmDate TIMESTAMP, DcrDate TIMESTAMP, "
        "AccountNum TEXT, DavrelonType TEXT, IsChemo SMALLINT)",
        "Patient_Data.tbOutPatient (IDNum TEXT, HospNum TEXT, AdmDate TIMESTAMP, "
        "DcrDate TIMESTAMP, AccountNum TEXT, DavrelonType TEXT, IsChemo SMALLINT, ERNum TEXT, "
        "HemoNum TEXT, ishemodialysis INTEGER)",
        "Patient_Data.tbMaster (HospNum TEXT, LastName TEXT, FirstName TEXT, MiddleName TEXT, "
        "BirthDate DATE)",
        "Patient_Data.tbPatientHistory (IDNum TEXT, AdmDiagnosis TEXT)",
        "Patient_Data.tbCompany (AccountNum TEXT, CompanyName TEXT)",
        "Patient_Data.tbAdmPackage (code TEXT, Description TEXT)",
        // Billing
        "Billing.tbBillDailyBill (IDNum TEXT, ItemID TEXT, RevenueID TEXT, "
        "Quantity NUMERIC(18,4), Amount NUMERIC(18,4), LocationID TEXT)",
        "Billing.tbBillOPDailyOut (IDNum TEXT, ItemID TEXT, RevenueID TEXT, "
        "Quantity NUMERIC(18,4), Amount NUMERIC(18,4), LocationID TEXT)",
        "Billing.tbBillHMOChargesDetailed (IDNum TEXT, ItemID TEXT, RevenueID TEXT, "
        "HMO NUMERIC(18,4))",
        "Billing.tbCashORMaster (RefNum TEXT, IDNum TEXT, RevenueID TEXT, Amount NUMERIC(18,4), "
        "CheckAmount NUMERIC(18,4))",
        "Billing.tbCashLumpSum (RefNum TEXT, Amount NUMERIC(18,4))",
        // Build_File
        "Build_File.tbcoRevenueCode (RevenueID TEXT, LocationID TEXT)",
        "Build_File.tbCoLabExam (LabExamID TEXT, DavrelonType TEXT)",
        "Build_File.tbcoDoctor (DoctorID TEXT, PMCC TEXT, PhilHealthNum TEXT, "
        "PHICValidFrom DATE, PHICExpireDate DATE, PHICClaimGroup TEXT)",
        // Password
        "Password.tbPasswordMain (EmployeeID TEXT, Password TEXT, DepartmentID TEXT, "
        "Right_Code1 TEXT, Right_Code2 TEXT, FirstName TEXT, MiddleName TEXT, LastName TEXT)",
        "Password.tbPasswordMaster (EmployeeID TEXT, Initial TEXT)",
        // Station
        "Station.tbNurseDischargeNotice (IDNum TEXT, OperationDate DATE)",
        "Station.tbNurseSetup (Field TEXT, Value TEXT, Status SMALLINT)",
        // Inventory
        "Inventory.TBINVSTOCKCARD (IDNUM TEXT, Quantity NUMERIC(18,4), PackageID INTEGER, "
        "Status TEXT, RefNum TEXT, LocationID TEXT, RevenueID TEXT)",
    };
    return tables;
}

// A table that exists already is left as it is, so a column added to the list above does not reach
// a table the schema defines; it has to be added there too. The schemas before the dot are not
// created here, so the database handed in must already accept such names.
inline void ensureLookupTables(data::Db& db) {
    for (const QString& table : lookupTableDefinitions()) {
        db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table);
    }
}

using Row = std::initializer_list<std::pair<const char*, QVariant>>;

// Inserts one row, naming its columns.
inline void insertRow(data::Db& db, const QString& table, Row row) {
    // The three lists grow together, so the nth mark takes the nth value: {{"IDNum", "A1"},
    // {"Age", 40}} gives (IDNum, Age) VALUES (?, ?) with A1 and 40. A row needs at least one pair,
    // as empty brackets are no valid statement.
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : row) {
        columns << QString::fromLatin1(column);
        marks << QStringLiteral("?");
        values << value;
    }
    // Names cannot be bound in SQL, so the table and columns go into the text as they stand; the
    // values are bound and need no quoting.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               values);
}

// The time defaults to midnight: at(2024, 6, 15) is 00:00:00 of that day, in local time. An
// impossible date, such as at(2023, 2, 29), gives an invalid QDateTime and is not moved into
// March.
inline QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// A fresh database of the backend with the look-up tables, the shared state reset and a
// session logged in as the given employee.
class LookupDb {
  public:
    explicit LookupDb(Backend backend, const QString& employeeCode = QStringLiteral("E100"))
        : tdb_(std::make_unique<TestDb>(backend)) {
        // Comes before the check of the backend, so that a skipped test too starts from reset
        // globals.
        app::resetGlobals();
        // The object exists even without its backend, so a caller asks available() before it uses
        // db(), insert() or count().
        if (!tdb_->available()) {
            return;
        }
        ensureLookupTables(tdb_->db());
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_->shared(), employeeCode);
        // Put in only once it is connected, so that code reading the globals does not meet a
        // session without a database.
        app::globals().objUserSession = session;
    }
    // This body runs before tdb_ is destroyed, so the globals are reset while the database still
    // exists.
    ~LookupDb() { app::resetGlobals(); }

    bool available() const { return tdb_->available(); }
    data::Db& db() { return tdb_->db(); }
    void insert(const QString& table, Row row) { insertRow(db(), table, row); }
    // The text ends the statement, so a WHERE clause may follow the table's name in it. Without
    // one the whole table is counted, rows written by the tested code included.
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

  private:
    std::unique_ptr<TestDb> tdb_;
};

// Parameterised tests over both backends.
class BackendTest : public ::testing::TestWithParam<Backend> {
  protected:
    // GTEST_SKIP() returns from this function only; GoogleTest then leaves out the test's body but
    // still calls TearDown(). A suite with a SetUp() of its own must call this one first and
    // return if IsSkipped(), before it inserts anything.
    void SetUp() override {
        db_ = std::make_unique<LookupDb>(GetParam());
        if (!db_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
    }
    // Ends the database while the members of a derived suite still live. A suite with its own
    // TearDown() does its database work before calling this one, since fx(), db() and insert() all
    // go through db_, which is null afterwards.
    void TearDown() override { db_.reset(); }
    LookupDb& fx() { return *db_; }
    data::Db& db() { return db_->db(); }
    void insert(const QString& table, Row row) { db_->insert(table, row); }

  private:
    std::unique_ptr<LookupDb> db_;
};

}  // namespace testing_support

// Stands once for each suite, outside any function; without it the suite's TEST_P cases have no
// parameter to run with. Ten cases become twenty, and the PostgreSQL ones are listed as skipped
// where there is no cluster. The last argument names each run after its backend, so backendName()
// must give distinct names of letters, digits and underscores, as GoogleTest demands.
#define INSTANTIATE_BACKENDS(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                    \
                             ::testing::Values(testing_support::Backend::SQLite,                 \
                                               testing_support::Backend::PostgreSQL),            \
                             [](const auto& p) { return testing_support::backendName(p.param); })
