#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "CaseRateSaveFixture.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "computation/CaseRateSave.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/FieldChecks.h"
#include "data/StatementHook.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "server/HospitalBalance.h"
#include "state/SiteProfile.h"
#include "ui/values/ConversionError.h"

namespace {

using computation::CaseRateSaveInput;
using computation::CaseRateSavePolicy;
using computation::SaveOutcome;

TEST(CaseRateSaveTexts, LogTexts) {
    EXPECT_EQ(computation::computedLogText(false, false, false, "X"), "Computed!");
    EXPECT_EQ(computation::computedLogText(true, true, true, ""),
              "Recompute with refreshing the Slashed Items!");
    EXPECT_EQ(computation::computedLogText(true, true, false, ""),
              "Recompute without refreshing the Slashed Items!");
    EXPECT_EQ(computation::computedLogText(true, false, false, "O'Brien & Peña <QA>"),
              "Recompute from the last computation of O'Brien & Peña <QA>!");
    EXPECT_EQ(computation::computedLogText(true, false, true, ""),
              "Recompute from the last computation of !");
}

TEST(CaseRateSaveTexts, AmountsAreSentPlain) {
    EXPECT_EQ(computation::amountArg("1,250.50"), "1250.5");
    EXPECT_EQ(computation::amountArg("0.00"), "0");
    EXPECT_EQ(computation::amountArg(" 12500.00 "), "12500");
    EXPECT_EQ(computation::amountArg("-3.10"), "-3.1");
    EXPECT_THROW(computation::amountArg("abc"), ui::ConversionError);
    EXPECT_THROW(computation::amountArg(""), ui::ConversionError);
    // A cell the clerk may see empty.
    EXPECT_EQ(computation::amountOrZero("  "), "0");
    EXPECT_EQ(computation::amountOrZero("1,250.50"), "1250.5");
    EXPECT_THROW(computation::amountOrZero("abc"), ui::ConversionError);
}

// Every table the save writes, read whole, to see that a failed save left each unchanged.
const QStringList WrittenTables = {
    "Davrelon.tbMedActual",   "Davrelon.tbMedActual_Package", "Davrelon.tbMedComputedLog",
    "Davrelon.tbMedCM",       "Davrelon.tbMedActualDoctor",   "Davrelon.tbMedDoctors",
    "Davrelon.tbMedSOA",      "Davrelon.Davre_Compensable",   "Davrelon.tbMedPatient",
    "Patient_Data.tbPatient", "Billing.tbBillDailyBill",      "Davrelon.tbQualityObjective"};

class CaseRateSaveTest : public computation_test::CaseRateSaveFixture {
  protected:
    QStringList snapshot() { return testing_support::tableSnapshot(db(), WrittenTables); }
    // The log rows' texts, in any order (two saves may share a second).
    QStringList logTexts() {
        QStringList out;
        const data::RecordSet rs = db().open("SELECT Remarks FROM Davrelon.tbMedComputedLog");
        for (const QVariantList& row : rs.rows()) {
            out << row.value(0).toString();
        }
        out.sort();
        return out;
    }
};

TEST_P(CaseRateSaveTest, SavesTheComputationAndItsCompanions) {
    // The slashed item's bill line (a save drops a claimed line the bill no longer holds).
    insert(
        "Billing.tbBillDailyBill",
        {{"IDNum", "1001"}, {"LineNo", 9}, {"ItemID", "VIT"}, {"RevenueID", "PH"}, {"Amount", 50}});
    ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), input()), SaveOutcome::Saved);
    const data::RecordSet actual = db().open("SELECT * FROM Davrelon.tbMedActual");
    ASSERT_EQ(actual.recordCount(), 1);
    EXPECT_DOUBLE_EQ(actual.toDouble("MedDrug"), 4500);
    EXPECT_EQ(actual.text("isPTB"), "Y");
    EXPECT_EQ(actual.toInt("PackageID"), 7);
    EXPECT_EQ(actual.toInt("PackageIDSecondary"), 1);
    EXPECT_EQ(actual.text("CaseType"), "O");
    EXPECT_EQ(actual.text("OperationType"), "2");
    EXPECT_EQ(actual.text("FirstICDRVS"), "A90");
    EXPECT_DOUBLE_EQ(actual.toDouble("FirstICDRVSAmount"), 7500);
    EXPECT_EQ(actual.toInt("SubmissionCode"), 1);
    EXPECT_EQ(logTexts(), QStringList{"Computed!"});
    EXPECT_EQ(db().scalar("SELECT CMNumber FROM Davrelon.tbMedCM").toString(), "CM-0'1 & <Ñ>");
    EXPECT_EQ(db().scalar("SELECT MemberType FROM Davrelon.tbMedPatient").toString(), "3");
    EXPECT_EQ(db().scalar("SELECT LateSubmission FROM Davrelon.tbMedPatient").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT isAdjust FROM Patient_Data.tbPatient").toInt(), 0);
    // The doctors with a code, in grid order; the package copy of each fee.
    const data::RecordSet doctors = db().open(
        "SELECT DoctorID, DocType, ActualPF, DavrelonPF, FirstCase FROM "
        "Davrelon.tbMedActualDoctor ORDER BY DoctorID");
    ASSERT_EQ(doctors.recordCount(), 2);
    EXPECT_DOUBLE_EQ(doctors.toDouble("ActualPF"), 5000);
    EXPECT_DOUBLE_EQ(doctors.toDouble("FirstCase"), 3000);
    EXPECT_EQ(fx().count("Davrelon.tbMedDoctors"), 2);
    // The package copy, the statement of account, the slashed items and the milestone.
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT FirstMedDrug FROM Davrelon.tbMedActual_Package").toDouble(), 4500);
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT SUM(PHICAmount) FROM Davrelon.tbMedSOA WHERE IsPackage = 0").toDouble(),
        7500);
    EXPECT_EQ(fx().count("Davrelon.Davre_Compensable"), 1);
    EXPECT_EQ(fx().count("Davrelon.tbQualityObjective"), 1);

    // Again by the same employee: a recomputation, one row still.
    CaseRateSaveInput again = input();
    again.refreshTicked = true;
    again.creditMemo = false;
    again.doctors.pop_back();
    ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), again), SaveOutcome::Saved);
    EXPECT_EQ(logTexts(),
              (QStringList{"Computed!", "Recompute with refreshing the Slashed Items!"}));
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 1);
    EXPECT_EQ(fx().count("Davrelon.tbMedCM"), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedActualDoctor"), 1);
    EXPECT_EQ(fx().count("Davrelon.Davre_Compensable"), 1);
}

// A doctor in two roles (physician and surgeon of one confinement) keeps a fee row of each role
// in both fee tables, with or without the split of the case rates, saved once and again.
TEST_P(CaseRateSaveTest, ADoctorInTwoRolesKeepsEachRolesFees) {
    for (const bool split : {true, false}) {
        db().execute("DELETE FROM Davrelon.tbMedActualDoctor");
        db().execute("DELETE FROM Davrelon.tbMedDoctors");
        CaseRateSavePolicy p = policy();
        p.allowSplitCaseRate = split;
        CaseRateSaveInput in = input();
        in.doctors = {{"0401", "1440.00", "1240.00", "1240.00", "0.00", "P"},
                      {"0401", "16320.00", "7440.00", "7440.00", "0.00", "S"},
                      {"D2", "2000", "1200", "1200", "0", "A"}};
        // A case rate whose professional fee covers the doctors' 9,880.
        in.firstPF = in.totalActualPF = "9880";
        for (int save = 0; save < 2; ++save) {
            ASSERT_EQ(computation::saveCaseRateComputation(db(), p, in), SaveOutcome::Saved);
            for (const char* table : {"tbMedActualDoctor", "tbMedDoctors"}) {
                const QString code = QString(table) == "tbMedDoctors" ? "DocCode" : "DoctorID";
                const data::RecordSet rows =
                    db().open(QString("SELECT DocType, ActualPF, DavrelonPF FROM Davrelon.%1 "
                                      "WHERE %2 = '0401' ORDER BY DocType")
                                  .arg(table, code));
                ASSERT_EQ(rows.recordCount(), 2) << table << " split " << split;
                EXPECT_EQ(rows.at(0, "DocType").toString(), "P") << table;
                EXPECT_DOUBLE_EQ(rows.at(0, "ActualPF").toDouble(), 1440) << table;
                EXPECT_DOUBLE_EQ(rows.at(0, "DavrelonPF").toDouble(), 1240) << table;
                EXPECT_EQ(rows.at(1, "DocType").toString(), "S") << table;
                EXPECT_DOUBLE_EQ(rows.at(1, "ActualPF").toDouble(), 16320) << table;
                EXPECT_DOUBLE_EQ(rows.at(1, "DavrelonPF").toDouble(), 7440) << table;
            }
            // The doctors' claim is the two roles' shares and the anesthesiologist's.
            EXPECT_DOUBLE_EQ(
                db().scalar("SELECT SUM(DavrelonPF) FROM Davrelon.tbMedDoctors").toDouble(), 9880);
            // Each row's case parts add up to its fee, as the window reads them back.
            const data::RecordSet parts = db().call("Davrelon..Davre_GetDoctorPF", {"1001"});
            for (const QVariantList& row : parts.rows()) {
                EXPECT_DOUBLE_EQ(row.value(4).toDouble() + row.value(5).toDouble(),
                                 row.value(3).toDouble())
                    << row.value(6).toString().toStdString();
            }
        }
    }
}

// A doctor billed once (DR1, 900.00 on the bill) is counted once over his roles: their actual
// fees above his bill line are refused before anything is written; within it they are saved.
TEST_P(CaseRateSaveTest, ADoctorBilledOnceIsCountedOnceOverHisRoles) {
    CaseRateSaveInput in = input();
    in.doctors = {{"DR1", "900.00", "500.00", "500.00", "0.00", "P"},
                  {"DR1", "0.01", "0.00", "0.00", "0.00", "S"}};
    const QStringList before = snapshot();
    try {
        computation::saveCaseRateComputation(db(), policy(), in);
        ADD_FAILURE() << "saved";
    } catch (const data::ValueRefused& refused) {
        EXPECT_EQ(refused.description(),
                  "The roles of Dr. DR1 share his billed fee of 900.00: their Actual fees add up "
                  "to 900.01, in doctor row 1 (900.00) and doctor row 2 (0.01). Set each role's "
                  "part in its Actual cell.");
    }
    EXPECT_EQ(snapshot(), before);
    in.doctors[0].actual = "600.00";
    in.doctors[1].actual = "300";
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::Saved);
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT SUM(ActualPF) FROM Davrelon.tbMedActualDoctor WHERE DoctorID = 'DR1'")
            .toDouble(),
        900);
}

// A doctor's case parts: with one case rate the whole fee is the first case's (a part the grid
// held as the second's included), with two they are stored as the grid holds them.
TEST_P(CaseRateSaveTest, WithOneCaseRateAFeeIsStoredAsTheFirstCasesPart) {
    CaseRateSaveInput in = input();
    in.doctors = {{"0105", "4000.00", "4000.00", "0.00", "4000.00", "P"}};
    const auto parts = [this] {
        const data::RecordSet rs =
            db().open("SELECT FirstCase, SecondCase FROM Davrelon.tbMedActualDoctor");
        return QStringLiteral("%1/%2").arg(rs.toDouble("FirstCase")).arg(rs.toDouble("SecondCase"));
    };
    ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::Saved);
    EXPECT_EQ(parts(), "4000/0");
    in.packageId2 = "8";
    in.secondICDRVS = "B01";
    in.doctors = {{"0105", "4000.00", "4000.00", "2500.00", "1500.00", "P"}};
    ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::Saved);
    EXPECT_EQ(parts(), "2500/1500");
}

TEST_P(CaseRateSaveTest, EndorsedAccountWritesNothingNotEvenTheLog) {
    db().execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV1', isAdjust = 0");
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), input()), SaveOutcome::Endorsed);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedComputedLog"), 0);
    // Permission to adjust, or no answer at all, lets the save go on.
    db().execute("UPDATE Patient_Data.tbPatient SET isAdjust = NULL");
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), input()), SaveOutcome::Saved);
}

TEST_P(CaseRateSaveTest, UnpaidBillRefusesTheNoPath) {
    CaseRateSaveInput in = input();
    in.hospitalClaims = false;
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::UnpaidBill);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual"), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedComputedLog"), 0);
    // The package box lets it through; the statement of account is not written on "No".
    in.packageTicked = true;
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::Saved);
    EXPECT_EQ(db().scalar("SELECT isPTB FROM Davrelon.tbMedActual").toString(), "N");
    EXPECT_EQ(fx().count("Davrelon.tbMedSOA"), 0);
    // Paid in full: no refusal.
    in.packageTicked = false;
    insert("Billing.tbCashORMaster", {{"RefNum", "OR1"}, {"IDNum", "1001"}, {"Amount", 10000}});
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::Saved);
}

// The open balance is compared to the cent: bill lines and receipts whose sums leave a float
// remainder (on SQLite, which sums REAL values in double) are settled on both engines; a cent
// still open is an unpaid bill.
TEST_P(CaseRateSaveTest, ABillSettledToTheCentIsNoUnpaidBill) {
    const struct {
        const char* what;
        std::vector<double> bill, paid;
        double balance;
        SaveOutcome outcome;
    } cases[] = {
        {"tenths", {0.1, 0.2}, {0.3}, 0, SaveOutcome::Saved},
        {"five lines, one receipt",
         {4550.55, 5410.26, 14093.73, 9146.98, 13141.77},
         {46343.29},
         0,
         SaveOutcome::Saved},
        {"five lines, two receipts",
         {4550.55, 5410.26, 14093.73, 9146.98, 13141.77},
         {40000.00, 6343.29},
         0,
         SaveOutcome::Saved},
        {"a cent open", {0.1, 0.2}, {0.29}, 0.01, SaveOutcome::UnpaidBill},
        {"a cent over", {0.1, 0.2}, {0.31}, -0.01, SaveOutcome::Saved},
    };
    CaseRateSaveInput in = input();
    in.hospitalClaims = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        billAndReceiptsEmptied();
        double floatBalance = 0;
        for (const double amount : c.bill) {
            insert("Billing.tbBillDailyBill",
                   {{"IDNum", "1001"}, {"ItemID", "LAB"}, {"RevenueID", "LB"}, {"Amount", amount}});
            floatBalance += amount;
        }
        int receipt = 0;
        for (const double amount : c.paid) {
            insert("Billing.tbCashORMaster", {{"RefNum", QString("OR%1").arg(++receipt)},
                                              {"IDNum", "1001"},
                                              {"Amount", amount}});
            floatBalance -= amount;
        }
        if (c.balance == 0) {
            EXPECT_NE(floatBalance, 0);  // what a float sum leaves
        }
        EXPECT_EQ(db().call("Davre_ComputeAccounts", {"1001"}).toDouble("Amount"), c.balance);
        EXPECT_EQ(computation::caseRateSaveRefusal(db(), policy(), in), c.outcome);
    }
}

// The hospital's balance is its charges less its own discounts ('CF'): the insurer's lines ('SS',
// 'MF'), the doctors' fees ('MD') and the doctors' discounts on them ('FD', a senior citizen's or
// PWD discount on a doctor's fee, stored positive) are the doctors' or the insurer's. A patient
// who paid the hospital's bill has no unpaid bill, whatever the doctors' lines; a hospital charge
// left open is one.
TEST_P(CaseRateSaveTest, TheDoctorsLinesAreNoPartOfTheHospitalsBalance) {
    struct Line {
        const char* revenue;
        double amount;
    };
    const std::vector<Line> seniorsBill = {
        {"PH", 6543.21}, {"RA", 4000.1}, {"MD", 900.55}, {"FD", 180.11}, {"CF", -2108.66}};
    const struct {
        const char* what;
        std::vector<Line> extra;
        double paid;
        double balance;
        SaveOutcome outcome;
    } cases[] = {
        {"the hospital's bill paid to the cent, the doctor's discount left to the doctor",
         {},
         8434.65,
         0,
         SaveOutcome::Saved},
        {"the insurer's shares on the bill",
         {{"SS", 7500}, {"MF", 300.45}},
         8434.65,
         0,
         SaveOutcome::Saved},
        {"a laboratory charge left open",
         {{"LB", 450.25}},
         8434.65,
         450.25,
         SaveOutcome::UnpaidBill},
        {"a cent of the hospital's bill left open", {}, 8434.64, 0.01, SaveOutcome::UnpaidBill},
        {"nothing paid", {}, 0, 8434.65, SaveOutcome::UnpaidBill},
        {"the doctor's discount paid to the hospital too",
         {},
         8614.76,
         -180.11,
         SaveOutcome::Saved},
    };
    CaseRateSaveInput in = input();
    in.hospitalClaims = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        billAndReceiptsEmptied();
        std::vector<Line> bill = c.extra;
        bill.insert(bill.begin(), seniorsBill.begin(), seniorsBill.end());
        int item = 0;
        for (const Line& l : bill) {
            insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                               {"ItemID", QString("I%1").arg(++item)},
                                               {"RevenueID", l.revenue},
                                               {"Amount", l.amount}});
        }
        insert(
            "Billing.tbCashORMaster",
            {{"RefNum", "OR8000001"}, {"IDNum", "1001"}, {"RevenueID", "HB"}, {"Amount", c.paid}});
        EXPECT_EQ(db().call("Davre_ComputeAccounts", {"1001"}).toDouble("Amount"), c.balance);
        EXPECT_EQ(computation::caseRateSaveRefusal(db(), policy(), in), c.outcome);
    }
    // The senior citizen's bill paid, its doctor's discount left to the doctor: the save stores
    // the computation the hospital does not claim.
    db().execute("DELETE FROM Billing.tbBillDailyBill WHERE RevenueID IN ('SS', 'MF', 'LB')");
    db().execute("UPDATE Billing.tbCashORMaster SET Amount = 8434.65");
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::Saved);
    EXPECT_EQ(db().scalar("SELECT isPTB FROM Davrelon.tbMedActual WHERE IDNum = '1001'").toString(),
              "N");
}

// The open balance and the demo's patients' receipts take the same lines of a bill: each revenue
// code (padded as a fixed-width column leaves it, or none) counted in the balance exactly when
// the shared definition calls it the hospital's.
TEST_P(CaseRateSaveTest, TheBalanceTakesTheLinesTheSharedDefinitionCallsTheHospitals) {
    const struct {
        QVariant revenue;
        bool hospitals;
    } cases[] = {{"LB", true},       {"RA", true},       {"CF", true},  {"FD ", false},
                 {"SS", false},      {"MF", false},      {"MD", false}, {"FD", false},
                 {QVariant(), true}, {QString(""), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revenue.toString().toStdString());
        EXPECT_EQ(server::isHospitalBalanceLine(c.revenue.toString()), c.hospitals);
        billAndReceiptsEmptied();
        insert("Billing.tbBillDailyBill",
               {{"IDNum", "1001"}, {"ItemID", "X"}, {"RevenueID", c.revenue}, {"Amount", 12.34}});
        EXPECT_EQ(db().call("Davre_ComputeAccounts", {"1001"}).toDouble("Amount"),
                  c.hospitals ? 12.34 : 0);
    }
}

// Hostile values of the computation window: each refused with its message naming the field, no
// row written (not even the log row), or, where a value means something, stored exactly.
TEST_P(CaseRateSaveTest, ImpossibleValuesAreRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* what;
        std::function<void(CaseRateSaveInput&)> change;
        QString message;
    } cases[] = {
        {"-1", [](auto& in) { in.insurer[0] = "-1"; },
         "Davrelon (Room and Board) cannot be negative."},
        {"1e12", [](auto& in) { in.actual[1] = "1e12"; },
         "Actual (Drugs) is not an amount: \"1e12\"."},
        {"1.005", [](auto& in) { in.insurer[1] = "4500.005"; },
         "Davrelon (Drugs) has more than two decimals."},
        {"abc", [](auto& in) { in.patient[2] = "abc"; },
         "Patient (Xray/Lab/Others) is not an amount: \"abc\"."},
        {"a split's share", [](auto& in) { in.packageSecond[3] = "-5"; },
         "Second Case Rate (O.R.) cannot be negative."},
        {"a doctor's fee", [](auto& in) { in.doctors[2].philHealth = "1200.001"; },
         "Davrelon fee (doctor row 3) has more than two decimals."},
        {"a role on two doctors' rows", [](auto& in) { in.doctors[2].role = " P"; },
         "Doctor's role (doctor row 3) \"P\" is already given to doctor row 1."},
        {"a control character",
         [](auto& in) { in.creditMemoNumber = QStringLiteral("CM") + QChar(0x7); },
         "Credit Memo No. holds a tab, a line break or another control character; please retype "
         "it."},
        {"2,000 characters", [](auto& in) { in.firstICDRVS = QString(2000, QLatin1Char('A')); },
         "First Case Rate Code is longer than 20 characters; please shorten it."},
        {"a case rate below 0", [](auto& in) { in.firstCaseAmount = "-7500"; },
         "First Case Rate amount is not an amount: \"-7500\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CaseRateSaveInput in = input();
        c.change(in);
        const QStringList before = snapshot();
        try {
            computation::saveCaseRateComputation(db(), policy(), in);
            ADD_FAILURE() << "stored";
        } catch (const data::ValueRefused& e) {
            EXPECT_EQ(e.description(), c.message);
        }
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(computation::computationValueRefusal(in), c.message);
    }
    // What is left to the patient may be below 0; the credit memo's marks are kept.
    CaseRateSaveInput in = input();
    in.patient[0] = "-250.00";
    ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), in), SaveOutcome::Saved);
    EXPECT_EQ(db().scalar("SELECT PatRoomBoard FROM Davrelon.tbMedActual").toDouble(), -250.0);
}

TEST_P(CaseRateSaveTest, FailureAtAnyStatementLeavesEveryTableUnchanged) {
    const QStringList before = snapshot();
    const int statements = testing_support::expectEachFailureLeavesTables(db(), WrittenTables, [&] {
        computation::saveCaseRateComputation(db(), policy(), input());
    });
    EXPECT_GT(statements, 20);
    EXPECT_EQ(computation::saveCaseRateComputation(db(), policy(), input()), SaveOutcome::Saved);
    EXPECT_NE(snapshot(), before);
}

// The late mark goes with the save's own connection: with the session on another database it
// is written where the computation is, and a failure after it leaves nothing on either.
TEST_P(CaseRateSaveTest, TheLateMarkIsWrittenInsideTheSave) {
    testing_support::TestDb elsewhere(GetParam());
    ASSERT_TRUE(elsewhere.available());
    testing_support::insertRow(elsewhere.db(), "Davrelon.tbMedPatient",
                               {{"IDNum", "1001"}, {"HospNum", "H1"}, {"MemberType", "1"}});
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(elsewhere.shared(), "E100");
    outside::components().objUserSession = session;
    const QStringList patientElsewhere = {"Davrelon.tbMedPatient"};
    const QStringList untouched = testing_support::tableSnapshot(elsewhere.db(), patientElsewhere);

    const int statements = testing_support::expectEachFailureLeavesTables(db(), WrittenTables, [&] {
        computation::saveCaseRateComputation(db(), policy(), input());
    });
    EXPECT_GT(statements, 20);
    EXPECT_EQ(testing_support::tableSnapshot(elsewhere.db(), patientElsewhere), untouched);

    ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), input()), SaveOutcome::Saved);
    EXPECT_EQ(db().scalar("SELECT LateSubmission FROM Davrelon.tbMedPatient").toInt(), 1);
    EXPECT_EQ(testing_support::tableSnapshot(elsewhere.db(), patientElsewhere), untouched);
}

TEST_P(CaseRateSaveTest, VersionStamp) {
    ASSERT_EQ(computation::saveCaseRateComputation(db(), policy(), input()), SaveOutcome::Saved);
    computation::stampAppVersion(db(), " 1001 ", "2.5.30");
    EXPECT_EQ(db().scalar("SELECT AppVersion FROM Davrelon.tbMedActual").toString(), "2.5.30");
}

// The era before case rates: one package, no case-rate amounts and no package copies, even at a
// hospital that splits its case rates; a credit memo the opening ticked stays as stored.
TEST_P(CaseRateSaveTest, BeforeCaseRatesWritesOnePackageAndKeepsAnOpenedCreditMemo) {
    CaseRateSavePolicy era = policy();
    era.era = CaseRateSavePolicy::Era::BeforeCaseRates;
    insert("Davrelon.tbMedCM", {{"IdNum", "1001"},
                                {"CMNumber", "CM-7"},
                                {"CMRoomBoard", 1200},
                                {"CMDrugs", 300},
                                {"CMOthers", 0},
                                {"CMOR", 0},
                                {"UserID", "E9"}});
    const QStringList memo = testing_support::tableSnapshot(db(), {"Davrelon.tbMedCM"});
    CaseRateSaveInput in = input();
    in.creditMemoKept = true;
    in.creditMemoAmounts = {0, 0, 0, 0};
    in.hospitalClaims = true;
    ASSERT_EQ(computation::saveCaseRateComputation(db(), era, in), SaveOutcome::Saved);
    const data::RecordSet actual = db().open("SELECT * FROM Davrelon.tbMedActual");
    ASSERT_EQ(actual.recordCount(), 1);
    EXPECT_EQ(actual.text("isPTB"), "Y");
    EXPECT_EQ(actual.toInt("PackageID"), 7);
    EXPECT_EQ(actual.text("FirstICDRVS"), "");
    EXPECT_DOUBLE_EQ(actual.toDouble("FirstICDRVSAmount"), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedActual_Package"), 0);
    EXPECT_EQ(fx().count("Davrelon.tbMedActualDoctor"), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA WHERE IsPackage <> 0").toInt(),
              0);
    EXPECT_EQ(testing_support::tableSnapshot(db(), {"Davrelon.tbMedCM"}), memo);

    // "No" to Hosp Claim writes "N"; a memo the clerk unticked is deleted.
    in.hospitalClaims = false;
    in.packageTicked = true;
    in.creditMemoKept = false;
    in.creditMemo = false;
    ASSERT_EQ(computation::saveCaseRateComputation(db(), era, in), SaveOutcome::Saved);
    EXPECT_EQ(db().scalar("SELECT isPTB FROM Davrelon.tbMedActual").toString(), "N");
    EXPECT_EQ(fx().count("Davrelon.tbMedCM"), 0);
}

TEST_P(CaseRateSaveTest, BeforeCaseRatesFailureAtAnyStatementLeavesEveryTableUnchanged) {
    CaseRateSavePolicy era = policy();
    era.era = CaseRateSavePolicy::Era::BeforeCaseRates;
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), WrittenTables, [&] { computation::saveCaseRateComputation(db(), era, input()); });
    EXPECT_GT(statements, 15);
}

// A category with no limit leaves its insurer's cell empty (and a clerk may clear a cell): every
// era's save, either Hosp Claim choice, stores an empty cell as 0.
TEST_P(CaseRateSaveTest, AnEmptyGridCellIsStoredAsZeroInEveryEra) {
    for (const auto era :
         {CaseRateSavePolicy::Era::CaseRate, CaseRateSavePolicy::Era::BeforeCaseRates,
          CaseRateSavePolicy::Era::Oldest}) {
        for (const bool hospitalClaims : {true, false}) {
            SCOPED_TRACE(testing::Message() << "era " << int(era) << " claims " << hospitalClaims);
            CaseRateSavePolicy p = policy();
            p.era = era;
            CaseRateSaveInput in = input();
            in.hospitalClaims = hospitalClaims;
            in.packageTicked = true;
            in.actual[3] = "";
            in.insurer[3] = " ";
            in.patient[2] = "";
            in.packageFirst[3] = "";
            ASSERT_EQ(computation::saveCaseRateComputation(db(), p, in), SaveOutcome::Saved);
            const data::RecordSet row =
                db().open("SELECT ActualOR, MedOR, PatOthers, MedDrug FROM Davrelon.tbMedActual");
            ASSERT_EQ(row.recordCount(), 1);
            EXPECT_DOUBLE_EQ(row.toDouble("ActualOR"), 0);
            EXPECT_DOUBLE_EQ(row.toDouble("MedOR"), 0);
            EXPECT_DOUBLE_EQ(row.toDouble("PatOthers"), 0);
            EXPECT_DOUBLE_EQ(row.toDouble("MedDrug"), 4500);
        }
    }
}

INSTANTIATE_BACKENDS(CaseRateSaveTest);

}  // namespace
