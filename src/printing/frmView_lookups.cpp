// The signatory that the claim-form parts print: the active one of the signatories table
// (the claim record component's signatories part, once it reads them, gives the same row).
#include "data/Db.h"
#include "data/Session.h"
#include "printing/frmView.h"
#include "state/Globals.h"

namespace printing {

QPair<QString, QString> frmView::activeSignatory() {
    const data::RecordSet rs = data::connection().open(QStringLiteral(
        "SELECT SignatoryName, OfficialCapacity FROM Davrelon.tbMedSignatory WHERE isActive = 1 "
        "ORDER BY Code"));
    if (rs.recordCount() == 0) {
        return {};
    }
    return {rs.text(QStringLiteral("SignatoryName")), rs.text(QStringLiteral("OfficialCapacity"))};
}

}  // namespace printing
