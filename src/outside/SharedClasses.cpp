/*
 * Keeps one holder of the shared objects and creates each object through state::ensure when its
 * accessor is called.
 */
#include "outside/SharedClasses.h"

#include "computation/DoctorFeeList.h"
#include "computation/LateSubmission.h"
#include "computation/clsNewRates.h"
#include "state/Lifetime.h"

namespace computation {

namespace {

// A local static exists from the first call on, so code running during static initialization can
// use it too.
std::unique_ptr<SharedClasses>& sharedInstance() {
    static std::unique_ptr<SharedClasses> s = std::make_unique<SharedClasses>();
    return s;
}

// Initialized only to register the hook. A reset replaces the whole holder, so a reference from an
// accessor must not be kept across it.
[[maybe_unused]] const bool resetWithGlobals =
    state::addResetHook([] { sharedInstance() = std::make_unique<SharedClasses>(); });

}  // namespace

SharedClasses& sharedClasses() {
    return *sharedInstance();
}

LateSubmission& objLateSubmission() {
    return state::ensure(sharedClasses().objLateSubmission);
}
clsNewRates& objNewRates() {
    return state::ensure(sharedClasses().objNewRates);
}
clsPhysician& objPhysician() {
    return state::ensure(sharedClasses().objPhysician);
}
clsAnesthesiologist& objAnesthesiologist() {
    return state::ensure(sharedClasses().objAnesthesiologist);
}
clsCardiologist& objCardiologist() {
    return state::ensure(sharedClasses().objCardiologist);
}

}  // namespace computation
