// Report kind 54: the unpaid, under-paid, fully paid and over-paid accounts by patient type,
// from the rows the report dialog prepared just before.
#include "printing/frmView.h"

using printing::frmView;

namespace {

QString accountsText(const char* text) {
    return QString::fromLatin1(text);
}

// The caption of a report type: the four accounts by their status, the others by their list.
QString accountsCaption(int reportType) {
    switch (reportType) {
        case 1:
            return accountsText("UNPAID ACCOUNTS");
        case 2:
            return accountsText("UNDERPAID ACCOUNTS");
        case 3:
            return accountsText("FULLYPAID ACCOUNTS");
        case 4:
            return accountsText("OVERPAID ACCOUNTS");
        default:
            return reportType >= 5 && reportType <= 13 ? accountsText("PAYMENT STATUS")
                                                       : accountsText("RECEIVABLE STATUS");
    }
}

}  // namespace

DAVRELON_VIEW_KIND(54) {
    const int type = v.ReportType();
    const QString file = type >= 5 && type <= 13 ? accountsText("rptPaymentStatus.rpt")
                                                 : accountsText("rptReceivableStatus.rpt");
    v.standardOpening(accountsCaption(type), file,
                      {{accountsText("STARTDATE"), v.StartDate()},
                       {accountsText("ENDDATE"), v.EndDate()},
                       {accountsText("REPORTTYPE"), QString::number(type)},
                       {accountsText("PATIENTTYPE"), v.Title()},
                       {accountsText("DAVRETYPE"), v.DavreType()}});
}
