#pragma once

#include <QString>

#include "data/DbError.h"

namespace data {

// An error raised again by a class member that traps it, with the same description and a
// source of its own (the member's name, or the statement it was running).
class RaisedError : public DbError {
  public:
    RaisedError(const QString& description, const QString& source)
        : DbError(description), source_(source) {}
    const QString& source() const { return source_; }

  private:
    QString source_;
};

// The description of any error a member traps.
QString errorDescription(const std::exception& e);

}  // namespace data
