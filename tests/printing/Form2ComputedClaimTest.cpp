// Claim Form 2 of a computed claim: the charges columns and the case-rate codes come from the
// saved computation, so that the form, the stored computation and the eClaims file agree even
// when the claim was entered before a later computation.

#include <gtest/gtest.h>

#include "Form2Fixture.h"
#include "data/Db.h"
#include "printing/Form2Driver.h"
#include "printing/Form2Fill.h"
#include "printing/engine/Report.h"

namespace {

class Form2ComputedClaim : public printing_test::Form2ClaimsTest {
  protected:
    std::shared_ptr<engine::Report> fill(const QString& id) {
        form_ = printing_test::loadForm2(printing_test::form2Options(id));
        auto report = printing::form2::openForm(QStringLiteral("NewClaimForm2ACR.rpt"));
        printing::form2::fillClaimPage(*report, form_, 1);
        return report;
    }
    static QString at(engine::Report& r, int position) {
        return r.ParameterFields().Item(position).CurrentValue().toString();
    }

    claims::ClaimForm2 form_;
};

// The walk's claim: entered with the patient column of an earlier state (0 / 10,890 / 8,548)
// and the procedure code 90935, then computed under J18.9 with the patient's share following
// the insurer's.
TEST_F(Form2ComputedClaim, PartIIIAndTheCaseRateAreTheSavedComputations) {
    db().execute(
        "UPDATE Davrelon.tbMedClaim SET ActualRoomBoard = 2400, ActualDrug = 12990, "
        "ActualOthers = 8548, ActualOR = 0, ActualOutside = 0, ClaimRoomBoard = 0, "
        "ClaimDrug = 0, ClaimOthers = 0, ClaimOR = 0, ClaimOutside = 0, PatientRoomBoard = 0, "
        "PatientDrug = 10890, PatientOthers = 8548, PatientOR = 0, PatientOutside = 0 "
        "WHERE IDNum = '7001'");
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET FirstICDRVS = '90935', SecondICDRVS = '' "
        "WHERE IDNum = '7001'");
    db().execute(
        "UPDATE Davrelon.tbMedActual SET ActualRoomBoard = 2400, ActualDrug = 12990, "
        "ActualOthers = 8548, ActualOR = 0, MedRoomBoard = 1950, MedDrug = 5000, "
        "MedOthers = 3550, MedOR = 0, PatRoomBoard = 450, PatDrug = 7990, PatOthers = 4998, "
        "PatOR = 0, FirstICDRVS = 'J18.9', SecondICDRVS = '' WHERE IDNum = '7001'");
    auto r = fill("7001");
    const struct {
        int actual, hospital, patient;
        const char *a, *h, *p;
    } rows[] = {
        {30, 35, 40, "2,400.00", "1,950.00", "450.00"},
        {31, 36, 41, "12,990.00", "5,000.00", "7,990.00"},
        {32, 37, 42, "8,548.00", "3,550.00", "4,998.00"},
        {33, 38, 43, "0.00", "0.00", "0.00"},
        {34, 39, 44, "0.00", "0.00", "0.00"},
        {45, 46, 47, "23,938.00", "10,500.00", "13,438.00"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(at(*r, row.actual), row.a) << row.actual;
        EXPECT_EQ(at(*r, row.hospital), row.h) << row.hospital;
        EXPECT_EQ(at(*r, row.patient), row.p) << row.patient;
    }
    EXPECT_DOUBLE_EQ(printing::form2::patientClaimTotal(form_), 13438.0);
    EXPECT_EQ(at(*r, 194), "J18.9");
    EXPECT_EQ(at(*r, 195), "");
}

// Without insurer shares computed, the form keeps the columns and the codes as entered.
TEST_F(Form2ComputedClaim, AClaimWithoutComputedSharesPrintsItsEntries) {
    db().execute(
        "UPDATE Davrelon.tbMedPatient SET FirstICDRVS = '90935', SecondICDRVS = '47562' "
        "WHERE IDNum = '7001'");
    auto r = fill("7001");
    const std::pair<int, const char*> expected[] = {
        {35, "800.00"}, {36, "200.25"}, {40, "0.00"},   {44, "40.00"},
        {47, "40.00"},  {194, "90935"}, {195, "47562"},
    };
    for (const auto& [position, value] : expected) {
        EXPECT_EQ(at(*r, position), value) << position;
    }
}

}  // namespace
