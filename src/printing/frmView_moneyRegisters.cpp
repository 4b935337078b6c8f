// Report kinds 17, 18, 22, 23 and 24: the amounts refundable to the insurer per company and per
// patient, the summary of the insurer's underpayments, the underpayment letter of one admission,
// and the payment registers and schedule of underpayments by official receipt or voucher.
#include <optional>

#include "printing/frmView.h"
#include "state/Hospital.h"

using printing::frmView;

namespace {

QString registersText(const char* text) {
    return QString::fromLatin1(text);
}

QPair<QString, QVariant> registersParam(const char* name, const QString& value) {
    return qMakePair(registersText(name), QVariant(value));
}

// Kinds 17 and 18: the register of amounts still refundable (report type 1) or already
// refunded (any other); the key names the company's account or the patient's hospital number.
void openRefundables(frmView& v, const char* caption, const char* stillRefundable,
                     const char* refunded, const char* key) {
    v.standardOpening(
        registersText(caption), registersText(v.ReportType() == 1 ? stillRefundable : refunded),
        {registersParam("@STARTDATE", v.StartDate()), registersParam("@ENDDATE", v.EndDate()),
         registersParam(key, v.CompanyID()), registersParam("COMPANY", v.Company()),
         registersParam("PREPAREDBY", v.PrepareBy()), registersParam("CHECKEDBY", v.CheckedBy())});
}

// One variant of kind 24: its caption, template, whether the header texts are set and the
// number it binds besides the member type, title and hospital.
struct RegisterVariant {
    const char* caption;
    const char* file;
    bool headerTexts;
    const char* numberName;
};

std::optional<RegisterVariant> registerVariant(const frmView& v) {
    switch (v.ReportType()) {
        case 1:
            return RegisterVariant{"Davrelon Refundable", "RefundablePerOR.rpt", false,
                                   "@ORNUMBER"};
        case 2:
            if (v.PaymentByAPV()) {
                return RegisterVariant{"Payment Register", "PaymentRegisterByAPV.rpt", true,
                                       "@APVNUMBER"};
            }
            return RegisterVariant{"Payment Register", "PaymentRegister.rpt", true, "@ORNUMBER"};
        case 3:
            return RegisterVariant{"Schedule of Underpayment Per OR",
                                   "ScheduleOfUnderPaymentPerOR.rpt", true, "@ORNUMBER"};
        case 4:
            return RegisterVariant{"Payment Register", "PaymentRegisterAll.rpt", false,
                                   "@ORNUMBER"};
        case 5:
            return RegisterVariant{"Payment Register", "PaymentRegisterAllMemberByOR.rpt", true,
                                   "@ORNUMBER"};
        default:
            return std::nullopt;
    }
}

}  // namespace

DAVRELON_VIEW_KIND(17) {
    openRefundables(v, "Refundable Per Company", "ReportRefundablePerCompany.rpt",
                    "ReportRefundablePerCompanyRefunded.rpt", "@ACCOUNTNUM");
}

DAVRELON_VIEW_KIND(18) {
    openRefundables(v, "Refundable Personal", "ReportRefundablePersonal.rpt",
                    "ReportRefundablePersonalRefunded.rpt", "@HOSPNUM");
}

DAVRELON_VIEW_KIND(22) {
    v.standardOpening(
        registersText("PHIC UNDERPAYMENT"), registersText("UnpaidPHICUnderPayment.rpt"),
        {registersParam("@ACCOUNTNUM", v.CompanyID()), registersParam("@STARTDATE", v.StartDate()),
         registersParam("@ENDDATE", v.EndDate()),
         registersParam("ADDRESS", state::hospital().strHospitalAddress),
         registersParam("COMPANYNAME", v.Company()), registersParam("USER", v.PrepareBy()),
         registersParam("COLLECTIONOFFICER", v.CheckedBy())});
}

DAVRELON_VIEW_KIND(23) {
    // The letter itself is in the database: the letter window saved it just before.
    v.setWindowTitle(registersText("Report Document"));
    frmView::bindByName(v.openReport(registersText("ReportReasonUnderpayment.rpt")),
                        {registersParam("ADMNUMBER", v.IdNum())});
}

DAVRELON_VIEW_KIND(24) {
    const std::optional<RegisterVariant> variant = registerVariant(v);
    if (!variant) {
        return;  // nothing opens: the viewer says the report did not open
    }
    const bool byVoucher = QLatin1String(variant->numberName) == QLatin1String("@APVNUMBER");
    const frmView::Bindings names = {
        registersParam("@MEMBERTYPE", v.DavreType().trimmed()), registersParam("TITLE", v.Agency()),
        registersParam(variant->numberName, byVoucher ? v.APVNumber() : v.ORNumber()),
        registersParam("HOSPITALNAME", state::hospital().strHospitalName),
        registersParam("HOSPITALADDRESS", state::hospital().strHospitalAddress)};
    if (variant->headerTexts) {
        v.standardOpening(registersText(variant->caption), registersText(variant->file), names);
        return;
    }
    v.setWindowTitle(registersText(variant->caption));
    frmView::bindByName(v.openReport(registersText(variant->file)), names);
}
