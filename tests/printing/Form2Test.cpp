// Claim Form 2: the template choice, the positions the fill writes, the print (pages, the
// Form II printing dialog, the companion reports) and the reprint guard of its viewer.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "EngineSupport.h"
#include "Form2Fixture.h"
#include "Scripted.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/modEncryption.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/Form2Driver.h"
#include "printing/engine/Output.h"
#include "printing/engine/Report.h"
#include "printing/frmForm2.h"
#include "printing/frmView.h"
#include "printing/frmViewForm2.h"
#include "rights/frmPassword.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/MainSelection.h"

using printing::form2::Era;
using testing_support::child;

namespace {

TEST(Form2Template, FormatCodeEraAndServerDateChooseTheTemplate) {
    const struct {
        int format;
        Era era;
        bool newServer;
        const char* file;
    } cases[] = {
        {1, Era::CaseRate, true, "NewClaim.rpt"},
        {2, Era::OldForms, false, "NewClaim_Old.rpt"},
        {3, Era::CaseRate, true, "NewClaimForm2ACR.rpt"},
        {3, Era::Form2, true, "NewClaimForm2.rpt"},
        {3, Era::OldForms, true, "NewClaimWithICD.rpt"},
        {3, Era::CaseRate, false, "NewClaimWithICD.rpt"},
        {4, Era::CaseRate, true, "NewClaimForm2_Preprinted.rpt"},
        {4, Era::CaseRate, false, "NewClaimWithICD_PrePrinted.rpt"},
        {4, Era::OldForms, true, "NewClaimWithICD_PrePrinted.rpt"},
        {5, Era::CaseRate, true, "NewClaimForm2ACR.rpt"},
        {5, Era::OldForms, true, "NewClaimMaternity.rpt"},
        {6, Era::Form2, true, "NewClaimForm2_Preprinted.rpt"},
        {6, Era::Form2, false, "NewClaimMaternity_Preprinted.rpt"},
        {7, Era::Form2, true, "NewClaimTBDots.rpt"},
        {8, Era::Form2, true, "NewClaimTBDotsPreprinted.rpt"},
        {9, Era::Form2, true, "NewClaimForm2_Preprinted_2.rpt"},
        {10, Era::Form2, true, "NewClaimForm2_2.rpt"},
        {11, Era::Form2, true, "NewClaimForm2_Preprinted_3.rpt"},
        {12, Era::Form2, true, "NewClaimForm2_3.rpt"},
        {13, Era::OldForms, false, "NewClaimForm2ACR_2018Rev.rpt"},
        {0, Era::CaseRate, true, ""},
        {14, Era::CaseRate, true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printing::form2Template(c.format, c.era, c.newServer), c.file) << c.format;
    }
    // The part dialog passes a preprinted flag instead of a format number: true gives the file of
    // format 4 and false the file of format 3 for the same era.
    EXPECT_EQ(printing::form2PartTemplate(true, Era::Form2, true), "NewClaimForm2_Preprinted.rpt");
    EXPECT_EQ(printing::form2PartTemplate(false, Era::OldForms, true), "NewClaimWithICD.rpt");
}

// Runs prints without a user: message boxes and dialogs are answered from queues, and print output
// goes to PDF files in a temporary folder. Tests either fill a report and read its numbered
// parameters, or start a whole print and look at what the viewers showed.
class Form2Test : public ::testing::Test {
  protected:
    // The globals are reset before the claims and settings are put in place. Accepting the printer
    // setup is the default here; a test that needs a cancelled print changes it.
    void SetUp() override {
        state::resetGlobals();
        printing_test::fillForm2Claims(db());
        printing_test::useForm2Settings(db());
        printing_test::printToPdfFiles(dir_.path(), printed_);
        dialogs_.setPrinterSetupResult(true);
    }
    // The printer factory goes first, because the PDF printing was set up with this test's dir_
    // and printed_, which are about to be destroyed.
    void TearDown() override {
        engine::Printing::setPrinterFactory({});
        ui::Instances::unloadAll();
        state::resetGlobals();
    }

    data::Db& db() { return tdb_.db(); }

    // Opens the template and fills page `page` of the claim as the print with these options
    // does; the claim's form stays in form_.
    std::shared_ptr<engine::Report> fillWith(const claims::Form2Options& options, int page = 1,
                                             const char* file = "NewClaimForm2ACR.rpt") {
        // The claim is loaded again on each call, so SQL updates and setting changes made between
        // two fills show in the next report.
        form_ = printing_test::loadForm2(options);
        auto report = printing::form2::openForm(QString::fromLatin1(file));
        printing::form2::fillClaimPage(*report, form_, page);
        return report;
    }
    std::shared_ptr<engine::Report> fill(const QString& id, int format = 3, int page = 1,
                                         const char* file = "NewClaimForm2ACR.rpt") {
        return fillWith(printing_test::form2Options(id, format), page, file);
    }
    // Prints the claim in a format as an entry window without choices does.
    static void print(const QString& id, int format) {
        printing::PrintClaimForm2(printing_test::form2Options(id, format));
    }

    static QVariant at(engine::Report& r, int position) {
        return r.ParameterFields().Item(position).CurrentValue();
    }
    // Tells a position that was never written from one written as empty text, which at() would
    // show alike.
    static bool written(engine::Report& r, int position) {
        return r.ParameterFields().Item(position).HasCurrentValue();
    }

    // What the Claim Form 2 viewer showed, page by page.
    struct Page {
        QString idNum;
        QString index;
        QString file;
        // Stays empty when the template has fewer than 196 parameters.
        QMap<int, QVariant> values;
    };
    // Expects the Claim Form 2 viewer; `inside` runs while it is open.
    void expectPage(QList<Page>& pages,
                    const std::function<void(printing::frmViewForm2&)>& inside = {}) {
        // The handler runs later, when the print opens the viewer. It therefore copies `inside`
        // but keeps a reference to `pages`, so the caller's list must live until the print is
        // over.
        dialogs_.expect("frmViewForm2", [&pages, inside](QDialog& d) {
            auto& v = static_cast<printing::frmViewForm2&>(d);
            Page p{v.IdNum(), v.Index(), v.report() ? v.report()->fileName() : QString(), {}};
            // Position 196 is the highest one read below, so shorter templates such as the blank
            // forms are skipped instead of being read past their end.
            if (v.report() != nullptr && v.report()->ParameterFields().Count() >= 196) {
                for (int n : {21, 28, 85, 94, 108, 109, 196, 53, 60, 67}) {
                    p.values.insert(n, at(*v.report(), n));
                }
            }
            // Recorded before `inside` runs, so the page shows the state in which the viewer
            // opened, not what a click changed.
            pages.append(p);
            if (inside) {
                inside(v);
            }
            return QDialog::Rejected;
        });
    }

    // Counts the log rows of all claims, so tests compare the number before and after a print.
    int logRows() {
        return db()
            .scalar(
                "SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE Remarks LIKE "
                "'Printed CF2 - Front%'")
            .toInt();
    }
    // The pages printed so far, as one text of page numbers run together: "12" means pages 1 and
    // 2.
    QString printedList(const QString& id) {
        return db()
            .scalar("SELECT Form2Printed FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
            .toString();
    }

    // Declared first and therefore destroyed last, after the scripted dialogs and the loaded form.
    testing_support::TestDb tdb_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    QTemporaryDir dir_;
    QStringList printed_;
    claims::ClaimForm2 form_;
};

TEST_F(Form2Test, HospitalMemberPatientAndSignatoryPositions) {
    auto r = fill("7001");
    // City and province at 15 and 16 are found through the member's zip code 4027, and the
    // membership name at 92 through type code 2.
    const std::pair<int, QString> expected[] = {
        {1, "H12345678"},
        {3, "DEMO HOSPITAL"},
        {8, "1000"},
        {9, QString::fromUtf8("O'BRIEN-PEÑA")},
        {12, "190012345678"},
        {13, "12 Mabini St. & Sons Compound"},
        {15, "Calamba"},
        {16, "Laguna"},
        {18, "DELA CRUZ"},
        {21, "45"},
        {22, "F"},
        {48, "DR. MELCHORA AQUINO"},
        {49, "03/20/2014"},
        {50, "Medical Director"},
        {86, "7001"},
        {92, "INDIVIDUALLY PAYING"},
    };
    for (const auto& [position, value] : expected) {
        EXPECT_EQ(at(*r, position).toString(), value) << position;
    }
    // Site EKWQ: an age in months is the number 0.
    db().execute("UPDATE Davrelon.tbMedPatient SET AgeText = '3 M' WHERE IDNum = '7001'");
    state::hospital().strSiteCode = "EKWQ";
    r = fill("7001");
    // Compared as a number, not as text like the positions above.
    EXPECT_EQ(at(*r, 21), QVariant(0));
    // The signatory's name is the user's when the hospital says so.
    state::hospital().strSiteCode = "DEMO";
    // The setting swaps the name only; the title at 50 still comes from the signatory row.
    state::settings().blnAllowSignatoryUserAccount = true;
    r = fill("7001");
    EXPECT_EQ(at(*r, 48).toString(), outside::components().objUserSession->EmployeeName());
    EXPECT_EQ(at(*r, 50).toString(), "Medical Director");
    // No membership type: the name of code 1.
    db().execute("UPDATE Davrelon.tbMedPatient SET MemberType = '' WHERE IDNum = '7001'");
    // The type is cleared in the member record as well as in the claim, so that neither can still
    // supply code 2.
    db().execute("UPDATE Davrelon.tbMedMember SET MemberType = ''");
    r = fill("7001");
    EXPECT_EQ(at(*r, 92).toString(), "EMPLOYED");
}

TEST_F(Form2Test, ConfinementDatesDiagnosesAndOperationLines) {
    auto r = fill("7001");
    // 03/01 to 03/05 counts as 4 days at position 28, by calendar date and not by the hours
    // between 11:30 PM and 1:00 AM.
    EXPECT_EQ(at(*r, 24).toString(), "03/01/2014");
    EXPECT_EQ(at(*r, 26).toString(), "11:30 PM");
    EXPECT_EQ(at(*r, 27).toString(), "01:00 AM");
    EXPECT_EQ(at(*r, 28).toString(), "4");
    EXPECT_EQ(at(*r, 29).toString(), "n/a");
    EXPECT_EQ(at(*r, 74).toString(), "COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK");
    // The fifth diagnosis code. Positions 87 and 89 hold the sixth row, and 197 belongs to a later
    // line that the claim's six rows do not reach.
    EXPECT_EQ(at(*r, 83).toString(), "N39.0");
    EXPECT_EQ(at(*r, 87).toString(), "ANEMIA, UNSPECIFIED");
    EXPECT_EQ(at(*r, 89).toString(), "D64.9");
    EXPECT_EQ(at(*r, 91).toInt(), 6);
    EXPECT_EQ(at(*r, 197).toString(), "");
    // The side, operation, code and date of the first diagnosis stand ten positions apart, at 154,
    // 164, 174 and 184. The next line's side at 155 is empty because its row holds NULL.
    EXPECT_EQ(at(*r, 154).toString(), "L");
    EXPECT_EQ(at(*r, 164).toString(), "THORACENTESIS");
    EXPECT_EQ(at(*r, 174).toString(), "32554");
    EXPECT_EQ(at(*r, 184).toString(), "03/02/2014");
    EXPECT_EQ(at(*r, 155).toString(), "");
    EXPECT_EQ(at(*r, 194).toString(), "J18.9");
    EXPECT_EQ(at(*r, 195).toString(), "47562");
    // Position 51 joins the diagnoses into one text with a semicolon between them.
    EXPECT_TRUE(
        at(*r, 51).toString().startsWith("COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK; ESS"));
    EXPECT_EQ(form_.diagnoses.size(), 6u);

    // Admitting diagnosis of 255 characters: the first 254; of 254: whole.
    for (const int length : {254, 255}) {
        db().execute("UPDATE Davrelon.tbMedPatient SET AdmittingDiagnosis = ? WHERE IDNum = ?",
                     {QString(length, 'A'), "7001"});
        r = fill("7001");
        EXPECT_EQ(at(*r, 23).toString().size(), 254) << length;
    }
    // 23:30 to 01:00 the next day is one day; the same day is empty; stored days win.
    const struct {
        // The third case shows that stored days replace even the empty result of a same-day stay.
        // The fourth shows that a stored 0 does not count as an entry: the dates decide again and
        // give 4.
        QDateTime adm, dcr;
        bool editDays;
        int stored;
        const char* days;
    } dayCases[] = {
        {QDateTime(QDate(2014, 3, 4), QTime(23, 30)), QDateTime(QDate(2014, 3, 5), QTime(1, 0)),
         false, 0, "1"},
        {QDateTime(QDate(2014, 3, 5), QTime(8, 0)), QDateTime(QDate(2014, 3, 5), QTime(20, 5)),
         false, 0, ""},
        {QDateTime(QDate(2014, 3, 5), QTime(8, 0)), QDateTime(QDate(2014, 3, 5), QTime(20, 5)),
         true, 5, "5"},
        {QDateTime(QDate(2014, 3, 1), QTime(8, 0)), QDateTime(QDate(2014, 3, 5), QTime(20, 5)),
         true, 0, "4"},
    };
    for (const auto& c : dayCases) {
        db().execute(
            "UPDATE Davrelon.tbMedPatient SET AdmDate = ?, DcrDate = ?, PatientDays = ? "
            "WHERE IDNum = '7001'",
            {c.adm, c.dcr, c.stored});
        // The admission record gets the same dates as the claim, so the result does not depend on
        // which of the two is read.
        db().execute(
            "UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = ? WHERE IDNum = "
            "'7001'",
            {c.adm, c.dcr});
        state::settings().blnAllowEditPatientDays = c.editDays;
        r = fill("7001");
        EXPECT_EQ(at(*r, 28).toString(), c.days) << c.days;
    }
    // Site QTB: a visit that is not an in-patient admission counts "0"; times as "hh:mm AMPM".
    state::hospital().strSiteCode = "QTB";
    // The same kind of same-day stay printed an empty day count for the in-patient above; here it
    // has to be the text "0".
    r = fill("7002B");
    EXPECT_EQ(at(*r, 28).toString(), "0");
    EXPECT_EQ(at(*r, 27).toString(), "08:05 PM");
    // Lines beyond the claim's own rows stay empty unless the print's options keep them.
    state::hospital().strSiteCode = "DEMO";
    r = fill("7001");
    EXPECT_EQ(at(*r, 197).toString(), "");
    claims::Form2Options kept = printing_test::form2Options("7001");
    kept.keptDiagnosis[8] = "KEPT DIAGNOSIS";
    kept.keptDiagnosisICD[8] = "K00";
    kept.keptDiagnosis[6] = "NOT OVER THE CLAIM'S OWN ROW";
    r = fillWith(kept);
    EXPECT_EQ(at(*r, 197).toString(), "KEPT DIAGNOSIS");
    EXPECT_EQ(at(*r, 199).toString(), "K00");
    EXPECT_EQ(at(*r, 87).toString(), "ANEMIA, UNSPECIFIED");
    // A claim not yet discharged prints its discharge date and time empty, not 01/01/1900.
    db().execute("UPDATE Davrelon.tbMedPatient SET DcrDate = NULL WHERE IDNum = '7001'");
    r = fill("7001");
    EXPECT_EQ(at(*r, 25).toString(), "");
    EXPECT_EQ(at(*r, 27).toString(), "");
    EXPECT_EQ(at(*r, 28).toString(), "");
}

TEST_F(Form2Test, ChargesAndTotals) {
    auto r = fill("7001");
    // Each amount is rounded for print, and so is the total: 99.999 shows as 100.00 and the sum
    // 1350.499 as 1,350.50. The hospital claim at 46 is 800 + 200.25.
    const std::pair<int, const char*> expected[] = {
        {30, "1,000.00"}, {31, "250.50"},   {32, "0.00"},   {33, "0.00"},
        {34, "100.00"},   {45, "1,350.50"}, {35, "800.00"}, {36, "200.25"},
        {46, "1,000.25"}, {44, "40.00"},    {47, "40.00"},
    };
    for (const auto& [position, value] : expected) {
        EXPECT_EQ(at(*r, position).toString(), value) << position;
    }
    EXPECT_DOUBLE_EQ(printing::form2::patientClaimTotal(form_), 40.0);
    // Site XWF with cash medicines from the forms implementation date: outside purchases are
    // left out of the total.
    db().execute(
        "UPDATE Davrelon.tbMedClaim SET ActualRoomBoard = 1000, ActualDrug = 500, "
        "ActualOthers = 300, ActualOR = 200, ActualOutside = 150");
    // Cash medicines need this flag on the claim besides the site code and the setting below.
    db().execute("UPDATE Davrelon.tbMedPatient SET isCashMeds = 1");
    state::Hospital& hospital = state::hospital();
    state::Settings& settings = state::settings();
    hospital.strSiteCode = "XWF";
    settings.blnAllowCashMeds = true;
    r = fill("7001");
    // 1000 + 500 + 300 + 200; the 150 of outside purchases is missing from the sum.
    EXPECT_EQ(at(*r, 45).toString(), "2,000.00");
    EXPECT_EQ(at(*r, 93), QVariant(true));
    // The direct filer has no charges row at all, and the total must still print as zero.
    r = fill("7003D");
    EXPECT_EQ(at(*r, 45).toString(), "0.00");  // no charges entered for the direct filer
    // Site YRQ, package claim: the doctors' fees and the billed doctors' charges are added;
    // the hospital claim stays the sum of its lines (not the package's whole amount, which
    // holds the professional fees too).
    hospital.strSiteCode = "YRQ";
    // Turned off so that the cash medicine rule cannot affect the package totals that follow.
    settings.blnAllowCashMeds = false;
    db().execute(
        "UPDATE Davrelon.tbMedClaim SET ActualRoomBoard = 10000, ActualDrug = 0, "
        "ActualOthers = 0, ActualOR = 0, ActualOutside = 0");
    // Replaces the five doctors with a single one, leaving one fee of 2000 to follow through the
    // total.
    db().execute("DELETE FROM Davrelon.tbMedDoctors WHERE IDNum = '7001'");
    db().execute(
        "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, ActualPF) VALUES "
        "('7001', 'P', 'D10', 2000)");
    db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Amount) VALUES "
        "('7001', 'D10', 'MD', 500)");
    // Moves the claim from package 1 to package 7, whose amounts are inserted next.
    db().execute("UPDATE Davrelon.tbMedActual SET PackageID = 7 WHERE IDNum = '7001'");
    db().execute(
        "INSERT INTO Davrelon.tbMedPackage (PackageID, Amount, PF, Status) VALUES "
        "(7, 8000, 2400, 1)");
    r = fill("7001");
    // 10000 of charges + 2000 of the doctor's fee + 500 billed under revenue code MD.
    EXPECT_EQ(at(*r, 45).toString(), "12,500.00");
    // Still 800 + 200.25 as entered; the update above left the claimed amounts alone.
    EXPECT_EQ(at(*r, 46).toString(), "1,000.25");
    // The same data at another site: the 2000 and the 500 are no longer added.
    hospital.strSiteCode = "KORVAN";
    r = fill("7001");
    EXPECT_EQ(at(*r, 45).toString(), "10,000.00");
    // A claim whose saved computation holds the insurer's shares prints them as the hospital
    // claim (outside purchases as entered), and their sum as its total.
    db().execute(
        "UPDATE Davrelon.tbMedActual SET MedRoomBoard = 5000, MedDrug = 1500.5, MedOthers = 0, "
        "MedOR = 0 WHERE IDNum = '7001'");
    // The saved computation has no column for outside purchases among those set above, so the 25
    // comes from the entered claim: 5000 + 1500.50 + 25 = 6,525.50.
    db().execute("UPDATE Davrelon.tbMedClaim SET ClaimOutside = 25 WHERE IDNum = '7001'");
    r = fill("7001");
    const std::pair<int, const char*> computed[] = {{35, "5,000.00"}, {36, "1,500.50"},
                                                    {37, "0.00"},     {38, "0.00"},
                                                    {39, "25.00"},    {46, "6,525.50"}};
    for (const auto& [position, value] : computed) {
        EXPECT_EQ(at(*r, position).toString(), value) << position;
    }
}

TEST_F(Form2Test, ProfessionalFeeLines) {
    auto r = fill("7001");
    // For the physician, 57 is the whole fee, 58 the insurer's part and 59 the patient's part,
    // 3000 = 1500 + 1500. The surgeon's line starts at 60 and the anesthesiologist's at 67.
    const std::pair<int, const char*> expected[] = {
        {53, "DR. JOSE RIZAL"}, {54, "1102-D10"},           {57, "3,000.00"},
        {58, "1,500.00"},       {59, "1,500.00"},           {60, "DR. APOLINARIO MABINI"},
        {99, "03/02/2014"},     {67, "DR. EMILIO JACINTO"}, {100, "03/02/2014"},
    };
    for (const auto& [position, value] : expected) {
        EXPECT_EQ(at(*r, position).toString(), value) << position;
    }
    // The case-rate page has no cardiologist line; the Form 2 era has.
    EXPECT_FALSE(written(*r, 101));
    // 1500 + 2500 + 1000 for physician, surgeon and anesthesiologist. The cardiologist's 600 is
    // not in the sum.
    EXPECT_DOUBLE_EQ(printing::form2::insurerFeeParts(form_, 1).total, 5000.0);
    // Line 2 has a second physician only; a line without a doctor prints "n/a".
    printing::form2::FillClaimForm2PhysicianPF(*r, form_, 2);
    printing::form2::FillClaimForm2SurgeonPF(*r, form_, 2);
    printing::form2::FillClaimForm2AnesthesiologistPF(*r, form_, 2);
    printing::form2::FillClaimForm2OtherPF(*r, form_, 2);
    EXPECT_EQ(at(*r, 53).toString(), "DR. GREGORIA DE JESUS");
    for (int p : {60, 66, 67, 73, 99, 100, 101, 107}) {
        EXPECT_EQ(at(*r, p).toString(), "n/a") << p;
    }
    // Only the second physician's 500, as no other role has a second doctor.
    EXPECT_DOUBLE_EQ(printing::form2::insurerFeeParts(form_, 2).total, 500.0);
    // A doctor line whose code is not valid counts nothing.
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET DocCode = '36M' WHERE IDNum = '7001' AND "
        "DocType = 'P'");
    r = fill("7001");
    EXPECT_EQ(at(*r, 53).toString(), "n/a");
    const printing::form2::InsurerFeeParts parts = printing::form2::insurerFeeParts(form_, 1);
    // The physician's 1500 drops out of the sum, leaving 2500 + 1000.
    EXPECT_DOUBLE_EQ(parts.physician, 0.0);
    EXPECT_DOUBLE_EQ(parts.total, 3500.0);  // the surgeon's and the anesthesiologist's
}

TEST_F(Form2Test, SiteRulesOfTheFeeLines) {
    state::Hospital& g = state::hospital();
    // Site PRUV before the forms implementation date: the patient part less HMO and FD.
    g.strSiteCode = "PRUV";
    // The patient's part starts at 1000 - 400 = 600. The 250 of HMO and 50 of FD inserted below
    // bring it down to 300.
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ActualPF = 1000, DavrelonPF = 400 WHERE "
        "IDNum = '7003D' AND DocType = 'P'");
    // Matched to the physician by item D10 and revenue code MD; the same doctor code links the FD
    // row that follows.
    db().execute(
        "INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) "
        "VALUES ('7003D', 'D10', 'MD', 250)");
    db().execute(
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, ItemID, RevenueID, Amount) VALUES "
        "('7003D', 'D10', 'FD', 50)");
    auto r = fill("7003D", 3, 1, "NewClaimWithICD.rpt");
    EXPECT_EQ(at(*r, 59).toString(), "300.00");
    EXPECT_EQ(at(*r, 120).toString(), "250.00");
    EXPECT_EQ(at(*r, 121).toString(), "50.00");
    EXPECT_EQ(at(*r, 124).toString(), "0.00");  // no anesthesiologist
    // The page mark of this site's old forms.
    EXPECT_EQ(at(*r, 108).toString(), "1");
    // Site QTB labels the physician's line; site XWF replaces a long services text.
    g.strSiteCode = "QTB";
    r = fill("7001");
    EXPECT_EQ(at(*r, 94).toString(), "Medical Fee");
    g.strSiteCode = "XWF";
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET ServicePerformed = ? WHERE IDNum = '7001' "
        "AND DocType = 'P'",
        {QString(111, 'S')});
    r = fill("7001");
    EXPECT_EQ(at(*r, 56).toString(), "SEE ATTACHED");
    // The helper must agree with what the fill wrote, since both apply the same rule to the same
    // line.
    EXPECT_TRUE(printing::form2::servicesSeeAttached(form_, 1, false));
    EXPECT_FALSE(written(*r, 94));
    g.strSiteCode = "DEMO";
    r = fill("7001");
    EXPECT_EQ(at(*r, 56).toString(), QString(111, 'S'));
    EXPECT_EQ(at(*r, 94).toString(), "1");
}

// The physician's Date/s box on the form of every era and template, as the page draws it: the
// physician's date where the hospital prints doctors' dates ("n/a" for a physician without one),
// else the form's blank. Never the tracking number's barcode text of the forms before the case
// rates (position 109), nor the page mark of site PRUV's old forms, which share the position of
// the physician's date. The surgeon's date beside the operation is blank for no date.
TEST_F(Form2Test, ThePhysiciansDateBoxHoldsItsDateOrTheFormsBlank) {
    // Among these sites only XWF prints doctors' dates, so a DEMO or PRUV row expects a blank box
    // even when a date is stored. The old forms leave the box blank at XWF as well.
    const struct {
        const char* site;
        const char* id;
        Era era;
        int format;
        bool dated;
        const char* box;
    } cases[] = {
        {"DEMO", "7002B", Era::Form2, 3, false, ""},
        {"DEMO", "7002B", Era::Form2, 3, true, ""},
        {"DEMO", "7002B", Era::Form2, 4, false, ""},
        {"DEMO", "7002B", Era::Form2, 5, false, ""},
        {"DEMO", "7002B", Era::Form2, 7, false, ""},
        {"DEMO", "7002B", Era::Form2, 8, false, ""},
        {"DEMO", "7002B", Era::Form2, 9, false, ""},
        {"DEMO", "7002B", Era::Form2, 10, false, ""},
        {"DEMO", "7002B", Era::Form2, 11, false, ""},
        {"DEMO", "7002B", Era::Form2, 12, false, ""},
        {"XWF", "7002B", Era::Form2, 3, false, "n/a"},
        {"XWF", "7002B", Era::Form2, 12, true, "07/15/2013"},
        {"DEMO", "7001", Era::CaseRate, 3, false, ""},
        {"DEMO", "7001", Era::CaseRate, 13, true, ""},
        {"XWF", "7001", Era::CaseRate, 3, false, "n/a"},
        {"XWF", "7001", Era::CaseRate, 13, true, "03/02/2014"},
        {"DEMO", "7003D", Era::OldForms, 1, false, ""},
        {"DEMO", "7003D", Era::OldForms, 2, false, ""},
        {"PRUV", "7003D", Era::OldForms, 3, false, ""},
        {"PRUV", "7003D", Era::OldForms, 4, true, ""},
        {"XWF", "7003D", Era::OldForms, 3, true, ""},
    };
    // One date per claim, in the order 7002B, 7001, 7003D; the index computed from the era in the
    // loop picks the matching one.
    const QDate performed[] = {QDate(2013, 7, 15), QDate(2014, 3, 2), QDate(2012, 2, 11)};
    for (const auto& c : cases) {
        const QString file = printing::form2Template(c.format, c.era, true);
        SCOPED_TRACE(std::string(c.site) + " " + c.id + " " + file.toStdString() +
                     (c.dated ? " dated" : " without a date"));
        state::hospital().strSiteCode = QString::fromLatin1(c.site);
        const int n = c.era == Era::Form2 ? 0 : c.era == Era::CaseRate ? 1 : 2;
        // Sets the date or clears it to NULL on each round, because the database keeps what the
        // previous case stored.
        db().execute(
            "UPDATE Davrelon.tbMedDoctors SET DatePerformed = ? WHERE IDNum = ? AND DocType = 'P'",
            {c.dated ? QVariant(performed[n]) : QVariant(), c.id});
        auto r = fill(c.id, c.format, 1, file.toLatin1().constData());
        // Reads the page as drawn, not the parameters: a value written to the right position could
        // still come out in the wrong box.
        const std::vector<printing_test::CapturedPage> pages = printing_test::capture(*r);
        ASSERT_FALSE(pages.empty());
        // Stays empty when nothing is drawn at that spot, which is how a blank box is recognised.
        QString box;
        for (const printing_test::DrawnText& t : pages.front().texts) {
            // The physician's Date/s box: 138.5 mm across and 260.4 mm down the form.
            if (std::abs(t.at.x() - 415.3) < 2 && std::abs(t.at.y() - 767.2) < 2) {
                box = t.text;
            }
            // Applied to all texts of the first page, not just the one in the box.
            EXPECT_FALSE(t.text.contains(QChar(0x0161)) || t.text.contains(QChar(0x0153)))
                << "a barcode text drawn as letters: " << t.text.toStdString();
        }
        EXPECT_EQ(box, QString::fromLatin1(c.box));
    }
    // The surgeon's date performed beside the operation, where the hospital shows it there.
    state::hospital().strSiteCode = "DEMO";
    state::settings().blnAllowShowPerformedDate = true;
    // A stored 01/01/1900 stands for no date and must print like NULL.
    const std::pair<QVariant, const char*> surgeonDates[] = {
        {QVariant(), ""}, {QDate(1900, 1, 1), ""}, {QDate(2014, 3, 2), "03/02/2014"}};
    for (const auto& [date, shown] : surgeonDates) {
        db().execute(
            "UPDATE Davrelon.tbMedDoctors SET DatePerformed = ? WHERE IDNum = '7001' AND "
            "DocType = 'S'",
            {date});
        // With this setting position 93 holds the surgeon's date; in the charges test the same
        // position held the cash medicine flag of site XWF.
        EXPECT_EQ(at(*fill("7001"), 93).toString(), shown) << date.toString().toStdString();
    }
}

TEST_F(Form2Test, ConfinementInformationOfTheCaseRateForm) {
    auto r = fill("7001");
    EXPECT_EQ(at(*r, 110).toString(), "I");
    EXPECT_EQ(at(*r, 111), QVariant(true));
    EXPECT_EQ(at(*r, 115).toString(), "N");
    EXPECT_EQ(at(*r, 116), QVariant(true));
    EXPECT_EQ(at(*r, 117), QVariant(false));
    EXPECT_EQ(at(*r, 124).toString(), "03-02-2014, 03-04-2014");
    // Dates in this block are written with dashes, unlike the slashes at positions 24 and 184.
    EXPECT_EQ(at(*r, 133).toString(), "03-01-2014");
    EXPECT_EQ(at(*r, 134).toString(), "");  // a date not recorded (the record's 01/01/1900)
    EXPECT_EQ(at(*r, 150).toString(), "");
    EXPECT_EQ(at(*r, 138).toString(), "0");
    EXPECT_EQ(at(*r, 201).toString(), "RURAL HEALTH UNIT OF CALAMBA, LAGUNA");
    db().execute("UPDATE Davrelon.tbMedConfinementInfo SET ReferralReason = ?",
                 {QString(300, 'R')});
    r = fill("7001");
    // Cut to 255 characters, one more than the admitting diagnosis at position 23 may have.
    EXPECT_EQ(at(*r, 114).toString().size(), 255);
    // An older claim gets no confinement block.
    r = fill("7002B", 3, 1, "NewClaimForm2.rpt");
    EXPECT_FALSE(written(*r, 110));
    EXPECT_TRUE(written(*r, 101));
}

TEST_F(Form2Test, ACaseRateClaimPrintsAPagePerFourDiagnoses) {
    QList<Page> pages;
    // Each page opens its own viewer and waits for it to close, so both answers are queued before
    // the print starts.
    expectPage(pages);
    expectPage(pages);
    print("7001", 3);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].file, "NewClaimForm2ACR.rpt");
    // Position 196 carries the page number, which must match the viewer's index.
    EXPECT_EQ(pages[0].values[196].toString(), "1");
    EXPECT_EQ(pages[1].values[196].toString(), "2");
    EXPECT_EQ(pages[1].index, "2");
    EXPECT_EQ(pages[0].values[85].toString(), "Y");  // stored answer, not asked
    EXPECT_EQ(messages_.count(), 0);
    // Fails if the print opened fewer viewers than were queued.
    EXPECT_FALSE(dialogs_.pending());
}

TEST_F(Form2Test, TheHospitalClaimQuestionComesWhileTheClaimHasNoAnswer) {
    // The fixture stores Y here; with NULL the print has to ask.
    db().execute("UPDATE Davrelon.tbMedActual SET isPTB = NULL WHERE IDNum = '7001'");
    QList<Page> pages;
    expectPage(pages);
    expectPage(pages);
    // The answers are used in order, No for the first page and Yes for the second, which shows
    // that the question is put once per page and each answer stays on its own page.
    messages_.answer(ui::vbNo).answer(ui::vbYes);
    print("7001", 13);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(messages_.texts(), QStringList({"Is it Hospital Claim?", "Is it Hospital Claim?"}));
    EXPECT_EQ(pages[0].values[85].toString(), "N");
    EXPECT_EQ(pages[1].values[85].toString(), "Y");
    // The answer is the print's: the claim keeps none.
    EXPECT_TRUE(
        db().scalar("SELECT isPTB FROM Davrelon.tbMedActual WHERE IDNum = '7001'").isNull());
}

TEST_F(Form2Test, AnOlderClaimWithSeveralDoctorsOfARoleGoesToTheFormIIDialog) {
    QList<Page> pages;
    // Surgeons S and S2 make two forms. The dialog's part buttons count from 0, so parts 0 and 1
    // are enabled and 2 is not.
    dialogs_.expect("frmForm2", [&](QDialog& d) {
        auto& dialog = static_cast<printing::frmForm2&>(d);
        EXPECT_EQ(dialog.FormCount(), 2);
        // Ticked from the start because format 6 prints on the printed form.
        EXPECT_TRUE(child<QCheckBox>(d, "chkPrePrinted")->isChecked());
        EXPECT_TRUE(child<QPushButton>(d, "cmdPart(0)")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(d, "cmdPart(1)")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(d, "cmdPart(2)")->isEnabled());
        // Unticks the box, so the part prints on the plain template NewClaimWithICD.rpt and not on
        // the preprinted one.
        QTest::mouseClick(child<QCheckBox>(d, "chkPrePrinted"), Qt::LeftButton);
        // Queued inside the handler because the click on the next line opens this viewer while the
        // dialog is still up.
        expectPage(pages);
        QTest::mouseClick(child<QPushButton>(d, "cmdPart(1)"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    print("7003D", 6);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].file, "NewClaimWithICD.rpt");
    // Button 1 prints form 2. It shows the second surgeon, and "n/a" for the physician because the
    // claim has only one.
    EXPECT_EQ(pages[0].index, "2");
    EXPECT_EQ(pages[0].values[94].toString(), "2");
    EXPECT_EQ(pages[0].values[60].toString(), "DR. MARCELO DEL PILAR");
    EXPECT_EQ(pages[0].values[53].toString(), "n/a");
    EXPECT_FALSE(dialogs_.pending());
}

TEST_F(Form2Test, AClaimThatCannotBePrintedSaysWhyAndShowsNothing) {
    // No template exists for this number, as the template test shows for 14.
    print("7001", 14);
    // Clears the date in the admission record only; the claim row still has one, and that is not
    // enough to print.
    db().execute("UPDATE Patient_Data.tbOutPatient SET AdmDate = NULL WHERE IDNum = '7002B'");
    print("7002B", 3);
    print("0000", 3);  // not found: nothing at all
    EXPECT_EQ(messages_.texts(),
              QStringList({"There is no Claim Form 2 of format 14.",
                           "The claim has no admission date: Claim Form 2 cannot be printed."}));
    // Covers all three prints: none of them got as far as opening a window.
    EXPECT_TRUE(dialogs_.executed().isEmpty());
    // A template that does not open is said by the reported print.
    ui::Instances::unloadAll();
    const QByteArray reports = qgetenv("DAVRELON_REPORTS_DIR");
    // The temporary folder holds no templates, so opening one is bound to fail. The old folder is
    // put back before the ASSERT, which could otherwise return early and leave later tests without
    // their templates.
    qputenv("DAVRELON_REPORTS_DIR", dir_.path().toUtf8());
    printing::PrintClaimForm2Reported(printing_test::form2Options("7001"));
    qputenv("DAVRELON_REPORTS_DIR", reports);
    // Two messages from the prints above plus this one.
    ASSERT_EQ(messages_.count(), 3);
    EXPECT_TRUE(messages_.last().text.contains("NewClaimForm2ACR.rpt"))
        << messages_.last().text.toStdString();
}

TEST_F(Form2Test, TheFollowingReportsOfAnOlderClaim) {
    state::Settings& g = state::settings();
    g.blnAllowPrintPartV = true;
    g.blnAllowPrintOutDiagnosis = true;
    g.intAllowedPrintOutDiagnosis = 0;
    // Without the second surgeon the claim has one form, so the print skips the part dialog and
    // shows its page directly.
    db().execute("DELETE FROM Davrelon.tbMedDoctors WHERE DocType = 'S2'");
    // The fixture gives 7003D no diagnoses, and the diagnosis report needs one to show.
    db().execute(
        "INSERT INTO Davrelon.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES "
        "('7003D', '1', 'ACUTE APPENDICITIS', 'K35.8')");
    QList<Page> pages;
    expectPage(pages);
    QList<std::pair<int, QString>> kinds;
    for (int i = 0; i < 2; ++i) {
        dialogs_.expect("frmView", [&](QDialog& d) {
            auto& v = static_cast<printing::frmView&>(d);
            // Report 37 is Part V, recorded with its type and totals; the other report is recorded
            // by its admission number.
            kinds.append({v.WhatReport(), v.WhatReport() == 37 ? v.DavreType() + "/" + v.TotalPF() +
                                                                     "/" + v.TotalDeduction()
                                                               : v.IdNum()});
            return QDialog::Rejected;
        });
    }
    // Yes leads to type 4, the preprinted Part V; the total handed to it is 4600, the insurer's
    // 600 for the physician plus 4000 for the surgeon.
    messages_.answer(ui::vbYes);  // "Do you want Preprinted Part 5?"
    print("7003D", 3);
    EXPECT_EQ(pages.size(), 1);
    EXPECT_EQ(kinds, (QList<std::pair<int, QString>>{{37, "4/4600/0"}, {45, "7003D"}}));
    EXPECT_EQ(messages_.texts().first(), "Do you want Preprinted Part 5?");
}

// Where the diagnosis page prints apart, after the blank form of code 5: it is shown as the
// claim's last page, with that page's admission and number (the blank form has neither).
TEST_F(Form2Test, TheSeparateDiagnosisPageIsTheClaimsLastPageAfterTheBlankForm) {
    state::Settings& g = state::settings();
    state::hospital().strSiteCode = "PRUV";
    g.blnAllowSeparatePart45 = true;
    // Part V and the diagnosis report are switched off, so the windows seen below come from the
    // separate diagnosis page and its companion part.
    g.blnAllowPrintPartV = false;
    g.blnAllowPrintOutDiagnosis = false;
    g.intAllowedPrintOutDiagnosis = 0;
    db().execute("DELETE FROM Davrelon.tbMedDoctors WHERE DocType = 'S2'");  // one form
    db().execute(
        "INSERT INTO Davrelon.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES "
        "('7003D', '1', 'ACUTE APPENDICITIS', 'K35.8')");
    QList<Page> pages;
    expectPage(pages);  // the claim's page
    expectPage(pages);  // the blank form of code 5
    expectPage(pages);  // the diagnosis page
    QStringList parts;
    // The part that follows the pages opens in the general report window and must carry the same
    // admission number.
    dialogs_.expect("frmView", [&parts](QDialog& d) {
        parts << static_cast<printing::frmView&>(d).IdNum();
        return QDialog::Rejected;
    });
    print("7003D", 3);
    // On a wrong count the failure prints the collected messages, which usually hold the reason a
    // page was not shown.
    ASSERT_EQ(pages.size(), 3) << messages_.texts().join(" / ").toStdString();
    EXPECT_EQ(pages[0].idNum, "7003D");
    EXPECT_EQ(pages[1].file.toStdString(), "ClaimNewPart4.rpt");
    EXPECT_EQ(pages[2].file.toStdString(), "NewClaimWithICD.rpt");
    // The blank form shown in between has no admission of its own, so the viewer must be given the
    // number and index again for this page.
    EXPECT_EQ(pages[2].idNum.toStdString(), pages[0].idNum.toStdString());
    EXPECT_EQ(pages[2].index.toStdString(), pages[0].index.toStdString());
    EXPECT_EQ(parts, QStringList({"7003D"}));
    EXPECT_FALSE(dialogs_.pending());
}

// The reprint guard: a page prints once, another copy needs a supervisor's pass.
TEST_F(Form2Test, TheReprintGuardMarksPrintedPagesAndAsksForAPassAfterwards) {
    state::settings().blnAllowLockedFormsPrinting = true;
    // Creates the supervisor whose pass is accepted below. The password is stored encrypted, while
    // the test types pw46 as plain text.
    db().execute(
        "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID, "
        "Right_Code1, Right_Code2, LastName) VALUES ('W46', ?, '46', 'A', 'S', 'HEAD')",
        {modEncryption::EncryptString("E", modEncryption::CipherKey(), "pw46")});
    // Shows one page in the viewer and clicks its print button. The answers are queued before the
    // click, because the click does not return until the question and the password window are
    // dealt with.
    const auto printPage = [&](const char* index, const std::function<void()>& answers) {
        QList<Page> pages;
        expectPage(pages, [&](printing::frmViewForm2& v) {
            answers();
            QTest::mouseClick(child<QToolButton>(v, "cmdViewerPrint"), Qt::LeftButton);
        });
        auto report = printing::form2::openForm("NewClaimForm2ACR.rpt");
        printing::form2::showClaimPage(report, "7001", index);
    };
    printPage("1", [] {});
    EXPECT_EQ(printedList("7001"), "1");
    EXPECT_EQ(logRows(), 1);
    // A different page of the same claim counts as a first copy: it prints without a question and
    // is added to the list.
    printPage("2", [] {});
    EXPECT_EQ(printedList("7001"), "12");
    EXPECT_EQ(printed_.size(), 2);
    // Page 1 again: No prints nothing.
    printPage("1", [&] { messages_.answer(ui::vbNo); });
    EXPECT_EQ(printed_.size(), 2);
    EXPECT_EQ(messages_.last().text,
              "You have already printed this form! \nAre you sure do you want to print another "
              "copy?");
    // Yes and a wrong pass: "Access Denied".
    printPage("1", [&] {
        messages_.answer(ui::vbYes);
        dialogs_.expect("frmPassword", [](QDialog& d) {
            auto& p = static_cast<rights::frmPassword&>(d);
            p.txtUserID()->setText("W46");
            p.txtPassword()->setText("wrong");
            QTest::keyClick(p.txtPassword(), Qt::Key_Return);
            // A wrong password leaves the window open, so Escape is needed to close it.
            QTest::keyClick(p.txtUserID(), Qt::Key_Escape);
            // Returns the result the window set for itself, so the test sees whether the password
            // was really accepted.
            return d.result();
        });
    });
    EXPECT_EQ(messages_.last().text, "Access Denied");
    EXPECT_EQ(printed_.size(), 2);
    // Yes and a good pass: printed, neither the list nor the log changes.
    printPage("1", [&] {
        messages_.answer(ui::vbYes);
        dialogs_.expect("frmPassword", [](QDialog& d) {
            auto& p = static_cast<rights::frmPassword&>(d);
            p.txtUserID()->setText("W46");
            p.txtPassword()->setText("pw46");
            // Return alone closes the window this time, since the password is right.
            QTest::keyClick(p.txtPassword(), Qt::Key_Return);
            return d.result();
        });
    });
    EXPECT_EQ(printed_.size(), 3);
    EXPECT_EQ(printedList("7001"), "12");
    EXPECT_EQ(logRows(), 2);
    // A cancelled printer dialog writes nothing.
    dialogs_.setPrinterSetupResult(false);
    // Page 3 has not been printed, so no question comes up; the cancelled printer setup is the
    // only thing that stops it.
    printPage("3", [] {});
    EXPECT_EQ(printedList("7001"), "12");
    EXPECT_EQ(logRows(), 2);
}

TEST_F(Form2Test, WithoutTheLockEveryPrintIsMarkedButAtSiteQTB) {
    // Starts with page 1 already recorded, to show that a later print adds to the list and does
    // not replace it.
    db().execute("UPDATE Davrelon.tbMedPatient SET Form2Printed = '1' WHERE IDNum = '7001'");
    const auto printPage = [&](const char* index) {
        QList<Page> pages;
        // No answers are queued, because without the lock a print asks nothing.
        expectPage(pages, [](printing::frmViewForm2& v) {
            QTest::mouseClick(child<QToolButton>(v, "cmdViewerPrint"), Qt::LeftButton);
        });
        printing::form2::showClaimPage(printing::form2::openForm("NewClaimForm2ACR.rpt"), "7001",
                                       index);
    };
    printPage("2");
    EXPECT_EQ(printedList("7001"), "12");  // the stored list is kept
    EXPECT_EQ(logRows(), 1);
    state::hospital().strSiteCode = "QTB";
    printPage("3");
    // The page was printed, as the file count below shows, but neither the list nor the log
    // records it at this site.
    EXPECT_EQ(printedList("7001"), "12");
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(printed_.size(), 2);
    // A blank form prints without a mark.
    QList<Page> pages;
    expectPage(pages, [](printing::frmViewForm2& v) {
        EXPECT_EQ(v.windowTitle(), "Blank PHIC Form 2 ( Old )");
        QTest::mouseClick(child<QToolButton>(v, "cmdViewerPrint"), Qt::LeftButton);
    });
    // Has no admission number to record against, so only the number of files goes up.
    printing::PrintBlankForm(3);
    EXPECT_EQ(printed_.size(), 3);
    EXPECT_EQ(logRows(), 1);
}

}  // namespace

namespace {

// The main window's lists as the Claim Form 2 items read them.
class PostedList : public QWidget, public ui::MainSelection {
  public:
    // Tab 4 is the list of posted claims, from which the Claim Form 2 items print.
    int tab = 4;
    QString idNum;
    // Collects the status bar texts in order, so a test can see the progress text and the empty
    // text that clears it.
    QStringList statusTexts;
    int selectedTab() const override { return tab; }
    // Returns the cell as it stands, blanks included, while selectedIdNum trims it.
    QString GetIDNUM() const override { return idNum; }
    QString cellAt(int t, ListOf, int column, Trim) const override {
        // The admission number's column of each tab, and the patient's name in column 0.
        const int idColumn = t == 0 || t == 4 ? 4 : t == 2 ? 3 : 1;
        // Reading a tab other than the one selected gives nothing, so a command that looked at the
        // wrong list would find no admission number.
        if (t != tab) {
            return QString();
        }
        return column == idColumn ? idNum : column == 0 ? QStringLiteral("PATIENT") : QString();
    }
    void LoadLists(int) override {}
    QString GetSelectedHospNum() const override { return QString(); }
    QString selectedIdNum() const override { return idNum.trimmed(); }
    void setSelectedIdNum(const QString&) override {}
    void setStatusPanelText(int, const QString& text) override { statusTexts.append(text); }
};

TEST_F(Form2Test, TheMainWindowPrintsThePostedClaimInTheItemsFormat) {
    PostedList list;
    // The trailing blank copies a padded list cell; the number must arrive at the print without
    // it.
    list.idNum = "7001 ";
    const ui::Command* standard = ui::Commands::find("frmDavrelon", "mnuSFNew");
    // Stops the test before the pointer is used, should the menu item not be registered.
    ASSERT_NE(standard, nullptr);
    QList<Page> pages;
    expectPage(pages);
    expectPage(pages);
    (*standard)(list);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].file, "NewClaimTBDotsPreprinted.rpt");  // format 8 on a new server date
    EXPECT_EQ(pages[0].idNum, "7001");
    EXPECT_EQ(list.IdNum(), "7001");  // the claim printed is the main window's claim in work
    EXPECT_EQ(list.statusTexts, QStringList({"Generating Form II...", ""}));
    // Printing from the main window also marks the claim as filed.
    EXPECT_EQ(db().scalar("SELECT isFiled FROM Davrelon.tbMedPatient WHERE IDNum = '7001'").toInt(),
              1);
    // Another tab, or a claim that is not found: nothing.
    list.tab = 3;
    (*ui::Commands::find("frmDavrelon", "mnuPPFNew"))(list);
    list.tab = 4;
    list.idNum = "0000";
    (*ui::Commands::find("frmDavrelon", "mnuPPFNew"))(list);
    EXPECT_EQ(list.statusTexts.size(), 2);
    EXPECT_FALSE(dialogs_.pending());
}

}  // namespace

namespace {

TEST_F(Form2Test, PartVOpensTheTemplateOfItsTypeWithTheLeadingNumbers) {
    // The fee total is text and only its leading number counts: "1,500.00" stops at the comma and
    // gives 1, an empty text gives 0, and "12.5" is read whole. The type must match exactly, so "
    // 5" with a blank in front opens no template.
    const struct {
        const char* type;
        const char* totalPF;
        const char* file;
        double pf;
    } cases[] = {
        {"1", "4600", "Part5.rpt", 4600},     {"2", "0", "Part5new.rpt", 0},
        {"3", "", "Part5_Blank.rpt", 0},      {"4", "1,500.00", "Part5newPreprinted.rpt", 1},
        {"5", "12.5", "Part4And5.rpt", 12.5}, {" 5", "0", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        printing::frmView& v = ui::Instances::get<printing::frmView>();
        v.setDavreType(c.type);
        v.setTotalPF(c.totalPF);
        v.setTotalDeduction("40");
        v.setIdNum("7001");
        v.setWhatReport(37);
        QString file;
        // Starts at -1 so that an expected 0 has to come from the report and cannot be the
        // untouched starting value.
        double pf = -1;
        dialogs_.expect("frmView", [&](QDialog&) {
            // Null for the type that matches no template; file then stays empty, as that case
            // expects.
            if (engine::Report* r = v.report()) {
                file = r->fileName();
                pf = r->ParameterFields().find("TOTALPF")->CurrentValue().toDouble();
                EXPECT_EQ(r->ParameterFields().find("@IDNUM")->CurrentValue().toString(), "7001");
            }
            return QDialog::Rejected;
        });
        // The messages are counted per case, so those of the previous round are dropped.
        messages_.clear();
        // The handler queued above runs during this call, and file and pf are set by the time it
        // returns.
        v.Show(true);
        EXPECT_EQ(file, c.file);
        if (*c.file != '\0') {
            EXPECT_DOUBLE_EQ(pf, c.pf);
            EXPECT_EQ(messages_.count(), 0);
        } else {
            EXPECT_EQ(messages_.count(), 1);  // the report did not open
        }
    }
}

}  // namespace

namespace {

TEST_F(Form2Test, ThePartVItemsPrintTheClaimInWorkOrTheBlankForm) {
    PostedList list;
    list.idNum = "7003D";
    QStringList seen;
    // Records type, title, admission, fee total, signatory and template in one text, so a value
    // left over from an earlier print shows as a difference.
    const auto expectPartV = [&] {
        dialogs_.expect("frmView", [&](QDialog&) {
            const printing::frmView& v = ui::Instances::get<printing::frmView>();
            seen << v.DavreType() + "|" + v.Title() + "|" + v.IdNum() + "|" + v.TotalPF() + "|" +
                        v.Signatory() + "|" + (v.report() ? v.report()->fileName() : "");
            return QDialog::Rejected;
        });
    };
    // The standard item opens type 2 with title Y and a fee total of 0, and makes 7003D the claim
    // in work.
    expectPartV();
    (*ui::Commands::find("frmDavrelon", "mnuPartVStandard"))(list);
    EXPECT_EQ(list.IdNum(), "7003D");
    list.idNum = "7001";  // another row selected: Part 4 and 5 prints the claim in work
    expectPartV();
    (*ui::Commands::find("frmDavrelon", "mnuPart4and5"))(list);
    // mnuPart4and5 sets no option nor fee total: nothing of the print before it is on it.
    EXPECT_EQ(seen, QStringList({"2|Y|7003D|0||Part5new.rpt",
                                 "5||7003D||DR. MELCHORA AQUINO|Part4And5.rpt"}));
    // A claim of the newer forms gets the blank Parts 4 and 5.
    list.idNum = "7001";
    // Claim 7001 belongs to the case-rate era, so the same menu item that printed 7003D now opens
    // the blank form in the Claim Form 2 viewer.
    QList<Page> pages;
    expectPage(pages, [](printing::frmViewForm2& v) {
        EXPECT_EQ(v.windowTitle(), "Blank PHIC Form 2 ( Old )");
    });
    (*ui::Commands::find("frmDavrelon", "mnuPartVStandard"))(list);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].file, "Part4And5.rpt");
    // Only the blank form sets a status text; the two Part V prints before it added nothing to the
    // list.
    EXPECT_EQ(list.statusTexts, QStringList({"Generating Blank Part 4 And 5...", ""}));
    EXPECT_FALSE(dialogs_.pending());
}

}  // namespace

namespace {

TEST(ACRFormat, ACopyPerPhysicianWithItsDoctorPositions) {
    using P = std::array<int, 3>;
    // A claim without physicians still prints one copy.
    EXPECT_EQ(printing::acrCopies(0), QList<P>({{1, 2, 3}}));
    EXPECT_EQ(printing::acrCopies(1), QList<P>({{1, 2, 3}}));
    EXPECT_EQ(printing::acrCopies(2), QList<P>({{1, 2, 3}, {4, 5, 6}}));
    // The positions of the three doctors do not advance evenly: 4 to 6 are followed by 9 to 11 and
    // then 13 to 15. From the fourth copy on the last group repeats.
    EXPECT_EQ(
        printing::acrCopies(6),
        QList<P>({{1, 2, 3}, {4, 5, 6}, {9, 10, 11}, {13, 14, 15}, {13, 14, 15}, {13, 14, 15}}));
}

TEST_F(Form2Test, TheACRFormatPrintsAComputedClaimWithItsTotals) {
    PostedList list;
    // This item reads tab 3, where the Claim Form 2 items above did nothing.
    list.tab = 3;
    list.idNum = "7001";
    // Not computed yet (no billed line): nothing is shown.
    (*ui::Commands::find("frmDavrelon", "mnuACRFormat_2018Rev"))(list);
    EXPECT_TRUE(dialogs_.executed().isEmpty());
    // One billed line is enough for the claim to count as computed.
    db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Amount) VALUES "
        "('7001', 'RA01', 'RA', 1500)");
    // Half a unit of drugs checks that the total keeps its cents: 1200 + 0.5 prints as 1,200.50.
    db().execute(
        "UPDATE Davrelon.tbMedActual SET MedRoomBoard = 1200, MedDrug = 0.5 WHERE "
        "IDNum = '7001'");
    QStringList seen;
    // Queued only after the first run, which had to open no window at all.
    dialogs_.expect("frmView", [&](QDialog& d) {
        const auto& v = static_cast<printing::frmView&>(d);
        seen << QStringList{v.windowTitle(),
                            v.report() ? v.report()->fileName() : "",
                            v.TotalDeduction(),
                            v.TotalPF(),
                            v.HospNum(),
                            v.RoomID(),
                            v.DocCount() + v.SurCount() + v.Anecount(),
                            v.UserID()}
                    .join('|');
        return QDialog::Rejected;
    });
    (*ui::Commands::find("frmDavrelon", "mnuACRFormat_2018Rev"))(list);
    EXPECT_EQ(messages_.texts(), QStringList());
    // The 6,100.00 is the insurer's part of all five doctors, 1500 + 500 + 2500 + 1000 + 600. The
    // joined 123 is the first group of positions from acrCopies, and the empty field before it is
    // the room.
    EXPECT_EQ(
        seen.join('\n').toStdString(),
        "Form 3 and 4 - ACR Format|Part3And4ACR_2018Rev.rpt|1,200.50|6,100.00|H-7001||123|EMP1");
    // The status text is cleared once the print is over.
    EXPECT_EQ(list.statusTexts.last(), "");
    EXPECT_FALSE(dialogs_.pending());
}

}  // namespace
