#include <gtest/gtest.h>

#include <QWidget>

#include "Scripted.h"
#include "outside/controls/ReceiptChoice.h"
#include "ui/Windows.h"

namespace {

// The receipt search closed without a choice gives nothing and says nothing, so the payment
// windows keep what the clerk typed; a choice comes back trimmed, with its amount and date.
TEST(ReceiptChoice, ReadsTheClosedSearch) {
    testing_support::ScriptedMessages messages;
    QWidget search;
    int opened = 0;
    auto standIn = ui::Windows::standIn(QStringLiteral("frmSearchOR"),
                                        ui::WindowEntry{[&](const ui::WindowArgs&) {
                                                            ++opened;
                                                            return QVariant();
                                                        },
                                                        [&] { return &search; }});
    search.setProperty("OK", false);
    search.setProperty("ORNumber", QStringLiteral("OR1"));
    EXPECT_FALSE(outside::chooseReceipt().has_value());
    search.setProperty("OK", true);
    search.setProperty("ORNumber", QStringLiteral(" OR'1 "));
    search.setProperty("ORAmount", 1500.25);
    search.setProperty("ORDate", QDate(2024, 3, 5));
    const auto choice = outside::chooseReceipt();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->number, QStringLiteral("OR'1"));
    EXPECT_EQ(choice->amount, 1500.25);
    EXPECT_EQ(choice->date.toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
