/*
 * Builds the name of the stored procedure for a numbered list, and reads the rows of the work
 * table into plain records. The two functions do not call each other: the caller runs the
 * procedure between them, since the read takes whatever rows the table holds at that moment.
 */
#include "outside/PaymentStatusList.h"

#include "data/Db.h"
#include "data/RecordSet.h"

namespace outside {

QString paymentByPatientProcedure(const QString& list, bool everyType) {
    static const char* const statuses[] = {"UnderPaid", "OverPaid", "FullyPaid"};
    static const char* const accounts[] = {"", "ByIndividual", "ByCompany"};
    bool number = false;
    const int n = list.toInt(&number);
    // Comparing with the number's own text refuses other spellings such as "04" or "+4", besides
    // "0", "10" and words.
    if (!number || n < 1 || n > 9 || list != QString::number(n)) {
        return QString();
    }
    // The remainder picks the status and the quotient the account: "6" gives 5 % 3 = 2 and 5 / 3 =
    // 1, so FullyPaid and ByIndividual.
    return QStringLiteral("DavreRep_GetPayment") + QLatin1String(statuses[(n - 1) % 3]) +
           (everyType ? QStringLiteral("All") : QString()) + QLatin1String(accounts[(n - 1) / 3]);
}

QList<PaymentStatusPatient> paymentStatusPatients(data::Db& db) {
    const data::RecordSet rows = db.open(QStringLiteral(
        "SELECT IDnum, PatientName, HospitalClaim, Payments, Balance, Confinement, MemberNumber "
        "FROM Davrelon.Davre_Underpaid ORDER BY PatientName, IDnum"));
    QList<PaymentStatusPatient> patients;
    patients.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        // The dates are cut from the two ends of this text, ten characters each; a text of ten
        // characters or fewer gives the same value for both.
        const QString confinement = rows.at(r, QStringLiteral("Confinement")).toString();
        patients.append({rows.at(r, QStringLiteral("IDnum")).toString(),
                         rows.at(r, QStringLiteral("PatientName")).toString(),
                         ui::Money::fromVariant(rows.at(r, QStringLiteral("HospitalClaim"))),
                         ui::Money::fromVariant(rows.at(r, QStringLiteral("Payments"))),
                         ui::Money::fromVariant(rows.at(r, QStringLiteral("Balance"))),
                         confinement.left(10).trimmed(), confinement.right(10).trimmed(),
                         rows.at(r, QStringLiteral("MemberNumber")).toString()});
    }
    return patients;
}

}  // namespace outside
