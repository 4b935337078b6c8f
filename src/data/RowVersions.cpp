#include "data/RowVersions.h"

#include "data/Db.h"
#include "data/RecordSet.h"

namespace data::rowVersions {

namespace {

// The fixed statement of each table; only values are bound.
QString readSql(Table table) {
    return table == Table::Claim
               ? QStringLiteral(
                     "SELECT COALESCE(RowVersion, 0) AS RowVersion, RowVersionUser, "
                     "RowVersionAt FROM Davrelon.tbMedPatient WHERE IDNum = ?")
               : QStringLiteral(
                     "SELECT COALESCE(RowVersion, 0) AS RowVersion, RowVersionUser, "
                     "RowVersionAt FROM Davrelon.tbMedActual WHERE IDNum = ?");
}

}  // namespace

Version read(Db& db, Table table, const QString& idNum) {
    const RecordSet rs = db.open(readSql(table), {idNum.trimmed()});
    Version v;
    if (!rs.eof()) {
        v.number = rs.value(QStringLiteral("RowVersion")).toLongLong();
        v.user = rs.text(QStringLiteral("RowVersionUser")).trimmed();
        v.at = rs.value(QStringLiteral("RowVersionAt")).toDateTime();
    }
    return v;
}

void check(Db& db, Table table, const Opened& opened) {
    const QString id = opened.idNum.trimmed();
    if (db.isPostgres()) {
        // The header row stands for the whole claim: a computation not saved yet has no row.
        db.open(
            QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient WHERE IDNum = ? FOR UPDATE"),
            {id});
    }
    const Version stored = read(db, table, id);
    if (stored.number != opened.number) {
        throw RowChanged(changedMessage(stored));
    }
}

void stamp(Db& db, Table table, const Opened& opened, const QString& user) {
    const QVariantList values{opened.number + 1, user, db.serverNow(), opened.idNum.trimmed()};
    db.execute(table == Table::Claim
                   ? QStringLiteral("UPDATE Davrelon.tbMedPatient SET RowVersion = ?, "
                                    "RowVersionUser = ?, RowVersionAt = ? WHERE IDNum = ?")
                   : QStringLiteral("UPDATE Davrelon.tbMedActual SET RowVersion = ?, "
                                    "RowVersionUser = ?, RowVersionAt = ? WHERE IDNum = ?"),
               values);
}

QString changedMessage(const Version& stored) {
    const QString user = stored.user.isEmpty() ? QStringLiteral("another user") : stored.user;
    const QString at = stored.at.isValid()
                           ? stored.at.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"))
                           : QStringLiteral("an unknown time");
    return QStringLiteral(
               "This claim was changed by %1 at %2 since you opened it. Close and open "
               "it again to see the changes; your entries are kept on screen.")
        .arg(user, at);
}

}  // namespace data::rowVersions
