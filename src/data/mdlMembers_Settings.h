#pragma once

#include <QString>

// Loaders of the hospital's settings into the shared state (state::globals()). Each runs one query
// on the session's connection; nothing is trapped: a failing query or a value that cannot be
// converted throws to the caller.
namespace mdlMembers {

// The hospital's accreditation code and the PBEF implementation date (no date: 1 January 1900).
// Returns "" (callers ignore it).
QString LoadHospitalCode();
// The 45 settings of Davre_ValidateHospitalInfo, and the fixed forms cut-over date. With no row
// nothing changes. A required setting without a value throws data::DbError naming it.
void LoadHospitalSettings();
// The server's date and time, whole seconds. Returns "" (callers ignore it).
QString LoadServerDate();

}  // namespace mdlMembers
