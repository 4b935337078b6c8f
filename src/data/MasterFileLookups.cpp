/*
 * Reads and saves the hospital's settings row, looks up the units of an RVS code and sets a
 * claim's purging mark. A save checks the typed entries first, then compares the row version,
 * calls the stored procedure and stamps the row in one transaction. The version that
 * readHospitalInfo returns is what a later save needs as its opened version.
 */
#include "data/MasterFileLookups.h"

#include "data/Db.h"
#include "data/FieldChecks.h"

namespace data::masterfiles {

QVariant rvsUnits(Db& db, const QString& code) {
    const RecordSet rs = db.open(QStringLiteral("SELECT COALESCE(NewUnit, Unit) AS Units FROM "
                                                "Davrelon.tbMedRVS WHERE Node_Key = ?"),
                                 {code});
    if (rs.recordCount() == 0) {
        return {};
    }
    const QVariant units = rs.at(0, 0);
    // A null result is rebuilt as a null of type Double, which is still a valid QVariant. Callers
    // can so tell unset units (isNull) from an unknown code (not isValid).
    return units.isNull() ? QVariant(QMetaType(QMetaType::Double)) : units;
}

std::optional<HospitalInfo> readHospitalInfo(Db& db) {
    const RecordSet rs = db.open(QStringLiteral(
        "SELECT COALESCE(PCF, 0) AS PCF, COALESCE(AccountNum, '') AS AccountNum, "
        "COALESCE(NewBornPackageID, '') AS PackageID, COALESCE(Administrator, '') AS "
        "Administrator, COALESCE(AdminTitle, '') AS AdminTitle, FormsImplementationDate, "
        "BenefitsImplementationDate, ActivatePhase1, ActivatePhase1_2, "
        "isAllowShowReportDescription, MSSD, COALESCE(RowVersion, 0) AS RowVersion "
        "FROM Davrelon.tbMedHospital LIMIT 1"));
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
    // A row whose version is still null reads as 0 through the COALESCE, so its first save returns
    // 1.
    h.version = rs.value(QStringLiteral("RowVersion")).toLongLong();
    return h;
}

const rowVersions::RowKind& hospitalKind() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays good.
    static const rowVersions::RowKind hospital{
        "Davrelon.tbMedHospital", {}, QStringLiteral("The hospital information")};
    return hospital;
}

AmountRule pcfRule() {
    AmountRule rule;
    // The raw value counts ten-thousandths: 9,999,999.99 x 10,000 = 99,999,999,900.
    rule.largest = ui::Money::fromRaw(99999999900);  // the box's 10 characters: 9999999.99
    return rule;
}

// The checks run in the order below and the first refusal throws, so one call names one field at
// most.
ui::Money checkHospitalInfo(const HospitalEntry& e) {
    checkText(QStringLiteral("The hospital name"), e.name, 100);
    // The address the claim forms print: the box takes 50 typed characters, the column holds
    // longer ones (a street, barangay and city).
    checkText(QStringLiteral("The address"), e.address, 100);
    checkText(QStringLiteral("The accreditation number"), e.accreditation, 20);
    checkCount(QStringLiteral("The number of beds"), e.beds, 99999);
    checkText(QStringLiteral("The category"), e.category, 1);
    const ui::Money pcf = checkAmount(QStringLiteral("The PCF"), e.pcf, pcfRule());
    // This code and the package code are measured without the blanks around them, as
    // saveHospitalInfo stores them trimmed. The other texts are measured and stored as typed.
    checkText(QStringLiteral("The account code"), e.account.trimmed(), 10);
    checkText(QStringLiteral("The newborn package code"), e.package.trimmed(), 10);
    checkText(QStringLiteral("The administrator"), e.administrator, 50);
    checkText(QStringLiteral("The administrator's position"), e.position, 50);
    checkText(QStringLiteral("The medical social service division OIC"), e.mssd, 50);
    for (const auto& [field, date] :
         {std::pair{QStringLiteral("The forms implementation date"), e.formsDate},
          std::pair{QStringLiteral("The benefit package "
                                   "implementation date"),
                    e.benefitsDate}}) {
        // Both dates are required, since an empty QDate is invalid and refused too. The limits are
        // inclusive: 1900-01-01 passes, 1899-12-31 does not.
        if (!date.isValid() || date.year() < 1900 || date.year() > 9999) {
            throw ValueRefused(QStringLiteral("%1 is not a date.").arg(field));
        }
    }
    return pcf;
}

qint64 saveHospitalInfo(Db& db, const HospitalEntry& e, qint64 openedVersion, const QString& user) {
    // Checked before the transaction starts, so a refused entry never reaches the database.
    const ui::Money pcf = checkHospitalInfo(e);
    const rowVersions::OpenedRow opened{{}, openedVersion};
    Transaction tx(db);
    // The version has to be compared before the procedure writes; afterwards the other
    // workstation's values would already be overwritten.
    rowVersions::check(db, hospitalKind(), opened);
    // The arguments go by position, so their order must stay that of the procedure's parameters.
    // Switches are passed as 1 or 0.
    db.call(QStringLiteral("Davre_UpdateHospitalInfo"),
            {e.name, e.address, e.accreditation, e.beds, e.category, pcf.toDouble(),
             e.account.trimmed(), e.package.trimmed(), e.administrator, e.position, e.formsDate,
             e.benefitsDate, e.phase1 ? 1 : 0, e.phase1_2 ? 1 : 0, e.reportDescription ? 1 : 0,
             e.mssd});
    // Stamped in the same transaction as the write, so the settings and their version change
    // together or not at all.
    rowVersions::stamp(db, hospitalKind(), opened, user);
    tx.commit();
    // Worked out, not read back: settings opened at version 4 return 5. This relies on the stamp
    // raising the version by exactly one.
    return openedVersion + 1;
}

// The mark is bound as text, and unmarking replaces UpdateUserID just as marking does. A number
// without a claim row changes nothing, and the caller is not told.
void markForPurging(Db& db, const QString& idNum, bool marked, const QString& employeeCode) {
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET ForPurging = ?, UpdateUserID = ? "
                              "WHERE IDNum = ?"),
               {marked ? QStringLiteral("1") : QStringLiteral("0"), employeeCode, idNum});
}

}  // namespace data::masterfiles
