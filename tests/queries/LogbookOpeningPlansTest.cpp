// The claims logbook's dialog as it opens (detailed and summary, with the report description
// shown): every look-up reads a few rows along an index, and the patients remaining from the
// previous month are counted from the index of the discharge and admission dates alone, the
// claim found by its number (never every admission before the month).
#include <gtest/gtest.h>

#include <QDate>

#include "PlanCheck.h"
#include "data/Db.h"
#include "reports/frmReportLogOthers.h"
#include "state/Hospital.h"

namespace {

using queries_testing::QueryPlans;
using queries_testing::Statement;

class LogbookOpeningPlans : public QueryPlans {};

TEST_F(LogbookOpeningPlans, TheOpeningReadsAlongIndexesAndCountsFromOne) {
    state::hospital().blnShowReportDescription = true;
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        reports::frmReportLogOthers dialog;
        dialog.setProperty("ReportType", type);
        dialog.setProperty("DescriptionType", 127);
        const auto open = [&] { dialog.ensureLoaded(); };
        const std::vector<Statement> statements = demo_.statementsOf(open);
        std::vector<Statement> counts;
        for (const Statement& s : statements) {
            if (s.sql.contains(QLatin1String("Patient_Data.tbPatient "))) {
                counts.push_back(s);
            }
        }
        EXPECT_EQ(counts.size(), 2U)
            << "the stays discharged from the month on, those still confined";
        queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
            for (const Statement& s : counts) {
                const QString text =
                    queries_testing::planOf(demo_.db(), s).join(QLatin1String("; "));
                EXPECT_TRUE(text.contains(QLatin1String(
                    "SEARCH p USING COVERING INDEX ix_tbPatient_DcrDate_AdmDate_IDNum")))
                    << text.toStdString();
                EXPECT_TRUE(text.contains(QLatin1String("SEARCH c USING COVERING INDEX")))
                    << text.toStdString();
                EXPECT_FALSE(text.contains(QLatin1String("ix_tbPatient_AdmDate ")))
                    << text.toStdString();
            }
        });
        dialog.hide();
        expectNoFullRead("the logbook dialog opened", [&] {
            reports::frmReportLogOthers again;
            again.setProperty("ReportType", type);
            again.setProperty("DescriptionType", 127);
            again.ensureLoaded();
        });
    }
}

}  // namespace
