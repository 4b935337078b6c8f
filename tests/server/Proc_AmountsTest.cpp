/*
 * Pins down which source an amount procedure reads when several tables hold a figure for the same
 * admission: the bill, a user's work rows, the saved computation or the claim form. Tests store
 * rows that disagree, call the procedure by name and check whose figure came back. bill and total
 * carry the shared steps, storing one charge and reading one amount from a single-row answer.
 * Within a test the rows pile up, so an expectation holds only for what was inserted above it, and
 * moving an insert changes the results after it.
 */
#include <gtest/gtest.h>

#include "LookupDb.h"

namespace {

// The procedures that give amounts of one admission.
class AmountsProcTest : public testing_support::BackendTest {
  protected:
    // An answer without rows becomes -1, which no expected amount here equals, so the caller's
    // comparison fails too instead of reading from an empty set. The count is checked with
    // EXPECT_EQ since gtest's ASSERT macros cannot be used in a function that returns a value.
    double total(const QString& name, const QVariantList& args, const char* column = "Total") {
        const data::RecordSet rs = db().call(name, args);
        EXPECT_EQ(rs.recordCount(), 1) << name.toStdString();
        return rs.recordCount() > 0 ? rs.toDouble(column) : -1;
    }
    // The last character of id picks the bill: 1001 ends in a digit and goes to the daily bill,
    // 2001B goes to the out-patient table. id must not be empty, as QString::back() needs a
    // character.
    void bill(const char* id, const char* item, const char* revenue, double amount,
              const char* location = "") {
        insert(
            QString(id).back().isDigit() ? "Billing.tbBillDailyBill" : "Billing.tbBillOPDailyOut",
            {{"IDNum", id},
             {"ItemID", item},
             {"RevenueID", revenue},
             {"Amount", amount},
             {"LocationID", location}});
    }
};

// One category is asked again after new inserts, so the steps must keep their order: 1250 from the
// bill, 700 once U1 has charge lines, 300 once U1 has slashing rows.
TEST_P(AmountsProcTest, TemporaryTotalsReadTheUsersSlashingRowsThenItsLinesThenTheBill) {
    bill("1001", "RM", "RA", 3000);
    bill("1001", "PAR", "PH", 450, "20");
    bill("1001", "CBC", "LB", 800);
    bill("1001", "OR1", "OR", 5000);
    bill("1001", "D1", "MD", 9000);  // a doctor's fee is no hospital charge
    insert("Davrelon.tbMedItemClass",
           {{"RevenueCode", "LB"}, {"ItemCode", "CBC"}, {"ChargeType", "2"}});
    // An item classified as not counted stays out of every category.
    bill("1001", "VIT", "PH", 99, "20");
    insert("Davrelon.tbMedItemClass",
           {{"RevenueCode", "PH"}, {"ItemCode", "VIT"}, {"Compensable", "N"}});
    const auto category = [&](const char* c, const char* user) {
        return total("Davre_GetTempActualMedAmounts", {c, "1001", user});
    };
    // Nothing prepared: the admission's billing lines by category.
    EXPECT_DOUBLE_EQ(category("1", "U1"), 3000);
    // 450 of pharmacy and the 800 of CBC, which its ChargeType 2 brings here, make 1250; the 99 of
    // VIT is left out by its Compensable N.
    EXPECT_DOUBLE_EQ(category("2", "U1"), 1250);  // the pharmacy line and a classified item
    EXPECT_DOUBLE_EQ(category("3", "U1"), 0);
    EXPECT_DOUBLE_EQ(category("4", "U1"), 5000);
    // The user's prepared charge lines.
    insert("Davrelon.davre_dumptable",
           {{"idnum", "1001"}, {"UserID", "U1"}, {"Position", "2"}, {"Amount", 700}});
    EXPECT_DOUBLE_EQ(category("2", "U1"), 700);
    // U1's lines replace the bill as a whole and not category by category: with no line at
    // position 1 the answer is 0, not the billed 3000.
    EXPECT_DOUBLE_EQ(category("1", "U1"), 0);
    EXPECT_DOUBLE_EQ(category("2", "U2"), 1250);  // another user's lines are not read
    // An allocation row (no slashing mark) changes nothing; slashing rows come first.
    const auto work = [&](const char* code, const QVariant& slashed, double allowed) {
        // Amount is 999 on each row, so a total taken from the wrong column would show;
        // AmountAllowed is the figure that counts. A null isCompensable makes an allocation row, 0
        // or 1 a slashing row.
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                  {"UserID", "U1"},
                                                  {"Code", code},
                                                  {"Position", "2"},
                                                  {"Amount", 999},
                                                  {"AmountAllowed", allowed},
                                                  {"isCompensable", slashed}});
    };
    work("A1", QVariant(), 0);
    EXPECT_DOUBLE_EQ(category("2", "U1"), 700);
    work("S1", 0, 300);
    work("S2", 1, 0);
    EXPECT_DOUBLE_EQ(category("2", "U1"), 300);
    EXPECT_DOUBLE_EQ(category("3", "U1"), 0);
    // Category 5 with the encoder's rows.
    insert("Davrelon.davre_dumptable",
           {{"idnum", "1001"}, {"UserID", "ENC"}, {"Position", "5"}, {"Amount", 120}});
    EXPECT_DOUBLE_EQ(total("Davre_GetTempActualAmounts", {"5", "1001", "ENC"}), 120);
    // Without work rows, the outside purchases: of the claim form, else of the computation.
    EXPECT_DOUBLE_EQ(total("Davre_GetTempActualAmounts", {"5", "1001", ""}), 0);
    insert("Davrelon.tbMedActual",
           {{"IDNum", "1001"}, {"DrugsOutside", 300}, {"LabOutside", 150.5}});
    EXPECT_DOUBLE_EQ(total("Davre_GetTempActualAmounts", {"5", "1001", ""}), 450.5);
    // The claim form's 640 takes the place of the computation's 300 + 150.50 = 450.50 and is not
    // added to it.
    insert("Davrelon.tbMedClaim", {{"IDNum", "1001"}, {"ActualOutside", 640}});
    EXPECT_DOUBLE_EQ(total("Davre_GetTempActualAmounts", {"5", "1001", ""}), 640);
}

// Three doctors, each known to one source: D1 to the bill, D2 to the computation, D3 to the claim
// form. The fee charged comes from the first two sources, the insurer's share from the last two,
// and a doctor missing from both sources of a question gets no row.
TEST_P(AmountsProcTest, DoctorsFeesFromTheBillOrTheComputation) {
    bill("2001B", "D1", "MD", 1000);
    bill("2001B", "D1", "MD", 250);
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "2001B"}, {"DoctorID", "D2"}, {"ActualPF", 800}, {"DavrelonPF", 600}});
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "2001B"}, {"DocType", "P"}, {"DocCode", "D3"}, {"DavrelonPF", 400}});
    EXPECT_DOUBLE_EQ(total("Davre_GetPF", {"2001B", "D1"}, "Amount"), 1250);
    EXPECT_DOUBLE_EQ(total("Davre_GetPF", {"2001B", "D2"}, "Amount"), 800);
    EXPECT_EQ(db().call("Davre_GetPF", {"2001B", "D3"}).recordCount(), 0);
    EXPECT_DOUBLE_EQ(total("Davre_GetDavrelonPF", {"2001B", "D2"}, "Amount"), 600);
    EXPECT_DOUBLE_EQ(total("Davre_GetDavrelonPF", {"2001B", "D3"}, "Amount"), 400);
    EXPECT_EQ(db().call("Davre_GetDavrelonPF", {"2001B", "D1"}).recordCount(), 0);
}

// A doctor holds a row per role of a claim, each with its own fees: a role's fee is never
// another role's, whatever order the rows are stored in.
TEST_P(AmountsProcTest, DoctorsFeesOfTheRoleAsked) {
    // 15080 is 12480 + 2600, the sum of the two roles' fees computed below, so it cannot answer
    // for one role.
    bill("1002", "D1", "MD", 15080);  // the bill keeps one fee for the doctor's two roles
    bill("1002", "D3", "MD", 5000);
    const auto computed = [&](const char* code, const char* role, double actual, double insurer) {
        insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1002"},
                                              {"DoctorID", code},
                                              {"DocType", role},
                                              {"ActualPF", actual},
                                              {"DavrelonPF", insurer}});
    };
    // With S stored before P, an answer taken from the first row found would give 12480 for P.
    computed("D1", "S", 12480, 6240.25);  // the surgeon first
    computed("D1", "P", 2600, 1500);
    computed("D2", "A", 3000, 1224);
    computed("D3", "P", 4000, 2000);
    const auto onTheForm = [&](const char* code, const char* role, double insurer) {
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", "1002"}, {"DocType", role}, {"DocCode", code}, {"DavrelonPF", insurer}});
    };
    onTheForm("D4", "S2", 700);  // not in the computation: the claim form's rows
    onTheForm("D4", "P2", 300);
    onTheForm("D5", "A2", 900);
    // A doctor with one role may be asked for without naming it; with two roles, an unnamed one
    // gives no row. D1's role fees come from the computation, 2600 and 12480, while D3's billed
    // 5000 wins over the computed 4000. Blanks around a role are ignored.
    const struct {
        const char* procedure;
        QVariantList args;
        double amount;  // -1: no row
    } cases[] = {
        {"Davre_GetPF", {"1002", "D1", "P"}, 2600},
        {"Davre_GetPF", {"1002", "D1", " S "}, 12480},
        {"Davre_GetPF", {"1002", "D1"}, -1},       // two roles, none named
        {"Davre_GetPF", {"1002", "D1", "A"}, -1},  // a role the doctor does not hold
        {"Davre_GetPF", {"1002", "D2", "A"}, 3000},
        {"Davre_GetPF", {"1002", "D2"}, 3000},
        {"Davre_GetPF", {"1002", "D2", "S"}, -1},
        {"Davre_GetPF", {"1002", "D3", "P"}, 5000},  // one role: the bill's fee is the role's
        {"Davre_GetPF", {"1002", "D3"}, 5000},
        {"Davre_GetDavrelonPF", {"1002", "D1", "P"}, 1500},
        {"Davre_GetDavrelonPF", {"1002", "D1", "S"}, 6240.25},
        {"Davre_GetDavrelonPF", {"1002", "D1"}, -1},
        {"Davre_GetDavrelonPF", {"1002", "D1", "A"}, -1},
        {"Davre_GetDavrelonPF", {"1002", "D2"}, 1224},
        {"Davre_GetDavrelonPF", {"1002", "D4", "P2"}, 300},
        {"Davre_GetDavrelonPF", {"1002", "D4", "S2"}, 700},
        {"Davre_GetDavrelonPF", {"1002", "D4"}, -1},
        {"Davre_GetDavrelonPF", {"1002", "D5"}, 900},
        {"Davre_GetDavrelonPF", {"1002", "D5", "S"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("%1 %2")
                .arg(c.procedure, c.args.value(1).toString() + "/" + c.args.value(2).toString())
                .toStdString());
        const data::RecordSet rs = db().call(c.procedure, c.args);
        // No row and a fee of 0 are different answers, hence the negative mark.
        if (c.amount < 0) {
            EXPECT_EQ(rs.recordCount(), 0);
        } else {
            ASSERT_EQ(rs.recordCount(), 1);
            EXPECT_DOUBLE_EQ(rs.toDouble("Amount"), c.amount);
        }
    }
}

TEST_P(AmountsProcTest, InsurerSharesOfTheComputedClaim) {
    // Gives the hospital share and the doctors' fees; -1 for both marks an answer that is not
    // exactly one row, apart from a claim whose shares are 0.
    const auto shares = [&](const char* id) {
        const data::RecordSet rs = db().call("Davre_GetDeductionAndPF", {id});
        return rs.recordCount() == 1
                   ? std::pair(rs.toDouble("TotalDavrelon"), rs.toDouble("TotalPF"))
                   : std::pair(-1.0, -1.0);
    };
    // The hospital share is 3000.25 + 1500 + 700.50 + 1000 = 6200.75; ActualDrug is a charge and
    // not a share, and its 99999 would show at once if added.
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                    {"MedRoomBoard", 3000.25},
                                    {"MedDrug", 1500},
                                    {"MedOthers", 700.5},
                                    {"MedOR", 1000},
                                    {"ActualDrug", 99999}});
    // The doctors' fees are the claim form's, as every list and form counts them: a
    // computation's rows that disagree give no second figure.
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "D1"}, {"DavrelonPF", 2400}});
    insert("Davrelon.tbMedActualDoctor",
           {{"IDNum", "1001"}, {"DoctorID", "D2"}, {"DavrelonPF", 600.75}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "P"}, {"DavrelonPF", 5}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1002"}, {"MedDrug", 800}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1002"}, {"DocType", "P"}, {"DavrelonPF", 450}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1002"}, {"DocType", "S"}, {"DavrelonPF", 50}});
    insert("Davrelon.tbMedActual", {{"IDNum", "2003B"}});  // computed, every share empty
    const struct {
        const char* id;
        double hospital, fees;
    } cases[] = {{"1001", 6200.75, 5},
                 {" 1001 ", 6200.75, 5},
                 {"1002", 800, 500},
                 {"2003B", 0, 0},
                 {"9999", -1, -1}};  // not computed: no row
    for (const auto& c : cases) {
        const auto [hospital, fees] = shares(c.id);
        EXPECT_NEAR(hospital, c.hospital, 1e-9) << c.id;
        EXPECT_NEAR(fees, c.fees, 1e-9) << c.id;
    }
}

TEST_P(AmountsProcTest, HMOSharesAndDiscountsAreNeverNull) {
    // total also requires exactly one row, so an admission with nothing stored must still be
    // answered, with 0.
    EXPECT_DOUBLE_EQ(total("Davre_GetHMOAmount", {"1001", "2"}, "HMO"), 0);
    EXPECT_DOUBLE_EQ(total("Davre_GetDiscountAmount", {"1001", "2"}, "Discount"), 0);
    EXPECT_DOUBLE_EQ(total("Davrelon.dbo.fn_Discount", {"1001", 1}, "Discount"), 0);
    bill("1001", "X", "CF", -35.5);
    bill("1001", "Y", "CF", 10);
    // Each line counts by its size whatever its sign: 35.50 + 10 = 45.50, where a plain sum would
    // give -25.50.
    EXPECT_DOUBLE_EQ(total("Davrelon.dbo.fn_Discount", {"1001", 1}, "Discount"), 45.5);
}

TEST_P(AmountsProcTest, CaseRateAmountOfTheComputedClaim) {
    insert("Davrelon.tbMedPackage", {{"PackageID", 7},
                                     {"Amount", 15000},
                                     {"PF", 4500},
                                     {"MedRoomBoard", 10500},
                                     {"HCIPercentage", 100},
                                     {"PFPercentage", 100}});
    insert("Davrelon.tbMedPackage", {{"PackageID", 8},
                                     {"Amount", 10000},
                                     {"PF", 3000},
                                     {"MedRoomBoard", 7000},
                                     {"HCIPercentage", 100},
                                     {"PFPercentage", 100}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"PackageID", 7}});
    // The second package counts in full although its multiplier is 0: 15000 + 10000 = 25000 for
    // kind 6, 10500 + 7000 = 17500 for kind 3.
    insert(
        "Davrelon.tbMedActual",
        {{"IDNum", "1002"}, {"PackageID", 7}, {"PackageIDSecondary", 8}, {"SecondMultiplier", 0}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1003"}});
    const auto amount = [&](const char* id, const char* kind) {
        return total("davrelon.dbo.fn_GetCaseRateAmount", {id, kind}, "CaseAmount");
    };
    EXPECT_DOUBLE_EQ(amount("1001", "6"), 15000);
    EXPECT_DOUBLE_EQ(amount("1001", "3"), 10500);
    EXPECT_DOUBLE_EQ(amount("1002", "6"), 25000);
    EXPECT_DOUBLE_EQ(amount("1002", "3"), 17500);
    EXPECT_DOUBLE_EQ(amount("1003", "6"), 0);  // no package
    // An admission with no computation gives no row, while 1003, computed without a package, gives
    // 0.
    EXPECT_EQ(db().call("fn_GetCaseRateAmount", {"9999", "6"}).recordCount(), 0);
}

TEST_P(AmountsProcTest, AgeInWholeYears) {
    const auto age = [&](const QVariant& birth, const QVariant& today) {
        return db().call("Patient_data.dbo.Fn_GetAge", {birth, today}).text("Age");
    };
    EXPECT_EQ(age("03/05/1990", "03/05/2024"), "34");
    EXPECT_EQ(age("03/06/1990", "03/05/2024"), "33");
    EXPECT_EQ(age("3/5/2024", "03/05/2024"), "0");
    // An unfilled date mask counts as no date and gives an empty text, not 0.
    EXPECT_EQ(age("  /  /    ", "03/05/2024"), "");
    EXPECT_EQ(age("03/05/1990", ""), "");
}

INSTANTIATE_BACKENDS(AmountsProcTest);

}  // namespace
