#pragma once

#include <QDate>
#include <QString>

namespace data {
class Db;
class RecordSet;
}  // namespace data

// The earlier confinements (availments) of a member or of a patient since a start date, and
// the yearly limit of confinement days.
namespace claims::availments {

enum class Whose { Member, Patient };

// The matches of a search text by option ("1" last name, "2" admission number, "3" member or
// hospital number): the text shown, the key (member or hospital number).
data::RecordSet search(data::Db& db, Whose whose, const QString& text, const QString& option);
// The confinements of the member (or patient) admitted on or after the start date.
data::RecordSet list(data::Db& db, Whose whose, const QString& key, const QDate& start);
// The confinement days counted since the start date.
int countedDays(Whose whose, const QString& key, const QDate& start);
// The start date as the procedures take it.
QString startText(const QDate& start);

// The days a year allows: 90 for a hemodialysis admission, else 45.
int dayLimit(bool hemodialysis);
// Whether the counted days have reached the limit.
bool limitReached(int days, bool hemodialysis);
// The warning shown at the limit, without the date it counts from and the closing ".".
QString limitWarning(Whose whose, bool hemodialysis);

}  // namespace claims::availments
