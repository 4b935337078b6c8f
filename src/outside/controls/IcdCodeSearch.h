#pragma once

#include <QString>

namespace data {
class Db;
}

namespace outside {

// An ICD-10 code and its description.
class IcdCode {
  public:
    const QString& ICDCode() const { return code_; }
    const QString& Description() const { return description_; }

  private:
    friend class IcdCodeSearch;
    QString code_;
    QString description_;
};

// Checks an ICD-10 code and, given none, lets the user choose one (active codes of
// Build_File.tbIcdDiagMain). Its chooser (object name "frmIcdCodeSearch", controls of
// PickList) lists code and description of the codes that start with the search text or whose
// description contains it, searched again as the user types.
class IcdCodeSearch {
  public:
    virtual ~IcdCodeSearch() = default;

    // A code: looks it up (trailing blanks and letter case ignored), without a window. No
    // code: shows the chooser. True when the code exists or one was chosen; clsICD then holds
    // it. False leaves clsICD as it was. The kind ("Diagnosis") is accepted and not read; the
    // connection callers hand is the session's, and the check runs on it through the session
    // (data::connection()), the one route to it.
    bool ValidateICDCode(const QString& code, const QString& kind, data::Db& connection);

    // The code last checked or chosen.
    const IcdCode& clsICD() const { return icd_; }

  private:
    IcdCode icd_;
};

}  // namespace outside
