#include "data/mdlMembers_People.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "state/Lifetime.h"
#include "ui/values/Conversions.h"

namespace mdlMembers {

using data::connection;
using data::lookup::key;
using data::lookup::SharedRecordset;

// The server reduces the date to '1' or '0', so only its presence matters here. A claim without a
// row reads as not transmitted.
bool IsTransmitted(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT CASE WHEN TransDate IS NULL THEN '0' ELSE '1' END AS TransDate "
                       "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
        {IdNum.trimmed()});
    return rs.recordCount() > 0 && rs.text(QStringLiteral("TransDate")) == QLatin1String("1");
}

// A null flag counts as 0, so a claim never marked and a claim without a row both give false.
bool IsForm2Printed(const QString& IdNum) {
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT COALESCE(isForm2Printed, 0) AS isForm2Printed "
                                         "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                          {key(IdNum)});
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("isForm2Printed"));
}

QString GetTrackingNumber(const QString& IdNum) {
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT COALESCE(TrackingNumber, '') AS TrackingNumber "
                                         "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
                          {key(IdNum)});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("TrackingNumber")) : QStringLiteral("");
}

// The time of day is dropped: an admission at 14:30 comes back as 00:00 of the same day. That lets
// it be compared by whole days with the date from LoadCF4RequireStartDate.
QDateTime LoadAdmDate(const QString& IdNum) {
    const QString table = data::lookup::registrationTable(IdNum);
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT AdmDate FROM ") + table + QStringLiteral(" WHERE IDNum = ?"),
        {key(IdNum)});
    // A missing admission and a null date fall through to the same zero date, so callers must test
    // for that value before using the result as a real date.
    if (rs.recordCount() > 0 && !rs.isNull(QStringLiteral("AdmDate"))) {
        return QDateTime(rs.toDate(QStringLiteral("AdmDate")), QTime(0, 0));
    }
    return state::zeroDateTime();
}

// The setting counts only while its Status is 1; a row with another status is treated as if there
// were none.
QDateTime LoadCF4RequireStartDate() {
    const data::RecordSet rs = connection().open(QStringLiteral(
        "SELECT COALESCE(Value, '') AS CF4RequireStartDate FROM Station.tbNurseSetup "
        "WHERE Field = 'CF4RequireStart' AND Status = 1"));
    if (rs.recordCount() < 1) {
        return state::zeroDateTime();  // no active setting: no requirement
    }
    // The setting is stored as text, so it is converted first, and any time in it is then cut off
    // to leave midnight.
    const QDateTime start = ui::CDate(rs.text(QStringLiteral("CF4RequireStartDate")));
    return QDateTime(start.date(), QTime(0, 0));
}

QString GetAdmissionTime(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared4);
    // Both admission tables are searched in one statement, so the kind of the number need not be
    // known. The number is bound twice, once for each mark.
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ? UNION ALL "
                       "SELECT AdmDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
        {key(IdNum), key(IdNum)});
    if (rs.recordCount() < 1) {
        return QStringLiteral("");
    }
    // Unlike LoadAdmDate, a null date is not folded into the not-found result: "" is kept for a
    // number that is in neither table.
    if (rs.isNull(QStringLiteral("AdmDate"))) {
        data::lookup::invalidUseOfNull();
    }
    // The hour is on the 24-hour clock with leading zeros, so five past two in the afternoon gives
    // "14:05:00".
    return rs.toDateTime(QStringLiteral("AdmDate")).time().toString(QStringLiteral("HH:mm:ss"));
}

// A history row with a null diagnosis and no history row both give "".
QString GetAdmittingDiagnosis(const QString& IdNum) {
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT COALESCE(AdmDiagnosis, '') AS Diagnosis "
                                         "FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                          {IdNum.trimmed()});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("Diagnosis")) : QStringLiteral("");
}

// The name is put together by the server function; here only the missing row is turned into "".
QString GetFullName(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared4);
    const data::RecordSet& rs =
        shared.call(QStringLiteral("Davrelon.dbo.funcGetFullName"), {IdNum});
    return rs.recordCount() > 0 ? data::lookup::requiredText(rs, QStringLiteral("PatientName"))
                                : QStringLiteral("");
}

// The employee is taken from the session, not from an argument, so the answer follows whoever is
// logged in.
QString GetUserInitial() {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(Initial, '') AS Initial FROM Password.tbPasswordMaster "
                       "WHERE EmployeeID = ?"),
        {data::employeeCode().trimmed()});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("Initial")) : QStringLiteral("");
}

// Only employees listed under one of the four departments are found; a code that exists solely in
// another department gives no value. DISTINCT folds the repeated rows of someone listed in several
// of them under the same name.
std::optional<QString> LoadEmployeeName(const QString& EmployeeID) {
    const data::RecordSet rs = connection().open(
        QStringLiteral(
            "SELECT DISTINCT FirstName, MiddleName, LastName FROM Password.tbPasswordMain "
            "WHERE EmployeeID = ? AND DepartmentID IN ('00', '8', '46', '88')"),
        {key(EmployeeID)});
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    // The server joins the parts; any missing part makes the whole name null.
    const QString first = data::lookup::requiredText(rs, QStringLiteral("FirstName"));
    // Read in full although only its first letter is printed: "FIRST", "MIDDLE" and "LAST" give
    // "FIRST M. LAST".
    const QString middle = data::lookup::requiredText(rs, QStringLiteral("MiddleName"));
    const QString last = data::lookup::requiredText(rs, QStringLiteral("LastName"));
    return key(first) + QStringLiteral(" ") + middle.left(1) + QStringLiteral(". ") + key(last);
}

// Callers must compare with the text "no rec" to detect a missing record, since testing for an
// empty string would not catch it.
QString GetPreviousPHICRelationship(const QString& HospNum, const QString& MemberPin) {
    const data::RecordSet rs =
        connection().call(QStringLiteral("Davre_CheckPrevPHIC_Relationship"), {HospNum, MemberPin});
    return rs.recordCount() > 0 ? data::lookup::requiredText(rs, QStringLiteral("Relationship"))
                                : QStringLiteral("no rec");
}

}  // namespace mdlMembers
