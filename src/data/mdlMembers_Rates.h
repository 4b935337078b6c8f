#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Doctors' accreditation and rates, rate schedules and the case rate of a claim.
namespace mdlMembers {

// The accredited doctor's accreditation expiry date as "MM/dd/yyyy"; "" when the doctor is
// not accredited or has no expiry date.
QString GetDoctorPHICExpiryDate(const QString& DoctorCode);
// The accredited doctor's accreditation start as "M/d/yyyy" ("1/1/1900" when not filled); ""
// when the doctor is not accredited.
QString GetDoctorPHICValidFrom(const QString& DoctorCode);
// Days before an accreditation expiry to remind the user ("30" when not set); "" without a
// hospital record.
QString GetDaysToPromptPFExpiry();
// The doctor's claim group; "" when none.
QString GetDoctorClaimGroup(const QString& DoctorCode);
// The doctors' fee rates of a claim group and case type.
struct DoctorRates {
    double maxDailyVisit = 0.0;
    double dailyVisit = 0.0;
    double surgeonBelow500 = 0.0;
    double surgeonUp500 = 0.0;
    double anesBelow500 = 0.0;
    double anesUp500 = 0.0;
};
// The doctors' fee rates of the group and case type; none when there are none.
std::optional<DoctorRates> LoadDoctorRates(const QString& GroupCode, const QString& CaseType);
// The date of the rate schedule in force on the date ("MM/dd/yyyy"); "" before the first.
QString GetRatesAppliedDate(const QString& Date);
// The package codes of the computed claim; 1 for no package (no computation, null, 0).
qint16 GetPackageID(const QString& IdNum);
qint16 GetSecondaryPackageID(const QString& IdNum);
// Has the computed claim a package (code above 1).
bool IsPackagePatient(const QString& IdNum);
// The name of the computed claim's package ("NONE" when it has none); "" without computation.
QString GetPackageName(const QString& IdNum);
// Has the claim a first case-rate code.
bool HasFirstICDRVS(const QString& IdNum);
// Had the patient another confinement within 90 days.
bool IsConfinedWithin90Days(const QString& IdNum);
// The case-rate amount of the admission for the kind (3 or 6); 0 when nothing comes back.
double LoadCaseRateAmount(const QString& IdNum, const QVariant& Kind);

}  // namespace mdlMembers
