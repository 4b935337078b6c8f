/*
 * Maps the columns of one settings row to members of the shared state through a single table of
 * column names and pointers to members. Reading walks the table and visits each pointer, so the
 * member's type alone picks the conversion; turning a member back into a column value visits the
 * same pointer the other way. Loading fills a copy of the state and moves it into place at the
 * end. A new setting needs one more line in the table and no new branch, as long as its member has
 * one of the four types the visitors handle.
 */
#include "data/HospitalSettings.h"

#include "data/RecordSet.h"
#include "data/SettingValues.h"
#include "state/Globals.h"

namespace data {

namespace {

using G = state::Globals;

// The pointer's own type picks the variant alternative: a pointer to a bool member lands at index
// 1, which type() casts to Type::Boolean. The alternatives and the enum must therefore stay in the
// same order. A member of a fifth type, such as int, does not compile here.
HospitalSetting setting(const char* column, HospitalSetting::Member member, bool required = true) {
    return HospitalSetting{QString::fromLatin1(column), member, required};
}

// Calls the overload of a visitor that fits the member's type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Deduces F from the lambdas in the braces, whose types have no names that could be written as
// template arguments.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

const std::vector<HospitalSetting>& hospitalSettings() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The order also decides which of several bad settings is reported, since reading stops at the
    // first that throws.
    static const std::vector<HospitalSetting> settings{
        setting("Administrator", &G::strAdministrator),
        setting("AdminTitle", &G::strAdminTitle),
        setting("isAllowCashMeds", &G::blnAllowCashMeds),
        setting("isAllowOperationDate", &G::blnAllowOperationDate),
        setting("isAllowUpdateSlashingCharges", &G::blnAllowUpdateSlashingCharges),
        setting("isAllowDistributeSlashing", &G::blnAllowDistributeSlashing),
        setting("isAllowPrintOutDiagnosis", &G::blnAllowPrintOutDiagnosis),
        setting("AllowedPrintOutDiagnosis", &G::intAllowedPrintOutDiagnosis),
        setting("isAllowTentativeTransmittal", &G::blnAllowTentativeTransmittal),
        setting("isAllowShowElapsedClaims", &G::blnAllowShowElapsedClaims),
        setting("isAllowShowRTHClaims", &G::blnAllowShowRTHClaims),
        setting("isAllowMaximize", &G::blnAllowMaximize),
        setting("isAllowPrintPartV", &G::blnAllowPrintPartV),
        setting("isAllowUpdateDoctorPF", &G::blnAllowUpdateDoctorPF),
        setting("isAllowLateSubmission", &G::blnAllowLateSubmission),
        setting("isAllowTransmittalRefiled", &G::blnAllowTransmittalRefiled),
        setting("SlashingForm", &G::strSlashingForm, false),
        setting("isAllowSlashing", &G::blnAllowSlashing),
        setting("isAllowSignatoryUserAccount", &G::blnAllowSignatoryUserAccount),
        setting("isAllowPatientAutomaticCompute", &G::blnAllowPatientAutomaticCompute),
        setting("isAllowEntryAutomaticCompute", &G::blnAllowEntryAutomaticCompute),
        setting("isAllowBuildFileNew", &G::blnAllowBuildFileNew),
        setting("IsAllowIndexNumber", &G::blnAllowIndexNumber),
        setting("isAllowDirectAutomaticCompute", &G::blnAllowDirectAutomaticCompute),
        setting("IsAllowDeleteTransmittal", &G::blnAllowDeleteTransmittal),
        setting("IsAllowShowPerformedDate", &G::blnAllowShowPerformedDate),
        setting("IsAllowLockedFormsPrinting", &G::blnAllowLockedFormsPrinting),
        setting("FormsImplementationDate", &G::datFormsImplementationDate),
        setting("ACRFormsImplementationDate", &G::datACRFormsImplementationDate),
        setting("IsAllowSeparatePart45", &G::blnAllowSeparatePart45),
        setting("IsAllowEditPatientDays", &G::blnAllowEditPatientDays),
        setting("IsAllowPart23Signatory", &G::blnAllowPart23Signatory),
        setting("AccountNum", &G::strAccountNum),
        setting("BenefitsImplementationDate", &G::datBenefitsImplementationDate),
        setting("isPart34onEntry", &G::blnPart34OnEntry),
        setting("isAllowCaseRateTerms", &G::blnAllowCaseRateTerms),
        setting("AllowCaseRateTermsImplementationDate", &G::datCaseRateTermsImplementationDate),
        setting("isAllowFieldsCF2", &G::blnAllowFieldsCF2),
        setting("EnablePFPHICValidCF1", &G::blnEnablePFPHICValidCF1),
        setting("isValidate90daysCaserate", &G::blnValidate90DaysCaseRate),
        setting("isAllowShowAdmittedPHICPx", &G::blnAllowShowAdmittedPHICPx),
        setting("isAllowShowAdmittedPHICPx_ImplementationDate", &G::datShowAdmittedPHICPxDate),
        setting("isallowSplitCaserate", &G::blnAllowSplitCaseRate),
        setting("isDistributeWholeCaserate", &G::blnDistributeWholeCaseRate),
        setting("isValidateVerifiedCF4_Transmittal", &G::blnValidateVerifiedCF4Transmittal),
    };
    return settings;
}

QStringList hospitalSettingsColumns() {
    QStringList columns;
    for (const HospitalSetting& s : hospitalSettings()) {
        columns << s.column;
    }
    return columns;
}

void readHospitalSettings(const RecordSet& row, state::Globals& into) {
    const SettingValues values(row);
    for (const HospitalSetting& s : hospitalSettings()) {
        std::visit(Overloaded{
                       [&](QString G::*m) {
                           // Only texts look at the required flag: SlashingForm, the one entry
                           // with false, is read straight from the row. The other three types go
                           // through SettingValues whatever their flag says.
                           into.*m = s.required ? values.text(s.column) : row.text(s.column);
                       },
                       [&](bool G::*m) { into.*m = values.boolean(s.column); },
                       [&](qint16 G::*m) { into.*m = values.int16(s.column); },
                       [&](QDateTime G::*m) { into.*m = values.date(s.column); },
                   },
                   s.member);
    }
}

void loadHospitalSettings(const RecordSet& row) {
    state::Globals copy = state::globals();
    // Starts from the present state, not an empty one, so that members no setting maps to keep
    // their values when the copy replaces it.
    readHospitalSettings(row, copy);
    state::globals() = std::move(copy);
}

QVariant hospitalSettingValue(const HospitalSetting& setting, const state::Globals& from) {
    // Each branch wraps its result in a QVariant because std::visit needs one return type from all
    // of them. A switch that is on gives the integer 1, and 5 March at 14:30 gives 5 March.
    return std::visit(Overloaded{
                          [&](QString G::*m) { return QVariant(from.*m); },
                          [&](bool G::*m) { return QVariant(from.*m ? 1 : 0); },
                          [&](qint16 G::*m) { return QVariant(static_cast<int>(from.*m)); },
                          [&](QDateTime G::*m) { return QVariant((from.*m).date()); },
                      },
                      setting.member);
}

}  // namespace data
