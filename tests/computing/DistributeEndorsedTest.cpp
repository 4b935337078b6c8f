// Distribute in the computation window of every era, in-patient and out-patient, on both
// engines: an account billing endorsed is told when the window opens and its stored
// computation is never changed (Distribute refused before anything is asked or stored, no
// distribution); Esc at the supervisor's prompt stores nothing and opens no distribution; with
// the supervisor's pass Distribute saves the computation, then opens the distribution.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <tuple>

#include "../common/LookupDb.h"
#include "../common/SaveChecks.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "WindowSteps.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Windows.h"

namespace {

using testing_support::Backend;
using namespace window_steps;

const QString kEndorsed = QStringLiteral(
    "You cannot make any adjustments in this account because its already been endorsed. Kindly "
    "asked permission from QOLT to Adjust the Account.");

void insertScheduleRates(data::Db& db, bool roomAndBoard) {
    insertScheduleRate(db, "O", QDate(2009, 4, 5), roomAndBoard ? 300 : 0, 2700, 1600);
    insertScheduleRate(db, "I", QDate(2009, 4, 5), roomAndBoard ? 400 : 0, 3000, 2000);
}

void insertOldestRates(data::Db& db) {
    testing_support::insertRow(db, "Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
    for (const auto& [category, room, drugs, others] :
         {std::tuple{"O", 300, 1500, 1200}, std::tuple{"I", 500, 3000, 2000}}) {
        testing_support::insertRow(db, "Davrelon.tbMedRates",
                                   {{"Category", category},
                                    {"Type", "1"},
                                    {"RoomAndBoard", room},
                                    {"Drugs", drugs},
                                    {"Others", others},
                                    {"ORRate", 500}});
    }
}

void inPatientBills(data::Db& db, const char* idNum) {
    insertBill(db, idNum, "RM", "RA", 4000);
    insertBill(db, idNum, "PAR", "PH", 6000);
    insertBill(db, idNum, "CBC", "LB", 2000);
}

void visitBills(data::Db& db, const char* idNum) {
    insertVisitBill(db, idNum, "PAR", "PH", 6000);
    insertVisitBill(db, idNum, "CBC", "LB", 2000);
}

// A visit of the patient H1 on `day` with its claim (member type 1, a final diagnosis).
void insertVisit(data::Db& db, const QDate& day) {
    testing_support::insertRow(db, "Patient_Data.tbOutPatient",
                               {{"IDNum", "0007B"},
                                {"HospNum", "H1"},
                                {"AccountNum", "5001"},
                                {"AdmDate", QDateTime(day, QTime(8, 0))},
                                {"DcrDate", QDateTime(day, QTime(10, 0))}});
    insertPatientAndCaseRates(db);
    testing_support::insertRow(
        db, "Davrelon.tbMedPatient",
        {{"IDNum", "0007B"}, {"HospNum", "H1"}, {"MemberType", "1"}, {"FinalDx", "Dengue fever"}});
}

// The case type the clerk chooses in the windows without case rates: Intensive after the
// saved Ordinary, computed anew ("Do you want to compute under ..." answered Yes).
void chooseIntensive(QDialog& d, testing_support::ScriptedMessages& messages) {
    messages.answer(ui::vbYes);
    QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
}

// A computation window of an era on its claim: what the claim holds, what the clerk changes
// before the first save (`first`) and before Distribute (`then`).
struct EraWindow {
    const char* name;
    const char* window;
    const char* idNum;
    bool outPatient;
    bool supervisorAsked;  // the era's save asks the supervisor
    std::function<void(data::Db&)> fill;
    std::function<void(QDialog&, testing_support::ScriptedMessages&)> first;
    std::function<void(QDialog&, testing_support::ScriptedMessages&)> then;
};

const std::vector<EraWindow>& eraWindows() {
    static const std::vector<EraWindow> windows{
        {"CaseRateInPatient", "frmMedComputationACR", "1001", false, true,
         [](data::Db& db) {
             computationSettings("XWF");
             insertConfinement(db, "1001", QDateTime(QDate(2024, 3, 10), QTime()),
                               QDateTime(QDate(2024, 3, 14), QTime()));
             inPatientBills(db, "1001");
         },
         [](QDialog&, auto&) { pick("INPATIENT", 0, 7, "Dengue Fever"); },
         [](QDialog&, auto&) { pick("INPATIENT", 0, 8, "Typhoid"); }},
        {"CaseRateOutPatient", "frmMedComputationOPACR", "0007B", true, true,
         [](data::Db& db) {
             computationSettings("ABC");
             insertVisit(db, QDate(2024, 3, 10));
             visitBills(db, "0007B");
         },
         [](QDialog&, auto&) { pick("OUTPATIENT", 0, 7, "Dengue Fever"); },
         [](QDialog&, auto&) { pick("OUTPATIENT", 0, 8, "Typhoid"); }},
        {"BeforeCaseRatesInPatient", "frmMedComputationNew", "2001", false, true,
         [](data::Db& db) {
             computationSettings("KVW");
             insertConfinement(db, "2001", QDateTime(QDate(2010, 6, 1), QTime()),
                               QDateTime(QDate(2010, 6, 5), QTime()));
             insertBeforeCaseRatePackages(db);
             insertScheduleRates(db, true);
             inPatientBills(db, "2001");
         },
         [](QDialog&, auto&) {},
         [](QDialog& d, auto&) {
             QTest::mouseClick(d.findChild<QWidget*>("UpDown(down)"),
                               Qt::LeftButton);  // a day less
         }},
        {"BeforeCaseRatesOutPatient", "frmMedComputationOPNew", "0007B", true, true,
         [](data::Db& db) {
             computationSettings("KVW");
             insertVisit(db, QDate(2010, 6, 1));
             insertBeforeCaseRatePackages(db);
             insertScheduleRates(db, false);
             visitBills(db, "0007B");
         },
         [](QDialog&, auto&) {}, chooseIntensive},
        {"OldestInPatient", "frmMedComputation", "1001", false, false,
         [](data::Db& db) {
             computationSettings("");
             insertConfinement(db, "1001", QDateTime(QDate(2009, 3, 1), QTime(8, 0)),
                               QDateTime(QDate(2009, 3, 4), QTime(10, 0)));
             insertOldestRates(db);
             inPatientBills(db, "1001");
         },
         [](QDialog&, auto&) {}, chooseIntensive},
        {"OldestOutPatient", "frmMedComputationOP", "0007B", true, false,
         [](data::Db& db) {
             computationSettings("");
             insertVisit(db, QDate(2009, 3, 1));
             insertOldestRates(db);
             visitBills(db, "0007B");
         },
         [](QDialog& d, auto&) {
             QTest::mouseClick(d.findChild<QRadioButton*>("optOrdinary"), Qt::LeftButton);
         },
         [](QDialog&, auto&) {}},
    };
    return windows;
}

class DistributeEveryEra : public testing_support::PickerTest,
                           public ::testing::WithParamInterface<std::tuple<Backend, int>> {
  protected:
    Backend backend() const override { return std::get<0>(GetParam()); }
    const EraWindow& era() const {
        return eraWindows()[static_cast<std::size_t>(std::get<1>(GetParam()))];
    }

    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        era().fill(db());
        // The clerk's slashing work on the claim: with slashing in use the windows enable Save
        // and Distribute only then.
        insert("Davrelon.Davre_DumpCompensable", {{"IDNum", era().idNum},
                                                  {"UserID", "E100"},
                                                  {"Code", "PAR"},
                                                  {"LocationID", "20"},
                                                  {"Amount", 6000}});
        state::Settings& g = state::settings();
        g.blnAllowSlashing = true;
        g.blnAllowDistributeSlashing = true;
        g.strSlashingForm = "2";
        state::hospital().blnAllowUserVerification = false;
    }

    // Opens the window on the claim and runs `steps` in it; answers whether it saved.
    bool open(const std::function<void(QDialog&)>& steps) {
        return openComputation(dialogs, era().window, era().idNum, steps);
    }
    // A first computation saved through the window, as the clerk does it (slashing not in
    // use yet, so that Save is there without a case type or slashing work).
    void saveFirstComputation() {
        state::settings().blnAllowSlashing = false;
        const bool saved = open([&](QDialog& d) {
            era().first(d, messages);
            click(d, "cmdSave");
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        });
        state::settings().blnAllowSlashing = true;
        ASSERT_TRUE(saved);
        EXPECT_FALSE(messages.texts().contains(kEndorsed));
    }
    // Billing's invoice on the account and its mark: 0 endorses it, 1 opens it for adjustment.
    void markAccount(int adjust) {
        db().execute(QStringLiteral("UPDATE %1 SET InvoiceNumber = 'INV-1', isAdjust = ? WHERE "
                                    "IDNum = ?")
                         .arg(QString::fromLatin1(era().outPatient ? "Patient_Data.tbOutPatient"
                                                                   : "Patient_Data.tbPatient")),
                     {adjust, QString::fromLatin1(era().idNum)});
    }
    QStringList stored() { return testing_support::tableSnapshot(db(), computationTables()); }
    // Distribute clicked where the window shows it.
    static void distribute(QDialog& d) {
        QPushButton& button = buttonOf(d, "cmdDistribute");
        EXPECT_TRUE(button.isVisible());
        EXPECT_TRUE(button.isEnabled());
        click(d, "cmdDistribute");
    }
    void closeAsking(QDialog& d) {
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
        EXPECT_FALSE(d.isVisible());
    }
};

TEST_P(DistributeEveryEra, AnEndorsedAccountIsToldOnOpeningAndNeverChanged) {
    saveFirstComputation();
    markAccount(0);
    const QStringList before = stored();
    int distributions = 0;
    const auto standIn = countDistributions(distributions, era().idNum);
    // The supervisor's pass is given; a prompt would fail the test (none is queued).
    state::hospital().blnAllowUserVerification = true;
    state::hospital().blnUserValidated = true;
    messages.clear();
    open([&](QDialog& d) {
        ASSERT_GE(messages.count(), 1);
        EXPECT_EQ(messages.shown().front().text, kEndorsed);  // before any work
        EXPECT_EQ(messages.shown().front().title, "MESSAGE");
        era().then(d, messages);
        const int told = messages.count();
        distribute(d);
        EXPECT_EQ(messages.count(), told + 1);
        expectEndorsedRefusal(d, messages);
        EXPECT_EQ(distributions, 0);
        EXPECT_FALSE(dialogs.executed().contains("frmTransaction_UserValidation"));
        closeAsking(d);
    });
    EXPECT_EQ(stored(), before);
}

TEST_P(DistributeEveryEra, EscAtTheSupervisorsPromptStoresNothing) {
    if (!era().supervisorAsked) {
        GTEST_SKIP() << "the save of this era asks no supervisor";
    }
    saveFirstComputation();
    markAccount(1);  // billing allows the adjustment
    const QStringList before = stored();
    int distributions = 0;
    const auto standIn = countDistributions(distributions, era().idNum);
    state::hospital().blnAllowUserVerification = true;
    messages.clear();
    open([&](QDialog& d) {
        EXPECT_FALSE(messages.texts().contains(kEndorsed));
        era().then(d, messages);
        refuseSupervisorWithEsc(dialogs);
        distribute(d);
        EXPECT_FALSE(dialogs.pending());  // the prompt was shown
        EXPECT_EQ(distributions, 0);
        EXPECT_EQ(stored(), before);
        closeAsking(d);
    });
    EXPECT_EQ(stored(), before);
}

TEST_P(DistributeEveryEra, WithTheSupervisorsPassItSavesThenDistributes) {
    saveFirstComputation();
    markAccount(1);
    const QStringList before = stored();
    const QVariant savedAt = db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog");
    int distributions = 0;
    const auto standIn = countDistributions(distributions, era().idNum);
    const bool saved = open([&](QDialog& d) {
        era().then(d, messages);
        distribute(d);
        EXPECT_EQ(distributions, 1);
        EXPECT_TRUE(d.isVisible());  // Distribute keeps the window open
        click(d, "cmdCancel");       // saved: no exit question
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_NE(stored(), before);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog").toInt(),
              savedAt.toInt() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Eras, DistributeEveryEra,
    ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                       ::testing::Range(0, 6)),
    [](const auto& p) {
        return testing_support::backendName(std::get<0>(p.param)) +
               eraWindows()[static_cast<std::size_t>(std::get<1>(p.param))].name;
    });

}  // namespace
