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

}  // namespace data
