#pragma once

#include <QString>

#include "ui/Windows.h"

namespace payments {

// Shows a report viewer of the payments area ("frmView", "frmView2") with its values and waits
// until it closes. A viewer that is not part of the program yet is named in a message, a
// viewer's failure is reported; either way the window that asked goes on.
void showPaymentReport(const QString& viewer, const ui::WindowArgs& values,
                       const QString& whatItShows);

}  // namespace payments
