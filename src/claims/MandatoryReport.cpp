#include "claims/MandatoryReport.h"

#include <cmath>
#include <limits>

#include "data/Db.h"
#include "data/DbError.h"
#include "ui/values/Conversions.h"

namespace claims::mandatory {

namespace {

QString mandatoryDateArg(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

QString storedDescription(QChar code, const QString& text) {
    if (code == QLatin1Char('C')) {
        return text;
    }
    QString stored = text;
    stored.replace(QChar(0x27), QChar(0x60));
    return stored;
}

QString withApostrophes(QString text) {
    text.replace(QChar(0x60), QChar(0x27));
    return text;
}

std::optional<int> countOf(const QString& text) {
    const double value = ui::Val(text);
    if (value != std::floor(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

QString storedFigureText(const QVariant& value) {
    const QString text = data::variantText(value);
    return value.isNull() || ui::Val(text) == 0 ? QString() : text;
}

data::RecordSet computedSection(data::Db& db, const QString& procedure, const QDate& start,
                                const QDate& end) {
    return db.call(procedure, {mandatoryDateArg(start), mandatoryDateArg(end)});
}

data::RecordSet storedLines(data::Db& db, const QDate& start, const QDate& end) {
    return db.call(QStringLiteral("Davre_GetMandatoryReportData"),
                   {mandatoryDateArg(start), mandatoryDateArg(end)});
}

bool hasStoredProcedures(data::Db& db, const QDate& start, const QDate& end) {
    return db.open(QStringLiteral("SELECT LineNo FROM Davrelon.tbMedStatisticsReport "
                                  "WHERE StartDate = ? AND EndDate = ? AND TransType = ? "
                                  "LIMIT 1"),
                   {start, end, QStringLiteral("B")})
               .recordCount() > 0;
}

std::optional<Newborns> newbornsOf(data::Db& db, const QDate& dayOfMonth) {
    const QDate first(dayOfMonth.year(), dayOfMonth.month(), 1);
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT NHIP, NONNHIP FROM Davrelon.Davre_NewBornMandatory "
                               "WHERE ReportMonth >= ? AND ReportMonth < ? "
                               "ORDER BY ReportMonth LIMIT 1"),
                {first, first.addMonths(1)});
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return Newborns{rs.text(QStringLiteral("NHIP")), rs.text(QStringLiteral("NONNHIP"))};
}

void storeLines(data::Db& db, const QDate& start, const QDate& end, const QList<Line>& lines,
                bool backticks) {
    struct Counted {
        int nhip;
        int nonNhip;
    };
    QList<Counted> counts;
    for (const Line& line : lines) {
        const std::optional<int> nhip = countOf(line.nhip);
        const std::optional<int> nonNhip = countOf(line.nonNhip);
        if (!nhip || !nonNhip) {
            throw data::DbError(QStringLiteral("The figure \"%1\" of line %2 (%3) is not a whole "
                                               "number of patients.")
                                    .arg(!nhip ? line.nhip : line.nonNhip)
                                    .arg(line.lineNo)
                                    .arg(line.code));
        }
        counts.append({*nhip, *nonNhip});
    }
    data::Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedStatisticsReport "
                              "WHERE StartDate = ? AND EndDate = ?"),
               {start, end});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines.at(i);
        db.call(QStringLiteral("Davre_SaveMandatoryData"),
                {mandatoryDateArg(start), mandatoryDateArg(end), QString(line.code),
                 backticks ? storedDescription(line.code, line.description) : line.description,
                 counts.at(i).nhip, counts.at(i).nonNhip, line.lineNo});
    }
    transaction.commit();
}

}  // namespace claims::mandatory
