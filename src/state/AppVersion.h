#pragma once

#include <QString>

namespace state {

// The program's version as major.minor.patch, as the registration-change rows and the claim
// files record it.
QString appVersionText();

}  // namespace state
