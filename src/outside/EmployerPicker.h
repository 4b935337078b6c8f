/*
 * Declares the employer picker, whose connection check probes the employer table it lists.
 */
#pragma once

#include "outside/Component.h"

namespace outside {

class EmployerPicker : public Component {
  public:
  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedEmployer")}; }
};

}  // namespace outside
