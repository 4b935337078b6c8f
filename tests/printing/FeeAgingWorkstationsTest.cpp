// The doctors' receivable aging that kinds 91 (a month) and 93 (a year) print, asked by two
// workstations at once on SQLite and PostgreSQL: the month's or year's snapshot is stored once
// (one row per doctor and age), and every print, on either workstation, shows the same totals.

#include <gtest/gtest.h>

#include <QDate>

#include "LookupDb.h"
#include "MoneyRegistersData.h"
#include "TestDb.h"
#include "Workstations.h"
#include "data/Db.h"

namespace {

using testing_support::Backend;

class FeeAgingWorkstations : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (tdb_.available()) {
            testing_support::fillMoneyRegisters(tdb_.db());
        }
    }
    testing_support::TestDb tdb_{GetParam()};
};

// The doctors' totals of a print, "code=total" in the print's order, in cents.
QStringList feeAgingTotals(const data::RecordSet& rs) {
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        out << rs.at(r, "DoctorID").toString().trimmed() + QLatin1Char('=') +
                   QString::number(qRound64(rs.at(r, "Total").toDouble() * 100.0));
    }
    return out;
}

TEST_P(FeeAgingWorkstations, TheMonthsAndYearsSnapshotIsStoredOnceForBoth) {
    REQUIRE_BACKEND(tdb_);
    const auto done = testing_support::twoWorkstations(
        tdb_.db().location(), "EMP1", "EMP2", 12, [](data::Db& db, const QString& user, int i) {
            const QVariantList args = i % 2 == 1 ? QVariantList{"MONTH", "06/30/2016", user}
                                                 : QVariantList{"YEAR", 2016, user};
            return std::make_pair(i % 2 == 1,
                                  feeAgingTotals(db.call("DavreRep_DoctorAgingReport", args)));
        });
    const QStringList month{"D8=123591789", "D7=135051"};
    const QStringList year{"D8=123591789", "D7=135051"};
    for (const auto& step : done) {
        EXPECT_EQ(step.result.second, step.result.first ? month : year)
            << step.result.second.join(", ").toStdString();
    }
    // One stored row per doctor and age, whichever workstation stored it.
    for (const char* table : {"Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth",
                              "Davrelon.tbMed_DoctorsReceivable_AgingReport_byYear"}) {
        SCOPED_TRACE(table);
        const QStringList twice = testing_support::firstColumn(
            tdb_.db(), QStringLiteral("SELECT DoctorID FROM %1 GROUP BY DoctorID, Bucket "
                                      "HAVING COUNT(*) > 1")
                           .arg(QLatin1String(table)));
        EXPECT_TRUE(twice.isEmpty()) << twice.join(", ").toStdString();
        EXPECT_FALSE(testing_support::firstColumn(
                         tdb_.db(), QStringLiteral("SELECT DoctorID FROM %1").arg(table))
                         .isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FeeAgingWorkstations,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
