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

// The claims returned to the hospital (tagged RTH), by return date. An argument, when given, is
// not used. Columns in the list's order: admission number, patient name, member number,
// confinement ("mm/dd/yyyy - mm/dd/yyyy"), the insurer's computed share, days since the return.
DAVRELON_PROCEDURE(Davre_CheckRTHClaims) {
    const QDate today = db.serverNow().date();
    data::RecordSet rows = db.open(QStringLiteral(
        "SELECT p.IDNum, p.LastName, p.FirstName, p.MiddleName, p.MemberNumber, p.AdmDate, "
        "p.DcrDate, p.RTHDate, COALESCE(a.MedRoomBoard, 0) + COALESCE(a.MedDrug, 0) + "
        "COALESCE(a.MedOthers, 0) + COALESCE(a.MedOR, 0) AS Claims "
        "FROM Davrelon.tbMedPatient p LEFT JOIN Davrelon.tbMedActual a ON a.IDNum = p.IDNum "
        "WHERE p.isTagRTH = 1 ORDER BY p.RTHDate, p.IDNum"));
    data::RecordSet result({QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                            QStringLiteral("Member #"), QStringLiteral("Confinement Date"),
                            QStringLiteral("Claims"), QStringLiteral("Days")});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString first = (rows.text(QStringLiteral("FirstName")).trimmed() + QLatin1Char(' ') +
                               rows.text(QStringLiteral("MiddleName")).trimmed())
                                  .trimmed();
        QString name = rows.text(QStringLiteral("LastName")).trimmed();
        if (!first.isEmpty()) {
            name += QStringLiteral(", ") + first;
        }
        const QDate returned = rows.toDate(QStringLiteral("RTHDate"));
        result.addRow(
            {rows.text(QStringLiteral("IDNum")), name, rows.text(QStringLiteral("MemberNumber")),
             mdy(rows.value(QStringLiteral("AdmDate"))) + QStringLiteral(" - ") +
                 mdy(rows.value(QStringLiteral("DcrDate"))),
             rows.toDouble(QStringLiteral("Claims")),
             returned.isValid() ? QVariant(static_cast<int>(returned.daysTo(today))) : QVariant()});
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
