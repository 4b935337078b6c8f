#include <QDateTime>
#include <QStringList>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/ProcedureArgs.h"
#include "data/Procedures.h"

namespace {

QString mdy(const QVariant& v) {
    const QDateTime at = v.toDateTime();
    return v.isNull() || !at.isValid() ? QString() : at.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

// The standing of the claims transmitted in a period with the insurer. Arguments: the first and
// the last day ("mm/dd/yyyy"); both days are whole. Rows by transmittal date and admission
// number: admission number, transmittal date, the date Claim Form 2 was processed, the date the
// insurer received the claim, the reason of its denial (dates "mm/dd/yyyy", "" when none).
DAVRELON_PROCEDURE(Davre_ClaimStatus) {
    const QDate start = data::args::date(args, 0);
    const QDate end = data::args::date(args, 1);
    data::RecordSet rows = db.open(
        QStringLiteral(
            "SELECT p.IDNum, p.TransDate, c.CF2ProcessedDate, p.PHICReceived, p.ReasonDenied "
            "FROM Davrelon.tbMedPatient p "
            "LEFT JOIN Davrelon.tbMedClaimProcessor c ON c.idnum = p.IDNum "
            "WHERE p.TransDate >= ? AND p.TransDate < ? ORDER BY p.TransDate, p.IDNum"),
        {QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))});
    data::RecordSet result({QStringLiteral("Adm. Number"), QStringLiteral("Transmital Date"),
                            QStringLiteral("Processed Date"), QStringLiteral("PHIC Received Date"),
                            QStringLiteral("Reason Denied")});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        result.addRow({rows.text(QStringLiteral("IDNum")),
                       mdy(rows.value(QStringLiteral("TransDate"))),
                       mdy(rows.value(QStringLiteral("CF2ProcessedDate"))),
                       mdy(rows.value(QStringLiteral("PHICReceived"))),
                       rows.text(QStringLiteral("ReasonDenied"))});
    }
    return result;
}

// The denial details of a claim: DateDenied, ReasonDenied, DateAppealMain, DateApproved,
// DateDeniedMain, ReasonDeniedMain (dates "mm/dd/yyyy", "" when none). No row for an unknown
// claim.
DAVRELON_PROCEDURE(Davre_DeniedInfo) {
    data::RecordSet rows =
        db.open(QStringLiteral("SELECT DateDenied, ReasonDenied, DateAppealMain, DateApproved, "
                               "DateDeniedMain, ReasonDeniedMain FROM Davrelon.tbMedPatient "
                               "WHERE IDNum = ?"),
                {data::args::trimmed(args, 0)});
    data::RecordSet result({QStringLiteral("DateDenied"), QStringLiteral("ReasonDenied"),
                            QStringLiteral("DateAppealMain"), QStringLiteral("DateApproved"),
                            QStringLiteral("DateDeniedMain"), QStringLiteral("ReasonDeniedMain")});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        result.addRow({mdy(rows.value(QStringLiteral("DateDenied"))),
                       rows.text(QStringLiteral("ReasonDenied")),
                       mdy(rows.value(QStringLiteral("DateAppealMain"))),
                       mdy(rows.value(QStringLiteral("DateApproved"))),
                       mdy(rows.value(QStringLiteral("DateDeniedMain"))),
                       rows.text(QStringLiteral("ReasonDeniedMain"))});
    }
    return result;
}

// Stores the denial details of a claim: (admission number, date denied, reason, date of
// appeal, date approved, date denied in Manila, reason). A date that is blank ("", "  /  /    ")
// is stored as NULL; a date that is not one is refused.
DAVRELON_PROCEDURE(Davre_UpdateINFODenied) {
    const auto day = [&](int i) -> QVariant {
        const QString text = data::args::trimmed(args, i);
        if (text.isEmpty() || text == QLatin1String("/  /")) {
            return QVariant(QMetaType(QMetaType::QDate));
        }
        const QDate d = data::args::date(args, i);
        if (!d.isValid()) {
            throw data::DbError(
                QStringLiteral("Davre_UpdateINFODenied: \"%1\" is not a date.").arg(text));
        }
        return d;
    };
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET DateDenied = ?, ReasonDenied = ?, "
                              "DateAppealMain = ?, DateApproved = ?, DateDeniedMain = ?, "
                              "ReasonDeniedMain = ? WHERE IDNum = ?"),
               {day(1), data::args::text(args, 2), day(3), day(4), day(5),
                data::args::text(args, 6), data::args::trimmed(args, 0)});
    return data::RecordSet();
}
