#pragma once

#include <QString>
#include <exception>

#include "data/DbError.h"

namespace data {

// An error raised again by a class member that traps it, with the same description and a
// source of its own (the member's name, or the statement it was running).
class RaisedError : public DbError {
  public:
    RaisedError(const QString& description, const QString& source)
        : DbError(description), source_(source) {}
    // The trapped failure raised again: a sentence for the clerk (isPlainSentence) stays one.
    RaisedError(const std::exception& trapped, const QString& source);
    const QString& source() const { return source_; }
    bool plainSentence() const { return plain_; }

  private:
    QString source_;
    bool plain_ = false;
};

// The description of any error a member traps.
QString errorDescription(const std::exception& e);

// True for a failure whose description is a plain sentence for the clerk, said as it stands:
// another workstation changed or added the record meanwhile, a value the store refuses, a disk
// that refused the write, a lost connection to the server, a commit whose outcome cannot be
// told; also such a failure raised again.
bool isPlainSentence(const std::exception& e);

}  // namespace data
