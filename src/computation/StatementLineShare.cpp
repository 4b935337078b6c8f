/*
 * Writes an insurer share into a claim's statement lines and works their patient amount out again
 * from the stored row. Both entry points end in the same update, so the rule for the patient
 * amount stands in one SQL expression.
 */
#include "computation/StatementLineShare.h"

#include "data/Db.h"

namespace computation {

namespace {

// data::billShares::dueOf(Amount, PHICAmount, {}) in SQL: the amount less the share, the share
// taking at most the amount (nothing of an amount below 0).
const char* const kPatientAmount =
    "COALESCE(Amount, 0) - CASE WHEN COALESCE(PHICAmount, 0) < CASE WHEN COALESCE(Amount, 0) > 0 "
    "THEN COALESCE(Amount, 0) ELSE 0 END THEN COALESCE(PHICAmount, 0) ELSE CASE WHEN "
    "COALESCE(Amount, 0) > 0 THEN COALESCE(Amount, 0) ELSE 0 END END";

QString lines(bool plainOnly) {
    return plainOnly ? QStringLiteral("IDNum = ? AND LineNo = ? AND COALESCE(IsPackage, 0) = 0")
                     : QStringLiteral("IDNum = ? AND LineNo = ?");
}

// Amount and PHICAmount are read as the row holds them now, so both must be written before this
// runs. With an amount of 500, a share of 200 leaves 300 and a share of 600 leaves 0; with an
// amount of -50 a share takes nothing and -50 stays.
void patientAmountFollows(data::Db& db, const QString& idNum, int lineNo, bool plainOnly) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedSOA SET PatientAmount = %1 WHERE %2")
                   .arg(QLatin1String(kPatientAmount), lines(plainOnly)),
               {idNum, lineNo});
}

}  // namespace

void setStatementLineShare(data::Db& db, const QString& idNum, int lineNo, double share,
                           bool plainOnly) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedSOA SET PHICAmount = ? WHERE %1")
                   .arg(lines(plainOnly)),
               {share, idNum, lineNo});
    // Takes the same line filter as the share, so that a package line left out keeps both its
    // share and its patient amount.
    patientAmountFollows(db, idNum, lineNo, plainOnly);
}

void statementPatientAmountFollows(data::Db& db, const QString& idNum, int lineNo) {
    patientAmountFollows(db, idNum, lineNo, false);
}

}  // namespace computation
