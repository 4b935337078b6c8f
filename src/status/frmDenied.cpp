/*
 * Edits one claim's denial and appeal entries and stores them, with or without going on to a
 * letter. The claim number and patient name must be set before Form_Load, which copies them into
 * labels; loading and saving then take the number from the label. Save and Print both go through
 * save(), which asks for permission, checks the dates and writes, and both close the window when
 * it returns true. Dates are handled as the text of masked boxes, and kBlankDate is the form that
 * ValidDate and dateValue recognise as no date.
 */
#include "status/frmDenied.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/ClaimStatusMarks.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "status/StatusWindow.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace status {

namespace {

// What displayText() gives for a date box with nothing typed: two blanks, a slash, two blanks, a
// slash and four blanks, ten characters in all. It has to fit the mask in dateBox; with a
// different mask or blank character, an untouched box would no longer count as empty.
const QString kBlankDate = QStringLiteral("  /  /    ");

QLineEdit* dateBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The character after the semicolon makes a space the blank. Having a mask at all is also how
    // eventFilter tells date boxes from reason boxes.
    box->setInputMask(QStringLiteral("99/99/9999; "));
    return box;
}

QLineEdit* reasonBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The limit applies to setText() as well as typing, so a reason put in by LoadInfo is cut to
    // it too.
    box->setMaxLength(100);
    return box;
}

// What a date box sends: its text, the empty text when blank.
QString dateValue(const QLineEdit* box) {
    // displayText() keeps the blanks in their places, while text() drops them on a masked box and
    // would never equal kBlankDate.
    const QString text = box->displayText();
    return text == kBlankDate ? QString() : text;
}

}  // namespace

frmDenied::frmDenied(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmDenied"));
    setWindowTitle(QStringLiteral("Denied Claims"));
    auto* layout = new QVBoxLayout(this);
    auto* who = new QFormLayout;
    for (int i = 0; i < 2; ++i) {
        lblPatInfo_[i] = new QLabel(this);
        lblPatInfo_[i]->setObjectName(QStringLiteral("lblPatInfo(%1)").arg(i));
        lblPatInfo_[i]->setFrameShape(QFrame::StyledPanel);
    }
    who->addRow(QStringLiteral("Name"), lblPatInfo_[0]);
    who->addRow(QStringLiteral("Adm. #"), lblPatInfo_[1]);
    layout->addLayout(who);

    auto* details = new QFormLayout;
    dtDenied_ = dateBox(this, "dtDenied");
    txtReasonForDenial_ = reasonBox(this, "txtReasonForDenial");
    dtAppeal_ = dateBox(this, "dtAppeal");
    dtApproved_ = dateBox(this, "dtApproved");
    dtDeniedMan_ = dateBox(this, "dtDeniedMan");
    txtReasonDenied_ = reasonBox(this, "txtReasonDenied");
    details->addRow(QStringLiteral("Date of Denial from Regional Office"), dtDenied_);
    details->addRow(QStringLiteral("Reason of Denial"), txtReasonForDenial_);
    details->addRow(QStringLiteral("Date of Appeal to Manila"), dtAppeal_);
    details->addRow(QStringLiteral("Date of Approval"), dtApproved_);
    details->addRow(QStringLiteral("Date Denied"), dtDeniedMan_);
    details->addRow(QStringLiteral("Reason of Denial"), txtReasonDenied_);
    layout->addLayout(details);
    // eventFilter sees the keys of the boxes listed here; an entry box left out would not get its
    // handling of Enter.
    for (QLineEdit* box :
         {dtDenied_, txtReasonForDenial_, dtAppeal_, dtApproved_, dtDeniedMan_, txtReasonDenied_}) {
        box->installEventFilter(this);
    }

    auto* letterRow = new QHBoxLayout;
    letterRow->addWidget(new QLabel(QStringLiteral("Type of Letter:"), this));
    auto* fraOption = new QGroupBox(QStringLiteral("Type of Letter"), this);
    fraOption->setObjectName(QStringLiteral("fraOption"));
    // Radio buttons with the same parent exclude each other, so testing optLetter_[0] alone is
    // enough to know which letter is chosen.
    auto* options = new QHBoxLayout(fraOption);
    optLetter_[0] = new QRadioButton(QStringLiteral("RTH"), fraOption);
    optLetter_[0]->setObjectName(QStringLiteral("optLetter(0)"));
    optLetter_[1] = new QRadioButton(QStringLiteral("Denied"), fraOption);
    optLetter_[1]->setObjectName(QStringLiteral("optLetter(1)"));
    QPushButton* print =
        makeButton(fraOption, QStringLiteral("&Print"), QStringLiteral("Command1"));
    print->setToolTip(QStringLiteral("Save Entries"));
    options->addWidget(optLetter_[0]);
    options->addWidget(optLetter_[1]);
    options->addWidget(print);
    letterRow->addWidget(fraOption, 1);
    layout->addLayout(letterRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* save = makeButton(this, QStringLiteral("&Save"), QStringLiteral("cmdSave"));
    save->setToolTip(QStringLiteral("Save Entries"));
    QPushButton* close = makeButton(this, QStringLiteral("&Close"), QStringLiteral("cmdCancel"));
    close->setToolTip(QStringLiteral("Close Window"));
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(ui::twipsSize(7800, 5400));

    // A false result keeps the window open with the entries as typed, so they can be corrected and
    // saved again.
    connect(save, &QPushButton::clicked, this, [this] {
        if (this->save(false)) {
            accept();
        }
    });
    connect(print, &QPushButton::clicked, this, &frmDenied::Command1_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// The labels come first because LoadInfo looks the claim up by the number in lblPatInfo_[1]. The
// boxes are cleared before loading, so a claim without a record, or a failed read, shows none of
// an earlier claim's entries.
void frmDenied::Form_Load() {
    lblPatInfo_[0]->setText(patientName_);
    lblPatInfo_[1]->setText(idNum_);
    optLetter_[0]->setChecked(true);
    ClearAll();
    try {
        LoadInfo();
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
}

void frmDenied::ClearAll() {
    for (QLineEdit* box :
         {dtDenied_, txtReasonForDenial_, dtAppeal_, dtApproved_, dtDeniedMan_, txtReasonDenied_}) {
        box->clear();
    }
}

void frmDenied::LoadInfo() {
    data::RecordSet info = data::connection().call(QStringLiteral("Davre_DeniedInfo"),
                                                   {lblPatInfo_[1]->text().trimmed()});
    if (info.recordCount() == 0) {
        return;
    }
    info.moveFirst();
    dtDenied_->setText(info.text(QStringLiteral("DateDenied")));
    // The answer from Manila counts only once there was an appeal.
    if (!info.text(QStringLiteral("DateAppealMain")).trimmed().isEmpty()) {
        dtAppeal_->setText(info.text(QStringLiteral("DateAppealMain")));
        dtDeniedMan_->setText(info.text(QStringLiteral("DateDeniedMain")));
        dtApproved_->setText(info.text(QStringLiteral("DateApproved")));
    }
    txtReasonForDenial_->setText(info.text(QStringLiteral("ReasonDenied")));
    txtReasonDenied_->setText(info.text(QStringLiteral("ReasonDeniedMain")));
}

// Shows the message itself, so callers need only act on the result. Blank passes because every
// date is optional. 01/01/1995 is accepted, 12/31/1994 is before the limit, and 02/30/2010 fails
// because no such day exists.
bool frmDenied::ValidDate(const QString& text) {
    if (text == kBlankDate || text.isEmpty()) {
        return true;
    }
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    if (date.isValid() && date >= QDate(1995, 1, 1)) {
        return true;
    }
    ui::MsgBox(QStringLiteral("Invalid date!"), ui::vbExclamation);
    return false;
}

// Makes Enter move to the next field as Tab does, and checks a date box as it is left this way.
// Leaving by Tab or mouse is not checked here, which is why save() goes through the dates again.
bool frmDenied::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* box = qobject_cast<QLineEdit*>(watched);
            // Focus moves on first and is brought back if the date is bad. Reason boxes have no
            // mask and skip the check.
            focusNextChild();
            if (box != nullptr && !box->inputMask().isEmpty() && !ValidDate(box->displayText())) {
                box->setFocus();
            }
            // Reports the key as handled, so Enter does not travel on to the dialog, where it
            // could press a default button.
            return true;
        }
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

// Runs in a fixed order: permission, then dates, then the write, so a refusal or a bad date
// returns before the database is used.
bool frmDenied::save(bool print) {
    const bool rth = optLetter_[0]->isChecked();
    const QString idNum = lblPatInfo_[1]->text().trimmed();
    if (!supervisorAllows(QStringLiteral("Print Letter - ") +
                              (rth ? QStringLiteral("RTH") : QStringLiteral("Denied")),
                          idNum)) {
        return false;
    }
    // Stops at the first bad date and puts the cursor there, so one message appears per attempt.
    for (QLineEdit* box : {dtDenied_, dtAppeal_, dtApproved_, dtDeniedMan_}) {
        if (!ValidDate(box->displayText())) {
            box->setFocus();
            return false;
        }
    }
    try {
        data::Db& db = data::connection();
        // The entries and the letter mark belong together. commit() comes after both, so an error
        // in either call skips it and neither is kept.
        data::Transaction transaction(db);
        // The seven values go by position, so their order must follow the procedure's parameters.
        db.call(QStringLiteral("Davre_UpdateINFODenied"),
                {idNum, dateValue(dtDenied_), txtReasonForDenial_->text(), dateValue(dtAppeal_),
                 dateValue(dtApproved_), dateValue(dtDeniedMan_), txtReasonDenied_->text()});
        if (print) {
            data::claimstatus::markDenialLetterPrinted(db, idNum, rth);
        }
        transaction.commit();
    } catch (const data::DbError& e) {
        ui::showSaveFailure(e);
        return false;
    }
    return true;
}

// Saves with the letter mark, closes this window and then opens the viewer. The letter choice and
// claim number are read up front, while the window is still open.
void frmDenied::Command1_Click() {
    const bool rth = optLetter_[0]->isChecked();
    const QString idNum = lblPatInfo_[1]->text().trimmed();
    {
        // The block ends the wait cursor once saving is over, before the next window opens.
        ui::HourGlass wait;
        if (!save(true)) {
            return;
        }
    }
    accept();
    // ReportType is 1 for the RTH letter and 2 for the denied one.
    openOtherAreasWindow(QStringLiteral("frmView2"), {{QStringLiteral("ReportType"), rth ? 1 : 2},
                                                      {QStringLiteral("IdNum"), idNum},
                                                      {QStringLiteral("WhatReport"), 29}});
}

DAVRELON_WINDOW(frmDenied) {
    return ui::loadedWindow<frmDenied>();
}

}  // namespace status
