#pragma once

#include <QString>
#include <QVariant>

#include "data/RecordSet.h"

namespace data {
class Db;
}

namespace server::proc {

// Who the confinement days are counted for.
enum class CountedFor { Patient, PatientOWWA, Member };

// The confinement days already counted (result column CountPeriod): the sum of PatientDays of
// the claims of the patient (hospital number) or of the member (Claim Form 1 member number,
// dashes ignored) admitted in the period, out-patient visits left out. A second argument that
// reads as a date starts the period there; anything else (the empty text, an admission
// number) means the calendar year of the server's today. OWWA counts only claims whose
// membership type is OWWA.
data::RecordSet countConfinementDays(data::Db& db, CountedFor who, const QVariantList& args);

}  // namespace server::proc
