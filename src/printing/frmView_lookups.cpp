// The signatory that the claim-form parts print: the active one of the signatories table
// (the claim record component's signatories part, once it reads them, gives the same row).
#include "data/ClaimPrintStore.h"
#include "data/Db.h"
#include "data/Session.h"
#include "printing/frmView.h"

namespace printing {

QPair<QString, QString> frmView::activeSignatory() {
    return data::claimPrints::activeSignatory(data::connection());
}

}  // namespace printing
