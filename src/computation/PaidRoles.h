// The roles of a claim's doctors that have payments, as every save of the claim's doctors reads
// them before it writes: a role with payments (on its claim-form row or in the doctors' payment
// register) is never removed nor given to another doctor, only moved with its doctor to another
// role of his.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace computation {

// A role of the claim form with payments recorded for it: the doctor, the role (trimmed, in
// capitals), the receipts that pay it and what is paid of it (as data::doctorMoney counts it).
struct PaidRole {
    QString code;
    QString name;  // as the claim keeps it, else the doctors' file's, else the code
    QString role;
    QStringList receipts;
    ui::Money paid;
};

// A row of the claim form (Davrelon.tbMedDoctors) as a save of the claim's doctors plans it: its
// role as stored (the key of its statements) and as compared (trimmed, in capitals), its doctor
// (trimmed) and whether it is a paid role.
struct ClaimFormRow {
    QString storedRole;
    QString role;
    QString code;
    bool paid = false;
};

// The claim form's rows, by role as stored, and its paid roles in role order, read in one
// statement, so that no payment recorded meanwhile falls between what is paid and its receipts.
// A role is paid when the doctors' money pays it anything (data::doctorMoney::paidSql), when a
// receipt of the register pays a part of it (paidUnderReceiptSql: a payment naming the role, or
// naming no role the doctor holds and falling on this one), or when its row carries a payment or
// a receipt of its own. Its receipts: the row's own, then the register's that pay a part of it, in
// their numbers' order.
struct PaidClaimForm {
    std::vector<ClaimFormRow> rows;
    std::vector<PaidRole> paid;
};
PaidClaimForm readPaidClaimForm(data::Db& db, const QString& idNum);

// The claim's roles with payments, in role order (readPaidClaimForm).
std::vector<PaidRole> paidRoles(data::Db& db, const QString& idNum);

// The clerk's sentence refusing a save that would remove a paid role: "Unable to save: the
// Surgeon role of Dr. <name> (<code>) is paid 4,960.00 under receipt OR-1. A role with payments
// cannot be removed or given to another doctor; keep him in it, or cancel its payments first."
QString paidRoleRemovedText(const PaidRole& role);

}  // namespace computation
