// The O.R. limit of the in-patient computation window of the oldest rules when none is found for
// the claim, on both engines: the insurer's O.R. cell stays empty, the patient carries the whole
// O.R. bill, and the save stores the insurer's O.R. share as 0.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <functional>

#include "ComputationFixtures.h"
#include "WindowSteps.h"
#include "data/RecordSet.h"
#include "state/Hospital.h"
#include "state/Settings.h"

namespace {

using namespace window_steps;

// A confinement of 1 to 4 March 2009 (3 days) with an operation of 10 relative unit points:
// room and board 1,200, drugs 2,500, laboratory 800, O.R. 1,000. Member type 1 has the ordinary
// rates 300 a day, 1,500 drugs, 1,200 others, O.R. 500, and O.R. bands from 20 points up only;
// member type 2 has no rates at all.
class OldestORLimitTest : public testing_support::EnginePickerTest {
  protected:
    void fill() override {
        computationSettings("");
        state::settings().blnAllowSlashing = false;
        state::hospital().blnAllowUserVerification = false;
        insertConfinement(db(), "1001", QDateTime(QDate(2009, 3, 1), QTime(8, 0)),
                          QDateTime(QDate(2009, 3, 4), QTime(10, 0)));
        insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
        insert("Davrelon.tbMedType", {{"code", 2}, {"Name", "GSIS"}});
        insert("Davrelon.tbMedRates", {{"Category", "O"},
                                       {"Type", "1"},
                                       {"RoomAndBoard", 300},
                                       {"Drugs", 1500},
                                       {"Others", 1200},
                                       {"ORRate", 500}});
        insert("Davrelon.tbMedORRates",
               {{"Type", "1"}, {"FromRUV", 20}, {"ToRUV", 500}, {"RUVRate", 800}});
        insert("Patient_Data.tbPatientProcedure",
               {{"IDNum", "1001"}, {"RVSCode", "10060"}, {"SeqNo", 1}});
        insert("Davrelon.tbMedRVS", {{"Node_Key", "10060"}, {"Unit", 10}});
        insertBill(db(), "1001", "RM", "RA", 1200);
        insertBill(db(), "1001", "PAR", "PH", 2500);
        insertBill(db(), "1001", "CBC", "LB", 800);
        insertBill(db(), "1001", "OR1", "OR", 1000);
    }
};

TEST_P(OldestORLimitTest, NoLimitFoundLeavesTheORToThePatientAndTheSaveStoresIt) {
    const struct {
        const char* what;
        const char* memberType;
        QStringList insurer;  // the Davrelon column, TOTAL row last
        QStringList patient;
        double storedInsurer[4];
        double storedPatient[4];
    } cases[] = {
        {"points in no band",
         "1",
         {"900.00", "1500.00", "800.00", "", "3200.00"},
         {"300.00", "1000.00", "0.00", "1000.00", "2300.00"},
         {900, 1500, 800, 0},
         {300, 1000, 0, 1000}},
        {"a member type without rates",
         "2",
         {"0.00", "0.00", "0.00", "", "0.00"},
         {"1200.00", "2500.00", "800.00", "1000.00", "5500.00"},
         {0, 0, 0, 0},
         {1200, 2500, 800, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM Davrelon.tbMedActual");
        db().execute("UPDATE Davrelon.tbMedPatient SET MemberType = ? WHERE IDNum = '1001'",
                     {c.memberType});
        messages.clear();
        const bool saved = openComputation(dialogs, "frmMedComputation", "1001", [&](QDialog& d) {
            EXPECT_EQ(d.findChild<QLabel*>("lblRVS")->text(), " 10060");
            EXPECT_TRUE(d.findChild<QRadioButton*>("optOrdinary")->isChecked());
            EXPECT_EQ(chargesColumn(d, 1),
                      (QStringList{"1200.00", "2500.00", "800.00", "1000.00", "5500.00"}));
            EXPECT_EQ(chargesColumn(d, 2), c.insurer);
            EXPECT_EQ(chargesColumn(d, 3), c.patient);
            click(d, "cmdSave");
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        });
        EXPECT_TRUE(saved);
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(" / ").toStdString();
        const data::RecordSet row = db().open(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, "
            "PatOR, ActualOR FROM Davrelon.tbMedActual WHERE IDNum = '1001'");
        ASSERT_EQ(row.recordCount(), 1);
        const char* insurer[] = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
        const char* patient[] = {"PatRoomBoard", "PatDrug", "PatOthers", "PatOR"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(row.toDouble(insurer[i]), c.storedInsurer[i]) << insurer[i];
            EXPECT_DOUBLE_EQ(row.toDouble(patient[i]), c.storedPatient[i]) << patient[i];
        }
        EXPECT_DOUBLE_EQ(row.toDouble("ActualOR"), 1000);
    }
}

INSTANTIATE_BACKENDS(OldestORLimitTest);

}  // namespace
