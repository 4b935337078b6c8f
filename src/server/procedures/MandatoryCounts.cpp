/*
 * Turns a flat list of patient occurrences into per-line patient counts, split by NHIP. Both
 * public functions start from the same tally, which trims line names, skips empty ones and counts
 * a patient once per line. One then ranks and cuts the tally, the other looks up a given list of
 * lines in it.
 */
#include "server/procedures/MandatoryCounts.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace mandatory_counts {

namespace {

// Patients per line, each counted once, in the order the lines first appear.
QList<CountedLine> countedPerLine(const QList<Occurrence>& occurrences) {
    QList<CountedLine> lines;
    QHash<QString, int> indexOf;
    QSet<QString> seen;
    for (const Occurrence& o : occurrences) {
        const QString line = o.line.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        // The null character keeps pairs apart: without it, line "A1" with id "2" would match line
        // "A" with id "12". The first occurrence's nhip flag decides the column.
        if (seen.contains(line + QChar(0) + o.idNum)) {
            continue;
        }
        seen.insert(line + QChar(0) + o.idNum);
        auto found = indexOf.constFind(line);
        int index = 0;
        if (found == indexOf.constEnd()) {
            index = static_cast<int>(lines.size());
            indexOf.insert(line, index);
            lines.append(CountedLine{line, 0, 0});
        } else {
            index = *found;
        }
        if (o.nhip) {
            ++lines[index].nhip;
        } else {
            ++lines[index].nonNhip;
        }
    }
    return lines;
}

}  // namespace

QList<CountedLine> topLines(const QList<Occurrence>& occurrences, int limit) {
    QList<CountedLine> lines = countedPerLine(occurrences);
    std::sort(lines.begin(), lines.end(), [](const CountedLine& a, const CountedLine& b) {
        const int totalA = a.nhip + a.nonNhip;
        const int totalB = b.nhip + b.nonNhip;
        // Line names are unique here, so this tie-break makes the order fully determined although
        // std::sort is not stable.
        return totalA != totalB ? totalA > totalB : a.line < b.line;
    });
    // A negative limit keeps every line.
    if (limit >= 0 && lines.size() > limit) {
        lines.resize(limit);
    }
    return lines;
}

QList<CountedLine> fixedLines(const QList<Occurrence>& occurrences, const QStringList& lines) {
    const QList<CountedLine> counted = countedPerLine(occurrences);
    QList<CountedLine> result;
    for (const QString& line : lines) {
        CountedLine row{line, 0, 0};
        for (const CountedLine& c : counted) {
            // The match is case-sensitive; the row keeps the untrimmed name.
            if (c.line == line.trimmed()) {
                row.nhip = c.nhip;
                row.nonNhip = c.nonNhip;
            }
        }
        result.append(row);
    }
    return result;
}

}  // namespace mandatory_counts
