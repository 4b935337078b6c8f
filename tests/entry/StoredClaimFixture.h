// Each era's claim entry window (the oldest format, before case rates, case rates, the direct
// filer) on a stored claim of its era, an admission's and a visit's (the direct filer's own and an
// admission's), on both engines. The claim is a spouse's (the member is someone else), of
// membership type 4, its member a man whose own row keeps his number with dashes, his own hospital
// number and the type a later claim gave him (2); its discharge has a time; its consent a date
// signed with a time; what a clerk never gave is stored as none (footer remarks, the payers of the
// hospital charges, the outside drugs, the consent's codes, parts of the confinement record, the
// TB-DOTS flag); the older eras' diagnosis keeps a procedure their windows do not show. Its
// physician D1 (REYES, ANA) charged 3,000, the insurer's share 1,800.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <tuple>

#include "EntryWindowFixture.h"
#include "data/Db.h"
#include "entry/ClaimEntryWindow.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "ui/Windows.h"

namespace testing_support {

// A window and the stored claim it opens: an admission's, a visit's or a direct filer's.
struct StoredClaimCase {
    const char* window;
    const char* idNum;
    QDateTime admitted;
    QDateTime discharged;
};

inline std::string storedClaimCaseName(const StoredClaimCase& c) {
    const QString id = QLatin1String(c.idNum);
    return std::string(c.window) + (id.endsWith('B')          ? "Visit"
                                    : id.endsWith('D')        ? "DirectFiler"
                                    : !c.discharged.isValid() ? "StillConfined"
                                                              : "Confinement");
}

inline const StoredClaimCase kStoredClaimCases[] = {
    {"frmOldEntry", "1001", at(2008, 3, 2, 8, 30), at(2008, 3, 5, 10, 24)},
    {"frmOldEntry", "2001B", at(2008, 5, 1, 9), at(2008, 5, 1, 11, 45)},
    {"frmEntry", "1011", at(2010, 3, 2, 8, 30), at(2010, 3, 5, 10, 24)},
    {"frmEntry", "2011B", at(2010, 5, 1, 9), at(2010, 5, 1, 11, 45)},
    {"frmEntryACR", "1021", at(2024, 3, 2, 8, 30), at(2024, 3, 5, 10, 24)},
    {"frmEntryACR", "2021B", at(2024, 5, 1, 9), at(2024, 5, 1, 11, 45)},
    {"frmDirect", "3001D", at(2015, 6, 21, 23, 48), at(2015, 6, 24, 14, 38)},
    {"frmDirect", "1031", at(2015, 6, 21, 23, 48), at(2015, 6, 24, 14, 38)},
};
// Patients still confined: no discharge (the confinement record without a disposition).
inline const StoredClaimCase kStillConfinedCases[] = {
    {"frmOldEntry", "1002", at(2008, 3, 2, 8, 30), QDateTime()},
    {"frmEntry", "1012", at(2010, 3, 2, 8, 30), QDateTime()},
    {"frmEntryACR", "1022", at(2024, 3, 2, 8, 30), QDateTime()},
};

// A test on the stored claim of each case, on each engine.
class StoredClaimEntryTest
    : public EntryWindowTest<entry::ClaimEntryWindow>,
      public ::testing::WithParamInterface<std::tuple<Backend, StoredClaimCase>> {
  protected:
    StoredClaimEntryTest() : EntryWindowTest(QLatin1String(std::get<1>(GetParam()).window)) {}
    Backend backend() const override { return std::get<0>(GetParam()); }
    const StoredClaimCase& kase() const { return std::get<1>(GetParam()); }
    QString id() const { return QLatin1String(kase().idNum); }
    bool visit() const { return id().endsWith('B'); }
    bool direct() const { return id().endsWith('D'); }
    bool caseRate() const { return QLatin1String(kase().window) == QLatin1String("frmEntryACR"); }

    void SetUp() override {
        EntryWindowTest::SetUp();
        if (IsSkipped())
            return;
        state::hospital().strSiteCode.clear();
        insertMemberTypes(5);
        insertDoctors(1);
        insert("Davrelon.tbAdmPHICTable", {{"PHICCode", "GS-M"}, {"PHICDescription", "GSIS"}});
        // The member: his own row keeps his number with dashes and his hospital number.
        insertMemberAndZipCode();
        insert("Patient_Data.tbMaster",
               {{"HospNum", "H9"}, {"LastName", "DELA CRUZ"}, {"FirstName", "JUAN"}});
        insert("Davrelon.tbMedEmployer",
               {{"EmployerNum", "E1"}, {"EmployerName", "ACME"}, {"EmployerAddress", "Cebu"}});
        db().execute(
            "UPDATE Davrelon.tbMedMember SET MemberType = '2', HospNum = 'H9', "
            "EmployerNum = 'E1'");
        // The patient, his wife.
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", "ANA"},
                                         {"Own_PHICMemberNumber", "010203040506"}});
        insertClaim(kase());
    }

    // The claim of the case, stored as the entry windows store one.
    void insertClaim(const StoredClaimCase& c) {
        const QVariant discharged = c.discharged.isValid() ? QVariant(c.discharged) : QVariant();
        if (!direct()) {
            insert(visit() ? "Patient_Data.tbOutPatient" : "Patient_Data.tbPatient",
                   {{"IDNum", c.idNum},
                    {"HospNum", "H1"},
                    {"AdmDate", c.admitted},
                    {"DcrDate", discharged},
                    {"DavrelonType", "GS-M"},
                    {"Used_PHICMemberNumber", "1905012345"}});
        }
        insert("Davrelon.tbMedPatient",
               {{"IDNum", c.idNum},
                {"HospNum", "H1"},
                {"AdmDate", c.admitted},
                {"DcrDate", discharged},
                {"MemberType", "4"},
                {"LastName", "DELA CRUZ"},
                {"FirstName", "ANA"},
                {"MiddleName", "REYES"},
                {"HouseStreet", "12 Osmeña St."},
                {"Barangay", "Lahug"},
                {"ZipCode", "6000"},
                {"Sex", "F"},
                {"Relationship", "S"},
                {"Condition", "D"},
                {"CaseType", "O"},
                {"PTB", 0},
                {"Age", 51},
                {"AgeText", "51"},
                {"MemberNumber", "1905012345"},
                {"AdmittingDiagnosis", "APPENDICITIS"},
                {"EncoderID", "E100"},
                {"IllnessCode", "ILL"},
                {"RVS", "44950"},
                {"FirstICDRVS", caseRate() ? QVariant("K35.8") : QVariant()},
                {"isFiled", 0},
                {"AprDateSigned", caseRate() ? QVariant(at(2024, 3, 5, 9, 30)) : QVariant()},
                {"APRSignedBy", caseRate() ? QVariant("P") : QVariant()}});
        insert("Davrelon.tbMedRelationship",
               {{"IDNum", c.idNum}, {"Membernumber", "1905012345"}, {"Relationship", "S"}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", c.idNum},
                                           {"DiagID", "1"},
                                           {"Diagnosis", "APPENDICITIS"},
                                           {"ICDCode", "K35.8"},
                                           {"RVSCode", "44950"},
                                           {"RelatedOperation", "APPENDECTOMY"},
                                           {"DateOfOperation", c.admitted.date().addDays(1)},
                                           {"Laterality", "N"}});
        // The entered charges: room and board, nothing else (every amount kept, 0 included).
        db().execute(
            "INSERT INTO Davrelon.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, "
            "ActualOthers, ActualOR, ActualOutside, ClaimRoomBoard, ClaimDrug, "
            "ClaimOthers, ClaimOR, ClaimOutside, PatientRoomBoard, PatientDrug, "
            "PatientOthers, PatientOR, PatientOutside) VALUES (?, 4000, 0, 0, 0, 0, "
            "3000, 0, 0, 0, 0, 1000, 0, 0, 0, 0)",
            {c.idNum});
        insert("Davrelon.tbMedDoctors", {{"IDNum", c.idNum},
                                         {"DocType", "P"},
                                         {"DocCode", "D1"},
                                         {"DoctorName", "REYES, ANA"},
                                         {"ServicePerformed", "DAILY VISIT"},
                                         {"TinNumber", ""},
                                         {"PHICNumber", ""},
                                         {"DatePerformed", c.admitted.date()},
                                         {"ActualPF", 3000},
                                         {"DavrelonPF", 1800},
                                         {"PatientPF", 1200}});
        if (direct())
            return;
        insert("Davrelon.tbMedActual",
               {{"IDNum", c.idNum}, {"CaseType", "O"}, {"DocPaidBy", "MHO"}, {"LabOutside", 200}});
        insert("Davrelon.tbMedClaimProcessor", {{"idnum", c.idNum}, {"CF2ProcessedBy", "E100"}});
        insert("Davrelon.tbMedConfinementInfo",
               {{"IDNum", c.idNum},
                {"isPatientReferred", 0},
                {"PatientDisposition", c.discharged.isValid() ? "I" : ""},
                {"AccomodationType", "N"},
                {"NewbornCarePackge", "EBC"}});
    }

    // The doctors tab shown and a cell of its grid current, as the clerk clicks into it.
    static outside::EntryGrid& startAtDoctor(entry::ClaimEntryWindow& w, int row, int col) {
        outside::EntryGrid& g = *w.doctorsTab.geDoctors;
        for (int tab = 0; tab < w.stMed->count(); ++tab) {
            if (w.stMed->widget(tab)->isAncestorOf(&g))
                w.stMed->setCurrentIndex(tab);
        }
        activate(w);
        g.setRow(row);
        g.setCol(col);
        g.SetFocus();
        return g;
    }

    // "&Print Form 2" clicked: the form's revision (case rates) or the print option frame, then
    // its Print.
    static void printForm2(entry::ClaimEntryWindow& w) {
        QTest::mouseClick(w.commandBar.cmdPrintClaim, Qt::LeftButton);
        if (auto* revised = w.findChild<QPushButton*>("cmdPrint2")) {
            QTest::mouseClick(child<QRadioButton>(w, "optRevise(0)"), Qt::LeftButton, {},
                              QPoint(8, 8));
            QTest::mouseClick(revised, Qt::LeftButton);
        } else if (auto* print = w.findChild<QPushButton*>("cmdPrint")) {
            QTest::mouseClick(print, Qt::LeftButton);
        }
    }

    // Opens the case's window on a claim and hands it to the check while it is shown.
    void openClaim(const QString& idNum,
                   const std::function<void(entry::ClaimEntryWindow&)>& check) {
        dialogs.expect(QLatin1String(kase().window), [&](QDialog& d) {
            check(static_cast<entry::ClaimEntryWindow&>(d));
            return static_cast<int>(QDialog::Rejected);
        });
        ui::Windows::open(QLatin1String(kase().window), {{"IdNum", idNum}});
        EXPECT_FALSE(dialogs.pending());
    }
};

inline std::string storedClaimTestName(
    const ::testing::TestParamInfo<std::tuple<Backend, StoredClaimCase>>& p) {
    return storedClaimCaseName(std::get<1>(p.param)) + "_" + backendName(std::get<0>(p.param));
}

}  // namespace testing_support

// The tests of `suite` (a StoredClaimEntryTest) on both engines and each of `cases`, the
// instantiation named `prefix`.
#define DAVRELON_STORED_CLAIMS_OF(prefix, suite, cases)                             \
    INSTANTIATE_TEST_SUITE_P(                                                       \
        prefix, suite,                                                              \
        ::testing::Combine(::testing::Values(testing_support::Backend::SQLite,      \
                                             testing_support::Backend::PostgreSQL), \
                           ::testing::ValuesIn(cases)),                             \
        testing_support::storedClaimTestName)
// The tests of `suite` on both engines and every case's window.
#define DAVRELON_EVERY_STORED_CLAIM(suite) \
    DAVRELON_STORED_CLAIMS_OF(Windows, suite, testing_support::kStoredClaimCases)
