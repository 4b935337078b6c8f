/*
 * Answers small questions about the people behind a claim, nearly all by one query or stored
 * procedure over the session's connection. A missing row becomes a fixed value, "" or 0 or "0"
 * depending on the function, so callers get no separate sign of failure. The exception is the age
 * text, which touches no table and works purely on the two dates it is given.
 */
#include "data/modTemp_People.h"

#include <QDateTime>
#include <algorithm>

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Session.h"
#include "ui/values/Conversions.h"

namespace modTemp {

using data::connection;
using data::lookup::key;

namespace {
const QString kBlankDateMask = QStringLiteral("  /  /    ");
}

QString GetUserName(const QString& EmployeeCode) {
    const data::RecordSet rs =
        connection().call(QStringLiteral("Davre_GetUserName"), {EmployeeCode});
    if (rs.recordCount() < 1) {
        return QStringLiteral("");
    }
    return data::lookup::requiredText(rs, QStringLiteral("UserName"));
}

QString GetMembershipName(int Code) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT Name AS Membership FROM Davrelon.tbMedType WHERE code = ?"), {Code});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("Membership")) : QStringLiteral("");
}

QString GetBirthDate(const QString& HospNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE HospNum = ?"),
        {key(HospNum)});
    QString result;
    if (rs.recordCount() > 0) {
        // A person without a recorded birth date gives "", as an unknown person does.
        result = data::lookup::monthFirst(rs.toDate(QStringLiteral("BirthDate")));
    }
    return result;
}

// Moves a birth date whose day is not yet reached on to the next month, then counts by year and
// month alone. Born 01/20/2000, as of 03/15/2024: the birth becomes 02/15/2000, months is 289,
// years is 24, and 289 - 288 gives "1M".
QString ComputeAgeText(QString& BirthDate, const QString& AsOfDate) {
    if (BirthDate.isEmpty()) {
        BirthDate = kBlankDateMask;
    }
    // The blank mask is no date, so it is kept away from CDate and today stands in for it; as of
    // today that gives "0M".
    QDate birth = BirthDate == kBlankDateMask ? QDate::currentDate() : ui::CDate(BirthDate).date();
    const QDate ref = ui::CDate(AsOfDate).date();
    if (ref.day() < birth.day()) {
        int month = birth.month() + 1;
        int year = birth.year();
        if (month == 13) {
            month = 1;
            ++year;
        }
        int day = ref.day();
        // The reference day is below a birth day of at most 31, so it is at most 30 and fits any
        // month but February. Without the cut QDate would be invalid and its year and month would
        // read 0.
        if (month == 2) {
            if (year % 4 == 0) {
                day = std::min(day, 29);
            } else {
                day = std::min(day, 28);
            }
        }
        birth = QDate(year, month, day);
    }
    const int months = 12 * (ref.year() - birth.year()) + (ref.month() - birth.month());
    int years = ref.year() - birth.year();
    // The birth month still lies ahead in the reference year, so that year is not complete. From
    // 10/2020 to 03/2021 months is 5 and years drops from 1 to 0, giving "5M".
    if (birth.month() > ref.month()) {
        --years;
    }
    return QString::number(months - 12 * years) + QStringLiteral("M");
}

QString GetPatientAccountNum(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(AccountNum, '') AS AccNum FROM Patient_Data.tbPatient "
                       "WHERE IDNum = ? LIMIT 1"),
        {key(IdNum)});
    // An admission without an account number gives "", which keeps it apart from the "0" of an
    // unknown admission.
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("AccNum")) : QStringLiteral("0");
}

ClaimCodes GetClaimRVSAndIllnessCode(const QString& IdNum) {
    const data::RecordSet rs = connection().open(
        QStringLiteral("SELECT COALESCE(RVS, '') AS RVS, COALESCE(IllnessCode, '') AS IllnessCode "
                       "FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
        {IdNum.trimmed()});
    // Null codes are read as "", so a claim without codes looks the same to the caller as an
    // unknown claim.
    if (rs.recordCount() == 0) {
        return {};
    }
    return {rs.text(QStringLiteral("RVS")), rs.text(QStringLiteral("IllnessCode"))};
}

int GetPatientConfinementDays(const QString& HospNum, const QString& StartDate, bool OWWA) {
    // The flag picks the procedure; both take the same arguments and answer in CountPeriod.
    const data::RecordSet rs =
        connection().call(OWWA ? QStringLiteral("Davrelon..Davre_PatientCountConfinementNoticeOWWA")
                               : QStringLiteral("Davrelon..Davre_PatientCountConfinementNotice"),
                          {HospNum, StartDate});
    return rs.recordCount() > 0 ? data::lookup::requiredInt(rs, QStringLiteral("CountPeriod")) : 0;
}

int GetMemberConfinementDays(const QString& MemberNumber, const QString& StartDate) {
    const data::RecordSet rs = connection().call(
        QStringLiteral("Davrelon..Davre_MemberCountConfinementNotice"), {MemberNumber, StartDate});
    return rs.recordCount() > 0 ? data::lookup::requiredInt(rs, QStringLiteral("CountPeriod")) : 0;
}

}  // namespace modTemp
