#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace outside {

// An official receipt chosen in the cashier's receipt search: its number (trimmed), amount and
// date as the search gives them.
struct ReceiptChoice {
    QString number;
    double amount = 0.0;
    QVariant date;
};

// Opens the receipt search ("frmSearchOR") and gives the receipt chosen there; nothing when the
// clerk chose none, or, with a message, when the search is not part of this program yet.
std::optional<ReceiptChoice> chooseReceipt();

}  // namespace outside
