// The patient and confinement rows that head the statements of account: the one of the
// summarized statements (sp_adm_loadoutpatient_phic) and the one of the patients ledger
// (Davre_GetPatientInfoForSOA). Every column is text except the guarantee (a number), never
// null; no row when the admission or visit is not registered.
#include <QDateTime>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

namespace {

QString statementDateText(const QDateTime& at) {
    return at.isValid() ? at.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString timeText(const QDateTime& at) {
    return at.isValid() ? at.toString(QStringLiteral("hh:mm AP")) : QString();
}

// Whole years from birth to the day given.
int yearsOld(const QDate& birth, const QDate& on) {
    if (!birth.isValid() || !on.isValid() || on < birth) {
        return 0;
    }
    int years = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day())) {
        --years;
    }
    return years;
}

// The registration row of the admission (in-patient) or visit (any other number), with its
// person, company, attending doctor and the place of the person's zip code.
data::RecordSet registration(data::Db& db, const QString& id) {
    const bool inPatient = server::proc::isInPatient(id);
    return db.open(
        QStringLiteral("SELECT P.AccountNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, ") +
            (inPatient ? QStringLiteral("P.RoomID") : QStringLiteral("'OPD'")) +
            QStringLiteral(
                " AS RoomID, COALESCE(P.RoomRate, 0) AS RoomRate, COALESCE(P.CreditLimit, 0) AS "
                "CreditLimit, P.Company, C.CompanyName, P.Remarks, P.AttendingDr1, M.LastName, "
                "M.FirstName, M.MiddleName, M.BirthDate, M.HouseStreet, M.Barangay, Z.CityName, "
                "Z.Province, D.LastName AS DocLast, D.FirstName AS DocFirst, D.MiddleName AS "
                "DocMiddle FROM ") +
            server::proc::registrationTable(id) +
            QStringLiteral(" P LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                           "LEFT JOIN Patient_Data.tbCompany C ON C.AccountNum = P.AccountNum "
                           "LEFT JOIN Build_File.tbCoZipCode Z ON Z.ZipCode = M.ZipCode "
                           "LEFT JOIN Build_File.tbcoDoctor D ON D.DoctorID = P.AttendingDr1 "
                           "WHERE P.IDNum = ?"),
        {id});
}

// "street, barangay, town, province", the empty parts left out.
QString address(const data::RecordSet& r) {
    QStringList parts;
    for (const char* c : {"HouseStreet", "Barangay", "CityName", "Province"}) {
        const QString p = r.text(QString::fromLatin1(c)).trimmed();
        if (!p.isEmpty()) {
            parts.append(p);
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString company(const data::RecordSet& r) {
    const QString own = r.text(QStringLiteral("Company")).trimmed();
    return own.isEmpty() ? r.text(QStringLiteral("CompanyName")).trimmed() : own;
}

QString doctor(const data::RecordSet& r) {
    const QString name = server::proc::personName(r.text(QStringLiteral("DocLast")),
                                                  r.text(QStringLiteral("DocFirst")),
                                                  r.text(QStringLiteral("DocMiddle")));
    return name.isEmpty() ? QString() : QStringLiteral("DR. ") + name;
}

QString money(const data::RecordSet& r, const char* column) {
    return QString::number(r.toDouble(QString::fromLatin1(column)), 'f', 2);
}

}  // namespace

// ('IdNum') -> the confinement row of the summarized statements: AccountNum, Age, PatientName,
// Address, Company, HospNum, AdmDate, DCRDate, AdmTIME, DcrTIME, Remarks, creditlimit, Room,
// doctorID1, RoomID, RoomRate, Doctor. Dates "MM/dd/yyyy", times "hh:mm AM", the age in whole
// years at admission, the room "OPD" for a visit, the doctor's name "DR. Last, First Middle".
DAVRELON_PROCEDURE(sp_adm_loadoutpatient_phic) {
    const QString id = data::args::text(args, 0).trimmed();
    const data::RecordSet r = registration(db, id);
    if (r.recordCount() == 0) {
        return data::RecordSet();
    }
    const QDateTime adm = r.toDateTime(QStringLiteral("AdmDate"));
    const QDateTime dcr = r.toDateTime(QStringLiteral("DcrDate"));
    const QString room = r.text(QStringLiteral("RoomID")).trimmed();
    return server::proc::oneRow(
        {QStringLiteral("AccountNum"), QStringLiteral("Age"), QStringLiteral("PatientName"),
         QStringLiteral("Address"), QStringLiteral("Company"), QStringLiteral("HospNum"),
         QStringLiteral("AdmDate"), QStringLiteral("DCRDate"), QStringLiteral("AdmTIME"),
         QStringLiteral("DcrTIME"), QStringLiteral("Remarks"), QStringLiteral("creditlimit"),
         QStringLiteral("Room"), QStringLiteral("doctorID1"), QStringLiteral("RoomID"),
         QStringLiteral("RoomRate"), QStringLiteral("Doctor")},
        {r.text(QStringLiteral("AccountNum")).trimmed(),
         QString::number(yearsOld(r.toDate(QStringLiteral("BirthDate")), adm.date())),
         server::proc::personName(r), address(r), company(r),
         r.text(QStringLiteral("HospNum")).trimmed(), statementDateText(adm),
         statementDateText(dcr), timeText(adm), timeText(dcr),
         r.text(QStringLiteral("Remarks")).trimmed(), r.toDouble(QStringLiteral("CreditLimit")),
         room, r.text(QStringLiteral("AttendingDr1")).trimmed(), room, money(r, "RoomRate"),
         doctor(r)});
}

// ('IdNum', untrimmed) -> the ledger row of the patients ledger: AccountNum, HospAdd,
// PatientName, Address, Company, HospNum, AdmDate, DCRDate, Room, RoomRate, AdmTIME, DcrTIME,
// BillingDate, BillingTime, all text. HospAdd is the hospital's address.
DAVRELON_PROCEDURE(Davre_GetPatientInfoForSOA) {
    const QString id = data::args::text(args, 0).trimmed();
    const data::RecordSet r = registration(db, id);
    if (r.recordCount() == 0) {
        return data::RecordSet();
    }
    const data::RecordSet h =
        db.open(QStringLiteral("SELECT Address1 FROM Patient_Data.tbHospitalInfo LIMIT 1"));
    const QDateTime adm = r.toDateTime(QStringLiteral("AdmDate"));
    const QDateTime dcr = r.toDateTime(QStringLiteral("DcrDate"));
    const QDateTime billed = r.toDateTime(QStringLiteral("BillingDate"));
    return server::proc::oneRow(
        {QStringLiteral("AccountNum"), QStringLiteral("HospAdd"), QStringLiteral("PatientName"),
         QStringLiteral("Address"), QStringLiteral("Company"), QStringLiteral("HospNum"),
         QStringLiteral("AdmDate"), QStringLiteral("DCRDate"), QStringLiteral("Room"),
         QStringLiteral("RoomRate"), QStringLiteral("AdmTIME"), QStringLiteral("DcrTIME"),
         QStringLiteral("BillingDate"), QStringLiteral("BillingTime")},
        {r.text(QStringLiteral("AccountNum")).trimmed(),
         h.recordCount() > 0 ? h.text(QStringLiteral("Address1")).trimmed() : QString(),
         server::proc::personName(r), address(r), company(r),
         r.text(QStringLiteral("HospNum")).trimmed(), statementDateText(adm),
         statementDateText(dcr), r.text(QStringLiteral("RoomID")).trimmed(), money(r, "RoomRate"),
         timeText(adm), timeText(dcr), statementDateText(billed), timeText(billed)});
}
