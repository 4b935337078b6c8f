/*
 * Works out how a list of role changes ends when its calls are made one after another, and carries
 * the outcome to the claim form. madeInOrder plays the calls through in memory and touches no
 * table; claimFormPlan matches its final roles with the stored form rows and returns the moves or
 * a refusal. moveClaimFormRows then writes those moves, and it checks nothing itself, so the
 * plan's refusal must be looked at first.
 */
#include "data/DoctorRoleOrder.h"

#include <QHash>
#include <QSet>

#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"

namespace data::doctorRoles {

namespace {

// The calls of an update made one by one: the role each row is named by at its call, and the
// role each row holds after the last call. A call moves its row to the new role; the doctor's
// row already in that role takes the role the moved row leaves.
struct RoleCalls {
    std::vector<QString> atCall;
    std::vector<QString> after;
};

// Plays the calls on a working list of roles. For one doctor with rows P to S and S to P, the
// first call puts row 0 in S and hands P to row 1; the second then finds row 1 already in P. So
// atCall is P, P and after is S, P.
RoleCalls madeInOrder(const std::vector<RoleChange>& rows) {
    std::vector<QString> now;
    for (const RoleChange& r : rows) {
        now.push_back(r.role.trimmed());
    }
    std::vector<QString> atCall = now;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString target = rows[i].newRole.trimmed();
        if (target.isEmpty()) {
            continue;
        }
        const QString left = now[i];
        atCall[i] = left;
        for (size_t j = 0; j < rows.size(); ++j) {
            // Roles are compared as trimmed but with their case kept, unlike the claim form's
            // comparison in capitals. Just rows of the same doctor trade; another doctor's row in
            // the target role is left alone here.
            if (j != i && rows[j].code.trimmed() == rows[i].code.trimmed() && now[j] == target) {
                now[j] = left;
            }
        }
        now[i] = target;
    }
    // Done after the loop because a later call may still trade the role of a row without a change.
    // With row 0 in S unchanged and row 1 of the same doctor going from P to S, row 0 ends in P.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].newRole.trimmed().isEmpty()) {
            atCall[i] = now[i];
        }
    }
    return {atCall, now};
}

// One row of the claim form as stored: its role as written (the key of its statements) and
// as compared (trimmed, in capitals), its doctor and the doctor's name.
struct FormRow {
    QString storedRole;
    QString role;
    QString code;
    QString name;
};

QString doctorOf(const FormRow& row) {
    return row.name.isEmpty() ? QStringLiteral("Doctor ") + row.code
                              : QStringLiteral("Doctor ") + row.code + QLatin1Char(' ') + row.name;
}

}  // namespace

FormPlan claimFormPlan(Db& db, const QString& idNum, const std::vector<RoleChange>& rows) {
    std::vector<FormRow> form;
    // The sort fixes the order of the rows, and with it which clash is found first and reported.
    const RecordSet rs = db.open(
        QStringLiteral("SELECT DocType, DocCode, DoctorName FROM Davrelon.tbMedDoctors WHERE "
                       "IDNum = ? ORDER BY DocType"),
        {idNum});
    for (const QVariantList& row : rs.rows()) {
        const QString stored = variantText(row.value(0));
        form.push_back({stored, stored.trimmed().toUpper(), variantText(row.value(1)).trimmed(),
                        variantText(row.value(2)).trimmed()});
    }
    const std::vector<QString> after = madeInOrder(rows).after;
    FormPlan plan;
    std::vector<QString> finalRole;
    for (const FormRow& f : form) {
        finalRole.push_back(f.role);
    }
    std::vector<bool> moved(form.size(), false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString code = rows[i].code.trimmed();
        const QString from = rows[i].role.trimmed().toUpper();
        const QString to = after[i].toUpper();
        // Both roles are in capitals here, so a change of case alone, such as p to P, is no move.
        if (code.isEmpty() || from.isEmpty() || to.isEmpty() || to == from) {
            continue;
        }
        for (size_t k = 0; k < form.size(); ++k) {
            // Matches on the role the form row had at the start, not on finalRole, so moves do not
            // chain: after P goes to S, the row that was in S is still found under S. The moved
            // flag keeps a form row from being taken twice.
            if (!moved[k] && form[k].role == from && form[k].code == code) {
                moved[k] = true;
                finalRole[k] = to;
                plan.moves.push_back({form[k].storedRole, code, from, to});
                break;
            }
        }
    }
    // Looks for clashes once every move is known. Two rows trading P and S pass, while a row
    // moving to a role that a staying row keeps is caught.
    QHash<QString, size_t> holder;
    for (size_t k = 0; k < form.size(); ++k) {
        const auto it = holder.constFind(finalRole[k]);
        if (it == holder.constEnd()) {
            holder.insert(finalRole[k], k);
            continue;
        }
        const FormRow& first = form[*it];
        const FormRow& second = form[k];
        // The doctor whose row moves is named first; when both move, the later row's doctor is.
        // The search stops at this clash, and plan.moves stays filled although the plan is
        // refused.
        plan.refusal = doctorOf(moved[k] ? second : first) + QStringLiteral(" and ") +
                       doctorOf(moved[k] ? first : second) +
                       QStringLiteral(" would both hold the role ") + finalRole[k] +
                       QStringLiteral(" on the claim form: give each doctor a role of its own.");
        break;
    }
    return plan;
}

void moveClaimFormRows(Db& db, const QString& idNum, const std::vector<FormMove>& moves) {
    // The marker comes from the move's place in the list, so both passes must go through moves in
    // the same order. For P and S trading: P becomes #1 and S becomes #2, then #1 becomes S and #2
    // becomes P.
    const auto parked = [](size_t k) { return QStringLiteral("#%1").arg(k + 1); };
    for (size_t k = 0; k < moves.size(); ++k) {
        const FormMove& m = moves[k];
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctors SET DocType = ? WHERE IDNum = ? "
                                  "AND DocType = ?"),
                   {parked(k), idNum, m.storedRole});
        // The register may write the role otherwise than the form does, so it is matched trimmed
        // and in capitals, and by doctor too. The form row above is found by its role exactly as
        // stored.
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedDoctorPayment SET DocType = ? WHERE "
                                  "IDNum = ? AND TRIM(DocCode) = ? AND "
                                  "UPPER(TRIM(COALESCE(DocType, ''))) = ?"),
                   {parked(k), idNum, m.code, m.from});
    }
    // Starts when every row has left its old role. The marker alone now tells the rows of one move
    // within the admission, so the same three values serve both tables.
    for (size_t k = 0; k < moves.size(); ++k) {
        for (const QString& table :
             {QStringLiteral("UPDATE Davrelon.tbMedDoctors SET DocType = ? WHERE IDNum = ? AND "
                             "DocType = ?"),
              QStringLiteral("UPDATE Davrelon.tbMedDoctorPayment SET DocType = ? WHERE IDNum = ? "
                             "AND DocType = ?")}) {
            db.execute(table, {moves[k].to, idNum, parked(k)});
        }
    }
}

std::vector<QString> rolesAtTheirCall(const std::vector<RoleChange>& rows) {
    return madeInOrder(rows).atCall;
}

std::vector<QString> rolesAfter(const std::vector<RoleChange>& rows) {
    return madeInOrder(rows).after;
}

int roleHeldTwice(const std::vector<RoleChange>& rows) {
    QSet<QString> held;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The role a row would hold by its own entry, with trades left out. Doctor 7 with a row P
        // to S and an unchanged row S has S twice, and the answer is index 1.
        const QString role = rows[i].newRole.trimmed().isEmpty() ? rows[i].role.trimmed()
                                                                 : rows[i].newRole.trimmed();
        if (rows[i].code.trimmed().isEmpty() || role.isEmpty()) {
            continue;
        }
        // The line break keeps the two texts apart, so code 1 with role 2P is not taken for code
        // 12 with role P.
        const QString key = rows[i].code.trimmed() + QLatin1Char('\n') + role;
        if (held.contains(key)) {
            return static_cast<int>(i);
        }
        held.insert(key);
    }
    return -1;
}

QString claimFormRoleRefusal(Db& db, const QString& idNum, const std::vector<RoleChange>& rows) {
    return claimFormPlan(db, idNum.trimmed(), rows).refusal;
}

}  // namespace data::doctorRoles
