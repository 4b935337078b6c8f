#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include <QSettings>
#include "PickerFixture.h"
#include "claims/Form2Printing.h"
#include "data/Db.h"
#include "entry/frmEntryACR.h"
#include "outside/Components.h"
#include "outside/EntryGrid.h"
#include "state/Globals.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;
using testing_support::PickerTest;

namespace {

// The case-rate entry window on a small claims database: a stored in-patient claim "1001",
// an admission "1002" without a claim, an out-patient visit "2001B" without a claim.
class EntryACRTest : public PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        resetComponents();
        state::globals().blnUserValidated = true;
        insert("Davrelon.tbAdmPHICTable",
               {{"PHICCode", "GS-M"}, {"PHICDescription", "GSIS Member"}});
        for (int code = 1; code <= 5; ++code) {
            const char* names[] = {"SSS", "GSIS", "Indigent", "Senior Citizen", "Others"};
            insert("Davrelon.tbMedType", {{"code", code}, {"Name", names[code - 1]}});
        }
        insert("Build_File.tbCoZipCode",
               {{"ZipCode", "6000"}, {"CityName", "Cebu City"}, {"Province", "Cebu"}});
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D1"}, {"LastName", "REYES"}, {"FirstName", "ANA"}});
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D2"}, {"LastName", "CRUZ"}, {"FirstName", "BEN"}});
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D3"}, {"LastName", "LIM"}, {"FirstName", "CHO"}});
        insert("Build_File.tbcoDoctor",
               {{"DoctorID", "D4"}, {"LastName", "TAN"}, {"FirstName", "DEE"}});
        insert("Davrelon.tbMedMember", {{"MemberNumber", "19-0501-2345"},
                                        {"LastName", "DELA CRUZ"},
                                        {"FirstName", "JUAN"},
                                        {"MiddleName", "SANTOS"},
                                        {"HouseStreet", "12 Osmeña St."},
                                        {"Barangay", "Lahug"},
                                        {"ZipCode", "6000"},
                                        {"BirthDate", QDate(1970, 5, 1)},
                                        {"Sex", "M"}});
        // The stored claim.
        insert("Patient_Data.tbMaster", {{"HospNum", "H1"},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", "ANA"},
                                         {"BirthDate", QDate(1972, 8, 9)},
                                         {"Own_PHICMemberNumber", "0102030405"}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", at(2024, 1, 2, 8, 30)},
                                          {"DcrDate", at(2024, 1, 5, 14)},
                                          {"DavrelonType", "GS-M"}});
        insert("Davrelon.tbMedClaimProcessor", {{"idnum", "1001"}, {"CF2ProcessedBy", "E100"}});
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"},
                                         {"HospNum", "H1"},
                                         {"AdmDate", at(2024, 1, 2, 8, 30)},
                                         {"DcrDate", at(2024, 1, 5, 14)},
                                         {"MemberType", "2"},
                                         {"LastName", "DELA CRUZ"},
                                         {"FirstName", "ANA"},
                                         {"MiddleName", "O'HARA"},
                                         {"HouseStreet", "12 Osmeña St. & <Co>"},
                                         {"ZipCode", "6000"},
                                         {"Sex", "F"},
                                         {"Relationship", "S"},
                                         {"Condition", "D"},
                                         {"CaseType", "I"},
                                         {"PTB", 0},
                                         {"Age", 51},
                                         {"MemberNumber", "19-0501-2345"},
                                         {"AdmittingDiagnosis", "FEVER"},
                                         {"FooterRemarks", "Footer Ñ"},
                                         {"isFiled", 1},
                                         {"RVS", "44950"},
                                         {"AprRelCode", "O"},
                                         {"AprRelDesc", "Cousin"},
                                         {"AprReasonCode", "I"},
                                         {"APRSignedBy", "R"},
                                         {"APRAuthRep", "PEDRO PENDUKO"},
                                         {"AprDateSigned", at(2024, 1, 5)}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"},
                                           {"DiagID", "1"},
                                           {"Diagnosis", "APPENDICITIS"},
                                           {"ICDCode", "K35.8"},
                                           {"RVSCode", "44950"},
                                           {"RelatedOperation", "APPENDECTOMY"},
                                           {"DateOfOperation", QDate(2024, 1, 3)},
                                           {"Laterality", "N"}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", "1001"},
                                           {"DiagID", "2"},
                                           {"Diagnosis", "HYPERTENSION"},
                                           {"ICDCode", "I10"}});
        insert("Davrelon.tbMedClaim", {{"IDNum", "1001"}});
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                         {"DocType", "P"},
                                         {"DocCode", "D1"},
                                         {"DoctorName", "REYES, ANA"},
                                         {"ActualPF", 3000},
                                         {"DavrelonPF", 1800},
                                         {"PatientPF", 1200},
                                         {"ServicePerformed", "DAILY VISIT"}});
        insert("Davrelon.tbMedDoctors", {{"IDNum", "1001"},
                                         {"DocType", "C2"},
                                         {"DocCode", "D2"},
                                         {"DoctorName", "CRUZ, BEN"},
                                         {"ActualPF", 500}});
        insert("Davrelon.tbMedConfinementInfo", {{"IDNum", "1001"},
                                                 {"isPatientReferred", 1},
                                                 {"PatientDisposition", "T"},
                                                 {"AccomodationType", "N"},
                                                 {"NameOfReferralHCI", "Cebu Doctors'"},
                                                 {"ReferralAddress", "Osmeña Blvd."},
                                                 {"ReferralReason", "CT scan"},
                                                 {"ReferredByHCIName", "Referring HCI"},
                                                 {"pReferredIHCPAccreCode", "H-1"},
                                                 {"isChemoProcedure", 1},
                                                 {"ChemoProcedureDates", "01-03-2024"},
                                                 {"NewbornCarePackge", "EBH"},
                                                 {"ABPackageDayZero", QDate(2024, 1, 2)},
                                                 {"NewbornHearingScreeningTestRightEar", "R"}});
        insert(
            "Davrelon.tbMedActual",
            {{"IDNum", "1001"}, {"PaidBy", "AHC"}, {"DocPaidBy", "MBC"}, {"DrugsOutside", 1250.5}});
        // An admission without a claim, and an out-patient visit.
        insert("Patient_Data.tbMaster", {{"HospNum", "H2"},
                                         {"LastName", "SANTOS"},
                                         {"FirstName", "MARIA"},
                                         {"Sex", "F"},
                                         {"SSSGSIS", "1905012345"}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1002"},
                                          {"HospNum", "H2"},
                                          {"AdmDate", at(2024, 1, 2, 9)},
                                          {"DcrDate", at(2024, 1, 5, 10)},
                                          {"Condition", "4"}});
        insert("Davrelon.tbMedActualDoctor",
               {{"IDNum", "1002"}, {"DoctorID", "D1"}, {"DocType", "P"}, {"OrderNum", 1}});
        insert("Davrelon.tbMedActualDoctor",
               {{"IDNum", "1002"}, {"DoctorID", "D2"}, {"DocType", "S"}, {"OrderNum", 1}});
        insert("Davrelon.tbMedActualDoctor",
               {{"IDNum", "1002"}, {"DoctorID", "D3"}, {"DocType", "P2"}, {"OrderNum", 2}});
        insert("Davrelon.tbMedActualDoctor",
               {{"IDNum", "1002"}, {"DoctorID", "D4"}, {"DocType", "A"}, {"OrderNum", 1}});
        insert("Patient_Data.tbOutPatient",
               {{"IDNum", "2001B"}, {"HospNum", "H2"}, {"AdmDate", at(2024, 2, 1, 10)}});
    }
    void TearDown() override {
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

    // Opens the window for an admission and hands it to the check while it is shown.
    void open(const QString& idNum, const std::function<void(entry::frmEntryACR&)>& check) {
        dialogs.expect(QStringLiteral("frmEntryACR"), [&](QDialog& d) {
            check(static_cast<entry::frmEntryACR&>(d));
            return static_cast<int>(QDialog::Rejected);
        });
        ui::Windows::open(QStringLiteral("frmEntryACR"), {{"IdNum", idNum}});
        EXPECT_FALSE(dialogs.pending());
    }

    static QString text(QWidget& w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    static bool checked(QWidget& w, const char* name) {
        if (auto* o = w.findChild<QRadioButton*>(name))
            return o->isChecked();
        return child<QCheckBox>(w, name)->isChecked();
    }
};

TEST_F(EntryACRTest, StoredClaimFillsEveryTab) {
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(w.windowTitle(), "Davrelon Data Entry");
        EXPECT_EQ(text(w, "txtPatInfo(0)"), "1001");
        EXPECT_EQ(text(w, "txtPatInfo(1)"), "H1");
        EXPECT_EQ(text(w, "txtPatInfo(9)"), "O'HARA");
        EXPECT_EQ(text(w, "txtPatInfo(3)"), "12 Osmeña St. & <Co>");
        EXPECT_EQ(text(w, "txtPatInfo(6)"), "Cebu City, Cebu");
        EXPECT_EQ(text(w, "txtPatInfo(10)"), "0102030405");
        EXPECT_EQ(text(w, "txtDays"), "3");
        EXPECT_EQ(w.dtpAdm->date(), QDate(2024, 1, 2));
        EXPECT_EQ(w.dtpDcr->date(), QDate(2024, 1, 5));
        EXPECT_TRUE(checked(w, "optPatFemale"));
        EXPECT_TRUE(checked(w, "optRel(1)"));
        EXPECT_TRUE(checked(w, "optCondition(0)"));
        EXPECT_TRUE(checked(w, "optCase(1)"));
        EXPECT_TRUE(checked(w, "optPTBNo"));
        EXPECT_EQ(w.cmbType->currentText(), "GSIS");
        EXPECT_TRUE(w.chkFiled->isChecked());
        // Member tab.
        EXPECT_EQ(text(w, "txtMemNumber"), "1905012345");
        EXPECT_EQ(text(w, "txtMember(0)"), "DELA CRUZ");
        EXPECT_EQ(text(w, "txtMember(4)"), "Cebu City, Cebu");
        EXPECT_TRUE(checked(w, "optPat(0)"));
        EXPECT_TRUE(checked(w, "optReferred(0)"));
        EXPECT_TRUE(checked(w, "optDisposition(5)"));
        EXPECT_TRUE(checked(w, "optAccomodation(1)"));
        EXPECT_EQ(text(w, "txtReferringHCI"), "Cebu Doctors'");
        EXPECT_FALSE(w.lblMember[4]->styleSheet().contains("#ff0000"));
        w.txtReferringHCI->clear();
        EXPECT_TRUE(w.lblMember[4]->styleSheet().contains("#ff0000"));
        w.txtReferringHCI->setText("Cebu Doctors'");
        // Diagnoses.
        EXPECT_EQ(text(w, "txtAdmDx"), "FEVER");
        EXPECT_EQ(text(w, "txtRVS"), "44950");
        EXPECT_EQ(w.geDx->TextMatrix(1, 1), "APPENDICITIS");
        EXPECT_EQ(w.geDx->TextMatrix(1, 3), "44950");
        EXPECT_EQ(w.geDx->TextMatrix(1, 5), "01/03/2024");
        EXPECT_EQ(w.geDx->TextMatrix(1, 9), "X");
        EXPECT_EQ(w.geDx->TextMatrix(2, 2), "I10");
        EXPECT_EQ(w.geDx->TextMatrix(25, 0), "25");
        EXPECT_EQ(w.geDx->TextMatrix(26, 0), "");
        // Charges, paid by, footer.
        EXPECT_EQ(w.geCharges->TextMatrix(6, 0), "TOTAL");
        EXPECT_TRUE(w.geCharges->RowLocked(6));
        EXPECT_FALSE(w.geCharges->RowLocked(1));
        EXPECT_TRUE(checked(w, "optPaidBy(1)"));
        EXPECT_FALSE(checked(w, "optPaidBy(0)"));
        EXPECT_TRUE(checked(w, "optDocPaidBy(0)"));
        EXPECT_EQ(text(w, "txtTotalDrugs"), "1250.5");
        EXPECT_EQ(text(w, "txtFooter"), "Footer Ñ");
        // Doctors.
        EXPECT_EQ(w.geDoctors->TextMatrix(1, 0), "Physician 1");
        EXPECT_EQ(w.geDoctors->TextMatrix(1, 1), "D1");
        EXPECT_EQ(w.geDoctors->TextMatrix(1, 3), "3000.00");
        EXPECT_EQ(w.geDoctors->TextMatrix(1, 6), "DAILY VISIT");
        EXPECT_EQ(w.geDoctors->TextMatrix(7, 1), "D2");
        EXPECT_EQ(w.geDoctors->TextMatrix(7, 3), "500");
        EXPECT_EQ(w.geDoctors->TextMatrix(7, 4), "");
        // Special consideration.
        EXPECT_TRUE(checked(w, "chkProcedure(6)"));
        EXPECT_EQ(text(w, "txtProcedures(6)"), "01-03-2024");
        EXPECT_TRUE(checked(w, "chkNewbornCP(0)"));
        EXPECT_FALSE(checked(w, "chkNewbornCP(1)"));
        EXPECT_TRUE(checked(w, "chkNewbornCP(2)"));
        EXPECT_TRUE(checked(w, "chkNHSTRightEarR"));
        EXPECT_EQ(w.dpABPackage[0]->date(), QDate(2024, 1, 2));
        EXPECT_EQ(w.dpABPackage[1]->date(), QDate(1900, 1, 1));
        // Consent.
        EXPECT_TRUE(checked(w, "optRepresentativeRel(4)"));
        EXPECT_EQ(text(w, "txtRelationshipDescription"), "Cousin");
        EXPECT_TRUE(checked(w, "optResonForSigning(0)"));
        EXPECT_TRUE(checked(w, "OptConsentSB(1)"));
        EXPECT_TRUE(w.txtConsentARName->isEnabled());
        EXPECT_EQ(text(w, "txtConsentARName"), "PEDRO PENDUKO");
        EXPECT_EQ(w.dtpConsentDateSigned->date(), QDate(2024, 1, 5));
        EXPECT_TRUE(w.blnLoaded);
        EXPECT_EQ(w.stMed->currentIndex(), 0);
        EXPECT_EQ(w.stMed->tabText(5), "&6. Consent to APRs");
        EXPECT_EQ(w.GetRelationship(), "S");
        EXPECT_EQ(w.GetCase(), "I");
        EXPECT_EQ(w.GetSex(), "F");
        EXPECT_FALSE(w.GetPTB());
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
}

TEST_F(EntryACRTest, NewInPatientClaimComesFromTheAdmission) {
    open("1002", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(text(w, "txtPatInfo(0)"), "1002");
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "SANTOS");
        EXPECT_TRUE(checked(w, "optPatFemale"));
        EXPECT_TRUE(checked(w, "optCondition(1)"));  // registration condition "4"
        EXPECT_TRUE(checked(w, "optCase(0)"));       // never computed: case A
        EXPECT_EQ(text(w, "txtDays"), "3");
        EXPECT_EQ(text(w, "txtMemNumber"), "1905012345");
        EXPECT_EQ(text(w, "txtMember(0)"), "DELA CRUZ");
        // P, S, P2, A: rows 1, 2, 5, 4.
        EXPECT_EQ(w.geDoctors->TextMatrix(1, 1), "D1");
        EXPECT_EQ(w.geDoctors->TextMatrix(2, 1), "D2");
        EXPECT_EQ(w.geDoctors->TextMatrix(5, 1), "D3");
        EXPECT_EQ(w.geDoctors->TextMatrix(4, 1), "D4");
        EXPECT_EQ(w.geDoctors->TextMatrix(1, 6), "DAILY VISIT 01/02/2024-01/05/2024");
        EXPECT_EQ(w.geDoctors->TextMatrix(5, 6), "01/02/2024-01/05/2024");
        EXPECT_EQ(w.geDoctors->TextMatrix(2, 6), "");
        EXPECT_TRUE(checked(w, "optReferred(1)"));
        EXPECT_TRUE(checked(w, "optDisposition(0)"));
        EXPECT_TRUE(checked(w, "optRepresentativeRel(5)"));
        EXPECT_FALSE(w.txtConsentARName->isEnabled());
        EXPECT_EQ(w.dtpConsentDateSigned->date(), QDate::currentDate());
    });
}

TEST_F(EntryACRTest, OutPatientVisitLocksRoomAndBoardAndCondition) {
    open("2001B", [&](entry::frmEntryACR& w) {
        EXPECT_TRUE(w.geCharges->RowLocked(1));
        EXPECT_FALSE(w.fraCondition->isEnabled());
        EXPECT_TRUE(checked(w, "optCondition(0)"));
        EXPECT_EQ(w.dtpDcr->date(), QDate(2024, 2, 1));
    });
}

TEST_F(EntryACRTest, ClosingAsksFirst) {
    open("1001", [&](entry::frmEntryACR& w) {
        messages.answer(ui::vbNo);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Are you sure to close this form?");
        EXPECT_EQ(messages.last().title, "Davrelon");
        EXPECT_TRUE(w.isVisible());
        messages.answer(ui::vbYes);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
}

TEST_F(EntryACRTest, DiagnosisKeysCheckTheRowAbove) {
    open("1001", [&](entry::frmEntryACR& w) {
        w.geDx->setRow(4);
        w.geDx->setCol(1);
        int key = 'A';
        emit w.geDx->KeyPress(key);
        EXPECT_EQ(messages.last().text, "Please complete the list above to proceed.");
        EXPECT_EQ(w.geDx->Row(), 3);
        // Marking "Left" on a complete procedure row keeps one mark and ends on "None".
        w.geDx->setRow(1);
        w.geDx->setCol(6);
        emit w.geDx->KeyPress(key);
        EXPECT_EQ(w.geDx->TextMatrix(1, 6), "X");
        EXPECT_EQ(w.geDx->TextMatrix(1, 9), "");
        EXPECT_EQ(w.geDx->Col(), 9);
    });
}

TEST_F(EntryACRTest, DoctorsFeeRuleOnEnter) {
    open("1001", [&](entry::frmEntryACR& w) {
        w.optCase[0]->setChecked(true);
        w.txtDays->setText("3");
        w.geDoctors->setTextMatrix(5, 3, "10000");
        w.geDoctors->setRow(5);
        w.geDoctors->setCol(3);
        int enter = 13;
        emit w.geDoctors->KeyPress(enter);
        EXPECT_EQ(w.geDoctors->TextMatrix(5, 4), "1500.00");
        w.geDoctors->setCol(4);
        emit w.geDoctors->KeyPress(enter);
        EXPECT_EQ(w.geDoctors->TextMatrix(5, 5), "8500.00");
    });
}

TEST_F(EntryACRTest, AFailedOpeningSaysWhyAndDoesNotOpen) {
    db().execute("DROP TABLE Davrelon.tbMedConfinementInfo");
    ui::Windows::open(QStringLiteral("frmEntryACR"), {{"IdNum", "1001"}});
    EXPECT_TRUE(messages.last().text.startsWith("ERROR : ")) << messages.last().text.toStdString();
    EXPECT_TRUE(dialogs.executed().isEmpty());
}

TEST_F(EntryACRTest, SaveStoresTheClaimAndAFreshWindowShowsIt) {
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(text(w, "txtMedCode"), "GS-M");
        w.txtPatInfo[2]->setText("DE LA CRUZ-Ñ");
        w.txtPatInfo[10]->setText("01-0203-0406");
        w.geDx->setTextMatrix(3, 1, "ANEMIA");
        w.geDx->setTextMatrix(3, 2, "D64.9");
        w.geDx->setTextMatrix(7, 1, "DX SEVEN");
        w.geDx->setTextMatrix(7, 2, "Z00");
        w.geCharges->setTextMatrix(2, 1, "1,234.50");
        w.geDoctors->setTextMatrix(9, 1, "D3");
        w.geDoctors->setTextMatrix(9, 3, "1500.50");
        w.optDocPaidBy[1]->setChecked(true);
        w.txtTotalLab->setText("200");
        w.optTBDots[0]->setChecked(true);
        w.txtNTPCardNo->setEnabled(true);
        w.txtNTPCardNo->setText("NTP-1");
        w.chkNHST[3]->setChecked(true);
        w.optThumbMark[1]->setChecked(true);
        w.txtFooter->setText("  New footer  ");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(w.blnSaved);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(
        db().scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "DE LA CRUZ-Ñ");
    EXPECT_EQ(
        db().scalar("SELECT Own_PHICMemberNumber FROM Patient_Data.tbMaster WHERE HospNum = 'H1'")
            .toString(),
        "0102030406");
    EXPECT_EQ(
        db().scalar("SELECT Used_PHICMemberNumber FROM Patient_Data.tbPatient WHERE IDNum = '1001'")
            .toString(),
        "1905012345");
    EXPECT_EQ(db().scalar("SELECT Diagnosis FROM Davrelon.tbMedDiagnosis WHERE IDNum = '1001' AND "
                          "DiagID = '7'")
                  .toString(),
              "DX SEVEN");
    EXPECT_EQ(
        db().scalar("SELECT DocPaidBy FROM Davrelon.tbMedActual WHERE IDNum = '1001'").toString(),
        "MHC");
    EXPECT_EQ(
        db().scalar(
                "SELECT DocCode FROM Davrelon.tbMedDoctors WHERE IDNum = '1001' AND DocType = 'P3'")
            .toString(),
        "D3");
    EXPECT_EQ(
        db().scalar("SELECT NewbornHearingScreeningTestLeftEar FROM Davrelon.tbMedConfinementInfo")
            .toString(),
        "P");
    EXPECT_EQ(db().scalar("SELECT FooterRemarks FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                  .toString(),
              "New footer");
    EXPECT_GE(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE IDNum = '1001'").toInt(),
              2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Patient_Data.tbAdmPatientInfoUpdate").toInt(), 2);
    resetComponents();
    open("1001", [&](entry::frmEntryACR& w) {
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "DE LA CRUZ-Ñ");
        EXPECT_EQ(text(w, "txtPatInfo(9)"), "O'HARA");
        EXPECT_EQ(text(w, "txtPatInfo(3)"), "12 Osmeña St. & <Co>");
        EXPECT_EQ(text(w, "txtPatInfo(10)"), "0102030406");
        EXPECT_EQ(w.geDx->TextMatrix(1, 1), "APPENDICITIS");
        EXPECT_EQ(w.geDx->TextMatrix(1, 9), "X");
        EXPECT_EQ(w.geDx->TextMatrix(3, 1), "ANEMIA");
        EXPECT_EQ(w.geDx->TextMatrix(7, 2), "Z00");
        EXPECT_EQ(w.geCharges->TextMatrix(2, 1), "1234.50");
        EXPECT_EQ(w.geDoctors->TextMatrix(1, 3), "3000.00");
        EXPECT_EQ(w.geDoctors->TextMatrix(7, 1), "D2");
        EXPECT_TRUE(checked(w, "optDocPaidBy(1)"));
        EXPECT_EQ(text(w, "txtTotalLab"), "200");
        EXPECT_TRUE(checked(w, "optTBDots(0)"));
        EXPECT_EQ(text(w, "txtNTPCardNo"), "NTP-1");
        EXPECT_TRUE(checked(w, "optThumbMark(1)"));
        EXPECT_TRUE(checked(w, "optCase(1)"));
        EXPECT_TRUE(checked(w, "optRel(1)"));
        EXPECT_EQ(text(w, "txtFooter"), "New footer");
    });
}

TEST_F(EntryACRTest, SaveRefusesWithTheFirstMissingEntry) {
    open("1001", [&](entry::frmEntryACR& w) {
        w.txtMemNumber->setText("   ");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Philhealth Number is required.");
        EXPECT_TRUE(w.lblMemNum->styleSheet().contains("#ff0000"));
        w.txtMemNumber->setText("1905012345");
        w.geDx->setTextMatrix(1, 1, "");
        w.geDx->setTextMatrix(1, 9, "");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text,
                  "Final Diagnosis can't be blank and please indicate the complete "
                  "details as per CF2 Guidelines.");
        w.geDx->setTextMatrix(1, 1, "APPENDICITIS");
        w.txtDays->setText("  ");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Unable to save. Please check (Confinement Days)!");
        EXPECT_EQ(messages.last().title, "MESSAGE");
        EXPECT_FALSE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());
    });
    db().execute("DELETE FROM Davrelon.tbMedClaimProcessor");
    open("1001", [&](entry::frmEntryACR& w) {
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Checker field is required.");
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), 0);
}

TEST_F(EntryACRTest, AFailureInTheLastStatementLeavesTheDatabaseAsBefore) {
    db().execute("DROP TABLE Patient_Data.tbAdmPatientInfoUpdate");
    open("1001", [&](entry::frmEntryACR& w) {
        w.txtPatInfo[2]->setText("CHANGED");
        w.txtFooter->setText("changed footer");
        w.geDx->setTextMatrix(2, 1, "CHANGED DX");
        w.txtReferringHCI->setText("Other HCI");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(messages.last().text.startsWith("Unable to save. Please check "))
            << messages.last().text.toStdString();
        EXPECT_FALSE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(text(w, "txtPatInfo(2)"), "CHANGED");
    });
    EXPECT_EQ(
        db().scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "DELA CRUZ");
    EXPECT_EQ(db().scalar("SELECT FooterRemarks FROM Davrelon.tbMedPatient WHERE IDNum = '1001'")
                  .toString(),
              "Footer Ñ");
    EXPECT_EQ(
        db().scalar("SELECT Diagnosis FROM Davrelon.tbMedDiagnosis WHERE DiagID = '2'").toString(),
        "HYPERTENSION");
    EXPECT_EQ(db().scalar("SELECT NameOfReferralHCI FROM Davrelon.tbMedConfinementInfo").toString(),
              "Cebu Doctors'");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs").toInt(), 0);
}

TEST_F(EntryACRTest, PrintSavesThenHandsTheFormOver) {
    struct Call {
        QString idNum;
        int format;
        bool hideDoctor;
    };
    QList<Call> calls;
    bool committedBeforeHandOver = false;
    const claims::Form2Printer previous =
        claims::setForm2Printer([&](const QString& id, int format, bool hide) {
            calls.append({id, format, hide});
            if (calls.size() == 1)
                committedBeforeHandOver = db().scalar(
                                                  "SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE "
                                                  "Remarks LIKE '%Generate Report'")
                                              .toInt() == 1;
        });
    open("1001", [&](entry::frmEntryACR& w) {
        w.txtICDFirst->setText("K35.8");
        w.txtPatInfo[2]->setText("PRINTED");
        QTest::mouseClick(w.cmdPrintClaim, Qt::LeftButton);
        EXPECT_TRUE(w.frmRevised->isVisible());
        w.optRevise[0]->setChecked(true);
        QTest::mouseClick(w.cmdPrint2, Qt::LeftButton);
        EXPECT_FALSE(w.frmRevised->isVisible());
        EXPECT_TRUE(w.blnSaved);
        EXPECT_TRUE(w.isVisible());  // the print leaves the window open
        w.chkMaternity->setChecked(true);
        w.optRevise[1]->setChecked(true);
        QTest::mouseClick(w.cmdPrint2, Qt::LeftButton);
    });
    claims::setForm2Printer(previous);
    ASSERT_EQ(calls.size(), 2) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(calls[0].idNum, "1001");
    EXPECT_EQ(calls[0].format, 3);
    EXPECT_TRUE(calls[0].hideDoctor);
    EXPECT_EQ(calls[1].format, 13);
    EXPECT_TRUE(committedBeforeHandOver);
    EXPECT_TRUE(claims::form2HandOver().blnMaternityPackage);
    EXPECT_FALSE(claims::form2HandOver().blnPrintedForm);
    EXPECT_EQ(QSettings().value("DAVRELON/printTrackingNumberForm2").toString(), "1");
    EXPECT_EQ(
        db().scalar("SELECT LastName FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toString(),
        "PRINTED");
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE '%Generate Report'")
            .toInt(),
        2);
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE '% Data'").toInt(),
        0);
}

TEST_F(EntryACRTest, PrintGuardsAndTheMissingPrinter) {
    open("1001", [&](entry::frmEntryACR& w) {
        QTest::mouseClick(w.cmdPrintClaim, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "You can't print CF2(Claim Form 2) without ICD/RVS.");
        EXPECT_FALSE(w.frmRevised->isVisible());
        w.txtICDFirst->setText("K35.8");
        QTest::mouseClick(w.cmdPrintClaim, Qt::LeftButton);
        QTest::mouseClick(w.cmdPrint2, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Claim Form 2 printing is not available yet.");
    });
}

// With DAVRELON_SCREENSHOTS naming a folder, writes a picture of each tab there (run under a
// real display server to look at the window).
TEST_F(EntryACRTest, PicturesOfTheTabs) {
    const QString folder = qEnvironmentVariable("DAVRELON_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DAVRELON_SCREENSHOTS is not set";
    open("1001", [&](entry::frmEntryACR& w) {
        w.resize(1500, 980);
        for (int tab = 0; tab < w.stMed->count(); ++tab) {
            w.stMed->setCurrentIndex(tab);
            QApplication::processEvents();
            EXPECT_TRUE(
                w.grab().save(QStringLiteral("%1/frmEntryACR-tab%2.png").arg(folder).arg(tab + 1)));
        }
    });
}

}  // namespace
