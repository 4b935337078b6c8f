#pragma once

#include <QString>
#include <QVariant>
#include <array>

#include "claims/ClaimForm2.h"

namespace engine {
class Report;
}

// Claim Form 2: the steps that give an opened Claim Form 2 template its values, by parameter
// position (1 to 201; every Claim Form 2 template declares its parameter fields in that order),
// each from the claim's form as loaded (claims::ClaimForm2) and nothing else.
namespace printing::form2 {

using Era = claims::Form2Layout;

// Writes one position of the open report (text, Boolean or number); a position the template
// lacks throws engine::ReportError.
void put(engine::Report& report, int position, const QVariant& value);

// The professional-fee blocks of line n (the n-th doctor of each role).
void FillClaimForm2PhysicianPF(engine::Report& report, const claims::ClaimForm2& form, int line);
void FillClaimForm2SurgeonPF(engine::Report& report, const claims::ClaimForm2& form, int line);
void FillClaimForm2AnesthesiologistPF(engine::Report& report, const claims::ClaimForm2& form,
                                      int line);
// The cardiologist line n.
void FillClaimForm2OtherPF(engine::Report& report, const claims::ClaimForm2& form, int line);
// The confinement information of the case-rate forms.
void FillClaimForm2ConfinementInfo(engine::Report& report, const claims::ClaimForm2& form);
// The main fill: hospital, member, patient, confinement, diagnoses, charges, signatory and the
// site and era fields (beyond position 51 only with newLayout).
void FillClaimForm2Parameters(engine::Report& report, const claims::ClaimForm2& form,
                              bool newLayout, bool hideDoctor);

// The insurer's parts of the fees of fee line n (physician, surgeon, anesthesiologist) and their
// total, as the fee blocks of the line count them (a line without a valid doctor counts 0).
struct InsurerFeeParts {
    double physician = 0.0;
    double surgeon = 0.0;
    double anesthesiologist = 0.0;
    double total = 0.0;
};
InsurerFeeParts insurerFeeParts(const claims::ClaimForm2& form, int line);
// Whether a services text of fee line n (and, withCardiologist, of cardiologist line n) prints
// "SEE ATTACHED".
bool servicesSeeAttached(const claims::ClaimForm2& form, int line, bool withCardiologist);
// The patient's claim total of Part V: the patient column's sum as the form prints it.
double patientClaimTotal(const claims::ClaimForm2& form);

// The diagnosis lines 1 to 20 (index 0 unused): lines 1 to 10 of the claim's final diagnoses,
// the lines kept beyond the claim's rows from 6 on; and the final diagnoses joined with "; ".
struct DiagnosisLines {
    std::array<QString, 21> text;
    std::array<QString, 21> icd;
    QString joined;
};
DiagnosisLines diagnosisLines(const claims::ClaimForm2& form);

}  // namespace printing::form2
