/*
 * Turns a stored registration form row into a PmrfRecord and a PmrfRecord back into the positional
 * values of the save procedure, and translates between stored codes and option indexes. Each
 * option group is one ordered list of codes, searched in one direction and indexed in the other,
 * so both directions agree as long as the list does. The membership category needs more:
 * categoryOfCode spreads one code over a Category, click and doubleClick change that state, and
 * memberTypeCode folds it back into one code. No state is kept between calls; the caller holds the
 * record and the Category.
 */
#include "claims/PmrfRecord.h"

#include <QStringList>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace claims::pmrf {

namespace {

// The index of a code in a code list, -1 when it is none of them (exact, case-sensitive; a
// null matches nothing).
int pmrfOptionOf(const QVariant& code, const QStringList& codes) {
    // Tested before the text conversion, since a null would turn into an empty text, and an empty
    // text does match the blank entries of the category list.
    if (code.isNull() || !code.isValid()) {
        return -1;
    }
    return static_cast<int>(codes.indexOf(code.toString()));
}

QString pmrfCodeOf(int option, const QStringList& codes) {
    // Any index outside the list gives "", so the -1 of an unchosen group needs no test by the
    // caller.
    return option >= 0 && option < codes.size() ? codes.at(option) : QString();
}

const QStringList& pmrfSexCodes() {
    static const QStringList codes{QStringLiteral("M"), QStringLiteral("F")};
    return codes;
}
const QStringList& pmrfCivilCodes() {
    // The position is the option index, not the code's number: "4" is option 2 and "3" is option
    // 4. Reordering the entries changes which button a stored code selects.
    static const QStringList codes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                   QStringLiteral("7"), QStringLiteral("3")};
    return codes;
}
const QStringList& pmrfCitizenshipCodes() {
    static const QStringList codes{QStringLiteral("F"), QStringLiteral("NF"), QStringLiteral("D")};
    return codes;
}
const QStringList& pmrfPurposeCodes() {
    static const QStringList codes{QStringLiteral("R"), QStringLiteral("U")};
    return codes;
}
const QStringList& pmrfFpuCodes() {
    static const QStringList codes{QStringLiteral("PS"), QStringLiteral("FI")};
    return codes;
}

// The code of each category without sub-options ("" for the categories that have sub-options
// or no code of their own).
const QStringList& pmrfCategoryCodes() {
    // Indexes run from 0 to 23 and equal Category::category, so a blank entry must stay in place
    // to keep the later ones aligned. For example "DC" is 6 only because 2 and 5 hold blanks.
    static const QStringList codes{QStringLiteral("EP"),
                                   QStringLiteral("EG"),
                                   QString(),
                                   QStringLiteral("PP"),
                                   QStringLiteral("K"),
                                   QString(),
                                   QStringLiteral("DC"),
                                   QStringLiteral("FN"),
                                   QStringLiteral("LM"),
                                   QString(),
                                   QStringLiteral("4P"),
                                   QStringLiteral("PW"),
                                   QStringLiteral("SK"),
                                   QString(),
                                   QString(),
                                   QString(),
                                   QStringLiteral("SC"),
                                   QStringLiteral("F"),
                                   QStringLiteral("P"),
                                   QStringLiteral("BN"),
                                   QStringLiteral("LS"),
                                   QStringLiteral("NS"),
                                   QStringLiteral("PV"),
                                   QStringLiteral("LT")};
    return codes;
}
const QStringList& pmrfSelfEarningCodes() {
    static const QStringList codes{QStringLiteral("SI"), QStringLiteral("SG"),
                                   QStringLiteral("SP")};
    return codes;
}
const QStringList& pmrfMigrantCodes() {
    static const QStringList codes{QStringLiteral("ML"), QStringLiteral("MS")};
    return codes;
}

// Positions in pmrfCategoryCodes that categoryOfCode and memberTypeCode treat apart; they have to
// move together with that list. The list is blank at 2, 5 and 9 and holds "SK" at 12.
constexpr int kSelfEarningCategory = 2;
constexpr int kMigrantCategory = 5;
constexpr int kIndigentCategory = 9;
constexpr int kSurvivorshipCategory = 12;

// Rule of a chosen category: the sub-options of the other categories are cleared.
Category pmrfKeepOwnSubOptions(Category s) {
    // Each group is tested against its own category, so at most one sub-option survives. With
    // self-earning option 1 chosen, a move to category 5 leaves selfEarning at -1, while choosing
    // category 2 again keeps the 1.
    if (s.category != kSelfEarningCategory) {
        s.selfEarning = -1;
    }
    if (s.category != kMigrantCategory) {
        s.migrant = -1;
    }
    if (s.category != kSurvivorshipCategory) {
        s.survivorship = -1;
    }
    return s;
}

QString pmrfUpper(const data::RecordSet& row, const char* column) {
    return row.text(QString::fromLatin1(column)).toUpper();
}
QString pmrfAsStored(const data::RecordSet& row, const char* column) {
    return row.text(QString::fromLatin1(column));
}
QDate pmrfDate(const data::RecordSet& row, const char* column) {
    const QDate d = row.toDate(QString::fromLatin1(column));
    // A missing or unreadable date becomes 1900-01-01, so a loaded record holds a valid date in
    // every case; pmrfDateValue turns it back into a null on saving.
    return d.isValid() ? d : noDate();
}
// The no-date value is stored as no date.
QVariant pmrfDateValue(const QDate& d) {
    // The null carries the QDate type, so the value list still says that a date belongs in this
    // position. A real 1 January 1900 cannot be told from no date and is saved as null.
    return d.isValid() && d != noDate() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}
QString pmrfFlag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QString pinPrompt() {
    return QStringLiteral("Enter PIN here...then Press ENTER key.");
}

bool isValidPin(const QString& pinAsTyped) {
    // The prompt sits in the same box as the PIN, so its text has to be ruled out here; the test
    // relies on the box being filled from pinPrompt() word for word.
    return !pinAsTyped.isEmpty() && pinAsTyped != pinPrompt();
}

int sexOption(const QVariant& code) {
    return pmrfOptionOf(code, pmrfSexCodes());
}
QString sexCode(int option) {
    return pmrfCodeOf(option, pmrfSexCodes());
}
int civilStatusOption(const QVariant& code) {
    return pmrfOptionOf(code, pmrfCivilCodes());
}
QString civilStatusCode(int option) {
    return pmrfCodeOf(option, pmrfCivilCodes());
}
int citizenshipOption(const QVariant& code) {
    return pmrfOptionOf(code, pmrfCitizenshipCodes());
}
QString citizenshipCode(int option) {
    return pmrfCodeOf(option, pmrfCitizenshipCodes());
}
int purposeOption(const QVariant& code) {
    return pmrfOptionOf(code, pmrfPurposeCodes());
}
QString purposeCode(int option) {
    return pmrfCodeOf(option, pmrfPurposeCodes());
}
int fpuOption(const QVariant& code) {
    return pmrfOptionOf(code, pmrfFpuCodes());
}
QString fpuCode(int option) {
    return pmrfCodeOf(option, pmrfFpuCodes());
}

// Looks for the code in the sub-option lists first, then among the two special codes, then in the
// category list. "SG" gives category 2 with selfEarning 1, "MS" gives category 5 with migrant 1,
// "PP" gives category 3 with no sub-option, and an unknown code leaves all four at -1.
Category categoryOfCode(const QVariant& code) {
    Category c;
    if (code.isNull() || !code.isValid()) {
        return c;
    }
    const QString text = code.toString();
    // Without this exit an empty code would match the first blank entry of the category list and
    // choose category 2.
    if (text.isEmpty()) {
        return c;
    }
    if (const int k = pmrfOptionOf(code, pmrfSelfEarningCodes()); k >= 0) {
        c.category = kSelfEarningCategory;
        c.selfEarning = k;
    } else if (const int m = pmrfOptionOf(code, pmrfMigrantCodes()); m >= 0) {
        c.category = kMigrantCategory;
        c.migrant = m;
    } else if (text == QLatin1String("SW")) {
        // "SK" reaches the same category through the list below, at index 12. Neither code sets
        // the survivorship sub-option, so it stays at -1 after loading.
        c.category = kSurvivorshipCategory;
    } else if (text == QLatin1String("I")) {
        c.category = kIndigentCategory;
    } else {
        c.category = pmrfOptionOf(code, pmrfCategoryCodes());
    }
    return c;
}

// The inverse of categoryOfCode, with loadedCode supplying what a Category cannot hold: "SW" and
// "SK" both load as category 12, so only the loaded code tells which one to write back.
QString memberTypeCode(const Category& chosen, const QString& loadedCode) {
    switch (chosen.category) {
        case kSelfEarningCategory:
            // With the category chosen but no sub-option, the index is -1 and the result is "".
            return pmrfCodeOf(chosen.selfEarning, pmrfSelfEarningCodes());
        case kMigrantCategory:
            return pmrfCodeOf(chosen.migrant, pmrfMigrantCodes());
        case kIndigentCategory:
            // "I" is written only for a form that was loaded with it; choosing this category on
            // another form gives "".
            return loadedCode == QLatin1String("I") ? loadedCode : QString();
        case kSurvivorshipCategory:
            return loadedCode == QLatin1String("SW") ? loadedCode : QStringLiteral("SK");
        default:
            // Also serves category -1, which gives "", and the blank entries 13 to 15.
            return pmrfCodeOf(chosen.category, pmrfCategoryCodes());
    }
}

Category click(Category s, Group group, int option) {
    switch (group) {
        case Group::Category:
            // The sub-options are not set here; the call after the switch drops those that do not
            // belong to the new category.
            s.category = option;
            break;
        case Group::SelfEarning:
            s.selfEarning = option;
            s.category = kSelfEarningCategory;
            break;
        case Group::Migrant:
            s.migrant = option;
            s.category = kMigrantCategory;
            break;
        case Group::Survivorship:
            s.survivorship = option;
            s.category = kSurvivorshipCategory;
            break;
    }
    // Runs after the category is set, because it decides by the new category which sub-options
    // stay.
    return pmrfKeepOwnSubOptions(s);
}

Category doubleClick(Category s, Group group, int option, bool* clearsGroupText) {
    // The click is applied first, so a double-click also clears the sub-options of the other
    // categories before it takes back its own choice.
    s = click(s, group, option);
    if (clearsGroupText) {
        *clearsGroupText = false;
    }
    switch (group) {
        case Group::Category:
            s.category = -1;
            break;
        // A double-click on option 1 with nothing chosen goes through category 2 and selfEarning
        // 1, reports that the text is to be emptied, and ends with category 2 and selfEarning -1.
        // The flag has to be worked out before the option is reset, or it would be false each
        // time.
        case Group::SelfEarning:
            if (clearsGroupText) {
                *clearsGroupText = s.selfEarning == 1;
            }
            s.selfEarning = -1;
            break;
        case Group::Migrant:
            s.migrant = -1;
            break;
        case Group::Survivorship:
            s.survivorship = -1;
            break;
    }
    return s;
}

PmrfRecord recordOfRow(const data::RecordSet& row) {
    // Column names are built from these prefixes, such as "MoLastName" and "isMoMononym". Their
    // order fixes the places in names, and saveValues sends the names in that same order.
    static const char* const prefixes[3] = {"M", "Mo", "S"};
    PmrfRecord r;
    for (int i = 0; i < 3; ++i) {
        const QString p = QString::fromLatin1(prefixes[i]);
        PersonName& n = r.names[static_cast<size_t>(i)];
        n.last = row.text(p + QStringLiteral("LastName")).toUpper();
        n.first = row.text(p + QStringLiteral("FirstName")).toUpper();
        n.extension = row.text(p + QStringLiteral("ExtName")).toUpper();
        n.middle = row.text(p + QStringLiteral("MiddleName")).toUpper();
        n.noMiddleName = row.toInt(QStringLiteral("is") + p + QStringLiteral("NoMiddleName")) != 0;
        n.mononym = row.toInt(QStringLiteral("is") + p + QStringLiteral("Mononym")) != 0;
    }
    r.birthDate = pmrfDate(row, "BirthDate");
    r.birthPlace = pmrfUpper(row, "BirthPlace");
    r.philsysId = pmrfAsStored(row, "PhilsysID");
    r.tin = pmrfAsStored(row, "TIN");
    r.sex = pmrfAsStored(row, "Sex");
    r.civilStatus = pmrfAsStored(row, "CivilStatus");
    r.citizenship = pmrfAsStored(row, "Citizenship");
    r.home = {pmrfUpper(row, "PHStreet"), pmrfUpper(row, "PHBarangay"), pmrfUpper(row, "PHCity"),
              pmrfUpper(row, "PHProvince"), pmrfAsStored(row, "PHZipCode")};
    // Only a stored 0 leaves the box clear.
    const QVariant same = row.value(QStringLiteral("MisSameAsPHAddress"));
    // A null counts as ticked, so a row that has no answer stored shows the mailing address as the
    // same as the home address.
    r.sameAsHome = same.isNull() || same.toInt() != 0;
    r.mailing = {pmrfUpper(row, "MStreet"), pmrfUpper(row, "MBarangay"), pmrfUpper(row, "MCity"),
                 pmrfUpper(row, "MProvince"), pmrfAsStored(row, "MZipCode")};
    r.contacts = {pmrfAsStored(row, "HomeTelNum"), pmrfAsStored(row, "MobileNum"),
                  pmrfAsStored(row, "BusinessTelNum"), pmrfUpper(row, "eMail")};
    for (int k = 0; k < 5; ++k) {
        const QString from = QStringLiteral("UpdateFrom_%1").arg(k);
        const QVariant stored = row.value(from);
        Amendment& a = r.amendments[static_cast<size_t>(k)];
        // The tick is derived, not stored: saveValues sends only the from and to texts. A null and
        // a non-empty text tick the box, an empty text does not.
        a.ticked = stored.isNull() || !stored.toString().isEmpty();
        a.from = row.text(from);
        a.to = row.text(QStringLiteral("UpdateTo_%1").arg(k));
    }
    r.memberType = pmrfAsStored(row, "MemberType");
    r.groupEnrollment = pmrfAsStored(row, "GroupEnrollment");
    r.pra = pmrfAsStored(row, "PRA");
    r.acr = pmrfAsStored(row, "ACR");
    r.icOthers = pmrfAsStored(row, "ICOthers");
    r.income = {pmrfAsStored(row, "ProofOfIncome"), pmrfAsStored(row, "Profession"),
                pmrfAsStored(row, "MonthlyIncome")};
    r.pwdNo = pmrfAsStored(row, "PWDNo");
    r.guardianName = pmrfAsStored(row, "GuardianName");
    r.guardianBirthDate = pmrfDate(row, "GuardianBDate");
    r.guardianAddress = pmrfAsStored(row, "GuardianAddress");
    r.guardianPin = pmrfAsStored(row, "GuardianPIN");
    r.purpose = pmrfAsStored(row, "Purpose");
    r.fpu = pmrfAsStored(row, "FPU");
    return r;
}

std::optional<PmrfRecord> loadPmrf(data::Db& db, const QString& pinAsTyped) {
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon..Davre_LoadPHIC_PMRF"), {pinAsTyped});
    // No row means a PIN without a stored form, which the caller must be able to tell from a form
    // whose fields are all empty.
    if (rs.recordCount() == 0) {
        return std::nullopt;
    }
    return recordOfRow(rs);
}

// The list is positional, so a value added, dropped or moved shifts everything after it. The
// groups below add up as 2 + 18 + 7 + 4 + 3 + 4 + 10 + 8 + 7 = 63.
QVariantList saveValues(const QString& pinAsTyped, const PmrfRecord& f, const QString& user) {
    QVariantList v{pinAsTyped, f.purpose};
    for (const PersonName& n : f.names) {
        v << n.last.toUpper() << n.first.toUpper() << n.extension.toUpper() << n.middle.toUpper()
          << pmrfFlag(n.noMiddleName) << pmrfFlag(n.mononym);
    }
    v << pmrfDateValue(f.birthDate) << f.birthPlace << f.sex << f.civilStatus << f.citizenship
      << f.philsysId << f.tin;
    // Only street, barangay and zip code are sent for either address; town and province are read
    // by recordOfRow but are not part of the save.
    v << f.home.street.toUpper() << f.home.barangay.toUpper() << f.home.zipCode
      << pmrfFlag(f.sameAsHome);
    v << f.mailing.street.toUpper() << f.mailing.barangay.toUpper() << f.mailing.zipCode;
    v << f.contacts[0] << f.contacts[1] << f.contacts[2] << f.contacts[3].toUpper();
    // All five from texts go first and then all five to texts, hence two loops instead of pairs.
    for (const Amendment& a : f.amendments) {
        v << a.from;
    }
    for (const Amendment& a : f.amendments) {
        v << a.to;
    }
    v << f.memberType << f.groupEnrollment << f.pra << f.acr.toUpper() << f.icOthers << f.income[0]
      << f.income[1] << f.income[2];
    v << f.guardianName << pmrfDateValue(f.guardianBirthDate) << f.guardianAddress << f.guardianPin
      << f.pwdNo.toUpper() << f.fpu << user;
    return v;
}

void savePmrf(data::Db& db, const QVariantList& values) {
    // Expects the list as saveValues builds it. It opens no transaction itself; saveRegistration
    // calls it inside its own, after the version check.
    db.call(QStringLiteral("Davrelon..Davre_SavePMRF"), values);
}

}  // namespace claims::pmrf
