#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <memory>

#include "TestDb.h"
#include "data/MenuIds.h"

class QAction;
class QObject;

namespace mainwin {
class frmDavrelon;
}
namespace reports {
class frmReportList;
}

namespace testing_support {

// A fresh SQLite database from the schema and a session of the employee "EMP1" in the shared
// state; the windows are the program's own, created when a step first needs them.
class RightsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    data::Db& db() { return tdb_->db(); }
    // Logs the session in as another employee (no account row needed).
    void loginAs(const QString& employeeCode);

    // A site-wide row and a row of an employee.
    void site(const QString& menuId, const QVariant& status);
    void right(const QString& employee, const QString& menuId, const QVariant& status);
    // Every ID of the item tables (and the flag-only IDs) with one status.
    void siteAll(const QVariant& status);
    void rightAll(const QString& employee, const QVariant& status);

    mainwin::frmDavrelon& mainWindow();
    reports::frmReportList& reportList();
    // An item of either window (a menu item, or a check box of the main window).
    QObject* item(rights::MenuWindow window, const QString& name);
    bool visible(rights::MenuWindow window, const QString& name);
    // The item's own Enabled, also while it is hidden.
    bool enabled(rights::MenuWindow window, const QString& name);

    std::unique_ptr<TestDb> tdb_;
};

}  // namespace testing_support
