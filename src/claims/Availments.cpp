/*
 * Reads the earlier confinements of a member or a patient and judges the counted days against the
 * yearly limit. Whose selects between two parallel procedures or functions, and list and
 * countedDays both send the start date through startText, so the rows shown and the days counted
 * begin at the same date.
 */
#include "claims/Availments.h"

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/modTemp_People.h"

namespace claims::availments {

data::RecordSet search(data::Db& db, Whose whose, const QString& text, const QString& option) {
    return db.call(whose == Whose::Member ? QStringLiteral("Davrelon..Davre_SearchMemberAccount")
                                          : QStringLiteral("Davrelon..Davre_SearchPatientAccount"),
                   {text.trimmed(), option});
}

data::RecordSet list(data::Db& db, Whose whose, const QString& key, const QDate& start) {
    return db.call(whose == Whose::Member ? QStringLiteral("Davrelon..Davre_GetMemberAccount")
                                          : QStringLiteral("Davrelon..Davre_GetPatientAccount"),
                   {key, startText(start)});
}

int countedDays(Whose whose, const QString& key, const QDate& start) {
    return whose == Whose::Member
               ? modTemp::GetMemberConfinementDays(key, startText(start))
               : modTemp::GetPatientConfinementDays(key, startText(start), false);
}

// An invalid date gives an empty string.
QString startText(const QDate& start) {
    return start.toString(QStringLiteral("MM/dd/yyyy"));
}

int dayLimit(bool hemodialysis) {
    return hemodialysis ? 90 : 45;
}

// Reaching the limit already counts: 44 days give false and 45 true, while a hemodialysis
// admission turns true at 90.
bool limitReached(int days, bool hemodialysis) {
    return days >= dayLimit(hemodialysis);
}

// For a member without hemodialysis this gives "Warning:Member already consumed the maximum of 45
// days since ", ready for the caller to append the date.
QString limitWarning(Whose whose, bool hemodialysis) {
    return QStringLiteral("Warning:%1 already consumed the maximum of %2 days since ")
        .arg(whose == Whose::Member ? QStringLiteral("Member") : QStringLiteral("Patient"))
        .arg(dayLimit(hemodialysis));
}

}  // namespace claims::availments
