/*
 * Reads the figures of a report period and replaces its stored lines as one whole. openPeriod
 * notes the version of the stored lines when a window takes up a period, and storeLines later
 * compares it, so it must get the value read at opening and not a fresh one. Figures travel as
 * typed text until checkedLine turns them into counts, both for the check alone and for the store.
 * The server's procedures get the days as text, while the statements written here bind them as
 * dates.
 */
#include "claims/MandatoryReport.h"

#include <cmath>
#include <limits>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/FieldChecks.h"
#include "data/RowVersions.h"
#include "ui/values/Conversions.h"

namespace claims::mandatory {

namespace {

// The pattern is fixed, so regional settings do not change what the procedures get: 5 March 2024
// gives 03/05/2024.
QString mandatoryDateArg(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// The period's stored lines as one record a clerk edits, versioned on its first line.
data::rowVersions::RowKind mandatoryPeriodKind(const QDate& start, const QDate& end) {
    return {"Davrelon.tbMedStatisticsReport",
            {"StartDate", "EndDate", "TransType", "LineNo"},
            QStringLiteral("The stored report of %1 - %2")
                .arg(mandatoryDateArg(start), mandatoryDateArg(end))};
}

// The values pair by position with the key columns named in mandatoryPeriodKind, so a change of
// order there must be made here too.
QVariantList mandatoryPeriodKey(const QDate& start, const QDate& end) {
    return {start, end, QStringLiteral("A"), 1};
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

// The way back is not exact: a backtick that was typed as such also comes out as an apostrophe.
QString withApostrophes(QString text) {
    text.replace(QChar(0x60), QChar(0x27));
    return text;
}

std::optional<int> countOf(const QString& text) {
    const double value = ui::Val(text);
    // The range is tested before the cast, because converting a double outside int is undefined.
    // 12.5 fails against its floor 12; 3000000000 is whole but above the largest int.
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
    // The search runs from the first of the month up to, not including, the first of the next: 15
    // December 2024 covers 1 December 2024 to before 1 January 2025. Of several rows the earliest
    // counts.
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

OpenedPeriod openPeriod(data::Db& db, const QDate& start, const QDate& end) {
    return {
        start, end,
        data::rowVersions::read(db, mandatoryPeriodKind(start, end), mandatoryPeriodKey(start, end))
            .number};
}

namespace {

struct MandatoryCounts {
    int nhip;
    int nonNhip;
};

// The line's figures as counts, after its checks.
MandatoryCounts checkedLine(const Line& line) {
    const QString where = QStringLiteral(" of line %1 (%2)").arg(line.lineNo).arg(line.code);
    data::checkText(QStringLiteral("The description") + where, line.description, 500);
    return {data::checkCount(QStringLiteral("The NHIP figure") + where, line.nhip, 99999),
            data::checkCount(QStringLiteral("The NON-NHIP figure") + where, line.nonNhip, 99999)};
}

}  // namespace

void checkLines(const QList<Line>& lines) {
    for (const Line& line : lines) {
        checkedLine(line);
    }
}

void storeLines(data::Db& db, const QDate& start, const QDate& end, const QList<Line>& lines,
                bool backticks, const OpenedPeriod& opened, const QString& user) {
    // Filled before the transaction opens and in the order of the lines, so counts.at(i) below
    // belongs to lines.at(i).
    QList<MandatoryCounts> counts;
    for (const Line& line : lines) {
        counts.append(checkedLine(line));
    }
    const data::rowVersions::RowKind period = mandatoryPeriodKind(start, end);
    const data::rowVersions::OpenedRow stored{
        mandatoryPeriodKey(start, end),
        opened.start == start && opened.end == end ? opened.version : 0};
    data::Transaction transaction(db);
    // Two workstations storing the period at once wait for each other here; the later one is
    // told that the period was stored meanwhile.
    data::rowVersions::check(db, period, stored);
    // The inserts follow in the same transaction, so a failure between them does not leave the
    // period empty.
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedStatisticsReport "
                              "WHERE StartDate = ? AND EndDate = ?"),
               {start, end});
    try {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line& line = lines.at(i);
            db.call(QStringLiteral("Davre_SaveMandatoryData"),
                    {mandatoryDateArg(start), mandatoryDateArg(end), QString(line.code),
                     backticks ? storedDescription(line.code, line.description) : line.description,
                     counts.at(i).nhip, counts.at(i).nonNhip, line.lineNo});
        }
    } catch (const data::DuplicateKey&) {
        // Two lines of one number among the lines given (or a line another program stored at
        // the same moment): said plainly, nothing stored.
        throw data::ValueRefused(
            QStringLiteral("%1 holds a line twice; nothing was stored.").arg(period.what));
    }
    // Follows the inserts, as the version sits on the period's first line and the delete has
    // removed the earlier one.
    data::rowVersions::stamp(db, period, stored, user);
    transaction.commit();
}

}  // namespace claims::mandatory
