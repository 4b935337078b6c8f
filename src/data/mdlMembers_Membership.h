#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Who the patient is to the insurer and how much of the benefit is used.
namespace mdlMembers {

// The claim's membership code; 1 when there is none (a stored 0 also gives 1).
int GetMemberType(const QString& IdNum);
// Is the patient the member (the admitting category is a member category); False for a
// dependent and when the admission is not found.
bool IsPHICMemberCategory(const QString& IdNum);
// The Claim Form 1 member number without dashes; "" when the claim has no Claim Form 1.
QString GetForm1MemberNumber(const QString& IdNum);
// Has Claim Form 1 been entered for the claim.
bool HasForm1(const QString& IdNum);
// The patient's relationship to the member (this admission's, else one recorded for the
// person's admissions); none when none is found.
std::optional<QString> LoadRelationship(const QString& IdNum, const QString& HospNum);
// The confinement days already consumed, as text.
QString GetConsumedDays(const QString& HospNum, bool IsMember, const QString& IdNum);
// The days consumed as member / as dependent, counted from the confinement dates; the second
// argument is not read.
QString GetConsumedDaysByDatesAsMember(const QString& HospNum, const QVariant& Unused,
                                       const QString& IdNum);
QString GetConsumedDaysByDatesAsDependent(const QString& HospNum, const QVariant& Unused,
                                          const QString& IdNum);
// Is the out-patient visit a hemodialysis visit (flagged, or with a hemodialysis number).
bool IsHemodialysisPatient(const QString& IdNum);
// Are confinements in another hospital on record for the claim's member.
bool IsConfinedInOtherHospital(const QString& IdNum);

}  // namespace mdlMembers
