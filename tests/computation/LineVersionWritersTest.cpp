// Every writer of a claim's lines outside the windows' own saves moves the lines' version on,
// deletions that leave no row included, on both engines: a window that read the version before
// is refused in words that name the change and who made it, and a version never goes back to one
// a window read before.
#include <gtest/gtest.h>

#include <functional>

#include "LookupDb.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/LineVersions.h"
#include "computation/ManualAllocationStore.h"
#include "computation/PharmacySlashing.h"
#include "computation/SlashingWork.h"
#include "data/Db.h"
#include "data/RowVersions.h"

namespace {

namespace lv = computation::lineVersions;

// Claim 1001: two work rows of E100 (a pharmacy drug, a laboratory test) and their compensable
// lines, their versions moved on once by a slashing of E100.
class LineVersionWriters : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        work(1, "PAR", "PH", "20", "2", 600);
        work(2, "CBC", "LB", "30", "3", 800);
        for (const lv::Lines lines : {lv::Lines::Work, lv::Lines::Compensable}) {
            data::Transaction t(db());
            lv::Rewrite slashed(db(), lines, "1001");
            slashed.done("E100", lv::Change::Slashing);
            t.commit();
        }
    }
    void work(int lineNo, const char* code, const char* revenue, const char* location,
              const char* position, double amount) {
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                  {"UserID", "E100"},
                                                  {"LineNo", lineNo},
                                                  {"Code", code},
                                                  {"RevenueID", revenue},
                                                  {"LocationID", location},
                                                  {"Position", position},
                                                  {"Quantity", 1},
                                                  {"Amount", amount},
                                                  {"isCompensable", 0},
                                                  {"QtyAllowed", 1},
                                                  {"AmountAllowed", amount}});
        insert("Davrelon.Davre_Compensable", {{"IDNum", "1001"},
                                              {"LineNo", lineNo},
                                              {"Code", code},
                                              {"RevenueID", revenue},
                                              {"Position", position},
                                              {"Quantity", 1},
                                              {"Amount", amount},
                                              {"isCompensable", 0}});
    }
};

TEST_P(LineVersionWriters, EachWriterMovesTheVersionAWindowRead) {
    struct Case {
        const char* writer;
        lv::Lines lines;
        const char* told;  // the words' start: what changed, by whom
        std::function<void(data::Db&)> write;
    };
    const Case cases[] = {
        {"Refresh: every work row deleted", lv::Lines::Work,
         "This claim's slashed items were cleared by E300 at ",
         [](data::Db& db) {
             computation::deleteSlashingWorkRows(db, "1001", computation::WorkRowDeletion::All,
                                                 "E300");
         }},
        {"Refresh of billing: the work rows but the pharmacy's deleted", lv::Lines::Work,
         "This claim's slashed items were cleared by E300 at ",
         [](data::Db& db) {
             computation::deleteSlashingWorkRows(
                 db, "1001", computation::WorkRowDeletion::ExceptPharmacy, "E300");
         }},
        {"the pharmacy's Refresh", lv::Lines::Work,
         "This claim's slashed items were cleared by E300 at ",
         [](data::Db& db) { computation::startPharmacySlashing(db, "1001", "O", true, "E300"); }},
        {"the first slashing window started again", lv::Lines::Work,
         "This claim's slashing was changed by E100 at ",
         [](data::Db& db) { computation::SlashingWork(db, "1001").deleteUserRows("E100"); }},
        {"the compensable lines deleted", lv::Lines::Compensable,
         "This claim's slashed items were cleared by E300 at ",
         [](data::Db& db) { computation::deleteCompensableRows(db, "1001", "E300"); }},
        {"an item's allocation removed", lv::Lines::Work,
         "This claim's manual allocation was changed by E300 at ",
         [](data::Db& db) { computation::removeItemAllocation(db, "1001", "CBC", "30", "E300"); }},
        {"an item's allocation stored", lv::Lines::Work,
         "This claim's manual allocation was changed by E300 at ",
         [](data::Db& db) {
             computation::storeItemAllocation(db, {"1001", "RA", "RM", "", 500, "E300", ""});
         }},
        {"the allocations replaced at the save", lv::Lines::Work,
         "This claim's manual allocation was changed by E300 at ",
         [](data::Db& db) {
             computation::replaceItemAllocation(db, {"1001", "RA", "RM", "", 500, "E300", "1"},
                                                true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        const qint64 opened = lv::opened(db(), c.lines, "1001");
        ASSERT_GT(opened, 0);
        c.write(db());
        EXPECT_GT(lv::opened(db(), c.lines, "1001"), opened);
        try {
            data::Transaction t(db());
            lv::check(db(), c.lines, "1001", opened, "its over-medication");
            ADD_FAILURE() << "a window that read the version before the writer was not refused";
        } catch (const data::RowChanged& e) {
            EXPECT_TRUE(e.description().startsWith(QLatin1String(c.told)))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(
                QLatin1String(" since you opened its over-medication. Close and open it again to "
                              "see the changes; your entries are kept on screen.")))
                << e.description().toStdString();
        }
        // The claim's rows as they were, for the next writer.
        db().execute("DELETE FROM Davrelon.Davre_DumpCompensable");
        db().execute("DELETE FROM Davrelon.Davre_Compensable");
        work(1, "PAR", "PH", "20", "2", 600);
        work(2, "CBC", "LB", "30", "3", 800);
    }
}

// A purge of the claim moves both versions of its lines on: a window that read either is refused
// in words naming the purge, who made it and that nothing is saved.
TEST_P(LineVersionWriters, APurgeMovesBothVersionsAndIsNamed) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"ForPurging", "1"}});
    struct Case {
        lv::Lines lines;
        const char* window;
        qint64 opened;
    };
    Case cases[] = {{lv::Lines::Work, "its over-medication", 0},
                    {lv::Lines::Compensable, "its PHIC distribution", 0}};
    for (Case& c : cases) {
        c.opened = lv::opened(db(), c.lines, "1001");
    }
    db().call("Davrelon.dbo.Davre_PurgeMarkedPermanently", {"1001", "E300"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_GT(lv::opened(db(), c.lines, "1001"), c.opened);
        try {
            data::Transaction t(db());
            lv::check(db(), c.lines, "1001", c.opened);
            ADD_FAILURE() << "a window that read the version before the purge was not refused";
        } catch (const data::RowChanged& e) {
            EXPECT_TRUE(
                e.description().startsWith(QLatin1String("This claim was purged by E300 at ")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(
                QStringLiteral(" since you opened %1: its lines are no longer stored, and nothing "
                               "is saved.")
                    .arg(QLatin1String(c.window))))
                << e.description().toStdString();
        }
    }
}

// A snapshot of the lines follows the moves made on its own connection: a step of its own leaves
// it writable; one rolled back counts for nothing; another connection's move comes between, even
// when a later step of its own hides it, and is named in the refusal.
TEST_P(LineVersionWriters, ASnapshotTakesItsOwnMovesAndRefusesAnotherConnections) {
    const lv::Followed kept(db(), lv::Lines::Compensable, "1001");
    const auto move = [](data::Db& on, const char* user, bool committed) {
        data::Transaction t(on);
        lv::Rewrite lines(on, lv::Lines::Compensable, "1001");
        lines.done(user, lv::Change::Slashing);
        if (committed) {
            t.commit();
        }
    };
    const auto refusal = [&]() -> QString {
        data::Transaction t(db());
        try {
            kept.check(db(), "nothing is written.");
        } catch (const data::RowChanged& e) {
            return e.description();
        }
        return {};
    };
    move(db(), "E100", true);
    EXPECT_EQ(refusal(), QString());
    move(db(), "E100", false);
    EXPECT_EQ(refusal(), QString());
    {
        data::Db other(db().location());
        move(other, "E200", true);
    }
    move(db(), "E100", true);
    const QString told = refusal();
    EXPECT_TRUE(told.startsWith(QLatin1String("This claim's slashing was changed by E200 at ")))
        << told.toStdString();
    EXPECT_TRUE(
        told.endsWith(QLatin1String(" since this window's slashing began: nothing is written.")))
        << told.toStdString();
}

INSTANTIATE_BACKENDS(LineVersionWriters);

}  // namespace
