#pragma once

#include <gtest/gtest.h>

#include "LookupDb.h"
#include "computation/CaseRateSave.h"
#include "state/SiteProfile.h"

namespace computation_test {

using computation::CaseRateSaveInput;
using computation::CaseRateSavePolicy;

// A case-rate confinement billing opened again (1001): its room, a drug and a doctor's fee on
// the bill and a slashed item of the clerk's; the computation window's values of a claim with a
// split case rate, a credit memo, a late mark and two doctors; the save's rules of a hospital
// that splits its case rates and slashes.
class CaseRateSaveFixture : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AccountNum", "5001"},
                                          {"isAdjust", 1},
                                          {"InvoiceNumber", ""}});
        insert("Davrelon.tbMedPatient",
               {{"IDNum", "1001"}, {"HospNum", "H1"}, {"MemberType", "1"}});
        insert("Billing.tbBillDailyBill",
               {{"IDNum", "1001"}, {"ItemID", "RM"}, {"RevenueID", "RA"}, {"Amount", 4000}});
        insert("Billing.tbBillDailyBill",
               {{"IDNum", "1001"}, {"ItemID", "PAR"}, {"RevenueID", "PH"}, {"Amount", 6000}});
        insert("Billing.tbBillDailyBill",
               {{"IDNum", "1001"}, {"ItemID", "DR1"}, {"RevenueID", "MD"}, {"Amount", 900}});
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", "1001"},
                                                  {"UserID", "E100"},
                                                  {"Code", "VIT"},
                                                  {"RevenueID", "PH"},
                                                  {"Position", "2"},
                                                  {"Amount", 50},
                                                  {"isCompensable", 1},
                                                  {"LineNo", 9}});
    }

    // The admission's bill and the cashier's receipts emptied, for a case to fill them.
    void billAndReceiptsEmptied() {
        db().execute("DELETE FROM Billing.tbBillDailyBill");
        db().execute("DELETE FROM Billing.tbCashORMaster");
    }

    static CaseRateSaveInput input() {
        CaseRateSaveInput in;
        in.idNum = "1001";
        in.recordIdNumber = "1001";
        in.recordHospNum = "H1";
        in.employeeCode = "E100";
        in.actual = {"4000.00", "6000.00", "0.00", "0.00"};
        in.insurer = {"3000.00", "4,500.00", "0.00", "0.00"};
        in.patient = {"1000.00", "1500.00", "0.00", "0.00"};
        in.insurerTotal = "7500.00";
        in.packageActual = in.actual;
        in.packageFirst = {"3000.00", "4500.00", "0.00", "0.00"};
        in.packageSecond = {"0", "0", "0", "0"};
        in.packagePatient = in.patient;
        in.packageId1 = "7";
        in.firstMultiplier = 1;
        in.secondMultiplier = 1;
        in.firstICDRVS = "A90";
        in.firstCaseAmount = "7500";
        in.secondCaseAmount = "";
        in.ruvPoints = 0;
        in.rvsCaption = " ";
        in.caseType = "O";
        in.creditMemo = true;
        in.creditMemoNumber = " CM-0'1 & <Ñ> ";
        in.creditMemoAmounts = {3000, 4500, 0, 0};
        in.operationType = "2";
        in.memberType = 3;
        in.late = true;
        in.doctors = {{"D1", "5,000.00", "3000.00", "3000.00", "0.00", "P"},
                      {"", "100", "100", "0", "0", "S"},
                      {"D2", "2000", "1200", "1200", "0", "A"}};
        in.totalActualPF = "4200";
        in.firstPF = "4200";
        in.secondPF = "0";
        return in;
    }
    static CaseRateSavePolicy policy() {
        CaseRateSavePolicy p;
        p.site = state::siteProfileFor("XWF");
        p.allowSplitCaseRate = true;
        p.allowMaximize = true;
        p.allowSlashing = true;
        p.slashingForm = "2";
        return p;
    }
};

}  // namespace computation_test
