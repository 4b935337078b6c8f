/*
 * Looks up two facts about a chosen admission, its patient's hospital number and its tuberculosis
 * mark, each with one query bound to the admission number. Both return an empty text when no row
 * matches.
 */
#include "data/SelectedAdmission.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"

namespace data::selected {

QString hospitalNumberOf(Db& db, const QString& idNum) {
    const QString number = idNum.trimmed();
    if (number.isEmpty()) {
        return {};
    }
    // Only the success flag of the conversion is used: "1234567" is looked up in tbPatient,
    // "1234567B" in tbOutPatient.
    bool digitsOnly = false;
    number.toLongLong(&digitsOnly);
    const QString sql =
        digitsOnly
            ? QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?")
            : QStringLiteral("SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?");
    const RecordSet rs = db.open(sql, {lookup::key(number)});
    return rs.eof() ? QString() : rs.text(QStringLiteral("HospNum"));
}

QString ptbMarkOf(Db& db, const QString& idNum) {
    const RecordSet rs = db.open(QStringLiteral("SELECT COALESCE(isPTB, 'Y') AS PTB "
                                                "FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                                 {lookup::key(idNum)});
    return rs.eof() ? QString() : rs.text(QStringLiteral("PTB"));
}

}  // namespace data::selected
