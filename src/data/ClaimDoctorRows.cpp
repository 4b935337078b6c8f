/*
 * Writes and removes the doctor rows of a claim, and reads a doctor from the doctors' file in the
 * form those rows keep. A row is identified by claim and doctor type. None of these functions
 * opens a transaction, so a caller that needs several of them to succeed together has to open one.
 */
#include "data/ClaimDoctorRows.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"

namespace data {

void saveClaimDoctorRow(Db& db, const QString& idNum, const QString& docType,
                        const ClaimDoctorValues& v) {
    const QVariantList values{v.code,          v.name,      v.servicePerformed,
                              v.datePerformed, v.actualPF,  v.davrelonPF,
                              v.patientPF,     v.tinNumber, v.phicNumber};
    // The same nine values serve both statements. The UPDATE needs the key behind them for its
    // WHERE; the INSERT takes it in front.
    QVariantList update = values;
    update.append({idNum, docType});
    const int n = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedDoctors SET DocCode = ?, DoctorName = ?, "
                       "ServicePerformed = ?, DatePerformed = ?, ActualPF = ?, DavrelonPF = ?, "
                       "PatientPF = ?, TinNumber = ?, PHICNumber = ? "
                       "WHERE IDNum = ? AND DocType = ?"),
        update);
    // No row was updated, so the claim has none of this type yet.
    if (n == 0) {
        QVariantList insert{idNum, docType};
        insert.append(values);
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, "
                                  "DoctorName, ServicePerformed, DatePerformed, ActualPF, "
                                  "DavrelonPF, PatientPF, TinNumber, PHICNumber) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   insert);
    }
}

QString claimDoctorName(const QString& last, const QString& first, const QString& middle) {
    if (last.trimmed().isEmpty() && first.trimmed().isEmpty() && middle.trimmed().isEmpty()) {
        return {};
    }
    QString name = last.trimmed() + QStringLiteral(", ") + first.trimmed() + QLatin1Char(' ') +
                   middle.trimmed();
    // An empty middle name leaves the joining blank behind: "Last" and "First" give "Last, First "
    // before this loop. With only a last name the result is "Last,", as the comma stays.
    while (name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
    }
    return name;
}

DoctorFileEntry doctorFileEntry(Db& db, const QString& code) {
    const QString key = lookup::key(code);  // trailing blanks do not count, leading ones do
    if (key.isEmpty()) {
        return {};
    }
    // RTRIM on the column matches the right-trimmed key, so blanks stored behind the code do not
    // hide the doctor.
    const RecordSet rs = db.open(
        QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName, TIN, "
                       "PhilHealthNum FROM Build_File.tbcoDoctor WHERE RTRIM(DoctorID) = ?"),
        {key});
    if (rs.recordCount() == 0) {
        return {};
    }
    return {
        lookup::key(rs.text(QStringLiteral("DoctorID"))),
        claimDoctorName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
                        rs.text(QStringLiteral("MiddleName"))),
        rs.text(QStringLiteral("TIN")).trimmed(),
        rs.text(QStringLiteral("PhilHealthNum")).trimmed()};
}

// A payment other than 0 or a filled ORNumber is enough to keep the row. The caller is not told
// whether a row was removed.
void removeClaimDoctorRow(Db& db, const QString& idNum, const QString& docType) {
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedDoctors WHERE IDNum = ? AND "
                              "DocType = ? AND COALESCE(Payment, 0) = 0 AND "
                              "COALESCE(ORNumber, '') = ''"),
               {idNum, docType});
}

}  // namespace data
