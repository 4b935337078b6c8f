// The payment registers' lists read the payments and the claims' member types from indexes
// alone: the numbers paid last along the day paid (with the claim paid, for a member type's
// list), each shown number's payments (day, claim, amount) for its sum, and each claim's member
// type after its payment, never every claim of the type first. The 1,000 receipts paid last may
// hold hundreds of thousands of payments: a read of each payment's row cost seconds.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "PlanCheck.h"
#include "data/Db.h"

namespace {

using queries_testing::QueryPlans;
using queries_testing::Statement;

class PaymentRegisterIndexPlans : public QueryPlans {
  protected:
    // The queries of the work that read the payments.
    std::vector<Statement> paymentQueries(const std::function<void()>& work) {
        std::vector<Statement> queries;
        for (const Statement& s : demo_.statementsOf(work)) {
            if (queries_testing::isQuery(s.sql) &&
                s.sql.contains(QLatin1String("Davrelon.tbMedPayment"))) {
                queries.push_back(s);
            }
        }
        return queries;
    }
};

TEST_F(PaymentRegisterIndexPlans, ListsReadPaymentsAndMemberTypesFromIndexesAlone) {
    struct RegisterIndexPlanCase {
        const char* procedure;
        QVariantList args;
    };
    const RegisterIndexPlanCase cases[] = {
        {"Davre_ORList", {"1", ""}},
        {"Davre_ORList", {"2", "OR"}},
        {"Davre_ORListByDateRange", {"1", "", "01/01/2020", "12/31/2030"}},
        {"Davre_ORListAll", {""}},
        {"Davre_ORListAllByDateRange", {"", "01/01/2020", "12/31/2030"}},
        {"Davre_APVList", {"1", ""}},
        {"Davre_APVListByDateRange", {"3", "A", "01/01/2020", ""}},
        {"Davre_APVListAll", {""}},
        {"Davre_APVListAllByDateRange", {"", "", "12/31/2030"}},
    };
    // A read of the payments (Y) or of the claims (P): "SCAN Y ..." or "SEARCH P ...".
    static const QRegularExpression read(QStringLiteral("^(SCAN|SEARCH) (Y|P)\\b"));
    for (const RegisterIndexPlanCase& c : cases) {
        const QString what = QString::fromLatin1(c.procedure) + QLatin1Char(' ') +
                             QVariant(c.args).toStringList().join(QLatin1Char(','));
        SCOPED_TRACE(what.toStdString());
        const auto work = [&] { demo_.db().call(QString::fromLatin1(c.procedure), c.args); };
        const std::vector<Statement> queries = paymentQueries(work);
        ASSERT_GE(queries.size(), 2U) << "the numbers paid last, then their sums";
        queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
            for (const Statement& query : queries) {
                const QStringList plan = queries_testing::planOf(demo_.db(), query);
                const QString text = plan.join(QLatin1String("; "));
                QString firstTable;
                for (const QString& line : plan) {
                    const QRegularExpressionMatch m = read.match(line);
                    if (!m.hasMatch()) {
                        continue;
                    }
                    if (firstTable.isEmpty()) {
                        firstTable = m.captured(2);
                    }
                    EXPECT_TRUE(line.contains(QLatin1String("COVERING INDEX")))
                        << text.toStdString();
                }
                EXPECT_EQ(firstTable, QStringLiteral("Y")) << text.toStdString();
            }
        });
        expectNoFullRead(c.procedure, work);
    }
}

}  // namespace
