#pragma once

#include <QString>

namespace data {
class Db;
}

namespace outside {

// The hospital header printed on reports and claim forms for the whole run
// (Davrelon.tbMedHospital). A setter changes what the next print shows, not the stored row.
class HospitalHeader {
  public:
    const QString& HospitalName() const { return hospitalName_; }
    void setHospitalName(const QString& v) { hospitalName_ = v; }
    const QString& Address() const { return address_; }
    void setAddress(const QString& v) { address_ = v; }
    // The hospital's accreditation code with the insurer (HospitalCode).
    const QString& AccreditationNumber() const { return accreditationNumber_; }
    void setAccreditationNumber(const QString& v) { accreditationNumber_ = v; }
    // Beds accredited by the insurer (PHICBeds).
    const QString& Beds() const { return beds_; }
    void setBeds(const QString& v) { beds_ = v; }
    // "1".."4".
    const QString& Category() const { return category_; }
    void setCategory(const QString& v) { category_ = v; }
    const QString& Street() const { return street_; }
    void setStreet(const QString& v) { street_ = v; }
    const QString& Barangay() const { return barangay_; }
    void setBarangay(const QString& v) { barangay_ = v; }
    const QString& Municipality() const { return municipality_; }
    void setMunicipality(const QString& v) { municipality_ = v; }
    const QString& Province() const { return province_; }
    void setProvince(const QString& v) { province_ = v; }
    const QString& ZipCode() const { return zipCode_; }
    void setZipCode(const QString& v) { zipCode_ = v; }

    // Reads the first row of the hospital's settings.
    void load(data::Db& db);
    // The version of the settings row these values were read or saved at (0 before any
    // versioned save): a window that shows them knows whether they are still the stored ones.
    qint64 rowVersion() const { return rowVersion_; }
    void setRowVersion(qint64 v) { rowVersion_ = v; }

  private:
    qint64 rowVersion_ = 0;
    QString hospitalName_;
    QString address_;
    QString accreditationNumber_;
    QString beds_;
    QString category_;
    QString street_;
    QString barangay_;
    QString municipality_;
    QString province_;
    QString zipCode_;
};

// The signatory of the run: the active row of Davrelon.tbMedSignatory when the program
// connected, then whatever the signatory window sets.
class Signatories {
  public:
    const QString& SignatoryName() const { return signatoryName_; }
    void setSignatoryName(const QString& v) { signatoryName_ = v; }
    const QString& OfficialCapacity() const { return officialCapacity_; }
    void setOfficialCapacity(const QString& v) { officialCapacity_ = v; }

    // Reads the active signatory; both texts empty when none is active.
    void load(data::Db& db);

  private:
    QString signatoryName_;
    QString officialCapacity_;
};

}  // namespace outside
