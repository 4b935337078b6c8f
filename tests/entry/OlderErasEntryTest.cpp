// The claim entry windows of the older eras on both engines, beside the case-rate window where
// the eras differ: the cardiologists a stored claim takes from the admission's doctor list when
// it keeps none, the days a stored claim shows, and a new claim of a hemodialysis visit from its
// opening to a fresh window after its save.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <vector>

#include "EntryWindowFixture.h"
#include "data/Db.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Windows.h"

namespace {

using testing_support::at;
using testing_support::Backend;

// A stored claim "3001" before case rates that keeps no cardiologists (its admission's doctor
// list is each test's), and an out-patient visit "4001B" of the hemodialysis unit without a
// claim.
class OlderErasEntry : public testing_support::EntryWindowTest<entry::ClaimEntryWindow>,
                       public ::testing::WithParamInterface<Backend> {
  protected:
    OlderErasEntry() : EntryWindowTest(QStringLiteral("frmEntry")) {}
    Backend backend() const override { return GetParam(); }
    void SetUp() override {
        EntryWindowTest::SetUp();
        if (IsSkipped())
            return;
        state::hospital().strSiteCode.clear();
        insertMemberTypes(3);
        insertDoctors(4);
        insertMemberAndZipCode();
        insertStoredClaim({"3001", at(2011, 3, 2, 8, 30), at(2011, 3, 5, 14), "SS-M", "1", "C", 38,
                           "66984", "CATARACT, SENILE", "H25.9"});
        insert("Davrelon.tbMedActual", {{"IDNum", "3001"}, {"CaseType", "C"}});
        insertAdmissionAndVisit("3002", at(2011, 4, 2, 9), at(2011, 4, 6, 10), "4001B",
                                at(2011, 5, 1, 10));
        db().execute("UPDATE Patient_Data.tbOutPatient SET HemoNum = 'HD-7' WHERE IDNum = ?",
                     {"4001B"});
        insert("Patient_Data.tbOutPatientHistory",
               {{"IDNum", "4001B"}, {"Findings", "CHRONIC KIDNEY DISEASE"}});
    }
    void TearDown() override {
        state::settings().blnAllowEditPatientDays = false;
        EntryWindowTest::TearDown();
    }

    // Opens the entry window of the given name for an admission and hands it to the check.
    void openNamed(const char* name, const QString& idNum,
                   const std::function<void(entry::ClaimEntryWindow&)>& check) {
        resetComponents();
        dialogs.expect(QLatin1String(name), [&](QDialog& d) {
            check(static_cast<entry::ClaimEntryWindow&>(d));
            return static_cast<int>(QDialog::Rejected);
        });
        ui::Windows::open(QLatin1String(name), {{"IdNum", idNum}});
        EXPECT_FALSE(dialogs.pending());
    }

    // The admission's doctor list: each doctor with its role, order and fees.
    struct ListedDoctor {
        const char* doctor;
        const char* type;
        double actual, insurer;
    };
    void listDoctors(const std::vector<ListedDoctor>& doctors) {
        db().execute("DELETE FROM Davrelon.tbMedActualDoctor");
        int order = 0;
        for (const ListedDoctor& d : doctors)
            insert("Davrelon.tbMedActualDoctor", {{"IDNum", "3001"},
                                                  {"DoctorID", d.doctor},
                                                  {"DocType", d.type},
                                                  {"OrderNum", ++order},
                                                  {"ActualPF", d.actual},
                                                  {"DavrelonPF", d.insurer}});
    }
};

// Without cardiologist rows of its own, a stored claim shows the cardiologists of the
// admission's doctor list in rows 3, 7, 11 and 15 by their type and count (the other roles
// neither placed nor counted, a doctor not on file counted but not shown), with the actual fee,
// the insurer's share and the patient's share of the admission; the case-rate window the same.
TEST_P(OlderErasEntry, StoredClaimWithoutCardiologistsTakesTheAdmissionsOnes) {
    const struct {
        std::vector<ListedDoctor> list;
        const char* rows[4];  // codes in rows 3, 7, 11, 15
    } fallbacks[] = {
        {{{"D1", "P", 0, 0}, {"D2", "C", 0, 0}, {"D3", "S", 0, 0}, {"D4", "C2", 0, 0}},
         {"D2", "D4", "", ""}},
        {{{"D1", "C", 0, 0}, {"D2", "C2", 0, 0}, {"D3", "C3", 0, 0}, {"D4", "C4", 0, 0}},
         {"D1", "D2", "D3", "D4"}},
        {{{"D1", "C", 0, 0}, {"D2", "C2", 0, 0}, {"D4", "C4", 0, 0}}, {"D1", "D2", "", "D4"}},
        {{{"X9", "C", 0, 0}, {"D3", "C2", 0, 0}}, {"", "D3", "", ""}},
        {{{"D1", "P", 0, 0}, {"D2", "A", 0, 0}}, {"", "", "", ""}},
    };
    for (const char* window : {"frmEntry", "frmEntryACR"}) {
        for (const auto& f : fallbacks) {
            SCOPED_TRACE(std::string(window) + " " + f.rows[0] + "/" + f.rows[1] + "/" + f.rows[2] +
                         "/" + f.rows[3]);
            listDoctors(f.list);
            openNamed(window, "3001", [&](entry::ClaimEntryWindow& w) {
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(4 * i + 3, 1),
                              QLatin1String(f.rows[i]))
                        << "row " << 4 * i + 3;
                EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(1, 1), "")
                    << "no physician from the list";
            });
        }
    }
    // The fees of the admission: actual, insurer's share, the difference; services untouched.
    listDoctors({{"D2", "C", 1500, 1000}, {"D4", "C2", 800.5, 0}});
    openNamed("frmEntry", "3001", [&](entry::ClaimEntryWindow& w) {
        const struct {
            int row;
            const char* cells[5];  // code, actual, insurer, patient, services
        } filled[] = {{3, {"D2", "1500.00", "1000.00", "500.00", ""}},
                      {7, {"D4", "800.50", "0.00", "800.50", ""}}};
        for (const auto& r : filled) {
            const int columns[] = {1, 3, 4, 5, 6};
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(r.row, columns[k]),
                          QLatin1String(r.cells[k]))
                    << "row " << r.row << " column " << columns[k];
            EXPECT_FALSE(w.doctorsTab.geDoctors->TextMatrix(r.row, 2).isEmpty())
                << "the doctor's name";
        }
    });
    // A claim that keeps a cardiologist shows its own only.
    insert("Davrelon.tbMedDoctors", {{"IDNum", "3001"},
                                     {"DocType", "C"},
                                     {"DocCode", "D1"},
                                     {"DoctorName", "REYES, ANA"},
                                     {"ActualPF", 700}});
    openNamed("frmEntry", "3001", [&](entry::ClaimEntryWindow& w) {
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(3, 1), "D1");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(3, 3), "700");
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(7, 1), "") << "the list's C2 is not taken";
    });
}

// A save keeps the cardiologists the window took from the list; the claim then keeps them.
TEST_P(OlderErasEntry, CardiologistsTakenFromTheListAreSavedWithTheClaim) {
    listDoctors({{"D2", "C", 1500, 1000}});
    openNamed("frmEntry", "3001", [&](entry::ClaimEntryWindow& w) {
        ASSERT_EQ(w.doctorsTab.geDoctors->TextMatrix(3, 1), "D2");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved) << messages.texts().join("\n").toStdString();
    });
    EXPECT_EQ(scalar("SELECT DocCode FROM Davrelon.tbMedDoctors WHERE IDNum = '3001' AND "
                     "DocType = 'C'"),
              "D2");
    EXPECT_EQ(scalar("SELECT CAST(PatientPF AS INTEGER) FROM Davrelon.tbMedDoctors WHERE "
                     "IDNum = '3001' AND DocType = 'C'"),
              "500");
    listDoctors({{"D3", "C", 0, 0}});
    openNamed("frmEntry", "3001", [&](entry::ClaimEntryWindow& w) {
        EXPECT_EQ(w.doctorsTab.geDoctors->TextMatrix(3, 1), "D2") << "the claim keeps its own now";
    });
}

// Where the clerk types the days, a claim that keeps 0 days shows the days from admission to
// discharge in the window before case rates, 1 in the case-rate window; kept days above 0 show
// as kept in both. The oldest format shows the dates' span whatever the claim keeps.
TEST_P(OlderErasEntry, KeptDaysOfZeroByEra) {
    state::settings().blnAllowEditPatientDays = true;
    const struct {
        const char* window;
        int kept;
        const char* shown;
    } dayCases[] = {{"frmEntry", 0, "3"},    {"frmEntry", 5, "5"},    {"frmEntryACR", 0, "1"},
                    {"frmEntryACR", 5, "5"}, {"frmOldEntry", 0, "3"}, {"frmOldEntry", 5, "3"}};
    for (const auto& c : dayCases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.kept));
        db().execute("UPDATE Davrelon.tbMedPatient SET PatientDays = ? WHERE IDNum = '3001'",
                     {c.kept});
        openNamed(c.window, "3001", [&](entry::ClaimEntryWindow& w) {
            EXPECT_EQ(w.patientPanel.txtDays->text(), c.shown);
        });
    }
    // Without typed days the kept ones are not read.
    state::settings().blnAllowEditPatientDays = false;
    openNamed("frmEntry", "3001",
              [&](entry::ClaimEntryWindow& w) { EXPECT_EQ(w.patientPanel.txtDays->text(), "3"); });
}

// A stored out-patient claim of a same-day visit, days not typed: 0 days before case rates and
// in the oldest format (the dates' span), 1 in the case-rate window.
TEST_P(OlderErasEntry, SameDayVisitDaysByEra) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "4001B"},
                                     {"HospNum", "H2"},
                                     {"AdmDate", at(2011, 5, 1, 10)},
                                     {"DcrDate", at(2011, 5, 1, 15)},
                                     {"LastName", "SANTOS"},
                                     {"Sex", "F"},
                                     {"Condition", "D"}});
    insert("Davrelon.tbMedClaim", {{"IDNum", "4001B"}});
    const struct {
        const char* window;
        const char* shown;
    } visitCases[] = {{"frmEntry", "0"}, {"frmOldEntry", "0"}, {"frmEntryACR", "1"}};
    for (const auto& c : visitCases) {
        SCOPED_TRACE(c.window);
        openNamed(c.window, "4001B", [&](entry::ClaimEntryWindow& w) {
            EXPECT_EQ(w.patientPanel.txtDays->text(), c.shown);
        });
    }
}

// A new claim of a hemodialysis visit: the window before case rates starts it with "ESRD ON HD"
// (N-18.0) as first final and admitting diagnosis, the case-rate window with "End-Stage Renal
// Disease" (N18.5), the oldest window with what the medical records give; a visit without a
// hemodialysis number keeps the records' diagnosis. The saved claim shows the same again.
TEST_P(OlderErasEntry, HemodialysisVisitStartsWithTheErasDiagnosis) {
    const struct {
        const char* window;
        const char* diagnosis;
        const char* code;
        const char* admitting;
    } hemoCases[] = {
        {"frmEntry", "ESRD ON HD", "N-18.0", "ESRD ON HD"},
        {"frmEntryACR", "End-Stage Renal Disease", "N18.5", "End-Stage Renal Disease"},
        {"frmOldEntry", "CHRONIC KIDNEY DISEASE", "", ""},
    };
    for (const auto& c : hemoCases) {
        SCOPED_TRACE(c.window);
        openNamed(c.window, "4001B", [&](entry::ClaimEntryWindow& w) {
            EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 1), QLatin1String(c.diagnosis));
            EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 2), QLatin1String(c.code));
            EXPECT_EQ(w.diagnosisTab.txtAdmDx->text(), QLatin1String(c.admitting));
        });
    }
    db().execute("UPDATE Patient_Data.tbOutPatient SET HemoNum = '' WHERE IDNum = '4001B'");
    openNamed("frmEntry", "4001B", [&](entry::ClaimEntryWindow& w) {
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 1), "CHRONIC KIDNEY DISEASE");
        EXPECT_EQ(w.diagnosisTab.txtAdmDx->text(), "");
    });
    db().execute("UPDATE Patient_Data.tbOutPatient SET HemoNum = 'HD-7' WHERE IDNum = '4001B'");
    openNamed("frmEntry", "4001B", [&](entry::ClaimEntryWindow& w) {
        w.patientPanel.txtDays->setText("1");
        QTest::mouseClick(w.patientPanel.optRel[0], Qt::LeftButton);
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved) << messages.texts().join("\n").toStdString();
    });
    EXPECT_EQ(scalar("SELECT Diagnosis FROM Davrelon.tbMedDiagnosis WHERE IDNum = '4001B' AND "
                     "DiagID = '1'"),
              "ESRD ON HD");
    EXPECT_EQ(scalar("SELECT ICDCode FROM Davrelon.tbMedDiagnosis WHERE IDNum = '4001B' AND "
                     "DiagID = '1'"),
              "N-18.0");
    openNamed("frmEntry", "4001B", [&](entry::ClaimEntryWindow& w) {
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 1), "ESRD ON HD");
        EXPECT_EQ(w.diagnosisTab.geDx->TextMatrix(1, 2), "N-18.0");
        EXPECT_EQ(w.diagnosisTab.txtAdmDx->text(), "ESRD ON HD");
    });
}

// A new claim of an admission without a recorded relationship opens with none chosen: its save
// is refused with the relationship's message and stores nothing, never taking the member for
// the clerk's choice; once the clerk clicks "Self" the claim is stored with the member's code.
TEST_P(OlderErasEntry, AnUnchosenRelationshipIsRefused) {
    const struct {
        const char* window;
        const char* idNum;
    } cases[] = {{"frmEntry", "3002"}, {"frmOldEntry", "4001B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const auto stored = [&] {
            return db()
                .scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = ?", {c.idNum})
                .toInt();
        };
        openNamed(c.window, QLatin1String(c.idNum), [&](entry::ClaimEntryWindow& w) {
            for (const QRadioButton* option : w.patientPanel.optRel)
                EXPECT_FALSE(option->isChecked());
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            ASSERT_FALSE(messages.texts().isEmpty());
            EXPECT_EQ(messages.last().text, "Relationship is required.");
            EXPECT_FALSE(w.blnSaved);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(stored(), 0);
            QTest::mouseClick(w.patientPanel.optRel[0], Qt::LeftButton);
            QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
            EXPECT_TRUE(w.blnSaved) << messages.texts().join("\n").toStdString();
        });
        EXPECT_EQ(stored(), 1);
        EXPECT_EQ(db().scalar("SELECT COALESCE(Relationship, '') FROM Davrelon.tbMedPatient "
                              "WHERE IDNum = ?",
                              {c.idNum})
                      .toString(),
                  "");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, OlderErasEntry,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
