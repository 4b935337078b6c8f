/*
 * Declares the zip code picker and names the one table it reads.
 */
#pragma once

#include "outside/Component.h"

namespace outside {

class ZipCodePicker : public Component {
  public:
  protected:
    QStringList ownTables() const override { return {QStringLiteral("Build_File.tbCoZipCode")}; }
};

}  // namespace outside
