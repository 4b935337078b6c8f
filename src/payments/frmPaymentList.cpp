/*
 * Supplies the loaded window behind the name frmPaymentList; its behaviour is inherited from
 * frmPaymentListNew.
 */
#include "payments/frmPaymentList.h"

#include "ui/Windows.h"

namespace payments {

DAVRELON_WINDOW(frmPaymentList) {
    return ui::loadedWindow<frmPaymentList>();
}

}  // namespace payments
