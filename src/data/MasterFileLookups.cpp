#include "data/MasterFileLookups.h"

#include "data/Db.h"

namespace data::masterfiles {

QVariant rvsUnits(Db& db, const QString& code) {
    const RecordSet rs = db.open(QStringLiteral("SELECT COALESCE(NewUnit, Unit) AS Units FROM "
                                                "Davrelon.tbMedRVS WHERE Node_Key = ?"),
                                 {code});
    if (rs.recordCount() == 0) {
        return {};
    }
    const QVariant units = rs.at(0, 0);
    return units.isNull() ? QVariant(QMetaType(QMetaType::Double)) : units;
}

std::optional<HospitalInfo> readHospitalInfo(Db& db) {
    const RecordSet rs = db.open(QStringLiteral(
        "SELECT COALESCE(PCF, 0) AS PCF, COALESCE(AccountNum, '') AS AccountNum, "
        "COALESCE(NewBornPackageID, '') AS PackageID, COALESCE(Administrator, '') AS "
        "Administrator, COALESCE(AdminTitle, '') AS AdminTitle, FormsImplementationDate, "
        "BenefitsImplementationDate, ActivatePhase1, ActivatePhase1_2, "
        "isAllowShowReportDescription, MSSD FROM Davrelon.tbMedHospital LIMIT 1"));
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    HospitalInfo h;
    h.pcf = rs.toDouble(QStringLiteral("PCF"));
    h.accountNum = rs.text(QStringLiteral("AccountNum"));
    h.packageId = rs.text(QStringLiteral("PackageID"));
    h.administrator = rs.text(QStringLiteral("Administrator"));
    h.adminTitle = rs.text(QStringLiteral("AdminTitle"));
    h.formsImplementationDate = rs.toDate(QStringLiteral("FormsImplementationDate"));
    h.benefitsImplementationDate = rs.toDate(QStringLiteral("BenefitsImplementationDate"));
    h.activatePhase1 = rs.toBool(QStringLiteral("ActivatePhase1"));
    h.activatePhase1_2 = rs.toBool(QStringLiteral("ActivatePhase1_2"));
    h.showReportDescription = rs.toBool(QStringLiteral("isAllowShowReportDescription"));
    h.mssd = rs.text(QStringLiteral("MSSD"));
    return h;
}

void markForPurging(Db& db, const QString& idNum, bool marked, const QString& employeeCode) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET ForPurging = ?, UpdateUserID = ? "
                              "WHERE IDNum = ?"),
               {marked ? QStringLiteral("1") : QStringLiteral("0"), employeeCode, idNum});
}

}  // namespace data::masterfiles
