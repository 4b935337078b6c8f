#pragma once

namespace testing_support {

// Installs, for the whole test program, message and dialog services that fail the running
// test on any message or modal window it did not script (instead of showing a real one and
// waiting for a user who never comes).
void installStrictServices();

}  // namespace testing_support
