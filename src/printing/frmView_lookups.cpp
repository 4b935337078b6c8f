// The signatory that the claim-form parts print: the active one of the signatories table
// (the claim record component's signatories part, once it reads them, gives the same row).
#include "app/Globals.h"
#include "data/Db.h"
#include "printing/frmView.h"

namespace printing {

QPair<QString, QString> frmView::activeSignatory() {
    const data::RecordSet rs = app::sqlConnection().open(QStringLiteral(
        "SELECT SignatoryName, OfficialCapacity FROM Davrelon.tbMedSignatory WHERE isActive = 1 "
        "ORDER BY Code"));
    if (rs.recordCount() == 0) {
        return {};
    }
    return {rs.text(QStringLiteral("SignatoryName")), rs.text(QStringLiteral("OfficialCapacity"))};
}

}  // namespace printing
