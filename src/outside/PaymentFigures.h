#pragma once

#include <QString>
#include <optional>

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

// The value of an amount box: the number its text begins with, 0 when none.
ui::Money boxAmount(const QString& text);
// An amount as the payment windows write it into a box ("#######0.00").
QString boxText(ui::Money amount);

// 2 % of the base, to the cent with an exact half going to the even cent.
ui::Money twoPercentTax(ui::Money base);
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

// Why a payment may not be posted as typed; "" when it may. A payment whose split is filled
// must agree with it; a payment must be above zero.
QString paymentProblem(ui::Money typedPayment, const PaymentSplit& split);

// The messages of the payment windows.
QString noPaymentAmountMessage();
QString splitDisagreesMessage();
QString receiptFullMessage();
QString saveFailedMessage(const QString& error);

}  // namespace outside
