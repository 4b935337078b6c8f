#pragma once

#include <QString>

#include "outside/Component.h"

namespace outside {

// The employer pick list. Its window (object name "frmEmployerPicker", controls of PickList)
// lists number, name and address of the employers whose number starts with the text of its
// search box or whose name contains it, searched again as the user types.
class EmployerPicker : public Component {
  public:
    // Shows every employer; returns the chosen EmployerNum, also written to *number; "" when
    // none was chosen.
    QString PickEmployer(QString* number = nullptr);

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedEmployer")}; }
};

}  // namespace outside
