#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "data/CashierReceipt.h"

namespace data {
class Db;
}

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

// This workstation's cashier's book: the site's ways and the hospital's account number.
data::CashierBook cashierBook();
// The cashier's receipt of a number the clerk typed, with or without its "OR", in this
// workstation's book (data::cashierReceipt); none when the cashier holds no such receipt.
std::optional<data::CashierReceipt> cashierReceiptOf(data::Db& db, const QString& typed);

}  // namespace outside
