/*
 * Gives the rights tests a clean program state, a new database with a logged-in employee, and
 * helpers that store rows and read the outcome off the real windows. A test stores site or
 * employee rows, has the rights applied, and then asks visible or enabled, which find the item
 * through item. The database has to exist before a login, and the windows are unloaded before the
 * state and the database go.
 */
#include "RightsFixture.h"

#include <QAction>
#include <QWidget>
#include <set>

#include "data/Db.h"
#include "main/frmDavrelon.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "reports/frmReportList.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"

namespace testing_support {

void RightsTest::SetUp() {
    state::resetGlobals();
    tdb_ = std::make_unique<TestDb>();
    loginAs(QStringLiteral("EMP1"));
}

void RightsTest::TearDown() {
    ui::Instances::unloadAll();
    state::resetGlobals();
    tdb_.reset();
}

void RightsTest::loginAs(const QString& employeeCode) {
    // Each call puts a new session on the same database; the code is passed on untrimmed, so a
    // test can log in with spaces round it.
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(tdb_->shared(), employeeCode);
    outside::components().objUserSession = session;
}

void RightsTest::site(const QString& menuId, const QVariant& status) {
    db().execute("INSERT INTO Davrelon.tbMedMenu (MenuID, Status) VALUES (?, ?)", {menuId, status});
}

void RightsTest::right(const QString& employee, const QString& menuId, const QVariant& status) {
    db().execute(
        "INSERT INTO Davrelon.tbMedUserSetting (EmployeeID, MenuID, Status) "
        "VALUES (?, ?, ?)",
        {employee, menuId, status});
}

namespace {
// A set gives each ID once, even where several items share it, so siteAll and rightAll store one
// row per ID.
std::set<int> allIds() {
    std::set<int> ids;
    for (const auto& table : {rights::mainWindowIds(), rights::reportListIds()}) {
        for (const rights::MenuIdItem& m : table) {
            ids.insert(m.id);
        }
    }
    for (const rights::FlagOnlyId& f : rights::flagOnlyIds()) {
        ids.insert(f.id);
    }
    return ids;
}
}  // namespace

void RightsTest::siteAll(const QVariant& status) {
    for (int id : allIds()) {
        site(QString::number(id), status);
    }
}

void RightsTest::rightAll(const QString& employee, const QVariant& status) {
    for (int id : allIds()) {
        right(employee, QString::number(id), status);
    }
}

mainwin::frmDavrelon& RightsTest::mainWindow() {
    return ui::Instances::get<mainwin::frmDavrelon>();
}

reports::frmReportList& RightsTest::reportList() {
    auto& w = ui::Instances::get<reports::frmReportList>();
    w.ensureLoaded();
    return w;
}

QObject* RightsTest::item(rights::MenuWindow window, const QString& name) {
    QObject* found = nullptr;
    if (window == rights::MenuWindow::Main) {
        found = mainWindow().menuItem(name);
        if (found == nullptr) {
            found = mainWindow().findChild<QWidget*>(name);
        }
    } else {
        found = reportList().menuItem(name);
    }
    if (found == nullptr) {
        // An unknown name fails the test but does not stop it; visible and enabled then return
        // false for the null.
        ADD_FAILURE() << "no item " << name.toStdString();
    }
    return found;
}

bool RightsTest::visible(rights::MenuWindow window, const QString& name) {
    QObject* o = item(window, name);
    if (auto* a = qobject_cast<QAction*>(o)) {
        return a->isVisible();
    }
    auto* w = qobject_cast<QWidget*>(o);
    // isVisible would be false for a check box whose window is not shown; isHidden tells only
    // whether the widget itself was hidden.
    return w != nullptr && !w->isHidden();
}

bool RightsTest::enabled(rights::MenuWindow window, const QString& name) {
    QObject* o = item(window, name);
    if (auto* a = qobject_cast<QAction*>(o)) {
        if (a->isVisible()) {
            return a->isEnabled();
        }
        // A hidden action reads as disabled; its own Enabled shows when it is visible.
        a->setVisible(true);
        const bool e = a->isEnabled();
        // Hidden again, so that asking for Enabled does not change what a later visible returns.
        a->setVisible(false);
        return e;
    }
    auto* w = qobject_cast<QWidget*>(o);
    return w != nullptr && w->isEnabled();
}

}  // namespace testing_support
