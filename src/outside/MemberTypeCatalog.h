#pragma once

#include "outside/Component.h"

namespace outside {

class MemberTypeCatalog : public Component {
  public:
  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedType")}; }
};

}  // namespace outside
