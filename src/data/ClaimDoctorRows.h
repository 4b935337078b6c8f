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

// Removes the doctor row of `docType` of the claim, unless a payment is recorded on it.
void removeClaimDoctorRow(Db& db, const QString& idNum, const QString& docType);

}  // namespace data
