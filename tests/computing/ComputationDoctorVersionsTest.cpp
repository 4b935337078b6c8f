// The computation window of every era with claim entry at work elsewhere: a claim saved since
// the window opened the claim rewrote the doctors' fees of both doctor tables, so the
// computation's save, which rewrites them too, is refused with the clerk told who saved them;
// nothing of it is stored. A window opened after that save shows claim entry's fees and its save
// keeps them.
#include <gtest/gtest.h>

#include <QDialog>

#include "../common/LookupDb.h"
#include "../common/SaveChecks.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "SecondWorkstation.h"
#include "WindowSteps.h"
#include "claims/ClaimInput.h"
#include "claims/ClaimSave.h"
#include "claims/EntryRules.h"
#include "data/RowVersions.h"
#include "outside/ClaimRecord.h"
#include "state/Hospital.h"

namespace {

using namespace window_steps;
using testing_support::SecondWorkstation;
namespace versions = data::rowVersions;

// The refused save is judged by these four tables. Their contents are captured after claim entry's
// save, so its own rewriting does not count as a difference.
const QStringList kSavedTables{"Davrelon.tbMedDoctors", "Davrelon.tbMedActualDoctor",
                               "Davrelon.tbMedActual", "Davrelon.tbMedComputedLog"};

// One claim with a single physician, whose fees stand alike in both doctor tables. enterAt plays
// the claim entry save that overtakes the open window, and claimFormRow reads back the row it
// leaves in tbMedDoctors.
class DoctorVersionsEveryEra : public EveryEraTest {
  protected:
    QString id() const { return QString::fromLatin1(era().idNum); }
    void SetUp() override {
        // The rows below are added only when setUpEra answers true; otherwise the set-up ends
        // here.
        if (!setUpEra()) {
            return;
        }
        // No sign-in is scripted in this test, so verification is off and Save can be clicked
        // without a supervisor being asked.
        state::hospital().blnAllowUserVerification = false;
        insert("Build_File.tbcoDoctor", {{"DoctorID", "D1"}, {"LastName", "Reyes"}});
        // The same doctor and fees go into both tables, which name the code differently: DoctorID
        // here, DocCode in tbMedDoctors. Only the latter is given the patient's share, 664 - 250 =
        // 414.
        insert("Davrelon.tbMedActualDoctor", {{"IDNum", id()},
                                              {"DoctorID", "D1"},
                                              {"DocType", "P"},
                                              {"ActualPF", 664},
                                              {"DavrelonPF", 250},
                                              {"OrderNum", 1}});
        insert("Davrelon.tbMedDoctors", {{"IDNum", id()},
                                         {"DocType", "P"},
                                         {"DocCode", "D1"},
                                         {"ActualPF", 664},
                                         {"DavrelonPF", 250},
                                         {"PatientPF", 414}});
    }

    // Claim entry at the other workstation: the claim opened and saved at once, the physician's
    // fee raised to 5,000 with the insurer's 1,234.50 and the patient's 3,765.50.
    void enterAt(SecondWorkstation& other) {
        other.run([&] {
            data::Db& db = other.db();
            outside::ClaimRecord record;
            ASSERT_TRUE(record.Load(id()));
            claims::ClaimInput in;
            in.patient.idNum = id();
            in.patient.hospNum = "H1";
            in.patient.lastName = "DELA PENA";
            // The stay's dates come from the database because the table depends on the era. A
            // table name cannot be a bound parameter, so it is put in with arg while the id is
            // bound.
            const data::RecordSet stay = db.open(
                QStringLiteral("SELECT AdmDate, DcrDate FROM Patient_Data.%1 WHERE IDNum = ?")
                    .arg(era().outPatient ? "tbOutPatient" : "tbPatient"),
                {id()});
            in.patient.admissionDate = stay.toDateTime("AdmDate").date();
            in.patient.dischargeDate = stay.toDateTime("DcrDate").date();
            in.patient.caseType = "O";
            in.patient.days = "1";
            // The rows must exist before one is assigned by index: seventeen rows of eight empty
            // cells, of which only row 1 is then filled. Its fee is the sum of its shares, 1234.50
            // + 3765.50 = 5000.00.
            for (int r = 0; r < 17; ++r) {
                in.doctors.rows << QStringList(8, QString());
            }
            in.doctors.rows[1] = QStringList{"", "D1", "", "5000.00", "1234.50", "3765.50", "", ""};
            claims::EntryRules rules;
            // The input fills only a few fields of the claim, so the check for required entries is
            // switched off.
            rules.checksRequiredEntries = false;
            rules.employeeCode = "E200";
            claims::SaveRequest request;
            // Both version numbers are read right before the save, so this save works from current
            // ones. The window under test, opened earlier, is the one left with an outdated
            // doctors' version. The claim and its doctors are versioned separately, so each number
            // is read from its own table.
            request.opened =
                versions::Opened{id(), versions::read(db, versions::Table::Claim, id()).number};
            request.openedDoctors =
                versions::Opened{id(), versions::read(db, versions::Table::Doctors, id()).number};
            claims::saveClaim(db, rules, in, record, request);
        });
    }
    QString claimFormRow() {
        const data::RecordSet rs = db().open(
            "SELECT DocCode, ActualPF, DavrelonPF, PatientPF FROM Davrelon.tbMedDoctors WHERE "
            "IDNum = ? AND DocType = 'P'",
            {id()});
        // A missing row becomes "none", so a lost doctor fails the comparison with a readable
        // text. The numbers print without trailing zeros: 1234.50 gives "1234.5".
        return rs.recordCount() == 0 ? QStringLiteral("none")
                                     : QStringLiteral("%1 %2 %3 %4")
                                           .arg(rs.text("DocCode"))
                                           .arg(rs.toDouble("ActualPF"))
                                           .arg(rs.toDouble("DavrelonPF"))
                                           .arg(rs.toDouble("PatientPF"));
    }
};

TEST_P(DoctorVersionsEveryEra, AClaimSavedSinceTheWindowOpenedRefusesItsSave) {
    SecondWorkstation other(db().location(), "E200");
    QStringList stored;
    // The order matters: the window loads the doctors first, claim entry saves next, the snapshot
    // follows, and only then is Save clicked. With claim entry's save before the opening there
    // would be no conflict to refuse.
    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        ASSERT_EQ(grid(d, "geDoctor").TextMatrix(1, 0), "D1");
        era().first(d, messages);
        enterAt(other);
        stored = testing_support::tableSnapshot(db(), kSavedTables);
        // Earlier messages are dropped so that the count of one below belongs to this Save alone.
        messages.clear();
        click(d, "cmdSave");
        ASSERT_EQ(messages.count(), 1) << messages.texts().join(" / ").toStdString();
        const QString told = messages.last().text;
        // The text between the two compared parts holds the time of the save, which differs from
        // run to run.
        EXPECT_TRUE(told.startsWith("This claim's doctor list was changed by E200 at ") &&
                    told.endsWith(" since you opened it. Close and open it again to see the "
                                  "changes; your entries are kept on screen."))
            << told.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(grid(d, "geDoctor").TextMatrix(1, 0), "D1");
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(testing_support::tableSnapshot(db(), kSavedTables), stored);
    EXPECT_EQ(claimFormRow(), "D1 5000 1234.5 3765.5");
    // Claim entry's save is the only one counted. Had the refused save stamped the doctors as
    // well, the number would be 2, which it becomes only after the accepted save below.
    const versions::Version doctors = versions::read(db(), versions::Table::Doctors, id());
    EXPECT_EQ(doctors.number, 1);
    EXPECT_EQ(doctors.user, "E200");

    // Opened again, the window shows the claim's doctors as claim entry saved them, fees
    // included, and its save keeps them in both tables.
    ui::Instances::unloadAll();
    messages.clear();
    EXPECT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        outside::EntryGrid& shown = grid(d, "geDoctor");
        EXPECT_EQ(shown.TextMatrix(1, 0), "D1");
        // The cells are compared as numbers, so "5000" and "5000.00" both pass.
        EXPECT_DOUBLE_EQ(shown.TextMatrix(1, 2).toDouble(), 5000);
        EXPECT_DOUBLE_EQ(shown.TextMatrix(1, 3).toDouble(), 1234.5);
        era().first(d, messages);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    EXPECT_EQ(versions::read(db(), versions::Table::Doctors, id()).number, 2);
    // The patient's share must also survive the computation's save: 5000 - 1234.5 = 3765.5.
    EXPECT_EQ(claimFormRow(), "D1 5000 1234.5 3765.5");
    const data::RecordSet computed = db().open(
        "SELECT DoctorID, DocType, ActualPF, DavrelonPF FROM Davrelon.tbMedActualDoctor WHERE "
        "IDNum = ?",
        {id()});
    // Exactly one row shows that the save replaced the doctor's earlier row of 664 and 250 instead
    // of adding a second. The reads below need that row, hence the ASSERT.
    ASSERT_EQ(computed.recordCount(), 1);
    EXPECT_EQ(computed.text("DoctorID"), "D1");
    EXPECT_EQ(computed.text("DocType"), "P");
    EXPECT_DOUBLE_EQ(computed.toDouble("ActualPF"), 5000);
    EXPECT_DOUBLE_EQ(computed.toDouble("DavrelonPF"), 1234.5);
}

DAVRELON_EVERY_ERA(DoctorVersionsEveryEra);

}  // namespace
