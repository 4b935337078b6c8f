// The report viewer's claim documents of one admission or member, with their real templates, on
// SQLite and PostgreSQL: Parts III and IV of a newborn care package claim (the saved computation
// of the admission), the member registration form's front and back pages of one PIN (the stored
// form and that member's dependents only) and its instruction sheet; the variants that open
// nothing end in the viewer's message.

#include <gtest/gtest.h>

#include <QApplication>

#include "PmrfFormFixture.h"
#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindCheck.h"
#include "ViewerKindsSession.h"
#include "data/Db.h"
#include "printing/frmView.h"
#include "state/Hospital.h"

using printing::frmView;
using printing_test::ViewerKindCase;
using testing_support::Backend;

namespace {

// The name carries an Ñ, an apostrophe, an ampersand and angle brackets, so a page shows it
// unchanged only if nothing on the way from the database through the XML template mangles or drops
// them. The cases look for it on this member's pages and list it among the texts of the others
// that must be absent.
const QString registrationMember = QStringLiteral("DE LA PEÑA-O'NEIL & <SONS>");

// Returns the viewer's set-up as a function to be run later on the viewer that showViewerKind
// deals with. It captures kind, type and pin by value, because the function outlives this call and
// a reference to an argument would dangle by then.
std::function<void(frmView&)> memberFormOf(int kind, int type, const QString& pin) {
    return [kind, type, pin](frmView& v) {
        v.setWhatReport(kind);
        v.setReportType(type);
        v.setIdNum(pin);
        v.setUserID("EMP1");
    };
}

// What the front page shows of the full form: every section's values, the three dependents
// with their ticks, nothing of the other member's.
ViewerKindCase registrationFront(const char* name, int type) {
    // The fields are given by position, so an empty pair of braces holds the place of a field with
    // nothing to say. Taking one out would shift the values after it into the wrong fields.
    return {name,
            "DEMO",
            memberFormOf(89, type, printing_test::pmrfFullPin),
            {},
            "PMRF - Front",
            "PMRFormFront.rpt",
            true,
            {{"@PIN", printing_test::pmrfFullPin}},
            {},
            {printing_test::pmrfFullPin,
             registrationMember,
             "MA. JOSÉ",
             "JR.",
             "ÑAÑEZ",
             "REYES & <CO>",
             "02-29-1984",
             "SAN JOSÉ, BATANGAS",
             "1234-5678-9012-3456",
             "12 MABINI ST. & SONS COMPOUND",
             "PARAÑAQUE",
             "0917-123-4567",
             "MAJOSE.DELAPENA@EXAMPLE.PH",
             "DE LA PEÑA",
             "NIÑO",
             "O'NEIL",
             "DUAL CITIZEN",
             "01-01-2010",
             "07-04-1950",
             "DEMO HOSPITAL"},
            {"BAUTISTA", "SANTOS, PEDRO"},
            {}};
}

const std::vector<ViewerKindCase>& registrationCases() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and both backends go through the same cases.
    static const std::vector<ViewerKindCase> cases = {
        registrationFront("the front page of the form", 1),
        {"the back page for report type 2",
         "DEMO",
         memberFormOf(89, 2, printing_test::pmrfFullPin),
         {},
         "PMRF - Back",
         "PMRFormBack.rpt",
         true,
         {{"@PIN", printing_test::pmrfFullPin}},
         {},
         {printing_test::pmrfFullPin, registrationMember, "KAANIB & <FARMERS>", "25,000.50",
          "DE LA PENA, MA. JOSE", "MARRIED", "JOSÉ P. RIZAL", "06-19-1961", "11-000000001-1",
          "Encoded by: EMP1"},
         {"SANTOS, PEDRO"},
         {}},
        {"the back page for any other report type (0)",
         "DEMO",
         memberFormOf(89, 0, printing_test::pmrfOtherPin),
         {},
         "PMRF - Back",
         "PMRFormBack.rpt",
         true,
         {{"@PIN", printing_test::pmrfOtherPin}},
         {},
         {printing_test::pmrfOtherPin, "SANTOS", "PEDRO"},
         {registrationMember, "01-01-1900"},
         {}},
        {"the front page of another member: only his dependent, no date for a birth date not given",
         "DEMO",
         memberFormOf(89, 1, printing_test::pmrfOtherPin),
         {},
         "PMRF - Front",
         "PMRFormFront.rpt",
         true,
         {{"@PIN", printing_test::pmrfOtherPin}},
         {},
         {"SANTOS", "PEDRO", "BAUTISTA", "ROSA", "05-05-2015"},
         {registrationMember, "NIÑO", "01-01-1900"},
         {}},
        {"the instruction sheet binds nothing",
         "DEMO",
         memberFormOf(90, 1, printing_test::pmrfFullPin),
         {},
         "PMRF - Front",
         "PMRF_Instructions.rpt",
         true,
         {},
         {},
         {"HOW TO FILL OUT THE PHILHEALTH MEMBER REGISTRATION FORM", "DECLARATION OF DEPENDENTS"},
         {printing_test::pmrfFullPin},
         {}},
        {"parts III and IV of a newborn package from the saved computation",
         "DEMO",
         [](frmView& v) {
             v.setWhatReport(72);
             v.setReportType(0);
             v.setIdNum("1001");
             v.setUserID("EMP9");  // no work rows of the user are read
             // The apostrophe, ampersand and angle brackets must come out unchanged both in the
             // PATIENTNAME value and in the text on the page.
             v.setPatientName("DELA CRUZ, JUAN O'NEIL & <JR>");
             v.setTotalDeduction("1,500.50");
             v.setTotalPF("4,000.00");
             v.setHospNum("H-77");
             v.setRoomID("305");
         },
         {},
         "Form 3 and 4 New Born",
         "Part3And4NewBorn.rpt",
         true,
         {{"PATIENTNAME", QString("DELA CRUZ, JUAN O'NEIL & <JR>")}, {"IDNUM", QString("1001")}},
         {"@STRIDNUM", "@STRUSERID", "TOTALDEDUCTION", "TOTALPF", "HOSPNUMBER", "ROOMID"},
         {"PARTS III AND IV - NEWBORN CARE PACKAGE", "DELA CRUZ, JUAN O'NEIL & <JR>", "1001",
          "Room and Board", "Operating Room"},
         {},
         {}},
    };
    return cases;
}

class RegistrationFormKinds : public ::testing::TestWithParam<Backend> {
  protected:
    // Without the backend nothing is started or filled, and REQUIRE_BACKEND at the head of each
    // test deals with that. TearDown still runs after this early return, so endViewerKinds has to
    // bear being called when startViewerKinds was not.
    void SetUp() override {
        if (!tdb_.available()) {
            return;
        }
        printing_test::startViewerKinds(tdb_);
        printing_test::fillPmrfForms(tdb_.db());
    }
    void TearDown() override { printing_test::endViewerKinds(); }

    // Members are built in this order and destroyed in reverse, so the database exists before the
    // scripted messages and dialogs and outlasts them. TearDown runs before any of them is
    // destroyed, so the viewer session ends while the database object is still there.
    testing_support::TestDb tdb_{GetParam()};
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

TEST_P(RegistrationFormKinds, EachDocumentOpensItsTemplateWithItsValuesAndPrintsItsRecord) {
    REQUIRE_BACKEND(tdb_);
    // The cases share one filled database and one session, so a case that changed the stored forms
    // would affect those after it.
    for (const ViewerKindCase& c : registrationCases()) {
        SCOPED_TRACE(c.name);
        // The hospital is state shared by the whole program, so the site code is set again for
        // each case before the viewer is shown.
        state::hospital().strSiteCode = QLatin1String(c.site);
        // Messages left from the previous case would otherwise fail this one.
        messages_.clear();
        const printing_test::SeenKind seen = printing_test::showViewerKind(dialogs_, c.props);
        // Checked before the document itself, so that when a report does not open, the viewer's
        // own message appears in the failure ahead of the mismatches it causes.
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
        printing_test::expectViewerKind(c, seen);
    }
}

// The instruction sheet has only report type 1: any other opens nothing, shows the viewer's
// message, restores the pointer and shows no report.
TEST_P(RegistrationFormKinds, TheInstructionSheetOfAnotherTypeEndsInTheViewersMessage) {
    REQUIRE_BACKEND(tdb_);
    // These are the values on either side of the valid type 1. For kind 89 both lead to the back
    // page, while for kind 90 they must open nothing.
    for (int type : {0, 2}) {
        SCOPED_TRACE(type);
        messages_.clear();
        const printing_test::SeenKind seen = printing_test::showViewerKind(
            dialogs_, memberFormOf(90, type, printing_test::pmrfFullPin));
        // Stops the test here if there is no message, since the next check reads the last one.
        ASSERT_EQ(messages_.count(), 1);
        EXPECT_TRUE(messages_.last().text.startsWith(
            "Unable to open the report! Please contact EDP personell for assistance."))
            << messages_.last().text.toStdString();
        EXPECT_TRUE(seen.file.isEmpty()) << seen.file.toStdString();
        EXPECT_TRUE(seen.pages.empty());
        // Qt returns null when no override cursor is set, so this fails if the failed opening
        // leaves its wait cursor behind.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Runs each test of the suite once per backend and puts the backend's name in the test's name, so
// a failure tells which database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, RegistrationFormKinds,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
