#pragma once

#include <memory>

namespace computation {

class LateSubmission;
class clsNewRates;
class clsPhysician;
class clsAnesthesiologist;
class clsCardiologist;

// The program-wide instances of the rate, doctor-list and late-submission classes, each
// created on first use and kept until the program ends (reset with the shared state,
// state::resetGlobals). Every window that needs one uses the accessor of its name.
struct SharedClasses {
    std::shared_ptr<LateSubmission> objLateSubmission;
    std::shared_ptr<clsNewRates> objNewRates;
    std::shared_ptr<clsPhysician> objPhysician;
    std::shared_ptr<clsAnesthesiologist> objAnesthesiologist;
    std::shared_ptr<clsCardiologist> objCardiologist;
};

SharedClasses& sharedClasses();

LateSubmission& objLateSubmission();
clsNewRates& objNewRates();
clsPhysician& objPhysician();
clsAnesthesiologist& objAnesthesiologist();
clsCardiologist& objCardiologist();

}  // namespace computation
