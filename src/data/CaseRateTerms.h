#pragma once

#include <QString>

#include "data/RecordSet.h"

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

// No, Age, Terms, Hours, Status of the code's terms.
RecordSet loadTerms(Db& db, const QString& code, const QString& caseType);
// Age, hours, Terms, StatusTerms, No of one term; no row when there is none.
RecordSet loadTerm(Db& db, const QString& code, const QString& caseType, qint64 number);

// Draws the code's next term number (the largest stored plus 1) inside the open transaction.
qint64 drawTermNumber(Db& db, const QString& code);

// Each in one transaction with its audit row of the user; throws (nothing written) on a
// failure. add returns the number given.
qint64 addTerm(Db& db, const QString& user, const Term& term);
void updateTerm(Db& db, const QString& user, const Term& term, qint64 number);
void deleteTerm(Db& db, const QString& user, const QString& code, qint64 number);

}  // namespace caserateterms
}  // namespace data
