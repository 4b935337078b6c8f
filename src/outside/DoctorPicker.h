/*
 * Declares the doctor picker, whose connection check probes the doctor table it lists.
 */
#pragma once

#include "outside/Component.h"

namespace outside {

class DoctorPicker : public Component {
  public:
  protected:
    QStringList ownTables() const override { return {QStringLiteral("Build_File.tbcoDoctor")}; }
};

}  // namespace outside
