/*
 * Copies hospital values from the database into the shared state objects that other code then
 * reads. The hospital code, the PBEF date and the server date land in state::hospital(); the rows
 * of the settings procedure go through data::loadHospitalSettings. The loaders do not depend on
 * one another. An empty result keeps the earlier values and is not reported to the caller.
 */
#include "data/mdlMembers_Settings.h"

#include "data/Db.h"
#include "data/HospitalSettings.h"
#include "data/Session.h"
#include "state/Hospital.h"
#include "state/Settings.h"

namespace mdlMembers {

QString LoadHospitalCode() {
    data::Db& db = data::connection();
    const data::RecordSet rs = db.open(QStringLiteral(
        "SELECT COALESCE(HospitalCode, '') AS HospitalCode, isPBEFImplementationDate "
        "FROM Davrelon.tbMedHospital LIMIT 1"));
    if (rs.recordCount() > 0) {
        state::Hospital& g = state::hospital();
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
    // A setting that cannot be read leaves the shared state as it was.
    data::loadHospitalSettings(rs);
    // Comes after the load, so a throw there leaves the cut-over date unchanged too.
    state::settings().datFormsCutoverDate = QDateTime(QDate(2014, 2, 1), QTime(0, 0));
}

QString LoadServerDate() {
    // Whole seconds: the date travels as "mm/dd/yyyy hh:mm:ss".
    const QDateTime now = data::connection().serverNow();
    // An invalid time from the server keeps the date loaded before.
    if (now.isValid()) {
        state::hospital().datServerDate = QDateTime(
            now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    }
    return QStringLiteral("");
}

}  // namespace mdlMembers
