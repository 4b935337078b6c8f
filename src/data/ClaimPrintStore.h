#pragma once

#include <QPair>
#include <QString>
#include <optional>

#include "data/RecordSet.h"

namespace data {
class Db;
}

// What the claim prints (Claim Form 2 and the claim parts) read and mark of a claim, each
// through a fixed statement with its values bound.
namespace data::claimPrints {

// The patient's hospital number and room (HospNum, RoomID): the in-patient's, or the
// out-patient's with the room "OPD".
RecordSet hospitalNumberAndRoom(Db& db, const QString& idNum, bool inPatient);

// How many times the claim parts were printed (0 when never); none without a computation row.
std::optional<int> printCount(Db& db, const QString& idNum);
// Marks the claim parts printed: once, or once more when countUp.
void markPartsPrinted(Db& db, const QString& idNum, bool countUp);

// The pages of Claim Form 2 printed so far ("" when none); none when there is no such claim.
std::optional<QString> form2PrintedPages(Db& db, const QString& idNum);
// Marks Claim Form 2 printed with the list of its printed pages.
void markForm2Printed(Db& db, const QString& idNum, const QString& pages);

// The operation of a claim's diagnosis (Laterality, RelatedOperation, DateOfOperation,
// RVSCode).
RecordSet operationOfDiagnosis(Db& db, const QString& idNum, const QVariant& diagId);
// The operations of every diagnosis row of a claim (DiagID, Laterality, RelatedOperation,
// DateOfOperation, RVSCode).
RecordSet operationsOfClaim(Db& db, const QString& idNum);
// The claim's first and second case-rate codes (FirstICDRVS, SecondICDRVS): its saved
// computation's when that names a first case rate, else the claim's own.
RecordSet caseRateCodes(Db& db, const QString& idNum);
// The active package's amount and professional fee (Amount, PF).
RecordSet activePackage(Db& db, double packageId);
// The sum of the claim's doctors' actual fees (0 when none).
double actualDoctorsFees(Db& db, const QString& idNum);
// The sum of the claim's doctors' actual fees and of the doctors' charges billed to the
// patient (the in-patient's daily bill for an admission number ending in a digit, else the
// out-patient's); 0 for each sum without rows.
double doctorsFeesWithBilledDoctors(Db& db, const QString& idNum);

// The active signatory of the claim parts (name, official capacity), empty when none.
QPair<QString, QString> activeSignatory(Db& db);

}  // namespace data::claimPrints
