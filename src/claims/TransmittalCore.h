#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "claims/Era.h"
#include "state/SiteProfile.h"

namespace data {
class Db;
}

// What the transmittal windows work out from their choices, without a widget: the category and
// patient-kind letters, the transmittal numbers and the statements that record a claim in a
// transmittal.
namespace transmittal {

// Where a category letter is worked out; each place has its own small variant.
enum class LetterUse {
    List,         // the lists of a date: any other membership type has no letter
    Generate,     // generating and the trial letter: any other membership type is "Y"
    Count,        // counting the transmittal numbers of a date: as the lists
    BatchLetter,  // the batch window's letter: as generating
    Picker,       // the claim picker's sub-type: only SSS and GSIS have one
};

// The membership choice of a window. employment: 0 "Employed", 1 "Pensioner", 2 the third
// option, -1 none; indigent: 0 "NHTS", 1 "4P'S", 2 "POC", 3 "LGU", -1 none.
struct MemberChoice {
    QString typeName;        // the membership list's text
    QString membershipCode;  // the chosen entry's position + 1, as text
    int employment = -1;
    int indigent = -1;
    // The batch window takes the GSIS test of the third option from its own list's text.
    QString gsisTestName;
};

QString categoryLetter(const MemberChoice& choice, LetterUse use);

// The patient kind letter. cancer: the patient-kind option (0 Hemo, 1 Radio Therapy, 2 Chemo,
// 3 Other, 4 TP; -1 none); listKind 1 All, 2 I.P., 3 O.P., 4 Case Rate, 0 none. Generating
// writes "O" for the Case Rate list (or none chosen); the lists and the count do not look at
// the list kind.
QString patientKindLetter(int cancer, bool direct, int listKind, bool generating);

// How a site numbers its transmittals.
struct NumberRequest {
    state::TransmittalNumbering numbering = state::TransmittalNumbering::Counter;
    bool refiled = false;
    // The transmittal type: 1 Fee For Service, 2 Case Rate, 5 Transmitted (read when numbered
    // by transmittal type only).
    int transType = 5;
    // The server's year (the numbers by year and running number carry it).
    int serverYear = 0;
};

// Draws the next transmittal number inside the transaction open on db, as its first
// statement: a second workstation waits for this transaction, and a rollback gives the number
// back. The counter table keeps showing the next number to give (the running number last given
// where numbered by year and running number). A supervisor may set that table by hand: a higher
// number is followed, and a lower one is given next when no claim holds it yet (the numbers after
// it likewise, until one is held; then the numbering goes on from where it was). Empty where
// numbered by transmittal type while "Transmitted" is the type: no counter is touched.
QString drawTransmittalNumber(data::Db& db, const NumberRequest& request);

// One claim of a transmittal as the generating steps record it.
struct ClaimWrite {
    QString idNum;
    QString userCode;
    QDate transDate;
    QDate admDate;
    bool refiled = false;
    int listKind = 1;
    QString kindLetter;
    QString category;
    int pbef = 3;
    bool byAdmDate = false;   // the admission-date box
    bool pbefPeriod = false;  // the transmittal date on or after the PBEF implementation date
};

// The claims of a work list that a generating transmittal may still take.
struct Taking {
    QStringList taken;    // still waiting, in the list's order
    QStringList leftOut;  // what the clerk is told of each claim another transmittal took
};
// Re-reads the claims of the list inside the transaction open on db, before any number is
// drawn, locking each one (in the order of their admission numbers, so that two workstations
// never wait for each other) until the transaction ends. A claim that left the work list
// meanwhile (another workstation put it in its transmittal) is left out and named.
Taking takeWaitingClaims(data::Db& db, const QStringList& ids, bool refiled);
// What the clerk is told of a claim another transmittal took meanwhile.
QString leftOutMessage(const QString& idNum, const QString& number, const QString& user);

// A claim as a list of the window showed it: its admission number and the transmittal number
// (refiled number for a refiled list) it held then, "" for none.
struct ListedClaim {
    QString idNum;
    QString number;
};
// The same rule for the claims of an existing transmittal: regenerating a date's transmitted
// claims, and claims added to a transmittal that has its number. Each claim is re-read under the
// same lock, in the same order, inside the transaction open on db; a claim whose number is no
// longer the one the list showed (another workstation put it in another transmittal, or took it
// out of its own) is left out and named, and its transmittal record stays as it is.
Taking takeListedClaims(data::Db& db, const QList<ListedClaim>& claims, bool refiled);

// The update procedure of the claim (by admission date, PBEF, or plain) and the insert
// procedure (the four forms chosen by the admission-date box and the PBEF period).
void updateTransmittal(data::Db& db, const ClaimWrite& claim);
void insertTransmittal(data::Db& db, const ClaimWrite& claim);
// The number (or refiled number) of a claim.
void writeNumber(data::Db& db, const QString& idNum, bool refiled, const QString& number);
void writeIndexNumber(data::Db& db, const QString& idNum, const QString& indexNumber);

// Whether the transmittal window shows the PBEF choice ("Yes", "No", "None"), and therefore
// asks for it before a claim is added or a transmittal generated: at a site whose transmittals
// are kept apart by the PBEF code (their work table, lists, letters and batches) for a
// transmittal date on or after the hospital's PBEF implementation date. Everywhere else the
// choice is neither shown nor asked for, and the transmittal carries the code 3 (no choice).
bool pbefChoiceShown(bool keptApartByPbefCode, const QDate& transDate,
                     const claims::TransmittalDates& dates);
// Whether the transmittal window offers "Generate &XML": at every site from the PBEF date on
// (the eClaims window lists the transmittals of the chosen PBEF code, 3 where none is asked).
bool eClaimsButtonShown(const QDate& transDate, const claims::TransmittalDates& dates);

// A claim as the work list of the transmittal window sorts it.
struct WorkListClaim {
    bool caseRate = false;  // it has a case-rate package
    bool tracked = false;   // it has an eClaims tracking number
};
// Why the work list would not show the claim (the message the clerk reads), empty when it
// shows it. listKind: 1 the "Fee For Service" list, 2 the "Case Rate" list, 0 the list of the
// claim's own kind. The "E-Claims" box lists the claims with a tracking number when ticked, the
// others when not.
QString workListRefusal(const QString& idNum, const WorkListClaim& claim, int listKind,
                        bool eClaims);

// The refusal of a claim that does not belong to the group chosen in group 4 ("Record does not
// belong in this group or you have not entered data for member."), followed by what the clerk
// does next: the claim's own group (its membership type, or its case type where the site groups
// by case type) to choose in `groupCaption` (the group's caption, "4. Davrelon Type"), or, with
// no group (`claimGroup` empty: no member data), to enter the member's data first.
QString groupRefusal(const QString& claimGroup, const QString& groupCaption);

// The tool tip of "Generate &XML": what it does when it is enabled, and what the clerk does
// first when it is greyed (it writes the eClaims file of the date's transmittals, listed under
// "Transmitted").
QString eClaimsButtonTip(bool enabled);

// Whether an admission number is an in-patient's (digits only).
bool isNumericAdmission(const QString& idNum);

// "mm/dd/yyyy", the form dates take in the procedure calls.
QString callDate(const QDate& d);

}  // namespace transmittal
