#pragma once

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "Scripted.h"
#include "TestDb.h"
#include "data/Db.h"

namespace testing_support {

// A fresh database of the schema (each backend), a session logged in on it, and the program's
// shared state reset before and after each test.
class LookupTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Fills the test's tables (after the session is logged in).
    virtual void seed() {}

    data::Db& db() { return tdb_->db(); }
    // Inserts one row; the values are bound.
    void insert(const QString& table, const QStringList& columns, const QVariantList& values);

    std::unique_ptr<TestDb> tdb_;
};

// Drives a pick list the way a user does: types the search text (when not null), then takes
// the row whose first column is `code` with OK. Fails the test when that row is not listed.
int chooseRow(QDialog& dialog, const QString& code, const QString& typed = QString());
// Closes a pick list with its Cancel button.
int cancelList(QDialog& dialog);
// The first column of every row a pick list shows.
QStringList listedCodes(QDialog& dialog);

}  // namespace testing_support

#define LOOKUP_BACKENDS(Suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Backends, Suite,                                                                           \
        ::testing::Values(testing_support::Backend::SQLite, testing_support::Backend::PostgreSQL), \
        [](const auto& p) { return testing_support::backendName(p.param); })
