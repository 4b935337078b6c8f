#pragma once

// A small demo database (made for the server's today) with a logged-in session, and the
// statements a piece of code runs on it, for the tests of query shapes and plans.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "TestDb.h"
#include "data/Db.h"
#include "data/RecordSet.h"

namespace queries_testing {

struct Statement {
    QString sql;
    QVariantList params;
};

class DemoQueries {
  public:
    explicit DemoQueries(testing_support::Backend backend, int admissions = 300);
    ~DemoQueries();

    bool available() const { return tdb_->available(); }
    data::Db& db() { return tdb_->db(); }

    // The statements that `work` runs on the connection, in order.
    std::vector<Statement> statementsOf(const std::function<void()>& work);
    // The first of them whose text holds `marker` (a test failure when none does).
    Statement statementWith(const QString& marker, const std::function<void()>& work);

    // Some values of the demo data the look-ups are asked about.
    QString hospNumWithClaims();       // a person with several claims
    QString claimWithForm1();          // a claim with Claim Form 1 and a member number
    QString memberNumberWithDashes();  // as Claim Form 1 holds it

  private:
    std::unique_ptr<testing_support::TestDb> tdb_;
};

// The rows of a query as sorted texts (for comparing two forms of a query whose order is
// not fixed).
QStringList sortedRows(const data::RecordSet& rs);
// The rows in their order, as texts.
QStringList orderedRows(const data::RecordSet& rs);

}  // namespace queries_testing
