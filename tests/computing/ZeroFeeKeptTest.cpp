// A doctor's insurer fee set to 0 stays 0 in every era's computation window, on both engines: a
// surgeon's or an anesthesiologist's fee the units gave, typed 0 and saved, opens again as 0
// (the window's activation too) and a save with nothing changed stores nothing new; so does a
// fee the stored computation holds as 0 from elsewhere (a credit memo clears fees so). The units
// fill only the fees of doctors the computation has not stored yet.
#include <gtest/gtest.h>

#include <QDialog>

#include "RvsEraTest.h"
#include "state/SiteProfile.h"
#include "ui/Instances.h"

namespace {

using namespace window_steps;

class ZeroFeeKept : public RvsEraTest {
  protected:
    void SetUp() override {
        if (!setUpRvsEra()) {
            return;
        }
        if (!era().outPatient &&
            (state::site().doctorFeesKeptAsTyped || !state::site().emptyDoctorFeesFilledByRvu)) {
            state::globals().strSiteCode = "ABC";  // a hospital whose units fill the fees
        }
        // The claim's operation: its automatic RVS of 20 units gives the doctors' fees.
        insert("Patient_Data.tbPatientProcedure",
               {{"IDNum", era().idNum}, {"RVSCode", "10060"}, {"SeqNo", 1}});
        insert("Davrelon.tbMedRVS", {{"Node_Key", "10060"}, {"Unit", 20}});
        insertDoctorNames(db(), {{"D1", "Reyes"}, {"D2", "Cruz"}});
        for (const StoredDoctor& s : {StoredDoctor{"D1", "S", 1, 15000, 0, 15000},
                                      StoredDoctor{"D2", "A", 2, 6000, 0, 6000}}) {
            insertStoredDoctor(db(), era().idNum, s);
        }
    }

    // The row of the doctor `code` on the doctors' grid (0 when he is not on it).
    static int rowOf(QDialog& d, const char* code) {
        const auto& doctors = grid(d, "geDoctor");
        for (int r = 1; r < doctors.Rows(); ++r) {
            if (doctors.TextMatrix(r, 0).trimmed() == QLatin1String(code)) {
                return r;
            }
        }
        return 0;
    }

    // The claim opened again, shown with `fees` (as the window opens and after it becomes the
    // active window again), and saved with nothing changed: every column stored as it was.
    void reopenedAndSavedAgain(const QStringList& fees) {
        ui::Instances::unloadAll();
        messages.clear();
        const QList<QStringList> before = stored(era().idNum);
        ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            EXPECT_EQ(shownFees(d), fees) << "as opened";
            activateAgain(d);
            EXPECT_EQ(shownFees(d), fees) << "activated again";
            if (caseRates()) {
                era().first(d, messages);  // saved only with a case rate chosen
                EXPECT_EQ(shownFees(d), fees) << "the case rate chosen again";
            }
            save(d);
        }));
        EXPECT_EQ(storedFees(era().idNum), fees);
        EXPECT_EQ(testing_support::storedRowChanges(before, stored(era().idNum)).toStdString(), "");
    }
};

// The surgeon's, then the anesthesiologist's fee typed 0 (the cell clicked, F2, "0", Enter) and
// saved; each opens again as 0 and is stored so again.
TEST_P(ZeroFeeKept, AFeeTypedZeroOpensAgainAsZero) {
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        save(d);
    }));
    const QStringList byUnits = storedFees(era().idNum);
    ASSERT_EQ(byUnits.size(), 2);
    for (const QString& fee : byUnits) {
        ASSERT_FALSE(fee.endsWith(" 0.00")) << "the units give no fee: " << fee.toStdString();
    }
    // The second save of a case-rate claim stores its second case rate's multiplier.
    saveAgain(era().idNum);
    QStringList fees = byUnits;
    for (const char* code : {"D1", "D2"}) {
        SCOPED_TRACE(code);
        ui::Instances::unloadAll();
        messages.clear();
        ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            EXPECT_EQ(shownFees(d), fees);
            if (caseRates()) {
                era().first(d, messages);
            }
            const int row = rowOf(d, code);
            ASSERT_GT(row, 0);
            typeInCell(grid(d, "geDoctor"), row, 3, QStringLiteral("0"));
            save(d);
        }));
        fees[code == QLatin1String("D1") ? 0 : 1] = QString::fromLatin1(code) + " 0.00";
        EXPECT_EQ(storedFees(era().idNum), fees);
        reopenedAndSavedAgain(fees);
    }
}

// Both fees stored as 0 by something other than this window (as a credit memo clears them):
// the claim opens with them as 0 and stores them so.
TEST_P(ZeroFeeKept, FeesStoredAsZeroElsewhereOpenAsZero) {
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        save(d);
    }));
    saveAgain(era().idNum);
    for (const char* table : {"Davrelon.tbMedActualDoctor", "Davrelon.tbMedDoctors"}) {
        db().execute(QStringLiteral("UPDATE %1 SET DavrelonPF = 0 WHERE IDNum = ?")
                         .arg(QLatin1String(table)),
                     {era().idNum});
    }
    db().execute(
        "UPDATE Davrelon.tbMedActualDoctor SET FirstCase = 0, SecondCase = 0 WHERE IDNum "
        "= ?",
        {era().idNum});
    reopenedAndSavedAgain({"D1 0.00", "D2 0.00"});
}

DAVRELON_EVERY_ERA(ZeroFeeKept);

}  // namespace
