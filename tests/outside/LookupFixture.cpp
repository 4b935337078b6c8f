#include "LookupFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/Globals.h"
#include "outside/UserSession.h"

namespace testing_support {

namespace {

// The tables of the look-ups with the columns they read, for as long as the schema files do
// not define them (a table the schema defines is left as it is).
const char* const kTables[] = {
    "Password.tbPasswordMain (EmployeeID TEXT, Password TEXT, DepartmentID TEXT, "
    "Right_Code1 TEXT, Right_Code2 TEXT, FirstName TEXT, MiddleName TEXT, LastName TEXT)",
    "Password.tbPasswordMaster (EmployeeID TEXT, Initial TEXT)",
    "Patient_Data.tbPatient (IDNum TEXT, HospNum TEXT, AdmDate TIMESTAMP, DcrDate TIMESTAMP, "
    "AccountNum TEXT, Condition TEXT, AttendingDr1 TEXT)",
    "Patient_Data.tbOutPatient (IDNum TEXT, HospNum TEXT, AdmDate TIMESTAMP, "
    "DcrDate TIMESTAMP, AccountNum TEXT)",
    "Patient_Data.tbMaster (HospNum TEXT, LastName TEXT, FirstName TEXT, MiddleName TEXT, "
    "Sex TEXT, BirthDate DATE, HouseStreet TEXT, Barangay TEXT, ZipCode TEXT, SSSGSIS TEXT)",
    "Patient_Data.tbPatientHistory (IDNum TEXT, AdmDiagnosis TEXT)",
    "Patient_Data.tbCompany (AccountNum TEXT, CompanyName TEXT)",
    "Build_File.tbcoDoctor (DoctorID TEXT, LastName TEXT, FirstName TEXT, MiddleName TEXT, "
    "TIN TEXT, PhilHealthNum TEXT)",
    "Build_File.tbCoZipCode (ZipCode TEXT, CityName TEXT, Province TEXT)",
    "Build_File.tbIcdDiagMain (Code TEXT, Description TEXT, Status TEXT)",
    "Build_File.tbCoChargeItem (RevenueCode TEXT, ItemCode TEXT, Description TEXT, "
    "SectionID TEXT)",
    "Build_File.tbCoOtherRevenue (OtherRevenueID TEXT, SectionID TEXT, OtherSectionID TEXT, "
    "NM_Compensable TEXT, Description TEXT)",
    "Davrelon.tbMedType (code INTEGER, Name TEXT, Address1 TEXT, Address2 TEXT)",
    "Davrelon.tbMedRates (Category TEXT, Type TEXT, RoomAndBoard NUMERIC(18,4), "
    "Drugs NUMERIC(18,4), Others NUMERIC(18,4), ORRate NUMERIC(18,4))",
    "Davrelon.tbMedRVS (Node_Key TEXT, Description TEXT, Unit NUMERIC(18,4), "
    "NewUnit NUMERIC(18,4), IsCategory SMALLINT)",
    "Davrelon.tbMedMember (MemberNumber TEXT, MemberType TEXT, LastName TEXT, FirstName TEXT, "
    "MiddleName TEXT, Sex TEXT, BirthDate DATE)",
    "Davrelon.tbMedEmployer (EmployerNum TEXT, EmployerName TEXT, EmployerAddress TEXT)",
    "Davrelon.tbMedItemClass (RevenueCode TEXT, ItemCode TEXT, Compensable TEXT, "
    "ChargeType TEXT, Category TEXT)",
};

QTableWidget* listOf(QDialog& dialog) {
    return child<QTableWidget>(dialog, QStringLiteral("lstItems"));
}

}  // namespace

void LookupTest::SetUp() {
    app::resetGlobals();
    tdb_ = std::make_unique<TestDb>(GetParam());
    if (!tdb_->available()) {
        GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
    }
    for (const char* table : kTables) {
        db().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QLatin1String(table));
    }
    app::ensure(app::globals().objUserSession).connectForTest(tdb_->shared(), "TESTER");
    seed();
}

void LookupTest::TearDown() {
    app::resetGlobals();
    tdb_.reset();
}

void LookupTest::insert(const QString& table, const QStringList& columns,
                        const QVariantList& values) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        marks.append(QStringLiteral("?"));
    }
    db().execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
}

QStringList listedCodes(QDialog& dialog) {
    QStringList codes;
    QTableWidget* list = listOf(dialog);
    for (int row = 0; list != nullptr && row < list->rowCount(); ++row) {
        codes.append(list->item(row, 0)->text());
    }
    return codes;
}

int chooseRow(QDialog& dialog, const QString& code, const QString& typed) {
    if (!typed.isNull()) {
        auto* search = child<QLineEdit>(dialog, QStringLiteral("txtSearch"));
        search->clear();
        QTest::keyClicks(search, typed);
    }
    const int row = int(listedCodes(dialog).indexOf(code));
    if (row < 0) {
        ADD_FAILURE() << code.toStdString() << " is not listed in "
                      << dialog.objectName().toStdString();
        return QDialog::Rejected;
    }
    listOf(dialog)->setCurrentCell(row, 0);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdOK")), Qt::LeftButton);
    return dialog.result();
}

int cancelList(QDialog& dialog) {
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdCancel")), Qt::LeftButton);
    return dialog.result();
}

}  // namespace testing_support
