#pragma once

#include <QString>
#include <optional>

#include "computation/WithheldTax.h"
#include "state/PaymentTax.h"
#include "ui/values/Money.h"

// The figures of one insurer payment: its split over the charge categories, the tax withheld
// and the net amount, as the payment windows compute them while the clerk types.
namespace outside {

struct PaymentSplit {
    ui::Money roomBoard;
    ui::Money drugs;
    ui::Money others;
    ui::Money operatingRoom;
    ui::Money tax;

    // The four shares, before tax.
    ui::Money shares() const { return roomBoard + drugs + others + operatingRoom; }
    // What the insurer pays: the four shares less the tax.
    ui::Money net() const { return shares() - tax; }
    bool isEmpty() const { return shares() == ui::Money() && tax == ui::Money(); }
};

// The value of an amount box: the number its text begins with, 0 when none or when the number
// is beyond what an amount holds (never an error, whatever the text). What the payment windows
// compute while the clerk types reads its boxes through ui::amountBoxValue instead, which
// gives nothing for a text the box refuses; this reads a box its check has taken.
ui::Money boxAmount(const QString& text);
// An amount as the payment windows write it into a box ("#######0.00").
QString boxText(ui::Money amount);

// The withheld tax's rounding and rate (computation/WithheldTax.h).
using computation::evenQuotient;
using computation::twoPercentTax;

// The tax shown while the shares are typed (2 %, not rounded: its text rounds it).
ui::Money runningTax(ui::Money shares);

// The tax when the clerk finishes the split (Enter in the operating-room share): the hospital's
// rule over the shares, plus what the doctors were paid for a package claim. An empty result
// leaves the tax box as it is.
std::optional<ui::Money> taxOnSplitDone(state::PaymentTax rule, ui::Money shares,
                                        ui::Money doctorsPaidOfPackage);

// The split filled from the claim's computation (the insurer's four shares), with its tax by the
// hospital's rule; empty where the hospital types the split (the boxes stay as they are).
std::optional<PaymentSplit> allocatedSplit(state::PaymentTax rule, ui::Money roomBoard,
                                           ui::Money drugs, ui::Money others,
                                           ui::Money operatingRoom);

// What is left to pay of the computation's four shares after the claim's other payments: each
// share less what those payments put on it, never below 0; what payments stored without a split
// paid (their amounts with their tax) is then taken off what is left, in the order of the boxes
// (room and board, drugs, others, operating room). No tax: the allocation computes it.
PaymentSplit sharesLeft(const PaymentSplit& computed, const PaymentSplit& paidOnShares,
                        ui::Money paidWithoutSplit);

// The split cut to what is left of the receipt, when its payment (shares less tax) is above it:
// the largest shares whose payment fits, filled in the order of the boxes (room and board,
// drugs, others, operating room), with their tax by the hospital's rule; empty when the split
// fits as it is.
std::optional<PaymentSplit> cutToReceiptLeft(state::PaymentTax rule, const PaymentSplit& split,
                                             ui::Money left);
// Auto-Allocate's split: what is left of the claim's shares (sharesLeft), with its tax by the
// hospital's rule (allocatedSplit), cut to what is left of the receipt (cutToReceiptLeft).
struct AutoAllocation {
    PaymentSplit split;
    bool cut = false;       // cut to the receipt: the clerk is told
    ui::Money uncut;        // the payment of the shares left before the cut
    bool partPaid = false;  // the claim's other payments took something off the shares
};
// Empty where the hospital types the split (the boxes stay as they are).
std::optional<AutoAllocation> allocationOfLeft(state::PaymentTax rule, const PaymentSplit& computed,
                                               const PaymentSplit& left, ui::Money receiptLeft);

// What the clerk is told when the allocation was cut: what is left of the receipt and what the
// computation gives (or, of a claim paid in part, what is left of it).
QString allocationCutMessage(const QString& orNumber, ui::Money left, ui::Money computed,
                             bool partPaid);

// Why a payment may not be posted as typed; "" when it may. A payment whose split is filled
// must agree with it; a payment must be above zero.
QString paymentProblem(ui::Money typedPayment, const PaymentSplit& split);

// Why a payment as the clerk gave it may not be stored; "" when it may. Checked where the
// payment is stored (outside::postPayment, before anything is written) and by the payment
// windows before they ask their questions, with the same words; the message names the field
// as the window captions it:
// - the OR Number present, without control characters, at most kReceiptNumberLength characters
//   as the clerk types it (without the "OR" the cashier's look-up puts in front);
// - the APV Number without control characters, at most kVoucherNumberLength characters;
// - each amount (Payment, Room and Board, Drugs, Xray/Lab/Others, OR, Tax) not negative, to the
//   cent, at most kLargestAmount; then the split agreeing with the payment and the payment above
//   zero (paymentProblem).
QString paymentEntryProblem(const QString& orNumber, const QString& apvNumber, ui::Money amount,
                            const PaymentSplit& split);
// The receipt's number (the OR Number, without control characters, at most kReceiptNumberLength
// characters as the clerk types it) and the APV Number of a payment as paymentEntryProblem checks
// them; "" when they may be stored (an empty receipt number passes here).
QString receiptAndVoucherProblem(const QString& orNumber, const QString& apvNumber);
// One amount of a payment or refund, named as its box is captioned: not negative, to the cent,
// at most kLargestAmount; "" when it may be stored.
QString amountProblem(const QString& field, ui::Money amount);
// A text of a payment or refund, named as its box is captioned: without control characters and
// at most `length` characters; "" when it may be stored.
QString textProblem(const QString& field, const QString& text, int length);

inline constexpr int kReceiptNumberLength = 15;
inline constexpr int kVoucherNumberLength = 100;
// The largest amount an amount box of ten characters holds.
inline const ui::Money kLargestAmount = ui::Money::fromRaw(99999999900);

// The messages of the payment windows.
QString noPaymentAmountMessage();
QString splitDisagreesMessage();
// The payment above what is left of its receipt: the two figures compared.
QString receiptFullMessage(ui::Money payment, ui::Money left);

}  // namespace outside
