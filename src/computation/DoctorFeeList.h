#pragma once

#include <QDate>
#include <QString>
#include <array>

#include "ui/values/Money.h"

namespace computation {

// The doctors of one role on one admission, up to five, as the server keeps them
// (Davrelon..Davre_DoctorInfo): name, code, service and date performed, the actual fee, the
// insurer's and the patient's shares, tax identification and accreditation numbers. Rows are
// read at indexes 1 to count(); index 0 stays empty. Set IdNum, load, and read the rows when
// the load returned True.
//
// A load that finds no doctor empties the list (count 0). A load that fails (the procedure, a
// null column, a sixth doctor) empties it too and raises the error again (data::RaisedError)
// with the class's source ("Physician", "Anesthesiologist", "Cardiologist").
class DoctorFeeList {
  public:
    static constexpr int kMaxDoctors = 5;

    // Indexed members take 0 to 5; any other index throws std::out_of_range ("Subscript out of
    // range").
    QString DocName(int Index) const;
    QString DocCode(int Index) const;
    QString ServicePerformed(int Index) const;
    QDate DatePeformed(int Index) const;
    ui::Money ActualPF(int Index) const;
    ui::Money DavrelonPF(int Index) const;
    ui::Money PatientPF(int Index) const;
    QString TinNumber(int Index) const;
    QString PHICNumber(int Index) const;
    qint16 count() const { return count_; }
    // The admission number, sent as it is given.
    void setIdNum(const QString& value) { idNum_ = value; }

  protected:
    DoctorFeeList(QString roleLetter, QString errorSource);
    bool load();

  private:
    struct Doctor {
        QString name;
        QString code;
        QString service;
        QDate performed;
        ui::Money actual;
        ui::Money insurer;
        ui::Money patient;
        QString tin;
        QString phic;
    };
    const Doctor& at(int index) const;
    void clear();

    QString role_;
    QString source_;
    QString idNum_;
    std::array<Doctor, kMaxDoctors + 1> doctors_{};
    qint16 count_ = 0;
};

// The attending physicians ("P").
class clsPhysician : public DoctorFeeList {
  public:
    clsPhysician();
    bool LoadPhysicianInfo() { return load(); }
};

// The anesthesiologists ("A").
class clsAnesthesiologist : public DoctorFeeList {
  public:
    clsAnesthesiologist();
    bool LoadAnesInfo() { return load(); }
};

// The cardiologists ("C").
class clsCardiologist : public DoctorFeeList {
  public:
    clsCardiologist();
    bool LoadCardioInfo() { return load(); }
};

}  // namespace computation
