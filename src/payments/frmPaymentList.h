#pragma once

#include "payments/frmPaymentListNew.h"

namespace payments {

// The older "Payment List" of one claim, opened while the hospital does not use the newer one:
// the hospital payments alone, counted against the claim with the doctors' fees paid; the
// refund stays closed until Activate. Reached by name with IdNum.
class frmPaymentList : public frmPaymentListNew {
    Q_OBJECT
  public:
    explicit frmPaymentList(QWidget* parent = nullptr)
        : frmPaymentListNew(ListKind::HospitalOnly, parent) {}
};

}  // namespace payments
