// The saved computation (every computation save writes what ComputedAmounts reads, and none
// of them the entered charges) and the billed charges computed in a user's work rows.
#include "ClaimRecordTestFixture.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Fees.h"
#include "outside/OutsideError.h"

using claim_testing::ClaimRecordTest;
using claim_testing::money;
using ui::Money;

// Checks two stages of a claim's money against the database: a finished computation stored in
// tbMedActual, and the billed lines totalled in one user's work rows. The save tests start from
// seedClaim, store twelve amounts by one of the save routes and finish in expectComputed, which
// reads everything back through new objects. The billing tests insert lines with addBillLine, then
// call GatherCharges and after it ComputeActualCharges, which finds nothing until charges were
// gathered for that claim and user. tempTotal asks the database for the same totals, so that
// object and procedure can be compared.
class ClaimRecordComputation : public ClaimRecordTest {
  protected:
    // A claim with entered charges and the case type and PTB answer of its computation row.
    void seedClaim(const QString& id) {
        // The result of Load is not checked. The call ties claim_ to the id, so that the Save
        // below writes under it; expectComputed later loads the same id through another reader.
        claim_->Load(id);
        // The two entered amounts differ from the computed ones in the same places (111.11 against
        // 6.06, 222.22 against 4.04), so a computation save that overwrote them would show.
        claim_->Charges().ClaimAmounts().setHospitalDrugs(money("111.11"));
        claim_->Charges().ClaimAmounts().setActualOR(money("222.22"));
        claim_->Save();
        // With the computation row already there, the saves under test have to update it. One that
        // replaced the whole row would lose 'C', 'N' and 7, which expectComputed looks for.
        db().execute(
            "INSERT INTO Davrelon.tbMedActual (IDNum, CaseType, isPTB, PackageID) "
            "VALUES (?, 'C', 'N', 7)",
            {id});
    }

    // Expects a claim prepared by seedClaim and then saved with exactly the amounts of twelve().
    // Only the user, the points and the code vary between callers.
    void expectComputed(const QString& id, const QString& user, double ruv, const QString& rvs) {
        outside::ComputedAmounts computed;
        bool found = false;
        // A new object is loaded, so the values come from the row and not from the object that
        // saved them.
        ASSERT_TRUE(computed.Load(id, &found));
        EXPECT_TRUE(found);
        EXPECT_EQ(computed.ActualRoomBoard(), money("1.01"));
        EXPECT_EQ(computed.ActualDrugs(), money("2.02"));
        EXPECT_EQ(computed.ActualOthers(), money("3.03"));
        EXPECT_EQ(computed.ActualOR(), money("4.04"));
        EXPECT_EQ(computed.HospitalRoomBoard(), money("5.05"));
        EXPECT_EQ(computed.HospitalDrugs(), money("6.06"));
        EXPECT_EQ(computed.HospitalOthers(), money("7.07"));
        EXPECT_EQ(computed.HospitalOR(), money("8.08"));
        EXPECT_EQ(computed.PatientRoomBoard(), money("9.09"));
        EXPECT_EQ(computed.PatientDrugs(), money("10.1"));
        EXPECT_EQ(computed.PatientOthers(), money("11.11"));
        // All four decimals must survive the save and the load; rounding to two would give 12.12.
        EXPECT_EQ(computed.PatientOR(), money("12.1234"));
        // This amount is not among the twelve that are sent, so it has to read as zero.
        EXPECT_EQ(computed.ActualOutside(), Money());
        EXPECT_DOUBLE_EQ(computed.RUVPoints(), ruv);
        EXPECT_EQ(computed.RVSCode(), rvs);

        // The columns the computation windows set themselves stay; the entered charges too.
        data::RecordSet row = db().open(
            "SELECT CaseType, isPTB, PackageID, UserID, DateComputed FROM Davrelon.tbMedActual "
            "WHERE IDNum = ?",
            {id});
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_EQ(row.text("CaseType"), "C");
        EXPECT_EQ(row.text("isPTB"), "N");
        EXPECT_EQ(row.toInt("PackageID"), 7);
        EXPECT_EQ(row.text("UserID"), user);
        // No caller passes a date, so the save itself has to fill this column.
        EXPECT_FALSE(row.isNull("DateComputed"));
        EXPECT_TRUE(modTemp::HasActualCharges(id));
        EXPECT_EQ(mdlMembers::GetEncoderUserID(id), user);
        // claim_ still holds the entered amounts in memory, which would hide an overwritten row; a
        // separate reader sees what is stored.
        auto reader = fresh();
        ASSERT_TRUE(reader->Load(id));
        EXPECT_EQ(reader->Charges().ClaimAmounts().HospitalDrugs(), money("111.11"));
        EXPECT_EQ(reader->Charges().ClaimAmounts().ActualOR(), money("222.22"));
        // Nothing was entered here while the computed amount is 5.05, so a mix-up of the two sets
        // of charges would show.
        EXPECT_EQ(reader->Charges().ClaimAmounts().HospitalRoomBoard(), Money());
        EXPECT_EQ(reader->Charges().ComputedAmounts().HospitalOR(), money("8.08"));
    }

    // The twelve amounts as the windows send them: texts.
    static QVariantList twelve() {
        // The order is fixed: four actual, four hospital and four patient amounts, each group as
        // room and board, drugs, others, OR. The eighth, 8.08, therefore comes back as HospitalOR.
        return {"1.01", "2.02", "3.03", "4.04",  "5.05",  "6.06",
                "7.07", "8.08", "9.09", "10.10", "11.11", "12.1234"};
    }

    void addBillLine(const QString& table, const QString& id, const QString& item,
                     const QString& revenue, const char* amount,
                     const QString& location = QString()) {
        // A table name cannot be bound as a parameter, so it is put into the text; the values are
        // bound. Quantity is fixed at 1, which makes the expected totals plain sums of Amount.
        db().execute(QStringLiteral("INSERT INTO Billing.%1 (IDNum, ItemID, RevenueID, Quantity, "
                                    "Amount, LocationID) VALUES (?, ?, ?, 1, ?, ?)")
                         .arg(table),
                     {id, item, revenue, QString::fromLatin1(amount), location});
    }

    // Category is the position used in the work rows: "1" room and board, "2" drugs, "3" others,
    // "4" OR. The total is turned into Money so that the comparisons are exact.
    Money tempTotal(const QString& category, const QString& id, const QString& user) {
        return Money::fromVariant(
            db().call("Davre_GetTempActualMedAmounts", {category, id, user}).value("Total"));
    }
};

TEST_P(ClaimRecordComputation, OutPatientSaveIsReadBackWithTheOtherColumnsKept) {
    seedClaim("9001B");
    // Starts at -1, so that the 0 checked below must have been written by the call.
    int result = -1;
    claim_->Charges().ComputedAmounts().SaveOutPatient(
        "9001B", "H1", money("1.01"), money("2.02"), money("3.03"), money("4.04"), money("5.05"),
        money("6.06"), money("7.07"), money("8.08"), money("9.09"), money("10.10"), money("11.11"),
        money("12.1234"), "ENCODER", 2, 2, 12.5, " 10060 ", true, &result);
    EXPECT_EQ(result, 0);
    // The saving object has to hold the new amounts itself, without another Load.
    EXPECT_EQ(claim_->Charges().ComputedAmounts().PatientOR(), money("12.1234"));
    // The code as the windows show it (after a blank) is stored without the blanks.
    expectComputed("9001B", "ENCODER", 12.5, "10060");
    // These columns are checked here and not in expectComputed, because some of the in-patient
    // saves do not send the two codes.
    data::RecordSet row = db().open(
        "SELECT SubmissionCode, PatientKind, HospNum FROM Davrelon.tbMedActual "
        "WHERE IDNum = '9001B'");
    EXPECT_EQ(row.toInt("SubmissionCode"), 2);
    EXPECT_EQ(row.toInt("PatientKind"), 2);
    EXPECT_EQ(row.text("HospNum"), "H1");

    // A second save of the same visit updates the row.
    claim_->Charges().ComputedAmounts().SaveOutPatient(
        "9001B", "H1", money("1.01"), money("2.02"), money("3.03"), money("4.04"), money("5.05"),
        money("6.06"), money("7.07"), money("8.08"), money("9.09"), money("10.10"), money("11.11"),
        money("12.1234"), "OTHER", 1, 2, 3, "X");
    // The amounts are the same as before, but user, points and code are new, so "OTHER", 3 and "X"
    // can only come from the second save.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE IDNum = '9001B'").toInt(), 1);
    expectComputed("9001B", "OTHER", 3, "X");
}

// Each procedure takes two list lengths, with or without the four refunds. Id, hospital number,
// twelve amounts, user, points and code make 17 values for Davre_SaveActualComputationNew, or 21
// with refunds; the two codes bring Davre_SaveActualComputation_New to 19 or 23.
TEST_P(ClaimRecordComputation, EveryShapeOfTheInPatientSavesWritesWhatTheClaimReads) {
    struct Case {
        const char* procedure;
        bool refunds;
        bool codes;  // sends the submission code and patient kind
    };
    const Case cases[] = {
        {"Davre_SaveActualComputation_New", false, true},
        {"Davre_SaveActualComputation_New", true, true},
        {"Davre_SaveActualComputationNew", false, false},
        {"Davre_SaveActualComputationNew", true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 refunds %2").arg(c.procedure).arg(c.refunds).toStdString());
        // Each shape gets a claim of its own, 9001 to 9004, so none can pass on values left by the
        // one before.
        const QString id = QStringLiteral("900%1").arg(++n);
        seedClaim(id);
        // 9 is a value no shape sends. Finding it afterwards shows that a save without the codes
        // left both columns alone.
        db().execute(
            "UPDATE Davrelon.tbMedActual SET SubmissionCode = 9, PatientKind = 9 "
            "WHERE IDNum = ?",
            {id});
        QVariantList args{id, "H-" + id};
        args.append(twelve());
        // The refunds go between the amounts and the user. Only the last is not zero, so RefundOR
        // also shows that the group was read at the right positions.
        if (c.refunds) {
            args.append({"0", "0", "0", "0.5"});
        }
        args.append("ENC");
        if (c.codes) {
            // The patient kind changes with the refunds, 1 with and 2 without, so a fixed value or
            // a swap with the submission code would fail in one of the cases.
            args.append({"2", c.refunds ? "1" : "2"});
        }
        args.append({"25.5", " 10060 "});
        db().call(c.procedure, args);
        expectComputed(id, "ENC", 25.5, "10060");
        data::RecordSet row = db().open(
            "SELECT SubmissionCode, PatientKind, RefundOR, HospNum FROM Davrelon.tbMedActual "
            "WHERE IDNum = ?",
            {id});
        EXPECT_EQ(row.text("HospNum"), "H-" + id);
        EXPECT_EQ(row.toInt("SubmissionCode"), c.codes ? 2 : 9);
        EXPECT_EQ(row.toInt("PatientKind"), c.codes ? (c.refunds ? 1 : 2) : 9);
        EXPECT_DOUBLE_EQ(row.toDouble("RefundOR"), c.refunds ? 0.5 : 0.0);
    }
    // A list of the wrong length must be refused: two values only, or the twelve amounts without
    // id, hospital number and user.
    EXPECT_THROW(db().call("Davre_SaveActualComputation_New", {"1", "2"}), data::DbError);
    EXPECT_THROW(db().call("Davre_SaveActualComputationNew", twelve()), data::DbError);
}

// A claim without a computation row is an ordinary miss: Load returns false and does not throw.
// found starts true, so the false must have been written by Load.
TEST_P(ClaimRecordComputation, ComputedAmountsOfAClaimNeverComputedAreZero) {
    outside::ComputedAmounts computed;
    bool found = true;
    EXPECT_FALSE(computed.Load("4242", &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(computed.HospitalDrugs(), Money());
    EXPECT_EQ(computed.RVSCode(), "");
}

// The steps build on each other: later expectations count on the lines and work rows left by
// earlier ones, so they cannot be reordered.
TEST_P(ClaimRecordComputation, BilledChargesAreTotalledPerUserByCategory) {
    // Only three of the items are classified here. ROOM, AMOX and SUTURE are given no row and
    // still have to be counted.
    db().execute(
        "INSERT INTO Davrelon.tbMedItemClass (RevenueCode, ItemCode, Compensable, "
        "ChargeType) VALUES ('LB', 'CBC', 'M', '3'), ('LB', 'XFEE', 'N', ''), "
        "('PH', 'PARA', 'M', '2')");
    const QString bill = "tbBillDailyBill";
    addBillLine(bill, "1001", "ROOM", "RA", "1500");
    addBillLine(bill, "1001", "PARA", "PH", "120.5");
    addBillLine(bill, "1001", "AMOX", "PH", "80.25", "20");
    addBillLine(bill, "1001", "CBC", "LB", "300");
    addBillLine(bill, "1001", "XFEE", "LB", "999");  // classified as not counted
    addBillLine(bill, "1001", "SUTURE", "OR", "2000");
    addBillLine(bill, "1001", "DRFEE", "MD", "5000");  // doctor's fee: not a hospital charge
    addBillLine(bill, "1002", "ROOM", "RA", "700");    // another admission

    auto& computation = claim_->Computation();
    bool found = true;
    // The lines are billed but not yet gathered, so there is nothing to total.
    // ComputeActualCharges does not gather by itself.
    EXPECT_FALSE(computation.ComputeActualCharges("1001", "USERA", 1, &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(computation.ActualRoomBoard(), Money());

    computation.GatherCharges("1001", "USERA");
    ASSERT_TRUE(computation.ComputeActualCharges("1001", "USERA", 1, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(computation.ActualRoomBoard(), Money(1500));
    // 120.50 for PARA plus 80.25 for AMOX. XFEE's 999 and DRFEE's 5000 appear in no category, and
    // the 700 of admission 1002 is not added to the room's 1500.
    EXPECT_EQ(computation.ActualDrugs(), money("200.75"));
    EXPECT_EQ(computation.ActualOthers(), Money(300));
    EXPECT_EQ(computation.ActualOR(), Money(2000));
    for (const auto& [category, amount] : {std::pair{"1", Money(1500)},
                                           {"2", money("200.75")},
                                           {"3", Money(300)},
                                           {"4", Money(2000)}}) {
        EXPECT_EQ(tempTotal(category, "1001", "USERA"), amount) << category;
    }

    // User B's preparation of the same claim changes nothing of A's rows.
    addBillLine(bill, "1001", "CBC", "LB", "50");
    computation.GatherCharges("1001", "USERB");
    // B gathers after the new line and gets 300 + 50 = 350; A's rows keep the 300 of the moment
    // they were gathered.
    EXPECT_EQ(tempTotal("3", "1001", "USERB"), Money(350));
    EXPECT_EQ(tempTotal("3", "1001", "USERA"), Money(300));
    EXPECT_EQ(value("SELECT Actual FROM Davrelon.tbMedRepClaimParts WHERE IDNum = '1001' AND "
                    "UserID = 'USERA' AND Position = '3'")
                  .toDouble(),
              300.0);

    // A's slashing rows take over: the claimed (not slashed) allowed amounts count.
    db().execute(
        "INSERT INTO Davrelon.Davre_DumpCompensable (IDNum, UserID, Code, RevenueID, "
        "Position, Amount, isCompensable, AmountAllowed) VALUES "
        "('1001', 'USERA', 'PARA', 'PH', '2', 120.5, 1, 0), "
        "('1001', 'USERA', 'AMOX', 'PH', '2', 80.25, 0, 80.25), "
        "('1001', 'USERB', 'CBC', 'LB', '3', 999, NULL, 999)");
    // The total falls from 200.75 to 80.25: AMOX counts with its AmountAllowed and PARA adds
    // nothing.
    EXPECT_EQ(tempTotal("2", "1001", "USERA"), money("80.25"));
    // B's manual-allocation row is no slashing row: B still reads the prepared lines.
    EXPECT_EQ(tempTotal("3", "1001", "USERB"), Money(350));
    // Nothing prepared by this user: the admission's billed lines.
    EXPECT_EQ(tempTotal("1", "1001", "NOBODY"), Money(1500));
    // Category "5" lies outside the four used above; the answer is a total of zero, not an error.
    EXPECT_EQ(Money::fromVariant(
                  db().call("Davre_GetTempActualAmounts", {"5", "1001", ""}).value("Total")),
              Money());

    // The computation windows show the logged-in user's totals beside these.
    computation.GatherCharges("1001", "CLERK1");
    // GetTempActualTotal takes no user, so the rows have to be prepared under the logged-in one
    // first. It returns display text, with a thousands separator and two decimals.
    ASSERT_TRUE(computation.ComputeActualCharges("1001", "CLERK1", 1));
    EXPECT_EQ(modTemp::GetTempActualTotal("1001", "2").toString(), "200.75");
    EXPECT_EQ(modTemp::GetTempActualTotal("1001", "4").toString(), "2,000.00");

    // The last argument is 1 here and 2 for the out-patient claim below; 3 is refused even though
    // charges were gathered.
    EXPECT_THROW(computation.ComputeActualCharges("1001", "USERA", 3), outside::OutsideError);
}

TEST_P(ClaimRecordComputation, OutPatientChargesHaveNoRoomAndBoardRow) {
    addBillLine("tbBillOPDailyOut", "2002B", "ROOM", "RA", "100");
    addBillLine("tbBillOPDailyOut", "2002B", "CBC", "LB", "40");
    db().execute(
        "INSERT INTO Davrelon.tbMedClaim (IDNum, ClaimOthers, PatientOthers) "
        "VALUES ('2002B', 30, 10)");
    auto& computation = claim_->Computation();
    // GatherCharges gets only the id and the user, and from these has to reach the lines in
    // tbBillOPDailyOut.
    computation.GatherCharges("2002B", "USERA");
    ASSERT_TRUE(computation.ComputeActualCharges("2002B", "USERA", 2));
    EXPECT_EQ(computation.ActualRoomBoard(), Money());
    EXPECT_EQ(computation.ActualOthers(), Money(40));
    data::RecordSet parts = db().open(
        "SELECT Position, Davrelon, Patient FROM Davrelon.tbMedRepClaimParts "
        "WHERE IDNum = '2002B' AND UserID = 'USERA' ORDER BY Position");
    // Three rows with "2" first mean that there is no row for position "1", although a ROOM line
    // of 100 was billed.
    ASSERT_EQ(parts.recordCount(), 3);
    EXPECT_EQ(parts.text("Position"), "2");
    parts.moveNext();
    EXPECT_DOUBLE_EQ(parts.toDouble("Davrelon"), 30.0);  // the entered claim: not computed
    EXPECT_DOUBLE_EQ(parts.toDouble("Patient"), 10.0);
}

// A TEST_P body does not run until its suite is instantiated, which this line does.
CLAIM_RECORD_BACKENDS(ClaimRecordComputation);
