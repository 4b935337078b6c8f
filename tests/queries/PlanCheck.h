#pragma once

// The check of the plans SQLite makes for the statements a piece of code runs: none reads a
// whole table of the hospital's history. The database is small and never analysed, so the
// plans come from the schema's indexes alone.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>

#include "DemoQueries.h"

namespace queries_testing {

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

// The full reads of history tables in the plan of a query; a walk along an index in the
// order asked for, stopped by the statement's LIMIT, is no full read.
inline QStringList fullReads(data::Db& db, const Statement& s) {
    const data::RecordSet plan = db.open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
    QStringList details;
    for (int r = 0; r < plan.recordCount(); ++r) {
        details << data::variantText(plan.at(r, QStringLiteral("detail")));
    }
    const bool sorts = details.join(QLatin1Char('\n')).contains(QLatin1String("TEMP B-TREE"));
    const bool limited = s.sql.contains(QLatin1String(" LIMIT "), Qt::CaseInsensitive);
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)(.*)$"));
    QStringList found;
    for (const QString& detail : details) {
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
        const std::vector<Statement> statements = demo_.statementsOf(work);
        int queries = 0;
        for (const Statement& s : statements) {
            if (!isQuery(s.sql)) {
                continue;
            }
            ++queries;
            const QStringList reads = fullReads(demo_.db(), s);
            EXPECT_TRUE(reads.isEmpty()) << reads.join(QLatin1String("; ")).toStdString()
                                         << "\n  in: " << s.sql.toStdString();
        }
        EXPECT_GT(queries, 0) << "no query was run";
    }

    DemoQueries demo_{testing_support::Backend::SQLite};
};

}  // namespace queries_testing
