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
    // Shows the picker; a choice sets SelectedCode and SelectedPoints, a cancel leaves them.
    void ShowPicker();

    // The code last chosen and its points (the scale's Unit); "" and 0 before any choice.
    const QString& SelectedCode() const { return code_; }
    double SelectedPoints() const { return points_; }

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedRVS")}; }

  private:
    QString code_;
    double points_ = 0.0;
};

}  // namespace outside
