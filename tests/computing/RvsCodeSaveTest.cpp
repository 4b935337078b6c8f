// The claim's RVS code saved through the computation window of every era, in-patient and
// out-patient, on both engines: the window shows the code of the claim's operation after a
// blank; the computation stores the code itself, with its points.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "data/RecordSet.h"
#include "state/Hospital.h"
#include "state/Settings.h"

namespace {

using namespace window_steps;

class RvsCodeEveryEra : public EveryEraTest {
  protected:
    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnAllowSlashing = false;
        state::hospital().blnAllowUserVerification = false;
        insert("Patient_Data.tbPatientProcedure",
               {{"IDNum", era().idNum}, {"RVSCode", "10060"}, {"SeqNo", 1}});
        insert("Davrelon.tbMedRVS", {{"Node_Key", "10060"}, {"Unit", 10}});
        // Under the oldest rules the O.R. limit of each case type is the band of its points.
        for (const char* caseNumber : {"1", "2", "3", "4"}) {
            insert("Davrelon.tbMedORRates",
                   {{"Type", caseNumber}, {"FromRUV", 0}, {"ToRUV", 500}, {"RUVRate", 800}});
        }
    }
};

TEST_P(RvsCodeEveryEra, TheCodeIsStoredWithoutTheBlankItIsShownAfter) {
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text(), " 10060");
        era().first(d, messages);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    ASSERT_TRUE(saved);
    const data::RecordSet rs =
        db().open("SELECT RVS, RUVPoints FROM Davrelon.tbMedActual WHERE IDNum = ?", {era().idNum});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("RVS").toString(), "10060");
    EXPECT_DOUBLE_EQ(rs.toDouble("RUVPoints"), 10);
}

DAVRELON_EVERY_ERA(RvsCodeEveryEra);

}  // namespace
