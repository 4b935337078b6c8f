#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace data {

class Db;

// Writes many rows into one table: rows are collected and sent several at a time as one
// INSERT with a row of parameters per row ("VALUES (?, ?), (?, ?), ..."), through a statement
// prepared once and executed again for every group of rows, so that loading millions of rows
// costs neither a statement per row nor a prepare per statement. Values are bound as Db binds
// them. Call finish() to write the rows still waiting; rows not finished when the object goes
// away are dropped. The object must not outlive the connection.
class BatchInsert {
  public:
    // table: Database.table; columns: the columns every row fills, in order.
    // maxParameters bounds the parameters of one statement; 0 takes what suits the backend
    // (the SQLite driver looks each parameter up by a linear search, so its statements stay
    // small; PostgreSQL pays a round trip per statement, so its statements are large).
    BatchInsert(Db& db, QString table, QStringList columns, int maxParameters = 0);
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // Adds one row (as many values as columns, else std::invalid_argument). Throws DbError
    // when a statement it sends fails.
    void add(const QVariantList& row);
    // Sends the rows still waiting.
    void finish();

    int columnCount() const { return static_cast<int>(columns_.size()); }
    int rowsPerStatement() const { return rowsPerStatement_; }
    qint64 rowsWritten() const { return written_; }

  private:
    QString statement(int rows) const;
    void send();

    Db& db_;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_ = 1;
    QSqlQuery full_;  // the statement for rowsPerStatement_ rows, prepared on first use
    bool prepared_ = false;
    QVariantList pending_;
    qint64 written_ = 0;
};

}  // namespace data
