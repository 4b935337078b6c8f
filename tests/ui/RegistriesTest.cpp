/*
 * Checks the keyed Registry and the window and command lookups, Windows and Commands. Tests put
 * temporary entries in through standIn, whose returned object keeps the entry in place and
 * restores the earlier state when it is destroyed. Lookups by name then reach the test's own
 * lambdas, which record what they were given.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "ui/Commands.h"
#include "ui/Windows.h"
#include "ui/values/Registry.h"
#include "ui/values/RegistryError.h"

namespace {

TEST(Registry, KeepsTheFirstEntryOfAKeyAndListsTheSecond) {
    ui::Registry<QString, int> r;
    EXPECT_TRUE(r.add("a", 1));
    EXPECT_TRUE(r.add("b", 2));
    // add returns true for a repeated key as well, so the repeat shows up only in duplicates().
    EXPECT_TRUE(r.add("a", 3));
    EXPECT_EQ(*r.find("a"), 1);
    EXPECT_EQ(r.find("c"), nullptr);
    EXPECT_EQ(r.keys(), QList<QString>({"a", "b"}));
    EXPECT_EQ(r.duplicates(), QList<QString>({"a"}));
}

TEST(Registry, AStandInAnswersWhileItLivesAndPutsBackWhatWasThere) {
    ui::Registry<int, QString> r;
    r.add(1, "one");
    {
        // The result must be kept in a variable: a discarded one would be destroyed at once and
        // the old entry put back.
        auto replaced = r.standIn(1, "stand-in");
        auto added = r.standIn(2, "new");
        EXPECT_EQ(*r.find(1), "stand-in");
        EXPECT_EQ(*r.find(2), "new");
        auto moved = std::move(added);  // a moved stand-in restores once
    }
    EXPECT_EQ(*r.find(1), "one");
    EXPECT_EQ(r.find(2), nullptr);
    EXPECT_TRUE(r.duplicates().isEmpty());
}

TEST(Windows, AnUnregisteredWindowIsNamedInTheError) {
    try {
        ui::Windows::open("frmNoSuchWindow");
        FAIL() << "no error";
    } catch (const ui::RegistryError& e) {
        EXPECT_EQ(e.name(), "frmNoSuchWindow");
        EXPECT_EQ(e.description(), "Window \"frmNoSuchWindow\" is not registered.");
    }
    EXPECT_THROW(ui::Windows::instance("frmNoSuchWindow"), ui::RegistryError);
    EXPECT_FALSE(ui::Windows::has("frmNoSuchWindow"));
}

TEST(Windows, OpensWithItsArgumentsAndGivesBackWhatTheCallerReads) {
    // Declared before entry because its lambdas hold references to both; locals are destroyed in
    // reverse order, so the entry goes first.
    QWidget stand;
    ui::WindowArgs seen;
    auto entry =
        ui::Windows::standIn("frmTestWindow", {[&](const ui::WindowArgs& args) {
                                                   seen = args;
                                                   return QVariant(QStringLiteral("picked"));
                                               },
                                               [&] { return &stand; }});
    EXPECT_EQ(ui::Windows::open("frmTestWindow", {{"IdNum", "1001"}}).toString(), "picked");
    EXPECT_EQ(seen.value("IdNum").toString(), "1001");
    EXPECT_EQ(&ui::Windows::instance("frmTestWindow"), &stand);
    EXPECT_TRUE(ui::Windows::names().contains("frmTestWindow"));
}

TEST(Commands, AreFoundByWindowAndItem) {
    int ran = 0;
    // Both windows use the same item name; the steps of 1 and 10 show which command ran.
    auto a = ui::Commands::standIn("frmTestMenu", "mnuOne", [&](QWidget&) { ++ran; });
    auto b = ui::Commands::standIn("frmOther", "mnuOne", [&](QWidget&) { ran += 10; });
    QWidget host;
    (*ui::Commands::find("frmTestMenu", "mnuOne"))(host);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ui::Commands::find("frmTestMenu", "mnuTwo"), nullptr);
    EXPECT_EQ(ui::Commands::items("frmTestMenu"), QStringList({"mnuOne"}));
}

}  // namespace
