// The doctors' fees saved through the computation window of every era, in-patient and
// out-patient, on both engines: fees typed in the doctors' grid, a doctor added by code, and
// the stored claim-form rows read back. A patient's share that was the rest of the fee follows
// the typed fee, a discounted share is kept, the new doctor's row gets the rest of its fee, the
// doctors keep their order, and with one case rate a fee is stored as the first case's part.
// The fees typed add up to the case rate's professional fee (3,000), each within its own
// Actual fee.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <tuple>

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

class DoctorSharesEveryEra : public EveryEraTest {
  protected:
    bool caseRates() const { return QString::fromLatin1(era().window).endsWith("ACR"); }
    QString id() const { return QString::fromLatin1(era().idNum); }

    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        era().fill(db());
        state::settings().blnAllowSplitCaseRate = true;  // the case parts of each fee stored
        state::hospital().blnAllowUserVerification = false;
        insertDoctorNames(db(), {{"D1", "Reyes"}, {"D2", "Cruz"}, {"D3", "Lim"}, {"D4", "Santos"}});
        // The doctors as claim entry and the order of the attending doctors stored them: the
        // physician first, then the surgeon, then the anesthesiologist. The physician's and the
        // anesthesiologist's shares are the rest of their fees; the surgeon gave a discount.
        for (const StoredDoctor& s : {StoredDoctor{"D1", "P", 1, 7200, 250, 6950},
                                      StoredDoctor{"D2", "S", 2, 5000, 2000, 2500},
                                      StoredDoctor{"D3", "A", 3, 1500, 1000, 500}}) {
            insertStoredDoctor(db(), id(), s);
        }
        // The fee the new doctor charged, on the bill.
        if (era().outPatient) {
            insertVisitBill(db(), era().idNum, "D4", "MD", 4000);
        } else {
            insertBill(db(), era().idNum, "D4", "MD", 4000);
        }
    }

    // The stored claim-form row of a role: doctor, insurer's fee, patient's share.
    QString claimFormRow(const char* role) {
        const data::RecordSet rs = db().open(
            "SELECT DocCode, DavrelonPF, PatientPF FROM Davrelon.tbMedDoctors WHERE "
            "IDNum = ? AND DocType = ?",
            {id(), role});
        if (rs.recordCount() == 0) {
            return "none";
        }
        return QStringLiteral("%1 %2 %3")
            .arg(rs.text("DocCode"))
            .arg(rs.toDouble("DavrelonPF"))
            .arg(rs.isNull("PatientPF") ? QStringLiteral("null")
                                        : QString::number(rs.toDouble("PatientPF")));
    }
    // The computation's doctors in their stored order: doctor, role, order, case parts.
    QStringList computationDoctors() {
        QStringList out;
        const data::RecordSet rs = db().open(
            "SELECT DoctorID, DocType, OrderNum, FirstCase, SecondCase FROM "
            "Davrelon.tbMedActualDoctor WHERE IDNum = ? ORDER BY OrderNum, DoctorID",
            {id()});
        for (const QVariantList& r : rs.rows()) {
            out << QStringLiteral("%1 %2 %3 %4/%5")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString())
                       .arg(r.value(3).toDouble())
                       .arg(r.value(4).toDouble());
        }
        return out;
    }
};

TEST_P(DoctorSharesEveryEra, ASaveKeepsEachPatientsShareWholeAndTheDoctorsOrder) {
    const int roleColumn = caseRates() ? 6 : 4;
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        // The stored order: the physician, the surgeon, the anesthesiologist.
        ASSERT_EQ(doctors.Rows(), 4);
        EXPECT_EQ(doctors.TextMatrix(1, 0), "D1");
        EXPECT_EQ(doctors.TextMatrix(2, 0), "D2");
        EXPECT_EQ(doctors.TextMatrix(3, 0), "D3");
        era().first(d, messages);
        // A doctor added by code, a second physician.
        click(d, "cmdAdd");
        ASSERT_EQ(doctors.Rows(), 5);
        typeInCell(doctors, 4, 0, "D4");
        ASSERT_EQ(doctors.TextMatrix(4, 0), "D4");
        EXPECT_EQ(ui::Val(doctors.TextMatrix(4, 2)), 4000);
        chooseRole(d, 4, "mnuPhysician2");
        QCoreApplication::processEvents();  // the window's step after the role menu
        ASSERT_EQ(doctors.TextMatrix(4, roleColumn), "P2");
        // The insurer's fees typed: the physician's raised, the surgeon's and the
        // anesthesiologist's lowered, and the new doctor's.
        typeInCell(doctors, 1, 3, "300");
        typeInCell(doctors, 2, 3, "1200");
        typeInCell(doctors, 3, 3, "500");
        typeInCell(doctors, 4, 3, "1000");
        EXPECT_EQ(ui::Val(doctors.TextMatrix(4, 3)), 1000);
        if (caseRates()) {
            click(d, "cmdsplit");
        }
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(claimFormRow("P"), "D1 300 6900") << "the rest follows the typed fee";
    EXPECT_EQ(claimFormRow("S"), "D2 1200 2500") << "a discounted share is kept";
    EXPECT_EQ(claimFormRow("A"), "D3 500 1000") << "the rest follows the lowered fee";
    EXPECT_EQ(claimFormRow("P2"), "D4 1000 3000") << "a new doctor gets the rest of the fee";
    // The order kept, the new doctor last; one case rate: each fee is the first case's part.
    EXPECT_EQ(computationDoctors(),
              (QStringList{"D1 P 1 300/0", "D2 S 2 1200/0", "D3 A 3 500/0", "D4 P2 4 1000/0"}));

    // Opened and saved again with nothing changed: nothing moves.
    const QStringList before = testing_support::tableSnapshot(
        db(), {"Davrelon.tbMedDoctors", "Davrelon.tbMedActualDoctor"});
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        EXPECT_EQ(grid(d, "geDoctor").TextMatrix(4, 0), "D4");
        era().first(d, messages);
        if (caseRates()) {
            click(d, "cmdsplit");
        }
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(testing_support::tableSnapshot(
                  db(), {"Davrelon.tbMedDoctors", "Davrelon.tbMedActualDoctor"}),
              before);
}

DAVRELON_EVERY_ERA(DoctorSharesEveryEra);

}  // namespace
