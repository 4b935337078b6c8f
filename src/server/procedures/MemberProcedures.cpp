#include <algorithm>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// The member of a Claim Form 1: the member and employer rows, the member's confinements in other
// hospitals and the member's earlier claims; the patient's admissions and visits.

namespace {

// A date argument, null when it is not a date.
QVariant memberDateArg(const QVariantList& args, int i) {
    const QDate d = data::args::date(args, i);
    return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

// (member, type, last, first, middle, street, barangay, zip, employer, birth date, employer
// name, employer address, HospNum, sex) -> stores the member (found without dashes; a new one
// under the number as given) with the membership type, names, address, employer, birth date,
// hospital number and sex, and the employer with its name and address when a number is given.
// Values are stored as given: nothing is doubled or escaped.
DAVRELON_PROCEDURE(Davre_SaveMemberInfo) {
    const QString member = data::args::trimmed(args, 0);
    const QString employer = data::args::trimmed(args, 8);
    if (!member.isEmpty()) {
        QVariantList values{
            data::args::text(args, 1),  data::args::text(args, 2),    data::args::text(args, 3),
            data::args::text(args, 4),  data::args::text(args, 5),    data::args::text(args, 6),
            data::args::text(args, 7),  memberDateArg(args, 9),       employer,
            data::args::text(args, 12), data::args::trimmed(args, 13)};
        QVariantList update = values;
        update << server::proc::withoutDashes(member);
        const int n = db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedMember SET MemberType = ?, LastName = ?, "
                           "FirstName = ?, MiddleName = ?, HouseStreet = ?, Barangay = ?, "
                           "ZipCode = ?, BirthDate = ?, EmployerNum = ?, HospNum = ?, Sex = ? "
                           "WHERE REPLACE(MemberNumber, '-', '') = ?"),
            update);
        if (n == 0) {
            QVariantList insert{member};
            insert << values;
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedMember (MemberNumber, "
                                      "MemberType, LastName, FirstName, MiddleName, HouseStreet, "
                                      "Barangay, ZipCode, BirthDate, EmployerNum, HospNum, Sex) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       insert);
        }
    }
    if (!employer.isEmpty()) {
        const QVariantList values{data::args::text(args, 10), data::args::text(args, 11), employer};
        const int n = db.execute(QStringLiteral("UPDATE Davrelon.tbMedEmployer SET EmployerName = "
                                                "?, EmployerAddress = ? WHERE EmployerNum = ?"),
                                 values);
        if (n == 0) {
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedEmployer (EmployerName, "
                                      "EmployerAddress, EmployerNum) VALUES (?, ?, ?)"),
                       values);
        }
    }
    return {};
}

// (member, period, hospital, room and board, drugs, others, OR fee, order, physician, surgeon,
// anesthesiologist) -> stores one confinement of the member in another hospital under (member
// number, order), replacing the row stored under that key (member numbers compared without
// dashes).
DAVRELON_PROCEDURE(sp_PHIC_OtherHospital) {
    const QString member = data::args::trimmed(args, 0);
    const int order = static_cast<int>(data::args::number(args, 7));
    const QVariantList values{
        data::args::trimmed(args, 1), data::args::trimmed(args, 2), data::args::number(args, 3),
        data::args::number(args, 4),  data::args::number(args, 5),  data::args::number(args, 6),
        data::args::number(args, 8),  data::args::number(args, 9),  data::args::number(args, 10)};
    QVariantList update = values;
    update << server::proc::withoutDashes(member) << order;
    const int n = db.execute(
        QStringLiteral("UPDATE Davrelon.tbPHICOtherHospital SET ConfinementPeriod = ?, "
                       "HospitalName = ?, RoomAndBoard = ?, Drugs = ?, Others = ?, ORFee = ?, "
                       "PhysicianFee = ?, SurgeonFee = ?, AnesFee = ? "
                       "WHERE REPLACE(MemberNumber, '-', '') = ? AND OrderNum = ?"),
        update);
    if (n == 0) {
        QVariantList insert = values;
        insert << member << order;
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbPHICOtherHospital (ConfinementPeriod, "
                                  "HospitalName, RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, "
                                  "SurgeonFee, AnesFee, MemberNumber, OrderNum) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   insert);
    }
    return {};
}

// ('member' [, 'startDate']) -> the member's claims (Claim Form 1 member number, dashes
// ignored), latest admission first, with what the insurer paid per category. With one
// argument: "Adm. No.", "Patient Name", "Adm. Date", "Dcr. Date", "Room and Board",
// "Medicine and Drugs", "Others", "OR", "Outside Med". With a start date: the claims admitted
// on or after it, with "Hospital No." after the admission number and "PERIOD" (the days of the
// confinement) after the discharge date.
DAVRELON_PROCEDURE(Davre_GetMemberAccount) {
    const QString key = server::proc::withoutDashes(data::args::trimmed(args, 0));
    const bool withStart = args.size() > 1;
    const QDate start = data::args::date(args, 1);
    QString sql = QStringLiteral(
        "SELECT P.IDNum, P.HospNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, "
        "P.PatientDays, A.MedRoomBoard, A.MedDrug, A.MedOthers, A.MedOR, A.DrugsOutside "
        "FROM Davrelon.tbMedForm1 F JOIN Davrelon.tbMedPatient P ON P.IDNum = F.IDNum "
        "LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
        "LEFT JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum "
        "WHERE REPLACE(F.MemberNumber, '-', '') = ?");
    QVariantList params{key};
    if (withStart && start.isValid()) {
        sql += QStringLiteral(" AND P.AdmDate >= ?");
        params << QDateTime(start, QTime(0, 0));
    }
    sql += QStringLiteral(" ORDER BY P.AdmDate DESC, P.IDNum");
    const data::RecordSet rs = db.open(sql, params);
    QStringList columns{QStringLiteral("Adm. No.")};
    if (withStart) {
        columns << QStringLiteral("Hospital No.");
    }
    columns << QStringLiteral("Patient Name") << QStringLiteral("Adm. Date")
            << QStringLiteral("Dcr. Date");
    if (withStart) {
        columns << QStringLiteral("PERIOD");
    }
    columns << QStringLiteral("Room and Board") << QStringLiteral("Medicine and Drugs")
            << QStringLiteral("Others") << QStringLiteral("OR") << QStringLiteral("Outside Med");
    data::RecordSet result(columns);
    const auto dateText = [](const QVariant& v) {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    };
    const auto amount = [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); };
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList row{rs.at(r, 0).toString()};
        if (withStart) {
            row << rs.at(r, 1).toString();
        }
        row << server::proc::personName(rs.at(r, 2).toString(), rs.at(r, 3).toString(),
                                        rs.at(r, 4).toString())
            << dateText(rs.at(r, 5)) << dateText(rs.at(r, 6));
        if (withStart) {
            row << rs.at(r, 7).toInt();
        }
        for (int c = 8; c <= 12; ++c) {
            row << amount(rs.at(r, c));
        }
        result.addRow(row);
    }
    return result;
}

// ('HospNum', kind) -> "Hospital #", "Admission #", "Admission Date", "Discharge Date", "Age",
// "Address", "Account #": the person's admissions and out-patient visits, latest first. Age is
// the whole years at admission; the address the street and barangay of the registration.
DAVRELON_PROCEDURE(proc_Bar_Search_Patient) {
    const QString hospNum = data::args::trimmed(args, 0);
    const data::RecordSet person =
        db.open(QStringLiteral("SELECT BirthDate, HouseStreet, Barangay FROM Patient_Data.tbMaster "
                               "WHERE HospNum = ?"),
                {hospNum});
    const QDate birth =
        person.recordCount() > 0 ? person.toDate(QStringLiteral("BirthDate")) : QDate();
    QStringList address;
    if (person.recordCount() > 0) {
        for (const char* part : {"HouseStreet", "Barangay"}) {
            const QString text = person.text(QString::fromLatin1(part)).trimmed();
            if (!text.isEmpty()) {
                address << text;
            }
        }
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT IDNum, AdmDate, DcrDate, AccountNum FROM Patient_Data.tbPatient "
                       "WHERE HospNum = ? UNION ALL SELECT IDNum, AdmDate, DcrDate, AccountNum "
                       "FROM Patient_Data.tbOutPatient WHERE HospNum = ? "
                       "ORDER BY 2 DESC, 1"),
        {hospNum, hospNum});
    data::RecordSet result({QStringLiteral("Hospital #"), QStringLiteral("Admission #"),
                            QStringLiteral("Admission Date"), QStringLiteral("Discharge Date"),
                            QStringLiteral("Age"), QStringLiteral("Address"),
                            QStringLiteral("Account #")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QDateTime admitted = rs.at(r, 1).toDateTime();
        const QDateTime discharged = rs.at(r, 2).toDateTime();
        QString age;
        if (birth.isValid() && admitted.isValid()) {
            int years = admitted.date().year() - birth.year();
            if (QDate(admitted.date().year(), birth.month(), 1).addDays(birth.day() - 1) >
                admitted.date()) {
                --years;
            }
            age = QString::number(std::max(years, 0));
        }
        result.addRow(
            {hospNum, rs.at(r, 0).toString(),
             admitted.isValid() ? admitted.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
             discharged.isValid() ? discharged.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
             age, address.join(QStringLiteral(", ")), rs.at(r, 3).toString()});
    }
    return result;
}
