#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "data/RecordSet.h"

namespace data {
class Db;
}

// What the transmittal windows read and write of one claim (Davrelon.tbMedPatient and the
// transmittal work list), each through a fixed statement with its values bound.
namespace data::transmittals {

// The number a claim holds: its refiled number when refiled, else its transmittal number;
// "" when it holds none or there is no such claim.
QString numberOf(Db& db, const QString& idNum, bool refiled);
// Writes the claim's transmittal number (or refiled number).
void writeNumber(Db& db, const QString& idNum, bool refiled, const QString& number);
// Clears the claim's transmittal number (or refiled number).
void clearNumber(Db& db, const QString& idNum, bool refiled);
// The claim's index number; "" when it has none or there is no such claim.
QString indexNumberOf(Db& db, const QString& idNum);
void writeIndexNumber(Db& db, const QString& idNum, const QString& indexNumber);

// Whether the claim is on the work list of the transmittal window.
bool onWorkList(Db& db, const QString& idNum);

// A claim of the work list as a generating transmittal re-reads it inside its transaction.
struct WaitingClaim {
    bool waiting = false;  // still on the work list: no transmittal has taken it
    QString number;        // the number it holds (refiled number when refiled), "" when none
    QString user;          // who put it in its transmittal
};
// Re-reads the claim and locks its rows until the transaction open on db ends (on PostgreSQL
// its work-list and claim rows; on SQLite the transaction already holds the write lock), so
// that no other workstation takes it meanwhile.
WaitingClaim lockWaitingClaim(Db& db, const QString& idNum, bool refiled);
// Whether the claim's Claim Form 2 was printed.
bool form2Printed(Db& db, const QString& idNum);
// Whether the claim belongs to the case kind ("1", "2", "3") of the transmittal lists.
bool ofCaseKind(Db& db, const QString& idNum, const QString& kind);
// Whether the claim is a TB-DOTS patient's.
bool isTBDotsPatient(Db& db, const QString& idNum);

// What sorts a claim into the transmittal lists.
struct ClaimSort {
    bool found = false;
    // The claim's package; 1 without a package, 0 when the claim has no computation row.
    int packageId = 0;
    QString tracking;    // the eClaims tracking number, "" when none
    QString memberType;  // "1" when none is stored
};
ClaimSort claimSort(Db& db, const QString& idNum);

// One claim of the work list, as the clerk adds it.
struct WorkListRow {
    QString idNum;
    QString patientName;
    QVariant packageId;
    QString tracking;
    bool refiled = false;
    QString memberType;
    // Where hemodialysis and voluntary claims are kept apart: whether the claim is an
    // out-patient's hemodialysis, and whether the clerk ticked "Voluntary".
    std::optional<bool> hemo;
    bool voluntary = false;
    // The PBEF code where the transmittal carries one.
    std::optional<QString> pbef;
    // The clerk who added it (recorded with the marks or the PBEF code).
    QString userId;
};
void addToWorkList(Db& db, const WorkListRow& row);

// Records the date PhilHealth received the claim: the refiled receipt (date only) for a claim
// tagged refiled, else the receipt with its time to the second.
void markReceived(Db& db, const QString& idNum, const QDateTime& received);

// The rows a transmittal letter reads of the claims (their transmittal records, claim headers,
// computations and doctors' fees) as they stand in the transaction open on db, copied into a
// private database that the letter is shown from once that transaction has ended: a trial
// letter's records are seen by nobody else and hold nothing while the letter is on screen.
std::shared_ptr<Db> letterRows(Db& db, const QStringList& ids);

// The case types (Code, Name) and the membership types' names, in their stored order.
RecordSet caseTypes(Db& db);
RecordSet memberTypeNames(Db& db);
// The hospital's eClaims document address ("" when none).
QString eClaimsDocumentUrl(Db& db);

}  // namespace data::transmittals
