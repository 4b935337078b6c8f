// The plans of the typed searches of the admission search, the cancellation window and the
// dialysis register: none reads a whole table of the history (their rows against the former
// shapes are compared in ReshapedQueriesTest).
#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include "PlanCheck.h"

using queries_testing::Statement;

namespace {

class DialogSearchPlans : public queries_testing::QueryPlans {};

TEST_F(DialogSearchPlans, TypedSearchesReadOnlyTheirMatches) {
    expectNoFullRead("admission search", [&] {
        for (int code = 1; code <= 9; ++code) {
            for (const char* search : {"SANT", "SANTOS, MA", "1001", "H0001"}) {
                demo_.db().call(QStringLiteral("Davrelon..Davre_GetPatientList"),
                                {QString::fromLatin1(search), code});
            }
        }
    });
    expectNoFullRead("cancellation search", [&] {
        for (const char* search : {"SANT", "1001", "12-3456"}) {
            demo_.db().call(QStringLiteral("Davrelon..Davre_SearchListWithPHIC"),
                            {QString::fromLatin1(search)});
        }
    });
    // The register is small by nature; its searches still go through their indexes.
    for (const char* type : {"Name", "PIN", "PDD"}) {
        for (const Statement& s : demo_.statementsOf([&] {
                 demo_.db().call(QStringLiteral("Davrelon..Davre_LoadPDDList"),
                                 {QStringLiteral("12"), QString::fromLatin1(type)});
             })) {
            const data::RecordSet plan =
                demo_.db().open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
            for (int r = 0; r < plan.recordCount(); ++r) {
                EXPECT_FALSE(data::variantText(plan.at(r, QStringLiteral("detail")))
                                 .startsWith(QLatin1String("SCAN")))
                    << type << ": " << s.sql.toStdString();
            }
        }
    }
}

// The returned claims are read from one index in the list's order: no table row of the
// claims, and no sort, however many years lie between them.
TEST_F(DialogSearchPlans, ReturnedClaimsAreReadTogetherInTheirOrder) {
    const std::vector<Statement> statements = demo_.statementsOf([&] {
        demo_.db().call(QStringLiteral("Davrelon..Davre_CheckRTHClaims"), {QStringLiteral("0")});
    });
    ASSERT_FALSE(statements.empty());
    const data::RecordSet plan = demo_.db().open(
        QStringLiteral("EXPLAIN QUERY PLAN ") + statements.front().sql, statements.front().params);
    QStringList details;
    for (int r = 0; r < plan.recordCount(); ++r) {
        details << data::variantText(plan.at(r, QStringLiteral("detail")));
    }
    const QString all = details.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QLatin1String("USING COVERING INDEX"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("TEMP B-TREE"))) << all.toStdString();
}

// The period reports read each claim's amounts, payments and doctors by the claim: a
// subquery that found them by a receipt or a doctor instead read every payment of the
// receipt or every claim of the doctor, for each row.
TEST_F(DialogSearchPlans, PeriodReportsFindEachClaimsRowsByTheClaim) {
    static const QRegularExpression search(QStringLiteral("^SEARCH (\\S+) USING .*\\((\\w+)="));
    const QString day = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    for (const char* procedure : {"DavreRep_ViewerClaims", "DavreRep_ViewerPayments"}) {
        const bool claims = QLatin1String(procedure).endsWith(QLatin1String("Claims"));
        const QStringList codes =
            claims ? QStringList{"UNRECEIVED", "UNPAID",   "UNDERPAID",  "INPROGRESS",
                                 "DISCHARGED", "TRACKING", "REFUNDS",    "RTH",
                                 "OVERPAID",   "PACKAGE",  "CREDITMEMO", "AGINGDCR"}
                   : QStringList{"APV", "AGING",      "UNALLOCATED", "ORDATE", "OPD",
                                 "TAX", "DOCTORSOPD", "DOCTORS",     "SERVICE"};
        for (const QString& code : codes) {
            SCOPED_TRACE(code.toStdString());
            for (const Statement& s : demo_.statementsOf([&] {
                     demo_.db().call(QLatin1String(procedure), {code, day, day, QString()});
                 })) {
                const data::RecordSet plan =
                    demo_.db().open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
                bool inSubquery = false;
                for (int r = 0; r < plan.recordCount(); ++r) {
                    const QString detail = data::variantText(plan.at(r, QStringLiteral("detail")));
                    if (detail.startsWith(QLatin1String("CORRELATED SCALAR SUBQUERY"))) {
                        inSubquery = true;
                        continue;
                    }
                    const QRegularExpressionMatch m = search.match(detail);
                    if (inSubquery && m.hasMatch()) {
                        EXPECT_EQ(m.captured(2).toUpper().toStdString(), "IDNUM")
                            << detail.toStdString();
                    }
                    inSubquery = false;
                }
            }
        }
    }
}

}  // namespace
