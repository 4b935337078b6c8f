/*
 * Builds the number that identifies a transmittal to eClaims from a prefix, a date and the
 * transmittal number. eClaimsNumberOf gathers the first two from the database and leaves the
 * joining to eClaimsNumber, so the format is set in one place.
 */
#include "data/eClaimsNumber.h"

#include <QVariant>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace data {

QString eClaimsNumber(const QString& prefix, const QDate& transDate,
                      const QString& transmittalNum) {
    if (!transDate.isValid()) {
        return QStringLiteral("1");
    }
    return prefix + transDate.toString(QStringLiteral("yyMMdd")) + transmittalNum;
}

QString eClaimsPrefix(Db& db) {
    const QString prefix =
        db.scalar(QStringLiteral("SELECT EClaimsPrefix FROM Davrelon.tbMedHospital LIMIT 1"))
            .toString()
            .trimmed();
    return prefix.isEmpty() ? QString::fromLatin1(kDefaultEClaimsPrefix) : prefix;
}

QString eClaimsNumberOf(Db& db, const QString& transmittalNum) {
    // Claims without a date are passed over, so a number held only by undated claims also ends in
    // "1".
    RecordSet claim = db.open(
        QStringLiteral("SELECT TransDate FROM Davrelon.tbMedPatient WHERE TransmittalNum = ? "
                       "AND TransDate IS NOT NULL ORDER BY IDNum LIMIT 1"),
        {transmittalNum});
    if (claim.recordCount() == 0) {
        return QStringLiteral("1");
    }
    claim.moveFirst();
    return eClaimsNumber(eClaimsPrefix(db), claim.toDate(QStringLiteral("TransDate")),
                         transmittalNum);
}

QString eClaimsAmountRefusal(const QString& idNum, const QString& column, const QString& value) {
    // The three texts are filled in by a single arg call, so a stored value that itself contains
    // "%1" is shown unchanged.
    return QStringLiteral(
               "Claim %1: the amount %2 '%3' is not a number; the eClaims file was not "
               "written.")
        .arg(idNum, column, value);
}

}  // namespace data
