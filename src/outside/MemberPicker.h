/*
 * Gives the Component base the one table the member search reads.
 */
#pragma once

#include "outside/Component.h"

namespace outside {

class MemberPicker : public Component {
  public:
  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedMember")}; }
};

}  // namespace outside
