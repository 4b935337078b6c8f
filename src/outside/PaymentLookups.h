#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "outside/PaymentFigures.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

// What the payment windows read of a claim besides the claim record.
namespace outside {

// What the insurer was asked to pay: kind "HCI" the hospital's share, "PF" the doctors' fees,
// as data::claimMoney counts them (the claim's computation and its doctors' PhilHealth fees,
// for every kind of claim).
ui::Money claimedAmount(data::Db& db, const QString& idNum, const QString& kind);

// The claim's under-payment tag (1 or 0); empty without a claim row.
std::optional<int> underpaidTag(data::Db& db, const QString& idNum);
void setUnderpaidTag(data::Db& db, const QString& idNum, bool underpaid);

// The claim's refund record.
struct RefundRecord {
    ui::Money hospitalRefund;
    QString voucherNumber;
    QString debitMemo;
    ui::Money doctorsRefund;
};
std::optional<RefundRecord> refundRecord(data::Db& db, const QString& idNum);

// Does the admission have a payment under the receipt (any of its stored forms).
bool receiptHasPayment(data::Db& db, const QString& idNum, const QString& orNumber);

// A payment as stored, by its order: its split and voucher number, the receipt in the form it is
// stored under, its date (null for none) and its net amount.
struct StoredPayment {
    PaymentSplit split;
    QString apvNumber;
    QString orNumber;
    QDate datePaid;
    ui::Money amount;
};
std::optional<StoredPayment> storedPayment(data::Db& db, const QString& idNum,
                                           const QString& paymentOrder);

// The insurer's four shares of the claim's computation; empty without a computation.
std::optional<PaymentSplit> computedShares(data::Db& db, const QString& idNum);

// Auto-Allocate of a payment of the claim (every payment window that has it): what is left of the
// claim's shares after its payments, every one but the payment of the order given (the one being
// changed; "" for a new payment), with its tax, cut to what is left of the receipt
// (allocationOfLeft); empty without a computation or where the hospital types the split.
std::optional<AutoAllocation> autoAllocation(data::Db& db, state::PaymentTax rule,
                                             const QString& idNum, const QString& paymentOrder,
                                             ui::Money receiptLeft);

// What the claim's doctors were paid (data::claimMoney's figure: the doctors' payments register,
// or the claim's doctor rows of a claim with none there).
ui::Money doctorsPaid(data::Db& db, const QString& idNum);

// The amount of an active package; empty when there is none.
std::optional<ui::Money> packageAmount(data::Db& db, const QString& packageId);

}  // namespace outside
