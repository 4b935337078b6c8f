/*
 * Loads the ceilings and operating-room band rates of one claim from the schedule tables and keeps
 * them in the object for the accessors until the next load. LoadNewRates settles the member
 * category first, then reads the ceilings, the row count and the four bands, each with its own
 * query.
 */
#include "computation/clsNewRates.h"

#include <QDate>
#include <stdexcept>

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"

namespace computation {

namespace {

// Both ends belong to the band and must equal a row's FromRUV and ToRUV exactly, since the lookup
// compares them with =.
struct Band {
    int from;
    int to;
};
// The bands by index 1 to 4.
constexpr std::array<Band, 4> kBands{{{0, 30}, {31, 80}, {81, 200}, {201, 500}}};

// The applied date as the schedule stores it; an invalid value (no row matches) for a text that
// is not a date.
QVariant scheduleDate(const QString& text) {
    const QDateTime date = data::lookup::readDateText(text.trimmed());
    return date.isValid() ? QVariant(date.date()) : QVariant();
}

}  // namespace

double clsNewRates::ORRates(int intORNum) const {
    // orRates_ has six places, so 0 to 5 pass; a load writes only 1 to 4, which leaves places 0
    // and 5 at their starting 0.
    if (intORNum < 0 || intORNum >= static_cast<int>(orRates_.size())) {
        throw std::out_of_range("Subscript out of range");
    }
    return orRates_[static_cast<size_t>(intORNum)];
}

bool clsNewRates::LoadNewRates(const QString& strCaseType, QString& strMemberType,
                               const QString& strAppliedDate) {
    // Has to come before the reads: it changes the caller's text, and the ceilings and the count
    // below both go by it.
    if (!HasRates(strCaseType, strMemberType)) {
        strMemberType = QStringLiteral("1");
    }
    bool found = false;
    const QVariant date = scheduleDate(strAppliedDate);
    if (date.isValid()) {
        const data::RecordSet rs = data::connection().open(
            QStringLiteral("SELECT COALESCE(RoomAndBoard, 0) AS RoomAndBoard, "
                           "COALESCE(Drugs, 0) AS Drugs, COALESCE(Others, 0) AS Others "
                           "FROM Davrelon.tbMedNewRates "
                           "WHERE Type = ? AND Category = ? AND AppliedDate = ? LIMIT 1"),
            {data::lookup::key(strMemberType), data::lookup::key(strCaseType), date});
        // The ceilings change only when a row is found. Otherwise they are still those of an
        // earlier load, which the caller can tell only from the answer.
        if (rs.recordCount() > 0) {
            found = true;
            roomAndBoard_ = rs.toDouble(QStringLiteral("RoomAndBoard"));
            drugs_ = rs.toDouble(QStringLiteral("Drugs"));
            others_ = rs.toDouble(QStringLiteral("Others"));
        }
    }
    CountORRates(strMemberType);
    for (size_t i = 0; i < kBands.size(); ++i) {
        // The bands count from 0 and the rates from 1, so 0-30 lands at index 1 and 201-500 at
        // index 4. Unlike the ceilings, a band without a row is overwritten with 0.
        orRates_[i + 1] = GetORBandRate(kBands[i].from, kBands[i].to, strAppliedDate);
    }
    return found;
}

// The date is left out on purpose of the fallback: a category with rows only at other dates keeps
// its own number, and its load then finds no ceilings.
bool clsNewRates::HasRates(const QString& caseType, const QString& memberType) const {
    return data::connection()
               .open(QStringLiteral("SELECT Type FROM Davrelon.tbMedNewRates "
                                    "WHERE Type = ? AND Category = ? LIMIT 1"),
                     {data::lookup::key(memberType), data::lookup::key(caseType)})
               .recordCount() > 0;
}

void clsNewRates::CountORRates(const QString& memberType) {
    // A category without O.R. rows counts none (it does not keep an earlier load's count).
    orRatesCount_ = static_cast<qint16>(
        data::connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbMedNewORRates WHERE Type = ?"),
                    {data::lookup::key(memberType)})
            .toInt());
}

double clsNewRates::GetORBandRate(int from, int to, const QString& appliedDate) const {
    const QVariant date = scheduleDate(appliedDate);
    // Without a date no query is made and the rate is 0, so a text that is not a date clears all
    // four bands.
    if (!date.isValid()) {
        return 0.0;
    }
    const data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT COALESCE(RUVRate, 0) AS RUVRate FROM Davrelon.tbMedNewORRates "
                       "WHERE FromRUV = ? AND ToRUV = ? AND Type = '1' AND AppliedDate = ? "
                       "LIMIT 1"),
        {from, to, date});
    return rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("RUVRate")) : 0.0;
}

}  // namespace computation
