// A claim's doctor rows (Davrelon.tbMedDoctors), one per doctor type, as the claim form and the
// doctors' fee entry store them.
#pragma once

#include <QString>
#include <QVariant>

namespace data {

class Db;

// What a claim form says of one doctor; the payment columns are kept apart.
struct ClaimDoctorValues {
    QString code;
    QString name;
    QString servicePerformed;
    QVariant datePerformed;  // null for none
    QVariant actualPF;
    QVariant davrelonPF;
    QVariant patientPF;
    QString tinNumber;
    QString phicNumber;
};

// Writes the doctor row of `docType` of the claim: updated when it is there (its payment
// columns untouched), added otherwise.
void saveClaimDoctorRow(Db& db, const QString& idNum, const QString& docType,
                        const ClaimDoctorValues& v);

// A doctor of the doctors' file (Build_File.tbcoDoctor) as a claim's doctor row keeps him: his
// code as the file holds it (right-trimmed), his name as claim entry writes it ("Last, First
// Middle", claimDoctorName), TIN and insurer's accreditation number (trimmed); all empty for a
// code the file does not hold (trailing blanks of the code do not count, leading ones do). The one
// source of these for every save that writes them on a claim's doctor row (claim entry and the
// direct filer through outside::DoctorStore, the fee saves of the computation, the claim-form slots
// of physicians 3 and 4 and the cardiologists), so that a doctor's name is stored one way whichever
// window placed him.
struct DoctorFileEntry {
    QString code;
    QString name;
    QString tinNumber;
    QString phicNumber;
};
DoctorFileEntry doctorFileEntry(Db& db, const QString& code);

// A doctor's name as a claim's doctor row keeps it, of the file's parts: "Last, First Middle",
// each part trimmed, the whole right-trimmed; "" when every part is empty.
QString claimDoctorName(const QString& last, const QString& first, const QString& middle);

// Removes the doctor row of `docType` of the claim, unless a payment is recorded on it.
void removeClaimDoctorRow(Db& db, const QString& idNum, const QString& docType);

}  // namespace data
