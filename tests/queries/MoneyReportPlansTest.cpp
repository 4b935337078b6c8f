// The plans of the statements behind the payment and receivable reports and the preparation of
// the payment-status lists: each reads its period through an index, never the whole history.
#include <gtest/gtest.h>

#include <QDate>

#include <functional>

#include "PlanCheck.h"

namespace {

using queries_testing::QueryPlans;

class MoneyReportPlans : public QueryPlans {
  protected:
    // Gives the latest date in a column of the claims as MM/dd/yyyy text. MAX over no rows is
    // null, which makes no valid date, so today stands in. The column name is joined into the SQL
    // and cannot be a bound value.
    QString lastDay(const char* column) {
        const QDate d = demo_.db()
                            .scalar(QStringLiteral("SELECT MAX(") + QLatin1String(column) +
                                    QStringLiteral(") FROM Davrelon.tbMedPatient"))
                            .toDate();
        return (d.isValid() ? d : QDate::currentDate()).toString(QStringLiteral("MM/dd/yyyy"));
    }

    // Every statement of work, writes included, reads no whole history table.
    void expectNoFullReadInWrites(const char* what, const std::function<void()>& work) {
        SCOPED_TRACE(what);
        // The work runs once, and its captured statements are then explained under each state of
        // the statistics, so its writes are not repeated.
        const std::vector<queries_testing::Statement> statements = demo_.statementsOf(work);
        queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
            for (const queries_testing::Statement& s : statements) {
                const QStringList reads = queries_testing::fullReads(demo_.db(), s);
                EXPECT_TRUE(reads.isEmpty()) << reads.join(QLatin1String("; ")).toStdString()
                                             << "\n  in: " << s.sql.toStdString();
            }
        });
        // With nothing captured the loops above would pass without a check.
        EXPECT_FALSE(statements.empty()) << "no statement was run";
    }
};

TEST_F(MoneyReportPlans, ReportsOfAPeriodReadTheirPeriod) {
    const QString from = lastDay("DcrDate");
    for (const char* report :
         {"AGING", "DENIED", "REFUNDED", "RECEIVABLE", "LEDGER", "MONITORING", "PAID"}) {
        // Both calls use the latest discharge date as start and end, a period of one day, and
        // differ in the arguments after it.
        expectNoFullRead(report, [&] {
            demo_.db().call(
                "Davrelon..DavreRep_MoneyReport",
                {QLatin1String(report), from, from, QString(), QString(), QStringLiteral("1"), 0});
            demo_.db().call("Davrelon..DavreRep_MoneyReport",
                            {QLatin1String(report), from, from, QStringLiteral("1"), QString(),
                             QStringLiteral("2"), 4});
        });
    }
    expectNoFullRead("doctors' receivable", [&] {
        demo_.db().call("DavreRep_MoneyDoctors", {from, from, QString(), QStringLiteral("I"), "1"});
    });
}

TEST_F(MoneyReportPlans, PaymentStatusPreparationsReadTheirPeriod) {
    const QString from = lastDay("DcrDate");
    for (const char* procedure :
         {"DavreRep_GetUnPaid", "DavreRep_GetUnderPaidAll", "DavreRep_GetFullyPaidUpdated"}) {
        // These procedures are checked with the helper that also explains writes, since a full
        // read can hide in an INSERT or DELETE that a check of queries alone would skip.
        expectNoFullReadInWrites(procedure, [&] {
            demo_.db().call(QLatin1String(procedure), {from, from, QStringLiteral("1"), "EMP1"});
        });
    }
    // Runs after the preparations and with the same EMP1 they were given.
    expectNoFullReadInWrites("removal of the user's rows",
                             [&] { demo_.db().call("DavreRep_DeleteUnderPaid", {"EMP1"}); });
}

}  // namespace
