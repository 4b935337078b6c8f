#pragma once

#include <QString>

class QLineEdit;

// The key rules of the payment windows' amount boxes.
namespace payments {

// A share or tax box: digits and one "." (keys that type no character pass). True when the
// typed character is refused.
bool refusesShareKey(const QLineEdit& box, const QString& typed);

// The net payment box: digits and one "."; at most two digits after the point, digits before
// it stay free; at the box's maximum length nothing is filtered. True when refused.
bool refusesPaymentKey(const QLineEdit& box, const QString& typed);

}  // namespace payments
