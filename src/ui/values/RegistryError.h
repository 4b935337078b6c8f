#pragma once

#include <QString>
#include <stdexcept>

namespace ui {

// A name that no registry entry answers: a window, a menu command, a procedure or a report
// kind that the program asks for and that was never registered.
class RegistryError : public std::runtime_error {
  public:
    RegistryError(const QString& what, const QString& name)
        : std::runtime_error(
              (what + QStringLiteral(" \"") + name + QStringLiteral("\" is not registered."))
                  .toStdString()),
          name_(name),
          description_(what + QStringLiteral(" \"") + name +
                       QStringLiteral("\" is not registered.")) {}
    const QString& name() const { return name_; }
    const QString& description() const { return description_; }

  private:
    QString name_;
    QString description_;
};

}  // namespace ui
