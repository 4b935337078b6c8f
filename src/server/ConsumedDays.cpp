/*
 * Adds up the days of a person's or member's other claims in the admission's calendar year. The
 * query narrows by person, year and current claim; the loop then drops out-patient visits and adds
 * either stored days or days between dates. Each parameter is appended with its condition, because
 * placeholders bind by position.
 */
#include "server/ConsumedDays.h"

#include "data/Db.h"
#include "data/ProcedureArgs.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

namespace server::proc {

namespace {

// Takes the words True and False in any case, otherwise a number: "-1" is true, while empty or
// non-numeric text converts to 0 and is false.
bool truth(const QVariant& v) {
    const QString t = v.toString().trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    return t.toDouble() != 0.0;
}

}  // namespace

// A claim without an admission date is passed over like a missing one, so the registration is
// asked next.
int admissionYear(data::Db& db, const QString& id) {
    for (const QString& table : {QStringLiteral("Davrelon.tbMedPatient"), registrationTable(id)}) {
        const data::RecordSet rs = db.open(
            QStringLiteral("SELECT AdmDate FROM ") + table + QStringLiteral(" WHERE IDNum = ?"),
            {id});
        if (rs.recordCount() > 0 && !rs.isNull(QStringLiteral("AdmDate"))) {
            return rs.toDate(QStringLiteral("AdmDate")).year();
        }
    }
    return db.serverNow().date().year();
}

data::RecordSet consumedDays(data::Db& db, ConsumedBy by, const QVariantList& args) {
    const QString hospNum = data::args::text(args, 0);
    const bool asMember = truth(data::args::value(args, 1));
    const QString member = withoutDashes(data::args::text(args, 2));
    const QString id = data::args::text(args, 3);
    const int year = admissionYear(db, id);

    QString sql = QStringLiteral(
        "SELECT P.IDNum, P.AdmDate, P.DcrDate, COALESCE(P.PatientDays, 0) AS PatientDays "
        "FROM Davrelon.tbMedPatient P ");
    QVariantList params;
    if (by == ConsumedBy::PatientDays) {
        // Nothing is selected from this table; the inner join only drops claims without a row in
        // it.
        sql += QStringLiteral("JOIN Davrelon.tbMedActual C ON C.IDNum = P.IDNum ");
    }
    if (member.isEmpty()) {
        sql += QStringLiteral("WHERE P.HospNum = ? ");
        params << hospNum;
    } else {
        sql += QStringLiteral(
            "JOIN Davrelon.tbMedForm1 F ON F.IDNum = P.IDNum "
            "WHERE REPLACE(F.MemberNumber, '-', '') = ? ");
        params << member;
        // The flag turns the comparison round while the parameter stays the same. COALESCE lets a
        // claim with no hospital number count as another person's, since NULL <> ? would drop it.
        if (by == ConsumedBy::Dates) {
            sql += asMember ? QStringLiteral("AND P.HospNum = ? ")
                            : QStringLiteral("AND COALESCE(P.HospNum, '') <> ? ");
            params << hospNum;
        } else if (!asMember) {
            sql += QStringLiteral("AND P.HospNum = ? ");
            params << hospNum;
        }
    }
    // The claim being worked on must not count against itself.
    sql += QStringLiteral("AND P.IDNum <> ? AND P.AdmDate >= ? AND P.AdmDate < ?");
    params << id << QDate(year, 1, 1) << QDate(year + 1, 1, 1);

    data::RecordSet rs = db.open(sql, params);
    qint64 days = 0;
    for (int row = 0; row < rs.recordCount(); ++row) {
        rs.setPosition(row);
        if (!isInPatient(rs.text(QStringLiteral("IDNum")))) {
            continue;
        }
        if (by == ConsumedBy::PatientDays) {
            days += rs.toInt(QStringLiteral("PatientDays"));
        } else {
            const QDate adm = rs.toDate(QStringLiteral("AdmDate"));
            const QDate dcr = rs.isNull(QStringLiteral("DcrDate"))
                                  ? db.serverNow().date()
                                  : rs.toDate(QStringLiteral("DcrDate"));
            // A stay within one day still uses one: 3 March to 3 March gives 1, 3 March to 7 March
            // gives 4. Without a discharge the stay runs to the server's today.
            days += std::max<qint64>(1, adm.daysTo(dcr));
        }
    }
    return oneRow({QStringLiteral("Consumed")}, {days});
}

}  // namespace server::proc
