#pragma once

#include <QString>
#include <optional>

#include "state/InsurerReceipts.h"
#include "ui/values/Money.h"

namespace state {
struct SiteProfile;
}

namespace data {

class Db;

// Where the hospital's cashier records the insurer's payments: the site's way, whether its
// receipt numbers carry an "N" behind, and the hospital's own account among the insurer's.
struct CashierBook {
    state::InsurerReceipts where = state::InsurerReceipts::PaidByInsurerAccounts;
    bool numbersEndWithN = false;
    QString accountNum;
};
// The cashier's book of a site profile and the hospital's account number.
CashierBook cashierBookOf(const state::SiteProfile& site, const QString& accountNum);

// An official receipt of the insurer's payment as the hospital's cashier holds it: its number in
// the cashier's form ("OR123", and "OR123N" where the receipts carry the "N") and its amount.
struct CashierReceipt {
    QString number;
    ui::Money amount;
};

// A receipt number as a clerk typed it in the cashier's form, blanks kept: in capitals, "OR" in
// front when it does not begin with it, and the "N" behind where the book's numbers carry it
// ("123" and "or123" are "OR123").
QString cashierForm(const QString& typed, const CashierBook& book);

// The cashier's receipt a number typed with or without its "OR" names (the number trimmed);
// none when the cashier holds no such receipt. Every payment window reads the number the clerk
// typed through this, and its payments are stored under the number it gives.
std::optional<CashierReceipt> cashierReceipt(Db& db, const QString& typed, const CashierBook& book);

}  // namespace data
