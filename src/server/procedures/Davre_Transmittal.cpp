// The procedures that record a claim in a transmittal, take it back, and give index numbers.
#include <QDate>
#include <QDateTime>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

namespace {

// A flag argument as the callers write it: the words True and False, or a digit.
bool flag(const QVariantList& args, int i) {
    const QString t = data::args::trimmed(args, i);
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           (t != QLatin1String("0") && !t.isEmpty() &&
            t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0);
}

QDateTime midnight(const QDate& d) {
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// ('IdNum', 'userCode', 'mm/dd/yyyy', Refiled, listKind, 'patientKind' [, 'PBEF']): the claim is
// tagged as transmitted (or refiled) on the date with its list kind and patient kind.
data::RecordSet updateTransmittal(data::Db& db, const QVariantList& args, bool withPBEF) {
    const bool refiled = flag(args, 3);
    const QString set = refiled
                            ? QStringLiteral("RefiledDate = ?, TagRefiled = 1, RefiledBatch = ?")
                            : QStringLiteral("TransDate = ?, TagTransmittal = 1, TransBatch = ?");
    QVariantList values{midnight(data::args::date(args, 2)),
                        static_cast<int>(data::args::number(args, 4)), data::args::text(args, 5),
                        data::args::text(args, 1)};
    QString pbef;
    if (withPBEF) {
        pbef = QStringLiteral(", isPBEF = ?");
        values << static_cast<int>(data::args::number(args, 6));
    }
    values << data::args::text(args, 0);
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET ") + set +
                   QStringLiteral(", BatchType = ?, TransUserID = ?") + pbef +
                   QStringLiteral(" WHERE IDNum = ?"),
               values);
    return {};
}

// ('IdNum', 'userCode', 'transDate', Refiled, listKind [, 'admDate'], [Category [, PBEF]]):
// the claim's one record of its transmittal of that date and kind (a second call replaces
// it); the claim leaves the work table of claims waiting for a transmittal.
data::RecordSet insertTransmittal(data::Db& db, const QVariantList& args, bool byAdmDate,
                                  bool withPBEF) {
    const QString idNum = data::args::text(args, 0);
    const QDate transDate = data::args::date(args, 2);
    const bool refiled = flag(args, 3);
    const int category = byAdmDate ? 6 : 5;
    const QVariant admDate = byAdmDate ? QVariant(data::args::date(args, 5)) : QVariant();
    const QString letter = data::args::trimmed(args, category);
    const QVariant pbef =
        withPBEF ? QVariant(static_cast<int>(data::args::number(args, category + 1))) : QVariant();
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedTransmittal "
                              "WHERE IDNum = ? AND TransDate = ? AND Refiled = ?"),
               {idNum, transDate, refiled ? 1 : 0});
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedTransmittal (IDNum, UserID, Category, "
                              "AdmDate, TransDate, Refiled, ListKind, PBEF, RecordedDate) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {idNum, data::args::text(args, 1), letter, admDate, transDate, refiled ? 1 : 0,
                static_cast<int>(data::args::number(args, 4)), pbef, db.serverNow()});
    // An empty category leaves the claim's own letter alone.
    if (!letter.isEmpty()) {
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET TransMemberType = ? WHERE IDNum = ?"),
            {letter, idNum});
    }
    if (withPBEF) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET isPBEF = ? WHERE IDNum = ?"),
                   {pbef, idNum});
    }
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET TransUserID = ? WHERE IDNum = ?"),
               {data::args::text(args, 1), idNum});
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_DumpTransmittal WHERE IdNum = ?"),
               {idNum});
    return {};
}

}  // namespace

DAVRELON_PROCEDURE(Davre_UpdateTransmittal) {
    return updateTransmittal(db, args, false);
}

DAVRELON_PROCEDURE(Davre_UpdateTransmittal_PBEF) {
    return updateTransmittal(db, args, true);
}

// The date is the transmittal date here as well.
DAVRELON_PROCEDURE(Davre_UpdateTransmittalByAdmDate) {
    return updateTransmittal(db, args, false);
}

// Five arguments (the TB-DOTS window) or six, the category letter last.
DAVRELON_PROCEDURE(Davre_InsertTransmittal) {
    return insertTransmittal(db, args, false, false);
}

DAVRELON_PROCEDURE(Davre_InsertTransmittal_PBEF) {
    return insertTransmittal(db, args, false, true);
}

DAVRELON_PROCEDURE(Davre_InsertTransmittalbyAdmDate) {
    return insertTransmittal(db, args, true, false);
}

DAVRELON_PROCEDURE(Davre_InsertTransmittalbyAdmDate_PBEF) {
    return insertTransmittal(db, args, true, true);
}

// ('IdNum', refiled 0/1): the claim leaves the transmittal work: its row of the work table, its
// transmittal records of that kind and its transmittal tag. The number columns are the
// caller's.
DAVRELON_PROCEDURE(Davre_DeleteTransmittal) {
    const QString idNum = data::args::text(args, 0);
    const bool refiled = flag(args, 1);
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_DumpTransmittal WHERE IdNum = ?"),
               {idNum});
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.tbMedTransmittal WHERE IDNum = ? AND Refiled = ?"),
        {idNum, refiled ? 1 : 0});
    db.execute(refiled ? QStringLiteral("UPDATE Davrelon.tbMedPatient SET RefiledDate = NULL, "
                                        "TagRefiled = 0, RefiledBatch = NULL WHERE IDNum = ?")
                       : QStringLiteral("UPDATE Davrelon.tbMedPatient SET TransDate = NULL, "
                                        "TagTransmittal = 0, TransBatch = NULL WHERE IDNum = ?"),
               {idNum});
    return {};
}

// ('IdNum', 'userCode', refiled 0/1): the record of a removal.
DAVRELON_PROCEDURE(Davre_DeleteTransmittalLogs) {
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedTransmittalLog "
                              "(IDNum, UserID, Refiled, LogDate) VALUES (?, ?, ?, ?)"),
               {data::args::text(args, 0), data::args::trimmed(args, 1), flag(args, 2) ? 1 : 0,
                db.serverNow()});
    return {};
}

// ('MM/dd/yyyy') -> IndexNumber: the next index number of the transmittal date, "yyyyMMdd-"
// and the count of index numbers already given that day plus one, in two digits.
DAVRELON_PROCEDURE(Davre_GetIndexNumber) {
    const QDate d = data::args::date(args, 0);
    const QString prefix = d.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-');
    const int given = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT IndexNumber) FROM "
                                               "Davrelon.tbMedPatient WHERE IndexNumber LIKE ?"),
                                {prefix + QLatin1Char('%')})
                          .toInt();
    return server::proc::oneRow({QStringLiteral("IndexNumber")},
                                {prefix + QStringLiteral("%1").arg(given + 1, 2, 10, QChar('0'))});
}

// ('IdNum' untrimmed, 'userName', 'transmittal date'): the transmittal milestone of the claim's
// quality objective.
DAVRELON_PROCEDURE(sp_Davre_UpdateQOTransmittal) {
    const QString idNum = data::args::trimmed(args, 0);
    const QDateTime when = midnight(data::args::date(args, 2));
    if (db.execute(QStringLiteral("UPDATE Davrelon.tbQualityObjective SET TransmittedDate = ?, "
                                  "TransmittedUser = ? WHERE IDNum = ?"),
                   {when, data::args::text(args, 1), idNum}) == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbQualityObjective "
                                  "(IDNum, TransmittedDate, TransmittedUser) VALUES (?, ?, ?)"),
                   {idNum, when, data::args::text(args, 1)});
    }
    return {};
}
