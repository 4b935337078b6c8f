#include <QDateTime>
#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

// ('IdNum', 'CO'|'CH'|'CA'|'OPD') -> Amount, ExamName, RefNum, Confinement: what a waiver of
// the claim prints. The official receipts of the admission (their numbers joined ", " in
// RefNum, their total in Amount as "0.00"), the examinations billed to it (their descriptions
// joined ", " in ExamName, in the order billed) and the day the waiver starts: the admission
// day of the claim for a confinement waiver ("CO"), the first billed examination's day for the
// treatments (else the admission day). One row when the admission has a claim or a receipt,
// none otherwise.
DAVRELON_PROCEDURE(DavreRep_Waiver) {
    const QString id = data::args::trimmed(args, 0);
    const QString kind = data::args::trimmed(args, 1).toUpper();
    if (id.isEmpty())
        return {};
    const data::RecordSet claim =
        db.open(QStringLiteral("SELECT AdmDate FROM Davrelon.tbMedPatient WHERE IDNum = ?"), {id});
    const data::RecordSet receipts = db.open(
        QStringLiteral("SELECT RefNum, COALESCE(Amount, 0) AS Amount FROM Billing.tbCashORMaster "
                       "WHERE IDNum = ? ORDER BY RefNum"),
        {id});
    if (claim.recordCount() == 0 && receipts.recordCount() == 0)
        return {};
    QStringList numbers;
    double total = 0;
    for (const QVariantList& row : receipts.rows()) {
        const QString number = row.value(0).toString().trimmed();
        if (!number.isEmpty() && !numbers.contains(number))
            numbers << number;
        total += row.value(1).toDouble();
    }
    // A direct filer's claim has no bill of its own: no examinations are billed to it.
    QStringList exams;
    QDate firstExam;
    if (!id.endsWith(QLatin1Char('D'), Qt::CaseInsensitive)) {
        const data::RecordSet billed =
            db.open(QStringLiteral("SELECT E.Description AS Description, B.TransDate AS TransDate "
                                   "FROM ") +
                        server::proc::billTable(id) +
                        QStringLiteral(" B JOIN Billing.tbBillExamListing E ON E.ItemID = B.ItemID "
                                       "WHERE B.IDNum = ? ORDER BY B.TransDate, E.Description"),
                    {id});
        for (const QVariantList& row : billed.rows()) {
            const QString exam = row.value(0).toString().trimmed();
            if (!exam.isEmpty() && !exams.contains(exam))
                exams << exam;
            const QDate day = row.value(1).toDateTime().date();
            if (day.isValid() && (!firstExam.isValid() || day < firstExam))
                firstExam = day;
        }
    }
    QDate admitted;
    if (claim.recordCount() > 0)
        admitted = claim.toDate(QStringLiteral("AdmDate"));
    const QDate start = kind == QLatin1String("CO") || !firstExam.isValid() ? admitted : firstExam;
    return server::proc::oneRow(
        {QStringLiteral("Amount"), QStringLiteral("ExamName"), QStringLiteral("RefNum"),
         QStringLiteral("Confinement")},
        {QString::number(total, 'f', 2), exams.join(QStringLiteral(", ")),
         numbers.join(QStringLiteral(", ")), start.isValid() ? QVariant(start) : QVariant()});
}
