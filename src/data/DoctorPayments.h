#pragma once

#include <QDateTime>
#include <QString>

namespace data {
class Db;

// What the doctors' fee payment window reads besides the receipt: the doctor's tax terms, the
// hospital's payment of the claim and the receipt's use on the claim.
namespace doctorpayments {

// The doctor's rate of tax withheld in the doctors' master (0 for a doctor not in it).
double taxWithheldOf(Db& db, const QString& doctorId);
// The doctor's VAT mark in the doctors' master (0 for a doctor not in it).
int vatOf(Db& db, const QString& doctorId);

// The admission's first payment by the insurer to the hospital, tax included (0 when none).
double firstHospitalPaymentOf(Db& db, const QString& admission);

// Does a doctor's fee payment of the admission (in either payments table) carry the receipt.
bool receiptPaysDoctorsOf(Db& db, const QString& admission, const QString& orNumber);

// When the first doctor's fee payment of the admission under the receipt was posted (in
// either payments table); invalid when there is none or it has no posting date.
QDateTime datePostedOf(const QString& admission, const QString& orNumber);

}  // namespace doctorpayments
}  // namespace data
