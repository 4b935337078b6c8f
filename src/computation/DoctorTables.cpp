#include "computation/DoctorTables.h"

#include <QMap>
#include <algorithm>
#include <optional>

#include "computation/DoctorFeeGrid.h"
#include "data/Changes.h"
#include "data/ClaimDoctorRows.h"
#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/DoctorRoleShares.h"
#include "data/FieldChecks.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "ui/values/Formats.h"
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

// Where each claim-form row goes as the computation's grid (`rows`) has its doctors and roles:
// its own role where the grid keeps its doctor in it, another role its doctor newly holds (his
// rows of roles he left going to the roles he took, in the order of the roles), or nowhere ("").
std::vector<QString> claimFormPlan(const std::vector<ClaimFormDoctor>& form,
                                   const std::vector<DoctorRowKey>& rows) {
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
    // A move into a role whose row stays (kept, or paid and moving nowhere) does not happen.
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
    for (std::size_t k = 0; k < form.size(); ++k) {
        if (kept[k]) {
            movesTo[k] = form[k].role;
        }
    }
    return movesTo;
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

std::vector<PaidRole> paidRoles(data::Db& db, const QString& idNum) {
    const QString id = idNum.trimmed();
    const QString paid = data::doctorMoney::paidSql("MD");
    const data::RecordSet rs =
        db.open(QStringLiteral(
                    "SELECT MD.DocCode, MD.DocType, COALESCE(MD.DoctorName, ''), "
                    "DF.LastName, DF.FirstName, DF.MiddleName, COALESCE(MD.ORNumber, ''), "
                    "COALESCE(MD.Payment, 0), %1 AS Paid FROM Davrelon.tbMedDoctors MD LEFT "
                    "JOIN Build_File.tbcoDoctor DF ON DF.DoctorID = MD.DocCode WHERE MD.IDNum = ? "
                    "AND COALESCE(MD.DocCode, '') <> ''")
                    .arg(paid),
                {id});
    // The register's receipts of the claim: a doctor's, for a role or for none.
    const data::RecordSet register_ = db.open(
        QStringLiteral("SELECT DocCode, COALESCE(DocType, ''), ORNumber, Amount FROM "
                       "Davrelon.tbMedDoctorPayment WHERE IDNum = ? AND COALESCE(Amount, 0) <> 0 "
                       "ORDER BY ORNumber"),
        {id});
    std::vector<PaidRole> roles;
    for (const QVariantList& r : rs.rows()) {
        PaidRole role;
        role.code = data::variantText(r.value(0)).trimmed();
        role.role = doctorTableRole(r.value(1));
        role.name = data::variantText(r.value(2)).trimmed();
        if (role.name.isEmpty() && !r.value(3).isNull()) {
            role.name =
                data::claimDoctorName(data::variantText(r.value(3)), data::variantText(r.value(4)),
                                      data::variantText(r.value(5)));
        }
        if (role.name.isEmpty()) {
            role.name = role.code;
        }
        role.paid = ui::Money::fromVariant(r.value(8));
        const QString rowReceipt = data::variantText(r.value(6)).trimmed();
        if (!rowReceipt.isEmpty()) {
            role.receipts << rowReceipt;
        }
        // The register's receipts naming the role, then, where they leave some of what is paid
        // of it, those naming none (their payments spread over the doctor's roles).
        bool namedInRegister = false;
        ui::Money named;
        QStringList unnamed;
        for (const QVariantList& p : register_.rows()) {
            if (data::variantText(p.value(0)).trimmed() != role.code) {
                continue;
            }
            const QString paidRole = doctorTableRole(p.value(1));
            const QString receipt = data::variantText(p.value(2)).trimmed();
            if (paidRole == role.role) {
                namedInRegister = true;
                named += ui::Money::fromVariant(p.value(3));
                if (!receipt.isEmpty() && !role.receipts.contains(receipt)) {
                    role.receipts << receipt;
                }
            } else if (paidRole.isEmpty() && !receipt.isEmpty() && !unnamed.contains(receipt)) {
                unnamed << receipt;
            }
        }
        if (named < role.paid) {
            for (const QString& receipt : unnamed) {
                if (!role.receipts.contains(receipt)) {
                    role.receipts << receipt;
                }
            }
        }
        if (role.paid != ui::Money(0) || !rowReceipt.isEmpty() ||
            ui::Money::fromVariant(r.value(7)) != ui::Money(0) || namedInRegister) {
            roles.push_back(role);
        }
    }
    std::sort(roles.begin(), roles.end(), [](const PaidRole& a, const PaidRole& b) {
        return data::doctorRoles::roleOrderKey(a.role) < data::doctorRoles::roleOrderKey(b.role);
    });
    return roles;
}

QString paidRoleRemovedText(const PaidRole& role) {
    const QString receipts = role.receipts.isEmpty()
                                 ? QStringLiteral("without a receipt number")
                                 : (role.receipts.size() == 1 ? QStringLiteral("under receipt ")
                                                              : QStringLiteral("under receipts ")) +
                                       role.receipts.join(QStringLiteral(", "));
    return QStringLiteral(
               "Unable to save: the %1 role of Dr. %2 (%3) is paid %4 %5. A role with "
               "payments cannot be removed or given to another doctor; keep him in "
               "it, or cancel its payments first.")
        .arg(role.role.isEmpty() ? QStringLiteral("(no role)")
                                 : data::doctorRoles::roleTitle(role.role),
             role.name, role.code, ui::Format(role.paid, ui::AmountDisplayFormat), receipts);
}

QString claimFormPaidRoleRefusal(data::Db& db, const QString& idNum,
                                 const std::vector<DoctorRowKey>& entered) {
    for (const PaidRole& paid : paidRoles(db, idNum)) {
        for (const DoctorRowKey& slot : entered) {
            if (slot.role.trimmed().toUpper() == paid.role && slot.doctor.trimmed() != paid.code) {
                return paidRoleRemovedText(paid);
            }
        }
    }
    return {};
}

QString computationPaidRoleRefusal(data::Db& db, const QString& idNum,
                                   const std::vector<DoctorRowKey>& rows) {
    const std::vector<PaidRole> paid = paidRoles(db, idNum);
    if (paid.empty()) {
        return {};
    }
    const std::vector<ClaimFormDoctor> form = claimFormDoctors(db, idNum.trimmed());
    const std::vector<QString> movesTo = claimFormPlan(form, rows);
    for (const PaidRole& p : paid) {
        for (std::size_t k = 0; k < form.size(); ++k) {
            if (form[k].code == p.code && form[k].role == p.role && movesTo[k].isEmpty()) {
                return paidRoleRemovedText(p);
            }
        }
    }
    return {};
}

std::vector<data::doctorRoles::FormMove> claimFormFollowsComputation(
    data::Db& db, const QString& idNum, const std::vector<DoctorRowKey>& rows) {
    const QString id = idNum.trimmed();
    if (const QString refusal = computationPaidRoleRefusal(db, id, rows); !refusal.isEmpty()) {
        throw data::ValueRefused(refusal);
    }
    const std::vector<ClaimFormDoctor> form = claimFormDoctors(db, id);
    const std::vector<QString> movesTo = claimFormPlan(form, rows);
    std::vector<data::doctorRoles::FormMove> moves;
    for (std::size_t k = 0; k < form.size(); ++k) {
        if (!movesTo[k].isEmpty() && movesTo[k] != form[k].role) {
            moves.push_back({form[k].storedRole, form[k].code, form[k].role, movesTo[k]});
        } else if (movesTo[k].isEmpty() && !form[k].paid) {
            data::removeClaimDoctorRow(db, id, form[k].storedRole);
        }
    }
    data::doctorRoles::moveClaimFormRows(db, id, moves);
    return moves;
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
        throw data::ValueRefused(
            QStringLiteral("Unable to save: the claim form and the computation would keep "
                           "different doctors or fees (%1). Nothing was saved; please tell the "
                           "system administrator.")
                .arg(QString(difference).replace(QLatin1Char('\n'), QStringLiteral("; "))));
    }
}

QStringList roleOrderRoles(const std::vector<data::doctorRoles::RoleChange>& rows) {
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
        add(rows[i].role);
        add(after[i]);
    }
    return roles;
}

void saveRoleOrder(data::Db& db, const data::doctorRoles::RoleUpdate& update) {
    const QString id = update.idNum.trimmed();
    const data::rowVersions::Opened opened{id, update.openedDoctors};
    data::Transaction tx(db);
    data::rowVersions::check(db, data::rowVersions::Table::Doctors, opened);
    const data::doctorRoles::FormPlan plan = data::doctorRoles::claimFormPlan(db, id, update.rows);
    if (!plan.refusal.isEmpty()) {
        throw data::ValueRefused(plan.refusal);
    }
    const std::vector<QString> current = data::doctorRoles::rolesAtTheirCall(update.rows);
    for (size_t i = 0; i < update.rows.size(); ++i) {
        const data::doctorRoles::RoleChange& row = update.rows[i];
        if (row.code.trimmed().isEmpty() || row.newRole.trimmed().isEmpty()) {
            continue;
        }
        db.call(QStringLiteral("Davrelon..Davre_UpdateDoctorType"),
                {update.idNum, row.code.trimmed(), row.newRole.trimmed(),
                 i < update.orders.size() ? update.orders[i].trimmed() : QString(), current[i]});
    }
    data::doctorRoles::moveClaimFormRows(db, id, plan.moves);
    refuseSplitDoctorTables(db, id, roleOrderRoles(update.rows));
    data::rowVersions::stamp(db, data::rowVersions::Table::Doctors, opened, update.user);
    data::Changes::announce(db, data::Change::Claim, id);
    tx.commit();
}

}  // namespace computation
