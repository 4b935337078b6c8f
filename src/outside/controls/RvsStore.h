#pragma once

#include <QString>

#include "outside/Component.h"

namespace outside {

// The relative value scale of the oldest rules (Davrelon.tbMedRVS, codes only, not the tree's
// categories). Its picker (object name "frmRvsPicker", controls of PickList) lists code,
// description and points of the codes that start with the search text or whose description
// contains it, searched again as the user types.
class RvsStore : public Component {
  public:
    // Shows the picker; true when the clerk chose a code. A choice sets SelectedCode and
    // SelectedPoints; a picker closed without one leaves them "" and 0.
    bool ShowPicker();

    // The code chosen in the last opening of the picker and its points (the scale's Unit); ""
    // and 0 when it closed without a choice, and before any opening.
    const QString& SelectedCode() const { return code_; }
    double SelectedPoints() const { return points_; }

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedRVS")}; }

  private:
    QString code_;
    double points_ = 0.0;
};

}  // namespace outside
