#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"
#include "server/procedures/DoctorNames.h"

// The Claim Form 1 of an admission: its row, the patient as the member, the relationship, and
// the deletion of the entry.

namespace {

// The printed name of an employee code ("" when unknown), as Davre_GetUserName gives it.
QString form1UserName(data::Db& db, const QString& code) {
    const data::RecordSet rs = db.call(QStringLiteral("Davre_GetUserName"), {code});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("UserName")) : QString();
}

}  // namespace

// ('IdNum', 'HospNum') -> MemberNumber, BirthDate, MemberType, DoctorID, DocName, LastName,
// FirstName, MiddleName, Street, Barangay, ZipCode, EmployerNum, "Employer Name",
// "Employer Address", Form1User, MemberSex, Form1date, ExpStartDate, ExpEndDate: the admission's
// Claim Form 1 with its member (matched without dashes) and the member's employer. Form1User is
// the name of the employee who first saved it (null when none was recorded); Form1date the
// received date recorded with the processor of the form, else the date of the first save. No row
// for an admission without a Claim Form 1. The hospital number is not needed to find the row.
DAVRELON_PROCEDURE(Davre_GetForm1) {
    const QString id = data::args::trimmed(args, 0);
    const data::RecordSet rs = db.open(
        QStringLiteral(
            "SELECT F.MemberNumber, M.BirthDate, M.MemberType, F.DoctorID, M.LastName, "
            "M.FirstName, M.MiddleName, M.HouseStreet, M.Barangay, M.ZipCode, M.EmployerNum, "
            "E.EmployerName, E.EmployerAddress, F.Form1User, M.Sex, F.Form1Date, "
            "C.CF1ProcessedDate, F.ExpStartDate, F.ExpEndDate "
            "FROM Davrelon.tbMedForm1 F "
            "LEFT JOIN Davrelon.tbMedMember M "
            "ON REPLACE(M.MemberNumber, '-', '') = REPLACE(TRIM(F.MemberNumber), '-', '') "
            "LEFT JOIN Davrelon.tbMedEmployer E ON E.EmployerNum = M.EmployerNum "
            "LEFT JOIN Davrelon.tbMedClaimProcessor C ON C.idnum = F.IDNum "
            "WHERE F.IDNum = ?"),
        {id});
    data::RecordSet result(
        {QStringLiteral("MemberNumber"), QStringLiteral("BirthDate"), QStringLiteral("MemberType"),
         QStringLiteral("DoctorID"), QStringLiteral("DocName"), QStringLiteral("LastName"),
         QStringLiteral("FirstName"), QStringLiteral("MiddleName"), QStringLiteral("Street"),
         QStringLiteral("Barangay"), QStringLiteral("ZipCode"), QStringLiteral("EmployerNum"),
         QStringLiteral("Employer Name"), QStringLiteral("Employer Address"),
         QStringLiteral("Form1User"), QStringLiteral("MemberSex"), QStringLiteral("Form1date"),
         QStringLiteral("ExpStartDate"), QStringLiteral("ExpEndDate")});
    if (rs.recordCount() == 0) {
        return result;
    }
    const QString doctor = rs.text(QStringLiteral("DoctorID")).trimmed();
    QString doctorName;
    if (!doctor.isEmpty()) {
        const data::RecordSet dr = db.open(
            QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Build_File.tbcoDoctor "
                           "WHERE DoctorID = ?"),
            {doctor});
        doctorName = dr.recordCount() > 0 ? server::proc::doctorName(dr) : QString();
    }
    const QVariant storedUser = rs.value(QStringLiteral("Form1User"));
    const QVariant user = storedUser.isNull() || !storedUser.isValid()
                              ? QVariant()
                              : QVariant(form1UserName(db, storedUser.toString()));
    const QVariant processed = rs.value(QStringLiteral("CF1ProcessedDate"));
    const QVariant received = processed.isNull() || !processed.isValid()
                                  ? rs.value(QStringLiteral("Form1Date"))
                                  : processed;
    result.addRow(
        {rs.value(QStringLiteral("MemberNumber")), rs.value(QStringLiteral("BirthDate")),
         rs.value(QStringLiteral("MemberType")), doctor, doctorName,
         rs.value(QStringLiteral("LastName")), rs.value(QStringLiteral("FirstName")),
         rs.value(QStringLiteral("MiddleName")), rs.value(QStringLiteral("HouseStreet")),
         rs.value(QStringLiteral("Barangay")), rs.value(QStringLiteral("ZipCode")),
         rs.value(QStringLiteral("EmployerNum")), rs.value(QStringLiteral("EmployerName")),
         rs.value(QStringLiteral("EmployerAddress")), user, rs.value(QStringLiteral("Sex")),
         received, rs.value(QStringLiteral("ExpStartDate")),
         rs.value(QStringLiteral("ExpEndDate"))});
    return result;
}

// ('IdNum', 'memberNumber', 'EmployeeCode' [, validFrom, validTo]) -> writes the admission's
// Claim Form 1: a new row gets the member number (as given), the employee as the one who first
// saved it and today's date; an existing row gets only the new member number, keeping who first
// saved it, when, its doctor and its cancellation. The optional OWWA/Indigent validity dates
// are stored on both; left out or empty they stay as they are (null on a new row).
DAVRELON_PROCEDURE(Davre_InsertUpdateForm1) {
    const QString id = data::args::trimmed(args, 0);
    const QString member = data::args::trimmed(args, 1);
    const QDate from = data::args::date(args, 3);
    const QDate to = data::args::date(args, 4);
    const int n = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedForm1 SET MemberNumber = ? WHERE IDNum = ?"),
        {member, id});
    if (n == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedForm1 (IDNum, MemberNumber, "
                                  "Form1User, Form1Date, ExpStartDate, ExpEndDate) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {id, member, data::args::text(args, 2), db.serverNow().date(),
                    from.isValid() ? QVariant(from) : QVariant(),
                    to.isValid() ? QVariant(to) : QVariant()});
        return {};
    }
    if (from.isValid()) {
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedForm1 SET ExpStartDate = ? WHERE IDNum = ?"),
            {from, id});
    }
    if (to.isValid()) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedForm1 SET ExpEndDate = ? WHERE IDNum = ?"),
                   {to, id});
    }
    return {};
}

// ('IdNum') -> deletes the admission's Claim Form 1 entry: its row and its relationship row.
DAVRELON_PROCEDURE(Davre_DeleteForm1Entry) {
    const QString id = data::args::trimmed(args, 0);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedForm1 WHERE IDNum = ?"), {id});
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedRelationship WHERE IDNum = ?"), {id});
    return {};
}

// ('IdNum', 'memberNumber', 'relationship') -> stores the patient's relationship to the member
// for the admission ("" the member, "S", "C", "P"), replacing the one stored.
DAVRELON_PROCEDURE(Davre_SaveMemberRelationship) {
    const QString id = data::args::trimmed(args, 0);
    const QVariantList values{data::args::trimmed(args, 1), data::args::trimmed(args, 2), id};
    const int n = db.execute(QStringLiteral("UPDATE Davrelon.tbMedRelationship SET Membernumber = "
                                            "?, Relationship = ? WHERE IDNum = ?"),
                             values);
    if (n == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedRelationship (Membernumber, "
                                  "Relationship, IDNum) VALUES (?, ?, ?)"),
                   values);
    }
    return {};
}

// ('HospNum', '1') -> "Last Name", "First Name", "Middle Name", HouseStreet, Barangay, ZipCode,
// "Birth Date", Sex: the patient's own registration, to stand as the member. No row for an
// unknown hospital number.
DAVRELON_PROCEDURE(Davre_LoadInfo) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT LastName, FirstName, MiddleName, HouseStreet, Barangay, "
                               "ZipCode, BirthDate, Sex FROM Patient_Data.tbMaster "
                               "WHERE HospNum = ?"),
                {data::args::text(args, 0)});
    data::RecordSet result({QStringLiteral("Last Name"), QStringLiteral("First Name"),
                            QStringLiteral("Middle Name"), QStringLiteral("HouseStreet"),
                            QStringLiteral("Barangay"), QStringLiteral("ZipCode"),
                            QStringLiteral("Birth Date"), QStringLiteral("Sex")});
    if (rs.recordCount() > 0) {
        result.addRow({rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                       rs.text(QStringLiteral("MiddleName")),
                       rs.text(QStringLiteral("HouseStreet")), rs.text(QStringLiteral("Barangay")),
                       rs.text(QStringLiteral("ZipCode")), rs.value(QStringLiteral("BirthDate")),
                       rs.text(QStringLiteral("Sex")).trimmed()});
    }
    return result;
}
