#pragma once

#include <QString>
#include <QStringList>

namespace outside {

// What the early-bound components share: the connect operation of start-up's component check.
// A component uses the session's connection; connecting checks that the connection is open
// and that the component's own tables answer.
class Component {
  public:
    virtual ~Component() = default;
    // The connection string is accepted for the caller's sake; the session's connection is
    // used. Returns false when the session is not connected or a table does not answer.
    virtual bool Connect(const QString& connectionString);

  protected:
    // The tables the component reads and writes (Database.table).
    virtual QStringList ownTables() const = 0;
};

// True when every table answers a probe query on the session's connection.
bool tablesAnswer(const QStringList& tables);

}  // namespace outside
