#pragma once

#include <QVariant>

#include "data/RecordSet.h"

namespace data {
class Db;
}

namespace server::proc {

// How the consumed days are counted.
enum class ConsumedBy {
    PatientDays,  // the stored patient days of the other computed claims
    Dates         // the days from admission to discharge of the other claims
};

// Consumed (result column): the confinement days already used in the calendar year of the
// admission (args: hospital number, member flag, Claim Form 1 member number, admission
// number), by the other in-patient claims of that year. Inferred: with the member flag, the
// claims under the member number whose patient is this person (every claim of the member
// number when counted by patient days); without it, counted by patient days, the patient's
// own claims, and counted by dates, the claims of the member's other dependents. Without a
// member number the patient's own claims count.
data::RecordSet consumedDays(data::Db& db, ConsumedBy by, const QVariantList& args);

// The calendar year of the admission (its claim, else its registration), else of today.
int admissionYear(data::Db& db, const QString& id);

}  // namespace server::proc
