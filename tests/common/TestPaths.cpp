#include "TestPaths.h"

#include <QByteArray>
#include <QtGlobal>

namespace testing_support {

void setTestEnvironment() {
    const QByteArray source(sourceDir());
    const std::pair<const char*, QByteArray> defaults[] = {
        // The office's smallest screen, 1366 x 768: windows open at the sizes they take there.
        {"QT_QPA_PLATFORM", "offscreen:configfile=" + source + "/tests/common/OfficeScreen.json"},
        {"DAVRELON_SCHEMA_DIR", source + "/src/server/schema"},
        {"DAVRELON_REPORTS_DIR", source + "/reports"},
        {"DAVRELON_SOURCE_DIR", source},
        {"DAVRELON_GOLDEN_DIR", source + "/tests/printing/golden"},
    };
    for (const auto& [name, value] : defaults) {
        if (qEnvironmentVariableIsEmpty(name)) {
            qputenv(name, value);
        }
    }
}

}  // namespace testing_support
