#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The rules by which the case-rate picker refuses a chosen case rate, as functions of the values
// it looks up: the repeat of a case rate within 90 days and the hours of stay a first case rate
// needs under the case-rate terms. The picker applies them to what it reads from the server;
// the demo data applies them to the claims it makes.
namespace computation {

// A case rate claimed again within this many days of the last discharge is refused (the day
// itself included).
inline constexpr int CaseRateRepeatDays = 90;

// Whether the repeat rule is asked at all: the hospital's setting on, a code chosen and a
// package that may not be claimed more than once.
bool caseRateRepeatRuleApplies(bool ruleOn, const QString& code, bool canMultiple);

// The repeat rule: the latest discharge of another claim of the patient that has the same code
// in the same place (first or second case rate) is at most 90 days before `today`, or after it.
// No such discharge (an invalid date) refuses nothing.
bool caseRateRepeatRefused(const QDate& latestOtherDischarge, const QDate& today);

// The whole hours of a stay from the admission to the discharge (to `now` while the patient is
// not discharged).
int confinementHours(const QDateTime& admitted, const QDateTime& discharged, const QDateTime& now);

// The hours-of-stay rule of an in-patient's first case rate under the case-rate terms: a stay
// shorter than the hours the code requires at the patient's age, unless the admission is a
// hemodialysis or chemotherapy case or the code is without that restriction.
bool caseRateHoursRefused(int stayHours, int requiredHours, bool hemoOrChemo,
                          bool withoutRestriction);

}  // namespace computation
