/*
 * Drives the modal report viewer through its own window and checks the template it picks, the
 * values it binds to the report's parameters, and the messages, prints and exports that follow. A
 * test sets properties on the single viewer instance, the report kind among them, and most tests
 * then open it through the fixture's helper, which copies what the viewer holds into a snapshot.
 * The copy is needed because closing the window releases the report. Viewer properties, site code
 * and settings carry over from one opening to the next within a test, so the order of steps
 * matters. The fixture resets them between tests, and the parameterized suites run the same path
 * over tables of cases.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "ClaimFixture.h"
#include "EngineSupport.h"
#include "Scripted.h"
#include "TestDb.h"
#include "WallTimes.h"
#include "data/Db.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/engine/Output.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/Instances.h"
#include "ui/Windows.h"
#include "ui/values/ConversionError.h"
#include "ui/values/RegistryError.h"

using printing::frmView;
using testing_support::child;

namespace {

// Opening of the viewer's failure message. The cause follows the full stop with no space, as in
// "assistance.Type mismatch", so tests compare against this text plus the cause. Spelling and
// punctuation must match what the viewer shows.
const QString openFailure =
    QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");

// What the viewer held while it was open.
struct ViewSeen {
    QString caption;
    QString file;
    // Stays 0 when no report could be opened, which is how the failure tests recognise an empty
    // viewer.
    int pages = 0;
    QMap<QString, QVariant> params;     // fields with a value: trimmed upper-case name -> value
    QMap<QString, QVariant> subParams;  // the same for the sub-report in the first holder
    // An invalid date unless a report was held.
    QDate printDate;
    // Text of the report exported to PDF while the window was open; empty when there was no report
    // or it had no pages.
    QString pdfText;
};

// Keys are normalised, so a field named " idnum " is found as "IDNUM"; if two fields normalise to
// the same key, the later one wins. Fields without a current value are left out, so contains()
// separates a field bound to empty text from one that was not bound at all.
QMap<QString, QVariant> boundValues(engine::Report& r) {
    QMap<QString, QVariant> out;
    for (engine::ParameterField& f : r.ParameterFields()) {
        if (f.HasCurrentValue()) {
            out.insert(f.ParameterFieldName().trimmed().toUpper(), f.CurrentValue());
        }
    }
    return out;
}

class ViewerTest : public ::testing::Test {
  protected:
    // The globals are reset first, because the lines after it fill the same hospital, settings and
    // components objects that the viewer reads.
    void SetUp() override {
        state::resetGlobals();
        printing_test::fillClaim(tdb_.db());
        state::Hospital& hospital = state::hospital();
        state::Settings& settings = state::settings();
        outside::components().objUserSession = std::make_shared<outside::UserSession>();
        // The session's user is the one the print audit test later finds in its log row, although
        // that test sets no user on the viewer.
        outside::components().objUserSession->connectForTest(tdb_.shared(), "EMP1");
        hospital.strHospitalName = "DEMO HOSPITAL";
        hospital.strHospitalAddress = "1 Rizal Street, Manila";
        hospital.strSiteCode = "DEMO";
        // The two dates divide the claim form templates, and both days belong to the later side.
        // For site DEMO, an admission on 2013-05-31 gets Part3And4, one on 2013-06-01 gets
        // Part2And3, and one on 2014-02-01 gets Part2And3_New.
        settings.datFormsImplementationDate = QDateTime(QDate(2013, 6, 1), QTime(0, 0));
        settings.datFormsCutoverDate = QDateTime(QDate(2014, 2, 1), QTime(0, 0));
        // Print jobs end up as PDF files in the temporary folder, with their paths appended to
        // printed_, so tests can count the jobs and read their text.
        printing_test::printToPdfFiles(dir_.path(), printed_);
    }
    // Runs before the members are destroyed, so the viewer is unloaded while the database, the
    // scripted dialogs and the folder still exist. Unloading also gives the next test a viewer
    // with default properties.
    void TearDown() override {
        engine::Printing::setPrinterFactory({});
        ui::Instances::unloadAll();
        state::resetGlobals();
    }

    // Repeated calls in a test return the same object, so a property set before one showing is
    // still set at the next.
    frmView& viewer() { return ui::Instances::get<frmView>(); }

    // Shows the viewer modally; `inside` runs while it is open.
    ViewSeen show(const std::function<void(frmView&)>& inside = {}) {
        ViewSeen seen;
        // The handler has to be registered before Show(), because Show() returns only after the
        // window has closed. Capturing the local snapshot by reference is sound for the same
        // reason.
        dialogs_.expect("frmView", [&](QDialog& d) {
            auto& v = static_cast<frmView&>(d);
            seen.caption = v.windowTitle();
            // The report is null when opening failed. The file name then stays empty and the
            // parameter map stays empty too.
            if (engine::Report* r = v.report()) {
                seen.file = r->fileName();
                seen.params = boundValues(*r);
                seen.printDate = r->PrintDate();
            }
            // The sub-report is held apart from the main report and may be missing, so it gets its
            // own null check.
            if (engine::Report* s = v.heldSubreport(frmView::subReport)) {
                seen.subParams = boundValues(*s);
            }
            seen.pages = v.CRViewer1()->pageCount();
            if (v.report() && seen.pages > 0) {
                // Later showings in the same test overwrite this file, so its text is read
                // straight after the export.
                const QString pdf = dir_.filePath("shown.pdf");
                engine::exportPdf(*v.report(), pdf);
                seen.pdfText = printing_test::pdfText(pdf);
            }
            // Runs after the snapshot is complete, so clicks that print or close the window cannot
            // change what was recorded.
            if (inside) {
                inside(v);
            }
            return QDialog::Rejected;
        });
        viewer().Show();
        return seen;
    }

    // Runs the two charges procedures for the same admission and user that the statement tests
    // give the viewer. The clearing call goes first so that it cannot remove what the second call
    // writes.
    void prepareCharges() {
        tdb_.db().call("Davre_ChargesClearTable", {"1001", "EMP1"});
        tdb_.db().call("Davre_ChargesPatient", {"1001", "EMP1"});
    }

    // Declared first and therefore destroyed last, after the scripted dialogs and the temporary
    // folder.
    testing_support::TestDb tdb_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    QTemporaryDir dir_;
    QStringList printed_;
};

TEST_F(ViewerTest, StatementOfAccountsShowsExportsAndPrints) {
    prepareCharges();
    frmView& v = viewer();
    v.setWhatReport(1);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    const QString xlsx = dir_.filePath("soa.xlsx");
    const QString rtf = dir_.filePath("soa");  // the extension is added
    const QString pdf = dir_.filePath("soa.pdf");
    // Answers are handed out in the order queued, so they must follow the order of the clicks
    // below: Excel, RTF, PDF.
    dialogs_.answerFileName(xlsx).answerFileName(rtf).answerFileName(pdf);
    dialogs_.setPrinterSetupResult(true);
    const ViewSeen seen = show([&](frmView& w) {
        auto* more = child<QPushButton>(w, "cmdMore");
        auto* panel = child<QFrame>(w, "pctMore");
        // The button works as a toggle: the panel starts hidden, the first click shows it with its
        // export and print tools, and the last click hides it again.
        EXPECT_TRUE(panel->isHidden());
        QTest::mouseClick(more, Qt::LeftButton);
        EXPECT_FALSE(panel->isHidden());
        QTest::mouseClick(child<QToolButton>(w, "imgExcel"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(w, "imgRTF"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(w, "imgPDF"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(w, "imgPrint"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());  // printing from the panel keeps the window open
        QTest::mouseClick(more, Qt::LeftButton);
        EXPECT_TRUE(panel->isHidden());
    });
    EXPECT_EQ(seen.caption, "Statement of Accounts");
    EXPECT_EQ(seen.file, "Charges.rpt");
    EXPECT_EQ(seen.pages, 1);
    // One property feeds two differently named fields, the plain one and the one with the @
    // prefix, and the sub-report is bound as well. All of them have to agree, or parts of the
    // statement would cover different admissions or users.
    EXPECT_EQ(seen.params.value("IDNUM").toString(), "1001");
    EXPECT_EQ(seen.params.value("@STRIDNUM").toString(), "1001");
    EXPECT_EQ(seen.params.value("USERID").toString(), "EMP1");
    EXPECT_EQ(seen.params.value("@STRUSERID").toString(), "EMP1");
    EXPECT_EQ(seen.subParams.value("@STRIDNUM").toString(), "1001");
    EXPECT_EQ(seen.subParams.value("@STRUSERID").toString(), "EMP1");
    for (const char* text : {"DEMO HOSPITAL", "STATEMENT OF ACCOUNT", "DELA CRUZ, JUAN SANTOS",
                             "Complete blood count", "Amoxicillin 500 mg x 10", "3,775.75",
                             "2,075.25", "SUMMARY BY CATEGORY", "Room and Board"}) {
        EXPECT_TRUE(seen.pdfText.contains(text)) << text;
    }
    // Comparing the whole list checks the order and also that printing added no message. The RTF
    // answer had no extension, so "soa" is reported as "soa.rtf", while the two names that had one
    // are unchanged.
    EXPECT_EQ(messages_.texts(), QStringList({"Report was successfully exported to " + xlsx,
                                              "Report was successfully exported to " + rtf + ".rtf",
                                              "Report was successfully exported to " + pdf}));
    EXPECT_EQ(messages_.last().title, "Information");
    const auto cells = printing_test::xlsxCells(xlsx);
    // Searches the cells by text and not by position, so a change of layout in the sheet does not
    // break the check.
    bool found = false;
    for (const auto& c : cells) {
        found = found || c.text == "Complete blood count";
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(printing_test::rtfText(rtf + ".rtf").contains("Amoxicillin 500 mg x 10"));
    EXPECT_EQ(printing_test::pdfPages(pdf), 1);
    EXPECT_EQ(dialogs_.printerSetupCount(), 1);
    // Stops the test here if nothing was printed, since the next line indexes the first entry.
    ASSERT_EQ(printed_.size(), 1);
    EXPECT_TRUE(printing_test::pdfText(printed_[0]).contains("Complete blood count"));
    // Closing releases the report; the properties stay for the next use.
    EXPECT_EQ(v.report(), nullptr);
    // Only the report goes when the window closes. The next test relies on this when it reopens
    // the viewer without setting the id again.
    EXPECT_EQ(v.IdNum(), "1001");
}

// Covers two ways of printing that differ from the panel's tool: the main button closes the window
// after printing, and Direct prints during opening without a click.
TEST_F(ViewerTest, PrintButtonPrintsAndClosesAndDirectPrintsAtOnce) {
    prepareCharges();
    frmView& v = viewer();
    v.setWhatReport(1);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    dialogs_.setPrinterSetupResult(true);
    // The returned snapshot is ignored, since this part is about the click's effect on the window
    // and the printer.
    show([](frmView& w) {
        QTest::mouseClick(child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(dialogs_.printerSetupCount(), 1);
    EXPECT_EQ(printed_.size(), 1);

    // A later caller that sets only Direct: everything else is the previous use's.
    v.setDirect(true);
    const ViewSeen seen = show();
    EXPECT_EQ(seen.file, "Charges.rpt");
    // The counters run on from the first showing. A setup count still at 1 means the second print
    // asked nothing, while the job count going from 1 to 2 shows that it did print.
    EXPECT_EQ(dialogs_.printerSetupCount(), 1);  // no dialog
    ASSERT_EQ(printed_.size(), 2);
    EXPECT_EQ(printing_test::pdfPages(printed_[1]), 1);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// Takes three causes of failure in turn: no template file, a kind that yields no report, and data
// that cannot be read. In each case the viewer still opens, shows one message and holds no pages
// where that is checked.
TEST_F(ViewerTest, AMissingTemplateAUnknownKindAndFailingDataShowTheMessage) {
    QTemporaryDir empty;
    const QByteArray saved = qgetenv("DAVRELON_REPORTS_DIR");
    // Points the viewer at a folder that exists but is empty, so the template is what is missing.
    qputenv("DAVRELON_REPORTS_DIR", empty.path().toLocal8Bit());
    frmView& v = viewer();
    v.setWhatReport(1);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    ViewSeen seen = show();
    // Put back before the first assertion, so a failed ASSERT, which leaves the test at once, does
    // not pass the empty folder on to later tests.
    qputenv("DAVRELON_REPORTS_DIR", saved);
    ASSERT_EQ(messages_.count(), 1);
    // Compares only the start, up to the template's name, so the rest of the cause may vary.
    EXPECT_TRUE(messages_.last().text.startsWith(openFailure + "The report template Charges.rpt"))
        << messages_.last().text.toStdString();
    EXPECT_EQ(messages_.last().style, ui::vbInformation);
    EXPECT_TRUE(messages_.last().title.isEmpty());
    EXPECT_EQ(seen.pages, 0);

    for (int kind : {4, 0, 100}) {
        // Clearing in every round makes the count of 1 below refer to this kind alone.
        messages_.clear();
        v.setWhatReport(kind);
        show();
        ASSERT_EQ(messages_.count(), 1) << kind;
        EXPECT_EQ(messages_.last().text,
                  openFailure + "Object variable or With block variable not set");
    }

    messages_.clear();
    // The template can be found again at this point, so the failure has to come from reading the
    // data.
    tdb_.db().execute("DROP TABLE Davrelon.tbMedRepCharges");
    v.setWhatReport(1);
    seen = show();
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_TRUE(messages_.last().text.startsWith(openFailure));
    // The cause must name the table. Letter case is ignored, so it does not matter how the
    // database writes the name.
    EXPECT_TRUE(messages_.last().text.contains("tbMedRepCharges", Qt::CaseInsensitive))
        << messages_.last().text.toStdString();
    EXPECT_EQ(seen.pages, 0);
}

// A field is matched after trimming its ends and raising its case, so " idnum " and "@StrUserId"
// receive values. A space inside the name counts: "USER ID" is not "USERID" and keeps its default.
TEST_F(ViewerTest, ParameterNamesAreMatchedTrimmedAndUpperCasedFromTheSiteFolder) {
    QTemporaryDir site;
    // Has the same file name as the template the statement kind uses, so finding SITE in the
    // output proves that the copy in the site folder was the one opened.
    QFile f(QDir(site.path()).filePath("Charges.rpt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<report>
      <param name=" idnum "/><param name="@StrUserId"/><param name="USER ID" default="kept"/>
      <param name="STARTDATE" default="kept"/>
      <reportHeader><text>SITE {? idnum } {?@StrUserId} {?USER ID}</text></reportHeader>
      <subreport name="ChargesSummary.rpt"><param name="@STRIDNUM"/></subreport></report>)");
    // Writes out the buffered text before the viewer reads the file.
    f.close();
    state::hospital().strSiteReportsPath = site.path();
    frmView& v = viewer();
    v.setWhatReport(1);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    const ViewSeen seen = show();
    // The streamed part is evaluated only when the check fails, and then there is a last message
    // to read.
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().text.toStdString();
    EXPECT_EQ(seen.params.value("IDNUM").toString(), "1001");
    EXPECT_EQ(seen.params.value("@STRUSERID").toString(), "EMP1");
    // The default is printed, as the text check below shows, but it is not a current value, so the
    // snapshot has no entry for it. The same goes for STARTDATE, which this kind does not fill.
    EXPECT_FALSE(seen.params.contains("USER ID"));
    EXPECT_FALSE(seen.params.contains("STARTDATE"));
    EXPECT_TRUE(seen.pdfText.contains("SITE 1001 EMP1 kept"));
}

struct ClaimPartsCase {
    // Site, admission day, report type and package are the inputs; caption and file are the
    // expected results.
    const char* site;
    QDate admission;
    int reportType;
    int package;
    const char* caption;
    const char* file;
};

class ClaimPartsKind : public ViewerTest, public ::testing::WithParamInterface<ClaimPartsCase> {};

// Admission date and package are changed in the database, because the viewer takes them from the
// claim's rows and has no value for them among the properties set here.
TEST_P(ClaimPartsKind, ChoosesTheTemplateByDateSiteAndPackage) {
    const ClaimPartsCase& c = GetParam();
    // Replaces the DEMO code that the fixture set.
    state::hospital().strSiteCode = c.site;
    tdb_.db().execute("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = ?",
                      {QDateTime(c.admission, QTime(8, 30)), "1001"});
    tdb_.db().execute("UPDATE Davrelon.tbMedActual SET PackageID = ? WHERE IDNum = ?",
                      {c.package, "1001"});
    frmView& v = viewer();
    v.setWhatReport(2);
    v.setReportType(c.reportType);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    v.setPatientName("DELA CRUZ, JUAN S.");
    const ViewSeen seen = show();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().text.toStdString();
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_EQ(seen.file, c.file);
    EXPECT_EQ(seen.params.value("PATIENTNAME").toString(), "DELA CRUZ, JUAN S.");
    EXPECT_GE(seen.pages, 1);
}

// The first four rows sit on both sides of the two dates. YV gets Part3And4 even in 2014. PRUV has
// its own rules from the first date on: type 1 with package 4 gives the newborn form, type 0 with
// package 4 gives Part2And3, and type 1 with package 1 gives the OLD form. Lower-case "pruv" is
// not that site, so it falls back to the general rule and gets Part2And3_New, and PRUV in early
// 2013 gets Part3And4 like the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimPartsKind,
    ::testing::Values(
        ClaimPartsCase{"DEMO", QDate(2014, 2, 1), 0, 1, "Form 2 and 3", "Part2And3_New.rpt"},
        ClaimPartsCase{"DEMO", QDate(2014, 1, 31), 0, 1, "Form 2 and 3", "Part2And3.rpt"},
        ClaimPartsCase{"DEMO", QDate(2013, 6, 1), 0, 1, "Form 2 and 3", "Part2And3.rpt"},
        ClaimPartsCase{"DEMO", QDate(2013, 5, 31), 0, 1, "Form 3 and 4", "Part3And4.rpt"},
        ClaimPartsCase{"YV", QDate(2014, 3, 1), 0, 1, "Form 3 and 4", "Part3And4.rpt"},
        ClaimPartsCase{"PRUV", QDate(2014, 3, 1), 1, 4, "Form 2 and 3", "Part3And4NewBorn.rpt"},
        ClaimPartsCase{"PRUV", QDate(2014, 3, 1), 0, 4, "Form 2 and 3", "Part2And3.rpt"},
        ClaimPartsCase{"PRUV", QDate(2014, 3, 1), 1, 1, "Form 2 and 3", "Part2And3_OLD.rpt"},
        ClaimPartsCase{"pruv", QDate(2014, 3, 1), 1, 4, "Form 2 and 3", "Part2And3_New.rpt"},
        ClaimPartsCase{"PRUV", QDate(2013, 1, 1), 1, 4, "Form 3 and 4", "Part3And4.rpt"}));

// Shows the same claim again and again while changing only the site code or one setting, so a
// field that appears or vanishes between showings is due to that change.
TEST_F(ViewerTest, ClaimPartsBindTheSupplementBySite) {
    frmView& v = viewer();
    v.setWhatReport(2);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    v.setHospNum("H-77");
    v.setRoomID("305");
    v.setTotalDeduction("4,901.50");
    v.setTotalPF("4,000.00");

    state::hospital().strSiteCode = "KORVAN";
    ViewSeen seen = show();
    // The account number and the confinement dates were not set on the viewer; they come from the
    // claim's own data.
    EXPECT_EQ(seen.params.value("ACCOUNTNUM").toString(), "5501");
    // The confinement text holds dates alone, while the admission and discharge fields add a
    // 12-hour time in lower case: a discharge at 14:07 is bound as "02:07 pm".
    EXPECT_EQ(seen.params.value("CONFINEMENT").toString(), "03/01/2014 - 03/05/2014");
    EXPECT_EQ(seen.params.value("ADMDATE").toString(), "03/01/2014 08:30 am");
    EXPECT_EQ(seen.params.value("DCRDATE").toString(), "03/05/2014 02:07 pm");
    EXPECT_EQ(seen.params.value("HOSPNUMBER").toString(), "H-77");
    EXPECT_EQ(seen.params.value("TOTALDEDUCTION").toString(), "4,901.50");
    EXPECT_TRUE(seen.pdfText.contains("03/01/2014 08:30 am"));
    EXPECT_TRUE(seen.pdfText.contains("DR. JOSE RIZAL"));
    EXPECT_TRUE(seen.pdfText.contains("1,500.50"));  // PhilHealth share of the hospital charges

    state::hospital().strSiteCode = "YV";  // the account number takes the confinement text
    seen = show();
    EXPECT_EQ(seen.params.value("ACCOUNTNUM").toString(), "03/01/2014 - 03/05/2014");

    state::hospital().strSiteCode = "BIZUL";  // no look-up: the fields are bound empty
    seen = show();
    EXPECT_EQ(seen.params.value("ACCOUNTNUM").toString(), "");
    // Needed beside the line above, because a missing key also reads as empty text. This check
    // proves that the field was bound.
    EXPECT_TRUE(seen.params.contains("ACCOUNTNUM"));

    state::hospital().strSiteCode = "DEMO";
    seen = show();
    // At this site the field is left unbound, unlike the previous site, where it was bound empty.
    EXPECT_FALSE(seen.params.contains("ACCOUNTNUM"));
    EXPECT_FALSE(seen.params.contains("SIGNATORY"));

    // The signatory of the new forms, where the hospital allows it.
    state::settings().blnAllowPart23Signatory = true;
    seen = show();
    EXPECT_EQ(seen.params.value("SIGNATORY").toString(), "DR. MELCHORA AQUINO");
    EXPECT_EQ(seen.params.value("CAPACITY").toString(), "Medical Director");
    EXPECT_TRUE(seen.pdfText.contains("DR. MELCHORA AQUINO"));

    state::hospital().strSiteCode = "XWF";
    seen = show();
    EXPECT_EQ(seen.params.value("ISCASHMEDS").toBool(), true);
    EXPECT_EQ(seen.params.value("TOTALCASHMEDS").toString(), "250.00");
    EXPECT_TRUE(messages_.texts().isEmpty());

    // A claim without an admission date.
    v.setIdNum("9999");
    show();
    // No message had been shown up to here, as the check before confirms, so the count needs no
    // clearing.
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, openFailure + "Type mismatch");
}

// Both showings use the same property values, so the fields missing in the second one are due to
// the site code and not to empty input.
TEST_F(ViewerTest, OldFormatPartsBindTheSiteFieldsOnlyAtTheirSites) {
    frmView& v = viewer();
    v.setWhatReport(8);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    v.setPatientName("DELA CRUZ, JUAN S.");
    v.setHospNum("H-77");
    v.setTotalPF("4,000.00");
    state::hospital().strSiteCode = "QTB";
    ViewSeen seen = show();
    EXPECT_EQ(seen.caption, "Form 3 and 4 (Old Format)");
    EXPECT_EQ(seen.file, "Part3And4_Old.rpt");
    EXPECT_EQ(seen.params.value("HOSPNUMBER").toString(), "H-77");
    EXPECT_EQ(seen.params.value("TOTALPF").toString(), "4,000.00");
    EXPECT_EQ(seen.params.value("ACCOUNTNUM").toString(), "5501");
    EXPECT_EQ(seen.params.value("IDNUM").toString(), "1001");
    EXPECT_TRUE(seen.pdfText.contains("PARTS III AND IV (OLD FORMAT)"));

    state::hospital().strSiteCode = "qtb";  // site codes are compared exactly
    seen = show();
    // The hospital number and the professional fee total are still held by the viewer; they are
    // just not bound here, while the patient's name is bound at both codes.
    EXPECT_FALSE(seen.params.contains("HOSPNUMBER"));
    EXPECT_FALSE(seen.params.contains("TOTALPF"));
    EXPECT_EQ(seen.params.value("PATIENTNAME").toString(), "DELA CRUZ, JUAN S.");
    EXPECT_TRUE(messages_.texts().isEmpty());
}

struct LetterCase {
    // The site and the next five values are the inputs, and the file is the expected template. The
    // pbef value is text, as the viewer's property returns it.
    const char* site;
    bool direct;
    bool refiled;
    bool oldFormat;
    bool rtpcr;
    const char* pbef;
    const char* file;
};

class TransmittalKind : public ViewerTest, public ::testing::WithParamInterface<LetterCase> {};

// The caption is the same for all the letters, so the file name is what tells the choices apart.
TEST_P(TransmittalKind, ChoosesTheLetterTemplate) {
    const LetterCase& c = GetParam();
    state::hospital().strSiteCode = c.site;
    frmView& v = viewer();
    v.setWhatReport(3);
    // The transmittal window's two format boxes, as it hands them to the viewer.
    v.setOldFormat(c.oldFormat);
    v.setRtpcrFormat(c.rtpcr);
    v.setDirect(c.direct);
    v.setRefiled(c.refiled);
    v.setisPBEF(c.pbef);
    v.setUserID("EMP1");
    v.setDateSigned("03/10/2014");
    const ViewSeen seen = show();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().text.toStdString();
    EXPECT_EQ(seen.caption, "TRANSMITTAL REPORT");
    EXPECT_EQ(seen.file, c.file);
    // Direct prints once during opening. The caption is still checked for that case, so the window
    // is opened as well.
    EXPECT_EQ(printed_.size(), c.direct ? 1 : 0);
}

// Direct with every flag set gives the long paper letter. Otherwise Refiled and the old format
// both win over the rtpcr box: refiled with rtpcr and pbef "2" gives Transmittal3Refiled5PBEF, and
// old format with rtpcr gives Transmittal3. In the newer layouts pbef "3" drops the PBEF ending.
// TGY gets no PBEF or rtpcr letter in its rows, whatever those values are.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransmittalKind,
    ::testing::Values(
        LetterCase{"DEMO", true, true, true, true, "1", "Transmittal3LongPaper.rpt"},
        LetterCase{"DEMO", false, false, true, true, "0", "Transmittal3.rpt"},
        LetterCase{"DEMO", false, false, false, true, "0", "Transmittal_rtpcr.rpt"},
        LetterCase{"DEMO", false, false, false, false, "0", "Transmittal5PBEF.rpt"},
        LetterCase{"KORVAN", false, false, false, false, "3", "Transmittal5.rpt"},
        LetterCase{"DEMO", false, true, true, false, "0", "Transmittal3Refiled.rpt"},
        LetterCase{"DEMO", false, true, false, true, "2", "Transmittal3Refiled5PBEF.rpt"},
        LetterCase{"QTB", false, true, false, false, "3", "Transmittal3Refiled5.rpt"},
        LetterCase{"TGY", false, false, true, false, "3", "Transmittal3.rpt"},
        LetterCase{"TGY", false, false, false, true, "0", "Transmittal5.rpt"},
        LetterCase{"TGY", false, true, true, false, "0", "Transmittal3Refiled.rpt"},
        LetterCase{"TGY", false, true, false, false, "1", "Transmittal3Refiled5.rpt"}));

// Follows one viewer through three sites. Values set at the start stay in force, so later showings
// change only what differs.
TEST_F(ViewerTest, TransmittalLetterListsTheTransmittalAndBindsBySite) {
    frmView& v = viewer();
    v.setWhatReport(3);
    v.setUserID("EMP1");
    v.setDateSigned("03/10/2014");
    v.setAddress1("PhilHealth Regional Office NCR");
    v.setAddress2("Quezon City");
    v.setTitle("Transmittal Letter (SSS Members)");
    v.setDavreType("SSS");
    v.setMonth("March 2014");
    v.setPatientType("1");
    v.setCaseTypeName("medical");
    v.setTransmittalNum("T-100");
    v.setisPBEF("3");
    ViewSeen seen = show();
    EXPECT_EQ(seen.file, "Transmittal5.rpt");
    // The signing date becomes the report's print date. It is read month first: "03/10/2014" is 10
    // March, and the letter prints it as "March 10, 2014".
    EXPECT_EQ(seen.printDate, QDate(2014, 3, 10));
    EXPECT_EQ(seen.params.value("DAVRETYPE").toString(), "SSS");
    EXPECT_EQ(seen.params.value("DATESIGNED").toString(), "03/10/2014");
    // Every site's letter prints its transmittal's number.
    EXPECT_EQ(seen.params.value("TRANSMITTALNUM").toString(), "T-100");
    EXPECT_TRUE(seen.pdfText.contains("Transmittal No. T-100"));
    // The case type name was set above, so its absence shows that this site's letter does not take
    // it.
    EXPECT_FALSE(seen.params.contains("CASETYPENAME"));
    EXPECT_FALSE(seen.params.contains("REFILED"));
    EXPECT_TRUE(seen.pdfText.contains("March 10, 2014"));
    EXPECT_TRUE(seen.pdfText.contains("DELA CRUZ, JUAN SANTOS"));
    EXPECT_FALSE(seen.pdfText.contains("SANTOS, ANA"));  // refiled: another letter
    EXPECT_TRUE(seen.pdfText.contains("5,400.50"));      // hospital share
    EXPECT_TRUE(seen.pdfText.contains("4,000.00"));      // professional fees
    EXPECT_TRUE(seen.pdfText.contains("Total: 1 claim(s)"));

    state::hospital().strSiteCode = "ZOPH";
    // Site and setting change together, so the REFILED field that appears below is checked for
    // this pair, not for either one alone.
    state::settings().blnAllowTransmittalRefiled = true;
    v.setisHemo(true);
    seen = show();
    EXPECT_FALSE(seen.params.contains("DAVRETYPE"));
    // The held value "medical" is raised to upper case and put after a fixed beginning before it
    // is bound.
    EXPECT_EQ(seen.params.value("CASETYPENAME").toString(), "FEE FOR SERVICE MEDICAL");
    EXPECT_EQ(seen.params.value("ISHEMO"), QVariant(true));
    EXPECT_EQ(seen.params.value("ISVOLUNTARY"), QVariant(false));
    EXPECT_EQ(seen.params.value("REFILED"), QVariant(false));

    state::hospital().strSiteCode = "PRUV";
    // Given as text, yet it selects the refiled template just as a true flag does.
    v.setRefiled("True");
    seen = show();
    EXPECT_EQ(seen.file, "Transmittal3Refiled5.rpt");
    EXPECT_EQ(seen.params.value("TRANSMITTALNUM").toString(), "T-100");
    EXPECT_FALSE(seen.pdfText.contains("SANTOS, ANA"));  // not in refiled batch T-100
    // The refiled letter also selects its claims by batch number. With T-100 still set the claim
    // is absent, and it appears once the number is R-7.
    v.setTransmittalNum("R-7");
    seen = show();
    EXPECT_TRUE(seen.pdfText.contains("SANTOS, ANA"));
    EXPECT_TRUE(seen.pdfText.contains("REFILED CLAIMS"));
    EXPECT_TRUE(messages_.texts().isEmpty());

    // The text is accepted when set; the failure comes on opening, when it has to be turned into a
    // date.
    v.setDateSigned("not a date");
    show();
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, openFailure + "Type mismatch");
}

TEST_F(ViewerTest, TheSitesAutomaticExportAsksFirst) {
    prepareCharges();
    QTemporaryDir profile;
    // The export looks for this folder below the user profile, so it is created inside the
    // temporary one and the real profile stays untouched.
    QDir(profile.path()).mkpath("My Documents");
    const QByteArray saved = qgetenv("USERPROFILE");
    qputenv("USERPROFILE", profile.path().toLocal8Bit());
    state::hospital().strSiteCode = "JYB";
    frmView& v = viewer();
    v.setWhatReport(1);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    // Queued before the showing, because the question comes while the viewer is opening.
    messages_.answer(ui::vbNo);
    ViewSeen seen = show();
    EXPECT_EQ(seen.pages, 1);
    ASSERT_EQ(messages_.count(), 1);
    EXPECT_EQ(messages_.last().text, "Do you wish to export the report?");
    EXPECT_EQ(messages_.last().title, "Export Report to Disk");
    const QDir docs(QDir(profile.path()).filePath("My Documents"));
    // After a No the report is still shown, as its page count proves, but no file is written.
    EXPECT_TRUE(docs.entryList(QDir::Files).isEmpty());

    messages_.clear();
    messages_.answer(ui::vbYes);
    seen = show();
    EXPECT_EQ(seen.pages, 1);
    const QStringList files = docs.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // The name is built from the caption and a run of number groups that differs between exports,
    // so it is matched by pattern and not by value. The anchors make sure nothing else is in the
    // name.
    EXPECT_TRUE(
        QRegularExpression(
            "^Statement of Accounts\\.\\d{4}\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.xlsx$")
            .match(files[0])
            .hasMatch())
        << files[0].toStdString();
    // Two messages this time: the question, then the result with the file's full path in the
    // platform's separators.
    ASSERT_EQ(messages_.count(), 2);
    EXPECT_EQ(messages_.last().text, "Report was successfully exported to " +
                                         QDir::toNativeSeparators(docs.filePath(files[0])));

    // Site KVW asks for kinds 12 and 17 only.
    messages_.clear();
    state::hospital().strSiteCode = "KVW";
    show();
    EXPECT_TRUE(messages_.texts().isEmpty());
    qputenv("USERPROFILE", saved);
}

struct AuditCase {
    int kind;
    int reportType;
    const char* remark;  // nullptr: no row
};

class PrintButtonAudit : public ViewerTest, public ::testing::WithParamInterface<AuditCase> {};

// Calls the print button's handler directly, without showing the viewer, so the log row is tested
// apart from any report or printer.
TEST_P(PrintButtonAudit, WritesTheRowOfItsKind) {
    const AuditCase& c = GetParam();
    frmView& v = viewer();
    v.setWhatReport(c.kind);
    v.setReportType(c.reportType);
    // The trailing space is deliberate input: the expected remark ends in "1001 ", so the id must
    // go into the log untrimmed.
    v.setIdNum("1001 ");
    bool useDefault = true;
    v.CRViewer1_PrintButtonClicked(useDefault);
    // The handler leaves the flag as it was, so logging does not change whether the default
    // printing goes ahead.
    EXPECT_TRUE(useDefault);
    const data::RecordSet rs =
        tdb_.db().open("SELECT UserID, Remarks, LoginPeriod, IDNum FROM Davrelon.tbMedLogs");
    if (c.remark == nullptr) {
        // For a kind or type without a remark the table must stay empty, and the row checks below
        // do not apply.
        EXPECT_EQ(rs.recordCount(), 0);
        return;
    }
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("UserID"), "EMP1");
    EXPECT_EQ(rs.text("Remarks"), QString(c.remark) + "1001 ");
    // Compared with a tolerance, since the row was written slightly before the clock is read here.
    EXPECT_TRUE(testing_support::wallTimeNear(rs.toDateTime("LoginPeriod"),
                                              QDateTime::currentDateTime(), 5));
    EXPECT_TRUE(rs.isNull("IDNum"));  // the admission is named in the remark only
}

// Kinds 86 and 87 word the remark by report type, and 86 with a type outside its two pages writes
// nothing. Kind 89 gets its remark here with type 7, and 64 has none.
INSTANTIATE_TEST_SUITE_P(Kinds, PrintButtonAudit,
                         ::testing::Values(AuditCase{86, 1, "CF4 PAGE 1 - Print "},
                                           AuditCase{86, 2, "CF4 PAGE 2 - Print "},
                                           AuditCase{86, 3, nullptr},
                                           AuditCase{87, 1, "CF4 Course Ward "},
                                           AuditCase{87, 2, "CF4 Meds and Drugs - Print "},
                                           AuditCase{89, 7, "PMRF - Print "},
                                           AuditCase{64, 1, nullptr}));

// Some properties have a starting value and others have none. Setters accept several types, and
// the getters return the converted form.
TEST_F(ViewerTest, PropertiesKeepTheirValuesAndConvertAsHeld) {
    frmView& v = viewer();
    EXPECT_EQ(v.isPBEF(), "0");
    EXPECT_EQ(v.Refiled(), QVariant(false));
    // Nothing has been set yet, and this property has no default, so reading it throws instead of
    // returning 0 or false.
    EXPECT_THROW(v.ReportOption(), ui::ConversionError);
    EXPECT_THROW(v.PaymentByAPV(), ui::ConversionError);
    v.setisPBEF("2");
    v.setRefiled("True");
    v.setReportOption(3);
    v.setPaymentByAPV(true);
    v.setCaptionName(12);
    v.setAPVNumber(77);
    EXPECT_EQ(v.isPBEF(), "2");
    EXPECT_EQ(v.Refiled(), QVariant(true));
    EXPECT_EQ(v.ReportOption(), 3);
    EXPECT_TRUE(v.PaymentByAPV());
    // Numbers given to text properties come back as text: 12 as "12" and, below, 77 as "77".
    EXPECT_EQ(v.CaptionName(), QVariant(QString("12")));
    EXPECT_EQ(v.APVNumber(), "77");
    // A number is accepted as well as the text used above: 0 reads back as false.
    v.setRefiled(0);
    EXPECT_EQ(v.Refiled(), QVariant(false));
    EXPECT_EQ(&ui::Instances::get<frmView>(), &v);
}

// Another window opens the viewer by name with the values its kind reads; each lands on its
// property as the setters hold it, and a name the viewer has no property of is refused.
TEST_F(ViewerTest, OpenedByNameWithItsValues) {
    ASSERT_TRUE(ui::Windows::has("frmView"));
    QString title;
    // Scripted here and not through the fixture's helper, because the window is opened by the
    // registry call and not by the viewer's Show().
    dialogs_.expect("frmView", [&title](QDialog& d) {
        title = d.windowTitle();
        return QDialog::Rejected;
    });
    ui::Windows::open("frmView", {{"WhatReport", 30},
                                  {"StartDate", "01/01/2024"},
                                  {"ReportType", "2"},
                                  {"strtype", "IN"},
                                  {"PatientType", "INPATIENT"},
                                  {"isPBEF", 3},
                                  {"Refiled", "True"}});
    // The scripted handler was used up, which proves that the window really opened.
    EXPECT_FALSE(dialogs_.pending());
    EXPECT_EQ(title, "LIST OF HOSPITAL CONSULTANTS");
    const frmView& v = viewer();
    EXPECT_EQ(v.WhatReport(), 30);
    // The date stays the text that was passed, while the report type "2" becomes a number and the
    // number 3 for isPBEF becomes text.
    EXPECT_EQ(v.StartDate(), "01/01/2024");
    EXPECT_EQ(v.ReportType(), 2);
    EXPECT_EQ(v.strtype, "IN");
    EXPECT_EQ(v.PatientType(), "INPATIENT");
    EXPECT_EQ(v.isPBEF(), "3");
    EXPECT_EQ(v.Refiled(), QVariant(true));
    // No dialog is scripted for this call, so the refusal is expected to come as an exception and
    // not through a window.
    EXPECT_THROW(ui::Windows::open("frmView", {{"NoSuchValue", 1}}), ui::RegistryError);
}

}  // namespace

namespace {

// The summarized statement in each layout: the statement load of its layout, its template,
// the confinement row's values and the footer sub-report.
struct StatementCase {
    int reportType;
    const char* variant;  // of the statement rows loaded
    const char* file;
};

class StatementKind : public ViewerTest, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(StatementKind, LoadsTheStatementOfItsLayoutAndBindsTheConfinementRow) {
    const StatementCase& c = GetParam();
    // The company name holds an apostrophe, an ampersand, angle brackets and a letter outside
    // ASCII, to prove that it reaches the report unchanged through both the query and the
    // parameter.
    tdb_.db().execute(
        "UPDATE Patient_Data.tbPatient SET RoomRate = 1500, CreditLimit = 10000.5, Company = ? "
        "WHERE IDNum = '1001'",
        {"O'BRIEN & <SONS> PEÑA"});
    frmView& v = viewer();
    v.setWhatReport(58);
    v.setReportType(c.reportType);
    v.setIdNum("1001");
    const ViewSeen seen = show();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().text.toStdString();
    EXPECT_EQ(seen.caption, "Summarized Statement Of Accounts");
    EXPECT_EQ(seen.file, c.file);
    // The work table shows which statement load ran. MIN turns the rows into one value, and with
    // no rows it gives null, which does not match any variant.
    EXPECT_EQ(tdb_.db()
                  .scalar("SELECT MIN(Variant) FROM Billing.tbBillSOAWork WHERE IDNum = '1001' AND "
                          "UserID = 'EMP1'")
                  .toString(),
              c.variant);
    // The room rate is padded to two decimals, 1500 to "1500.00", but the credit limit is passed
    // as it stands, "10000.5". Times are upper case here, "02:07 PM", unlike the claim form
    // fields.
    const QMap<QString, QVariant> expected = {
        {"@IDNUM", "1001"},        {"@ACCOUNTNUM", "5501"},
        {"ACCOUNTNUM", "5501"},    {"PXNAME", "DELA CRUZ, JUAN SANTOS"},
        {"HOSPNUM", "H-77"},       {"ADMDATE", "03/01/2014"},
        {"DCRDATE", "03/05/2014"}, {"ROOM", "305"},
        {"RATE", "1500.00"},       {"ADMTIME", "08:30 AM"},
        {"DCRTIME", "02:07 PM"},   {"COMPANY", "O'BRIEN & <SONS> PEÑA"},
        {"GUARANTEE", "10000.5"},  {"@COMPLETE", "Y"},
        {"@USERID", "EMP1"},       {"HOSPADD", "1 Rizal Street, Manila"},
        {"HOSPITALTIN", ""},       {"CASETYPE", ""}};
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // Compared as text, so a number or date bound in another type still passes; the type
        // matters just for the balance checked below.
        EXPECT_EQ(seen.params.value(it.key()).toString(), it.value().toString())
            << it.key().toStdString();
    }
    // A missing field would have an invalid type, so this proves both that the balance is bound
    // and that it is an integer.
    EXPECT_EQ(seen.params.value("FORWARDEDBALANCE").typeId(), QMetaType::Int);
    EXPECT_EQ(seen.subParams.value("@IDNUM").toString(), "1001");
    EXPECT_GE(seen.pages, 1);
}

// Layouts 1 to 3 use the plain load, 4 to 7 the split one, 8 and 9 the new format, 10 and 11
// SPLITPHCS, 12 and 13 PNF. In the last pair the preprinted form comes first, the reverse of the
// two pairs before it. File names are compared exactly, so the mixed SPLIT and Split must stay.
INSTANTIATE_TEST_SUITE_P(
    Layouts, StatementKind,
    ::testing::Values(
        StatementCase{1, "PLAIN", "SOA_Summarized_Columns_PHIC_New.rpt"},
        StatementCase{2, "PLAIN", "SOA_Summarized_Columns_PHIC.rpt"},
        StatementCase{3, "PLAIN", "SOA_Summarized_Columns_PHIC_New_preprinted.rpt"},
        StatementCase{4, "SPLIT", "SOA_Summarized_Columns_PHIC_New_SPLIT.rpt"},
        StatementCase{5, "SPLIT", "SOA_Summarized_Columns_PHIC_SPLIT.rpt"},
        StatementCase{6, "SPLIT", "SOA_Summarized_Columns_PHIC_New_SPLIT_VAT.rpt"},
        StatementCase{7, "SPLIT", "SOA_Summarized_Columns_PHIC_New_Split_VAT_Preprinted.rpt"},
        StatementCase{8, "NEWFORMAT", "SOA_Summarized_Columns_PHIC_New_SPLIT_VAT_NewFormat.rpt"},
        StatementCase{9, "NEWFORMAT",
                      "SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_Preprinted.rpt"},
        StatementCase{10, "SPLITPHCS",
                      "SOA_Summarized_Columns_PHIC_New_Split_VAT_NEWFORMAT_SPLITPHCS.rpt"},
        StatementCase{
            11, "SPLITPHCS",
            "SOA_Summarized_Columns_PHIC_New_Split_VAT_NEWFORMAT_SPLITPHCS_Preprinted.rpt"},
        StatementCase{12, "PNF",
                      "SOA_Summarized_Columns_PHIC_New_SPLIT_VAT_NewFormat_PNF_Preprinted.rpt"},
        StatementCase{13, "PNF", "SOA_Summarized_Columns_PHIC_New_Split_VAT_NewFormat_PNF.rpt"}));

TEST_F(ViewerTest, StatementWithoutLayoutOrConfinementSaysItDidNotOpen) {
    frmView& v = viewer();
    v.setWhatReport(58);
    v.setIdNum("1001");
    // 0 and 14 lie just outside the layouts 1 to 13. Type 1 has to come last, because its round
    // deletes the patient and nothing puts the row back.
    for (const int type : {0, 14, 1}) {
        SCOPED_TRACE(type);
        messages_.clear();
        // Emptied in every round, so rows found afterwards were loaded by that round's showing.
        tdb_.db().execute("DELETE FROM Billing.tbBillSOAWork");
        if (type == 1) {  // the admission is no longer registered
            tdb_.db().execute("DELETE FROM Patient_Data.tbPatient WHERE IDNum = '1001'");
        }
        v.setReportType(type);
        const ViewSeen seen = show();
        EXPECT_EQ(seen.file, "");
        ASSERT_EQ(messages_.texts().size(), 1);
        EXPECT_TRUE(messages_.texts().first().startsWith(openFailure));
        // No layout: no statement load; no confinement row: the statement was loaded.
        EXPECT_EQ(tdb_.db().scalar("SELECT COUNT(*) FROM Billing.tbBillSOAWork").toInt() > 0,
                  type == 1);
    }
    // A failed opening must not leave the application with a wait cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ViewerTest, LedgerCaptionFollowsTheTypeAndKeepsTheLastOne) {
    frmView& v = viewer();
    v.setWhatReport(39);
    v.setIdNum("1001");
    // The order is part of the test: type 0 has no caption of its own and repeats type 3's because
    // that was shown just before it. Moving the row would change both its caption and its ledger
    // number.
    const struct {
        int type;
        const char* caption;
        const char* ledger;
    } cases[] = {{2, "RADIOTHERAPY PATIENT LEDGER", "2"},
                 {3, "CHEMOTHERAPY PATIENT LEDGER", "3"},
                 {0, "CHEMOTHERAPY PATIENT LEDGER", "3"},  // the last use's
                 {1, "HEMODIALYSIS PATIENT LEDGER", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        v.setReportType(c.type);
        const ViewSeen seen = show();
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.file, "DavreHemoReport.rpt");
        EXPECT_EQ(seen.params.value("@TYPE").toString(), c.ledger);
        EXPECT_EQ(seen.params.value("@IDNUM").toString(), "1001");
        // Without a period (as the main window asks for it) every visit of the patient.
        EXPECT_TRUE(seen.pdfText.contains("1003")) << seen.pdfText.toStdString();
    }
    // Adding a period narrows the same ledger: visit 1003 was listed before and must be gone for
    // January 2013.
    v.setStartDate("01/01/2013");
    v.setEndDate("01/31/2013");
    EXPECT_FALSE(show().pdfText.contains("1003"));
}

struct PartsCase {
    const char* site;
    QDate admission;
    int package;
    const char* caption;
    const char* file;
    // Tells whether the signatory fields are expected to be bound at all.
    bool signatory;
};

class ComputedPartsKind : public ViewerTest, public ::testing::WithParamInterface<PartsCase> {};

// The counterpart of the kind 2 choice for kind 61. No report type is set here, so date, site and
// package are what decide.
TEST_P(ComputedPartsKind, ChoosesByDateAndPruvPackage) {
    const PartsCase& c = GetParam();
    state::hospital().strSiteCode = c.site;
    tdb_.db().execute("UPDATE Patient_Data.tbPatient SET AdmDate = ? WHERE IDNum = '1001'",
                      {QDateTime(c.admission, QTime(8, 30))});
    tdb_.db().execute("UPDATE Davrelon.tbMedActual SET PackageID = ? WHERE IDNum = '1001'",
                      {c.package});
    frmView& v = viewer();
    v.setWhatReport(61);
    v.setIdNum("1001");
    v.setUserID("EMP1");
    v.setPatientName("DELA CRUZ, JUAN S.");
    // The two totals are set to empty text, and the report is still expected to open without a
    // message.
    v.setTotalDeduction("");
    v.setTotalPF("");
    const ViewSeen seen = show();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().text.toStdString();
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_EQ(seen.file, c.file);
    EXPECT_EQ(seen.params.value("TOTALPF").toString(), "");
    EXPECT_EQ(seen.params.value("@STRIDNUM").toString(), "1001");
    // Checks both directions: the field must be there in the cases that expect it and absent in
    // the others.
    EXPECT_EQ(seen.params.contains("SIGNATORY"), c.signatory);
    if (c.signatory) {
        EXPECT_EQ(seen.params.value("SIGNATORY").toString(), "DR. MELCHORA AQUINO");
        EXPECT_EQ(seen.params.value("CAPACITY").toString(), "Medical Director");
    }
}

// DEMO changes from Part3And4New to Part2And3 on 2013-06-01, that day included. PRUV in 2014 gets
// Part2And3 for package 4 and the OLD form for package 1, both with a signatory. Its 2013-01-01
// row lies before the change and gives the general form without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputedPartsKind,
    ::testing::Values(
        PartsCase{"DEMO", QDate(2013, 6, 1), 1, "Form 2 and 3", "Part2And3.rpt", false},
        PartsCase{"DEMO", QDate(2013, 5, 31), 1, "Form 3 and 4", "Part3And4New.rpt", false},
        PartsCase{"PRUV", QDate(2014, 3, 1), 4, "Form 2 and 3", "Part2And3.rpt", true},
        PartsCase{"PRUV", QDate(2014, 3, 1), 1, "Form 2 and 3", "Part2And3_OLD.rpt", true},
        PartsCase{"PRUV", QDate(2013, 1, 1), 1, "Form 3 and 4", "Part3And4New.rpt", false}));

TEST_F(ViewerTest, ClaimForm3ByTypeAndTheServicesAttachment) {
    frmView& v = viewer();
    v.setWhatReport(64);
    v.setIdNum("1001");
    // Types 1 to 7 each name a form, with 2 and 5 sharing the back page. Type 0 gets the back page
    // too.
    const struct {
        int type;
        const char* file;
    } cases[] = {{1, "NewClaimForm3_Front.rpt"},   {2, "NewClaimForm3_Back.rpt"},
                 {3, "NewClaimForm3MCP.rpt"},      {4, "NewClaimForm3NonMCP.rpt"},
                 {5, "NewClaimForm3_Back.rpt"},    {6, "NewClaimForm3PCR_2013.rpt"},
                 {7, "NewClaimForm3MCP_2013.rpt"}, {0, "NewClaimForm3_Back.rpt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        v.setReportType(c.type);
        // The title is checked inside the callback because the report is already released when
        // show() returns.
        const ViewSeen seen = show([](frmView& shown) {
            // The report keeps its own header texts.
            EXPECT_EQ(shown.report()->ReportTitle(), "");
        });
        EXPECT_EQ(seen.caption, "Claim Form 3");
        EXPECT_EQ(seen.file, c.file);
        EXPECT_EQ(seen.params.value("@IDNUM").toString(), "1001");
    }
    // The id and the last report type are still held from the loop, so changing the kind is enough
    // to open the attachment for the same admission.
    v.setWhatReport(56);
    const ViewSeen seen = show();
    EXPECT_EQ(seen.caption, "Doctors Services Performed");
    EXPECT_EQ(seen.file, "NewClaimServicePerformed.rpt");
    EXPECT_TRUE(seen.pdfText.contains("DR. APOLINARIO MABINI")) << seen.pdfText.toStdString();
    EXPECT_TRUE(messages_.texts().isEmpty());
}

}  // namespace
