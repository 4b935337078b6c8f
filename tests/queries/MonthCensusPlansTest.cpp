// The month's census (the monthly summary of activities and the insurer's patients carried over
// from the previous month): the stays are read through the discharge date's index, from the
// month's first day on and those still in the hospital. A read by the admission date would walk
// every admission of the years before a recent month (6.5 s at 500,000 admissions).
#include <gtest/gtest.h>

#include <QDate>

#include "PlanCheck.h"
#include "claims/MonthlySummary.h"
#include "data/Db.h"

namespace {

using queries_testing::QueryPlans;
using queries_testing::Statement;

class MonthCensusPlans : public QueryPlans {
  protected:
    // The queries of the work that read the admissions.
    std::vector<Statement> admissionQueries(const std::function<void()>& work) {
        std::vector<Statement> queries;
        for (const Statement& s : demo_.statementsOf(work)) {
            if (queries_testing::isQuery(s.sql) &&
                s.sql.contains(QLatin1String("Patient_Data.tbPatient "))) {
                queries.push_back(s);
            }
        }
        return queries;
    }
};

TEST_F(MonthCensusPlans, TheStaysOfAMonthAreReadByTheirDischarge) {
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QString date = first.toString(QStringLiteral("MM/dd/yyyy"));
    struct MonthCensusCase {
        const char* what;
        std::function<void()> work;
    };
    const MonthCensusCase cases[] = {
        {"the monthly summary counted",
         [&] { claims::summary::section(demo_.db(), date, 4, false); }},
        {"the previous month's patients",
         [&] { demo_.db().call(QStringLiteral("Davre_GetRemainingPreviousMonth"), {date}); }},
    };
    for (const MonthCensusCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Statement> queries = admissionQueries(c.work);
        ASSERT_FALSE(queries.empty());
        queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
            QStringList plans;
            for (const Statement& s : queries) {
                plans << queries_testing::planOf(demo_.db(), s);
            }
            const QString text = plans.join(QLatin1Char('\n'));
            EXPECT_EQ(plans.filter(QStringLiteral("ix_tbPatient_DcrDate")).size(), 2)
                << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String("ix_tbPatient_AdmDate")))
                << text.toStdString();
            EXPECT_FALSE(text.contains(QLatin1String("SCAN p"))) << text.toStdString();
        });
        expectNoFullRead(c.what, c.work);
    }
}

}  // namespace
