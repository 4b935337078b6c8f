/*
 * Prepares and clears the demo hospital around a print test. Order matters: globals are reset
 * before anything is loaded, and the session is registered before the hospital's settings and
 * server date are read.
 */
#include "DemoFixture.h"

#include "data/mdlMembers_Settings.h"
#include "data/modTemp_Settings.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "server/DemoData.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"

namespace printing_test {

void signInOnDemo(testing_support::TestDb& tdb, int admissions) {
    state::resetGlobals();
    // An admissions value of 0 or less keeps the default in DemoOptions.
    server::DemoOptions options;
    if (admissions > 0) {
        options.admissions = admissions;
    }
    server::loadDemoData(tdb.db(), options);
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(tdb.shared(), "1001");
    outside::components().objUserSession = session;
    modTemp::LoadHospitalInfo();
    mdlMembers::LoadHospitalSettings();
    mdlMembers::LoadServerDate();
}

void DemoFixture::SetUp() {
    signInOnDemo(tdb_);
    keep_ = qEnvironmentVariable("DAVRELON_KEEP_PDF");
}

// Windows are unloaded first, while the global state they were opened with still stands.
void DemoFixture::TearDown() {
    ui::Instances::unloadAll();
    state::resetGlobals();
}

}  // namespace printing_test
