#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <memory>

#include "TestDb.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"

namespace claim_testing {

using testing_support::Backend;

// An amount from its exact text.
ui::Money money(const char* text);

// A fresh database of the backend built from the schema, a logged-in test user ("CLERK1") and a
// fresh claim record component.
class ClaimRecordTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Rows a suite needs in every test, added after the tables are made.
    virtual void seed() {}

    data::Db& db() { return tdb_->db(); }
    // A new, empty component (the "fresh instance" of a round trip).
    std::unique_ptr<outside::ClaimRecord> fresh() const;
    // One value of a row.
    QVariant value(const QString& sql, const QVariantList& params = {});

    // Registration rows.
    void addPerson(const QString& hospNum, const QString& last, const QString& first,
                   const QString& middle, const QString& sex = QStringLiteral("M"),
                   const QDate& birthDate = QDate(1970, 1, 2));
    void addAdmission(const QString& idNum, const QString& hospNum, const QDateTime& admitted,
                      const QDateTime& discharged = QDateTime(),
                      const QString& accountNum = QStringLiteral("A-1"));
    void addVisit(const QString& idNum, const QString& hospNum, const QDateTime& visited,
                  const QString& accountNum = QStringLiteral("V-1"));

    std::unique_ptr<testing_support::TestDb> tdb_;
    std::unique_ptr<outside::ClaimRecord> claim_;
};

// Names the backend in parameterised test names.
std::string backendParamName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace claim_testing

#define CLAIM_RECORD_BACKENDS(Suite)                                                           \
    INSTANTIATE_TEST_SUITE_P(                                                                  \
        Backends, Suite,                                                                       \
        ::testing::Values(claim_testing::Backend::SQLite, claim_testing::Backend::PostgreSQL), \
        claim_testing::backendParamName)
