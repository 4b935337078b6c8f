/*
 * Answers single questions about a doctor, an admission or a receipt, each with one SELECT and no
 * writes. The doctor's terms go through masterNumber, which turns a missing row into 0, while the
 * receipt questions look in the payment register and the claim's doctor rows in one statement.
 * datePostedOf takes no Db: it reads through the record set recShared4, which it does not own.
 */
#include "data/DoctorPayments.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"
#include "data/Shared.h"

namespace data::doctorpayments {

using lookup::key;

namespace {

// A number of the doctor's master row, read by the statement given; 0 for a doctor not in it.
double masterNumber(Db& db, const QString& sql, const QString& doctorId) {
    // The statement must have one placeholder, for the doctor, and must name its column Value. A
    // null in the row is made 0 by the statement's COALESCE, a missing row by the count below.
    const RecordSet rs = db.open(sql, {key(doctorId)});
    return rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("Value")) : 0.0;
}

}  // namespace

double taxWithheldOf(Db& db, const QString& doctorId) {
    return masterNumber(db,
                        QStringLiteral("SELECT COALESCE(taxwithheld, 0) AS Value "
                                       "FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
                        doctorId);
}

int vatOf(Db& db, const QString& doctorId) {
    return static_cast<int>(masterNumber(db,
                                         QStringLiteral("SELECT COALESCE(vat, 0) AS Value "
                                                        "FROM Build_File.tbcoDoctor "
                                                        "WHERE DoctorID = ?"),
                                         doctorId));
}

double firstHospitalPaymentOf(Db& db, const QString& admission) {
    // Amount and Tax are made 0 one by one, so a payment of 500 with a null tax gives 500 and not
    // null. The sort makes the one row read that of the lowest PaymentOrder.
    const RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(Amount, 0) + COALESCE(Tax, 0) AS Amount "
                       "FROM Davrelon.tbMedPayment WHERE IDNum = ? ORDER BY PaymentOrder LIMIT 1"),
        {key(admission)});
    return rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("Amount")) : 0.0;
}

bool receiptPaysDoctorsOf(Db& db, const QString& admission, const QString& orNumber) {
    const QVariantList both{key(admission.trimmed()), key(orNumber.trimmed())};
    // The pair is bound twice, once for each half of the union. UNION ALL may give duplicates,
    // which do no harm where just the presence of a row counts.
    return db.open(QStringLiteral("SELECT ORNumber FROM Davrelon.tbMedDoctorPayment "
                                  "WHERE IDNum = ? AND ORNumber = ? UNION ALL "
                                  "SELECT ORNumber FROM Davrelon.tbMedDoctors "
                                  "WHERE IDNum = ? AND ORNumber = ?"),
                   both + both)
               .recordCount() > 0;
}

QDateTime datePostedOf(const QString& admission, const QString& orNumber) {
    const QVariantList both{key(admission.trimmed()), key(orNumber.trimmed())};
    lookup::SharedRecordset shared(data::shared().recShared4);
    // The rows are held by reference, so shared stays a named local until the last read below.
    const RecordSet& rs = shared.open(
        QStringLiteral(
            "SELECT DatePosted FROM Davrelon.tbMedDoctorPayment "
            "WHERE IdNum = ? AND ORNumber = ? UNION ALL "
            "SELECT DatePosted FROM Davrelon.tbMedDoctors WHERE IdNum = ? AND ORNumber = ?"),
        both + both);
    // The count is tested first, so that the column is not asked of an empty set.
    if (rs.recordCount() == 0 || rs.isNull(QStringLiteral("DatePosted"))) {
        return {};
    }
    return rs.toDateTime(QStringLiteral("DatePosted"));
}

}  // namespace data::doctorpayments
