#pragma once

#include <QString>

#include "outside/Component.h"

namespace outside {

// The hospital's doctors by code, with one current doctor after a look-up
// (Build_File.tbcoDoctor).
class DoctorStore : public Component {
  public:
    // Makes the doctor with that code current (trailing blanks ignored, exact otherwise) and
    // returns whether it exists; also writes the answer to *found. An empty or unknown code
    // clears the current doctor, so no caller can copy the previous doctor by mistake.
    bool FindDoctor(const QString& code, bool* found = nullptr);

    const QString& DoctorCode() const { return code_; }
    // As a claim's doctor row stores it (data::doctorFileEntry): "Last, First Middle", each
    // part trimmed, the whole right-trimmed.
    const QString& DoctorName() const { return name_; }
    const QString& TinNumber() const { return tin_; }
    // Accreditation number with the insurer.
    const QString& PHICNumber() const { return phic_; }

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Build_File.tbcoDoctor")}; }

  private:
    void clear();

    QString code_;
    QString name_;
    QString tin_;
    QString phic_;
};

}  // namespace outside
