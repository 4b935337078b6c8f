#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "TestDb.h"

namespace data {
class Db;
}

namespace mainwin {
class frmDavrelon;
}

namespace testing_support {

// A fresh SQLite database built from the schema, an account "EMP1" (initials "JDC") and three
// membership types, and a session of that account in the shared state. The window is created
// (and so loaded) on the first call of window(), after the test has set the shared state.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    data::Db& db() { return tdb_->db(); }
    mainwin::frmDavrelon& window();
    // Shows the window and makes it the active one (for shortcuts and Esc).
    void showActive();

    std::unique_ptr<TestDb> tdb_;
    mainwin::frmDavrelon* window_ = nullptr;
};

}  // namespace testing_support
