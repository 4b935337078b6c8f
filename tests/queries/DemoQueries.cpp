/*
 * Builds a demo database with a logged-in session, records the SQL that a piece of work runs on
 * it, and turns query results into comparable texts. Recording goes through the connection's
 * statement observer, which is set only while the work runs. The look-ups pick their values from
 * the demo rows by a fixed order, so the same data gives the same answer.
 */
#include "DemoQueries.h"

#include "outside/Components.h"
#include "outside/UserSession.h"
#include "server/DemoData.h"
#include "state/Lifetime.h"

namespace queries_testing {

// Without an available backend this stops early, with no data and no session, so callers must
// check available() before using the database.
DemoQueries::DemoQueries(testing_support::Backend backend, int admissions)
    : tdb_(std::make_unique<testing_support::TestDb>(backend)) {
    state::resetGlobals();
    if (!tdb_->available()) {
        return;
    }
    if (!db().isPostgres()) {
        // The plans are the point here, not what a crash would leave: each commit of the demo
        // and of the planner statistics is written without waiting for the disk.
        for (const QString& name : data::Db::databaseNames()) {
            // SQLite keeps this setting per attached database, so it is set for each name.
            db().execute(QStringLiteral("PRAGMA %1.synchronous=OFF").arg(name));
        }
    }
    server::DemoOptions options;
    options.admissions = admissions;
    // Made for today, so that the week's lists and the claims near their deadline have rows.
    options.today = db().serverNow().date();
    server::loadDemoData(db(), options);
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(tdb_->shared(), QStringLiteral("E100"));
    outside::components().objUserSession = session;
}

// The body runs before tdb_ is destroyed, so the global state is reset while the database still
// exists.
DemoQueries::~DemoQueries() {
    if (tdb_->available()) {
        db().setStatementObserver({});
    }
    state::resetGlobals();
}

std::vector<Statement> DemoQueries::statementsOf(const std::function<void()>& work) {
    std::vector<Statement> seen;
    // The observer holds a reference to the local list, so it must be removed on both ways out, by
    // return and by exception; otherwise a later statement would write to a dead object.
    db().setStatementObserver([&seen](const QString& sql, const QVariantList& params) {
        seen.push_back({sql, params});
    });
    try {
        work();
    } catch (...) {
        db().setStatementObserver({});
        throw;
    }
    db().setStatementObserver({});
    return seen;
}

// The work runs to its end before the search starts. When nothing matches, the test is marked
// failed but goes on with an empty statement.
Statement DemoQueries::statementWith(const QString& marker, const std::function<void()>& work) {
    for (const Statement& s : statementsOf(work)) {
        if (s.sql.contains(marker)) {
            return s;
        }
    }
    ADD_FAILURE() << "no statement holds " << marker.toStdString();
    return {};
}

QString DemoQueries::hospNumWithClaims() {
    // Ties in the count go to the lowest HospNum, which keeps the choice stable.
    return db()
        .scalar(QStringLiteral("SELECT p.HospNum FROM Davrelon.tbMedPatient p "
                               "JOIN Davrelon.tbMedForm1 f ON f.IDNum = p.IDNum "
                               "GROUP BY p.HospNum ORDER BY COUNT(*) DESC, p.HospNum LIMIT 1"))
        .toString();
}

QString DemoQueries::claimWithForm1() {
    return db()
        .scalar(QStringLiteral("SELECT f.IDNum FROM Davrelon.tbMedForm1 f "
                               "WHERE COALESCE(f.MemberNumber, '') <> '' ORDER BY f.IDNum LIMIT 1"))
        .toString();
}

QString DemoQueries::memberNumberWithDashes() {
    return db()
        .scalar(QStringLiteral("SELECT MemberNumber FROM Davrelon.tbMedForm1 "
                               "WHERE MemberNumber LIKE '%-%' ORDER BY IDNum LIMIT 1"))
        .toString();
}

namespace {

QString rowText(const data::RecordSet& rs, int row) {
    QStringList values;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        values << data::variantText(rs.at(row, c));
    }
    // Values 1001 and CO become "1001|CO".
    return values.join(QLatin1Char('|'));
}

}  // namespace

QStringList orderedRows(const data::RecordSet& rs) {
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        rows << rowText(rs, r);
    }
    return rows;
}

QStringList sortedRows(const data::RecordSet& rs) {
    // Sorting keeps duplicates, so two results that differ only in how often a row occurs still
    // compare as different.
    QStringList rows = orderedRows(rs);
    rows.sort();
    return rows;
}

}  // namespace queries_testing
