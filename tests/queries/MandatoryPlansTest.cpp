// The plans of the hospital's monthly statistics: computing a month's sections, reloading and
// storing its figures and the monthly summary read the month's patients by their dates and the
// stored figures by their period, never a whole history table.
#include <gtest/gtest.h>

#include <QDate>

#include "PlanCheck.h"
#include "claims/MandatoryReport.h"
#include "claims/MonthlySummary.h"
#include "data/Db.h"

namespace {

using queries_testing::QueryPlans;

TEST_F(QueryPlans, MandatoryReportAndMonthlySummaryOfAMonth) {
    data::Db& db = demo_.db();
    const QDate start = QDate::currentDate().addMonths(-1);
    const QDate first(start.year(), start.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    expectNoFullRead("the computed sections", [&] {
        for (const char* procedure :
             {"Davre_GetCausesOfConfinement", "Davre_GetSurgicalOutput", "Davre_GetMortalityCensus",
              "Davre_GetSurgicalSterilization", "Davre_GetObstetricalProcedures",
              "Davre_GetCesarianCasesIndications"}) {
            claims::mandatory::computedSection(db, QString::fromLatin1(procedure), first, last);
        }
    });
    expectNoFullRead("the stored figures", [&] {
        claims::mandatory::hasStoredProcedures(db, first, last);
        claims::mandatory::storedLines(db, first, last);
        claims::mandatory::newbornsOf(db, first);
        claims::mandatory::storeLines(
            db, first, last,
            {{QLatin1Char('A'), 1, QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("2")}},
            true, claims::mandatory::openPeriod(db, first, last), QStringLiteral("E100"));
    });
    expectNoFullRead("the monthly summary", [&] {
        const QString date = first.toString(QStringLiteral("MM/dd/yyyy"));
        claims::summary::isStored(db, first);
        claims::summary::store(db, date);
        for (int n = 1; n <= 5; ++n) {
            claims::summary::section(db, date, n, true);
        }
    });
}

}  // namespace
