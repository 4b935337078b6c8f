#pragma once

#include <QString>
#include <optional>

#include "claims/ClaimForm2.h"

namespace data {
class RecordSet;
}

// The parts of loadClaimForm2 in files of their own.
namespace claims {

// A column as the form prints it: "" for null; a date "mm/dd/yyyy", "" for none or the
// server's no-date value (01/01/1900); else its text.
QString form2Text(const data::RecordSet& rs, const QString& column);

// The doctors of the claim record, the dates of the fee lists, the cardiologists and the
// doctors' parts and charges where the form prints them.
void loadForm2Doctors(data::Db& db, ClaimForm2& form, outside::ClaimRecord& record);

// The confinement information of the case-rate form; none when the claim has none.
std::optional<Form2Confinement> loadForm2Confinement(data::Db& db, const QString& idNum);

}  // namespace claims
