#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

namespace {

const QStringList& formTypes() {
    static const QStringList types{QStringLiteral("CF1"), QStringLiteral("CF2"),
                                   QStringLiteral("CF3"), QStringLiteral("CF4"),
                                   QStringLiteral("CSF")};
    return types;
}

}  // namespace

// ('IdNum') -> the processor record of a claim: for each form CF1, CF2, CF3, CF4, CSF its
// <T>ProcessedBy (employee code), <T>ProcessedName and <T>ProcessedDate ("mm/dd/yyyy", ""
// when none). No row when the claim has no record.
DAVRELON_PROCEDURE(Davre_GetClaimProcessor) {
    QStringList columns;
    for (const QString& t : formTypes()) {
        columns << t + QStringLiteral("ProcessedBy") << t + QStringLiteral("ProcessedName")
                << t + QStringLiteral("ProcessedDate");
    }
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM Davrelon.tbMedClaimProcessor "
                                   "WHERE idnum = ?"),
                {data::args::text(args, 0)});
    data::RecordSet result(columns);
    if (rs.recordCount() > 0) {
        QVariantList row;
        for (const QString& t : formTypes()) {
            row << rs.text(t + QStringLiteral("ProcessedBy"))
                << rs.text(t + QStringLiteral("ProcessedName"));
            const QString date = t + QStringLiteral("ProcessedDate");
            row << (rs.isNull(date)
                        ? QString()
                        : rs.toDateTime(date).date().toString(QStringLiteral("MM/dd/yyyy")));
        }
        result.addRow(row);
    }
    return result;
}

// ('IdNum', 'CF1'|'CF2'|'CF3'|'CF4'|'CSF', 'code', 'name', date, 'changing user', mode) -> records
// who processed one form of a claim and when (mode 1) or clears that form's processor (mode 2);
// the claim's record is made when it has none. The date is a bound date or a text
// "yyyy/mm/dd" or "mm/dd/yyyy". Any other form type is refused.
DAVRELON_PROCEDURE(Davre_UpdateClaimProcessor) {
    const QString id = data::args::text(args, 0);
    const QString type = data::args::trimmed(args, 1).toUpper();
    if (!formTypes().contains(type)) {
        throw std::runtime_error("Davre_UpdateClaimProcessor: unknown form type");
    }
    QDate date = data::args::date(args, 4);
    if (!date.isValid()) {
        date = QDate::fromString(data::args::trimmed(args, 4), QStringLiteral("yyyy/MM/dd"));
    }
    const bool clear = data::args::number(args, 6) == 2;
    if (db.open(QStringLiteral("SELECT idnum FROM Davrelon.tbMedClaimProcessor WHERE idnum = ?"),
                {id})
            .recordCount() == 0) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedClaimProcessor (idnum) VALUES (?)"),
                   {id});
    }
    QString changed;
    if (type != QStringLiteral("CSF")) {
        changed = QStringLiteral(", ") + type + QStringLiteral("ChangedBy = ?");
    }
    QVariantList values{clear ? QVariant() : QVariant(data::args::trimmed(args, 2)),
                        clear ? QVariant() : QVariant(data::args::trimmed(args, 3)),
                        clear || !date.isValid() ? QVariant() : QVariant(date)};
    if (!changed.isEmpty()) {
        values << data::args::text(args, 5);
    }
    values << id;
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedClaimProcessor SET ") + type +
                   QStringLiteral("ProcessedBy = ?, ") + type +
                   QStringLiteral("ProcessedName = ?, ") + type +
                   QStringLiteral("ProcessedDate = ?") + changed +
                   QStringLiteral(" WHERE idnum = ?"),
               values);
    return {};
}

// ('text' as typed) -> the employees whose code, last name or first name begins with the text
// (letter case ignored; "" lists everyone): EmployeeID, EmployeeName ("LAST, FIRST MIDDLE"), by
// name; at most 500 rows.
DAVRELON_PROCEDURE(Davre_LoadEmployee) {
    const QString pattern = data::args::text(args, 0).toUpper() + QStringLiteral("%");
    const data::RecordSet rs = db.open(
        QStringLiteral(
            "SELECT EmployeeID, LastName, FirstName, MiddleName FROM Password.tbPasswordMain "
            "WHERE UPPER(EmployeeID) LIKE ? OR UPPER(LastName) LIKE ? "
            "OR UPPER(FirstName) LIKE ? "
            "ORDER BY LastName, FirstName, EmployeeID LIMIT 500"),
        {pattern, pattern, pattern});
    data::RecordSet result({QStringLiteral("EmployeeID"), QStringLiteral("EmployeeName")});
    for (const QVariantList& r : rs.rows()) {
        result.addRow(
            {r.at(0).toString(),
             server::proc::personName(r.at(1).toString(), r.at(2).toString(), r.at(3).toString())});
    }
    return result;
}
