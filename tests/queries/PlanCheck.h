#pragma once

// The check of the plans SQLite makes for the statements a piece of code runs: none reads a
// whole table of the hospital's history, nor all of its claims of one membership type. Each plan
// is checked four times: on the database as it was made (no statistics: the plans come from
// the schema's indexes alone), after ANALYZE of the small demo, with the statistics ANALYZE
// recorded on a large demo (the sizes and spreads of a large hospital's tables), and with the
// sampled statistics a closing's "PRAGMA optimize" (at most 400 rows an index) recorded on it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>

#include "DemoQueries.h"

namespace queries_testing {

// The statistics the planner has.
enum class Statistics { None, Analysed, LargeDemo, Sampled };

inline const char* statisticsName(Statistics s) {
    switch (s) {
        case Statistics::None:
            return "without statistics";
        case Statistics::Analysed:
            return "after ANALYZE";
        case Statistics::LargeDemo:
            return "with the statistics of 500,000 admissions";
        case Statistics::Sampled:
            return "with sampled statistics of a large demo";
    }
    return "";
}

// A row of a database's sqlite_stat1, as ANALYZE records it.
struct RecordedStatistics {
    const char* database;
    const char* table;
    const char* index;
    const char* stat;
};

// The rows ANALYZE recorded on the demo of 500,000 admissions.
const std::vector<RecordedStatistics>& largeDemoStatistics();
// The rows a sampling ANALYZE (analysis_limit 400, as a closing's "PRAGMA optimize" runs it)
// recorded on a large demo.
const std::vector<RecordedStatistics>& sampledLargeDemoStatistics();

// Gives the database's planner the statistics of that state (SQLite).
void useStatistics(data::Db& db, Statistics s);

// Runs `check` under each state of the statistics, in turn; the database is left without
// statistics, as it was made.
inline void forEachStatistics(data::Db& db, const std::function<void(Statistics)>& check) {
    for (const Statistics s :
         {Statistics::None, Statistics::Analysed, Statistics::LargeDemo, Statistics::Sampled}) {
        SCOPED_TRACE(statisticsName(s));
        useStatistics(db, s);
        check(s);
    }
    useStatistics(db, Statistics::None);
}

// The tables that grow with the years of admissions.
inline const QSet<QString>& historyTables() {
    static const QSet<QString> tables{
        "TBMEDPATIENT", "TBMEDFORM1",   "TBMEDMEMBER",        "TBMEDRELATIONSHIP",
        "TBMEDACTUAL",  "TBMEDPAYMENT", "TBMEDDOCTORPAYMENT", "TBPHICOTHERHOSPITAL",
        "TBPATIENT",    "TBOUTPATIENT", "TBMASTER",           "TBMEDTRANSMITTAL",
        "TBMEDCM",      "TBMEDCF4",     "TBMEDCLAIM",         "TBMEDCLAIMPROCESSOR",
        "TBMED_PBEF",   "TBMEDDOCTORS", "TBMEDACTUALDOCTOR",  "TBORMASTERFILE"};
    return tables;
}

// The tables a name of the statement may stand for: "Database.table [AS] alias" makes the
// alias stand for the table (an alias used twice may stand for both).
inline QSet<QString> tablesNamed(const QString& sql, const QString& name) {
    static const QRegularExpression reference(
        QStringLiteral("\\b(\\w+)\\.(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> tables;
    const QString wanted = name.toUpper();
    for (auto it = reference.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString table = m.captured(2).toUpper();
        if (table == wanted || m.captured(3).toUpper() == wanted) {
            tables.insert(table);
        }
    }
    return tables;
}

inline bool isQuery(const QString& sql) {
    const QString head = sql.trimmed().left(6).toUpper();
    return head == QLatin1String("SELECT") || head.startsWith(QLatin1String("WITH"));
}

// The lines of the plan SQLite makes for a statement, in order.
inline QStringList planOf(data::Db& db, const Statement& s) {
    const data::RecordSet plan = db.open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
    QStringList lines;
    for (int r = 0; r < plan.recordCount(); ++r) {
        lines << data::variantText(plan.at(r, QStringLiteral("detail")));
    }
    return lines;
}

// The columns that split the history into a few large parts (a membership type, a flag): a
// search of an index on them alone reads a whole part.
inline const QSet<QString>& partColumns() {
    static const QSet<QString> columns{
        "MEMBERTYPE",     "TRANSMEMBERTYPE", "SEX",        "BATCHTYPE", "ISPBEF",   "ISFILED",
        "ISFORM2PRINTED", "TAGTRANSMITTAL",  "TAGREFILED", "REFILED",   "LISTKIND", "PATIENTTYPE"};
    return columns;
}

// Whether the constraints of a SEARCH ("MemberType=? AND isForm2Printed=?") are all on columns
// that split the history into parts.
inline bool onlyPartColumns(const QString& constraints) {
    static const QRegularExpression column(QStringLiteral("^(?:ANY\\()?(\\w+)"));
    const QStringList terms = constraints.split(QStringLiteral(" AND "));
    for (const QString& term : terms) {
        const QRegularExpressionMatch m = column.match(term.trimmed());
        if (!m.hasMatch() || !partColumns().contains(m.captured(1).toUpper())) {
            return false;
        }
    }
    return !terms.isEmpty();
}

// The full reads of history tables in the plan of a query: a scan of a whole table, or a search
// of an index by a membership type or flag alone (every claim of that type); a walk along an
// index in the order asked for, stopped by the statement's LIMIT, is no full read.
inline QStringList fullReads(data::Db& db, const Statement& s) {
    const data::RecordSet plan = db.open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
    QStringList details;
    for (int r = 0; r < plan.recordCount(); ++r) {
        details << data::variantText(plan.at(r, QStringLiteral("detail")));
    }
    const bool sorts = details.join(QLatin1Char('\n')).contains(QLatin1String("TEMP B-TREE"));
    const bool limited = s.sql.contains(QLatin1String(" LIMIT "), Qt::CaseInsensitive);
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)(.*)$"));
    static const QRegularExpression partSearch(
        QStringLiteral("^SEARCH (\\w+) USING (?:COVERING )?INDEX \\w+ \\((.*)\\)$"));
    QStringList found;
    for (const QString& detail : details) {
        const QRegularExpressionMatch part = partSearch.match(detail);
        if (part.hasMatch() && onlyPartColumns(part.captured(2)) && !(limited && !sorts)) {
            for (const QString& table : tablesNamed(s.sql, part.captured(1))) {
                if (historyTables().contains(table)) {
                    found << detail;
                }
            }
            continue;
        }
        const QRegularExpressionMatch m = scan.match(detail);
        if (!m.hasMatch()) {
            continue;
        }
        const bool stoppedIndexWalk = m.captured(2).contains(QLatin1String("USING")) &&
                                      m.captured(2).contains(QLatin1String("INDEX")) && limited &&
                                      !sorts;
        if (stoppedIndexWalk) {
            continue;
        }
        for (const QString& table : tablesNamed(s.sql, m.captured(1))) {
            if (historyTables().contains(table)) {
                found << detail;
            }
        }
    }
    return found;
}

class QueryPlans : public ::testing::Test {
  protected:
    void expectNoFullRead(const char* what, const std::function<void()>& work) {
        SCOPED_TRACE(what);
        std::vector<Statement> queries;
        for (const Statement& s : demo_.statementsOf(work)) {
            if (isQuery(s.sql)) {
                queries.push_back(s);
            }
        }
        forEachStatistics(demo_.db(), [&](Statistics) {
            for (const Statement& s : queries) {
                const QStringList reads = fullReads(demo_.db(), s);
                EXPECT_TRUE(reads.isEmpty()) << reads.join(QLatin1String("; ")).toStdString()
                                             << "\n  in: " << s.sql.toStdString();
            }
        });
        EXPECT_FALSE(queries.empty()) << "no query was run";
    }

    DemoQueries demo_{testing_support::Backend::SQLite};
};

}  // namespace queries_testing
