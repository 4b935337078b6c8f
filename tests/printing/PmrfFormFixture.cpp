/*
 * Stores two membership forms and their dependents in the database, under two fixed PINs. The
 * filling function first removes what those PINs already have, so it can be run again on the same
 * database with the same result. Two builders return each form as a list of column and value
 * pairs, and a shared helper turns such a list into an INSERT. One form is filled in widely, with
 * accents, quotes and markup characters; the other leaves much of it out.
 */
#include "PmrfFormFixture.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "data/Db.h"

namespace printing_test {

namespace {

using PmrfColumns = std::vector<std::pair<const char*, QVariant>>;

// Builds the three lists in step, so the nth mark belongs to the nth column. PIN and ID for
// tbMed_Dependents give "INSERT INTO Davrelon.tbMed_Dependents (PIN, ID) VALUES (?, ?)". Values
// are bound, so an apostrophe as in O'NEIL needs no quoting, but table and column names go into
// the text as they are and must be fixed names from the code. At least one column is needed for a
// valid statement.
void insertPmrfRow(data::Db& db, const char* table, const PmrfColumns& columns) {
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << QLatin1String(name);
        marks << QStringLiteral("?");
        values << value;
    }
    // The three texts are passed in a single arg call, which replaces all places in one pass;
    // chained calls would also replace a place mark inside a text already inserted.
    db.execute(QStringLiteral("INSERT INTO Davrelon.%1 (%2) VALUES (%3)")
                   .arg(QLatin1String(table), names.join(QStringLiteral(", ")),
                        marks.join(QStringLiteral(", "))),
               values);
}

// Blank entries come in two sorts: UpdateFrom_1 is NULL while UpdateFrom_2 is empty text. The
// birth date is a leap day, and UpdateTo_1 repeats it as text, "02-29-1984". The mailing address
// differs from the home address, in keeping with the flag at 0, and the income is text with its
// comma, not a number.
PmrfColumns pmrfFullForm() {
    return {{"PIN", pmrfFullPin},
            {"Purpose", "U"},
            {"MLastName", QString::fromUtf8("DE LA PEÑA-O'NEIL & <SONS>")},
            {"MFirstName", QString::fromUtf8("MA. JOSÉ")},
            {"MExtName", "JR."},
            {"MMiddleName", "SANTOS"},
            {"isMNoMiddleName", 0},
            {"isMMononym", 0},
            {"MoLastName", QString::fromUtf8("ÑAÑEZ")},
            {"MoFirstName", "CARMEN"},
            {"MoExtName", ""},
            {"MoMiddleName", "LUNA"},
            {"isMoNoMiddleName", 0},
            {"isMoMononym", 0},
            {"SLastName", "REYES & <CO>"},
            {"SFirstName", "LUZ"},
            {"SExtName", ""},
            {"SMiddleName", "GARCIA"},
            {"isSNoMiddleName", 0},
            {"isSMononym", 0},
            {"BirthDate", QDate(1984, 2, 29)},
            {"BirthPlace", QString::fromUtf8("SAN JOSÉ, BATANGAS")},
            {"Sex", "F"},
            {"CivilStatus", "2"},
            {"Citizenship", "D"},
            {"PhilsysID", "1234-5678-9012-3456"},
            {"TIN", "123-456-789-000"},
            {"PHStreet", "UNIT 4B, 12 MABINI ST. & SONS COMPOUND <REAR>"},
            {"PHBarangay", "BGY. 123"},
            {"PHCity", "CALAMBA"},
            {"PHProvince", "LAGUNA"},
            {"PHZipCode", "4027"},
            {"MisSameAsPHAddress", 0},
            {"MStreet", "P.O. BOX 77"},
            {"MBarangay", "POBLACION"},
            {"MCity", QString::fromUtf8("PARAÑAQUE")},
            {"MProvince", "METRO MANILA"},
            {"MZipCode", "1700"},
            {"HomeTelNum", "(049) 545-1234"},
            {"MobileNum", "0917-123-4567"},
            {"BusinessTelNum", "(02) 8123-4567"},
            {"eMail", "MAJOSE.DELAPENA@EXAMPLE.PH"},
            {"UpdateFrom_0", "DE LA PENA, MA. JOSE"},
            {"UpdateFrom_1", QVariant()},
            {"UpdateFrom_2", ""},
            {"UpdateFrom_3", "SINGLE"},
            {"UpdateFrom_4", ""},
            {"UpdateTo_0", QString::fromUtf8("DE LA PEÑA-O'NEIL & <SONS>, MA. JOSÉ")},
            {"UpdateTo_1", "02-29-1984"},
            {"UpdateTo_2", ""},
            {"UpdateTo_3", "MARRIED"},
            {"UpdateTo_4", ""},
            {"MemberType", "SG"},
            {"GroupEnrollment", "KAANIB & <FARMERS>"},
            {"PRA", ""},
            {"ACR", ""},
            {"ICOthers", ""},
            {"ProofOfIncome", "ITR 2019"},
            {"Profession", "FARMER"},
            {"MonthlyIncome", "25,000.50"},
            {"GuardianName", QString::fromUtf8("JOSÉ P. RIZAL")},
            {"GuardianBDate", QDate(1961, 6, 19)},
            {"GuardianAddress", "CALAMBA, LAGUNA"},
            {"GuardianPIN", "11-000000001-1"},
            {"PWDNo", ""},
            {"FPU", "FI"},
            {"UserID", "EMP1"}};
}

// Columns not named here, such as those of the mother, the spouse and UpdateTo, are left to the
// table's defaults. The address flag is 1 and no mailing address is given. The guardian has a
// date, 1 January 1900, but an empty name.
PmrfColumns pmrfOtherForm() {
    return {{"PIN", pmrfOtherPin},
            {"Purpose", "R"},
            {"MLastName", "SANTOS"},
            {"MFirstName", "PEDRO"},
            {"MExtName", ""},
            {"MMiddleName", "CRUZ"},
            {"isMNoMiddleName", 0},
            {"isMMononym", 0},
            {"BirthDate", QDate(1900, 1, 1)},
            {"BirthPlace", "QUEZON CITY"},
            {"Sex", "M"},
            {"CivilStatus", "1"},
            {"Citizenship", "F"},
            {"MisSameAsPHAddress", 1},
            {"PHStreet", "1 RIZAL ST."},
            {"UpdateFrom_0", ""},
            {"UpdateFrom_1", ""},
            {"UpdateFrom_2", ""},
            {"UpdateFrom_3", ""},
            {"UpdateFrom_4", ""},
            {"MemberType", "EP"},
            {"GuardianName", ""},
            {"GuardianBDate", QDate(1900, 1, 1)},
            {"FPU", ""},
            {"UserID", "EMP2"}};
}

// Holds borrowed pointers, so the texts must outlive the row. They are UTF-8 bytes, turned into
// strings only on insertion; the PIN alone is read as Latin-1.
struct PmrfDependentRow {
    const char* pin;
    // Numbered from 1 within each PIN, so both forms have a dependent 1.
    int id;
    const char* last;
    const char* first;
    const char* extension;
    const char* middle;
    const char* relationship;
    const char* citizenship;
    QDate birth;
    int noMiddleName;
    int mononym;
    int disabled;
};

}  // namespace

// The deletions touch these two PINs only, so other rows in the tables survive a refill.
void fillPmrfForms(data::Db& db) {
    for (const QString& pin : {pmrfFullPin, pmrfOtherPin}) {
        db.execute(QStringLiteral("DELETE FROM Davrelon.tbMed_Dependents WHERE PIN = ?"), {pin});
        db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedPMRF WHERE PIN = ?"), {pin});
    }
    insertPmrfRow(db, "tbMedPMRF", pmrfFullForm());
    insertPmrfRow(db, "tbMedPMRF", pmrfOtherForm());
    // Named variables keep the bytes alive while the rows point into them; taking constData of a
    // temporary would leave the pointers dangling.
    const QByteArray full = pmrfFullPin.toLatin1();
    const QByteArray other = pmrfOtherPin.toLatin1();
    // The last three numbers are no middle name, mononym and disabled, in that order. The second
    // row's 1, 0, 1 goes with an empty middle name, and the third, a mononym, fills in the last
    // name only. The fourth belongs to the other form.
    const PmrfDependentRow dependents[] = {
        {full.constData(), 1, "REYES & <CO>", "LUZ", "", "GARCIA", "SPOUSE", "FILIPINO",
         QDate(1985, 12, 31), 0, 0, 0},
        {full.constData(), 2, "DE LA PEÑA", "NIÑO", "III", "", "CHILD", "DUAL CITIZEN",
         QDate(2010, 1, 1), 1, 0, 1},
        {full.constData(), 3, "O'NEIL", "", "", "", "PARENT", "FILIPINO", QDate(1950, 7, 4), 0, 1,
         0},
        {other.constData(), 1, "BAUTISTA", "ROSA", "", "CRUZ", "CHILD", "FILIPINO",
         QDate(2015, 5, 5), 0, 0, 0},
    };
    for (const PmrfDependentRow& d : dependents) {
        // Decoding as UTF-8 matters for PEÑA and NIÑO: read as Latin-1, the two bytes of Ñ would
        // become two characters.
        insertPmrfRow(db, "tbMed_Dependents",
                      {{"PIN", QString::fromLatin1(d.pin)},
                       {"ID", d.id},
                       {"LastName", QString::fromUtf8(d.last)},
                       {"FirstName", QString::fromUtf8(d.first)},
                       {"ExtensionName", QString::fromUtf8(d.extension)},
                       {"MiddleName", QString::fromUtf8(d.middle)},
                       {"Relationship", QString::fromUtf8(d.relationship)},
                       {"Citizenship", QString::fromUtf8(d.citizenship)},
                       {"BirthDate", d.birth},
                       {"IsNoMiddleName", d.noMiddleName},
                       {"IsMononym", d.mononym},
                       {"isPermanentDisabled", d.disabled},
                       {"UserID", QStringLiteral("EMP1")}});
    }
}

}  // namespace printing_test
