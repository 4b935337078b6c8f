#pragma once

namespace printing {

class frmView;

// The therapy ledgers' report type: 1 hemodialysis, 2 radiotherapy, 3 chemotherapy set the
// viewer's ledger type (strtype, "1" to "3"); another report type leaves it as the caller set
// it. The caption is the ledger type's ("PATIENT LEDGER" without one).
void applyTherapyLedgerType(frmView& v);

}  // namespace printing
