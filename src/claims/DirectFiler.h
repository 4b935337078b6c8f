#pragma once

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "claims/ClaimInput.h"
#include "claims/DoctorRules.h"
#include "data/RowVersions.h"

namespace data {
class Db;
}
namespace outside {
class ClaimRecord;
}

// The claim a member files directly with the insurer: what its entry window shows and stores
// beside the claim record (TB-DOTS flag, patient days, transmittal category, waiver data), the
// places of its ten doctor rows, and the texts its prints hand over.
namespace claims {

// ---- Doctors: ten rows by fixed places (physicians 1, 4; surgeons 2, 5, 7, 9;
// anesthesiologists 3, 6, 8, 10); no cardiologists.
constexpr int DirectDoctorRows = 10;
// How many rows a role has (2 physicians, 4 surgeons, 4 anesthesiologists, no cardiologist).
int directDoctorSlots(DoctorRole role);
// The row of the role's number-th doctor, nullopt past the role's rows.
std::optional<int> directDoctorRow(DoctorRole role, int number);
// The roles the filer's rows write: "P", "P2", "S" to "S4", "A" to "A4".
QStringList directDoctorRoles();
// The label in column 0 of a row ("Physician 1", "Surgeon 1 " with its trailing blank, ...).
QString directDoctorLabel(int row);
// The ten doctor rows moved to the rows the claim core's copy reads (the interleaved rows of
// the four roles); the header row and every column kept.
CellTexts interleavedDoctorRows(const CellTexts& direct);
// A stored fee as the grid shows it: the plain number (250 -> "250", 250.5 -> "250.5"), nothing
// for 0 or less.
QString directFeeText(double fee);

// ---- Waivers.
struct WaiverKind {
    int reportType = 1;  // the viewer's ReportType: 1 confinement ... 4 out-patient
    QString code;        // "CO", "CH", "CA", "OPD"
    bool datesShown = false;
    bool examinationsShown = false;
};
// The waiver of an option: 0 confinement, 1 chemotherapy, 2 CAPD, any other out-patient.
WaiverKind waiverKindOf(int option);
// The transaction dates joined as the waiver and Claim Form 2 print them: one date
// "03/07/2011"; several "03/07, 03/14 & 03/21/2011"; none "".
QString joinTransactionDates(const QList<QDate>& dates);
// The waiver's TransDate: the confinement period "mm/dd/yyyy - mm/dd/yyyy" for the
// confinement waiver, the joined transaction dates for the others.
QString waiverTransDate(int option, const QDate& admitted, const QDate& discharged,
                        const QString& joinedDates);
// The waiver's amount box as a number: an empty or unreadable box counts 0.
double waiverAmount(const QString& text);

// ---- Transmittal category (the options Employed, Pensioner and the third, named by the type).
// The letter written: option 0 "E", 1 "P"; option 2 or none (-1) by the membership type:
// "SSS" "S", "GSIS" "I", any other "".
QString directTransmittalLetter(int option, const QString& memberType);
// The option a stored letter selects: "E" 0, "P" 1, "S" or "I" 2, any other -1.
int directTransmittalOption(const QString& letter);

// ---- Reads of the claim's own columns.
// The TB-DOTS flag (a null flag is false); none when the claim has no row.
std::optional<bool> readTBDotsFlag(data::Db& db, const QString& idNum);
// The stored transmittal letter; none when the claim has no row.
std::optional<QString> readTransmittalLetter(data::Db& db, const QString& idNum);
// The stored patient days, 0 when none or no row.
int readPatientDays(data::Db& db, const QString& idNum);

// The waiver data stored for the admission and kind (none when there is none).
struct WaiverData {
    QString amount;
    QString examinations;
    QString orNumber;
    QDate confinement;
};
std::optional<WaiverData> readWaiver(data::Db& db, const QString& idNum, const QString& code);

// ---- The save.
struct DirectSaveRequest {
    // The entries of the window; doctors in the ten direct rows.
    ClaimInput input;
    QString employeeCode;
    bool tbDots = false;
    // The patient days written when set (the hospital lets the clerk type them).
    std::optional<QString> patientDays;
    // The transmittal letter written when set (the hospital keeps the category).
    std::optional<QString> transmittalLetter;
    // A print's save: the claim is marked filed too.
    bool markFiled = false;
    // The versions of the claim header and of its doctors read when the window opened the
    // claim: the save rewrites both, so it refuses (data::RowChanged, nothing written) when
    // another workstation saved the claim, or its doctors through a computation, claim entry or
    // a doctor-type change, since. None: not checked.
    std::optional<data::rowVersions::Opened> opened;
    std::optional<data::rowVersions::Opened> openedDoctors;
};
// What the save refuses before it writes anything, thrown as data::ValueRefused with the
// clerk's message: a required entry missing (checkDirectClaim), a value no claim keeps
// (claimValueRefusal, `today` the server's date), or typed patient days that are no whole number.
void refuseDirectClaim(const DirectSaveRequest& request, const QDate& today);

// Runs refuseDirectClaim, then stores the claim in one transaction: the opened versions checked,
// the claim record (a "NEW" claim gets its number there), the case type of its computation, the
// TB-DOTS flag, the patient days, the transmittal category and, for a print, the filed mark,
// every statement addressing the claim's number; the claim's and its doctors' versions moved on
// under that number. Returns that number. On a failure nothing is written, the record's number
// goes back to what it was ("NEW" stays "NEW") and the error is thrown.
QString saveDirectClaim(data::Db& db, const DirectSaveRequest& request,
                        outside::ClaimRecord& record);

}  // namespace claims
