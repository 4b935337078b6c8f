// A line of the claim's statement of account (Davrelon.tbMedSOA) whose insurer share a save
// changes in place: its patient amount follows by the statements' own rule
// (data::billShares::dueOf: the line's amount less the share, an insurer share above the amount
// leaving nothing), the same as a statement line written anew.
#pragma once

#include <QString>

namespace data {
class Db;
}

namespace computation {

// The statement lines of bill line `lineNo` of the claim `idNum` take the share `share` (their
// plain and package lines alike, unless `plainOnly`), each its patient amount with it.
void setStatementLineShare(data::Db& db, const QString& idNum, int lineNo, double share,
                           bool plainOnly);

// The patient amount of the statement lines of bill line `lineNo` after their amount or share
// changed.
void statementPatientAmountFollows(data::Db& db, const QString& idNum, int lineNo);

}  // namespace computation
