#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "ui/values/Money.h"

namespace data {

class Db;

// One receipt's doctors' fee payments of a claim, role by role, as data::doctorMoney counts them:
// what the payment window shows under the receipt, what its save stores, and what the other
// receipts leave paid of each role.
namespace doctorMoney {

// A doctor's role on the claim (a doctor row) and what is paid of it.
struct RoleOfReceipt {
    QString code;       // the doctor's code, trimmed
    QString role;       // DocType as the claim keeps it, trimmed
    ui::Money fee;      // the insurer's share of the fee (DavrelonPF)
    ui::Money paid;     // by every payment of the claim (paidSql)
    ui::Money receipt;  // of it, by the receipt's payments (paidUnderReceiptSql)
    ui::Money named;    // of that, by the receipt's payments recorded for the role

    // What the other receipts pay of the role.
    ui::Money byOtherReceipts() const { return paid - receipt; }
    // What the receipt's payments that name no role the doctor holds pay of the role.
    ui::Money unnamed() const { return receipt - named; }
};

// The claim's doctor rows with a doctor's code, by code and each doctor's roles in role order;
// one statement.
std::vector<RoleOfReceipt> rolesOfReceipt(Db& db, const QString& idNum, const QString& receipt);

// A doctor's payments as the register keeps them, summed.
struct PaymentFigures {
    ui::Money amount;
    ui::Money vat;
    ui::Money taxablePF;
    ui::Money wTax;
    ui::Money net;
};

// The receipt's payments in the register that name no role their doctor holds on the claim, put
// on his roles as rolesOfReceipt counts them (RoleOfReceipt::unnamed): for each role that takes
// a part, its part of the payments' amount and of each of their figures, in proportion to that
// part (to the cent, the cents left over to the last role that takes one), with the payments'
// rate, deduction mark, user, voucher numbers and dates. A doctor without a row on the claim has
// none.
struct UnnamedPart {
    QString code;
    QString role;
    ui::Money fee;
    PaymentFigures figures;
    double taxRate = 0.0;
    bool withDeduction = false;
    QVariant userId;
    QVariant apv;
    QVariant voucher;
    QVariant datePaid;
    QVariant datePosted;
};
std::vector<UnnamedPart> unnamedPartsOfReceipt(Db& db, const QString& idNum,
                                               const QString& receipt);

// The doctor's payments under the receipt that name no role he holds, recorded on his roles' rows
// of the register as unnamedPartsOfReceipt puts them (added to a role's row under the receipt, or
// a row of its own), what each role is paid left as it was; left as they are when the doctor has
// no role on the claim to take them whole.
void recordUnnamedOnRoles(Db& db, const QString& idNum, const QString& doctor,
                          const QString& receipt);

}  // namespace doctorMoney
}  // namespace data
