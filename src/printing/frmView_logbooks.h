#pragma once

namespace printing {

class frmView;

// The therapy ledgers' report type: 1 hemodialysis, 2 radiotherapy, 3 chemotherapy set the
// viewer's caption and its ledger type (strtype, "1" to "3"); another report type keeps both as
// the viewer's last use left them.
void applyTherapyLedgerType(frmView& v);

}  // namespace printing
