// The second and third viewers' kinds with their real templates and data sources, on SQLite
// and PostgreSQL: who is listed for a period (both of its days included, the days around it
// not), names with apostrophes, ampersands, angle brackets and Ñ, amounts with cents.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

#include "ClaimFixture.h"
#include "EngineSupport.h"
#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindsSession.h"
#include "ViewerReportsFixture.h"
#include "data/Db.h"
#include "printing/engine/Output.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "printing/frmView2.h"
#include "printing/frmView3.h"
#include "state/Hospital.h"
#include "ui/Instances.h"

using testing_support::Backend;

namespace {

// One row of the table below: the viewer to open, the report kind, the values set on the viewer
// beforehand, and the texts to look for. Rows with viewer 2 go to frmView2 and the others to
// frmView3. Tests that build a row in place and call pages<V>() choose the viewer by the template
// argument, so there this number has no effect.
struct KindReportCase {
    int viewer;
    int kind;
    // Keys are Qt property names, applied through setProperty(). A misspelt key raises no error:
    // Qt stores it as a dynamic property that the viewer's own setters never see.
    QVariantMap props;
    QStringList shows;  // texts of the pages
    QStringList omits;  // texts the pages must not hold
};

// Both names are copied into kindReportCases, so they must stay defined above it: globals of one
// source file are initialized in the order of their definition.
const QString ana = QStringLiteral("O'BRIEN-PEÑA, ANA & <TWIN A> D.");
const QString jose = QStringLiteral("MAÑALAC, JOSÉ BAUTISTA");

// Adds the March 2014 period to a row's other properties. The map is taken by value, so the
// caller's is untouched, and a StartDate or EndDate already in it is overwritten:
// march({{"ReportType", 1}}) gives three entries, ReportType and the two dates.
QVariantMap march(QVariantMap more = {}) {
    more.insert("StartDate", "03/01/2014");
    more.insert("EndDate", "03/31/2014");
    return more;
}

// Amounts and dates are written as the page prints them, with thousands separators, because they
// are compared as text. An empty omits list means nothing is checked for absence.
const std::vector<KindReportCase> kindReportCases = {
    // Discharged on the first day at 00:00 and on the last day at 23:59; not the days around.
    {2, 12, march(), {ana, jose, "2,250.25", "1,000.50", "800.25"}, {"4003", "4004"}},
    {2,
     11,
     march({{"ReportType", 1}, {"Title", "UNPAID REPORT BY DISCHARGED DATE"}}),
     {jose, "2,945.45"},
     {"4001", "4003", "4004"}},
    {2,
     8,
     march({{"Agency", "ALL"}, {"DavreType", "0"}}),
     {ana, "EMPLOYED - PRIVATE", "1,429.99"},
     {"4002"}},
    {2, 5, march({{"Title", "UNRECEIVED CLAIMS"}}), {ana, "T-120", "03/03/2014"}, {"4002"}},
    {2,
     13,
     {{"Title", "Transmittal Letter"},
      {"UserID", "EMP1"},
      {"Signatory", "DR. MELCHORA AQUINO"},
      {"OffCap", "Medical Director"}},
     {jose, "March 12, 2014", "DR. MELCHORA AQUINO", "Medical Director", "2,945.45"},
     {"DELA CRUZ"}},
    {2,
     29,
     {{"ReportType", 1}, {"IdNum", "4002"}},
     {"RETURNED CLAIM", "JOSÉ BAUTISTA MAÑALAC", "Lacking operative record & <signature>",
      "March 31, 2014"},
     {}},
    {2,
     29,
     {{"ReportType", 2}, {"IdNum", "4002"}},
     {"DENIED CLAIM", "beyond 60 days of discharge", "April 15, 2014"},
     {}},
    {2,
     34,
     march({{"ReportType", 22}, {"Title", "RETURNED TO HOSPITAL"}}),
     {jose, "Lacking operative record"},
     {"4001"}},
    {2, 15, {{"ORNumber", "OR-5501"}}, {ana, "1,000.50", "APV-0312"}, {"4004"}},
    {2, 28, {}, {jose, "OUTSIDE, APRIL"}, {"O'BRIEN"}},
    {3, 9, march(), {"APV-0312", "APV-0331", ana, "350.75"}, {}},
    {3, 18, {{"IdNum", "1001"}}, {"CM-0042", "1,500.50", "CREDIT MEMO"}, {}},
    {3,
     14,
     {{"ReportType", 3},
      {"IdNum", "4001"},
      {"WaiverType", "CA"},
      {"Session", "4"},
      {"isSingleOR", false},
      {"AmountVariousOR", 4520.75},
      {"RefNum", "OR-5501"},
      {"TransDate", "02/25/2014"}},
     {"CAPD sessions", "Number of sessions: 4", "4,520.75", "ANA & <TWIN A>"},
     {}},
    // Service patients paid on one day: the private patient and the next day's left out.
    {3,
     12,
     {{"StartDate", "06/20/2014"}},
     {"SANTOS, PEDRO & <SON>", "OR-6601", "4,500.75", "1,200.00", "06/20/2014"},
     {"PRIVADO", "SERVICIO"}},
    {3,
     13,
     {},
     {"Subject: PhilHealth payments of service patients", "Medical Social Service Division",
      "DEMO HOSPITAL"},
     {}},
    {2,
     1,
     {},
     {"CF1", "PART I - MEMBER AND PATIENT INFORMATION AND CERTIFICATION",
      "PART II - EMPLOYER'S CERTIFICATION", "CERTIFICATION OF MEMBER", "DEMO HOSPITAL"},
     {}},
    {2,
     2,
     {},
     {"CF2", "PART I - HEALTH CARE INSTITUTION (HCI) INFORMATION", "DEMO HOSPITAL",
      "1 Rizal Street, Manila", "PART IV - CERTIFICATION OF HEALTH CARE INSTITUTION"},
     {"90935"}},
    {2, 3, {}, {"PART V - PROVIDER INFORMATION AND CERTIFICATION", "Second Case Rate"}, {}},
    {3,
     19,
     {},
     {"CLAIM FORM 2 - HEMODIALYSIS", "Hemodialysis sessions", "90935 HEMODIALYSIS",
      "PART III - CERTIFICATION OF CONSUMPTION OF BENEFITS"},
     {}},
};

// Each test runs once per backend on a fresh fixture, so rows that one test inserts through its
// own tdb_ object do not depend on another test's steps. The scripted messages and dialogs stand
// in for the user, which lets modal viewers run unattended.
class KindReports : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // Returning here leaves the database unfilled but does not stop the test body from
        // running, which is why each test opens with REQUIRE_BACKEND before it touches any data.
        if (!tdb_.available()) {
            return;
        }
        printing_test::startViewerKinds(tdb_);
        printing_test::fillDirectFilersAndServicePatients(tdb_.db());
    }
    // Runs after SetUp's early return too, so ending the session has to work when none was
    // started.
    void TearDown() override { printing_test::endViewerKinds(); }

    // The text of the pages the viewer shows for the case.
    template <class V>
    QString pages(const KindReportCase& c) {
        // This is the shared instance, not a new viewer: values set on it before the call still
        // apply. StatusOfTheClaimsTransmittedInThePeriod relies on that, setting its dates on
        // frmView first and then passing a row without properties.
        V& v = ui::Instances::get<V>();
        // QVariantMap iterates in key order, so properties are set alphabetically (EndDate before
        // StartDate), whatever order the row lists them in.
        for (auto it = c.props.begin(); it != c.props.end(); ++it) {
            v.setProperty(it.key().toLatin1().constData(), it.value());
        }
        v.setWhatReport(c.kind);
        QString text;
        // The handler is registered before Show() because it runs while the dialog is up. It is
        // keyed by the viewer's object name and fills text by reference, so text is ready once
        // Show() returns.
        dialogs_.expect(v.objectName(), [&](QDialog& d) {
            auto& w = static_cast<V&>(d);
            // With no report or no pages, text stays empty. The shows checks then fail, but the
            // omits checks pass on empty text, so a row needs at least one shown text to prove
            // that a report was drawn.
            if (w.report() != nullptr && w.CRViewer1()->pageCount() > 0) {
                // Each case overwrites the same file, which is harmless because its text is read
                // back before the next case starts.
                const QString pdf = out_.filePath("shown.pdf");
                engine::exportPdf(*w.report(), pdf);
                text = printing_test::pdfText(pdf);
            }
            // Closes the dialog as a cancel would, so that Show() can return.
            return QDialog::Rejected;
        });
        v.Show();
        return text;
    }

    // GetParam() is already valid while the fixture's members are being constructed, so the
    // backend can be chosen here.
    testing_support::TestDb tdb_{GetParam()};
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    QTemporaryDir out_;
};

TEST_P(KindReports, ListTheClaimsOfThePeriodWithTheirNamesAndAmounts) {
    REQUIRE_BACKEND(tdb_);
    for (const KindReportCase& c : kindReportCases) {
        SCOPED_TRACE(QStringLiteral("viewer %1 kind %2").arg(c.viewer).arg(c.kind).toStdString());
        // Messages are dropped per case so that one left by an earlier row is not blamed on this
        // one.
        messages_.clear();
        if (c.viewer == 2 && c.kind == 28) {
            // The answer has to be queued before the viewer is shown, since the question comes up
            // during pages().
            messages_.answer(ui::vbNo);  // its export is offered at every site
        }
        const QString text =
            c.viewer == 2 ? pages<printing::frmView2>(c) : pages<printing::frmView3>(c);
        // Passes with no message at all or with exactly the one export question; a second message
        // or a different text fails the row.
        EXPECT_TRUE(messages_.texts().isEmpty() ||
                    messages_.texts() == QStringList{"Do you wish to export the report?"})
            << messages_.texts().join("; ").toStdString();
        // Extracted PDF text breaks where the layout breaks, so line ends become spaces to let a
        // phrase match across two lines. The copy is needed because replace() changes the string
        // in place and text is const.
        const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const QString& s : c.shows) {
            EXPECT_TRUE(flat.contains(s)) << s.toStdString() << "\n" << flat.toStdString();
        }
        for (const QString& s : c.omits) {
            EXPECT_FALSE(flat.contains(s)) << s.toStdString();
        }
    }
}

// Calls the procedures directly, without a viewer, so a failure here points at the data source
// rather than at a template.
TEST_P(KindReports, TheDataSourcesKeepToThePeriodAndTheirCodes) {
    REQUIRE_BACKEND(tdb_);
    // Returns the IDNum column in the order the rows arrive, so the list comparisons below also
    // check sorting and would notice a duplicated claim.
    auto ids = [this](const char* procedure, const QVariantList& args) {
        const data::RecordSet rs = tdb_.db().call(QString::fromLatin1(procedure), args);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            out << rs.at(r, rs.fieldIndex("IDNum")).toString();
        }
        return out;
    };
    EXPECT_EQ(ids("DavreRep_ViewerClaims", {"DISCHARGED", "03/01/2014", "03/31/2014", "0"}),
              QStringList({"4001", "1001", "1003", "4002"}));
    EXPECT_EQ(ids("DavreRep_ViewerClaims", {"DISCHARGED", "03/01/2014", "03/31/2014", "2"}),
              QStringList({"4002"}));
    // Narrowing the period by one day at each end drops 4001 and 4002, which shows that they sit
    // on the first and last day of March.
    EXPECT_EQ(ids("DavreRep_ViewerClaims", {"DISCHARGED", "03/02/2014", "03/30/2014", "ALL"}),
              QStringList({"1001", "1003"}));
    // Dates given as month and year cover the whole month: the list equals the one for 03/01 to
    // 03/31.
    EXPECT_EQ(ids("DavreRep_ViewerClaims", {"DISCHARGED", "03/2014", "03/2014", ""}),
              QStringList({"4001", "1001", "1003", "4002"}));
    // Blank dates select nothing here; they do not mean an open period.
    EXPECT_EQ(ids("DavreRep_ViewerClaims", {"DISCHARGED", "", "", ""}), QStringList());
    EXPECT_EQ(ids("DavreRep_ViewerClaims", {"RTH", "03/31/2014", "03/31/2014", ""}),
              QStringList({"4002"}));
    EXPECT_EQ(ids("DavreRep_ViewerPayments", {"APV", "03/20/2014", "03/31/2014", ""}),
              QStringList({"4001", "4004"}));
    EXPECT_EQ(ids("DavreRep_ViewerPayments", {"OPD", "03/01/2014", "03/31/2014", ""}),
              QStringList());
    // The receipt number selects the payment although both dates are blank, and its trailing space
    // does not prevent the match.
    EXPECT_EQ(ids("DavreRep_ViewerPayments", {"OR", "", "", "OR-5502 "}), QStringList({"4004"}));
    const data::RecordSet aged =
        tdb_.db().call("DavreRep_ViewerClaims", {"AGINGDCR", "03/01/2014", "03/31/2014", "1"});
    // ASSERT rather than EXPECT: without exactly one row, the field reads below would have nothing
    // valid to read.
    ASSERT_EQ(aged.recordCount(), 1);
    EXPECT_EQ(aged.text("Year"), "2014");
    EXPECT_EQ(aged.value("Age").toInt(), 30);
    // Claimed 3,250.75; paid 1,000.50 with 20.01 of tax withheld, and 800.25 of fees.
    EXPECT_NEAR(aged.value("Balance").toDouble(), 1429.99, 0.001);
    // An unknown selection code must raise an error on both backends instead of returning an empty
    // list that would look like a period without claims.
    EXPECT_THROW(tdb_.db().call("DavreRep_ViewerClaims", {"NOSUCH", "", "", ""}), std::exception);
}

// The untransmitted direct filers by the patient type handed to the viewer: each kind alone,
// every kind for any other text; both days of June 2014 in, the claims around them and
// the transmitted one out.
TEST_P(KindReports, UntransmittedDirectFilersOfTheChosenPatientType) {
    REQUIRE_BACKEND(tdb_);
    const QString juan = QStringLiteral("DELA CRUZ, JUAN SANTOS");
    const QString maria = QStringLiteral("O'NEIL & SONS <B>, MARÍA");
    const QString rosa = QStringLiteral("PEÑA, ROSA");
    // The three single types carry one claim each. The last row also checks the total over all of
    // them: 8,500.25 + 1,200.50 + 2,600.00 = 12,300.75.
    const struct {
        const char* type;
        QStringList shows;
        QStringList omits;
    } types[] = {
        {"Inpatient", {juan, "IN-PATIENTS", "08/01/2014", "8,500.25", "3,000.00"}, {maria, rosa}},
        {"Outpatient", {maria, "08/29/2014", "1,200.50"}, {juan, rosa}},
        {"Dialysis", {rosa, "07/31/2014", "2,600.00"}, {juan, maria}},
        {"All", {juan, maria, rosa, "12,300.75", "EMP1"}, {}},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        const QString text =
            QString(pages<printing::frmView3>({3,
                                               1,
                                               QVariantMap{{"StartDate", "06/01/2014"},
                                                           {"EndDate", "06/30/2014"},
                                                           {"PatientTypeName", t.type}},
                                               {},
                                               {}}))
                .replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const QString& s : t.shows) {
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        }
        // The claim outside the period and the one already sent are added to each type's own list,
        // so they are checked for "All" too, whose list is empty.
        for (const QString& s : t.omits + QStringList{"OUTSIDE, JULY", "SENT, ALREADY"}) {
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
        }
    }
}

// The status of the claims transmitted in March: 4001's transmittal and the processing of its
// Claim Form 2; claims transmitted in other months left out.
TEST_P(KindReports, StatusOfTheClaimsTransmittedInThePeriod) {
    REQUIRE_BACKEND(tdb_);
    // The period is set through the viewer's setters, and pages() below fetches the same instance
    // with no properties of its own.
    printing::frmView& v = ui::Instances::get<printing::frmView>();
    v.setStartDate("03/01/2014");
    v.setEndDate("03/31/2014");
    const QString text =
        QString(pages<printing::frmView>({1, 41, {}, {}, {}})).replace(QLatin1Char('\n'), ' ');
    for (const char* s : {"STATUS OF CLAIMS TRANSMITTED 03/01/2014 - 03/31/2014", "4001",
                          "03/03/2014", "03/02/2014"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains("5101"));
}

// The claims near their filing deadline as of today: discharged 45 and 59 days ago listed,
// 44 and 60 days ago not.
TEST_P(KindReports, NearlyElapsedClaimsAsOfToday) {
    REQUIRE_BACKEND(tdb_);
    // Ages are counted from the database server's date, not from the clock of the machine running
    // the test.
    const QDate today = tdb_.db().serverNow().date();
    // The four ages straddle both limits: 44 and 45 around the lower one, 59 and 60 around the
    // upper one.
    for (const auto& [id, days] : {std::pair{"7044", 44}, std::pair{"7045", 45},
                                   std::pair{"7059", 59}, std::pair{"7060", 60}}) {
        // The last name carries the age, so the checks can tell the claims apart on the page. For
        // 45 days the row is LATE-45, admitted 48 days ago at 08:00 and discharged 45 days ago at
        // 10:00.
        tdb_.db().execute(
            "INSERT INTO Davrelon.tbMedPatient (IDNum, LastName, FirstName, "
            "AdmDate, DcrDate, MemberNumber) VALUES (?, ?, ?, ?, ?, ?)",
            {id, QStringLiteral("LATE-%1").arg(days), "Ñ'A & <B>",
             QDateTime(today.addDays(-days - 3), QTime(8, 0)),
             QDateTime(today.addDays(-days), QTime(10, 0)), "11-22"});
    }
    const QString text =
        QString(pages<printing::frmView>({1, 62, {}, {}, {}})).replace(QLatin1Char('\n'), ' ');
    EXPECT_TRUE(text.contains("NEARLY ELAPSED CLAIMS")) << text.toStdString();
    EXPECT_TRUE(text.contains("LATE-45, Ñ'A & <B>")) << text.toStdString();
    EXPECT_TRUE(text.contains("LATE-59")) << text.toStdString();
    EXPECT_FALSE(text.contains("LATE-44"));
    EXPECT_FALSE(text.contains("LATE-60"));
}

// DAVRELON_KEEP_SCREENSHOTS=<folder> keeps a picture of each viewer showing its report.
TEST_P(KindReports, EachViewerShowsItsReportUnderItsButtons) {
    REQUIRE_BACKEND(tdb_);
    const QString keep = qEnvironmentVariable("DAVRELON_KEEP_SCREENSHOTS");
    // The fixed size keeps pictures comparable between runs. Without the folder setting the widget
    // is still drawn and checked, but nothing is saved. Saving on one backend is enough, as both
    // would write the same file name; the folder must already exist, because QPixmap::save() does
    // not create it.
    auto grab = [&keep](QWidget& w, const QString& name) {
        w.resize(900, 640);
        const QPixmap picture = w.grab();
        EXPECT_FALSE(picture.isNull());
        if (!keep.isEmpty() && GetParam() == Backend::SQLite) {
            picture.save(QDir(keep).filePath(name + ".png"));
        }
    };
    printing::frmView2& v2 = ui::Instances::get<printing::frmView2>();
    v2.setWhatReport(13);
    v2.setUserID("EMP1");
    v2.setTitle("Transmittal Letter");
    dialogs_.expect("frmView2", [&](QDialog& d) {
        EXPECT_GT(static_cast<printing::frmView2&>(d).CRViewer1()->pageCount(), 0);
        grab(d, "frmView2");
        return QDialog::Rejected;
    });
    v2.Show();
    printing::frmView3& v3 = ui::Instances::get<printing::frmView3>();
    v3.setWhatReport(9);
    v3.setStartDate("03/01/2014");
    v3.setEndDate("03/31/2014");
    dialogs_.expect("frmView3", [&](QDialog& d) {
        // The button is clicked before the picture is taken, so the picture shows the viewer as it
        // is after the click.
        testing_support::child<QPushButton>(d, "cmdMore")->click();
        grab(d, "frmView3");
        return QDialog::Rejected;
    });
    v3.Show();
    // Nothing clears the messages between the two viewers, so this single check covers both.
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
}

// Runs each test above on both databases and puts the backend's name into the test name, so a
// failure tells which one it came from.
INSTANTIATE_TEST_SUITE_P(Backends, KindReports,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
