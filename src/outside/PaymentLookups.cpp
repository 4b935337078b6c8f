/*
 * Reads the stored figures that a claim's payments and refunds need, and sets the claim's
 * underpaid tag, the one write here. The claim lookups pass the claim number through
 * paymentLookupKey, so they agree on which rows belong to a claim. Lookups of a single row return
 * an empty optional when there is none, which keeps a missing row apart from stored zeros.
 * autoAllocation joins the parts: it reads the computed shares and the other payments, then leaves
 * the arithmetic to sharesLeft and allocationOfLeft.
 */
#include "outside/PaymentLookups.h"

#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/ReceiptForms.h"
#include "data/RecordSet.h"
#include "outside/ClaimStorage.h"

namespace outside {

namespace {

// Parameters must go through here before they are compared with IDNum; a statement that used the
// raw number could miss the claim's rows.
QString paymentLookupKey(const QString& idNum) {
    return claim::key(idNum).trimmed();
}

// What the claim's payments, every one but the payment of the order given, paid of its
// computation's shares: the four shares of those stored with a split, and the amounts with their
// tax of those stored without one.
struct PaidOfShares {
    PaymentSplit onShares;
    ui::Money withoutSplit;
};
PaidOfShares paidOfShares(data::Db& db, const QString& idNum, const QString& paymentOrder) {
    // Rows without a PaymentOrder are asked for by name, since in SQL NULL <> ? is not true and
    // they would drop out of the sum. The payment of the given order is left out so that its own
    // money does not reduce what it may be allocated.
    data::RecordSet rs =
        db.open(QStringLiteral("SELECT RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, Tax, Amount FROM "
                               "Davrelon.tbMedPayment WHERE IDNum = ? AND (PaymentOrder IS NULL OR "
                               "PaymentOrder <> ?)"),
                {paymentLookupKey(idNum), paymentOrder.trimmed()});
    PaidOfShares paid;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The tax is left at zero because the shares are stored before tax and only they are
        // summed.
        const PaymentSplit split{claim::readMoney(rs, QStringLiteral("RoomBoardAmt")),
                                 claim::readMoney(rs, QStringLiteral("DrugAmt")),
                                 claim::readMoney(rs, QStringLiteral("OthersAmt")),
                                 claim::readMoney(rs, QStringLiteral("ORAmt")), ui::Money()};
        // An amount of 980.00 with 20.00 tax counts as 1,000.00 here, the same before-tax basis as
        // the shares it is later taken off.
        if (split.shares() == ui::Money()) {
            // Paid on no share: what it paid of the claim, as the claim's paid figure counts it.
            paid.withoutSplit += claim::readMoney(rs, QStringLiteral("Amount")) +
                                 claim::readMoney(rs, QStringLiteral("Tax"));
            continue;
        }
        paid.onShares.roomBoard += split.roomBoard;
        paid.onShares.drugs += split.drugs;
        paid.onShares.others += split.others;
        paid.onShares.operatingRoom += split.operatingRoom;
    }
    return paid;
}

}  // namespace

// Only the exact kind "PF" gives the doctors' claim; any other kind gives the hospital's.
ui::Money claimedAmount(data::Db& db, const QString& idNum, const QString& kind) {
    // The placeholder stands where the SQL expression expects the claim number, so the key is
    // bound once for each place the expression uses it: once for the doctors' claim, twice for the
    // hospital's. A change to those expressions must be matched in these lists.
    const data::SqlName id("?");
    const QString key = paymentLookupKey(idNum);
    return kind == QLatin1String("PF")
               ? ui::Money::fromVariant(db.scalar(
                     QStringLiteral("SELECT ") + data::claimMoney::doctorsClaimSql(id), {key}))
               : ui::Money::fromVariant(
                     db.scalar(QStringLiteral("SELECT ") + data::claimMoney::hospitalClaimSql(id),
                               {key, key}));
}

// Empty means that the claim has no patient row. A stored value other than 1 reads as 0, so
// callers see just the two tags.
std::optional<int> underpaidTag(data::Db& db, const QString& idNum) {
    data::RecordSet rs = db.open(QStringLiteral("SELECT IsUnderpaid FROM Davrelon.tbMedPatient "
                                                "WHERE IDNum = ?"),
                                 {paymentLookupKey(idNum)});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return rs.toInt(QStringLiteral("IsUnderpaid")) == 1 ? 1 : 0;
}

// When the claim has no patient row the update changes nothing, and the caller is not told;
// underpaidTag can tell the two cases apart beforehand.
void setUnderpaidTag(data::Db& db, const QString& idNum, bool underpaid) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET IsUnderpaid = ? WHERE IDNum = ?"),
               {underpaid ? 1 : 0, paymentLookupKey(idNum)});
}

std::optional<RefundRecord> refundRecord(data::Db& db, const QString& idNum) {
    data::RecordSet rs =
        db.open(QStringLiteral("SELECT TotalRefunded, VoucherNum, DebitMemo, DoctorRefunded FROM "
                               "Davrelon.tbMedPatient WHERE IDNum = ?"),
                {paymentLookupKey(idNum)});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return RefundRecord{claim::readMoney(rs, QStringLiteral("TotalRefunded")),
                        rs.text(QStringLiteral("VoucherNum")), rs.text(QStringLiteral("DebitMemo")),
                        claim::readMoney(rs, QStringLiteral("DoctorRefunded"))};
}

bool receiptHasPayment(data::Db& db, const QString& idNum, const QString& orNumber) {
    // The key is put in first because its placeholder comes first in the statement; receiptMatch
    // is handed the same list for the values of its own condition, so it has to run before the
    // open.
    QVariantList params{paymentLookupKey(idNum)};
    const QString sql =
        QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPayment WHERE IDNum = ? AND ") +
        data::receiptMatch(QStringLiteral("ORNumber"), orNumber, params) +
        QStringLiteral(" LIMIT 1");
    return db.open(sql, params).recordCount() > 0;
}

std::optional<StoredPayment> storedPayment(data::Db& db, const QString& idNum,
                                           const QString& paymentOrder) {
    data::RecordSet rs =
        db.open(QStringLiteral("SELECT RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, Tax, APVNum, "
                               "ORNumber, DatePaid, Amount FROM Davrelon.tbMedPayment WHERE IDNum "
                               "= ? AND PaymentOrder = ?"),
                {paymentLookupKey(idNum), paymentOrder.trimmed()});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    // The values are matched by position, not by name. The voucher and receipt numbers are
    // neighbouring texts, so swapping them would still compile.
    return StoredPayment{{claim::readMoney(rs, QStringLiteral("RoomBoardAmt")),
                          claim::readMoney(rs, QStringLiteral("DrugAmt")),
                          claim::readMoney(rs, QStringLiteral("OthersAmt")),
                          claim::readMoney(rs, QStringLiteral("ORAmt")),
                          claim::readMoney(rs, QStringLiteral("Tax"))},
                         rs.text(QStringLiteral("APVNum")),
                         rs.text(QStringLiteral("ORNumber")),
                         rs.isNull(QStringLiteral("DatePaid"))
                             ? QDate()
                             : rs.toDateTime(QStringLiteral("DatePaid")).date(),
                         claim::readMoney(rs, QStringLiteral("Amount"))};
}

// The tax stays zero, as it depends on the hospital's rule and is worked out only after earlier
// payments are taken off. Empty means the claim has no stored computation, which differs from a
// computation of zeros.
std::optional<PaymentSplit> computedShares(data::Db& db, const QString& idNum) {
    data::RecordSet rs = db.open(
        QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual "
                       "WHERE IDNum = ?"),
        {paymentLookupKey(idNum)});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return PaymentSplit{claim::readMoney(rs, QStringLiteral("MedRoomBoard")),
                        claim::readMoney(rs, QStringLiteral("MedDrug")),
                        claim::readMoney(rs, QStringLiteral("MedOthers")),
                        claim::readMoney(rs, QStringLiteral("MedOR")), ui::Money()};
}

// Empty either when the claim has no computation or when the rule is TypedByHand; the caller
// cannot tell which. With 1,000 room and board and 500 drugs computed, 400 already paid on the
// room and 980.00 left of the receipt, 600 and 500 remain, which would pay 1,078.00 after tax. The
// cut gives 600 and 400 with 20.00 tax.
std::optional<AutoAllocation> autoAllocation(data::Db& db, state::PaymentTax rule,
                                             const QString& idNum, const QString& paymentOrder,
                                             ui::Money receiptLeft) {
    const std::optional<PaymentSplit> computed = computedShares(db, idNum);
    if (!computed) {
        return std::nullopt;
    }
    const PaidOfShares paid = paidOfShares(db, idNum, paymentOrder);
    // The computed shares are passed along with what is left, because allocationOfLeft compares
    // their totals to set partPaid.
    return allocationOfLeft(rule, *computed,
                            sharesLeft(*computed, paid.onShares, paid.withoutSplit), receiptLeft);
}

ui::Money doctorsPaid(data::Db& db, const QString& idNum) {
    // The claim's doctors' paid figure, under either payment rule, each payment once.
    const QString key = paymentLookupKey(idNum);
    return ui::Money::fromVariant(
        db.scalar(QStringLiteral("SELECT ") + data::claimMoney::doctorsPaidSql(data::SqlName("?")),
                  {key, key}));
}

// Only a package with Status 1 is found; one with another status gives the same empty result as an
// unknown number. A text that is not a whole number converts to 0 and is looked up as package 0.
std::optional<ui::Money> packageAmount(data::Db& db, const QString& packageId) {
    data::RecordSet rs = db.open(QStringLiteral("SELECT Amount FROM Davrelon.tbMedPackage WHERE "
                                                "Status = 1 AND PackageID = ?"),
                                 {packageId.trimmed().toLongLong()});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return claim::readMoney(rs, QStringLiteral("Amount"));
}

}  // namespace outside
