/*
 * Checks a claim as entered, copies it onto the claim record and writes it, with the columns the
 * record does not cover, under one transaction. saveClaim drives the order: refusals first, then
 * row versions, doctor roles, record.Save and the helpers that write further columns by claim id.
 * Several helpers read the stored row before writing, so that an entry left empty over a NULL
 * stays NULL. Updates that found no tbMedActual row are reported in SaveOutcome instead of
 * stopping the save. A throw at any step leaves saveClaim before the commit.
 */
#include "claims/ClaimSave.h"

#include <QDateTime>
#include <optional>

#include "claims/ClaimCheck.h"
#include "claims/ClaimMoments.h"
#include "claims/DiagnosisRowCheck.h"
#include "claims/DoctorFeeCheck.h"
#include "claims/DoctorRules.h"
#include "claims/EntryReads.h"
#include "computation/DoctorTables.h"
#include "data/AuditLog.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/FieldChecks.h"
#include "data/KeptNone.h"
#include "data/modTemp_SettingsRights.h"
#include "outside/ClaimRecord.h"
#include "outside/DoctorStore.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// The claim's save: one sequence of statements in one transaction, for the save and for the
// save that goes before printing Claim Form 2.
namespace claims {

namespace {

// A date cell of the doctors grid as a date; the empty cell gives `empty`. A text that is no
// date is refused before anything is written.
QDate cellDate(const QString& text, const QDate& empty) {
    // Blank is tested before IsDate, so an unfilled cell is an accepted value while a text such as
    // "abc" throws. Both callers run inside saveClaim's transaction, so the throw also keeps the
    // commit from being reached.
    if (text.trimmed().isEmpty())
        return empty;
    if (!ui::IsDate(text))
        throw data::DbError(QStringLiteral("\"%1\" is not a date").arg(text));
    return ui::DateValue(text);
}

// An outside-purchase total: "" counts as 0; a text that is no number is refused.
ui::Money outsideTotal(const QString& typed) {
    // Thousands commas are dropped before the number test, so "1,250.50" is read as 1250.50. The
    // message quotes the text as typed, commas included, so that the clerk recognises it.
    const QString plain =
        (typed.isEmpty() ? QStringLiteral("0") : typed).trimmed().remove(QLatin1Char(','));
    if (!ui::ReadNumber(plain))
        throw data::DbError(QStringLiteral("\"%1\" is not an amount").arg(typed));
    return ui::Money::fromVariant(plain);
}

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString claimDate(const QDate& date) {
    return ui::Format(date, ui::ClaimDateFormat);
}

// Fills the patient and member halves of the record from the entry. Apart from the member type,
// which falls back on in.kept, the values come from what the window holds now, and nothing here
// writes to the database.
void copyPatient(const ClaimInput& in, const EntryRules& rules, outside::ClaimRecord& claim) {
    const ClaimPatient& p = in.patient;
    claim.setIdNum(p.idNum);
    claim.setHospitalNumber(p.hospNum);
    claim.setLastName(p.lastName);
    claim.setFirstName(p.firstName);
    claim.setMiddleName(p.middleName);
    // The record gets the number without dashes, the same form savePatientNumbers uses to find the
    // member's row.
    claim.Member().setMemberNumber(withoutDashes(in.member.memberNumber));
    claim.setAdmissionDate(admissionMoment(p));
    // A patient still confined has no discharge yet: the claim keeps none.
    const QDateTime discharged = dischargeMoment(p, rules.dischargeTimeKeptForInPatients);
    // An invalid moment is caught here and never reaches Format; the record takes the discharge as
    // text, and NullDateText is its value for none.
    claim.setDischargeDate(discharged.isValid()
                               ? ui::Format(discharged, QStringLiteral("mm/dd/yyyy hh:mm:ss"))
                               : ui::NullDateText);
    claim.setRelationship(p.relationship);
    claim.setCondition(p.condition);
    claim.setCaseType(p.caseType);
    claim.setPTB(p.ptb);
    claim.setSex(p.sex);
    // An age in days or months, such as "5D" or "3M", is stored as "0" unless the rules keep it as
    // typed. The letters are matched as capitals.
    const bool dayOrMonthAge = p.age.contains(QLatin1Char('D')) || p.age.contains(QLatin1Char('M'));
    claim.setAge(!rules.ageAsTyped && dayOrMonthAge ? QStringLiteral("0") : p.age);
    claim.Encoding().Encoder().setEmployeeCode(rules.employeeCode);
    claim.setHouseStreet(p.houseStreet);
    claim.setBarangay(p.barangay);
    claim.setZipCode(p.zipCode);
    claim.Diagnoses().setAdmittingDiagnosis(in.admittingDiagnosis.trimmed());
    const ClaimMemberInput& m = in.member;
    outside::ClaimMember& member = claim.Member();
    // No type chosen in the list: the claim's own code stays ("0" for a claim not stored).
    const QString memberType = m.memberTypeIndex >= 0 ? QString::number(m.memberTypeIndex + 1)
                               : in.kept.memberType.isNull() ? QStringLiteral("0")
                                                             : in.kept.memberType.toString();
    // The list counts from 0 and the codes from 1, so the entry at index 2 is stored as "3"; index
    // -1 means nothing chosen.
    member.setMemberType(memberType);
    // A stored claim's type left as it was is not the member's news: his row keeps its own.
    member.setTypeAsStored(in.stored && !in.kept.memberType.isNull() &&
                           memberType == in.kept.memberType.toString().trimmed());
    member.setLastName(m.lastName);
    member.setFirstName(m.firstName);
    member.setMiddleName(m.middleName);
    member.setHouseStreet(m.houseStreet);
    member.setBarangay(m.barangay);
    member.setZipCode(m.zipCode);
    member.Employer().setEmployerNumber(m.employerNumber);
    member.setBirthDate(m.birthDate);
    member.Employer().setName(m.employerName);
    member.Employer().setAddress(m.employerAddress);
}

void copyDiagnosesAndCharges(const ClaimInput& in, outside::ClaimRecord& claim) {
    outside::DiagnosisList& dx = claim.Diagnoses().FinalDiagnoses();
    // Row 0 of the grid is skipped, so grid row i is final diagnosis i. A diagnosis the list lacks
    // is added first with an empty code, and the two setters then fill new and existing ones
    // alike. Going up one row at a time keeps the list without gaps.
    for (int i = 1; i < in.diagnoses.rowCount(); ++i) {
        if (dx.Count() < i)
            dx.Add(i, in.diagnoses.at(i, 1), QString());
        dx.Item(i).setDescription(in.diagnoses.at(i, 1));
        dx.Item(i).setICDCode(in.diagnoses.at(i, 2));
    }
    outside::ChargeAmounts& charges = claim.Charges().ClaimAmounts();
    using A = outside::ChargeAmounts;
    using Setter = void (A::*)(ui::Money);
    // The three setter arrays share the order of the charge grid's rows: room and board, drugs,
    // others, operating room, outside purchases. Changing the order in one array alone would store
    // its amounts under the wrong charge.
    const Setter hospital[] = {&A::setHospitalRoomBoard, &A::setHospitalDrugs,
                               &A::setHospitalOthers, &A::setHospitalOR, &A::setHospitalOutside};
    const Setter patient[] = {&A::setPatientRoomBoard, &A::setPatientDrugs, &A::setPatientOthers,
                              &A::setPatientOR, &A::setPatientOutside};
    const Setter actual[] = {&A::setActualRoomBoard, &A::setActualDrugs, &A::setActualOthers,
                             &A::setActualOR, &A::setActualOutside};
    // Grid rows count from 1 and the arrays from 0, hence r - 1. The columns do not follow the
    // order of the arrays: column 1 is the actual charge, column 2 the hospital's share and column
    // 3 the patient's. Row 2, column 3 therefore goes to setPatientDrugs.
    for (int r = 1; r <= 5; ++r) {
        (charges.*hospital[r - 1])(chargeCellAmount(in.charges.at(r, 2)));
        (charges.*patient[r - 1])(chargeCellAmount(in.charges.at(r, 3)));
        (charges.*actual[r - 1])(chargeCellAmount(in.charges.at(r, 1)));
    }
}

// The date a doctor row without one keeps: the no-date value, or in the grid of three rows
// per number the zero date.
QDate emptyDoctorDate(DoctorGrid grid) {
    return grid == DoctorGrid::ThreePerNumber ? ui::ZeroDate : ui::NullDate;
}

// Copies the grid's doctors into the record's three lists, two slots for physicians and four each
// for surgeons and anesthesiologists. A slot the list does not have yet is added whole, and one it
// has is updated field by field. Blank grid rows go through the same steps, so a code cleared in
// the grid is cleared in the record too.
void copyDoctors(const ClaimInput& in, DoctorGrid grid, outside::ClaimRecord& claim) {
    outside::DoctorStore store;
    const QDate empty = emptyDoctorDate(grid);
    const struct {
        outside::DoctorList* list;
        DoctorRole role;
        int slotCount;
    } lists[] = {{&claim.Doctors().Physicians(), DoctorRole::Physician, 2},
                 {&claim.Doctors().Surgeons(), DoctorRole::Surgeon, 4},
                 {&claim.Doctors().Anesthesiologists(), DoctorRole::Anesthesiologist, 4}};
    for (const auto& l : lists) {
        for (int k = 1; k <= l.slotCount; ++k) {
            const int r = doctorRow(l.role, k, grid);
            const QString code = in.doctors.at(r, 1);
            // The name, TIN and PHIC number are taken from this look-up and not from the grid. The
            // store answers for the code last looked up, so the look-up has to come first in each
            // round, before either branch reads from it.
            store.FindDoctor(code.trimmed());
            const QString dateCell = in.doctors.at(r, 7);
            const auto amount = [&](int col) { return chargeCellAmount(in.doctors.at(r, col)); };
            if (l.list->Count() < k) {
                outside::DoctorRowValues v;
                v.Code = code;
                v.Name = store.DoctorName();
                v.ServicesPerformed = in.doctors.at(r, 6);
                // A new row has no earlier date to keep, so a blank cell takes the grid's empty
                // value here.
                v.DatePerformed = cellDate(dateCell, empty);
                v.ActualPF = amount(3);
                v.DavrelonPF = amount(4);
                v.PatientPF = amount(5);
                v.TinNumber = store.TinNumber();
                v.PHICNumber = store.PHICNumber();
                l.list->Add(k, v);
                continue;
            }
            outside::DoctorRow& row = l.list->Item(k);
            row.setName(store.DoctorName());
            row.setCode(code);
            row.setServicesPerformed(in.doctors.at(r, 6));
            // On an existing row a blank cell leaves the date already held, except for an
            // anesthesiologist in the grid of four per number, whose date is reset to NullDate.
            // The NullDate passed to cellDate is never returned, since the cell is known not to be
            // blank.
            if (!dateCell.trimmed().isEmpty())
                row.setDatePerformed(cellDate(dateCell, ui::NullDate));
            else if (l.role == DoctorRole::Anesthesiologist && grid == DoctorGrid::FourPerNumber)
                row.setDatePerformed(ui::NullDate);
            row.setActualPF(amount(3));
            row.setDavrelonPF(amount(4));
            row.setPatientPF(amount(5));
            row.setTinNumber(store.TinNumber());
            row.setPHICNumber(store.PHICNumber());
        }
    }
}

// The diagnoses beyond the claim record's: the procedure's rows 6 to 20, then, where the
// window shows them (`withDetails`), each used row's procedure, date and laterality under its
// own number; a detail left empty over one the row holds none of stays none.
void saveDiagnoses(data::Db& db, const ClaimInput& in, bool withDetails) {
    const QString id = in.patient.idNum.trimmed();
    const CellTexts& dx = in.diagnoses;
    // The procedure takes its arguments by position: the id, descriptions 6 to 15, codes 6 to 15,
    // descriptions 16 to 20, then codes 16 to 20. That makes 1 + 10 + 10 + 5 + 5 = 31 values.
    // Joining the loops into one run from 6 to 20 would put codes where descriptions belong.
    QVariantList args{id};
    for (int r = 6; r <= 15; ++r)
        args << dx.at(r, 1);
    for (int r = 6; r <= 15; ++r)
        args << dx.at(r, 2);
    for (int r = 16; r <= 20; ++r)
        args << dx.at(r, 1);
    for (int r = 16; r <= 20; ++r)
        args << dx.at(r, 2);
    db.call(QStringLiteral("Davrelon..Davre_SaveDiagnosis"), args);
    if (!withDetails)
        return;
    // Read after the procedure has run, so the choice between UPDATE and INSERT below rests on the
    // rows as that call left them.
    const data::RecordSet stored =
        db.open(QStringLiteral("SELECT DiagID, RVSCode, RelatedOperation, Laterality FROM "
                               "Davrelon.tbMedDiagnosis WHERE IDNum = ?"),
                {id});
    // Finds the stored row whose DiagID, compared as trimmed text, is the grid row's number; -1
    // means there is none and the row must be inserted.
    const auto storedRow = [&](int i) {
        for (int r = 0; r < stored.recordCount(); ++r) {
            if (stored.at(r, QStringLiteral("DiagID")).toString().trimmed() == QString::number(i))
                return r;
        }
        return -1;
    };
    // Columns 1 to 4 decide whether a row is used. With all four empty nothing is written for that
    // number, even if a date or a laterality is marked, and details already stored under it are
    // left as they are.
    for (int i = 1; i < dx.rowCount(); ++i) {
        if (dx.at(i, 1).isEmpty() && dx.at(i, 2).isEmpty() && dx.at(i, 3).isEmpty() &&
            dx.at(i, 4).isEmpty())
            continue;
        QString laterality;
        const char* codes[] = {"L", "R", "B", "N"};
        // Columns 6 to 9 are the marks for L, R, B and N in that order, and the first one found
        // wins: marks in columns 7 and 9 give "R". With no mark the laterality stays empty.
        for (int c = 0; c < 4; ++c) {
            if (laterality.isEmpty() && dx.at(i, 6 + c) == LateralityMark)
                laterality = QLatin1String(codes[c]);
        }
        const QString operated = dx.at(i, 5);
        // An operation date that is empty or unreadable is written as NULL, where the doctors grid
        // would refuse the unreadable one. It does not pass through kept, so it replaces a date
        // stored before.
        const QVariant date = operated.trimmed().isEmpty() || !ui::IsDate(operated)
                                  ? QVariant()
                                  : QVariant(ui::DateValue(operated));
        const int row = storedRow(i);
        // Without a stored row there is no NULL to preserve, so the text goes in as it is, even
        // when empty.
        const auto kept = [&](const char* column, const QString& value) {
            return row < 0 ? QVariant(value)
                           : data::keptNone(stored.at(row, QLatin1String(column)), value);
        };
        // One list serves both statements: the id and the row number come last because the UPDATE
        // binds them in its WHERE, and the INSERT names its columns in the same order. A column
        // added to one statement has to be added to the other at the same place.
        const QVariantList values{kept("RVSCode", dx.at(i, 3)),
                                  kept("RelatedOperation", dx.at(i, 4)),
                                  date,
                                  kept("Laterality", laterality),
                                  id,
                                  QString::number(i)};
        if (row >= 0) {
            db.execute(QStringLiteral("UPDATE Davrelon.tbMedDiagnosis SET RVSCode = ?, "
                                      "RelatedOperation = ?, DateOfOperation = ?, "
                                      "Laterality = ? WHERE IDNum = ? AND DiagID = ?"),
                       values);
            continue;
        }
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDiagnosis (RVSCode, RelatedOperation, "
                                  "DateOfOperation, Laterality, IDNum, DiagID) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   values);
    }
}

// Sends the given grid rows through a procedure, one call a row, for doctors copyDoctors does not
// put in the record. The row number r goes along as the last argument, so the rows passed must be
// those of the grid in use. Blank rows are sent too, with `empty` as their date.
void saveDoctorSlots(data::Db& db, const ClaimInput& in, const QString& procedure,
                     std::initializer_list<int> rows, const QDate& empty = ui::NullDate) {
    for (int r : rows) {
        const auto amount = [&](int col) {
            return ui::CStr(chargeCellAmount(in.doctors.at(r, col)));
        };
        const QDate performed = cellDate(in.doctors.at(r, 7), empty);
        db.call(procedure, {in.patient.idNum, in.doctors.at(r, 1), in.doctors.at(r, 6),
                            claimDate(performed), amount(3), amount(4), amount(5), r});
    }
}

// A payer code as the ticks give it; ticks left as the stored code showed them write that code
// back as it was (no code stored stays none).
QVariant paidByValue(const Ticks& ticks, const QVariant& kept) {
    // The stored code is compared as ticks, not as text, so a code that paidByCode would write
    // differently is not rewritten just because the claim was saved.
    if (ticks == paidByTicks(kept.toString()))
        return kept;
    return paidByCode(ticks);
}

// An outside-purchase total as typed; a total left at the 0 that none stored shows stays none.
QVariant outsideValue(ui::Money typed, const QVariant& kept) {
    // A 0 over NULL is written as NULL, while a 0 over a stored 50.00 is a real change and is
    // written as 0.
    if (kept.isNull() && typed == ui::Money(0))
        return {};
    return typed.toVariant();
}

void saveConfinement(data::Db& db, const ClaimInput& in, SaveOutcome& outcome) {
    const ClaimConfinement& c = in.confinement;
    // Both totals are read before the first statement, so a text that is no amount throws before
    // this method has written anything.
    const ui::Money drugs = outsideTotal(in.outsideDrugs);
    const ui::Money lab = outsideTotal(in.outsideLab);
    QVariantList v{in.patient.idNum,
                   flag(c.referred),
                   c.referringHci,
                   c.referringHciAddress,
                   c.referralReason,
                   dispositionSaved(c.disposition, hasDischarge(in.patient)),
                   accommodationCode(c.accommodation)};
    // The procedure's arguments are positional, so a value added in the middle shifts those after
    // it. Only the first eight ticks and dates go here; the ninth pair, at index 8, is sent near
    // the end.
    for (int i = 0; i < 8; ++i)
        v << flag(c.procedureTicks[i]);
    for (int i = 0; i < 8; ++i)
        v << c.procedureDates[i];
    v << c.zBenefit;
    for (const QDate& d : c.abPackageDates)
        v << claimDate(d);
    for (const QDate& d : c.mcpPackageDates)
        v << claimDate(d);
    for (bool ticked : c.essentialNewbornCare)
        v << flag(ticked);
    v << tbDotsCode(c.tbDots);
    v << newbornCareCode(c.newbornCare);
    // The cataract values are interleaved: entries 0 and 1, the first expiry date, entry 2, the
    // second expiry date. The ninth procedure also goes date first and tick second, the reverse of
    // the two loops above.
    v << c.laboratoryNumber << claimDate(c.lastMenstrualPeriod) << c.cataract[0] << c.cataract[1]
      << claimDate(c.cataractExpiryDates[0]) << c.cataract[2] << claimDate(c.cataractExpiryDates[1])
      << c.filterCardNo << c.procedureDates[8] << flag(c.procedureTicks[8])
      << c.referredAccreditationCode << c.ntpCardNo << c.referredHciName;
    db.call(QStringLiteral("Davrelon..Davre_SaveConfinementInfo"), v);
    const int n = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedActual SET PaidBy = ?, DocPaidBy = ?, "
                       "DrugsOutside = ?, LabOutside = ? WHERE IDNum = ?"),
        {paidByValue(in.paidBy, in.kept.paidBy), paidByValue(in.doctorPaidBy, in.kept.doctorPaidBy),
         outsideValue(drugs, in.kept.drugsOutside), outsideValue(lab, in.kept.labOutside),
         in.patient.idNum});
    // No row updated means these four values had nowhere to go. The note is added only when there
    // was something to lose: with no payer ticked and both totals at 0 the save stays silent.
    // Either way the save goes on.
    if (n == 0 && (in.paidBy != Ticks{} || in.doctorPaidBy != Ticks{} || drugs != ui::Money(0) ||
                   lab != ui::Money(0)))
        outcome.notStored << QStringLiteral(
            "paid-by and outside purchases (the claim is not computed yet)");
}

// The consent: the date signed as shown (a claim without one is given the day it was opened
// on), the codes and names; an entry left empty over a column holding none leaves it none.
void saveConsent(data::Db& db, const ClaimInput& in) {
    const ClaimConsent& c = in.consent;
    // Read before the UPDATE, because keptNone needs the columns as they were to tell a NULL from
    // an emptied entry.
    const data::RecordSet stored = readConsent(db, in.patient.idNum);
    const auto kept = [&](const char* column, const QString& value) {
        return data::keptNone(stored, QLatin1String(column), value);
    };
    // A signing time that is not valid is stored as midnight of the date signed. The moment is
    // written as it stands, without the kept test that the codes and names go through.
    db.execute(QStringLiteral(
                   "UPDATE Davrelon.tbMedPatient SET AprDateSigned = ?, AprRelCode = ?, "
                   "AprRelDesc = ?, AprReasonCode = ?, AprReasonDesc = ?, AprThumbmarkedBy = ?, "
                   "APRSignedBy = ?, APRAuthRep = ? WHERE IDNum = ?"),
               {QDateTime(c.dateSigned, c.timeSigned.isValid() ? c.timeSigned : QTime(0, 0)),
                kept("AprRelCode", consentRelationshipCode(c.relationship)),
                kept("AprRelDesc", c.relationshipDescription),
                kept("AprReasonCode", consentReasonCode(c.reason)),
                kept("AprReasonDesc", c.reasonDescription),
                kept("AprThumbmarkedBy", consentThumbmarkCode(c.thumbmark)),
                kept("APRSignedBy", consentSignedByCode(c.signedBy)),
                kept("APRAuthRep", c.representativeName), in.patient.idNum});
}

// The cash medicines, illness and RVS codes and case-rate codes on the claim row; a code box
// left empty over a code the claim keeps none of leaves it none.
void saveCodes(data::Db& db, const EntryRules& rules, const ClaimInput& in) {
    const QString& id = in.patient.idNum;
    // Where the rules do not allow cash medicines, the column is in no statement here and its
    // stored tick stays.
    if (rules.allowCashMeds)
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET isCashMeds = ? WHERE IDNum = ?"),
            {in.cashMedicines ? 1 : 0, id});
    const data::RecordSet stored =
        db.open(QStringLiteral("SELECT IllnessCode, RVS, FirstICDRVS, SecondICDRVS FROM "
                               "Davrelon.tbMedPatient WHERE IDNum = ?"),
                {id});
    // Trimmed before the comparison, so a box holding only spaces counts as left empty.
    const auto code = [&](const char* column, const QString& typed) {
        return data::keptNone(stored, QLatin1String(column), typed.trimmed());
    };
    // Without case rates the two case-code columns are left out of the UPDATE, so whatever they
    // hold survives the save.
    if (!rules.hasCaseRates) {
        db.execute(QStringLiteral(
                       "UPDATE Davrelon.tbMedPatient SET IllnessCode = ?, RVS = ? WHERE IDNum = ?"),
                   {code("IllnessCode", in.illnessCode), code("RVS", in.rvs), id});
        return;
    }
    db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedPatient SET IllnessCode = ?, RVS = ?, "
                       "FirstICDRVS = ?, SecondICDRVS = ? WHERE IDNum = ?"),
        {code("IllnessCode", in.illnessCode), code("RVS", in.rvs),
         code("FirstICDRVS", in.firstCaseCode), code("SecondICDRVS", in.secondCaseCode), id});
}

// The claim's one benefit package; an empty id box writes none.
void saveOnePackageId(data::Db& db, const ClaimInput& in) {
    // toInt returns 0 when it fails, so the flag is what tells a typed 0 from no number. An empty
    // box and a text such as "12a" both write NULL, and "12" writes 12.
    bool number = false;
    const int id = in.packageIds[0].trimmed().toInt(&number);
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET PackageID = ? WHERE IDNum = ?"),
               {number ? QVariant(id) : QVariant(), in.patient.idNum.trimmed()});
}

// The print's case-rate package ids; the "no package" id 1 (or none) over a claim that keeps
// no id leaves it none.
void savePackageIds(data::Db& db, const ClaimInput& in, SaveOutcome& outcome) {
    const QString id = in.patient.idNum.trimmed();
    const data::RecordSet stored = db.open(
        QStringLiteral(
            "SELECT PackageID, PackageIDSecondary FROM Davrelon.tbMedActual WHERE IDNum = ?"),
        {id});
    const QString none = QStringLiteral("1");
    const int n = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedActual SET PackageID = ?, PackageIDSecondary = ? "
                       "WHERE IDNum = ?"),
        {data::keptNone(stored, QStringLiteral("PackageID"), in.packageIds[0].trimmed(), none),
         data::keptNone(stored, QStringLiteral("PackageIDSecondary"), in.packageIds[1].trimmed(),
                        none),
         id});
    // Zero rows means there is no tbMedActual row to hold the ids; the note is given when a first
    // id was chosen, and the save continues.
    if (n == 0 && !in.packageIds[0].trimmed().isEmpty())
        outcome.notStored << QStringLiteral(
            "case-rate package ids (the claim is not computed yet)");
}

void saveTransmittalCategory(data::Db& db, const ClaimInput& in) {
    const QString letter = transmittalLetter(in.member.category, in.member.memberTypeName);
    // Once the claim has a transmittal date its letter is no longer touched, so later edits of the
    // member type do not change the category stored for it.
    if (!modTemp::HasTransmittalDate(in.patient.idNum.trimmed()))
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET TransMemberType = ? WHERE IDNum = ?"),
            {letter, in.patient.idNum});
}

// The patient's own PIN (only when the clerk changed it), the member number used, the member's
// sex and the newborn hearing results.
void savePatientNumbers(data::Db& db, const ClaimInput& in) {
    const QString id = in.patient.idNum.trimmed();
    // This dashless form is stored as the number used and also finds the member. The member's
    // UPDATE strips the dashes from the column as well, so a stored "12-345" is matched by
    // "12345".
    const QString memberPin = withoutDashes(in.member.memberNumber.trimmed());
    const QString ownPin = withoutDashes(in.patient.ownPin);
    // Both sides lose their dashes and outer spaces before they are compared, so retyping "12-345"
    // as "12345" is no change and tbMaster is not written.
    if (ownPin.trimmed() != withoutDashes(in.patient.loadedOwnPin).trimmed())
        db.execute(
            QStringLiteral(
                "UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = ? WHERE HospNum = ?"),
            {ownPin.trimmed(), in.patient.hospNum.trimmed()});
    // The form of the id picks the table: a wholly numeric one is an admission in tbPatient, and
    // any other is looked for in tbOutPatient.
    db.execute(isWhollyNumeric(id)
                   ? QStringLiteral("UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = ? "
                                    "WHERE IDNum = ?")
                   : QStringLiteral("UPDATE Patient_Data.tbOutPatient SET "
                                    "Used_PHICMemberNumber = ? WHERE IDNum = ?"),
               {memberPin, id});
    // A member tab with neither sex chosen leaves the member's as stored.
    if (!in.member.sex.isEmpty())
        db.execute(
            QStringLiteral(
                "UPDATE Davrelon.tbMedMember SET Sex = ? WHERE REPLACE(MemberNumber, '-', '') = ?"),
            {in.member.sex, memberPin});
    // Ticks 0 to 2 belong to the right ear and 3 to 5 to the left, each in the order P, R, X.
    // Unlike the laterality marks, every ticked letter is added: ticks 3 and 5 give "PX" for ear
    // 1.
    const auto earCode = [&](int ear) {
        QString code;
        const char* letters = "PRX";
        for (int i = 0; i < 3; ++i) {
            if (in.confinement.hearingTicks[ear * 3 + i])
                code += QLatin1Char(letters[i]);
        }
        return code;
    };
    // No result over an ear that has none leaves it none.
    const data::RecordSet stored = db.open(
        QStringLiteral("SELECT NewbornHearingScreeningRegistryCardNo, "
                       "NewbornHearingScreeningTestRightEar, NewbornHearingScreeningTestLeftEar "
                       "FROM Davrelon.tbMedConfinementInfo WHERE IDNum = ?"),
        {id});
    // saveClaim calls this after saveConfinement, so where the confinement is saved too, these
    // columns are set on the row as that procedure left it.
    db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedConfinementInfo SET "
                       "NewbornHearingScreeningRegistryCardNo = ?, "
                       "NewbornHearingScreeningTestRightEar = ?, "
                       "NewbornHearingScreeningTestLeftEar = ? WHERE IDNum = ?"),
        {data::keptNone(stored, QStringLiteral("NewbornHearingScreeningRegistryCardNo"),
                        in.confinement.hearingRegistryCardNo.trimmed()),
         data::keptNone(stored, QStringLiteral("NewbornHearingScreeningTestRightEar"), earCode(0)),
         data::keptNone(stored, QStringLiteral("NewbornHearingScreeningTestLeftEar"), earCode(1)),
         id});
}

// The audit rows: what the clerk did (the save's "Updated ... Data" or the print's "Generate
// Report"), the patient's numbers, the admitting diagnosis and types.
void writeAuditRows(data::Db& db, const EntryRules& rules, const ClaimInput& in,
                    SavePurpose purpose) {
    const QString id = in.patient.idNum.trimmed();
    const QString& user = rules.employeeCode;
    const QString updated = QStringLiteral("Data Entry: Updated ") + id;
    data::writeAuditRow(db, user,
                        purpose == SavePurpose::Print ? updated + QStringLiteral(" Generate Report")
                                                      : updated + QStringLiteral(" Data"),
                        std::nullopt);
    // The server's time is read once and shared, so both tbAdmPatientInfoUpdate rows carry the
    // same TransDate.
    const QDateTime now = db.serverNow();
    const auto patientInfoRow = [&](const QString& remarks) {
        db.execute(
            QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, "
                           "TransDate, UserID, Remarks, Module, Version) "
                           "VALUES (?, ?, ?, ?, ?, 'PhilHealth', ?)"),
            {in.patient.hospNum.trimmed(), id, now, user, remarks, rules.programVersion});
    };
    // Written whether or not the PIN was changed; the row records the number as it stood at this
    // save, not a difference.
    patientInfoRow(QStringLiteral("Update Own_PHICMemberNumber: ") +
                   withoutDashes(in.patient.ownPin));
    patientInfoRow(QStringLiteral("Update Used_PHICMemberNumber: ") +
                   withoutDashes(in.member.memberNumber.trimmed()));
    data::writeAuditRow(
        db, user,
        updated + QStringLiteral("Update AdmDiagnosis: ") + in.admittingDiagnosis.trimmed(), id);
    data::writeAuditRow(
        db, user,
        updated + QStringLiteral("Update AdmPHICType: ") + in.admittingTypeDescription.trimmed() +
            QStringLiteral(", Update PHICType: ") + in.member.memberTypeName.trimmed(),
        id);
}

}  // namespace

// QString::remove changes the string it is called on, so the work is done on a copy and the
// caller's text is left alone.
QString withoutDashes(const QString& text) {
    return QString(text).remove(QLatin1Char('-'));
}

// Fills the record without saving it; saveClaim calls record.Save afterwards. The doctors come
// last and an unreadable date among them throws, so after an exception the record may already hold
// the new patient, diagnoses and charges and should not be saved as it is.
void copyIntoRecord(const ClaimInput& input, const EntryRules& rules,
                    outside::ClaimRecord& record) {
    copyPatient(input, rules, record);
    copyDiagnosesAndCharges(input, record);
    copyDoctors(input, rules.doctorGrid, record);
}

SaveOutcome saveClaim(data::Db& db, const EntryRules& rules, const ClaimInput& input,
                      outside::ClaimRecord& record, const SaveRequest& request) {
    // The refusals come before the transaction is opened, so a refused claim has written nothing.
    // The day they are judged by is the server's, not the workstation's.
    refuseClaim(input, rules, request.purpose, db.serverNow().date());
    if (const QString refusal = claimDoctorsRefusal(db, input, rules.doctorGrid);
        !refusal.isEmpty())
        throw data::ValueRefused(refusal);
    SaveOutcome outcome;
    const QString& id = input.patient.idNum;
    const bool print = request.purpose == SavePurpose::Print;
    data::Transaction transaction(db);
    // Checked before this save's own first write. A caller that passes no opened version skips
    // both this check and the matching stamp at the end.
    if (request.opened)
        data::rowVersions::check(db, data::rowVersions::Table::Claim, *request.opened);
    if (request.openedDoctors)
        data::rowVersions::check(db, data::rowVersions::Table::Doctors, *request.openedDoctors);
    const DoctorGrid grid = rules.doctorGrid;
    // This one list goes to followEnteredRoles, computationFollowsClaimForm and
    // refuseSplitDoctorTables, so the three work on the same roles. Cardiologists are asked for
    // only with the grid of four per number and a rule that saves them.
    const QStringList doctorRoles =
        computation::entryGridRoles(grid == DoctorGrid::FourPerNumber && rules.savesCardiologists);
    // Runs before the record and the slot procedures write the doctors; the moves it returns are
    // held for the computation's step after them.
    const std::vector<data::doctorRoles::FormMove> moved =
        followEnteredRoles(db, input, grid, doctorRoles);
    copyIntoRecord(input, rules, record);
    // The record is given the case type as well, in copyPatient; the tbMedActual row gets it
    // through this statement of its own.
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET CaseType = ? WHERE IDNum = ?"),
               {input.patient.caseType, id});
    // Has to follow copyIntoRecord, and comes before saveDiagnoses, which looks at the diagnosis
    // rows as they stand to choose between updating and inserting.
    record.Save();
    saveDiagnoses(db, input, rules.savesDiagnosisDetails);
    // Physicians 3 and 4 go through the server; the claim record keeps the other doctors.
    saveDoctorSlots(
        db, input, QStringLiteral("Davrelon..Davre_SavePhysicianInfo"),
        {doctorRow(DoctorRole::Physician, 3, grid), doctorRow(DoctorRole::Physician, 4, grid)},
        emptyDoctorDate(grid));
    // These are fixed grid rows, the third of each group of four, and not worked out by doctorRow.
    // With no empty date passed, a blank date cell is sent as NullDate.
    if (rules.savesCardiologists)
        saveDoctorSlots(db, input, QStringLiteral("Davrelon..Davre_SaveCardiologistInfo"),
                        {3, 7, 11, 15});
    // The computation's doctors of these roles follow the claim form's.
    computation::computationFollowsClaimForm(db, id, doctorRoles, rules.employeeCode, moved);
    // Judges the doctor tables after the computation has followed the claim form, and while a
    // refusal can still keep the commit from happening.
    computation::refuseSplitDoctorTables(db, id, doctorRoles);
    if (rules.savesConfinementInfo) {
        saveConfinement(db, input, outcome);
        saveConsent(db, input);
    }
    db.call(QStringLiteral("Davrelon..Davre_SaveFooterRemarks"),
            {id.trimmed(), input.footer.trimmed()});
    // From here the two purposes part. A print adds PrintUpdate, the case-rate package ids and the
    // Form 2 mark; a plain save adds the quality objective and the transmittal category. The other
    // steps depend on the rules alone.
    if (print)
        record.PrintUpdate(id, rules.employeeCode);
    if (!print && rules.qualityObjectiveOnSave)
        db.call(QStringLiteral("Davrelon..sp_Davre_UpdateQualityObjective"),
                {id, rules.employeeName, QStringLiteral("3"), input.member.memberNumber.trimmed(),
                 rules.employeeCode});
    saveCodes(db, rules, input);
    if (print && rules.hasCaseRates)
        savePackageIds(db, input, outcome);
    // Comes after savePackageIds, which writes the same PackageID column; on a print where both
    // rules hold, the value written here is the one that stays.
    if (rules.hasOnePackage)
        saveOnePackageId(db, input);
    if (rules.allowEditPatientDays)
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET PatientDays = ? WHERE IDNum = ?"),
            {storedDays(input.patient.days), id.trimmed()});
    if (!print && rules.transmittalCategoryOnSave)
        saveTransmittalCategory(db, input);
    if (print && request.markForm2Printed)
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET isForm2Printed = 1 WHERE IDNum = ?"),
            {id});
    if (rules.savesPatientNumbers)
        savePatientNumbers(db, input);
    if (rules.audited)
        writeAuditRows(db, rules, input, request.purpose);
    // Stamped after the claim's data has been written, with the version that was checked at the
    // start and the clerk's code.
    if (request.opened)
        data::rowVersions::stamp(db, data::rowVersions::Table::Claim, *request.opened,
                                 rules.employeeCode);
    if (request.openedDoctors)
        data::rowVersions::stamp(db, data::rowVersions::Table::Doctors, *request.openedDoctors,
                                 rules.employeeCode);
    data::Changes::announce(db, data::Change::Claim, id);
    // Reached only when no step above has thrown; the notes in outcome do not prevent it, so a
    // returned outcome belongs to a claim that was committed.
    transaction.commit();
    return outcome;
}

}  // namespace claims
