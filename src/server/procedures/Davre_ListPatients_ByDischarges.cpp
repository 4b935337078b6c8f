#include <QDateTime>
#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

namespace {

// A name or number as the search compares it: upper case, commas read as blanks, runs of
// blanks made one.
QString comparable(const QString& text) {
    QString t = text.toUpper();
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    return t.simplified();
}

QString fullName(const QString& last, const QString& first, const QString& middle) {
    const QString given = (first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
    return given.isEmpty() ? last.trimmed() : last.trimmed() + QStringLiteral(", ") + given;
}

bool startsWith(const QString& value, const QString& prefix) {
    return !value.isEmpty() && value.startsWith(prefix, Qt::CaseInsensitive);
}

}  // namespace

// ('search', 'MM/dd/yyyy', 'MM/dd/yyyy', payment flag) -> the claims discharged on the days of
// the period (both ends included) whose patient's name or whose admission or member number
// begins with the search text (letter case, commas and dashes of member numbers ignored; an
// empty text lists every claim of the period). Payment flag 0 lists only the claims without
// any payment (no hospital-share and no doctor's-fee payment of either rule), 1 every claim:
// the patient list sends 0 while its "Without Payment" box is checked. Columns: admission
// number, patient name ("LAST, FIRST MIDDLE", the claim's own names, else the person's),
// confinement ("mm/dd/yyyy - mm/dd/yyyy"); by name, then admission number.
DAVRELON_PROCEDURE(Davre_ListPatients_ByDischarges) {
    const QString search = comparable(data::args::text(args, 0));
    const QDate from = data::args::date(args, 1);
    const QDate to = data::args::date(args, 2);
    const bool withoutPaymentOnly = data::args::number(args, 3) == 0;

    data::RecordSet result(
        {QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("Confinement")});
    if (!from.isValid() || !to.isValid() || to < from) {
        return result;
    }
    QString sql = QStringLiteral(
        "SELECT p.IDNum, p.LastName, p.FirstName, p.MiddleName, m.LastName AS PersonLast, "
        "m.FirstName AS PersonFirst, m.MiddleName AS PersonMiddle, p.MemberNumber, "
        "f.MemberNumber AS Form1Member, p.AdmDate, p.DcrDate "
        "FROM Davrelon.tbMedPatient p "
        "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
        "LEFT JOIN Davrelon.tbMedForm1 f ON f.IDNum = p.IDNum "
        "WHERE p.DcrDate >= ? AND p.DcrDate < ?");
    if (withoutPaymentOnly) {
        sql += QStringLiteral(
            " AND NOT EXISTS (SELECT 1 FROM Davrelon.tbMedPayment y WHERE y.IDNum = p.IDNum)"
            " AND NOT EXISTS (SELECT 1 FROM Davrelon.tbMedDoctorPayment d "
            "WHERE d.IDNum = p.IDNum)"
            " AND NOT EXISTS (SELECT 1 FROM Davrelon.tbMedDoctors r "
            "WHERE r.IDNum = p.IDNum AND COALESCE(r.Payment, 0) <> 0)");
    }
    data::RecordSet claims =
        db.open(sql, {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))});

    struct Row {
        QString sortKey;
        QVariantList values;
    };
    QList<Row> rows;
    const QString dateFormat = QStringLiteral("MM/dd/yyyy");
    const QString searchDigits = server::proc::withoutDashes(search);
    for (claims.moveFirst(); !claims.eof(); claims.moveNext()) {
        const QString idNum = claims.text(QStringLiteral("IDNum"));
        QString name = fullName(claims.text(QStringLiteral("LastName")),
                                claims.text(QStringLiteral("FirstName")),
                                claims.text(QStringLiteral("MiddleName")));
        if (name.isEmpty()) {
            name = fullName(claims.text(QStringLiteral("PersonLast")),
                            claims.text(QStringLiteral("PersonFirst")),
                            claims.text(QStringLiteral("PersonMiddle")));
        }
        const bool found =
            search.isEmpty() || startsWith(comparable(name), search) || startsWith(idNum, search) ||
            startsWith(server::proc::withoutDashes(claims.text(QStringLiteral("MemberNumber"))),
                       searchDigits) ||
            startsWith(server::proc::withoutDashes(claims.text(QStringLiteral("Form1Member"))),
                       searchDigits);
        if (!found) {
            continue;
        }
        const QDateTime admitted = claims.toDateTime(QStringLiteral("AdmDate"));
        const QString confinement =
            (admitted.isValid() ? admitted.toString(dateFormat) : QString()) +
            QStringLiteral(" - ") +
            claims.toDateTime(QStringLiteral("DcrDate")).toString(dateFormat);
        rows.append({comparable(name) + QChar(0) + idNum, {idNum, name, confinement}});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.sortKey < b.sortKey; });
    for (const Row& row : rows) {
        result.addRow(row.values);
    }
    return result;
}
