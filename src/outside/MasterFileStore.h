#pragma once

#include "outside/Component.h"

namespace outside {

class MasterFileStore : public Component {
  public:
  protected:
    QStringList ownTables() const override { return {QStringLiteral("Build_File.tbCoChargeItem")}; }
};

}  // namespace outside
