#include "computation/DoctorTables.h"

#include <algorithm>
#include <optional>

#include "computation/DoctorFeeGrid.h"
#include "data/ClaimDoctorRows.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "ui/values/Money.h"

namespace computation {

namespace {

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
    bool paid = false;
};

std::vector<ClaimFormDoctor> claimFormDoctors(data::Db& db, const QString& id) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT DocType, DocCode, ActualPF, DavrelonPF, CASE WHEN "
                       "COALESCE(Payment, 0) <> 0 OR COALESCE(ORNumber, '') <> '' THEN 1 ELSE 0 "
                       "END AS Paid FROM Davrelon.tbMedDoctors WHERE IDNum = ? ORDER BY DocType"),
        {id});
    std::vector<ClaimFormDoctor> rows;
    for (const QVariantList& r : rs.rows()) {
        rows.push_back({data::variantText(r.value(0)), doctorTableRole(r.value(0)),
                        data::variantText(r.value(1)).trimmed(), ui::Money::fromVariant(r.value(2)),
                        ui::Money::fromVariant(r.value(3)), r.value(4).toInt() != 0});
    }
    return rows;
}

// A row of the computation's doctors as the follow reads and rewrites it.
struct ComputedDoctor {
    QString doctor;      // trimmed
    QString storedRole;  // trimmed as written
    QString role;        // trimmed, in capitals
    ui::Money actual;
    ui::Money insurer;
    QVariant firstCase;  // as stored: null parts read as the whole fee the first case's
    QVariant secondCase;
    std::optional<int> order;
    bool removed = false;
};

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

void removeComputedDoctor(data::Db& db, const QString& id, ComputedDoctor& row) {
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedActualDoctor WHERE IDNum = ? AND "
                              "TRIM(DoctorID) = ? AND TRIM(COALESCE(DocType, '')) = ?"),
               {id, row.doctor, row.storedRole});
    row.removed = true;
}

// The computation's row `row` takes the claim form's doctor and fees of its role.
void followClaimFormRow(data::Db& db, const QString& id, ComputedDoctor& row,
                        const ClaimFormDoctor& form) {
    const bool feeChanged = row.insurer != form.insurer;
    QVariant first = row.firstCase;
    QVariant second = row.secondCase;
    if (feeChanged) {
        const CaseParts parts =
            casePartsOfTypedFee(form.insurer.toString(), ui::Money::fromVariant(second).toString());
        first = ui::Money::fromVariant(parts.firstCase).toVariant();
        second = ui::Money::fromVariant(parts.secondCase).toVariant();
    }
    const QString role = form.storedRole.trimmed();
    if (!feeChanged && row.doctor == form.code && row.storedRole == role &&
        row.actual == form.actual) {
        return;
    }
    QVariantList values{
        form.code, role,       form.actual.toVariant(), form.insurer.toVariant(), first, second,
        id,        row.doctor, row.storedRole};
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActualDoctor SET DoctorID = ?, DocType = ?, "
                              "ActualPF = ?, DavrelonPF = ?, FirstCase = ?, SecondCase = ? "
                              "WHERE IDNum = ? AND TRIM(DoctorID) = ? AND "
                              "TRIM(COALESCE(DocType, '')) = ?"),
               values);
    row.doctor = form.code;
    row.storedRole = role;
    row.role = form.role;
}

}  // namespace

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
                                 const QString& user) {
    const QString id = idNum.trimmed();
    std::vector<ComputedDoctor> computed = computedDoctors(db, id);
    if (computed.empty() &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE IDNum = ?"), {id})
                .toInt() == 0) {
        return;  // not computed: the computation opens with the claim form's doctors
    }
    const std::vector<ClaimFormDoctor> form = claimFormDoctors(db, id);
    std::optional<int> lastOrder;
    for (const ComputedDoctor& row : computed) {
        if (row.order && (!lastOrder || *row.order > *lastOrder)) {
            lastOrder = row.order;
        }
    }
    for (const QString& wanted : roles) {
        const QString role = wanted.trimmed().toUpper();
        const auto held = std::find_if(form.begin(), form.end(), [&](const ClaimFormDoctor& f) {
            return f.role == role && !f.code.isEmpty();
        });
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
        for (ComputedDoctor* row : ofRole) {
            if (target == nullptr && row->doctor == held->code) {
                target = row;
            }
        }
        if (target == nullptr && !ofRole.empty()) {
            target = ofRole.front();
        }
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
        const std::optional<int> order =
            lastOrder ? std::optional<int>(*lastOrder + 1) : std::nullopt;
        lastOrder = order;
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActualDoctor (IDNum, DoctorID, "
                                  "DocType, ActualPF, DavrelonPF, FirstCase, SecondCase, "
                                  "OrderNum, UserID) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                   {id, held->code, held->storedRole.trimmed(), held->actual.toVariant(),
                    held->insurer.toVariant(), held->insurer.toVariant(),
                    order ? QVariant(*order) : QVariant(), user});
    }
}

std::vector<data::doctorRoles::FormMove> claimFormFollowsComputation(
    data::Db& db, const QString& idNum, const std::vector<DoctorRowKey>& rows) {
    const QString id = idNum.trimmed();
    const std::vector<ClaimFormDoctor> form = claimFormDoctors(db, id);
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
    const auto formRowOf = [&form](const QString& role) -> int {
        for (std::size_t k = 0; k < form.size(); ++k) {
            if (form[k].role == role) {
                return static_cast<int>(k);
            }
        }
        return -1;
    };
    std::vector<bool> kept;
    for (const ClaimFormDoctor& f : form) {
        kept.push_back(inGrid(f.code, f.role));
    }
    // Each doctor's rows of roles he left go to the roles he took, in the order of the roles.
    std::vector<QString> movesTo(form.size());
    QStringList doctors;
    for (const DoctorRowKey& g : grid) {
        if (!doctors.contains(g.doctor)) {
            doctors << g.doctor;
        }
    }
    for (const QString& doctor : doctors) {
        std::vector<std::size_t> leaving;
        for (std::size_t k = 0; k < form.size(); ++k) {
            if (form[k].code == doctor && !kept[k]) {
                leaving.push_back(k);
            }
        }
        QStringList taking;
        for (const DoctorRowKey& g : grid) {
            const int at = formRowOf(g.role);
            if (g.doctor == doctor &&
                (at < 0 || form[static_cast<std::size_t>(at)].code != doctor)) {
                taking << g.role;
            }
        }
        taking.sort();
        for (std::size_t i = 0; i < leaving.size() && i < static_cast<std::size_t>(taking.size());
             ++i) {
            movesTo[leaving[i]] = taking[static_cast<qsizetype>(i)];
        }
    }
    // A move into a role whose row stays (paid, moving nowhere) does not happen.
    for (bool settled = false; !settled;) {
        settled = true;
        for (std::size_t k = 0; k < form.size(); ++k) {
            const int at = movesTo[k].isEmpty() ? -1 : formRowOf(movesTo[k]);
            if (at >= 0 && static_cast<std::size_t>(at) != k) {
                const auto other = static_cast<std::size_t>(at);
                if (movesTo[other].isEmpty() && (kept[other] || form[other].paid)) {
                    movesTo[k].clear();
                    settled = false;
                }
            }
        }
    }
    std::vector<data::doctorRoles::FormMove> moves;
    for (std::size_t k = 0; k < form.size(); ++k) {
        if (!movesTo[k].isEmpty()) {
            moves.push_back({form[k].storedRole, form[k].code, form[k].role, movesTo[k]});
        } else if (!kept[k] && !form[k].paid) {
            data::removeClaimDoctorRow(db, id, form[k].storedRole);
        }
    }
    data::doctorRoles::moveClaimFormRows(db, id, moves);
    return moves;
}

}  // namespace computation
