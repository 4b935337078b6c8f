/*
 * Looks up doctors' accreditation and fee rates, the rate schedule in force, and the package and
 * case rate of a claim. Dates and some numbers are returned as text ready for display, so the
 * formats are part of what callers depend on. The two package-code functions share one rule in
 * packageCode, where 1 stands for no package; IsPackagePatient applies the same limit in a query
 * of its own. Missing rows give "", false, 0, 1 or no value, depending on the function.
 */
#include "data/mdlMembers_Rates.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "ui/values/Conversions.h"

namespace mdlMembers {

using data::connection;
using data::lookup::key;
using data::lookup::SharedRecordset;

namespace {

// The package-code rule: no row, an empty value or 0 give 1; anything else is a 16-bit whole
// number (a value that is not one fails as a conversion).
qint16 packageCode(const QString& column, const QString& IdNum) {
    // The column name goes into the text because SQL cannot bind a column name. Both callers pass
    // a fixed literal, and that must stay so; the claim number is bound.
    SharedRecordset shared(data::shared().recShared3);
    const data::RecordSet& rs =
        shared.open(QStringLiteral("SELECT COALESCE(") + column + QStringLiteral(", 1) AS ") +
                        column + QStringLiteral(" FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                    {key(IdNum)});
    if (rs.recordCount() < 1) {
        return 1;
    }
    // COALESCE has already turned null into 1, so this check is for a column that holds blank
    // text.
    const QString text = rs.text(column).trimmed();
    if (text.isEmpty()) {
        return 1;
    }
    // A stored 0 joins the no-package value here: "5" gives 5, while "0" and "1" both give 1.
    const auto code = static_cast<qint16>(ui::CInt(text));
    return code == 0 ? 1 : code;
}

}  // namespace

// The query itself demands a non-blank PhilHealthNum (a null one fails the comparison too) and a
// filled expiry date, so a returned row always has a date to format.
QString GetDoctorPHICExpiryDate(const QString& DoctorCode) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT PHICExpireDate FROM Build_File.tbcoDoctor WHERE DoctorID = ? "
                       "AND PhilHealthNum <> '' AND PHICExpireDate IS NOT NULL"),
        {key(DoctorCode)});
    return rs.recordCount() > 0
               ? data::lookup::monthFirst(rs.toDate(QStringLiteral("PHICExpireDate")))
               : QStringLiteral("");
}

// The start date is not part of the filter, unlike the expiry date above. An accredited doctor
// without one still gives a row, and "" is left to mean only that no accredited doctor was found.
QString GetDoctorPHICValidFrom(const QString& DoctorCode) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT PHICValidFrom FROM Build_File.tbcoDoctor WHERE DoctorID = ? "
                       "AND PhilHealthNum <> ''"),
        {key(DoctorCode)});
    if (rs.recordCount() < 1) {
        return QStringLiteral("");
    }
    // Not filled reads as the server's no-date value.
    const QDate from = rs.isNull(QStringLiteral("PHICValidFrom"))
                           ? QDate(1900, 1, 1)
                           : rs.toDate(QStringLiteral("PHICValidFrom"));
    // No leading zeros here, while the expiry date has them: the fifth of March begins "3/5/" in
    // this function and "03/05/" in the other.
    return from.toString(QStringLiteral("M/d/yyyy"));
}

// The setting belongs to the hospital record, so there is no key to search by. A null setting
// gives "30", but a missing record gives "".
QString GetDaysToPromptPFExpiry() {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(DaysToPromptPFExpiry, 30) AS DaysToPromptPFExpiry "
                       "FROM Davrelon.tbMedHospital"));
    return rs.recordCount() > 0
               ? data::lookup::numberText(rs.value(QStringLiteral("DaysToPromptPFExpiry")))
               : QStringLiteral("");
}

// A doctor without a group and an unknown doctor both give "".
QString GetDoctorClaimGroup(const QString& DoctorCode) {
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs =
        shared.open(QStringLiteral("SELECT COALESCE(PHICClaimGroup, '') AS PHICClaimGroup "
                                   "FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
                    {DoctorCode.trimmed()});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("PHICClaimGroup")) : QStringLiteral("");
}

// No matching row gives no value instead of a struct of zeros, so the caller can tell missing
// rates from rates that are really 0.
std::optional<DoctorRates> LoadDoctorRates(const QString& GroupCode, const QString& CaseType) {
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs =
        shared.open(QStringLiteral("SELECT * FROM Davrelon.tbMedDoctorRates "
                                   "WHERE GroupCode = ? AND CaseType = ?"),
                    {GroupCode.trimmed(), CaseType.trimmed()});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    using data::lookup::requiredDouble;
    DoctorRates rates;
    // Each rate goes through requiredDouble and is not defaulted with COALESCE in the query, as
    // other lookups here do.
    rates.maxDailyVisit = requiredDouble(rs, QStringLiteral("MaxDailyVisit"));
    rates.dailyVisit = requiredDouble(rs, QStringLiteral("DailyVisit"));
    rates.surgeonBelow500 = requiredDouble(rs, QStringLiteral("SurgeonBelow500"));
    rates.surgeonUp500 = requiredDouble(rs, QStringLiteral("SurgeonUp500"));
    rates.anesBelow500 = requiredDouble(rs, QStringLiteral("AnesBelow500"));
    rates.anesUp500 = requiredDouble(rs, QStringLiteral("AnesUp500"));
    return rates;
}

QString GetRatesAppliedDate(const QString& Date) {
    // An empty argument does not fail; it becomes a date so early that normally no schedule
    // applies. Other text must be convertible to a date, and its time of day is dropped.
    const QString text = Date.trimmed();
    // The server read an empty date as its no-date value, before every schedule.
    const QDate date = text.isEmpty() ? QDate(1900, 1, 1) : ui::CDate(text).date();
    SharedRecordset shared(data::shared().recShared4);
    // Takes the latest schedule that is not after the date. With schedules from 1 January and 1
    // July, 30 June finds January's and 1 July already finds July's, because the comparison
    // includes the day itself.
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT AppliedDate FROM Davrelon.tbMedNewRates WHERE AppliedDate <= ? "
                       "GROUP BY AppliedDate ORDER BY AppliedDate DESC LIMIT 1"),
        {date});
    return rs.recordCount() > 0 ? data::lookup::monthFirst(rs.toDate(QStringLiteral("AppliedDate")))
                                : QStringLiteral("");
}

qint16 GetPackageID(const QString& IdNum) {
    return packageCode(QStringLiteral("PackageID"), IdNum);
}

// Same rule as GetPackageID on the second column, so 1 again means no package.
qint16 GetSecondaryPackageID(const QString& IdNum) {
    return packageCode(QStringLiteral("PackageIDSecondary"), IdNum);
}

// No row, null, 0 and 1 all give false; 2 is the first whole code that counts as a package.
bool IsPackagePatient(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(PackageID, 1) AS PackageID FROM Davrelon.tbMedActual "
                       "WHERE IDNum = ?"),
        {key(IdNum)});
    return rs.recordCount() > 0 && rs.toDouble(QStringLiteral("PackageID")) > 1;
}

// The left join keeps a computed claim whose code matches no package, which then reads "NONE". An
// inner join would lose that row and give "", the answer for a claim without computation.
QString GetPackageName(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(B.Package, 'NONE') AS Package FROM Davrelon.tbMedActual A "
                       "LEFT OUTER JOIN Davrelon.tbMedPackage B ON A.PackageID = B.PackageID "
                       "WHERE A.IDNum = ?"),
        {key(IdNum)});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("Package")) : QStringLiteral("");
}

// A null code and a blank one are both filtered out by the query, so a row means a code is really
// there.
bool HasFirstICDRVS(const QString& IdNum) {
    return data::lookup::hasRows(
        QStringLiteral("SELECT FirstICDRVS FROM Davrelon.tbMedPatient "
                       "WHERE IDNum = ? AND COALESCE(FirstICDRVS, '') <> ''"),
        {key(IdNum)});
}

// The procedure gives its yes or no in the column HospNum, either as the words True and False or
// as a number, so the text is tried in each form. No row means no.
bool IsConfinedWithin90Days(const QString& IdNum) {
    const data::RecordSet rs =
        connection().call(QStringLiteral("Davre_Confinementwithin90Days"), {IdNum});
    if (rs.recordCount() < 1) {
        return false;
    }
    const QString text = rs.text(QStringLiteral("HospNum")).trimmed();
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    // Anything but the two words must be a number, where 0 is no and the rest yes: "0" gives
    // false, "1" and "-1" give true. Blank or other text raises a type mismatch instead of passing
    // for no.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        throw ui::ConversionError(ui::ConversionError::TypeMismatch);
    }
    return value != 0.0;
}

// The kind is handed to the server function as text. An amount of 0 can mean either that nothing
// came back or that the case rate is 0.
double LoadCaseRateAmount(const QString& IdNum, const QVariant& Kind) {
    const data::RecordSet rs = connection().call(
        QStringLiteral("davrelon.dbo.fn_GetCaseRateAmount"), {IdNum, data::variantText(Kind)});
    if (rs.recordCount() < 1) {
        return 0.0;
    }
    return data::lookup::requiredDouble(rs, QStringLiteral("CaseAmount"));
}

}  // namespace mdlMembers
