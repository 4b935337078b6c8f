// The claims offered by the claim picker of the transmittal window: ready for transmittal (Claim
// Form 2 printed, not transmitted) or for refiling (returned to the hospital, not refiled), of a
// membership type or case kind, over all time or discharged within a period.
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include "data/CaseKinds.h"
#include "data/Db.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

namespace {

// The most claims one list offers.
constexpr int kLimit = 1000;

struct Request {
    bool refiled = false;
    bool caseKinds = false;
    bool byPeriod = false;
};

// (membership code or case kind, sub-type letter or transmittal type | start, end) -> adm#,
// patient name, confinement dates, member number. A sub-type letter filters the claim's
// category letter; the transmittal type 1 lists claims without a case-rate package, 2 those
// with one.
data::RecordSet readyClaims(data::Db& db, const QVariantList& args, const Request& r) {
    const QString code = data::args::trimmed(args, 0);
    QString sql = QStringLiteral(
        "SELECT p.IDNum, p.LastName, p.FirstName, p.MiddleName, p.AdmDate, p.DcrDate, "
        "p.MemberNumber FROM Davrelon.tbMedPatient p WHERE ");
    QVariantList values;
    // Ready claims are read along ix_tbMedPatient_ReadyForTransmittal (type, printed, not
    // transmitted, by name), claims to refile along ix_tbMedPatient_ReadyForRefiling (not
    // refiled, returned, by name): the type there only filters what the walk meets.
    sql += r.refiled ? QStringLiteral("p.isTagRTH = 1 AND p.RefiledDate IS NULL")
                     : QStringLiteral("p.isForm2Printed = 1 AND p.TransDate IS NULL");
    if (r.caseKinds) {
        sql += QStringLiteral(" AND ") + data::caseKindCondition(code, "p");
    } else {
        sql +=
            QStringLiteral(" AND ") +
            (r.refiled ? data::plans::filterOnly("p.MemberType") : QStringLiteral("p.MemberType")) +
            QStringLiteral(" = ?");
        values << code;
    }
    if (r.byPeriod) {
        sql += QStringLiteral(" AND p.DcrDate >= ? AND p.DcrDate < ?");
        values << QDateTime(data::args::date(args, 1), QTime(0, 0))
               << QDateTime(data::args::date(args, 2).addDays(1), QTime(0, 0));
    } else {
        const QString second = data::args::trimmed(args, 1);
        static const QRegularExpression letter(QStringLiteral("^[A-Za-z]$"));
        if (letter.match(second).hasMatch()) {
            sql += QStringLiteral(" AND ") + data::plans::filterOnly("p.TransMemberType") +
                   QStringLiteral(" = ?");
            values << second.toUpper();
        } else if (second == QLatin1String("1") || second == QLatin1String("2")) {
            sql += QStringLiteral(
                       " AND COALESCE((SELECT a.PackageID FROM Davrelon.tbMedActual a "
                       "WHERE a.IDNum = p.IDNum LIMIT 1), 1) ") +
                   (second == QLatin1String("1") ? QStringLiteral("= 1") : QStringLiteral("<> 1"));
        }
    }
    sql += QStringLiteral(" ORDER BY p.LastName, p.FirstName, p.IDNum LIMIT %1").arg(kLimit);
    data::RecordSet rs = db.open(sql, values);
    data::RecordSet result({QStringLiteral("Adm #"), QStringLiteral("Patient Name"),
                            QStringLiteral("Confinement Date"), QStringLiteral("Member Number")});
    for (; !rs.eof(); rs.moveNext()) {
        const QDateTime admitted = rs.toDateTime(QStringLiteral("AdmDate"));
        const QDateTime discharged = rs.toDateTime(QStringLiteral("DcrDate"));
        const QString format = QStringLiteral("MM/dd/yyyy");
        result.addRow({rs.text(QStringLiteral("IDNum")), server::proc::personName(rs),
                       (admitted.isValid() ? admitted.toString(format) : QString()) +
                           QStringLiteral(" - ") +
                           (discharged.isValid() ? discharged.toString(format) : QString()),
                       rs.text(QStringLiteral("MemberNumber"))});
    }
    return result;
}

}  // namespace

DAVRELON_PROCEDURE(Davre_GetForTransmittal) {
    return readyClaims(db, args, {false, false, false});
}
DAVRELON_PROCEDURE(Davre_GetForTransmittal_New) {
    return readyClaims(db, args, {false, true, false});
}
DAVRELON_PROCEDURE(Davre_GetForTransmittalByPeriod) {
    return readyClaims(db, args, {false, false, true});
}
DAVRELON_PROCEDURE(Davre_GetForTransmittalByPeriod_New) {
    return readyClaims(db, args, {false, true, true});
}
DAVRELON_PROCEDURE(Davre_GetForRefiledTransmittal) {
    return readyClaims(db, args, {true, false, false});
}
DAVRELON_PROCEDURE(Davre_GetForRefiledTransmittal_New) {
    return readyClaims(db, args, {true, true, false});
}
DAVRELON_PROCEDURE(Davre_GetForRefiledTransmittalByPeriod) {
    return readyClaims(db, args, {true, false, true});
}
DAVRELON_PROCEDURE(Davre_GetForRefiledTransmittalByPeriod_New) {
    return readyClaims(db, args, {true, true, true});
}
