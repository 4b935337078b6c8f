// Report kind 5: the insurer's payments and the hospital's receivables over a period. The
// report type chooses the member: the payment-status lists (1 to 4, from the rows the report
// dialog prepared for the user), aging, denied and refunded claims, receivable totals, the
// general ledger, doctors' receivables, payment summaries, the monthly summary and the claims
// monitoring report.
#include <optional>

#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "state/Hospital.h"

using printing::frmView;

namespace {

QString moneyText(const char* text) {
    return QString::fromLatin1(text);
}

// Opens the template with the caption (none: the window keeps its caption), the hospital's
// name and address as header texts when asked, and binds the names.
void openMoneyReport(frmView& v, const std::optional<QString>& caption, const char* file,
                     bool headerTexts, const frmView::Bindings& names) {
    if (caption) {
        v.setWindowTitle(*caption);
    }
    if (headerTexts) {
        v.standardOpening(v.windowTitle(), moneyText(file), names);
    } else {
        frmView::bindByName(v.openReport(moneyText(file)), names);
    }
}

// The caption of the payment-status family for a report type; none for a type that opens
// nothing.
std::optional<QString> paymentStatusCaption(int reportType) {
    switch (reportType) {
        case 1:
            return moneyText("Underpaid Report");
        case 2:
            return moneyText("Overpaid Report");
        case 3:
            return moneyText("Fullypaid Report");
        case 4:
            return moneyText("UnPaid Report");
        case 5:
            return moneyText("Aging Report");
        case 6:
            return moneyText("Denied Claims");
        case 7:
            return moneyText("Refunded Claims");
        case 8:
            return moneyText("Denied Claims");
        case 9:
            return moneyText("Receivable Reports");
        case 10:
            return moneyText("General Ledger");
        case 11:
            return moneyText("Doctors Receivable Reports");
        case 12:
            return moneyText("Payment Summary");
        case 13:
            return moneyText("Monthly Summary Report Philhealth");
        case 14:
            return moneyText("Philhealth Claims Monitoring Report");
        default:
            return std::nullopt;
    }
}

// The report option a receivable list filters by; none given is "1" (no TB-DOTS filter).
QString receivableOption(const frmView& v) {
    const QString option = v.strOptType().trimmed();
    return option.isEmpty() ? moneyText("1") : option;
}

// The receivable totals: the site's format of the patient types, or the list of every
// membership type or of one.
const char* receivableTemplate(const frmView& v) {
    if (v.IntFormatType() >= 1 && v.IntFormatType() <= 6) {
        return "ReceivableTotal_Format2.rpt";
    }
    return v.Agency() == QLatin1String("ALL") ? "ReceivableTotal_ALL.rpt" : "ReceivableTotal.rpt";
}

// The member type the page says it lists: the membership text handed over ("ALL" for every
// type); without one, "ALL" where the code lists every type, else the code.
QString memberTitle(const frmView& v) {
    if (!v.Agency().trimmed().isEmpty()) {
        return v.Agency().trimmed();
    }
    const QString code = v.DavreType().trimmed();
    return code.isEmpty() ? moneyText("ALL") : code;
}

}  // namespace

DAVRELON_VIEW_KIND(5) {
    const int type = v.ReportType();
    const std::optional<QString> caption = paymentStatusCaption(type);
    const QString start = v.StartDate();
    const QString end = v.EndDate();
    const auto p = [](const char* name, const QVariant& value) {
        return qMakePair(moneyText(name), value);
    };
    if (type <= 4) {
        // The four payment-status lists share one template, told apart by REPORTTYPE.
        v.setLogOnDatabase(moneyText("Davrelon"));
        openMoneyReport(
            v, caption, "Under.rpt", true,
            {p("STARTDATE", start), p("ENDDATE", end),
             p("PREPAREDBY", frmView::employeeName().trimmed()), p("AGENCY", v.Agency()),
             p("STRUSERID", frmView::employeeCode()), p("REPORTTYPE", QString::number(type))});
        return;
    }
    const auto period = [&](frmView::Bindings more) {
        more.prepend(p("@ENDDATE", end));
        more.prepend(p("@STARTDATE", start));
        return more;
    };
    switch (type) {
        case 5:
            openMoneyReport(
                v, caption, "AgingReportByRange.rpt", true,
                period({p("@STRMEMBERTYPE", v.DavreType()), p("MEMBERTITLE", memberTitle(v))}));
            break;
        case 6:
            openMoneyReport(
                v, caption, "PaymentDenied.rpt", true,
                period({p("AGENCY", v.Agency()), p("@MEDTYPE", v.DavreType()),
                        p("HOSPITALNAME", QVariant(state::hospital().strHospitalName)),
                        p("HOSPITALADDRESS", QVariant(state::hospital().strHospitalAddress))}));
            break;
        case 7:
            openMoneyReport(v, caption, "PaymentRefund.rpt", true,
                            period({p("AGENCY", v.Agency()), p("@MEDTYPE", v.DavreType())}));
            break;
        case 8:
            openMoneyReport(
                v, caption, "PaymentDeniedAll.rpt", true,
                period({p("AGENCY", v.Agency()), p("@MEDTYPE", v.DavreType()),
                        p("@HOSPITALNAME", QVariant(state::hospital().strHospitalName)),
                        p("@HOSPITALADDRESS", QVariant(state::hospital().strHospitalAddress))}));
            break;
        case 9:
            openMoneyReport(
                v, caption, receivableTemplate(v), true,
                period({p("@MEMBERTYPE", v.DavreType()), p("@REPORTTYPE", receivableOption(v)),
                        p("TITLE", v.Agency()), p("@FORMATTYPE", QVariant(v.IntFormatType()))}));
            break;
        case 10:
            openMoneyReport(
                v, caption, "General_Ledger.rpt", false,
                period({p("@MEMBERTYPE", v.DavreType()), p("MEMBERTITLE", memberTitle(v))}));
            break;
        case 11:
            openMoneyReport(
                v, caption,
                v.Category() == QLatin1String("1") ? "DoctorsReceivable_PerDoctor.rpt"
                                                   : "DoctorsReceivable.rpt",
                true,
                period({p("@MEMBERTYPE", v.DavreType()), p("@PATIENTTYPE", v.PatientName()),
                        p("@REPORTTYPE", receivableOption(v)), p("MEMBERTITLE", memberTitle(v))}));
            v.CRViewer1()->setDisplayGroupTree(false);
            break;
        case 12:
            openMoneyReport(
                v, caption, "PaymentSummary.rpt", false,
                period({p("@MEMBERTYPE", v.DavreType()), p("MEMBERTITLE", v.Agency())}));
            break;
        case 13:
            openMoneyReport(
                v, caption, "DavrelonReportMonthlySummary.rpt", true,
                period({p("@MEMBERTYPE", v.DavreType()), p("MEMBERTITLE", memberTitle(v))}));
            break;
        case 14:
            openMoneyReport(v, caption, "PhilhealthClaimsMonitoringReport.rpt", true,
                            period({p("@REPORTTYPE", v.strOptType())}));
            break;
        default:
            break;  // nothing opens: the viewer says the report did not open
    }
}
