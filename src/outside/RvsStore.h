/*
 * Names, through ownTables, the table that the code search reads.
 */
#pragma once

#include "outside/Component.h"

namespace outside {

class RvsStore : public Component {
  public:
  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedRVS")}; }
};

}  // namespace outside
