// Report kind 66: the items a computation claims from the insurer, printed from its items
// button; the template keeps its own heading (no hospital header texts are set).
#include "printing/frmView.h"

using printing::frmView;

DAVRELON_VIEW_KIND(66) {
    v.setWindowTitle(QStringLiteral("Davrelon Items"));
    engine::Report& r = v.openReport(QStringLiteral("DavrelonItemsDetailed.rpt"));
    frmView::bindByName(r, {{QStringLiteral("@IDNUM"), v.IdNum()},
                            {QStringLiteral("IDNUM"), v.IdNum()},
                            {QStringLiteral("@USERID"), v.UserID()},
                            {QStringLiteral("PATIENTNAME"), v.PatientName()}});
}
