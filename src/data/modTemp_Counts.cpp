/*
 * Reads or formats single figures of one admission, and deletes its statement-of-account lines.
 * Each function runs one statement on the session's connection and turns a result without rows
 * into its own default, which differs between them: an empty text, "0", 0 or an empty variant.
 */
#include "data/modTemp_Counts.h"

#include <QDate>

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"

namespace modTemp {

using data::connection;
using data::lookup::key;

// The birth date is passed on as text just as given, and today's date is put into the same
// month-first form for the server function.
QString GetAgeAtDate(const QString& BirthDate) {
    const data::RecordSet rs =
        connection().call(QStringLiteral("Patient_Data.dbo.Fn_GetAge"),
                          {BirthDate, data::lookup::monthFirst(QDate::currentDate())});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("Age")) : QStringLiteral("");
}

qint16 GetPatientAge(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(Age, 0) AS Age FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
        {key(IdNum)});
    return rs.recordCount() > 0 ? static_cast<qint16>(rs.toInt(QStringLiteral("Age"))) : 0;
}

QString GetActualOutside(const QString& IdNum) {
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT COALESCE(ActualOutside, 0) AS ActualOutside "
                                         "FROM Davrelon.tbMedClaim WHERE IDNum = ?"),
                          {key(IdNum)});
    // A claim without a row reads "0", while a stored null or zero goes through the format below
    // and reads ".00"; code comparing the text must expect both.
    if (rs.recordCount() < 1) {
        return QStringLiteral("0");
    }
    return data::lookup::amountText(rs.value(QStringLiteral("ActualOutside")),
                                    QStringLiteral("#######.00"));
}

// The procedure takes the category before the admission number, and the logged-in user's code
// limits the result to that user's allocation.
QVariant GetAllocatedMedTotal(const QString& IdNum, const QString& Category) {
    const data::RecordSet rs =
        connection().call(QStringLiteral("Davrelon..Davre_GetAllocatedMedAmounts"),
                          {Category, IdNum, data::employeeCode()});
    if (rs.recordCount() < 1) {
        return {};
    }
    return data::lookup::amountText(rs.value(QStringLiteral("Total")),
                                    QStringLiteral("###,##0.00"));
}

QString GetPhysicianCount(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COUNT(DocType) AS Total FROM Davrelon.tbMedDoctors "
                       "WHERE IDNum = ? AND DocType = 'P'"),
        {key(IdNum)});
    // COUNT without grouping gives one row even when nothing matches, so a claim without
    // physicians reads "0". Only the exact type 'P' is counted.
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("Total")) : QStringLiteral("");
}

QString GetDiagnosisCount(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral(
            "SELECT COUNT(DiagID) AS Total FROM Davrelon.tbMedDiagnosis WHERE IDNum = ?"),
        {key(IdNum)});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("Total")) : QStringLiteral("0");
}

// Deletes by admission number alone, whoever made the lines; with no lines it changes nothing.
void DeleteComputationLines(const QString& IdNum) {
    connection().execute(QStringLiteral("DELETE FROM Davrelon.tbMedSOA WHERE IDNum = ?"),
                         {key(IdNum)});
}

}  // namespace modTemp
