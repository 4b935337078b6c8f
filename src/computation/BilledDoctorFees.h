// A doctor's fee as the bill holds it now. A claim stores each role's Actual fee and the insurer's
// share of it, but the doctor's fee lines stay billing's: when billing lowers a fee line after the
// claim was computed, the roles it billed are claimed at most at what the doctor's lines bill now,
// and the insurer's share of a role at most its Actual fee so lowered. One rule for every window
// and save that shows or stores a computation's doctors' fees: the computation windows as they
// open the claim, and every save of the computation, which reads the bill in its own transaction.
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "computation/CaseRateSave.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace computation {

// One role of a doctor: its Actual fee and the insurer's share; as answered, also the doctor's
// fee lines that bill it (indexes into the lines, in bill order).
struct BilledRoleFee {
    ui::Money actual;
    ui::Money insurer;
    std::vector<std::size_t> ownLines = {};
};

// A doctor's roles (in role order) within what his fee lines (`lines`, their amounts in bill
// order) bill now in all. Where the roles' Actual fees add up to no more than that, each stays as
// it is (a fee typed below its line included). Above it, they are lowered by what they are above
// it: first the roles whose own lines (data::doctorMoney::feeLinesOfRoles) bill less than their
// Actual fees, each by up to what its lines leave it short, in role order; then, for what is left,
// the roles from the last up, none below 0. A lowered role's insurer share is at most its Actual
// fee now. A doctor without a fee line keeps his fees (his Actual fee is typed, as no bill sets
// it).
std::vector<BilledRoleFee> roleFeesWithinBill(const std::vector<BilledRoleFee>& roles,
                                              const std::vector<ui::Money>& lines);

// One role whose fees the bill lowered: the doctor, his name as shown, the role, the fee lines
// that bill it now (its own, else all the doctor's; their numbers, in bill order) and what they
// bill in all, and the role's fees before and now.
struct BilledFeeChange {
    QString doctor;
    QString name;
    QString role;
    QList<int> lineNos;
    ui::Money billed;
    ui::Money actualBefore;
    ui::Money actualNow;
    ui::Money insurerBefore;
    ui::Money insurerNow;
};

// A computation's doctors' rows within the bill as it stands now.
struct DoctorFeesWithinBill {
    // The rows as given, the lowered ones with their Actual fee, insurer share and case parts
    // (the second case keeping its part as far as the share covers it, the first taking the rest;
    // the whole share the first case's without a second case rate) written as "########0.00".
    std::vector<DoctorFeeRow> rows;
    // Each row the bill lowered, in the rows' order.
    std::vector<BilledFeeChange> changes;
};

// The coded rows of `rows` (a doctor's rows by his code, his roles in role order) within the
// doctors' fee lines of the claim `idNum` as the bill holds them now (roleFeesWithinBill), read in
// one statement. Reads only.
DoctorFeesWithinBill doctorFeesWithinBill(data::Db& db, const QString& idNum,
                                          const std::vector<DoctorFeeRow>& rows,
                                          bool secondCaseRate);

// What the clerk is told of the rows the bill lowered, each with its fee lines, its Actual fee and
// its PhilHealth fee before and now; "" when none was.
QString billedFeeChangesMessage(const std::vector<BilledFeeChange>& changes);

}  // namespace computation
