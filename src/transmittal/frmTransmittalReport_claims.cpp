// The transmittal window: adding claims to the work table, taking them out, another batch, the
// claim picker, and the look-ups on claims and on the numbers of a date.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "claims/TransmittalGenerate.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/TransmittalLists.h"
#include "data/TransmittalStore.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Form2.h"
#include "data/modTemp_Log.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/SaveFailure.h"
#include "data/widgets/modTemp_Grid.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "transmittal/TransmittalGrid.h"
#include "transmittal/frmTransmittalReport.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace transmittal {

namespace {

constexpr quint32 kClaimsInfoBackground = 0x80000018u;

// One record object is shared by everything that reaches outside::components(), and it holds
// whatever claim was loaded last. ClaimAmount, claimGroup and writeClaimIntoGrid read it without
// loading, so their callers must have run Load for the claim in question first.
outside::ClaimRecord& reportClaimRecord() {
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
    // An entry is the bare claim number for a reset of the ordinary number, or the number followed
    // by "|R" for a reset of the refiled one. Being a function-local static, the list outlives the
    // window object; an entry stays until AddPatientToGrid has saved the claim.
    static QStringList ids;
    return ids;
}

}  // namespace

// ---- look-ups of one claim ----

bool frmTransmittalReport::isAdded(const QString& admNum) const {
    return data::transmittals::onWorkList(data::connection(), admNum);
}

bool frmTransmittalReport::isNotForm2Printed(const QString& admNum) const {
    return !data::transmittals::form2Printed(data::connection(), admNum);
}

bool frmTransmittalReport::HasTransmittalNumber(const QString& admNum) const {
    // The Refiled box decides which of the claim's numbers is looked up, so the answer for one
    // claim can change when the box does. A number made of blanks counts as none.
    return !data::transmittals::numberOf(data::connection(), admNum, chkRefiled_->isChecked())
                .trimmed()
                .isEmpty();
}

bool frmTransmittalReport::MatchesCaseType(const QString& kind, const QString& idNum) const {
    return data::transmittals::ofCaseKind(data::connection(), idNum, kind);
}

// Reads the charges of the claim loaded last, so a Load must come first.
double frmTransmittalReport::ClaimAmount() const {
    const outside::ChargeAmounts& c = reportClaimRecord().Charges().ClaimAmounts();
    double sum = 0;
    for (const ui::Money m :
         {c.ActualRoomBoard(), c.ActualDrugs(), c.ActualOthers(), c.ActualOR()}) {
        // Rounding each part to two decimals before adding keeps the total equal to the sum of the
        // amounts as they would be shown. With 10.004 for room and 10.004 for drugs the result is
        // 20.00; rounding only the sum, 20.008, would give 20.01.
        sum += QString::number(m.toDouble(), 'f', 2).toDouble();
    }
    return sum;
}

// ---- the numbers of the grid and of the date ----

void frmTransmittalReport::CheckIDNum(const QString&) {
    // The result of the scan is left in these two members for listFitsKind to read. Both start
    // false on each scan, otherwise a claim since removed from the grid would still count.
    blnNumericAdmNum_ = false;
    blnOtherAdmNum_ = false;
    for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
        const QString id = flexMSHEntry_->TextMatrix(r, 1);
        // The grid keeps a blank entry row at its end (see writeClaimIntoGrid), which must not be
        // taken for a claim of either kind.
        if (id.isEmpty()) {
            continue;
        }
        // The flags do not exclude each other: a grid with both sorts of number ends with both
        // true, and then fits neither the I.P. nor the O.P. list.
        if (isNumericAdmission(id)) {
            blnNumericAdmNum_ = true;
        } else {
            blnOtherAdmNum_ = true;
        }
    }
}

// Column 4 shows the transmittal number, so one filled cell is enough to say that the list already
// has numbers. cmdGenerate_Click uses this to decide whether the clerk must agree to a new number.
bool frmTransmittalReport::CheckRow() const {
    for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
        if (!flexMSHEntry_->TextMatrix(r, 4).isEmpty()) {
            return true;
        }
    }
    return false;
}

// Builds the query from the same filters the window lists by, so the count speaks of the
// transmittals of the chosen group and not of the whole date. cmdGenerate_Click compares it with 1
// to choose between the letter and the batch window.
int frmTransmittalReport::CheckTransmittalNum() const {
    const bool memberBand = state::site().transmittalsKeptApartByPbefCode;
    const bool caseKinds = state::site().transmittalsGroupedByCaseType;
    const bool byAdm = memberBand && chkAdmdate_->isChecked();
    data::transmittals::NumberCount q;
    q.transDate = dpTransDate_->date();
    q.refiled = chkRefiled_->isChecked();
    // The admission date narrows the count only where the site keeps transmittals apart by PBEF
    // code and the box is ticked; otherwise the query's date stays unset.
    if (byAdm) {
        q.admDate = dpAdmDate_->date();
    }
    if (caseKinds) {
        const int position = cmbType_->currentIndex();
        // Position 1 gives kind "2" and position 2 gives "3". Every other position gives "1",
        // including -1 when nothing is chosen.
        q.caseKind = position == 1   ? QStringLiteral("2")
                     : position == 2 ? QStringLiteral("3")
                                     : QStringLiteral("1");
    } else {
        q.memberType = memberCode();
    }
    q.listKind = listKind();
    q.batchType = patientKindLetter(cancerIndex(), chkDirect_->isChecked(), listKind(), false);
    // The category letter is left out for case kinds, which have no membership category, and for
    // PBEF sites counting without an admission date. A PBEF site with the admission date ticked,
    // or a site with neither setting, does count by category.
    if (!caseKinds && (!memberBand || byAdm)) {
        q.category = categoryLetter(memberChoice(), LetterUse::Count);
    }
    return data::transmittals::transmittalNumbersOfDate(data::connection(), q);
}

// ---- adding claims ----

void frmTransmittalReport::clearField(QLineEdit* b) {
    b->clear();
    b->setFocus();
}

// Where the site groups by case type, the kinds are tried in order and the first match names the
// group. Otherwise the answer comes from the shared claim record, so admNum must be the claim
// loaded last.
QString frmTransmittalReport::claimGroup(const QString& admNum) const {
    if (state::site().transmittalsGroupedByCaseType) {
        for (int kind = 1; kind <= cmbType_->count(); ++kind) {
            if (MatchesCaseType(QString::number(kind), admNum)) {
                return cmbType_->itemText(kind - 1);
            }
        }
        return QString();
    }
    bool ok = false;
    const int code = reportClaimRecord().Member().MemberType().trimmed().toInt(&ok);
    // Type codes start at 1 and combo positions at 0: code 3 gives the text at position 2. Text
    // that is no number, 0, or a code beyond the last entry gives an empty group instead of an
    // index outside the list.
    return ok && code >= 1 && code <= cmbType_->count() ? cmbType_->itemText(code - 1) : QString();
}

void frmTransmittalReport::refuseOtherGroup(const QString& admNum) {
    // The ampersand in the frame's title marks its shortcut key; it is taken out because a message
    // would show it as a plain character.
    information(groupRefusal(claimGroup(admNum), fraType_->title().remove(QLatin1Char('&'))));
}

// A numeric admission number stands for an inpatient, any other for an out-patient. With All or
// Case Rate chosen neither test applies. The typed text is left in the field, and the callers stop
// without clearing it, so it can be corrected.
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
    // Where the site says so, the third membership type lists its fee-for-service claims under
    // either type.
    if (state::site().transmittalThirdMemberTypeListsFeeForService &&
        memberCode() == QLatin1String("3")) {
        return 1;
    }
    // Any transmittal type other than 1 and 2 gives 0, which leaves the claim to be judged by its
    // own kind rather than by the list on screen.
    const int type = intTransType();
    return type == 1 || type == 2 ? type : 0;
}

frmTransmittalReport::ClaimSort frmTransmittalReport::claimSort(const QString& admNum) const {
    // AddPatientToGrid and AddForTransmittal both sort a claim through this one look-up, so a
    // picked claim and a typed one are judged alike.
    const data::transmittals::ClaimSort found =
        data::transmittals::claimSort(data::connection(), admNum);
    ClaimSort sort;
    // Without a claim row the package is empty (0): a case-rate claim.
    if (found.found) {
        sort.packageId = found.packageId;
        sort.tracking = found.tracking;
        sort.voluntary = found.memberType == QLatin1String("5");
    }
    return sort;
}

QString frmTransmittalReport::unlistedReason(const QString& admNum, const ClaimSort& sort) const {
    // Package 1 is the one value that means fee-for-service, so the first flag is true for 0 as
    // well. A claim with package 0 and no tracking text is passed as {true, false}: case-rate,
    // without tracking.
    return workListRefusal(admNum.trimmed(), {sort.packageId != 1, !sort.tracking.isEmpty()},
                           listedKind(), chkEClaims_->isChecked());
}

// The question of a claim that already has a number; Yes marks its reset, which is written
// with the claim's row of the work table. declined: the clerk answered No.
bool frmTransmittalReport::resetExistingNumberAsked(const QString& n, bool& declined) {
    // Two answers leave this method: the return value says whether the question was put at all,
    // and declined says whether the clerk answered No. A claim without a number returns false with
    // declined false, and may go on.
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
    // The old bare entry goes first, so agreeing twice does not list the claim twice, and agreeing
    // under Refiled replaces an ordinary reset. Claim 1001 leaves "1001" here, or "1001|R" with
    // Refiled ticked; the suffix later tells AddPatientToGrid which number to reset.
    pendingResets().removeAll(n);
    pendingResets().append(n + (chkRefiled_->isChecked() ? QStringLiteral("|R") : QString()));
    return true;
}

// False means only that the clerk answered No. A claim without a record returns true with found
// false, so each caller must test found as well before reading the record.
bool frmTransmittalReport::confirmAndLoad(const QString& n, bool& found) {
    bool declined = false;
    resetExistingNumberAsked(n, declined);
    if (declined) {
        clearField(txtAdmNum_);
        return false;
    }
    found = false;
    reportClaimRecord().Load(n, &found);
    if (!found) {
        information(QStringLiteral("Record not found!"));
    }
    return true;
}

// With All or Case Rate chosen any mixture passes. For the other two lists CheckIDNum must run
// first, as it fills the flags tested below. One non-numeric number is enough to refuse an I.P.
// list; an empty grid passes, which is why the generating methods test for entries separately.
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

// Gathers facts without showing anything; claimAddRefusal turns them into messages. Facts after
// the first refusal keep their defaults, so a new check must be placed here at the same point at
// which the refusals consider it.
ClaimAddFacts frmTransmittalReport::claimAddFacts(const QString& n) const {
    ClaimAddFacts f;
    // Read in the order the clerk meets the refusals, and no further than the first.
    f.form2Printed = !isNotForm2Printed(n);
    if (!f.form2Printed) {
        return f;
    }
    f.cf4Checked = state::settings().blnValidateVerifiedCF4Transmittal;
    if (f.cf4Checked) {
        f.cf4Verified = modTemp::IsCF4Verified(n);
        if (!f.cf4Verified) {
            return f;
        }
    }
    f.line = SearchFromList(n);
    // Row 0 is the grid's heading, so a position above 0 means the claim is listed already.
    if (f.line > 0) {
        return f;
    }
    f.refiled = chkRefiled_->isChecked();
    f.transmittedOn = modTemp::GetTransmittalDate(n);
    // An earlier transmittal date stops the claim only when it is not being refiled; a refiled
    // claim has normally been transmitted before. The received date is looked up just for that
    // refusal, at sites that mention it.
    if (!f.transmittedOn.isEmpty() && !f.refiled) {
        if (state::site().transmittalTellsPhilHealthReceivedDate) {
            f.receivedOn = modTemp::GetPHICReceivedDate(n);
        }
        return f;
    }
    f.taggedReturned = f.refiled && modTemp::IsTaggedRTH(n);
    return f;
}

void frmTransmittalReport::startAnotherBatch() {
    // "NEW" is the value cmdGenerate_Click tests to start a new transmittal, and it also spares
    // the clerk the question about creating a number.
    strBatchState_ = QStringLiteral("NEW");
    chkTransmitted_->setChecked(false);
    emptyGrid();
}

void frmTransmittalReport::cmdAdd_Click() {
    // This copy is used to the end because the field itself may be cleared, or changed by a list
    // refresh, on the way.
    const QString n = txtAdmNum_->text().trimmed();
    if (n.isEmpty()) {
        return;
    }
    // Checks run from refusals that need no loaded record, through the admission kind and the
    // question about an earlier number, to the group check, which reads the loaded record. Nothing
    // is written to the work table until AddPatientToGrid, so each early return leaves it
    // untouched.
    if (const std::optional<ClaimAddRefusal> refusal = claimAddRefusal(n, claimAddFacts(n))) {
        for (const QString& text : refusal->messages) {
            if (refusal->information) {
                information(text);
            } else {
                ui::MsgBox(text);
            }
        }
        clearField(txtAdmNum_);
        if (refusal->refreshList) {
            optTransType_Click(intTransType());
        }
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
    // Three things must hold together: the site keeps cancer treatment apart, the first or third
    // patient kind is chosen, and the list is All. These transmittals are not made by membership
    // group, so the group check below is passed over for them.
    const bool fexorKinds = state::site().transmittalsKeptApartByCancerTreatment &&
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
        // Stays true without any test when the box for all types is ticked and the site does not
        // group by case type.
        bool belongs = true;
        if (state::site().transmittalsGroupedByCaseType) {
            belongs = MatchesCaseType(memberCode(), txtAdmNum_->text());
        } else if (!chkMedTypeAll_->isChecked()) {
            belongs = reportClaimRecord().Member().MemberType() == memberCode();
        }
        if (!belongs) {
            refuseOtherGroup(n);
            optTransType_Click(intTransType());
            // The typed number stays, selected, for another group or a corrected number.
            txtAdmNum_->setText(n);
            txtAdmNum_->selectAll();
            txtAdmNum_->setFocus();
            return;
        }
        // The question is put only when a list is on screen and no batch state is set. With a
        // batch already marked "NEW", further claims join it unasked. After No the state is
        // cleared, so generating does not treat the list as a new batch.
        if (!strBatchState_.isEmpty() || !blnListShown_) {
            strBatchState_ = QStringLiteral("NEW");
        } else if (ui::MsgBox(QStringLiteral("Do you want to create another batch?"),
                              ui::vbYesNo) == ui::vbYes) {
            startAnotherBatch();
        } else {
            strBatchState_.clear();
        }
    }
    // AddPatientToGrid may still refuse the claim with its own message; the field is cleared and
    // the list refreshed in either case.
    AddPatientToGrid(n);
    txtAdmNum_->clear();
    optTransType_Click(intTransType());
}

void frmTransmittalReport::AddPatientToGrid(QString admNum) {
    admNum = admNum.trimmed();
    const bool period = pbefPeriod();
    // Tested before the record is loaded or a row written, since the choice becomes part of the
    // row. The typed number is kept so the clerk can choose and try again.
    if (pbefAsked() && pbefChoice() < 0) {
        information(QStringLiteral("PBEF is a required field."));
        txtAdmNum_->setFocus();
        return;
    }
    outside::ClaimRecord& claim = reportClaimRecord();
    claim.Load(admNum);
    // Asks the work table and not the grid, so a claim hidden by the present filters is found too.
    // SearchFromList sees only the rows on screen.
    if (isAdded(admNum)) {
        information(QStringLiteral("Patient is already added."));
        clearField(txtAdmNum_);
        return;
    }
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
    WorkListAdd add;
    data::transmittals::WorkListRow& row = add.row;
    row.idNum = admNum;
    row.patientName = claim.PatientName();
    row.packageId = packageId;
    row.tracking = tracking;
    row.refiled = chkRefiled_->isChecked();
    row.memberType = memberCode();
    // memberCode() gives "0" when no type is chosen; sites with this setting store such claims
    // under type "1" instead.
    if (state::site().transmittalWithoutTypeTakesFirstType && cmbType_->currentIndex() < 0) {
        row.memberType = QStringLiteral("1");
    }
    row.userId = employee();
    // The clerk's choice where it is asked for, else 3 (no choice).
    const QString pbef = QString::number(pbefCodeOfGenerate());
    // Sites that keep hemodialysis and voluntary claims apart store the PBEF code whenever the
    // transmittal date falls in the period, even if no choice is shown, and it is then 3. Other
    // sites store it only when the choice is asked for. Otherwise the row keeps its default.
    if (state::site().transmittalsKeptApartByHemodialysisAndVoluntary) {
        row.hemo = modTemp::IsHemodialysisOutPatient(admNum);
        row.voluntary = voluntary;
        if (period) {
            row.pbef = pbef;
        }
    } else if (pbefAsked()) {
        row.pbef = pbef;
    }
    // The two resets are looked up separately, because the ordinary number and the refiled one are
    // reset independently.
    add.resetNumber = pendingResets().contains(admNum);
    add.resetRefiledNumber = pendingResets().contains(admNum + QStringLiteral("|R"));
    try {
        addClaimToWorkList(data::connection(), add);
    } catch (const std::exception& e) {
        // After a failed save the method ends with the agreed resets still pending, so a second
        // try carries them without losing the clerk's answer.
        ui::showSaveFailure(e, QStringLiteral("Unable to save. Please check "));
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
            // Holds back the signals of the button group while Case Rate is ticked, leaving the
            // refresh to the choice of type below.
            const QSignalBlocker quiet(grpAll_);
            optAll_[3]->setChecked(true);
        }
        // Checking a radio button that is already checked emits no signal, so the refresh is
        // called directly here; in the other branch the change of state emits one.
        if (optTransType2_->isChecked()) {
            optTransType_Click(2);
        } else {
            optTransType2_->setChecked(true);
        }
    } else {
        // A fee-for-service claim does not fit under Case Rate, so that choice is taken off. With
        // nothing chosen, listKind() answers 1, All.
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
    // The picker learns the outcome through blnAddForTransmittal(). Unlike cmdAdd_Click, this
    // method puts an accepted claim into the grid and writes no work-table row; that is left to
    // AddPatientToGrid.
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
    const bool fexorKinds = state::site().transmittalsKeptApartByCancerTreatment &&
                            (OptCancer_[0]->isChecked() || OptCancer_[2]->isChecked()) &&
                            optAll_[0]->isChecked();
    if (!fexorKinds) {
        if (state::site().transmittalPickedClaimsSkipGroupCheck) {
            return;
        }
        const bool belongs = state::site().transmittalsGroupedByCaseType
                                 ? MatchesCaseType(memberCode(), n)
                                 : reportClaimRecord().Member().MemberType() == memberCode();
        if (!belongs) {
            refuseOtherGroup(n);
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
    // Relies on confirmAndLoad having loaded this claim: the grid row is filled from the shared
    // record, not from the number typed.
    writeClaimIntoGrid();
}

void frmTransmittalReport::writeClaimIntoGrid() {
    ui::FlexGrid& g = *flexMSHEntry_;
    outside::ClaimRecord& claim = reportClaimRecord();
    // The caption of the Add button decides the target: with "&Add" the blank last row is filled,
    // with any other caption the selected row is overwritten.
    const bool append = cmdAdd_->text() == QLatin1String("&Add");
    const int row = append ? g.Rows() - 1 : g.Row();
    if (append) {
        modTemp::ResetGridHighlight(g, false, kClaimsInfoBackground);
    }
    g.setTextMatrix(row, 1, claim.IdNum());
    g.setTextMatrix(row, 2, claim.PatientName());
    if (state::site().transmittalListShowsMemberAndConfinement) {
        const outside::ClaimMember& m = claim.Member();
        g.setTextMatrix(row, 3,
                        m.LastName() + QStringLiteral(", ") + m.FirstName() + QLatin1Char(' ') +
                            m.MiddleName());
        // The discharge date arrives as text. If it does not match the expected pattern, its part
        // comes out empty and the cell ends after the dash.
        g.setTextMatrix(
            row, 5,
            claim.AdmissionDate().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" - ") +
                QDateTime::fromString(claim.DischargeDate(), QStringLiteral("MM/dd/yyyy hh:mm:ss"))
                    .toString(QStringLiteral("MM/dd/yyyy")));
        const double amount = ClaimAmount();
        // The blank stands where a minus sign would, keeping the figures in line: 1250.5 is shown
        // as " 1250.50" and -3 as "-3.00".
        g.setTextMatrix(
            row, 6,
            (amount >= 0 ? QStringLiteral(" ") : QString()) + QString::number(amount, 'f', 2));
    }
    if (append) {
        // Restores the blank last row for the next claim. With a heading, two claims and the blank
        // row there are 4 rows: the claim goes into row 3, the grid grows to 5, and the new row 4
        // is numbered " 4" and selected.
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(g.Rows() - 1, 0, QLatin1Char(' ') + QString::number(g.Rows() - 1));
        g.setRow(g.Rows() - 1);
        modTemp::ResetGridHighlight(g, true, kClaimsInfoBackground);
    }
    txtAdmNum_->clear();
}

int frmTransmittalReport::GetRow(const QString& admNum) {
    const int row = SearchFromList(admNum);
    // The selection moves only on a hit, so a missing claim neither selects the heading row nor
    // disturbs the present choice.
    if (row > 0) {
        flexMSHEntry_->setRow(row);
    }
    return row;
}

void frmTransmittalReport::RowNumber() {
    numberRows(*flexMSHEntry_, QStringLiteral(" "));
}

// ---- taking claims out, another batch ----

bool frmTransmittalReport::supervisorAllows(const QString& remarks) {
    if (state::hospital().blnAllowUserVerification) {
        auto& prompt = ui::Instances::fresh<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(remarks);
        ui::Dialogs::exec(prompt);
    }
    // The prompt's answer comes back through this shared flag and not from exec, so it must be
    // read after the dialog has closed.
    return state::hospital().blnUserValidated;
}

void frmTransmittalReport::cmdDelete_Click() {
    ui::FlexGrid& g = *flexMSHEntry_;
    const int row = g.Row();
    const QString id = g.TextMatrix(row, 1).trimmed();
    // Covers the heading row and the blank entry row, neither of which holds a claim to delete.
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
    // The deletion and its log entry share one transaction, so neither is kept without the other.
    // The grid row goes only after this succeeds; otherwise the screen would hide a claim still
    // stored.
    if (!saveInTransaction([&](data::Db& db) {
            db.call(QStringLiteral("Davre_DeleteTransmittal"), {id, refiled});
            db.call(QStringLiteral("Davre_DeleteTransmittalLogs"),
                    {id, employee().trimmed(), refiled});
        })) {
        return;
    }
    g.RemoveItem(row);
    // Removing a row leaves a gap in the line numbers shown, so they are written anew.
    numberRows(g);
}

void frmTransmittalReport::cmdClear_Click() {
    // The supervisor is asked before the clerk's own confirmation, and a refusal at either step
    // leaves the grid and the batch state as they were.
    if (!supervisorAllows(QStringLiteral("Created another batch for transmittal"))) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want enter another batch? Yes/No"), ui::vbYesNo) ==
        ui::vbYes) {
        startAnotherBatch();
    }
}

}  // namespace transmittal
