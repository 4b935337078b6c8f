#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "Scripted.h"
#include "TestDb.h"

namespace printing_test {

// Loads the demo hospital of that many admissions (0: the demo's own number) into the
// database and signs clerk 1001 in with the hospital's settings loaded, as the prints of a
// clerk find them. The program's state is reset first.
void signInOnDemo(testing_support::TestDb& tdb, int admissions = 0);

// The demo hospital of davrelon-db, with clerk 1001 signed in and the hospital's settings
// loaded, as the prints of a clerk find it. DAVRELON_KEEP_PDF=<folder> names where the tests
// keep their PDFs for a look at the pages (keep_ is empty without it).
class DemoFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    testing_support::TestDb tdb_;
    QString keep_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

}  // namespace printing_test
