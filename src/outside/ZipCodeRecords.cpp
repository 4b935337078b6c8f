/*
 * Looks up one zip code and keeps its town and province as the current values, which the accessors
 * then read until the next look-up.
 */
#include "outside/ZipCodeRecords.h"

#include "data/Db.h"
#include "data/Session.h"
#include "outside/Lookup.h"

namespace outside {

bool ZipCodeRecords::FindZipCode(const QString& zip, bool* found) {
    // Cleared before the query, so a look-up that finds nothing or throws leaves no values of the
    // previous zip code behind.
    found_ = false;
    city_.clear();
    province_.clear();
    const QString key = rtrimmed(zip);
    if (!key.isEmpty()) {
        data::RecordSet rs = data::connection().open(
            QStringLiteral("SELECT CityName, Province FROM Build_File.tbCoZipCode "
                           "WHERE RTRIM(ZipCode) = ?"),
            {key});
        if (!rs.eof()) {
            found_ = true;
            city_ = blankTrimmed(rs.text(QStringLiteral("CityName")));
            province_ = blankTrimmed(rs.text(QStringLiteral("Province")));
        }
    }
    if (found != nullptr) {
        *found = found_;
    }
    return found_;
}

QString ZipCodeRecords::Province() const {
    return found_ ? city_ + QStringLiteral(", ") + province_ : QStringLiteral("");
}

}  // namespace outside
