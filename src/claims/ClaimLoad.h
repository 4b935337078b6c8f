#pragma once

#include <QString>
#include <optional>

#include "claims/ClaimInput.h"
#include "claims/EntryRules.h"

namespace data {
class Db;
}
namespace outside {
class ClaimRecord;
}

namespace claims {

// The employee code of the claim's Claim Form 2 checker, "" when none is recorded (the claim
// processors' table, as the claim processors' procedure returns it).
QString loadClaimChecker(data::Db& db, const QString& idNum);

// The parts of a stored claim the entry window shows as they are stored: the confinement
// information (Davrelon..Davre_GetConfinementInfo), the consent, and the paid-by ticks and
// outside purchases of the computation. Each returns false, leaving its value as it was, when
// the claim has no such row.
bool loadConfinement(data::Db& db, const QString& idNum, ClaimConfinement& confinement);
bool loadConsent(data::Db& db, const QString& idNum, ClaimConsent& consent);
bool loadOutsidePurchases(data::Db& db, const QString& idNum, ClaimInput& input);

// The charges of a claim as the entry window shows them (rows 1 to 5: actual, hospital,
// patient): the ones the clerk entered when asked for and stored (five rows), else the
// computation's (four rows: the outside purchases have none), else none.
CellTexts chargesOf(outside::ClaimRecord& record, const QString& idNum, bool withEntered);

// The part of a stored claim its record holds, as the entry window shows it: the patient, the
// member and employer (the member record read again by the claim's member number), the final
// diagnoses with their procedures, the doctors and cardiologists, and the charges (the entered
// ones read again, else the computation's). The record is the one opened with the claim of the
// admission idNum.
ClaimInput claimOfRecord(data::Db& db, const QString& idNum, outside::ClaimRecord& record);

// The stored claim as its entries: what the save writes, read back (the claim record, the
// diagnoses' procedures, the doctors and cardiologists, the charges, the confinement
// information, the consent, the codes, the footer, the days, the checker and the patient's own
// PIN). No value when the admission has no claim. The entries the window shows from elsewhere
// before a claim exists (the admission, the registered discharge, the medical records) are the
// window's to read.
std::optional<ClaimInput> loadClaim(data::Db& db, const QString& idNum, const EntryRules& rules);

}  // namespace claims
