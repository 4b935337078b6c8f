#pragma once

#include <QString>
#include <stdexcept>

namespace outside {

// A component's own failure (a value it cannot take, an operation it cannot do in its state).
class OutsideError : public std::runtime_error {
  public:
    explicit OutsideError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

  private:
    QString description_;
};

}  // namespace outside
