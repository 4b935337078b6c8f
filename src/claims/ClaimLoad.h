#pragma once

#include <QString>

#include "claims/ClaimInput.h"
#include "claims/EntryRules.h"

namespace data {
class Db;
}
namespace outside {
class ChargeValues;
class ClaimRecord;
}  // namespace outside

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
// Charges as the entry window's grid shows them: rows 1 to `rows` (room and board first) of
// actual, hospital and patient amounts, the rest empty.
CellTexts chargeCells(const outside::ChargeValues& values, int rows);

// The part of a stored claim its record holds, as the entry window shows it: the patient, the
// member and employer (the member record read again by the claim's member number), the final
// diagnoses with their procedures, the doctors and cardiologists, and the charges (the entered
// ones read again, else the computation's). The record is the one opened with the claim of the
// admission idNum. The doctors take the rows of the window's doctors grid.
ClaimInput claimOfRecord(data::Db& db, const QString& idNum, outside::ClaimRecord& record,
                         DoctorGrid grid = DoctorGrid::FourPerNumber);

// The entries kept beside the claim record, read by the admission number (the patient's own
// PIN by the hospital number): the case-rate codes (the claim's once its first is there, else
// the computation's), the illness code and RVS (a stored claim's, else the computation's RVS),
// the footer, the Claim Form 2 checker, the patient's own PIN (also as loaded), and where the
// rules keep them the cash-medicines tick, the transmittal category and the stored days. A
// claim not yet stored (stored false) gets the ones that exist without it.
void loadClaimCodes(data::Db& db, const QString& idNum, const QString& hospNum,
                    const EntryRules& rules, bool stored, ClaimInput& input);

// The confinement days shown for a stored claim by the era's rules: where the clerk may type
// them (editable) the days the claim keeps above 0, a kept 0 as 1 where the rules say so; else
// the days from admission to discharge, an out-patient's same-day visit 1 where the rules say so
// and the days are not typed. storedDays is -1 when the claim keeps no row.
int confinementDaysShown(qint64 admittedToDischarged, int storedDays, bool editable, bool inPatient,
                         const DaysShownRules& rules);

// The claim as its entries. A stored claim (stored true): what the save writes, read back (the
// claim record, the diagnoses' procedures, the doctors and cardiologists, the charges, the
// confinement information, the consent, the codes, the footer, the days, the checker and the
// patient's own PIN). A claim not yet stored: its admission number, the hospital number the
// registration gives, and the entries loadClaimCodes finds without a claim (the computation's
// codes, the footer, the checker, the own PIN). The entries the window shows from elsewhere
// (the admission's names and dates, the registered discharge, the medical records) are the
// window's to read.
ClaimInput loadClaim(data::Db& db, const QString& idNum, const EntryRules& rules);

}  // namespace claims
