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

#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/TransmittalStore.h"
#include "data/modTemp_People.h"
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

// A generation none of whose claims is still waiting.
struct NothingLeft {};

outside::ClaimRecord& generatedClaimRecord() {
    return state::ensure(outside::components().objClaimRecord);
}

}  // namespace

ClaimWrite frmTransmittalReport::claimWrite(const QString& idNum, const QString& category,
                                            int pbef) const {
    ClaimWrite c;
    c.idNum = idNum;
    c.userCode = data::employeeCode();
    c.transDate = dpTransDate_->date();
    c.admDate = dpAdmDate_->date();
    c.refiled = chkRefiled_->isChecked();
    c.listKind = listKind();
    c.kindLetter =
        patientKindLetter(cancerIndex(), chkDirect_->isChecked(), chosenListKind(), true);
    c.category = category;
    c.pbef = pbef;
    c.byAdmDate = chkAdmdate_->isChecked();
    c.pbefPeriod = pbefPeriod();
    return c;
}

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

void frmTransmittalReport::cmdGenerate_Click() {
    const state::Settings& g = state::settings();
    if (pbefAsked() && pbefChoice() < 0) {
        ui::MsgBox(QStringLiteral("PBEF field is Required!"));
        return;
    }
    const bool caseKinds = state::site().transmittalsGroupedByCaseType;
    const QString category =
        caseKinds ? QString() : categoryLetter(memberChoice(), LetterUse::Generate);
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
    const bool isNew = strBatchState_ == QLatin1String("NEW");
    const bool many = CheckTransmittalNum() > 1;
    const bool rowFlag = CheckRow();
    const bool oneWindow = !state::site().transmittalSeveralNumbersOpenBatches;
    bool asked = false;
    if (!isNew && !rowFlag) {
        asked = ui::MsgBox(QStringLiteral("Do you want to create Transmittal Number?"),
                           ui::vbYesNo) == ui::vbYes;
    }
    QStringList ids;
    QList<ListedClaim> listed;
    for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
        const QString id = flexMSHEntry_->TextMatrix(r, 1).trimmed();
        if (!id.isEmpty()) {
            ids << id;
            listed.append({id, flexMSHEntry_->TextMatrix(r, 4)});
        }
    }
    const int pbef = pbefCodeOfGenerate();
    const QString user = data::employeeCode();
    const QString transDate = callDate(dpTransDate_->date());
    generatedClaimRecord().TransmittalUserDate(user, transDate);

    const QString indexBefore = strIndexNumber_;
    QString letterNumber;
    QStringList leftOut;
    try {
        data::Db& db = data::connection();
        data::Transaction tx(db);
        // A new transmittal takes claims of the shared list of waiting claims; the list of a
        // date's transmitted claims regenerates the claims of their transmittals and passes
        // their number on to claims added to them. Either way each claim is re-read under a
        // lock, and one another workstation moved meanwhile (into its transmittal, or out of
        // the one the list showed) is left out of this one.
        const Taking taking = isNew ? takeWaitingClaims(db, ids, chkRefiled_->isChecked())
                                    : takeListedClaims(db, listed, chkRefiled_->isChecked());
        leftOut = taking.leftOut;
        ids = taking.taken;
        if (ids.isEmpty()) {
            // Nothing is generated and no number drawn; the transaction is rolled back.
            throw NothingLeft();
        }
        // The number the claims of an existing transmittal pass on: the first taken claim's
        // that has one, read under its lock.
        strExistingTransmittalNum_.clear();
        if (!isNew && rowFlag) {
            for (const QString& id : ids) {
                if (!GetTransmittalNum(id).trimmed().isEmpty()) {
                    break;
                }
            }
        }
        QString n;
        if (isNew || asked) {
            n = drawTransmittalNumber(db,
                                      {state::site().transmittalNumbering, chkRefiled_->isChecked(),
                                       intTransType(), db.serverNow().date().year()})
                    .trimmed();
        }
        if (g.blnAllowIndexNumber && strIndexNumber_.isEmpty()) {
            strIndexNumber_ = data::transmittals::indexNumberOf(db, ids.first());
            if (strIndexNumber_.isEmpty()) {
                const data::RecordSet next =
                    db.call(QStringLiteral("Davre_GetIndexNumber"), {transDate});
                strIndexNumber_ = next.eof() ? QString() : next.text(QStringLiteral("IndexNumber"));
            }
        }
        QString passedOn = strExistingTransmittalNum_;
        for (const QString& id : ids) {
            const ClaimWrite claim = claimWrite(id, category, pbef);
            updateTransmittal(db, claim);
            if (!isNew && many && !oneWindow) {
                continue;
            }
            if (isNew || (!rowFlag && asked)) {
                writeNumber(db, id, claim.refiled, n);
            } else if (rowFlag) {
                const QString own = GetTransmittalNum(id);
                if (!own.trimmed().isEmpty()) {
                    n = own;
                    passedOn = own;
                } else {
                    n = passedOn;
                    writeNumber(db, id, claim.refiled, n);
                }
            }
            if (g.blnAllowIndexNumber) {
                writeIndexNumber(db, id, strIndexNumber_.trimmed());
            }
            letterNumber = n;
            insertTransmittal(db, claim);
        }
        tx.commit();
    } catch (const NothingLeft&) {
        strIndexNumber_ = indexBefore;
        leftOut << QStringLiteral("No claim of the list is left; no transmittal was generated.");
        ui::MsgBox(leftOut.join(u'\n'), ui::vbExclamation);
        optTransType_Click(intTransType());
        return;
    } catch (const std::exception& e) {
        strIndexNumber_ = indexBefore;
        ui::MsgBox(QStringLiteral("Unable to save. Please check ") + describe(e),
                   ui::vbExclamation);
        return;
    }
    if (!leftOut.isEmpty()) {
        ui::MsgBox(leftOut.join(u'\n'), ui::vbExclamation);
    }

    if (many && !oneWindow) {
        const QString batchWindow = QStringLiteral("frmTransmittalByBatch");
        ui::WindowArgs args;
        if (caseKinds) {
            args[QStringLiteral("CaseType")] = cmbType_->currentIndex();
        } else {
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
        blnSkipCloseQuestion_ = true;
        if (ui::Windows::has(batchWindow)) {
            ui::Windows::open(batchWindow, args);
        } else {
            ui::MsgBox(QStringLiteral("Transmittal by Batch is not available yet."),
                       ui::vbInformation, QStringLiteral("MESSAGE"));
        }
        optTransType_Click(intTransType());
        return;
    }
    if (state::site().transmittalLetterNumberTypedByClerk) {
        auto& entry = ui::Instances::get<frmTransmittalNumEntry>();
        entry.Form_Load();
        ui::Dialogs::exec(entry);
        letterNumber = entry.TransmittalNum();
    }
    printLetter(letterNumber, pbef, false);
    generatedClaimRecord().TransmittalUserDate(user, transDate);
    if (state::site().transmittalRecordsQualityObjectives) {
        updateQualityObjectives(ids, user, transDate);
    }
    optTransType_Click(intTransType());
}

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
    std::shared_ptr<data::Db> rows;
    try {
        // The marks of a trial letter are written in a transaction that is rolled back, so that
        // nobody else ever sees them; the letter's rows are copied before, and the letter is
        // shown from the copy with no transaction open.
        data::Db& db = data::connection();
        data::Transaction tx(db);
        QStringList ids;
        for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
            const QString id = flexMSHEntry_->TextMatrix(r, 1).trimmed();
            if (id.isEmpty()) {
                continue;
            }
            const ClaimWrite claim = claimWrite(id, category, pbef);
            updateTransmittal(db, claim);
            insertTransmittal(db, claim);
            ids << id;
        }
        rows = data::transmittals::letterRows(db, ids);
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("Unable to save. Please check ") + describe(e),
                   ui::vbExclamation);
        generatedClaimRecord().TransmittalUserDate(user, transDate);
        return;
    }
    printLetter(QString(), pbef, true, std::move(rows));
    generatedClaimRecord().TransmittalUserDate(user, transDate);
}

void frmTransmittalReport::cmdGenerateXML_Click() {
    const QString xmlWindow = QStringLiteral("frmXML");
    if (!ui::Windows::has(xmlWindow)) {
        ui::MsgBox(QStringLiteral("eClaims XML is not available yet."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        return;
    }
    ui::WindowArgs args;
    args[QStringLiteral("DavreType")] = cmbType_->currentIndex();
    args[QStringLiteral("TransDate")] = callDate(dpTransDate_->date());
    args[QStringLiteral("PBEF")] = pbefCodeOfGenerate();
    ui::Windows::open(xmlWindow, args);
}

// ---- how the window is reached ----

DAVRELON_WINDOW(frmTransmittalReport) {
    return modalEntry<frmTransmittalReport>();
}

DAVRELON_COMMAND(frmDavrelon, mnuTransmittalReport) {
    openModal<frmTransmittalReport>();
}

}  // namespace transmittal
