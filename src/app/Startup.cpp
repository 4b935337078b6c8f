#include "app/Startup.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <exception>

#include "app/Globals.h"
#include "app/frmSplash.h"
#include "data/Db.h"
#include "data/mdlMembers_Settings.h"
#include "data/modTemp_Settings.h"
#include "main/frmDavrelon.h"
#include "outside/ClaimRecord.h"
#include "outside/ClassLibrary.h"
#include "outside/DoctorPicker.h"
#include "outside/DoctorStore.h"
#include "outside/EmployerPicker.h"
#include "outside/IcdCodeSearch.h"
#include "outside/LookupSearch.h"
#include "outside/MasterFileStore.h"
#include "outside/MemberPicker.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/OutsideError.h"
#include "outside/PatientStore.h"
#include "outside/RvsStore.h"
#include "outside/UserSession.h"
#include "outside/ZipCodePicker.h"
#include "outside/ZipCodeRecords.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace modTemp {

namespace {

QString describe(const std::exception& e) {
    if (const auto* db = dynamic_cast<const data::DbError*>(&e)) {
        return db->description();
    }
    if (const auto* out = dynamic_cast<const outside::OutsideError*>(&e)) {
        return out->description();
    }
    return QString::fromLocal8Bit(e.what());
}

// The shared state, in the order the windows rely on.
void loadSharedState() {
    LoadHospitalPCF();
    mdlMembers::LoadHospitalCode();
    mdlMembers::LoadHospitalSettings();
    mdlMembers::LoadServerDate();
    LoadHospitalInfo();
    LoadBuildFileSetting();
    LoadPhaseSettings();
}

void setReportsPath() {
    app::Globals& g = app::globals();
    g.strSiteReportsPath = QDir(app::programFolder()).filePath(QStringLiteral("REPORTS")) +
                           QLatin1Char('/') + g.strSiteCode;
}

}  // namespace

bool ConnectComponents() {
    static const char* const names[] = {"UserSession",       "ClaimRecord",     "DoctorStore",
                                        "DoctorPicker",      "ZipCodeRecords",  "ZipCodePicker",
                                        "MemberTypeCatalog", "PatientStore",    "MemberPicker",
                                        "EmployerPicker",    "MasterFileStore", "RvsStore"};
    app::Globals& g = app::globals();
    app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
    QProgressBar* bar = splash.pb();
    try {
        if (!g.objUserSession || !g.objUserSession->Connected()) {
            return false;
        }
        outside::UserSession& session = *g.objUserSession;
        auto step = [&]() {
            bar->setValue(bar->value() + 1);
            QApplication::processEvents();
            return session.SQLConnection().ConnectionString();
        };
        if (!app::ensure(g.objClaimRecord).Connect(step())) {
            return false;
        }
        if (!app::ensure(g.objDoctorStore).Connect(step())) {
            return false;
        }
        if (!app::ensure(g.objDoctorPicker).Connect(step())) {
            return false;
        }
        if (!app::ensure(g.objZipCodeRecords).Connect(step())) {
            return false;
        }
        if (!app::ensure(g.objZipCodePicker).Connect(step())) {
            return false;
        }
        if (!app::ensure(g.objMemberTypeCatalog).Connect(step())) {
            return false;
        }
        outside::PatientStore& patients = app::ensure(g.objPatientStore);
        patients.OpenConnection(step());
        if (!patients.ActiveConnection()) {
            return false;
        }
        if (!app::ensure(g.objMemberPicker).Connect(step())) {
            return false;
        }
        if (!app::ensure(g.objEmployerPicker).Connect(step())) {
            return false;
        }
        if (!app::ensure(g.objMasterFileStore).Connect(step())) {
            return false;
        }
        if (!app::ensure(g.objRvsStore).Connect(step())) {
            return false;
        }
        bar->setValue(bar->value() + 1);
        return true;
    } catch (const std::exception&) {
        bar->hide();
        const int index = qBound(0, bar->value(), 11);
        splash.lblLoad()->setText(QString::fromLatin1(names[index]) +
                                  QStringLiteral(".dll was not able to connect to server."));
        return false;
    }
}

void Main() {
    app::Globals& g = app::globals();
    outside::UserSession& session = app::ensure(g.objUserSession);
    app::ensure(g.objPatientStore);
    app::ensure(g.objIcdCodeSearch);
    outside::LookupSearch& lookup = app::ensure(g.objLookupSearch);
    outside::ClassLibrary& classes = app::ensure(g.objClassLibrary);

    session.setPasswordDeptCode(QStringLiteral("8"));
    session.ShowMain();
    QApplication::processEvents();
    if (!session.Connected()) {
        return;
    }

    lookup.setSearchMode(true);
    lookup.Initialize_Classes();
    lookup.setConnection(&session.SQLConnection());
    session.KORVANClasses().setUseClasses(true);
    session.KORVANClasses().InitWithDB();
    classes.setKorvanUser(g.objUserSession);
    classes.setEXEPath(app::programFolder());

    app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
    splash.show();
    splash.repaint();

    data::Db& db = session.SQLConnection();
    db.setDefaultDatabase(QStringLiteral("Davrelon"));
    db.setCommandTimeout(120);

    if (!ConnectComponents()) {
        splash.cmdExit()->show();
        setReportsPath();
        return;
    }

    try {
        loadSharedState();
    } catch (const std::exception& e) {
        // A setting that cannot be read stops the program with a message that names it.
        ui::Instances::unload<app::frmSplash>();
        ui::MsgBox(QStringLiteral("The program cannot start.\n") + describe(e), ui::vbCritical,
                   QStringLiteral("Davrelon"));
        app::endProgram();
        return;
    }

    // The main window is created and loaded here, after the shared state it reads; then its
    // toolbar and claim items are set for the first tab.
    mainwin::frmDavrelon& mainWindow = ui::Instances::get<mainwin::frmDavrelon>();
    mainWindow.EnableDisableOptions(0);
    ui::Instances::unload<app::frmSplash>();
    mainWindow.show();
    setReportsPath();
}

}  // namespace modTemp
