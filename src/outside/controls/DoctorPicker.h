#pragma once

#include <QString>

#include "outside/Component.h"

namespace outside {

// The doctor pick list. Its window (object name "frmDoctorPicker", controls of PickList)
// lists code, name and accreditation number of the doctors whose code starts with the
// search text or whose name contains it, searched again as the user types.
class DoctorPicker : public Component {
  public:
    // Shows the list filtered by the text (all doctors for ""); returns the chosen doctor's
    // code, also written to *code; "" when the user closes the list without a choice.
    QString PickDoctor(const QString& searchText, QString* code = nullptr);

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Build_File.tbcoDoctor")}; }
};

// The doctor a code typed in a doctors' grid stands for, through the shared doctor store and
// pick list: the code itself when the store knows it, else the code chosen from the list
// searched by the typed text ("" when none was chosen or the text is empty).
QString doctorOfTypedCode(const QString& typed);

}  // namespace outside
