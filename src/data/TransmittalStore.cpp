/*
 * Reads and changes the transmittal data of claims: their numbers, their place on the work list
 * and the rows a letter prints. The claim itself is in tbMedPatient, the work list in
 * Davre_DumpTransmittal, and a refiled flag chooses between RefiledNum and TransmittalNum. No
 * function here opens a transaction, so a caller that combines them, such as lockWaitingClaim
 * followed by writeNumber, must hold one around the whole sequence. The functions that only look
 * up a claim trim idNum, while those that write bind it as given and need it already trimmed.
 */
#include "data/TransmittalStore.h"

#include <QStringList>

#include "data/CaseKinds.h"
#include "data/Db.h"
#include "data/ReportScratch.h"

namespace data::transmittals {

// COALESCE makes a claim whose number is null read the same as one holding an empty text.
QString numberOf(Db& db, const QString& idNum, bool refiled) {
    return db
        .scalar(refiled ? QStringLiteral("SELECT COALESCE(RefiledNum, '') FROM "
                                         "Davrelon.tbMedPatient WHERE IDNum = ?")
                        : QStringLiteral("SELECT COALESCE(TransmittalNum, '') FROM "
                                         "Davrelon.tbMedPatient WHERE IDNum = ?"),
                {idNum.trimmed()})
        .toString();
}

void writeNumber(Db& db, const QString& idNum, bool refiled, const QString& number) {
    db.execute(refiled ? QStringLiteral("UPDATE Davrelon.tbMedPatient SET RefiledNum = ? "
                                        "WHERE IDNum = ?")
                       : QStringLiteral("UPDATE Davrelon.tbMedPatient SET TransmittalNum = ? "
                                        "WHERE IDNum = ?"),
               {number, idNum});
}

// Stores null, not an empty text; numberOf reads either as "".
void clearNumber(Db& db, const QString& idNum, bool refiled) {
    db.execute(refiled ? QStringLiteral("UPDATE Davrelon.tbMedPatient SET RefiledNum = NULL "
                                        "WHERE IDNum = ?")
                       : QStringLiteral("UPDATE Davrelon.tbMedPatient SET TransmittalNum = NULL "
                                        "WHERE IDNum = ?"),
               {idNum});
}

QString indexNumberOf(Db& db, const QString& idNum) {
    const RecordSet rs = db.open(QStringLiteral("SELECT COALESCE(IndexNumber, '') AS IndexNumber "
                                                "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                                 {idNum.trimmed()});
    return rs.eof() ? QString() : rs.text(QStringLiteral("IndexNumber"));
}

void writeIndexNumber(Db& db, const QString& idNum, const QString& indexNumber) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET IndexNumber = ? WHERE IDNum = ?"),
               {indexNumber, idNum});
}

// Takes no lock, so the answer may be out of date by the time the caller acts on it;
// lockWaitingClaim is the one to use before a write.
bool onWorkList(Db& db, const QString& idNum) {
    return db.scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal WHERE IdNum = ?"),
                     {idNum.trimmed()})
               .toInt() > 0;
}

// Reads whether the claim is waiting, its number and its user, and on PostgreSQL holds both rows
// until the surrounding transaction ends. Outside a transaction each lock ends with its own
// statement, and the result may be stale at once. The work list row is taken before the claim row;
// other code that locks both must keep this order, or two sessions can block each other.
WaitingClaim lockWaitingClaim(Db& db, const QString& idNum, bool refiled) {
    const QString lock = db.isPostgres() ? QStringLiteral(" FOR UPDATE") : QString();
    const QString id = idNum.trimmed();
    WaitingClaim c;
    // PostgreSQL refuses FOR UPDATE together with an aggregate, so the row itself is selected and
    // tested for, where onWorkList can simply count.
    c.waiting =
        !db.open(
               QStringLiteral("SELECT IdNum FROM Davrelon.Davre_DumpTransmittal WHERE IdNum = ?") +
                   lock,
               {id})
             .eof();
    const RecordSet rs =
        db.open((refiled ? QStringLiteral("SELECT COALESCE(RefiledNum, '') AS Num, ")
                         : QStringLiteral("SELECT COALESCE(TransmittalNum, '') AS Num, ")) +
                    QStringLiteral("COALESCE(TransUserID, '') AS UserID FROM Davrelon.tbMedPatient "
                                   "WHERE IDNum = ?") +
                    lock,
                {id});
    // Without a claim row the number and user keep their initial values, while waiting still
    // reports what the work list holds.
    if (!rs.eof()) {
        c.number = rs.text(QStringLiteral("Num")).trimmed();
        c.user = rs.text(QStringLiteral("UserID")).trimmed();
    }
    return c;
}

std::shared_ptr<Db> letterRows(Db& db, const QStringList& ids) {
    // The tables every transmittal letter reads, each through one statement over the claims.
    static const char* const tables[] = {"Davrelon.tbMedTransmittal", "Davrelon.tbMedPatient",
                                         "Davrelon.tbMedActual", "Davrelon.tbMedDoctors"};
    QStringList marks;
    QVariantList values;
    // One placeholder is made for each claim: three ids give "?, ?, ?". The same text and values
    // then serve each of the four tables.
    for (const QString& id : ids) {
        marks << QStringLiteral("?");
        values << id.trimmed();
    }
    auto scratch = std::make_shared<ReportScratch>();
    for (const char* table : tables) {
        const QString name = QString::fromLatin1(table);
        // An empty IN () is not valid in PostgreSQL, so with no ids the table is read through a
        // condition that is never true. The result then has the table's columns and no rows, and
        // is copied like the others.
        const RecordSet rows =
            marks.isEmpty() ? db.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(name))
                            : db.open(QStringLiteral("SELECT * FROM %1 WHERE IDNum IN (%2)")
                                          .arg(name, marks.join(QStringLiteral(", "))),
                                      values);
        scratch->copy(name, rows);
    }
    return scratchConnection(std::move(scratch));
}

bool form2Printed(Db& db, const QString& idNum) {
    // A null flag fails the comparison, so it counts as not printed, just like a missing claim.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = ? "
                                    "AND isForm2Printed = 1"),
                     {idNum.trimmed()})
               .toInt() > 0;
}

bool ofCaseKind(Db& db, const QString& idNum, const QString& kind) {
    // The condition is one of the fixed texts of the case kinds; the claim is bound.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbMedPatient A WHERE ") +
                         caseKindCondition(kind, "A") + QStringLiteral(" AND A.IDNum = ?"),
                     {idNum.trimmed()})
               .toInt() > 0;
}

bool isTBDotsPatient(Db& db, const QString& idNum) {
    const RecordSet rs =
        db.open(QStringLiteral("SELECT isTBDotsPatient FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                {idNum.trimmed()});
    // A missing claim is answered with false before the column is read.
    return !rs.eof() && rs.toBool(QStringLiteral("isTBDotsPatient"));
}

ClaimSort claimSort(Db& db, const QString& idNum) {
    // The outer join keeps a claim that has no tbMedActual row, and COALESCE then gives it package
    // 1. Likewise a null member type reads as "1" and a null tracking number as empty.
    const RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(A.TrackingNumber, '') AS TrackingNumber, "
                               "COALESCE(A.MemberType, '1') AS MemberType, "
                               "COALESCE(B.PackageID, 1) AS PackageID FROM Davrelon.tbMedPatient A "
                               "LEFT OUTER JOIN Davrelon.tbMedActual B ON A.IDNum = B.IDNum "
                               "WHERE A.IDNum = ?"),
                {idNum.trimmed()});
    ClaimSort sort;
    if (!rs.eof()) {
        sort.found = true;
        sort.packageId = rs.toInt(QStringLiteral("PackageID"));
        sort.tracking = rs.text(QStringLiteral("TrackingNumber"));
        sort.memberType = rs.text(QStringLiteral("MemberType"));
    }
    return sort;
}

// Inserts one waiting claim, naming only the columns its optional fields call for. columns and
// values grow side by side and must keep the same length and order. With neither hemo nor pbef
// there are 7 columns, with pbef alone 9, with hemo alone 11 and with both 12. The voluntary flag
// is stored only when hemo is set, and the user only when hemo or pbef is.
void addToWorkList(Db& db, const WorkListRow& row) {
    QStringList columns{QStringLiteral("IdNum"),          QStringLiteral("PatientName"),
                        QStringLiteral("MemberName"),     QStringLiteral("PackageID"),
                        QStringLiteral("TrackingNumber"), QStringLiteral("isRefiled"),
                        QStringLiteral("MemberType")};
    QVariantList values{row.idNum,     row.patientName,
                        QString(),     row.packageId,
                        row.tracking,  row.refiled ? QStringLiteral("1") : QStringLiteral("0"),
                        row.memberType};
    // The presence of hemo adds the columns, not its value: a hemo that holds false still writes
    // ishemo as 0.
    if (row.hemo) {
        columns << QStringLiteral("ishemo") << QStringLiteral("isVoluntary")
                << QStringLiteral("UserID") << QStringLiteral("Spare");
        values << (*row.hemo ? 1 : 0) << (row.voluntary ? 1 : 0) << row.userId << QString();
    }
    if (row.pbef) {
        columns << QStringLiteral("isPBEF");
        values << *row.pbef;
        // The hemo branch has already added UserID, and an INSERT that names a column twice fails.
        if (!row.hemo) {
            columns << QStringLiteral("UserID");
            values << row.userId;
        }
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    // The column names are this function's own; every value is bound.
    db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_DumpTransmittal (") +
                   columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
               values);
}

// Records the receipt in the column that fits the claim: PHICRefiledReceived when TagRefiled is 1,
// otherwise PHICReceived. The first is given only the date, the second also the time. For an
// unknown idNum the UPDATE matches no row and nothing is stored.
void markReceived(Db& db, const QString& idNum, const QDateTime& received) {
    const RecordSet rs =
        db.open(QStringLiteral(
                    "SELECT TagRefiled, PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                {idNum});
    const bool refiled = !rs.eof() && rs.toInt(QStringLiteral("TagRefiled")) == 1;
    if (refiled) {
        db.execute(QStringLiteral(
                       "UPDATE Davrelon.tbMedPatient SET PHICRefiledReceived = ? WHERE IDNum = ?"),
                   {received.date(), idNum});
        // Returning here leaves the PHICReceived of a refiled claim as it was.
        return;
    }
    // Rebuilding the time from its parts drops the milliseconds: 14:05:09.730 is stored as
    // 14:05:09.
    const QTime t = received.time();
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET PHICReceived = ? WHERE IDNum = ?"),
               {QDateTime(received.date(), QTime(t.hour(), t.minute(), t.second())), idNum});
}

RecordSet caseTypes(Db& db) {
    // No order is asked for, so callers cannot rely on the sequence of the rows.
    return db.open(QStringLiteral("SELECT Code, Name FROM Davrelon.tbCaseType"));
}

RecordSet memberTypeNames(Db& db) {
    // The rows follow the code although only the name is returned, so a caller sees the order but
    // not the code behind it.
    return db.open(QStringLiteral("SELECT Name FROM Davrelon.tbMedType ORDER BY code"));
}

QString eClaimsDocumentUrl(Db& db) {
    // A null address becomes an empty text through toString().
    return db
        .scalar(QStringLiteral("SELECT EClaimsDocumentURL FROM Davrelon.tbMedHospital LIMIT 1"))
        .toString();
}

}  // namespace data::transmittals
