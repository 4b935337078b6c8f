// The claim-form parts of the report viewer from one value: what a kind asks for is read once
// for the claim, the package, the signatory and the cash medicines only on the newer forms.

#include <gtest/gtest.h>

#include "Form2Fixture.h"
#include "claims/ClaimPartsForm.h"
#include "data/Db.h"
#include "data/StatementHook.h"
#include "state/Settings.h"

namespace {

class ClaimPartsFormTest : public printing_test::Form2ClaimsTest {
  protected:
    void TearDown() override {
        data::setStatementHook({});
        Form2ClaimsTest::TearDown();
    }
    claims::ClaimPartsForm load(const char* id, const claims::ClaimPartsNeeds& needs) {
        return claims::loadClaimPartsForm(db(), QString::fromLatin1(id), needs,
                                          claims::eraSettingsOf(state::settings()));
    }
};

TEST_F(ClaimPartsFormTest, AKindReadsWhatItPrintsOnce) {
    db().execute("UPDATE Davrelon.tbMedActual SET PackageID = 7 WHERE IDNum IN ('7001', '7003D')");
    db().execute("UPDATE Davrelon.tbMedPatient SET isCashMeds = 1");
    claims::ClaimPartsNeeds everything;
    everything.admission = true;
    everything.supplement = true;
    everything.packagePatient = true;
    everything.signatory = true;
    everything.cashMedicines = true;
    const struct {
        const char* id;
        claims::ClaimPartsNeeds needs;
        const char* admission;
        bool newerForms;
    } cases[] = {
        {"7001", {}, "", false},
        {"7001", {.admission = true}, "03/01/2014", false},
        {"7001", everything, "03/01/2014", true},
        // Before the forms implementation date: neither package, signatory nor cash medicines.
        {"7003D", everything, "02/10/2012", false},
    };
    QList<int> statements;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        int count = 0;
        data::setStatementHook([&count](const QString&) { ++count; });
        const claims::ClaimPartsForm parts = load(c.id, c.needs);
        data::setStatementHook({});
        statements << count;
        EXPECT_EQ(parts.admissionText, c.admission);
        EXPECT_EQ(parts.packagePatient, c.newerForms);
        EXPECT_EQ(parts.cashMeds, c.newerForms);
        EXPECT_EQ(parts.signatoryName, c.newerForms ? "DR. MELCHORA AQUINO" : "");
        EXPECT_EQ(parts.signatoryCapacity, c.newerForms ? "Medical Director" : "");
        EXPECT_EQ(parts.outsidePurchases.isEmpty(), !c.newerForms);
    }
    // Nothing asked, nothing read; the admission date alone, one statement; the older claim
    // reads less than the newer one.
    EXPECT_EQ(statements[0], 0);
    EXPECT_EQ(statements[1], 1);
    EXPECT_LT(statements[3], statements[2]);
    const claims::ClaimPartsForm parts = load("7001", everything);
    EXPECT_EQ(parts.confinement, "03/01/2014 - 03/05/2014");
    EXPECT_EQ(parts.accountNumber, "0");
    EXPECT_EQ(parts.admittedAt, "03/01/2014 11:30 pm");
    EXPECT_EQ(parts.dischargedAt, "03/05/2014 01:00 am");
    EXPECT_EQ(parts.outsidePurchases, "100.00");
}

}  // namespace
