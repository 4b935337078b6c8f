/*
 * Builds the surroundings of one main-window test and takes them apart again. Set-up resets the
 * shared state, fills a new database and puts a session on it into the shared components. The
 * window is taken from the instance registry on first use and kept, so a test can still change
 * rights or settings before it loads.
 */
#include "MainWindowFixture.h"

#include <QTest>

#include "data/Db.h"
#include "main/frmDavrelon.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"

namespace testing_support {

void MainWindowTest::SetUp() {
    state::resetGlobals();
    tdb_ = std::make_unique<TestDb>();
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
    outside::components().objUserSession = session;
}

// Windows are unloaded while the session and database still exist. window_ only borrows the
// registry's object, so it is cleared, not deleted.
void MainWindowTest::TearDown() {
    ui::Instances::unloadAll();
    window_ = nullptr;
    state::resetGlobals();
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
