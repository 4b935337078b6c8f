#pragma once

namespace state {

// How a hospital finds the tax withheld from an insurer payment.
enum class PaymentTax {
    // 2 % of the payment's shares (and, for a package, the doctors' fees paid), rounded to the
    // cent with halves to the even cent, when the clerk finishes the split and when it is
    // filled from the computation.
    TwoPercentOfShares,
    // As TwoPercentOfShares, and the tax also follows every change of a share as it is typed.
    TwoPercentWhileTyping,
    // The clerk types the tax; the split is never filled from the computation.
    TypedByHand,
    // The hospital's payments carry no tax.
    NoTax,
};

}  // namespace state
