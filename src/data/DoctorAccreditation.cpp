/*
 * Reads doctors' accreditation through stored procedures and writes it back with a log row. A save
 * passes the entry through the field check first, then does the version check, the update, the
 * stamp and the log insert inside one transaction. The row kind defined here names the table and
 * key column that both version steps work on.
 */
#include "data/DoctorAccreditation.h"

#include "data/Db.h"
#include "data/FieldChecks.h"

namespace data::accreditation {

RecordSet loadDoctors(Db& db, const QString& search, const QString& column) {
    return db.call(QStringLiteral("Davrelon..Davre_LoadDoctors"), {search, column});
}

RecordSet loadDoctorInfo(Db& db, const QString& code) {
    return db.call(QStringLiteral("Davrelon..Davre_LoadDoctorsInfo"), {code});
}

// A valid QDate, so isValid() alone lets it through and check() has to compare with it separately.
QDate noDate() {
    return QDate(1900, 1, 1);
}

Fault check(const QString& number, const QDate& from, const QDate& to) {
    // Dashes count: "12-345678901-2" has 14 characters and passes, as do 12 bare digits.
    const qsizetype length = number.trimmed().size();
    if (length > 14 || length < 12) {
        return Fault::Number;
    }
    // Equal dates pass, giving a validity of one day.
    if (!from.isValid() || !to.isValid() || from == noDate() || to == noDate() || to < from) {
        return Fault::Dates;
    }
    return Fault::None;
}

QString faultMessage(Fault fault) {
    switch (fault) {
        case Fault::Number:
            return QStringLiteral("Invalid PHIC Accreditation Number! Please verify.");
        case Fault::Dates:
            return QStringLiteral("Invalid Philhealth Validation Date! Please verify.");
        case Fault::None:
            break;
    }
    return QString();
}

const rowVersions::RowKind& doctorKind() {
    static const rowVersions::RowKind doctor{
        "Build_File.tbcoDoctor", {"DoctorID"}, QStringLiteral("This doctor's accreditation")};
    return doctor;
}

QString remark(const QString& code, const QDate& from, const QDate& to, const QString& number) {
    const QString mask = QStringLiteral("MM/dd/yyyy");
    return QStringLiteral("Dr. ") + code.trimmed() + QStringLiteral("; Validation Date ") +
           from.toString(mask) + QStringLiteral(" - ") + to.toString(mask) +
           QStringLiteral("; AccrNo. ") + number.trimmed();
}

void save(Db& db, const QString& user, const QString& code, const QString& number,
          const QDate& from, const QDate& to, qint64 opened) {
    const Fault fault = check(number, from, to);
    if (fault != Fault::None) {
        throw ValueRefused(faultMessage(fault));
    }
    // The length was settled by check(); this call looks at the text itself, trimmed as it will be
    // stored.
    checkText(QStringLiteral("The PHIC accreditation number"), number.trimmed(), 14);
    const rowVersions::OpenedRow doctor{{code.trimmed()}, opened};
    Transaction tx(db);
    // Must come before the update, so that a row changed since `opened` is refused before anything
    // is overwritten.
    rowVersions::check(db, doctorKind(), doctor);
    db.execute(QStringLiteral("UPDATE Build_File.tbcoDoctor SET PHICValidFrom = ?, "
                              "PHICExpireDate = ?, PhilHealthNum = ? WHERE DoctorID = ?"),
               {from, to, number.trimmed(), code.trimmed()});
    rowVersions::stamp(db, doctorKind(), doctor, user);
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbmedLogs_BuildfileDoctors (UserID, Remarks, "
                              "TransDate) VALUES (?, ?, ?)"),
               {user, remark(code, from, to, number), db.serverNow()});
    // The update, the stamp and the log row take effect together here; a throw earlier never
    // reaches this line.
    tx.commit();
}

}  // namespace data::accreditation
