// Report kinds of the claims' standing with the insurer: the status of the claims transmitted
// in a period (41) and the claims near their filing deadline (62).
#include "printing/frmView.h"

using printing::frmView;

DAVRELON_VIEW_KIND(41) {
    v.standardOpening(
        QStringLiteral("STATUS OF CLAIMS"), QStringLiteral("rptClaimStatus.rpt"),
        {{QStringLiteral("STARTDATE"), v.StartDate()}, {QStringLiteral("ENDDATE"), v.EndDate()}});
}

DAVRELON_VIEW_KIND(62) {
    v.standardOpening(QStringLiteral("Nearly Elapsed Claims"),
                      QStringLiteral("NearlyElapsedClaims.rpt"), {});
}
