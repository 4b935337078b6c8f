/*
 * Assembles one SUM query from a person filter, a period and, for OWWA, a membership type, and
 * returns its total as a single row. Placeholders are positional, so parameters must be appended
 * in the order their conditions join the text.
 */
#include "server/ConfinementCount.h"

#include "data/Db.h"
#include "data/PlanHints.h"
#include "data/ProcedureArgs.h"
#include "server/ProcedureSupport.h"

namespace server::proc {

data::RecordSet countConfinementDays(data::Db& db, CountedFor who, const QVariantList& args) {
    QDate start = data::args::date(args, 1);
    // With a given start the period stays open up to this date. Without one it is a calendar year
    // with an exclusive end: any day of 2025 gives 2025-01-01 up to, not including, 2026-01-01.
    QDate end(9999, 12, 31);
    if (!start.isValid()) {
        const QDate today = db.serverNow().date();
        start = QDate(today.year(), 1, 1);
        end = QDate(today.year() + 1, 1, 1);
    }
    QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(COALESCE(P.PatientDays, 0)), 0) AS CountPeriod "
        "FROM Davrelon.tbMedPatient P ");
    QVariantList params;
    if (who == CountedFor::Member) {
        sql += QStringLiteral(
            "JOIN Davrelon.tbMedForm1 F ON F.IDNum = P.IDNum "
            "WHERE REPLACE(F.MemberNumber, '-', '') = ? ");
        params << withoutDashes(data::args::text(args, 0));
    } else {
        sql += QStringLiteral("WHERE P.HospNum = ? ");
        params << data::args::text(args, 0);
    }
    sql += QStringLiteral(
        "AND P.AdmDate >= ? AND P.AdmDate < ? "
        "AND substr(P.IDNum, length(P.IDNum), 1) <> 'B'");
    params << start << end;
    if (who == CountedFor::PatientOWWA) {
        const data::RecordSet owwa = db.open(
            QStringLiteral("SELECT code FROM Davrelon.tbMedType WHERE UPPER(Name) = 'OWWA'"));
        // With no OWWA membership type on file no claim can match, so the answer is 0 without
        // running the sum.
        if (owwa.recordCount() < 1) {
            return oneRow({QStringLiteral("CountPeriod")}, {0});
        }
        sql += QStringLiteral(" AND ") + data::plans::filterOnly("P.MemberType") +
               QStringLiteral(" = ?");
        params << owwa.text(QStringLiteral("code"));
    }
    const data::RecordSet rs = db.open(sql, params);
    return oneRow({QStringLiteral("CountPeriod")}, {rs.toInt(QStringLiteral("CountPeriod"))});
}

}  // namespace server::proc
