#include "computation/LineVersions.h"

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"

namespace computation::lineVersions {

namespace {

namespace rv = data::rowVersions;

const rv::RowKind& kindOf(Lines lines) {
    static const rv::RowKind compensable{
        "Davrelon.Davre_Compensable", {"IDNum"}, QStringLiteral("This claim's PHIC distribution")};
    static const rv::RowKind work{"Davrelon.Davre_DumpCompensable",
                                  {"IDNum"},
                                  QStringLiteral("This claim's over-medication")};
    return lines == Lines::Compensable ? compensable : work;
}

// The window whose version it is, as the clerk is told.
QString windowOf(Lines lines) {
    return lines == Lines::Compensable ? QStringLiteral("its PHIC distribution")
                                       : QStringLiteral("its over-medication");
}

// How a change is stored, and told.
struct ChangeText {
    Change change;
    const char* stored;
    const char* told;  // what was done, as "<told> by <user> at <time>"
};

constexpr ChangeText kChanges[] = {
    {Change::Distribution, "distribution", "This claim's PHIC distribution was changed"},
    {Change::OverMedication, "over-medication", "This claim's over-medication was changed"},
    {Change::Slashing, "slashing", "This claim's slashing was changed"},
    {Change::Recompute, "recompute", "This claim's slashed items were recomputed"},
    {Change::Computation, "computation", "This claim's computation was saved"},
};

QString storedText(Change change) {
    for (const ChangeText& c : kChanges) {
        if (c.change == change) {
            return QString::fromLatin1(c.stored);
        }
    }
    return {};
}

// The window's own save: what the version's kind says of it.
bool ownChange(Lines lines, const QString& stored) {
    return stored.isEmpty() ||
           stored == storedText(lines == Lines::Compensable ? Change::Distribution
                                                            : Change::OverMedication);
}

QString changedMessage(data::Db& db, Lines lines, const QString& idNum, const QString& window) {
    const rv::RowKind& kind = kindOf(lines);
    const rv::Version stored = rv::read(db, kind, {idNum});
    // The table is the kind's, a name of the program.
    const data::RecordSet latest =
        db.open(QStringLiteral("SELECT RowVersionChange FROM %1 WHERE IDNum = ? ORDER BY "
                               "COALESCE(RowVersion, 0) DESC LIMIT 1")
                    .arg(kind.table.text()),
                {idNum});
    if (latest.recordCount() == 0) {
        return QStringLiteral(
                   "This claim's lines were removed since you opened %1. Close and open it again "
                   "to see the changes; your entries are kept on screen.")
            .arg(window);
    }
    const QString change = latest.at(0, 0).toString().trimmed();
    if (ownChange(lines, change)) {
        return rv::changedMessage(stored, kind.what);
    }
    QString told = QStringLiteral("These lines were changed");
    for (const ChangeText& c : kChanges) {
        if (change == QLatin1String(c.stored)) {
            told = QString::fromLatin1(c.told);
        }
    }
    return QStringLiteral(
               "%1 by %2 since you opened %3. Close and open it again to see the changes; your "
               "entries are kept on screen.")
        .arg(told, rv::savedByAt(stored), window);
}

// Every row of the claim at `number`, with the user, the time and the change; answers how many.
int setVersion(data::Db& db, Lines lines, const QString& idNum, qint64 number, const QString& user,
               Change change) {
    return db.execute(
        QStringLiteral("UPDATE %1 SET RowVersion = ?, RowVersionUser = ?, RowVersionAt = ?, "
                       "RowVersionChange = ? WHERE IDNum = ?")
            .arg(kindOf(lines).table.text()),
        {number, user, db.serverNow(), storedText(change), idNum});
}

}  // namespace

qint64 opened(data::Db& db, Lines lines, const QString& idNum) {
    return rv::read(db, kindOf(lines), {idNum.trimmed()}).number;
}

void check(data::Db& db, Lines lines, const QString& idNum, qint64 opened) {
    check(db, lines, idNum, opened, windowOf(lines));
}

void check(data::Db& db, Lines lines, const QString& idNum, qint64 opened, const QString& window) {
    const QString id = idNum.trimmed();
    try {
        rv::check(db, kindOf(lines), {{id}, opened});
    } catch (const data::RowChanged&) {
        throw data::RowChanged(changedMessage(db, lines, id, window));
    }
}

void stamp(data::Db& db, Lines lines, const QString& idNum, qint64 opened, const QString& user,
           Change change) {
    const QString id = idNum.trimmed();
    if (setVersion(db, lines, id, opened + 1, user, change) == 0) {
        // the lines the window showed are gone since
        throw data::RowChanged(changedMessage(db, lines, id, windowOf(lines)));
    }
}

Rewrite::Rewrite(data::Db& db, Lines lines, QString idNum)
    : db_(db), lines_(lines), idNum_(std::move(idNum).trimmed()) {
    const rv::Version v = rv::lock(db_, kindOf(lines_), {idNum_});
    number_ = v.number;
    user_ = v.user;
}

void Rewrite::done(const QString& user, Change change) {
    setVersion(db_, lines_, idNum_, number_ + 1, user, change);
}

void Rewrite::doneAsLast(Change change) {
    done(user_, change);
}

}  // namespace computation::lineVersions
