#include "data/mdlMembers_Settings.h"

#include "data/Db.h"
#include "data/Session.h"
#include "data/SettingValues.h"
#include "state/Globals.h"

namespace mdlMembers {

QString LoadHospitalCode() {
    data::Db& db = data::connection();
    const data::RecordSet rs = db.open(QStringLiteral(
        "SELECT COALESCE(HospitalCode, '') AS HospitalCode, isPBEFImplementationDate "
        "FROM Davrelon.tbMedHospital LIMIT 1"));
    if (rs.recordCount() > 0) {
        state::Globals& g = state::globals();
        g.strHospitalCode = rs.text(QStringLiteral("HospitalCode"));
        // No implementation date reads as 1 January 1900.
        const QDate d = rs.toDate(QStringLiteral("isPBEFImplementationDate"));
        g.datPBEFImplementationDate = QDateTime(d.isValid() ? d : QDate(1900, 1, 1), QTime(0, 0));
    }
    return QStringLiteral("");
}

void LoadHospitalSettings() {
    data::Db& db = data::connection();
    const data::RecordSet rs = db.call(QStringLiteral("Davrelon..Davre_ValidateHospitalInfo"));
    if (rs.recordCount() < 1) {
        return;
    }
    const data::SettingValues s(rs);
    // Converted into locals first: a setting that cannot be read leaves the shared state as it was.
    state::Globals g = state::globals();
    g.strAdministrator = s.text(QStringLiteral("Administrator"));
    g.strAdminTitle = s.text(QStringLiteral("AdminTitle"));
    g.blnAllowCashMeds = s.boolean(QStringLiteral("isAllowCashMeds"));
    g.blnAllowOperationDate = s.boolean(QStringLiteral("isAllowOperationDate"));
    g.blnAllowUpdateSlashingCharges = s.boolean(QStringLiteral("isAllowUpdateSlashingCharges"));
    g.blnAllowDistributeSlashing = s.boolean(QStringLiteral("isAllowDistributeSlashing"));
    g.blnAllowPrintOutDiagnosis = s.boolean(QStringLiteral("isAllowPrintOutDiagnosis"));
    g.intAllowedPrintOutDiagnosis = s.int16(QStringLiteral("AllowedPrintOutDiagnosis"));
    g.blnAllowTentativeTransmittal = s.boolean(QStringLiteral("isAllowTentativeTransmittal"));
    g.blnAllowShowElapsedClaims = s.boolean(QStringLiteral("isAllowShowElapsedClaims"));
    g.blnAllowShowRTHClaims = s.boolean(QStringLiteral("isAllowShowRTHClaims"));
    g.blnAllowMaximize = s.boolean(QStringLiteral("isAllowMaximize"));
    g.blnAllowPrintPartV = s.boolean(QStringLiteral("isAllowPrintPartV"));
    g.blnAllowUpdateDoctorPF = s.boolean(QStringLiteral("isAllowUpdateDoctorPF"));
    g.blnAllowLateSubmission = s.boolean(QStringLiteral("isAllowLateSubmission"));
    g.blnAllowTransmittalRefiled = s.boolean(QStringLiteral("isAllowTransmittalRefiled"));
    g.strSlashingForm = rs.text(QStringLiteral("SlashingForm"));  // null reads as ""
    g.blnAllowSlashing = s.boolean(QStringLiteral("isAllowSlashing"));
    g.blnAllowSignatoryUserAccount = s.boolean(QStringLiteral("isAllowSignatoryUserAccount"));
    g.blnAllowPatientAutomaticCompute = s.boolean(QStringLiteral("isAllowPatientAutomaticCompute"));
    g.blnAllowEntryAutomaticCompute = s.boolean(QStringLiteral("isAllowEntryAutomaticCompute"));
    g.blnAllowBuildFileNew = s.boolean(QStringLiteral("isAllowBuildFileNew"));
    g.blnAllowIndexNumber = s.boolean(QStringLiteral("IsAllowIndexNumber"));
    g.blnAllowDirectAutomaticCompute = s.boolean(QStringLiteral("isAllowDirectAutomaticCompute"));
    g.blnAllowDeleteTransmittal = s.boolean(QStringLiteral("IsAllowDeleteTransmittal"));
    g.blnAllowShowPerformedDate = s.boolean(QStringLiteral("IsAllowShowPerformedDate"));
    g.blnAllowLockedFormsPrinting = s.boolean(QStringLiteral("IsAllowLockedFormsPrinting"));
    g.datFormsImplementationDate = s.date(QStringLiteral("FormsImplementationDate"));
    g.datACRFormsImplementationDate = s.date(QStringLiteral("ACRFormsImplementationDate"));
    g.datFormsCutoverDate = QDateTime(QDate(2014, 2, 1), QTime(0, 0));
    g.blnAllowSeparatePart45 = s.boolean(QStringLiteral("IsAllowSeparatePart45"));
    g.blnAllowEditPatientDays = s.boolean(QStringLiteral("IsAllowEditPatientDays"));
    g.blnAllowPart23Signatory = s.boolean(QStringLiteral("IsAllowPart23Signatory"));
    g.strAccountNum = s.text(QStringLiteral("AccountNum"));
    g.datBenefitsImplementationDate = s.date(QStringLiteral("BenefitsImplementationDate"));
    g.blnPart34OnEntry = s.boolean(QStringLiteral("isPart34onEntry"));
    g.blnAllowCaseRateTerms = s.boolean(QStringLiteral("isAllowCaseRateTerms"));
    g.datCaseRateTermsImplementationDate =
        s.date(QStringLiteral("AllowCaseRateTermsImplementationDate"));
    g.blnAllowFieldsCF2 = s.boolean(QStringLiteral("isAllowFieldsCF2"));
    g.blnEnablePFPHICValidCF1 = s.boolean(QStringLiteral("EnablePFPHICValidCF1"));
    g.blnValidate90DaysCaseRate = s.boolean(QStringLiteral("isValidate90daysCaserate"));
    g.blnAllowShowAdmittedPHICPx = s.boolean(QStringLiteral("isAllowShowAdmittedPHICPx"));
    g.datShowAdmittedPHICPxDate =
        s.date(QStringLiteral("isAllowShowAdmittedPHICPx_ImplementationDate"));
    g.blnAllowSplitCaseRate = s.boolean(QStringLiteral("isallowSplitCaserate"));
    g.blnDistributeWholeCaseRate = s.boolean(QStringLiteral("isDistributeWholeCaserate"));
    g.blnValidateVerifiedCF4Transmittal =
        s.boolean(QStringLiteral("isValidateVerifiedCF4_Transmittal"));
    state::globals() = std::move(g);
}

QString LoadServerDate() {
    // Whole seconds: the date travels as "mm/dd/yyyy hh:mm:ss".
    const QDateTime now = data::connection().serverNow();
    if (now.isValid()) {
        state::globals().datServerDate = QDateTime(
            now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    }
    return QStringLiteral("");
}

}  // namespace mdlMembers
