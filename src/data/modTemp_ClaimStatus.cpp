/*
 * Answers questions about one claim or package, each with a single query on the session's
 * connection and nothing kept between calls. Flags are read with null as false, and a missing row
 * also gives false, so those two cases look the same to a caller. Existence questions look only at
 * whether a row comes back, not at its contents.
 */
#include "data/modTemp_ClaimStatus.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/Session.h"

namespace modTemp {

using data::connection;
using data::lookup::key;

bool ReadClaimFiled(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(isFiled, 0) AS isFiled FROM Davrelon.tbMedPatient "
                       "WHERE IDNum = ?"),
        {key(IdNum)});
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("isFiled"));
}

bool IsTaggedRTH(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(isTagRTH, 0) AS isTagRTH FROM Davrelon.tbMedPatient "
                       "WHERE IDNum = ?"),
        {key(IdNum)});
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("istagrth"));
}

QString GetTransmittalDate(const QString& IdNum) {
    const data::RecordSet rs =
        connection().call(QStringLiteral("Davre_PatientTagForTransmittal"), {IdNum});
    if (rs.recordCount() < 1) {
        return QStringLiteral("");
    }
    // The date column is read only once a row is known to exist.
    return data::lookup::monthFirst(rs.toDate(QStringLiteral("TransDate")));
}

QString GetPHICReceivedDate(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT PHICReceived FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
        {key(IdNum)});
    if (rs.recordCount() < 1) {
        return QStringLiteral("");
    }
    // A claim without a received date must be told apart from a missing claim, so null is tested
    // here instead of being coalesced in the SQL.
    if (rs.isNull(QStringLiteral("PHICReceived"))) {
        return QStringLiteral("Not Yet");
    }
    return data::lookup::monthFirst(rs.toDate(QStringLiteral("PHICReceived")));
}

bool HasActualCharges(const QString& IdNum) {
    return data::lookup::hasRows(
        QStringLiteral("SELECT IDNum FROM Davrelon.tbMedActual WHERE IDNum = ?"), {key(IdNum)});
}

bool HasCompensableDump(const QString& IdNum) {
    return data::lookup::hasRows(
        QStringLiteral("SELECT IDNum FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ?"),
        {key(IdNum)});
}

// The procedure answers by returning rows or none; their columns are not read.
bool IsHMOAccount(const QString& IdNum) {
    return connection()
               .call(QStringLiteral("Davrelon..Davre_CheckIfHMOAccount"), {IdNum.trimmed()})
               .recordCount() > 0;
}

// "12" asks for package 12, an empty or blank text asks for package 0, and "12A" gives false
// without a query.
bool GetAllowSecondCaseRate(const QString& PackageID) {
    // The package code is a whole number; a text that is not one names no package.
    bool ok = false;
    const QString code = PackageID.trimmed();
    const int id = code.isEmpty() ? 0 : code.toInt(&ok);
    // An empty text skips toInt and leaves ok false, so emptiness has to be tested again here to
    // let it through to the query.
    if (!code.isEmpty() && !ok) {
        return false;
    }
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT COALESCE(isAllowSecondCR, 0) AS isAllowSecondCR "
                                         "FROM Davrelon.tbMedPackage WHERE PackageID = ?"),
                          {id});
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("isAllowSecondCR"));
}

}  // namespace modTemp
