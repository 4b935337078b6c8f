/*
 * Saves a claim entered in the direct filer and supplies the conversions its window and waiver
 * need. The filer numbers its doctor rows differently from the claim form, so saveDirectClaim
 * reorders them with interleavedDoctorRows before the shared claim code sees them. It then refuses
 * bad entries, and in one transaction checks the opened versions, saves the record, updates the
 * columns kept beside it, stamps the versions and announces the change. The transmittal and waiver
 * functions translate between option numbers, letters and texts.
 */
#include "claims/DirectFiler.h"

#include <array>
#include <utility>

#include "claims/ClaimCheck.h"
#include "claims/ClaimSave.h"
#include "claims/DoctorFeeCheck.h"
#include "computation/DoctorTables.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/KeptNone.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "outside/ClaimRecord.h"
#include "ui/values/Conversions.h"

namespace claims {

namespace {

// The rows of each role, in the order of its doctors.
const std::array<int, 2> directPhysicianRows{1, 4};
// Together with the physicians' rows 1 and 4, these lists use each row from 1 to 10 once. They
// must agree with the labels in directDoctorLabel.
const std::array<int, 4> directSurgeonRows{2, 5, 7, 9};
const std::array<int, 4> directAnesthesiologistRows{3, 6, 8, 10};

QString directDateText(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace

// The filer has no rows for cardiologists, so the count is 0 and directDoctorRow finds no row for
// them.
int directDoctorSlots(DoctorRole role) {
    switch (role) {
        case DoctorRole::Physician:
            return static_cast<int>(directPhysicianRows.size());
        case DoctorRole::Surgeon:
            return static_cast<int>(directSurgeonRows.size());
        case DoctorRole::Anesthesiologist:
            return static_cast<int>(directAnesthesiologistRows.size());
        case DoctorRole::Cardiologist:
            break;
    }
    return 0;
}

// Numbers count from 1 within a role: surgeon 3 is row 7, physician 3 has no row.
std::optional<int> directDoctorRow(DoctorRole role, int number) {
    if (number < 1 || number > directDoctorSlots(role))
        return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(number - 1);
    switch (role) {
        case DoctorRole::Physician:
            return directPhysicianRows[i];
        case DoctorRole::Surgeon:
            return directSurgeonRows[i];
        case DoctorRole::Anesthesiologist:
            return directAnesthesiologistRows[i];
        case DoctorRole::Cardiologist:
            break;
    }
    return std::nullopt;
}

// The first doctor of a role goes by the bare letter and later ones add their number: P, P2, S,
// S2, S3, S4, A, A2, A3, A4. The save passes this list on to limit the doctor steps to the roles
// the filer writes.
QStringList directDoctorRoles() {
    QStringList roles;
    for (const auto& [role, letter] :
         {std::pair{DoctorRole::Physician, 'P'}, std::pair{DoctorRole::Surgeon, 'S'},
          std::pair{DoctorRole::Anesthesiologist, 'A'}}) {
        for (int k = 1; k <= directDoctorSlots(role); ++k)
            roles << QString(QLatin1Char(letter)) + (k == 1 ? QString() : QString::number(k));
    }
    return roles;
}

QString directDoctorLabel(int row) {
    static const char* const labels[] = {
        "Physician 1", "Surgeon 1 ",         "Anesthesiologist 1", "Physician 2",
        "Surgeon 2",   "Anesthesiologist 2", "Surgeon 3",          "Anesthesiologist 3",
        "Surgeon 4",   "Anesthesiologist 4"};
    if (row < 1 || row > DirectDoctorRows)
        return {};
    return QLatin1String(labels[row - 1]);
}

// Builds a header and DoctorSlotRows empty rows, then copies each filer row to the place doctorRow
// gives its role and number. Slots the filer does not have, and rows missing from a short grid,
// stay empty.
CellTexts interleavedDoctorRows(const CellTexts& direct) {
    CellTexts out;
    const QStringList header = direct.rowCount() > 0 ? direct.rows[0] : QStringList();
    out.rows.append(header);
    for (int r = 1; r <= DoctorSlotRows; ++r)
        out.rows.append(QStringList());
    for (DoctorRole role :
         {DoctorRole::Physician, DoctorRole::Surgeon, DoctorRole::Anesthesiologist}) {
        for (int k = 1; k <= directDoctorSlots(role); ++k) {
            // k stays within the role's slots, so the row is always present here.
            const int from = *directDoctorRow(role, k);
            if (from < direct.rowCount())
                out.rows[doctorRow(role, k)] = direct.rows[from];
        }
    }
    return out;
}

// Zero, negative and NaN fees all give the empty text, since the test asks for "greater than 0"
// and negates it. Otherwise up to 15 significant digits are kept without padding: 1250.50 becomes
// "1250.5".
QString directFeeText(double fee) {
    if (!(fee > 0))
        return {};
    return QString::number(fee, 'g', 15);
}

WaiverKind waiverKindOf(int option) {
    switch (option) {
        case 0:
            return {1, QStringLiteral("CO"), false, false};
        case 1:
            return {2, QStringLiteral("CH"), true, false};
        case 2:
            return {3, QStringLiteral("CA"), true, false};
        // Any option other than 0, 1 and 2, negative ones included, ends as the OPD kind.
        default:
            break;
    }
    return {4, QStringLiteral("OPD"), true, true};
}

// Just the last date carries its year. Three dates give "05/01, 05/02 & 05/03/2024": the comma
// follows a date while at least two more come after it, and the last is joined by " & ". The order
// is the caller's; nothing is sorted here.
QString joinTransactionDates(const QList<QDate>& dates) {
    if (dates.isEmpty())
        return {};
    if (dates.size() == 1)
        return directDateText(dates.first());
    QString text;
    const qsizetype last = dates.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        text += dates[i].toString(QStringLiteral("MM/dd"));
        if (last - i >= 2)
            text += QStringLiteral(", ");
    }
    return text + QStringLiteral(" & ") + directDateText(dates[last]);
}

// Option 0 covers the whole stay from admission to discharge; the others use the dates already
// joined by joinTransactionDates.
QString waiverTransDate(int option, const QDate& admitted, const QDate& discharged,
                        const QString& joinedDates) {
    if (option == 0)
        return directDateText(admitted) + QStringLiteral(" - ") + directDateText(discharged);
    return joinedDates;
}

double waiverAmount(const QString& text) {
    return ui::Val(text);
}

// Options 0 and 1 fix the letter by themselves; any other option takes it from the member type,
// trimmed but compared with case. An unknown type gives the empty text.
QString directTransmittalLetter(int option, const QString& memberType) {
    if (option == 0)
        return QStringLiteral("E");
    if (option == 1)
        return QStringLiteral("P");
    const QString type = memberType.trimmed();
    if (type == QLatin1String("SSS"))
        return QStringLiteral("S");
    if (type == QLatin1String("GSIS"))
        return QStringLiteral("I");
    return {};
}

int directTransmittalOption(const QString& letter) {
    if (letter == QLatin1String("E"))
        return 0;
    if (letter == QLatin1String("P"))
        return 1;
    if (letter == QLatin1String("S") || letter == QLatin1String("I"))
        return 2;
    return -1;
}

// No value means the claim has no row; a row with a NULL flag reads as false.
std::optional<bool> readTBDotsFlag(data::Db& db, const QString& idNum) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(isTBDotsPatient, 0) AS isTBDotsPatient FROM "
                               "Davrelon.tbMedPatient WHERE IDNum = ?"),
                {idNum.trimmed()});
    if (rs.recordCount() == 0)
        return std::nullopt;
    return ui::Val(rs.text(QStringLiteral("isTBDotsPatient"))) != 0;
}

std::optional<QString> readTransmittalLetter(data::Db& db, const QString& idNum) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(TransMemberType, '') AS TransType FROM "
                               "Davrelon.tbMedPatient WHERE IDNum = ?"),
                {idNum});
    if (rs.recordCount() == 0)
        return std::nullopt;
    return rs.text(QStringLiteral("TransType"));
}

// A claim without a row and a row without days both read as 0, so the caller cannot tell them
// apart.
int readPatientDays(data::Db& db, const QString& idNum) {
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT COALESCE(PatientDays, 0) AS PatientDays FROM Davrelon.tbMedPatient "
                       "WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (rs.recordCount() == 0)
        return 0;
    return static_cast<int>(ui::Val(rs.text(QStringLiteral("PatientDays"))));
}

std::optional<WaiverData> readWaiver(data::Db& db, const QString& idNum, const QString& code) {
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon..DavreRep_Waiver"), {idNum.trimmed(), code});
    if (rs.recordCount() == 0)
        return std::nullopt;
    WaiverData w;
    w.amount = rs.text(QStringLiteral("Amount"));
    w.examinations = rs.text(QStringLiteral("ExamName"));
    w.orNumber = rs.text(QStringLiteral("RefNum"));
    w.confinement = rs.toDate(QStringLiteral("Confinement"));
    return w;
}

// Checks in three steps, and the first to find something decides the message: the filer's own
// rules, the values shared with the other saves, then the confinement days.
void refuseDirectClaim(const DirectSaveRequest& request, const QDate& today) {
    const QList<Refusal> refusals = checkDirectClaim(request.input);
    if (!refusals.isEmpty())
        throw data::ValueRefused(refusals.first().message);
    // The direct filer's save follows no hospital way (saveDirectClaim's rules).
    QString refusal = claimValueRefusal(request.input, EntryRules{}, today);
    // Days that were not passed or are blank are accepted; the completeness test applies to days
    // the clerk did enter.
    if (refusal.isEmpty() && request.patientDays) {
        const QString days = request.patientDays->trimmed();
        if (!days.isEmpty() && !confinementDaysComplete(days, true))
            refusal = QStringLiteral("Unable to save. Please check (Confinement Days)!");
    }
    if (!refusal.isEmpty())
        throw data::ValueRefused(refusal);
}

// Returns the number the claim was stored under, which for a new claim is the one just drawn. On a
// throw nothing stays written.
QString saveDirectClaim(data::Db& db, const DirectSaveRequest& request,
                        outside::ClaimRecord& record) {
    // Works on a copy, so the request keeps the filer's row order. refuseDirectClaim reads the
    // request, while the doctor check and the writes use the reordered copy.
    ClaimInput input = request.input;
    input.patient.idNum = input.patient.idNum.trimmed();
    // Kept for two later uses: reading the flag stored before this save, and giving the record its
    // number back on failure.
    const QString before = input.patient.idNum;
    input.doctors = interleavedDoctorRows(request.input.doctors);
    EntryRules rules;
    rules.employeeCode = request.employeeCode;
    try {
        // Today is the database server's date, so a workstation with a wrong clock does not shift
        // the future-date checks.
        refuseDirectClaim(request, db.serverNow().date());
        if (const QString refusal = claimDoctorsRefusal(db, input, DoctorGrid::FourPerNumber);
            !refusal.isEmpty())
            throw data::ValueRefused(refusal);
        data::Transaction transaction(db);
        namespace versions = data::rowVersions;
        // The versions are checked inside the transaction and ahead of the record's save, so a
        // claim changed elsewhere since it was opened is not overwritten.
        if (request.opened)
            versions::check(db, versions::Table::Claim, *request.opened);
        if (request.openedDoctors)
            versions::check(db, versions::Table::Doctors, *request.openedDoctors);
        // The moves found here are needed again after the save, when the computation's doctors are
        // brought in line with the claim form.
        const std::vector<data::doctorRoles::FormMove> moved =
            followEnteredRoles(db, input, DoctorGrid::FourPerNumber, directDoctorRoles());
        // "No" over a stored claim that keeps no TB-DOTS flag leaves it none.
        const data::RecordSet flag = db.open(
            QStringLiteral("SELECT isTBDotsPatient FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
            {before});
        copyIntoRecord(input, rules, record);
        // The record draws a new claim's number; every later statement addresses it.
        record.Save();
        // Read back after Save, because a new claim has no number until then; the updates below
        // would match no row under the old one.
        const QString id = record.IdNum().trimmed();
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET CaseType = ? WHERE IDNum = ?"),
                   {input.patient.caseType, id});
        // The computation's doctors of the roles the filer writes follow the claim form's.
        computation::computationFollowsClaimForm(db, id, directDoctorRoles(), request.employeeCode,
                                                 moved);
        // Runs after the computation has followed the claim form, so it judges the doctor tables
        // as this save leaves them. A refusal here still undoes the whole claim.
        computation::refuseSplitDoctorTables(db, id, directDoctorRoles());
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET isTBDotsPatient = ? WHERE IDNum = ?"),
            {data::keptNone(flag, QStringLiteral("isTBDotsPatient"), request.tbDots ? 1 : 0,
                            QStringLiteral("0")),
             id});
        // Days and transmittal letter are optional: when not passed, their stored columns are left
        // as they are, which differs from passing an empty text.
        if (request.patientDays)
            db.execute(
                QStringLiteral("UPDATE Davrelon.tbMedPatient SET PatientDays = ? WHERE IDNum = ?"),
                {storedDays(*request.patientDays), id});
        if (request.transmittalLetter)
            db.execute(QStringLiteral(
                           "UPDATE Davrelon.tbMedPatient SET TransMemberType = ? WHERE IDNum = ?"),
                       {*request.transmittalLetter, id});
        if (request.markFiled)
            record.PrintUpdate(id, request.employeeCode);
        // Stamped under the number written: a new claim's versions start from the opened 0.
        if (request.opened)
            versions::stamp(db, versions::Table::Claim, {id, request.opened->number},
                            request.employeeCode);
        if (request.openedDoctors)
            versions::stamp(db, versions::Table::Doctors, {id, request.openedDoctors->number},
                            request.employeeCode);
        // Announced while the transaction is still open, so an error at this point also keeps the
        // claim from being stored.
        data::Changes::announce(db, data::Change::Claim, id);
        transaction.commit();
        return id;
    } catch (...) {
        // The number drawn went back with the rollback: the record keeps the claim's old one.
        record.setIdNum(before);
        // The transaction belongs to the try block and is already gone when this handler runs.
        // Rethrowing gives the caller the original error, whether a refusal, a changed row or a
        // database failure.
        throw;
    }
}

}  // namespace claims
