#include "DemoFixture.h"

#include "data/mdlMembers_Settings.h"
#include "data/modTemp_Settings.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "server/DemoData.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"

namespace printing_test {

void DemoFixture::SetUp() {
    state::resetGlobals();
    server::loadDemoData(tdb_.db(), server::DemoOptions{});
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(tdb_.shared(), "1001");
    outside::components().objUserSession = session;
    modTemp::LoadHospitalInfo();
    mdlMembers::LoadHospitalSettings();
    mdlMembers::LoadServerDate();
    keep_ = qEnvironmentVariable("DAVRELON_KEEP_PDF");
}

void DemoFixture::TearDown() {
    ui::Instances::unloadAll();
    state::resetGlobals();
}

}  // namespace printing_test
