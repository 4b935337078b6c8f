#pragma once

#include <QString>

#include "outside/Component.h"

namespace outside {

// The zip-code pick list. Its window (object name "frmZipCodePicker", controls of PickList)
// lists zip code, town or city and province of the zip codes that start with the search text
// or whose town or province contains it, searched again as the user types.
class ZipCodePicker : public Component {
  public:
    // Shows the list filtered by the start text, positioned on its first match; returns the
    // chosen zip code, also written to *zip; "" when none was chosen.
    QString PickZipCode(const QString& startText, QString* zip = nullptr);

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Build_File.tbCoZipCode")}; }
};

}  // namespace outside
