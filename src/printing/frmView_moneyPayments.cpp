// Report kinds 27, 29, 33, 53 and 55: the insurer's payments under one official receipt, the
// deductions and claims report the report dialog prepared, the payment summary of a period, the
// possible insurer benefit of unpaid charges and one admission's insurer payments.
#include "printing/frmView.h"

using printing::frmView;

namespace {

QString paymentsText(const char* text) {
    return QString::fromLatin1(text);
}

QPair<QString, QVariant> paymentsParam(const char* name, const QString& value) {
    return qMakePair(paymentsText(name), QVariant(value));
}

}  // namespace

DAVRELON_VIEW_KIND(27) {
    v.standardOpening(
        paymentsText("DAVRELON PAYMENT REPORT"), paymentsText("DavrelonPaymentReportDetails.rpt"),
        {paymentsParam("@ORNUMBER", v.ORNumber()), paymentsParam("@ORDATE", v.ReportDate())});
}

DAVRELON_VIEW_KIND(29) {
    // Reports 1, 3 and 4 list the claims, 2, 5 and 6 sum them; the rows are the user's, prepared
    // by the report dialog for every patient (1, 2), the in-patients (3, 5) or the out-patients
    // (4, 6).
    const int type = v.ReportType();
    if (type < 1 || type > 6) {
        return;  // nothing opens: the viewer says the report did not open
    }
    v.setWindowTitle(paymentsText("Davrelon Deductions/Claims Report"));
    if (type == 1 || type == 3 || type == 4) {
        frmView::bindByName(
            v.openReport(paymentsText("DailyDavrelon.rpt")),
            {paymentsParam("@STRUSERID", v.UserID()), paymentsParam("@STRSTARTDATE", v.StartDate()),
             paymentsParam("@STRENDDATE", v.EndDate())});
        return;
    }
    frmView::bindByName(
        v.openReport(paymentsText("Summary_DailyDavrelon.rpt")),
        {paymentsParam("USERID", v.UserID()), paymentsParam("STARTDATE", v.StartDate()),
         paymentsParam("ENDDATE", v.EndDate())});
}

DAVRELON_VIEW_KIND(33) {
    v.standardOpening(
        paymentsText("PHIC Payment Summary"), paymentsText("ReportPHICPaymentSummary.rpt"),
        {paymentsParam("@STARTDATE", v.StartDate()), paymentsParam("@ENDDATE", v.EndDate())});
}

DAVRELON_VIEW_KIND(53) {
    v.standardOpening(
        paymentsText("POSSIBLE DAVRELON BENIFIT"), paymentsText("UnpaidCharges.rpt"),
        {paymentsParam("@STRSTARTDATE", v.StartDate()), paymentsParam("@STRENDDATE", v.EndDate()),
         paymentsParam("@STRMEDTYPE", v.DavreType()), paymentsParam("@STRTYPE", v.Title()),
         paymentsParam("AGENCY", v.Agency())});
}

DAVRELON_VIEW_KIND(55) {
    v.standardOpening(paymentsText("Davrelon Payment By Individual"),
                      paymentsText("rptPaymentByIndividual.rpt"),
                      {paymentsParam("@IDNUM", v.IdNum())});
}
