#pragma once

#include <QDate>
#include <QTemporaryDir>

#include "TestDb.h"
#include "server/DemoData.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"

namespace testing_support {

// The demo hospital's data loaded into a database, and the program's start-up pointed at it
// (DAVRELON_DB and a program folder of its own) for the object's lifetime; afterwards the
// windows are unloaded and the shared state reset.
class DemoStart {
  public:
    DemoStart(TestDb& db, int admissions, const QDate& today = QDate(2024, 6, 15)) : day_(today) {
        state::resetGlobals();
        server::DemoOptions options;
        options.admissions = admissions;
        options.today = today;
        summary_ = server::loadDemoData(db.db(), options);
        qputenv("DAVRELON_DB", db.location().toUtf8());
        state::setProgramFolder(folder_.path());
    }
    ~DemoStart() {
        ui::Instances::unloadAll();
        state::resetGlobals();
        state::setProgramFolder(QString());
        qunsetenv("DAVRELON_DB");
    }
    DemoStart(const DemoStart&) = delete;
    DemoStart& operator=(const DemoStart&) = delete;

    const QTemporaryDir& folder() const { return folder_; }
    // What the making of the demo told (davrelon-db prints it): its counts and its receipts
    // with money left.
    const server::DemoSummary& summary() const { return summary_; }
    // The data's day: the day the demo was made for.
    const QDate& day() const { return day_; }

  private:
    QDate day_;
    QTemporaryDir folder_;
    server::DemoSummary summary_;
};

}  // namespace testing_support
