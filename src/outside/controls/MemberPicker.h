#pragma once

#include <QString>

#include "outside/Component.h"

namespace outside {

// The member pick list of one membership type. Its window (object name "frmMemberPicker",
// controls of PickList) lists member number, name, membership type and birth date of the
// members whose number starts with the search text (dashes ignored) or whose name contains
// it, searched again as the user types.
class MemberPicker : public Component {
  public:
    // Shows the members of that membership type ("0" or "" for every type) filtered by the
    // text; returns the chosen MemberNumber as stored, also written to *number; "" when none
    // was chosen.
    QString PickMember(const QString& searchText, const QString& memberTypeCode,
                       QString* number = nullptr);

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedMember")}; }
};

}  // namespace outside
