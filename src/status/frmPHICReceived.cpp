/*
 * Shows one claim and stores the date the insurer received it, in one of two places depending on
 * whether the claim is refiled. IdNum must be set before Form_Load, which fills the labels from
 * the claim component and then asks CheckRefiled which date boxes to show. Saving asks
 * CheckRefiled again, so the choice rests on the claim's state at that moment and not on what the
 * window showed at loading. The menu command at the end passes the number of the main list's
 * current row.
 */
#include "status/frmPHICReceived.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/ClaimStatusMarks.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "outside/ClaimMember.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "status/StatusWindow.h"
#include "ui/Commands.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Twips.h"

namespace status {

namespace {

// The parent owns the returned box. Callers see a plain QDateEdit, though the object is a
// ui::DateBox.
QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new ui::DateBox(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return d;
}

}  // namespace

frmPHICReceived::frmPHICReceived(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmPHICReceived"));
    setWindowTitle(QStringLiteral("PHIC RECEIVED"));
    auto* layout = new QVBoxLayout(this);
    auto* info = new QGroupBox(QStringLiteral(" Patient Information"), this);
    auto* form = new QFormLayout(info);
    const QStringList captions = {"Name",   "Hospital #", "Confinement",
                                  "Member", "Number",     "Date of Claim"};
    // Captions and labels run in step, and Form_Load fills the labels by the same indexes, 0 for
    // the name to 5 for the date of claim. A new order must be made in both places.
    for (int i = 0; i < 6; ++i) {
        lblPatInfo_[i] = new QLabel(info);
        lblPatInfo_[i]->setObjectName(QStringLiteral("lblPatInfo(%1)").arg(i));
        lblPatInfo_[i]->setFrameShape(QFrame::StyledPanel);
        form->addRow(captions[i], lblPatInfo_[i]);
    }
    layout->addWidget(info);

    fraReceived_ = new QGroupBox(QStringLiteral("PHIC Received"), this);
    auto* received = new QVBoxLayout(fraReceived_);
    auto* first = new QFormLayout;
    dtpDateReceived_ = datePicker(fraReceived_, "dtpDateReceived");
    first->addRow(QStringLiteral("Date Received"), dtpDateReceived_);
    received->addLayout(first);
    // The refiled caption and date sit in a widget of their own, so that Form_Load can show or
    // hide them with one call.
    refiledPart_ = new QWidget(fraReceived_);
    auto* refiled = new QFormLayout(refiledPart_);
    refiled->setContentsMargins(0, 0, 0, 0);
    refiled->addRow(new QLabel(QStringLiteral("REFILED CLAIMS"), refiledPart_));
    dtpRefiledDateReceived_ = datePicker(refiledPart_, "dtpRefiledDateReceived");
    refiled->addRow(QStringLiteral("Re-filed Date Received"), dtpRefiledDateReceived_);
    received->addWidget(refiledPart_);
    layout->addWidget(fraReceived_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* save = makeButton(this, QStringLiteral("Save"), QStringLiteral("CmdSave"));
    QPushButton* exit = makeButton(this, QStringLiteral("&Exit"), QStringLiteral("cmdExit"));
    buttons->addWidget(save);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &frmPHICReceived::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPHICReceived::Form_Load() {
    for (QLabel* l : lblPatInfo_) {
        l->clear();
    }
    // The refiled date starts at today on each load; a refiled date stored earlier is not read
    // into it.
    dtpRefiledDateReceived_->setDate(QDate::currentDate());
    try {
        auto claim = outside::components().objClaimRecord;
        bool found = false;
        // Without a claim component, or when the claim is not found, the labels stay blank and the
        // receipt is still looked up.
        if (claim) {
            claim->Load(idNum_, &found);
        }
        if (found) {
            const QString f = QStringLiteral("MM/dd/yyyy");
            const QDateTime discharged = ui::CDate(claim->DischargeDate());
            lblPatInfo_[0]->setText(QLatin1Char(' ') + claim->PatientName());
            lblPatInfo_[1]->setText(QLatin1Char(' ') + claim->HospitalNumber());
            // An admission on March 1 and a discharge on March 5, 2014 read "
            // 03/01/2014-03/05/2014".
            lblPatInfo_[2]->setText(QLatin1Char(' ') + claim->AdmissionDate().toString(f) +
                                    QLatin1Char('-') + discharged.toString(f));
            lblPatInfo_[3]->setText(QLatin1Char(' ') + claim->Member().MemberName());
            lblPatInfo_[4]->setText(QLatin1Char(' ') + claim->Member().MemberNumber());
            lblPatInfo_[5]->setText(QLatin1Char(' ') + claim->ClaimDate().toString(f));
        }
        const bool refiled = CheckRefiled(true);
        refiledPart_->setVisible(refiled);
        // The refiled part takes 1065 twips of height, about three quarters of an inch (4785
        // against 3720).
        resize(ui::twipsSize(6540, refiled ? 4785 : 3720));
        // Must follow CheckRefiled(true), which may have put a stored date into the box: for a
        // claim that is not refiled, today replaces it.
        if (!refiled) {
            dtpDateReceived_->setDate(QDate::currentDate());
        }
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

// Reads the receipt from the database at each call. A claim without one counts as not refiled, so
// cmdSave_Click sends it to setReceived. With loading false the date boxes are left alone, which
// keeps the date the clerk has entered from being overwritten during a save.
bool frmPHICReceived::CheckRefiled(bool loading) {
    const data::claimstatus::Receipt receipt =
        data::claimstatus::receiptOf(data::connection(), idNum_);
    if (!receipt.found) {
        return false;
    }
    if (loading) {
        dtpDateReceived_->setDate(receipt.received.isValid() ? receipt.received
                                                             : QDate::currentDate());
    }
    return receipt.refiled;
}

void frmPHICReceived::cmdSave_Click() {
    // The dates are checked before the supervisor is asked, so nobody is called to approve an
    // entry that would be refused. Either refusal ends the save with nothing written.
    if (!ui::dateBoxesAccept(this)) {
        return;
    }
    if (!supervisorAllows(QStringLiteral("Save PHIC Received"), idNum_)) {
        return;
    }
    try {
        // Only the column of the receipt the claim stands at; the date without a time.
        if (CheckRefiled(false)) {
            data::claimstatus::setRefiledReceived(data::connection(), idNum_,
                                                  dtpRefiledDateReceived_->date());
        } else {
            data::claimstatus::setReceived(data::connection(), idNum_, dtpDateReceived_->date());
        }
    } catch (const data::DbError& e) {
        // The window stays open after the save, whether it failed or not.
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

DAVRELON_WINDOW(frmPHICReceived) {
    return ui::loadedWindow<frmPHICReceived>();
}

// The claim of the current row of "&5. Posted", the only list that enables the item.
DAVRELON_COMMAND(frmDavrelon, mnuPHICReceived) {
    const ui::MainSelection* selection = ui::MainSelection::of(host);
    // No selection object and a blank number come to the same: the window is not opened.
    const QString idNum = selection != nullptr ? selection->GetIDNUM() : QString();
    if (idNum.trimmed().isEmpty()) {
        return;
    }
    // The key must match the Q_PROPERTY name IdNum, since the window is reached by name.
    ui::Windows::open(QStringLiteral("frmPHICReceived"), {{QStringLiteral("IdNum"), idNum}});
}

}  // namespace status
