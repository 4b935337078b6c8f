// The computation window of every era, in-patient and out-patient, each on a claim of its era:
// what the claim holds and what the clerk does before a first save and before a later one. The
// tests that go through every era's window take it from here.
#pragma once

#include <QDialog>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "WindowSteps.h"
#include "state/Hospital.h"
#include "state/Settings.h"

namespace window_steps {

inline void insertScheduleRates(data::Db& db, bool roomAndBoard) {
    insertScheduleRate(db, "O", QDate(2009, 4, 5), roomAndBoard ? 300 : 0, 2700, 1600);
    insertScheduleRate(db, "I", QDate(2009, 4, 5), roomAndBoard ? 400 : 0, 3000, 2000);
}

inline void insertOldestRates(data::Db& db) {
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

inline void inPatientBills(data::Db& db, const char* idNum) {
    insertBill(db, idNum, "RM", "RA", 4000);
    insertBill(db, idNum, "PAR", "PH", 6000);
    insertBill(db, idNum, "CBC", "LB", 2000);
}

inline void visitBills(data::Db& db, const char* idNum) {
    insertVisitBill(db, idNum, "PAR", "PH", 6000);
    insertVisitBill(db, idNum, "CBC", "LB", 2000);
}

// A visit of the patient H1 on `day` with its claim (member type 1, a final diagnosis).
inline void insertVisit(data::Db& db, const QDate& day) {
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
inline void chooseIntensive(QDialog& d, testing_support::ScriptedMessages& messages) {
    messages.answer(ui::vbYes);
    QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
}

// Doctors of the master file: each code with its last name, first name "Jo".
inline void insertDoctorNames(data::Db& db,
                              std::initializer_list<std::pair<const char*, const char*>> doctors) {
    for (const auto& [code, last] : doctors) {
        testing_support::insertRow(db, "Build_File.tbcoDoctor",
                                   {{"DoctorID", code}, {"LastName", last}, {"FirstName", "Jo"}});
    }
}

// A doctor of the claim `idNum` as claim entry and the computation stored him: his row of the
// computation (role, order, actual and insurer's fee) and his claim-form row of the role with
// the patient's share.
struct StoredDoctor {
    const char* code;
    const char* role;
    int order;
    double actual, insurer, patient;
};
inline void insertStoredDoctor(data::Db& db, const QString& idNum, const StoredDoctor& s) {
    testing_support::insertRow(db, "Davrelon.tbMedActualDoctor",
                               {{"IDNum", idNum},
                                {"DoctorID", s.code},
                                {"DocType", s.role},
                                {"ActualPF", s.actual},
                                {"DavrelonPF", s.insurer},
                                {"OrderNum", s.order}});
    testing_support::insertRow(db, "Davrelon.tbMedDoctors",
                               {{"IDNum", idNum},
                                {"DocType", s.role},
                                {"DocCode", s.code},
                                {"ActualPF", s.actual},
                                {"DavrelonPF", s.insurer},
                                {"PatientPF", s.patient}});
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

inline const std::vector<EraWindow>& eraWindows() {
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

// The place among eraWindows of the era's window named `name` ("CaseRateOutPatient", ...).
inline int eraIndex(const char* name) {
    for (std::size_t i = 0; i < eraWindows().size(); ++i) {
        if (QLatin1String(eraWindows()[i].name) == QLatin1String(name)) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no era window " << name;
    return 0;
}

// A test on the claim of each era's window, on each engine (instantiated with
// DAVRELON_EVERY_ERA).
class EveryEraTest
    : public testing_support::PickerTest,
      public ::testing::WithParamInterface<std::tuple<testing_support::Backend, int>> {
  protected:
    testing_support::Backend backend() const override { return std::get<0>(GetParam()); }
    const EraWindow& era() const {
        return eraWindows()[static_cast<std::size_t>(std::get<1>(GetParam()))];
    }
    // The database of the engine with the era's claim; false where the engine is not available
    // (the test is skipped).
    bool setUpEra() {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return false;
        }
        era().fill(db());
        return true;
    }
};

// A test of Distribute on the claim of each era's window: the hospital distributes the slashed
// amounts and does not ask the supervisor's verification, and the clerk has slashing work on the
// claim (with slashing in use the windows enable Save and Distribute only then).
class DistributingEraTest : public EveryEraTest {
  protected:
    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        testing_support::insertRow(db(), "Davrelon.Davre_DumpCompensable",
                                   {{"IDNum", era().idNum},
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
    // A first computation saved through the window, as the clerk does it (slashing not in use
    // yet, so that Save is there without a case type or slashing work).
    void saveFirstComputation() {
        state::settings().blnAllowSlashing = false;
        const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            era().first(d, messages);
            click(d, "cmdSave");
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        });
        state::settings().blnAllowSlashing = true;
        ASSERT_TRUE(saved);
    }
};

inline std::string eraTestName(
    const ::testing::TestParamInfo<std::tuple<testing_support::Backend, int>>& p) {
    return testing_support::backendName(std::get<0>(p.param)) +
           eraWindows()[static_cast<std::size_t>(std::get<1>(p.param))].name;
}

}  // namespace window_steps

// The tests of `suite` (an EveryEraTest) on both engines and every era's window.
#define DAVRELON_EVERY_ERA(suite)                                                      \
    INSTANTIATE_TEST_SUITE_P(                                                          \
        Eras, suite,                                                                   \
        ::testing::Combine(                                                            \
            ::testing::Values(testing_support::Backend::SQLite,                        \
                              testing_support::Backend::PostgreSQL),                   \
            ::testing::Range(0, static_cast<int>(window_steps::eraWindows().size()))), \
        window_steps::eraTestName)

// The tests of `suite` (an EveryEraTest) on both engines and the window of the era `name`.
#define DAVRELON_ONE_ERA(suite, name)                                               \
    INSTANTIATE_TEST_SUITE_P(                                                       \
        Eras, suite,                                                                \
        ::testing::Combine(::testing::Values(testing_support::Backend::SQLite,      \
                                             testing_support::Backend::PostgreSQL), \
                           ::testing::Values(window_steps::eraIndex(name))),        \
        window_steps::eraTestName)
