#include "computation/LineVersions.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"

namespace computation::lineVersions {

namespace rv = data::rowVersions;

// A change that came between a snapshot's reading and its write-back: the version it made (who,
// when) and what it did, as stored.
struct Between {
    rv::Version version;
    QString change;
};

struct Followed::State {
    const data::Db* db = nullptr;  // the workstation's connection the lines were read on
    Lines lines = Lines::Compensable;
    QString idNum;
    // The version read, then each one this workstation's own steps moved it to, once committed.
    qint64 version = 0;
    // The first change that came between, once committed.
    std::optional<Between> between;
    // A move inside a transaction not ended yet: it counts while its transaction is open or
    // committed (`open` lives until then); a rollback drops it.
    struct Move {
        qint64 to = 0;
        std::optional<Between> between;
        std::weak_ptr<int> open;
    };
    std::vector<Move> moves;

    // The version its own steps moved it to by now, and the first change that came between.
    qint64 ownVersion(std::optional<Between>& first) const {
        qint64 own = version;
        first = between;
        for (const Move& m : moves) {
            if (m.open.expired()) {
                continue;  // rolled back
            }
            if (m.between) {
                first = first ? first : m.between;
            } else {
                own = m.to;
            }
        }
        return own;
    }
};

namespace {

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
    {Change::Purged, "purged", "This claim was purged"},
    {Change::Deleted, "deleted", "This claim was deleted"},
};

QString storedText(Change change) {
    for (const ChangeText& c : kChanges) {
        if (c.change == change) {
            return QString::fromLatin1(c.stored);
        }
    }
    return {};
}

// The claim itself removed: its lines are gone for good, so nothing shown can be saved again.
bool removal(const QString& stored) {
    return stored == storedText(Change::Purged) || stored == storedText(Change::Deleted);
}

QString toldText(const QString& stored) {
    for (const ChangeText& c : kChanges) {
        if (stored == QLatin1String(c.stored)) {
            return QString::fromLatin1(c.told);
        }
    }
    return QStringLiteral("These lines were changed");
}

QString storedChange(data::Db& db, const QVariantList& key) {
    return db
        .scalar(QStringLiteral("SELECT RowVersionChange FROM Davrelon.Davre_LinesVersion WHERE "
                               "IDNum = ? AND LineKind = ?"),
                key)
        .toString()
        .trimmed();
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
    const QString change = storedChange(db, key);
    if (ownChange(lines, change)) {
        return rv::changedMessage(stored, kind.what);
    }
    if (removal(change)) {
        return QStringLiteral(
                   "%1 by %2 since you opened %3: its lines are no longer stored, and "
                   "nothing is saved.")
            .arg(toldText(change), rv::savedByAt(stored), window);
    }
    return QStringLiteral(
               "%1 by %2 since you opened %3. Close and open it again to see the changes; your "
               "entries are kept on screen.")
        .arg(toldText(change), rv::savedByAt(stored), window);
}

// The snapshots of lines kept now (in this workstation's memory).
std::vector<std::weak_ptr<Followed::State>>& followed() {
    static std::vector<std::weak_ptr<Followed::State>> states;
    return states;
}

// Another window's save of the lines, or the claim's removal: never a step of a slashing.
bool comesBetween(const QString& change) {
    return change == storedText(Change::Distribution) || removal(change);
}

// A move of the claim's version of its lines about to be written (`move`, from the version
// before it), as each snapshot of them kept here takes it once its transaction commits: its
// own, or a change that came between (the move itself, or one made elsewhere before it that
// this move would hide).
void follow(data::Db& db, Lines lines, const QString& idNum, const Between& move) {
    std::vector<std::weak_ptr<Followed::State>>& states = followed();
    states.erase(
        std::remove_if(states.begin(), states.end(),
                       [](const std::weak_ptr<Followed::State>& s) { return s.expired(); }),
        states.end());
    for (const std::weak_ptr<Followed::State>& kept : states) {
        const std::shared_ptr<Followed::State> state = kept.lock();
        if (state->db != &db || state->lines != lines || state->idNum != idNum) {
            continue;
        }
        std::optional<Between> first;
        Followed::State::Move m{move.version.number, std::nullopt, {}};
        if (comesBetween(move.change)) {
            m.between = move;
        } else if (state->ownVersion(first) != move.version.number - 1) {
            // The version this move leaves behind was made elsewhere.
            const QVariantList key = keyOf(lines, idNum);
            m.between = Between{rv::read(db, kindOf(lines), key), storedChange(db, key)};
        }
        const auto open = std::make_shared<int>(0);
        m.open = open;
        state->moves.push_back(m);
        db.afterCommit([open, kept] {
            const std::shared_ptr<Followed::State> s = kept.lock();
            if (!s) {
                return;
            }
            const auto at = std::find_if(s->moves.begin(), s->moves.end(),
                                         [&](const auto& x) { return x.open.lock() == open; });
            if (at == s->moves.end()) {
                return;
            }
            if (at->between) {
                s->between = s->between ? s->between : at->between;
            } else {
                s->version = at->to;
            }
            s->moves.erase(at);
        });
    }
}

// The one move of a claim's version of its lines, by every writer of them: to `number`, with
// the user, the time and the change (the claim's first version is added).
void setVersion(data::Db& db, Lines lines, const QString& idNum, qint64 number, const QString& user,
                Change change) {
    const QVariantList key = keyOf(lines, idNum);
    const QDateTime at = db.serverNow();
    follow(db, lines, idNum, {{number, user, at}, storedText(change)});
    QVariantList values{number, user, at, storedText(change)};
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

void checkStored(data::Db& db, Lines lines, const QString& idNum) {
    const QString id = idNum.trimmed();
    const QString table = lines == Lines::Compensable
                              ? QStringLiteral("Davrelon.Davre_Compensable")
                              : QStringLiteral("Davrelon.Davre_DumpCompensable");
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ?").arg(table), {id})
            .toInt() > 0) {
        return;
    }
    throw data::RowChanged(
        QStringLiteral("This claim's items are no longer stored: they were removed since you "
                       "opened %1, and nothing is saved.")
            .arg(windowOf(lines)));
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

Followed::Followed(data::Db& db, Lines lines, const QString& idNum)
    : state_(std::make_shared<State>()) {
    state_->db = &db;
    state_->lines = lines;
    state_->idNum = idNum.trimmed();
    state_->version = opened(db, lines, state_->idNum);
    followed().push_back(state_);
}

void Followed::check(data::Db& db, const QString& refused) const {
    if (!state_) {
        return;
    }
    const QVariantList key = keyOf(state_->lines, state_->idNum);
    const rv::Version stored = rv::lock(db, kindOf(state_->lines), key);
    std::optional<Between> first;
    if (state_->ownVersion(first) == stored.number && !first) {
        return;
    }
    const Between between = first.value_or(Between{stored, storedChange(db, key)});
    throw data::RowChanged(
        QStringLiteral("%1 by %2 since this window's slashing began: %3")
            .arg(toldText(between.change), rv::savedByAt(between.version), refused));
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
