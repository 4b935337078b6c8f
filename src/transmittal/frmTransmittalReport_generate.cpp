// The transmittal window: generating a numbered transmittal and its letter, the trial letter,
// the eClaims button, and the window's registration.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include "claims/TransmittalGenerate.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/TransmittalStore.h"
#include "data/modTemp_People.h"
#include "data/widgets/SaveFailure.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "printing/frmView.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "transmittal/TransmittalGrid.h"
#include "transmittal/TransmittalLetter.h"
#include "transmittal/TransmittalWindows.h"
#include "transmittal/frmTransmittalNumEntry.h"
#include "transmittal/frmTransmittalReport.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace transmittal {

namespace {

// Returns the same shared record the adding of claims loads into, not a separate one for
// generating.
outside::ClaimRecord& generatedClaimRecord() {
    return state::ensure(outside::components().objClaimRecord);
}

}  // namespace

// Collects the window's choices that hold for the whole list. Both generating methods pass an
// empty idNum and hand over the claims separately, so the result serves as a pattern for every
// claim.
ClaimWrite frmTransmittalReport::claimWrite(const QString& idNum, const QString& category,
                                            int pbef) const {
    ClaimWrite c;
    c.idNum = idNum;
    c.userCode = data::employeeCode();
    c.transDate = dpTransDate_->date();
    c.admDate = dpAdmDate_->date();
    c.refiled = chkRefiled_->isChecked();
    c.listKind = listKind();
    // chosenListKind() is used here and listKind() above because they differ when no option is
    // chosen: the first gives 0, the second 1. The letter can thus tell no choice from All.
    c.kindLetter =
        patientKindLetter(cancerIndex(), chkDirect_->isChecked(), chosenListKind(), true);
    c.category = category;
    c.pbef = pbef;
    c.byAdmDate = chkAdmdate_->isChecked();
    c.pbefPeriod = pbefPeriod();
    return c;
}

// Serves both the real letter and the trial one. The trial passes an empty number and its own copy
// of the rows; the real letter passes a number and leaves rows empty. Everything else is read from
// the window at this moment, so the filters must still stand as they did when the claims were
// written.
void frmTransmittalReport::printLetter(const QString& letterNumber, int pbef, bool trial,
                                       std::shared_ptr<data::Db> rows) {
    Letter l;
    l.caseKinds = state::site().transmittalsGroupedByCaseType;
    l.memberTypeCode = memberCode();
    l.fexorKind = fexorKind(OptCancer_[0]->isChecked(), OptCancer_[2]->isChecked());
    l.caseTypeName = cmbType_->currentText().trimmed();
    l.hemo = chkHemo_->isChecked();
    l.voluntary = chkVoluntary_->isChecked();
    l.withPBEF = state::site().transmittalsKeptApartByPbefCode;
    l.pbef = pbef;
    l.userId = data::employeeCode();
    l.dateSigned = dpTransDate_->date();
    l.direct = chkDirect_->isChecked();
    l.oldFormat = chkOldFormat_->isChecked();
    l.rtpcrFormat = chkrtpcrformat_->isChecked();
    l.full = !trial;
    l.refiled = chkRefiled_->isChecked();
    l.transmittalNum = letterNumber;
    l.patientType = QString::number(listKind());
    l.eclaims = chkEClaims_->isChecked();
    l.byAdmissionDate = chkAdmdate_->isChecked();
    l.monthOf = dpAdmDate_->date();
    l.rows = std::move(rows);
    showLetter(l);
}

// Keeps the grid's order and passes over blank rows such as the entry row at the end. The number
// of column 4 is taken as shown, and is empty for a claim that has none yet.
QList<ListedClaim> frmTransmittalReport::listedClaims() const {
    QList<ListedClaim> listed;
    for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
        const QString id = flexMSHEntry_->TextMatrix(r, 1).trimmed();
        if (!id.isEmpty()) {
            listed.append({id, flexMSHEntry_->TextMatrix(r, 4)});
        }
    }
    return listed;
}

void frmTransmittalReport::openBatchWindow(const QString& category, int pbef) {
    const QString batchWindow = QStringLiteral("frmTransmittalByBatch");
    ui::WindowArgs args;
    if (state::site().transmittalsGroupedByCaseType) {
        args[QStringLiteral("CaseType")] = cmbType_->currentIndex();
    } else {
        // This is the combo position counted from 0, unlike memberCode(), which counts from 1: the
        // first type is 0 here and "1" there. With nothing chosen it is -1.
        args[QStringLiteral("DavreType")] = cmbType_->currentIndex();
        args[QStringLiteral("TransMemType")] = category;
    }
    args[QStringLiteral("TransDate")] = dpTransDate_->date();
    args[QStringLiteral("AdmDate")] = dpAdmDate_->date();
    args[QStringLiteral("PatientType")] = listKind();
    args[QStringLiteral("BatchType")] =
        patientKindLetter(cancerIndex(), chkDirect_->isChecked(), chosenListKind(), true);
    args[QStringLiteral("DirectFile")] = chkDirect_->isChecked() ? 1 : 0;
    args[QStringLiteral("Refiled")] = chkRefiled_->isChecked() ? 1 : 0;
    // The code the claims carry (3 where no choice is asked): the batch grid of the PBEF
    // period lists the transmittals of that code.
    args[QStringLiteral("intPBEF")] = pbef;
    // What the batch window's letter and lists take of this window's choices.
    args[QStringLiteral("ByAdmDate")] = chkAdmdate_->isChecked();
    args[QStringLiteral("TypeName")] = cmbType_->currentText();
    // checkedId() gives -1 when no button of the group is checked, so the batch window must expect
    // that value here and in the next argument.
    args[QStringLiteral("Employment")] = grpOptions_->checkedId();
    args[QStringLiteral("Indigent")] = grpIndigent_->checkedId();
    args[QStringLiteral("OldFormat")] = chkOldFormat_->isChecked();
    args[QStringLiteral("RtpcrFormat")] = chkrtpcrformat_->isChecked();
    blnSkipCloseQuestion_ = true;
    // The window is looked up by name, so this code does not depend on its class. The claims have
    // already been saved when this runs; the message therefore concerns only the display of the
    // batches.
    if (ui::Windows::has(batchWindow)) {
        ui::Windows::open(batchWindow, args);
    } else {
        ui::MsgBox(QStringLiteral("Transmittal by Batch is not available yet."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
    }
}

void frmTransmittalReport::cmdGenerate_Click() {
    // Questions and refusals come first, then one call writes the transmittal, and only after that
    // are the letter or the batch window and the refresh reached. A required PBEF choice is tested
    // at the very start because its code goes into each claim written.
    if (pbefAsked() && pbefChoice() < 0) {
        ui::MsgBox(QStringLiteral("PBEF field is Required!"));
        return;
    }
    const state::SiteProfile& site = state::site();
    const QString category = site.transmittalsGroupedByCaseType
                                 ? QString()
                                 : categoryLetter(memberChoice(), LetterUse::Generate);
    if (!listFitsKind()) {
        return;
    }
    // An empty list is refused before a number is drawn.
    if (!ThereAreEntries()) {
        ui::MsgBox(QStringLiteral("There are no entries."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        txtAdmNum_->setFocus();
        optTransType_Click(intTransType());
        return;
    }
    GenerateRequest request;
    // Set by startAnotherBatch or cmdAdd_Click. When it is true, the question about creating a
    // number is passed over.
    request.isNew = strBatchState_ == QLatin1String("NEW");
    request.listHasNumbers = CheckRow();
    // Counted before anything is written, so it reflects the numbers the date had until now. Two
    // numbers at a site with the setting lead to the batch window; one number, or a site without
    // the setting, leads to the letter.
    request.toBatchWindow = CheckTransmittalNum() > 1 && site.transmittalSeveralNumbersOpenBatches;
    // Asked before the transaction opens.
    if (!request.isNew && !request.listHasNumbers) {
        request.numberAgreed =
            ui::MsgBox(QStringLiteral("Do you want to create Transmittal Number?"), ui::vbYesNo) ==
            ui::vbYes;
    }
    request.listed = listedClaims();
    const int pbef = pbefCodeOfGenerate();
    // The claim number is left empty because this is the pattern for all claims; the claims
    // themselves travel in request.listed.
    request.each = claimWrite(QString(), category, pbef);
    request.number = {site.transmittalNumbering, chkRefiled_->isChecked(), intTransType(), 0};
    request.indexNumbers = state::settings().blnAllowIndexNumber;
    // The index number from the last successful generation goes in, and the one that comes back is
    // kept below for the next.
    request.indexNumber = strIndexNumber_;
    const QString user = data::employeeCode();
    const QString transDate = callDate(dpTransDate_->date());
    generatedClaimRecord().TransmittalUserDate(user, transDate);

    GenerateOutcome outcome;
    try {
        outcome = generateTransmittal(data::connection(), request);
    } catch (const std::exception& e) {
        // Leaves before any letter, index number or quality record is touched, so a failed save
        // has no visible result beyond the message.
        ui::showSaveFailure(e, QStringLiteral("Unable to save. Please check "));
        return;
    }
    if (outcome.nothingLeft) {
        // The reasons for the claims left out come first and this sentence last, all in one
        // message. The method then ends without a letter, and strIndexNumber_ keeps its earlier
        // value.
        outcome.leftOut << QStringLiteral(
            "No claim of the list is left; no transmittal was generated.");
        ui::MsgBox(outcome.leftOut.join(u'\n'), ui::vbExclamation);
        optTransType_Click(intTransType());
        return;
    }
    strIndexNumber_ = outcome.indexNumber;
    // Some claims were left out but others were taken, so the clerk is warned and the work goes on
    // to the letter or the batch window.
    if (!outcome.leftOut.isEmpty()) {
        ui::MsgBox(outcome.leftOut.join(u'\n'), ui::vbExclamation);
    }
    if (request.toBatchWindow) {
        openBatchWindow(category, pbef);
        optTransType_Click(intTransType());
        return;
    }
    QString letterNumber = outcome.letterNumber;
    // The typed number replaces the generated one on the letter only; the claims were saved before
    // this prompt and are not changed by it.
    if (site.transmittalLetterNumberTypedByClerk) {
        auto& entry = ui::Instances::fresh<frmTransmittalNumEntry>();
        entry.Form_Load();
        ui::Dialogs::exec(entry);
        letterNumber = entry.TransmittalNum();
    }
    printLetter(letterNumber, pbef, false);
    generatedClaimRecord().TransmittalUserDate(user, transDate);
    if (site.transmittalRecordsQualityObjectives) {
        // Receives the claims actually taken and not the whole list, so those left out are not
        // recorded.
        updateQualityObjectives(outcome.taken, user, transDate);
    }
    optTransType_Click(intTransType());
}

// Prints a trial letter for the listed claims without a number. Unlike cmdGenerate_Click it does
// not insist on a PBEF choice: pbefCodeOfGenerate() gives 3 when none is made. It asks nothing
// about numbers and does not refresh the list at the end.
void frmTransmittalReport::cmdGenerateNew_Click() {
    if (!listFitsKind()) {
        return;
    }
    if (!ThereAreEntries()) {
        ui::MsgBox(QStringLiteral("There are not entries."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        txtAdmNum_->setFocus();
        return;
    }
    const bool caseKinds = state::site().transmittalsGroupedByCaseType;
    const QString user = data::employeeCode();
    const QString transDate = callDate(dpTransDate_->date());
    generatedClaimRecord().TransmittalUserDate(user, transDate);
    const int pbef = pbefCodeOfGenerate();
    const QString category =
        caseKinds ? QString() : categoryLetter(memberChoice(), LetterUse::Generate);
    // Only the claim numbers are passed on; the transmittal numbers shown in the grid play no part
    // in a trial.
    QStringList ids;
    for (const ListedClaim& c : listedClaims()) {
        ids << c.idNum;
    }
    std::shared_ptr<data::Db> rows;
    try {
        // The letter is shown from the copy of its rows with no transaction open.
        rows = trialLetterRows(data::connection(), ids, claimWrite(QString(), category, pbef));
    } catch (const std::exception& e) {
        ui::showSaveFailure(e, QStringLiteral("Unable to save. Please check "));
        // Repeated here because the early return would otherwise skip the same call at the end of
        // the method.
        generatedClaimRecord().TransmittalUserDate(user, transDate);
        return;
    }
    // The rows are moved into the letter, so the local pointer is empty afterwards and must not be
    // used again.
    printLetter(QString(), pbef, true, std::move(rows));
    generatedClaimRecord().TransmittalUserDate(user, transDate);
}

void frmTransmittalReport::cmdGenerateXML_Click() {
    const QString xmlWindow = QStringLiteral("frmXML");
    // Tested before any argument is gathered; without a registered window of this name the button
    // only shows the message.
    if (!ui::Windows::has(xmlWindow)) {
        ui::MsgBox(QStringLiteral("eClaims XML is not available yet."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        return;
    }
    ui::WindowArgs args;
    args[QStringLiteral("DavreType")] = cmbType_->currentIndex();
    // The date goes over as text in the form callDate gives, whereas the batch window receives a
    // date value. DavreType is again the position counted from 0.
    args[QStringLiteral("TransDate")] = callDate(dpTransDate_->date());
    args[QStringLiteral("PBEF")] = pbefCodeOfGenerate();
    ui::Windows::open(xmlWindow, args);
}

// ---- how the window is reached ----

DAVRELON_WINDOW(frmTransmittalReport) {
    // The window can be reached in two ways, by its name here and through the menu command below;
    // both open it as a modal window.
    return modalEntry<frmTransmittalReport>();
}

DAVRELON_COMMAND(frmDavrelon, mnuTransmittalReport) {
    openModal<frmTransmittalReport>();
}

}  // namespace transmittal
