/*
 * Joins the three version macros into one dotted text: 1, 4 and 2 give "1.4.2".
 */
#include "state/AppVersion.h"

namespace state {

QString appVersionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(DAVRELON_VERSION_MAJOR)
        .arg(DAVRELON_VERSION_MINOR)
        .arg(DAVRELON_VERSION_PATCH);
}

}  // namespace state
