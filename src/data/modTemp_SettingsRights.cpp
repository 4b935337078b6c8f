/*
 * Answers yes/no questions about modules, rights and claims, and fetches two short texts, each
 * with one query or database function call over the session's connection. Nothing is cached, so
 * every call sees the database as it stands. A missing row reads as no, or as the text's own
 * default.
 */
#include "data/modTemp_SettingsRights.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"

namespace modTemp {

using data::connection;
using data::lookup::key;

bool GetModuleSetting(const QString& ModSetID) {
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT COALESCE(ModSet_Status, 0) AS ModSet_Status "
                                         "FROM Davrelon.tbMed_ModuleSettings WHERE ModSet_ID = ?"),
                          {key(ModSetID)});
    // The row count is tested first, so the field is not read from an empty result.
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("ModSet_Status"));
}

bool HasMenuRight(const QString& MenuID) {
    // The right is looked up for the employee code of the current session; a caller cannot ask
    // about another user.
    return data::lookup::hasRows(
        QStringLiteral("SELECT MenuID FROM Davrelon.tbMedUserSetting "
                       "WHERE EmployeeID = ? AND MenuID = ? AND Status = 1"),
        {data::employeeCode().trimmed(), key(MenuID)});
}

QString GetReportDescription(const QString& ReportID) {
    // The report ID is a whole number; the empty text reads as 0, another text names no report.
    const QString text = ReportID.trimmed();
    // Starts true because empty text skips toInt and leaves it untouched. So "" looks up report 0,
    // "12" looks up report 12, and "12a" returns "0" without a query.
    bool ok = true;
    const int id = text.isEmpty() ? 0 : text.toInt(&ok);
    if (!ok) {
        return QStringLiteral("0");
    }
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(Name, '0') AS Name, COALESCE(Description, '0') AS "
                       "Description FROM Davrelon.tbReportsDescription WHERE ReportID = ?"),
        {id});
    if (rs.recordCount() < 1) {
        return QStringLiteral("0");
    }
    // A null part was already replaced by "0" in the query: the description "Census" with a null
    // name gives "Census-0".
    return rs.text(QStringLiteral("Description")) + QStringLiteral("-") +
           rs.text(QStringLiteral("Name"));
}

bool IsFinalCall(const QString& IdNum) {
    const data::RecordSet rs =
        connection().call(QStringLiteral("Davrelon.dbo.fn_isFinalCall"), {IdNum});
    // A null answer counts as no final call.
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("isFinalCall"));
}

bool IsCF4Verified(const QString& IdNum) {
    const data::RecordSet rs =
        connection().call(QStringLiteral("Davrelon.dbo.fn_isCF4Verified"), {IdNum});
    // Null is ruled out before the number is read, so a claim with no answer counts as not
    // verified.
    if (rs.recordCount() < 1 || rs.isNull(QStringLiteral("CF4Verified"))) {
        return false;
    }
    const int state = rs.toInt(QStringLiteral("CF4Verified"));
    // Two states count as verified; any other number, 0 or 3 for instance, does not.
    return state == 1 || state == 2;
}

bool HasTransmittalDate(const QString& IdNum) {
    // The date test sits in the query, so a claim that exists without a date gives no row and the
    // answer is false.
    return data::lookup::hasRows(QStringLiteral("SELECT TransDate FROM Davrelon.tbMedPatient "
                                                "WHERE IDNum = ? AND TransDate IS NOT NULL"),
                                 {key(IdNum)});
}

QString GetPHICCategory(const QString& IdNum) {
    const data::RecordSet rs =
        connection().call(QStringLiteral("Davrelon.dbo.Davre_GetDavrelonCategory"), {IdNum});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("Category")) : QStringLiteral("");
}

}  // namespace modTemp
