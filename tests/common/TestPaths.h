#pragma once

namespace testing_support {

// The folder of this source tree (the schema, report templates, golden pages and sources that
// the tests read).
const char* sourceDir();

// Sets what the tests read from the environment, where it is not set already:
// QT_QPA_PLATFORM (offscreen, one screen of 1366 x 768), DAVRELON_SCHEMA_DIR,
// DAVRELON_REPORTS_DIR, DAVRELON_SOURCE_DIR and DAVRELON_GOLDEN_DIR of this tree.
void setTestEnvironment();

}  // namespace testing_support
