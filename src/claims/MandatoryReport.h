#pragma once

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "data/RecordSet.h"

namespace data {
class Db;
}

// The stored figures of the mandatory monthly hospital report and of the older four-section
// statistics form: reading the computed sections and the stored lines of a period, and
// replacing a period's lines. A period is the pair of its first and last day, compared exactly.
namespace claims::mandatory {

// One line of a section as the window's grid holds it: the figures as typed.
struct Line {
    QChar code;  // the section code under which the line is stored
    int lineNo = 0;
    QString description;
    QString nhip;
    QString nonNhip;
};

// The description as the mandatory report stores it: an apostrophe becomes a backtick in
// every section but the adverse drug reactions (C), which keep what was typed.
QString storedDescription(QChar code, const QString& text);
// A description that the computing reads back: backticks become apostrophes again.
QString withApostrophes(QString text);
// A typed figure as a count: the number its text begins with (0 for an empty cell or one
// that does not begin with a number); nothing when that is not a whole number that a count
// can hold.
std::optional<int> countOf(const QString& text);
// A stored figure as a cell shows it: empty for 0, else its text.
QString storedFigureText(const QVariant& value);

// The server's section procedures, called with the period as "mm/dd/yyyy" texts.
data::RecordSet computedSection(data::Db& db, const QString& procedure, const QDate& start,
                                const QDate& end);
// The stored lines of exactly this period: TransType, Description, NHIP, NONNHIP, LineNo.
data::RecordSet storedLines(data::Db& db, const QDate& start, const QDate& end);
// True when the period has stored top-10-procedures lines (section B).
bool hasStoredProcedures(data::Db& db, const QDate& start, const QDate& end);

// The newborn figures of the month of a date; nothing when the month has none.
struct Newborns {
    QString nhip;
    QString nonNhip;
};
std::optional<Newborns> newbornsOf(data::Db& db, const QDate& dayOfMonth);

// A period as a window opened it (searched, computed or loaded its stored lines): its two
// days and the version of its stored lines then (0 when none were stored, or stored without a
// version). The version is kept on the period's first line (section A, line 1), which every
// store writes.
struct OpenedPeriod {
    QDate start;
    QDate end;
    qint64 version = 0;
};
OpenedPeriod openPeriod(data::Db& db, const QDate& start, const QDate& end);

// The lines checked as the store checks them: each description without control characters
// and at most 500 characters, each figure empty (0) or a whole number of patients from 0 to
// 99,999. Throws data::EntryRefused naming the line.
void checkLines(const QList<Line>& lines);

// Replaces the period's stored lines by the given ones, in one transaction: the period's
// earlier lines go, each line is stored in the order given. With backticks, descriptions
// follow storedDescription; else they are stored as typed. A line checkLines refuses refuses
// the whole store before anything is written; a failing statement leaves the period's stored
// lines as they were. Refused (data::RowChanged, nothing written) when another workstation
// stored the period since it was opened; a period the window did not open (other days than
// `opened`'s) counts as opened with nothing stored.
void storeLines(data::Db& db, const QDate& start, const QDate& end, const QList<Line>& lines,
                bool backticks, const OpenedPeriod& opened, const QString& user);

}  // namespace claims::mandatory
