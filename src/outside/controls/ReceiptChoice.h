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
// A receipt number the clerk typed to choose payments by, trimmed, in the cashier's form of
// this workstation's book (data::cashierForm), the number the payment windows store its
// payments under: "5900011" and "or5900011" are "OR5900011", and "OR5900011N" where the
// receipts carry the "N". The reports and searches find the payments of that number under
// every form an older version stored them in too (data::receiptMatch). Nothing typed stays
// empty.
QString cashierFormOf(const QString& typed);
// The start of a receipt number the clerk typed to search by, trimmed, in the cashier's form
// without the "N" a whole number ends with (data::cashierForm, the book's "N" left out): "59"
// is "OR59", which every receipt "OR59..." begins with, "N" or not. Nothing typed stays empty,
// and "O" and "OR", typed on the way to the number, stay as they are (in capitals).
QString cashierStartOf(const QString& typed);
// The cashier's receipt of a number the clerk typed, with or without its "OR", in this
// workstation's book (data::cashierReceipt); none when the cashier holds no such receipt.
std::optional<data::CashierReceipt> cashierReceiptOf(data::Db& db, const QString& typed);

}  // namespace outside
