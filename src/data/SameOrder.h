#pragma once

#include <QString>
#include <QStringList>

namespace data {

class Db;

// The ORDER BY keys of an order that comes out the same on SQLite and PostgreSQL, so that the
// lines a save numbers (statement lines, work lines) are numbered alike on either engine and on
// every save of the same rows. A missing value sorts after every value (SQLite by itself sorts
// it first, PostgreSQL last); a text sorts by code point, as SQLite and the program's QString
// comparisons do (on PostgreSQL through the collation ucs_basic, which every UTF-8 database
// has: the database's own collation follows the server's locale).
//
// An order is total only when its keys tell apart every two rows the save would store
// differently: after the source's own key, list every column the stored lines take from the
// rows.
class SameOrder {
  public:
    explicit SameOrder(const Db& db);

    // A text column or expression.
    SameOrder& text(const QString& expression);
    // A number, a date or a date and time.
    SameOrder& value(const QString& expression);

    // The keys, comma-separated, for an ORDER BY or a window's ORDER BY.
    QString sql() const { return keys_.join(QStringLiteral(", ")); }

  private:
    bool postgres_;
    QStringList keys_;
};

}  // namespace data
