#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

#include "data/DbError.h"
#include "data/SqlName.h"

namespace data {

class Db;

// The row versions of a claim: a counter on the claim header (Davrelon.tbMedPatient) and on its
// computation (Davrelon.tbMedActual), with who saved it last and when. A window reads the
// version as it opens the claim; the save checks it in its transaction and moves it on, so that
// a change another workstation saved meanwhile is never overwritten. A row stored without a
// version, and a computation not yet saved, read as version 0.
//
// The claim's doctors have a version of their own, kept on the claim header: the doctor rows of
// the claim form (Davrelon.tbMedDoctors) and of the computation (Davrelon.tbMedActualDoctor)
// are written by claim entry's save, by the computation's save and by the doctor-type window,
// and each of them checks and moves on this one version besides its own. A doctors' fee
// payment, which names the doctors' roles as its window read them, checks it and leaves it as
// it is: it writes only the payment columns.
namespace rowVersions {

enum class Table { Claim, Computation, Doctors };

struct Version {
    qint64 number = 0;
    QString user;  // who saved the row last ("" before the first versioned save)
    QDateTime at;  // when, by the server's clock
};

// The claim's version as a window opens it.
Version read(Db& db, Table table, const QString& idNum);

// What a save holds of the claim it writes: the version read when the claim was opened.
struct Opened {
    QString idNum;
    qint64 number = 0;
};

// Inside the save's transaction, before anything is written: locks the claim (its header row on
// PostgreSQL, so that two first computations of a claim wait for each other too; on SQLite the
// transaction holds the write lock) and throws RowChanged when the stored version is no longer
// the opened one.
void check(Db& db, Table table, const Opened& opened);
// At the end of the same transaction: the row's version moves on, with the user and the time.
void stamp(Db& db, Table table, const Opened& opened, const QString& user);

// What the clerk is told when another workstation saved the claim since it was opened ("This
// claim was changed by ..."; for the doctors "This claim's doctor list was changed by ...").
QString changedMessage(const Version& stored, Table table = Table::Claim);

// Any other row a person edits (a member's registration, a master-file record, a signatory, a
// letter): its table and the columns that key one row, fixed text of the program, and what the
// clerk calls it ("This member's registration"). The table has the columns RowVersion,
// RowVersionUser and RowVersionAt. No key columns: the table holds one row (the hospital's
// settings). A key that several rows share (the vouchers of one admission) is versioned as one:
// a save stamps every row of it, and the highest version stands for it.
struct RowKind {
    SqlName table;              // "Davrelon.tbMedSignatory"
    std::vector<SqlName> keys;  // {"SignatoryID"}
    QString what;               // "This signatory"
};

// The row as a window opened it: its key values, in the order of the kind's keys, and its
// version then (0 for a row not yet stored, or stored without a version).
struct OpenedRow {
    QVariantList key;
    qint64 number = 0;
};

Version read(Db& db, const RowKind& kind, const QVariantList& key);
// Inside a transaction that rewrites the rows of a key without a window's version (a rebuild):
// locks them as check() does and reads their version, for the rewrite to move it on.
Version lock(Db& db, const RowKind& kind, const QVariantList& key);
// Inside the save's transaction, before anything is written: locks the row (PostgreSQL: its
// key, so that two saves of a row not stored yet wait for each other too) and throws RowChanged
// when its stored version is no longer the opened one. A row opened as new (version 0) that
// another workstation has stored meanwhile is refused too; a row opened stored that is gone
// since is refused as changed.
void check(Db& db, const RowKind& kind, const OpenedRow& opened);
// At the end of the same transaction, after the row is written: the version of every row of the
// key moves on from the opened one (rows the save wrote anew included); a row another
// workstation stored meanwhile (a row opened as new and added elsewhere at the same moment)
// throws RowChanged.
void stamp(Db& db, const RowKind& kind, const OpenedRow& opened, const QString& user);
// The clerk's message for the kind: "<what> was changed by <user> at <time> since you opened
// it. ...; your entries are kept on screen."
QString changedMessage(const Version& stored, const QString& what);
// Who saved the version and when, as the messages tell it: "<user> at <time>" ("another user",
// "an unknown time" where the version does not say).
QString savedByAt(const Version& stored);
// Its two halves: who ("another user" where the version does not say) and when ("an unknown
// time").
QString savedBy(const Version& stored);
QString savedAt(const Version& stored);

}  // namespace rowVersions

// A save refused because another workstation saved the claim since it was opened; nothing was
// written. The description is the clerk's message.
class RowChanged : public DbError {
  public:
    using DbError::DbError;
};

}  // namespace data
