#include "MainWindowFixture.h"

#include <QTest>

#include "app/Globals.h"
#include "data/Db.h"
#include "main/frmDavrelon.h"
#include "outside/UserSession.h"
#include "ui/Instances.h"

namespace testing_support {

void createMainWindowTables(data::Db& db) {
    const char* const tables[] = {
        "CREATE TABLE IF NOT EXISTS Password.tbPasswordMain (EmployeeID TEXT, Password TEXT, "
        "DepartmentID TEXT, Right_Code1 TEXT, Right_Code2 TEXT, FirstName TEXT, MiddleName TEXT, "
        "LastName TEXT)",
        "CREATE TABLE IF NOT EXISTS Password.tbPasswordMaster (EmployeeID TEXT, Initial TEXT)",
        "CREATE TABLE IF NOT EXISTS Davrelon.tbMedType (code INTEGER, Name TEXT, Address1 TEXT, "
        "Address2 TEXT)",
        "CREATE TABLE IF NOT EXISTS Davrelon.tbMedPatient (IDNum TEXT, HospNum TEXT, "
        "AdmDate TIMESTAMP, DcrDate TIMESTAMP, MemberType TEXT, LastName TEXT, FirstName TEXT, "
        "MiddleName TEXT, MemberNumber TEXT, TransDate TIMESTAMP)",
        "CREATE TABLE IF NOT EXISTS Davrelon.tbMedActual (IDNum TEXT, MedRoomBoard NUMERIC(18,4), "
        "MedDrug NUMERIC(18,4), MedOthers NUMERIC(18,4), MedOR NUMERIC(18,4))",
        "CREATE TABLE IF NOT EXISTS Davrelon.tbMedHospital "
        "(isAllowShowAdmittedPHICPx_ImplementationDate DATE)",
        "CREATE TABLE IF NOT EXISTS Davrelon.tbAdmPHICTable (PHICCode TEXT, PHICDescription TEXT, "
        "Sequence INTEGER, Member SMALLINT)",
        "CREATE TABLE IF NOT EXISTS Davrelon.tbmed_PBEF (idnum TEXT, printeddate TIMESTAMP, "
        "userid TEXT)",
        "CREATE TABLE IF NOT EXISTS Patient_Data.tbPatient (IDNum TEXT, HospNum TEXT, "
        "AdmDate TIMESTAMP, DcrDate TIMESTAMP, DavrelonType TEXT)",
        "CREATE TABLE IF NOT EXISTS Patient_Data.tbOutPatient (IDNum TEXT, HospNum TEXT, "
        "AdmDate TIMESTAMP, DcrDate TIMESTAMP, DavrelonType TEXT)",
        "CREATE TABLE IF NOT EXISTS Patient_Data.tbMaster (HospNum TEXT, LastName TEXT, "
        "FirstName TEXT, MiddleName TEXT)",
    };
    for (const char* sql : tables) {
        db.execute(QString::fromLatin1(sql));
    }
}

void MainWindowTest::SetUp() {
    app::resetGlobals();
    tdb_ = std::make_unique<TestDb>();
    createMainWindowTables(db());
    db().execute(
        "INSERT INTO Password.tbPasswordMain (EmployeeID, DepartmentID, FirstName, LastName) "
        "VALUES (?, ?, ?, ?)",
        {"EMP1", "8", "Juan", "Dela Cruz"});
    db().execute("INSERT INTO Password.tbPasswordMaster (EmployeeID, Initial) VALUES (?, ?)",
                 {"EMP1", "JDC"});
    // Listed out of order on purpose: the list follows the codes.
    const QList<std::pair<int, QString>> types{{2, "GSIS"}, {1, "SSS"}, {3, "OWWA"}};
    for (const auto& [code, name] : types) {
        db().execute("INSERT INTO Davrelon.tbMedType (code, Name) VALUES (?, ?)", {code, name});
    }
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(tdb_->shared(), "EMP1");
    app::globals().objUserSession = session;
}

void MainWindowTest::TearDown() {
    ui::Instances::unloadAll();
    window_ = nullptr;
    app::resetGlobals();
    tdb_.reset();
}

mainwin::frmDavrelon& MainWindowTest::window() {
    if (window_ == nullptr) {
        window_ = &ui::Instances::get<mainwin::frmDavrelon>();
    }
    return *window_;
}

void MainWindowTest::showActive() {
    window().show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
}

}  // namespace testing_support
