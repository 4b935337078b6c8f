/*
 * Works out how many benefit days remain under a yearly limit and fetches the confinements and
 * case rates stored for a patient. The day counts arrive and leave as text and are turned into
 * numbers only for the arithmetic; the queries run on the connection the caller passes.
 */
#include "data/BenefitDays.h"

#include <algorithm>

#include "data/Db.h"
#include "ui/values/Conversions.h"

namespace data::benefits {

int daysLimit(bool hemodialysis) {
    return hemodialysis ? AnnualDialysisDaysLimit : AnnualConfinementDaysLimit;
}

// Never goes below zero: with a limit of 45, "12" consumed leaves "33" and "50" leaves "0".
QString availableDays(int limit, const QString& consumed) {
    return ui::CStr(std::max(0.0, limit - ui::Val(consumed)));
}

QString otherAvailableDays(int limit, const QString& ownConsumed, const QString& otherConsumed) {
    const std::optional<ui::Decimal> own = ui::ReadNumber(ownConsumed);
    const double ownDays = own ? ui::CDbl(ownConsumed) : ui::Val(ownConsumed);
    // Only exceeding the limit blocks the others: at a limit of 45, own days of "46" give "0",
    // while "45" with "10" consumed by the others gives "35".
    if (ownDays > limit) {
        return QStringLiteral("0");
    }
    return availableDays(limit, otherConsumed);
}

RecordSet patientConfinements(Db& db, const QString& hospNum, const QString& idNum, bool isMember,
                              const QString& memberNum) {
    return db.call(
        QStringLiteral("Davrelon..Davre_GetBenefitsListNew"),
        {hospNum, idNum, isMember ? QStringLiteral("True") : QStringLiteral("False"), memberNum});
}

RecordSet otherDependentConfinements(Db& db, const QString& memberNum, const QString& hospNum,
                                     const QString& idNum) {
    return db.call(QStringLiteral("Davrelon..Davre_GetOtherBenefitsList"),
                   {memberNum, hospNum, 0, idNum});
}

std::pair<QString, QString> confinementCaseRates(Db& db, const QString& idNum) {
    // A blank number skips the query and gives the same pair of empty texts as an admission
    // without a row.
    if (idNum.trimmed().isEmpty()) {
        return {};
    }
    const RecordSet rs =
        db.open(QStringLiteral("SELECT FirstICDRVS, SecondICDRVS FROM Davrelon.tbMedPatient "
                               "WHERE IDNum = ?"),
                {idNum});
    if (rs.recordCount() < 1) {
        return {};
    }
    return {rs.at(0, QStringLiteral("FirstICDRVS")).toString(),
            rs.at(0, QStringLiteral("SecondICDRVS")).toString()};
}

}  // namespace data::benefits
