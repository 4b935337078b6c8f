#include <gtest/gtest.h>

#include "Scripted.h"
#include "outside/controls/ReceiptChoice.h"
#include "ui/Windows.h"

namespace {

// Without the cashier's receipt search in the program, choosing a receipt says so and gives
// nothing, so the payment windows keep what the clerk typed.
TEST(ReceiptChoice, WithoutTheReceiptSearchItSaysSoAndGivesNothing) {
    ASSERT_FALSE(ui::Windows::has(QStringLiteral("frmSearchOR")));
    testing_support::ScriptedMessages messages;
    EXPECT_FALSE(outside::chooseReceipt().has_value());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text.toStdString(),
              "The official receipt search is not available yet.");
}

}  // namespace
