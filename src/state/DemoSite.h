#pragma once

#include <QString>

namespace state {

// The site code of the demo hospital that davrelon-db makes: no hospital's own ways, the
// default way throughout, and nothing said about it at start-up.
inline QString demoSiteCode() {
    return QStringLiteral("DEMO");
}

}  // namespace state
