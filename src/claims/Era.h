#pragma once

#include <QDate>

// The eras of a claim. The admission date decides which entry window, which Claim Form 2 layout
// and which computation rules a claim gets; eraOf is the only place that compares an admission
// date with an era boundary, ruleDaysOf the only one that compares it with a date changing a
// rule inside an era, and transmittalDaysOf the only one that compares a transmittal date with
// the PBEF date. The rest of the program asks them and reads the era's rules.
//
// Header only.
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

// The shape of an entry window's doctors grid: four rows per number (physician, surgeon,
// cardiologist, anesthesiologist) or three (physician, surgeon, anesthesiologist; no
// cardiologists).
enum class DoctorGrid { FourPerNumber, ThreePerNumber };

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

// How a stored claim shows its confinement days; without typed days (or a kept row) the days
// from admission to discharge show, counted by calendar date.
struct DaysShownRules {
    // Where the clerk types the days, the days the claim keeps above 0 show (else the dates'
    // span always).
    bool keptDaysShown = true;
    // Where the clerk types the days, a kept 0 shows 1 (else the dates' span).
    bool keptZeroShowsOne = false;
    // Where the days are not typed, an out-patient's same-day visit shows 1 (else 0).
    bool sameDayVisitShowsOne = false;
};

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
    // The claim carries one benefit package, whose id every save writes.
    bool claimHasOnePackage = false;
    // The claim saves the patient's consent and the confinement information.
    bool claimSavesConsent = false;
    // The claim's save writes beside it the patient's own and used member numbers, the member's
    // sex and the newborn hearing results.
    bool claimSavesPatientNumbers = false;
    // The claim's save writes rows to the audit log.
    bool claimSaveIsAudited = false;
    // The claim's save writes the cardiologists' rows beside the other doctors.
    bool claimSavesCardiologists = false;
    // The claim's save is refused while a required entry is missing (checker, admitting type,
    // member number, first final diagnosis, referral, NTP card); else only the days are checked.
    bool claimChecksRequiredEntries = false;
    // The shape of the claim's doctors grid (rows, slots saved, placement of a doctor list).
    DoctorGrid doctorGrid = DoctorGrid::FourPerNumber;
    // The claim keeps the age as typed (else an age in days or months is kept as "0").
    bool claimKeepsAgeAsTyped = false;
    // The save asks the supervisor's pass and checks the confinement days first.
    bool claimSaveIsGuarded = true;
    // How a stored claim shows its confinement days.
    DaysShownRules daysShown{};
    // A new claim of a hemodialysis visit starts with this first final diagnosis and ICD-10 code,
    // the diagnosis also as the admitting diagnosis ("": what the medical records give).
    const char* hemodialysisDiagnosis = "";
    const char* hemodialysisCode = "";
};

// The rules of an era.
inline const EraRules& rulesOf(Era era) {
    static const EraRules oldest{.era = Era::Oldest,
                                 .entryWindow = "frmOldEntry",
                                 .inPatientComputation = "frmMedComputation",
                                 .outPatientComputation = "frmMedComputationOP",
                                 .form2Layout = Form2Layout::OldForms,
                                 .doctorGrid = DoctorGrid::ThreePerNumber,
                                 .claimKeepsAgeAsTyped = true,
                                 .claimSaveIsGuarded = false,
                                 .daysShown = {.keptDaysShown = false}};
    static const EraRules beforeCaseRates{.era = Era::BeforeCaseRates,
                                          .entryWindow = "frmEntry",
                                          .inPatientComputation = "frmMedComputationNew",
                                          .outPatientComputation = "frmMedComputationOPNew",
                                          .form2Layout = Form2Layout::Form2,
                                          .computationChecksYearDays = true,
                                          .claimHasOnePackage = true,
                                          .claimSavesCardiologists = true,
                                          .hemodialysisDiagnosis = "ESRD ON HD",
                                          .hemodialysisCode = "N-18.0"};
    static const EraRules caseRate{
        .era = Era::CaseRate,
        .entryWindow = "frmEntryACR",
        .inPatientComputation = "frmMedComputationACR",
        .outPatientComputation = "frmMedComputationOPACR",
        .form2Layout = Form2Layout::CaseRate,
        .computationChecksYearDays = true,
        .computationNeedsClaimForm1 = true,
        .claimHasCaseRates = true,
        .claimSavesConsent = true,
        .claimSavesPatientNumbers = true,
        .claimSaveIsAudited = true,
        .claimSavesCardiologists = true,
        .claimChecksRequiredEntries = true,
        .daysShown = {.keptZeroShowsOne = true, .sameDayVisitShowsOne = true},
        .hemodialysisDiagnosis = "End-Stage Renal Disease",
        .hemodialysisCode = "N18.5"};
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

// The hospital settings that change a rule inside an era.
struct RuleDates {
    // BenefitsImplementationDate: the last admission day of the first benefit schedule.
    QDate benefitsDate;
    // AllowCaseRateTerms: the case rates' terms apply at all.
    bool caseRateTermsAllowed = false;
    // CaseRateTermsImplementationDate: the first admission day of the case rates' terms.
    QDate caseRateTermsStart;
    // The forms cut-over date: the first admission day of the newer claim parts' layout.
    QDate formsCutover;
};

// The rules an admission date sets inside its era.
struct RuleDays {
    // Admitted after the benefits date: a case rate other than "no package" (id 1) closes the
    // case type and spreads its amount (the second benefit schedule).
    bool afterBenefitsDate = false;
    // Admitted under the case rates' terms: the clerk allocates by hand only with a case rate.
    bool underCaseRateTerms = false;
    // Admitted on or after the forms cut-over: the claim's parts print on the newer layout.
    bool onCutOverForms = false;
    bool operator==(const RuleDays&) const = default;
};

// The rules of an admission date. A day after the benefits date, and from the terms and
// cut-over days on, the newer rule; no date (an invalid one) keeps every older rule.
inline RuleDays ruleDaysOf(const QDate& admission, const RuleDates& dates) {
    if (!admission.isValid())
        return {};
    RuleDays days;
    days.afterBenefitsDate = admission > dates.benefitsDate;
    days.underCaseRateTerms = dates.caseRateTermsAllowed && admission >= dates.caseRateTermsStart;
    days.onCutOverForms = admission >= dates.formsCutover;
    return days;
}

// The rule dates out of the hospital settings value that holds them (the shared state's
// datBenefitsImplementationDate, blnAllowCaseRateTerms, datCaseRateTermsImplementationDate and
// datFormsCutoverDate).
template <class HospitalSettings>
RuleDates ruleDatesOf(const HospitalSettings& settings) {
    return {settings.datBenefitsImplementationDate.date(), settings.blnAllowCaseRateTerms,
            settings.datCaseRateTermsImplementationDate.date(),
            settings.datFormsCutoverDate.date()};
}

// The hospital setting that changes how a transmittal is filed from its date on.
struct TransmittalDates {
    // isPBEFImplementationDate: the first transmittal day kept apart by the PBEF code.
    QDate pbefStart;
};

// The rules a transmittal date sets.
struct TransmittalDays {
    // Transmitted on or after the PBEF date: the transmittal is filed by its PBEF code (the
    // eClaims file, and at the sites that keep them apart, the choice, lists and letters).
    bool pbefPeriod = false;
    bool operator==(const TransmittalDays&) const = default;
};

// The rules of a transmittal date. From the PBEF day on, the newer rule; no date (an invalid
// one) keeps the older rule.
inline TransmittalDays transmittalDaysOf(const QDate& transmittal, const TransmittalDates& dates) {
    if (!transmittal.isValid())
        return {};
    return {.pbefPeriod = transmittal >= dates.pbefStart};
}

// The transmittal dates out of the hospital value that holds them (the shared state's
// datPBEFImplementationDate).
template <class HospitalValues>
TransmittalDates transmittalDatesOf(const HospitalValues& hospital) {
    return {hospital.datPBEFImplementationDate.date()};
}

}  // namespace claims
