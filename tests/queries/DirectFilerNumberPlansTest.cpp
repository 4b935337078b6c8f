// The new direct filer's claim number: the largest "<number>D" stored is found along an index
// (a few rows read however many claims the hospital keeps), and the claim's relationship row is
// written by its own number. The largest number is checked on both engines for the shapes of
// numbers a hospital keeps (plain, leading zeros, other letters, none).
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "PlanCheck.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "outside/ClaimRecord.h"
#include "outside/DirectFilerNumber.h"

namespace {

using queries_testing::QueryPlans;
using queries_testing::Statement;
using testing_support::Backend;

// Puts EXPLAIN QUERY PLAN before the captured SQL and binds the same parameters, so SQLite
// describes how it would run the statement without running it. The result keeps one text per plan
// row, in plan order. The prefix is SQLite's syntax, so this helper needs a SQLite database.
QStringList directNumberPlan(data::Db& db, const Statement& s) {
    const data::RecordSet plan = db.open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
    QStringList details;
    for (int r = 0; r < plan.recordCount(); ++r)
        details << data::variantText(plan.at(r, QStringLiteral("detail")));
    return details;
}

class DirectFilerNumberPlans : public QueryPlans {};

TEST_F(DirectFilerNumberPlans, TheLargestNumberIsReadAlongItsIndex) {
    data::Db& db = demo_.db();
    data::Transaction tx(db);
    // The expectation inside the lambda ties the captured statement to a run that did find a
    // number, not to one over claims without direct filers.
    const Statement s = demo_.statementWith(QStringLiteral("tbMedPatient"), [&] {
        EXPECT_GT(outside::largestDirectFilerNumber(db), 0) << "the demo has direct filers";
    });
    // SQLite chooses indexes from the statistics it holds, so the same statement is planned again
    // in each state of them; a good plan in one state says nothing about the next.
    queries_testing::forEachStatistics(db, [&](queries_testing::Statistics) {
        const QStringList plan = directNumberPlan(db, s);
        EXPECT_TRUE(plan.join(QLatin1Char('\n'))
                        .contains(QLatin1String("ix_tbMedPatient_DirectFilerNumber")))
            << plan.join(QLatin1String("; ")).toStdString();
        // SQLite reports a TEMP B-TREE when it has to collect and sort rows itself. Without one
        // the rows arrive in index order, and the read can stop at the first that fits.
        EXPECT_FALSE(plan.join(QLatin1Char('\n')).contains(QLatin1String("TEMP B-TREE")))
            << plan.join(QLatin1String("; ")).toStdString();
        EXPECT_TRUE(queries_testing::fullReads(db, s).isEmpty());
    });
}

TEST_F(DirectFilerNumberPlans, ANewClaimsRelationshipRowIsFoundByItsNumber) {
    data::Db& db = demo_.db();
    const QString stored = db.scalar(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient "
                                                    "ORDER BY IDNum LIMIT 1"))
                               .toString();
    ASSERT_FALSE(stored.isEmpty());
    // Save writes for real. The transaction is not committed, so the extra claim is rolled back
    // when the test ends.
    data::Transaction tx(db);
    outside::ClaimRecord record;
    ASSERT_TRUE(record.Load(stored));
    // The record keeps the loaded claim's data, but NEW in place of its number makes Save file it
    // as another claim. The last expectation shows that Save replaced NEW with a number ending in
    // D.
    record.setIdNum(QStringLiteral("NEW"));
    // Accepts a plan row such as "SEARCH t USING INDEX i (IDNum=?)". The closing parenthesis right
    // after the question mark rejects a search that also compares a second column, and the leading
    // SEARCH rejects a SCAN.
    static const QRegularExpression byNumber(QStringLiteral("^SEARCH \\S+ USING .*\\(IDNum=\\?\\)"),
                                             QRegularExpression::CaseInsensitiveOption);
    int relationshipWrites = 0;
    for (const Statement& s : demo_.statementsOf([&] { record.Save(); })) {
        if (!s.sql.contains(QLatin1String("tbMedRelationship")) ||
            !s.sql.startsWith(QLatin1String("UPDATE")))
            continue;
        ++relationshipWrites;
        // Explaining the UPDATE does not write the row a second time.
        const QStringList plan = directNumberPlan(db, s);
        ASSERT_FALSE(plan.isEmpty());
        for (const QString& detail : plan)
            EXPECT_TRUE(byNumber.match(detail).hasMatch()) << detail.toStdString();
    }
    // Without this count the test would pass when no UPDATE of the table was captured, because the
    // loop would have checked nothing.
    EXPECT_EQ(relationshipWrites, 1);
    EXPECT_TRUE(record.IdNum().endsWith(QLatin1Char('D')));
}

// One set of claim numbers and the result expected for it; largest is 0 when no stored number has
// a positive value before its D.
struct DirectNumberCase {
    const char* what;
    QStringList stored;
    qint64 largest;
};

class DirectFilerLargestNumber : public ::testing::TestWithParam<Backend> {};

TEST_P(DirectFilerLargestNumber, TheLargestStoredNumberIsFound) {
    testing_support::TestDb tdb(GetParam());
    REQUIRE_BACKEND(tdb);
    data::Db& db = tdb.db();
    // 0001D to 0060D, read before 61D and more than one page of the walk.
    QStringList paddedNumbers{QStringLiteral("61D"), QStringLiteral("7D")};
    // The width of 4 with a zero as fill turns 7 into 0007D and 60 into 0060D. Together with 61D
    // and 7D the case stores 62 numbers, and the unpadded 61D must still win over 0060D.
    for (int n = 1; n <= 60; ++n)
        paddedNumbers << QStringLiteral("%1D").arg(n, 4, 10, QLatin1Char('0'));
    // The cases separate value from text order and from length: as text 9D sorts after 12D, yet 12
    // is expected, and 0007D is longer than 999D, yet 999 is expected. Numbers without a final D,
    // such as 5000 and 100000, must not count.
    const DirectNumberCase cases[] = {
        {"no direct filer yet", {}, 0},
        {"the longest number is the largest", {"9D", "12D", "10B", "5000"}, 12},
        {"a number with leading zeros counts its value", {"0123D", "100D", "ABCD"}, 123},
        {"a shorter plain number beats leading zeros", {"0007D", "999D", "12D"}, 999},
        {"an out-patient's or in-patient's number is not a direct filer's",
         {"99D", "100B", "100000"},
         99},
        {"a letter alone", {"D", "XD", "0D"}, 0},
        {"past a page of numbers with leading zeros", paddedNumbers, 61},
    };
    for (const DirectNumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        data::Transaction tx(db);
        for (const QString& id : c.stored)
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES (?)"),
                       {id});
        EXPECT_EQ(outside::largestDirectFilerNumber(db), c.largest);
        // Rolled back: the next case starts from an empty claims table.
    }
}

INSTANTIATE_TEST_SUITE_P(BothEngines, DirectFilerLargestNumber,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
