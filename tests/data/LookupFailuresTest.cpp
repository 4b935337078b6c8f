/*
 * Runs the claim and payment routines of modTemp against a test database and checks how they
 * report back. Answers have to arrive as return values or changed rows and failures as exceptions,
 * while the scripted message counter stays at 0. SetUp stores two patients and one payment, and
 * the tests add their own rows or drop tables on top of that.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LookupDb.h"
#include "Scripted.h"
#include "data/DbError.h"
#include "data/modTemp.h"

namespace {

// The data layer answers or throws; it never shows a message (the windows' wrappers do).
class LookupFailuresTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts below would still run.
        if (IsSkipped()) {
            return;
        }
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"isFiled", 1}});
        insert("Davrelon.tbMedPatient", {{"IDNum", "1002"}});
        insert("Davrelon.tbMedPayment",
               {{"IDNum", "1001"}, {"ORNumber", "OR55"}, {"PaymentOrder", "2"}, {"Amount", 5000}});
    }
};

TEST_P(LookupFailuresTest, ClaimFiledAnswersWithoutAMessage) {
    testing_support::ScriptedMessages messages;
    const struct {
        const char* id;
        bool filed;
    } cases[] = {{"1001", true},  {"1001  ", true}, {" 1001", false},
                 {"1002", false}, {"9999", false},  {"1001' OR '1'='1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(modTemp::ReadClaimFiled(c.id), c.filed);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_P(LookupFailuresTest, DeletingAndSavingWorkWithoutAMessage) {
    testing_support::ScriptedMessages messages;
    insert("Davrelon.tbMedSOA", {{"IDNum", "1001"}, {"UserID", "E100"}});
    insert("Davrelon.tbMedSOA", {{"IDNum", "1002"}, {"UserID", "E100"}});
    modTemp::DeleteComputationLines("1001");
    EXPECT_EQ(fx().count("Davrelon.tbMedSOA"), 1);
    // Patient, receipt and order "2" are those of the payment stored by SetUp. The SELECT below
    // has no WHERE and relies on that being the table's single row. The half in 2000.5 and the
    // apostrophe in the last argument have to come back unchanged.
    modTemp::SavePaymentSplit("1001", "OR55", 1000, 2000.5, 1500, 0, 250, "03/05/2024", "E100", "2",
                              "APV'9");
    const data::RecordSet rs = db().open("SELECT DrugAmt, APVNum FROM Davrelon.tbMedPayment");
    EXPECT_DOUBLE_EQ(rs.toDouble("DrugAmt"), 2000.5);
    EXPECT_EQ(rs.text("APVNum"), "APV'9");
    EXPECT_EQ(messages.count(), 0);
}

TEST_P(LookupFailuresTest, FailuresGoToTheCallerWithoutAMessage) {
    testing_support::ScriptedMessages messages;
    const struct {
        const char* table;
        std::function<void()> call;
    } cases[] = {
        {"Davrelon.tbMedPatient", [] { modTemp::ReadClaimFiled("1001"); }},
        {"Davrelon.tbMedSOA", [] { modTemp::DeleteComputationLines("1001"); }},
        {"Davrelon.tbMedPayment",
         [] {
             modTemp::SavePaymentSplit("1001", "OR55", 0, 0, 0, 0, 0, "03/05/2024", "E100", "2",
                                       "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Dropped tables stay dropped for the rest of the loop, so a new case must not need a
        // table that an earlier case removed.
        db().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.table)));
        EXPECT_THROW(c.call(), std::exception);
    }
    EXPECT_EQ(messages.count(), 0);
}

INSTANTIATE_BACKENDS(LookupFailuresTest);

}  // namespace
