// Report kinds of the member registration form window: the form's front and back pages of one
// PIN (89) and its instruction sheet (90).
#include "printing/engine/ReportError.h"
#include "printing/frmView.h"

using printing::frmView;

// The front page for report type 1, the back page for any other.
DAVRELON_VIEW_KIND(89) {
    const bool front = v.ReportType() == 1;
    v.standardOpening(
        front ? QStringLiteral("PMRF - Front") : QStringLiteral("PMRF - Back"),
        front ? QStringLiteral("PMRFormFront.rpt") : QStringLiteral("PMRFormBack.rpt"),
        {{QStringLiteral("@PIN"), v.IdNum()}});
    v.setReportParameter({}, false);
}

// The instruction sheet: only report type 1 has one; the header texts set, nothing bound.
DAVRELON_VIEW_KIND(90) {
    if (v.ReportType() != 1) {
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    v.standardOpening(QStringLiteral("PMRF - Front"), QStringLiteral("PMRF_Instructions.rpt"), {});
}
