// Payments, the hospital claim by category, the print mark, the run-wide records and the
// component check of start-up.
#include "ClaimRecordTestFixture.h"
#include "data/modTemp_Fees.h"
#include "outside/UserSession.h"

using claim_testing::ClaimRecordTest;
using claim_testing::money;
using ui::Money;

// Checks what the claim record's sub-objects answer against rows read straight from the tables.
// Rows other subsystems would write are inserted with SQL, then the record is loaded or asked, so
// both directions are covered. The cases work on claim_, and fresh() supplies a second instance
// with nothing loaded. The order inside a case matters: a row inserted behind the record's back
// shows in its lists and totals only after the next load of that claim.
class ClaimRecordPayments : public ClaimRecordTest {};

TEST_P(ClaimRecordPayments, PaymentsAreNumberedFoundByAmountAndTotalledWithTax) {
    claim_->Load("5005");
    // This save creates the patient row. Without it the asserted Load further down would return
    // false, because payments alone do not make a claim.
    claim_->Save();
    auto& payments = claim_->Payments();
    payments.AddPayment("5005", money("1234.56"), QDate(2014, 2, 3), "OR-1", "CLERK1");
    // The trailing space must not split the claim: the row is looked up below under '5005'. The
    // date 1900-01-01 means no payment date, and the amount uses all four decimals.
    payments.AddPayment("5005 ", money("100.0001"), QDate(1900, 1, 1), "OR-2", "CLERK1");
    // A row posted elsewhere with a tax withheld, and a payment of another claim.
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax) "
        "VALUES ('5005', 'OR-10', '10', 50, 5.5), ('5006', 'OR-X', '1', 7, 0)");

    // The amount is bound as a Money variant, so the row is found only if all four decimals were
    // stored exactly.
    for (const auto& [amount, order] : {std::pair{"1234.56", "1"}, std::pair{"100.0001", "2"}}) {
        data::RecordSet rs = db().open(
            "SELECT PaymentOrder, UserID, DatePosted FROM Davrelon.tbMedPayment "
            "WHERE IDNum = ? AND Amount = ?",
            {"5005", money(amount).toVariant()});
        ASSERT_EQ(rs.recordCount(), 1) << amount;
        EXPECT_EQ(rs.text("PaymentOrder"), order);
        EXPECT_EQ(rs.text("UserID"), "CLERK1");
        EXPECT_FALSE(rs.isNull("DatePosted"));
    }
    // The no-date value is stored as null, yet the list below gives it back as 1900-01-01.
    EXPECT_TRUE(
        value("SELECT DatePaid FROM Davrelon.tbMedPayment WHERE ORNumber = 'OR-2'").isNull());

    // The current claim's list was reloaded by the second payment.
    EXPECT_EQ(payments.PaymentList().Count(), 2);
    ASSERT_TRUE(claim_->Load("5005"));
    const auto& list = claim_->Payments().PaymentList();
    // The load picks up OR-10, which was inserted by SQL. OR-X belongs to claim 5006 and stays
    // out.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1).ORNumber(), "OR-1");
    EXPECT_EQ(list.Item(1).DatePaid(), QDate(2014, 2, 3));
    EXPECT_EQ(list.Item(1).Amount(), money("1234.56"));
    EXPECT_EQ(list.Item(2).DatePaid(), QDate(1900, 1, 1));
    // The orders are compared as numbers; as text, '10' would come before '2'.
    EXPECT_EQ(list.Item(3).ORNumber(), "OR-10");  // order 10 after order 2
    // Amounts and withheld tax together: 1234.56 + 100.0001 + 50 + 5.5 = 1390.0601.
    EXPECT_EQ(claim_->Payments().TotalPaid(), money("1390.0601"));
    EXPECT_DOUBLE_EQ(claim_->Payments().TotalPaid().toDouble(),
                     modTemp::GetAmountPaid("5005", "HCI"));

    // The next order follows the highest one stored, 10, although that row was posted elsewhere.
    // Counting the three rows would give 4.
    payments.AddPayment("5005", Money(1), QDate(2014, 2, 4), "OR-11", "CLERK1");
    EXPECT_EQ(
        value("SELECT PaymentOrder FROM Davrelon.tbMedPayment WHERE ORNumber = 'OR-11'").toString(),
        "11");
    EXPECT_EQ(claim_->Payments().TotalPaid(), money("1391.0601"));
}

// Claim 6101 has both entered charges and a computation, 6102 only a computation. The entered row
// wins as a whole: 1 + 2 + 3 + 4 + 5 = 15, not the computed 100. For 6102 the total is 10 + 20 +
// 30 + 40.25 = 100.25.
TEST_P(ClaimRecordPayments, HospitalClaimIsTheEnteredChargesElseTheComputation) {
    db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum) VALUES ('6101'), ('6102')");
    db().execute(
        "INSERT INTO Davrelon.tbMedClaim (IDNum, ClaimRoomBoard, ClaimDrug, ClaimOthers, "
        "ClaimOR, ClaimOutside) VALUES ('6101', 1, 2, 3, 4, 5)");
    db().execute(
        "INSERT INTO Davrelon.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, "
        "MedOR) VALUES ('6101', 10, 20, 30, 40), ('6102', 10, 20, 30, 40.25)");
    ASSERT_TRUE(claim_->Load("6101"));
    auto entered = claim_->Charges().HospitalClaim();
    EXPECT_EQ(entered.RoomBoard(), Money(1));
    EXPECT_EQ(entered.Drugs(), Money(2));
    EXPECT_EQ(entered.Others(), Money(3));
    EXPECT_EQ(entered.OR(), Money(4));
    EXPECT_EQ(entered.Total(), Money(15));
    ASSERT_TRUE(claim_->Load("6102"));
    auto computed = claim_->Charges().HospitalClaim();
    EXPECT_EQ(computed.Drugs(), Money(20));
    EXPECT_EQ(computed.Total(), money("100.25"));
    // The saved computation is loaded even for an admission without a claim row.
    db().execute("INSERT INTO Davrelon.tbMedActual (IDNum, MedDrug) VALUES ('6103', 9)");
    EXPECT_FALSE(claim_->Load("6103"));
    EXPECT_EQ(claim_->Charges().ComputedAmounts().HospitalDrugs(), Money(9));
}

TEST_P(ClaimRecordPayments, PrintMarksTheClaimFiledOnce) {
    db().execute(
        "INSERT INTO Davrelon.tbMedPatient (IDNum, isFiled) VALUES ('7101', 0), "
        "('7102', 1)");
    claim_->PrintUpdate("7101 ", "FIRST");
    // The first print decides who filed the claim; a reprint must leave FiledBy at FIRST.
    claim_->PrintUpdate("7101", "SECOND");
    claim_->PrintUpdate("7102", "LATE");
    claim_->PrintUpdate("7999", "NOBODY");
    data::RecordSet rs = db().open(
        "SELECT IDNum, isFiled, FiledBy, FiledDate FROM Davrelon.tbMedPatient ORDER BY IDNum");
    // Still two rows: marking the unknown number 7999 creates no claim.
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.toInt("isFiled"), 1);
    EXPECT_EQ(rs.text("FiledBy"), "FIRST");
    EXPECT_FALSE(rs.isNull("FiledDate"));
    rs.moveNext();
    EXPECT_EQ(rs.toInt("isFiled"), 1);
    EXPECT_EQ(rs.text("FiledBy"), "");  // filed before: who filed it is not known
}

TEST_P(ClaimRecordPayments, ConnectChecksTheTablesAndReadsTheRunWideRecords) {
    db().execute(
        "INSERT INTO Davrelon.tbMedHospital (HospitalName, Address, HospitalCode, "
        "PHICBeds, Category, Street, Barangay, Municipality, Province, ZipCode) VALUES "
        "('DEMO HOSPITAL', 'Rizal St., Calamba', 'H-0001', '50', '2', 'Rizal St.', "
        "'Uno', 'Calamba', 'Laguna', '4027')");
    db().execute(
        "INSERT INTO Davrelon.tbMedSignatory (Code, SignatoryName, OfficialCapacity, "
        "isActive) VALUES (1, 'OLD SIGNER', 'Former', 0), (2, 'DR. SIGNER', "
        "'Chief of Hospital', 1)");
    ASSERT_TRUE(claim_->Connect("Provider=ignored"));
    const auto& header = claim_->HospitalHeader();
    EXPECT_EQ(header.HospitalName(), "DEMO HOSPITAL");
    EXPECT_EQ(header.Address(), "Rizal St., Calamba");
    EXPECT_EQ(header.AccreditationNumber(), "H-0001");
    EXPECT_EQ(header.Beds(), "50");
    EXPECT_EQ(header.Category(), "2");
    EXPECT_EQ(header.Street(), "Rizal St.");
    EXPECT_EQ(header.Barangay(), "Uno");
    EXPECT_EQ(header.Municipality(), "Calamba");
    EXPECT_EQ(header.Province(), "Laguna");
    EXPECT_EQ(header.ZipCode(), "4027");
    // The inactive signatory has the lower code, so taking simply the first row would give OLD
    // SIGNER.
    EXPECT_EQ(claim_->Signatories().SignatoryName(), "DR. SIGNER");
    EXPECT_EQ(claim_->Signatories().OfficialCapacity(), "Chief of Hospital");

    // A value set is what the next print shows; nothing is stored.
    claim_->HospitalHeader().setHospitalName("RENAMED");
    claim_->Signatories().setSignatoryName("ACTING");
    EXPECT_EQ(claim_->HospitalHeader().HospitalName(), "RENAMED");
    EXPECT_EQ(value("SELECT HospitalName FROM Davrelon.tbMedHospital").toString(), "DEMO HOSPITAL");

    // A fresh component reads them on first use.
    EXPECT_EQ(fresh()->Signatories().SignatoryName(), "DR. SIGNER");

    // One table missing and the check fails.
    db().execute("DROP TABLE Davrelon.tbMedPayment");
    // The drop comes last because it removes the payments table for the rest of the case.
    EXPECT_FALSE(fresh()->Connect(QString()));
}

CLAIM_RECORD_BACKENDS(ClaimRecordPayments);
