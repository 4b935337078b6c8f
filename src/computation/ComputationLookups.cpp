/*
 * Reads saved computations, case-rate packages, billed fees and patient places for the computation
 * windows, mostly with one query a function. Functions that answer an optional use none for a
 * record that is not there, which callers must keep apart from a stored 0 or empty text; NULL
 * columns are mostly given their defaults in the SQL itself. deleteCompensableRows is the one
 * function here that writes, and it does so through the line version helper.
 */
#include "computation/ComputationLookups.h"

#include "computation/LineVersions.h"
#include "computation/OutPatientComputation.h"
#include "data/CaseRatePackages.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "ui/values/Conversions.h"

namespace computation {

std::optional<SavedFlags> savedComputationFlags(data::Db& db, const QString& idNum) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(isPTB, 'Y') AS isPTB, COALESCE(isMaximize, 0) AS "
                               "isMaximize, COALESCE(isCataract, 0) AS isCataract, "
                               "COALESCE(FirstICDRVS, '') AS FirstICDRVS, COALESCE(SecondICDRVS, "
                               "'') AS SecondICDRVS FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                {idNum.trimmed()});
    // None means that no computation is saved; the "Y" default in the query applies only to a
    // saved row whose isPTB is NULL.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return SavedFlags{rs.text(QStringLiteral("isPTB")), rs.toBool(QStringLiteral("isMaximize")),
                      rs.toBool(QStringLiteral("isCataract")),
                      rs.text(QStringLiteral("FirstICDRVS")).trimmed(),
                      rs.text(QStringLiteral("SecondICDRVS")).trimmed()};
}

void deleteCompensableRows(data::Db& db, const QString& idNum, const QString& user) {
    const QString id = idNum.trimmed();
    // The delete is handed over as a callback so that it runs within the version change, recorded
    // as Cleared. It removes the claim's rows whoever made them; `user` only names who moved the
    // version.
    lineVersions::rewrite(
        db, lineVersions::Lines::Compensable, id, user, lineVersions::Change::Cleared, [&] {
            db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = ?"),
                       {id});
        });
}

ui::Money allocatedBeyondRoomAndBoard(data::Db& db, const QString& idNum) {
    // A row with a NULL RevenueID is counted because it is compared as ''; a plain NULL <> 'RA'
    // would not be true and would drop it. The outer COALESCE gives 0 when no row matches.
    return ui::CCur(db.scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM "
                                             "Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND "
                                             "COALESCE(RevenueID, '') <> 'RA'"),
                              {idNum.trimmed()}));
}

std::optional<ui::Money> billedDoctorFee(data::Db& db, const QString& idNum,
                                         const QString& doctor) {
    const QString id = idNum.trimmed();
    // The lines are counted beside the sum because the sum is 0 both when the doctor has no line
    // and when his lines cancel out. Lines of 500 and -500 answer a fee of 0, not none.
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COUNT(*) AS N, COALESCE(SUM(Amount), 0) AS Amount FROM ") +
                    data::lookup::billTable(id) +
                    QStringLiteral(" WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'MD'"),
                {id, doctor.trimmed()});
    if (rs.toInt(QStringLiteral("N")) == 0) {
        return std::nullopt;
    }
    return ui::Money::fromVariant(rs.value(QStringLiteral("Amount")));
}

std::optional<ui::Money> computedCaseRatesFee(data::Db& db, const QString& idNum) {
    // A NULL package number is read as 1, the value treated below as no case rate, and a NULL
    // multiplier as 1.
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(PackageID, 1) AS PackageID, "
                               "COALESCE(PackageIDSecondary, 1) AS PackageIDSecondary, "
                               "COALESCE(FirstMultiplier, 1) AS FirstMultiplier, "
                               "COALESCE(SecondMultiplier, 1) AS SecondMultiplier "
                               "FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                {idNum.trimmed()});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    std::optional<ui::Money> fee;
    // The order matters: the pair at index 1 is looked up as the second case rate, which takes its
    // own share of the package.
    const std::pair<const char*, const char*> caseRates[] = {
        {"PackageID", "FirstMultiplier"}, {"PackageIDSecondary", "SecondMultiplier"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const QString package = rs.text(QString::fromLatin1(caseRates[i].first)).trimmed();
        const int multiplier = rs.toInt(QString::fromLatin1(caseRates[i].second));
        // Package "1" is not looked up at all. A stored multiplier of 0 is taken as 1, so it does
        // not wipe out the fee.
        const std::optional<PackageAmounts> amounts =
            package == QLatin1String("1")
                ? std::nullopt
                : casePackageAmounts(db, package, i == 1, multiplier == 0 ? 1 : multiplier);
        // The sum starts only with the first case rate found, so the answer stays none when
        // neither has amounts. If only the second is found, with a fee of 1200, the answer is
        // 1200.
        if (amounts) {
            fee = fee.value_or(ui::Money()) + ui::Money(amounts->pf);
        }
    }
    return fee;
}

data::RecordSet caseRatePackage(data::Db& db, qint64 packageId) {
    // Only rows with isACR = 1 count as case rates, so another package's number gives an empty
    // record set. IsAllowSlashing is passed on without a default, so callers can meet NULL there.
    return db.open(
        QStringLiteral("SELECT COALESCE(Package, '1') AS Package, COALESCE(PackageID, 1) AS "
                       "PackageID, COALESCE(Amount, 0) AS Amount, COALESCE(PF, 0) AS PF, "
                       "IsAllowSlashing, COALESCE(isZBenefit, 0) AS isZBenefit FROM "
                       "Davrelon.tbMedPackage WHERE PackageID = ? AND isACR = 1"),
        {packageId});
}

data::RecordSet secondCaseRateShares(data::Db& db, qint64 packageId) {
    // The %1 is filled with the SQL fragment for the second case rate's share columns. The "P"
    // given to it must match the alias of tbMedPackage in this query, or the fragment's columns
    // would not resolve.
    return db.open(
        QStringLiteral("SELECT COALESCE(P.Package, '1') AS Package, COALESCE(P.PackageID, 1) AS "
                       "PackageID, %1, P.IsAllowSlashing, COALESCE(P.isZBenefit, 0) AS isZBenefit "
                       "FROM Davrelon.tbMedPackage P WHERE P.PackageID = ? AND P.isACR = 1")
            .arg(data::packages::secondCaseRateSharesSql("P")),
        {packageId});
}

std::optional<double> caseRatePackageFee(data::Db& db, qint64 packageId) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(PF, 0) AS PF FROM Davrelon.tbMedPackage WHERE "
                               "PackageID = ? AND isACR = 1"),
                {packageId});
    // A package whose PF is NULL answers 0; none is kept for a number that is not a case rate.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return rs.toDouble(QStringLiteral("PF"));
}

std::optional<PatientPlace> admittedPatientPlace(data::Db& db, const QString& idNum) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(HospNum, '') AS HospNum, COALESCE(RoomID, '') AS RoomID "
                       "FROM Patient_Data.tbPatient WHERE IDNum = ?"),
        {idNum.trimmed()});
    // An admission on file without a room still answers a place, with the room as empty text.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return PatientPlace{rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("RoomID"))};
}

std::optional<PatientPlace> outPatientPlace(data::Db& db, const QString& idNum) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?"), {idNum});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    // The query reads no room for a visit; the fixed text fills the field so that callers can
    // treat both kinds of patient alike.
    return PatientPlace{rs.text(QStringLiteral("HospNum")), QStringLiteral("OPD")};
}

}  // namespace computation
