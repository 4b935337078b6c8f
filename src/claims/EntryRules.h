#pragma once

#include <QString>

#include "claims/Era.h"

namespace claims {

// What a claim entry window's checks and save follow: the hospital's settings and ways, the
// clerk at work, and the steps of its era. The window fills it once; the cores read nothing else.
struct EntryRules {
    // --- Settings of the hospital ---
    // The cash-medicines tick is kept on the claim.
    bool allowCashMeds = false;
    // The clerk may type the confinement days (then they must be whole and are stored).
    bool allowEditPatientDays = false;

    // --- Ways of the hospital ---
    // An in-patient claim keeps the discharge time typed (else midnight of the discharge day).
    bool dischargeTimeKeptForInPatients = false;
    // A save counts toward the office's quality objective.
    bool qualityObjectiveOnSave = false;
    // The member's transmittal category is written with the claim.
    bool transmittalCategoryOnSave = false;

    // --- The clerk at work ---
    QString employeeCode;
    QString employeeName;  // as the quality objective names the clerk
    QString programVersion;

    // --- Steps of the era (stepsOf gives them from the era's rules) ---
    // The confinement information, consent and newborn tabs are part of the claim.
    bool savesConfinementInfo = true;
    // The cardiologists' rows are part of the claim.
    bool savesCardiologists = true;
    // The patient's own and used member numbers, the member's sex and the newborn hearing
    // results are written beside the claim.
    bool savesPatientNumbers = true;
    // The claim carries first and second case rates (their codes, the print's package ids).
    bool hasCaseRates = true;
    // The diagnosis grid shows each row's procedure, its date and laterality, saved with it
    // (else the stored ones stay).
    bool savesDiagnosisDetails = true;
    // The claim carries one benefit package, whose id every save writes (the first of packageIds).
    bool hasOnePackage = false;
    // The save is refused while a required entry is missing (checker, admitting type, member
    // number, first final diagnosis, referral and NTP card); without it only the days are checked.
    bool checksRequiredEntries = true;
    // The save writes what the clerk did to the audit log.
    bool audited = true;
    // The save refuses confinement days that are missing (or not whole where they are typed).
    bool checksDays = true;
    // The claim keeps the age as typed (else an age in days or months is kept as "0").
    bool ageAsTyped = false;
    // The doctors grid the entries come from: its rows of each role and the rows saved.
    DoctorGrid doctorGrid = DoctorGrid::FourPerNumber;
    // How a stored claim shows its confinement days.
    DaysShownRules daysShown{.keptZeroShowsOne = true, .sameDayVisitShowsOne = true};
};

// The entry rules with the steps of an era's claim: its case rates, its consent and
// confinement information, its cardiologists, its audit rows and its checks; every other
// member as given.
inline EntryRules withStepsOf(EntryRules rules, const EraRules& era) {
    rules.savesConfinementInfo = era.claimSavesConsent;
    rules.savesPatientNumbers = era.claimSavesPatientNumbers;
    rules.hasCaseRates = era.claimHasCaseRates;
    rules.savesDiagnosisDetails = era.claimHasCaseRates;
    rules.hasOnePackage = era.claimHasOnePackage;
    rules.audited = era.claimSaveIsAudited;
    rules.checksRequiredEntries = era.claimChecksRequiredEntries;
    rules.savesCardiologists = era.claimSavesCardiologists;
    rules.checksDays = era.claimSaveIsGuarded;
    rules.ageAsTyped = era.claimKeepsAgeAsTyped;
    rules.doctorGrid = era.doctorGrid;
    rules.daysShown = era.daysShown;
    return rules;
}

// Why the claim is written: a save, or the save that goes before printing Claim Form 2.
enum class SavePurpose { Save, Print };

}  // namespace claims
