// Report kind 21: the statement of account of one admission as a patient ledger, with the
// footer text the user confirms just before it opens.
#include <QApplication>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "printing/frmView.h"
#include "ui/Windows.h"

using printing::frmView;

// The steps build on each other: the footer is confirmed, the patient's record is read, the main
// report is opened with both, and the two subreports are bound last.
DAVRELON_VIEW_KIND(21) {
    v.setLogOnDatabase(QStringLiteral("BILLING"));
    // The user works in the footer window with the normal pointer.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QString footer;
    try {
        // Where no footer window is registered, the ledger opens with an empty footer.
        if (ui::Windows::has(QStringLiteral("frmMedSOAFooter"))) {
            footer = ui::Windows::open(QStringLiteral("frmMedSOAFooter"),
                                       {{QStringLiteral("IdNum"), v.IdNum()}})
                         .toString();
        }
    } catch (...) {
        // Override cursors stack in Qt, so the arrow pushed above has to be popped on this path
        // too before the error travels on; otherwise it would stay over the whole application.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..Davre_GetPatientInfoForSOA"), {v.IdNum()});
    if (rs.recordCount() == 0) {
        return;  // nothing opens: the viewer says the report did not open
    }
    // The account number comes from the record, not from the viewer, and the same value goes to
    // the main report and both subreports so that they describe one account.
    const QString account = rs.text(QStringLiteral("AccountNum"));
    // Types 1 and 2 have their own layouts; any other type gets the full ledger.
    const QString file = v.ReportType() == 1   ? QStringLiteral("SOACompleteSummarized.rpt")
                         : v.ReportType() == 2 ? QStringLiteral("SOA_CompleteDepartmental.rpt")
                                               : QStringLiteral("SOACompleteDavrelon.rpt");
    // Passes each column on as text, dates and the room rate included. It holds rs by reference,
    // so it must not outlive this function.
    auto column = [&rs](const char* name) { return QVariant(rs.text(QLatin1String(name))); };
    v.standardOpening(QStringLiteral("Statement of Account Patients Ledger"), file,
                      {{QStringLiteral("@IDNUM"), v.IdNum()},
                       {QStringLiteral("IDNUM"), v.IdNum()},
                       {QStringLiteral("@ACCOUNTNUM"), account},
                       {QStringLiteral("ACCOUNTNUM"), account},
                       {QStringLiteral("HOSPADD"), column("HospAdd")},
                       {QStringLiteral("PXNAME"), column("PatientName")},
                       {QStringLiteral("ADDRESS"), column("Address")},
                       {QStringLiteral("COMPANY"), column("Company")},
                       {QStringLiteral("HOSPNUM"), column("HospNum")},
                       {QStringLiteral("ADMDATE"), column("AdmDate")},
                       {QStringLiteral("DCRDATE"), column("DCRDate")},
                       {QStringLiteral("ROOM"), column("Room")},
                       {QStringLiteral("RATE"), column("RoomRate")},
                       {QStringLiteral("ADMTIME"), column("AdmTIME")},
                       {QStringLiteral("DCRTIME"), column("DcrTIME")},
                       {QStringLiteral("BILLNGDATE"), column("BillingDate")},
                       {QStringLiteral("BILLINGTIME"), column("BillingTime")},
                       {QStringLiteral("USERNAME"), frmView::employeeName()},
                       {QStringLiteral("FOOTER"), footer}});
    // Both subreports take the same two keys, so one list serves them; they have their own
    // parameters and do not get these from the main report's binding.
    const frmView::Bindings sub{{QStringLiteral("@IDNUM"), v.IdNum()},
                                {QStringLiteral("@ACCOUNTNUM"), account}};
    frmView::bindByName(v.openSubreport(frmView::subReport, QStringLiteral("HospitalBill")), sub);
    frmView::bindByName(v.openSubreport(frmView::subReport2, QStringLiteral("MedicalFee")), sub);
}
