#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

#include "claims/Era.h"

namespace engine {
class Report;
}

// Claim Form 2: the steps that give an opened Claim Form 2 template its values, by parameter
// position (1 to 201; every Claim Form 2 template declares its parameter fields in that order).
// The claim is the one loaded in the shared claim record; the steps read the shared state
// (state::globals()) and leave what the print needs afterwards in form2State().
namespace printing::form2 {

// What the fill steps leave for each other and for the print that runs them.
struct Form2State {
    // The paper (True: the pre-printed form) and the maternity package choice of the window
    // that prints.
    bool blnPrintedForm = false;
    bool blnMaternityPackage = false;
    qint16 intDiagnosisCount = 0;
    double dblTotalPHICCharges = 0.0;
    bool blnPFSeeAttached = false;
    // Final diagnosis text and ICD-10 code of lines 1 to 20 (index 0 unused). The fill writes
    // lines 1 to 10 from the claim; lines 11 to 20 come only from handOverDiagnoses for the
    // same admission.
    std::array<QString, 21> strDiagnosis;
    std::array<QString, 21> strDiagnosisICD;
    // Related operation of diagnosis lines 1 to 9 (index 0 unused).
    std::array<QString, 10> strLaterality;
    std::array<QString, 10> strRelatedOperation;
    std::array<QString, 10> strOperationRVSCode;
    std::array<QString, 10> strDateOfOperation;
    QString strFirstCaseRateCode;
    QString strSecondCaseRateCode;
    double dblPackageAmount = 0.0;
    double dblPackagePF = 0.0;
    // The admission whose lines 6 to 20 were handed over by the entry window that saved it.
    QString handedOverIdNum;
    std::array<QString, 21> handedDiagnosis;
    std::array<QString, 21> handedDiagnosisICD;
};
Form2State& form2State();

// The entry windows hand over the diagnosis lines 6 to 20 of the claim they saved (text and
// code per line, index = line number); a later print of another admission does not use them.
void handOverDiagnoses(const QString& idNum, const std::array<QString, 21>& text,
                       const std::array<QString, 21>& icd);

// The day the form is signed and printed (today unless a test sets one; an invalid date goes
// back to today).
QDate today();
void setToday(const QDate& date);

// The eras of a claim by its admission date: before the forms implementation date, from it,
// and from the case-rate forms implementation date.
using Era = claims::Form2Layout;
Era eraOf(const QDate& admission);
bool onOrAfterForms(const QDate& admission);
// The admission date of the claim (the admission look-up's text as a date); invalid when none.
QDate admissionDate(const QString& idNum);

// Writes one position of the open report (text, Boolean or number); a position the template
// lacks throws engine::ReportError.
void put(engine::Report& report, int position, const QVariant& value);

// The professional-fee blocks of line n (the n-th doctor of each role).
void FillClaimForm2PhysicianPF(engine::Report& report, int line);
void FillClaimForm2SurgeonPF(engine::Report& report, int line);
void FillClaimForm2AnesthesiologistPF(engine::Report& report, int line);
// The cardiologist line n of the admission.
void FillClaimForm2OtherPF(engine::Report& report, int line, const QString& idNum);
// The confinement information of the case-rate forms.
void FillClaimForm2ConfinementInfo(engine::Report& report, const QString& idNum);
// The main fill: hospital, member, patient, confinement, diagnoses, charges, signatory and the
// site and era fields (beyond position 51 only with newLayout).
void FillClaimForm2Parameters(engine::Report& report, bool newLayout, bool hideDoctor);

// The fill's look-ups.
void FillClaimForm2Operations(const QString& idNum, const QString& diagId, int line);
void GetCaseRateCodes(const QString& idNum);
void GetPackageAmounts(const QString& packageId);
double GetActualPFTotal(const QString& idNum);
double GetTotalPFWithBilledMD(const QString& idNum);

}  // namespace printing::form2
