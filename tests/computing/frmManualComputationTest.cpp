#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <tuple>

#include "ManualComputationFixture.h"
#include "ScreenFitCheck.h"
#include "SecondWorkstation.h"
#include "computation/ManualAllocationStore.h"
#include "data/Db.h"
#include "data/FieldChecks.h"

namespace {

using manual_computation::ManualComputationTest;

TEST_P(ManualComputationTest, AllocatesItemByItemWithinTheAmount) {
    open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Manual Computation");
        EXPECT_EQ(text(d, "lblPackageName"), "Dengue Fever");
        EXPECT_EQ(text(d, "lblPackageAmount"), "7000");
        EXPECT_EQ(text(d, "lblAllocatableAmount"), "7000");
        auto& centres = grid(d, "grdRevenueCenters");
        ASSERT_EQ(centres.Rows(), 3);  // room and board is not listed
        EXPECT_EQ(centres.TextMatrix(1, 0), "LB");
        EXPECT_EQ(centres.TextMatrix(2, 1), "Pharmacy");
        auto& items = grid(d, "grdManualAllocation");
        ASSERT_EQ(items.Rows(), 2);
        EXPECT_EQ(items.TextMatrix(1, 1), "CBC");
        EXPECT_EQ(items.TextMatrix(1, 3), "0.00");
        // Above the charge by more than a centavo: the charge is taken.
        allocate(d, 1, "2000.02");
        EXPECT_EQ(items.TextMatrix(1, 3), "2000");
        EXPECT_DOUBLE_EQ(allocated("CBC"), 2000);
        EXPECT_EQ(text(d, "lblAllocatableAmount"), "5000");
        EXPECT_EQ(text(d, "lblAlert"), "Successfully updated an item..");
        // The pharmacy: 6,000 would pass 7,000.
        clickCell(centres, 2, 0);
        ASSERT_EQ(items.TextMatrix(1, 1), "PAR");
        allocate(d, 1, "6000");
        EXPECT_EQ(messages.last().text,
                  "Insufficient allocatable amount! The allocations (8,000.00) are more than the "
                  "package amount (7,000.00).");
        EXPECT_EQ(messages.last().title, "MESSAGE");
        EXPECT_EQ(items.TextMatrix(1, 3), "0");
        EXPECT_DOUBLE_EQ(allocated("PAR"), 0);
        // Letters and a second point are taken as typed and refused at Enter, in words; the
        // cell keeps what it held and nothing is allocated.
        allocate(d, 1, "4a9.9.5");
        EXPECT_EQ(messages.last().text,
                  "The PhilHealth amount (row 1) is not an amount: \"4a9.9.5\".");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPHICAmount")->text(), "4a9.9.5");
        EXPECT_EQ(items.TextMatrix(1, 3), "0");
        EXPECT_DOUBLE_EQ(allocated("PAR"), 0);
        allocate(d, 1, "49.95");
        EXPECT_EQ(items.TextMatrix(1, 3), "49.95");
        EXPECT_DOUBLE_EQ(allocated("PAR"), 49.95);
        // Auto Allocate then Save: the centre's 6,000 with the 2,000 elsewhere is too much.
        click(d, "cmdAutoAllocate");
        EXPECT_EQ(items.TextMatrix(1, 3), "6000");
        EXPECT_EQ(text(d, "lblTotalAmount"), "6000");
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text,
                  "Insufficient allocatable amount! The allocations (8,000.00) are more than the "
                  "package amount (7,000.00).");
        EXPECT_DOUBLE_EQ(allocated("PAR"), 49.95);
        // 5,000 passes; the centre's save writes the item with its position.
        items.setTextMatrix(1, 3, "5000");
        click(d, "cmdSave");
        EXPECT_EQ(text(d, "lblAllocatableAmount"), "0");
        // 0 on a saved item takes its allocation away again.
        clickCell(centres, 1, 0);
        allocate(d, 1, "0");
        EXPECT_EQ(text(d, "lblAllocatableAmount"), "2000");
        click(d, "cmdExit");
    });
    EXPECT_DOUBLE_EQ(allocated("CBC"), 0);
    EXPECT_DOUBLE_EQ(allocated("PAR"), 5000);
    EXPECT_EQ(db().scalar("SELECT Position FROM Davrelon.Davre_DumpCompensable").toString(), "2");
}

// A clicked amount is replaced by what is typed, every key taken; the total follows each key
// that leaves an amount and shows none while the text is no amount; Enter refuses what is no
// amount, the cell keeping what it held. The window fits a small screen with its commands in view.
TEST_P(ManualComputationTest, TypedAmountsReplaceTheCellAndTheTotalFollows) {
    open([&](QDialog& d) {
        testing_support::expectFitsSmallScreen(
            d, {"cmdAutoAllocate", "cmdSave", "cmdRecompute", "cmdExit"});
        auto& items = grid(d, "grdManualAllocation");
        items.setTextMatrix(1, 3, "150.25");
        clickCell(items, 1, 3);
        auto* editor = d.findChild<QLineEdit*>("txtPHICAmount");
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->selectedText(), "150.25");
        QTest::keyClicks(editor, "1x2.345");
        EXPECT_EQ(editor->text(), "1x2.345");
        EXPECT_EQ(text(d, "lblTotalAmount"), "");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(messages.last().text,
                  "The PhilHealth amount (row 1) is not an amount: \"1x2.345\".");
        EXPECT_EQ(items.TextMatrix(1, 3), "150.25");
        editor->selectAll();
        QTest::keyClicks(editor, "12.345");
        EXPECT_EQ(text(d, "lblTotalAmount"), "") << "no amount: no total";
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(messages.last().text,
                  "The PhilHealth amount (row 1) has more than two decimals.");
        EXPECT_EQ(items.TextMatrix(1, 3), "150.25");
        EXPECT_EQ(text(d, "lblTotalAmount"), "");
        editor->selectAll();
        QTest::keyClicks(editor, "12.34");
        EXPECT_EQ(text(d, "lblTotalAmount"), "12.34");
        // A selection holding the point may be typed over with a point.
        editor->setSelection(2, 3);
        QTest::keyClicks(editor, ".5");
        EXPECT_EQ(editor->text(), "12.5");
        EXPECT_EQ(text(d, "lblTotalAmount"), "12.5");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(items.TextMatrix(1, 3), "12.5");
        EXPECT_DOUBLE_EQ(allocated("CBC"), 12.5);
        click(d, "cmdExit");
    });
}

TEST_P(ManualComputationTest, SeniorDiscountAndRecompute) {
    insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "0007B"},
                                              {"RevenueID", "LB"},
                                              {"Code", "CBC"},
                                              {"LocationID", "1"},
                                              {"Amount", 1000}});
    open([&](QDialog& d) {
        EXPECT_EQ(text(d, "lblAllocatableAmount"), "6000");
        auto& items = grid(d, "grdManualAllocation");
        EXPECT_EQ(items.TextMatrix(1, 3), "1000");
        testing_support::doubleClickCell(items, 1, 1);
        EXPECT_EQ(items.TextMatrix(1, 3), "800");
        EXPECT_EQ(items.TextMatrix(1, 8), "True");
        testing_support::doubleClickCell(items, 1, 1);
        EXPECT_EQ(items.TextMatrix(1, 3), "1000");
        EXPECT_EQ(items.TextMatrix(1, 8), "False");
        click(d, "cmdRecompute");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable").toInt(), 0);
}

TEST_P(ManualComputationTest, AnotherPackageAsksToDeleteThePreviousAllocations) {
    insert("Davrelon.tbMedPackage",
           {{"PackageID", 8}, {"Package", "Typhoid"}, {"Amount", 6000}, {"PF", 2000}});
    insert("Davrelon.tbMedActual", {{"IDNum", "0007B"}, {"PackageID", 8}});
    insert("Davrelon.tbMedSOA", {{"IDNum", "0007B"}, {"PHICAmount", 1200}});
    messages.answer(ui::vbNo);
    open([&](QDialog& d) {
        EXPECT_EQ(messages.last().text,
                  "The type of package has been changed. Do you want to delete previous "
                  "allocations?");
        EXPECT_EQ(text(d, "lblPackageName"), "Typhoid");
        click(d, "cmdExit");
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA").toInt(), 1);
    messages.answer(ui::vbYes);
    open([&](QDialog& d) {
        EXPECT_EQ(text(d, "lblPackageName"), "Dengue Fever");
        click(d, "cmdExit");
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA").toInt(), 0);
}

TEST_P(ManualComputationTest, WithoutACaseRateOnlyTheAllocatedCentres) {
    insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "0007B"},
                                              {"RevenueID", "PH"},
                                              {"Code", "PAR"},
                                              {"LocationID", "20"},
                                              {"Amount", 100}});
    open(
        [&](QDialog& d) {
            auto& centres = grid(d, "grdRevenueCenters");
            ASSERT_EQ(centres.Rows(), 2);
            EXPECT_EQ(centres.TextMatrix(1, 0), "PH");
            click(d, "cmdExit");
        },
        "1");
}

// The allocation's store refuses an amount no allocation keeps, whoever calls it, before it
// writes; an amount of cents is stored exactly.
TEST_P(ManualComputationTest, TheStoreRefusesImpossibleAmounts) {
    const auto rows = [this] {
        return db()
            .open(
                "SELECT Code, Amount FROM Davrelon.Davre_DumpCompensable ORDER BY Code, "
                "Amount")
            .rows();
    };
    const struct {
        double amount;
        QString message;
    } cases[] = {
        {-1, "The allocated amount of PAR cannot be negative."},
        {1.005, "The allocated amount of PAR has more than two decimals."},
        {1e12, "The allocated amount of PAR cannot be more than 999,999,999.99."},
    };
    const auto before = rows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const computation::ItemAllocation item{"0007B", "PH", "PAR", "20", c.amount, "E1", "2"};
        try {
            computation::storeItemAllocation(db(), item);
            ADD_FAILURE() << "stored";
        } catch (const data::ValueRefused& e) {
            EXPECT_EQ(e.description(), c.message);
        }
        EXPECT_THROW(computation::replaceItemAllocation(db(), item, true), data::ValueRefused);
        EXPECT_EQ(rows(), before);
    }
    computation::storeItemAllocation(db(), {"0007B", "PH", "PAR", "20", 1250.5, "E1", ""});
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Amount FROM Davrelon.Davre_DumpCompensable WHERE Code = "
                                 "'PAR' AND LocationID = '20'")
                         .toDouble(),
                     1250.5);
}

// A line billing deleted after the claim's work rows were made: an allocation of its item
// stores nothing on that line, the line dropped from the work rows before the figure is stored.
TEST_P(ManualComputationTest, AnAllocationStoresNothingOnALineBillingDeleted) {
    const int deleted =
        db().scalar("SELECT LineNo FROM Billing.tbBillOPDailyOut WHERE ItemID = 'PAR'").toInt();
    insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "0007B"},
                                              {"UserID", "E1"},
                                              {"Code", "PAR"},
                                              {"RevenueID", "PH"},
                                              {"LocationID", "20"},
                                              {"LineNo", deleted},
                                              {"Position", "2"},
                                              {"Quantity", 1},
                                              {"Amount", 6000},
                                              {"isCompensable", 0},
                                              {"QtyAllowed", 1},
                                              {"AmountAllowed", 6000}});
    db().execute("DELETE FROM Billing.tbBillOPDailyOut WHERE LineNo = ?", {deleted});
    computation::storeItemAllocation(db(), {"0007B", "PH", "PAR", "20", 1250.5, "E1", "2"});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable WHERE IDNum = "
                          "'0007B' AND LineNo = ?",
                          {deleted})
                  .toInt(),
              0);
}

// The clerk's allocation window open on the visit; another workstation stores an allocation of
// it meanwhile. The clerk's amount typed on an item (Enter), then Auto Allocate and Save: each
// refused in words naming the other's change, who made it and when, nothing written.
TEST_P(ManualComputationTest, AnAllocationAfterAnotherWorkstationsIsRefused) {
    testing_support::SecondWorkstation other(db().location(), "E200");
    const auto refusedSinceOpened = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(messages.last().text.startsWith(
            QLatin1String("This claim's manual allocation was changed by E200 at ")))
            << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.contains(
            QLatin1String(" since you opened the manual allocation. Close and open it again")))
            << messages.last().text.toStdString();
        EXPECT_DOUBLE_EQ(allocated("CBC"), 0);
    };
    open([&](QDialog& d) {
        other.run([&] {
            computation::storeItemAllocation(other.db(),
                                             {"0007B", "PH", "PAR", "20", 1000, "E200", ""});
        });
        allocate(d, 1, "500");
        refusedSinceOpened("typed");
        click(d, "cmdAutoAllocate");
        click(d, "cmdSave");
        refusedSinceOpened("saved");
    });
    EXPECT_DOUBLE_EQ(allocated("CBC"), 0);
    EXPECT_DOUBLE_EQ(allocated("PAR"), 1000);
}

// Billing lowers the laboratory line while the window is open: neither the item's allocation nor
// Save stores anything, and the clerk is told which line changed and to open the claim again.
TEST_P(ManualComputationTest, ABillChangedWhileOpenIsNeverAllocated) {
    open([&](QDialog& d) {
        auto& items = grid(d, "grdManualAllocation");
        ASSERT_EQ(items.TextMatrix(1, 1), "CBC");
        db().execute("UPDATE Billing.tbBillOPDailyOut SET Amount = 1500 WHERE ItemID = 'CBC'");
        const QString line =
            QStringLiteral(
                "line %1, CBC CBC test: 0 at 2,000.00 when the window opened, 0 at "
                "1,500.00 now")
                .arg(db().scalar("SELECT LineNo FROM Billing.tbBillOPDailyOut WHERE ItemID = "
                                 "'CBC'")
                         .toInt());
        allocate(d, 1, "1000");
        ASSERT_FALSE(messages.texts().isEmpty());
        EXPECT_TRUE(messages.last().text.contains(line)) << messages.last().text.toStdString();
        EXPECT_DOUBLE_EQ(allocated("CBC"), 0);
        messages.clear();
        items.setTextMatrix(1, 3, "500");
        click(d, "cmdSave");
        ASSERT_FALSE(messages.texts().isEmpty());
        EXPECT_TRUE(messages.last().text.startsWith("Billing changed the bill of claim 0007B"))
            << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.contains(line)) << messages.last().text.toStdString();
        EXPECT_DOUBLE_EQ(allocated("CBC"), 0);
        click(d, "cmdExit");
    });
}

// A distributed claim whose pharmacy line billing lowered below its share before the window
// opened: the allocation stored, the drugs' lines are spread again over their insurer amount and
// the clerk is told so with the store's own words.
TEST_P(ManualComputationTest, AnAllocationTellsTheCategoriesItSpreadAgain) {
    line("AMX", "PH", "2", 1000, "20");
    const auto lineOf = [&](const char* code) {
        return db()
            .scalar("SELECT LineNo FROM Billing.tbBillOPDailyOut WHERE ItemID = ?", {code})
            .toInt();
    };
    for (const auto& [code, amount, share] :
         {std::tuple{"PAR", 6000, 2500}, std::tuple{"AMX", 1000, 500}}) {
        insert("Davrelon.Davre_Compensable", {{"IDNum", "0007B"},
                                              {"Code", code},
                                              {"RevenueID", "PH"},
                                              {"Position", "2"},
                                              {"LineNo", lineOf(code)},
                                              {"Quantity", 1},
                                              {"Amount", amount},
                                              {"isCompensable", 0},
                                              {"isDistribute", 1},
                                              {"PHICAmount", share}});
    }
    insert("Davrelon.tbMedActual",
           {{"IDNum", "0007B"}, {"PackageID", 7}, {"ActualDrug", 7000}, {"MedDrug", 3000}});
    db().execute("UPDATE Billing.tbBillOPDailyOut SET Amount = 2000 WHERE ItemID = 'PAR'");
    open([&](QDialog& d) {
        allocate(d, 1, "500");
        const QString alert = text(d, "lblAlert");
        EXPECT_TRUE(alert.startsWith("Successfully updated an item..")) << alert.toStdString();
        EXPECT_TRUE(alert.contains("drugs and medicines: PhilHealth 3,000.00 before, 3,000.00 now"))
            << alert.toStdString();
        click(d, "cmdExit");
    });
    const auto share = [&](const char* code) {
        return db()
            .scalar("SELECT PHICAmount FROM Davrelon.Davre_Compensable WHERE LineNo = ?",
                    {lineOf(code)})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(share("PAR"), 2000);
    EXPECT_DOUBLE_EQ(share("AMX"), 1000);
    EXPECT_DOUBLE_EQ(allocated("CBC"), 500);
}

INSTANTIATE_BACKENDS(ManualComputationTest);

}  // namespace
