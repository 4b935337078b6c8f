// The logbook kinds of the report viewer with their real templates and the server's rows, on
// SQLite and PostgreSQL: caption, template, header texts, each parameter's value and type, the
// rows of the period (both of its days, not the days around it), numbering from the starting
// count; the logbook procedures of two users; the failures that print nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "ClaimFixture.h"
#include "EngineSupport.h"
#include "LogbookFixture.h"
#include "SaveChecks.h"
#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindCheck.h"
#include "ViewerKindsSession.h"
#include "ViewerReportsFixture.h"
#include "Workstations.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "ui/Instances.h"

using printing::frmView;
using testing_support::Backend;

namespace {

using LogbookParams = printing_test::KindParams;

// One use of the viewer: what the caller sets and runs first, and what the viewer shows.
using LogbookKindCase = printing_test::ViewerKindCase;

// Both names carry characters that SQL text or markup could mangle: an apostrophe, an ampersand,
// angle brackets and letters outside ASCII. The cases expect them to come out on the pages
// unchanged.
const QString logbookAna = QStringLiteral("O'BRIEN-PEÑA, ANA & <TWIN A> D.");
const QString logbookJose = QStringLiteral("MAÑALAC, JOSÉ BAUTISTA");

// The period goes in as two dates and the month as a separate text. Nothing here derives one from
// the other, so a changed period needs all three lines changed, along with the dates repeated in
// prepared() and in the expected parameters.
void logbookMarch(frmView& v) {
    v.setStartDate("03/01/2014");
    v.setEndDate("03/31/2014");
    v.setMonth("March 2014");
}

// The setters are only stored here and run later, when the viewer is shown. The lambda keeps the
// bare pointer to startCount, so callers must pass text that lives as long as the case table, such
// as a string literal. Type 1 is the laboratory book and type 2 the X-ray book, while 3, 0 and 9
// are all expected to open the operating-room book.
std::function<void(frmView&)> sectionBook(int type, const char* startCount) {
    return [type, startCount](frmView& v) {
        logbookMarch(v);
        v.setWhatReport(7);
        v.setReportType(type);
        // The count is handed over as text, so a case can give one that is no number: "x" is
        // expected to reach the template as STARTCOUNT 0, and the first X-ray line is then
        // numbered 0.
        v.setStartCount(QString::fromUtf8(startCount));
        v.setUserID("SOMEONE ELSE");  // the logged-in user's rows are read, whatever this says
    };
}

// The section books print rows that must already be in the server's table, so their cases run the
// procedure first with this function. The procedure name may be plain or qualified, as
// "DavreRep_LabLogBook" or "Davrelon.dbo.DavreRep_OrLogBook".
std::function<void(data::Db&)> prepared(const char* procedure) {
    return [procedure](data::Db& db) {
        // The rows are stored under EMP1, the same user that sectionParams expects as USERID. With
        // another user here the book would hold none of the lines the cases look for.
        db.call(QLatin1String(procedure), {"03/01/2014", "03/31/2014", "EMP1"});
    };
}

// The first list is taken by value and extended, so neither of the caller's lists changes. Entries
// are appended as they are, and a name present in both lists would appear twice.
LogbookParams logbookJoined(LogbookParams a, const LogbookParams& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The start count is a double on purpose, because a parameter's type is checked as well as its
// value; the dates and the month are expected as text.
LogbookParams sectionParams(double startCount) {
    return {{"USERID", QString("EMP1")},
            {"STARTCOUNT", startCount},
            {"ENTER MONTH & YEAR", QString("March 2014")},
            {"STARTDATE", QString("03/01/2014")},
            {"ENDDATE", QString("03/31/2014")}};
}

// Type 1 gives the first part of the claims logbook, types 0 and 2 the second part. No user is set
// here, although some sites are expected to pass @USERID as EMP1. The cases have no preparing step
// of their own either: where rows for the user are expected, opening the report must have made
// them.
std::function<void(frmView&)> claimsBook(int type, const char* startCount) {
    return [type, startCount](frmView& v) {
        logbookMarch(v);
        v.setWhatReport(25);
        v.setReportType(type);
        v.setStartCount(QString::fromUtf8(startCount));
    };
}

// These settings serve two sites with different results. DEMO is expected to receive only the
// count, the dates and the previous month, while TGY also gets the user, the signatory and
// CURRENTDISCH, which is 0 although nothing here sets it.
void summaryBook(frmView& v) {
    logbookMarch(v);
    v.setWhatReport(26);
    v.setStartCount("7");
    // This is a whole number and is expected back as one (PREVIOUSMONTH 9), unlike the start
    // count, which is set as the text "7" and expected as the double 7.0.
    v.setPreviousMonth(9);
    v.setSignatory("DR. MELCHORA AQUINO");
}

// Type 1 is expected to list hemodialysis patients and type 3 chemotherapy patients, with the type
// passed to the template as text ("1" or "3"). No period is set, as this list takes none.
std::function<void(frmView&)> therapyList(int type) {
    return [type](frmView& v) {
        v.setWhatReport(40);
        v.setReportType(type);
    };
}

// These are the names expected where the template reads the claims themselves: both dates carry an
// @ and there is no user. Compare userClaimsParams, where the dates have no @ and only the user
// has one.
LogbookParams rawClaimsParams(double startCount) {
    return {{"STARTCOUNT", startCount},
            {"@STARTDATE", QString("03/01/2014")},
            {"@ENDDATE", QString("03/31/2014")}};
}

// Cases with this set also list @STARTDATE and @ENDDATE as parameters that must not be passed, so
// mixing up the two naming schemes fails even when the values agree.
LogbookParams userClaimsParams(double startCount) {
    return {{"@USERID", QString("EMP1")},
            {"STARTCOUNT", startCount},
            {"STARTDATE", QString("03/01/2014")},
            {"ENDDATE", QString("03/31/2014")}};
}

// Page and start count are given for each type, but only the daily book (type 3) is expected to
// use them. With "5" and "12", types 1 and 2 still number their rows from 1 and get no parameters
// beyond the two dates.
std::function<void(frmView&)> admissionBook(int type, const char* page, const char* start) {
    return [type, page, start](frmView& v) {
        logbookMarch(v);
        v.setWhatReport(34);
        v.setReportType(type);
        v.setPageCount(QString::fromUtf8(page));
        v.setStartCount(QString::fromUtf8(start));
    };
}

LogbookParams admissionParams() {
    return {{"@STARTDATE", QString("03/01/2014")}, {"@ENDDATE", QString("03/31/2014")}};
}

// The daily template takes offsets, each one less than what the user typed: page "5" and case "12"
// become 4 and 11, and the first patient is then printed as 12 on page 5. Text that is no number
// counts as 0 and so gives -1, which prints page 0 and case 0.
LogbookParams dailyParams(double pageStart, double caseStart) {
    return logbookJoined(admissionParams(), {{"PAGESTART", pageStart}, {"CASESTART", caseStart}});
}

// The same settings are used at three sites. The hospital number and the room set here are
// expected as parameters only at YV and KORVAN; at DEMO the case requires them to be absent.
void tentativeParts(frmView& v) {
    v.setWhatReport(44);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    v.setPatientName("DELA CRUZ, JUAN SANTOS");
    // The amounts are passed as ready text, separators included, and expected back unchanged.
    // 2,276.25 is the insurer's side of the claim: 1,500.50 for the room, 425.75 for drugs and
    // 350.00 for others.
    v.setTotalDeduction("2,276.25");
    v.setTotalPF("4,000.00");
    v.setHospNum("H-77");
    v.setRoomID("305");
}

// The claim number is expected twice, once as @STRIDNUM and once as IDNUM, so both must follow a
// change of the claim in tentativeParts.
LogbookParams tentativeParams() {
    return {{"@STRIDNUM", QString("1001")},
            {"@STRUSERID", QString("EMP1")},
            {"PATIENTNAME", QString("DELA CRUZ, JUAN SANTOS")},
            {"IDNUM", QString("1001")},
            {"TOTALDEDUCTION", QString("2,276.25")},
            {"TOTALPF", QString("4,000.00")}};
}

// Only the account number differs between the sites that show these details: YV prints the
// confinement period in its place, KORVAN the number 5501. The account number, the confinement and
// both dates are not among the settings of tentativeParts, so the viewer has to find them itself.
LogbookParams tentativeDetails(const char* accountNumber) {
    return {{"HOSPNUMBER", QString("H-77")},
            {"ROOMID", QString("305")},
            {"ACCOUNTNUM", QString::fromUtf8(accountNumber)},
            {"CONFINEMENT", QString("03/01/2014 - 03/05/2014")},
            {"ADMDATE", QString("03/01/2014 08:30 am")},
            {"DCRDATE", QString("03/05/2014 02:07 pm")}};
}

// The items of this claim add up to 3,775.75 (350.00 + 425.75 + 3,000.00), of which 2,276.25 is
// the insurer's (350.00 + 425.75 + 1,500.50). The case looks for both totals, so changing an
// amount in the fixture means changing them too.
void claimedItems(frmView& v) {
    v.setWhatReport(66);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    v.setPatientName("DELA CRUZ, JUAN SANTOS");
}

const std::vector<LogbookKindCase>& logbookKindCases() {
    // Built on the first call and then shared by the runs on both databases, hence returned as
    // const. An empty third function ({}) means nothing is prepared beforehand. Entries such as
    // "Complete blood count=13" pair a printed text with its row number: from 12, the four
    // laboratory lines run from 12 to 15, and the four claims of the claims logbook do the same. A
    // number closing a case is the count of claims rows expected for EMP1 afterwards.
    static const std::vector<LogbookKindCase> cases = {
        {"laboratory from case 12",
         "DEMO",
         sectionBook(1, "12"),
         prepared("DavreRep_LabLogBook"),
         "Laboratory Logbook",
         "LabLogBook.rpt",
         true,
         sectionParams(12),
         {},
         {"LABORATORY LOGBOOK OF PHILHEALTH PATIENTS, March 2014", logbookAna, logbookJose,
          "Fasting blood sugar & lipid profile", "Sputum AFB <3 specimens>",
          "Hemoglobin & hematocrit", "Complete blood count", "DR. JOSE RIZAL", "1,250.75",
          "2,231.25", "EMPLOYED - PRIVATE"},
         {"Urinalysis", "Creatinine", "Not a claim", "Chest PA"},
         {"Fasting blood sugar & lipid profile=12", "Complete blood count=13",
          "Hemoglobin & hematocrit=14", "Sputum AFB <3 specimens>=15"}},
        {"X-ray, a count that is no number starts at 0",
         "DEMO",
         sectionBook(2, "x"),
         prepared("DavreRep_XrayLogBook"),
         "X-Ray Logbook",
         "XrayLogBook.rpt",
         true,
         sectionParams(0),
         {},
         {"X-RAY LOGBOOK OF PHILHEALTH PATIENTS", "Chest PA & lateral", "650.50", logbookJose},
         {"Skull series", "Chest X-ray", "Fasting"},
         {"Chest PA & lateral=0"}},
        {"operating room for report type 3",
         "DEMO",
         sectionBook(3, "1"),
         prepared("Davrelon.dbo.DavreRep_OrLogBook"),
         "Operating Room Logbook",
         "ORLogBook.rpt",
         true,
         sectionParams(1),
         {},
         {"OPERATING ROOM LOGBOOK OF PHILHEALTH PATIENTS", "Appendectomy & drainage <open>",
          "DR. JUAN LUNA", logbookAna, logbookJose},
         {"OUTSIDE"},
         {"Appendectomy & drainage <open>=2"}},
        {"operating room for report type 0",
         "DEMO",
         sectionBook(0, "1"),
         prepared("Davrelon.dbo.DavreRep_OrLogBook"),
         "Operating Room Logbook",
         "ORLogBook.rpt",
         true,
         sectionParams(1),
         {},
         {"DR. JUAN LUNA"},
         {},
         {}},
        {"operating room for report type 9",
         "DEMO",
         sectionBook(9, "1"),
         prepared("Davrelon.dbo.DavreRep_OrLogBook"),
         "Operating Room Logbook",
         "ORLogBook.rpt",
         true,
         sectionParams(1),
         {},
         {"DR. JUAN LUNA"},
         {},
         {}},
        {"admission logbook",
         "DEMO",
         admissionBook(1, "5", "12"),
         {},
         "Admission Logbook",
         "PHICLogbook_Admission.rpt",
         true,
         admissionParams(),
         {},
         {"ADMISSION LOGBOOK OF PHILHEALTH PATIENTS, ADMITTED 03/01/2014 - 03/31/2014",
          QString::fromUtf8("D'ANGELO & SONS, NIÑO <JR> S."), "MAÑALAC, ROSA S.",
          "DELA CRUZ, JUAN SANTOS", "ICU-1", "03/31/2014 11:59 PM"},
         {"FEBRERO", "ABRIL", "ER-0301"},
         {QString::fromUtf8("D'ANGELO & SONS, NIÑO <JR> S.") + "=1", "MAÑALAC, ROSA S.=3"}},
        {"emergency-room logbook",
         "DEMO",
         admissionBook(2, "5", "12"),
         {},
         "Emergency Room Logbook",
         "PHICLogbook_EmergencyRoom.rpt",
         true,
         admissionParams(),
         {},
         {"EMERGENCY ROOM LOGBOOK OF PHILHEALTH PATIENTS",
          QString::fromUtf8("D'ANGELO & SONS, NIÑO <JR> S."), "ER-0301", "ER-0331"},
         {"ER-0401", "DELA CRUZ", "ABRIL"},
         {"ER-0331=2"}},
        {"daily admission logbook from page 5 and case 12",
         "DEMO",
         admissionBook(3, "5", "12"),
         {},
         "Admission Logbook",
         "DailyAdmissionLogbook.rpt",
         true,
         dailyParams(4, 11),
         {},
         {"DAILY ADMISSION LOGBOOK OF PHILHEALTH PATIENTS", "Page 5",
          QString::fromUtf8("D'ANGELO & SONS, NIÑO <JR> S.")},
         {"Page 1", "FEBRERO", "ABRIL"},
         {QString::fromUtf8("D'ANGELO & SONS, NIÑO <JR> S.") + "=12", "DELA CRUZ, JUAN SANTOS=13",
          "MAÑALAC, ROSA S.=14"}},
        {"daily admission logbook from the first page and case",
         "DEMO",
         admissionBook(3, "1", "1"),
         {},
         "Admission Logbook",
         "DailyAdmissionLogbook.rpt",
         true,
         dailyParams(0, 0),
         {},
         {"Page 1"},
         {},
         {QString::fromUtf8("D'ANGELO & SONS, NIÑO <JR> S.") + "=1"}},
        {"daily admission logbook with counts that are no numbers",
         "DEMO",
         admissionBook(3, "", "x"),
         {},
         "Admission Logbook",
         "DailyAdmissionLogbook.rpt",
         true,
         dailyParams(-1, -1),
         {},
         {"Page 0"},
         {},
         {QString::fromUtf8("D'ANGELO & SONS, NIÑO <JR> S.") + "=0"}},
        {"tentative parts at a hospital that shows no confinement",
         "DEMO",
         tentativeParts,
         printing_test::fillTentativeAmounts,
         "Form 3 and 4",
         "PartialPart3And4.rpt",
         true,
         tentativeParams(),
         {"HOSPNUMBER", "ROOMID", "ACCOUNTNUM", "CONFINEMENT", "ADMDATE", "DCRDATE"},
         {"PARTS III AND IV (TENTATIVE)", "DELA CRUZ, JUAN SANTOS", "1,500.50", "1,499.50",
          "425.75", "2,276.25", "DR. APOLINARIO MABINI"},
         {},
         {}},
        {"tentative parts whose account number is the confinement",
         "YV",
         tentativeParts,
         printing_test::fillTentativeAmounts,
         "Form 3 and 4",
         "PartialPart3And4.rpt",
         true,
         logbookJoined(tentativeParams(), tentativeDetails("03/01/2014 - 03/05/2014")),
         {},
         {"H-77", "03/01/2014 - 03/05/2014"},
         {"5501"},
         {}},
        {"tentative parts with the account number",
         "KORVAN",
         tentativeParts,
         printing_test::fillTentativeAmounts,
         "Form 3 and 4",
         "PartialPart3And4.rpt",
         true,
         logbookJoined(tentativeParams(), tentativeDetails("5501")),
         {},
         {"H-77", "5501", "03/01/2014 - 03/05/2014"},
         {},
         {}},
        {"items of a computation, without header texts",
         "DEMO",
         claimedItems,
         [](data::Db& db) { printing_test::fillClaimedItems(db, "EMP1"); },
         "Davrelon Items",
         "DavrelonItemsDetailed.rpt",
         false,
         {{"@IDNUM", QString("1001")},
          {"IDNUM", QString("1001")},
          {"@USERID", QString("EMP1")},
          {"PATIENTNAME", QString("DELA CRUZ, JUAN SANTOS")}},
         {},
         {"PHILHEALTH ITEMS OF THE CLAIM", "DELA CRUZ, JUAN SANTOS",
          "Amoxicillin 500 mg x 10 & <syrup>", "1,500.50", "2,276.25", "3,775.75"},
         {"DEMO HOSPITAL"},
         {}},
        {"claims logbook, first part, read from the claims",
         "DEMO",
         claimsBook(1, "12"),
         {},
         "LogBook (First Part)",
         "LogBook.rpt",
         false,
         rawClaimsParams(12),
         {},
         {"PHILHEALTH LOGBOOK (FIRST PART), DISCHARGED 03/01/2014 - 03/31/2014", logbookAna,
          logbookJose, "DELA CRUZ, JUAN SANTOS", "2,250.25", "1,000.50"},
         {"OUTSIDE"},
         {logbookAna + "=12", logbookJose + "=15"},
         0},
        {"claims logbook at a hospital that prepares it but names the fields as written",
         "BIZUL",
         claimsBook(1, "1"),
         {},
         "LogBook (First Part)",
         "LogBook.rpt",
         false,
         rawClaimsParams(1),
         {},
         {logbookAna},
         {},
         {logbookAna + "=1"},
         4},
        {"claims logbook from the rows prepared for the user",
         "TGY",
         claimsBook(1, "5"),
         {},
         "LogBook (First Part)",
         "TGY/LogBook.rpt",
         false,
         userClaimsParams(5),
         {"@STARTDATE", "@ENDDATE"},
         {"PHILHEALTH LOGBOOK (FIRST PART), DISCHARGED 03/01/2014 - 03/31/2014", logbookAna,
          logbookJose, "2,250.25"},
         {"OUTSIDE"},
         {logbookAna + "=5", logbookJose + "=8"},
         4},
        {"claims logbook under the user's names without preparing it",
         "ZOPH",
         claimsBook(1, "1"),
         {},
         "LogBook (First Part)",
         "ZOPH/LogBook.rpt",
         false,
         userClaimsParams(1),
         {"@STARTDATE", "@ENDDATE"},
         {"DISCHARGED 03/01/2014 - 03/31/2014", logbookAna, logbookJose},
         {"OUTSIDE"},
         {logbookJose + "=4"},
         0},
        {"claims logbook, second part for report type 0",
         "QTB",
         claimsBook(0, "1"),
         {},
         "LogBook (Second Part)",
         "QTB/LogBook2.rpt",
         false,
         userClaimsParams(1),
         {"@STARTDATE", "@ENDDATE"},
         {"PHILHEALTH LOGBOOK (SECOND PART), DISCHARGED 03/01/2014 - 03/31/2014", "T-120",
          "03/03/2014", logbookAna},
         {"OUTSIDE"},
         {},
         0},
        {"claims logbook, second part for report type 2",
         "DEMO",
         claimsBook(2, "3"),
         {},
         "LogBook (Second Part)",
         "LogBook2.rpt",
         false,
         rawClaimsParams(3),
         {},
         {"PHILHEALTH LOGBOOK (SECOND PART)", "T-120", logbookJose},
         {"OUTSIDE"},
         {logbookAna + "=3"},
         0},
        {"summary logbook",
         "DEMO",
         summaryBook,
         {},
         "Summary LogBook",
         "Summary_LogBook.rpt",
         false,
         {{"STARTCOUNT", 7.0},
          {"@STARTDATE", QString("03/01/2014")},
          {"@ENDDATE", QString("03/31/2014")},
          {"PREVIOUSMONTH", 9}},
         {},
         {"SUMMARY OF THE PHILHEALTH LOGBOOK", "EMPLOYED - PRIVATE", "EMPLOYED - GOVERNMENT",
          "Claims of the previous month"},
         {"Current discharges"},
         {},
         0},
        {"summary logbook prepared for the user and signed",
         "TGY",
         summaryBook,
         {},
         "Summary LogBook",
         "TGY/Summary_LogBook.rpt",
         false,
         {{"STARTCOUNT", 7.0},
          {"@STARTDATE", QString("03/01/2014")},
          {"@ENDDATE", QString("03/31/2014")},
          {"PREVIOUSMONTH", 9},
          {"@USERID", QString("EMP1")},
          {"SIGNATORY", QString("DR. MELCHORA AQUINO")},
          {"CURRENTDISCH", 0}},
         {},
         {"SUMMARY OF THE PHILHEALTH LOGBOOK", "EMPLOYED - PRIVATE", "DR. MELCHORA AQUINO",
          "Current discharges"},
         {},
         {},
         4},
        {"chemotherapy patients",
         "DEMO",
         therapyList(3),
         {},
         "CHEMOTHERAPY PATIENT LEDGER",
         "DavreHemoPatientReport.rpt",
         true,
         {{"@TYPE", QString("3")}},
         {},
         {"CHEMOTHERAPY PATIENTS"},
         {"DE LA PEÑA"},
         {}},
        {"therapy patients of report type 0 keep the last ledger's caption and type",
         "DEMO",
         therapyList(0),
         {},
         "CHEMOTHERAPY PATIENT LEDGER",
         "DavreHemoPatientReport.rpt",
         true,
         {{"@TYPE", QString("3")}},
         {},
         {"CHEMOTHERAPY PATIENTS"},
         {},
         {}},
        {"hemodialysis patients",
         "DEMO",
         therapyList(1),
         {},
         "HEMODIALYSIS PATIENT LEDGER",
         "DavreHemoPatientReport.rpt",
         true,
         {{"@TYPE", QString("1")}},
         {},
         {"HEMODIALYSIS PATIENTS", "DE LA PEÑA, ROSARIO C.", "H-4005", "03/15/2014"},
         {logbookAna},
         {}},
    };
    return cases;
}

// Runs each test once per database, with the viewer's message boxes and dialogs replaced by
// scripted ones. The database is declared first, so it is built before the scripted parts and
// destroyed after them.
class LogbookKinds : public ::testing::TestWithParam<Backend> {
  protected:
    // Returning early does not keep the test body from running, which is why each test repeats the
    // check with REQUIRE_BACKEND. TearDown also runs in that case, so endViewerKinds must cope
    // with a session that was not started.
    void SetUp() override {
        if (!tdb_.available()) {
            return;
        }
        printing_test::startViewerKinds(tdb_);
        // This adds to claims that must already exist, so it has to come after startViewerKinds.
        printing_test::fillLogbookSources(tdb_.db());
        printing_test::fillLogbookOutPatient(tdb_.db());
    }
    void TearDown() override { printing_test::endViewerKinds(); }

    using Seen = printing_test::SeenKind;

    // Applies the given settings to the viewer, shows it with the scripted dialogs and returns
    // what was seen, such as the caption, the template file and the pages. A failed opening also
    // returns normally, and the tests then look at messages_ for the reason.
    Seen show(const std::function<void(frmView&)>& props) {
        return printing_test::showViewerKind(dialogs_, props);
    }

    testing_support::TestDb tdb_{GetParam()};
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

// All cases run in one session, one after the other, so whatever a case could pass on to the next
// is reset at the top of the loop. Most checks here do not stop the loop, and the trace names the
// case that failed.
TEST_P(LogbookKinds, EachKindOpensItsTemplateWithItsValuesAndPrintsThePeriodsRows) {
    REQUIRE_BACKEND(tdb_);
    for (const LogbookKindCase& c : logbookKindCases()) {
        SCOPED_TRACE(c.name);
        // The site code decides which template folder, parameter names and preparing step a kind
        // uses: the first part of the claims logbook is LogBook.rpt at DEMO but TGY/LogBook.rpt at
        // TGY.
        state::hospital().strSiteCode = QLatin1String(c.site);
        messages_.clear();
        // Opening the claims logbook at some sites leaves four rows for EMP1. Without this, a
        // later case that expects 0 rows would count those of an earlier one.
        tdb_.db().execute("DELETE FROM Davrelon.tbMedRepClaimsLog");
        // Calling an empty std::function throws, so cases without a preparing step are passed
        // over.
        if (c.before) {
            c.before(tdb_.db());
        }
        const Seen seen = show(c.props);
        // A negative number means the case makes no statement about prepared rows. The count is
        // taken after showing, since it is the opening of the report that fills the table: 4 at
        // TGY and BIZUL, 0 at ZOPH and QTB.
        if (c.preparedRows >= 0) {
            EXPECT_EQ(tdb_.db()
                          .open("SELECT COUNT(*) AS n FROM Davrelon.tbMedRepClaimsLog "
                                "WHERE UserID = 'EMP1'")
                          .at(0, "n")
                          .toInt(),
                      c.preparedRows);
        }
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
        printing_test::expectViewerKind(c, seen);
    }
}

// The rows of one user's book, in order: "IDNum ExamName Amount SeqNo".
QStringList logbookRows(data::Db& db, const char* user, const char* book) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT IDNum, ExamName, Amount, SeqNo, PatientName FROM "
                       "Davrelon.tbMedRepLogBook WHERE UserID = ? AND BookType = ? ORDER BY SeqNo"),
        {QLatin1String(user), QLatin1String(book)});
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        // The form of arg() with several strings fills all places at once, so a percent sign in an
        // exam name is not taken for a place marker. Amounts get two decimals to read the same on
        // both databases, and a missing exam name leaves two spaces, as in "4001  0.00 1".
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(rs.at(i, "IDNum").toString(), rs.at(i, "ExamName").toString(),
                        QString::number(rs.at(i, "Amount").toDouble(), 'f', 2),
                        rs.at(i, "SeqNo").toString());
    }
    return out;
}

// The lines at 03/01 00:00 and 03/31 23:59 must be in the March book and those a minute before or
// a day after must not, so both ends of the period count as whole days.
TEST_P(LogbookKinds, TheSectionBooksHoldThePeriodsLinesOfEachUserApart) {
    REQUIRE_BACKEND(tdb_);
    data::Db& db = tdb_.db();
    db.call("DavreRep_LabLogBook", {"03/01/2014", "03/31/2014", "EMP1"});
    // The second user's period shares only 03/31 with the first one's. The line of 4002 therefore
    // belongs to both books, as number 4 for EMP1 and number 1 for EMP2, which shows that each
    // user's numbering starts afresh.
    db.call("DavreRep_LabLogBook", {"03/31/2014", "04/01/2014", "EMP2"});
    db.call("DavreRep_XrayLogBook", {"03/01/2014", "03/31/2014", "EMP1"});
    db.call("Davrelon.dbo.DavreRep_OrLogBook", {"03/01/2014", "03/31/2014", "EMP1"});
    const QStringList march = {
        "4001 Fasting blood sugar & lipid profile 1250.75 1", "1001 Complete blood count 350.00 2",
        "4005B Hemoglobin & hematocrit 180.25 3", "4002 Sputum AFB <3 specimens> 450.25 4"};
    EXPECT_EQ(logbookRows(db, "EMP1", "LAB"), march);
    EXPECT_EQ(logbookRows(db, "EMP2", "LAB"),
              QStringList({"4002 Sputum AFB <3 specimens> 450.25 1", "4003 Creatinine 300.00 2"}));
    EXPECT_EQ(logbookRows(db, "EMP1", "XRAY"), QStringList({"4002 Chest PA & lateral 650.50 1"}));
    EXPECT_EQ(logbookRows(db, "EMP1", "OR"),
              QStringList({"4001  0.00 1", "4002 Appendectomy & drainage <open> 0.00 2"}));

    // Filling again replaces the user's rows of that book only.
    db.call("DavreRep_LabLogBook", {"03/31/2014", "03/31/2014", "EMP1"});
    // Only the line of the last day remains, and its number drops from 4 to 1 because the book is
    // numbered anew at each filling.
    EXPECT_EQ(logbookRows(db, "EMP1", "LAB"),
              QStringList({"4002 Sputum AFB <3 specimens> 450.25 1"}));
    EXPECT_EQ(logbookRows(db, "EMP1", "XRAY").size(), 1);
    EXPECT_EQ(logbookRows(db, "EMP2", "LAB").size(), 2);

    // Each delete procedure must remove one kind of book for one user. The operating-room book of
    // EMP1 and the laboratory book of EMP2 are in the same table and have to survive.
    db.call("DavreRep_DeleteLabLogBook", {"EMP1"});
    db.call("Davrelon..DavreRep_DeleteXrayLogBook", {"EMP1"});
    EXPECT_TRUE(logbookRows(db, "EMP1", "LAB").isEmpty());
    EXPECT_TRUE(logbookRows(db, "EMP1", "XRAY").isEmpty());
    EXPECT_EQ(logbookRows(db, "EMP1", "OR").size(), 2);
    EXPECT_EQ(logbookRows(db, "EMP2", "LAB").size(), 2);

    // No period, or no user: refused, nothing changed.
    for (const QVariantList& args :
         {QVariantList{"", "03/31/2014", "EMP2"}, QVariantList{"03/31/2014", "03/01/2014", "EMP2"},
          QVariantList{"03/01/2014", "03/31/2014", ""}}) {
        // The second list has both dates but in the wrong order, which is refused like a missing
        // one.
        EXPECT_THROW(db.call("DavreRep_LabLogBook", args), data::DbError);
    }
    // Two of the refused calls name EMP2, so a procedure that emptied the book before checking its
    // dates, and kept that, would show here as a smaller count.
    EXPECT_EQ(logbookRows(db, "EMP2", "LAB").size(), 2);
}

// The books are first filled for all of March and then refilled from 03/15, so a filling that
// stopped halfway would leave visibly different rows. The laboratory book, for example, would go
// from four lines to two. The X-ray book starts out empty, and there a stray row would show.
TEST_P(LogbookKinds, AFillingThatFailsAtAnyStatementLeavesTheBooksAsTheyWere) {
    REQUIRE_BACKEND(tdb_);
    data::Db& db = tdb_.db();
    db.call("DavreRep_LabLogBook", {"03/01/2014", "03/31/2014", "EMP1"});
    db.call("Davrelon.dbo.DavreRep_OrLogBook", {"03/01/2014", "03/31/2014", "EMP1"});
    db.call("DavreRep_LogBook", {"03/01/2014", "03/31/2014", "EMP1"});
    // The three section books share the first table, told apart by BookType; the claims logbook
    // has the second. Both are compared for every procedure, so damage to another book is noticed
    // too.
    const QStringList tables = {"Davrelon.tbMedRepLogBook", "Davrelon.tbMedRepClaimsLog"};
    for (const char* procedure : {"DavreRep_LabLogBook", "DavreRep_XrayLogBook",
                                  "Davrelon.dbo.DavreRep_OrLogBook", "DavreRep_LogBook"}) {
        SCOPED_TRACE(procedure);
        // The user's rows emptied, filled, committed; on PostgreSQL the operating-room book is
        // filled with JIT off and the setting reset, each of those a statement that may fail too.
        const bool jitOff =
            db.isPostgres() && QLatin1String(procedure).endsWith(QLatin1String("OrLogBook"));
        // The number of statements that were made to fail is checked as well, so a procedure that
        // gains or loses a statement needs the 3 or 5 below adjusted.
        EXPECT_EQ(testing_support::expectEachFailureLeavesTables(
                      db, tables,
                      [&] {
                          db.call(QLatin1String(procedure), {"03/15/2014", "03/31/2014", "EMP1"});
                      }),
                  jitOff ? 5 : 3);
    }
}

// Each workstation fills its own laboratory book ten times, switching between two periods, and
// counts its rows straight after each filling.
TEST_P(LogbookKinds, TwoWorkstationsFillingTheirBooksAtOnceNeverMixTheirRows) {
    REQUIRE_BACKEND(tdb_);
    const auto done = testing_support::twoWorkstations(
        tdb_.db().location(), "EMP1", "EMP2", 10, [](data::Db& db, const QString& user, int i) {
            const QString end = i % 2 == 0 ? "03/31/2014" : "03/15/2014";
            db.call("DavreRep_LabLogBook", {"03/01/2014", end, user});
            // No book type is needed in the count, because this test fills no other book for these
            // users.
            return db
                .open("SELECT COUNT(*) AS n FROM Davrelon.tbMedRepLogBook WHERE UserID = ?", {user})
                .at(0, "n")
                .toInt();
        });
    for (const auto& step : done) {
        // Up to 03/31 the book has 4 lines, up to 03/15 it has 3, as only the one of 03/31 drops
        // out. Rows left over from the previous filling, or doubled ones, would give a higher
        // number.
        EXPECT_TRUE(step.result == 3 || step.result == 4) << step.result;
    }
}

// The template folder is pointed at an empty directory, so the report cannot be opened whatever
// rows there are; none are prepared for that reason.
TEST_P(LogbookKinds, AMissingTemplateShowsTheViewersMessageAndPrintsNothing) {
    REQUIRE_BACKEND(tdb_);
    QTemporaryDir empty;
    const QByteArray before = qgetenv("DAVRELON_REPORTS_DIR");
    qputenv("DAVRELON_REPORTS_DIR", empty.path().toUtf8());
    const Seen seen = show(sectionBook(1, "1"));
    // Restored before the first check, because a failing ASSERT leaves the test at once and later
    // tests would then look for their templates in the deleted directory.
    qputenv("DAVRELON_REPORTS_DIR", before);
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_TRUE(messages_.last().text.startsWith(
        "Unable to open the report! Please contact EDP personell for assistance.The report "
        "template LabLogBook.rpt"))
        << messages_.last().text.toStdString();
    EXPECT_TRUE(seen.pages.empty());
    // A null result means no override cursor is left. One that remained after the failure would
    // stay on the whole application, not just on the viewer.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(LogbookKinds, ALogbookThatCannotBeMadeShowsTheViewersMessageAndPrintsNothing) {
    REQUIRE_BACKEND(tdb_);
    const QString failure =
        QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");
    // An admission logbook of no known type: nothing opens; the viewer's own caption shows, not
    // the previous report's.
    for (int type : {0, 4}) {
        SCOPED_TRACE(type);
        messages_.clear();
        ui::Instances::get<frmView>().setWindowTitle("Admission Logbook");
        const Seen seen = show(admissionBook(type, "1", "1"));
        ASSERT_EQ(messages_.count(), 1);
        EXPECT_EQ(messages_.last().text,
                  failure + "Object variable or With block variable not set");
        EXPECT_EQ(seen.caption, "Report Viewer");
        EXPECT_TRUE(seen.file.isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The server cannot prepare the claims logbook (no period): the template is never opened
    // and the user's earlier rows stay.
    tdb_.db().call("DavreRep_LogBook", {"03/01/2014", "03/31/2014", "EMP1"});
    // The site must be one where opening the claims logbook prepares the rows first, as the case
    // table shows for TGY. At DEMO nothing is prepared, and the refusal by the server would not be
    // reached.
    state::hospital().strSiteCode = "TGY";
    messages_.clear();
    const Seen seen = show([](frmView& v) {
        claimsBook(1, "1")(v);
        // This has to follow claimsBook, which sets the start date itself and would otherwise put
        // it back.
        v.setStartDate("");
    });
    ASSERT_EQ(messages_.count(), 1);
    // The procedure's name right after the fixed text shows that the failure came from preparing
    // the rows and not from opening the template.
    EXPECT_TRUE(messages_.last().text.startsWith(failure + "DavreRep_LogBook"))
        << messages_.last().text.toStdString();
    EXPECT_TRUE(seen.file.isEmpty());
    // The four rows are those of the call made before the viewer was shown, so the refused
    // preparation has not emptied them.
    EXPECT_EQ(
        tdb_.db()
            .open("SELECT COUNT(*) AS n FROM Davrelon.tbMedRepClaimsLog WHERE UserID = ?", {"EMP1"})
            .at(0, "n")
            .toInt(),
        4);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The backend's name becomes the suffix of each test's name. The test framework requires such
// suffixes to be unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Backends, LogbookKinds,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
