#pragma once

#include <QString>
#include <array>
#include <optional>

// The codes a claim stores for the choices the entry windows show as option buttons and check
// boxes, both ways: the save turns the selection into the code, the load selects by the code.
// An option index is the control-array index; -1 stands for "none selected".
namespace claims {

// ---- Patient and claim (claim record)

// An admission number of digits only (an in-patient admission), as the entry windows tell
// in-patient admissions from out-patient visits and direct-filer claims.
bool isWhollyNumeric(const QString& text);

// "F" for female, "M" otherwise (also when neither is selected).
QString sexCode(bool femaleSelected);
// The membership list's entry of a stored membership code: code n is entry n - 1 of the
// `entries` the list holds; a code that is no whole number from 1 to `entries` (0, empty,
// beyond the list) selects none (-1).
int memberTypeOption(const QString& code, int entries);
// Relationship options 0 "Self", 1 "Spouse", 2 "Child", 3 "Parent": "", "S", "C", "P";
// none selected gives "". Loading: "S", "C", "P" select 1 to 3, anything else "Self".
QString relationshipCode(int option);
int relationshipOption(const QString& code);
// "Spouse", "Child", "Parent" for exactly "S", "C", "P"; "" for anything else.
QString relationshipText(const QString& code);
// Condition options 0 "Discharged" "D", 1 "Expired" "E"; none gives "".
QString conditionCode(int option);
// Case options 0 to 3, captioned "A" to "D", stand for "O", "I", "C", "D"; none gives "".
QString caseCode(int option);
// The option of a case code (-1 for anything else, lower case included).
int caseOption(const QString& code);
// "A" to "D" for exactly "O", "I", "C", "D"; "" for anything else.
QString caseCaption(const QString& code);

// ---- Confinement information

// Disposition options 0 to 5: "I", "R", "H", "A", "E", "T"; any other code loads as 0.
QString dispositionCode(int option);
int dispositionOption(const QString& code);
// Accommodation: "P" private (option 0), "N" non-private (option 1); loading: any code but
// "P" is non-private.
QString accommodationCode(int option);
int accommodationOption(const QString& code);
// TB DOTS phase: "I" intensive (0), "M" maintenance (1), "" neither (-1).
QString tbDotsCode(int option);
int tbDotsOption(const QString& code);
// Positional three-letter codes: each position holds its letter when ticked, else "A", "B",
// "C" in that position ("ABC" none). Newborn care: "E", "N", "H"; payers: "M", "H", "O".
using Ticks = std::array<bool, 3>;
QString newbornCareCode(const Ticks& ticked);
QString paidByCode(const Ticks& ticked);
// Loading ticks position 1 by the first character, 2 by the second, 3 by the last (a
// one-letter "H" ticks the hearing test).
Ticks newbornCareTicks(const QString& code);
Ticks paidByTicks(const QString& code);
// The one-letter newborn code selects its option 0 to 2 ("E", "N", "H"); else -1.
int newbornCareOption(const QString& code);
// Hearing test of one ear: "P" pass (0), "R" refer (1), "X" not performed (2); -1 no result.
QString hearingCode(int ticked);
int hearingOption(const QString& code);

// ---- Consent to access the patient's records

// Representative's relationship options 0 to 5: "S", "C", "P", "I", "O", "" (N/A). Loading:
// an unknown code selects nothing (-1).
QString consentRelationshipCode(int option);
int consentRelationshipOption(const QString& code);
// Reason options 0 to 2: "I", "O", "" (N/A).
QString consentReasonCode(int option);
int consentReasonOption(const QString& code);
// Thumbmark options 0 to 2: "P", "R", "" (N/A).
QString consentThumbmarkCode(int option);
int consentThumbmarkOption(const QString& code);
// Signed by options 0 "Patient" "P", 1 "Representative" "R"; neither "".
QString consentSignedByCode(int option);
int consentSignedByOption(const QString& code);

// ---- Transmittal member category

// The selected category option: employment 0 "Employed", 1 "Pensioner", 2 (third option),
// or the indigent options NHTS, 4P'S, POC, LGU.
enum class TransCategory { None, Employed, Pensioner, Third, Nhts, FourPs, Poc, Lgu };
// The letter the save writes: E, P, N, M, T, L by the option, else by the membership type
// name (trimmed): "SSS" S, "GSIS" I, "Senior Citizen" C, "Others" X, else "".
QString transmittalLetter(TransCategory selected, const QString& memberTypeName);
// The option a stored letter selects ("S" and "I" the third option; C, X, "" none).
TransCategory transmittalOption(const QString& letter);

}  // namespace claims
