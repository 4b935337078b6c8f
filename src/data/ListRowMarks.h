#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace data {
class Db;

// What the main window's lists colour their rows by, read for the admission numbers a list
// shows, a few hundred numbers per statement.
namespace listmarks {

// The admissions of the numbers that have the member's Claim Form 1 (their numbers as stored).
QStringList withClaimForm1(Db& db, const QStringList& numbers);

// The admissions of the numbers whose Claim Form 4 is verified (states 1 and 2).
QStringList withVerifiedClaimForm4(Db& db, const QStringList& numbers);

// How far an admission's claim has gone towards the insurer.
enum class Filing {
    // Neither tagged for a transmittal nor filed.
    None,
    // Filed, not yet on a transmittal.
    Filed,
    // On a transmittal (a transmittal date), filed or not.
    Tagged,
};

// The filing state of each admission of the numbers that has a claim (keyed by the number as
// stored).
QHash<QString, Filing> filingOf(Db& db, const QStringList& numbers);

}  // namespace listmarks
}  // namespace data
