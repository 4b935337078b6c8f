#pragma once

#include <QStringList>

namespace server {

// The hospital's 45 settings columns of Davrelon.tbMedHospital, in the order the settings
// procedure returns them and start-up copies them.
const QStringList& hospitalSettingsColumns();

}  // namespace server
