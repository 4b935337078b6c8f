/*
 * Supplies one fixed, read-only list of column names, built on the first call and shared by
 * reference by later ones. It reads no database and holds no setting values.
 */
#include "server/HospitalSettings.h"

namespace server {

// Position counts as well as spelling: Administrator is at index 0 and AdminTitle at 1, so a name
// inserted between them moves AdminTitle to 2 and shifts all that follow by one.
const QStringList& hospitalSettingsColumns() {
    // A function-local static is initialised once, even when several threads make the first call
    // together. The prefixes vary in case (isAllow, IsAllow, isallow), so a case-sensitive lookup
    // must use the exact spelling given here.
    static const QStringList columns{
        QStringLiteral("Administrator"),
        QStringLiteral("AdminTitle"),
        QStringLiteral("isAllowCashMeds"),
        QStringLiteral("isAllowOperationDate"),
        QStringLiteral("isAllowUpdateSlashingCharges"),
        QStringLiteral("isAllowDistributeSlashing"),
        QStringLiteral("isAllowPrintOutDiagnosis"),
        QStringLiteral("AllowedPrintOutDiagnosis"),
        QStringLiteral("isAllowTentativeTransmittal"),
        QStringLiteral("isAllowShowElapsedClaims"),
        QStringLiteral("isAllowShowRTHClaims"),
        QStringLiteral("isAllowMaximize"),
        QStringLiteral("isAllowPrintPartV"),
        QStringLiteral("isAllowUpdateDoctorPF"),
        QStringLiteral("isAllowLateSubmission"),
        QStringLiteral("isAllowTransmittalRefiled"),
        QStringLiteral("SlashingForm"),
        QStringLiteral("isAllowSlashing"),
        QStringLiteral("isAllowSignatoryUserAccount"),
        QStringLiteral("isAllowPatientAutomaticCompute"),
        QStringLiteral("isAllowEntryAutomaticCompute"),
        QStringLiteral("isAllowBuildFileNew"),
        QStringLiteral("IsAllowIndexNumber"),
        QStringLiteral("isAllowDirectAutomaticCompute"),
        QStringLiteral("IsAllowDeleteTransmittal"),
        QStringLiteral("IsAllowShowPerformedDate"),
        QStringLiteral("IsAllowLockedFormsPrinting"),
        QStringLiteral("FormsImplementationDate"),
        QStringLiteral("ACRFormsImplementationDate"),
        QStringLiteral("IsAllowSeparatePart45"),
        QStringLiteral("IsAllowEditPatientDays"),
        QStringLiteral("IsAllowPart23Signatory"),
        QStringLiteral("AccountNum"),
        QStringLiteral("BenefitsImplementationDate"),
        QStringLiteral("isPart34onEntry"),
        QStringLiteral("isAllowCaseRateTerms"),
        QStringLiteral("AllowCaseRateTermsImplementationDate"),
        QStringLiteral("isAllowFieldsCF2"),
        QStringLiteral("EnablePFPHICValidCF1"),
        QStringLiteral("isValidate90daysCaserate"),
        QStringLiteral("isAllowShowAdmittedPHICPx"),
        QStringLiteral("isAllowShowAdmittedPHICPx_ImplementationDate"),
        QStringLiteral("isallowSplitCaserate"),
        QStringLiteral("isDistributeWholeCaserate"),
        QStringLiteral("isValidateVerifiedCF4_Transmittal"),
    };
    // The reference stays valid until static objects are destroyed at exit; a caller that needs a
    // different list must take a copy.
    return columns;
}

}  // namespace server
