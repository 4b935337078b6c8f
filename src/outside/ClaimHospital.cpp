/*
 * Fills the hospital header and the signatory from one row each. Both loads run their query before
 * they reset the object, so an error thrown by the query leaves the earlier values in place.
 */
#include "outside/ClaimHospital.h"

#include "data/Db.h"

namespace outside {

void HospitalHeader::load(data::Db& db) {
    data::RecordSet rs = db.open(
        QStringLiteral("SELECT HospitalName, Address, HospitalCode, PHICBeds, Category, Street, "
                       "Barangay, Municipality, Province, ZipCode, COALESCE(RowVersion, 0) AS "
                       "RowVersion FROM Davrelon.tbMedHospital LIMIT 1"));
    *this = HospitalHeader();
    // Without a settings row the object keeps the defaults just assigned: empty texts and version
    // 0.
    if (rs.eof()) {
        return;
    }
    // A NULL version arrives as 0 through the COALESCE in the query.
    rowVersion_ = rs.value(QStringLiteral("RowVersion")).toLongLong();
    hospitalName_ = rs.text(QStringLiteral("HospitalName"));
    address_ = rs.text(QStringLiteral("Address"));
    accreditationNumber_ = rs.text(QStringLiteral("HospitalCode"));
    beds_ = rs.text(QStringLiteral("PHICBeds"));
    category_ = rs.text(QStringLiteral("Category"));
    street_ = rs.text(QStringLiteral("Street"));
    barangay_ = rs.text(QStringLiteral("Barangay"));
    municipality_ = rs.text(QStringLiteral("Municipality"));
    province_ = rs.text(QStringLiteral("Province"));
    zipCode_ = rs.text(QStringLiteral("ZipCode"));
}

void Signatories::load(data::Db& db) {
    // When several signatories are active, the one with the lowest Code is taken.
    data::RecordSet rs = db.open(
        QStringLiteral("SELECT SignatoryName, OfficialCapacity FROM Davrelon.tbMedSignatory "
                       "WHERE isActive = 1 ORDER BY Code LIMIT 1"));
    *this = Signatories();
    if (rs.eof()) {
        return;
    }
    signatoryName_ = rs.text(QStringLiteral("SignatoryName"));
    officialCapacity_ = rs.text(QStringLiteral("OfficialCapacity"));
}

}  // namespace outside
