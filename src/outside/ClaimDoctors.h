#pragma once

#include <QDate>
#include <QString>
#include <deque>

#include "ui/values/Formats.h"
#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace outside {

// The values of a new doctor entry, by name (the windows hand them over in different orders).
struct DoctorRowValues {
    QString Code;
    QString Name;
    QString ServicesPerformed;
    QDate DatePerformed = ui::NullDate;
    ui::Money ActualPF;
    ui::Money DavrelonPF;
    ui::Money PatientPF;
    QString TinNumber;
    QString PHICNumber;
    QString Extra;
};

// One doctor of the claim.
class DoctorRow {
  public:
    explicit DoctorRow(DoctorRowValues values) : v_(std::move(values)) {}

    const QString& Code() const { return v_.Code; }
    void setCode(const QString& v) { v_.Code = v; }
    const QString& Name() const { return v_.Name; }
    void setName(const QString& v) { v_.Name = v; }
    const QString& ServicesPerformed() const { return v_.ServicesPerformed; }
    void setServicesPerformed(const QString& v) { v_.ServicesPerformed = v; }
    const QString& TinNumber() const { return v_.TinNumber; }
    void setTinNumber(const QString& v) { v_.TinNumber = v; }
    const QString& PHICNumber() const { return v_.PHICNumber; }
    void setPHICNumber(const QString& v) { v_.PHICNumber = v; }
    // NullDate (01/01/1900) and the zero date (12/30/1899) come back as they were set.
    const QDate& DatePerformed() const { return v_.DatePerformed; }
    void setDatePerformed(const QDate& v) { v_.DatePerformed = v; }
    ui::Money ActualPF() const { return v_.ActualPF; }
    void setActualPF(ui::Money v) { v_.ActualPF = v; }
    ui::Money DavrelonPF() const { return v_.DavrelonPF; }
    void setDavrelonPF(ui::Money v) { v_.DavrelonPF = v; }
    ui::Money PatientPF() const { return v_.PatientPF; }
    void setPatientPF(ui::Money v) { v_.PatientPF = v; }
    // The date the entry windows list and Claim Form 2 falls back to: the stored date.
    const QDate& ListedDatePerformed() const { return v_.DatePerformed; }
    // Not stored.
    const QString& Extra() const { return v_.Extra; }
    void setExtra(const QString& v) { v_.Extra = v; }

    // No doctor code: the entry is not stored.
    bool isEmpty() const { return v_.Code.trimmed().isEmpty(); }

  private:
    DoctorRowValues v_;
};

// The doctors of one role, addressed from 1. Entry k is stored as DocType = the role letter
// for k = 1 and the letter followed by k from 2 on ("P", "P2", ...).
class DoctorList {
  public:
    explicit DoctorList(QChar role) : role_(role) {}

    int Count() const { return static_cast<int>(rows_.size()); }
    // Throws OutsideError outside 1..Count.
    DoctorRow& Item(int k);
    const DoctorRow& Item(int k) const;
    // Appends entry `index`, which must be Count() + 1 (OutsideError otherwise).
    DoctorRow& Add(int index, const DoctorRowValues& values);

    void clear() { rows_.clear(); }
    QString docType(int k) const;
    // Entry k's number from a DocType of this role ("S" 1, "S3" 3); 0 for another role.
    int numberOf(const QString& docType) const;

  private:
    friend class ClaimDoctors;
    QChar role_;
    std::deque<DoctorRow> rows_;
};

// The physicians, surgeons and anesthesiologists of the claim (Davrelon.tbMedDoctors).
class ClaimDoctors {
  public:
    ClaimDoctors();

    DoctorList& Physicians() { return physicians_; }
    DoctorList& Surgeons() { return surgeons_; }
    DoctorList& Anesthesiologists() { return anesthesiologists_; }
    const DoctorList& Physicians() const { return physicians_; }
    const DoctorList& Surgeons() const { return surgeons_; }
    const DoctorList& Anesthesiologists() const { return anesthesiologists_; }

    void clear();
    // Entry k of a role is the row of number k; a missing number gives an empty entry.
    void load(data::Db& db, const QString& idKey);
    // For each entry with a code, updates the doctor columns of its row (never the payment
    // columns) or inserts it; an entry without a code deletes its row unless the row carries a
    // payment. Rows beyond a list's Count (third and fourth physicians saved elsewhere,
    // cardiologists) are not touched.
    void save(data::Db& db, const QString& idKey) const;

  private:
    DoctorList physicians_;
    DoctorList surgeons_;
    DoctorList anesthesiologists_;
};

}  // namespace outside
