/*
 * Answers questions about a claim, a case rate or an operating-room rate, with one query or server
 * procedure call behind each answer. When no row comes back, the answer is a default: 24 or 0
 * hours, false, or empty text. Some functions work through the recordsets of data::shared(), which
 * are state common to their users, and others keep a local one. GetORRate and GetNewORRate differ
 * only in the table they hand to orRate.
 */
#include "data/mdlMembers_CaseRate.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"
#include "data/Shared.h"

namespace mdlMembers {

using data::connection;
using data::lookup::key;
using data::lookup::SharedRecordset;

namespace {

// The table name is joined into the statement because a name cannot be bound as a value; it must
// therefore be a fixed name from the code, as both callers pass. The type and the points are
// bound.
QString orRate(const QString& table, const QString& RUV, const QString& RateType) {
    // The RUV is a number; a text that is not one lies in no band.
    bool ok = false;
    // Blanks around the number are dropped and a decimal point is expected: " 45.5 " becomes 45.5,
    // while "", "abc" and "1,200" fail and end in "" without a query.
    const double points = RUV.trimmed().toDouble(&ok);
    if (!ok) {
        return QStringLiteral("");
    }
    // BETWEEN includes both ends, so with a band from 30 to 40 the points 30 and 40 both lie in it
    // and 40.5 does not. Only the first matching row is read.
    const data::RecordSet rs =
        connection().open(QStringLiteral("SELECT RUVRate FROM ") + table +
                              QStringLiteral(" WHERE Type = ? AND ? BETWEEN FromRUV AND ToRUV"),
                          {key(RateType), points});
    return rs.recordCount() > 0 ? data::lookup::numberText(rs.value(QStringLiteral("RUVRate")))
                                : QStringLiteral("");
}

}  // namespace

int GetCaseRateConditionHours(const QString& CaseRateCode, int Age) {
    SharedRecordset shared(data::shared().recShared3);
    const data::RecordSet& rs = shared.call(QStringLiteral("Davrelon..Davre_CaseRateCondition"),
                                            {CaseRateCode, QString::number(Age)});
    return rs.recordCount() > 0 ? data::lookup::requiredInt(rs, QStringLiteral("Chours")) : 24;
}

qint32 GetConfinementHours(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared3);
    const data::RecordSet& rs =
        shared.call(QStringLiteral("Davrelon..Davre_GetConfinementHours"), {IdNum});
    return rs.recordCount() > 0 ? data::lookup::requiredInt(rs, QStringLiteral("hours")) : 0;
}

// The number of rows is the whole answer; no column of the result is looked at.
bool IsHemoChemoCode(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared3);
    return shared.call(QStringLiteral("Davrelon..Davre_CheckIfHemoChemo"), {IdNum}).recordCount() >
           0;
}

bool IsCaseRateWithoutRestriction(const QString& CaseRateCode) {
    return connection()
               .call(QStringLiteral("Davrelon..Davre_GetCaseRateWithoutRestriction"),
                     {CaseRateCode})
               .recordCount() > 0;
}

QString GetPTBAnswer(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared4);
    // COALESCE turns a null answer into '', so a computation that was never answered and one with
    // a blank answer take the same path below.
    const data::RecordSet& rs = shared.open(
        QStringLiteral(
            "SELECT COALESCE(isPTB, '') AS PTB FROM Davrelon.tbMedActual WHERE IDNum = ?"),
        {key(IdNum)});
    if (rs.recordCount() < 1) {
        return QString();
    }
    const QString ptb = rs.text(QStringLiteral("PTB"));
    if (ptb == QLatin1String("N")) {
        return QStringLiteral("N");
    }
    return ptb.trimmed().isEmpty() ? QString() : QStringLiteral("Y");
}

bool IsPTBStatusBlank(const QString& IdNum) {
    // Relies on GetPTBAnswer giving empty text both for a missing computation and for a blank
    // answer; a new return value there changes the result here.
    return GetPTBAnswer(IdNum).isEmpty();
}

bool IsCashMeds(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(isCashMeds, 0) AS isCashMeds FROM Davrelon.tbMedPatient "
                       "WHERE IDNum = ?"),
        {IdNum.trimmed()});
    // A claim that does not exist reads as one whose flag is not set.
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("isCashMeds"));
}

QString GetEncoderUserID(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT UserID FROM Davrelon.tbMedActual WHERE IDNum = ?"), {key(IdNum)});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("UserID")) : QString();
}

QString GetORRate(const QString& RUV, const QString& RateType) {
    return orRate(QStringLiteral("Davrelon.tbMedORRates"), RUV, RateType);
}

QString GetNewORRate(const QString& RUV, const QString& RateType) {
    return orRate(QStringLiteral("Davrelon.tbMedNewORRates"), RUV, RateType);
}

}  // namespace mdlMembers
