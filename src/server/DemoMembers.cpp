/*
 * Fills the registration form table with up to one form per member type code, using the first
 * persons on file, and gives every third form its dependents. One query fetches at most as many
 * persons as there are codes; the row number r then picks the code, purpose, civil status,
 * citizenship and optional fields by remainders, so the same person data yields the same forms.
 * The PIN chosen for a form is repeated in its dependent rows and ties the two tables together.
 */
#include "server/DemoMembers.h"

#include <QDate>
#include <QStringList>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace server {

namespace {

// Every member type code a form may hold: each category, each sub-option, and the two codes
// only an older form holds ("I", "SW").
const QStringList& demoMemberTypes() {
    // Position matters, since a code's index is also the row number that drives the other fields.
    // FN sits at 10, for instance, and 10 % 4 = 2 gives that form the citizenship "NF"; inserting
    // a code earlier would shift such pairings.
    static const QStringList codes{"EP", "EG", "SI", "SG", "SP", "PP", "K",  "ML", "MS",
                                   "DC", "FN", "LM", "I",  "4P", "PW", "SK", "SW", "SC",
                                   "F",  "P",  "BN", "LS", "NS", "PV", "LT"};
    return codes;
}

// The lengths of this table and the next are repeated as r % 5 and r % 4 where they are read, so a
// changed length needs a changed divisor.
const char* const kDemoCivilStatus[] = {"1", "2", "4", "7", "3"};
const char* const kDemoCitizenship[] = {"F", "F", "NF", "D"};
const char* const kDemoRelationships[] = {"SPOUSE", "CHILD", "PARENT"};
// Holds a non-ASCII letter, so it is decoded with fromUtf8; fromLatin1, used for the other tables,
// would garble the Ñ.
const char* const kDemoChildren[] = {"MIGUEL", "SOFIA", "ÑINO"};

}  // namespace

void loadDemoRegistrations(data::Db& db) {
    // The size of this list becomes the query's LIMIT. MIN in the subselect yields a single number
    // for a person with several memberships and NULL for one with none, and the LEFT JOIN keeps
    // persons whose zip code is not listed.
    const QStringList& types = demoMemberTypes();
    // The first persons, under their member number when they are members, else under a PIN
    // of the form's own.
    const data::RecordSet members = db.open(
        QStringLiteral("SELECT (SELECT MIN(M.MemberNumber) FROM Davrelon.tbMedMember M WHERE "
                       "M.HospNum = P.HospNum), P.LastName, P.FirstName, P.MiddleName, "
                       "P.BirthDate, P.Sex, P.HouseStreet, P.Barangay, P.ZipCode, Z.CityName, "
                       "Z.Province FROM Patient_Data.tbMaster P LEFT JOIN Build_File.tbcoZipCode "
                       "Z ON Z.ZipCode = P.ZipCode ORDER BY P.HospNum LIMIT %1")
            .arg(types.size()));
    // The LIMIT keeps r below types.size(), so types.at(r) stays in range. With fewer persons than
    // codes, the last codes simply get no form.
    for (int r = 0; r < members.recordCount(); ++r) {
        QString pin = members.at(r, 0).toString();
        if (pin.isEmpty()) {
            // Padding r to eight digits keeps these PINs distinct: row 12 gives 19-900000012-2.
            pin = QStringLiteral("19-9%1-%2").arg(r, 8, 10, QLatin1Char('0')).arg(r % 10);
        }
        const QString last = members.at(r, 1).toString().toUpper();
        const QString type = types.at(r);
        // Must stay in step with kDemoCivilStatus: remainder 1 picks "2" there, and only those
        // rows get a spouse's name.
        const bool married = r % 5 == 1;
        // Values bind by position, so a column turned from a literal into a placeholder needs its
        // value at the same place in the list. The address is bound twice because
        // MisSameAsPHAddress is 1, and the zip code, column 8 of the query, comes after city and
        // province. Rows with r % 3 == 2 are updates ("U") and alone carry the UpdateFrom_0 and
        // UpdateTo_0 names. Other extras follow the code: FN at row 10 gets SRRV-2019-10 and
        // E07010.
        db.execute(
            QStringLiteral(
                "INSERT INTO Davrelon.tbMedPMRF (PIN, Purpose, MLastName, MFirstName, MExtName, "
                "MMiddleName, isMNoMiddleName, isMMononym, MoLastName, MoFirstName, MoExtName, "
                "MoMiddleName, isMoNoMiddleName, isMoMononym, SLastName, SFirstName, SExtName, "
                "SMiddleName, isSNoMiddleName, isSMononym, BirthDate, BirthPlace, Sex, "
                "CivilStatus, Citizenship, PhilsysID, TIN, PHStreet, PHBarangay, PHCity, "
                "PHProvince, PHZipCode, MisSameAsPHAddress, MStreet, MBarangay, MCity, MProvince, "
                "MZipCode, HomeTelNum, MobileNum, BusinessTelNum, eMail, UpdateFrom_0, "
                "UpdateFrom_1, UpdateFrom_2, UpdateFrom_3, UpdateFrom_4, UpdateTo_0, UpdateTo_1, "
                "UpdateTo_2, UpdateTo_3, UpdateTo_4, MemberType, GroupEnrollment, PRA, ACR, "
                "ICOthers, ProofOfIncome, Profession, MonthlyIncome, GuardianName, GuardianBDate, "
                "GuardianAddress, GuardianPIN, PWDNo, FPU, UserID) VALUES (?, ?, ?, ?, '', ?, ?, "
                "0, ?, ?, '', ?, 0, 0, ?, ?, '', '', 0, 0, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, "
                "1, ?, ?, ?, ?, ?, '', ?, '', '', ?, '', '', '', '', ?, '', '', '', '', ?, ?, ?, "
                "?, '', ?, ?, ?, '', NULL, '', '', ?, ?, '1002')"),
            {pin,
             r % 3 == 2 ? QStringLiteral("U") : QStringLiteral("R"),
             last,
             members.at(r, 2).toString().toUpper(),
             members.at(r, 3).toString().toUpper(),
             members.at(r, 3).toString().isEmpty() ? 1 : 0,
             QStringLiteral("GARCIA"),
             QStringLiteral("LUZ"),
             QStringLiteral("SANTOS"),
             married ? QStringLiteral("DELA PAZ") : QString(),
             married ? QStringLiteral("CARMEN") : QString(),
             members.at(r, 4),
             QStringLiteral("QUEZON CITY"),
             members.at(r, 5).toString(),
             QString::fromLatin1(kDemoCivilStatus[r % 5]),
             QString::fromLatin1(kDemoCitizenship[r % 4]),
             members.at(r, 6).toString().toUpper(),
             members.at(r, 7).toString().toUpper(),
             members.at(r, 9).toString().toUpper(),
             members.at(r, 10).toString().toUpper(),
             members.at(r, 8).toString(),
             members.at(r, 6).toString().toUpper(),
             members.at(r, 7).toString().toUpper(),
             members.at(r, 9).toString().toUpper(),
             members.at(r, 10).toString().toUpper(),
             members.at(r, 8).toString(),
             QStringLiteral("0917%1").arg(1000000 + r),
             r % 3 == 2 ? last : QString(),
             r % 3 == 2 ? last + QStringLiteral("-") + members.at(r, 2).toString().toUpper()
                        : QString(),
             type,
             type == QLatin1String("SG") ? QStringLiteral("KAANIB FARMERS COOPERATIVE") : QString(),
             type == QLatin1String("FN") ? QStringLiteral("SRRV-2019-%1").arg(r) : QString(),
             type == QLatin1String("FN") ? QStringLiteral("E0%1").arg(7000 + r) : QString(),
             type.startsWith(QLatin1Char('S')) ? QStringLiteral("ITR") : QString(),
             type == QLatin1String("PP") ? QStringLiteral("PHYSICIAN") : QString(),
             type.startsWith(QLatin1Char('S')) ? QStringLiteral("25,000") : QString(),
             type == QLatin1String("PW") ? QStringLiteral("PWD-%1").arg(300 + r) : QString(),
             r % 7 == 0 ? QStringLiteral("FI") : QString()});
        // Dependents go only to rows 0, 3, 6 and so on, which all have purpose "R".
        if (r % 3 != 0) {
            continue;
        }
        // Here r % 3 is 0, so (r / 3) % 3 sets the count: rows 0, 3 and 6 get one, two and three
        // dependents, then the cycle repeats. As d never passes 2, the birth dates stay valid; row
        // 6 with d = 2 gives 3 July 2016, and that third dependent is the one flagged disabled.
        for (int d = 0; d <= r % 3 + (r / 3) % 3; ++d) {
            db.execute(
                QStringLiteral("INSERT INTO Davrelon.tbMed_Dependents (PIN, ID, LastName, "
                               "FirstName, ExtensionName, MiddleName, Relationship, "
                               "Citizenship, BirthDate, IsNoMiddleName, IsMononym, "
                               "isPermanentDisabled, UserID) VALUES (?, ?, ?, ?, '', ?, ?, "
                               "'FILIPINO', ?, 0, 0, ?, '1002')"),
                {pin, d + 1, last, QString::fromUtf8(kDemoChildren[d % 3]),
                 QStringLiteral("GARCIA"), QString::fromLatin1(kDemoRelationships[d == 0 ? 0 : 1]),
                 QDate(2010 + d * 3, 1 + r % 12, 1 + d), d == 2 ? 1 : 0});
        }
    }
}

}  // namespace server
