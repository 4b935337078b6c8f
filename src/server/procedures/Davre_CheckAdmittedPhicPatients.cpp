#include <QDateTime>

#include "data/ClaimNotices.h"
#include "data/Db.h"
#include "data/Procedures.h"

// Admitted insurer members still waiting for the notice to the insurer, for the main window's
// notice. Rows: in-patients not yet discharged whose admitting category is one of the
// insurer's categories (Davrelon.tbAdmPHICTable) and for whom no notice has been printed
// (no Davrelon.tbmed_PBEF row), admitted on or after the hospital's start date of the notice
// (isAllowShowAdmittedPHICPx_ImplementationDate; no date: every admission). Columns:
// admission number, patient name, admission date.
DAVRELON_PROCEDURE(Davre_CheckAdmittedPhicPatients) {
    const data::notices::Filter filter = data::notices::admittedMembersAwaitingNotice(db);
    data::RecordSet admitted = db.open(
        QStringLiteral("SELECT p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.AdmDate ") +
            filter.fromWhere + QStringLiteral(" ORDER BY p.AdmDate, p.IDNum"),
        filter.params);

    data::RecordSet result(
        {QStringLiteral("IDNum"), QStringLiteral("Patient Name"), QStringLiteral("AdmDate")});
    for (admitted.moveFirst(); !admitted.eof(); admitted.moveNext()) {
        const QString name =
            (admitted.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
             admitted.text(QStringLiteral("FirstName")).trimmed() + QLatin1Char(' ') +
             admitted.text(QStringLiteral("MiddleName")).trimmed())
                .trimmed();
        result.addRow({admitted.text(QStringLiteral("IDNum")), name,
                       admitted.toDateTime(QStringLiteral("AdmDate"))});
    }
    return result;
}
