/*
 * Takes the program from login to the main window and reports the outcome as a StartResult, which
 * exitStatus turns into the process status. Main works strictly in order: login, splash, schema
 * upgrade, component connections, shared state, menu rights, main window, with later steps using
 * the session and settings that earlier ones prepared. The components take their connection string
 * from the one logged-in session. ConnectComponents catches its own errors and returns false,
 * leaving the splash open, while other exceptions after the login reach the single handler in Main
 * and end the start.
 */
#include "app/Startup.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <exception>

#include "app/frmSplash.h"
#include "data/Db.h"
#include "data/mdlMembers_Settings.h"
#include "data/modTemp_Settings.h"
#include "main/frmDavrelon.h"
#include "outside/ClaimRecord.h"
#include "outside/ClassLibrary.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/MasterFileStore.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/OutsideError.h"
#include "outside/PatientStore.h"
#include "outside/UserSession.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/DoctorPicker.h"
#include "outside/controls/EmployerPicker.h"
#include "outside/controls/IcdCodeSearch.h"
#include "outside/controls/LookupSearch.h"
#include "outside/controls/MemberPicker.h"
#include "outside/controls/RvsStore.h"
#include "outside/controls/ZipCodePicker.h"
#include "printing/engine/ProgramFonts.h"
#include "rights/UserSetting.h"
#include "server/StartUpgrade.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"

namespace modTemp {

namespace {

// The two known error types are tried first because they carry a description of their own. Any
// other exception gives its what() text, read in the local 8-bit encoding.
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

// Uses the site code held at the moment of the call, so a later change of the code needs another
// call. With the code ABC the path ends in REPORTS/ABC.
void setReportsPath() {
    state::Hospital& g = state::hospital();
    g.strSiteReportsPath = QDir(state::programFolder()).filePath(QStringLiteral("REPORTS")) +
                           QLatin1Char('/') + g.strSiteCode;
}

}  // namespace

void LoadProgramFonts() {
    engine::ProgramFonts::ensureLoaded();
    QFont font = engine::ProgramFonts::font(engine::ProgramFonts::sans);
    // The current application font's point size is kept, so the program's font replaces the
    // typeface without changing the text size.
    font.setPointSizeF(QApplication::font().pointSizeF());
    QApplication::setFont(font);
}

bool ConnectComponents() {
    // The order must match the connection steps below, because an error is named by the bar's
    // value. The DoctorStore step moves the bar from 1 to 2 before connecting, and names[2] is
    // DoctorStore; entry 0 covers an error raised before the first step. A new component needs its
    // name at the same position, and the splash's maximum of 12 and the bound of 11 must grow with
    // it.
    static const char* const names[] = {"UserSession",       "ClaimRecord",     "DoctorStore",
                                        "DoctorPicker",      "ZipCodeRecords",  "ZipCodePicker",
                                        "MemberTypeCatalog", "PatientStore",    "MemberPicker",
                                        "EmployerPicker",    "MasterFileStore", "RvsStore"};
    outside::Components& c = outside::components();
    app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
    QProgressBar* bar = splash.pb();
    try {
        if (!c.objUserSession || !c.objUserSession->Connected()) {
            return false;
        }
        outside::UserSession& session = *c.objUserSession;
        // Advances the bar before the component connects, lets the splash repaint although no
        // event loop is running yet, and hands back the session's connection string.
        auto step = [&]() {
            bar->setValue(bar->value() + 1);
            QApplication::processEvents();
            return session.SQLConnection().ConnectionString();
        };
        if (!state::ensure(c.objClaimRecord).Connect(step())) {
            return false;
        }
        if (!state::ensure(c.objDoctorStore).Connect(step())) {
            return false;
        }
        if (!state::ensure(c.objDoctorPicker).Connect(step())) {
            return false;
        }
        if (!state::ensure(c.objZipCodeRecords).Connect(step())) {
            return false;
        }
        if (!state::ensure(c.objZipCodePicker).Connect(step())) {
            return false;
        }
        if (!state::ensure(c.objMemberTypeCatalog).Connect(step())) {
            return false;
        }
        // This component is opened by a call whose outcome is read afterwards from
        // ActiveConnection, unlike the others, whose Connect answers directly.
        outside::PatientStore& patients = state::ensure(c.objPatientStore);
        patients.OpenConnection(step());
        if (!patients.ActiveConnection()) {
            return false;
        }
        if (!state::ensure(c.objMemberPicker).Connect(step())) {
            return false;
        }
        if (!state::ensure(c.objEmployerPicker).Connect(step())) {
            return false;
        }
        if (!state::ensure(c.objMasterFileStore).Connect(step())) {
            return false;
        }
        if (!state::ensure(c.objRvsStore).Connect(step())) {
            return false;
        }
        // Eleven steps have brought the bar to 11; this one fills it to the maximum of 12.
        bar->setValue(bar->value() + 1);
        return true;
    } catch (const std::exception&) {
        bar->hide();
        // The bound keeps the index within the twelve names. A progress bar that was never given a
        // value reports -1, for example, which becomes 0.
        const int index = qBound(0, bar->value(), 11);
        splash.lblLoad()->setText(QString::fromLatin1(names[index]) +
                                  QStringLiteral(".dll was not able to connect to server."));
        return false;
    }
}

StartResult Main() {
    outside::Components& c = outside::components();
    outside::UserSession& session = state::ensure(c.objUserSession);
    state::ensure(c.objPatientStore);
    state::ensure(c.objIcdCodeSearch);
    outside::LookupSearch& lookup = state::ensure(c.objLookupSearch);
    outside::ClassLibrary& classes = state::ensure(c.objClassLibrary);

    session.setPasswordDeptCode(QStringLiteral("8"));
    session.ShowMain();
    QApplication::processEvents();
    if (!session.Connected()) {
        // The session has already said why when the database failed; a cancelled login ends
        // without a word.
        return session.ConnectionFailed() ? StartResult::Failed : StartResult::LoginNotCompleted;
    }

    try {
        lookup.setSearchMode(true);
        lookup.Initialize_Classes();
        lookup.setConnection(&session.SQLConnection());
        session.KORVANClasses().setUseClasses(true);
        session.KORVANClasses().InitWithDB();
        classes.setKorvanUser(c.objUserSession);
        classes.setEXEPath(state::programFolder());

        app::frmSplash& splash = ui::Instances::get<app::frmSplash>();
        // Showing the splash runs its Form_Load, which sets the bar to 0 of 12. This has to come
        // before ConnectComponents, which counts from there. The direct repaint is needed because
        // the event loop has not started.
        splash.show();
        splash.repaint();

        data::Db& db = session.SQLConnection();
        // Set before the upgrade so that its statements already run with this database and
        // timeout.
        db.setDefaultDatabase(QStringLiteral("Davrelon"));
        db.setCommandTimeout(120);
        // A database made by an earlier version gets what it lacks of the schema, and the
        // statistics the first lists need; the splash says what it does meanwhile.
        server::upgradeAtStart(db, [&splash](const QString& text) {
            splash.lblLoad()->setText(text);
            splash.repaint();
            QApplication::processEvents();
        });

        // The program is not ended here: the visible splash makes main() enter the event loop, so
        // the user can read the message and press EXIT. The returned result still gives the run a
        // failure status afterwards.
        if (!ConnectComponents()) {
            splash.cmdExit()->show();
            setReportsPath();
            return StartResult::ComponentsNotConnected;
        }

        loadSharedState();
        // The menu rights in their four steps; the first creates and loads the main window and
        // the report list.
        rights::applyMenuRights();
    } catch (const std::exception& e) {
        // A setting that cannot be read stops the program with a message that names it.
        ui::Instances::unload<app::frmSplash>();
        // The splash is unloaded first so that the message stands alone, and the program is ended
        // only after the user has answered it.
        ui::MsgBox(QStringLiteral("The program cannot start.\n") + describe(e), ui::vbCritical,
                   QStringLiteral("Davrelon"));
        state::endProgram();
        return StartResult::Failed;
    }

    // The main window is created and loaded here, after the shared state it reads; then its
    // toolbar and claim items are set for the first tab.
    mainwin::frmDavrelon& mainWindow = ui::Instances::get<mainwin::frmDavrelon>();
    mainWindow.EnableDisableOptions(0);
    ui::Instances::unload<app::frmSplash>();
    ui::fillScreen(mainWindow);
    mainWindow.showMaximized();
    setReportsPath();
    return StartResult::Started;
}

// A loop status of 3 after a successful start is returned as 3, and a cancelled login gives 0
// whatever loopStatus holds. The two failures leave the switch and share the status below, as
// would a result added to the enum without a case here.
int exitStatus(StartResult result, int loopStatus) {
    switch (result) {
        case StartResult::Started:
            return loopStatus;
        case StartResult::LoginNotCompleted:
            return 0;
        case StartResult::ComponentsNotConnected:
        case StartResult::Failed:
            break;
    }
    return kStartupFailedStatus;
}

}  // namespace modTemp
