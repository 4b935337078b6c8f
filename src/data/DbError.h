#pragma once

#include <QString>
#include <stdexcept>

namespace data {

// A failure of the database or of a server procedure. The description is what a window
// shows after its own prefix ("ERROR : ", "Unable to save. Please check ...").
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

  private:
    QString description_;
};

// A statement refused because a row with the same key is already stored (another workstation
// added it a moment before). The description is a plain sentence for the clerk; the store that
// adds the row may say more precisely what already exists. detail() keeps the server's words
// for the log.
class DuplicateKey : public DbError {
  public:
    explicit DuplicateKey(const QString& detail)
        : DbError(QStringLiteral("The record you are adding was added at the same moment by "
                                 "another workstation; nothing was saved.")),
          detail_(detail) {}
    const QString& detail() const { return detail_; }

  private:
    QString detail_;
};

}  // namespace data
