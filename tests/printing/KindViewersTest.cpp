// The second and third report viewers: the catalogue of their kinds (caption, template, header
// texts, parameters with their values and types), the opening steps and their failures, the
// automatic export, printing and the windows reached by name. The kinds open stand-in
// templates here, each defining every parameter name any kind gives; the real templates are
// printed by the golden-page test and by KindReportsTest.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <set>

#include "ClaimFixture.h"
#include "EngineSupport.h"
#include "Scripted.h"
#include "TestDb.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/engine/Output.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView2.h"
#include "printing/frmView3.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using printing::frmView2;
using printing::frmView3;
using printing::KindViewer;
using testing_support::child;

namespace {

// Ends with a blank because the second viewer appends the reason to it, so a failed kind 0 reads
// failure2 + noReport in a single message. The blank is part of the comparison and must stay.
const QString failure2 =
    QStringLiteral("Unable to open the report! Please contact EDP personell for assistance. ");
// The third viewer shows this sentence alone, without any reason, so it has no trailing blank.
// Apart from that blank it equals failure2, and the two must not be swapped in the expectations.
const QString failure3 =
    QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");
// The reason expected when the second viewer ends up with no report object at all: for the numbers
// 0, 36 and -1, and for kind 34 with report type 23. A missing template file gives a different
// reason that names the file.
const QString noReport = QStringLiteral("Object variable or With block variable not set");

// Which of the two header texts a kind hands to its report. Both expects the hospital name as
// title and the address as comments, Name expects the title only, and None expects both texts to
// be empty.
enum class H { Both, Name, None };

using Params = std::vector<std::pair<QString, QVariant>>;

// One kind of the catalogue: the viewer (2 or 3), the kind, the properties its caller sets,
// and what the viewer shows: caption, template (below the report folder), header texts and
// the parameters with their values (compared with their types).
struct Row {
    int viewer;
    int kind;
    // The keys are property names given to setProperty() as they stand, and showKind() fails for a
    // key the viewer does not declare. A misspelled key therefore shows up as a failure instead of
    // a silently unset property.
    QVariantMap props;
    QString caption;
    QString file;
    H headers;
    // Names are written in upper case without blanks, because show() stores the names it finds
    // that way. Since types are compared too, QString("4") and 4 are different expectations here.
    Params params;
};

// The login the test session is opened with in SetUp. Rows use this constant where the value comes
// from the session, and the literal EMP1 where the caller passes it in the UserID property.
const QString code = QStringLiteral("EMP1");

// The user's name as the session gives it; filled in SetUp.
QString userName;

// Adds the March 2014 period to the properties of a row. insert() replaces an existing key, so a
// StartDate or EndDate passed in would be lost; rows that need other dates, such as the months
// 01/2014 to 03/2014 of kind 16, write their maps out in full.
QVariantMap period(QVariantMap more = {}) {
    more.insert("StartDate", "03/01/2014");
    more.insert("EndDate", "03/31/2014");
    return more;
}

// The expected counterpart of period(): the same two dates as text, under the parameter names of
// the template at hand. The names vary between templates (@STARTDATE, @STRSTARTDATE, STARTDATE),
// so each row states them.
Params dates(const char* start, const char* end) {
    return {{start, QString("03/01/2014")}, {end, QString("03/31/2014")}};
}

// Joins partial lists so that rows can share them. The left list is taken by value, which leaves
// shared lists such as unpaid unchanged. A name should occur once in the result, because the test
// turns it into a map and the first entry would win.
Params operator+(Params a, const Params& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A function rather than a constant, because the rows copy userName and today's date when they are
// built. A call before SetUp has filled userName would expect empty names.
std::vector<Row> catalogue() {
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    // The eight parameters kinds 6 and 7 have in common. The agency is left out because kind 6
    // passes it as @AGENCY and kind 7 as AGENCY, so each row adds its own. The period is expected
    // twice under different names, and the report type arrives as the text 4 although the property
    // is set to a number.
    const Params unpaid = {
        {"STARTDATE", QString("03/01/2014")},   {"ENDDATE", QString("03/31/2014")},
        {"PREPAREDBY", userName.trimmed()},     {"STRUSERID", code},
        {"REPORTTYPE", QString("4")},           {"@STRSTARTDATE", QString("03/01/2014")},
        {"@STRENDDATE", QString("03/31/2014")}, {"@STRMEDTYPE", QString("2")}};
    const QVariantMap unpaidProps =
        period({{"ReportType", 4}, {"Agency", "EMPLOYED"}, {"DavreType", "2"}});
    // Shared by kinds 22 to 25, which differ in caption and template only. DavreType arrives here
    // as @STRMEMBERTYPE, whereas the unpaid reports pass the same property as @STRMEDTYPE.
    const Params breakdown = {{"@STRMEMBERTYPE", QString("2")},
                              {"@STRSTARTDATE", QString("03/01/2014")},
                              {"@STRENDDATE", QString("03/31/2014")},
                              {"@AGENCY", QString("EMPLOYED")}};
    const QVariantMap breakdownProps = period({{"DavreType", "2"}, {"Agency", "EMPLOYED"}});
    // What the four waivers of kind 14 have in common. The flag stays a bool and the amount a
    // double, which the type comparison in the test checks. Session and exam names are missing on
    // purpose: only the waivers of type 3 and type 4 receive them, and those rows add them.
    const Params waiver = {{"DATEHEADING", today},
                           {"@STRIDNUM", QString("3003D")},
                           {"@WAIVERTYPE", QString("CO")},
                           {"@ISSINGLEOR", true},
                           {"AMOUNTVARIOUSOR", 1250.75},
                           {"REFNUM", QString("OR-77")},
                           {"TRANSDATE", QString("03/02/2014, 03/09/2014")}};
    // Sets Session and ExamNameVarious for all four waivers, including those that must not pass
    // them on. As the test rejects any parameter the row does not list, types 1 and 2 thereby show
    // that the two values are held back. ReportType is added row by row.
    const QVariantMap waiverProps = {
        {"IdNum", "3003D"},         {"WaiverType", "CO"},
        {"isSingleOR", true},       {"AmountVariousOR", 1250.75},
        {"RefNum", "OR-77"},        {"Session", "2"},
        {"ExamNameVarious", "CBC"}, {"TransDate", "03/02/2014, 03/09/2014"}};
    const Params v3period = dates("@STARTDATE", "@ENDDATE");
    // Some rows expect a value other than the property given. In the third viewer, kind 16 sends
    // the start date as @ENDDATE too, so the 2099 end date must not appear; kind 18 trims the
    // number and puts the user name in upper case; kind 21 turns the year 2014 into text. Kind 30
    // of the second viewer expects empty texts and 0.0 with no property set, which counts as given
    // and differs from a parameter without a value. Kinds 29 and 14 have a row for each report
    // type listed.
    return {
        // ---- the second viewer ----
        {2, 1, {}, "New Claim Form 1", "ClaimForm1.rpt", H::Both, {}},
        {2, 2, {}, "Blank New Claim Form 2", "BlankNewClaimForm2.rpt", H::Both, {}},
        {2, 3, {}, "New Claim Part V", "ClaimNewPart5.rpt", H::Both, {}},
        {2,
         4,
         {{"IdNum", "1001"}},
         "Maternity Care Package",
         "ClaimMaternity.rpt",
         H::None,
         {{"@IDNUM", QString("1001")}}},
        {2, 5, period({{"Title", "UNRECEIVED CLAIMS"}}), "UNRECEIVED CLAIMS",
         "UnreceivedClaims.rpt", H::Both, dates("@STARTDATE", "@ENDDATE")},
        {2, 6, unpaidProps, "Unpaid Report", "UnpaidReport.rpt", H::Both,
         unpaid + Params{{"@AGENCY", QString("EMPLOYED")}}},
        {2, 7, unpaidProps, "Unpaid Report", "UnpaidReport.rpt", H::Both,
         unpaid + Params{{"AGENCY", QString("EMPLOYED")}}},
        {2, 8, period({{"Agency", "ALL"}, {"DavreType", "0"}}), "Underpaid Report",
         "UnderPaidReportAll.rpt", H::Both,
         Params{{"AGENCY", QString("ALL")}} + dates("@STRSTARTDATE", "@STRENDDATE") +
             Params{{"@STRMEDTYPE", QString("0")}}},
        {2, 9, period({{"Agency", "ALL"}, {"DavreType", "2"}}), "Claims in Progress Report",
         "ClaimsInProgress.rpt", H::Both,
         dates("STARTDATE", "ENDDATE") +
             Params{{"PREPAREDBY", userName.trimmed()},
                    {"AGENCY", QString("ALL")},
                    {"STRUSERID", code}} +
             dates("@STRSTARTDATE", "@STRENDDATE") + Params{{"@STRMEDTYPE", QString("2")}}},
        {2, 10, period({{"Title", "Claims Payment Performance"}}), "Claims Payment Performance",
         "PaymentAging.rpt", H::Both,
         dates("@STRSTARTDATE", "@STRENDDATE") + Params{{"PREPAREDBY", userName.trimmed()}}},
        {2, 11, period({{"Title", "UNPAID REPORT BY DISCHARGED DATE"}, {"ReportType", 1}}),
         "UNPAID REPORT BY DISCHARGED DATE", "UnPaidByDcrDate.rpt", H::Both,
         dates("@STARTDATE", "@ENDDATE")},
        {2, 12, period(), "Monthly PHIC Report", "MonthlyPHICReport.rpt", H::Both,
         dates("@STARTDATE", "@ENDDATE")},
        {2,
         13,
         {{"Title", "Transmittal Letter"},
          {"UserID", "EMP1"},
          {"Signatory", "DR. MELCHORA AQUINO"},
          {"OffCap", "Medical Director"}},
         "TRANSMITTAL REPORT",
         "TransmittalTBDots.rpt",
         H::Both,
         {{"TITLE", QString("Transmittal Letter")},
          {"SIGNATORY", QString("DR. MELCHORA AQUINO")},
          {"OFFICIALCAPACITY", QString("Medical Director")},
          {"@STRUSERID", QString("EMP1")}}},
        {2, 14, period(), "MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT",
         "DeductionAndPaymentSummary.rpt", H::Both, dates("@STARTDATE", "@ENDDATE")},
        {2,
         15,
         {{"ORNumber", "OR-5501"}},
         "MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT",
         "PaymentORSummary.rpt",
         H::Both,
         {{"@ORNUMBER", QString("OR-5501")}}},
        {2,
         16,
         {{"StartDate", "01/2014"},
          {"EndDate", "03/2014"},
          {"DavreType", "2"},
          {"Agency", "EMPLOYED"}},
         "Claims Register Summary",
         "ClaimsRegisterSummary.rpt",
         H::Both,
         {{"@STARTMONTH", QString("01/2014")},
          {"@ENDMONTH", QString("03/2014")},
          {"@MEMBERTYPE", QString("2")},
          {"TITLE", QString("EMPLOYED")},
          {"HOSPITALADDRESS", QString("DEMO HOSPITAL")}}},
        {2, 17, period({{"DavreType", "2"}, {"Agency", "EMPLOYED"}}),
         "Patient List With Tracking Number", "CEWSPatientList.rpt", H::Both,
         dates("@STARTDATE", "@ENDDATE") +
             Params{{"@MEMBERTYPE", QString("2")}, {"AGENCY", QString("EMPLOYED")}}},
        {2, 18, period({{"Title", "REPORT ON UNCLAIMED REFUNDS"}, {"DavreType", "3"}}),
         "REPORT ON UNCLAIMED REFUNDS", "RUR.rpt", H::Both,
         dates("@STRSTARTDATE", "@STRENDDATE") + Params{{"@MEMBERTYPE", QString("3")}}},
        {2, 19, period({{"IdNum", "2002B"}, {"strtype", "1"}, {"Title", "HEMODIALYSIS REPORTS"}}),
         "HEMODIALYSIS PATIENT LEDGER", "DavreHemoReport.rpt", H::Both,
         Params{{"@IDNUM", QString("2002B")}, {"@TYPE", QString("1")}} +
             dates("@STARTDATE", "@ENDDATE")},
        {2, 20, period(), "Professional Fee Collection Report", "PFCollectionPackage.rpt", H::Both,
         dates("@STARTDATE", "@ENDDATE") + Params{{"@USERID", code}}},
        {2, 21, period({{"ReportType", 1}, {"DavreType", "2"}}), "Aging Report by Year",
         "AgingReportByYear.rpt", H::Both,
         Params{{"@STRMEMBERTYPE", QString("2")}} + dates("@STARTDATE", "@ENDDATE")},
        {2, 22, breakdownProps, "Package Overpayment", "BreakDownOverPayment.rpt", H::Both,
         breakdown},
        {2, 23, breakdownProps, "Package Payment", "BreakDownPackage.rpt", H::Both, breakdown},
        {2, 24, breakdownProps, "Receivable Difference on Package",
         "BreakDownDifferenceOnPackage.rpt", H::Both, breakdown},
        {2, 25, breakdownProps, "Breakdown of Withholding Tax", "BreakDownWithHoldingTax.rpt",
         H::Both, breakdown},
        {2,
         26,
         {{"IdNum", "1001"},
          {"UserID", "EMP1"},
          {"PatientName", "DELA CRUZ, JUAN S."},
          {"TotalDeduction", "4,901.50"},
          {"TotalPF", "4,000.00"}},
         "Form 3 and 4",
         "Part3And4.rpt",
         H::Both,
         {{"@STRIDNUM", QString("1001")},
          {"@STRUSERID", QString("EMP1")},
          {"PATIENTNAME", QString("DELA CRUZ, JUAN S.")},
          {"IDNUM", QString("1001")},
          {"TOTALDEDUCTION", QString("4,901.50")},
          {"TOTALPF", QString("4,000.00")}}},
        {2, 27, period({{"Title", "UNPRINTED CLAIM FORM 2"}}), "No Printed CF2", "NoCF2.rpt",
         H::Both, dates("@STRSTARTDATE", "@STRENDDATE")},
        {2, 28, {}, "Claims Without Payments", "ClaimsWithoutPayments.rpt", H::Both, {}},
        {2,
         29,
         {{"ReportType", 1}, {"IdNum", "1001"}},
         "Letter",
         "RTHLetter.rpt",
         H::Both,
         {{"@STRIDNO", QString("1001")}, {"USER", userName}}},
        {2,
         29,
         {{"ReportType", 2}, {"IdNum", "1001"}},
         "Letter",
         "DeniedLetter.rpt",
         H::Both,
         {{"@STRIDNO", QString("1001")}, {"USER", userName}}},
        {2,
         30,
         {},
         "Petty Cash Voucher",
         "PettyCash.rpt",
         H::None,
         {{"PATIENT", QString()},
          {"PAYFOR", QString()},
          {"DATENOW", QString()},
          {"AMOUNT", 0.0},
          {"ENTRY", QString()},
          {"OR_DATE", QString()},
          {"DATEPRINT", QString()}}},
        {2, 31, period({{"UserID", "EMP1"}}), "Davrelon Deductions/Claims Report",
         "DailyDavrelon.rpt", H::Both,
         Params{{"USERID", QString("EMP1")}} + dates("STARTDATE", "ENDDATE")},
        {2, 32, period({{"UserID", "EMP1"}}), "Machine Fee Report",
         "PaymentSummaryReportForDoctorsHemo.rpt", H::Both,
         Params{{"USERID", QString("EMP1")}} + dates("STARTDATE", "ENDDATE")},
        {2, 33, period(), "PHIC Payments for OPD Medicine", "OPDPayments.rpt", H::None,
         dates("@STARTDATE", "@ENDDATE")},
        {2, 34, period({{"ReportType", 22}, {"Title", "RETURNED TO HOSPITAL"}}),
         "RETURNED TO HOSPITAL", "ReturnedToHospital.rpt", H::Both,
         dates("@STARTDATE", "@ENDDATE") + Params{{"@REPORTTYPE", 22}}},
        {2,
         35,
         {},
         "List of Doctors for Expiry",
         "ListOfDoctorsforExpiry.rpt",
         H::Both,
         {{"@HOSPNAME", QString("DEMO HOSPITAL")},
          {"@HOSPADDRESS", QString("1 Rizal Street, Manila")}}},
        // ---- the third viewer ----
        {3, 1, period(), "List of Untransmitted Claims", "QTB/NotYetTransmittedDirectFilerALL.rpt",
         H::Both, v3period + Params{{"@USERID", code}}},
        {3, 2, period(), "Summary of Credit Memo", "CMReport.rpt", H::None, v3period},
        {3, 3, period(), "Report Deductions and Paymment List", "ReportDeductionsAndPayment.rpt",
         H::None, v3period},
        {3, 4, period(), "Report of PhilHealth Adjustment", "ReportOnAdjustment.rpt", H::None,
         v3period},
        {3, 5, period(), "Summary of Patients with Operations", "OR_Report.rpt", H::None, v3period},
        {3, 6, period({{"ReportType", 2}}), "Summary of Patients with Operations", "Membership.rpt",
         H::None, v3period + Params{{"@TYPE", 2}}},
        {3, 7, period({{"ReportType", 2}}), "Summary of Patients with Operations",
         "MembershipDetails.rpt", H::None, v3period + Params{{"@TYPE", 2}}},
        {3, 8, period({{"ReportType", 3}}), "Summary of Patients with Operations",
         "MembershipSumm.rpt", H::None, v3period + Params{{"@TYPE", 3}}},
        {3, 9, period(), "Detailed Payment Per APV", "PaymentsPerAPVPosted.rpt", H::Both,
         dates("@STRSTARTDATE", "@STRENDDATE")},
        {3, 10, period(), "Detailed Payment Per APV", "PaymentsPerAPVPosted.rpt", H::Both,
         dates("@STRSTARTDATE", "@STRENDDATE")},
        {3, 11, period({{"Title", "UNPAID CLAIMS REPORT(New Format)"}}),
         "UNPAID CLAIMS (NEW FORMAT)", "UnderNEW.rpt", H::Name, v3period},
        {3,
         12,
         {{"StartDate", "03/10/2014"}},
         "SERVICE PATIENTS",
         "ServicePatients.rpt",
         H::Both,
         {{"@PAYMENTDATE", QString("03/10/2014")}}},
        {3,
         13,
         {},
         "COVER LETTER OF SERVICE PATIENTS",
         "CoverLetterServicePatient.rpt",
         H::Both,
         {{"DATEHEADING", today}, {"MSSD", QString("DR. LEONOR BRIONES")}}},
        {3, 14,
         [&] {
             // The lambda works on a copy, so the four waiver rows start from the same properties
             // and differ in ReportType alone. It runs while the list is being built, which is why
             // capturing the local by reference is enough.
             auto p = waiverProps;
             p.insert("ReportType", 1);
             return p;
         }(),
         "CONFINEMENT WAIVER", "WaiverConfinement.rpt", H::Both, waiver},
        {3, 14,
         [&] {
             auto p = waiverProps;
             p.insert("ReportType", 2);
             return p;
         }(),
         "CHEMOTHERAPY WAIVER", "WaiverCHEMO.rpt", H::Both, waiver},
        {3, 14,
         [&] {
             auto p = waiverProps;
             // Type 3 is the waiver that takes the session, so its row adds SESSION with the value
             // 2 from waiverProps to the common list.
             p.insert("ReportType", 3);
             return p;
         }(),
         "CAPD WAIVER", "WaiverCAPD.rpt", H::Both, waiver + Params{{"SESSION", QString("2")}}},
        {3, 14,
         [&] {
             auto p = waiverProps;
             // Type 4 takes the exam names instead of the session; its row expects EXAMNAMEVARIOUS
             // with CBC and would fail if SESSION came along.
             p.insert("ReportType", 4);
             return p;
         }(),
         "OPD WAIVER", "WaiverOPD.rpt", H::Both,
         waiver + Params{{"EXAMNAMEVARIOUS", QString("CBC")}}},
        {3,
         15,
         {{"StartDate", "03/01/2014"}, {"HospNum", "H-77"}},
         "PATIENT ACCOUNT",
         "PatientAccount.rpt",
         H::Both,
         {{"@STARTDATE", QString("03/01/2014")}, {"@HOSPNUM", QString("H-77")}}},
        {3,
         16,
         {{"StartDate", "03/10/2014"},
          {"EndDate", "12/31/2099"},
          {"ORNumber", "OR-5501"},
          {"MemberType", "2"},
          {"TotalORAmount", 5500.25}},
         "SUMMARY OF PHILHEALTH PAYMENT",
         "SummaryOfPhilhealthPayment.rpt",
         H::Both,
         {{"@STARTDATE", QString("03/10/2014")},
          {"@ENDDATE", QString("03/10/2014")},
          {"@STRORNUMBER", QString("OR-5501")},
          {"@MEMBERTYPE", QString("2")},
          {"TOTALORAMOUNT", 5500.25}}},
        {3, 17, period({{"ReportType", 0}, {"MemberType", "2"}}),
         "Aging Report by Transmittal Year", "AgingReportByTransYear.rpt", H::Both,
         Params{{"@STRMEMBERTYPE", QString("2")}} + v3period},
        {3,
         18,
         {{"IdNum", " 1001 "}},
         "Credit Memo",
         "CMFormNew.rpt",
         H::None,
         {{"@IDNUM", QString("1001")}, {"USERNAME", userName.toUpper()}, {"CATEGORY", QString()}}},
        {3, 19, {}, "Blank New Claim Form 2 Hemo", "BlankNewClaimForm2ForHemo.rpt", H::Both, {}},
        {3, 20, period({{"PatientType", "2"}}), "Availments per Patient Type",
         "ListOfPatientsPerAvailment.rpt", H::Both, v3period + Params{{"@TYPE", QString("2")}}},
        {3,
         21,
         {{"YearNumber", 2014}},
         "LIST OF PATIENT EXCEED 45 DAYS CONFINEMENT",
         "ExceedBenefitList.rpt",
         H::Both,
         {{"@YEAR", QString("2014")}}},
    };
}

// What the viewer held while it was open.
struct Seen {
    // The values are copied out because closing the window releases its report; after show()
    // returns, report() of the viewer is null and nothing could be read from it any more.
    QString caption;
    // Stays empty when no report was opened, which is how the tests tell a failed opening from a
    // report with the wrong template.
    QString file;  // below the report folder
    QString title;
    QString comments;
    // Keyed by the trimmed upper-case name. A parameter the viewer left alone has no entry, so
    // count() separates not given from given but empty. Reading with [] adds an entry, so a check
    // for absence must use count().
    std::map<QString, QVariant> params;     // fields with a value
    std::map<QString, QVariant> subParams;  // the same for the first sub-report slot
    int pages = 0;
};

// The fixture is built anew for each test, so database, scripted answers and both folders start
// fresh. The globals, the window instances, the environment variable and the printer factory live
// outside it, and TearDown has to put those back.
class KindViewers : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first, because the hospital, settings and session values assigned below would
        // otherwise be wiped again.
        state::resetGlobals();
        printing_test::fillClaim(tdb_.db());
        // The update reaches the rows fillClaim() may have left, and the insert after it acts only
        // if the table is still empty. In both cases a hospital row with this MSSD value exists,
        // which kind 13 of the third viewer prints.
        tdb_.db().execute("UPDATE Davrelon.tbMedHospital SET MSSD = ?", {"DR. LEONOR BRIONES"});
        tdb_.db().execute(
            "INSERT INTO Davrelon.tbMedHospital (HospitalName, MSSD) SELECT ?, ? WHERE NOT "
            "EXISTS (SELECT 1 FROM Davrelon.tbMedHospital)",
            {"DEMO HOSPITAL", "DR. LEONOR BRIONES"});
        state::Hospital& hospital = state::hospital();
        state::Settings& settings = state::settings();
        outside::components().objUserSession = std::make_shared<outside::UserSession>();
        // The session shares the test database and must be connected before employeeName() is
        // asked below, because the name comes from the session. The name in turn has to be there
        // before any test calls catalogue().
        outside::components().objUserSession->connectForTest(tdb_.shared(), "EMP1");
        userName = printing::ViewerCore::employeeName();
        hospital.strHospitalName = "DEMO HOSPITAL";
        hospital.strHospitalAddress = "1 Rizal Street, Manila";
        // A site without special treatment in these tests: here the export is offered for kind 28
        // of the second viewer only. Tests that need JYB, GOXT or FEXOR change the code
        // themselves, and TearDown resets it.
        hospital.strSiteCode = "DEMO";
        settings.datFormsImplementationDate = QDateTime(QDate(2013, 6, 1), QTime(0, 0));
        saved_ = qgetenv("DAVRELON_REPORTS_DIR");
        // The viewers look for their templates in the folder named here, so it must be set before
        // a window opens a report. The old value is kept in saved_ for TearDown.
        qputenv("DAVRELON_REPORTS_DIR", reports_.path().toLocal8Bit());
        writeStandIns();
        // Each printer a viewer asks for writes a PDF into out_ instead of reaching a device. The
        // name is formed before it is appended, so with printed_ empty the first file is
        // print1.pdf and the next print2.pdf. The size of printed_ thus counts the printers handed
        // out, which the tests read as the number of printings.
        engine::Printing::setPrinterFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            printed_.append(out_.filePath(QStringLiteral("print%1.pdf").arg(printed_.size() + 1)));
            p->setOutputFileName(printed_.last());
            return p;
        });
    }
    void TearDown() override {
        // The factory holds a pointer to this fixture, so it has to be removed before the fixture
        // is destroyed; a later printing would otherwise call into a dead object.
        engine::Printing::setPrinterFactory({});
        qputenv("DAVRELON_REPORTS_DIR", saved_);
        ui::Instances::unloadAll();
        state::resetGlobals();
        // Override cursors form a stack, and one restore removes only the top one. The loop
        // empties it, so that a wait cursor left behind by a failed test does not break the cursor
        // checks of the next.
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
    }

    // A stand-in for every template the catalogue names: every parameter name of the
    // catalogue (and one no kind gives), and the two header texts on its page.
    void writeStandIns() {
        // Starts with names the catalogue does not supply in this form: UNLISTED, the start date
        // with a trailing blank, and the fields used by the test of kind 26. The set absorbs those
        // that also occur in rows, such as USERNAME.
        std::set<QString> names{"UNLISTED", "@STARTDATE ", "USERNAME", "SIGNATORY", "CAPACITY"};
        // Several kinds share a template, for example UnpaidReport.rpt for kinds 6 and 7; the set
        // makes sure each file is written once.
        std::set<QString> files;
        for (const Row& r : catalogue()) {
            files.insert(r.file);
            for (const auto& p : r.params) {
                names.insert(p.first);
            }
        }
        // Has to follow the loop, which adds the plain name again from the rows. Afterwards the
        // variant with the blank is the only start date field under that name, so the many kinds
        // that pass @STARTDATE depend on a match that ignores case and surrounding blanks.
        names.erase("@STARTDATE");  // written in lower case with a trailing blank
        // Templates reached only through particular property values, as the template choice,
        // patient type and aging tests need them. Those already taken from the catalogue do no
        // harm in a set.
        for (const char* f :
             {"UnderPaidReport.rpt", "AgingReportByTransYear.rpt", "UnderPaidByDcrDate.rpt",
              "UnderPaidByDcrDate-New.rpt", "UnAllocatedPayment.rpt", "AgingReportByYear.rpt",
              "ReturnedToHospital_NewFormat.rpt", "QTB/NotYetTransmittedDirectFilerIn.rpt",
              "QTB/NotYetTransmittedDirectFilerOut.rpt",
              "QTB/NotYetTransmittedDirectFilerDialysis.rpt"}) {
            files.insert(f);
        }
        QString params;
        for (const QString& n : names) {
            params +=
                QStringLiteral("<param name=\"%1\"/>").arg(n == "@STARTDATE " ? "@startdate " : n);
        }
        for (const QString& f : files) {
            const QString path = QDir(reports_.path()).filePath(f);
            // Creates the QTB subfolder for the names that contain one; opening a file for writing
            // does not create missing folders.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            // A fatal assertion leaves only this function, so SetUp still runs to its end; Google
            // Test then skips the test body because of the recorded failure.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            // Only Membership.rpt gets a sub-report, with the same parameter list as its main
            // report. For the other templates the text is empty and the first sub-report slot has
            // nothing to read.
            const QString sub = f == "Membership.rpt"
                                    ? QStringLiteral(
                                          "<subreport name=\"MemberSummary\">%1"
                                          "<reportHeader><text>SUB</text></reportHeader>"
                                          "</subreport>")
                                          .arg(params)
                                    : QString();
            // All three texts go into one arg() call, which replaces the markers in a single pass,
            // so a percent sign inside an inserted text would not be taken for a marker. The
            // single header line keeps each report to one page, the count the tests expect.
            file.write(QStringLiteral("<report>%1<reportHeader><text w=\"150\">%2 "
                                      "[{ReportTitle}] [{ReportComments}]</text></reportHeader>%3"
                                      "</report>")
                           .arg(params, f, sub)
                           .toUtf8());
        }
    }

    // Opens the current instance of the viewer and returns what it held. The handler is registered
    // first, because Show() returns only after the window has been dealt with; it fills the local
    // seen by reference while the window is open. Properties and kind must be set beforehand on
    // the instance that Instances::get() returns, the same one used here.
    template <class V>
    Seen show(const std::function<void(V&)>& inside = {}) {
        Seen seen;
        V& viewer = ui::Instances::get<V>();
        dialogs_.expect(viewer.objectName(), [&](QDialog& d) {
            auto& v = static_cast<V&>(d);
            seen.caption = v.windowTitle();
            // Null when the opening failed; file, title, comments and parameters then remain empty
            // while caption and page count are still recorded.
            if (engine::Report* r = v.report()) {
                seen.file = QDir(reports_.path()).relativeFilePath(r->filePath());
                seen.title = r->ReportTitle();
                seen.comments = r->ReportComments();
                for (engine::ParameterField& f : r->ParameterFields()) {
                    if (f.HasCurrentValue()) {
                        // Brings the template's spelling into the form the rows use: the field
                        // written as @startdate with a trailing blank is stored as @STARTDATE.
                        seen.params[f.ParameterFieldName().trimmed().toUpper()] = f.CurrentValue();
                    }
                }
            }
            if (engine::Report* s = v.subreportSlot(0)) {
                for (engine::ParameterField& f : s->ParameterFields()) {
                    if (f.HasCurrentValue()) {
                        seen.subParams[f.ParameterFieldName().trimmed().toUpper()] =
                            f.CurrentValue();
                    }
                }
            }
            seen.pages = v.CRViewer1()->pageCount();
            // Runs after everything has been copied, because the callback may close the window, as
            // the printing test does with cmdPrint, and the report would be gone by then.
            if (inside) {
                inside(v);
            }
            return QDialog::Rejected;
        });
        viewer.Show();
        return seen;
    }

    // Sets the properties, then the kind, then opens the window; of the row it reads only viewer,
    // kind, props and, through them, nothing of the expected values. It does not reset properties
    // of an earlier call, so a test that needs untouched ones calls unloadAll() first.
    Seen showKind(const Row& r) {
        // The casts give both branches the common base type, without which the conditional
        // expression would not compile for two different window classes.
        KindViewer& v = r.viewer == 2 ? static_cast<KindViewer&>(ui::Instances::get<frmView2>())
                                      : static_cast<KindViewer&>(ui::Instances::get<frmView3>());
        for (auto it = r.props.begin(); it != r.props.end(); ++it) {
            EXPECT_TRUE(v.setProperty(it.key().toLatin1().constData(), it.value()))
                << it.key().toStdString();
        }
        v.setWhatReport(r.kind);
        // The concrete class is needed again here, since show() fetches the instance by its type.
        return r.viewer == 2 ? show<frmView2>() : show<frmView3>();
    }

    testing_support::TestDb tdb_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    QTemporaryDir reports_;
    QTemporaryDir out_;
    QByteArray saved_;
    // Files in the order the printers were requested; still empty means nothing was printed.
    QStringList printed_;
};

TEST_F(KindViewers, EveryKindOpensItsTemplateWithItsCaptionHeaderAndParameters) {
    // With an empty name, the PREPAREDBY and USER comparisons would also pass for a viewer that
    // passes no name, so the test stops here.
    ASSERT_FALSE(userName.isEmpty());
    std::set<std::pair<int, int>> covered;
    for (const Row& r : catalogue()) {
        SCOPED_TRACE(QStringLiteral("viewer %1 kind %2 (%3)")
                         .arg(r.viewer)
                         .arg(r.kind)
                         .arg(r.file)
                         .toStdString());
        covered.insert({r.viewer, r.kind});
        ui::Instances::unloadAll();  // a fresh window: no value left by the kind before
        messages_.clear();
        const bool exportOffered = r.viewer == 2 && r.kind == 28;  // at every site
        if (exportOffered) {
            // The answer has to be queued before the window opens, because the question comes up
            // during the opening. Answering No keeps the run from writing an export file.
            messages_.answer(ui::vbNo);
        }
        const Seen seen = showKind(r);
        // Compares the complete list of messages, so any failure text raised during the opening is
        // reported along with the kind named in the trace.
        EXPECT_EQ(messages_.texts(),
                  exportOffered ? QStringList{"Do you wish to export the report?"} : QStringList());
        EXPECT_EQ(seen.caption, r.caption);
        EXPECT_EQ(seen.file, r.file);
        EXPECT_EQ(seen.pages, 1);
        EXPECT_EQ(seen.title, r.headers == H::None ? QString() : QString("DEMO HOSPITAL"));
        EXPECT_EQ(seen.comments,
                  r.headers == H::Both ? QString("1 Rizal Street, Manila") : QString());
        std::map<QString, QVariant> expected(r.params.begin(), r.params.end());
        // The comparison runs in both directions: this loop finds parameters that are missing or
        // carry a wrong value, and the second one finds parameters the row does not list.
        for (const auto& [name, value] : expected) {
            const auto found = seen.params.find(name);
            if (found == seen.params.end()) {
                ADD_FAILURE() << name.toStdString() << " got no value";
                continue;
            }
            // Checked separately because QVariant regards numbers of different types as equal: an
            // int 2 equals a double 2.0. The value comparison alone would miss such a change of
            // type.
            EXPECT_EQ(found->second.typeId(), value.typeId()) << name.toStdString();
            EXPECT_EQ(found->second, value)
                << name.toStdString() << ": " << found->second.toString().toStdString();
        }
        for (const auto& [name, value] : seen.params) {
            EXPECT_TRUE(expected.count(name) == 1)
                << name.toStdString() << " was given " << value.toString().toStdString();
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // Every kind of both viewers is in the catalogue, and each viewer has no other kind.
    for (int k = 1; k <= 35; ++k) {
        EXPECT_TRUE(covered.count({2, k}) == 1) << "viewer 2 kind " << k;
    }
    for (int k = 1; k <= 21; ++k) {
        EXPECT_TRUE(covered.count({3, k}) == 1) << "viewer 3 kind " << k;
    }
    // The loops above show that kinds 1 to 35 and 1 to 21 are covered; the sizes add that no
    // further kind is registered. A new kind therefore needs a row in the catalogue and a higher
    // limit here.
    EXPECT_EQ(printing::ViewerKinds<frmView2>::numbers().size(), 35);
    EXPECT_EQ(printing::ViewerKinds<frmView3>::numbers().size(), 21);
}

TEST_F(KindViewers, KindZeroAnUnknownKindAndAMissingTemplateShowTheMessageAndOpenEmpty) {
    struct Case {
        int viewer;
        int kind;
        QString message;
        QString caption;
    };
    // Takes the numbers just outside the ranges, 0 and 36 for the second viewer and 0 and 22 for
    // the third, plus a negative one. The second viewer adds its reason to the message and the
    // third does not.
    for (const Case& c :
         {Case{2, 0, failure2 + noReport, "Report Viewer"},
          Case{2, 36, failure2 + noReport, "Report Viewer"},
          Case{2, -1, failure2 + noReport, "Report Viewer"}, Case{3, 0, failure3, "Report Viewer"},
          Case{3, 22, failure3, "Report Viewer"}}) {
        SCOPED_TRACE(c.kind);
        ui::Instances::unloadAll();
        messages_.clear();
        // The expected fields of the row stay empty, as showKind() does not look at them; the
        // expectations are in the case.
        const Seen seen = showKind(Row{c.viewer, c.kind, {}, {}, {}, H::None, {}});
        ASSERT_EQ(messages_.count(), 1);
        EXPECT_EQ(messages_.last().text, c.message);
        EXPECT_EQ(messages_.last().style, ui::vbInformation);
        EXPECT_TRUE(messages_.last().title.isEmpty());
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.pages, 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the pointer is restored
        EXPECT_TRUE(printed_.isEmpty());
    }

    // A missing template: the kind's caption stays, the message names the file (viewer 2).
    QFile::remove(QDir(reports_.path()).filePath("RTHLetter.rpt"));
    messages_.clear();
    Seen seen = showKind(Row{2, 29, {{"ReportType", 1}, {"IdNum", "1001"}}, {}, {}, H::None, {}});
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, failure2 + "The report template RTHLetter.rpt was not found.");
    EXPECT_EQ(seen.caption, "Letter");
    QFile::remove(QDir(reports_.path()).filePath("PatientAccount.rpt"));
    messages_.clear();
    seen = showKind(Row{3, 15, {}, {}, {}, H::None, {}});
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, failure3);
    // The caption of the kind is set before its template is looked for, so it remains although the
    // opening failed.
    EXPECT_EQ(seen.caption, "PATIENT ACCOUNT");

    // Kind 34 with a report type that has no template; kind 14 with a type out of 1-4.
    messages_.clear();
    seen = showKind(Row{2, 34, {{"ReportType", 23}, {"Title", "RTH"}}, {}, {}, H::None, {}});
    EXPECT_EQ(messages_.texts(), QStringList{failure2 + noReport});
    EXPECT_EQ(seen.caption, "RTH");
    // Starts with a new window, so that the default caption expected below cannot be confused with
    // the one kind 15 left. Kind 14 takes its caption from the report type, and type 5 has none.
    ui::Instances::unloadAll();
    messages_.clear();
    seen = showKind(Row{3, 14, {{"ReportType", 5}}, {}, {}, H::None, {}});
    EXPECT_EQ(messages_.texts(), QStringList{failure3});
    EXPECT_EQ(seen.caption, "Report Viewer");
}

// A viewer is used again and again: whatever caption its previous report left, each kind shows
// its own.
TEST_F(KindViewers, EachKindCarriesItsOwnCaptionNeverThePreviousOne) {
    for (const Row& r : catalogue()) {
        SCOPED_TRACE(QStringLiteral("viewer %1 kind %2").arg(r.viewer).arg(r.kind).toStdString());
        ui::Instances::unloadAll();
        messages_.clear();
        if (r.viewer == 2 && r.kind == 28) {
            messages_.answer(ui::vbNo);  // the export offered at every site
        }
        KindViewer& v = r.viewer == 2 ? static_cast<KindViewer&>(ui::Instances::get<frmView2>())
                                      : static_cast<KindViewer&>(ui::Instances::get<frmView3>());
        // Works on the instance showKind() fetches again, so the foreign title is really in place
        // when the kind opens.
        v.setWindowTitle(QStringLiteral("PMRF - Back"));  // the previous report's
        const Seen seen = showKind(r);
        EXPECT_EQ(seen.caption, r.caption);
        // Guards the catalogue itself: a row that listed the default caption as its own would pass
        // the comparison above and fail here.
        EXPECT_NE(seen.caption, QStringLiteral("Report Viewer"));
    }
}

TEST_F(KindViewers, TemplateChoicesFollowTheirPropertiesExactly) {
    struct Case {
        int viewer;
        int kind;
        QVariantMap props;
        QString file;
        QString caption;
    };
    // The agency comparison is exact: ALL selects the combined template of kind 8, while All and
    // an empty text do not. For kind 11, types 2 and 3 have their own templates and types 0 and 4
    // both lead to UnAllocatedPayment.rpt; type 1 is covered by the catalogue.
    const Case cases[] = {
        {2, 8, {{"Agency", "ALL"}}, "UnderPaidReportAll.rpt", "Underpaid Report"},
        {2, 8, {{"Agency", "All"}}, "UnderPaidReport.rpt", "Underpaid Report"},
        {2, 8, {{"Agency", ""}}, "UnderPaidReport.rpt", "Underpaid Report"},
        {2, 9, {{"Agency", "ALL"}}, "ClaimsInProgress.rpt", "Claims in Progress Report"},
        {2, 11, {{"ReportType", 0}, {"Title", "X"}}, "UnAllocatedPayment.rpt", "X"},
        {2, 11, {{"ReportType", 2}, {"Title", "Y"}}, "UnderPaidByDcrDate.rpt", "Y"},
        {2,
         11,
         {{"ReportType", 3}, {"Title", "UNALLOCATED PAYMENT REPORT"}},
         "UnderPaidByDcrDate-New.rpt",
         "UNALLOCATED PAYMENT REPORT"},
        {2, 11, {{"ReportType", 4}, {"Title", "Z"}}, "UnAllocatedPayment.rpt", "Z"},
        {2, 19, {{"strtype", "2"}}, "DavreHemoReport.rpt", "RADIOTHERAPY PATIENT LEDGER"},
        {2, 19, {{"strtype", "3"}}, "DavreHemoReport.rpt", "CHEMOTHERAPY PATIENT LEDGER"},
        {2,
         21,
         {{"ReportType", 0}},
         "AgingReportByTransYear.rpt",
         "Aging Report by Transmittal Year"},
        {2, 34, {{"ReportType", 25}, {"Title", "RTH"}}, "ReturnedToHospital_NewFormat.rpt", "RTH"},
        {3, 17, {{"ReportType", 1}}, "AgingReportByYear.rpt", "Aging Report by Year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ui::Instances::unloadAll();
        messages_.clear();
        const Seen seen = showKind(Row{c.viewer, c.kind, c.props, {}, {}, H::None, {}});
        EXPECT_TRUE(messages_.texts().isEmpty());
        EXPECT_EQ(seen.file, c.file);
        EXPECT_EQ(seen.caption, c.caption);
    }
}

TEST_F(KindViewers, KindNineteenRewritesItsTypeAndFailsOnText) {
    frmView2& v = ui::Instances::get<frmView2>();
    // A number other than the known types is treated as type 1: 5 gives the hemodialysis caption,
    // @TYPE becomes the text 1, and the viewer's own strtype is overwritten with it. Types 2 and 3
    // keep their own captions, as the template choice test shows.
    v.strtype = "5";
    v.setWhatReport(19);
    Seen seen = show<frmView2>();
    EXPECT_EQ(seen.caption, "HEMODIALYSIS PATIENT LEDGER");
    EXPECT_EQ(seen.params["@TYPE"], QVariant(QString("1")));
    EXPECT_EQ(v.strtype, "1");

    // Text that is no number, the empty one included, fails in the conversion. That happens before
    // caption and template are chosen, hence the default caption and the empty file.
    for (const char* text : {"abc", ""}) {
        ui::Instances::unloadAll();
        messages_.clear();
        // Fetched again because unloadAll() has ended the earlier window; the reference v must not
        // be used from here on.
        frmView2& w = ui::Instances::get<frmView2>();
        w.strtype = text;
        w.setWhatReport(19);
        seen = show<frmView2>();
        EXPECT_EQ(messages_.texts(), QStringList{failure2 + "Type mismatch"}) << text;
        EXPECT_EQ(seen.caption, "Report Viewer");
        EXPECT_EQ(seen.file, "");
    }
}

TEST_F(KindViewers, StartDateInLowerCaseWithATrailingBlankIsStillBound) {
    frmView3& v = ui::Instances::get<frmView3>();
    v.setWhatReport(2);
    v.setStartDate("03/01/2014");
    v.setEndDate("03/31/2014");
    const Seen seen = show<frmView3>();
    EXPECT_EQ(seen.params.at("@STARTDATE"), QVariant(QString("03/01/2014")));
    // The field exists in the template but no kind sets it, so it must not appear as given. This
    // also shows that show() leaves out fields without a value.
    EXPECT_EQ(seen.params.count("UNLISTED"), 0u);
}

// The report selection window whose patient-type list kind 1 of the third viewer reads.
TEST_F(KindViewers, UntransmittedClaimsFollowThePatientTypeCaseSensitively) {
    struct Case {
        const char* type;  // nullptr: none given
        const char* file;
    };
    // The three type names match only in their exact spelling; inpatient in lower case, like no
    // type at all, falls back to the template for all patients.
    for (const Case& c : {Case{"Inpatient", "QTB/NotYetTransmittedDirectFilerIn.rpt"},
                          Case{"Outpatient", "QTB/NotYetTransmittedDirectFilerOut.rpt"},
                          Case{"Dialysis", "QTB/NotYetTransmittedDirectFilerDialysis.rpt"},
                          Case{"All", "QTB/NotYetTransmittedDirectFilerALL.rpt"},
                          Case{"inpatient", "QTB/NotYetTransmittedDirectFilerALL.rpt"},
                          Case{nullptr, "QTB/NotYetTransmittedDirectFilerALL.rpt"}}) {
        SCOPED_TRACE(c.file);
        state::hospital().strSiteCode = "DEMO";
        frmView3& v = ui::Instances::get<frmView3>();
        v.setWhatReport(1);
        // The same window serves the whole loop, so the null case has to set an empty text
        // explicitly; otherwise the type of the previous case would remain.
        v.setPatientTypeName(c.type != nullptr ? QString::fromLatin1(c.type) : QString());
        const Seen seen = show<frmView3>();
        EXPECT_EQ(seen.file, c.file);
        EXPECT_EQ(seen.caption, "List of Untransmitted Claims");
    }
}

TEST_F(KindViewers, WaiversFillSessionOrExamNameByType) {
    // One window is opened three times with session and exam names set throughout. Only the report
    // type changes, so it alone decides which of the two reaches the report: type 3 the session,
    // type 4 the exam names, type 1 neither.
    frmView3& v = ui::Instances::get<frmView3>();
    v.setWhatReport(14);
    v.setSession("4");
    v.setExamNameVarious("CBC, X-RAY");
    v.setReportType(3);
    Seen seen = show<frmView3>();
    EXPECT_EQ(seen.params["SESSION"], QVariant(QString("4")));
    EXPECT_EQ(seen.params.count("EXAMNAMEVARIOUS"), 0u);
    v.setReportType(4);
    seen = show<frmView3>();
    EXPECT_EQ(seen.params.count("SESSION"), 0u);
    EXPECT_EQ(seen.params["EXAMNAMEVARIOUS"], QVariant(QString("CBC, X-RAY")));
    v.setReportType(1);
    seen = show<frmView3>();
    EXPECT_EQ(seen.params.count("SESSION") + seen.params.count("EXAMNAMEVARIOUS"), 0u);
}

TEST_F(KindViewers, MembershipFillsItsSubreportWithTheSameValues) {
    frmView3& v = ui::Instances::get<frmView3>();
    v.setWhatReport(6);
    v.setReportType(2);
    v.setStartDate("03/01/2014");
    v.setEndDate("03/31/2014");
    const Seen seen = show<frmView3>();
    // The number stays an int in the sub-report as well. at() throws when the name is missing, so
    // a sub-report that was not filled fails the test.
    EXPECT_EQ(seen.subParams.at("@TYPE"), QVariant(2));
    EXPECT_EQ(seen.subParams.at("@ENDDATE"), QVariant(QString("03/31/2014")));
}

TEST_F(KindViewers, ClaimPartsSignatoryAndUserNameBySiteAndDate) {
    frmView2& v = ui::Instances::get<frmView2>();
    v.setWhatReport(26);
    v.setIdNum("1001");
    Seen seen = show<frmView2>();
    // The sum of two counts is zero only if both are absent. At the DEMO site neither the user
    // name nor the signatory is passed.
    EXPECT_EQ(seen.params.count("USERNAME") + seen.params.count("SIGNATORY"), 0u);
    // Site code and setting are changed together while the window stays as it is, so the next
    // opening must read both anew. The parameters left out above are then expected with values.
    state::hospital().strSiteCode = "GOXT";
    state::settings().blnAllowPart23Signatory = true;
    seen = show<frmView2>();
    EXPECT_EQ(seen.params["USERNAME"], QVariant(userName));
    EXPECT_EQ(seen.params["SIGNATORY"], QVariant(QString("DR. MELCHORA AQUINO")));
    EXPECT_EQ(seen.params["CAPACITY"], QVariant(QString("Medical Director")));
    // An admission without a date ends the opening.
    v.setIdNum("9999");
    messages_.clear();
    seen = show<frmView2>();
    EXPECT_EQ(messages_.texts(), QStringList{failure2 + "Type mismatch"});
}

TEST_F(KindViewers, TheExportIsOfferedAtJybForEveryKindAndElsewhereOnlyForKindTwentyEight) {
    for (const char* site : {"JYB", "DEMO"}) {
        state::hospital().strSiteCode = site;
        for (const Row& r : catalogue()) {
            SCOPED_TRACE(QStringLiteral("%1 viewer %2 kind %3")
                             .arg(site)
                             .arg(r.viewer)
                             .arg(r.kind)
                             .toStdString());
            ui::Instances::unloadAll();
            messages_.clear();
            // JYB asks for every row, the other site only for kind 28 of the second viewer. At
            // JYB, kind 28 meets both conditions, and the count of one below ensures that the
            // question is not asked twice.
            const bool offered = QString(site) == "JYB" || (r.viewer == 2 && r.kind == 28);
            if (offered) {
                messages_.answer(ui::vbNo);
            }
            const Seen seen = showKind(r);
            if (offered) {
                ASSERT_EQ(messages_.count(), 1);
                EXPECT_EQ(messages_.last().text, "Do you wish to export the report?");
                EXPECT_EQ(messages_.last().title, "Export Report to Disk");
            } else {
                EXPECT_EQ(messages_.count(), 0);
            }
            // Declining the export must not end the opening: the page is still shown.
            EXPECT_EQ(seen.pages, 1);
        }
    }
    // FEXOR: the third viewer's kind 5 with report type 4 only.
    state::hospital().strSiteCode = "FEXOR";
    for (int type : {4, 3}) {
        messages_.clear();
        // An answer is queued only where a question is expected, so none is left over for the pass
        // with type 3, which must stay silent.
        if (type == 4) {
            messages_.answer(ui::vbNo);
        }
        showKind(Row{3, 5, period({{"ReportType", type}}), {}, {}, H::None, {}});
        EXPECT_EQ(messages_.count(), type == 4 ? 1 : 0);
    }
}

TEST_F(KindViewers, TheAutomaticExportWritesTheCaptionAndDateIntoTheViewersFolder) {
    // The name is caption, date as MMddyyyy and extension: 5 March 2024 gives 03052024. An empty
    // folder yields the bare name. In the next case slash, colon and question mark of the caption
    // each become an underscore, while the slash of the folder /x is kept.
    EXPECT_EQ(KindViewer::exportFileName("", "Claims Without Payments", QDate(2024, 3, 5)),
              "Claims Without Payments03052024.xlsx");
    EXPECT_EQ(KindViewer::exportFileName("/x", "Davrelon Deductions/Claims: Report?",
                                         QDate(2024, 12, 31)),
              "/x/Davrelon Deductions_Claims_ Report_12312024.xlsx");

    const QString stamp = QDate::currentDate().toString("MMddyyyy");
    // The second viewer writes into the program's folder.
    const QString file2 = QDir(QCoreApplication::applicationDirPath())
                              .filePath("Claims Without Payments" + stamp + ".xlsx");
    // Removes a file left by an earlier run, which would let the existence check pass without an
    // export. It is removed again after the checks, because the program's folder is not temporary.
    QFile::remove(file2);
    messages_.answer(ui::vbYes);
    showKind(Row{2, 28, {}, {}, {}, H::None, {}});
    EXPECT_EQ(messages_.texts(), QStringList({"Do you wish to export the report?",
                                              "Report was successfully exported to " + file2}));
    EXPECT_EQ(messages_.last().title, "Information");
    EXPECT_TRUE(QFile::exists(file2));
    QFile::remove(file2);

    // The third viewer into the current folder.
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process. It is switched just for this opening and
    // set back directly afterwards, before out_ is deleted with the fixture.
    QDir::setCurrent(out_.path());
    // Kind 2 of the third viewer is asked about the export at JYB; at DEMO no question would come
    // and the queued answer would go unused.
    state::hospital().strSiteCode = "JYB";
    messages_.clear();
    messages_.answer(ui::vbYes);
    showKind(Row{3, 2, period(), {}, {}, H::None, {}});
    QDir::setCurrent(before);
    const QString file3 = QDir(out_.path()).filePath("Summary of Credit Memo" + stamp + ".xlsx");
    // value(1) returns an empty text when there is no second message, so a missing confirmation
    // fails the comparison instead of reading past the end of the list.
    EXPECT_EQ(messages_.texts().value(1), "Report was successfully exported to " + file3);
    EXPECT_TRUE(QFile::exists(file3));
}

TEST_F(KindViewers, PrintExportAndThePanelOfTheWindow) {
    frmView3& v = ui::Instances::get<frmView3>();
    v.setWhatReport(2);
    v.setStartDate("03/01/2014");
    v.setEndDate("03/31/2014");
    const QString xlsx = out_.filePath("memo.xlsx");
    const QString rtf = out_.filePath("memo");
    const QString bad = out_.filePath("no-such-folder/memo.xlsx");
    // The names are used up in the order of the clicks below: Excel, RTF, Excel. The second has no
    // extension, and the export adds .rtf. The third points into a folder that does not exist,
    // which makes that export fail.
    dialogs_.answerFileName(xlsx).answerFileName(rtf).answerFileName(bad);
    dialogs_.setPrinterSetupResult(true);
    show<frmView3>([&](frmView3& w) {
        auto* more = child<QPushButton>(w, "cmdMore");
        auto* panel = child<QFrame>(w, "pctMore");
        EXPECT_TRUE(panel->isHidden());
        EXPECT_EQ(w.findChild<QToolButton*>("imgPDF"), nullptr);
        QTest::mouseClick(more, Qt::LeftButton);
        EXPECT_FALSE(panel->isHidden());
        QTest::mouseClick(child<QToolButton>(w, "imgExcel"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(w, "imgRTF"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(w, "imgExcel"), Qt::LeftButton);
        // Prints and leaves the window open, while cmdPrint further down prints and closes it.
        // Each takes a printer from the factory, hence the two files expected at the end.
        QTest::mouseClick(child<QToolButton>(w, "imgPrint"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);  // and closes
        EXPECT_FALSE(w.isVisible());
    });
    // One message for each export, including the failed one; printing shows none.
    ASSERT_EQ(messages_.count(), 3);
    EXPECT_EQ(messages_.shown()[0].text, "Report was successfully exported to " + xlsx);
    EXPECT_EQ(messages_.shown()[1].text, "Report was successfully exported to " + rtf + ".rtf");
    // A failed export says so, naming the file.
    EXPECT_TRUE(messages_.shown()[2].text.startsWith("The report could not be exported to " + bad))
        << messages_.shown()[2].text.toStdString();
    EXPECT_TRUE(QFile::exists(xlsx));
    EXPECT_TRUE(QFile::exists(rtf + ".rtf"));
    EXPECT_EQ(printed_.size(), 2);
    // Closing released the report; the properties stay; the panel is hidden at the next load.
    EXPECT_EQ(v.report(), nullptr);
    EXPECT_EQ(v.StartDate(), "03/01/2014");
    show<frmView3>([](frmView3& w) { EXPECT_TRUE(child<QFrame>(w, "pctMore")->isHidden()); });
}

TEST_F(KindViewers, DirectPreviewsThenPrints) {
    frmView2& v = ui::Instances::get<frmView2>();
    v.setWhatReport(28);
    v.setDirect(true);
    // Kind 28 offers the export at each opening, so each of the two openings needs its own answer.
    messages_.answer(ui::vbNo);
    const Seen seen = show<frmView2>();
    EXPECT_EQ(seen.pages, 1);
    ASSERT_EQ(printed_.size(), 1);  // printed at once, without the printer dialog
    EXPECT_EQ(dialogs_.printerSetupCount(), 0);
    // Opens the same window again without the flag; the count stays at one, so the direct printing
    // does not carry over to later openings.
    v.setDirect(false);
    messages_.answer(ui::vbNo);
    show<frmView2>();
    EXPECT_EQ(printed_.size(), 1);
}

TEST_F(KindViewers, PropertiesWithConversionsAndTheWindowsByName) {
    frmView2& v = ui::Instances::get<frmView2>();
    // Reading the option before it has been set throws rather than returning a default; after
    // setReportOption(7) it reads 7.
    EXPECT_THROW(v.ReportOption(), std::exception);
    v.setReportOption(7);
    EXPECT_EQ(v.ReportOption(), 7);
    // Text, numbers and bools end up as a bool: True and -1 become true, 0 becomes false. Text
    // that cannot be converted throws and leaves the stored value alone, which is why false is
    // still expected after maybe.
    v.setRefiled(QString("True"));
    EXPECT_EQ(v.Refiled(), QVariant(true));
    v.setRefiled(-1);
    EXPECT_EQ(v.Refiled(), QVariant(true));
    v.setRefiled(0);
    EXPECT_EQ(v.Refiled(), QVariant(false));
    EXPECT_THROW(v.setRefiled(QString("maybe")), std::exception);
    EXPECT_EQ(v.Refiled(), QVariant(false));
    // The reverse conversion: the number 12 is kept as the text 12, and the type counts in this
    // comparison.
    v.setCaptionName(12);
    EXPECT_EQ(v.CaptionName(), QVariant(QString("12")));

    // Another area opens the viewer by name with the properties its kind reads.
    dialogs_.expect("frmView2", [](QDialog& d) {
        auto& w = static_cast<frmView2&>(d);
        EXPECT_EQ(w.windowTitle(), "TRANSMITTAL REPORT");
        EXPECT_EQ(w.report()->ParameterFields().find("SIGNATORY")->CurrentValue(),
                  QVariant(QString("DR. MELCHORA AQUINO")));
        return QDialog::Rejected;
    });
    ui::Windows::open("frmView2", {{"WhatReport", 13},
                                   {"Title", "Transmittal Letter"},
                                   {"UserID", "EMP1"},
                                   {"Signatory", "DR. MELCHORA AQUINO"},
                                   {"OffCap", "Medical Director"}});
    dialogs_.expect("frmView3", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Credit Memo");
        return QDialog::Rejected;
    });
    ui::Windows::open("frmView3", {{"WhatReport", 18}, {"IdNum", "1001"}});
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
    // A property name the third viewer does not know is refused with an exception instead of being
    // ignored, so a caller's spelling mistake becomes visible.
    EXPECT_THROW(ui::Windows::open("frmView3", {{"strtype", "1"}}), std::exception);
}

}  // namespace
