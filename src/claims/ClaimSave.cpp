#include "claims/ClaimSave.h"

#include <QDateTime>
#include <optional>

#include "claims/ClaimCheck.h"
#include "claims/DiagnosisRowCheck.h"
#include "claims/DoctorRules.h"
#include "data/AuditLog.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/DbError.h"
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
    if (text.trimmed().isEmpty())
        return empty;
    if (!ui::IsDate(text))
        throw data::DbError(QStringLiteral("\"%1\" is not a date").arg(text));
    return ui::DateValue(text);
}

// An outside-purchase total: "" counts as 0; a text that is no number is refused.
ui::Money outsideTotal(const QString& typed) {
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

void copyPatient(const ClaimInput& in, const EntryRules& rules, outside::ClaimRecord& claim) {
    const ClaimPatient& p = in.patient;
    claim.setIdNum(p.idNum);
    claim.setHospitalNumber(p.hospNum);
    claim.setLastName(p.lastName);
    claim.setFirstName(p.firstName);
    claim.setMiddleName(p.middleName);
    claim.Member().setMemberNumber(withoutDashes(in.member.memberNumber));
    const QDateTime admitted(p.admissionDate, p.admissionTime);
    const QString stamp = QStringLiteral("mm/dd/yyyy hh:mm:ss");
    claim.setAdmissionDate(admitted);
    if (isWhollyNumeric(p.idNum.trimmed())) {
        const QTime time = rules.dischargeTimeKeptForInPatients ? p.dischargeTime : QTime(0, 0);
        claim.setDischargeDate(ui::Format(QDateTime(p.dischargeDate, time), stamp));
    } else {
        claim.setDischargeDate(ui::Format(QDateTime(p.dischargeDate, p.dischargeTime), stamp));
    }
    claim.setRelationship(p.relationship);
    claim.setCondition(p.condition);
    claim.setCaseType(p.caseType);
    claim.setPTB(p.ptb);
    claim.setSex(p.sex);
    const bool dayOrMonthAge = p.age.contains(QLatin1Char('D')) || p.age.contains(QLatin1Char('M'));
    claim.setAge(!rules.ageAsTyped && dayOrMonthAge ? QStringLiteral("0") : p.age);
    claim.Encoding().Encoder().setEmployeeCode(rules.employeeCode);
    claim.setHouseStreet(p.houseStreet);
    claim.setBarangay(p.barangay);
    claim.setZipCode(p.zipCode);
    claim.Diagnoses().setAdmittingDiagnosis(in.admittingDiagnosis.trimmed());
    const ClaimMemberInput& m = in.member;
    outside::ClaimMember& member = claim.Member();
    member.setMemberType(QString::number(m.memberTypeIndex + 1));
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
    for (int i = 1; i < in.diagnoses.rowCount(); ++i) {
        if (dx.Count() < i)
            dx.Add(i, in.diagnoses.at(i, 1), QString());
        dx.Item(i).setDescription(in.diagnoses.at(i, 1));
        dx.Item(i).setICDCode(in.diagnoses.at(i, 2));
    }
    outside::ChargeAmounts& charges = claim.Charges().ClaimAmounts();
    using A = outside::ChargeAmounts;
    using Setter = void (A::*)(ui::Money);
    const Setter hospital[] = {&A::setHospitalRoomBoard, &A::setHospitalDrugs,
                               &A::setHospitalOthers, &A::setHospitalOR, &A::setHospitalOutside};
    const Setter patient[] = {&A::setPatientRoomBoard, &A::setPatientDrugs, &A::setPatientOthers,
                              &A::setPatientOR, &A::setPatientOutside};
    const Setter actual[] = {&A::setActualRoomBoard, &A::setActualDrugs, &A::setActualOthers,
                             &A::setActualOR, &A::setActualOutside};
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
            store.FindDoctor(code.trimmed());
            const QString dateCell = in.doctors.at(r, 7);
            const auto amount = [&](int col) { return chargeCellAmount(in.doctors.at(r, col)); };
            if (l.list->Count() < k) {
                outside::DoctorRowValues v;
                v.Code = code;
                v.Name = store.DoctorName();
                v.ServicesPerformed = in.doctors.at(r, 6);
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

// The diagnoses beyond the claim record's: the procedure's rows 6 to 20, then each used row's
// procedure, date and laterality under its own number.
void saveDiagnoses(data::Db& db, const ClaimInput& in) {
    const QString id = in.patient.idNum.trimmed();
    const CellTexts& dx = in.diagnoses;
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
    for (int i = 1; i < dx.rowCount(); ++i) {
        if (dx.at(i, 1).isEmpty() && dx.at(i, 2).isEmpty() && dx.at(i, 3).isEmpty() &&
            dx.at(i, 4).isEmpty())
            continue;
        QString laterality;
        const char* codes[] = {"L", "R", "B", "N"};
        for (int c = 0; c < 4; ++c) {
            if (laterality.isEmpty() && dx.at(i, 6 + c) == LateralityMark)
                laterality = QLatin1String(codes[c]);
        }
        const QString operated = dx.at(i, 5);
        const QVariant date = operated.trimmed().isEmpty() || !ui::IsDate(operated)
                                  ? QVariant()
                                  : QVariant(ui::DateValue(operated));
        const QVariantList values{dx.at(i, 3), dx.at(i, 4), date,
                                  laterality,  id,          QString::number(i)};
        const int n = db.execute(QStringLiteral("UPDATE Davrelon.tbMedDiagnosis SET RVSCode = ?, "
                                                "RelatedOperation = ?, DateOfOperation = ?, "
                                                "Laterality = ? WHERE IDNum = ? AND DiagID = ?"),
                                 values);
        if (n == 0)
            db.execute(
                QStringLiteral("INSERT INTO Davrelon.tbMedDiagnosis (RVSCode, RelatedOperation, "
                               "DateOfOperation, Laterality, IDNum, DiagID) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                values);
    }
}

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

void saveConfinement(data::Db& db, const ClaimInput& in, SaveOutcome& outcome) {
    const ClaimConfinement& c = in.confinement;
    const ui::Money drugs = outsideTotal(in.outsideDrugs);
    const ui::Money lab = outsideTotal(in.outsideLab);
    QVariantList v{in.patient.idNum,
                   flag(c.referred),
                   c.referringHci,
                   c.referringHciAddress,
                   c.referralReason,
                   dispositionCode(c.disposition),
                   accommodationCode(c.accommodation)};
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
    v << c.laboratoryNumber << claimDate(c.lastMenstrualPeriod) << c.cataract[0] << c.cataract[1]
      << claimDate(c.cataractExpiryDates[0]) << c.cataract[2] << claimDate(c.cataractExpiryDates[1])
      << c.filterCardNo << c.procedureDates[8] << flag(c.procedureTicks[8])
      << c.referredAccreditationCode << c.ntpCardNo << c.referredHciName;
    db.call(QStringLiteral("Davrelon..Davre_SaveConfinementInfo"), v);
    const int n =
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET PaidBy = ?, DocPaidBy = ?, "
                                  "DrugsOutside = ?, LabOutside = ? WHERE IDNum = ?"),
                   {paidByCode(in.paidBy), paidByCode(in.doctorPaidBy), drugs.toVariant(),
                    lab.toVariant(), in.patient.idNum});
    if (n == 0 && (in.paidBy != Ticks{} || in.doctorPaidBy != Ticks{} || drugs != ui::Money(0) ||
                   lab != ui::Money(0)))
        outcome.notStored << QStringLiteral(
            "paid-by and outside purchases (the claim is not computed yet)");
}

void saveConsent(data::Db& db, const ClaimInput& in) {
    const ClaimConsent& c = in.consent;
    db.execute(QStringLiteral(
                   "UPDATE Davrelon.tbMedPatient SET AprDateSigned = ?, AprRelCode = ?, "
                   "AprRelDesc = ?, AprReasonCode = ?, AprReasonDesc = ?, AprThumbmarkedBy = ?, "
                   "APRSignedBy = ?, APRAuthRep = ? WHERE IDNum = ?"),
               {QDateTime(c.dateSigned, QTime(0, 0)), consentRelationshipCode(c.relationship),
                c.relationshipDescription, consentReasonCode(c.reason), c.reasonDescription,
                consentThumbmarkCode(c.thumbmark), consentSignedByCode(c.signedBy),
                c.representativeName, in.patient.idNum});
}

// The cash medicines, illness and RVS codes and case-rate codes on the claim row.
void saveCodes(data::Db& db, const EntryRules& rules, const ClaimInput& in) {
    const QString& id = in.patient.idNum;
    if (rules.allowCashMeds)
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET isCashMeds = ? WHERE IDNum = ?"),
            {in.cashMedicines ? 1 : 0, id});
    if (!rules.hasCaseRates) {
        db.execute(QStringLiteral(
                       "UPDATE Davrelon.tbMedPatient SET IllnessCode = ?, RVS = ? WHERE IDNum = ?"),
                   {in.illnessCode.trimmed(), in.rvs.trimmed(), id});
        return;
    }
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET IllnessCode = ?, RVS = ?, "
                              "FirstICDRVS = ?, SecondICDRVS = ? WHERE IDNum = ?"),
               {in.illnessCode.trimmed(), in.rvs.trimmed(), in.firstCaseCode.trimmed(),
                in.secondCaseCode.trimmed(), id});
}

// The claim's one benefit package; an empty id box writes none.
void saveOnePackageId(data::Db& db, const ClaimInput& in) {
    bool number = false;
    const int id = in.packageIds[0].trimmed().toInt(&number);
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET PackageID = ? WHERE IDNum = ?"),
               {number ? QVariant(id) : QVariant(), in.patient.idNum.trimmed()});
}

void savePackageIds(data::Db& db, const ClaimInput& in, SaveOutcome& outcome) {
    const int n = db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedActual SET PackageID = ?, PackageIDSecondary = ? "
                       "WHERE IDNum = ?"),
        {in.packageIds[0].trimmed(), in.packageIds[1].trimmed(), in.patient.idNum.trimmed()});
    if (n == 0 && !in.packageIds[0].trimmed().isEmpty())
        outcome.notStored << QStringLiteral(
            "case-rate package ids (the claim is not computed yet)");
}

void saveTransmittalCategory(data::Db& db, const ClaimInput& in) {
    const QString letter = transmittalLetter(in.member.category, in.member.memberTypeName);
    if (!modTemp::HasTransmittalDate(in.patient.idNum.trimmed()))
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET TransMemberType = ? WHERE IDNum = ?"),
            {letter, in.patient.idNum});
}

// The patient's own PIN (only when the clerk changed it), the member number used, the member's
// sex and the newborn hearing results.
void savePatientNumbers(data::Db& db, const ClaimInput& in) {
    const QString id = in.patient.idNum.trimmed();
    const QString memberPin = withoutDashes(in.member.memberNumber.trimmed());
    const QString ownPin = withoutDashes(in.patient.ownPin);
    if (ownPin.trimmed() != withoutDashes(in.patient.loadedOwnPin).trimmed())
        db.execute(
            QStringLiteral(
                "UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = ? WHERE HospNum = ?"),
            {ownPin.trimmed(), in.patient.hospNum.trimmed()});
    db.execute(isWhollyNumeric(id)
                   ? QStringLiteral("UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = ? "
                                    "WHERE IDNum = ?")
                   : QStringLiteral("UPDATE Patient_Data.tbOutPatient SET "
                                    "Used_PHICMemberNumber = ? WHERE IDNum = ?"),
               {memberPin, id});
    db.execute(
        QStringLiteral(
            "UPDATE Davrelon.tbMedMember SET Sex = ? WHERE REPLACE(MemberNumber, '-', '') = ?"),
        {in.member.male ? QStringLiteral("M") : QStringLiteral("F"), memberPin});
    const auto earCode = [&](int ear) {
        QString code;
        const char* letters = "PRX";
        for (int i = 0; i < 3; ++i) {
            if (in.confinement.hearingTicks[ear * 3 + i])
                code += QLatin1Char(letters[i]);
        }
        return code;
    };
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedConfinementInfo SET "
                              "NewbornHearingScreeningRegistryCardNo = ?, "
                              "NewbornHearingScreeningTestRightEar = ?, "
                              "NewbornHearingScreeningTestLeftEar = ? WHERE IDNum = ?"),
               {in.confinement.hearingRegistryCardNo.trimmed(), earCode(0), earCode(1), id});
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
    const auto patientInfoRow = [&](const QString& remarks) {
        db.execute(
            QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, "
                           "TransDate, UserID, Remarks, Module, Version) "
                           "VALUES (?, ?, ?, ?, ?, 'PhilHealth', ?)"),
            {in.patient.hospNum.trimmed(), id, QDateTime::currentDateTime(), user, remarks,
             rules.programVersion});
    };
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

QString withoutDashes(const QString& text) {
    return QString(text).remove(QLatin1Char('-'));
}

void copyIntoRecord(const ClaimInput& input, const EntryRules& rules,
                    outside::ClaimRecord& record) {
    copyPatient(input, rules, record);
    copyDiagnosesAndCharges(input, record);
    copyDoctors(input, rules.doctorGrid, record);
}

SaveOutcome saveClaim(data::Db& db, const EntryRules& rules, const ClaimInput& input,
                      outside::ClaimRecord& record, const SaveRequest& request) {
    refuseClaim(input, rules, request.purpose, db.serverNow().date());
    SaveOutcome outcome;
    const QString& id = input.patient.idNum;
    const bool print = request.purpose == SavePurpose::Print;
    data::Transaction transaction(db);
    if (request.opened)
        data::rowVersions::check(db, data::rowVersions::Table::Claim, *request.opened);
    if (request.openedDoctors)
        data::rowVersions::check(db, data::rowVersions::Table::Doctors, *request.openedDoctors);
    copyIntoRecord(input, rules, record);
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET CaseType = ? WHERE IDNum = ?"),
               {input.patient.caseType, id});
    record.Save();
    saveDiagnoses(db, input);
    // Physicians 3 and 4 go through the server; the claim record keeps the other doctors.
    const DoctorGrid grid = rules.doctorGrid;
    saveDoctorSlots(
        db, input, QStringLiteral("Davrelon..Davre_SavePhysicianInfo"),
        {doctorRow(DoctorRole::Physician, 3, grid), doctorRow(DoctorRole::Physician, 4, grid)},
        emptyDoctorDate(grid));
    if (rules.savesCardiologists)
        saveDoctorSlots(db, input, QStringLiteral("Davrelon..Davre_SaveCardiologistInfo"),
                        {3, 7, 11, 15});
    if (rules.savesConfinementInfo) {
        saveConfinement(db, input, outcome);
        saveConsent(db, input);
    }
    db.call(QStringLiteral("Davrelon..Davre_SaveFooterRemarks"),
            {id.trimmed(), input.footer.trimmed()});
    if (print)
        record.PrintUpdate(id, rules.employeeCode);
    if (!print && rules.qualityObjectiveOnSave)
        db.call(QStringLiteral("Davrelon..sp_Davre_UpdateQualityObjective"),
                {id, rules.employeeName, QStringLiteral("3"), input.member.memberNumber.trimmed(),
                 rules.employeeCode});
    saveCodes(db, rules, input);
    if (print && rules.hasCaseRates)
        savePackageIds(db, input, outcome);
    if (rules.hasOnePackage)
        saveOnePackageId(db, input);
    if (rules.allowEditPatientDays)
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET PatientDays = ? WHERE IDNum = ?"),
            {static_cast<int>(ui::Val(input.patient.days)), id.trimmed()});
    if (!print && rules.transmittalCategoryOnSave)
        saveTransmittalCategory(db, input);
    if (print && request.markForm2Printed)
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET isForm2Printed = 1 WHERE IDNum = ?"),
            {id});
    savePatientNumbers(db, input);
    if (rules.audited)
        writeAuditRows(db, rules, input, request.purpose);
    if (request.opened)
        data::rowVersions::stamp(db, data::rowVersions::Table::Claim, *request.opened,
                                 rules.employeeCode);
    if (request.openedDoctors)
        data::rowVersions::stamp(db, data::rowVersions::Table::Doctors, *request.openedDoctors,
                                 rules.employeeCode);
    data::Changes::announce(db, data::Change::Claim, id);
    transaction.commit();
    return outcome;
}

}  // namespace claims
