#pragma once

#include <QString>

#include "data/Db.h"

// What the small dialogs of the claim entry read and write.
namespace claims {

// SOAFooter: the statement of account's footer of the claim.
data::RecordSet readSoaFooter(data::Db& db, const QString& idNum);
void saveSoaFooter(data::Db& db, const QString& idNum, const QString& footer);

// FinalDiagnosis of the admission's medical records, the first five.
data::RecordSet readRecordsFinalDiagnoses(data::Db& db, const QString& idNum);

// CODE, DESCRIPTION of the admitting PhilHealth types in their order; with a search text, the
// types whose description starts with it.
data::RecordSet readAdmittingTypes(data::Db& db, const QString& search);

// Cancels (or restores) the claim's Form 1 in one transaction, with the remarks, the clerk and
// the server's time; markQualityObjective also marks the quality objective's row.
void setForm1Cancelled(data::Db& db, const QString& idNum, bool cancel, const QString& remarks,
                       const QString& employeeCode, bool markQualityObjective);

}  // namespace claims
