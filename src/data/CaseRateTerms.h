#pragma once

#include <QHash>
#include <QString>

#include "data/RecordSet.h"
#include "data/RowVersions.h"

namespace data {

class Db;

// The terms and conditions of a case-rate code (Davrelon.tbmed_CaseRateTerms): an age
// condition, hours and an active flag, numbered within the code.
namespace caserateterms {

// The condition's number: "Above" 1, "Below" 2, "Only" 3, "All" 4, any other text 0.
int conditionCode(const QString& condition);
// The condition's text of a number; "" for another number.
QString conditionText(int code);
// The required fields (untrimmed texts): hours, condition and age all filled, or hours filled,
// the condition "All" and the age empty.
bool fieldsFilled(const QString& hours, const QString& condition, const QString& age);

struct Term {
    QString code;  // trimmed here
    QString age;
    int terms = 0;
    QString hours;
    bool active = false;
};

// The code's terms as the list shows them (No, Age, Terms, Hours, Status) and each term's
// version by its number, which a deletion checks.
struct TermList {
    RecordSet rows;
    QHash<qint64, qint64> versions;
};
TermList loadTerms(Db& db, const QString& code, const QString& caseType);
// Age, hours, Terms, StatusTerms, No and the term's RowVersion; no row when there is none.
RecordSet loadTerm(Db& db, const QString& code, const QString& caseType, qint64 number);

// "This term or condition", keyed by the code and the term's number.
const rowVersions::RowKind& termKind();

// The entries checked as the save checks them: the hours a whole number of at most 9999, the
// age a whole number of at most 150 (empty for the condition "All"). Throws EntryRefused.
void checkTerm(const Term& term);

// Draws the code's next term number (the largest stored plus 1) inside the open transaction.
qint64 drawTermNumber(Db& db, const QString& code);

// Each in one transaction with its audit row of the user; throws (nothing written) on a
// failure. add returns the number given. An update or a deletion of a term that another
// workstation saved or removed since it was opened at `opened` is refused (RowChanged).
qint64 addTerm(Db& db, const QString& user, const Term& term);
void updateTerm(Db& db, const QString& user, const Term& term, qint64 number, qint64 opened);
void deleteTerm(Db& db, const QString& user, const QString& code, qint64 number, qint64 opened);

}  // namespace caserateterms
}  // namespace data
