// Report kind 5 of the first viewer, the payment and receivable family: for each report type
// and option the caption, the template, whether the hospital's name and address are set, and
// every parameter bound with its value and type; a report type without a member fails with the
// viewer's message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "EngineSupport.h"
#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindsSession.h"
#include "data/Db.h"
#include "printing/engine/Output.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "ui/Instances.h"

using printing::frmView;

namespace {

// Compared letter for letter with the message the viewer shows, so the spelling must stay as it
// is. The test appends the error description to it directly, which is why it ends without a space.
const QString moneyOpenFailure =
    QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");
// The caption the viewer's previous report left: no kind shows it.
const QString keptCaption = QStringLiteral("KEPT CAPTION");
// The viewer's own caption, of a report type that names none (or opens nothing).
const QString viewerCaption = QStringLiteral("Report Viewer");
// Stands for the logged-in user's name in the expected values.
const QString userNameMark = QStringLiteral("<user name>");

using MoneyParams = QMap<QString, QVariant>;

// One row of the tables below. The test applies props through a fixed chain of lookups, so a key
// it has no branch for is silently ignored: a new property needs a branch there too. The kind
// comes last with a default, so the rows of the first table can leave it out and read as kind 5.
struct MoneyKindCase {
    int reportType;
    QVariantMap props;  // besides the period, member type "1" and agency of every case
    QString caption;
    QString file;  // empty: nothing opens
    bool headerTexts;
    // Keys are in capitals because the test upper-cases each name it reads from the report before
    // comparing; a key in small letters would never match. The type of each value counts as well
    // as the value itself.
    MoneyParams params;  // every field bound, by name
    int kind = 5;
};

// Adds the period under its two @ names to a row's own parameters. The map is taken by value, so
// the caller's is untouched, and moneyPeriod({}) gives a report that binds the two dates and
// nothing else.
MoneyParams moneyPeriod(MoneyParams more) {
    more.insert("@STARTDATE", "03/01/2014");
    more.insert("@ENDDATE", "03/31/2014");
    return more;
}

// This template takes its dates without the @, so moneyPeriod does not serve here. The report type
// is bound as text, "-1" included. PREPAREDBY holds only the mark, which the test swaps for the
// real name when it compares, since the tables are built before any session has started.
MoneyParams underParams(const char* type) {
    return {{"STARTDATE", "03/01/2014"},  {"ENDDATE", "03/31/2014"},
            {"PREPAREDBY", userNameMark}, {"AGENCY", "EMPLOYED - PRIVATE"},
            {"STRUSERID", "EMP1"},        {"REPORTTYPE", type}};
}

// The option is expected as text and the format as an integer: receivable("2", "ALL", 7) wants "2"
// and 7, and the type check would refuse "7".
MoneyParams receivable(const char* option, const QString& title, int format) {
    return moneyPeriod(
        {{"@MEMBERTYPE", "1"}, {"@REPORTTYPE", option}, {"TITLE", title}, {"@FORMATTYPE", format}});
}

const QString privateType = QStringLiteral("EMPLOYED - PRIVATE");

// Built during static initialization in the order of the file, so the constants and helpers it
// uses must stay above it. In the type 9 rows the option " 2 " has to arrive as "2", and Agency
// "ALL" replaces the default agency. Of the type 11 rows only Category "1" takes the per-doctor
// template; "2" and empty text share the other. Type 15 has an empty file name and so expects the
// failure message.
const std::vector<MoneyKindCase> moneyKindCases = {
    {1, {}, "Underpaid Report", "Under.rpt", true, underParams("1")},
    {2, {}, "Overpaid Report", "Under.rpt", true, underParams("2")},
    {3, {}, "Fullypaid Report", "Under.rpt", true, underParams("3")},
    {4, {}, "UnPaid Report", "Under.rpt", true, underParams("4")},
    {0, {}, viewerCaption, "Under.rpt", true, underParams("0")},
    {-1, {}, viewerCaption, "Under.rpt", true, underParams("-1")},
    {5,
     {},
     "Aging Report",
     "AgingReportByRange.rpt",
     true,
     moneyPeriod({{"@STRMEMBERTYPE", "1"}, {"MEMBERTITLE", privateType}})},
    {6,
     {},
     "Denied Claims",
     "PaymentDenied.rpt",
     true,
     moneyPeriod({{"AGENCY", privateType},
                  {"@MEDTYPE", "1"},
                  {"HOSPITALNAME", "DEMO HOSPITAL"},
                  {"HOSPITALADDRESS", "1 Rizal Street, Manila"}})},
    {7,
     {},
     "Refunded Claims",
     "PaymentRefund.rpt",
     true,
     moneyPeriod({{"AGENCY", privateType}, {"@MEDTYPE", "1"}})},
    {8,
     {},
     "Denied Claims",
     "PaymentDeniedAll.rpt",
     true,
     moneyPeriod({{"AGENCY", privateType},
                  {"@MEDTYPE", "1"},
                  {"@HOSPITALNAME", "DEMO HOSPITAL"},
                  {"@HOSPITALADDRESS", "1 Rizal Street, Manila"}})},
    // No option given reads as "1"; format 0 of one type, or of every type.
    {9, {}, "Receivable Reports", "ReceivableTotal.rpt", true, receivable("1", privateType, 0)},
    {9,
     {{"Agency", "ALL"}, {"IntFormatType", 7}, {"strOptType", " 2 "}},
     "Receivable Reports",
     "ReceivableTotal_ALL.rpt",
     true,
     receivable("2", "ALL", 7)},
    {9,
     {{"Agency", "ALL"}, {"IntFormatType", 6}},
     "Receivable Reports",
     "ReceivableTotal_Format2.rpt",
     true,
     receivable("1", "ALL", 6)},
    {9,
     {{"IntFormatType", 4}},
     "Receivable Reports",
     "ReceivableTotal_Format2.rpt",
     true,
     receivable("1", privateType, 4)},
    {10,
     {},
     "General Ledger",
     "General_Ledger.rpt",
     false,
     moneyPeriod({{"@MEMBERTYPE", "1"}, {"MEMBERTITLE", privateType}})},
    {11,
     {{"Category", "1"}, {"PatientName", "I"}},
     "Doctors Receivable Reports",
     "DoctorsReceivable_PerDoctor.rpt",
     true,
     moneyPeriod({{"@MEMBERTYPE", "1"},
                  {"@PATIENTTYPE", "I"},
                  {"@REPORTTYPE", "1"},
                  {"MEMBERTITLE", privateType}})},
    {11,
     {{"Category", "2"}, {"PatientName", "O"}, {"strOptType", "2"}},
     "Doctors Receivable Reports",
     "DoctorsReceivable.rpt",
     true,
     moneyPeriod({{"@MEMBERTYPE", "1"},
                  {"@PATIENTTYPE", "O"},
                  {"@REPORTTYPE", "2"},
                  {"MEMBERTITLE", privateType}})},
    {11,
     {{"Category", ""}},
     "Doctors Receivable Reports",
     "DoctorsReceivable.rpt",
     true,
     moneyPeriod({{"@MEMBERTYPE", "1"},
                  {"@PATIENTTYPE", ""},
                  {"@REPORTTYPE", "1"},
                  {"MEMBERTITLE", privateType}})},
    {12,
     {},
     "Payment Summary",
     "PaymentSummary.rpt",
     false,
     moneyPeriod({{"@MEMBERTYPE", "1"}, {"MEMBERTITLE", privateType}})},
    {13,
     {},
     "Monthly Summary Report Philhealth",
     "DavrelonReportMonthlySummary.rpt",
     true,
     moneyPeriod({{"@MEMBERTYPE", "1"}, {"MEMBERTITLE", privateType}})},
    {14,
     {{"strOptType", "2"}},
     "Philhealth Claims Monitoring Report",
     "PhilhealthClaimsMonitoringReport.rpt",
     true,
     moneyPeriod({{"@REPORTTYPE", "2"}})},
    {15, {}, viewerCaption, QString(), false, {}},
};

// A 16-bit value on purpose. QVariant compares numbers by value, so a plain int 2014 would count
// as equal, and only the comparison of type ids tells the two apart.
const QVariant year2014 = QVariant::fromValue(qint16(2014));

// Kind 10 binds the year alone, with no member type. The caption changes at type 5: type 4 expects
// "Aging Report by Year", type 5 "Aging Report by Transmittal Year".
MoneyKindCase yearlyAging(int type, const char* file) {
    return {type,
            {{"YearNumber", 2014}},
            type >= 5 ? "Aging Report by Transmittal Year" : "Aging Report by Year",
            file,
            true,
            {{"@INTYEAR", year2014}},
            10};
}

// Kind 11 binds the member type beside the year. Here type 1 alone carries the plain yearly
// caption, so types 0 and 2 both expect the transmittal one, unlike kind 10, where the split lies
// at 5.
MoneyKindCase agingOfAType(int type, const char* file) {
    return {type,
            {{"YearNumber", 2014}},
            type == 1 ? "Aging Report by Year" : "Aging Report by Transmittal Year",
            file,
            true,
            {{"@INTYEAR", year2014}, {"@STRMEMBERTYPE", "1"}},
            11};
}

// Kind 54: the report type as its decimal text, the patient type from Title.
MoneyKindCase accountsCase(int type, const QString& caption, const char* file) {
    // The type is wanted as text, so type 10 must bind "10" and not the number. The dates carry no
    // @ here either, and DAVRETYPE is the "1" the test sets for every case.
    return {type,
            {{"Title", "IN-PATIENTS"}},
            caption,
            file,
            true,
            {{"STARTDATE", "03/01/2014"},
             {"ENDDATE", "03/31/2014"},
             {"REPORTTYPE", QString::number(type)},
             {"PATIENTTYPE", "IN-PATIENTS"},
             {"DAVRETYPE", "1"}},
            54};
}

// Each row written out here must end with its kind, or it would fall back to 5. Types 2 and 0 of
// kind 10 have no template and expect the failure message. Kind 13 opens the same
// PaymentSummary.rpt as type 12 of kind 5, but with the hospital's name and address set, which
// that one leaves empty.
const std::vector<MoneyKindCase> yearlyKindCases = {
    yearlyAging(1, "AgingReportAllByYear.rpt"),
    yearlyAging(3, "AgingReportAllByYearGrouped.rpt"),
    yearlyAging(4, "AgingReportAllByYearGroupedSummary.rpt"),
    yearlyAging(5, "AgingReportAllByTransYear.rpt"),
    yearlyAging(6, "AgingRepAllByTransYearGrouped.rpt"),
    yearlyAging(7, "AgingRepAllByTransYearGroupedSummary.rpt"),
    {2, {}, viewerCaption, QString(), false, {}, 10},
    {0, {}, viewerCaption, QString(), false, {}, 10},
    agingOfAType(1, "AgingReportByYearORIG.rpt"),
    agingOfAType(0, "AgingReportByTransYear.rpt"),
    agingOfAType(2, "AgingReportByTransYear.rpt"),
    {0,
     {{"UserID", "EMP1"}},
     "Daily Davrelon Deductions",
     "DailyDavrelonActual.rpt",
     true,
     {{"USERID", "EMP1"}, {"STARTDATE", "03/01/2014"}, {"ENDDATE", "03/31/2014"}},
     12},
    {0,
     {},
     "Payment Summary",
     "PaymentSummary.rpt",
     true,
     moneyPeriod({{"@MEMBERTYPE", "1"}, {"MEMBERTITLE", privateType}}),
     13},
    {0,
     {},
     "Patient with Davrelon Claims (Daily Discharges)",
     "ReportPHICPatientsWithClaims.rpt",
     true,
     moneyPeriod({}),
     16},
    {0,
     {},
     "Patient with Davrelon Claims (Daily Discharges)",
     "ReportPHICPatientsWithClaims_Formated.rpt",
     true,
     moneyPeriod({}),
     19},
    accountsCase(1, "UNPAID ACCOUNTS", "rptReceivableStatus.rpt"),
    accountsCase(4, "OVERPAID ACCOUNTS", "rptReceivableStatus.rpt"),
    accountsCase(5, "PAYMENT STATUS", "rptPaymentStatus.rpt"),
    accountsCase(10, "PAYMENT STATUS", "rptPaymentStatus.rpt"),
    accountsCase(13, "PAYMENT STATUS", "rptPaymentStatus.rpt"),
    accountsCase(14, "RECEIVABLE STATUS", "rptReceivableStatus.rpt"),
    accountsCase(0, "RECEIVABLE STATUS", "rptReceivableStatus.rpt"),
    {0,
     {},
     "DOH REPORT",
     "DavrelonYearlyClassification.rpt",
     true,
     moneyPeriod({{"PREPAREDBY", userNameMark}}),
     20},
};

// The session is started on the fixture's own database and ended in TearDown, which runs before
// the members are destroyed, so the database still exists while the session closes down.
class MoneyStatusKind : public ::testing::TestWithParam<MoneyKindCase> {
  protected:
    void SetUp() override { printing_test::startViewerKinds(tdb_); }
    void TearDown() override { printing_test::endViewerKinds(); }

    testing_support::TestDb tdb_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
    // Receives the exported PDF and is deleted with the fixture, so no case finds the file of
    // another.
    QTemporaryDir dir_;
};

// Sets the viewer up as a caller would, registers a handler for its dialog, then shows it. The
// handler runs while the dialog is up and copies what it sees into local variables; the checks
// follow once Show has returned. The handler must therefore be registered before Show, and the
// locals it captures by reference must outlive that call.
TEST_P(MoneyStatusKind, OpensItsTemplateAndBindsItsParameters) {
    const MoneyKindCase& c = GetParam();
    frmView& v = ui::Instances::get<frmView>();
    v.setWhatReport(c.kind);
    v.setReportType(c.reportType);
    v.setStartDate("03/01/2014");
    v.setEndDate("03/31/2014");
    v.setDavreType("1");
    v.setAgency(privateType);
    // A property is set only when the row names it, so a row without one tests what the viewer
    // does by itself.
    if (c.props.contains("strOptType")) {
        v.setstrOptType(c.props.value("strOptType").toString());
    }
    if (c.props.contains("IntFormatType")) {
        v.setIntFormatType(c.props.value("IntFormatType").toInt());
    }
    if (c.props.contains("Category")) {
        v.setCategory(c.props.value("Category").toString());
    }
    if (c.props.contains("PatientName")) {
        v.setPatientName(c.props.value("PatientName").toString());
    }
    if (c.props.contains("YearNumber")) {
        v.setYearNumber(c.props.value("YearNumber").toInt());
    }
    if (c.props.contains("Title")) {
        v.setTitle(c.props.value("Title").toString());
    }
    if (c.props.contains("UserID")) {
        v.setUserID(c.props.value("UserID").toString());
    }
    // Must come after the default agency set above, which it replaces for the "ALL" rows.
    if (c.props.contains("Agency")) {
        v.setAgency(c.props.value("Agency").toString());
    }
    v.setWindowTitle(keptCaption);
    // Switched on beforehand so that the check for type 11 of kind 5 shows that the viewer
    // switched it off. The local copy starts as true for the same reason: if the handler never
    // ran, that check would fail.
    v.CRViewer1()->setDisplayGroupTree(true);

    QString caption, file, title, comments, pdf;
    MoneyParams bound;
    QMap<QString, int> types;
    int pages = 0;
    bool groupTree = true;
    dialogs_.expect("frmView", [&](QDialog& d) {
        auto& w = static_cast<frmView&>(d);
        caption = w.windowTitle();
        groupTree = w.CRViewer1()->DisplayGroupTree();
        pages = w.CRViewer1()->pageCount();
        // The report can be null when nothing opened; the file name and the texts then stay empty.
        if (engine::Report* r = w.report()) {
            file = r->fileName();
            title = r->ReportTitle();
            comments = r->ReportComments();
            for (engine::ParameterField& f : r->ParameterFields()) {
                // Parameters the template declares but nobody bound are passed over, so the map
                // holds just what the viewer set.
                if (f.HasCurrentValue()) {
                    const QString name = f.ParameterFieldName().trimmed().toUpper();
                    bound.insert(name, f.CurrentValue());
                    types.insert(name, f.CurrentValue().typeId());
                }
            }
            if (pages > 0) {
                engine::exportPdf(*r, dir_.filePath("money.pdf"));
                pdf = printing_test::pdfText(dir_.filePath("money.pdf"));
            }
        }
        return QDialog::Rejected;
    });
    v.Show();

    EXPECT_EQ(caption, c.caption);
    EXPECT_NE(caption, keptCaption);
    // A wait cursor set while the report opened must be gone by now, or it would stay over the
    // whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (c.file.isEmpty()) {
        // An assertion that stops the test, so that the last message is not read from an empty
        // list.
        ASSERT_EQ(messages_.count(), 1);
        EXPECT_EQ(messages_.last().text,
                  moneyOpenFailure + "Object variable or With block variable not set");
        EXPECT_EQ(pages, 0);
        return;
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
    EXPECT_EQ(file, c.file);
    EXPECT_GE(pages, 1);
    // A row without header texts requires both to be empty, not merely unchecked: types 10 and 12
    // of kind 5 fail if the hospital's name appears.
    EXPECT_EQ(title, c.headerTexts ? QString("DEMO HOSPITAL") : QString());
    EXPECT_EQ(comments, c.headerTexts ? QString("1 Rizal Street, Manila") : QString());
    // Map keys come out sorted, so the order of binding does not matter, and a surplus parameter
    // fails as surely as a lacking one.
    EXPECT_EQ(bound.keys(), c.params.keys());
    for (auto it = c.params.begin(); it != c.params.end(); ++it) {
        QVariant expected = it.value();
        // Kind 5 binds the name trimmed, the other kinds as it is stored. The extra check for
        // blank text keeps two empty names from passing as a match.
        if (expected == userNameMark) {
            expected = c.kind == 5 ? frmView::employeeName().trimmed() : frmView::employeeName();
            EXPECT_FALSE(expected.toString().trimmed().isEmpty());
        }
        EXPECT_EQ(bound.value(it.key()), expected) << it.key().toStdString();
        EXPECT_EQ(types.value(it.key()), it.value().typeId()) << it.key().toStdString();
    }
    if (c.kind == 5 && c.reportType == 11) {
        EXPECT_FALSE(groupTree);
    }
}

// Test names may hold only letters, digits and underscores, so type -1 is written as 100, giving
// "Type100_5". The index keeps repeated types apart: the four rows of type 9 become "Type9_10" to
// "Type9_13".
INSTANTIATE_TEST_SUITE_P(ReportTypes, MoneyStatusKind, ::testing::ValuesIn(moneyKindCases),
                         [](const ::testing::TestParamInfo<MoneyKindCase>& p) {
                             return "Type" +
                                    std::to_string(p.param.reportType < 0 ? 100
                                                                          : p.param.reportType) +
                                    "_" + std::to_string(p.index);
                         });

// The kind leads the name, as in "Kind10_Type1_0". No negative type is mapped here, so one added
// to this table would put a minus sign into the name, which the framework refuses.
INSTANTIATE_TEST_SUITE_P(YearlyKinds, MoneyStatusKind, ::testing::ValuesIn(yearlyKindCases),
                         [](const ::testing::TestParamInfo<MoneyKindCase>& p) {
                             return "Kind" + std::to_string(p.param.kind) + "_Type" +
                                    std::to_string(p.param.reportType) + "_" +
                                    std::to_string(p.index);
                         });

// The sites' automatic export: offered for the kinds the site names, declined writes nothing.
class MoneyKindExport : public MoneyStatusKind {};

// A plain test on a parameterized fixture: it gets the session and the scripted dialogs, but must
// not call GetParam, which has no value here.
TEST_F(MoneyKindExport, OfferedForTheKindsTheSiteNames) {
    QTemporaryDir profile;
    QDir(profile.path()).mkpath("My Documents");
    // The profile points to a temporary folder until the last line puts the old value back. The
    // checks between are all EXPECTs, so a failed one still reaches that line; an ASSERT would
    // leave the variable naming a deleted folder.
    const QByteArray saved = qgetenv("USERPROFILE");
    qputenv("USERPROFILE", profile.path().toLocal8Bit());
    struct ExportCase {
        const char* site;
        int kind;
        int reportType;
        bool offered;
    };
    // The offer depends on site, kind and report type together: the first site gets it for type 4
    // of kind 5 but not for type 5, and the second site not even for type 4.
    const ExportCase cases[] = {
        {"FEXOR", 5, 4, true}, {"FEXOR", 5, 5, false}, {"FEXOR", 12, 0, false},
        {"KVW", 12, 0, true},  {"KVW", 5, 4, false},   {"JYB", 5, 9, true},
        {"JYB", 10, 1, true},  {"DEMO", 5, 4, false},
    };
    frmView& v = ui::Instances::get<frmView>();
    v.setStartDate("03/01/2014");
    v.setEndDate("03/31/2014");
    v.setYearNumber(2014);
    v.setUserID("EMP1");
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + std::to_string(c.kind) + "/" +
                     std::to_string(c.reportType));
        state::hospital().strSiteCode = c.site;
        v.setWhatReport(c.kind);
        v.setReportType(c.reportType);
        messages_.clear();
        // The answer is queued only where the question is due. One still pending after Show means
        // the question was never asked.
        if (c.offered) {
            messages_.answer(ui::vbNo);
        }
        dialogs_.expect("frmView", [](QDialog&) { return QDialog::Rejected; });
        v.Show();
        EXPECT_EQ(messages_.texts(),
                  c.offered ? QStringList{"Do you wish to export the report?"} : QStringList{});
        EXPECT_FALSE(messages_.pendingAnswers());
    }
    EXPECT_TRUE(
        QDir(QDir(profile.path()).filePath("My Documents")).entryList(QDir::Files).isEmpty());
    qputenv("USERPROFILE", saved);
}

}  // namespace
