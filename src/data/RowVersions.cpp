#include "data/RowVersions.h"

#include <QCryptographicHash>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace data::rowVersions {

namespace {

// The fixed statements of each table; only values are bound. The doctors' version is kept on
// the claim header, beside the claim's own.
QString readSql(Table table) {
    switch (table) {
        case Table::Claim:
            return QStringLiteral(
                "SELECT COALESCE(RowVersion, 0) AS RowVersion, RowVersionUser, RowVersionAt "
                "FROM Davrelon.tbMedPatient WHERE IDNum = ?");
        case Table::Computation:
            return QStringLiteral(
                "SELECT COALESCE(RowVersion, 0) AS RowVersion, RowVersionUser, RowVersionAt "
                "FROM Davrelon.tbMedActual WHERE IDNum = ?");
        case Table::Doctors:
            break;
    }
    return QStringLiteral(
        "SELECT COALESCE(DoctorsRowVersion, 0) AS RowVersion, DoctorsRowVersionUser AS "
        "RowVersionUser, DoctorsRowVersionAt AS RowVersionAt FROM Davrelon.tbMedPatient "
        "WHERE IDNum = ?");
}

QString stampSql(Table table) {
    switch (table) {
        case Table::Claim:
            return QStringLiteral(
                "UPDATE Davrelon.tbMedPatient SET RowVersion = ?, RowVersionUser = ?, "
                "RowVersionAt = ? WHERE IDNum = ?");
        case Table::Computation:
            return QStringLiteral(
                "UPDATE Davrelon.tbMedActual SET RowVersion = ?, RowVersionUser = ?, "
                "RowVersionAt = ? WHERE IDNum = ?");
        case Table::Doctors:
            break;
    }
    return QStringLiteral(
        "UPDATE Davrelon.tbMedPatient SET DoctorsRowVersion = ?, DoctorsRowVersionUser = ?, "
        "DoctorsRowVersionAt = ? WHERE IDNum = ?");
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
        throw RowChanged(changedMessage(stored, table));
    }
}

void stamp(Db& db, Table table, const Opened& opened, const QString& user) {
    const QVariantList values{opened.number + 1, user, db.serverNow(), opened.idNum.trimmed()};
    db.execute(stampSql(table), values);
}

QString changedMessage(const Version& stored, Table table) {
    return changedMessage(stored, table == Table::Doctors
                                      ? QStringLiteral("This claim's doctor list")
                                      : QStringLiteral("This claim"));
}

namespace {

// "A = ? AND B = ?" over the kind's key columns (fixed text of the program); a kind without
// key columns is a table of one row.
QString rowKeyCondition(const RowKind& kind) {
    if (kind.keys.empty()) {
        return QStringLiteral("1 = 1");
    }
    QStringList parts;
    for (const SqlName& column : kind.keys) {
        parts << column.text() + QStringLiteral(" = ?");
    }
    return parts.join(QStringLiteral(" AND "));
}

// On PostgreSQL, the transaction's lock on the row's identity (its table and key values), held
// until it ends: two saves of one row wait for each other even while the row is not stored yet
// (a row lock needs the row). SQLite's transactions hold the write lock from their start.
void lockRowIdentity(Db& db, const RowKind& kind, const QVariantList& key) {
    if (!db.isPostgres()) {
        return;
    }
    QStringList parts{QString(kind.table.text()).toLower()};
    for (const QVariant& value : key) {
        parts << value.toString().trimmed();
    }
    const QByteArray digest =
        QCryptographicHash::hash(parts.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1);
    qint64 identity = 0;
    for (int i = 0; i < 8; ++i) {
        identity = (identity << 8) | static_cast<unsigned char>(digest.at(i));
    }
    db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT pg_advisory_xact_lock(?)) AS RowLock"),
              {identity});
}

struct StoredRow {
    bool exists = false;
    Version version;
};

// The rows of a key that matches several (the vouchers of one admission) are versioned
// together: each save stamps all of them, and the newest version stands for the key.
StoredRow readRow(Db& db, const RowKind& kind, const QVariantList& key, bool lock) {
    QString sql = QStringLiteral(
                      "SELECT COALESCE(RowVersion, 0) AS RowVersion, RowVersionUser, "
                      "RowVersionAt FROM %1 WHERE %2 ORDER BY COALESCE(RowVersion, 0) DESC "
                      "LIMIT 1")
                      .arg(kind.table.text(), rowKeyCondition(kind));
    if (lock && db.isPostgres()) {
        sql += QStringLiteral(" FOR UPDATE");
    }
    const RecordSet rs = db.open(sql, key);
    StoredRow row;
    if (!rs.eof()) {
        row.exists = true;
        row.version.number = rs.value(QStringLiteral("RowVersion")).toLongLong();
        row.version.user = rs.text(QStringLiteral("RowVersionUser")).trimmed();
        row.version.at = rs.value(QStringLiteral("RowVersionAt")).toDateTime();
    }
    return row;
}

}  // namespace

Version read(Db& db, const RowKind& kind, const QVariantList& key) {
    return readRow(db, kind, key, false).version;
}

Version lock(Db& db, const RowKind& kind, const QVariantList& key) {
    lockRowIdentity(db, kind, key);
    return readRow(db, kind, key, true).version;
}

void check(Db& db, const RowKind& kind, const OpenedRow& opened) {
    lockRowIdentity(db, kind, opened.key);
    const StoredRow stored = readRow(db, kind, opened.key, true);
    // Opened as new: another workstation stored the row meanwhile. Opened stored: its version
    // moved on, or the row is gone (a stored row always reads at least its opened version 0,
    // so a row opened at version 0 and still there without a version is unchanged).
    const bool changed = opened.number == 0
                             ? stored.exists && stored.version.number != 0
                             : !stored.exists || stored.version.number != opened.number;
    if (changed) {
        throw RowChanged(changedMessage(stored.version, kind.what));
    }
}

void stamp(Db& db, const RowKind& kind, const OpenedRow& opened, const QString& user) {
    // A row of the key whose version moved on past the opened one was saved by another
    // workstation between this save's check and its write (a row opened as new and added
    // elsewhere at the same moment): the save is refused whole.
    const StoredRow stored = readRow(db, kind, opened.key, false);
    if (!stored.exists || stored.version.number > opened.number) {
        throw RowChanged(changedMessage(stored.version, kind.what));
    }
    // Every row of the key moves on, those the save wrote anew (without a version) included.
    QVariantList values{opened.number + 1, user, db.serverNow()};
    values.append(opened.key);
    db.execute(QStringLiteral("UPDATE %1 SET RowVersion = ?, RowVersionUser = ?, "
                              "RowVersionAt = ? WHERE %2")
                   .arg(kind.table.text(), rowKeyCondition(kind)),
               values);
}

QString savedBy(const Version& stored) {
    return stored.user.isEmpty() ? QStringLiteral("another user") : stored.user;
}

QString savedAt(const Version& stored) {
    return stored.at.isValid() ? stored.at.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"))
                               : QStringLiteral("an unknown time");
}

QString savedByAt(const Version& stored) {
    return savedBy(stored) + QStringLiteral(" at ") + savedAt(stored);
}

QString changedMessage(const Version& stored, const QString& what) {
    return QStringLiteral(
               "%1 was changed by %2 since you opened it. Close and open it again to see the "
               "changes; your entries are kept on screen.")
        .arg(what, savedByAt(stored));
}

}  // namespace data::rowVersions
