// The transmittal window: adding claims to the work table, taking them out, another batch, the
// claim picker, and the look-ups on claims and on the numbers of a date.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/CaseKinds.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Form2.h"
#include "data/modTemp_Log.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/modTemp_Grid.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Globals.h"
#include "transmittal/TransmittalGrid.h"
#include "transmittal/frmTransmittalReport.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace transmittal {

namespace {

constexpr quint32 kInfoBackground = 0x80000018u;

outside::ClaimRecord& claimRecord() {
    return state::ensure(outside::components().objClaimRecord);
}

QString employee() {
    return data::employeeCode();
}

void information(const QString& text) {
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("MESSAGE"));
}

// The claims whose earlier number the clerk agreed to reset: written with the claim's row of
// the work table, never before.
QStringList& pendingResets() {
    static QStringList ids;
    return ids;
}

const QString kCaseKindFrom = QStringLiteral(" FROM Davrelon.tbMedPatient A");

QString caseKindSql(const QString& kind) {
    return data::caseKindCondition(kind, QStringLiteral("A"));
}

}  // namespace

// ---- look-ups of one claim ----

QString frmTransmittalReport::GetTransmittalNum(const QString& admNum) {
    const QString number = data::connection()
                               .scalar(QStringLiteral("SELECT COALESCE(TransmittalNum, '') FROM "
                                                      "Davrelon.tbMedPatient WHERE IDNum = ?"),
                                       {admNum.trimmed()})
                               .toString();
    if (!number.trimmed().isEmpty()) {
        strExistingTransmittalNum_ = number;
    }
    return number;
}

bool frmTransmittalReport::isAdded(const QString& admNum) const {
    return data::connection()
               .scalar(QStringLiteral(
                           "SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal WHERE IdNum = ?"),
                       {admNum.trimmed()})
               .toInt() > 0;
}

bool frmTransmittalReport::isNotForm2Printed(const QString& admNum) const {
    return data::connection()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = "
                                      "? AND isForm2Printed = 1"),
                       {admNum.trimmed()})
               .toInt() == 0;
}

bool frmTransmittalReport::HasTransmittalNumber(const QString& admNum) const {
    const QString column =
        chkRefiled_->isChecked() ? QStringLiteral("RefiledNum") : QStringLiteral("TransmittalNum");
    const QVariant number = data::connection().scalar(
        QStringLiteral("SELECT COALESCE(") + column +
            QStringLiteral(", '') FROM Davrelon.tbMedPatient WHERE IDNum = ?"),
        {admNum.trimmed()});
    return !number.toString().trimmed().isEmpty();
}

bool frmTransmittalReport::MatchesCaseType(const QString& kind, const QString& idNum) const {
    return data::connection()
               .scalar(QStringLiteral("SELECT COUNT(*)") + kCaseKindFrom +
                           QStringLiteral(" WHERE ") + caseKindSql(kind) +
                           QStringLiteral(" AND A.IDNum = ?"),
                       {idNum.trimmed()})
               .toInt() > 0;
}

double frmTransmittalReport::ClaimAmount() const {
    const outside::ChargeAmounts& c = claimRecord().Charges().ClaimAmounts();
    double sum = 0;
    for (const ui::Money m :
         {c.ActualRoomBoard(), c.ActualDrugs(), c.ActualOthers(), c.ActualOR()}) {
        sum += QString::number(m.toDouble(), 'f', 2).toDouble();
    }
    return sum;
}

// ---- the numbers of the grid and of the date ----

void frmTransmittalReport::CheckIDNum(const QString&) {
    blnNumericAdmNum_ = false;
    blnOtherAdmNum_ = false;
    for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
        const QString id = flexMSHEntry_->TextMatrix(r, 1);
        if (id.isEmpty()) {
            continue;
        }
        if (isNumericAdmission(id)) {
            blnNumericAdmNum_ = true;
        } else {
            blnOtherAdmNum_ = true;
        }
    }
}

bool frmTransmittalReport::CheckRow() const {
    for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
        if (!flexMSHEntry_->TextMatrix(r, 4).isEmpty()) {
            return true;
        }
    }
    return false;
}

int frmTransmittalReport::CheckTransmittalNum() const {
    const bool refiled = chkRefiled_->isChecked();
    const bool memberBand = siteIs({"KORVAN", "QTB"});
    const bool caseKinds = siteIs({"ZOPH", "JYB"});
    const bool byAdm = memberBand && chkAdmdate_->isChecked();
    const QDate d = dpTransDate_->date();
    // Refiled claims are counted by their refiled date, except with the admission-date box.
    const QString dateColumn =
        refiled && !byAdm ? QStringLiteral("A.RefiledDate") : QStringLiteral("A.TransDate");
    QString sql = QStringLiteral("SELECT COUNT(DISTINCT A.TransmittalNum)") + kCaseKindFrom +
                  QStringLiteral(" WHERE ") + dateColumn + QStringLiteral(" >= ? AND ") +
                  dateColumn + QStringLiteral(" < ?");
    QVariantList values{QDateTime(d, QTime(0, 0)), QDateTime(d.addDays(1), QTime(0, 0))};
    if (byAdm) {
        const QDate a = dpAdmDate_->date();
        sql += QStringLiteral(" AND A.AdmDate >= ? AND A.AdmDate < ?");
        values << QDateTime(a, QTime(0, 0)) << QDateTime(a.addDays(1), QTime(0, 0));
    }
    if (caseKinds) {
        const int position = cmbType_->currentIndex();
        sql += QStringLiteral(" AND ") + caseKindSql(position == 1   ? QStringLiteral("2")
                                                     : position == 2 ? QStringLiteral("3")
                                                                     : QStringLiteral("1"));
    } else {
        sql += QStringLiteral(" AND A.MemberType = ?");
        values << memberCode();
    }
    sql += refiled ? QStringLiteral(" AND COALESCE(A.RefiledBatch, 1) = ?")
                   : QStringLiteral(" AND COALESCE(A.TransBatch, 1) = ?");
    values << listKind();
    sql += QStringLiteral(" AND COALESCE(A.BatchType, 'O') = ?");
    values << patientKindLetter(cancerIndex(), chkDirect_->isChecked(), listKind(), false);
    sql += refiled ? QStringLiteral(" AND A.TagRefiled = 1")
                   : QStringLiteral(" AND A.TagTransmittal = 1");
    sql += QStringLiteral(" AND COALESCE(A.TransmittalNum, '') <> ''");
    if (!caseKinds && (!memberBand || byAdm)) {
        sql += QStringLiteral(" AND A.TransMemberType = ?");
        values << categoryLetter(memberChoice(), LetterUse::Count);
    }
    return data::connection().scalar(sql, values).toInt();
}

// ---- adding claims ----

void frmTransmittalReport::clearField(QLineEdit* b) {
    b->clear();
    b->setFocus();
}

bool frmTransmittalReport::admissionKindRefused() {
    const QString text = txtAdmNum_->text();
    if (optAll_[1]->isChecked() && !isNumericAdmission(text)) {
        ui::MsgBox(QStringLiteral("You have selected an out-patient!"));
        return true;
    }
    if (optAll_[2]->isChecked() && isNumericAdmission(text)) {
        ui::MsgBox(QStringLiteral("You have selected an inpatient!"));
        return true;
    }
    return false;
}

int frmTransmittalReport::listedKind() const {
    // At ZOPH the third membership type lists its fee-for-service claims under either type.
    if (siteIs({"ZOPH"}) && memberCode() == QLatin1String("3")) {
        return 1;
    }
    const int type = intTransType();
    return type == 1 || type == 2 ? type : 0;
}

frmTransmittalReport::ClaimSort frmTransmittalReport::claimSort(const QString& admNum) const {
    const data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT COALESCE(A.TrackingNumber, '') AS TrackingNumber, "
                       "COALESCE(A.MemberType, '1') AS MemberType, "
                       "COALESCE(B.PackageID, 1) AS PackageID FROM Davrelon.tbMedPatient A "
                       "LEFT OUTER JOIN Davrelon.tbMedActual B ON A.IDNum = B.IDNum "
                       "WHERE A.IDNum = ?"),
        {admNum.trimmed()});
    ClaimSort sort;
    // Without a claim row the package is empty (0): a case-rate claim.
    if (!rs.eof()) {
        sort.packageId = rs.toInt(QStringLiteral("PackageID"));
        sort.tracking = rs.text(QStringLiteral("TrackingNumber"));
        sort.voluntary = rs.text(QStringLiteral("MemberType")) == QLatin1String("5");
    }
    return sort;
}

QString frmTransmittalReport::unlistedReason(const QString& admNum, const ClaimSort& sort) const {
    return workListRefusal(admNum.trimmed(), {sort.packageId != 1, !sort.tracking.isEmpty()},
                           listedKind(), chkEClaims_->isChecked());
}

// The question of a claim that already has a number; Yes marks its reset, which is written
// with the claim's row of the work table. declined: the clerk answered No.
bool frmTransmittalReport::resetExistingNumberAsked(const QString& n, bool& declined) {
    declined = false;
    if (!HasTransmittalNumber(n)) {
        return false;
    }
    const QString question =
        chkRefiled_->isChecked()
            ? QStringLiteral("Patient is already refiled(RTH)! You want to proceed?")
            : QStringLiteral("Patient is already transmitted! You want to proceed?");
    if (ui::MsgBox(question, ui::vbYesNo) == ui::vbNo) {
        declined = true;
        return true;
    }
    pendingResets().removeAll(n);
    pendingResets().append(n + (chkRefiled_->isChecked() ? QStringLiteral("|R") : QString()));
    return true;
}

bool frmTransmittalReport::confirmAndLoad(const QString& n, bool& found) {
    bool declined = false;
    resetExistingNumberAsked(n, declined);
    if (declined) {
        clearField(txtAdmNum_);
        return false;
    }
    found = false;
    claimRecord().Load(n, &found);
    if (!found) {
        information(QStringLiteral("Record not found!"));
    }
    return true;
}

bool frmTransmittalReport::listFitsKind() {
    if (optAll_[1]->isChecked() || optAll_[2]->isChecked()) {
        const bool inPatients = optAll_[1]->isChecked();
        CheckIDNum(inPatients ? QStringLiteral("1") : QStringLiteral("2"));
        if (inPatients ? blnOtherAdmNum_ : blnNumericAdmNum_) {
            ui::MsgBox(QStringLiteral("Data entered does not match"));
            return false;
        }
    }
    return true;
}

void frmTransmittalReport::startAnotherBatch() {
    strBatchState_ = QStringLiteral("NEW");
    chkTransmitted_->setChecked(false);
    emptyGrid();
}

void frmTransmittalReport::cmdAdd_Click() {
    const state::Globals& g = state::globals();
    const QString n = txtAdmNum_->text().trimmed();
    if (n.isEmpty()) {
        return;
    }
    const int line = SearchFromList(n);
    if (isNotForm2Printed(n)) {
        ui::MsgBox(QStringLiteral("You can't add patient with Unprinted CF2(Claim Form 2)"));
        clearField(txtAdmNum_);
        return;
    }
    if (g.blnValidateVerifiedCF4Transmittal && !modTemp::IsCF4Verified(n)) {
        ui::MsgBox(QStringLiteral("You can't add patient with Unverified CF4(Claim Form 4)"));
        clearField(txtAdmNum_);
        return;
    }
    if (line > 0) {
        information(n + QStringLiteral(" is already in line number ") + QString::number(line) +
                    QStringLiteral("."));
        clearField(txtAdmNum_);
        optTransType_Click(intTransType());
        return;
    }
    const bool refiled = chkRefiled_->isChecked();
    const QString transmitted = modTemp::GetTransmittalDate(n);
    if (!transmitted.isEmpty() && !refiled) {
        information(QStringLiteral("Patients already transmitted.! ") + transmitted);
        if (siteIs({"XWF"})) {
            information(QStringLiteral("Claims Received from PHILHealth.! ") +
                        modTemp::GetPHICReceivedDate(n));
        }
        clearField(txtAdmNum_);
        return;
    }
    if (refiled && !modTemp::IsTaggedRTH(n)) {
        information(
            QStringLiteral("Patient is not tag as RTH, You cannot Refiled this patient.! "));
        clearField(txtAdmNum_);
        return;
    }
    if (admissionKindRefused()) {
        return;
    }
    bool found = false;
    if (!confirmAndLoad(n, found)) {
        return;
    }
    if (!found) {
        clearField(txtAdmNum_);
        optTransType_Click(intTransType());
        return;
    }
    const bool fexorKinds = siteIs({"FEXOR"}) &&
                            (OptCancer_[0]->isChecked() || OptCancer_[2]->isChecked()) &&
                            optAll_[0]->isChecked();
    if (fexorKinds) {
        if (blnListShown_) {
            if (ui::MsgBox(QStringLiteral("Do you want to create another batch?"), ui::vbYesNo) ==
                ui::vbYes) {
                startAnotherBatch();
            } else {
                strBatchState_.clear();
            }
        } else {
            strBatchState_ = QStringLiteral("NEW");
        }
    } else {
        bool belongs = true;
        if (siteIs({"ZOPH", "JYB"})) {
            belongs = MatchesCaseType(memberCode(), txtAdmNum_->text());
        } else if (!chkMedTypeAll_->isChecked()) {
            belongs = claimRecord().Member().MemberType() == memberCode();
        }
        if (!belongs) {
            information(QStringLiteral(
                "Record does not belong in this group or you have not entered data for member."));
            clearField(txtAdmNum_);
            optTransType_Click(intTransType());
            return;
        }
        if (!strBatchState_.isEmpty() || !blnListShown_) {
            strBatchState_ = QStringLiteral("NEW");
        } else if (ui::MsgBox(QStringLiteral("Do you want to create another batch?"),
                              ui::vbYesNo) == ui::vbYes) {
            startAnotherBatch();
        } else {
            strBatchState_.clear();
        }
    }
    AddPatientToGrid(n);
    txtAdmNum_->clear();
    optTransType_Click(intTransType());
}

void frmTransmittalReport::AddPatientToGrid(QString admNum) {
    admNum = admNum.trimmed();
    const bool period = pbefPeriod();
    if (pbefAsked() && pbefChoice() < 0) {
        information(QStringLiteral("PBEF is a required field."));
        txtAdmNum_->setFocus();
        return;
    }
    outside::ClaimRecord& claim = claimRecord();
    claim.Load(admNum);
    if (isAdded(admNum)) {
        information(QStringLiteral("Patient is already added."));
        clearField(txtAdmNum_);
        return;
    }
    data::Db& db = data::connection();
    const ClaimSort sort = claimSort(admNum);
    const int packageId = sort.packageId;
    const QString& tracking = sort.tracking;
    const bool voluntary = sort.voluntary;
    // A claim the list of the chosen type would not show is not added, and the clerk is told
    // why: the transmittal is made of the claims listed.
    const QString unlisted = unlistedReason(admNum, sort);
    if (!unlisted.isEmpty()) {
        information(unlisted);
        clearField(txtAdmNum_);
        return;
    }
    QString memberType = memberCode();
    const bool zoph = siteIs({"ZOPH"});
    if (zoph && cmbType_->currentIndex() < 0) {
        memberType = QStringLiteral("1");
    }
    QStringList columns{QStringLiteral("IdNum"),          QStringLiteral("PatientName"),
                        QStringLiteral("MemberName"),     QStringLiteral("PackageID"),
                        QStringLiteral("TrackingNumber"), QStringLiteral("isRefiled"),
                        QStringLiteral("MemberType")};
    QVariantList values{
        admNum,    claim.PatientName(),
        QString(), packageId,
        tracking,  chkRefiled_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
        memberType};
    // The clerk's choice where it is asked for, else 3 (no choice).
    const QString pbef = QString::number(pbefCodeOfGenerate());
    if (zoph) {
        columns << QStringLiteral("ishemo") << QStringLiteral("isVoluntary")
                << QStringLiteral("UserID") << QStringLiteral("Spare");
        values << (modTemp::IsHemodialysisOutPatient(admNum) ? 1 : 0) << (voluntary ? 1 : 0)
               << employee() << QString();
        if (period) {
            columns << QStringLiteral("isPBEF");
            values << pbef;
        }
    } else if (pbefAsked()) {
        columns << QStringLiteral("isPBEF") << QStringLiteral("UserID");
        values << pbef << employee();
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    try {
        data::Transaction tx(db);
        for (const QString& reset : {admNum, admNum + QStringLiteral("|R")}) {
            if (!pendingResets().contains(reset)) {
                continue;
            }
            const bool refiledReset = reset.endsWith(QLatin1String("|R"));
            db.execute(refiledReset ? QStringLiteral("UPDATE Davrelon.tbMedPatient SET "
                                                     "RefiledNum = NULL WHERE IDNum = ?")
                                    : QStringLiteral("UPDATE Davrelon.tbMedPatient SET "
                                                     "TransmittalNum = NULL WHERE IDNum = ?"),
                       {admNum});
            modTemp::WriteLog(employee(),
                              refiledReset ? QStringLiteral("Reset RefiledTransmittalNum.")
                                           : QStringLiteral("Reset TransmittalNum."),
                              admNum);
        }
        db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_DumpTransmittal (") +
                       columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                       marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   values);
        tx.commit();
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("Unable to save. Please check ") + describe(e),
                   ui::vbExclamation);
        return;
    }
    pendingResets().removeAll(admNum);
    pendingResets().removeAll(admNum + QStringLiteral("|R"));
    // The clerk's "Fee For Service" or "Case Rate" stays; from the transmittals of the date
    // ("Transmitted") the window turns to the list of the claim's kind, which shows it.
    if (intTransType() == 1 || intTransType() == 2) {
        optTransType_Click(intTransType());
        return;
    }
    if (packageId != 1) {
        if (!optAll_[3]->isChecked()) {
            const QSignalBlocker quiet(grpAll_);
            optAll_[3]->setChecked(true);
        }
        if (optTransType2_->isChecked()) {
            optTransType_Click(2);
        } else {
            optTransType2_->setChecked(true);
        }
    } else {
        if (optAll_[3]->isChecked()) {
            clearGroup(grpAll_);
        }
        if (optTransType1_->isChecked()) {
            optTransType_Click(1);
        } else {
            optTransType1_->setChecked(true);
        }
    }
}

void frmTransmittalReport::AddForTransmittal() {
    blnAddForTransmittal_ = true;
    const QString n = txtAdmNum_->text().trimmed();
    const int line = SearchFromList(n);
    if (line > 0) {
        information(n + QStringLiteral(" is already in line number ") + QString::number(line) +
                    QStringLiteral("."));
        txtAdmNum_->clear();
        return;
    }
    const QString transmitted = modTemp::GetTransmittalDate(n);
    if (!transmitted.isEmpty() && !chkRefiled_->isChecked()) {
        information(QStringLiteral("Patients already transmitted.! ") + transmitted);
        txtAdmNum_->clear();
        blnAddForTransmittal_ = false;
        return;
    }
    if (admissionKindRefused()) {
        blnAddForTransmittal_ = false;
        return;
    }
    bool found = false;
    if (!confirmAndLoad(n, found)) {
        return;
    }
    if (!found) {
        txtAdmNum_->clear();
        return;
    }
    const bool fexorKinds = siteIs({"FEXOR"}) &&
                            (OptCancer_[0]->isChecked() || OptCancer_[2]->isChecked()) &&
                            optAll_[0]->isChecked();
    if (!fexorKinds) {
        if (siteIs({"ZOPH"})) {
            return;
        }
        const bool belongs = siteIs({"JYB"}) ? MatchesCaseType(memberCode(), n)
                                             : claimRecord().Member().MemberType() == memberCode();
        if (!belongs) {
            information(QStringLiteral(
                "Record does not belong in this group or you have not entered data for member."));
            blnAddForTransmittal_ = false;
            txtAdmNum_->clear();
            return;
        }
    }
    // Refused now rather than when the picker closes: the list would not show it.
    const QString unlisted = unlistedReason(n, claimSort(n));
    if (!unlisted.isEmpty()) {
        information(unlisted);
        blnAddForTransmittal_ = false;
        txtAdmNum_->clear();
        return;
    }
    writeClaimIntoGrid();
}

void frmTransmittalReport::writeClaimIntoGrid() {
    ui::FlexGrid& g = *flexMSHEntry_;
    outside::ClaimRecord& claim = claimRecord();
    const bool append = cmdAdd_->text() == QLatin1String("&Add");
    const int row = append ? g.Rows() - 1 : g.Row();
    if (append) {
        modTemp::ResetGridHighlight(g, false, kInfoBackground);
    }
    g.setTextMatrix(row, 1, claim.IdNum());
    g.setTextMatrix(row, 2, claim.PatientName());
    if (siteIs({"HYRB"})) {
        const outside::ClaimMember& m = claim.Member();
        g.setTextMatrix(row, 3,
                        m.LastName() + QStringLiteral(", ") + m.FirstName() + QLatin1Char(' ') +
                            m.MiddleName());
        g.setTextMatrix(
            row, 5,
            claim.AdmissionDate().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" - ") +
                QDateTime::fromString(claim.DischargeDate(), QStringLiteral("MM/dd/yyyy hh:mm:ss"))
                    .toString(QStringLiteral("MM/dd/yyyy")));
        const double amount = ClaimAmount();
        g.setTextMatrix(
            row, 6,
            (amount >= 0 ? QStringLiteral(" ") : QString()) + QString::number(amount, 'f', 2));
    }
    if (append) {
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(g.Rows() - 1, 0, QLatin1Char(' ') + QString::number(g.Rows() - 1));
        g.setRow(g.Rows() - 1);
        modTemp::ResetGridHighlight(g, true, kInfoBackground);
    }
    txtAdmNum_->clear();
}

int frmTransmittalReport::GetRow(const QString& admNum) {
    const int row = SearchFromList(admNum);
    if (row > 0) {
        flexMSHEntry_->setRow(row);
    }
    return row;
}

void frmTransmittalReport::RowNumber() {
    numberRows(*flexMSHEntry_, QStringLiteral(" "));
}

// ---- taking claims out, another batch, the picker ----

bool frmTransmittalReport::supervisorAllows(const QString& remarks) {
    if (state::globals().blnAllowUserVerification) {
        auto& prompt = ui::Instances::get<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(remarks);
        ui::Dialogs::exec(prompt);
    }
    return state::globals().blnUserValidated;
}

void frmTransmittalReport::cmdDelete_Click() {
    ui::FlexGrid& g = *flexMSHEntry_;
    const int row = g.Row();
    const QString id = g.TextMatrix(row, 1).trimmed();
    if (row < 1 || id.isEmpty()) {
        return;
    }
    if (!supervisorAllows(QStringLiteral("Delete patient for transmittal"))) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete?"), ui::vbYesNo + ui::vbQuestion,
                   QStringLiteral("MESSAGE")) != ui::vbYes) {
        return;
    }
    const int refiled = chkRefiled_->isChecked() ? 1 : 0;
    if (!saveInTransaction([&](data::Db& db) {
            db.call(QStringLiteral("Davre_DeleteTransmittal"), {id, refiled});
            db.call(QStringLiteral("Davre_DeleteTransmittalLogs"),
                    {id, employee().trimmed(), refiled});
        })) {
        return;
    }
    g.RemoveItem(row);
    numberRows(g);
}

void frmTransmittalReport::cmdClear_Click() {
    if (!supervisorAllows(QStringLiteral("Created another batch for transmittal"))) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want enter another batch? Yes/No"), ui::vbYesNo) ==
        ui::vbYes) {
        startAnotherBatch();
    }
}

void frmTransmittalReport::cmdForTransmittal_Click() {
    const QString picker = QStringLiteral("frmForTransmittal");
    if (!ui::Windows::has(picker)) {
        ui::MsgBox(QStringLiteral("The claim picker is not available yet."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        return;
    }
    const bool caseKinds = siteIs({"ZOPH", "JYB"});
    cmdAdd_->setText(QStringLiteral("&Add"));
    ui::WindowArgs args;
    args[QStringLiteral("Refiled")] = chkRefiled_->isChecked();
    args[QStringLiteral("PatientType")] = intTransType();
    const QString position = memberCode();
    if (caseKinds) {
        args[QStringLiteral("CaseType")] = position;
        args[QStringLiteral("CaseTypeName")] = cmbType_->currentText().trimmed();
    } else {
        args[QStringLiteral("MemberSubType")] = categoryLetter(memberChoice(), LetterUse::Picker);
        args[QStringLiteral("MemberType")] = position;
    }
    ui::Windows::open(picker, args);
}

}  // namespace transmittal
