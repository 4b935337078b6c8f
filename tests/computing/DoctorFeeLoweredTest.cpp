// A doctor's fee line that billing lowered after the claim was computed, through the computation
// window of every era, in-patient and out-patient, on both engines: the window opens with the
// physician's Actual fee as his line bills it now and his PhilHealth fee within it, tells the
// clerk which fee line changed with the fees before and now, and its save stores them so in both
// of the claim's doctors' tables; the statement of account prints them. The surgeon, whose line
// billing left alone, keeps his fees.
#include <gtest/gtest.h>

#include <QDialog>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/values/Conversions.h"

namespace {

using namespace window_steps;

class DoctorFeeLowered : public EveryEraTest {
  protected:
    bool caseRates() const { return QString::fromLatin1(era().window).endsWith("ACR"); }
    QString id() const { return QString::fromLatin1(era().idNum); }
    QString billTable() const {
        return era().outPatient ? QStringLiteral("Billing.tbBillOPDailyOut")
                                : QStringLiteral("Billing.tbBillDailyBill");
    }

    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        era().fill(db());
        state::settings().blnAllowSplitCaseRate = true;
        state::hospital().blnAllowUserVerification = false;
        insertDoctorNames(db(), {{"D1", "Reyes"}, {"D2", "Cruz"}});
        // As the claim was computed: the physician's fee line of 1,320.00 (PhilHealth 900.00),
        // the surgeon's of 3,360.00 (PhilHealth 1,680.00).
        for (const StoredDoctor& s : {StoredDoctor{"D1", "P", 1, 1320, 900, 420},
                                      StoredDoctor{"D2", "S", 2, 3360, 1680, 1680}}) {
            insertStoredDoctor(db(), id(), s);
        }
        for (const auto& [code, amount] : {std::pair{"D1", 1320.0}, std::pair{"D2", 3360.0}}) {
            if (era().outPatient) {
                insertVisitBill(db(), era().idNum, code, "MD", amount);
            } else {
                insertBill(db(), era().idNum, code, "MD", amount);
            }
        }
        // Billing lowers the physician's line since.
        db().execute(QStringLiteral("UPDATE %1 SET Amount = 528 WHERE IDNum = ? AND ItemID = 'D1'")
                         .arg(billTable()),
                     {id()});
        physicianLine = db().scalar(QStringLiteral("SELECT LineNo FROM %1 WHERE IDNum = ? AND "
                                                   "ItemID = 'D1'")
                                        .arg(billTable()),
                                    {id()})
                            .toInt();
    }

    // Each stored row of a doctors' table: doctor, role, Actual fee, PhilHealth fee.
    QStringList storedFees(const char* table, const char* code) {
        QStringList out;
        const data::RecordSet rs =
            db().open(QStringLiteral("SELECT %2, DocType, ActualPF, DavrelonPF FROM %1 WHERE IDNum "
                                     "= ? ORDER BY DocType")
                          .arg(QLatin1String(table), QLatin1String(code)),
                      {id()});
        for (const QVariantList& r : rs.rows()) {
            out << QStringLiteral("%1 %2 %3/%4")
                       .arg(r.value(0).toString().trimmed(), r.value(1).toString().trimmed(),
                            QString::number(r.value(2).toDouble(), 'f', 2),
                            QString::number(r.value(3).toDouble(), 'f', 2));
        }
        return out;
    }

    int physicianLine = 0;
};

TEST_P(DoctorFeeLowered, TheWindowTellsItAndTheSaveStoresTheFeeWithinTheLine) {
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        ASSERT_EQ(doctors.Rows(), 3);
        EXPECT_EQ(doctors.TextMatrix(1, 0), "D1");
        EXPECT_EQ(ui::Val(doctors.TextMatrix(1, 2)), 528) << "the Actual fee billed now";
        EXPECT_EQ(ui::Val(doctors.TextMatrix(1, 3)), 528) << "the PhilHealth fee within it";
        EXPECT_EQ(ui::Val(doctors.TextMatrix(2, 2)), 3360);
        EXPECT_EQ(ui::Val(doctors.TextMatrix(2, 3)), 1680);
        const QString told = messages.texts().join(" / ");
        EXPECT_TRUE(told.contains(QStringLiteral("(Physician), fee line %1 billing 528.00 now: "
                                                 "Actual fee 1,320.00 before, 528.00 now; "
                                                 "PhilHealth fee 900.00 becomes 528.00")
                                      .arg(physicianLine)))
            << told.toStdString();
        EXPECT_FALSE(told.contains("Cruz")) << told.toStdString();
        era().first(d, messages);
        EXPECT_EQ(ui::Val(doctors.TextMatrix(1, 3)), 528) << "after the first step";
        if (caseRates()) {
            click(d, "cmdsplit");
        }
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(storedFees("Davrelon.tbMedActualDoctor", "DoctorID"),
              (QStringList{"D1 P 528.00/528.00", "D2 S 3360.00/1680.00"}));
    EXPECT_EQ(storedFees("Davrelon.tbMedDoctors", "DocCode"),
              (QStringList{"D1 P 528.00/528.00", "D2 S 3360.00/1680.00"}));

    // The statement of account as its viewer loads it: each doctor's fee and PhilHealth fee.
    db().call("BILLING..sp_QOLT_LoadSOA", {id(), QString(), "Y", "TEST"});
    const data::RecordSet lines = db().open(
        "SELECT Amount, PHICPF FROM Billing.tbBillSOAWork WHERE IDNum = ? AND UserID = "
        "? AND RevenueID = 'MD' ORDER BY Amount",
        {id(), "TEST"});
    QStringList printed;
    for (const QVariantList& r : lines.rows()) {
        printed << QStringLiteral("%1/%2").arg(QString::number(r.value(0).toDouble(), 'f', 2),
                                               QString::number(r.value(1).toDouble(), 'f', 2));
    }
    EXPECT_EQ(printed, (QStringList{"528.00/528.00", "3360.00/1680.00"}));
}

DAVRELON_EVERY_ERA(DoctorFeeLowered);

}  // namespace
