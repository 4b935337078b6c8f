/*
 * Runs computation saves against a test database and checks what is stored, returned and
 * announced. Each test builds a save from callables (a refusal check, a log write, ordered steps)
 * and hands it to saveComputation, then reads the tables back through the query functions or row
 * counts. The fixture's claim 1001 is shared by the tests, and the steps depend on its patient row
 * being there first.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "HeardChanges.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "computation/ComputationSave.h"
#include "computation/ComputationStore.h"
#include "data/Db.h"
#include "data/DbError.h"

namespace {

using computation::ComputationSavePolicy;
using computation::SaveOutcome;

// The tables trivialSave writes, compared by the failure test. A step that writes to another table
// needs it added here too.
const QStringList Written = {"Davrelon.tbMedComputedLog", "Davrelon.tbMedActual",
                             "Davrelon.tbMedPatient"};

// An era's save with trivial rules: a log row, the computation row and the claim's case type.
ComputationSavePolicy trivialSave(SaveOutcome refusal, double insurer) {
    ComputationSavePolicy save;
    // Captured by value because the callable runs after trivialSave has returned.
    // SaveOutcome::Saved here means nothing refuses the save.
    save.refusal = [refusal](data::Db&) { return refusal; };
    save.log = [](data::Db& db) {
        db.execute(
            "INSERT INTO Davrelon.tbMedComputedLog (IDNum, UserID, Remarks) VALUES (?, ?, ?)",
            {"1001", "E100", "Computed!"});
    };
    // The delete has to come before the insert, so that saving again replaces the claim's row
    // instead of adding a second one.
    save.steps = {[](data::Db& db) {
                      db.execute("DELETE FROM Davrelon.tbMedActual WHERE IDNum = ?", {"1001"});
                  },
                  [insurer](data::Db& db) {
                      db.execute(
                          "INSERT INTO Davrelon.tbMedActual (IDNum, MedRoomBoard, MedDrug, "
                          "MedOthers, MedOR) VALUES (?, ?, ?, ?, ?)",
                          {"1001", insurer, 0.0, 250.5, QVariant()});
                  },
                  [](data::Db& db) {
                      db.execute("UPDATE Davrelon.tbMedPatient SET CaseType = ? WHERE IDNum = ?",
                                 {"O", "1001"});
                  }};
    return save;
}

class ComputationSaveTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so without this check the
        // insert below would still run.
        if (IsSkipped()) {
            return;
        }
        // The last step of trivialSave updates this row; without it the UPDATE would match
        // nothing.
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}});
    }
};

TEST_P(ComputationSaveTest, SavesEveryStepInOneTransaction) {
    EXPECT_FALSE(computation::computationSaved(db(), "1001"));
    EXPECT_FALSE(computation::savedCategoryAmounts(db(), "1001").has_value());
    EXPECT_EQ(computation::saveComputation(db(), trivialSave(SaveOutcome::Saved, 1000)),
              SaveOutcome::Saved);
    // The padded number must find the same claim as "1001".
    EXPECT_TRUE(computation::computationSaved(db(), " 1001 "));
    const auto amounts = computation::savedCategoryAmounts(db(), "1001");
    ASSERT_TRUE(amounts.has_value());
    // The O.R. amount was stored as null and reads back as 0.
    EXPECT_EQ(*amounts, (std::array<double, 4>{1000, 0, 250.5, 0}));
    EXPECT_EQ(fx().count("Davrelon.tbMedComputedLog"), 1);
    // Saved again: the row is replaced, the log grows.
    computation::saveComputation(db(), trivialSave(SaveOutcome::Saved, 750));
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 1);
    EXPECT_EQ((*computation::savedCategoryAmounts(db(), "1001"))[0], 750);
    EXPECT_EQ(fx().count("Davrelon.tbMedComputedLog"), 2);
}

// Only a save that happens is logged: a refusal writes nothing, its log row included.
TEST_P(ComputationSaveTest, ARefusalWritesNothingNotEvenTheLog) {
    for (const SaveOutcome refusal : {SaveOutcome::Endorsed, SaveOutcome::UnpaidBill}) {
        EXPECT_EQ(computation::saveComputation(db(), trivialSave(refusal, 1000)), refusal);
    }
    EXPECT_EQ(fx().count("Davrelon.tbMedComputedLog"), 0);
    EXPECT_FALSE(computation::computationSaved(db(), "1001"));
}

// A saved computation tells the open lists of its admission; a refused or failed one does not.
TEST_P(ComputationSaveTest, OnlyASavedComputationIsAnnounced) {
    // Listens across all three saves, so it must exist before the first one.
    testing_support::HeardChanges changes;
    ComputationSavePolicy refused = trivialSave(SaveOutcome::Endorsed, 1000);
    refused.idNum = "1001";
    computation::saveComputation(db(), refused);
    ComputationSavePolicy failing = trivialSave(SaveOutcome::Saved, 1000);
    failing.idNum = "1001";
    // Added last, so the log and the other steps come before the failure; a change announced
    // before the steps finish would be heard.
    failing.steps.push_back([](data::Db& db) { db.execute("INSERT INTO NoSuchTable VALUES (1)"); });
    EXPECT_ANY_THROW(computation::saveComputation(db(), failing));
    EXPECT_TRUE(changes.heard().isEmpty()) << changes.heard().join(", ").toStdString();
    ComputationSavePolicy saved = trivialSave(SaveOutcome::Saved, 1000);
    saved.idNum = " 1001 ";
    computation::saveComputation(db(), saved);
    // Exactly one entry, with the spaces around the number trimmed.
    EXPECT_EQ(changes.heard(), QStringList{"Computation 1001"});
}

TEST_P(ComputationSaveTest, FailureAtAnyStatementLeavesEveryTableUnchanged) {
    const int statements = testing_support::expectEachFailureLeavesTables(db(), Written, [&] {
        computation::saveComputation(db(), trivialSave(SaveOutcome::Saved, 1000));
    });
    // the claim's slashing mark read twice among them (held by another user? by this one?), on
    // PostgreSQL each after its key's lock
    EXPECT_EQ(statements, db().isPostgres() ? 8 : 6);
}

TEST_P(ComputationSaveTest, TransmittedClaimsAndTentativeMemberType) {
    EXPECT_FALSE(computation::claimTransmitted(db(), "1001"));
    // A number with no patient row counts as not transmitted.
    EXPECT_FALSE(computation::claimTransmitted(db(), "NONE"));
    db().execute("UPDATE Davrelon.tbMedPatient SET TransmittalNum = ? WHERE IDNum = ?",
                 {"T-1", "1001"});
    EXPECT_TRUE(computation::claimTransmitted(db(), "1001 "));

    insert("Davrelon.Davre_DumpActual", {{"IDNum", "1001"}, {"MemberType", "1"}});
    // Replaces member type 1 with 3, and the true flag is stored as 1 in isMaximize.
    computation::keepTentativeMemberType(db(), " 1001", 3, true);
    EXPECT_EQ(
        db().scalar("SELECT MemberType FROM Davrelon.Davre_DumpActual WHERE IDNum = ?", {"1001"})
            .toString(),
        "3");
    EXPECT_EQ(
        db().scalar("SELECT isMaximize FROM Davrelon.Davre_DumpActual WHERE IDNum = ?", {"1001"})
            .toInt(),
        1);
}

INSTANTIATE_BACKENDS(ComputationSaveTest);

}  // namespace
