#include <gtest/gtest.h>

#include <QWidget>

#include "Scripted.h"
#include "outside/controls/ReceiptChoice.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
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

// A number the clerk typed to choose payments by, in this workstation's cashier's form; the
// start of one typed to search by, without the "N" a whole number ends with.
TEST(ReceiptChoice, ATypedNumberInTheCashiersForm) {
    const struct {
        const char* site;
        const char* typed;
        const char* number;
        const char* start;
    } cases[] = {
        {"", "5900011", "OR5900011", "OR5900011"},
        {"", " OR5900011 ", "OR5900011", "OR5900011"},
        {"", "59", "OR59", "OR59"},
        {"", "O", "ORO", "O"},
        {"", "OR", "OR", "OR"},
        {"", "   ", "", ""},
        // Small letters are the cashier's capitals.
        {"", "or5900011", "OR5900011", "OR5900011"},
        {"", "o", "ORO", "O"},
        {"ZOPH", "5900011n", "OR5900011N", "OR5900011N"},
        {"ZOPH", "5900011", "OR5900011N", "OR5900011"},
        {"ZOPH", "OR5900011", "OR5900011N", "OR5900011"},
        {"ZOPH", "5900011N", "OR5900011N", "OR5900011N"},
        {"ZOPH", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " typed \"" + c.typed + "\"");
        state::hospital().strSiteCode = QString::fromLatin1(c.site);
        EXPECT_EQ(outside::cashierFormOf(QString::fromLatin1(c.typed)), c.number);
        EXPECT_EQ(outside::cashierStartOf(QString::fromLatin1(c.typed)), c.start);
    }
    state::resetGlobals();
}

}  // namespace
