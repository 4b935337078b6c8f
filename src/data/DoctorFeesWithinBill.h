// A doctor's fee as the bill holds it now. A claim stores each role's Actual fee and the insurer's
// share of it, but the doctor's fee lines stay billing's: when billing lowers a fee line after the
// claim was computed, the roles it billed are claimed at most at what the doctor's lines bill now,
// and the insurer's share of a role at most its Actual fee so lowered. One rule for every window,
// save and statement that shows or stores a claim's doctors' fees (computation/BilledDoctorFees.h
// for the computation windows and saves; linesWithinBill, data/DoctorMoney.h, for the statements).
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace data::doctorMoney {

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
// it: first the roles whose own lines (feeLinesOfRoles) bill less than their Actual fees, each by
// up to what its lines leave it short, in role order; then, for what is left, the roles from the
// last up, none below 0. A lowered role's insurer share is at most its Actual fee now. A doctor
// without a fee line keeps his fees (his Actual fee is typed, as no bill sets it).
std::vector<BilledRoleFee> roleFeesWithinBill(const std::vector<BilledRoleFee>& roles,
                                              const std::vector<ui::Money>& lines);

// A doctor's fee lines now: their numbers and amounts, in bill order.
struct DoctorFeeLines {
    QList<int> lineNos;
    std::vector<ui::Money> amounts;
};

// The doctors' fee lines of the claim `idNum` now, by doctor (his code, trimmed); one statement.
QHash<QString, DoctorFeeLines> readDoctorFeeLines(Db& db, const QString& idNum);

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

// The change of a role lowered from `before` to `now` (roleFeesWithinBill's answer), with the
// doctor's fee lines that bill it.
BilledFeeChange billedFeeChange(const QString& doctor, const QString& name, const QString& role,
                                const BilledRoleFee& before, const BilledRoleFee& now,
                                const DoctorFeeLines& lines);

}  // namespace data::doctorMoney
