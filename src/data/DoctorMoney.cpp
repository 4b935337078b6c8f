#include "data/DoctorMoney.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "data/BillCodes.h"
#include "data/BillShares.h"
#include "data/Db.h"
#include "data/DoctorRoleShares.h"
#include "data/RecordSet.h"
#include "ui/values/ConversionError.h"

namespace data::doctorMoney {

namespace {

using doctorRoles::roleOrderKeySql;

// A doctor row's amount as read; one that is no number is refused naming the claim and column.
ui::Money storedAmount(const RecordSet& rs, int row, int column, const char* name) {
    const QVariant v = rs.at(row, column);
    try {
        return ui::Money::fromVariant(v);
    } catch (const ui::ConversionError&) {
        throw StoredAmountRefused(rs.at(row, 0).toString().trimmed(), QLatin1String(name),
                                  v.toString());
    }
}

// The amounts of the bill kept by doctor (the code as the item), per claim and code.
using ByClaimAndCode = std::map<QString, QHash<QString, double>>;

ByClaimAndCode sumByClaimAndCode(const RecordSet& rs) {
    ByClaimAndCode sums;
    for (int r = 0; r < rs.recordCount(); ++r) {
        sums[rs.at(r, 0).toString().trimmed()][rs.at(r, 1).toString().trimmed()] +=
            rs.at(r, 2).toDouble();
    }
    return sums;
}

// The doctors' lines of the claims the condition on the doctor rows D keeps, with what is paid
// of each, by claim and role.
std::vector<Line> readLines(Db& db, const QString& condition, const QVariantList& values) {
    const RecordSet rs =
        db.open(QStringLiteral("SELECT D.IDNum, D.DocCode, D.DocType, D.DoctorName, "
                               "COALESCE(D.ActualPF, 0) AS ActualPF, COALESCE(D.DavrelonPF, 0) "
                               "AS DavrelonPF, COALESCE(D.PatientPF, 0) AS PatientPF, %1 AS Paid "
                               "FROM Davrelon.tbMedDoctors D WHERE %2")
                    .arg(paidSql("D"), condition),
                values);
    std::vector<Line> lines;
    lines.reserve(static_cast<size_t>(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        Line l;
        l.idNum = rs.at(r, 0).toString().trimmed();
        l.code = rs.at(r, 1).toString().trimmed();
        l.role = rs.at(r, 2).toString().trimmed().toUpper();
        l.name = rs.at(r, 3).toString().trimmed();
        l.actual = storedAmount(rs, r, 4, "ActualPF");
        l.insurer = storedAmount(rs, r, 5, "DavrelonPF");
        l.patient = storedAmount(rs, r, 6, "PatientPF");
        l.paid = storedAmount(rs, r, 7, "Payment");
        lines.push_back(std::move(l));
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.idNum != b.idNum
                   ? a.idNum < b.idNum
                   : doctorRoles::roleOrderKey(a.role) < doctorRoles::roleOrderKey(b.role);
    });
    return lines;
}

// The HMO parts and the discounts of one claim's lines.
void spreadBillShares(std::vector<Line>& lines, const QHash<QString, double>& hmoOfDoctor,
                      const QHash<QString, double>& discountOfDoctor) {
    const QHash<QString, RoleShares> shares = sharesOfRoles(lines, hmoOfDoctor, discountOfDoctor);
    for (Line& l : lines) {
        const RoleShares r = shares.value(l.role);
        l.discount = r.discount;
        l.hmo = r.hmo;
    }
}

// An amount spread over roles in proportion to what each leaves.
std::vector<ui::Money> spreadOver(ui::Money amount, const std::vector<ui::Money>& left) {
    std::vector<double> weights;
    for (const ui::Money l : left) {
        weights.push_back(l.toDouble());
    }
    std::vector<ui::Money> parts;
    for (const double part : spreadShare(amount.toDouble(), weights)) {
        parts.push_back(ui::Money(part));
    }
    return parts;
}

// The lines of the claims with their HMO parts and discounts: the doctor rows the condition
// keeps, the bill's shares of the claims the SELECT `claims` gives.
void addBillShares(Db& db, std::vector<Line>& lines, const QString& claims,
                   const QVariantList& values) {
    if (lines.empty()) {
        return;
    }
    using billCodes::Kind;
    QVariantList hmoValues;
    const QString fees = billCodes::ofKindsSql("RevenueID", {Kind::DoctorFee}, hmoValues);
    const ByClaimAndCode hmo = sumByClaimAndCode(
        db.open(QStringLiteral("SELECT IDNum, ItemID, COALESCE(HMO, 0) FROM "
                               "Billing.tbBillHMOChargesDetailed WHERE %2 AND IDNum IN (%1)")
                    .arg(claims, fees),
                hmoValues + values));
    QVariantList discountValues;
    const QString discounts =
        billCodes::ofKindsSql("RevenueID", {Kind::DoctorDiscount}, discountValues);
    const ByClaimAndCode discount = sumByClaimAndCode(
        db.open(QStringLiteral("SELECT IDNum, ItemID, COALESCE(Amount, 0) FROM "
                               "Billing.tbBillDailyBill WHERE %2 AND IDNum IN (%1) "
                               "UNION ALL SELECT IDNum, ItemID, COALESCE(Amount, 0) FROM "
                               "Billing.tbBillOPDailyOut WHERE %2 AND IDNum IN (%1)")
                    .arg(claims, discounts),
                discountValues + values + discountValues + values));
    const QHash<QString, double> none;
    for (auto first = lines.begin(); first != lines.end();) {
        const auto last = std::find_if(first, lines.end(),
                                       [&](const Line& l) { return l.idNum != first->idNum; });
        std::vector<Line> claimLines(first, last);
        const auto h = hmo.find(first->idNum);
        const auto d = discount.find(first->idNum);
        spreadBillShares(claimLines, h == hmo.end() ? none : h->second,
                         d == discount.end() ? none : d->second);
        std::move(claimLines.begin(), claimLines.end(), first);
        first = last;
    }
}

std::vector<Line> readWithShares(Db& db, const QString& rowCondition, const QString& claims,
                                 const QVariantList& values) {
    std::vector<Line> lines = readLines(db, rowCondition, values);
    addBillShares(db, lines, claims, values);
    return lines;
}

// Of one claim's lines, each doctor's roles within what his fee lines bill now; the roles
// lowered, in the lines' order.
std::vector<BilledFeeChange> keepWithinBill(Db& db, const QString& idNum,
                                            std::vector<Line>& lines) {
    std::vector<BilledFeeChange> lowered;
    if (lines.empty()) {
        return lowered;
    }
    const QHash<QString, DoctorFeeLines> feeLines = readDoctorFeeLines(db, idNum);
    std::map<QString, std::vector<std::size_t>> linesOfDoctor;  // in role order
    for (std::size_t i = 0; i < lines.size(); ++i) {
        linesOfDoctor[lines[i].code].push_back(i);
    }
    std::vector<std::optional<BilledFeeChange>> changeOf(lines.size());
    for (const auto& [doctor, indexes] : linesOfDoctor) {
        const auto billed = feeLines.constFind(doctor);
        if (billed == feeLines.constEnd()) {
            continue;
        }
        std::vector<BilledRoleFee> roles;
        for (const std::size_t i : indexes) {
            roles.push_back({lines[i].actual, lines[i].insurer});
        }
        const std::vector<BilledRoleFee> now = roleFeesWithinBill(roles, billed->amounts);
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            if (now[k].actual == roles[k].actual && now[k].insurer == roles[k].insurer) {
                continue;
            }
            Line& l = lines[indexes[k]];
            l.actual = now[k].actual;
            l.insurer = now[k].insurer;
            l.patient = std::max(ui::Money(), l.actual - l.insurer);
            changeOf[indexes[k]] =
                billedFeeChange(doctor, l.name, l.role, roles[k], now[k], *billed);
        }
    }
    for (const std::optional<BilledFeeChange>& c : changeOf) {
        if (c) {
            lowered.push_back(*c);
        }
    }
    return lowered;
}

}  // namespace

StoredAmountRefused::StoredAmountRefused(const QString& idNum, const QString& column,
                                         const QString& value)
    : DbError(QStringLiteral("Claim %1: the doctors' amount %2 '%3' is not a number.")
                  .arg(idNum, column, value)),
      idNum_(idNum),
      column_(column),
      value_(value) {}

std::vector<Line> linesOf(Db& db, const QString& idNum) {
    return readWithShares(db, QStringLiteral("D.IDNum = ?"), QStringLiteral("?"),
                          {idNum.trimmed()});
}

LinesWithinBill linesWithinBill(Db& db, const QString& idNum) {
    const QString id = idNum.trimmed();
    LinesWithinBill within;
    within.lines = readLines(db, QStringLiteral("D.IDNum = ?"), {id});
    within.lowered = keepWithinBill(db, id, within.lines);
    addBillShares(db, within.lines, QStringLiteral("?"), {id});
    return within;
}

std::vector<Line> linesOfClaims(Db& db, const QString& claims, const QVariantList& values) {
    return readWithShares(db, QStringLiteral("D.IDNum IN (%1)").arg(claims), claims, values);
}

ui::Money Line::coPay() const {
    return billShares::dueOf(actual, insurer, {discount, ui::Money()});
}

ui::Money Line::due() const {
    return billShares::dueOf(actual, insurer, {discount, hmo});
}

QHash<QString, RoleShares> sharesOfRoles(const std::vector<Line>& lines,
                                         const QHash<QString, double>& hmoOfDoctor,
                                         const QHash<QString, double>& discountOfDoctor) {
    QHash<QString, RoleShares> parts;
    QStringList doctors;
    for (const Line& l : lines) {
        parts.insert(l.role, RoleShares());
        if (!doctors.contains(l.code) &&
            (hmoOfDoctor.contains(l.code) || discountOfDoctor.contains(l.code))) {
            doctors << l.code;
        }
    }
    for (const QString& code : std::as_const(doctors)) {
        // The doctor's roles in role order, each with what it leaves after the insurer.
        std::vector<const Line*> roles;
        for (const Line& l : lines) {
            if (l.code == code) {
                roles.push_back(&l);
            }
        }
        std::stable_sort(roles.begin(), roles.end(), [](const Line* a, const Line* b) {
            return doctorRoles::roleOrderKey(a->role) < doctorRoles::roleOrderKey(b->role);
        });
        std::vector<ui::Money> left;
        ui::Money leftInAll;
        for (const Line* l : roles) {
            left.push_back(std::max(ui::Money(), l->actual - l->insurer));
            leftInAll += left.back();
        }
        const billShares::Taken taken =
            billShares::takenOf(leftInAll, ui::Money(std::abs(discountOfDoctor.value(code))),
                                ui::Money(hmoOfDoctor.value(code)));
        const std::vector<ui::Money> discount = spreadOver(taken.discount, left);
        for (size_t i = 0; i < roles.size(); ++i) {
            left[i] = std::max(ui::Money(), left[i] - discount[i]);
        }
        const std::vector<ui::Money> hmo = spreadOver(taken.hmo, left);
        for (size_t i = 0; i < roles.size(); ++i) {
            RoleShares& r = parts[roles[i]->role];
            r.discount += discount[i];
            r.hmo += hmo[i];
        }
    }
    return parts;
}

namespace {

// Which of a doctor's payments a figure counts (alias the payments' alias): all of them, those
// made before a day, those under one receipt, those whose receipt number is at most or below
// one (the receipts in their numbers' order).
enum class Payments { All, BeforeDay, UnderReceipt, ReceiptsUpTo, ReceiptsBefore };

QString paymentsSql(Payments payments, const QString& alias) {
    switch (payments) {
        case Payments::All:
            return {};
        case Payments::BeforeDay:
            return QStringLiteral(" AND %1.DatePaid < ?").arg(alias);
        case Payments::UnderReceipt:
            return QStringLiteral(" AND %1.ORNumber = ?").arg(alias);
        case Payments::ReceiptsUpTo:
            return QStringLiteral(" AND COALESCE(%1.ORNumber, '') <= ?").arg(alias);
        case Payments::ReceiptsBefore:
            return QStringLiteral(" AND COALESCE(%1.ORNumber, '') < ?").arg(alias);
    }
    return {};
}

// The register's payment (alias) is of a role its doctor holds on the claim.
QString heldRoleSql(const QString& payment) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM Davrelon.tbMedDoctors HR WHERE HR.IDNum = %1.IDNum AND "
               "HR.DocCode = %1.DocCode AND HR.DocType = %1.DocType)")
        .arg(payment);
}

QString centsSql(const QString& column) {
    return QStringLiteral("ROUND(COALESCE(%1, 0) * 100)").arg(column);
}

// The fee recorded with a payment that names no role the doctor holds tells the doctor row's
// role: it is that row's fee, the payment is not above it, and no other role of the doctor has
// that fee.
QString feeTellsRoleSql(const QString& payment, const QString& row) {
    return QStringLiteral(
               "COALESCE(%1.DavrelonPF, 0) > 0 AND %3 = %4 AND COALESCE(%1.Amount, 0) <= "
               "%1.DavrelonPF AND NOT EXISTS (SELECT 1 FROM Davrelon.tbMedDoctors FU WHERE "
               "FU.IDNum = %2.IDNum AND FU.DocCode = %2.DocCode AND FU.DocType <> %2.DocType AND "
               "%5 = %4)")
        .arg(payment, row, centsSql(payment + QStringLiteral(".DavrelonPF")),
             centsSql(row + QStringLiteral(".DavrelonPF")),
             centsSql(QStringLiteral("FU.DavrelonPF")));
}

// What the register pays the doctor row (alias) by name: the payments recorded for its role, and
// those recorded without a role the doctor holds whose fee tells this role.
QString namedSql(const QString& row, Payments payments) {
    return QStringLiteral(
               "COALESCE((SELECT SUM(DZ.Amount) FROM Davrelon.tbMedDoctorPayment DZ WHERE "
               "DZ.IDNum = %1.IDNum AND DZ.DocCode = %1.DocCode%2 AND (DZ.DocType = %1.DocType "
               "OR (NOT %3 AND %4))), 0)")
        .arg(row, paymentsSql(payments, QStringLiteral("DZ")), heldRoleSql(QStringLiteral("DZ")),
             feeTellsRoleSql(QStringLiteral("DZ"), row));
}

// What of the payments without a role the doctor holds and whose fee tells none (the pool, of
// the payments `pool` takes) falls on the doctor row (alias): the doctor's roles in role order
// each take up to what is left of its fee after what names it (of the payments `named` takes),
// the last role the rest.
QString spreadSql(const QString& row, Payments named, Payments pool) {
    const QString rowKey = roleOrderKeySql(row + QStringLiteral(".DocType"));
    return QStringLiteral(
               "(SELECT CASE WHEN W.Later = 0 THEN (CASE WHEN W.Pool > W.Before THEN W.Pool - "
               "W.Before WHEN W.Pool < 0 THEN W.Pool ELSE 0 END) WHEN W.Pool <= W.Before THEN 0 "
               "WHEN W.Pool - W.Before < W.Room THEN W.Pool - W.Before ELSE W.Room END FROM "
               "(SELECT COALESCE((SELECT SUM(UZ.Amount) FROM Davrelon.tbMedDoctorPayment UZ "
               "WHERE UZ.IDNum = %1.IDNum AND UZ.DocCode = %1.DocCode%2 AND NOT %3 AND NOT "
               "EXISTS (SELECT 1 FROM Davrelon.tbMedDoctors ME WHERE ME.IDNum = UZ.IDNum AND "
               "ME.DocCode = UZ.DocCode AND %4)), 0) AS Pool, COALESCE(SUM(CASE WHEN R.RoleKey "
               "< %5 THEN R.Room ELSE 0 END), 0) AS Before, COALESCE(SUM(CASE WHEN R.DocType = "
               "%1.DocType THEN R.Room ELSE 0 END), 0) AS Room, COALESCE(SUM(CASE WHEN "
               "R.RoleKey > %5 THEN 1 ELSE 0 END), 0) AS Later FROM (SELECT RE.DocType, %6 AS "
               "RoleKey, CASE WHEN COALESCE(RE.DavrelonPF, 0) > %7 THEN COALESCE(RE.DavrelonPF, "
               "0) - %7 ELSE 0 END AS Room FROM Davrelon.tbMedDoctors RE WHERE RE.IDNum = "
               "%1.IDNum AND RE.DocCode = %1.DocCode) R) W)")
        .arg(row, paymentsSql(pool, QStringLiteral("UZ")), heldRoleSql(QStringLiteral("UZ")),
             feeTellsRoleSql(QStringLiteral("UZ"), QStringLiteral("ME")), rowKey,
             roleOrderKeySql(QStringLiteral("RE.DocType")), namedSql(QStringLiteral("RE"), named));
}

// The doctor has a payment in the register that names no role he holds (of those `payments`
// takes); one that names the row's role is not looked up.
QString unnamedPaymentSql(const QString& row, Payments payments) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM Davrelon.tbMedDoctorPayment XZ WHERE XZ.IDNum = %1.IDNum "
               "AND XZ.DocCode = %1.DocCode%2 AND (XZ.DocType <> %1.DocType OR XZ.DocType IS NULL "
               "OR %1.DocType IS NULL) AND NOT %3)")
        .arg(row, paymentsSql(payments, QStringLiteral("XZ")), heldRoleSql(QStringLiteral("XZ")));
}

// What the register's payments recorded for the row's role pay it.
QString ownRoleSql(const QString& row, Payments payments) {
    return QStringLiteral(
               "COALESCE((SELECT SUM(SZ.Amount) FROM Davrelon.tbMedDoctorPayment SZ WHERE "
               "SZ.IDNum = %1.IDNum AND SZ.DocCode = %1.DocCode AND SZ.DocType = %1.DocType%2), "
               "0)")
        .arg(row, paymentsSql(payments, QStringLiteral("SZ")));
}

// The doctor holds another role on the claim.
QString otherRoleSql(const QString& row) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM Davrelon.tbMedDoctors OD WHERE OD.IDNum = %1.IDNum AND "
               "OD.DocCode = %1.DocCode AND (OD.DocType <> %1.DocType OR OD.DocType IS NULL OR "
               "%1.DocType IS NULL))")
        .arg(row);
}

// What the register's payments of the doctor (of those `payments` takes) come to: all of them
// are the role's of a doctor in one role.
QString doctorsPaymentsSql(const QString& row, Payments payments) {
    return QStringLiteral(
               "COALESCE((SELECT SUM(AZ.Amount) FROM Davrelon.tbMedDoctorPayment AZ WHERE "
               "AZ.IDNum = %1.IDNum AND AZ.DocCode = %1.DocCode%2), 0)")
        .arg(row, paymentsSql(payments, QStringLiteral("AZ")));
}

// By the register's rule: a doctor in one role is paid all his payments; one in several, when
// he has a payment that names no role he holds, what names each role and his part of the rest
// (`byRoles`), else what names his role (of the payments `payments` takes).
QString byRegisterSql(const QString& row, Payments payments, const QString& byRoles) {
    return QStringLiteral("CASE WHEN NOT %1 THEN %2 WHEN %3 THEN %4 ELSE %5 END")
        .arg(otherRoleSql(row), doctorsPaymentsSql(row, payments),
             unnamedPaymentSql(row, Payments::All), byRoles, ownRoleSql(row, payments));
}

// By the register's rule when the claim has a payment there, else by the older one.
QString eitherRuleSql(const QString& row, const QString& byRegister, const QString& byRow) {
    return QStringLiteral(
               "CASE WHEN EXISTS (SELECT 1 FROM Davrelon.tbMedDoctorPayment RX WHERE RX.IDNum = "
               "%1.IDNum) THEN %2 WHEN COALESCE(%1.Payment, 0) <> 0%3 THEN %1.Payment ELSE 0 END")
        .arg(row, byRegister, byRow);
}

}  // namespace

QString paidSql(SqlName doctorRow, bool beforeDay) {
    const QString row = doctorRow.text();
    const Payments payments = beforeDay ? Payments::BeforeDay : Payments::All;
    const QString byRoles =
        QStringLiteral("%1 + %2").arg(namedSql(row, payments), spreadSql(row, payments, payments));
    return eitherRuleSql(row, byRegisterSql(row, payments, byRoles),
                         beforeDay ? QStringLiteral(" AND %1.DatePaid < ?").arg(row) : QString());
}

QString paidUnderReceiptSql(SqlName doctorRow, SqlName receipt) {
    const QString row = doctorRow.text();
    const QString byRoles = QStringLiteral("%1 + %2 - %3")
                                .arg(namedSql(row, Payments::UnderReceipt),
                                     spreadSql(row, Payments::All, Payments::ReceiptsUpTo),
                                     spreadSql(row, Payments::All, Payments::ReceiptsBefore));
    QString sql = eitherRuleSql(row, byRegisterSql(row, Payments::UnderReceipt, byRoles),
                                QStringLiteral(" AND %1.ORNumber = ?").arg(row));
    // Every "?" of the expression is the receipt's (its fragments hold no other).
    return sql.replace(QLatin1Char('?'), receipt.text());
}

QString paidByOwnRoleUnderReceiptSql(SqlName doctorRow) {
    const QString row = doctorRow.text();
    return eitherRuleSql(row, ownRoleSql(row, Payments::UnderReceipt),
                         QStringLiteral(" AND %1.ORNumber = ?").arg(row));
}

QString namesNoHeldRoleSql(SqlName payment) {
    return QStringLiteral("NOT ") + heldRoleSql(payment.text());
}

QVariantList eachPlaceholder(const QString& sql, const QVariant& value) {
    return QVariantList(sql.count(QLatin1Char('?')), value);
}

QString claimPaidSql(SqlName idColumn) {
    // The register read once: its sum when it holds the claim, else the paid doctor rows.
    return QStringLiteral(
               "COALESCE((SELECT CASE WHEN COUNT(*) > 0 THEN SUM(MZ.Amount) ELSE (SELECT "
               "SUM(MD.Payment) FROM Davrelon.tbMedDoctors MD WHERE MD.IDNum = %1) END FROM "
               "Davrelon.tbMedDoctorPayment MZ WHERE MZ.IDNum = %1), 0)")
        .arg(idColumn.text());
}

}  // namespace data::doctorMoney
