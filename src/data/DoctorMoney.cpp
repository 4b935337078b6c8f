#include "data/DoctorMoney.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

#include "data/BillCodes.h"
#include "data/BillShares.h"
#include "data/Db.h"
#include "data/DoctorRoleShares.h"
#include "data/RecordSet.h"
#include "ui/values/ConversionError.h"

namespace data::doctorMoney {

namespace {

// The role order key of doctorRoles::roleOrderKey of a DocType column, in SQL.
QString roleOrderKeySql(const QString& column) {
    return QStringLiteral(
               "(CASE UPPER(SUBSTR(TRIM(%1), 1, 1)) WHEN 'P' THEN '1' WHEN 'S' THEN '2' WHEN 'A' "
               "THEN '3' WHEN 'C' THEN '4' ELSE '9' END || CAST(LENGTH(TRIM(%1)) + 10 AS TEXT) "
               "|| UPPER(TRIM(%1)))")
        .arg(column);
}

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
std::vector<Line> readWithShares(Db& db, const QString& rowCondition, const QString& claims,
                                 const QVariantList& values) {
    std::vector<Line> lines = readLines(db, rowCondition, values);
    if (lines.empty()) {
        return lines;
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
    return lines;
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

QString firstRoleSql(SqlName doctorRow) {
    const QString row = doctorRow.text();
    return QStringLiteral(
               "NOT EXISTS (SELECT 1 FROM Davrelon.tbMedDoctors FR WHERE FR.IDNum = %1.IDNum AND "
               "FR.DocCode = %1.DocCode AND %2 < %3)")
        .arg(row, roleOrderKeySql(QStringLiteral("FR.DocType")),
             roleOrderKeySql(row + QStringLiteral(".DocType")));
}

QString paysRoleSql(SqlName payment, SqlName doctorRow) {
    return QStringLiteral(
               "%1.IDNum = %2.IDNum AND %1.DocCode = %2.DocCode AND (%1.DocType = %2.DocType OR "
               "(COALESCE(%1.DocType, '') = '' AND %3))")
        .arg(payment.text(), doctorRow.text(), firstRoleSql(doctorRow));
}

QString paidSql(SqlName doctorRow, bool beforeDay) {
    const QString row = doctorRow.text();
    return QStringLiteral(
               "CASE WHEN EXISTS (SELECT 1 FROM Davrelon.tbMedDoctorPayment RX WHERE RX.IDNum = "
               "%1.IDNum) THEN COALESCE((SELECT SUM(RZ.Amount) FROM Davrelon.tbMedDoctorPayment "
               "RZ WHERE %2%3), 0) WHEN COALESCE(%1.Payment, 0) <> 0%4 THEN %1.Payment ELSE 0 "
               "END")
        .arg(row, paysRoleSql("RZ", doctorRow),
             beforeDay ? QStringLiteral(" AND RZ.DatePaid < ?") : QString(),
             beforeDay ? QStringLiteral(" AND %1.DatePaid < ?").arg(row) : QString());
}

}  // namespace data::doctorMoney
