#pragma once

#include <memory>

#include "ClaimFixture.h"
#include "TestDb.h"
#include "ViewerReportsFixture.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"

namespace printing_test {

// User EMP1 signed in on the test database, at the demo hospital ("DEMO HOSPITAL", "1 Rizal
// Street, Manila", site code DEMO): what the viewers' kinds print in their headers.
inline void signInAtDemoHospital(testing_support::TestDb& tdb) {
    outside::components().objUserSession = std::make_shared<outside::UserSession>();
    outside::components().objUserSession->connectForTest(tdb.shared(), "EMP1");
    state::Hospital& g = state::hospital();
    g.strHospitalName = "DEMO HOSPITAL";
    g.strHospitalAddress = "1 Rizal Street, Manila";
    g.strSiteCode = "DEMO";
}

// The start of a test of the viewers' kinds: the shared state fresh, the claims of fillClaim and
// fillViewerReports, user EMP1 signed in at the demo hospital.
inline void startViewerKinds(testing_support::TestDb& tdb) {
    state::resetGlobals();
    fillClaim(tdb.db());
    fillViewerReports(tdb.db());
    signInAtDemoHospital(tdb);
}

// The end of it: every window closed and the shared state reset.
inline void endViewerKinds() {
    ui::Instances::unloadAll();
    state::resetGlobals();
}

}  // namespace printing_test
