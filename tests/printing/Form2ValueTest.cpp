// Claim Form 2 from one value: the claim's form is read once, and its pages fill from the value
// alone (no statement runs while a page fills, whatever the era, format and site); the figures
// the print takes from the pages (the fee total of Part V, "SEE ATTACHED", the diagnosis lines)
// are functions of the value.

#include <gtest/gtest.h>

#include "EngineSupport.h"
#include "Form2Fixture.h"
#include "Scripted.h"
#include "data/Db.h"
#include "data/StatementHook.h"
#include "printing/Form2Driver.h"
#include "printing/engine/Report.h"
#include "state/Hospital.h"
#include "state/Settings.h"

namespace {

using claims::ClaimForm2;
using claims::Form2Doctor;

// Tests that load a claim from the database run on this fixture. The fee and line tests further
// down build their form by hand and are plain TESTs, so they run without it.
class Form2Value : public printing_test::Form2ClaimsTest {
  protected:
    // The hook a test installs holds a reference to a list local to that test. If the test leaves
    // early through an exception, the hook is still in place here, so it is cleared before the
    // base teardown: a statement run there would otherwise write to a list that is gone.
    void TearDown() override {
        data::setStatementHook({});
        Form2ClaimsTest::TearDown();
    }

    testing_support::ScriptedMessages messages_;
};

TEST_F(Form2Value, APageFillsFromTheLoadedFormAlone) {
    // Each claim appears with two format codes against one template, so the format's part in the
    // fill shows with the template held fixed. Six rows over seven sites make 42 fills.
    const struct {
        const char* id;
        int format;
        const char* file;
    } claims[] = {{"7001", 3, "NewClaimForm2ACR.rpt"}, {"7001", 13, "NewClaimForm2ACR.rpt"},
                  {"7002B", 5, "NewClaimForm2.rpt"},   {"7002B", 10, "NewClaimForm2.rpt"},
                  {"7003D", 3, "NewClaimWithICD.rpt"}, {"7003D", 1, "NewClaimWithICD.rpt"}};
    // Sites whose forms read more: the older forms' own layout and the patient's shares of the
    // fees, package amounts, the dialysis and blood details, long services, doctors' dates.
    const char* const sites[] = {"DEMO", "PRUV", "ZOPH", "XWF", "QTB", "YRQ", "EKWQ"};
    state::settings().blnAllowCashMeds = true;
    state::settings().blnAllowEditPatientDays = true;
    state::settings().blnAllowPrintPartV = true;
    for (const char* site : sites) {
        // The site code is set before the form is loaded, because both the load and the fill below
        // run under it.
        state::hospital().strSiteCode = QString::fromLatin1(site);
        for (const auto& c : claims) {
            SCOPED_TRACE(std::string(site) + " " + c.id + " " + std::to_string(c.format));
            const ClaimForm2 form =
                printing_test::loadForm2(printing_test::form2Options(c.id, c.format));
            auto report = printing::form2::openForm(QString::fromLatin1(c.file));
            QStringList statements;
            data::setStatementHook([&statements](const QString& what) { statements << what; });
            printing::form2::fillClaimPage(*report, form, 1);
            for (int line = 1; line <= 2; ++line) {
                printing::form2::fillFeeLines(*report, form, line);
                printing::form2::FillClaimForm2OtherPF(*report, form, line);
            }
            // Taken out before the list goes out of scope and before the next round loads its
            // form, which does need the database.
            data::setStatementHook({});
            // Comparing whole lists rather than a count makes a failure print the statements that
            // ran.
            EXPECT_EQ(statements, QStringList());
            // A filled first parameter shows that the page did get its values; without this check
            // a fill that did nothing would also leave the statement list empty.
            EXPECT_EQ(report->ParameterFields().Item(1).CurrentValue().toString(), "H12345678");
            // Of the formats in the table, 3, 5 and 13 give parameter 86 a value while 1 and 10
            // leave it without one, at all seven sites.
            EXPECT_EQ(report->ParameterFields().Item(86).HasCurrentValue(),
                      c.format == 3 || c.format == 5 || c.format == 13);
        }
    }
}

TEST_F(Form2Value, TheFormIsTheClaimOfItsOptions) {
    claims::Form2Options options = printing_test::form2Options("7001", 13);
    options.hideDoctor = true;
    options.payTo = "Pay to the Chief";
    const ClaimForm2 form = printing_test::loadForm2(options);
    // The options given to the load travel inside the value, so a later fill needs no second
    // source for the format, the hidden doctor or the payee.
    EXPECT_EQ(form.options.format, 13);
    EXPECT_TRUE(form.options.hideDoctor);
    EXPECT_EQ(form.options.payTo, "Pay to the Chief");
    EXPECT_EQ(form.idNum, "7001");
    EXPECT_EQ(form.layout, claims::Form2Layout::CaseRate);
    EXPECT_EQ(form.admission, QDate(2014, 3, 1));
    EXPECT_EQ(form.pages, 2);  // six diagnoses
    EXPECT_EQ(form.hospitalClaim, "Y");
    EXPECT_EQ(form.physicians.size(), 2u);
    EXPECT_EQ(form.surgeons.size(), 1u);
    EXPECT_EQ(form.anesthesiologists.size(), 1u);
    // Two physicians stand against one surgeon and one anesthesiologist, and the claim takes two
    // forms.
    EXPECT_EQ(form.formCount(), 2);
    EXPECT_EQ(form.diagnoses.size(), 6u);
    EXPECT_EQ(form.diagnoses[0].relatedOperation, "THORACENTESIS");
    // The operation's date is kept as month/day/year text, unlike the admission, which is a date.
    // The second diagnosis has no operation and carries an empty text.
    EXPECT_EQ(form.diagnoses[0].dateOfOperation, "03/02/2014");
    EXPECT_EQ(form.diagnoses[1].relatedOperation, "");
    EXPECT_EQ(form.firstCaseRate, "J18.9");
    EXPECT_EQ(form.membershipName, "INDIVIDUALLY PAYING");
    EXPECT_FALSE(form.confinement->referredBy.isEmpty());
    // Each role row carries its own insurer's part; the site prints no HMO or FD part here.
    EXPECT_EQ(form.surgeons[0].davrelonPF, ui::Money(2500.0));
    EXPECT_TRUE(form.feeShares.isEmpty());
    // The Form 2 era's cardiologists and tracking number; an admission without a claim: none.
    const ClaimForm2 visit = printing_test::loadForm2(printing_test::form2Options("7002B"));
    EXPECT_EQ(visit.layout, claims::Form2Layout::Form2);
    EXPECT_EQ(visit.trackingNumber, "TRK-555");
    EXPECT_EQ(visit.pages, 1);
    EXPECT_TRUE(visit.cardiologists.empty());
    EXPECT_EQ(visit.hospitalClaim, "N");
    // An unknown claim gives an empty optional, not a form with empty fields. The call goes to
    // loadForm itself because the helper used above hands back a form directly.
    EXPECT_FALSE(printing::form2::loadForm(printing_test::form2Options("0000")).has_value());
}

// A claim's form of doctors only: each role's doctors by code, and their insurer's parts.
ClaimForm2 doctorsForm(const std::vector<const char*>& physicians,
                       const std::vector<const char*>& surgeons,
                       const std::vector<const char*>& anesthesiologists) {
    ClaimForm2 form;
    // Parts start at 100, 1000 and 10000 by role and rise by 1 per doctor, so a sum shows who went
    // into it: 11100 is the first doctor of each role, 101 is the second physician alone.
    const auto list = [&form](const std::vector<const char*>& codes, double part) {
        std::vector<Form2Doctor> doctors;
        for (const char* code : codes) {
            Form2Doctor d;
            d.code = QString::fromLatin1(code);
            d.davrelonPF = ui::Money(part);
            doctors.push_back(d);
            // The part is the lambda's own copy, so raising it here does not reach the next list,
            // which starts from its own base.
            part += 1;
        }
        return doctors;
    };
    form.physicians = list(physicians, 100);
    form.surgeons = list(surgeons, 1000);
    form.anesthesiologists = list(anesthesiologists, 10000);
    return form;
}

TEST(Form2FeeParts, ALineCountsTheInsurersPartsOfItsValidDoctors) {
    const struct {
        const char* name;
        ClaimForm2 form;
        int line;
        double physician, surgeon, anesthesiologist, total;
    } cases[] = {
        {"every role", doctorsForm({"P1"}, {"S1"}, {"A1"}), 1, 100, 1000, 10000, 11100},
        {"line 2 of the physicians only", doctorsForm({"P1", "P2"}, {"S1"}, {"A1"}), 2, 101, 0, 0,
         101},
        {"an invalid physician", doctorsForm({"36M"}, {"S1"}, {"A1"}), 1, 0, 1000, 10000, 11000},
        {"an invalid surgeon", doctorsForm({"P1"}, {"37M"}, {}), 1, 100, 0, 0, 100},
        {"no physician", doctorsForm({}, {"S1"}, {}), 1, 0, 1000, 0, 1000},
        {"an empty code", doctorsForm({""}, {}, {"A1"}), 1, 0, 0, 10000, 10000},
        {"nobody", doctorsForm({}, {}, {}), 1, 0, 0, 0, 0},
        {"beyond every list", doctorsForm({"P1"}, {"S1"}, {"A1"}), 2, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const printing::form2::InsurerFeeParts parts =
            printing::form2::insurerFeeParts(c.form, c.line);
        EXPECT_DOUBLE_EQ(parts.physician, c.physician) << c.name;
        EXPECT_DOUBLE_EQ(parts.surgeon, c.surgeon) << c.name;
        EXPECT_DOUBLE_EQ(parts.anesthesiologist, c.anesthesiologist) << c.name;
        EXPECT_DOUBLE_EQ(parts.total, c.total) << c.name;
    }
}

TEST(Form2Lines, DiagnosisLinesAndLongServices) {
    ClaimForm2 form = doctorsForm({"P1"}, {}, {});
    form.diagnoses = {{"FIRST", "A00", {}, {}, {}, {}},
                      {"", "", {}, {}, {}, {}},
                      {"THIRD", "C00", {}, {}, {}, {}}};
    // Slot 3 is taken by the form's own third diagnosis, so the kept text there must lose. Slot 6
    // lies beyond the three diagnoses and takes the kept text and code; slot 4 has neither and
    // stays empty. The joined line skips the blank second diagnosis and leaves out the kept sixth.
    form.options.keptDiagnosis[3] = "NOT A KEPT LINE";
    form.options.keptDiagnosis[6] = "SIXTH";
    form.options.keptDiagnosisICD[6] = "F00";
    const printing::form2::DiagnosisLines lines = printing::form2::diagnosisLines(form);
    EXPECT_EQ(lines.joined, "FIRST; THIRD");
    EXPECT_EQ(lines.text[3], "THIRD");
    EXPECT_EQ(lines.text[4], "");
    EXPECT_EQ(lines.text[6], "SIXTH");
    EXPECT_EQ(lines.icd[6], "F00");
    // Long services read "SEE ATTACHED" only where the site says so: above 137 characters,
    // above 110 from the forms implementation date; a cardiologist's above 110.
    form.settings.eras = {QDate(2012, 6, 1), QDate(2013, 9, 1)};
    // 120 characters lie between the two limits, 110 and 137, so the same text answers no before
    // the first era date and yes from that day on, once the site's switch is set.
    form.physicians[0].services = QString(120, 'S');
    form.admission = QDate(2012, 1, 1);
    EXPECT_FALSE(printing::form2::servicesSeeAttached(form, 1, false));
    form.site.form2LongServicesSeeAttached = true;
    EXPECT_FALSE(printing::form2::servicesSeeAttached(form, 1, false));
    // The first day of the era already counts: admission on 1 June 2012 itself brings the limit
    // down to 110.
    form.admission = QDate(2012, 6, 1);
    EXPECT_TRUE(printing::form2::servicesSeeAttached(form, 1, false));
    form.admission = QDate(2012, 1, 1);
    form.physicians[0].services = QString(138, 'S');
    EXPECT_TRUE(printing::form2::servicesSeeAttached(form, 1, false));
    form.physicians[0].services = QString(120, 'S');
    // The braces fill Form2Doctor by position, and the services are its fifth member, so a member
    // added before them would shift this text. The admission is back in January 2012: the
    // physician's 120 characters pass under 137, while the cardiologist's 111 exceed 110. The last
    // argument chooses which of the two is asked.
    form.cardiologists = {Form2Doctor{"C1", "", "", "", QString(111, 'C'), {}, {}, {}, {}}};
    EXPECT_FALSE(printing::form2::servicesSeeAttached(form, 1, false));
    EXPECT_TRUE(printing::form2::servicesSeeAttached(form, 1, true));
}

}  // namespace
