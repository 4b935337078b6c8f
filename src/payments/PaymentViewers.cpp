/*
 * Opens a report viewer by name and turns a missing viewer or a std::exception from opening it
 * into a message; other exceptions reach the caller.
 */
#include "payments/PaymentViewers.h"

#include "ui/Messages.h"

namespace payments {

void showPaymentReport(const QString& viewer, const ui::WindowArgs& values,
                       const QString& whatItShows) {
    if (!ui::Windows::has(viewer)) {
        ui::MsgBox(whatItShows + QStringLiteral(" is not available yet."), ui::vbInformation);
        return;
    }
    try {
        ui::Windows::open(viewer, values);
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

}  // namespace payments
