#pragma once

#include <QDate>
#include <QTime>

#include "claims/ClaimInput.h"

namespace testing_support {

// Claim entry's entries of an in-patient claim "1001" (hospital number H1, admitted 2 January
// 2024 8:30, discharged 5 January 14:00, three days) of a GSIS member's spouse: the patient, the
// member, the admitting type and diagnosis and the checker, all a save asks for; diagnoses,
// charges and doctors are the caller's.
inline claims::ClaimInput inPatientClaimEntries() {
    claims::ClaimInput in;
    claims::ClaimPatient& p = in.patient;
    p.idNum = "1001";
    p.hospNum = "H1";
    p.lastName = "DELA CRUZ";
    p.firstName = "ANA";
    p.age = "51";
    p.admissionDate = QDate(2024, 1, 2);
    p.admissionTime = QTime(8, 30);
    p.dischargeDate = QDate(2024, 1, 5);
    p.dischargeTime = QTime(14, 0);
    p.relationship = "S";
    p.condition = "D";
    p.caseType = "I";
    p.sex = "F";
    p.days = "3";
    in.member.memberNumber = "19-0501-2345";
    in.member.memberTypeIndex = 1;
    in.member.memberTypeName = "GSIS";
    in.member.lastName = "DELA CRUZ";
    in.member.sex = "M";
    in.member.category = claims::TransCategory::Employed;
    in.checker = "E100";
    in.admittingTypeCode = "GS-M";
    in.admittingTypeDescription = "GSIS Member";
    in.admittingDiagnosis = "FEVER";
    return in;
}

}  // namespace testing_support
