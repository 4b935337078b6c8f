// The out-patient case-rate computation window reads the computation's version as it opens the
// visit: a save after another workstation's first computation of the visit is refused with the
// clerk told who saved it, and writes nothing.
#include <gtest/gtest.h>

#include <QDialog>
#include <memory>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "SecondWorkstation.h"
#include "WindowSteps.h"
#include "data/Db.h"
#include "data/RowVersions.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace {

using testing_support::Backend;
using testing_support::SecondWorkstation;
using namespace window_steps;
namespace versions = data::rowVersions;

// A visit with billing lines but no row in tbMedActual, so the window opens on a visit nobody has
// computed yet. Each test gets a database of its own on the engine of its parameter.
class OutPatientVersions : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        db_ = std::make_unique<testing_support::LookupDb>(GetParam());
        if (!db_->available()) {
            // The skip leaves SetUp at once and the test body does not run, but TearDown still
            // does.
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        computationSettings("ABC");
        db_->insert("Patient_Data.tbOutPatient",
                    {{"IDNum", "0007B"},
                     {"HospNum", "H1"},
                     {"AdmDate", QDateTime(QDate(2024, 3, 10), QTime())},
                     {"DcrDate", QDateTime(QDate(2024, 3, 10), QTime())}});
        insertPatientAndCaseRates(db());
        db_->insert("Davrelon.tbMedPatient", {{"IDNum", "0007B"},
                                              {"HospNum", "H1"},
                                              {"MemberType", "1"},
                                              {"FinalDx", "Dengue fever"}});
        db_->insert("Billing.tbBillOPDailyOut", {{"IDNum", "0007B"},
                                                 {"ItemID", "PAR"},
                                                 {"RevenueID", "PH"},
                                                 {"Description", "PAR"},
                                                 {"Amount", 6000},
                                                 {"LocationID", "20"}});
    }
    void TearDown() override {
        // Windows are unloaded before the database goes, so that none outlives the data it was
        // opened on.
        ui::Instances::unloadAll();
        db_.reset();
    }
    data::Db& db() { return db_->db(); }

    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<testing_support::LookupDb> db_;
};

TEST_P(OutPatientVersions, ASaveAfterAnotherWorkstationsFirstComputationIsRefused) {
    SecondWorkstation other(db().location(), "E200");
    // This script is only registered here; it runs when the window is opened further down, so it
    // has to stand before that call.
    dialogs.expect("frmMedComputationOPACR", [&](QDialog& d) {
        window_steps::pick("OUTPATIENT", 0, 7, "Dengue Fever");
        // The other workstation saves the visit's first computation meanwhile.
        {
            data::Transaction tx(other.db());
            // The number 0 stands for a visit without a computation, the state the window also
            // opened on. Check, insert and stamp share one transaction, committed before Save is
            // clicked, so the window meets a finished save.
            versions::check(other.db(), versions::Table::Computation, {"0007B", 0});
            // Package 8 differs from the 7 picked in the window, so the stored row tells whose
            // save it came from.
            other.db().execute("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID) VALUES (?, ?)",
                               {"0007B", 8});
            versions::stamp(other.db(), versions::Table::Computation, {"0007B", 0}, "E200");
            tx.commit();
        }
        click(d, "cmdSave");
        // Only the start is compared, because the time of the other save follows it.
        EXPECT_TRUE(messages.last().text.startsWith("This claim was changed by E200 at "))
            << messages.last().text.toStdString();
        EXPECT_TRUE(d.isVisible());
        // The refused window stays open, so it is closed with Cancel. The Yes to its exit question
        // must be queued before the click.
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
        return d.isVisible() ? QDialog::Rejected : d.result();
    });
    EXPECT_FALSE(ui::Windows::open("frmMedComputationOPACR", {{"IdNum", "0007B"}}).toBool());
    // One row holding package 8 means the window neither added its own computation nor overwrote
    // the other one.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedActual").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT PackageID FROM Davrelon.tbMedActual").toInt(), 8);
    // The other workstation's statements above write no log row, so any row here would have come
    // from the refused save.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog").toInt(), 0);
}

// The same test runs on both engines, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, OutPatientVersions,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
