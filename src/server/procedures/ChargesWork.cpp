#include "server/procedures/ChargesWork.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <array>
#include <vector>

#include "data/BatchInsert.h"
#include "data/BillCodes.h"
#include "data/BillShares.h"
#include "data/Db.h"
#include "data/DoctorFeeLines.h"
#include "data/DoctorMoney.h"
#include "data/Procedures.h"
#include "data/SameOrder.h"
#include "server/LineShares.h"
#include "server/TempActualAmounts.h"
#include "server/procedures/ComputedShares.h"

namespace server {

namespace {

// The computation's shares on the work rows: the computation's share of a category spread over
// the work rows of that category in proportion to their amounts, the lines the slashing left
// unclaimed left out (a category without claimed charges gets a row of its own), of every
// category where the claim has no share by item, of room and board where no item carries one
// (the distribution over the items leaves room and board out).
// Every claim: each doctor's fee rows with the shares of his roles, each row its own role's
// (data::doctorMoney::feeLineShares; the items' shares are the hospital's).
void addComputedShares(data::Db& db, const QString& idNum, const QString& user,
                       const data::RecordSet& rows, const LineShares& lineShares,
                       const QHash<QString, double>& itemSharesOf,
                       const std::vector<data::doctorMoney::Line>& doctors) {
    int lastLine = 0;
    for (int r = 0; r < rows.recordCount(); ++r) {
        lastLine = std::max(lastLine, rows.at(r, 0).toInt());
    }
    QMap<int, double> shareOfLine;
    std::array<double, 4> shares = computedCategoryShares(db, idNum);
    const std::array<std::optional<double>, 4> aboveOn = sharesAboveChargesOn(db, idNum);
    const bool byItem = !itemSharesOf.isEmpty();
    for (size_t c = 0; c < shares.size(); ++c) {
        if (byItem && (c != 0 || itemSharesOf.value(QStringLiteral("1")) != 0)) {
            shares[c] = 0;
        }
    }
    static const char* const names[] = {"Room and Board", "Drugs and Medicines",
                                        "X-ray, Laboratory and Others", "Operating Room"};
    const QString insert = QStringLiteral(
        "INSERT INTO Davrelon.tbMedRepCharges (IDNum, UserID, RevenueID, RevenueName, ItemCode, "
        "Description, Quantity, Amount, Discount, PHICAmount, Position, LineNo) VALUES (?, ?, "
        "'', ?, '', ?, 0, 0, 0, ?, ?, ?)");
    for (size_t c = 0; c < shares.size(); ++c) {
        if (shares[c] == 0) {
            continue;
        }
        const QString category = QString::number(c + 1);
        std::vector<double> charges;
        std::vector<int> lines;
        for (int r = 0; r < rows.recordCount(); ++r) {
            if (rows.at(r, 1).toString().trimmed() == category) {
                const int line = rows.at(r, 0).toInt();
                charges.push_back(lineShares.slashed(line) ? 0.0 : rows.at(r, 2).toDouble());
                lines.push_back(line);
            }
        }
        const std::vector<double> parts = printedCategoryParts(shares[c], charges, aboveOn[c]);
        if (std::none_of(parts.begin(), parts.end(), [](double v) { return v != 0; })) {
            const QString name = QString::fromLatin1(names[c]);
            db.execute(insert, {idNum, user, name, name, shares[c], category, ++lastLine});
            continue;
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            shareOfLine[lines[i]] += parts[i];
        }
    }
    // The doctors' shares, each fee row its own role's (data/DoctorFeeLines.h).
    QHash<QString, std::vector<data::doctorMoney::RoleFee>> rolesOf;
    for (const data::doctorMoney::Line& l : doctors) {
        rolesOf[l.code].push_back({l.actual, l.insurer});
    }
    QMap<QString, std::vector<int>> feeRowsOf;  // each doctor's fee rows in the bill's order
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (data::billCodes::kindOf(rows.at(r, 4).toString()) == data::billCodes::Kind::DoctorFee) {
            feeRowsOf[rows.at(r, 5).toString().trimmed()].push_back(r);
        }
    }
    for (auto it = feeRowsOf.cbegin(); it != feeRowsOf.cend(); ++it) {
        std::vector<ui::Money> amounts;
        for (const int r : it.value()) {
            amounts.push_back(ui::Money::fromVariant(rows.at(r, 2)));
        }
        const std::vector<ui::Money> feeShares =
            data::doctorMoney::feeLineShares(rolesOf.value(it.key()), amounts);
        for (std::size_t i = 0; i < feeShares.size(); ++i) {
            shareOfLine[rows.at(it.value()[i], 0).toInt()] += feeShares[i].toDouble();
        }
    }
    for (auto it = shareOfLine.cbegin(); it != shareOfLine.cend(); ++it) {
        if (it.value() != 0) {
            db.execute(QStringLiteral("UPDATE Davrelon.tbMedRepCharges SET PHICAmount = ? WHERE "
                                      "IDNum = ? AND UserID = ? AND LineNo = ?"),
                       {it.value(), idNum, user, it.key()});
        }
    }
}

// A doctor's discount (the doctor's FD rows) lowers only what the doctor's fee leaves to the
// patient, never below zero: of a doctor of the claim, the discount as data/DoctorMoney.h lets
// it take effect on the doctor's roles; of a doctor billed but not on the claim (the insurer
// pays nothing of the fee), at most the doctor's billed fee. The FD rows keep it in their
// order, each at most its own discount.
void floorDoctorDiscounts(data::Db& db, const QString& idNum, const QString& user,
                          const data::RecordSet& rows,
                          const std::vector<data::doctorMoney::Line>& doctors) {
    using data::billCodes::Kind;
    const auto kindOf = [&rows](int r) {
        return data::billCodes::kindOf(rows.at(r, 4).toString());
    };
    QHash<QString, ui::Money> billed;
    QHash<QString, ui::Money> discounted;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString doctor = rows.at(r, 5).toString().trimmed();
        if (kindOf(r) == Kind::DoctorFee) {
            billed[doctor] += ui::Money::fromVariant(rows.at(r, 2));
        } else if (kindOf(r) == Kind::DoctorDiscount) {
            discounted[doctor] += ui::Money::fromVariant(rows.at(r, 6));
        }
    }
    if (discounted.isEmpty()) {
        return;
    }
    QHash<QString, ui::Money> takesEffect;
    for (auto it = discounted.cbegin(); it != discounted.cend(); ++it) {
        takesEffect.insert(it.key(),
                           std::min(it.value(), std::max(ui::Money(), billed.value(it.key()))));
    }
    QHash<QString, ui::Money> ofClaimDoctors;
    for (const data::doctorMoney::Line& l : doctors) {
        ofClaimDoctors[l.code] += l.discount;
    }
    for (auto it = ofClaimDoctors.cbegin(); it != ofClaimDoctors.cend(); ++it) {
        if (takesEffect.contains(it.key())) {
            takesEffect[it.key()] = std::min(discounted.value(it.key()), it.value());
        }
    }
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (kindOf(r) != Kind::DoctorDiscount) {
            continue;
        }
        ui::Money& left = takesEffect[rows.at(r, 5).toString().trimmed()];
        const ui::Money own = ui::Money::fromVariant(rows.at(r, 6));
        const ui::Money kept = std::min(own, left);
        left -= kept;
        if (kept != own) {
            db.execute(QStringLiteral("UPDATE Davrelon.tbMedRepCharges SET Discount = ? WHERE "
                                      "IDNum = ? AND UserID = ? AND LineNo = ?"),
                       {kept.toVariant(), idNum, user, rows.at(r, 0)});
        }
    }
}

// The order of a claim's charges work rows: by the day charged, then their bill line's number
// (`prefix`: the bill's alias, "B.", or "" for the work rows).
QString chargedOrder(const data::Db& db, const QString& prefix) {
    return data::SameOrder(db)
        .value(prefix + QStringLiteral("TransDate"))
        .value(prefix + QStringLiteral("LineNo"))
        .sql();
}

// The hospital's discounts (its CF rows) take effect only on what the insurer leaves of the
// hospital's charges (data::billShares), the rows keeping theirs in their order while that
// lasts: the hospital's part of the statement never goes below zero and never takes from the
// doctors' fees. Read after the insurer's shares are on the rows.
void floorHospitalDiscounts(data::Db& db, const QString& idNum, const QString& user) {
    using data::billCodes::Kind;
    const data::RecordSet rows = db.open(
        QStringLiteral("SELECT LineNo, RevenueID, COALESCE(Amount, 0), COALESCE(Discount, 0), "
                       "COALESCE(PHICAmount, 0) FROM Davrelon.tbMedRepCharges WHERE IDNum = ? AND "
                       "UserID = ? ORDER BY %1")
            .arg(chargedOrder(db, QString())),
        {idNum, user});
    ui::Money left;
    std::vector<ui::Money> discounts;
    std::vector<int> discountRows;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const Kind kind = data::billCodes::kindOf(rows.at(r, 1).toString());
        if (kind == Kind::HospitalCharge) {
            left += ui::Money::fromVariant(rows.at(r, 2)) - ui::Money::fromVariant(rows.at(r, 4));
        } else if (kind == Kind::HospitalDiscount) {
            discounts.push_back(ui::Money::fromVariant(rows.at(r, 3)));
            discountRows.push_back(r);
        }
    }
    ui::Money discount;
    for (const ui::Money d : discounts) {
        discount += d;
    }
    const std::vector<ui::Money> kept = data::billShares::keptInOrder(
        data::billShares::takenOf(left, discount, ui::Money()).discount, discounts);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] != discounts[i]) {
            db.execute(QStringLiteral("UPDATE Davrelon.tbMedRepCharges SET Discount = ? WHERE "
                                      "IDNum = ? AND UserID = ? AND LineNo = ?"),
                       {kept[i].toVariant(), idNum, user, rows.at(discountRows[i], 0)});
        }
    }
}

}  // namespace

void fillChargesWork(data::Db& db, const QVariantList& args, const QString& billTable) {
    const QString idNum = data::args::text(args, 0);
    const QString user = data::args::text(args, 1);
    // Inferred: the admission's billing lines but the insurer's shares ('SS', 'MF'), with the
    // revenue centre's name; a discount line carries its amount as a discount: the hospital's
    // ('CF') under discounts, a doctor's on the fee ('FD', the doctor's code as the item) under
    // professional fees, at most what the doctor's fee leaves to the patient. Each line carries
    // its own insurer share as the claim stores it (server::LineShares: the item's distributed
    // lines, else its statement-of-account lines; an item on two lines, each line its own). The
    // package lines a split case rate's save writes beside the statement's own lines
    // (IsPackage 1: the first case rate's part of the same shares) are not counted again. The
    // category: professional fees for 'MD' and 'FD', discounts for 'CF', a charge's category as
    // every reader of a bill line has it (server::proc::billingCategory; an item not counted
    // for the insurer is still listed under its category).
    using data::billCodes::Kind;
    using data::billCodes::ofKindsSql;
    LineShares shares(db, idNum, LineShares::Scope::Item);
    // The codes the statement compares with are bound in the order of their marks.
    QVariantList values;
    const QString discount =
        ofKindsSql("B.RevenueID", {Kind::HospitalDiscount, Kind::DoctorDiscount}, values);
    const QString discountAgain =
        ofKindsSql("B.RevenueID", {Kind::HospitalDiscount, Kind::DoctorDiscount}, values);
    const QString fees = ofKindsSql("B.RevenueID", {Kind::DoctorFee, Kind::DoctorDiscount}, values);
    const QString hospitalDiscount = ofKindsSql("B.RevenueID", {Kind::HospitalDiscount}, values);
    values << idNum;
    const QString notInsurers = ofKindsSql(
        "B.RevenueID",
        {Kind::DoctorFee, Kind::DoctorDiscount, Kind::HospitalDiscount, Kind::HospitalCharge},
        values);
    // Each work row carries its bill line's number (LineNo).
    const QString category =
        proc::billingCategorySql("B.RevenueID", "B.LocationID", "IC.ChargeType");
    const QString sql = QStringLiteral(R"(
        SELECT B.IDNum, B.RevenueID, R.ItemName, B.ItemID, COALESCE(B.Description, ''),
               B.RefNum, B.TransDate, COALESCE(B.Quantity, 0),
               CASE WHEN %3 THEN 0 ELSE COALESCE(B.Amount, 0) END,
               CASE WHEN %4 THEN ABS(COALESCE(B.Amount, 0)) ELSE 0 END,
               CASE WHEN %5 THEN '5' WHEN %6 THEN '6' ELSE %8 END, B.LineNo
        FROM %1 B
        LEFT JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID
        LEFT JOIN Davrelon.tbMedItemClass IC
               ON IC.RevenueCode = B.RevenueID AND IC.ItemCode = B.ItemID
        WHERE B.IDNum = ? AND %7 ORDER BY %2)")
                            .arg(billTable, chargedOrder(db, QStringLiteral("B.")), discount,
                                 discountAgain, fees, hospitalDiscount, notInsurers, category);
    const data::RecordSet lines = db.open(sql, values);
    data::Transaction t(db);
    data::BatchInsert work(
        db, QStringLiteral("Davrelon.tbMedRepCharges"),
        {QStringLiteral("IDNum"), QStringLiteral("UserID"), QStringLiteral("RevenueID"),
         QStringLiteral("RevenueName"), QStringLiteral("ItemCode"), QStringLiteral("Description"),
         QStringLiteral("RefNum"), QStringLiteral("TransDate"), QStringLiteral("Quantity"),
         QStringLiteral("Amount"), QStringLiteral("Discount"), QStringLiteral("PHICAmount"),
         QStringLiteral("Position"), QStringLiteral("LineNo")});
    // The claim's stored shares by the lines' categories, of the lines the bill no longer holds
    // too: where it has none of a category, the computation's share of the category is spread
    // over the category's lines.
    QHash<QString, double> itemSharesOf;
    for (int r = 0; r < lines.recordCount(); ++r) {
        const LineShares::Share share =
            shares.take(lines.at(r, 11).toInt(), lines.at(r, 8).toDouble());
        if (share.stored != 0) {
            itemSharesOf[lines.at(r, 10).toString().trimmed()] += share.stored;
        }
        work.add({lines.at(r, 0), user, lines.at(r, 1), lines.at(r, 2), lines.at(r, 3),
                  lines.at(r, 4), lines.at(r, 5), lines.at(r, 6), lines.at(r, 7), lines.at(r, 8),
                  lines.at(r, 9), share.printed, lines.at(r, 10), lines.at(r, 11)});
    }
    work.finish();
    const QHash<QString, double> notBilled = shares.storedNotTaken();
    for (auto it = notBilled.cbegin(); it != notBilled.cend(); ++it) {
        itemSharesOf[it.key()] += it.value();
    }
    // The claim's doctors as the statements read them: within what their fee lines bill now
    // (data/DoctorMoney.h).
    const std::vector<data::doctorMoney::Line> doctors =
        data::doctorMoney::linesWithinBill(db, idNum.trimmed()).lines;
    // The work rows as written: LineNo, Position, Amount, PHICAmount, RevenueID, ItemCode,
    // Discount.
    const data::RecordSet rows = db.open(
        QStringLiteral("SELECT LineNo, Position, COALESCE(Amount, 0), COALESCE(PHICAmount, 0), "
                       "RevenueID, ItemCode, COALESCE(Discount, 0) FROM Davrelon.tbMedRepCharges "
                       "WHERE IDNum = ? AND UserID = ? ORDER BY %1")
            .arg(chargedOrder(db, QString())),
        {idNum.trimmed(), user});
    addComputedShares(db, idNum.trimmed(), user, rows, shares, itemSharesOf, doctors);
    floorDoctorDiscounts(db, idNum.trimmed(), user, rows, doctors);
    floorHospitalDiscounts(db, idNum.trimmed(), user);
    t.commit();
}

}  // namespace server
