#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "data/Db.h"

// The case-rate package look-up of the entry window: the packages of the ICD-10 and RVS codes
// with the shares of a first or a second case rate, and what the pick checks.
namespace claims {

enum class CodeSearch { Description, IcdCode, RvsCode };

// PackageID, Code, Package, Hospital, PF, canMultiple, PackageDesc of the first 100 codes of both
// code tables (active packages), with the shares of the first or the second case rate.
data::RecordSet readCaseRatePackageList(data::Db& db, bool firstCaseRate);
// The same columns for the active codes whose ICD-10 code, RVS code or description starts with
// the text (any case).
data::RecordSet searchCaseRatePackages(data::Db& db, bool firstCaseRate, CodeSearch by,
                                       const QString& text);
// CanMultiple of one package.
data::RecordSet readPackageCanMultiple(data::Db& db, qint64 packageId);
// HospNum of the admission (outPatient: of the out-patient visit).
data::RecordSet readAdmissionHospNum(data::Db& db, const QString& idNum, bool outPatient);
// DcrDate of the patient's last other claim with that first (or second) case-rate code.
data::RecordSet readLastDischargeWithCaseRate(data::Db& db, const QString& hospNum,
                                              const QString& code, const QString& idNum,
                                              bool firstCaseRate);

// The patient of an admission number: an in-patient's when the number is wholly a number, else
// the out-patient visit's ("" when there is none).
QString admissionHospNum(data::Db& db, const QString& idNum);
// The picker's repeat rule for a claim: the patient's latest other claim with the code as its
// first (or second) case rate was discharged within 90 days of `today`.
bool caseRateRepeated(data::Db& db, const QString& idNum, const QString& code, bool firstCaseRate,
                      const QDate& today);
// The picker's hours-of-stay rule for the first case rate of an in-patient admission under the
// case-rate terms, at the patient's age (the look-ups of the session's connection): the hours
// the code requires when the stay is too short, nothing when the case rate may be picked.
std::optional<int> caseRateStayTooShort(const QString& admission, const QString& code, int age);

}  // namespace claims
