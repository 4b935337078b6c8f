#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Counting the lines of the mandatory monthly report from the period's patients: each
// occurrence is one patient's diagnosis or procedure, named by the line it counts on. NHIP
// patients are those with a claim (a Davrelon.tbMedPatient row), the others are NON-NHIP.
namespace mandatory_counts {

struct Occurrence {
    QString idNum;
    QString line;  // the line's description; an empty one counts on no line
    bool nhip = false;
};

struct CountedLine {
    QString line;
    int nhip = 0;
    int nonNhip = 0;
    bool operator==(const CountedLine&) const = default;
};

// The lines with the most patients first, ties by description; a patient counts once per
// line however often the line names him; at most `limit` lines.
QList<CountedLine> topLines(const QList<Occurrence>& occurrences, int limit);

// The given lines in their order, each with its patients (0 and 0 when none).
QList<CountedLine> fixedLines(const QList<Occurrence>& occurrences, const QStringList& lines);

}  // namespace mandatory_counts
