#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace data {
class Db;
class RecordSet;
}  // namespace data

// The member registration form (PMRF) of one PhilHealth member: what the form window shows,
// the codes its option buttons stand for, and the reading and writing of the stored form.
namespace claims::pmrf {

// The date pickers' "no date" (a date not given on the form).
inline QDate noDate() {
    return QDate(1900, 1, 1);
}

// The prompt the PIN box shows until the clerk types a PIN.
QString pinPrompt();
// A PIN the form may be saved under: not empty, not the prompt (compared exactly).
bool isValidPin(const QString& pinAsTyped);

// One person's name row (0 the member, 1 the member's mother, 2 the spouse).
struct PersonName {
    QString last;
    QString first;
    QString extension;
    QString middle;
    bool noMiddleName = false;
    bool mononym = false;
};

// One address: street part (unit, building, house, street, subdivision), barangay,
// municipality/city, province, zip code.
struct Address {
    QString street;
    QString barangay;
    QString town;
    QString province;
    QString zipCode;
};

// One amendment row: the box is ticked when a "from" value is stored (also a null one).
struct Amendment {
    bool ticked = false;
    QString from;
    QString to;
};

// The whole form. Codes are the stored ones ("" when no option is chosen).
struct PmrfRecord {
    QString purpose;  // "R" registration, "U" updating/amendment
    std::array<PersonName, 3> names;
    QDate birthDate = noDate();
    QString birthPlace;
    QString philsysId;
    QString tin;
    QString sex;          // "M", "F"
    QString civilStatus;  // "1", "2", "4", "7", "3"
    QString citizenship;  // "F", "NF", "D"
    Address home;
    bool sameAsHome = false;
    Address mailing;
    std::array<QString, 4> contacts;  // home phone, mobile, business phone, e-mail
    std::array<Amendment, 5> amendments;
    QString memberType;
    QString groupEnrollment;
    QString pra;
    QString acr;
    QString icOthers;
    std::array<QString, 3> income;  // proof of income, profession, monthly income
    QString pwdNo;
    QString guardianName;
    QDate guardianBirthDate = noDate();
    QString guardianAddress;
    QString guardianPin;
    QString fpu;  // "PS", "FI"
};

// ---- option codes: the option index of a stored code (-1 for none) and back ("" for none)

int sexOption(const QVariant& code);
QString sexCode(int option);
// Single "1", Married "2", Legally Separated "4", Annulled "7", Widow/er "3".
int civilStatusOption(const QVariant& code);
QString civilStatusCode(int option);
int citizenshipOption(const QVariant& code);
QString citizenshipCode(int option);
int purposeOption(const QVariant& code);
QString purposeCode(int option);
int fpuOption(const QVariant& code);
QString fpuCode(int option);

// The chosen membership category (0..23) with its sub-options (-1 when none is chosen).
struct Category {
    int category = -1;
    int selfEarning = -1;   // Individual, Group Enrollment, Sole Proprietor
    int migrant = -1;       // Land-Based, Sea-Based
    int survivorship = -1;  // KIA/KIPO, WIA
    bool operator==(const Category&) const = default;
};

// The options of a stored member type code; an unknown code chooses nothing.
Category categoryOfCode(const QVariant& code);
// The code the form saves. A category without a code of its own saves "", except the hidden
// "Indigent" and "KIA/KIPO" loaded from "I" or "SW": they keep the loaded code.
QString memberTypeCode(const Category& chosen, const QString& loadedCode);

// What a click or a double-click on an option leaves chosen. Choosing a category clears the
// sub-options of the other categories; choosing a sub-option chooses its category. A
// double-click clears the category (sub-options untouched), or clears the sub-option's group
// (the category stays); *clearsGroupText is set when the Group Enrollment text is to be emptied.
enum class Group { Category, SelfEarning, Migrant, Survivorship };
Category click(Category state, Group group, int option);
Category doubleClick(Category state, Group group, int option, bool* clearsGroupText = nullptr);

// ---- storage

// Reads a row of the stored form (the form procedure's columns): names, places, addresses and
// the e-mail upper-cased, the rest as stored. Throws data::DbError when a column is missing.
PmrfRecord recordOfRow(const data::RecordSet& row);
// The stored form of the PIN (as typed), or none.
std::optional<PmrfRecord> loadPmrf(data::Db& db, const QString& pinAsTyped);
// The 63 values of the form's save, in the save procedure's order.
// form.memberType is the code to save (memberTypeCode).
QVariantList saveValues(const QString& pinAsTyped, const PmrfRecord& form, const QString& user);
// Saves the form under the PIN as typed, replacing the stored one.
void savePmrf(data::Db& db, const QVariantList& values);

}  // namespace claims::pmrf
