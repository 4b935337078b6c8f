#include "outside/PaymentFigures.h"

#include "data/PaymentOrders.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/TextChecks.h"

namespace outside {

ui::Money boxAmount(const QString& text) {
    return ui::Money(ui::Val(text));
}

QString boxText(ui::Money amount) {
    return ui::Format(amount, QStringLiteral("#######0.00"));
}

ui::Money twoPercentTax(ui::Money base) {
    // In cents, exactly: base (ten-thousandths) x 2 / 100 / 100 = base / 5000, the remainder
    // deciding the rounding once (a half goes to the even cent).
    const qint64 raw = base.raw();
    qint64 cents = raw / 5000;
    const qint64 rest = raw % 5000;
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > 5000 || (twice == 5000 && cents % 2 != 0)) {
        cents += raw < 0 ? -1 : 1;
    }
    return ui::Money::fromRaw(cents * 100);
}

ui::Money runningTax(ui::Money shares) {
    return shares * 2 / 100;
}

std::optional<ui::Money> taxOnSplitDone(state::PaymentTax rule, ui::Money shares,
                                        ui::Money doctorsPaidOfPackage) {
    switch (rule) {
        case state::PaymentTax::TypedByHand:
            return std::nullopt;
        case state::PaymentTax::NoTax:
            return ui::Money();
        case state::PaymentTax::TwoPercentOfShares:
        case state::PaymentTax::TwoPercentWhileTyping:
            break;
    }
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
    if (amount < ui::Money()) {
        return QStringLiteral("%1 cannot be negative.").arg(field);
    }
    if (amount.raw() % 100 != 0) {
        return QStringLiteral("%1 takes at most two decimals.").arg(field);
    }
    if (amount > kLargestAmount) {
        return QStringLiteral("%1 cannot be more than %2.")
            .arg(field, ui::Format(kLargestAmount, QStringLiteral("###,###,##0.00")));
    }
    return {};
}

QString textProblem(const QString& field, const QString& text, int length) {
    if (ui::hasControlCharacters(text)) {
        return QStringLiteral("%1 cannot hold control characters (tabs, line breaks).").arg(field);
    }
    if (text.trimmed().size() > length) {
        return QStringLiteral("%1 takes at most %2 characters.").arg(field).arg(length);
    }
    return {};
}

QString paymentEntryProblem(const QString& orNumber, const QString& apvNumber, ui::Money amount,
                            const PaymentSplit& split) {
    const QString receipt = orNumber.trimmed();
    if (receipt.isEmpty()) {
        return QStringLiteral("Please enter the OR Number.");
    }
    // The shortest of the receipt's forms is the number as the clerk types it.
    QString typed = receipt;
    for (const QString& form : data::receiptForms(receipt)) {
        if (form.size() < typed.size()) {
            typed = form;
        }
    }
    QString problem = textProblem(QStringLiteral("The OR Number"), receipt, receipt.size());
    if (problem.isEmpty()) {
        problem = textProblem(QStringLiteral("The OR Number"), typed, kReceiptNumberLength);
    }
    if (problem.isEmpty()) {
        problem = textProblem(QStringLiteral("The APV Number"), apvNumber, kVoucherNumberLength);
    }
    const std::pair<const char*, ui::Money> amounts[] = {
        {"Payment", amount},         {"Room and Board", split.roomBoard},
        {"Drugs", split.drugs},      {"Xray/Lab/Others", split.others},
        {"OR", split.operatingRoom}, {"Tax", split.tax}};
    for (const auto& [field, value] : amounts) {
        if (problem.isEmpty()) {
            problem = amountProblem(QLatin1String(field), value);
        }
    }
    return problem.isEmpty() ? paymentProblem(amount, split) : problem;
}

QString noPaymentAmountMessage() {
    return QStringLiteral("Please insert payment amount!");
}

QString splitDisagreesMessage() {
    return QStringLiteral("The payment does not agree with its split.");
}

QString receiptFullMessage() {
    return QStringLiteral("You have already reached the maximum OR Amount!");
}

QString saveFailedMessage(const QString& error) {
    return QStringLiteral("Unable to save. Please check ") + error;
}

}  // namespace outside
