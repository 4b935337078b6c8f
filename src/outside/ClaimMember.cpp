/*
 * Reads and writes the claim's member together with the member's employer. A member load clears
 * everything, finds the row by its number without dashes and then loads the employer named in that
 * row; a member save updates or inserts the member row and then hands over to the employer's save.
 * Both saves try the UPDATE first and insert only when it touched no row. Place names are not kept
 * with the member but looked up from the zip code when asked for.
 */
#include "outside/ClaimMember.h"

#include "data/Db.h"
#include "data/Session.h"
#include "outside/ClaimStorage.h"

namespace outside {

using namespace claim;

bool ClaimEmployer::Load(const QString& employerNumber, bool* found) {
    clear();
    bool ok = false;
    const QString k = key(employerNumber);
    if (!k.isEmpty()) {
        data::RecordSet rs = data::connection().open(
            QStringLiteral("SELECT EmployerNum, EmployerName, EmployerAddress "
                           "FROM Davrelon.tbMedEmployer WHERE EmployerNum = ? LIMIT 1"),
            {k});
        if (!rs.eof()) {
            ok = true;
            employerNumber_ = rs.text(QStringLiteral("EmployerNum"));
            name_ = rs.text(QStringLiteral("EmployerName"));
            address_ = rs.text(QStringLiteral("EmployerAddress"));
        }
    }
    // The pointer is optional; the result is the same as the one returned.
    if (found != nullptr) {
        *found = ok;
    }
    return ok;
}

void ClaimEmployer::clear() {
    employerNumber_.clear();
    name_.clear();
    address_.clear();
}

void ClaimEmployer::save(data::Db& d) const {
    const QString k = key(employerNumber_);
    if (k.isEmpty()) {
        return;
    }
    // A count of 0 means that no employer has this number yet, which leads to the INSERT below. An
    // existing row gets the name and address held here, even when they are empty.
    const int n = d.execute(
        QStringLiteral("UPDATE Davrelon.tbMedEmployer SET EmployerName = ?, EmployerAddress = ? "
                       "WHERE EmployerNum = ?"),
        {name_, address_, k});
    if (n == 0) {
        d.execute(QStringLiteral("INSERT INTO Davrelon.tbMedEmployer "
                                 "(EmployerNum, EmployerName, EmployerAddress) VALUES (?, ?, ?)"),
                  {k, name_, address_});
    }
}

// Starts with the same "none" date that clear() sets, where a default QDate would be an invalid
// one.
ClaimMember::ClaimMember() : birthDate_(ui::NullDate) {}

bool ClaimMember::Load(const QString& memberNumber, bool* found) {
    clear();
    bool ok = false;
    const QString k = memberKey(memberNumber);
    if (!k.isEmpty()) {
        // The column is stripped of dashes to match the stripped key. Rows "1234-5" and "12345"
        // can then both match, and the ORDER BY makes the choice between them the same each time.
        data::RecordSet rs = data::connection().open(
            QStringLiteral("SELECT MemberNumber, MemberType, LastName, FirstName, MiddleName, "
                           "HouseStreet, Barangay, ZipCode, BirthDate, EmployerNum "
                           "FROM Davrelon.tbMedMember WHERE REPLACE(MemberNumber, '-', '') = ? "
                           "ORDER BY MemberNumber LIMIT 1"),
            {k});
        if (!rs.eof()) {
            ok = true;
            memberNumber_ = rs.text(QStringLiteral("MemberNumber"));
            memberType_ = rs.text(QStringLiteral("MemberType"));
            lastName_ = rs.text(QStringLiteral("LastName"));
            firstName_ = rs.text(QStringLiteral("FirstName"));
            middleName_ = rs.text(QStringLiteral("MiddleName"));
            houseStreet_ = rs.text(QStringLiteral("HouseStreet"));
            barangay_ = rs.text(QStringLiteral("Barangay"));
            zipCode_ = rs.text(QStringLiteral("ZipCode"));
            birthDate_ = readDate(rs, QStringLiteral("BirthDate"));
            // clear() has already emptied the employer, so a member without a known employer
            // number ends up with an empty one.
            employer_.Load(rs.text(QStringLiteral("EmployerNum")));
        }
    }
    if (found != nullptr) {
        *found = ok;
    }
    return ok;
}

QString ClaimMember::Province() const {
    // Looked up at each call from the current zip code, so a setZipCode needs no refresh.
    // Municipality and ProvinceName do the same.
    zipCodes_.FindZipCode(zipCode_);
    return zipCodes_.Province();
}

QString ClaimMember::Municipality() const {
    zipCodes_.FindZipCode(zipCode_);
    return zipCodes_.CityName();
}

QString ClaimMember::ProvinceName() const {
    zipCodes_.FindZipCode(zipCode_);
    return zipCodes_.ProvinceName();
}

QString ClaimMember::MemberName() const {
    return displayName(lastName_, firstName_, middleName_);
}

void ClaimMember::clear() {
    memberNumber_.clear();
    memberType_.clear();
    // The mark belongs to the claim being left; kept on, it would stop the next member's code from
    // replacing the one stored.
    typeAsStored_ = false;
    lastName_.clear();
    firstName_.clear();
    middleName_.clear();
    houseStreet_.clear();
    barangay_.clear();
    zipCode_.clear();
    birthDate_ = ui::NullDate;
    employer_.clear();
}

void ClaimMember::save(data::Db& d, const QString& ownHospitalNumber) const {
    const QString k = memberKey(memberNumber_);
    if (!k.isEmpty()) {
        const QString own = ownHospitalNumber.trimmed();
        // The order serves both statements below: the nine values stand in the order of the SET
        // list and of the INSERT columns, so a new column has to be added in all three places.
        const QVariantList values{memberType_,
                                  lastName_,
                                  firstName_,
                                  middleName_,
                                  houseStreet_,
                                  barangay_,
                                  zipCode_,
                                  dateValue(birthDate_),
                                  key(employer_.EmployerNumber())};
        // The member's hospital number is the member's own: a dependent's claim leaves it.
        QVariantList update = values;
        // Answers the first placeholder, the test in the CASE for MemberType. With 1, a stored
        // code "2" stays and an empty, "0" or NULL one is replaced; with 0 the code held here is
        // always written.
        update.prepend(typeAsStored_ ? 1 : 0);
        // The hospital number is bound twice, for the test and for the value of the HospNum CASE,
        // and the last value is the key of the WHERE. Together with the flag and the nine values
        // this makes 13 placeholders.
        update.append({own, own, k});
        const int n = d.execute(
            QStringLiteral("UPDATE Davrelon.tbMedMember SET MemberType = CASE WHEN ? = 1 AND "
                           "COALESCE(MemberType, '') NOT IN ('', '0') THEN MemberType ELSE ? "
                           "END, LastName = ?, "
                           "FirstName = ?, MiddleName = ?, HouseStreet = ?, Barangay = ?, "
                           "ZipCode = ?, BirthDate = ?, EmployerNum = ?, "
                           "HospNum = CASE WHEN COALESCE(HospNum, '') = '' AND ? <> '' THEN ? "
                           "ELSE HospNum END WHERE REPLACE(MemberNumber, '-', '') = ?"),
            update);
        if (n == 0) {
            // The new row takes the number from key(), not the dash-free form used for matching;
            // later look-ups still find it because they strip the column.
            QVariantList insert{key(memberNumber_)};
            insert.append(values);
            // Stored as NULL when there is none, which the CASE above treats as empty, so a later
            // claim of the member's own can fill it in.
            insert.append(own.isEmpty() ? QVariant() : QVariant(own));
            d.execute(QStringLiteral("INSERT INTO Davrelon.tbMedMember (MemberNumber, MemberType, "
                                     "LastName, FirstName, MiddleName, HouseStreet, Barangay, "
                                     "ZipCode, BirthDate, EmployerNum, HospNum) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      insert);
        }
    }
    // Runs even when the member has no number; the employer's save makes its own check.
    employer_.save(d);
}

}  // namespace outside
