#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace data {
class Db;
}

// The save of one admission's Claim Form 1, whole or not at all: the quality objective (where
// the hospital keeps it), the form's row, the member and employer, the member's confinements in
// other hospitals, the relationship, the attending doctor, the two PhilHealth numbers on the
// patient's registration with a registration-change row for each, the processor of the form
// (the first save only) and the log row, in one transaction.
namespace claims::form1 {

// One confinement of the member in another hospital, as the grid holds it.
struct OtherHospitalRow {
    int orderNumber = 0;  // the stored row's, else the row's place in the grid
    QString period;
    QString hospitalName;
    QString roomAndBoard, drugs, others, orFee, physicianFee, surgeonFee, anesFee;
};

struct Form1Input {
    QString idNum;         // as shown
    QString hospNum;       // trimmed
    QString memberNumber;  // trimmed, dashes kept
    QString patientPin;    // the patient's own PIN, dashes removed
    QString memberType;    // the type code as text, "0" for none
    QString lastName, firstName, middleName, street, barangay, zipCode;
    QDate birthDate;
    QString sex;  // "M" or "F"
    QString employerNumber, employerName, employerAddress;
    QString relationship;  // "", "S", "C", "P"
    QString doctorCode;    // trimmed; "" for none
    QDate receivedDate;
    // The OWWA/Indigent validity, given for those memberships only (invalid: left as stored).
    QDate validFrom, validTo;
    QList<OtherHospitalRow> otherHospitals;
    QString employeeCode;
    QString userName;
    QString version;  // the program's version, major.minor.patch
    bool recordsQualityObjective = false;
};

// The member number without its dashes, as the registration and the quality objective keep it.
QString memberPin(const QString& memberNumber);

// Saves the form in one transaction; a failure (data::DbError) leaves every table as it was.
void saveForm1(data::Db& db, const Form1Input& in);

}  // namespace claims::form1
