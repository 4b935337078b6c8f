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
    expectNoFullRead("cancellation list and search", [&] {
        for (const char* search : {"", "SANT", "SANTOS, MA", "1001", "12-3456"}) {
            demo_.db().call(QStringLiteral("Davrelon..Davre_SearchListWithPHIC"),
                            {QString::fromLatin1(search)});
        }
    });
    // The register is small by nature; its searches still go through their indexes.
    const std::vector<Statement> register_ = demo_.statementsOf([&] {
        for (const char* type : {"Name", "PIN", "PDD"}) {
            demo_.db().call(QStringLiteral("Davrelon..Davre_LoadPDDList"),
                            {QStringLiteral("12"), QString::fromLatin1(type)});
        }
    });
    queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
        for (const Statement& s : register_) {
            for (const QString& detail : queries_testing::planOf(demo_.db(), s)) {
                EXPECT_FALSE(detail.startsWith(QLatin1String("SCAN"))) << s.sql.toStdString();
            }
        }
    });
}

// The returned claims are read from one index in the list's order: no table row of the
// claims, and no sort, however many years lie between them.
TEST_F(DialogSearchPlans, ReturnedClaimsAreReadTogetherInTheirOrder) {
    const std::vector<Statement> statements = demo_.statementsOf([&] {
        demo_.db().call(QStringLiteral("Davrelon..Davre_CheckRTHClaims"), {QStringLiteral("0")});
    });
    ASSERT_FALSE(statements.empty());
    queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
        const QString all =
            queries_testing::planOf(demo_.db(), statements.front()).join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QLatin1String("USING COVERING INDEX"))) << all.toStdString();
        EXPECT_FALSE(all.contains(QLatin1String("TEMP B-TREE"))) << all.toStdString();
    });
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
        std::vector<Statement> statements;
        for (const QString& code : codes) {
            for (const Statement& s : demo_.statementsOf([&] {
                     demo_.db().call(QLatin1String(procedure), {code, day, day, QString()});
                 })) {
                statements.push_back(s);
            }
        }
        queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
            for (const Statement& s : statements) {
                bool inSubquery = false;
                for (const QString& detail : queries_testing::planOf(demo_.db(), s)) {
                    if (detail.startsWith(QLatin1String("CORRELATED SCALAR SUBQUERY"))) {
                        inSubquery = true;
                        continue;
                    }
                    const QRegularExpressionMatch m = search.match(detail);
                    if (inSubquery && m.hasMatch()) {
                        EXPECT_EQ(m.captured(2).toUpper().toStdString(), "IDNUM")
                            << detail.toStdString() << "\n  in: " << s.sql.toStdString();
                    }
                    inSubquery = false;
                }
            }
        });
    }
}

}  // namespace
