#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

#include "claims/ClaimCodes.h"
#include "claims/DiagnosisRowCheck.h"
#include "claims/DoctorRules.h"
#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/modTemp_People.h"
#include "data/modTemp_SettingsRights.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "rights/SupervisorPass.h"
#include "state/Globals.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

// Checking and saving the claim: one transaction from the copy into the claim record to the
// last audit row; the questions come before it.
namespace entry {

namespace {

QString withoutDashes(const QString& text) {
    return QString(text).remove(QLatin1Char('-'));
}

QString userCode() {
    const auto& session = outside::components().objUserSession;
    return session ? session->EmployeeCode() : QString();
}

QString versionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(DAVRELON_VERSION_MAJOR)
        .arg(DAVRELON_VERSION_MINOR)
        .arg(DAVRELON_VERSION_PATCH);
}

// A date cell of the doctors grid as a date; the empty cell gives `empty`. A text that is no
// date is refused before anything is written.
QDate cellDate(const QString& text, const QDate& empty) {
    if (text.trimmed().isEmpty())
        return empty;
    if (!ui::IsDate(text))
        throw data::DbError(QStringLiteral("\"%1\" is not a date").arg(text));
    return ui::DateValue(text);
}

}  // namespace

// The employee code of the claim's Claim Form 2 checker, "" when none is recorded. Read from
// the claim processors' table itself, the record the claim processors' procedure returns.
QString frmEntryACR::LoadCF2ClaimProcessor(const QString& strIdNum) {
    const data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT COALESCE(CF2ProcessedBy, '') AS CF2ProcessedBy "
                       "FROM Davrelon.tbMedClaimProcessor WHERE idnum = ?"),
        {strIdNum.trimmed()});
    return rs.recordCount() == 0 ? QString() : rs.text(QStringLiteral("CF2ProcessedBy"));
}

bool frmEntryACR::diagnosisRowOneComplete() const {
    const auto filled = [this](int col) { return !geDx->TextMatrix(1, col).isEmpty(); };
    if (filled(1) && filled(2))
        return true;
    return filled(3) && filled(4) && filled(5) &&
           (filled(6) || filled(7) || filled(8) || filled(9));
}

// The required entries; the first missing one turns its label red and is named.
bool frmEntryACR::checkRequired() {
    const auto refuse = [](QWidget* label, const QString& message) {
        setRed(label, true);
        ui::MsgBox(message);
        return false;
    };
    if (LoadCF2ClaimProcessor(txtPatInfo[0]->text()).isEmpty())
        return refuse(nullptr, QStringLiteral("Checker field is required."));
    if (txtMedCode->text().isEmpty() || txtMedCode->text() == QLatin1String("NN"))
        return refuse(Frame1,
                      QStringLiteral("Admitting Davrelon/PhilHealth Type is required. It must "
                                     "not be blank or Non-PHIC."));
    if (optReferred[0]->isChecked() && !optReferred[1]->isChecked() &&
        txtReferredIHCPAccreCode->text().isEmpty() &&
        (printing_ || txtReferredHCIName->text().isEmpty()))
        return refuse(
            findChild<QLabel*>(QStringLiteral("Label20")),
            printing_ ? QStringLiteral("Referred IHCP Accreditation Code is required.")
                      : QStringLiteral("Referred IHCP Accreditation Code / Address is required."));
    if (optDisposition[5]->isChecked()) {
        const std::pair<QLineEdit*, int> referral[] = {
            {txtReferringHCI, 4}, {txtReferringHCIAddress, 9}, {txtReferralReason, 10}};
        for (const auto& [box, label] : referral) {
            if (box->text().trimmed().isEmpty())
                return refuse(lblMember[label],
                              QStringLiteral("Referred HCI Informations are required."));
        }
    }
    if (txtMemNumber->text().trimmed().isEmpty())
        return refuse(lblMemNum, QStringLiteral("Philhealth Number is required."));
    if (!diagnosisRowOneComplete())
        return refuse(findChild<QGroupBox*>(QStringLiteral("fraDx(0)")),
                      QStringLiteral("Final Diagnosis can't be blank and please indicate the "
                                     "complete details as per CF2 Guidelines."));
    if ((optTBDots[0]->isChecked() || optTBDots[1]->isChecked()) && txtNTPCardNo->text().isEmpty())
        return refuse(findChild<QLabel*>(QStringLiteral("Label21")),
                      QStringLiteral("NTP Card No. is required!"));
    return true;
}

// The confinement days must be there; with editable days they must be whole.
bool frmEntryACR::RefreshDays() {
    blnEntriesComplete = true;
    strMissingEntry.clear();
    txtDays_Change();
    const QString days = txtDays->text();
    if (blnEntriesComplete && state::globals().blnAllowEditPatientDays) {
        const bool whole =
            ui::ReadNumber(days.trimmed()).has_value() &&
            ui::Val(days) == static_cast<double>(static_cast<long long>(ui::Val(days)));
        if (!whole) {
            blnEntriesComplete = false;
            strMissingEntry = QStringLiteral("(Confinement Days)");
            setRed(Frame3, true);
            setRed(lblDays, true);
        }
    }
    return blnEntriesComplete;
}

void frmEntryACR::LoadSaveInfo() {
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    claim.setIdNum(txtPatInfo[0]->text());
    claim.setHospitalNumber(txtPatInfo[1]->text());
    claim.setLastName(txtPatInfo[2]->text());
    claim.setFirstName(txtPatInfo[8]->text());
    claim.setMiddleName(txtPatInfo[9]->text());
    claim.Member().setMemberNumber(withoutDashes(txtMemNumber->text()));
    const QDateTime admitted(dtpAdm->date(), dpAdmTime->time());
    const bool wuft = state::globals().strSiteCode == QLatin1String("WUFT");
    const QDateTime discharged(dtpDcr->date(), wuft ? dpDcrTime->time() : QTime(0, 0));
    if (claims::isWhollyNumeric(IdNum().trimmed())) {
        claim.setDischargeDate(ui::Format(discharged, QStringLiteral("mm/dd/yyyy hh:mm:ss")));
        claim.setAdmissionDate(admitted);
    } else {
        claim.setAdmissionDate(admitted);
        claim.setDischargeDate(ui::Format(QDateTime(dtpDcr->date(), dpDcrTime->time()),
                                          QStringLiteral("mm/dd/yyyy hh:mm:ss")));
    }
    claim.setRelationship(GetRelationship());
    claim.setCondition(GetCondition());
    claim.setCaseType(GetCase());
    claim.setPTB(GetPTB());
    claim.setSex(GetSex());
    const QString age = txtPatInfo[7]->text();
    claim.setAge(age.contains(QLatin1Char('D')) || age.contains(QLatin1Char('M'))
                     ? QStringLiteral("0")
                     : age);
    claim.Encoding().Encoder().setEmployeeCode(userCode());
    claim.setHouseStreet(txtPatInfo[3]->text());
    claim.setBarangay(txtPatInfo[4]->text());
    claim.setZipCode(txtPatInfo[5]->text());
    claim.Diagnoses().setAdmittingDiagnosis(txtAdmDx->text().trimmed());
    outside::ClaimMember& member = claim.Member();
    member.setMemberType(QString::number(cmbType->currentIndex() + 1));
    member.setLastName(txtMember[0]->text());
    member.setFirstName(txtMember[7]->text());
    member.setMiddleName(txtMember[8]->text());
    member.setHouseStreet(txtMember[1]->text());
    member.setBarangay(txtMember[2]->text());
    member.setZipCode(txtMember[3]->text());
    member.Employer().setEmployerNumber(txtEmplrNumber->text());
    member.setBirthDate(dtpBday->date());
    member.Employer().setName(txtMember[5]->text());
    member.Employer().setAddress(txtMember[6]->text());

    outside::DiagnosisList& dx = claim.Diagnoses().FinalDiagnoses();
    for (int i = 1; i < geDx->Rows(); ++i) {
        if (dx.Count() < i)
            dx.Add(i, geDx->TextMatrix(i, 1), QString());
        dx.Item(i).setDescription(geDx->TextMatrix(i, 1));
        dx.Item(i).setICDCode(geDx->TextMatrix(i, 2));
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
        (charges.*hospital[r - 1])(claims::chargeCellAmount(geCharges->TextMatrix(r, 2)));
        (charges.*patient[r - 1])(claims::chargeCellAmount(geCharges->TextMatrix(r, 3)));
        (charges.*actual[r - 1])(claims::chargeCellAmount(geCharges->TextMatrix(r, 1)));
    }

    outside::DoctorStore& store = state::ensure(outside::components().objDoctorStore);
    using claims::DoctorRole;
    const struct {
        outside::DoctorList* list;
        DoctorRole role;
        int slotCount;
    } lists[] = {{&claim.Doctors().Physicians(), DoctorRole::Physician, 2},
                 {&claim.Doctors().Surgeons(), DoctorRole::Surgeon, 4},
                 {&claim.Doctors().Anesthesiologists(), DoctorRole::Anesthesiologist, 4}};
    for (const auto& l : lists) {
        for (int k = 1; k <= l.slotCount; ++k) {
            const int r = claims::doctorRow(l.role, k);
            const QString code = geDoctors->TextMatrix(r, 1);
            store.FindDoctor(code.trimmed());
            const QString dateCell = geDoctors->TextMatrix(r, 7);
            const auto amount = [&](int col) {
                return claims::chargeCellAmount(geDoctors->TextMatrix(r, col));
            };
            if (l.list->Count() < k) {
                outside::DoctorRowValues v;
                v.Code = code;
                v.Name = store.DoctorName();
                v.ServicesPerformed = geDoctors->TextMatrix(r, 6);
                v.DatePerformed = cellDate(dateCell, ui::NullDate);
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
            row.setServicesPerformed(geDoctors->TextMatrix(r, 6));
            if (!dateCell.trimmed().isEmpty())
                row.setDatePerformed(cellDate(dateCell, ui::NullDate));
            else if (l.role == DoctorRole::Anesthesiologist)
                row.setDatePerformed(ui::NullDate);
            row.setActualPF(amount(3));
            row.setDavrelonPF(amount(4));
            row.setPatientPF(amount(5));
            row.setTinNumber(store.TinNumber());
            row.setPHICNumber(store.PHICNumber());
        }
    }
}

void frmEntryACR::SaveDiagnosis() {
    data::Db& db = data::connection();
    const QString id = txtPatInfo[0]->text().trimmed();
    QVariantList args{id};
    const auto text = [this](int row, int col) {
        return row < geDx->Rows() ? geDx->TextMatrix(row, col) : QString();
    };
    for (int r = 6; r <= 15; ++r)
        args << text(r, 1);
    for (int r = 6; r <= 15; ++r)
        args << text(r, 2);
    for (int r = 16; r <= 20; ++r)
        args << text(r, 1);
    for (int r = 16; r <= 20; ++r)
        args << text(r, 2);
    db.call(QStringLiteral("Davrelon..Davre_SaveDiagnosis"), args);
    // Each used row is kept under its own number.
    for (int i = 1; i < geDx->Rows(); ++i) {
        if (text(i, 1).isEmpty() && text(i, 2).isEmpty() && text(i, 3).isEmpty() &&
            text(i, 4).isEmpty())
            continue;
        QString laterality;
        const char* codes[] = {"L", "R", "B", "N"};
        for (int c = 0; c < 4; ++c) {
            if (laterality.isEmpty() && text(i, 6 + c) == claims::LateralityMark)
                laterality = QLatin1String(codes[c]);
        }
        const QString operated = text(i, 5);
        const QVariant date = operated.trimmed().isEmpty() || !ui::IsDate(operated)
                                  ? QVariant()
                                  : QVariant(ui::DateValue(operated));
        const QString diagId = QString::number(i);
        const QVariantList values{text(i, 3), text(i, 4), date, laterality, id, diagId};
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

void frmEntryACR::saveDoctorSlots(const QString& procedure, std::initializer_list<int> rows) {
    for (int r : rows) {
        const auto amount = [&](int col) {
            return ui::CStr(claims::chargeCellAmount(geDoctors->TextMatrix(r, col)));
        };
        const QDate performed = cellDate(geDoctors->TextMatrix(r, 7), ui::NullDate);
        data::connection().call(
            procedure,
            {txtPatInfo[0]->text(), geDoctors->TextMatrix(r, 1), geDoctors->TextMatrix(r, 6),
             ui::Format(performed, ui::ClaimDateFormat), amount(3), amount(4), amount(5), r});
    }
}

void frmEntryACR::SavePhysician() {
    saveDoctorSlots(QStringLiteral("Davrelon..Davre_SavePhysicianInfo"), {9, 13});
}

void frmEntryACR::SaveCardiologist() {
    saveDoctorSlots(QStringLiteral("Davrelon..Davre_SaveCardiologistInfo"), {3, 7, 11, 15});
}

// Refuses an outside-purchase total that is no number before anything is written.
ui::Money frmEntryACR::outsideTotal(QLineEdit* box) {
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    const QString plain = box->text().trimmed().remove(QLatin1Char(','));
    const auto number = ui::ReadNumber(plain);
    if (!number)
        throw data::DbError(QStringLiteral("\"%1\" is not an amount").arg(box->text()));
    return ui::Money::fromVariant(plain);
}

void frmEntryACR::SaveConfinementInfo() {
    claims::Ticks paid{}, docPaid{};
    for (int i = 0; i < 3; ++i) {
        paid[i] = optPaidBy[i]->isChecked();
        docPaid[i] = optDocPaidBy[i]->isChecked();
    }
    const ui::Money drugs = outsideTotal(txtTotalDrugs);
    const ui::Money lab = outsideTotal(txtTotalLab);
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto date = [](QDateEdit* picker) {
        return ui::Format(picker->date(), ui::ClaimDateFormat);
    };
    int disposition = 0;
    for (int i = 5; i >= 0; --i) {
        if (optDisposition[i]->isChecked())
            disposition = i;
    }
    QVariantList v{txtPatInfo[0]->text(),
                   flag(optReferred[0]->isChecked()),
                   txtReferringHCI->text(),
                   txtReferringHCIAddress->text(),
                   txtReferralReason->text(),
                   claims::dispositionCode(disposition),
                   claims::accommodationCode(optAccomodation[0]->isChecked() ? 0 : 1)};
    for (int i = 0; i < 8; ++i)
        v << flag(chkProcedure[i]->isChecked());
    for (int i = 0; i < 8; ++i)
        v << txtProcedures[i]->text();
    v << txtZBenefit->text();
    for (QDateEdit* d : dpABPackage)
        v << date(d);
    for (QDateEdit* d : dpMCPPackage)
        v << date(d);
    for (QCheckBox* c : chkEssentialNBCare)
        v << flag(c->isChecked());
    v << claims::tbDotsCode(optTBDots[0]->isChecked() ? 0 : optTBDots[1]->isChecked() ? 1 : -1);
    v << claims::newbornCareCode(
        {chkNewbornCP[0]->isChecked(), chkNewbornCP[1]->isChecked(), chkNewbornCP[2]->isChecked()});
    v << txtLaboratoryNumber->text() << date(dpLMP) << txtCataract[0]->text()
      << txtCataract[1]->text() << date(dtpCataractExpiryDate[0]) << txtCataract[2]->text()
      << date(dtpCataractExpiryDate[1]) << txtFilterCardNo->text() << txtProcedures[8]->text()
      << flag(chkProcedure[8]->isChecked()) << txtReferredIHCPAccreCode->text()
      << txtNTPCardNo->text() << txtReferredHCIName->text();
    data::Db& db = data::connection();
    db.call(QStringLiteral("Davrelon..Davre_SaveConfinementInfo"), v);
    const int n =
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET PaidBy = ?, DocPaidBy = ?, "
                                  "DrugsOutside = ?, LabOutside = ? WHERE IDNum = ?"),
                   {claims::paidByCode(paid), claims::paidByCode(docPaid), drugs.toVariant(),
                    lab.toVariant(), txtPatInfo[0]->text()});
    if (n == 0 && (paid != claims::Ticks{} || docPaid != claims::Ticks{} || drugs != ui::Money(0) ||
                   lab != ui::Money(0)))
        notStored_ << QStringLiteral(
            "paid-by and outside purchases (the claim is not computed yet)");
}

void frmEntryACR::SaveAPRInfo() {
    data::connection().execute(
        QStringLiteral(
            "UPDATE Davrelon.tbMedPatient SET AprDateSigned = ?, AprRelCode = ?, "
            "AprRelDesc = ?, AprReasonCode = ?, AprReasonDesc = ?, AprThumbmarkedBy = ?, "
            "APRSignedBy = ?, APRAuthRep = ? WHERE IDNum = ?"),
        {QDateTime(dtpConsentDateSigned->date(), QTime(0, 0)),
         claims::consentRelationshipCode(selectedOf(optRepresentativeRel)),
         txtRelationshipDescription->text(),
         claims::consentReasonCode(selectedOf(optResonForSigning)), txtReasonforSigning->text(),
         claims::consentThumbmarkCode(selectedOf(optThumbMark)),
         claims::consentSignedByCode(selectedOf(OptConsentSB)), txtConsentARName->text(), IdNum()});
}

void frmEntryACR::UpdateTransmittalCategory(const QString& idNum) {
    using claims::TransCategory;
    TransCategory selected = TransCategory::None;
    const std::pair<QRadioButton*, TransCategory> options[] = {
        {optOptions[0], TransCategory::Employed},
        {optOptions[1], TransCategory::Pensioner},
        {OptNHTS, TransCategory::Nhts},
        {Opt4PS, TransCategory::FourPs},
        {OptPOC, TransCategory::Poc},
        {OptLGU, TransCategory::Lgu}};
    for (const auto& [option, category] : options) {
        if (option->isChecked()) {
            selected = category;
            break;
        }
    }
    const QString letter = claims::transmittalLetter(selected, cmbType->currentText());
    if (!modTemp::HasTransmittalDate(idNum.trimmed()))
        data::connection().execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET TransMemberType = ? WHERE IDNum = ?"),
            {letter, idNum});
}

// Statements on the claim row: cash medicines, illness and RVS codes, case-rate codes.
void frmEntryACR::saveClaimCodes() {
    data::Db& db = data::connection();
    const QString id = IdNum();
    if (state::globals().blnAllowCashMeds)
        db.execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET isCashMeds = ? WHERE IDNum = ?"),
            {chkCashMeds->isChecked() ? 1 : 0, id});
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET IllnessCode = ?, RVS = ?, "
                              "FirstICDRVS = ?, SecondICDRVS = ? WHERE IDNum = ?"),
               {txtIllnessCode->text().trimmed(), txtRVS->text().trimmed(),
                txtICDFirst->text().trimmed(), txtICDSecond->text().trimmed(), id});
}

void frmEntryACR::savePatientDays() {
    if (state::globals().blnAllowEditPatientDays)
        data::connection().execute(
            QStringLiteral("UPDATE Davrelon.tbMedPatient SET PatientDays = ? WHERE IDNum = ?"),
            {static_cast<int>(ui::Val(txtDays->text())), IdNum().trimmed()});
}

// The patient's own PIN (only when the clerk changed it), the member number used, the member's
// sex and the newborn hearing results.
void frmEntryACR::savePatientNumbers() {
    data::Db& db = data::connection();
    const QString memberPin = withoutDashes(txtMemNumber->text().trimmed());
    const QString ownPin = withoutDashes(txtPatInfo[10]->text());
    if (ownPin.trimmed() != withoutDashes(loadedOwnPin_).trimmed())
        db.execute(
            QStringLiteral(
                "UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = ? WHERE HospNum = ?"),
            {ownPin.trimmed(), txtPatInfo[1]->text().trimmed()});
    db.execute(claims::isWhollyNumeric(txtPatInfo[0]->text().trimmed())
                   ? QStringLiteral("UPDATE Patient_Data.tbPatient SET Used_PHICMemberNumber = ? "
                                    "WHERE IDNum = ?")
                   : QStringLiteral("UPDATE Patient_Data.tbOutPatient SET "
                                    "Used_PHICMemberNumber = ? WHERE IDNum = ?"),
               {memberPin, txtPatInfo[0]->text().trimmed()});
    db.execute(
        QStringLiteral(
            "UPDATE Davrelon.tbMedMember SET Sex = ? WHERE REPLACE(MemberNumber, '-', '') = ?"),
        {optPat[0]->isChecked() ? QStringLiteral("M") : QStringLiteral("F"), memberPin});
    const auto earCode = [this](int ear) {
        QString code;
        const char* letters = "PRX";
        for (int i = 0; i < 3; ++i) {
            if (chkNHST[ear * 3 + i]->isChecked())
                code += QLatin1Char(letters[i]);
        }
        return code;
    };
    db.execute(QStringLiteral("UPDATE Davrelon.tbMedConfinementInfo SET "
                              "NewbornHearingScreeningRegistryCardNo = ?, "
                              "NewbornHearingScreeningTestRightEar = ?, "
                              "NewbornHearingScreeningTestLeftEar = ? WHERE IDNum = ?"),
               {txtNHSRegCardNo->text().trimmed(), earCode(0), earCode(1), IdNum().trimmed()});
}

// The audit rows of a save (with the "Updated ... Data" row) or of a print (without it).
void frmEntryACR::writeAuditRows(bool withUpdatedRow) {
    data::Db& db = data::connection();
    const QString id = IdNum().trimmed();
    const QString user = userCode();
    if (withUpdatedRow)
        data::writeAuditRow(db, user,
                            QStringLiteral("Data Entry: Updated ") + id + QStringLiteral(" Data"),
                            std::nullopt);
    const auto patientInfoRow = [&](const QString& remarks) {
        db.execute(
            QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, "
                           "TransDate, UserID, Remarks, Module, Version) "
                           "VALUES (?, ?, ?, ?, ?, 'PhilHealth', ?)"),
            {txtPatInfo[1]->text().trimmed(), id, QDateTime::currentDateTime(), user, remarks,
             versionText()});
    };
    patientInfoRow(QStringLiteral("Update Own_PHICMemberNumber: ") +
                   withoutDashes(txtPatInfo[10]->text()));
    patientInfoRow(QStringLiteral("Update Used_PHICMemberNumber: ") +
                   withoutDashes(txtMemNumber->text().trimmed()));
    data::writeAuditRow(db, user,
                        QStringLiteral("Data Entry: Updated ") + id +
                            QStringLiteral("Update AdmDiagnosis: ") + txtAdmDx->text().trimmed(),
                        id);
    data::writeAuditRow(
        db, user,
        QStringLiteral("Data Entry: Updated ") + id + QStringLiteral("Update AdmPHICType: ") +
            txtMedDescription->text().trimmed() + QStringLiteral(", Update PHICType: ") +
            cmbType->currentText().trimmed(),
        id);
}

// The print's checks, then the supervisor's pass; true when the print may write.
bool frmEntryACR::readyToPrint() {
    if (!checkRequired())
        return false;
    return rights::supervisorPasses(QStringLiteral("print Claim Form 2"),
                                    QStringLiteral("Print CF2"), IdNum());
}

// The save's checks, then the supervisor's pass: a claim the checks refuse asks no supervisor.
bool frmEntryACR::readyToSave(const QString& remarks) {
    if (!checkRequired())
        return false;
    if (!RefreshDays()) {
        ui::MsgBox(
            QStringLiteral("Unable to save. Please check ") + strMissingEntry + QStringLiteral("!"),
            ui::vbInformation, QStringLiteral("MESSAGE"));
        return false;
    }
    return rights::supervisorPasses(QStringLiteral("save Claim Form 2"), remarks, IdNum());
}

// The whole claim in one transaction; a failure leaves the database as it was and the window
// open with the clerk's entries.
bool frmEntryACR::writeClaim() {
    lblStatus->setText(QStringLiteral("Saving Entries..."));
    notStored_.clear();
    data::Db& db = data::connection();
    try {
        data::Transaction transaction(db);
        LoadSaveInfo();
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET CaseType = ? WHERE IDNum = ?"),
                   {GetCase(), IdNum()});
        state::ensure(outside::components().objClaimRecord).Save();
        SaveDiagnosis();
        SavePhysician();
        SaveCardiologist();
        SaveConfinementInfo();
        SaveAPRInfo();
        db.call(QStringLiteral("Davrelon..Davre_SaveFooterRemarks"),
                {IdNum().trimmed(), txtFooter->text().trimmed()});
        const state::Globals& g = state::globals();
        if (g.strSiteCode == QLatin1String("XWF"))
            db.call(QStringLiteral("Davrelon..sp_Davre_UpdateQualityObjective"),
                    {IdNum(), modTemp::GetUserName(userCode()), QStringLiteral("3"),
                     txtMemNumber->text().trimmed(), userCode()});
        saveClaimCodes();
        savePatientDays();
        if (g.strSiteCode == QLatin1String("KORVAN") || g.strSiteCode == QLatin1String("QTB"))
            UpdateTransmittalCategory(IdNum());
        savePatientNumbers();
        writeAuditRows(true);
        transaction.commit();
    } catch (const std::exception& e) {
        lblStatus->clear();
        const auto* dbError = dynamic_cast<const data::DbError*>(&e);
        ui::MsgBox(QStringLiteral("Unable to save. Please check ") +
                       (dbError ? dbError->description() : QString::fromUtf8(e.what())) +
                       QStringLiteral("!"),
                   ui::vbCritical);
        // The claim record is read again so that it holds what is stored, not the failed copy.
        state::ensure(outside::components().objClaimRecord).Load(IdNum());
        return false;
    }
    lblStatus->clear();
    if (!notStored_.isEmpty())
        ui::MsgBox(QStringLiteral("Saved, but not stored: ") +
                   notStored_.join(QStringLiteral("; ")) + QStringLiteral("."));
    return true;
}

void frmEntryACR::cmdSave_Click() {
    if (!readyToSave(QStringLiteral("Save CF2")))
        return;
    if (!writeClaim())
        return;
    blnSaved = true;
    QDialog::accept();
}

}  // namespace entry
