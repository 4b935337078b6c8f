#pragma once

#include <QString>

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

}  // namespace outside
