#pragma once

#include "outside/Component.h"

namespace outside {

class ClaimRecord : public Component {
  public:
  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedPatient")}; }
};

}  // namespace outside
