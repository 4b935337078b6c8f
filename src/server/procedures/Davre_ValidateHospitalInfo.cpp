#include "data/Db.h"
#include "data/Procedures.h"

// The hospital's 45 settings, in the order start-up copies them, from the one settings row.
DAVRELON_PROCEDURE(Davre_ValidateHospitalInfo) {
    return db.open(QStringLiteral(
        "SELECT Administrator, AdminTitle, isAllowCashMeds, isAllowOperationDate, "
        "isAllowUpdateSlashingCharges, isAllowDistributeSlashing, isAllowPrintOutDiagnosis, "
        "AllowedPrintOutDiagnosis, isAllowTentativeTransmittal, isAllowShowElapsedClaims, "
        "isAllowShowRTHClaims, isAllowMaximize, isAllowPrintPartV, isAllowUpdateDoctorPF, "
        "isAllowLateSubmission, isAllowTransmittalRefiled, SlashingForm, isAllowSlashing, "
        "isAllowSignatoryUserAccount, isAllowPatientAutomaticCompute, "
        "isAllowEntryAutomaticCompute, isAllowBuildFileNew, IsAllowIndexNumber, "
        "isAllowDirectAutomaticCompute, IsAllowDeleteTransmittal, IsAllowShowPerformedDate, "
        "IsAllowLockedFormsPrinting, FormsImplementationDate, ACRFormsImplementationDate, "
        "IsAllowSeparatePart45, IsAllowEditPatientDays, IsAllowPart23Signatory, AccountNum, "
        "BenefitsImplementationDate, isPart34onEntry, isAllowCaseRateTerms, "
        "AllowCaseRateTermsImplementationDate, isAllowFieldsCF2, EnablePFPHICValidCF1, "
        "isValidate90daysCaserate, isAllowShowAdmittedPHICPx, "
        "isAllowShowAdmittedPHICPx_ImplementationDate, isallowSplitCaserate, "
        "isDistributeWholeCaserate, isValidateVerifiedCF4_Transmittal "
        "FROM Davrelon.tbMedHospital LIMIT 1"));
}
