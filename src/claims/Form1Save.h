#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace data {
class Db;
namespace rowVersions {
struct RowKind;
}
}  // namespace data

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
    QString sex;  // "M" or "F", "" when neither is chosen
    QString employerNumber, employerName, employerAddress;
    QString relationship;            // "", "S", "C", "P"
    bool relationshipChosen = true;  // one of the four relationships is chosen
    QString doctorCode;              // trimmed; "" for none
    QDate receivedDate;
    // The OWWA/Indigent validity, given for those memberships only (invalid: left as stored).
    QDate validFrom, validTo;
    QList<OtherHospitalRow> otherHospitals;
    QString employeeCode;
    QString userName;
    QString version;  // the program's version, major.minor.patch
    bool recordsQualityObjective = false;
    // The version of the admission's Claim Form 1 as the window opened it (0 for a new one).
    qint64 openedVersion = 0;
};

// The member number without its dashes, as the registration and the quality objective keep it.
QString memberPin(const QString& memberNumber);

// The row of an admission's Claim Form 1: Davrelon.tbMedForm1 by the admission number.
const data::rowVersions::RowKind& form1Kind();
// The version of the admission's Claim Form 1 as a window opens it (0 when it has none).
qint64 openedForm1Version(data::Db& db, const QString& idNum);

// The first value of the form that cannot be stored, as the clerk is told ("" when none): no
// relationship chosen, an empty PhilHealth #, no sex chosen, a text with a control character or
// longer than its box, a member's birth date that is not a real date, before 01/01/1900 or after
// today, a received date that is not a real date, and in the confinements in other hospitals (the
// rows with a hospital name) a text as above or an amount that is not 0.00 or more with at most two
// decimals.
QString form1Refusal(const Form1Input& in, const QDate& today);
// An other-hospital amount as it is stored: its plain number ("1,500.50" is "1500.5"), or the
// empty text; the amount has passed form1Refusal.
QString form1AmountText(const QString& typed);

// Saves the form in one transaction and returns the form's new version. Checked first
// (data::ValueRefused with the clerk's message); refused with data::RowChanged when
// the form was saved since it was opened or another workstation saved the admission's first
// Claim Form 1 at the same moment. A refusal or a failure (data::DbError) leaves every table as
// it was.
qint64 saveForm1(data::Db& db, const Form1Input& in);

}  // namespace claims::form1
