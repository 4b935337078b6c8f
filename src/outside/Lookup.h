#pragma once

#include <QString>
#include <QVariantList>

namespace outside {

// Text rules the look-up components share.

// The text without its trailing blanks: keys compare this way, as the hospital's server did.
QString rtrimmed(const QString& text);
// The text without leading and trailing blanks (blanks only, not other white space).
QString blankTrimmed(const QString& text);

// A person's display name: "Last, First Middle", each part trimmed, the whole right-trimmed.
QString personName(const QString& lastName, const QString& firstName, const QString& middleName);

// The same name as an SQL expression over the columns LastName, FirstName and MiddleName of
// the statement's table (for searches; the edges of the whole are not trimmed).
QString personNameSql();

// A search condition on an SQL expression: "UPPER(expression) LIKE ? ESCAPE '\'", whose value
// is one of the patterns below.
QString upperLike(const QString& expression);
// LIKE patterns for a text the user typed: the text is upper-cased and its own "%", "_" and
// "\" match themselves.
QString likeContains(const QString& text);
QString likeStartsWith(const QString& text);

// A case-insensitive prefix test of an expression, e.g. UPPER(m.LastName), that an index on
// the upper-cased expression serves: a range on it, and LIKE for the exact test. The
// condition is parenthesised; its values are in order.
struct IndexedPrefix {
    QString condition;
    QVariantList params;
};
IndexedPrefix upperPrefix(const QString& upperExpression, const QString& text);

}  // namespace outside
