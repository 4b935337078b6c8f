#pragma once

#include <QString>

#include "data/Db.h"

// What the claim entry window reads for the screen, one named read each: the rows come back as
// stored, under the column names the window shows them by.
namespace claims {

// --- The claim row (Davrelon.tbMedPatient) ---
// MemberType ("0" when none).
data::RecordSet readStoredMemberType(data::Db& db, const QString& idNum);
// AprDateSigned, AprRelCode, AprRelDesc, AprReasonCode, AprReasonDesc, AprThumbmarkedBy,
// APRSignedBy, APRAuthRep: the patient's consent as stored (null where none is).
data::RecordSet readConsent(data::Db& db, const QString& idNum);
// The codes and ticks the claim row keeps beside its record, in one read: IllnessCode, RVS,
// FirstICDRVS, SecondICDRVS ("" when none), isCashMeds, PatientDays (0 when none) and TransType.
data::RecordSet readClaimCodes(data::Db& db, const QString& idNum);

// --- The claim's diagnoses and doctors ---
// Laterality, RVSCode, RelatedOperation, DateOfOperation of one diagnosis row.
data::RecordSet readDiagnosisDetails(data::Db& db, const QString& idNum, const QString& diagId);
// DocType, DocCode, DoctorName, ServicePerformed, DatePerformed, ActualPF, DavrelonPF, PatientPF
// of the cardiologists (C, C2 to C4).
data::RecordSet readCardiologists(data::Db& db, const QString& idNum);

// --- The computation (Davrelon.tbMedActual) ---
// PaidBy, DocPaidBy, DrugsOutside, LabOutside as stored (null where none is).
data::RecordSet readOutsidePurchases(data::Db& db, const QString& idNum);
// CaseType, isPTB ("Y" when none).
data::RecordSet readComputedCaseType(data::Db& db, const QString& idNum);
// RVS, FirstICDRVS, SecondICDRVS of the computation ("" when none).
data::RecordSet readComputedCodes(data::Db& db, const QString& idNum);

// --- The registration ---
// HospNum of the admission, or of the out-patient visit (a number ending in "B").
data::RecordSet readRegisteredPatient(data::Db& db, const QString& idNum);

// --- Master files and records ---
// Own_PHICMemberNumber of the patient.
data::RecordSet readOwnMemberNumber(data::Db& db, const QString& hospNum);
// Whether the admitting PhilHealth type is in the table of types.
bool admittingTypeExists(data::Db& db, const QString& code);
// FinalDiagnosis: the medical records' final diagnosis of the admission, or of the out-patient
// visit (its findings with the diagnosis code in brackets).
data::RecordSet readRecordsDiagnosis(data::Db& db, const QString& idNum, bool outPatient);
// Package, PackageID, Amount, PF, IsAllowSlashing of the active case-rate packages by id.
data::RecordSet readActiveCaseRatePackages(data::Db& db);
// Package, PackageID, Amount, PF of one case-rate package (activeOnly: only while active).
data::RecordSet readCaseRatePackage(data::Db& db, int packageId, bool activeOnly);

}  // namespace claims
