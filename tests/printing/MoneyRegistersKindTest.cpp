// The refund, underpayment, payment-register and professional-fee kinds of the first viewer
// (17, 18, 22, 23, 24, 27, 29, 33, 53, 55, 68, 78, 79, 80, 88, 91, 92, 93, 95): for each kind
// and variant the caption, the template, whether the hospital's name and address are set as
// header texts, and every parameter bound with its value and type; the variants that select
// nothing fail with the viewer's message, the pointer restored and nothing printed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "MoneyRegistersData.h"
#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindsSession.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "ui/Instances.h"

using printing::frmView;

namespace {

// The start of the message shown when a report cannot open. The test joins the cause directly to
// it, with no space after the full stop.
const QString registersOpenFailure =
    QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");
// The usual cause. Cases in which a choice was read before being set replace it with Type
// mismatch.
const QString registersNothingOpen =
    QStringLiteral("Object variable or With block variable not set");
// The caption the viewer's previous report left: no kind shows it.
const QString registersKept = QStringLiteral("KEPT CAPTION");
// The viewer's own caption, of a report that did not open.
const QString registersViewer = QStringLiteral("Report Viewer");

using RegisterParams = QMap<QString, QVariant>;

// One row of the table: what to set on the viewer and what must be seen once it is shown. The
// failure text comes last and has a default, so rows that do not need another text can leave it
// out. A null pointer given for the file makes an empty QString, which marks the row as one that
// opens nothing.
struct RegisterKindCase {
    const char* name;
    int kind;
    std::function<void(frmView&)> set;  // besides the period of June 2016
    QString caption;
    QString file;  // empty: nothing opens, the viewer's message
    bool headerTexts;
    // Names are written in capitals because the test turns the template's names into capitals
    // before comparing. The map sorts its keys, so the order of writing does not matter.
    RegisterParams params;  // every field bound, by name
    QString failure = registersNothingOpen;
};

// The test compares type ids as well as values, so an expected 16-bit number must be built as one;
// an int of the same value would fail.
QVariant registersInt(int v) {
    return QVariant::fromValue(qint16(v));
}

// Adds the period the test sets on the viewer to the expected values. An entry already present
// under one of these names would be replaced.
RegisterParams june(RegisterParams more) {
    more.insert("@STARTDATE", "06/01/2016");
    more.insert("@ENDDATE", "06/30/2016");
    return more;
}

// For cases that need nothing but a report type. The type is captured by value, since the function
// is called long after this one has returned.
std::function<void(frmView&)> reportType(int type) {
    return [type](frmView& v) { v.setReportType(type); };
}

// Kinds 17, 18: the company (or patient) and the two signers as the company dialog sets them.
RegisterKindCase refundables(const char* name, int kind, int type, const char* file) {
    // The kind decides the caption and which field receives the number: @ACCOUNTNUM with C-100 for
    // kind 17, @HOSPNUM with H-4602 for kind 18. The type affects the template alone, and the
    // cases expect the refunded one for 0, 2 and 7, so only type 1 gives the refundable list.
    return {name,
            kind,
            [kind, type](frmView& v) {
                v.setReportType(type);
                v.setCompanyID(kind == 17 ? "C-100" : "H-4602");
                v.setCompany("ACME & SONS <PH>");
                v.setPrepareBy("MARIA L. REYES");
                v.setCheckedBy("JOSÉ P. DE LA PEÑA");
            },
            kind == 17 ? "Refundable Per Company" : "Refundable Personal",
            file,
            true,
            june({{kind == 17 ? "@ACCOUNTNUM" : "@HOSPNUM", kind == 17 ? "C-100" : "H-4602"},
                  {"COMPANY", "ACME & SONS <PH>"},
                  {"PREPAREDBY", "MARIA L. REYES"},
                  {"CHECKEDBY", "JOSÉ P. DE LA PEÑA"}})};
}

// Kind 24 as the receipt list hands it over.
RegisterKindCase receiptRegister(const char* name, int type, std::optional<bool> byVoucher,
                                 const char* caption, const char* file, bool headerTexts) {
    // The member type is expected without the blanks it is set with below: from " 2 " comes 2.
    RegisterParams params{{"@MEMBERTYPE", "2"},
                          {"TITLE", "EMPLOYED - GOVERNMENT"},
                          {"HOSPITALNAME", "DEMO HOSPITAL"},
                          {"HOSPITALADDRESS", "1 Rizal Street, Manila"}};
    // Only a choice of true expects the voucher's number. False and no choice at all both expect
    // the receipt's, so the refundable list with nullopt binds OR-7001.
    params.insert(byVoucher.value_or(false) ? "@APVNUMBER" : "@ORNUMBER",
                  byVoucher.value_or(false) ? "APV-7001" : "OR-7001");
    return {name,
            24,
            [type, byVoucher](frmView& v) {
                v.setReportType(type);
                v.setDavreType(" 2 ");
                v.setAgency("EMPLOYED - GOVERNMENT");
                // Both numbers are set whichever is expected, so that binding the wrong one shows
                // up as a wrong name and value.
                v.setORNumber("OR-7001");
                v.setAPVNumber("APV-7001");
                // The choice is passed on only when the case makes one. K24_Refundable leaves it
                // unset and must still open, while K24_VoucherUnset shows that type 2 fails
                // without it.
                if (byVoucher) {
                    v.setPaymentByAPV(*byVoucher);
                }
            },
            caption,
            file,
            headerTexts,
            params};
}

RegisterKindCase feeSummary(const char* name, int kind, const char* choice, const char* file) {
    // This caption is expected even when no template opens, as for K78_OtherText. In that
    // situation receiptsOfThePeriod and deductions expect the viewer's own caption instead.
    const char* caption =
        kind == 78 ? "Payment Summary - Doctors Fee" : "Payment Summary Detailed- Doctors Fee";
    // The lambda keeps just the pointer to the choice, so callers must pass text that outlives the
    // table, as string literals do. The choice has to match in case: dialysis with a small d opens
    // nothing. EMP1 is not set by this case, so it has to come from what the fixture prepared.
    return {name,
            kind,
            [choice](frmView& v) { v.setstrOptType(choice); },
            caption,
            file,
            false,
            file == nullptr
                ? RegisterParams{}
                : june({{"@TYPE", choice}, {"@OPTION", registersInt(0)}, {"@USERID", "EMP1"}})};
}

// The member type is expected trimmed, from " 1 " to 1, while the title keeps the blank at its
// end. A null file stands for a type without a template, which leaves the viewer's own caption.
RegisterKindCase receiptsOfThePeriod(const char* name, int type, const char* file) {
    return {name,
            80,
            [type](frmView& v) {
                v.setReportType(type);
                v.setAgency("ALL - ");
                v.setDavreType(" 1 ");
                v.setORNumber("OR-7001");
            },
            file == nullptr ? registersViewer : QString("Payment Register"),
            file,
            false,
            file == nullptr ? RegisterParams{}
                            : june({{"TITLE", "ALL - "},
                                    {"@HOSPITALNAME", "DEMO HOSPITAL"},
                                    {"@HOSPITALADDRESS", "1 Rizal Street, Manila"},
                                    {"@MEMBERTYPE", "1"},
                                    {"@ORNUMBER", "OR-7001"}})};
}

RegisterKindCase deductions(const char* name, int type, const char* file) {
    // Types 1, 3 and 4 open the detailed template, whose fields are named with @STR; the summaries
    // use plain names. The same user and dates are expected under either set of names.
    const bool detail = type == 1 || type == 3 || type == 4;
    RegisterParams params;
    // Without a template there is nothing to bind, so the expected list stays empty.
    if (file != nullptr) {
        params = detail ? RegisterParams{{"@STRUSERID", "EMP1"},
                                         {"@STRSTARTDATE", "06/01/2016"},
                                         {"@STRENDDATE", "06/30/2016"}}
                        : RegisterParams{{"USERID", "EMP1"},
                                         {"STARTDATE", "06/01/2016"},
                                         {"ENDDATE", "06/30/2016"}};
    }
    return {name,
            29,
            [type](frmView& v) {
                v.setReportType(type);
                v.setUserID("EMP1");
            },
            file == nullptr ? registersViewer : QString("Davrelon Deductions/Claims Report"),
            file,
            false,
            params};
}

const std::vector<RegisterKindCase>& registerKindCases() {
    // Built on the first call and then shared. Each name becomes part of a test name, so names
    // must be unique and made of letters, digits and underscores.
    static const std::vector<RegisterKindCase> cases = {
        refundables("K17_Refundable", 17, 1, "ReportRefundablePerCompany.rpt"),
        refundables("K17_Type0", 17, 0, "ReportRefundablePerCompanyRefunded.rpt"),
        refundables("K17_Refunded", 17, 2, "ReportRefundablePerCompanyRefunded.rpt"),
        refundables("K17_Type7", 17, 7, "ReportRefundablePerCompanyRefunded.rpt"),
        refundables("K18_Refundable", 18, 1, "ReportRefundablePersonal.rpt"),
        refundables("K18_Type0", 18, 0, "ReportRefundablePersonalRefunded.rpt"),
        refundables("K18_Refunded", 18, 2, "ReportRefundablePersonalRefunded.rpt"),
        refundables("K18_Type7", 18, 7, "ReportRefundablePersonalRefunded.rpt"),
        // The address is the hospital's, whatever the caller set.
        {"K22", 22,
         [](frmView& v) {
             // Four of these values come back under other names: the company's number as
             // @ACCOUNTNUM, its name as COMPANYNAME, the preparer as USER and the checker as
             // COLLECTIONOFFICER.
             v.setCompanyID("C-100");
             v.setCompany("ACME & SONS <PH>");
             v.setPrepareBy("MARIA L. REYES");
             v.setCheckedBy("ANA CRUZ");
             v.setAddress1("2 Other Street");
         },
         "PHIC UNDERPAYMENT", "UnpaidPHICUnderPayment.rpt", true,
         june({{"@ACCOUNTNUM", "C-100"},
               {"ADDRESS", "1 Rizal Street, Manila"},
               {"COMPANYNAME", "ACME & SONS <PH>"},
               {"USER", "MARIA L. REYES"},
               {"COLLECTIONOFFICER", "ANA CRUZ"}})},
        {"K23",
         23,
         [](frmView& v) { v.setIdNum("4601"); },
         "Report Document",
         "ReportReasonUnderpayment.rpt",
         false,
         {{"ADMNUMBER", "4601"}}},
        receiptRegister("K24_Refundable", 1, std::nullopt, "Davrelon Refundable",
                        "RefundablePerOR.rpt", false),
        receiptRegister("K24_Voucher", 2, true, "Payment Register", "PaymentRegisterByAPV.rpt",
                        true),
        receiptRegister("K24_Receipt", 2, false, "Payment Register", "PaymentRegister.rpt", true),
        receiptRegister("K24_Schedule", 3, false, "Schedule of Underpayment Per OR",
                        "ScheduleOfUnderPaymentPerOR.rpt", true),
        // No header texts, the hospital's name and address as parameters all the same.
        {"K24_All",
         24,
         [](frmView& v) {
             // Written out and not built by receiptRegister, because type 4 binds no member type
             // and the case sets neither a voucher number nor the voucher choice.
             v.setReportType(4);
             v.setAgency("ALL - ");
             v.setORNumber("OR-7001");
         },
         "Payment Register",
         "PaymentRegisterAll.rpt",
         false,
         {{"TITLE", "ALL - "},
          {"@ORNUMBER", "OR-7001"},
          {"HOSPITALNAME", "DEMO HOSPITAL"},
          {"HOSPITALADDRESS", "1 Rizal Street, Manila"}}},
        receiptRegister("K24_EveryType", 5, false, "Payment Register",
                        "PaymentRegisterAllMemberByOR.rpt", true),
        {"K24_Type0", 24, reportType(0), registersViewer, QString(), false, {}},
        {"K24_Type6", 24, reportType(6), registersViewer, QString(), false, {}},
        // The voucher choice read before any caller set it.
        {"K24_VoucherUnset",
         24,
         reportType(2),
         registersViewer,
         QString(),
         false,
         {},
         "Type mismatch"},
        {"K27",
         27,
         [](frmView& v) {
             // The report date is bound as @ORDATE. The period, which the test sets for every
             // case, must not appear among the parameters.
             v.setORNumber("OR-7001");
             v.setReportDate("06/01/2016");
         },
         "DAVRELON PAYMENT REPORT",
         "DavrelonPaymentReportDetails.rpt",
         true,
         {{"@ORNUMBER", "OR-7001"}, {"@ORDATE", "06/01/2016"}}},
        deductions("K29_All", 1, "DailyDavrelon.rpt"),
        deductions("K29_AllSummary", 2, "Summary_DailyDavrelon.rpt"),
        deductions("K29_InPatients", 3, "DailyDavrelon.rpt"),
        deductions("K29_OutPatients", 4, "DailyDavrelon.rpt"),
        deductions("K29_InPatientsSummary", 5, "Summary_DailyDavrelon.rpt"),
        deductions("K29_OutPatientsSummary", 6, "Summary_DailyDavrelon.rpt"),
        deductions("K29_Type0", 0, nullptr),
        deductions("K29_Type7", 7, nullptr),
        {"K33", 33, [](frmView&) {}, "PHIC Payment Summary", "ReportPHICPaymentSummary.rpt", true,
         june({})},
        {"K53",
         53,
         [](frmView& v) {
             // The title supplies @STRTYPE and the Davrelon type supplies @STRMEDTYPE, so the two
             // are given different values, 5 and 1, to expose a swap.
             v.setDavreType("1");
             v.setTitle("5");
             v.setAgency("ALL");
         },
         "POSSIBLE DAVRELON BENIFIT",
         "UnpaidCharges.rpt",
         true,
         {{"@STRSTARTDATE", "06/01/2016"},
          {"@STRENDDATE", "06/30/2016"},
          {"@STRMEDTYPE", "1"},
          {"@STRTYPE", "5"},
          {"AGENCY", "ALL"}}},
        {"K55",
         55,
         [](frmView& v) { v.setIdNum("4601"); },
         "Davrelon Payment By Individual",
         "rptPaymentByIndividual.rpt",
         true,
         {{"@IDNUM", "4601"}}},
        {"K68_Summary", 68, reportType(1), "Summary Report", "PaymentSummaryReport.rpt", false,
         june({{"HOSPITALNAME", "DEMO HOSPITAL"}, {"HOSPITALADDRESS", "1 Rizal Street, Manila"}})},
        {"K68_Doctors", 68, reportType(2), "Payment Summary for Doctors",
         "PaymentSummaryReportForDoctors.rpt", false,
         june({{"HOSPITALNAME", "DEMO HOSPITAL"}, {"HOSPITALADDRESS", "1 Rizal Street, Manila"}})},
        {"K68_DoctorsAll", 68, reportType(3), "Payment Summary for Doctors",
         "PaymentSummaryReportForDoctorsAll.rpt", false,
         june({{"HOSPITALNAME", "DEMO HOSPITAL"}, {"HOSPITALADDRESS", "1 Rizal Street, Manila"}})},
        {"K68_Type0", 68, reportType(0), registersViewer, QString(), false, {}},
        feeSummary("K78_Inpatient", 78, "Inpatient", "PaymentSummaryPF_Inpatient.rpt"),
        feeSummary("K78_Outpatient", 78, "Outpatient", "PaymentSummaryPF_Outpatient.rpt"),
        feeSummary("K78_Dialysis", 78, "Dialysis", "PaymentSummaryPF_Hemo.rpt"),
        feeSummary("K78_All", 78, "All", "PaymentSummaryPF_All.rpt"),
        feeSummary("K78_OtherText", 78, "dialysis", nullptr),
        feeSummary("K79_Inpatient", 79, "Inpatient", "PaymentSummaryPFDetailed_Inpatient.rpt"),
        feeSummary("K79_Outpatient", 79, "Outpatient", "PaymentSummaryPFDetailed_Outpatient.rpt"),
        feeSummary("K79_Dialysis", 79, "Dialysis", "PaymentSummaryPFDetailed_Hemo.rpt"),
        feeSummary("K79_All", 79, "All", "PaymentSummaryPFDetailed_All.rpt"),
        feeSummary("K79_Empty", 79, "", nullptr),
        receiptsOfThePeriod("K80_ByMemberType", 1, "PaymentRegisterAll_ALL_OR_ByMembertype.rpt"),
        receiptsOfThePeriod("K80_ByDate", 2, "PaymentRegisterAll_ALL_OR_WDaterange.rpt"),
        receiptsOfThePeriod("K80_EveryReceipt", 3, "PaymentRegisterAll_ALL_OR.rpt"),
        receiptsOfThePeriod("K80_Type4", 4, nullptr),
        {"K88", 88, [](frmView& v) { v.setDoctorID("D7"); }, "Professional Fee Collection Report",
         "PFCollectionPackage_perDoctor.rpt", true,
         june({{"@DOCCODE", "D7"}, {"@USERID", "EMP1"}})},
        {"K91",
         91,
         [](frmView& v) {
             // The report date goes to @STARTDATE. The test sets 06/01/2016 as the start date, so
             // the expected 06/30/2016 proves that the value came from the report date.
             v.setReportType(1);
             v.setReportDate("06/30/2016");
         },
         "Aging - PF Receivable by Month",
         "AgingPFReceivable_byMonth.rpt",
         true,
         {{"@STARTDATE", "06/30/2016"}, {"@USERID", "EMP1"}}},
        {"K91_Type0", 91, reportType(0), registersViewer, QString(), false, {}},
        {"K92_WithDeduction", 92, [](frmView& v) { v.setReportOption(1); },
         "PROFESSIONAL FEES-CASE RATES WITH DEDUCTION (FOR UPLOADING)",
         "PaymentProfessionalFeesForAcctUploading.rpt", false,
         june({{"@OPTION", registersInt(1)}})},
        {"K92_WithoutDeduction", 92, [](frmView& v) { v.setReportOption(2); },
         "PROFESSIONAL FEES-CASE RATES WITHOUT DEDUCTION (FOR UPLOADING)",
         "PaymentProfessionalFeesForAcctUploading.rpt", false,
         june({{"@OPTION", registersInt(2)}})},
        {"K92_Option3", 92, [](frmView& v) { v.setReportOption(3); },
         "PROFESSIONAL FEES-CASE RATES (FOR UPLOADING)",
         "PaymentProfessionalFeesForAcctUploading.rpt", false,
         june({{"@OPTION", registersInt(3)}})},
        {"K92_OptionUnset",
         92,
         [](frmView&) {},
         registersViewer,
         QString(),
         false,
         {},
         "Type mismatch"},
        {"K93",
         93,
         [](frmView& v) {
             // The year is set as a plain number and expected as a 16-bit one.
             v.setReportType(1);
             v.setYearNumber(2016);
         },
         "Aging - PF Receivable by Year",
         "AgingPFReceivable_byYear.rpt",
         true,
         {{"@INTYEAR", registersInt(2016)}, {"@USERID", "EMP1"}}},
        {"K93_Type2", 93, reportType(2), registersViewer, QString(), false, {}},
        {"K95", 95, [](frmView&) {}, "Philhealth Filed Claims and Payment Monitoring Report",
         "PhilhealthFiledClaimAndPaymentMonitoringReport.rpt", true, june({{"@USERID", "EMP1"}})},
    };
    return cases;
}

class MoneyRegistersKind : public ::testing::TestWithParam<RegisterKindCase> {
  protected:
    void SetUp() override {
        // The session is started on the database first, and the claims and payments of June 2016
        // are added to it afterwards.
        printing_test::startViewerKinds(tdb_);
        testing_support::fillMoneyRegisters(tdb_.db());
    }
    // Runs even when an assertion has ended the test early, and before the members are destroyed,
    // so the database still exists while the session is closed.
    void TearDown() override { printing_test::endViewerKinds(); }

    testing_support::TestDb tdb_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

// Sets up the viewer, shows it, reads its state from inside the scripted dialog and compares that
// with the case afterwards. A case without a file is checked for the failure message and ends
// there.
TEST_P(MoneyRegistersKind, OpensItsTemplateAndBindsItsParameters) {
    const RegisterKindCase& c = GetParam();
    frmView& v = ui::Instances::get<frmView>();
    v.setWhatReport(c.kind);
    v.setStartDate("06/01/2016");
    v.setEndDate("06/30/2016");
    // Comes after the common values, so a case could replace the period as well as add to it.
    c.set(v);
    // Set last, so that a kind which failed to set a caption would be caught showing this one.
    v.setWindowTitle(registersKept);

    // Filled by the callback below through references. The values are copied out while the viewer
    // is open, so the checks do not depend on what it keeps after closing.
    QString caption, file, title, comments;
    RegisterParams bound;
    QMap<QString, int> types;
    int pages = 0;
    // Must be registered before Show, which is what runs it.
    dialogs_.expect("frmView", [&](QDialog& d) {
        auto& w = static_cast<frmView&>(d);
        caption = w.windowTitle();
        pages = w.CRViewer1()->pageCount();
        // Null when no report opened; the file, the header texts and the parameters then stay
        // empty.
        if (engine::Report* r = w.report()) {
            file = r->fileName();
            title = r->ReportTitle();
            comments = r->ReportComments();
            for (engine::ParameterField& f : r->ParameterFields()) {
                // Fields without a value are passed over, so a parameter the viewer forgot to bind
                // is missing from the keys and fails the comparison below.
                if (f.HasCurrentValue()) {
                    // Makes the comparison independent of how a template writes its names:
                    // @StartDate is stored as @STARTDATE.
                    const QString name = f.ParameterFieldName().trimmed().toUpper();
                    bound.insert(name, f.CurrentValue());
                    // Kept separately because QVariant compares numbers of different types by
                    // value: a 16-bit 1 equals an int 1, so comparing values would miss a wrong
                    // type.
                    types.insert(name, f.CurrentValue().typeId());
                }
            }
        }
        // Closes the viewer, so that Show returns and the checks can run.
        return QDialog::Rejected;
    });
    v.Show();

    EXPECT_EQ(caption, c.caption);
    // Null means that every override cursor set during the run was taken off again. This is
    // checked before the branch, so it covers failures as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (c.file.isEmpty()) {
        // An ASSERT and not an EXPECT, because the next line reads the last message and needs one
        // to be there.
        ASSERT_EQ(messages_.count(), 1);
        EXPECT_EQ(messages_.last().text, registersOpenFailure + c.failure);
        EXPECT_EQ(pages, 0);
        return;
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
    EXPECT_EQ(file, c.file);
    EXPECT_GE(pages, 1);
    // The header texts are separate from the parameters: K24_All expects none here although it
    // binds the hospital's name and address.
    EXPECT_EQ(title, c.headerTexts ? QString("DEMO HOSPITAL") : QString());
    EXPECT_EQ(comments, c.headerTexts ? QString("1 Rizal Street, Manila") : QString());
    // Both key lists are sorted, so this fails on a missing parameter as well as on one too many.
    // The loop below then compares value and type for each expected name.
    EXPECT_EQ(bound.keys(), c.params.keys());
    for (auto it = c.params.begin(); it != c.params.end(); ++it) {
        EXPECT_EQ(bound.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(types.value(it.key()), it.value().typeId()) << it.key().toStdString();
    }
}

// The name of the case ends the test's name, as in
// Kinds/MoneyRegistersKind.OpensItsTemplateAndBindsItsParameters/K23, which lets a single case be
// run by filter.
INSTANTIATE_TEST_SUITE_P(Kinds, MoneyRegistersKind, ::testing::ValuesIn(registerKindCases()),
                         [](const ::testing::TestParamInfo<RegisterKindCase>& p) {
                             return std::string(p.param.name);
                         });

// The sites' automatic export of these kinds: KVW offers kind 17, JYB every kind, the others
// none; declining writes nothing.
class MoneyRegistersExport : public MoneyRegistersKind {};

// Shows the viewer once for each pair of site and kind, answers No wherever the export is offered,
// and checks at the end that no file was written. It borrows the fixture without a parameter, so
// GetParam must not be called in it.
TEST_F(MoneyRegistersExport, OfferedForTheKindsTheSiteNames) {
    QTemporaryDir profile;
    // The folder is created beforehand because listing a missing one also gives an empty list, and
    // the last check would then prove nothing.
    QDir(profile.path()).mkpath("My Documents");
    const QByteArray saved = qgetenv("USERPROFILE");
    // Points the profile to the temporary folder before the viewer is shown, so that an export to
    // the user's documents would land where the last check looks.
    qputenv("USERPROFILE", profile.path().toLocal8Bit());
    struct ExportCase {
        const char* site;
        int kind;
        bool offered;
    };
    // The kinds are chosen to tell the sites apart: KVW is asked about 17 and not about 18, JYB
    // about both of its kinds, and the other two sites about none.
    const ExportCase cases[] = {
        {"KVW", 17, true},    {"KVW", 18, false},   {"JYB", 80, true},   {"JYB", 24, true},
        {"FEXOR", 17, false}, {"FEXOR", 24, false}, {"DEMO", 92, false},
    };
    frmView& v = ui::Instances::get<frmView>();
    v.setStartDate("06/01/2016");
    v.setEndDate("06/30/2016");
    // Set once for all the rounds. Kind 24 needs the receipt number and the voucher choice, and
    // kind 92 the option; left unset, they could bring up an error message, which would break the
    // exact comparison of messages below.
    v.setReportType(1);
    v.setReportOption(1);
    v.setORNumber("OR-7001");
    v.setPaymentByAPV(false);
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + std::to_string(c.kind));
        state::hospital().strSiteCode = c.site;
        v.setWhatReport(c.kind);
        // Drops the messages of the round before, so that each comparison sees its own round
        // alone.
        messages_.clear();
        // The answer is queued only where the question is expected. The check of pending answers
        // after Show then finds one that was never used.
        if (c.offered) {
            messages_.answer(ui::vbNo);
        }
        dialogs_.expect("frmView", [](QDialog&) { return QDialog::Rejected; });
        v.Show();
        // Compares the whole list, so an error message fails the round just as a missing or
        // unexpected question does.
        EXPECT_EQ(messages_.texts(),
                  c.offered ? QStringList{"Do you wish to export the report?"} : QStringList{});
        EXPECT_FALSE(messages_.pendingAnswers());
    }
    EXPECT_TRUE(
        QDir(QDir(profile.path()).filePath("My Documents")).entryList(QDir::Files).isEmpty());
    // The checks above are EXPECTs, which do not leave the function, so a failed one does not keep
    // the profile from being put back for later tests.
    qputenv("USERPROFILE", saved);
}

}  // namespace
