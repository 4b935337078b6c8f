#pragma once

#include <QString>

// Start-up loaders of the hospital's identity and switches, and the per-action supervisor switch.
namespace modTemp {

// The hospital's pesos per relative-value unit, kept to two decimals.
void LoadHospitalPCF();
// Hospital name, address and the site code (the client code that selects per-site variants).
void LoadHospitalInfo();
// The user-verification switch; also sets blnUserValidated.
void LoadBuildFileSetting();
// The phase switches and the report-description switch (null reads as off).
void LoadPhaseSettings();
// True when the guarded action with this validation ID asks a supervisor (its row is active).
// A caller that gets False goes on without a prompt; one that gets True shows the prompt and goes
// on only when the prompt validated.
bool IsValidValidationID(const QString& validationId);

}  // namespace modTemp
