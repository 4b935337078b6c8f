#include <gtest/gtest.h>

#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MainWindowFixture.h"
#include "Scripted.h"
#include "main/frmDavrelon.h"
#include "members/frmForm1Entry.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using mainwin::frmDavrelon;
using testing_support::MainWindowTest;
using testing_support::ScriptedDialogs;

namespace {

// Filled by walk. An item adds to exactly one of the three counts and also to names, so the counts
// add up to the number of names: 26 + 8 + 94 = 128.
struct Tree {
    int subMenus = 0;
    int separators = 0;
    int leaves = 0;
    QStringList names;   // every item in menu order
    // Goes by the item's own flag. An item inside a hidden menu is not listed unless it is hidden
    // itself.
    QStringList hidden;  // items hidden by the layout
    // Item name to key text. The map sorts by name, so comparing it does not depend on menu order.
    QMap<QString, QString> shortcuts;
};

// The name is noted before the walk goes down, so a menu stands ahead of its items and the list
// follows the order in which a user reads the menus. The menus on the bar count as sub menus too.
void walk(const QList<QAction*>& actions, Tree& tree) {
    for (QAction* a : actions) {
        tree.names << a->objectName();
        if (!a->isVisible()) {
            tree.hidden << a->objectName();
        }
        if (!a->shortcut().isEmpty()) {
            tree.shortcuts.insert(a->objectName(), a->shortcut().toString());
        }
        // A separator is an action like the others and has a name, so it is sorted out first and
        // does not count as a leaf.
        if (a->isSeparator()) {
            ++tree.separators;
        } else if (QMenu* sub = a->menu()) {
            ++tree.subMenus;
            walk(sub->actions(), tree);
        } else {
            ++tree.leaves;
        }
    }
}

using MenuTest = MainWindowTest;

TEST_F(MenuTest, TheBarHolds128ItemsWithTheirNamesInMenuOrder) {
    frmDavrelon& w = window();
    Tree tree;
    walk(w.menuBar()->actions(), tree);
    EXPECT_EQ(tree.names.size(), 128);
    EXPECT_EQ(tree.subMenus, 26);
    EXPECT_EQ(tree.separators, 8);
    EXPECT_EQ(tree.leaves, 94);
    // The window keeps its own list of names, and it must agree with the actual menus in order as
    // well as in content.
    EXPECT_EQ(tree.names, w.menuItemNames());
    // Items are fetched by name, so a name used twice would make one of them unreachable. The set
    // drops duplicates and would then be smaller than 128.
    EXPECT_EQ(QSet<QString>(tree.names.begin(), tree.names.end()).size(), 128) << "unique names";

    // The bar itself, and a few positions inside the menus.
    QStringList bar;
    for (QAction* a : w.menuBar()->actions()) {
        bar << a->objectName() + "=" + a->text();
    }
    EXPECT_EQ(bar,
              QStringList({"mnuDataEntry=Data Entr&y", "mnuReports=&Reports", "mnulist=Li&st",
                           "mnuOptions=Op&tions", "mnuReportAndLogBooks=&Reports And Logbooks"}));
    // Lists one menu without going down: a sub menu inside it appears as a single name.
    const auto namesIn = [&w](const QString& menu) {
        QStringList n;
        for (QAction* a : w.menu(menu)->actions()) {
            n << a->objectName();
        }
        return n;
    };
    EXPECT_EQ(namesIn("mnulist"), QStringList({"mnuRefresh", "mnuAutoSearch"}));
    EXPECT_EQ(namesIn("mnuOptions"),
              QStringList({"mnuBuildFile", "mnu_CheckList", "mnu_ModuleSetting", "mnu_PatientLogs",
                           "mnuUserSetting", "mnuLock", "mnuSep12"}));
    EXPECT_EQ(namesIn("mnu_SOACompleteVerIII_NewFormat_PNF"),
              QStringList({"mnu_SOACompleteVerIII_NewFormat_PNF_Preprinted",
                           "mnu_SOACompleteVerIII_NewFormat_PNF_Complete"}));
    EXPECT_EQ(w.menu("mnuDataEntry")->actions().first()->objectName(), "mnu_PMRF");
    EXPECT_EQ(w.menu("mnuDataEntry")->actions().last()->objectName(), "mnuExit");
    EXPECT_TRUE(w.menuItem("Separator")->isSeparator());
    // An unknown name gives null, so a caller has to test the result before using it.
    EXPECT_EQ(w.menuItem("nothing"), nullptr);
}

TEST_F(MenuTest, CaptionsKeepTheirAccessKeysAndBlanks) {
    frmDavrelon& w = window();
    // The double blanks, as in "Monthly  Report" and "5 -  PNF", belong to the captions. The &
    // stands before the access key, so moving it changes the key that chooses the item.
    const QList<std::pair<QString, QString>> captions{
        {"mnuMMHR", "Mandatory Monthly  Report Hospital"},
        {"mnu_SOACompleteVerIII_NewFormat_PNF", "Version 5 -  PNF"},
        {"mnuPart4and5", "Part &4 and 5"},
        {"mnuFeeAdjustment", "Davrelon &Fee Adjustment"},
        {"mnuDavrelonClaim", "Davrelon &Claim (Form II)"},
        {"mnuBuildCaseRates", "Case &Rates"},
        {"mnu_dx", "View Patient's Diagnosis"},
        {"mnuPHICSummaryVer1", "Version1"},
        {"mnuCSF_123", "Part I,II,III"},
        {"mnuPurging", "P&urging"},
    };
    for (const auto& [name, caption] : captions) {
        // Ends the test on a missing item, before the next line would call through a null pointer.
        ASSERT_NE(w.menuItem(name), nullptr) << name.toStdString();
        EXPECT_EQ(w.menuItem(name)->text(), caption) << name.toStdString();
    }
}

TEST_F(MenuTest, ShortcutsAndLayoutStates) {
    frmDavrelon& w = window();
    Tree tree;
    walk(w.menuBar()->actions(), tree);
    const QMap<QString, QString> expected{
        {"mnuForm1", "F1"},
        {"mnuF1Cancellation", "F2"},
        {"mnuCF4Entry", "F4"},
        {"mnuDirect", "Ctrl+N"},
        {"mnu_SOACompleteVerIV_Preprint", "F8"},
        {"mnu_SOACompleteVerIV_Complete", "F9"},
        {"mnu_SOACompleteVerIII_NewFormat_Prepirint", "F11"},
        {"mnu_SOACompleteVerIII_NewFormat_Complete", "F12"},
        {"mnu_SOACompleteVerIII_NewFormat_PNF_Preprinted", "Ctrl+F11"},
        {"mnu_SOACompleteVerIII_NewFormat_PNF_Complete", "Ctrl+F12"},
    };
    // The whole map is compared, so a shortcut that turns up on an item not named above fails as
    // well as one that is lost.
    EXPECT_EQ(tree.shortcuts, expected);
    // These names come in menu order, as the walk met them.
    EXPECT_EQ(tree.hidden, QStringList({"mnuFeeAdjustment", "mnuViewResults", "mnuBatchUpdate",
                                        "mnuSOAMaternity"}));
    EXPECT_FALSE(w.menuItem("mnuPHICReceived")->isEnabled());
    EXPECT_FALSE(w.menuItem("mnuAutoSearch")->isChecked());
    for (const QString& name : w.menuItemNames()) {
        EXPECT_FALSE(w.menuItem(name)->isChecked()) << name.toStdString();
    }
}

TEST_F(MenuTest, AnItemNotBuiltYetSaysSoInThePanelOne) {
    struct Case {
        const char* item;
        const char* window;  // taken away for the case: a window not built
        const char* text;
    };
    const Case cases[] = {
        {"mnuPettyCashVoucher", "frmPettyCash", "Petty Cash Voucher is not available yet."},
        {"mnuCompenseMed", "frmVwCompenseMed", "Compensable Medicine is not available yet."},
    };
    frmDavrelon& w = window();
    for (const Case& c : cases) {
        // The window is absent for as long as this object lives, here one pass of the loop. It
        // needs a name, since a temporary would end at once and the item would open its window.
        const auto notBuilt = ui::Windows::absence(c.window);
        // Without this the text of the case before could stay in the panel and hide an item that
        // says nothing.
        w.setStatusPanelText(1, "");
        w.menuItem(c.item)->trigger();
        EXPECT_EQ(w.statusPanelText(1), c.text) << c.item;
    }
    // Items without an action do nothing.
    for (const char* item : {"mnu_Employer", "mnu_PatientLogs"}) {
        w.setStatusPanelText(1, "");
        w.menuItem(item)->trigger();
        EXPECT_EQ(w.statusPanelText(1), "") << item;
    }
}

// The statement item of the tests below, standing in for its print: it says that it ran.
ui::Commands::StandIn statementItemSaysItRan() {
    // The registration lives in the returned object, so the caller has to keep it in a variable
    // for as long as the item should answer.
    return ui::Commands::standIn(
        "frmDavrelon", "mnu_SOACompleteVerIII_NewFormat_PNF_Complete", [](QWidget& host) {
            // The host is the window whose item was chosen. The cast holds because the handler is
            // registered for frmDavrelon.
            static_cast<frmDavrelon&>(host).setStatusPanelText(1, "Complete ran.");
        });
}

TEST_F(MenuTest, ItemsUnderAHiddenOrDisabledMenuDoNotAct) {
    // The right is given so that silence further down can come from the parent menu and from
    // nothing else.
    state::rightFlags().blnRightSOAComplete = true;
    const auto ran = statementItemSaysItRan();
    frmDavrelon& w = window();
    QAction* complete = w.menuItem("mnu_SOACompleteVerIII_NewFormat_PNF_Complete");
    // First proof that the item does act while its menus are open; otherwise the blank panel below
    // would prove nothing.
    complete->trigger();
    EXPECT_EQ(w.statusPanelText(1), "Complete ran.");

    // One parent is the menu directly above the item, the other the menu on the bar, so every
    // level above has to be looked at. Qt's own trigger heeds the state of the item alone, so the
    // window has to make this check.
    for (const char* parent : {"mnu_SOACompleteVerIII_NewFormat_PNF", "mnuReports"}) {
        for (bool hide : {true, false}) {
            w.setStatusPanelText(1, "");
            hide ? w.menuItem(parent)->setVisible(false) : w.menuItem(parent)->setEnabled(false);
            complete->trigger();
            EXPECT_EQ(w.statusPanelText(1), "") << parent << (hide ? " hidden" : " disabled");
            // Both states are put back, so that each pass tests a single cause and not the remains
            // of the last.
            w.menuItem(parent)->setVisible(true);
            w.menuItem(parent)->setEnabled(true);
        }
    }
    // The same rule for an item that is disabled itself.
    w.menuItem("mnuPurging")->setEnabled(false);
    w.menuItem("mnuPurging")->trigger();
    EXPECT_EQ(w.statusPanelText(1), "");
}

TEST_F(MenuTest, ShortcutsChooseTheirItemWithoutOpeningAMenu) {
    state::rightFlags().blnRightSOAComplete = true;
    const auto ran = statementItemSaysItRan();
    frmDavrelon& w = window();
    // Shortcuts reach the window only while it is active.
    showActive();
    QTest::keyClick(&w, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(w.statusPanelText(1), "Complete ran.");
    w.setStatusPanelText(1, "");
    QTest::keyClick(&w, Qt::Key_F1);
    // Null would mean that no such window exists, so a result here shows that F1 made one.
    const QWidget* form1 = ui::Instances::existing<members::frmForm1Entry>();
    ASSERT_NE(form1, nullptr) << "F1 chooses Davrelon Form 1 Entry";
    EXPECT_TRUE(form1->isVisible());

    w.setStatusPanelText(1, "");
    // Hiding the menu has to silence the shortcut of an item inside it, although the item itself
    // was not touched.
    w.menuItem("mnu_SOACompleteVerIII_NewFormat_PNF")->setVisible(false);
    QTest::keyClick(&w, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(w.statusPanelText(1), "") << "a hidden menu's items cannot be chosen";
    // No item has F3, so the key must pass without effect.
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(w.statusPanelText(1), "");
}

TEST_F(MenuTest, AutoSearchTwiceReturnsToTheStart) {
    frmDavrelon& w = window();
    QAction* autoSearch = w.menuItem("mnuAutoSearch");
    autoSearch->trigger();
    EXPECT_TRUE(autoSearch->isChecked());
    EXPECT_TRUE(w.autoSearch());
    for (int i = 0; i < 5; ++i) {
        // Asks for the state of the button up to its frame and leaves out whether the frame or the
        // window is enabled. With Auto Search on, the lists reload by themselves and the buttons
        // are off.
        EXPECT_FALSE(w.cmdSearch(i)->isEnabledTo(w.frmMain(i))) << i;
    }
    // The second choice has to undo both effects, the check mark and the disabled buttons.
    autoSearch->trigger();
    EXPECT_FALSE(autoSearch->isChecked());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(w.cmdSearch(i)->isEnabledTo(w.frmMain(i))) << i;
    }
}

TEST_F(MenuTest, PrinterSetupAndRefreshAndExitAsk) {
    ScriptedDialogs dialogs;
    testing_support::ScriptedMessages messages;
    frmDavrelon& w = window();
    w.menuItem("mnuPrinterSetup")->trigger();
    EXPECT_EQ(dialogs.printerSetupCount(), 1);
    w.menuItem("mnuRefresh")->trigger();  // the lists reload (nothing to show here)
    EXPECT_EQ(w.statusPanelText(1), "");
    w.show();
    // No is laid down before Exit asks. The count of one shows that the printer setup and the
    // refresh asked nothing, and the window has to stay open.
    messages.answer(ui::vbNo);
    w.menuItem("mnuExit")->trigger();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(w.isVisible());
}

// The options per tab: the toolbar buttons at positions 3, 4, 5, 7, 9, 10, 11, 12 and their
// menu items, by tab, site and rights ("1" enabled).
TEST_F(MenuTest, OptionsPerTabFollowTabSiteAndRights) {
    struct Case {
        QString site;
        // Sets six rights together; the one for Form 2 is apart because it alone decides the Claim
        // item on tab 4.
        bool rights;
        bool form2;
        int tab;
        // Character i belongs to positions[i], and in menus to items[i]. In "11001101" positions
        // 3, 4, 9, 10 and 12 are enabled.
        const char* buttons;
        const char* menus;
    };
    // Without rights, YV still leaves position 3 open on tabs 0 to 2, while KORVAN closes it on
    // tab 0. With rights, KORVAN opens position 3 on tabs 3 and 4 but not on 0 to 2. On tab 4 the
    // seventh character is 1 for the button in each row, yet for the menu item it follows the Form
    // 2 right. The third character is 0 throughout.
    const Case cases[] = {
        {"YV", false, false, 0, "10000000", "10000000"},
        {"YV", false, false, 1, "10000000", "10000000"},
        {"YV", false, false, 2, "10000000", "10000000"},
        {"YV", false, false, 3, "00000000", "00000000"},
        {"YV", false, false, 4, "00000010", "00000000"},
        {"YV", true, true, 0, "11001101", "11001101"},
        {"YV", true, true, 3, "11001101", "11001101"},
        {"KORVAN", true, true, 0, "01001101", "01001101"},
        {"KORVAN", true, true, 1, "01001101", "01001101"},
        {"KORVAN", true, true, 2, "01001101", "01001101"},
        {"KORVAN", true, true, 3, "11001101", "11001101"},
        {"KORVAN", true, true, 4, "10010011", "10010011"},
        {"KORVAN", true, false, 4, "10010011", "10010001"},
        {"KORVAN", false, false, 0, "00000000", "00000000"},
        {"KORVAN", false, false, 4, "00000010", "00000000"},
    };
    // Parallel to items: the same index names a button and its menu item, so an entry added to one
    // needs its partner in the other and a longer loop below.
    const int positions[] = {3, 4, 5, 7, 9, 10, 11, 12};
    const char* items[] = {"mnuDavrelonDataEntry", "mnuAutomaticComputation", "mnuFeeAdjustment",
                           "mnuPaymentEntry",      "mnuSOAComplete",          "mnuForm3",
                           "mnuDavrelonClaim",     "mnuTransmittalReport"};
    frmDavrelon& w = window();
    // One window serves all cases, so each also proves that what an earlier case enabled is closed
    // again.
    for (const Case& c : cases) {
        state::Hospital& hospital = state::hospital();
        state::RightFlags& rightFlags = state::rightFlags();
        hospital.strSiteCode = c.site;
        rightFlags.blnRightDataEntry = rightFlags.blnRightAutomaticComputation =
            rightFlags.blnRightPaymentEntry = rightFlags.blnRightSOAComplete =
                rightFlags.blnRightForm3And4 = rightFlags.blnRightTransmittalReport = c.rights;
        rightFlags.blnRightForm2 = c.form2;
        // The tab is passed in and not read from the tab widget, so the cases need no tab change.
        w.EnableDisableOptions(c.tab);
        QString buttons;
        QString menus;
        for (int i = 0; i < 8; ++i) {
            buttons += w.toolbarButton(positions[i])->isEnabled() ? '1' : '0';
            menus += w.menuItem(items[i])->isEnabled() ? '1' : '0';
        }
        EXPECT_EQ(buttons, c.buttons) << c.site.toStdString() << " tab " << c.tab;
        EXPECT_EQ(menus, c.menus) << c.site.toStdString() << " tab " << c.tab;
    }
}

TEST_F(MenuTest, ToolbarPositionsRunTheirItemsHandlers) {
    state::RightFlags& g = state::rightFlags();
    // The rights come before the clicks, because triggering a disabled button does nothing.
    g.blnRightSOAComplete = g.blnRightTransmittalReport = g.blnRightAutomaticComputation = true;
    g.blnRightForm3And4 = true;
    frmDavrelon& w = window();
    // The computation item acts on a selected row; here it tells that it ran.
    auto computation =
        ui::Commands::standIn("frmDavrelon", "mnuAutomaticComputation", [](QWidget& host) {
            static_cast<frmDavrelon&>(host).setStatusPanelText(1, "Automatic Computation ran");
        });
    // Position 9 runs a handler registered under PrintChargesStatement, which is not the name of
    // the menu item paired with that button.
    auto statement =
        ui::Commands::standIn("frmDavrelon", "PrintChargesStatement", [](QWidget& host) {
            static_cast<frmDavrelon&>(host).setStatusPanelText(1, "Statement of Accounts ran");
        });
    struct Case {
        int position;
        const char* text;
    };
    // The new-format print acts on a selected row; here it tells that it ran.
    auto newFormat = ui::Commands::standIn("frmDavrelon", "mnuNewFormat", [](QWidget& host) {
        static_cast<frmDavrelon&>(host).setStatusPanelText(1, "New Format ran");
    });
    const Case cases[] = {
        {4, "Automatic Computation ran"},
        {9, "Statement of Accounts ran"},
        {10, "New Format ran"},
        {1, ""},
    };
    for (const Case& c : cases) {
        w.setStatusPanelText(1, "");
        w.toolbarButton(c.position)->trigger();
        EXPECT_EQ(w.statusPanelText(1), c.text) << c.position;
    }
    // Position 11 on the Posted tab acts even where its menu item is disabled (the Claim Form
    // 2 print here tells that it ran).
    auto preprinted = ui::Commands::standIn("frmDavrelon", "mnuPPFNew", [](QWidget& host) {
        static_cast<frmDavrelon&>(host).setStatusPanelText(1, "Pre-printed Format (New) ran");
    });
    // The Form 2 right is not given in this test, so on tab 4 the menu item is closed while button
    // 11 is open. The assertion makes sure of that before the button is tried.
    w.ssTabMed()->setCurrentIndex(4);
    ASSERT_FALSE(w.menuItem("mnuDavrelonClaim")->isEnabled());
    w.setStatusPanelText(1, "");
    w.toolbarButton(11)->trigger();
    EXPECT_EQ(w.statusPanelText(1), "Pre-printed Format (New) ran");
    w.setStatusPanelText(1, "");
    // Called directly, since the options leave button 5 disabled and a trigger would not reach the
    // handler. It must do nothing even so.
    w.tbDavrelon_ButtonClick(5);
    EXPECT_EQ(w.statusPanelText(1), "");
}

}  // namespace

namespace {

// A window's items run what is registered for them: a handler registered for an item that
// has none yet runs with the window as its host, from the menu and the toolbar;
// the items next to it still say they are not available.
TEST_F(MenuTest, AnItemRunsTheHandlerRegisteredForIt) {
    frmDavrelon& w = window();
    QStringList ran;
    auto purging = ui::Commands::standIn("frmDavrelon", "mnuPurging", [&](QWidget& host) {
        ran << "mnuPurging";
        // The handler must receive this very window, not merely one of its kind, because it acts
        // on what the host has selected.
        EXPECT_EQ(&host, &w);
    });
    auto entry = ui::Commands::standIn("frmDavrelon", "mnuDavrelonDataEntry",
                                       [&](QWidget&) { ran << "mnuDavrelonDataEntry"; });
    auto statement = ui::Commands::standIn("frmDavrelon", "PrintChargesStatement",
                                           [&](QWidget&) { ran << "PrintChargesStatement"; });
    w.setStatusPanelText(1, "");
    w.menuItem("mnuPurging")->trigger();
    // The toolbar handler is called by position, past the enabled state of the buttons, so no
    // rights are needed here.
    w.tbDavrelon_ButtonClick(3);
    w.tbDavrelon_ButtonClick(9);
    // The list shows the order as well, and that each handler ran once.
    EXPECT_EQ(ran, QStringList({"mnuPurging", "mnuDavrelonDataEntry", "PrintChargesStatement"}));
    // The blank panel shows that a registered handler takes the place of the notice and does not
    // run in addition to it.
    EXPECT_EQ(w.statusPanelText(1), "");

    const auto notBuilt = ui::Windows::absence("frmVwCompenseMed");
    w.menuItem("mnuCompenseMed")->trigger();
    EXPECT_EQ(w.statusPanelText(1), "Compensable Medicine is not available yet.");
}

TEST_F(MenuTest, AStandInEndsWithItsScopeAndTheItemSaysSoAgain) {
    frmDavrelon& w = window();
    const auto notBuilt = ui::Windows::absence("frmVwCompenseMed");
    {
        // The handler is empty: the silent panel is enough to show that it was used in place of
        // the notice.
        auto purging = ui::Commands::standIn("frmDavrelon", "mnuCompenseMed", [](QWidget&) {});
        w.setStatusPanelText(1, "");
        w.menuItem("mnuCompenseMed")->trigger();
        EXPECT_EQ(w.statusPanelText(1), "");
    }
    // The block has ended and with it the registration, so nothing has to be taken back by hand
    // and the notice returns.
    w.menuItem("mnuCompenseMed")->trigger();
    EXPECT_EQ(w.statusPanelText(1), "Compensable Medicine is not available yet.");
}

}  // namespace
