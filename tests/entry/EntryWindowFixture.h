#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <utility>

#include "MemberKeysCheck.h"
#include "PickerFixture.h"
#include "SaveChecks.h"
#include "claims/ClaimForm2.h"
#include "claims/ClaimSave.h"
#include "claims/Era.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace testing_support {

// The claim stored in an entry window's test database, in the parts its eras tell apart.
struct StoredEntryClaim {
    const char* idNum;
    QDateTime admitted, discharged;
    // The admitting type of the admission; the member type, case type, age and RVS of the claim.
    const char* davrelonType;
    const char* memberType;
    const char* caseType;
    int age;
    const char* rvs;
    // The first of its two diagnoses, with its ICD-10 code.
    const char* firstDiagnosis;
    const char* firstCode;
};

// A claim entry window opened by name (Window is its class) on a small claims database, with a
// logged-in, validated clerk; the outside stores the windows read are dropped before and after.
template <class Window>
class EntryWindowTest : public PickerTest {
  protected:
    explicit EntryWindowTest(QString windowName) : windowName_(std::move(windowName)) {}

    void SetUp() override {
        PickerTest::SetUp();
        resetComponents();
        state::hospital().blnUserValidated = true;
    }
    void TearDown() override {
        state::hospital().strSiteCode.clear();
        resetComponents();
        PickerTest::TearDown();
    }
    static void resetComponents() {
        auto& c = outside::components();
        c.objClaimRecord.reset();
        c.objMemberTypeCatalog.reset();
        c.objPatientStore.reset();
        c.objDoctorStore.reset();
    }

    // Opens the window by name for an admission and hands it to the check while it is shown.
    void open(const QString& idNum, const std::function<void(Window&)>& check) {
        dialogs.expect(windowName_, [&](QDialog& d) {
            check(static_cast<Window&>(d));
            return static_cast<int>(QDialog::Rejected);
        });
        ui::Windows::open(windowName_, {{"IdNum", idNum}});
        EXPECT_FALSE(dialogs.pending());
    }

    static QString text(QWidget& w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    static bool checked(QWidget& w, const char* name) {
        if (auto* o = w.findChild<QRadioButton*>(name))
            return o->isChecked();
        return child<QCheckBox>(w, name)->isChecked();
    }
    QString scalar(const char* sql) { return db().scalar(QLatin1String(sql)).toString(); }

    // The first member types (SSS, GSIS, Indigent, Senior Citizen, Others), codes from 1.
    void insertMemberTypes(int count) {
        const char* names[] = {"SSS", "GSIS", "Indigent", "Senior Citizen", "Others"};
        for (int code = 1; code <= count; ++code)
            insert("Davrelon.tbMedType", {{"code", code}, {"Name", names[code - 1]}});
    }
    // The first doctors D1 to D4 of the doctor list.
    void insertDoctors(int count) {
        const char* doctors[][3] = {{"D1", "REYES", "ANA"},
                                    {"D2", "CRUZ", "BEN"},
                                    {"D3", "LIM", "CHO"},
                                    {"D4", "TAN", "DEE"}};
        for (int i = 0; i < count; ++i)
            insert("Build_File.tbcoDoctor", {{"DoctorID", doctors[i][0]},
                                             {"LastName", doctors[i][1]},
                                             {"FirstName", doctors[i][2]}});
    }
    // The member "19-0501-2345" (JUAN DELA CRUZ of Cebu City) and Cebu City's zip code 6000.
    void insertMemberAndZipCode() {
        insert("Build_File.tbCoZipCode",
               {{"ZipCode", "6000"}, {"CityName", "Cebu City"}, {"Province", "Cebu"}});
        insert("Davrelon.tbMedMember", {{"MemberNumber", "19-0501-2345"},
                                        {"LastName", "DELA CRUZ"},
                                        {"FirstName", "JUAN"},
                                        {"MiddleName", "SANTOS"},
                                        {"HouseStreet", "12 Osmeña St."},
                                        {"Barangay", "Lahug"},
                                        {"ZipCode", "6000"},
                                        {"BirthDate", QDate(1970, 5, 1)},
                                        {"Sex", "M"}});
    }
    // The direct filer's claim "7001D" of IÑIGO O'HARA, the member's spouse (member type GSIS),
    // expired, case B, with PTB, a TB-DOTS patient: every entry its save requires but a final
    // diagnosis.
    void insertStoredDirectClaim() {
        insert("Davrelon.tbMedPatient", {{"IDNum", "7001D"},
                                         {"HospNum", "7001D"},
                                         {"AdmDate", at(2011, 3, 2, 8, 30)},
                                         {"DcrDate", at(2011, 3, 5, 14)},
                                         {"MemberType", "2"},
                                         {"LastName", "O'HARA"},
                                         {"FirstName", "IÑIGO"},
                                         {"Sex", "F"},
                                         {"Relationship", "S"},
                                         {"Condition", "E"},
                                         {"CaseType", "I"},
                                         {"PTB", 1},
                                         {"Age", 41},
                                         {"AgeText", "41"},
                                         {"MemberNumber", "19-0501-2345"},
                                         {"AdmittingDiagnosis", "COUGH"},
                                         {"isTBDotsPatient", 1},
                                         {"TransMemberType", "I"},
                                         {"PatientDays", 0}});
    }
    // The claim of ANA O'HARA DELA CRUZ (H1), the member's spouse, discharged: the admission,
    // the claim's patient entries and its two diagnoses, the second HYPERTENSION (I10).
    void insertStoredClaim(const StoredEntryClaim& c) {
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", "ANA"},
                                         {"BirthDate", QDate(1972, 8, 9)}});
        insert("Patient_Data.tbPatient", {{"IDNum", c.idNum},
                                          {"HospNum", "H1"},
                                          {"AdmDate", c.admitted},
                                          {"DcrDate", c.discharged},
                                          {"DavrelonType", c.davrelonType}});
        insert("Davrelon.tbMedPatient", {{"IDNum", c.idNum},
                                         {"HospNum", "H1"},
                                         {"AdmDate", c.admitted},
                                         {"DcrDate", c.discharged},
                                         {"MemberType", c.memberType},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", "ANA"},
                                         {"MiddleName", "O'HARA"},
                                         {"HouseStreet", "12 Osmeña St. & <Co>"},
                                         {"ZipCode", "6000"},
                                         {"Sex", "F"},
                                         {"Relationship", "S"},
                                         {"Condition", "D"},
                                         {"CaseType", c.caseType},
                                         {"PTB", 0},
                                         {"Age", c.age},
                                         {"MemberNumber", "19-0501-2345"},
                                         {"AdmittingDiagnosis", "FEVER"},
                                         {"FooterRemarks", "Footer Ñ"},
                                         {"isFiled", 1},
                                         {"RVS", c.rvs}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", c.idNum},
                                           {"DiagID", "1"},
                                           {"Diagnosis", c.firstDiagnosis},
                                           {"ICDCode", c.firstCode}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", c.idNum},
                                           {"DiagID", "2"},
                                           {"Diagnosis", "HYPERTENSION"},
                                           {"ICDCode", "I10"}});
        insert("Davrelon.tbMedClaim", {{"IDNum", c.idNum}});
    }
    // MARIA SANTOS (H2), whose SSS/GSIS number is the member's: an admission without a claim
    // and an out-patient visit.
    void insertAdmissionAndVisit(const char* admission, const QDateTime& admitted,
                                 const QDateTime& discharged, const char* visit,
                                 const QDateTime& visited) {
        insert("Patient_Data.tbMaster", {{"HospNum", "H2"},
                                         {"LastName", "SANTOS"},
                                         {"FirstName", "MARIA"},
                                         {"Sex", "F"},
                                         {"SSSGSIS", "1905012345"}});
        insert("Patient_Data.tbPatient", {{"IDNum", admission},
                                          {"HospNum", "H2"},
                                          {"AdmDate", admitted},
                                          {"DcrDate", discharged},
                                          {"Condition", "4"}});
        insert("Patient_Data.tbOutPatient",
               {{"IDNum", visit}, {"HospNum", "H2"}, {"AdmDate", visited}});
    }
    // A doctor the admission's computation placed, by type and order.
    void insertActualDoctor(const char* idNum, const char* doctor, const char* type, int order) {
        insert("Davrelon.tbMedActualDoctor",
               {{"IDNum", idNum}, {"DoctorID", doctor}, {"DocType", type}, {"OrderNum", order}});
    }

    // The window's title, its era and the captions of its tabs.
    static void expectTitleEraAndTabs(Window& w, claims::Era era, const QStringList& tabs) {
        EXPECT_EQ(w.windowTitle(), "Davrelon Data Entry");
        EXPECT_EQ(w.era(), era);
        ASSERT_EQ(w.stMed->count(), tabs.size());
        for (int i = 0; i < tabs.size(); ++i)
            EXPECT_EQ(w.stMed->tabText(i), tabs[i]);
    }

    // The member tab as a clerk keys it on the admission `idNum`: capitals (not in the employer
    // number), digits only in the member's zip code, the Enter look-ups and where each leaves
    // the caret, Enter moving on; then `more`.
    void checkMemberTabKeys(const QString& idNum, const std::function<void(Window&)>& more = {}) {
        insert("Davrelon.tbMedEmployer", {{"EmployerNum", "EMP-1"},
                                          {"EmployerName", "ACME & SONS"},
                                          {"EmployerAddress", "Mandaue"}});
        open(idNum, [&](Window& w) {
            activate(w);
            checkMemberKeysTyping(w, false);
            checkMemberNumberLookUps(w);
            checkEmployerAndZipEnter(w);
            checkEnterMovesOn(w);
            if (more)
                more(w);
        });
    }

    // The patient's zip-code list on the claim `idNum`: a code picked moves the caret past the
    // list button, as Enter in a known code does; a list left without a choice leaves it on the
    // button.
    void checkPatientZipPickOn(const QString& idNum) {
        insert("Build_File.tbCoZipCode",
               {{"ZipCode", "1000"}, {"CityName", "Manila"}, {"Province", "Metro Manila"}});
        open(idNum, [&](Window& w) {
            activate(w);
            checkPatientZipPick(w, true, [&](const char* code) {
                dialogs.expect("frmZipCodePicker", memberKeysPickAnswer(QLatin1String(code)));
            });
        });
        EXPECT_FALSE(dialogs.pending());
    }

    // The save of the window's claim as it stands, failed at each of its statements in turn:
    // each failure leaves `tables` as they were; it has more than five statements.
    void expectSaveFailuresLeave(Window& w, const QStringList& tables) {
        const claims::ClaimInput input = w.claimInput();
        const claims::EntryRules rules = w.entryRules();
        outside::ClaimRecord& record = state::ensure(outside::components().objClaimRecord);
        const int statements = expectEachFailureLeavesTables(
            db(), tables, [&] { claims::saveClaim(db(), rules, input, record); });
        EXPECT_GT(statements, 5);
    }

    // A form hand-over that notes each call in `calls` and the last name stored for `idNum` at
    // that moment in `stored`.
    std::function<void(const claims::Form2Options&)> noteHandOver(
        QList<claims::Form2Options>& calls, QString& stored, const QString& idNum) {
        return [this, &calls, &stored, idNum](const claims::Form2Options& h) {
            calls.append(h);
            stored = db().scalar(QStringLiteral("SELECT LastName FROM Davrelon.tbMedPatient WHERE "
                                                "IDNum = ?"),
                                 {idNum})
                         .toString();
        };
    }

    // The closing question: "No" keeps the window open, "Yes" to "&Close" closes it; firstTry
    // asks to close the first time.
    void expectClosingAsks(Window& w, const std::function<void()>& firstTry) {
        messages.answer(ui::vbNo);
        firstTry();
        EXPECT_EQ(messages.last().text, "Are you sure to close this form?");
        EXPECT_EQ(messages.last().title, "Davrelon");
        EXPECT_TRUE(w.isVisible());
        messages.answer(ui::vbYes);
        QTest::mouseClick(w.commandBar.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }

    // The supervisor's prompt refused with Esc; "<caption> / <remarks>" of each goes to guarded.
    static std::function<int(QDialog&)> refuseSupervisor(QStringList& guarded) {
        return [&guarded](QDialog& d) {
            auto& prompt = static_cast<rights::frmTransaction_UserValidation&>(d);
            guarded << prompt.fraRemarks()->title() + " / " + prompt.Remarks();
            QTest::keyClick(&prompt, Qt::Key_Escape);
            return static_cast<int>(QDialog::Rejected);
        };
    }

    // With DAVRELON_SCREENSHOTS naming a folder, writes a picture of each tab of the window
    // opened for the admission there (run under a real display server to look at the window).
    void picturesOfTheTabs(const QString& idNum, const QSize& size) {
        const QString folder = qEnvironmentVariable("DAVRELON_SCREENSHOTS");
        if (folder.isEmpty())
            GTEST_SKIP() << "DAVRELON_SCREENSHOTS is not set";
        open(idNum, [&](Window& w) {
            w.resize(size);
            for (int tab = 0; tab < w.stMed->count(); ++tab) {
                w.stMed->setCurrentIndex(tab);
                QApplication::processEvents();
                EXPECT_TRUE(w.grab().save(
                    QStringLiteral("%1/%2-tab%3.png").arg(folder, windowName_).arg(tab + 1)));
            }
        });
    }

  private:
    QString windowName_;
};

}  // namespace testing_support
