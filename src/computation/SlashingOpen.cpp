/*
 * Keeps one mark row per claim while a slashing is open, so that a second user's work on the claim
 * is refused. Taking and releasing both lock the mark first and decide by its user inside one
 * transaction; a save runs the same check within its own transaction.
 */
#include "computation/SlashingOpen.h"

#include "data/Db.h"
#include "data/RowVersions.h"

namespace computation::slashingOpen {

namespace {

namespace rv = data::rowVersions;

// The claim's mark: its row there while a slashing is open, who holds it and since when.
const rv::RowKind& slashingMarkKind() {
    static const rv::RowKind kind{
        "Davrelon.Davre_SlashingOpen", {"IDNum"}, QStringLiteral("This claim's slashing")};
    return kind;
}

// Names are compared without outer blanks and letter case, so the same person typed as "ANA" or
// "ana " is not refused their own mark.
bool sameUser(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString heldOpenMessage(const rv::Version& mark) {
    return QStringLiteral(
               "This claim is being slashed by %1 since %2: the slashing stays open in that "
               "computation window until it is saved or closed, and nothing is saved here "
               "meanwhile. Try again once %1 has saved or closed it; your entries are kept on "
               "screen. Where that program ended without either, %1 opening the claim's "
               "computation again and saving it frees the claim.")
        .arg(rv::savedBy(mark), rv::savedAt(mark));
}

}  // namespace

void refuseOtherSlashing(data::Db& db, const QString& idNum, const QString& user) {
    const rv::Version mark = rv::lock(db, slashingMarkKind(), {idNum.trimmed()});
    // A version number of 0 is read as no mark, and then no user is compared.
    if (mark.number != 0 && !sameUser(mark.user, user)) {
        throw data::RowChanged(heldOpenMessage(mark));
    }
}

void takeSlashing(data::Db& db, const QString& idNum, const QString& user) {
    const QString id = idNum.trimmed();
    data::Transaction t(db);
    // The check runs inside this transaction so that its lock covers the write below; when it
    // throws, commit is not reached.
    refuseOtherSlashing(db, id, user);
    // The values stand in the order user, time, id because both statements below bind the same
    // list; reordering the columns of one breaks it.
    const QVariantList values{user.trimmed(), db.serverNow(), id};
    // An existing row is updated in place, which also restarts its time; the insert follows only
    // when no row was there.
    if (db.execute(QStringLiteral("UPDATE Davrelon.Davre_SlashingOpen SET RowVersion = 1, "
                                  "RowVersionUser = ?, RowVersionAt = ? WHERE IDNum = ?"),
                   values) == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_SlashingOpen (RowVersion, "
                                  "RowVersionUser, RowVersionAt, IDNum) VALUES (1, ?, ?, ?)"),
                   values);
    }
    t.commit();
}

void releaseSlashing(data::Db& db, const QString& idNum, const QString& user) {
    const QString id = idNum.trimmed();
    data::Transaction t(db);
    const rv::Version mark = rv::lock(db, slashingMarkKind(), {id});
    // No mark, or another user's, is no error: nothing is deleted and the transaction still
    // commits.
    if (mark.number != 0 && sameUser(mark.user, user)) {
        db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_SlashingOpen WHERE IDNum = ?"), {id});
    }
    t.commit();
}

}  // namespace computation::slashingOpen
