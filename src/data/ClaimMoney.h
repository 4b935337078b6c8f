#pragma once

#include <QString>

#include "data/SqlName.h"
#include "ui/values/Money.h"

namespace data {

class Db;

// A claim's money, one definition for every window, list and report that shows what was
// claimed from the insurer and what it paid: the payment list and the payment windows, the
// payment-status lists, the claim lists, the logbooks and the claim notices. Its doctors' lines
// (each role's fees, discount, HMO part and what is paid of it) are data/DoctorMoney.h; what a
// discount and an HMO share take of a statement's part is data/BillShares.h; the bill's revenue
// codes data/BillCodes.h; the payment standing of a claim server::paymentStatusSql, from the
// figures here.
//
// Claimed: the hospital's share is the insurer's four shares of the claim's saved computation
// (Davrelon.tbMedActual), the figure its statement of account, Claim Form 2 and eClaims file
// carry; a claim never computed claims what its claim form's hospital column holds
// (tbMedClaim, the five categories). The doctors' share is their PhilHealth fees on the claim
// (tbMedDoctors.DavrelonPF).
// Paid: the hospital's payments with the tax the insurer withheld from them (tbMedPayment
// Amount + Tax); the doctors' fee payments as data::doctorMoney counts them role by role, from
// their register when the claim has rows there, else from the paid doctor rows of the claim
// (tbMedDoctors.Payment).
namespace claimMoney {

// Each figure as an SQL expression (correlated sub-selects, 0 when nothing is found) of the
// admission number column given ("P.IDNum"), for the statements that list many claims; the
// placeholder "?" given as the column is bound twice by the hospital's claim and by the doctors'
// payments, once by the others.
QString hospitalClaimSql(SqlName idColumn);
// The hospital's claim of one charge category of its bill (1 room and board, 2 drugs and
// medicines, 3 x-ray, laboratory and others, 4 operating room), by the same rule: the
// computation's share of the category, else the claim form's. The claim form's purchases outside
// the hospital (its fifth row) are no charge of the bill: hospitalClaimSql counts them, no
// category does. The "?" given as the column is bound twice.
QString hospitalClaimOfCategorySql(SqlName idColumn, int category);
QString doctorsClaimSql(SqlName idColumn);
QString hospitalPaidSql(SqlName idColumn);
QString doctorsPaidSql(SqlName idColumn);

// The condition that a doctor row of a claim (Davrelon.tbMedDoctors under the alias given) is a
// payment by the older rule: a payment on the row, of a claim with no row in the doctors'
// payment register (whose rows replace the rows' payments as soon as the claim has one).
QString paidDoctorRowSql(SqlName doctorRow);

// The doctors' fee payments of either rule as one derived table, a row a payment of one role's
// fee: the rows of the doctors' payment register, and the payments on the claims' doctor rows
// that paidDoctorRowSql counts. Columns: IDNum, DocCode, DocType (the role; '' on a register
// payment recorded without it), ORNumber, APV ('' on a doctor row, which keeps none), DatePaid,
// Amount, WTax, Net, WithDeduction. `registerWhere` narrows the register's rows (alias Z) and
// `rowWhere` the doctor rows (alias D), each read through its own index; their "?" values are
// bound in that order. An empty `rowWhere` takes none of the doctor rows (a voucher's payments:
// a doctor row keeps no voucher number).
QString doctorPaymentsSql(const QString& registerWhere, const QString& rowWhere);

// The admission numbers of the claims with a doctors' fee payment of either rule paid in a
// period: a SELECT for "IN (...)", bound by the first day and the day after the last, twice.
QString claimsWithDoctorPaymentSql();

struct Figures {
    ui::Money hospitalClaim;
    ui::Money doctorsClaim;
    ui::Money hospitalPaid;
    ui::Money doctorsPaid;
};

// The four figures of one claim, in one statement.
Figures read(Db& db, const QString& idNum);

}  // namespace claimMoney
}  // namespace data
