/*
 * Gathers one claim from its parts: the patient row held in h_, the member, the diagnoses,
 * charges, doctors and payments. Load resets all of them and then fills them from the admission
 * number; Save writes the editable parts back in one transaction, drawing a number first when the
 * claim is new. The hospital header and the signatories belong to the run, not to the claim, and
 * are read once, on connecting or on first use. The setters change only memory until Save, while
 * PrintUpdate writes to the database at once.
 */
#include "outside/ClaimRecord.h"

#include <QRegularExpression>

#include "data/Db.h"
#include "data/Numbering.h"
#include "data/Session.h"
#include "outside/ClaimStorage.h"
#include "outside/DirectFilerNumber.h"
#include "outside/OutsideError.h"
#include "ui/values/Conversions.h"

namespace outside {

using namespace claim;

// A new record starts in the state that Load also begins from.
ClaimRecord::ClaimRecord() {
    reset(QString());
}

QStringList ClaimRecord::ownTables() const {
    return {QStringLiteral("Davrelon.tbMedPatient"),   QStringLiteral("Davrelon.tbMedClaim"),
            QStringLiteral("Davrelon.tbMedDiagnosis"), QStringLiteral("Davrelon.tbMedDoctors"),
            QStringLiteral("Davrelon.tbMedActual"),    QStringLiteral("Davrelon.tbMedPayment"),
            QStringLiteral("Davrelon.tbMedMember"),    QStringLiteral("Davrelon.tbMedEmployer")};
}

// A database error while reading the run-wide values counts as a failed connection; exceptions of
// other types pass through to the caller.
bool ClaimRecord::Connect(const QString& connectionString) {
    if (!Component::Connect(connectionString)) {
        return false;
    }
    try {
        loadRunWide();
    } catch (const data::DbError&) {
        return false;
    }
    return true;
}

void ClaimRecord::loadRunWide() {
    data::Db& d = data::connection();
    hospitalHeader_.load(d);
    signatories_.load(d);
    // Set last, so that an exception in either load leaves it false and the next access tries
    // again.
    runWideLoaded_ = true;
}

HospitalHeader& ClaimRecord::HospitalHeader() {
    // Reads the values on first use if Connect has not done so. Once they are loaded they are not
    // read again here, so what a setter changed stays in force.
    if (!runWideLoaded_) {
        loadRunWide();
    }
    return hospitalHeader_;
}

Signatories& ClaimRecord::Signatories() {
    if (!runWideLoaded_) {
        loadRunWide();
    }
    return signatories_;
}

// Empties what belongs to the claim; the hospital header, the signatories and the transmittal user
// and date stay. The discharge date is not given a null date like the others: an invalid QDateTime
// stands for "none" there, and the discharge methods test for it.
void ClaimRecord::reset(const QString& idNum) {
    h_ = Header();
    h_.idNum = idNum;
    h_.admissionDate = NullDateTime();
    h_.claimDate = ui::NullDate;
    h_.refundDate = ui::NullDate;
    encoding_.Encoder().setEmployeeCode(QString());
    member_.clear();
    diagnoses_.clear();
    charges_.clear();
    doctors_.clear();
    payments_.clear();
}

bool ClaimRecord::Load(const QString& idNum, bool* found) {
    reset(idNum);
    data::Db& d = data::connection();
    const QString idKey = key(idNum);
    const bool ok = loadHeader(idKey);
    // Diagnoses, claim amounts and doctors are read only when the patient row exists. The computed
    // amounts and payments below are read either way, so an admission without a patient row
    // returns false but can still show its payments.
    if (ok) {
        diagnoses_.load(d, idKey);
        charges_.ClaimAmounts().Load(idKey);
        doctors_.load(d, idKey);
    }
    charges_.ComputedAmounts().Load(idKey);
    payments_.load(d, idKey);
    if (found != nullptr) {
        *found = ok;
    }
    return ok;
}

bool ClaimRecord::loadHeader(const QString& idKey) {
    data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, "
                       "Relationship, Condition, CaseType, PTB, Sex, AgeText, HouseStreet, "
                       "Barangay, ZipCode, MemberNumber, MemberType, AdmittingDiagnosis, "
                       "EncoderID, ClaimDate, IsDenied, IsRefunded, RefundDate "
                       "FROM Davrelon.tbMedPatient WHERE IDNum = ? LIMIT 1"),
        {idKey});
    if (rs.eof()) {
        return false;
    }
    h_.hospitalNumber = rs.text(QStringLiteral("HospNum"));
    h_.lastName = rs.text(QStringLiteral("LastName"));
    h_.firstName = rs.text(QStringLiteral("FirstName"));
    h_.middleName = rs.text(QStringLiteral("MiddleName"));
    h_.admissionDate = readDateTime(rs, QStringLiteral("AdmDate"));
    // A NULL discharge leaves the invalid value from reset, which means not discharged.
    if (!rs.isNull(QStringLiteral("DcrDate"))) {
        h_.dischargeDate = rs.toDateTime(QStringLiteral("DcrDate"));
    }
    h_.relationship = rs.text(QStringLiteral("Relationship"));
    h_.condition = rs.text(QStringLiteral("Condition"));
    h_.caseType = rs.text(QStringLiteral("CaseType"));
    h_.ptb = rs.toBool(QStringLiteral("PTB"));
    h_.sex = rs.text(QStringLiteral("Sex"));
    h_.age = rs.text(QStringLiteral("AgeText"));
    h_.houseStreet = rs.text(QStringLiteral("HouseStreet"));
    h_.barangay = rs.text(QStringLiteral("Barangay"));
    h_.zipCode = rs.text(QStringLiteral("ZipCode"));
    h_.claimDate = readDate(rs, QStringLiteral("ClaimDate"));
    h_.isDenied = rs.toBool(QStringLiteral("IsDenied"));
    h_.isRefunded = rs.toBool(QStringLiteral("IsRefunded"));
    h_.refundDate = readDate(rs, QStringLiteral("RefundDate"));
    diagnoses_.setAdmittingDiagnosis(rs.text(QStringLiteral("AdmittingDiagnosis")));
    encoding_.Encoder().setEmployeeCode(rs.text(QStringLiteral("EncoderID")));

    // The member and employer of the claim: the claim keeps its own copy of the number and
    // the membership code; the rest is the member's.
    const QString memberNumber = rs.text(QStringLiteral("MemberNumber"));
    member_.Load(memberNumber);
    // Has to follow the member's Load, which clears the number and code and, when found, fills
    // them from the member row. If the member is unknown, these two values are all that the member
    // object holds.
    member_.setMemberNumber(memberNumber);
    member_.setMemberType(rs.text(QStringLiteral("MemberType")));
    return true;
}

void ClaimRecord::Save() {
    if (h_.idNum.trimmed().isEmpty()) {
        throw OutsideError(QStringLiteral("no admission number"));
    }
    data::Db& d = data::connection();
    // Spans the drawing of the number and all the writes below. The record itself is changed only
    // after the commit, so when a step throws, a new claim is still marked "NEW" and can be saved
    // again.
    data::Transaction tx(d);
    // The exact text "NEW", in capitals, in place of an admission number asks for a new
    // direct-filer number.
    const bool isNew = h_.idNum == QLatin1String("NEW");
    const QString idKey = isNew ? newDirectFilerNumber(d) : key(h_.idNum);
    const QDate claimDate = saveHeader(d, idKey, isNew);
    // The patient's hospital number is the member's own only when the patient is the member.
    member_.save(d, h_.relationship.trimmed().isEmpty() ? key(h_.hospitalNumber) : QString());
    // One list serves both statements, which is why the INSERT names IDNum last, where the UPDATE
    // has its WHERE.
    const QVariantList relationship{key(member_.MemberNumber()), h_.relationship, idKey};
    if (d.execute(QStringLiteral("UPDATE Davrelon.tbMedRelationship SET Membernumber = ?, "
                                 "Relationship = ? WHERE IDNum = ?"),
                  relationship) == 0) {
        d.execute(QStringLiteral("INSERT INTO Davrelon.tbMedRelationship (Membernumber, "
                                 "Relationship, IDNum) VALUES (?, ?, ?)"),
                  relationship);
    }
    diagnoses_.save(d, idKey);
    // Of the charges only the claim amounts are written; the computed amounts and the payments are
    // read by Load but not saved here.
    charges_.ClaimAmounts().save(d, idKey);
    doctors_.save(d, idKey);
    tx.commit();
    if (isNew) {
        h_.idNum = idKey;
    }
    // Valid only when saveHeader inserted the row. After an update the claim date from the load
    // stays.
    if (claimDate.isValid()) {
        h_.claimDate = claimDate;
    }
}

namespace {

// The number an age text starts with ("45", "3 M" -> 3), as the age look-ups read it; 0 when
// there is none or it is no whole number of a sensible size.
int ageNumber(const QString& age) {
    // "45.7" is cut to 45, and "1200" or a negative number gives 0. The full text is stored beside
    // it in AgeText, so nothing typed is lost.
    const double n = ui::Val(age);
    return n >= 0 && n < 1000 ? static_cast<int>(n) : 0;
}

}  // namespace

// Updates or inserts the patient row and returns the claim date given to an inserted row, or an
// invalid date after an update. It leaves the record unchanged; Save takes over the date once the
// transaction is committed.
QDate ClaimRecord::saveHeader(data::Db& d, const QString& idKey, bool isNew) const {
    // The 20 values stand in the order of the column names below; both statements bind them by
    // position.
    const QVariantList values{h_.hospitalNumber,
                              h_.lastName,
                              h_.firstName,
                              h_.middleName,
                              dateTimeValue(h_.admissionDate),
                              h_.dischargeDate.isValid() ? QVariant(h_.dischargeDate) : QVariant(),
                              h_.relationship,
                              h_.condition,
                              h_.caseType,
                              h_.ptb,
                              h_.sex,
                              ageNumber(h_.age),
                              h_.age,
                              h_.houseStreet,
                              h_.barangay,
                              h_.zipCode,
                              key(member_.MemberNumber()),
                              member_.MemberType(),
                              diagnoses_.AdmittingDiagnosis(),
                              encoding_.Encoder().EmployeeCode()};
    // The UPDATE is made from this text by turning each ", " into " = ?, ", with the last " = ?"
    // coming from the statement itself, so the names must be separated by exactly a comma and one
    // blank. ClaimDate and the denial and refund columns are not listed, so an update leaves them
    // as stored.
    static const QString columns = QStringLiteral(
        "HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, Relationship, Condition, "
        "CaseType, PTB, Sex, Age, AgeText, HouseStreet, Barangay, ZipCode, MemberNumber, "
        "MemberType, AdmittingDiagnosis, EncoderID");
    // A new claim's number was just drawn: it is inserted, never written over a stored claim.
    if (!isNew) {
        QVariantList update = values;
        update.append(idKey);
        const int n = d.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET %1 = ? WHERE IDNum = ?")
                .arg(QString(columns).replace(QStringLiteral(", "), QStringLiteral(" = ?, "))),
            update);
        // When no row was updated, the number was given from outside and has no claim yet, and the
        // code goes on to insert it under that number.
        if (n > 0) {
            return {};
        }
    }
    // Taken from the database server, so the claim date does not depend on the clock of the
    // workstation.
    const QDate claimDate = d.serverNow().date();
    {
        QVariantList insert = values;
        // The two extra values match IDNum and ClaimDate at the end of the column list. They make
        // 22 values, so the placeholders are 21 times "?, " and a final "?".
        insert.append({idKey, claimDate});
        d.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPatient (%1, IDNum, ClaimDate) "
                                 "VALUES (%2)")
                      .arg(columns,
                           QStringLiteral("?, ").repeated(insert.size() - 1) + QStringLiteral("?")),
                  insert);
    }
    return claimDate;
}

// The claims are read along the index of the number's last letter, longest number first and,
// among numbers of one length, the highest first: the first plain number met is the largest (a
// number written with leading zeros is worth less than its length says, so the walk goes on
// past it until a shorter number cannot be larger).
qint64 largestDirectFilerNumber(data::Db& d) {
    // Only digits followed by a single D count; an admission number such as "12AD" ends in D as
    // well and is passed over.
    static const QRegularExpression digitsThenD(QStringLiteral("^(\\d+)D$"));
    constexpr int page = 50;
    qint64 largest = 0;
    int largestDigits = 0;
    for (int offset = 0;; offset += page) {
        data::RecordSet rs =
            d.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient "
                                  "WHERE substr(IDNum, length(IDNum)) = ? "
                                  "ORDER BY length(IDNum) DESC, IDNum DESC LIMIT ? OFFSET ?"),
                   {QStringLiteral("D"), page, offset});
        int read = 0;
        for (; !rs.eof(); rs.moveNext(), ++read) {
            const QString id = rs.text(QStringLiteral("IDNum"));
            // The number without its D has fewer digits than the largest found, and so have all
            // that follow. After "0900D" gave 900 (three digits), "34D" ends the walk with 900.
            if (id.size() - 1 < largestDigits)
                return largest;
            const QRegularExpressionMatch m = digitsThenD.match(id);
            if (!m.hasMatch())
                continue;
            const qint64 number = m.captured(1).toLongLong();
            // The digits are counted on the value, not on the text: "0012D" gives 12 with two
            // digits, so the walk goes on and a following "345D" still replaces it.
            if (number > largest) {
                largest = number;
                largestDigits = static_cast<int>(QString::number(number).size());
            }
            if (!id.startsWith(QLatin1Char('0')))
                return largest;
        }
        // A page that is not full was the last one. Numbers passed over count as read too, since
        // the loop header does the counting.
        if (read < page)
            return largest;
    }
}

namespace {

// New direct-filer claims are numbered "<number>D" by one counter of the hospital. A claim may
// also be saved under a direct-filer number given elsewhere (a registration's), so every
// drawing passes the largest such admission number stored.
data::Counter directFilerCounter() {
    return {QStringLiteral("DirectFilerClaim"), QString(), data::Counter::Stored::AlsoElsewhere,
            &largestDirectFilerNumber};
}

}  // namespace

QString ClaimRecord::newDirectFilerNumber(data::Db& d) {
    // The counter gives 12 and the claim becomes "12D". Save calls this inside its transaction,
    // with the same connection.
    return QString::number(data::drawNumber(d, directFilerCounter())) + QLatin1Char('D');
}

QString ClaimRecord::PatientName() const {
    return displayName(h_.lastName, h_.firstName, h_.middleName);
}

void ClaimRecord::setAdmissionDate(const QDateTime& v) {
    // An invalid value becomes the same null date and time that reset uses, so the record has one
    // form of "none" for the admission.
    h_.admissionDate = v.isValid() ? v : NullDateTime();
}

QString ClaimRecord::AdmissionTime() const {
    return h_.admissionDate.time().toString(QStringLiteral("HH:mm:ss"));
}

void ClaimRecord::setAdmissionTime(const QString& v) {
    // Read before anything is changed, so a bad text throws and leaves the admission as it was.
    // Only the time of day is replaced, not the date.
    const std::optional<QTime> t = readTimeText(v);
    if (!t) {
        throw OutsideError(QStringLiteral("'%1' is not a time of day.").arg(v));
    }
    h_.admissionDate.setTime(*t);
}

QString ClaimRecord::DischargeDate() const {
    if (!h_.dischargeDate.isValid()) {
        return ui::NullDateText;
    }
    return ui::DateText(h_.dischargeDate);
}

void ClaimRecord::setDischargeDate(const QString& v) {
    const std::optional<QDateTime> dt = readDateText(v);
    if (!dt) {
        throw OutsideError(QStringLiteral("'%1' is not a discharge date.").arg(v));
    }
    // The null date is turned back into the invalid value. DischargeDate then shows NullDateText
    // again, and saveHeader stores NULL instead of 01/01/1900. Any other text replaces date and
    // time together, so setDischargeTime has to be called after this method.
    h_.dischargeDate = dt->date() == ui::NullDate ? QDateTime() : *dt;
}

QString ClaimRecord::DischargeTime() const {
    if (!h_.dischargeDate.isValid()) {
        return QStringLiteral("00:00:00");
    }
    return h_.dischargeDate.time().toString(QStringLiteral("HH:mm:ss"));
}

void ClaimRecord::setDischargeTime(const QString& v) {
    const std::optional<QTime> t = readTimeText(v);
    if (!t) {
        throw OutsideError(QStringLiteral("'%1' is not a time of day.").arg(v));
    }
    // Without a discharge date there is nothing to attach the time to: the text is still checked,
    // but a valid time is dropped. DischargeTime then goes on giving "00:00:00".
    if (h_.dischargeDate.isValid()) {
        h_.dischargeDate.setTime(*t);
    }
}

QString ClaimRecord::Province() const {
    // Looked up at each call, so the result follows the zip code now in the record.
    zipCodes_.FindZipCode(h_.zipCode);
    return zipCodes_.Province();
}

// Marks an admission as filed when its forms are printed. It works on the number passed in, which
// need not be the loaded claim, and leaves the record in memory alone.
void ClaimRecord::PrintUpdate(const QString& idNum, const QString& employeeCode) {
    data::Db& d = data::connection();
    const QString idKey = key(idNum);
    data::Transaction tx(d);
    // Applies only while the claim is not yet filed, so a second printing keeps the first user and
    // time. It has to run before the next statement, which sets the flag tested here.
    d.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET FiledBy = ?, FiledDate = ? "
                             "WHERE IDNum = ? AND COALESCE(isFiled, 0) <> 1"),
              {employeeCode, d.serverNow(), idKey});
    d.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET isFiled = 1 WHERE IDNum = ?"),
              {idKey});
    tx.commit();
}

void ClaimRecord::TransmittalUserDate(const QString& employeeCode, const QString& dateText) {
    // Checked first, so that a bad date leaves both the earlier user and the earlier date in
    // place. The pair is only kept in memory here; nothing is written to the database.
    const std::optional<QDateTime> dt = readDateText(dateText);
    if (!dt) {
        throw OutsideError(QStringLiteral("'%1' is not a date.").arg(dateText));
    }
    transmittalUser_ = employeeCode;
    transmittalDate_ = *dt;
}

}  // namespace outside
