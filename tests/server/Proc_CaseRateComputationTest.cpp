/*
 * Checks the amounts a case-rate computation rests on and the rows its save leaves behind, through
 * procedures called by name on a test database. package and compute serve the arithmetic on chosen
 * packages, where the hospital and fee shares are compared. The other tests follow a claim through
 * its tables: some save through one procedure and read back through another, others insert rows
 * and look at what a procedure makes of them. Repeated saves matter here, as several must replace
 * the claim's rows and not add to them.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QPair>

#include "LookupDb.h"
#include "claims/CaseRateLookups.h"
#include "computation/ComputationLookups.h"
#include "computation/OutPatientComputation.h"
#include "data/CaseRatePackages.h"

namespace {

// The procedures of the case-rate computation and its save.
class CaseRateProcTest : public testing_support::BackendTest {
  protected:
    // The percentages default to 0, which makes the package pay nothing as a second case rate; as
    // a first one it pays amount less pf for the hospital and pf for the doctors.
    void package(int id, double amount, double pf, double roomBoard = 0, double hci = 0,
                 double pfp = 0) {
        insert("Davrelon.tbMedPackage", {{"PackageID", id},
                                         {"Package", QString("P%1").arg(id)},
                                         {"Amount", amount},
                                         {"PF", pf},
                                         {"MedRoomBoard", roomBoard},
                                         {"HCIPercentage", hci},
                                         {"PFPercentage", pfp},
                                         {"isACR", 1},
                                         {"Status", 1}});
    }
    // Takes the first and second package, then their multipliers, all as text. No package 1 is
    // stored in these tests, so passing 1 leaves that side at 0.
    data::RecordSet compute(const char* p1, const char* p2, const char* m1, const char* m2) {
        return db().call("Davrelon..Davre_CaseRateComputation", {p1, p2, m1, m2});
    }
};

TEST_P(CaseRateProcTest, CaseRateAmountsOfTheChosenPackages) {
    package(7, 10000, 3000);
    package(8, 20000, 6000, 9000, 100, 100);  // second at 100%: room-and-board and fee columns
    package(9, 20000, 6000, 9000, 50, 30);    // else: percentages of the amount
    struct Case {
        const char *p1, *p2, *m1, *m2;
        double total, first, second, pf;
    };
    // Row one: 10000 - 3000 = 7000 for the hospital and 3000 of fee. Package 9 with multiplier 2
    // gives 50 % of 20000 twice, 20000, and 30 % twice, 12000. Packages 7 and 9 together give 7000
    // + 10000 and 3000 + 6000.
    const Case cases[] = {{"7", "1", "1", "1", 7000, 7000, 0, 3000},
                          {"7", "1", "3", "1", 21000, 21000, 0, 9000},
                          {"1", "8", "1", "1", 9000, 0, 9000, 6000},
                          {"1", "9", "1", "2", 20000, 0, 20000, 12000},
                          {"7", "9", "1", "1", 17000, 7000, 10000, 9000},
                          {"1", "1", "1", "1", 0, 0, 0, 0},
                          {"42", "1", "1", "1", 0, 0, 0, 0},  // unknown package
                          {"", "", "", "", 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.p1) + "/" + c.p2);
        const data::RecordSet rs = compute(c.p1, c.p2, c.m1, c.m2);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_DOUBLE_EQ(rs.toDouble("MedRoomBoard"), c.total);
        EXPECT_DOUBLE_EQ(rs.toDouble("FirstMedRoomBoard"), c.first);
        EXPECT_DOUBLE_EQ(rs.toDouble("SecondMedRoomBoard"), c.second);
        EXPECT_DOUBLE_EQ(rs.toDouble("PF"), c.pf);
        // The whole hospital share stands under MedRoomBoard; the other three columns stay 0, so
        // adding the four up counts nothing twice.
        EXPECT_DOUBLE_EQ(rs.toDouble("MedDrugs") + rs.toDouble("MedOthers") + rs.toDouble("MedOR"),
                         0);
    }
}

// What a package pays as the second case rate is one rule, and every place that asks gives it:
// the rule itself, the picker's list, the in-patient and out-patient windows' look-ups, the
// computation procedure and the case-rate amount of a computed claim.
TEST_P(CaseRateProcTest, EveryPlaceGivesTheSecondCaseRatesShares) {
    // The two percentages are judged apart. Package 15 has 100 for the hospital, so it takes the
    // row's 7000 and not 100 % of 10000, while its 15 for the fee gives 1500. Package 13 takes
    // both from the whole amount: 35 % of 9000 is 3150 and 15 % is 1350. The fields are QVariant
    // so that an empty value can be stored as null.
    struct Case {
        int id;
        QVariant amount, pf, roomBoard, hci, pfp;
        double hospital, fee;
    } const cases[] = {
        // at 100 %: the row's hospital fee and professional fee
        {11, 20000, 6000, 9000, 100, 100, 9000, 6000},
        // else the percentages of the whole case rate
        {12, 20000, 6000, 9000, 50, 30, 10000, 6000},
        // half of each part of a case rate whose fee is 30 % of it
        {13, 9000, 2700, 6300, 35, 15, 3150, 1350},
        {14, 15000, 4500, 10500, 50, 50, 7500, 7500},
        {15, 10000, 3000, 7000, 100, 15, 7000, 1500},
        // an empty value counts as 0
        {16, 10000, 3000, QVariant(), QVariant(), 20, 0, 2000},
        {17, 10000, QVariant(), 7000, 100, 100, 7000, 0},
    };
    for (const Case& c : cases) {
        insert("Davrelon.tbMedPackage", {{"PackageID", c.id},
                                         {"Package", QString("P%1").arg(c.id)},
                                         {"Amount", c.amount},
                                         {"PF", c.pf},
                                         {"MedRoomBoard", c.roomBoard},
                                         {"HCIPercentage", c.hci},
                                         {"PFPercentage", c.pfp},
                                         {"isACR", 1},
                                         {"isAllowSecondCR", 1},
                                         {"Status", 1}});
        insert("Davrelon.tbMed_MedicalCaseRates",
               {{"ICDCode", QString("C%1").arg(c.id)}, {"PackageID", c.id}, {"Status", 1}});
    }
    const data::RecordSet list = claims::readCaseRatePackageList(db(), false);
    QMap<qint64, QPair<double, double>> listed;
    // moveNext moves the cursor, so the loop walks a copy and leaves the const list alone. Keying
    // by PackageID frees the checks from the list's order.
    for (data::RecordSet r = list; !r.eof(); r.moveNext()) {
        listed.insert(r.value("PackageID").toLongLong(),
                      {r.toDouble("Hospital"), r.toDouble("PF")});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // An empty QVariant turns into 0 here, so the rule sees zeros where the procedures meet
        // nulls in the table; both must end at the same shares.
        const data::packages::SecondCaseRateShares rule = data::packages::secondCaseRateShares(
            {c.amount.toDouble(), c.pf.toDouble(), c.roomBoard.toDouble(), c.hci.toDouble(),
             c.pfp.toDouble()});
        EXPECT_DOUBLE_EQ(rule.hospital, c.hospital);
        EXPECT_DOUBLE_EQ(rule.pf, c.fee);
        // the picker's list
        ASSERT_TRUE(listed.contains(c.id));
        EXPECT_DOUBLE_EQ(listed.value(c.id).first, c.hospital);
        EXPECT_DOUBLE_EQ(listed.value(c.id).second, c.fee);
        // the in-patient window's look-up
        const data::RecordSet inPatient = computation::secondCaseRateShares(db(), c.id);
        EXPECT_DOUBLE_EQ(inPatient.toDouble("Hospital"), c.hospital);
        EXPECT_DOUBLE_EQ(inPatient.toDouble("PF"), c.fee);
        // the out-patient window's, with the multiplier
        const auto outPatient =
            computation::casePackageAmounts(db(), QString::number(c.id), true, 2);
        ASSERT_TRUE(outPatient);
        EXPECT_DOUBLE_EQ(outPatient->hospital, 2 * c.hospital);
        EXPECT_DOUBLE_EQ(outPatient->pf, 2 * c.fee);
        // the computation procedure
        const data::RecordSet computed =
            compute("1", QString::number(c.id).toLatin1().constData(), "1", "3");
        // The first package is 1, which has no row, so PF holds the second one's fee alone: for
        // package 13, 3 x 1350 = 4050.
        EXPECT_DOUBLE_EQ(computed.toDouble("SecondMedRoomBoard"), 3 * c.hospital);
        EXPECT_DOUBLE_EQ(computed.toDouble("PF"), 3 * c.fee);
        // the case-rate amount of a claim computed with it
        const QString id = QString("20%1").arg(c.id);
        // Each package gets a claim of its own, 2011 for package 11, and a first package without a
        // row adds nothing to the amounts.
        insert("Davrelon.tbMedActual", {{"IDNum", id},
                                        {"PackageID", 1},
                                        {"PackageIDSecondary", c.id},
                                        {"FirstMultiplier", 1},
                                        {"SecondMultiplier", 1}});
        // Kind 3 is the hospital share alone and kind 6 adds the fee: 3150 + 1350 = 4500 for
        // package 13.
        EXPECT_DOUBLE_EQ(db().call("fn_GetCaseRateAmount", {id, "3"}).toDouble("CaseAmount"),
                         c.hospital);
        EXPECT_DOUBLE_EQ(db().call("fn_GetCaseRateAmount", {id, "6"}).toDouble("CaseAmount"),
                         c.hospital + c.fee);
    }
}

TEST_P(CaseRateProcTest, SavedCaseTypeAndDoctors) {
    EXPECT_EQ(db().call("Davre_GetMemberCaseType", {"1001 "}).recordCount(), 0);
    EXPECT_EQ(db().call("Davre_GetCaseType", {"1001"}).recordCount(), 0);
    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"CaseType", "C"}});
    EXPECT_EQ(db().call("Davre_GetCaseType", {"1001"}).text("CaseType"), "C");
    db().execute("UPDATE Davrelon.tbMedPatient SET CaseType = 'I'");
    EXPECT_EQ(db().call("Davre_GetCaseType", {"1001"}).text("CaseType"), "B");
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"CaseType", "D"}, {"OperationType", "3"}});
    // The quote, ampersand, angle brackets and Ñ must come back as sent; the save also has to
    // leave the case type and operation type of the row as they are.
    db().call("Davre_SaveCM", {"1001", "100", "200", "0", "0", "CM'1 & <Ñ>", "E1"});
    const data::RecordSet member = db().call("Davre_GetMemberCaseType", {"1001 "});
    ASSERT_EQ(member.recordCount(), 1);
    EXPECT_EQ(member.text("CaseType"), "D");
    EXPECT_EQ(member.text("CMNumber"), "CM'1 & <Ñ>");
    EXPECT_EQ(member.text("OperationType"), "3");

    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D1"}, {"LastName", "Dela Cruz"}, {"FirstName", "Juan"}});
    // Amounts arrive as formatted text, so the comma in 3,000.00 must be read as a thousands
    // separator: 3000 comes back below.
    db().call("Davre_SaveDoctorPF", {"1001", "D1", "3,000.00", "E1", "S", "5000"});
    // This save names no role. The 5500 it passes is the Amount read back for D1, with the
    // insurer's 3000 kept.
    db().call("Davre_SaveActualDoctorPF", {"1001", "D1", "5500.00", "E1"});
    db().call("Davre_SaveDoctorPF_Package",
              {"1001", "D2", "1000", "E1", "A", "1500", "4000", "4000", "0", "1000", "0"});
    // By the order of attending doctors, then by role.
    data::RecordSet doctors = db().call("Davre_GetDoctorPF", {"1001"});
    ASSERT_EQ(doctors.recordCount(), 2);
    EXPECT_EQ(doctors.text("DocType"), "A");
    EXPECT_DOUBLE_EQ(doctors.toDouble("FirstCase"), 1000);
    doctors.moveNext();
    EXPECT_EQ(doctors.text("DoctorName"), "Dela Cruz, Juan");
    EXPECT_DOUBLE_EQ(doctors.toDouble("Amount"), 5500);
    EXPECT_DOUBLE_EQ(doctors.toDouble("Davrelon"), 3000);
    EXPECT_EQ(doctors.text("DocType"), "S");
    EXPECT_EQ(fx().count("Davrelon.tbMedDoctors"), 2);  // the free slots S and A
    // A save with its later arguments missing must be refused with a DbError.
    EXPECT_THROW(db().call("Davre_SaveDoctorPF", {"1001", "D1"}), data::DbError);
}

TEST_P(CaseRateProcTest, PackageCopyAndItsSplit) {
    EXPECT_EQ(db().call("Davre_ChargesInfo_Package", {"1001"}).recordCount(), 0);
    // The 16 amounts are 1 to 16 in order, so each value tells its position: the fifth is read
    // back as FirstMedRoomBoard, the twelfth as SecondMedOR and the last as PatOR. A shifted
    // argument would show as a neighbour's number.
    QVariantList args{"1001", "H1"};
    for (int i = 0; i < 16; ++i) {
        args << QString::number(i + 1) + ".00";
    }
    args << "E1"
         << "2"
         << "1";
    db().call("Davre_SaveActualComputation_New_Package", args);
    // args[2] is the first amount, after the admission and hospital numbers. The second save must
    // replace the row, giving 1000.50 in one row and not two.
    args[2] = "1,000.50";
    db().call("Davre_SaveActualComputation_New_Package", args);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual_Package"), 1);
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT ActualRoomBoard FROM Davrelon.tbMedActual_Package").toDouble(), 1000.5);
    const data::RecordSet split = db().call("Davre_ChargesInfo_Package", {"1001"});
    ASSERT_EQ(split.recordCount(), 1);
    EXPECT_DOUBLE_EQ(split.toDouble("FirstMedRoomBoard"), 5);
    EXPECT_DOUBLE_EQ(split.toDouble("SecondMedOR"), 12);
    EXPECT_DOUBLE_EQ(split.toDouble("PatOR"), 16);
}

TEST_P(CaseRateProcTest, OpenBalanceAndDates) {
    insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                      {"HospNum", "H1"},
                                      {"AccountNum", "ACME"},
                                      {"AdmDate", testing_support::at(2024, 3, 10)},
                                      {"BillingDate", testing_support::at(2024, 3, 15, 10)}});
    insert("Patient_Data.tbPatient", {{"IDNum", "0900"},
                                      {"HospNum", "H1"},
                                      {"AdmDate", testing_support::at(2024, 2, 1)},
                                      {"DcrDate", testing_support::at(2024, 2, 20)}});
    insert("Billing.tbBillDailyBill", {{"IDNum", "1001"}, {"RevenueID", "PH"}, {"Amount", 800}});
    insert("Billing.tbBillDailyBill", {{"IDNum", "1001"}, {"RevenueID", "MD"}, {"Amount", 500}});
    insert("Billing.tbCashORMaster", {{"RefNum", "OR1"}, {"IDNum", "1001"}, {"Amount", 300}});
    const data::RecordSet balance = db().call("Davre_ComputeAccounts", {"1001"});
    // 800 billed less 300 paid is 500; the MD line stays out, or the balance would be 1000.
    EXPECT_DOUBLE_EQ(balance.toDouble("Amount"), 500);
    EXPECT_EQ(balance.text("AccountNum"), "ACME");
    const data::RecordSet dates = db().call("Davre_GetBillingDateAndSysDate", {" 1001 "});
    EXPECT_EQ(dates.toDateTime("BillingDate"), testing_support::at(2024, 3, 15, 10));
    EXPECT_TRUE(dates.toDateTime("ServerDate").isValid());
    // From the earlier discharge on 02/20 to this admission on 03/10 is 9 + 10 = 19 days in a leap
    // year; from the earlier admission it would be 38. The earlier stay has none before it and
    // gives 0.
    EXPECT_EQ(db().call("Davre_GetConfinedDaysDiffer", {"H1", "1001"}).toInt("DaysDiffer"), 19);
    EXPECT_EQ(db().call("Davre_GetConfinedDaysDiffer", {"H1", "0900"}).toInt("DaysDiffer"), 0);

    // The earlier confinement of the same year, once computed, is in the benefits list.
    EXPECT_EQ(db().call("Davre_GetBenefitsList", {"H1", "1001"}).recordCount(), 0);
    insert("Davrelon.tbMedActual", {{"IDNum", "0900"}, {"MedDrug", 2500}});
    const data::RecordSet benefits = db().call("Davre_GetBenefitsList", {"H1", "1001"});
    ASSERT_EQ(benefits.recordCount(), 1);
    EXPECT_EQ(benefits.text("Confinement"), "02/01/2024-02/20/2024");
    EXPECT_DOUBLE_EQ(benefits.toDouble("Drugs"), 2500);
}

TEST_P(CaseRateProcTest, RuvAllowanceAndTentativeCopy) {
    insert("Davrelon.tbMedHospital", {{"PCF", 40}});
    // 30 points times the PCF of 40 give 1200; the leading blank must not spoil the number.
    EXPECT_DOUBLE_EQ(db().call("Davre_GetNewRVUPts", {" 30"}).toDouble("Amount"), 1200);
    EXPECT_DOUBLE_EQ(db().call("Davre_GetRVUPts", {" 0"}).toDouble("Amount"), 0);
    QVariantList full{"1001", "H1"};
    // Amounts of 100 to 1200 mark their positions: PatOR must hold the twelfth, 1200, and the same
    // save twice must leave one row.
    for (int i = 0; i < 12; ++i) {
        full << 100 * (i + 1);
    }
    full << "E1"
         << "A"
         << "RVS1" << 10;
    db().call("Davre_InsertDumpActual", full);
    db().call("Davre_InsertDumpActual", full);
    EXPECT_EQ(fx().count("Davrelon.Davre_DumpActual"), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT PatOR FROM Davrelon.Davre_DumpActual").toDouble(), 1200);
    // This form has nine amounts instead of twelve, 15 arguments against 18. Each is 10, so the
    // sum of 0 below shows that none of them landed in a room-and-board column.
    QVariantList shortForm{"1002B", "H1"};
    for (int i = 0; i < 9; ++i) {
        shortForm << 10;
    }
    shortForm << "E1"
              << "A"
              << "" << 0;
    db().call("Davre_InsertDumpActual", shortForm);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT ActualRoomBoard + MedRoomBoard FROM "
                                 "Davrelon.Davre_DumpActual WHERE IDNum = '1002B'")
                         .toDouble(),
                     0);
}

TEST_P(CaseRateProcTest, StatementOfAccountAndCompensables) {
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"}, {"MedDrug", 1000}, {"MedOthers", 0}});
    insert("Billing.tbBillDailyBill",
           {{"IDNum", "1001"}, {"ItemID", "A"}, {"RevenueID", "PH"}, {"Amount", 300}});
    insert("Billing.tbBillDailyBill",
           {{"IDNum", "1001"}, {"ItemID", "B"}, {"RevenueID", "PH"}, {"Amount", 600}});
    // Saving again must replace the statement's rows: two stay two, one per bill line.
    db().call("Davre_SavePHICSOA", {"1001", "E1"});
    db().call("Davre_SavePHICSOA", {"1001", "E1"});
    EXPECT_EQ(fx().count("Davrelon.tbMedSOA"), 2);
    // The 1000 of drugs is shared by billed amount: 300 of 900 gives A 333.33, and B must get
    // 666.67 so that the rounded parts still add up to 1000.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(PHICAmount) FROM Davrelon.tbMedSOA").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT PHICAmount FROM Davrelon.tbMedSOA WHERE Code = 'A'").toDouble(),
        333.33);

    // Two users' slashed lines, each on its bill line.
    insert(
        "Davrelon.Davre_DumpCompensable",
        {{"IDNum", "1001"}, {"UserID", "E1"}, {"Code", "X"}, {"isCompensable", 1}, {"LineNo", 3}});
    insert(
        "Davrelon.Davre_DumpCompensable",
        {{"IDNum", "1001"}, {"UserID", "E2"}, {"Code", "Y"}, {"isCompensable", 1}, {"LineNo", 4}});
    // Given a user, it takes that user's slashed line only; the variant below, without one, takes
    // both.
    db().call("Davre_AutoComputeNonCompensable", {"1001", "E1"});
    EXPECT_EQ(fx().count("Davrelon.Davre_Compensable"), 1);
    db().execute("DELETE FROM Davrelon.Davre_Compensable");
    db().call("Davre_AutoComputeNonCompensableNew", {"1001"});
    EXPECT_EQ(fx().count("Davrelon.Davre_Compensable"), 2);

    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "P"}, {"Payment", 100}});
    insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"}, {"DocType", "S"}});
    // The delete does not clear the claim: of two rows, one with a Payment of 100 and one without,
    // one is left.
    db().call("Davre_DeleteDoctor", {" 1001 "});
    EXPECT_EQ(fx().count("Davrelon.tbMedDoctors"), 1);

    insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"MemberType", "2"}});
    // 0 leaves the stored type 2 as it is, while 4 replaces it.
    db().call("Davre_UpdateMemberType", {"1001", "0"});
    EXPECT_EQ(db().scalar("SELECT MemberType FROM Davrelon.tbMedPatient").toString(), "2");
    db().call("Davre_UpdateMemberType", {"1001", "4"});
    EXPECT_EQ(db().scalar("SELECT MemberType FROM Davrelon.tbMedPatient").toString(), "4");
    db().call("Davre_UpdateCaseType", {"1001", "I"});
    EXPECT_EQ(db().scalar("SELECT CaseType FROM Davrelon.tbMedActual").toString(), "I");
    db().call("Davre_SaveComputedLog",
              {"1001", "E1", "Recompute from the last computation of O'Neil & <Ñ>!"});
    EXPECT_EQ(db().scalar("SELECT Remarks FROM Davrelon.tbMedComputedLog").toString(),
              "Recompute from the last computation of O'Neil & <Ñ>!");
}

TEST_P(CaseRateProcTest, RuvPointsAllocationItemsAndReslashing) {
    EXPECT_EQ(db().call("Davre_GetAutomaticRUVPoint", {"1001"}).recordCount(), 0);
    insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"}, {"DiagID", "1"}, {"RVSCode", "10060"}});
    insert("Davrelon.tbMedRVS", {{"Node_Key", "10060"}, {"Unit", 10}, {"NewUnit", 15}});
    data::RecordSet ruv = db().call("Davre_GetAutomaticRUVPoint", {"1001"});
    EXPECT_EQ(ruv.text("code"), "10060");
    // The points are NewUnit's 15, not Unit's 10, though the column is named Unit.
    EXPECT_DOUBLE_EQ(ruv.toDouble("Unit"), 15);
    // A procedure recorded for the patient goes before the diagnosis's code, and its code is given
    // though tbMedRVS has no row for it.
    insert("Patient_Data.tbPatientProcedure",
           {{"IDNum", "1001"}, {"RVSCode", "47562"}, {"SeqNo", 1}});
    EXPECT_EQ(db().call("Davre_GetAutomaticRUVPoint", {"1001"}).text("code"), "47562");

    insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                       {"ItemID", "CBC"},
                                       {"RevenueID", "LB"},
                                       {"Description", "CBC & Platelet <1>"},
                                       {"Amount", 450}});
    insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                              {"UserID", "E1"},
                                              {"Code", "CBC"},
                                              {"RevenueID", "LB"},
                                              {"Amount", 300}});
    const data::RecordSet items = db().call("Davre_GetLoadRev", {"1001", "E1", "LB", "7"});
    ASSERT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.fieldCount(), 9);
    EXPECT_EQ(items.text("Description"), "CBC & Platelet <1>");
    EXPECT_DOUBLE_EQ(items.toDouble("PHICAmount"), 300);
    EXPECT_DOUBLE_EQ(items.toDouble("Amount"), 450);
    // Neither row stored above has a Position, so the 3 is worked out by the procedure.
    EXPECT_EQ(items.text("Position"), "3");

    insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                              {"UserID", "E1"},
                                              {"Code", "VIT"},
                                              {"RevenueID", "PH"},
                                              {"isCompensable", 1},
                                              {"LineNo", 2}});
    insert("Davrelon.Davre_Compensable", {{"IDNum", "1001"}, {"Code", "OLD"}});
    // The claim's stored lines are replaced, not added to: OLD goes and VIT, marked as slashed,
    // comes in, while CBC has no mark and stays out. The second call, without a user, must leave
    // the same single line.
    db().call("Davre_ReSlashing", {"1001", "E1"});
    db().call("Davre_ReSlashing", {"1001"});
    EXPECT_EQ(db().scalar("SELECT Code FROM Davrelon.Davre_Compensable").toString(), "VIT");
    EXPECT_EQ(fx().count("Davrelon.Davre_Compensable"), 1);
}

INSTANTIATE_BACKENDS(CaseRateProcTest);

}  // namespace
