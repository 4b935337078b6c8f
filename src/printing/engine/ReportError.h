#pragma once

#include <QString>
#include <stdexcept>

namespace engine {

// A failure of the report engine: a template that cannot be opened or read, a parameter field
// or sub-report that the template lacks, a value that does not fit its field, a data source
// that fails, an output that cannot be written. The description is what the viewer shows
// after its own message.
class ReportError : public std::runtime_error {
  public:
    explicit ReportError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

  private:
    QString description_;
};

}  // namespace engine
