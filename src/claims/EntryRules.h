#pragma once

#include <QString>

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

    // --- Steps of the era ---
    // The confinement information, consent and newborn tabs are part of the claim.
    bool savesConfinementInfo = true;
    // The cardiologists' rows are part of the claim.
    bool savesCardiologists = true;
};

// Why the claim is written: a save, or the save that goes before printing Claim Form 2.
enum class SavePurpose { Save, Print };

}  // namespace claims
