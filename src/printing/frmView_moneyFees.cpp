// Report kinds 68, 78, 79, 80, 88, 91, 92, 93 and 95: the insurer's payment summaries, the
// doctors'-fee payment summaries by patient type, the payment register of every receipt, the
// professional-fee collection of package claims per doctor, the aging of the doctors' fees by
// month and by year, the fees of case rates for the accounting upload and the monitoring of
// filed claims and their payments.
#include <optional>

#include "printing/frmView.h"
#include "state/Hospital.h"

using printing::frmView;

namespace {

QString feesText(const char* text) {
    return QString::fromLatin1(text);
}

QPair<QString, QVariant> feesParam(const char* name, const QVariant& value) {
    return qMakePair(feesText(name), value);
}

// A whole number handed to a template's integer field.
QVariant feesInteger(int value) {
    return QVariant::fromValue(static_cast<qint16>(value));
}

// Opens the template without the header texts (they stay as the template stores them) and
// binds the names.
void openFeesReport(frmView& v, const std::optional<QString>& caption, const char* file,
                    const frmView::Bindings& names) {
    if (caption) {
        v.setWindowTitle(*caption);
    }
    frmView::bindByName(v.openReport(feesText(file)), names);
}

// Kinds 78 and 79: the template of the patient type the report dialog chose, by its text.
const char* feeSummaryTemplate(const QString& patientType, bool detailed) {
    struct Choice {
        const char* text;
        const char* summary;
        const char* detail;
    };
    static const Choice choices[] = {
        {"Inpatient", "PaymentSummaryPF_Inpatient.rpt", "PaymentSummaryPFDetailed_Inpatient.rpt"},
        {"Outpatient", "PaymentSummaryPF_Outpatient.rpt",
         "PaymentSummaryPFDetailed_Outpatient.rpt"},
        {"Dialysis", "PaymentSummaryPF_Hemo.rpt", "PaymentSummaryPFDetailed_Hemo.rpt"},
        {"All", "PaymentSummaryPF_All.rpt", "PaymentSummaryPFDetailed_All.rpt"},
    };
    for (const Choice& c : choices) {
        if (patientType == QLatin1String(c.text)) {
            return detailed ? c.detail : c.summary;
        }
    }
    return nullptr;
}

void openFeeSummary(frmView& v, const char* caption, bool detailed) {
    v.setWindowTitle(feesText(caption));
    const char* file = feeSummaryTemplate(v.strOptType(), detailed);
    if (file == nullptr) {
        return;  // nothing opens: the viewer says the report did not open
    }
    openFeesReport(v, std::nullopt, file,
                   {feesParam("@STARTDATE", v.StartDate()), feesParam("@ENDDATE", v.EndDate()),
                    feesParam("@TYPE", v.strOptType()), feesParam("@OPTION", feesInteger(v.Opt())),
                    feesParam("@USERID", frmView::employeeCode())});
}

}  // namespace

DAVRELON_VIEW_KIND(68) {
    const char* file = nullptr;
    switch (v.ReportType()) {
        case 1:
            v.setWindowTitle(feesText("Summary Report"));
            file = "PaymentSummaryReport.rpt";
            break;
        case 2:
            v.setWindowTitle(feesText("Payment Summary for Doctors"));
            file = "PaymentSummaryReportForDoctors.rpt";
            break;
        case 3:
            v.setWindowTitle(feesText("Payment Summary for Doctors"));
            file = "PaymentSummaryReportForDoctorsAll.rpt";
            break;
        default:
            return;  // nothing opens: the viewer says the report did not open
    }
    openFeesReport(v, std::nullopt, file,
                   {feesParam("HOSPITALNAME", state::hospital().strHospitalName),
                    feesParam("HOSPITALADDRESS", state::hospital().strHospitalAddress),
                    feesParam("@STARTDATE", v.StartDate()), feesParam("@ENDDATE", v.EndDate())});
}

DAVRELON_VIEW_KIND(78) {
    openFeeSummary(v, "Payment Summary - Doctors Fee", false);
}

DAVRELON_VIEW_KIND(79) {
    openFeeSummary(v, "Payment Summary Detailed- Doctors Fee", true);
}

DAVRELON_VIEW_KIND(80) {
    const char* file = nullptr;
    switch (v.ReportType()) {
        case 1:
            file = "PaymentRegisterAll_ALL_OR_ByMembertype.rpt";
            break;
        case 2:
            file = "PaymentRegisterAll_ALL_OR_WDaterange.rpt";
            break;
        case 3:
            file = "PaymentRegisterAll_ALL_OR.rpt";
            break;
        default:
            return;  // no caption, nothing opens: the viewer says the report did not open
    }
    openFeesReport(
        v, feesText("Payment Register"), file,
        {feesParam("TITLE", v.Agency()),
         feesParam("@HOSPITALNAME", state::hospital().strHospitalName),
         feesParam("@HOSPITALADDRESS", state::hospital().strHospitalAddress),
         feesParam("@STARTDATE", v.StartDate()), feesParam("@ENDDATE", v.EndDate()),
         feesParam("@MEMBERTYPE", v.DavreType().trimmed()), feesParam("@ORNUMBER", v.ORNumber())});
}

DAVRELON_VIEW_KIND(88) {
    v.standardOpening(
        feesText("Professional Fee Collection Report"),
        feesText("PFCollectionPackage_perDoctor.rpt"),
        {feesParam("@STARTDATE", v.StartDate()), feesParam("@ENDDATE", v.EndDate()),
         feesParam("@DOCCODE", v.DoctorID()), feesParam("@USERID", frmView::employeeCode())});
    // The common binder sets the header texts again and the claim's doctor-block positions the
    // template has.
    v.setReportParameter({}, false);
}

DAVRELON_VIEW_KIND(91) {
    if (v.ReportType() != 1) {
        return;  // nothing opens: the viewer says the report did not open
    }
    v.standardOpening(
        feesText("Aging - PF Receivable by Month"), feesText("AgingPFReceivable_byMonth.rpt"),
        {feesParam("@STARTDATE", v.ReportDate()), feesParam("@USERID", frmView::employeeCode())});
}

DAVRELON_VIEW_KIND(92) {
    const int option = v.ReportOption();
    QString caption = feesText("PROFESSIONAL FEES-CASE RATES (FOR UPLOADING)");
    if (option == 1) {
        caption = feesText("PROFESSIONAL FEES-CASE RATES WITH DEDUCTION (FOR UPLOADING)");
    } else if (option == 2) {
        caption = feesText("PROFESSIONAL FEES-CASE RATES WITHOUT DEDUCTION (FOR UPLOADING)");
    }
    openFeesReport(v, caption, "PaymentProfessionalFeesForAcctUploading.rpt",
                   {feesParam("@STARTDATE", v.StartDate()), feesParam("@ENDDATE", v.EndDate()),
                    feesParam("@OPTION", feesInteger(option))});
}

DAVRELON_VIEW_KIND(93) {
    if (v.ReportType() != 1) {
        return;  // nothing opens: the viewer says the report did not open
    }
    v.standardOpening(feesText("Aging - PF Receivable by Year"),
                      feesText("AgingPFReceivable_byYear.rpt"),
                      {feesParam("@INTYEAR", feesInteger(v.YearNumber())),
                       feesParam("@USERID", frmView::employeeCode())});
}

DAVRELON_VIEW_KIND(95) {
    v.standardOpening(feesText("Philhealth Filed Claims and Payment Monitoring Report"),
                      feesText("PhilhealthFiledClaimAndPaymentMonitoringReport.rpt"),
                      {feesParam("@STARTDATE", v.StartDate()), feesParam("@ENDDATE", v.EndDate()),
                       feesParam("@USERID", frmView::employeeCode())});
}
