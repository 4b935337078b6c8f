#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace data {
class Db;
class RecordSet;
}  // namespace data

// What the patient-list procedures of the main window have in common.
namespace server::lists {

// Days back an empty search lists: the last week.
inline constexpr int kRecentDays = 7;

// A condition and its bound values.
struct Condition {
    QString sql;
    QVariantList params;
};

// Names whose upper-cased last name (the expression given, e.g. "m.LastName") starts with the
// text, letter case ignored: a range an index on UPPER(column) serves, and LIKE for the exact
// test (the text's % and _ count as themselves).
Condition lastNameStartsWith(const QString& column, const QString& text);

// Values of `expression` that begin with `text` as "expression LIKE text%" finds them: when the
// text holds no wildcard (% or _), also a range of the expression's values, which an index on
// the expression serves; a text with a wildcard keeps LIKE alone, and its wildcard works.
// The expression and the text are compared as given (pass both upper-cased to ignore case).
Condition startsWith(const QString& expression, const QString& text);

// The patient kind of an admission number by its last character: 1 in-patient (a digit),
// 2 out-patient ("B"), 3 direct filer ("D"); 0 (or any other code) no condition.
Condition admissionKind(const QString& column, int kind);

// A date column as the lists show it, "MM/dd/yyyy"; "" for none.
QString listDate(const data::RecordSet& rs, const QString& column);

}  // namespace server::lists
