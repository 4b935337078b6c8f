#pragma once

#include <QString>

// The persons behind a claim and a few values the claim forms print.
namespace modTemp {

// The printed name of an employee; "" when unknown.
QString GetUserName(const QString& EmployeeCode);
// The name of a membership type; "" when the code has none.
QString GetMembershipName(int Code);
// The person's birth date as "mm/dd/yyyy", "" when not found (or not recorded).
QString GetBirthDate(const QString& HospNum);
// The whole months since the last monthly anniversary of the birth, 0 to 11, followed by "M".
// An empty BirthDate becomes the blank mask "  /  /    " (written back) and counts from now.
QString ComputeAgeText(QString& BirthDate, const QString& AsOfDate);
// The admission's account number; "0" when the admission is not found.
QString GetPatientAccountNum(const QString& IdNum);
// The claim's RVS code and illness code (both "" when the claim is not found).
struct ClaimCodes {
    QString rvs;
    QString illness;
};
ClaimCodes GetClaimRVSAndIllnessCode(const QString& IdNum);
// The confinement days already counted for the patient (OWWA: the OWWA count).
int GetPatientConfinementDays(const QString& HospNum, const QString& StartDate, bool OWWA);
// The confinement days already counted for the member.
int GetMemberConfinementDays(const QString& MemberNumber, const QString& StartDate);

}  // namespace modTemp
