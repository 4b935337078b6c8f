#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

#include "TestDb.h"
#include "data/Db.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Lifetime.h"

namespace testing_support {

using Row = std::initializer_list<std::pair<const char*, QVariant>>;

// Inserts one row, naming its columns.
inline void insertRow(data::Db& db, const QString& table, Row row) {
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : row) {
        columns << QString::fromLatin1(column);
        marks << QStringLiteral("?");
        values << value;
    }
    db.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
}

// The O.R. rates of the schedule from `applied` for the rate type `type`, by relative value:
// the bands 0-30, 31-80, 81-200 and 201-500 points pay `step`, twice, three and four times it.
inline void insertNewORBands(data::Db& db, const char* type, double step, const QDate& applied) {
    const int bands[4][2] = {{0, 30}, {31, 80}, {81, 200}, {201, 500}};
    for (int b = 0; b < 4; ++b) {
        insertRow(db, QStringLiteral("Davrelon.tbMedNewORRates"),
                  {{"Type", type},
                   {"FromRUV", bands[b][0]},
                   {"ToRUV", bands[b][1]},
                   {"RUVRate", step * (b + 1)},
                   {"AppliedDate", applied}});
    }
}

inline QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// A fresh database of the backend built from the schema, the shared state reset and a
// session logged in as the given employee.
class LookupDb {
  public:
    explicit LookupDb(Backend backend, const QString& employeeCode = QStringLiteral("E100"))
        : tdb_(std::make_unique<TestDb>(backend)) {
        state::resetGlobals();
        if (!tdb_->available()) {
            return;
        }
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_->shared(), employeeCode);
        outside::components().objUserSession = session;
    }
    ~LookupDb() { state::resetGlobals(); }

    bool available() const { return tdb_->available(); }
    data::Db& db() { return tdb_->db(); }
    void insert(const QString& table, Row row) { insertRow(db(), table, row); }
    // A claim of a person with its Claim Form 1 member number, computed or not.
    void insertClaim(const char* id, const char* hospNum, const QDateTime& admitted,
                     const QVariant& discharged, int patientDays, const char* member,
                     bool computed) {
        insert(QStringLiteral("Davrelon.tbMedPatient"), {{"IDNum", id},
                                                         {"HospNum", hospNum},
                                                         {"AdmDate", admitted},
                                                         {"DcrDate", discharged},
                                                         {"PatientDays", patientDays}});
        insert(QStringLiteral("Davrelon.tbMedForm1"), {{"IDNum", id}, {"MemberNumber", member}});
        if (computed) {
            insert(QStringLiteral("Davrelon.tbMedActual"), {{"IDNum", id}});
        }
    }
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

  private:
    std::unique_ptr<TestDb> tdb_;
};

// Parameterised tests over both backends.
class BackendTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        db_ = std::make_unique<LookupDb>(GetParam());
        if (!db_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
    }
    void TearDown() override { db_.reset(); }
    LookupDb& fx() { return *db_; }
    data::Db& db() { return db_->db(); }
    void insert(const QString& table, Row row) { db_->insert(table, row); }

  private:
    std::unique_ptr<LookupDb> db_;
};

// The first column of a query's rows as text, in the rows' order.
inline QStringList firstColumn(data::Db& db, const QString& sql, const QVariantList& args = {}) {
    const data::RecordSet rs = db.open(sql, args);
    QStringList values;
    for (const QVariantList& row : rs.rows()) {
        values << row.value(0).toString();
    }
    return values;
}

}  // namespace testing_support

#define INSTANTIATE_BACKENDS(Suite)                                                                \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Backends, Suite,                                                                           \
        ::testing::Values(testing_support::Backend::SQLite, testing_support::Backend::PostgreSQL), \
        [](const auto& p) { return testing_support::backendName(p.param); })
