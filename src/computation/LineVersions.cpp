#include "computation/LineVersions.h"

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"

namespace computation::lineVersions {

namespace {

namespace rv = data::rowVersions;

// The claim's versions are kept apart from its lines, one row a claim and kind of lines.
const rv::RowKind& kindOf(Lines lines) {
    static const rv::RowKind compensable{"Davrelon.Davre_LinesVersion",
                                         {"IDNum", "LineKind"},
                                         QStringLiteral("This claim's PHIC distribution")};
    static const rv::RowKind work{"Davrelon.Davre_LinesVersion",
                                  {"IDNum", "LineKind"},
                                  QStringLiteral("This claim's over-medication")};
    return lines == Lines::Compensable ? compensable : work;
}

// The key of the claim's version of its lines.
QVariantList keyOf(Lines lines, const QString& idNum) {
    return {idNum,
            lines == Lines::Compensable ? QStringLiteral("compensable") : QStringLiteral("work")};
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
    {Change::Cleared, "cleared", "This claim's slashed items were cleared"},
    {Change::Allocation, "allocation", "This claim's manual allocation was changed"},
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
    const QVariantList key = keyOf(lines, idNum);
    const rv::Version stored = rv::read(db, kind, key);
    const QString change =
        db.scalar(QStringLiteral("SELECT RowVersionChange FROM Davrelon.Davre_LinesVersion WHERE "
                                 "IDNum = ? AND LineKind = ?"),
                  key)
            .toString()
            .trimmed();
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

// The one move of a claim's version of its lines, by every writer of them: to `number`, with
// the user, the time and the change (the claim's first version is added).
void setVersion(data::Db& db, Lines lines, const QString& idNum, qint64 number, const QString& user,
                Change change) {
    const QVariantList key = keyOf(lines, idNum);
    QVariantList values{number, user, db.serverNow(), storedText(change)};
    values.append(key);
    const int moved = db.execute(
        QStringLiteral("UPDATE Davrelon.Davre_LinesVersion SET RowVersion = ?, RowVersionUser = "
                       "?, RowVersionAt = ?, RowVersionChange = ? WHERE IDNum = ? AND LineKind = "
                       "?"),
        values);
    if (moved == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_LinesVersion (RowVersion, "
                                  "RowVersionUser, RowVersionAt, RowVersionChange, IDNum, "
                                  "LineKind) VALUES (?, ?, ?, ?, ?, ?)"),
                   values);
    }
}

}  // namespace

qint64 opened(data::Db& db, Lines lines, const QString& idNum) {
    return rv::read(db, kindOf(lines), keyOf(lines, idNum.trimmed())).number;
}

void check(data::Db& db, Lines lines, const QString& idNum, qint64 opened) {
    check(db, lines, idNum, opened, windowOf(lines));
}

void check(data::Db& db, Lines lines, const QString& idNum, qint64 opened, const QString& window) {
    const QString id = idNum.trimmed();
    try {
        rv::check(db, kindOf(lines), {keyOf(lines, id), opened});
    } catch (const data::RowChanged&) {
        throw data::RowChanged(changedMessage(db, lines, id, window));
    }
}

void stamp(data::Db& db, Lines lines, const QString& idNum, qint64 opened, const QString& user,
           Change change) {
    setVersion(db, lines, idNum.trimmed(), opened + 1, user, change);
}

Rewrite::Rewrite(data::Db& db, Lines lines, QString idNum)
    : db_(db), lines_(lines), idNum_(std::move(idNum).trimmed()) {
    const rv::Version v = rv::lock(db_, kindOf(lines_), keyOf(lines_, idNum_));
    number_ = v.number;
    user_ = v.user;
}

void Rewrite::done(const QString& user, Change change) {
    setVersion(db_, lines_, idNum_, number_ + 1, user, change);
}

void Rewrite::doneAsLast(Change change) {
    done(user_, change);
}

void rewrite(data::Db& db, Lines lines, const QString& idNum, const QString& user, Change change,
             const std::function<void()>& write) {
    data::Transaction t(db);
    Rewrite rewrite(db, lines, idNum);
    write();
    rewrite.done(user, change);
    t.commit();
}

}  // namespace computation::lineVersions
