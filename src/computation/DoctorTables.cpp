/*
 * Keeps a claim's two sets of doctor rows in step, whichever of them a save has changed. Towards
 * the claim form, a plan is worked out from its rows and a grid of doctors and roles, and only a
 * plan without a refusal is carried out, as removals and then moves. Those moves are handed back
 * so that the computation's rows can be carried the same way. Towards the computation, its rows
 * are matched to the claim form role by role and updated, deleted or inserted. Only saveRoleOrder
 * opens a transaction here; the other writing functions work inside their caller's.
 */
#include "computation/DoctorTables.h"

#include <QMap>
#include <algorithm>
#include <optional>

#include "computation/DoctorFeeGrid.h"
#include "data/Changes.h"
#include "data/ClaimDoctorRows.h"
#include "data/Db.h"
#include "data/DoctorRoleShares.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "ui/values/Money.h"

namespace computation {

namespace {

// Roles of both tables pass through this before they are compared, so " s2" and "S2" count as one
// role. The stored text is kept beside the result wherever a statement has to find the row again.
QString doctorTableRole(const QVariant& stored) {
    return data::variantText(stored).trimmed().toUpper();
}

// A claim-form row as the follow reads it.
struct ClaimFormDoctor {
    QString storedRole;  // as written, the key of its statements
    QString role;        // trimmed, in capitals
    QString code;
    ui::Money actual;
    ui::Money insurer;
};

// The DocType order matters when two stored spellings come to the same role: the follow takes the
// first of them that has a doctor code.
std::vector<ClaimFormDoctor> claimFormDoctors(data::Db& db, const QString& id) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT DocType, DocCode, ActualPF, DavrelonPF FROM "
                               "Davrelon.tbMedDoctors WHERE IDNum = ? ORDER BY DocType"),
                {id});
    std::vector<ClaimFormDoctor> rows;
    for (const QVariantList& r : rs.rows()) {
        rows.push_back({data::variantText(r.value(0)), doctorTableRole(r.value(0)),
                        data::variantText(r.value(1)).trimmed(), ui::Money::fromVariant(r.value(2)),
                        ui::Money::fromVariant(r.value(3))});
    }
    return rows;
}

// A row of the computation's doctors as the follow reads and rewrites it.
struct ComputedDoctor {
    QString doctor;      // trimmed
    // Serves in the WHERE of updates and deletes, so it has to change whenever the row's DocType
    // is rewritten.
    QString storedRole;  // trimmed as written
    QString role;        // trimmed, in capitals
    ui::Money actual;
    ui::Money insurer;
    QVariant firstCase;  // as stored: null parts read as the whole fee the first case's
    QVariant secondCase;
    // Empty when OrderNum is null, so such a row is passed over when the highest order is sought.
    std::optional<int> order;
    // Set instead of erasing the element: the follow holds pointers into the vector, and erasing
    // would shift the rows behind it.
    bool removed = false;
};

// The sort by DocType and then DoctorID decides which row is taken over when a role has several
// and none is the wanted doctor's. It also fixes the order in which the comparison joins them.
std::vector<ComputedDoctor> computedDoctors(data::Db& db, const QString& id) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT DoctorID, DocType, ActualPF, DavrelonPF, FirstCase, "
                               "SecondCase, OrderNum FROM Davrelon.tbMedActualDoctor WHERE "
                               "IDNum = ? ORDER BY DocType, DoctorID"),
                {id});
    std::vector<ComputedDoctor> rows;
    for (const QVariantList& r : rs.rows()) {
        const QVariant order = r.value(6);
        rows.push_back({data::variantText(r.value(0)).trimmed(),
                        data::variantText(r.value(1)).trimmed(), doctorTableRole(r.value(1)),
                        ui::Money::fromVariant(r.value(2)), ui::Money::fromVariant(r.value(3)),
                        r.value(4), r.value(5),
                        order.isNull() ? std::nullopt : std::optional<int>(order.toInt())});
    }
    return rows;
}

// The row is found by claim, doctor and role. The columns are trimmed because the values in `row`
// were trimmed on reading, and a null DocType compares as ''.
void removeComputedDoctor(data::Db& db, const QString& id, ComputedDoctor& row) {
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedActualDoctor WHERE IDNum = ? AND "
                              "TRIM(DoctorID) = ? AND TRIM(COALESCE(DocType, '')) = ?"),
               {id, row.doctor, row.storedRole});
    row.removed = true;
}

// The computation's row `row` takes the claim form's doctor and fees of its role.
void followClaimFormRow(data::Db& db, const QString& id, ComputedDoctor& row,
                        const ClaimFormDoctor& form) {
    // Only the insurer's fee is split into case parts. When just the doctor, the role or the
    // actual fee changes, the parts are written back exactly as read, nulls included.
    const bool feeChanged = row.insurer != form.insurer;
    QVariant first = row.firstCase;
    QVariant second = row.secondCase;
    if (feeChanged) {
        // casePartsOfTypedFee takes text, so the new fee and the second case's stored part go in
        // as strings, and both results pass through Money before they are stored.
        const CaseParts parts =
            casePartsOfTypedFee(form.insurer.toString(), ui::Money::fromVariant(second).toString());
        first = ui::Money::fromVariant(parts.firstCase).toVariant();
        second = ui::Money::fromVariant(parts.secondCase).toVariant();
    }
    // Compared in the claim form's own spelling, so "s2" against "S2" still leads to a write. The
    // case parts need no test of their own, as they change only with the insurer's fee.
    const QString role = form.storedRole.trimmed();
    if (!feeChanged && row.doctor == form.code && row.storedRole == role &&
        row.actual == form.actual) {
        return;
    }
    // The last two values are the doctor and role the row still has in the table, so they must be
    // taken before the fields below are overwritten.
    QVariantList values{
        form.code, role,       form.actual.toVariant(), form.insurer.toVariant(), first, second,
        id,        row.doctor, row.storedRole};
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActualDoctor SET DoctorID = ?, DocType = ?, "
                              "ActualPF = ?, DavrelonPF = ?, FirstCase = ?, SecondCase = ? "
                              "WHERE IDNum = ? AND TRIM(DoctorID) = ? AND "
                              "TRIM(COALESCE(DocType, '')) = ?"),
               values);
    // Later roles search the same vector, so it must show what the table now holds. If D1 holds P
    // and S and has one row without a role, P takes that row; it then counts as P's, and S gets a
    // new row.
    row.doctor = form.code;
    row.storedRole = role;
    row.role = form.role;
}

// Where each claim-form row goes as a grid (`rows`: the computation's, or claim entry's slots with
// the roles they do not write as they are) has its doctors and roles: its own role where the
// grid keeps its doctor in it, another role its doctor newly holds (his rows of roles he left
// going to the roles he took, in the order of the roles, his paid rows first), or nowhere ("").
std::vector<QString> claimFormPlan(const std::vector<ClaimFormRow>& form,
                                   const std::vector<DoctorRowKey>& rows) {
    // An emptied slot such as ("", S) drops out here, so it neither keeps the row in S nor offers
    // the role to a doctor.
    std::vector<DoctorRowKey> grid;
    for (const DoctorRowKey& row : rows) {
        if (!row.doctor.trimmed().isEmpty() && !row.role.trimmed().isEmpty()) {
            grid.push_back({row.doctor.trimmed(), row.role.trimmed().toUpper()});
        }
    }
    const auto inGrid = [&grid](const QString& doctor, const QString& role) {
        return std::any_of(grid.begin(), grid.end(), [&](const DoctorRowKey& g) {
            return g.doctor == doctor && g.role == role;
        });
    };
    // Gives the index of the first claim-form row in the role, or -1 when the role is free on the
    // claim form.
    const auto formRowOf = [&form](const QString& role) -> int {
        for (std::size_t k = 0; k < form.size(); ++k) {
            if (form[k].role == role) {
                return static_cast<int>(k);
            }
        }
        return -1;
    };
    std::vector<bool> kept;
    // Doctor and role must both match. With P held by D1, a grid giving P to D2 does not keep the
    // row.
    for (const ClaimFormRow& f : form) {
        kept.push_back(inGrid(f.code, f.role));
    }
    std::vector<QString> movesTo(form.size());
    QStringList doctors;
    for (const DoctorRowKey& g : grid) {
        if (!doctors.contains(g.doctor)) {
            doctors << g.doctor;
        }
    }
    for (const QString& doctor : doctors) {
        // Collects this doctor's rows whose roles the grid no longer gives him.
        std::vector<std::size_t> leaving;
        for (std::size_t k = 0; k < form.size(); ++k) {
            if (form[k].code == doctor && !kept[k]) {
                leaving.push_back(k);
            }
        }
        // Roles may be fewer than rows, so paid rows choose first. If D1 leaves S (unpaid) and S2
        // (paid) and takes only A, S2 goes to A and S goes nowhere. The stable form keeps the
        // claim form's order within each group.
        std::stable_partition(leaving.begin(), leaving.end(),
                              [&form](std::size_t k) { return form[k].paid; });
        QStringList taking;
        for (const DoctorRowKey& g : grid) {
            // A role is newly taken when the claim form has no row for it or has another doctor in
            // it. A role the doctor already has there is not offered to his leaving rows.
            const int at = formRowOf(g.role);
            if (g.doctor == doctor &&
                (at < 0 || form[static_cast<std::size_t>(at)].code != doctor)) {
                taking << g.role;
            }
        }
        // Plain text order, so "P" comes before "P2" and "P2" before "S", whatever order the grid
        // listed them in.
        taking.sort();
        // Pairs up to the shorter list: surplus rows keep "" and go nowhere, surplus roles get no
        // row from here.
        for (std::size_t i = 0; i < leaving.size() && i < static_cast<std::size_t>(taking.size());
             ++i) {
            movesTo[leaving[i]] = taking[static_cast<qsizetype>(i)];
        }
    }
    // A move into a role whose row stays (kept, or paid and moving nowhere) does not happen.
    for (bool settled = false; !settled;) {
        // Cancelling one move can block another, hence the repeated passes. Say D1's paid row in P
        // was to go to S, where D2's row is kept, and D3's row was to go to P. D1's move is
        // cancelled first; his paid row then stays in P, so D3's is cancelled too. Moves are only
        // ever cleared here, so the loop ends.
        settled = true;
        for (std::size_t k = 0; k < form.size(); ++k) {
            const int at = movesTo[k].isEmpty() ? -1 : formRowOf(movesTo[k]);
            if (at >= 0 && static_cast<std::size_t>(at) != k) {
                const auto other = static_cast<std::size_t>(at);
                // Kept rows still have an empty movesTo at this point and are told apart by
                // `kept`. An unpaid row going nowhere does not block, because followGrid removes
                // it before the moves. Two doctors trading roles do not block each other either,
                // as both rows have a destination.
                if (movesTo[other].isEmpty() && (kept[other] || form[other].paid)) {
                    movesTo[k].clear();
                    settled = false;
                }
            }
        }
    }
    // Filled in only after the loop above, which relies on kept rows having no destination.
    for (std::size_t k = 0; k < form.size(); ++k) {
        if (kept[k]) {
            movesTo[k] = form[k].role;
        }
    }
    return movesTo;
}

// Claim entry's slots (`entered`: each role its grid writes, with the doctor it gives, "" for
// none) as a grid of the claim form's doctors: the roles the slots do not write keep their rows.
std::vector<DoctorRowKey> enteredGrid(const std::vector<ClaimFormRow>& form,
                                      const std::vector<DoctorRowKey>& entered) {
    std::vector<DoctorRowKey> grid = entered;
    for (const ClaimFormRow& f : form) {
        // A slot with an empty doctor still counts as written, so its role is emptied rather than
        // kept. If the slots are P and S and the claim form also has D5 in C, the pair D5 and C is
        // added to the grid.
        const bool written = std::any_of(entered.begin(), entered.end(), [&f](const auto& slot) {
            return slot.role.trimmed().toUpper() == f.role;
        });
        if (!written) {
            grid.push_back({f.code, f.role});
        }
    }
    return grid;
}

// What a save does with the claim form's rows under a grid (claimFormPlan), and the refusal of
// the first paid role, in role order, that it would leave nowhere ("" when none).
struct FormFollow {
    std::vector<ClaimFormRow> form;
    // Parallel to `form`: the role each row ends in, its own role when it stays, "" when it goes
    // nowhere.
    std::vector<QString> movesTo;
    QString refusal;
};

FormFollow formFollow(const PaidClaimForm& read, const std::vector<DoctorRowKey>& grid) {
    FormFollow follow{read.rows, claimFormPlan(read.rows, grid), {}};
    for (const PaidRole& p : read.paid) {
        // The outer loop follows the order of `read.paid`, and the inner one stops as soon as a
        // refusal is set, so the first paid role left nowhere gives the text.
        for (std::size_t k = 0; k < follow.form.size() && follow.refusal.isEmpty(); ++k) {
            const ClaimFormRow& f = follow.form[k];
            if (f.code == p.code && f.role == p.role && follow.movesTo[k].isEmpty()) {
                follow.refusal = paidRoleRemovedText(p);
            }
        }
    }
    return follow;
}

// The claim form's rows follow the grid: refused (data::ValueRefused) where a paid role would be
// left nowhere, before anything is written; else each row going to another role goes there, its
// payments with it (data::doctorRoles::moveClaimFormRows), after the unpaid rows going nowhere
// are removed: all of them (`removeLeft`), else those standing in a role a row goes to. Answers
// the moves.
std::vector<data::doctorRoles::FormMove> followGrid(data::Db& db, const QString& id,
                                                    const FormFollow& follow, bool removeLeft) {
    // Must come before the removals below, so that a refused save has changed no row.
    if (!follow.refusal.isEmpty()) {
        throw data::ValueRefused(follow.refusal);
    }
    std::vector<data::doctorRoles::FormMove> moves;
    for (std::size_t k = 0; k < follow.form.size(); ++k) {
        const ClaimFormRow& f = follow.form[k];
        // A kept row has its own role as destination and so is not a move.
        if (!follow.movesTo[k].isEmpty() && follow.movesTo[k] != f.role) {
            moves.push_back({f.storedRole, f.code, f.role, follow.movesTo[k]});
        }
    }
    for (std::size_t k = 0; k < follow.form.size(); ++k) {
        const ClaimFormRow& f = follow.form[k];
        // All moves must be known before this test, which is why they are gathered in a loop of
        // their own. If D1 goes from P to S and D2's unpaid row in S goes nowhere, D2's row is
        // removed to free S.
        const bool inTheWay =
            std::any_of(moves.begin(), moves.end(), [&f](const auto& m) { return m.to == f.role; });
        if (follow.movesTo[k].isEmpty() && !f.paid && (removeLeft || inTheWay)) {
            data::removeClaimDoctorRow(db, id, f.storedRole);
        }
    }
    // Runs after the removals, so a moving row does not meet an unpaid row that is being dropped
    // from its new role.
    data::doctorRoles::moveClaimFormRows(db, id, moves);
    return moves;
}

// The computation's row of each doctor whose claim-form row went to another role goes with it,
// its order and case parts kept, where he has no row of the new role already.
void carryComputedRows(data::Db& db, const QString& id, std::vector<ComputedDoctor>& computed,
                       const std::vector<data::doctorRoles::FormMove>& moves) {
    for (const data::doctorRoles::FormMove& m : moves) {
        const auto ofDoctor = [&](const QString& role) {
            return std::find_if(computed.begin(), computed.end(), [&](const ComputedDoctor& c) {
                return c.doctor == m.code.trimmed() && c.role == role;
            });
        };
        // Skipped when the doctor has no computation row of the old role, or already has one of
        // the new role, which would otherwise give him two rows in it.
        const auto row = ofDoctor(m.from);
        if (row == computed.end() || ofDoctor(m.to) != computed.end()) {
            continue;
        }
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActualDoctor SET DocType = ? WHERE IDNum "
                                  "= ? AND TRIM(DoctorID) = ? AND TRIM(COALESCE(DocType, '')) = ?"),
                   {m.to, id, row->doctor, row->storedRole});
        // Updated only after the statement, whose WHERE needs the old role. The role matching that
        // follows relies on the new one.
        row->storedRole = m.to;
        row->role = m.to;
    }
}

}  // namespace

// The first of each kind has no number, giving P, P2, P3, P4, then S, C and A alike: 16 roles, or
// 12 without the cardiologists.
QStringList entryGridRoles(bool withCardiologists) {
    QStringList roles;
    for (const char* letter : {"P", "S", "C", "A"}) {
        if (!withCardiologists && QLatin1String(letter) == QLatin1String("C")) {
            continue;
        }
        for (int k = 1; k <= 4; ++k) {
            roles << (k == 1 ? QLatin1String(letter) : QLatin1String(letter) + QString::number(k));
        }
    }
    return roles;
}

void computationFollowsClaimForm(data::Db& db, const QString& idNum, const QStringList& roles,
                                 const QString& user,
                                 const std::vector<data::doctorRoles::FormMove>& moves) {
    const QString id = idNum.trimmed();
    std::vector<ComputedDoctor> computed = computedDoctors(db, id);
    // Both tests are needed: a claim can have computed doctors without a tbMedActual row, and
    // those still have to follow.
    if (computed.empty() &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE IDNum = ?"), {id})
                .toInt() == 0) {
        return;  // not computed: the computation opens with the claim form's doctors
    }
    // Done before the roles are matched. Otherwise a doctor's row of his old role could be deleted
    // as no longer held, and a new row would lose its order and case parts.
    carryComputedRows(db, id, computed, moves);
    const std::vector<ClaimFormDoctor> form = claimFormDoctors(db, id);
    // Rows without an order are passed over. With orders 1, 3 and null, the first inserted row
    // gets 4 and the next 5; with no order at all, inserted rows get null as well.
    std::optional<int> lastOrder;
    for (const ComputedDoctor& row : computed) {
        if (row.order && (!lastOrder || *row.order > *lastOrder)) {
            lastOrder = row.order;
        }
    }
    for (const QString& wanted : roles) {
        const QString role = wanted.trimmed().toUpper();
        // A claim-form row without a doctor code counts as not holding the role, so the
        // computation's rows of that role are removed below.
        const auto held = std::find_if(form.begin(), form.end(), [&](const ClaimFormDoctor& f) {
            return f.role == role && !f.code.isEmpty();
        });
        // Pointers into `computed` stay valid because the vector neither grows nor shrinks in this
        // loop: deleted rows are only flagged, and inserted ones are not added to it.
        std::vector<ComputedDoctor*> ofRole;
        for (ComputedDoctor& row : computed) {
            if (!row.removed && row.role == role) {
                ofRole.push_back(&row);
            }
        }
        if (held == form.end()) {
            for (ComputedDoctor* row : ofRole) {
                removeComputedDoctor(db, id, *row);
            }
            continue;
        }
        // The doctor's row of the role, else the role's row, else the doctor's row without one.
        ComputedDoctor* target = nullptr;
        // If S belongs to D1 and the computation has D2 and D1 in S, D1's row is chosen and D2's
        // is deleted. If it has only D2, that row is given to D1 and keeps its order.
        for (ComputedDoctor* row : ofRole) {
            if (target == nullptr && row->doctor == held->code) {
                target = row;
            }
        }
        if (target == nullptr && !ofRole.empty()) {
            target = ofRole.front();
        }
        // The test on `target` sits inside the loop, so the first matching row wins and nothing is
        // looked for when the role already has a row.
        for (ComputedDoctor& row : computed) {
            if (target == nullptr && !row.removed && row.role.isEmpty() &&
                row.doctor == held->code) {
                target = &row;
            }
        }
        for (ComputedDoctor* row : ofRole) {
            if (row != target) {
                removeComputedDoctor(db, id, *row);  // a role stands on one row
            }
        }
        if (target != nullptr) {
            followClaimFormRow(db, id, *target, *held);
            continue;
        }
        // Raised with each insert so that several new rows in one save get different orders.
        const std::optional<int> order =
            lastOrder ? std::optional<int>(*lastOrder + 1) : std::nullopt;
        lastOrder = order;
        // The whole insurer's fee goes to the first case and 0 to the second, as a new row has no
        // earlier split to keep.
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActualDoctor (IDNum, DoctorID, "
                                  "DocType, ActualPF, DavrelonPF, FirstCase, SecondCase, "
                                  "OrderNum, UserID) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                   {id, held->code, held->storedRole.trimmed(), held->actual.toVariant(),
                    held->insurer.toVariant(), held->insurer.toVariant(),
                    order ? QVariant(*order) : QVariant(), user});
    }
}

QString claimFormPaidRoleRefusal(data::Db& db, const QString& idNum,
                                 const std::vector<DoctorRowKey>& entered) {
    const PaidClaimForm read = readPaidClaimForm(db, idNum);
    // Uses the same plan as the save itself, so the answer given beforehand and the refusal thrown
    // later agree as long as the rows read are the same.
    return formFollow(read, enteredGrid(read.rows, entered)).refusal;
}

QString computationPaidRoleRefusal(data::Db& db, const QString& idNum,
                                   const std::vector<DoctorRowKey>& rows) {
    return formFollow(readPaidClaimForm(db, idNum), rows).refusal;
}

std::vector<data::doctorRoles::FormMove> claimFormFollowsEntry(
    data::Db& db, const QString& idNum, const std::vector<DoctorRowKey>& entered) {
    const QString id = idNum.trimmed();
    const PaidClaimForm read = readPaidClaimForm(db, id);
    // With false, unpaid rows going nowhere stay unless a move needs their role; they are left to
    // the caller's own writing of the slots.
    return followGrid(db, id, formFollow(read, enteredGrid(read.rows, entered)), false);
}

std::vector<data::doctorRoles::FormMove> claimFormFollowsComputation(
    data::Db& db, const QString& idNum, const std::vector<DoctorRowKey>& rows) {
    const QString id = idNum.trimmed();
    // With true, every unpaid row the grid gives no place is removed. The grid is taken whole,
    // without adding the claim form's other roles as claim entry does.
    return followGrid(db, id, formFollow(readPaidClaimForm(db, id), rows), true);
}

QString doctorTablesDifference(data::Db& db, const QString& idNum, const QStringList& roles) {
    const QString id = idNum.trimmed();
    const std::vector<ComputedDoctor> computed = computedDoctors(db, id);
    if (computed.empty()) {
        return {};
    }
    QMap<QString, QStringList> sides;  // by role order key: the role, the form's, the computation's
    const auto text = [](const QString& code, ui::Money actual, ui::Money insurer) {
        return QStringLiteral("%1 %2/%3").arg(code, actual.toString(), insurer.toString());
    };
    const auto side = [&sides](const QString& role) -> QStringList& {
        // Keyed by roleOrderKey because a QMap is walked in key order, which puts the lines in
        // role order. The first use of a role creates its three entries, so s[1] and s[2] can then
        // be indexed.
        QStringList& s = sides[data::doctorRoles::roleOrderKey(role)];
        if (s.isEmpty()) {
            s = QStringList{role, QString(), QString()};
        }
        return s;
    };
    const auto compared = [&roles](const QString& role) {
        return !role.isEmpty() && (roles.isEmpty() || roles.contains(role, Qt::CaseInsensitive));
    };
    for (const ClaimFormDoctor& f : claimFormDoctors(db, id)) {
        if (!f.code.isEmpty() && compared(f.role)) {
            QStringList& s = side(f.role);
            // Several rows of one role are joined, so a role with one doctor on the claim form and
            // the same doctor plus another in the computation comes out as different.
            s[1] += (s[1].isEmpty() ? QString() : QStringLiteral(" + ")) +
                    text(f.code, f.actual, f.insurer);
        }
    }
    for (const ComputedDoctor& c : computed) {
        if (!c.doctor.isEmpty() && compared(c.role)) {
            QStringList& s = side(c.role);
            s[2] += (s[2].isEmpty() ? QString() : QStringLiteral(" + ")) +
                    text(c.doctor, c.actual, c.insurer);
        }
    }
    QStringList lines;
    for (const QStringList& s : sides) {
        // The comparison is on the finished text, so a difference in doctor code, actual fee or
        // insurer's fee is enough to report the role.
        if (s[1] != s[2]) {
            lines << QStringLiteral("%1: claim form %2, computation %3")
                         .arg(s[0], s[1].isEmpty() ? QStringLiteral("none") : s[1],
                              s[2].isEmpty() ? QStringLiteral("none") : s[2]);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void refuseSplitDoctorTables(data::Db& db, const QString& idNum, const QStringList& roles) {
    const QString difference = doctorTablesDifference(db, idNum, roles);
    if (!difference.isEmpty()) {
        // The lines are joined with "; " to fit inside the brackets of a single message. The throw
        // must leave the caller before its commit for nothing to be saved.
        throw data::ValueRefused(
            QStringLiteral("Unable to save: the claim form and the computation would keep "
                           "different doctors or fees (%1). Nothing was saved; please tell the "
                           "system administrator.")
                .arg(QString(difference).replace(QLatin1Char('\n'), QStringLiteral("; "))));
    }
}

QStringList roleOrderRoles(const std::vector<data::doctorRoles::RoleChange>& rows) {
    // Has one entry for each row at the same index; a row whose final role equals its present one
    // adds nothing.
    const std::vector<QString> after = data::doctorRoles::rolesAfter(rows);
    QStringList roles;
    const auto add = [&roles](const QString& role) {
        const QString key = role.trimmed().toUpper();
        if (!key.isEmpty() && !roles.contains(key)) {
            roles << key;
        }
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].code.trimmed().isEmpty() ||
            after[i].trimmed().toUpper() == rows[i].role.trimmed().toUpper()) {
            continue;
        }
        // The role left behind is listed as well, since it may now be empty or have another
        // doctor. When D1 goes from P to S and D2 from S to P, the result is P and S, each once.
        add(rows[i].role);
        add(after[i]);
    }
    return roles;
}

void saveRoleOrder(data::Db& db, const data::doctorRoles::RoleUpdate& update) {
    const QString id = update.idNum.trimmed();
    const data::rowVersions::Opened opened{id, update.openedDoctors};
    data::Transaction tx(db);
    // Comes before anything is planned or written, so the plan is not built on doctors that
    // changed after the window opened.
    data::rowVersions::check(db, data::rowVersions::Table::Doctors, opened);
    // Planned while the tables still show the old roles; its moves are applied only after the
    // procedure calls below.
    const data::doctorRoles::FormPlan plan = data::doctorRoles::claimFormPlan(db, id, update.rows);
    if (!plan.refusal.isEmpty()) {
        throw data::ValueRefused(plan.refusal);
    }
    // Worked out for all rows before the first call and passed by index as the last argument, so
    // skipped rows must not shift the numbering.
    const std::vector<QString> current = data::doctorRoles::rolesAtTheirCall(update.rows);
    for (size_t i = 0; i < update.rows.size(); ++i) {
        const data::doctorRoles::RoleChange& row = update.rows[i];
        if (row.code.trimmed().isEmpty() || row.newRole.trimmed().isEmpty()) {
            continue;
        }
        // `orders` may be shorter than `rows`; a row beyond its end sends an empty order.
        db.call(QStringLiteral("Davrelon..Davre_UpdateDoctorType"),
                {update.idNum, row.code.trimmed(), row.newRole.trimmed(),
                 i < update.orders.size() ? update.orders[i].trimmed() : QString(), current[i]});
    }
    data::doctorRoles::moveClaimFormRows(db, id, plan.moves);
    // Needs both tables in their final state, so it follows the calls and the moves. If it throws,
    // the stamp, the announcement and the commit are not reached.
    refuseSplitDoctorTables(db, id, roleOrderRoles(update.rows));
    data::rowVersions::stamp(db, data::rowVersions::Table::Doctors, opened, update.user);
    data::Changes::announce(db, data::Change::Claim, id);
    tx.commit();
}

}  // namespace computation
