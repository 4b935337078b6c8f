#pragma once

#include <QString>
#include <QVariant>

// Ages, counts and computation amounts of one admission.
namespace modTemp {

// The age today (the workstation's date) of a person born on BirthDate ("mm/dd/yyyy"), as the
// server's age function writes it; "" when nothing comes back.
QString GetAgeAtDate(const QString& BirthDate);
// The age stored on the claim; 0 when none.
qint16 GetPatientAge(const QString& IdNum);
// The amount charged outside the hospital, "#######.00" (".00" below 1); "0" when the claim has
// no charges row.
QString GetActualOutside(const QString& IdNum);
// The amount the logged-in user allocated to a charge category, "###,##0.00"; an empty
// variant when nothing comes back.
QVariant GetAllocatedMedTotal(const QString& IdNum, const QString& Category);
// The number of physician rows of the claim.
QString GetPhysicianCount(const QString& IdNum);
// The number of diagnosis rows of the claim.
QString GetDiagnosisCount(const QString& IdNum);
// Removes every statement-of-account line of the admission (a window deletes an over-package
// computation through modTemp::DeleteOverPackageComputation, which first says so).
void DeleteComputationLines(const QString& IdNum);

}  // namespace modTemp
