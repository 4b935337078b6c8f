/*
 * Reads and replaces the maternity care record of one admission, with a single ordered column
 * table driving both directions. That table supplies the SQL column names, the order of the values
 * and the conversion each value needs, so the read and the save stay in step with each other.
 * Reading turns stored values into display text and numbers, while saving turns positional
 * arguments back into values bound to the statement. The save deletes the old row before it
 * inserts the new one.
 */
#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"
#include "server/ProcedureSupport.h"

namespace {

// Selects the conversion in both procedures; a new kind needs a case in each switch, or its column
// adds no value and the later ones shift.
enum class Kind { Date, Flag, Text, List, Stamp };

struct Column {
    // Goes into the SQL text unchanged and is also the result's column name, so it must match the
    // table's spelling exactly.
    const char* name;
    Kind kind;
};

// The record's values in the order the save takes them (after the admission number).
const QList<Column>& maternityColumns() {
    // Position is part of the calling contract: PrenatalDate is argument 1 and PospartumRemarks
    // argument 31. Inserting or moving an entry shifts every later argument.
    static const QList<Column> all{
        {"PrenatalDate", Kind::Date},
        {"PrenatalVitalSigns", Kind::Flag},
        {"PrenatalAscertain", Kind::Flag},
        {"MenstrualHistLMP", Kind::Date},
        {"MenarcheAge", Kind::Text},
        {"ObstetricHist", Kind::List},
        {"ObstetricRisk", Kind::Text},
        {"MedSurgRisk", Kind::Text},
        {"AdmDiagnosis", Kind::Text},
        {"BenefitsAvailment", Kind::Text},
        {"ExpectedDeliveryDate", Kind::Date},
        {"VisitDate", Kind::List},
        {"AOG", Kind::List},
        {"Weight", Kind::List},
        {"CR", Kind::List},
        {"RR", Kind::List},
        {"BP", Kind::List},
        {"Temperature", Kind::List},
        {"DeliveryDate", Kind::Stamp},
        {"ObstetricIndex", Kind::Text},
        {"AOGbyLMP", Kind::Text},
        {"DeliveryManner", Kind::Text},
        {"Presentation", Kind::Text},
        {"FetalOutcome", Kind::Text},
        {"Sex", Kind::Text},
        {"BirthWeight", Kind::Text},
        {"APGARScore", Kind::Text},
        {"PostpartumDate", Kind::Date},
        {"DCRDate", Kind::Stamp},
        {"PostpartumCare", Kind::Text},
        {"PospartumRemarks", Kind::List},
    };
    return all;
}

// Lists travel with ";" between their values and are stored with a line feed between them.
const QChar kSent = QLatin1Char(';');
const QChar kStored = QLatin1Char('\n');

}  // namespace

// ('IdNum') -> the maternity care record of the admission (at most one row): the 31 values
// under their column names; dates "MM/dd/yyyy", date-and-times "MM/dd/yyyy HH:mm:ss", flags 1
// or 0, lists with ";" between their values.
DAVRELON_PROCEDURE(Davre_GetMaternityInfo) {
    QStringList names;
    for (const Column& c : maternityColumns()) {
        names << QString::fromLatin1(c.name);
    }
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM Davrelon.tbMedMaternity WHERE IDNum = ?"),
                {data::args::trimmed(args, 0)});
    // Created before the row check, so an admission without a record still gets the column names,
    // with no rows.
    data::RecordSet result(names);
    if (rs.recordCount() == 0) {
        return result;
    }
    QVariantList row;
    for (const Column& c : maternityColumns()) {
        const QString name = QString::fromLatin1(c.name);
        switch (c.kind) {
            case Kind::Date:
                // A null date becomes empty text, which keeps its place in the row.
                row << (rs.isNull(name) ? QString()
                                        : rs.toDate(name).toString(QStringLiteral("MM/dd/yyyy")));
                break;
            case Kind::Stamp:
                row << (rs.isNull(name)
                            ? QString()
                            : rs.toDateTime(name).toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
                break;
            case Kind::Flag:
                row << rs.toInt(name);
                break;
            case Kind::List:
                // Stored "120/80", line feed, "110/70" is returned as "120/80;110/70".
                row << rs.text(name).replace(kStored, kSent);
                break;
            case Kind::Text:
                row << rs.text(name);
                break;
        }
    }
    result.addRow(row);
    return result;
}

// ('IdNum', then the 31 values of the record in order, as Davre_GetMaternityInfo returns
// them) -> stores them as the admission's record, replacing the one it had.
DAVRELON_PROCEDURE(Davre_SaveMaternity) {
    const QString id = data::args::text(args, 0);
    QStringList names;
    QVariantList values;
    // Argument 0 is the admission number, so the record's values start at 1.
    int i = 1;
    for (const Column& c : maternityColumns()) {
        names << QString::fromLatin1(c.name);
        switch (c.kind) {
            case Kind::Date: {
                const QDate d = data::args::date(args, i);
                // A date that is not valid is bound as null, which the read returns as empty text.
                values << (d.isValid() ? QVariant(d) : QVariant());
                break;
            }
            case Kind::Stamp: {
                const QDateTime d = data::args::dateTime(args, i);
                values << (d.isValid() ? QVariant(d) : QVariant());
                break;
            }
            case Kind::Flag:
                // Any nonzero number is stored as 1, so 5 becomes 1.
                values << (data::args::number(args, i) != 0 ? 1 : 0);
                break;
            case Kind::List:
                values << data::args::text(args, i).replace(kSent, kStored);
                break;
            case Kind::Text:
                values << data::args::text(args, i);
                break;
        }
        ++i;
    }
    // Must come before the insert, which would otherwise be added beside the old row or removed
    // again. A first save deletes nothing.
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedMaternity WHERE IDNum = ?"), {id});
    // The number goes to the front of both lists, because names and values are paired by position.
    values.prepend(id);
    names.prepend(QStringLiteral("IDNum"));
    QStringList marks;
    // One placeholder per name, including IDNum: 31 columns plus the number give 32.
    for (qsizetype n = 0; n < names.size(); ++n) {
        marks << QStringLiteral("?");
    }
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedMaternity (") +
                   names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
               values);
    return {};
}
