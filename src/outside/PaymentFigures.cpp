/*
 * Computes the figures of one insurer payment and checks them before they are stored, without
 * touching the database. For an automatic allocation, sharesLeft takes earlier payments off the
 * computed shares, and allocationOfLeft passes the rest through allocatedSplit for the tax and
 * cutToReceiptLeft for the receipt's limit. For a typed payment, paymentEntryProblem runs the text
 * and amount checks first and paymentProblem last. The checks return an empty string when nothing
 * is wrong, and an empty optional means that the boxes or the split stay as they are.
 */
#include "outside/PaymentFigures.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "data/FieldChecks.h"
#include "data/ReceiptForms.h"
#include "ui/values/ConversionError.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace outside {

ui::Money boxAmount(const QString& text) {
    try {
        return ui::Money(ui::Val(text));
    } catch (const ui::ConversionError&) {
        return ui::Money();  // a number beyond what an amount holds
    }
}

QString boxText(ui::Money amount) {
    return ui::Format(amount, QStringLiteral("#######0.00"));
}

ui::Money runningTax(ui::Money shares) {
    return shares * 2 / 100;
}

std::optional<ui::Money> taxOnSplitDone(state::PaymentTax rule, ui::Money shares,
                                        ui::Money doctorsPaidOfPackage) {
    // An empty result keeps the typed tax, while a zero result overwrites the box with no tax.
    // Both two percent rules leave the switch for the shared return below.
    switch (rule) {
        case state::PaymentTax::TypedByHand:
            return std::nullopt;
        case state::PaymentTax::NoTax:
            return ui::Money();
        case state::PaymentTax::TwoPercentOfShares:
        case state::PaymentTax::TwoPercentWhileTyping:
            break;
    }
    // The tax is taken once on the sum: shares of 1,000.00 and 500.00 paid to doctors give 30.00.
    return twoPercentTax(shares + doctorsPaidOfPackage);
}

std::optional<PaymentSplit> allocatedSplit(state::PaymentTax rule, ui::Money roomBoard,
                                           ui::Money drugs, ui::Money others,
                                           ui::Money operatingRoom) {
    if (rule == state::PaymentTax::TypedByHand) {
        return std::nullopt;
    }
    PaymentSplit split{roomBoard, drugs, others, operatingRoom, ui::Money()};
    if (rule != state::PaymentTax::NoTax) {
        split.tax = twoPercentTax(split.shares());
    }
    return split;
}

PaymentSplit sharesLeft(const PaymentSplit& computed, const PaymentSplit& paidOnShares,
                        ui::Money paidWithoutSplit) {
    PaymentSplit left;
    // A negative figure counts as zero, otherwise it would add to the shares instead of reducing
    // them.
    ui::Money unplaced = std::max(paidWithoutSplit, ui::Money());
    // With 1,000, 500, 300 and 200 computed, 400 and 600 paid on the first two and 700 paid
    // without a split, room and board has 600 left and takes 600 of the 700. Drugs has nothing
    // left, others takes the last 100, and the result is 0, 0, 200 and 200. The 100 overpaid on
    // drugs is not moved to another share, and whatever is still unplaced after the operating room
    // is dropped.
    for (auto [share, paid, to] :
         {std::tuple{computed.roomBoard, paidOnShares.roomBoard, &left.roomBoard},
          std::tuple{computed.drugs, paidOnShares.drugs, &left.drugs},
          std::tuple{computed.others, paidOnShares.others, &left.others},
          std::tuple{computed.operatingRoom, paidOnShares.operatingRoom, &left.operatingRoom}}) {
        const ui::Money rest = std::max(share - paid, ui::Money());
        const ui::Money taken = std::min(rest, unplaced);
        unplaced -= taken;
        *to = rest - taken;
    }
    return left;
}

std::optional<AutoAllocation> allocationOfLeft(state::PaymentTax rule, const PaymentSplit& computed,
                                               const PaymentSplit& left, ui::Money receiptLeft) {
    std::optional<PaymentSplit> split =
        allocatedSplit(rule, left.roomBoard, left.drugs, left.others, left.operatingRoom);
    if (!split) {
        return std::nullopt;
    }
    AutoAllocation a;
    // Taken before the cut replaces the split, because the clerk's message quotes this figure.
    a.uncut = split->net();
    a.partPaid = left.shares() != computed.shares();
    if (const std::optional<PaymentSplit> cut = cutToReceiptLeft(rule, *split, receiptLeft)) {
        a.cut = true;
        split = cut;
    }
    a.split = *split;
    return a;
}

std::optional<PaymentSplit> cutToReceiptLeft(state::PaymentTax rule, const PaymentSplit& split,
                                             ui::Money left) {
    if (split.net() <= left) {
        return std::nullopt;
    }
    // When the tax of the full split came to nothing, the smaller shares are treated as untaxed
    // too.
    const bool taxed = rule != state::PaymentTax::NoTax && split.tax != ui::Money();
    const auto net = [taxed](ui::Money shares) {
        return shares - (taxed ? twoPercentTax(shares) : ui::Money());
    };
    const ui::Money cent = ui::Money::fromRaw(100);
    // The shares' total in whole cents: the payment grows with it by a cent or none at a time,
    // so the largest that fits is found from an estimate by steps of a cent.
    ui::Money shares;
    // With nothing left, or less than nothing, the shares stay zero and the result is a split of
    // zeros, not an empty one.
    if (left > ui::Money()) {
        // Shares less 2 % are 49/50 of the shares, so the estimate is left * 50 / 49, and the
        // further 100 turns raw units into cents. For 980.00 left, raw 9,800,000 * 50 / 4,900
        // gives 100,000 cents, which is 1,000.00 with a tax of 20.00.
        const qint64 estimate = taxed ? evenQuotient(left.raw() * 50, 49 * 100) : left.raw() / 100;
        shares = std::min(ui::Money::fromRaw(estimate * 100), split.shares());
        // Rounding of the tax can put the estimate off by a little either way. This loop climbs
        // while one more cent still fits and stays within the original shares; the next one steps
        // back down while the payment is too high.
        while (shares + cent <= split.shares() && net(shares + cent) <= left) {
            shares += cent;
        }
        while (shares > ui::Money() && net(shares) > left) {
            shares -= cent;
        }
    }
    PaymentSplit cut;
    // Earlier boxes are filled whole before later ones get anything: 1,000 over shares of 600 and
    // 500 gives 600 and 400.
    ui::Money rest = shares;
    for (auto [from, to] :
         {std::pair{split.roomBoard, &cut.roomBoard}, std::pair{split.drugs, &cut.drugs},
          std::pair{split.others, &cut.others},
          std::pair{split.operatingRoom, &cut.operatingRoom}}) {
        *to = std::min(from, rest);
        rest -= *to;
    }
    // Computed again from the cut shares, so that net() is the same figure the loops compared with
    // the receipt.
    cut.tax = taxed ? twoPercentTax(cut.shares()) : ui::Money();
    return cut;
}

QString allocationCutMessage(const QString& orNumber, ui::Money left, ui::Money computed,
                             bool partPaid) {
    const QString figure = QStringLiteral("#,##0.00");
    return QStringLiteral("Only ") + ui::Format(std::max(left, ui::Money()), figure) +
           QStringLiteral(" is left of OR # ") + orNumber.trimmed() +
           QStringLiteral(": the payment was allocated up to it (") +
           (partPaid ? QStringLiteral("what is left of the claim's computation after its other "
                                      "payments gives ")
                     : QStringLiteral("the claim's computation gives ")) +
           ui::Format(computed, figure) + QStringLiteral(").");
}

// The agreement is checked before the zero test, so a payment of 0 beside a filled split is
// reported as a disagreement. An empty split skips the first test, which lets a payment be posted
// without one.
QString paymentProblem(ui::Money typedPayment, const PaymentSplit& split) {
    // The payment is compared as the boxes show it, to the cent.
    const ui::Money payment = ui::Round(typedPayment, 2);
    if (!split.isEmpty() && payment != ui::Round(split.net(), 2)) {
        return splitDisagreesMessage();
    }
    if (payment <= ui::Money()) {
        return noPaymentAmountMessage();
    }
    return {};
}

QString amountProblem(const QString& field, ui::Money amount) {
    data::AmountRule rule;
    rule.largest = kLargestAmount;
    return data::amountRefusal(field, amount, rule);
}

QString textProblem(const QString& field, const QString& text, int length) {
    // The length is counted without the blanks around the text, which the save trims.
    const QString refusal = data::textRefusal(field, text, 0);
    return refusal.isEmpty() ? data::textRefusal(field, text.trimmed(), length) : refusal;
}

QString paymentEntryProblem(const QString& orNumber, const QString& apvNumber, ui::Money amount,
                            const PaymentSplit& split) {
    if (orNumber.trimmed().isEmpty()) {
        return QStringLiteral("Please enter the OR Number.");
    }
    QString problem = receiptAndVoucherProblem(orNumber, apvNumber);
    const std::pair<const char*, ui::Money> amounts[] = {
        {"Payment", amount},         {"Room and Board", split.roomBoard},
        {"Drugs", split.drugs},      {"Xray/Lab/Others", split.others},
        {"OR", split.operatingRoom}, {"Tax", split.tax}};
    // The first refusal is kept and later amounts are not checked. Only when all six pass does
    // paymentProblem compare the payment with the split, so its rounding to the cent cannot hide a
    // fraction refused here.
    for (const auto& [field, value] : amounts) {
        if (problem.isEmpty()) {
            problem = amountProblem(QLatin1String(field), value);
        }
    }
    return problem.isEmpty() ? paymentProblem(amount, split) : problem;
}

QString receiptAndVoucherProblem(const QString& orNumber, const QString& apvNumber) {
    const QString receipt = orNumber.trimmed();
    // The shortest of the receipt's forms is the number as the clerk types it.
    QString typed = receipt;
    for (const QString& form : data::receiptForms(receipt)) {
        if (form.size() < typed.size()) {
            typed = form;
        }
    }
    // The limit is the receipt's own size, so only its characters can be refused here; the length
    // is judged next, on the shortest form.
    QString problem = textProblem(QStringLiteral("The OR Number"), receipt, receipt.size());
    if (problem.isEmpty()) {
        problem = textProblem(QStringLiteral("The OR Number"), typed, kReceiptNumberLength);
    }
    if (problem.isEmpty()) {
        problem = textProblem(QStringLiteral("The APV Number"), apvNumber, kVoucherNumberLength);
    }
    return problem;
}

QString noPaymentAmountMessage() {
    return QStringLiteral("Please insert payment amount!");
}

QString splitDisagreesMessage() {
    return QStringLiteral("The payment does not agree with its split.");
}

// Both figures appear as given; unlike allocationCutMessage, a negative rest is not raised to
// zero.
QString receiptFullMessage(ui::Money payment, ui::Money left) {
    return QStringLiteral("You have already reached the maximum OR Amount! The payment (") +
           ui::Format(payment, ui::AmountDisplayFormat) +
           QStringLiteral(") is more than what is left of the receipt (") +
           ui::Format(left, ui::AmountDisplayFormat) + QStringLiteral(").");
}

}  // namespace outside
