/*
 * Answers questions about the patient's membership, with one or two server reads per answer. Most
 * functions treat a missing row as an ordinary answer: false, "", "0", the code 1 or no value. The
 * consumed-days functions work in two steps, first fetching the Claim Form 1 member number and
 * then passing it to a server function that does the counting. Many of the reads go through the
 * one shared recordset recShared3, so a value needed after the next read has to be taken out of it
 * first.
 */
#include "data/mdlMembers_Membership.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"
#include "data/Shared.h"

namespace mdlMembers {

using data::connection;
using data::lookup::key;
using data::lookup::SharedRecordset;

namespace {

// The consumed-days functions: the function's Consumed, "0" when nothing comes back.
QString consumedDays(const QString& function, const QVariantList& args) {
    // The record set below is a reference obtained through the shared recordset, so it is used up
    // within this function and only text is returned.
    SharedRecordset shared(data::shared().recShared3);
    const data::RecordSet& rs = shared.call(function, args);
    if (rs.recordCount() < 1) {
        return QStringLiteral("0");
    }
    // A row with a null Consumed reads the same as no row, so the caller gets "0" in both cases.
    return rs.isNull(QStringLiteral("Consumed"))
               ? QStringLiteral("0")
               : data::lookup::numberText(rs.value(QStringLiteral("Consumed")));
}

// Consumed days counted from the confinement dates, as member (1) or of the member's other
// dependents (0).
QString consumedDaysByDates(const QString& HospNum, int asMember, const QString& IdNum) {
    // The member number is held in its own QString before consumedDays runs, because both reads
    // use recShared3.
    const QString member = GetForm1MemberNumber(IdNum);
    return consumedDays(QStringLiteral("dbo.fn_GetConsumedDays_ByAdmDateDcrdate"),
                        {HospNum, asMember, member, IdNum});
}

}  // namespace

int GetMemberType(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared3);
    const data::RecordSet& rs =
        shared.call(QStringLiteral("Davrelon..Davre_GetMemberType"), {IdNum});
    if (rs.recordCount() < 1) {
        return 1;
    }
    // A stored 0 and a missing row both become 1, while other codes pass through: 0 gives 1, 3
    // gives 3.
    const int type = data::lookup::requiredInt(rs, QStringLiteral("MemberType"));
    return type == 0 ? 1 : type;
}

bool IsPHICMemberCategory(const QString& IdNum) {
    // The table name depends on the admission number and is joined into the text, since SQL cannot
    // bind a table name; the number itself is bound.
    const QString table = data::lookup::registrationTable(IdNum);
    SharedRecordset shared(data::shared().recShared3);
    // The left join keeps the admission when its category has no match, and COALESCE then makes
    // Member 0, so the answer is false.
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT COALESCE(B.Member, 0) AS Member FROM ") + table +
            QStringLiteral(" A LEFT JOIN Davrelon.tbAdmPHICTable B ON A.DavrelonType = B.PHICCode "
                           "WHERE A.IDNum = ?"),
        {key(IdNum)});
    return rs.recordCount() > 0 && rs.toBool(QStringLiteral("Member"));
}

// The server strips the dashes, so "12-34-5" comes back as "12345". A form with a blank or null
// number gives "" just like a missing form; HasForm1 tells the two apart.
QString GetForm1MemberNumber(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared3);
    const data::RecordSet& rs = shared.open(
        QStringLiteral("SELECT REPLACE(COALESCE(MemberNumber, ''), '-', '') AS MemberNumber "
                       "FROM Davrelon.tbMedForm1 WHERE IDNum = ?"),
        {key(IdNum)});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("MemberNumber")) : QStringLiteral("");
}

// Only the existence of the row counts, so a form entered without a member number still gives
// true.
bool HasForm1(const QString& IdNum) {
    SharedRecordset shared(data::shared().recShared3);
    return shared
               .open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedForm1 WHERE IDNum = ?"),
                     {key(IdNum)})
               .recordCount() > 0;
}

// This admission's own row wins even when its relationship is blank: COALESCE turns null into "",
// the row is found, and the second query is not run. The caller must therefore tell "" (recorded
// but blank) from no value (nothing recorded).
std::optional<QString> LoadRelationship(const QString& IdNum, const QString& HospNum) {
    data::Db& db = connection();
    data::RecordSet rs = db.open(QStringLiteral("SELECT COALESCE(Relationship, '') AS Relationship "
                                                "FROM Davrelon.tbMedRelationship WHERE IDNum = ?"),
                                 {IdNum.trimmed()});
    if (rs.recordCount() < 1) {
        // The relationship recorded with another admission of the same patient, whose member
        // is on file: read from the patient's admissions (by hospital number), not from every
        // member.
        rs =
            db.open(QStringLiteral("SELECT COALESCE(F.Relationship, '') AS Relationship "
                                   "FROM Patient_Data.tbPatient A "
                                   "JOIN Davrelon.tbMedRelationship F ON F.IDNum = A.IDNum "
                                   "JOIN Davrelon.tbMedMember D ON D.Membernumber = F.Membernumber "
                                   "WHERE A.HospNum = ? ORDER BY A.IDNum"),
                    {HospNum.trimmed()});
    }
    // Reached after either query, so this is empty only when both the admission and the patient's
    // other admissions gave nothing.
    if (rs.recordCount() < 1) {
        return std::nullopt;
    }
    return rs.text(QStringLiteral("Relationship"));
}

QString GetConsumedDays(const QString& HospNum, bool IsMember, const QString& IdNum) {
    const QString member = GetForm1MemberNumber(IdNum);
    // This server function takes the member flag as the text "True" or "False", unlike the
    // by-dates function, which takes 1 or 0.
    return consumedDays(
        QStringLiteral("dbo.fn_GetConsumedDays"),
        {HospNum, IsMember ? QStringLiteral("True") : QStringLiteral("False"), member, IdNum});
}

QString GetConsumedDaysByDatesAsMember(const QString& HospNum, const QVariant& Unused,
                                       const QString& IdNum) {
    Q_UNUSED(Unused);
    return consumedDaysByDates(HospNum, 1, IdNum);
}

QString GetConsumedDaysByDatesAsDependent(const QString& HospNum, const QVariant& Unused,
                                          const QString& IdNum) {
    Q_UNUSED(Unused);
    return consumedDaysByDates(HospNum, 0, IdNum);
}

// Either sign is enough, so a visit with a hemodialysis number counts even when its flag is 0 or
// null. Only the out-patient table is read; a number without a row there gives false.
bool IsHemodialysisPatient(const QString& IdNum) {
    return data::lookup::hasRows(
        QStringLiteral("SELECT HemoNum FROM Patient_Data.tbOutPatient WHERE IDNum = ? "
                       "AND (ishemodialysis = 1 OR HemoNum IS NOT NULL)"),
        {key(IdNum)});
}

// The procedure's columns are not looked at: one returned row or more means yes.
bool IsConfinedInOtherHospital(const QString& IdNum) {
    return connection()
               .call(QStringLiteral("Davre_ConfinementinOtherHospital"), {IdNum})
               .recordCount() > 0;
}

}  // namespace mdlMembers
