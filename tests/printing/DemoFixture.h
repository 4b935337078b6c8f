#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "Scripted.h"
#include "TestDb.h"

namespace printing_test {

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
