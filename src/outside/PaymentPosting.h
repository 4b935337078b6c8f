#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "data/CashierReceipt.h"
#include "data/FieldChecks.h"
#include "data/RowVersions.h"

#include "outside/PaymentFigures.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

// The postings of the insurer's payments of a claim. Each runs in one transaction (joining the
// caller's when one is open): everything it writes stands, or nothing does. Each refuses
// (data::ValueRefused, nothing written) a claim that is not stored (noClaimMessage), and a change
// that would leave the claim's recorded refund above what is paid, as read inside its
// transaction once it has written (refundAbovePaymentsMessage for a removal,
// refundAboveChangedPaymentsMessage for any other change).
namespace outside {

// One payment to add (paymentOrder "") or to change (the payment's order).
struct PaymentPost {
    QString idNum;
    // The receipt as LoadORAmount normalises it; the payment is stored under it. A change keeps
    // the form the payment is stored under ("123") while this names the same receipt ("OR123").
    QString orNumber;
    // Where the hospital's cashier records the insurer's receipts (the window passes its
    // workstation's: outside::cashierBook).
    data::CashierBook cashier;
    // A change: the receipt the payment was under ("" finds it by its order alone).
    QString oldOrNumber;
    QString paymentOrder;
    // A change: a null date keeps the payment's stored date.
    QDate datePaid;
    ui::Money amount;
    PaymentSplit split;
    QString apvNumber;
    QString userId;
    // The receipt's amount on the cashier's record.
    ui::Money receiptAmount;
    // Added under a receipt the admission already has: an audit row says so.
    bool sameReceiptConfirmed = false;
    // Every payment under the receipt takes the date (an addition only).
    bool redateReceipt = false;
    // The claim header's version as the window opened the claim (none: not checked).
    std::optional<data::rowVersions::Opened> opened;
};

// Posts the payment: its values checked (data::ValueRefused with paymentEntryProblem's message),
// the claim's version checked (data::RowChanged when another workstation saved the claim or
// its payments since the window opened it), a receipt the payment is not yet stored under checked
// to be the cashier's in the cashier's form (postingSteps::refuseNotCashiersReceipt in the post's
// book), the receipt locked (a second workstation posting
// under it waits), its use with this payment checked against its amount (data::ValueRefused:
// "You have already reached the maximum OR Amount! ...", with the payment and what is left), the
// payment added or changed with its split, tax, date and voucher, its audit rows, the hospital's
// refund checked against the payments as they now stand, and the claim's version moved on. Nothing
// is written when it is refused. Announces the claim's payments changed (data::Changes). Returns
// the payment's order. A change that leaves every value of the stored payment as it is (its receipt
// in any of its forms) writes nothing once the claim's version is checked: no column of the
// payment, no version, no notice.
QString postPayment(data::Db& db, const PaymentPost& post);

// Whether the post is a change that leaves the stored payment as it is (postPayment then writes
// nothing), so that a window asks no question about it.
bool changesNothing(data::Db& db, const PaymentPost& post);

// What a posting would refuse as the stored payments stand now: the clerk's sentence of its
// refusal (data::ValueRefused, data::RowChanged), "" when it would be stored. Found by running
// the posting in a transaction that is always undone, so that it is the posting's own answer;
// a window asks it before its questions and prompts, so that a refusal comes before them (the
// posting checks again when it runs). Called outside any transaction; any other failure passes
// to the caller.
QString refusalOf(data::Db& db, const std::function<void()>& posting);

// Why a payment, refund or removal of an admission without a stored claim is refused.
QString noClaimMessage(const QString& idNum);

// Locks the receipt until the transaction open on db ends; every form of its number
// ("OR123", "123") takes the same lock.
void lockReceipt(data::Db& db, const QString& orNumber);

// What the receipt's payments and doctors' fees use of it, each payment once (a doctors' fee
// recorded both on its doctor row and in the register counts once); a payment left out by its
// admission and order (a payment being changed).
ui::Money receiptUse(data::Db& db, const QString& orNumber, const QString& exceptIdNum = {},
                     const QString& exceptOrder = {});

// What the receipt's payments use of it besides the doctors' fee payments of the claim under it
// (those a doctors' fee posting of the claim under the receipt writes anew).
ui::Money receiptUseBesideDoctorsOf(data::Db& db, const QString& orNumber, const QString& idNum);

// How many payments (the hospital's and the doctors' fees) are posted under the receipt, each
// once as receiptUse counts it.
int receiptPaymentCount(data::Db& db, const QString& orNumber);

// Does a payment under the receipt carry a date other than `date` (the question whether every
// payment under it should take the new payment's date has an answer that changes something).
bool receiptPaidOnOtherDays(data::Db& db, const QString& orNumber, const QDate& date);

// The clerk's word that the receipt has nothing left: its amount, what is used and by how many
// payments.
QString receiptUsedUpMessage(const QString& orNumber, ui::Money amount, ui::Money used,
                             int payments);

// Removes one payment of the claim (its order), with the audit row of the remark; the claim's
// version checked and moved on as postPayment does. Refused (data::ValueRefused:
// refundAbovePaymentsMessage, nothing removed) when the claim's recorded refund would then be
// above what is left paid, as read inside the removal's transaction; deleteDoctorsPayment the
// same for the doctors' refund.
void deletePayment(data::Db& db, const QString& idNum, const QString& orNumber,
                   const QString& paymentOrder, bool installments, const QString& userId,
                   const QString& remark,
                   const std::optional<data::rowVersions::Opened>& opened = std::nullopt);

// Removes the claim's doctors' fee payments under the receipt (posted: their voucher stands and
// the clerk confirmed), with the audit row of the remark; the claim's version checked and moved
// on.
void deleteDoctorsPayment(data::Db& db, const QString& idNum, const QString& orNumber, bool posted,
                          const QString& userId, const QString& remark,
                          const std::optional<data::rowVersions::Opened>& opened = std::nullopt);

// Why a removal of payments is refused: the refund recorded stays above what is left paid.
QString refundAbovePaymentsMessage(ui::Money refunded, ui::Money paidLeft);
// Why a change of payments is refused: the refund recorded would be above what is then paid.
QString refundAboveChangedPaymentsMessage(ui::Money refunded, ui::Money paid);

// The claim's refund of an over-payment.
struct RefundPost {
    QString idNum;
    bool refunded = false;
    QDate refundDate;
    ui::Money hospitalRefund;
    QString voucherNumber;
    QString debitMemo;
    ui::Money doctorsRefund;
    // The claim header's version as the window opened it (none: not checked), and who saves.
    std::optional<data::rowVersions::Opened> opened;
    QString userId;
};

// Records the refund. Refused before anything is written: a voucher or debit memo number with
// control characters or longer than its box (kRefundNumberLength), an amount negative, beyond
// the cent or too large (data::ValueRefused, the field named); a claim saved by another workstation
// since the window opened it (data::RowChanged); a part above what the insurer paid of it, as
// read again inside the save's transaction (data::ValueRefused: refundTooLargeMessage, the part
// refunded and what was paid of it). Moves the
// claim's version on and announces the claim's payments changed.
void saveRefund(data::Db& db, const RefundPost& refund);
QString refundTooLargeMessage(ui::Money refunded, ui::Money paid);
// Why the refund's values may not be stored; "" when they may (the stored payments aside).
QString refundEntryProblem(const RefundPost& refund);
inline constexpr int kRefundNumberLength = 10;

// Tags the claim denied (or not) for the user.
void markDenied(data::Db& db, const QString& idNum, bool denied, const QString& userId,
                const std::optional<data::rowVersions::Opened>& opened = std::nullopt);

// Tags the claim under-paid (or not).
void markUnderpaid(data::Db& db, const QString& idNum, bool underpaid, const QString& userId,
                   const std::optional<data::rowVersions::Opened>& opened = std::nullopt);

// The whole-peso amount of a remark ("Delete Payment ... OR amount 1500"), halves to even.
QString wholeAmountText(ui::Money amount);

}  // namespace outside
