// The lists a clerk opens first after start (the main window's five tabs, the transmittal list
// of a day, the payment register and a receipt's breakdown, the claims transmitted and received
// in a month) are planned with the sampled statistics a closing's "PRAGMA optimize" leaves as
// with a whole ANALYZE of a large demo. Without statistics the person of a row is read through
// the key's index and the row rather than the index of names: the start-up gathers the
// statistics of these lists' tables where they are missing (server::gatherStartStatistics,
// tests/server).
#include <gtest/gtest.h>

#include <QDate>
#include <map>

#include "PlanCheck.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"

namespace {

using queries_testing::QueryPlans;
using queries_testing::Statement;
using queries_testing::Statistics;

class FirstListPlans : public QueryPlans {
  protected:
    QString latest(const char* sql) {
        return demo_.db().scalar(QString::fromLatin1(sql)).toString();
    }

    // Each query of `work` has one plan with sampled statistics and with whole ones.
    void expectOnePlan(const char* what, const std::function<void()>& work) {
        SCOPED_TRACE(what);
        std::vector<Statement> queries;
        for (const Statement& s : demo_.statementsOf(work)) {
            if (queries_testing::isQuery(s.sql)) {
                queries.push_back(s);
            }
        }
        ASSERT_FALSE(queries.empty());
        std::map<Statistics, std::vector<QStringList>> plans;
        queries_testing::forEachStatistics(demo_.db(), [&](Statistics s) {
            for (const Statement& q : queries) {
                plans[s].push_back(queries_testing::planOf(demo_.db(), q));
            }
        });
        const std::vector<QStringList>& whole = plans.at(Statistics::LargeDemo);
        for (const Statistics state : {Statistics::Sampled}) {
            const std::vector<QStringList>& planned = plans.at(state);
            for (size_t i = 0; i < queries.size(); ++i) {
                EXPECT_EQ(planned[i].join(QLatin1Char('\n')).toStdString(),
                          whole[i].join(QLatin1Char('\n')).toStdString())
                    << queries_testing::statisticsName(state) << " against "
                    << queries_testing::statisticsName(Statistics::LargeDemo)
                    << "\n  in: " << queries[i].sql.toStdString();
            }
        }
    }
};

TEST_F(FirstListPlans, MainWindowTabs) {
    outside::ClaimRecord claim;
    expectOnePlan("confined", [&] { claim.ListConfined(QString()); });
    expectOnePlan("out-patients", [&] { claim.ListOutPatients(QString(), 0, 0); });
    expectOnePlan("discharged this week", [&] { claim.ListDischarged(QString(), 3); });
    expectOnePlan("computed this week", [&] {
        demo_.db().call(QStringLiteral("Davrelon..Davre_PatientComputedInOutList"),
                        {QString(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
    });
    expectOnePlan("posted this week", [&] {
        demo_.db().call(QStringLiteral("Davrelon..Davre_PatientPostedIPList"),
                        {QString(), 1, QString(), QStringLiteral("0"), 0});
    });
}

TEST_F(FirstListPlans, TransmittalsAndPayments) {
    data::Db& db = demo_.db();
    const QDate day = QDate::fromString(
        latest("SELECT MAX(TransDate) FROM Davrelon.tbMedTransmittal").left(10), Qt::ISODate);
    ASSERT_TRUE(day.isValid());
    const QString receipt = latest(
        "SELECT ORNumber FROM Davrelon.tbMedPayment WHERE ORNumber <> '' ORDER BY DatePaid DESC, "
        "ORNumber DESC LIMIT 1");
    ASSERT_FALSE(receipt.isEmpty());
    const auto callDate = [](const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); };
    expectOnePlan("transmittal list of a day", [&] {
        db.call(QStringLiteral("Davrelon..DavreTransmittal_List"),
                {callDate(day), QStringLiteral("1"), QStringLiteral("0"), 1, QStringLiteral("O"),
                 QString()});
    });
    expectOnePlan("payment register",
                  [&] { db.call(QStringLiteral("Davrelon..Davre_ORListAll"), {QString()}); });
    expectOnePlan("receipt breakdown", [&] {
        db.call(QStringLiteral("Davrelon..Davre_ORBreakDownList"), {receipt, QStringLiteral("1")});
    });
    for (const char* code : {"1", "5"}) {
        expectOnePlan(*code == '1' ? "transmitted in a month" : "received in a month", [&] {
            db.call(QStringLiteral("Davrelon..Davre_GetClaimsTransmitted"),
                    {callDate(day.addMonths(-1)), callDate(day), QString::fromLatin1(code),
                     QStringLiteral("0")});
        });
    }
}

}  // namespace
