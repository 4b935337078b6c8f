/*
 * Loads one admission or out-patient visit with its patient, company and doctor, and lists
 * admissions for a search. PatientVisit::open does the work of both Open methods: it reads the
 * visit row first, then uses the keys in that row to look up the rest. It returns false for a
 * blank or unknown number, while a missing master or history row only leaves its fields empty.
 * LoadList stands apart and builds one query from the text and the option.
 */
#include "outside/PatientStore.h"

#include "data/Db.h"
#include "data/Session.h"
#include "outside/Companies.h"
#include "outside/DoctorStore.h"
#include "outside/Lookup.h"
#include "outside/ZipCodeRecords.h"
#include "state/Lifetime.h"
#include "ui/values/Formats.h"

namespace outside {

namespace {

// Gives the zero date in place of a null or otherwise invalid one.
QDateTime dateOrZero(const data::RecordSet& rs, const QString& field) {
    const QDateTime value = rs.toDateTime(field);
    return value.isValid() ? value : state::zeroDateTime();
}

}  // namespace

void PatientStore::OpenConnection(const QString& connectionString) {
    active_ = Connect(connectionString);
}

QString PatientStore::AgeText(const QDate& birth, const QDate& at) {
    if (!birth.isValid() || !at.isValid() || birth > at) {
        return QStringLiteral("");
    }
    // A birthday not yet reached takes off one year: for a birth on 20 May 2000, the age on 19 May
    // 2024 is 24 - 1 = 23.
    const bool beforeBirthday =
        at.month() < birth.month() || (at.month() == birth.month() && at.day() < birth.day());
    const int years = at.year() - birth.year() - (beforeBirthday ? 1 : 0);
    if (years >= 1) {
        return QString::number(years);
    }
    // Under one year, full months count: from 20 November 2023 to 10 February 2024 it is 12 + 2 -
    // 11, less 1 because day 10 comes before day 20, so "2 M".
    const int months = (at.year() - birth.year()) * 12 + at.month() - birth.month() -
                       (at.day() < birth.day() ? 1 : 0);
    if (months >= 1) {
        return QStringLiteral("%1 M").arg(months);
    }
    // Under one month, days count: 25 January to 10 February gives "16 D", and the day of birth
    // itself "0 D".
    return QStringLiteral("%1 D").arg(birth.daysTo(at));
}

bool PatientVisit::OpenAdmission(const QString& idNum) {
    return open(idNum, true);
}

bool PatientVisit::OpenOutPatient(const QString& idNum) {
    return open(idNum, false);
}

void PatientVisit::clear() {
    *this = PatientVisit();
}

bool PatientVisit::open(const QString& idNum, bool admission) {
    // Everything from an earlier visit is dropped before the look-up, so an unsuccessful one
    // cannot leave the previous patient's data behind. The zero dates are set here so that they
    // also hold after the early returns.
    clear();
    admissionDate_ = state::zeroDateTime();
    dischargeDate_ = state::zeroDateTime();
    // Admission numbers are stored without trailing blanks; comparing the column itself keeps
    // the look-up on its index.
    const QString key = rtrimmed(idNum);
    if (key.isEmpty()) {
        return false;
    }
    data::Db& db = data::connection();
    // Condition and AttendingDr1 are selected for admissions only, so they may be read only under
    // the admission test further down.
    data::RecordSet visit =
        db.open(admission ? QStringLiteral("SELECT IDNum, HospNum, AdmDate, DcrDate, AccountNum, "
                                           "Condition, AttendingDr1 FROM Patient_Data.tbPatient "
                                           "WHERE IDNum = ?")
                          : QStringLiteral("SELECT IDNum, HospNum, AdmDate, DcrDate, AccountNum "
                                           "FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
                {key});
    if (visit.eof()) {
        return false;
    }
    found_ = true;
    idNumber_ = rtrimmed(visit.text(QStringLiteral("IDNum")));
    hospitalNumber_ = rtrimmed(visit.text(QStringLiteral("HospNum")));
    admissionDate_ = dateOrZero(visit, QStringLiteral("AdmDate"));
    dischargeDate_ = dateOrZero(visit, QStringLiteral("DcrDate"));
    account_ = rtrimmed(visit.text(QStringLiteral("AccountNum")));
    accountCompany_ = findCompany(db, account_).CompanyName();

    data::RecordSet person =
        db.open(QStringLiteral("SELECT LastName, FirstName, MiddleName, Sex, BirthDate, "
                               "HouseStreet, Barangay, ZipCode, SSSGSIS "
                               "FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                {hospitalNumber_});
    if (!person.eof()) {
        patient_.lastName_ = rtrimmed(person.text(QStringLiteral("LastName")));
        patient_.firstName_ = rtrimmed(person.text(QStringLiteral("FirstName")));
        patient_.middleName_ = rtrimmed(person.text(QStringLiteral("MiddleName")));
        patient_.sex_ = blankTrimmed(person.text(QStringLiteral("Sex")));
        patient_.sssGsis_ = rtrimmed(person.text(QStringLiteral("SSSGSIS")));
        // admissionDate_ already holds the zero date when the column is null, so the null is
        // tested on the row itself. The invalid QDate passed in that case makes AgeText return an
        // empty text instead of an age reckoned at the zero date.
        patient_.age_ = PatientStore::AgeText(
            person.toDate(QStringLiteral("BirthDate")),
            visit.isNull(QStringLiteral("AdmDate")) ? QDate() : admissionDate_.date());
        PatientAddress& address = patient_.address_;
        address.houseStreet_ = rtrimmed(person.text(QStringLiteral("HouseStreet")));
        address.barangay_ = rtrimmed(person.text(QStringLiteral("Barangay")));
        address.zipCode_ = rtrimmed(person.text(QStringLiteral("ZipCode")));
        // The province is looked up by the zip code, so zipCode_ must be filled first.
        ZipCodeRecords zip;
        zip.FindZipCode(address.zipCode_);
        address.province_ = zip.Province();
    }

    if (admission) {
        condition_ = blankTrimmed(visit.text(QStringLiteral("Condition")));
        data::RecordSet history =
            db.open(QStringLiteral(
                        "SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                    {key});
        if (!history.eof()) {
            history_.admittingDiagnosis_ = rtrimmed(history.text(QStringLiteral("AdmDiagnosis")));
        }
        attendingDoctor1_.code_ = rtrimmed(visit.text(QStringLiteral("AttendingDr1")));
        // The doctor's name is looked up by the code stored just above.
        DoctorStore doctor;
        doctor.FindDoctor(attendingDoctor1_.code_);
        attendingDoctor1_.completeName_ = doctor.DoctorName();
    }
    return true;
}

// The left join keeps admissions without a master row, but with a search text they are found only
// by their number, since the last name is matched in the master table. The query sets no row
// limit.
data::RecordSet PatientStore::LoadList(const QString& searchText, int option) {
    // Admissions whose patient's last name or whose admission number starts with the text,
    // each found through its index; without a text, every admission.
    QString sql = QStringLiteral(
        "SELECT p.IDNum, m.LastName, m.FirstName, m.MiddleName, "
        "p.HospNum, p.AdmDate FROM Patient_Data.tbPatient p "
        "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum WHERE ");
    QVariantList params;
    if (searchText.isEmpty()) {
        // A condition that is always true lets the option below append its AND in either case.
        sql += QStringLiteral("1 = 1");
    } else {
        const IndexedPrefix name = upperPrefix(QStringLiteral("UPPER(x.LastName)"), searchText);
        const IndexedPrefix number = upperPrefix(QStringLiteral("p.IDNum"), searchText);
        // The outer parentheses keep the discharge filter below from applying to the number
        // condition alone. The values are then appended in the order of %1 and %2, name before
        // number.
        sql += QStringLiteral(
                   "(p.HospNum IN (SELECT x.HospNum FROM Patient_Data.tbMaster x WHERE %1) "
                   "OR %2)")
                   .arg(name.condition, number.condition);
        params.append(name.params);
        params.append(number.params);
    }
    // Option 1 keeps only admissions without a discharge date; other values add no filter.
    if (option == 1) {
        sql += QStringLiteral(" AND p.DcrDate IS NULL");
    }
    sql += QStringLiteral(
        " ORDER BY UPPER(m.LastName), UPPER(m.FirstName), UPPER(m.MiddleName), p.IDNum");
    data::RecordSet found = data::connection().open(sql, params);
    data::RecordSet list({QStringLiteral("Admission No."), QStringLiteral("Patient Name"),
                          QStringLiteral("Hospital No."), QStringLiteral("Admission Date")});
    for (; !found.eof(); found.moveNext()) {
        const QDateTime adm = found.toDateTime(QStringLiteral("AdmDate"));
        list.addRow({rtrimmed(found.text(QStringLiteral("IDNum"))),
                     personName(found.text(QStringLiteral("LastName")),
                                found.text(QStringLiteral("FirstName")),
                                found.text(QStringLiteral("MiddleName"))),
                     rtrimmed(found.text(QStringLiteral("HospNum"))),
                     ui::Format(adm.date(), ui::ClaimDateFormat)});
    }
    return list;
}

}  // namespace outside
