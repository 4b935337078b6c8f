#pragma once

#include <QDate>

// The eras of a claim. The admission date decides which entry window, which Claim Form 2 layout
// and which computation rules a claim gets; eraOf is the only place that compares an admission
// date with an era boundary. The rest of the program asks it and reads the era's rules.
//
// Header only: the printing layer below the claim core asks it too.
namespace claims {

enum class Era {
    // Before 5 April 2009 (computation) or before the forms implementation date (entry, forms).
    Oldest,
    // From there until the day before the case-rate forms implementation date.
    BeforeCaseRates,
    // From the case-rate forms implementation date.
    CaseRate,
    // A claim a member files directly with the insurer (its own number series and sources).
    DirectFiler,
};

// The Claim Form 2 layouts.
enum class Form2Layout { OldForms, Form2, CaseRate };

// The hospital settings that set the era boundaries.
struct EraSettings {
    // FormsImplementationDate: the first admission day of the newer claim forms.
    QDate formsStart;
    // ACRFormsImplementationDate: the first admission day of case rates.
    QDate caseRateStart;
};

// The oldest computation rules end on 4 April 2009, a fixed date whatever the settings.
inline QDate newRulesStart() {
    return QDate(2009, 4, 5);
}

// The eras of one admission: the one its claim forms follow (entry window, Claim Form 2) and the
// one its computation follows. They differ only between 5 April 2009 and the forms
// implementation date, when a hospital's forms started later than the newer rules.
struct AdmissionEra {
    Era forms = Era::Oldest;
    Era computation = Era::Oldest;
    // Admitted on or after the forms implementation date. The same as a forms era newer than
    // the oldest, except while the case-rate date precedes the forms date (a hospital that has
    // not set its case-rate date): the parts printed with the claim follow this fact.
    bool onNewerForms = false;
    bool operator==(const AdmissionEra&) const = default;
};

// The eras of an admission date. An admission on a boundary day belongs to the newer era; no
// date (an invalid one) is before every boundary, the oldest era.
inline AdmissionEra eraOf(const QDate& admission, const EraSettings& settings) {
    const auto from = [&admission](const QDate& start) {
        return admission.isValid() && admission >= start;
    };
    const bool caseRates = from(settings.caseRateStart);
    AdmissionEra era;
    era.onNewerForms = from(settings.formsStart);
    era.forms = caseRates ? Era::CaseRate : era.onNewerForms ? Era::BeforeCaseRates : Era::Oldest;
    era.computation = caseRates               ? Era::CaseRate
                      : from(newRulesStart()) ? Era::BeforeCaseRates
                                              : Era::Oldest;
    return era;
}

// What differs from era to era: the windows (registered window names; empty where the era has
// none), the Claim Form 2 layout and which checks and steps apply.
struct EraRules {
    Era era = Era::CaseRate;
    // The claim-entry window.
    const char* entryWindow = "";
    // The computation windows of an in-patient admission and of an out-patient visit.
    const char* inPatientComputation = "";
    const char* outPatientComputation = "";
    // The Claim Form 2 layout the claim prints in.
    Form2Layout form2Layout = Form2Layout::CaseRate;
    // The computation is refused once the patient used up the days of a year (insurer, OWWA).
    bool computationChecksYearDays = false;
    // A computation from the Discharge tab needs the member's Claim Form 1 on file.
    bool computationNeedsClaimForm1 = false;
    // The claim carries first and second case rates (entered, checked and saved with it).
    bool claimHasCaseRates = false;
    // The claim saves the patient's consent and the confinement information.
    bool claimSavesConsent = false;
    // The claim's save writes rows to the audit log.
    bool claimSaveIsAudited = false;
    // The claim's save writes the cardiologists' rows beside the other doctors.
    bool claimSavesCardiologists = false;
    // The claim's save is refused while a required entry is missing (checker, admitting type,
    // member number, first final diagnosis, referral, NTP card); else only the days are checked.
    bool claimChecksRequiredEntries = false;
};

// The rules of an era.
inline const EraRules& rulesOf(Era era) {
    static const EraRules oldest{.era = Era::Oldest,
                                 .entryWindow = "frmOldEntry",
                                 .inPatientComputation = "frmMedComputation",
                                 .outPatientComputation = "frmMedComputationOP",
                                 .form2Layout = Form2Layout::OldForms};
    static const EraRules beforeCaseRates{.era = Era::BeforeCaseRates,
                                          .entryWindow = "frmEntry",
                                          .inPatientComputation = "frmMedComputationNew",
                                          .outPatientComputation = "frmMedComputationOPNew",
                                          .form2Layout = Form2Layout::Form2,
                                          .computationChecksYearDays = true,
                                          .claimSavesCardiologists = true};
    static const EraRules caseRate{.era = Era::CaseRate,
                                   .entryWindow = "frmEntryACR",
                                   .inPatientComputation = "frmMedComputationACR",
                                   .outPatientComputation = "frmMedComputationOPACR",
                                   .form2Layout = Form2Layout::CaseRate,
                                   .computationChecksYearDays = true,
                                   .computationNeedsClaimForm1 = true,
                                   .claimHasCaseRates = true,
                                   .claimSavesConsent = true,
                                   .claimSaveIsAudited = true,
                                   .claimSavesCardiologists = true,
                                   .claimChecksRequiredEntries = true};
    static const EraRules directFiler{
        .era = Era::DirectFiler, .entryWindow = "frmDirect", .form2Layout = Form2Layout::Form2};
    switch (era) {
        case Era::Oldest:
            return oldest;
        case Era::BeforeCaseRates:
            return beforeCaseRates;
        case Era::DirectFiler:
            return directFiler;
        case Era::CaseRate:
            break;
    }
    return caseRate;
}

// The Claim Form 2 layout of an admission date.
inline Form2Layout form2LayoutOf(const QDate& admission, const EraSettings& settings) {
    return rulesOf(eraOf(admission, settings).forms).form2Layout;
}

// The era settings out of the hospital settings value that holds the two implementation dates
// (the shared state's datFormsImplementationDate and datACRFormsImplementationDate).
template <class HospitalSettings>
EraSettings eraSettingsOf(const HospitalSettings& settings) {
    return {settings.datFormsImplementationDate.date(),
            settings.datACRFormsImplementationDate.date()};
}

}  // namespace claims
