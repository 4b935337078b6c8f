#pragma once

#include <QString>

#include "outside/Component.h"

namespace outside {

// Zip codes with their town and province, one current zip code after a look-up
// (Build_File.tbCoZipCode).
class ZipCodeRecords : public Component {
  public:
    // Makes the zip code current (trailing blanks ignored); returns whether it is known, also
    // through *found. An empty or unknown zip code clears the current values.
    bool FindZipCode(const QString& zip, bool* found = nullptr);

    // The place text shown beside a zip code: "City, Province".
    QString Province() const;
    const QString& CityName() const { return city_; }
    // The province alone.
    const QString& ProvinceName() const { return province_; }

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Build_File.tbCoZipCode")}; }

  private:
    bool found_ = false;
    QString city_;
    QString province_;
};

}  // namespace outside
