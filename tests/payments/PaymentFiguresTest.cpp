#include <gtest/gtest.h>

#include "outside/PaymentFigures.h"
#include "ui/values/Formats.h"

using outside::PaymentSplit;
using state::PaymentTax;
using ui::Money;

namespace {

Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// The computation of 300/150/40/10 allocated by each hospital's rule: the tax, the net amount
// and what stays free of a receipt of 800.
TEST(PaymentFigures, AllocationByTaxRule) {
    const struct {
        PaymentTax rule;
        bool filled;
        const char* tax;
        const char* net;
        const char* free;
    } cases[] = {
        {PaymentTax::TwoPercentOfShares, true, "10.00", "490.00", "310.00"},
        {PaymentTax::TwoPercentWhileTyping, true, "10.00", "490.00", "310.00"},
        {PaymentTax::NoTax, true, "0.00", "500.00", "300.00"},
        {PaymentTax::TypedByHand, false, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto split =
            outside::allocatedSplit(c.rule, Money(300), Money(150), Money(40), Money(10));
        ASSERT_EQ(split.has_value(), c.filled) << static_cast<int>(c.rule);
        if (!split) {
            continue;
        }
        EXPECT_EQ(outside::boxText(split->tax), c.tax);
        EXPECT_EQ(outside::boxText(split->net()), c.net);
        EXPECT_EQ(outside::boxText(Money(800) - split->net()), c.free);
    }
}

// The tax when the split is finished: 2 % of the shares (and of the doctors' fees paid on a
// package), exact halves of a cent to the even cent; nothing where the clerk types it.
TEST(PaymentFigures, TaxWhenTheSplitIsDone) {
    const struct {
        PaymentTax rule;
        const char* shares;
        const char* doctors;
        const char* tax;  // "" = the box keeps its text
    } cases[] = {
        {PaymentTax::TwoPercentOfShares, "500", "0", "10.00"},
        {PaymentTax::TwoPercentOfShares, "500", "250", "15.00"},
        {PaymentTax::TwoPercentOfShares, "500.25", "0", "10.00"},    // 10.005 -> 10.00
        {PaymentTax::TwoPercentOfShares, "500.75", "0", "10.02"},    // 10.015 -> 10.02
        {PaymentTax::TwoPercentOfShares, "500.2525", "0", "10.01"},  // 10.00505 -> 10.01
        {PaymentTax::TwoPercentWhileTyping, "500.25", "0", "10.00"},
        {PaymentTax::NoTax, "500", "250", "0.00"},
        {PaymentTax::TypedByHand, "500", "0", ""},
    };
    for (const auto& c : cases) {
        const auto tax = outside::taxOnSplitDone(c.rule, m(c.shares), m(c.doctors));
        EXPECT_EQ(tax ? outside::boxText(*tax) : QString(), QString::fromLatin1(c.tax))
            << c.shares << " + " << c.doctors;
    }
}

// The tax that follows the shares as they are typed is only formatted: its half cent goes up.
TEST(PaymentFigures, RunningTaxIsOnlyFormatted) {
    EXPECT_EQ(outside::boxText(outside::runningTax(m("500.25"))), "10.01");
    EXPECT_EQ(outside::boxText(outside::runningTax(m("500"))), "10.00");
}

// Boxes read by their leading number; a number beyond what an amount holds reads 0.
TEST(PaymentFigures, BoxValues) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {{"", "0"},
                 {"abc", "0"},
                 {"12.5x", "12.5"},
                 {" 300.00", "300"},
                 {"1,234.5", "1"},
                 {"922337203685477", "922337203685477"},
                 {"1234567890123456", "0"},
                 {"-1234567890123456", "0"},
                 {"1e300", "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(outside::boxAmount(QString::fromLatin1(c.text)), m(c.value)) << c.text;
    }
}

// A payment must be above zero and, with a split, agree with it to the cent.
TEST(PaymentFigures, PaymentProblems) {
    const PaymentSplit none;
    const PaymentSplit split{Money(300), Money(150), Money(40), Money(10), Money(10)};
    const struct {
        const char* payment;
        const PaymentSplit* split;
        QString problem;
    } cases[] = {
        {"490", &split, {}},
        {"490.004", &split, {}},
        {"500", &split, outside::splitDisagreesMessage()},
        {"100", &none, {}},
        {"0", &none, outside::noPaymentAmountMessage()},
        {"-5", &none, outside::noPaymentAmountMessage()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outside::paymentProblem(m(c.payment), *c.split), c.problem) << c.payment;
    }
    const PaymentSplit allTax{Money(), Money(), Money(), Money(), Money(5)};
    EXPECT_EQ(outside::paymentProblem(Money(-5), allTax), outside::noPaymentAmountMessage());
}

}  // namespace
