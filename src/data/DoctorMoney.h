#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>
#include <vector>

#include "data/DbError.h"
#include "data/DoctorFeesWithinBill.h"
#include "data/SqlName.h"
#include "ui/values/Money.h"

namespace data {

class Db;

// A doctor's money on a claim, one reading for every output that shows it: the statements of
// account, Claim Form 2, the eClaims file, the payment window and the doctors' reports. It is
// the admission's, the doctor's and the role's: a doctor who is the physician and the surgeon
// of one claim has a row of the claim form for each role (Davrelon.tbMedDoctors, keyed by
// admission and DocType), each with its own fees and payments.
//
// - What is paid of a role: the claim's payments in the doctors' payment register when it has
//   any, else the payment on the role's row (the older rule). A payment in the register
//   recorded without its role (as an earlier version recorded every one) is the role's its fee
//   tells, else spread over the doctor's roles (paidSql): counted once, whole, the same in every
//   output, the payment window and the payment's save.
// - Amounts billing keeps once per doctor, by the doctor's code as the bill's item: the
//   doctor's discount (the bill's FD lines, a senior citizen's or PWD discount on the fee) and
//   the HMO's part of the doctor's fee. The doctor's fee is a part of the statement of its own
//   (data::billShares): the discount takes effect on what his roles leave after the insurer's
//   share, the HMO's part on what they leave after the insurer and the discount, neither below
//   zero, each spread over the doctor's roles (sharesOfRoles). A discount is the doctor's
//   alone: nothing of it is a hospital charge.
namespace doctorMoney {

// One line: a doctor's role on a claim.
struct Line {
    QString idNum;
    QString code;  // the doctor's code, trimmed
    QString role;  // DocType, trimmed and in capitals
    QString name;  // the doctor's name as the claim keeps it (may be empty)
    ui::Money actual;
    ui::Money insurer;
    ui::Money patient;   // the patient's share as the claim keeps it
    ui::Money hmo;       // the role's part of the HMO's share of the fee, as it takes effect
    ui::Money discount;  // the role's part of the doctor's discount, as it takes effect
    ui::Money paid;

    // The co-pay: what the fee leaves beyond the insurer's share after the discount, the
    // figure the statement, Claim Form 2 and the eClaims file give (the HMO may pay of it).
    ui::Money coPay() const;
    // What is left to the patient: the co-pay less the HMO's part.
    ui::Money due() const;
};

// A stored amount of a doctor row that is no number (an embedded database keeps what it is
// given): the claim, the column and the value, which the caller names to the clerk.
class StoredAmountRefused : public DbError {
  public:
    StoredAmountRefused(const QString& idNum, const QString& column, const QString& value);
    const QString& idNum() const { return idNum_; }
    const QString& column() const { return column_; }
    const QString& value() const { return value_; }

  private:
    QString idNum_;
    QString column_;
    QString value_;
};

// The lines of one claim, in the order of their roles. A stored amount that is no number
// throws StoredAmountRefused.
std::vector<Line> linesOf(Db& db, const QString& idNum);

// The lines of one claim as its statements print them: each doctor's roles within what his fee
// lines bill now (data/DoctorFeesWithinBill.h), so that no role is claimed above a fee billing
// lowered since the claim was computed; the roles so lowered, in the lines' order, for the clerk.
struct LinesWithinBill {
    std::vector<Line> lines;
    std::vector<BilledFeeChange> lowered;
};
LinesWithinBill linesWithinBill(Db& db, const QString& idNum);

// The lines of every claim a statement selects: `claims` is a SELECT of admission numbers
// (IDNum), its "?" bound by `values`. By claim (admission number), each in the order of its
// roles; three statements, however many claims (the lines with what is paid of each, the
// HMO's parts, the discounts).
std::vector<Line> linesOfClaims(Db& db, const QString& claims, const QVariantList& values);

// Each role's part of the doctors' discounts and HMO shares as they take effect, by role
// (DocType), of one claim's lines given with their fees: a doctor's discount (by code) takes
// effect up to what the doctor's roles leave after the insurer's share, his HMO share up to what
// they leave after the insurer and the discount (data::billShares::takenOf); each is spread over
// the roles in proportion to what each leaves before it (the cents left over to the last role in
// role order), so that no role's part is more than it leaves; the rest takes no effect. A
// discount line keeps its amount as billing writes it (positive, or negative as a hospital
// discount): the doctor's discount is the size of the lines' sum. A role without either has 0;
// an amount of a doctor without a line counts nowhere.
struct RoleShares {
    ui::Money discount;
    ui::Money hmo;
};
QHash<QString, RoleShares> sharesOfRoles(const std::vector<Line>& lines,
                                         const QHash<QString, double>& hmoOfDoctor,
                                         const QHash<QString, double>& discountOfDoctor);

// In SQL, for the statements that list many claims' doctors.

// What is paid of the doctor row (Davrelon.tbMedDoctors under the alias given), an SQL
// expression (0 when nothing is paid). By the register's rule when the claim has a payment in
// the doctors' payment register:
// - a payment recorded for the row's role is the row's;
// - a payment that names no role the doctor holds on the claim (an earlier version recorded
//   none) is the row's when the fee recorded with it (its DavrelonPF) is the row's fee, it is not
//   above that fee, and no other role of the doctor has that fee;
// - the doctor's other such payments are spread over his roles in role order
//   (doctorRoles::roleOrderKey), each role taking up to what is left of its fee after the
//   payments above, the last role the rest, so that each is counted once, whole.
// Else by the older rule: the payment on the row itself. With beforeDay only the payments made
// before a day count, every "?" of the expression the day (eachPlaceholder).
QString paidSql(SqlName doctorRow, bool beforeDay = false);

// Of what paidSql counts, what the payments under one receipt pay the doctor row: what names the
// row, and of the spread payments the receipt's part, the spread taking the payments in their
// receipts' order. The parts of all the receipts add up to paidSql. The receipt is `receipt`
// wherever the expression takes it: the "?" placeholder (every "?" the receipt,
// eachPlaceholder), or a column of the statement, so that one statement reads each receipt's
// part beside what is paid.
QString paidUnderReceiptSql(SqlName doctorRow, SqlName receipt = "?");
// Of that, what the receipt's payments recorded for the row's role pay it (by the older rule:
// the payment on the row when it carries the receipt), every "?" the receipt.
QString paidByOwnRoleUnderReceiptSql(SqlName doctorRow);

// The condition that a payment of the register (Davrelon.tbMedDoctorPayment under the alias
// given) names no role its doctor holds on its claim.
QString namesNoHeldRoleSql(SqlName payment);

// The values of a fragment's placeholders that all take one value.
QVariantList eachPlaceholder(const QString& sql, const QVariant& value);

// What the claim's doctors are paid in all, each payment once: the sum of paidSql over the
// claim's doctor rows (every payment of a doctor the claim lists falls on one of his roles),
// and a payment of a doctor the claim no longer lists, which no role shows. By the register's
// rule the register's payments of the claim, else the payments on its doctor rows. An SQL
// expression of the admission number column given ("P.IDNum"); the placeholder "?" given as
// the column is bound twice.
QString claimPaidSql(SqlName idColumn);

}  // namespace doctorMoney
}  // namespace data
