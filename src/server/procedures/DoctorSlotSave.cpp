#include "data/Db.h"
#include "data/Procedures.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

namespace {

// Stores one doctor slot of a claim form: ('IdNum', 'code', 'services', 'mm/dd/yyyy', actual,
// insurer, patient, grid row) into the claim's doctor row of `docType`, with the doctor's name,
// TIN and accreditation number from the doctor master. The payment columns are left alone; an
// empty code removes the row unless it carries a payment.
void saveDoctorSlot(data::Db& db, const QVariantList& args, const QString& docType) {
    const QString id = data::args::trimmed(args, 0);
    const QString code = data::args::trimmed(args, 1);
    if (code.isEmpty()) {
        db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedDoctors WHERE IDNum = ? AND "
                                  "DocType = ? AND COALESCE(Payment, 0) = 0 AND "
                                  "COALESCE(ORNumber, '') = ''"),
                   {id, docType});
        return;
    }
    const data::RecordSet doctor = db.open(
        QStringLiteral("SELECT TRIM(COALESCE(FirstName, '')) AS FirstName, "
                       "TRIM(COALESCE(MiddleName, '')) AS MiddleName, "
                       "TRIM(COALESCE(LastName, '')) AS LastName, COALESCE(TIN, '') AS TIN, "
                       "COALESCE(PhilHealthNum, '') AS PhilHealthNum "
                       "FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
        {code});
    QString name;
    if (doctor.recordCount() > 0) {
        QStringList parts{doctor.text(QStringLiteral("FirstName"))};
        const QString middle = doctor.text(QStringLiteral("MiddleName"));
        if (!middle.isEmpty())
            parts << middle.left(1) + QLatin1Char('.');
        parts << doctor.text(QStringLiteral("LastName"));
        parts.removeAll(QString());
        name = parts.join(QLatin1Char(' '));
    }
    const QDate performed = data::args::date(args, 3);
    const QVariant date =
        performed.isValid() && performed != ui::NullDate ? QVariant(performed) : QVariant();
    const auto amount = [&](int i) { return ui::Money(data::args::number(args, i)).toVariant(); };
    const QVariantList values{code,
                              name,
                              data::args::value(args, 2).toString(),
                              date,
                              amount(4),
                              amount(5),
                              amount(6),
                              doctor.text(QStringLiteral("TIN")),
                              doctor.text(QStringLiteral("PhilHealthNum"))};
    QVariantList update = values;
    update.append({id, docType});
    const int n = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedDoctors SET DocCode = ?, DoctorName = ?, "
                       "ServicePerformed = ?, DatePerformed = ?, ActualPF = ?, DavrelonPF = ?, "
                       "PatientPF = ?, TinNumber = ?, PHICNumber = ? "
                       "WHERE IDNum = ? AND DocType = ?"),
        update);
    if (n == 0) {
        QVariantList insert{id, docType};
        insert.append(values);
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, "
                                  "DoctorName, ServicePerformed, DatePerformed, ActualPF, "
                                  "DavrelonPF, PatientPF, TinNumber, PHICNumber) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   insert);
    }
}

int gridRow(const QVariantList& args) {
    return static_cast<int>(data::args::number(args, 7));
}

}  // namespace

// Physicians 3 and 4 of a claim form: grid row 9 (7 in the oldest format) is "P3", row 13 (10)
// "P4"; another row stores nothing.
DAVRELON_PROCEDURE(Davre_SavePhysicianInfo) {
    const int row = gridRow(args);
    if (row == 9 || row == 7)
        saveDoctorSlot(db, args, QStringLiteral("P3"));
    else if (row == 13 || row == 10)
        saveDoctorSlot(db, args, QStringLiteral("P4"));
    return {};
}

// Cardiologists 1 to 4 of a claim form: grid rows 3, 7, 11, 15 are "C", "C2", "C3", "C4";
// another row stores nothing.
DAVRELON_PROCEDURE(Davre_SaveCardiologistInfo) {
    const int row = gridRow(args);
    if (row < 3 || row > 15 || (row - 3) % 4 != 0)
        return {};
    const int number = (row - 3) / 4 + 1;
    saveDoctorSlot(db, args, number == 1 ? QStringLiteral("C") : QStringLiteral("C%1").arg(number));
    return {};
}
