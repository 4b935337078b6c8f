/*
 * Drives modTemp::ConnectComponents() through its steps and checks what the user would see on the
 * splash window. The fixture sets up a connected session and a visible splash; a test then
 * installs scripted components and compares the return value, the progress bar and the label.
 * Components, session and windows are reached through program-wide accessors, so the fixture
 * resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <stdexcept>

#include "TestDb.h"
#include "app/Startup.h"
#include "app/frmSplash.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/MasterFileStore.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/UserSession.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/DoctorPicker.h"
#include "outside/controls/EmployerPicker.h"
#include "outside/controls/MemberPicker.h"
#include "outside/controls/RvsStore.h"
#include "outside/controls/ZipCodePicker.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"

namespace {

enum class Outcome { Connects, Refuses, Raises };

// A component whose connect operation has a scripted outcome.
template <class Base>
class Scripted : public Base {
  public:
    explicit Scripted(Outcome outcome) : outcome_(outcome) {}
    // Ignores the connection string, so the result depends on the scripted outcome alone and no
    // server is needed.
    bool Connect(const QString&) override {
        if (outcome_ == Outcome::Raises) {
            throw std::runtime_error("connection refused");
        }
        return outcome_ == Outcome::Connects;
    }

  private:
    Outcome outcome_;
};

// Installs the eleven components, the one at `step` (1 to 11) with the given outcome.
void installComponents(int step, Outcome outcome) {
    // With step 3, at(3) gives the outcome under test and the other ten connect. Step 0 matches no
    // component, so all eleven connect.
    auto at = [&](int n) { return n == step ? outcome : Outcome::Connects; };
    // The numbers must follow the order in which ConnectComponents() tries the components, because
    // the tests compare the step with the bar's value and with a name.
    outside::components().objClaimRecord = std::make_shared<Scripted<outside::ClaimRecord>>(at(1));
    outside::components().objDoctorStore = std::make_shared<Scripted<outside::DoctorStore>>(at(2));
    outside::components().objDoctorPicker =
        std::make_shared<Scripted<outside::DoctorPicker>>(at(3));
    outside::components().objZipCodeRecords =
        std::make_shared<Scripted<outside::ZipCodeRecords>>(at(4));
    outside::components().objZipCodePicker =
        std::make_shared<Scripted<outside::ZipCodePicker>>(at(5));
    outside::components().objMemberTypeCatalog =
        std::make_shared<Scripted<outside::MemberTypeCatalog>>(at(6));
    outside::components().objPatientStore =
        std::make_shared<Scripted<outside::PatientStore>>(at(7));
    outside::components().objMemberPicker =
        std::make_shared<Scripted<outside::MemberPicker>>(at(8));
    outside::components().objEmployerPicker =
        std::make_shared<Scripted<outside::EmployerPicker>>(at(9));
    outside::components().objMasterFileStore =
        std::make_shared<Scripted<outside::MasterFileStore>>(at(10));
    outside::components().objRvsStore = std::make_shared<Scripted<outside::RvsStore>>(at(11));
}

class ComponentCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state::resetGlobals();
        // Only the account tables: the components' own tables are missing on purpose.
        tdb_.db().execute(
            "CREATE TABLE Password.tbPasswordMain (EmployeeID TEXT, Password TEXT, "
            "DepartmentID TEXT, Right_Code1 TEXT, Right_Code2 TEXT, FirstName TEXT, "
            "MiddleName TEXT, LastName TEXT)");
        tdb_.db().execute("CREATE TABLE Password.tbPasswordMaster (EmployeeID TEXT, Initial TEXT)");
        auto session = std::make_shared<outside::UserSession>();
        // The session has to be connected before ConnectComponents() runs; with an unconnected one
        // it fails before the first step.
        session->connectForTest(tdb_.shared(), "TEST");
        outside::components().objUserSession = session;
        splash_ = &ui::Instances::get<app::frmSplash>();
        // A child widget counts as visible only while its window is shown, so the checks on the
        // bar need this call.
        splash_->show();
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        state::resetGlobals();
    }
    testing_support::TestDb tdb_{testing_support::Backend::SQLite, false};
    // Points at the window held by ui::Instances; it must not be used after unloadAll() in
    // TearDown.
    app::frmSplash* splash_ = nullptr;
};

TEST_F(ComponentCheckTest, AllConnectAndTheBarEndsAt12) {
    installComponents(0, Outcome::Connects);
    EXPECT_TRUE(modTemp::ConnectComponents());
    // A refusal at the last component leaves the bar at 11, so 12 means that every step has
    // passed.
    EXPECT_EQ(splash_->pb()->value(), 12);
    EXPECT_EQ(splash_->pb()->maximum(), 12);
}

TEST_F(ComponentCheckTest, ARefusalStopsSilentlyWithTheBarAtItsStep) {
    for (int step = 1; step <= 11; ++step) {
        // The same splash serves all eleven rounds, so the bar is put back by hand; otherwise
        // round 5 would start at 4.
        splash_->pb()->setValue(0);
        installComponents(step, Outcome::Refuses);
        EXPECT_FALSE(modTemp::ConnectComponents()) << step;
        EXPECT_EQ(splash_->pb()->value(), step);
        EXPECT_TRUE(splash_->pb()->isVisible());
        // The label keeps its start-up text: a refusal, unlike an exception, gives no message.
        EXPECT_EQ(splash_->lblLoad()->text(), "               Loading...");
    }
}

TEST_F(ComponentCheckTest, AnErrorHidesTheBarAndNamesTheComponent) {
    // Entry 0 belongs to step 1, hence names[step - 1] below; keep this list in the order used by
    // installComponents().
    const char* const names[] = {"ClaimRecord",     "DoctorStore",   "DoctorPicker",
                                 "ZipCodeRecords",  "ZipCodePicker", "MemberTypeCatalog",
                                 "PatientStore",    "MemberPicker",  "EmployerPicker",
                                 "MasterFileStore", "RvsStore"};
    for (int step = 1; step <= 11; ++step) {
        splash_->pb()->setValue(0);
        // The round before hid the bar. Without this, the check that it is hidden would pass from
        // the second round on, whatever the code did.
        splash_->pb()->show();
        installComponents(step, Outcome::Raises);
        // The exception must be caught inside ConnectComponents() and turned into false; if it
        // escaped, the test would fail here.
        EXPECT_FALSE(modTemp::ConnectComponents());
        EXPECT_FALSE(splash_->pb()->isVisible());
        EXPECT_EQ(splash_->lblLoad()->text().toStdString(),
                  std::string(names[step - 1]) + ".dll was not able to connect to server.");
    }
}

TEST_F(ComponentCheckTest, NotConnectedSessionFailsWithoutMovingTheBar) {
    installComponents(0, Outcome::Connects);
    // Replaces the connected session from SetUp. All components would connect, so only the session
    // can cause the failure.
    outside::components().objUserSession = std::make_shared<outside::UserSession>();
    EXPECT_FALSE(modTemp::ConnectComponents());
    EXPECT_EQ(splash_->pb()->value(), 0);
}

TEST_F(ComponentCheckTest, RealComponentsRefuseWhenTheirTablesAreMissing) {
    // No schema in this database: the claim record's probe fails at step 1.
    EXPECT_FALSE(modTemp::ConnectComponents());
    EXPECT_EQ(splash_->pb()->value(), 1);
    // A missing table has to count as a refusal, not as an error, so the bar stays visible.
    EXPECT_TRUE(splash_->pb()->isVisible());
}

}  // namespace
