// The reads of an admission's receipts at the cashier (its open balance, which the computation's
// unpaid-bill check asks for, and a waiver's receipts) and of a stored aging snapshot of the
// doctors (a month's and a year's: whether it is stored, its rows, its doctors, its deletion)
// go along their index at either size of the history: the small demo as made and as analysed,
// and planned with a large hospital's statistics. None reads every receipt or every month stored.
#include <gtest/gtest.h>

#include <QDate>

#include "PlanCheck.h"
#include "data/Db.h"

namespace {

using queries_testing::QueryPlans;
using queries_testing::Statement;
using queries_testing::Statistics;

class AdmissionReceiptPlans : public QueryPlans {
  protected:
    // Every statement of the work that names the table reads it by a search of the index, under
    // every state of the statistics.
    void expectSearchedThrough(const char* what, const char* table, const char* index,
                               const std::function<void()>& work) {
        SCOPED_TRACE(what);
        std::vector<Statement> reads;
        for (const Statement& s : demo_.statementsOf(work)) {
            if (s.sql.contains(QLatin1String(table), Qt::CaseInsensitive) &&
                !s.sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)) {
                reads.push_back(s);
            }
        }
        ASSERT_FALSE(reads.empty()) << "no statement reads " << table;
        static const QRegularExpression read(QStringLiteral("^(SCAN|SEARCH) (?:\\w+\\.)?(\\w+)"));
        queries_testing::forEachStatistics(demo_.db(), [&](Statistics) {
            for (const Statement& s : reads) {
                int searches = 0;
                for (const QString& line : queries_testing::planOf(demo_.db(), s)) {
                    const QRegularExpressionMatch m = read.match(line);
                    if (!m.hasMatch() || !queries_testing::tablesNamed(s.sql, m.captured(2))
                                              .contains(QString::fromLatin1(table).toUpper())) {
                        continue;
                    }
                    ++searches;
                    EXPECT_TRUE(
                        line.startsWith(QLatin1String("SEARCH")) &&
                        line.contains(QStringLiteral("INDEX %1 (").arg(QLatin1String(index))))
                        << line.toStdString() << "\n  in: " << s.sql.toStdString();
                }
                EXPECT_GT(searches, 0)
                    << s.sql.toStdString() << "\n"
                    << queries_testing::planOf(demo_.db(), s).join('\n').toStdString();
            }
        });
    }

    QString first(const char* sql) {
        return demo_.db().scalar(QString::fromLatin1(sql)).toString();
    }
};

TEST_F(AdmissionReceiptPlans, AnAdmissionsReceiptsAreReadAlongTheirIndex) {
    // an admission the cashier gave a receipt (a bill the patient paid in full)
    const QString paid =
        first("SELECT MIN(IDNum) FROM Billing.tbCashORMaster WHERE IDNum IS NOT NULL");
    ASSERT_FALSE(paid.isEmpty()) << "the demo has no receipt of an admission";
    // and a claim of any kind, a visit's among them
    const QString visit =
        first("SELECT MIN(IDNum) FROM Davrelon.tbMedPatient WHERE IDNum LIKE '%B'");
    for (const QString& id : {paid, visit}) {
        SCOPED_TRACE(id.toStdString());
        expectSearchedThrough("the open balance (the computation's unpaid-bill check)",
                              "tbCashORMaster", "ix_tbCashORMaster_IDNum_RefNum_Amount",
                              [&] { demo_.db().call("Davrelon..Davre_ComputeAccounts", {id}); });
        expectSearchedThrough("a waiver's receipts in their order", "tbCashORMaster",
                              "ix_tbCashORMaster_IDNum_RefNum_Amount", [&] {
                                  demo_.db().call("Davrelon..DavreRep_Waiver", {id, "CO"});
                              });
    }
}

// A month and a year stored, then printed and deleted; each stored period beside others.
TEST_F(AdmissionReceiptPlans, AStoredAgingSnapshotIsReadAlongItsPeriod) {
    const QDate last = demo_.db()
                           .scalar(QStringLiteral("SELECT MAX(DcrDate) FROM Davrelon.tbMedPatient"))
                           .toDate();
    ASSERT_TRUE(last.isValid());
    const auto day = [](const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); };
    for (int back = 1; back <= 3; ++back) {  // the months and years before, stored
        demo_.db().call("Davrelon..DavreRep_DoctorAgingReport",
                        {"MONTH", day(last.addMonths(-back)), "EMP1"});
        demo_.db().call("Davrelon..DavreRep_DoctorAgingReport",
                        {"YEAR", last.year() - back, "EMP1"});
    }
    const struct {
        const char* what;
        QVariantList print;
        QVariantList deletion;
        const char* table;
        const char* index;
    } cases[] = {
        {"a month",
         {"MONTH", day(last), "EMP1"},
         {day(last), 1, "EMP1"},
         "tbMed_DoctorsReceivable_AgingReport_byMonth",
         "ix_tbMed_DoctorsReceivable_AgingReport_byMonth_Period"},
        {"a year",
         {"YEAR", last.year(), "EMP1"},
         {day(last), 2, "EMP1"},
         "tbMed_DoctorsReceivable_AgingReport_byYear",
         "ix_tbMed_DoctorsReceivable_AgingReport_byYear_Period"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectSearchedThrough("stored", c.table, c.index, [&] {
            demo_.db().call("Davrelon..DavreRep_DoctorAgingReport", c.print);
        });
        expectSearchedThrough("printed as stored", c.table, c.index, [&] {
            demo_.db().call("Davrelon..DavreRep_DoctorAgingReport", c.print);
        });
        expectSearchedThrough("deleted", c.table, c.index, [&] {
            demo_.db().call("Davrelon..DavreRep_DeleteDoctorAgingReport", c.deletion);
        });
    }
}

}  // namespace
