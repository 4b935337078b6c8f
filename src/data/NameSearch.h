#pragma once

#include <QString>
#include <QVariantList>

// The name search of the patient lists searched by name (out-patients, discharged patients,
// computed claims): persons whose upper-cased last name starts with the typed text, read
// through the persons' index of upper-cased names (ix_tbMaster_UpperFullNameC) in its order.
//
// Both the search and the order compare the upper-cased names by code point (the collation
// ucs_basic on PostgreSQL, which a UTF-8 database has; SQLite's binary order), whatever the
// database's own collation. In that order the
// names that start with a text are exactly those from the text up to the text with its last
// character raised by one: the search is that range alone, which the index serves and whose
// row count the planner reads off the index's statistics.
namespace data::lists {

struct NameCondition {
    QString sql;
    QVariantList params;
};

// The condition on `alias`.LastName for the text (case ignored; "%" and "_" are plain
// characters); an empty text finds every name.
NameCondition lastNameStartsWith(bool postgres, const QString& alias, const QString& text);

// The index's order of `alias`'s names, "UPPER(alias.LastName), ..., alias.HospNum", as the
// list's ORDER BY keys.
QString upperNameOrder(bool postgres, const QString& alias);

}  // namespace data::lists
