/*
 * Runs the save as one fixed sequence inside a transaction: the values are checked, the version
 * the window opened is compared with the stored one, and only then do the writes follow. The
 * writes share two forms of the member number, the one with its dashes and the one without. The
 * version stamp, the announcement and the commit come last, and the new version goes back to the
 * caller. A key clash on the way reaches the caller as the same exception as a form saved since it
 * was opened.
 */
#include "claims/Form1Save.h"

#include "claims/Form1Rules.h"
#include "data/AuditLog.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RowVersions.h"

namespace claims::form1 {

namespace {

// A registration-change row of the patient's registration.
void writeRegistrationChange(data::Db& db, const Form1Input& in, const QString& remarks) {
    // The values are bound by position, so their order must follow the column list. The time is
    // the database server's and not the workstation's.
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, "
                              "TransDate, UserID, Remarks, Module, Version) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {in.hospNum, in.idNum.trimmed(), db.serverNow(), in.employeeCode, remarks,
                QStringLiteral("PhilHealth"), in.version});
}

// A date that is not valid becomes an empty text, so the procedures get a text in either case.
QString form1DateArg(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

}  // namespace

// Removes dashes only and does not trim; the caller passes the number already trimmed.
QString memberPin(const QString& memberNumber) {
    return QString(memberNumber).remove(QLatin1Char('-'));
}

const data::rowVersions::RowKind& form1Kind() {
    // Built once and kept for the life of the program, so the returned reference stays valid.
    // Reading, checking and stamping all use it and so mean the same row.
    static const data::rowVersions::RowKind kind{
        "Davrelon.tbMedForm1", {"IDNum"}, QStringLiteral("This Claim Form 1")};
    return kind;
}

qint64 openedForm1Version(data::Db& db, const QString& idNum) {
    return data::rowVersions::read(db, form1Kind(), {idNum.trimmed()}).number;
}
namespace {

// The save in its transaction; a row another workstation adds meanwhile fails it with
// data::DuplicateKey.
qint64 writeForm1(data::Db& db, const Form1Input& in) {
    const QString id = in.idNum.trimmed();
    const QString pin = memberPin(in.memberNumber);
    // The check before the writes and the stamp after them both take this value, so both refer to
    // the version the window opened.
    const data::rowVersions::OpenedRow opened{{id}, in.openedVersion};
    data::Transaction tx(db);
    // Today is taken from the server, so a wrong workstation clock cannot shift the limit for the
    // birth date. A refusal leaves by exception before anything is written.
    data::refuseIf(form1Refusal(in, db.serverNow().date()));
    data::rowVersions::check(db, form1Kind(), opened);
    if (in.recordsQualityObjective) {
        db.call(QStringLiteral("sp_Davre_UpdateQualityObjective"),
                {in.idNum, in.userName, QStringLiteral("1"), pin, in.employeeCode});
    }
    db.call(QStringLiteral("Davrelon..Davre_InsertUpdateForm1"),
            {in.idNum, in.memberNumber, in.employeeCode, form1DateArg(in.validFrom),
             form1DateArg(in.validTo)});
    db.call(QStringLiteral("Davrelon..Davre_SaveMemberInfo"),
            {in.memberNumber, in.memberType, in.lastName, in.firstName, in.middleName, in.street,
             in.barangay, in.zipCode, in.employerNumber, in.birthDate, in.employerName,
             in.employerAddress, in.hospNum, in.sex});
    // Only rows with a hospital name are sent. form1Refusal has checked just these, which
    // form1AmountText relies on when it converts their amounts.
    for (const OtherHospitalRow& row : in.otherHospitals) {
        if (row.hospitalName.trimmed().isEmpty()) {
            continue;
        }
        db.call(QStringLiteral("Davrelon..sp_PHIC_OtherHospital"),
                {in.memberNumber, row.period.trimmed(), row.hospitalName.trimmed(),
                 form1AmountText(row.roomAndBoard), form1AmountText(row.drugs),
                 form1AmountText(row.others), form1AmountText(row.orFee), row.orderNumber,
                 form1AmountText(row.physicianFee), form1AmountText(row.surgeonFee),
                 form1AmountText(row.anesFee)});
    }
    db.call(QStringLiteral("Davrelon..Davre_SaveMemberRelationship"),
            {id, in.memberNumber, in.relationship});
    // An UPDATE adds no row, so the form's row has to exist by now; keep this behind the call that
    // inserts or updates the form.
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedForm1 SET DoctorID = ? WHERE IDNum = ?"),
               {in.doctorCode, id});
    db.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = ? "
                              "WHERE HospNum = ?"),
               {in.patientPin, in.hospNum});
    db.execute(QStringLiteral("UPDATE ") + usedPinTable(id) +
                   QStringLiteral(" SET Used_PHICMemberNumber = ? WHERE IDNum = ?"),
               {pin, id});
    // One row for each of the two numbers, written at every save, whether or not the number has
    // changed.
    writeRegistrationChange(db, in,
                            QStringLiteral("Update Own_PHICMemberNumber: ") + in.patientPin);
    writeRegistrationChange(db, in, QStringLiteral("Update Used_PHICMemberNumber: ") + pin);
    const data::RecordSet processor =
        db.call(QStringLiteral("Davrelon..Davre_GetClaimProcessor"), {in.idNum});
    // A processor already on record is kept, so a later save by someone else does not replace the
    // name. A blank name counts as none.
    if (processor.recordCount() == 0 ||
        processor.text(QStringLiteral("CF1ProcessedBy")).trimmed().isEmpty()) {
        db.call(QStringLiteral("Davrelon..Davre_UpdateClaimProcessor"),
                {id, QStringLiteral("CF1"), in.employeeCode, in.userName.trimmed(),
                 form1DateArg(in.receivedDate), in.employeeCode, 1});
    }
    data::writeAuditRow(db, in.employeeCode, QStringLiteral("Save Form 1 Entry ") + id, id);
    data::rowVersions::stamp(db, form1Kind(), opened, in.employeeCode);
    data::Changes::announce(db, data::Change::Member, id);
    tx.commit();
    // The version after this save, 1 for a new form opened as 0. The window needs it as
    // openedVersion for its next save, or that save would be refused as out of date.
    return opened.number + 1;
}

}  // namespace

// The transaction has already been left without its commit when the clash is caught here, so the
// message can say that nothing was saved. Other exceptions pass through unchanged.
qint64 saveForm1(data::Db& db, const Form1Input& in) {
    try {
        return writeForm1(db, in);
    } catch (const data::DuplicateKey&) {
        throw data::RowChanged(
            QStringLiteral("Claim Form 1 of admission %1 was saved by another workstation at the "
                           "same moment; nothing was saved. Close and open it again to see it; "
                           "your entries are kept on screen.")
                .arg(in.idNum.trimmed()));
    }
}

}  // namespace claims::form1
