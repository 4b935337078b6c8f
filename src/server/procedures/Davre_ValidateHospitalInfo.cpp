#include "data/Db.h"
#include "data/HospitalSettings.h"
#include "data/Procedures.h"

// The hospital's 45 settings, in the order start-up copies them, from the one settings row.
DAVRELON_PROCEDURE(Davre_ValidateHospitalInfo) {
    static const QString sql = QStringLiteral("SELECT ") +
                               data::hospitalSettingsColumns().join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM Davrelon.tbMedHospital LIMIT 1");
    return db.open(sql);
}
