/*
 * Shows a claim's hospital charges, payments and payment status, and lets the clerk write, save
 * and print the letter about its underpayment. idNum_ has to be set before Form_Load, which fills
 * the patient details, the totals, the list of formats and last the letter already saved. Choosing
 * a format replaces the editor's text with that format's text, and the edited text can be stored
 * either as the format or as this claim's letter. The two are guarded separately: formatVersion_
 * belongs to the format last loaded, letterVersion_ to the claim's letter. Both are passed to
 * their saves, which can refuse when someone else has saved meanwhile.
 */
#include "payments/frmReason.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UnderpaymentLetter.h"
#include "outside/controls/RichTextEditor.h"
#include "payments/PaymentViewers.h"
#include "payments/PaymentWidgets.h"
#include "state/Lifetime.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace payments {

namespace {

// A sunken frame makes the value look like a box, though as a label it cannot be edited.
QLabel* reasonValueLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

}  // namespace

frmReason::frmReason(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmReason"));
    setWindowTitle(QStringLiteral("@@@@ REASON FOR UNDERPAYMENT @@@@"));

    auto* patient = new QGroupBox(QStringLiteral(" Patient Information"), this);
    auto* patientGrid = new QGridLayout(patient);
    // The order is fixed by Form_Load, which fills lblPatInfo_ by index: 0 is the name, 2 the
    // confinement, 5 the date of claim. Moving a caption means moving its value there too.
    const char* captions[] = {"Name", "Adm. #", "Confinement", "Member", "Number", "Date of Claim"};
    for (int i = 0; i < 6; ++i) {
        lblPatInfo_[i] = reasonValueLabel(patient, QStringLiteral("lblPatInfo(%1)").arg(i));
        patientGrid->addWidget(new QLabel(QString::fromLatin1(captions[i]), patient), i, 0);
        patientGrid->addWidget(lblPatInfo_[i], i, 1);
    }
    patientGrid->setColumnStretch(1, 1);

    auto* details = new QGroupBox(QStringLiteral("Details"), this);
    auto* detailsGrid = new QGridLayout(details);
    lblBalanceCaption_ = new QLabel(QStringLiteral("Balance"), details);
    lblBalanceCaption_->setObjectName(QStringLiteral("Label1(6)"));
    // The rows match lblDetails_: 0 the claim, 1 the payments, 2 the balance. Only the third
    // caption is kept in a member, because LoadList rewords it to suit the status.
    QLabel* detailCaptions[] = {new QLabel(QStringLiteral("Total Hospital Claim"), details),
                                new QLabel(QStringLiteral("Total Payments"), details),
                                lblBalanceCaption_};
    for (int i = 0; i < 3; ++i) {
        lblDetails_[i] = reasonValueLabel(details, QStringLiteral("lblDetails(%1)").arg(i));
        lblDetails_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        detailsGrid->addWidget(detailCaptions[i], i, 0);
        detailsGrid->addWidget(lblDetails_[i], i, 1);
    }
    auto* status = new QGroupBox(QStringLiteral(" Status "), this);
    const auto option = [status](const char* name, const char* caption) {
        auto* o = new QRadioButton(QString::fromLatin1(caption), status);
        o->setObjectName(QString::fromLatin1(name));
        // Qt does not let the checked button of an auto-exclusive group be unchecked directly.
        // Without exclusivity all three can start off, and LoadList can set each one on its own.
        o->setAutoExclusive(false);
        return o;
    };
    optUnder_ = option("optUnder", "Under Paid");
    optFull_ = option("optFull", "Fully Paid");
    optOver_ = option("optOver", "Over Paid");
    auto* statusColumn = new QVBoxLayout(status);
    statusColumn->addWidget(optUnder_);
    statusColumn->addWidget(optFull_);
    statusColumn->addWidget(optOver_);

    cboFormat_ = new QComboBox(this);
    cboFormat_->setObjectName(QStringLiteral("cboFormat"));
    cboFormat_->setEditable(true);
    // Text typed into the box selects a format by its code; Enter must not add it to the list as a
    // new item.
    cboFormat_->setInsertPolicy(QComboBox::NoInsert);
    cmdNewFormat_ = paymentButton(this, QStringLiteral("Save New Format"), "cmdNewFormat");
    magText_ = new outside::RichTextEditor(this);
    magText_->setObjectName(QStringLiteral("magText"));
    cmdNew_ = paymentButton(this, QStringLiteral("&Print && Save"), "cmdNew");
    cmdClose_ = paymentButton(this, QStringLiteral("&Close"), "cmdClose");

    auto* top = new QHBoxLayout;
    top->addWidget(patient, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(details);
    right->addWidget(status);
    top->addLayout(right, 2);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(QStringLiteral("Format"), this));
    formatRow->addWidget(cboFormat_, 1);
    formatRow->addWidget(cmdNewFormat_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdNew_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(formatRow);
    layout->addWidget(magText_, 1);
    layout->addLayout(buttons);
    resize(ui::twipsSize(10500, 8400));

    // Covers a choice made from the list; typed codes come through editTextChanged below.
    connect(cboFormat_, &QComboBox::activated, this, [this] { LoadDefaultDocument(); });
    connect(cboFormat_, &QComboBox::editTextChanged, this, [this] {
        // The text also changes when LoadCombo clears and refills the box. The focus test lets
        // only changes made while the clerk is in the box load a format, so filling the list does
        // not overwrite the letter.
        if (cboFormat_->lineEdit() != nullptr && cboFormat_->lineEdit()->hasFocus()) {
            LoadDefaultDocument();
        }
    });
    connect(cmdNewFormat_, &QPushButton::clicked, this, &frmReason::cmdNewFormat_Click);
    connect(cmdNew_, &QPushButton::clicked, this, &frmReason::cmdNew_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReason::showFailure(const std::exception& e) {
    ui::showFailure(e, QStringLiteral("error : "), ui::vbCritical, QStringLiteral("Message"));
}

// Clears the window and fills it again for idNum_. The saved letter is loaded last and goes into
// the emptied editor; a claim without one leaves it empty. One try covers all the steps, so a
// failure in one skips those after it.
void frmReason::Form_Load() {
    for (QLabel* label : lblPatInfo_) {
        label->clear();
    }
    magText_->setText(QString());
    try {
        auto& claim = state::ensure(outside::components().objClaimRecord);
        bool found = false;
        claim.Load(idNum_, &found);
        if (found) {
            const QString blank = QStringLiteral(" ");
            lblPatInfo_[0]->setText(blank + claim.PatientName());
            lblPatInfo_[1]->setText(blank + claim.IdNum());
            lblPatInfo_[2]->setText(blank + shownDay(claim.AdmissionDate().date()) +
                                    QStringLiteral("-") +
                                    shownDay(ui::DateValue(claim.DischargeDate())));
            lblPatInfo_[3]->setText(blank + claim.Member().MemberName());
            lblPatInfo_[4]->setText(blank + claim.Member().MemberNumber());
            // shownDay decides whether there is a date to show: where it gives nothing the label
            // keeps just its blank, otherwise the date is written in the short date format.
            const QDate claimed = claim.ClaimDate();
            lblPatInfo_[5]->setText(blank + (shownDay(claimed).isEmpty()
                                                 ? QString()
                                                 : ui::Format(claimed, QStringLiteral("ddddd"))));
        }
        LoadList();
        LoadCombo();
        LoadSavedDocument();
    } catch (const std::exception& e) {
        showFailure(e);
    }
}

// Loads the shared claim record again, so the totals do not depend on what Form_Load or another
// window left in it.
void frmReason::LoadList() {
    for (QLabel* label : lblDetails_) {
        label->clear();
    }
    auto& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Load(idNum_, &found);
    if (found) {
        const ui::Money claimed = claim.Charges().HospitalClaim().Total();
        const ui::Money paid = claim.Payments().TotalPaid();
        lblDetails_[1]->setText(QStringLiteral(" ") + ui::Format(paid, ui::AmountTextFormat));
        lblDetails_[0]->setText(QStringLiteral(" ") + ui::Format(claimed, ui::AmountTextFormat));
        // One result supplies the option, the caption, the figure and whether the letter may be
        // printed, so these four cannot disagree. The options are set from the same kind, so at
        // most one of them is on.
        const outside::ClaimPaymentStatus status = outside::claimPaymentStatus(claimed, paid);
        optUnder_->setChecked(status.kind == outside::ClaimPaymentStatus::UnderPaid);
        optFull_->setChecked(status.kind == outside::ClaimPaymentStatus::FullyPaid);
        optOver_->setChecked(status.kind == outside::ClaimPaymentStatus::OverPaid);
        lblBalanceCaption_->setText(status.caption);
        lblDetails_[2]->setText(status.figure);
        cmdNew_->setEnabled(status.letterPrintable);
    } else {
        // An empty summary leaves the letter printable.
        cmdNew_->setEnabled(true);
    }
}

// Each item reads code, dash, description, and formatCode later takes the code back out of that
// text. A change to this layout has to be made there as well.
void frmReason::LoadCombo() {
    cboFormat_->clear();
    for (const outside::LetterFormat& f : outside::letterFormats(data::connection())) {
        cboFormat_->addItem(f.code + QStringLiteral(" - ") + f.description);
    }
    // Qt makes the first item added to an empty box the current one. Deselecting it leaves no
    // format named until the clerk picks or types one.
    cboFormat_->setCurrentIndex(-1);
    cboFormat_->setEditText(QString());
}

// Takes the first character of the text, so a format code has to be one character long: "B - Late
// filing" gives B, and so does a typed B. An empty box or a leading space gives an empty code,
// which the callers treat as no format chosen.
QString frmReason::formatCode() const {
    return cboFormat_->currentText().left(1).trimmed();
}

// Replaces the whole text of the editor, including changes not yet saved. A code without a stored
// text leaves the editor as it is.
void frmReason::LoadDefaultDocument() {
    const QString code = formatCode();
    if (code.isEmpty()) {
        return;
    }
    try {
        if (const auto text = outside::letterFormatText(data::connection(), code)) {
            magText_->setText(*text);
            // Kept for cmdNewFormat_Click, which hands it back when the edited text is stored as
            // this format.
            formatVersion_ = outside::letterFormatVersion(data::connection(), code);
        }
    } catch (const std::exception& e) {
        showFailure(e);
    }
}

// Returns whether the claim has a saved letter. The version is read in both cases, because the
// first save of a letter needs one to pass on too.
bool frmReason::LoadSavedDocument() {
    const auto text = outside::savedUnderpaymentLetter(data::connection(), idNum_);
    letterVersion_ = outside::underpaymentLetterVersion(data::connection(), idNum_);
    if (!text) {
        return false;
    }
    magText_->setText(*text);
    return true;
}

// Stores the editor's text under the code in the format box; the claim's own letter is not
// touched.
void frmReason::cmdNewFormat_Click() {
    const QString code = formatCode();
    if (code.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select a format first."), ui::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    try {
        outside::saveLetterFormatText(data::connection(), code, magText_->Text(), formatVersion_,
                                      postingUser());
        // The save hands back no version, so the window counts its own: loaded at 4 and saved
        // once, it passes 5 the next time. Without this a second save would look like a clash with
        // another workstation.
        ++formatVersion_;
    } catch (const std::exception& e) {
        if (ui::isClerkMessage(e)) {
            // Another workstation saved the format meanwhile, or the text cannot be stored:
            // the letter stays in the editor.
            ui::showSaveFailure(e, QStringLiteral("Message"));
        } else {
            showFailure(e);
        }
        return;
    }
    ui::MsgBox(QStringLiteral("Data successfuly saved."), ui::vbInformation,
               QStringLiteral("Message"));
}

// Stores the letter, then prints it. Unlike the format's save, this one returns the new version,
// so the clerk can correct the text and print again from the same window.
void frmReason::cmdNew_Click() {
    try {
        letterVersion_ = outside::saveUnderpaymentLetter(
            data::connection(), idNum_, magText_->Text(), postingUser(), letterVersion_);
    } catch (const std::exception& e) {
        // Nothing is printed: the letter stays in the editor.
        ui::showSaveFailure(e);
        return;
    }
    // The report is given the admission number and not the text, so the letter has to be stored
    // before this call.
    showPaymentReport(QStringLiteral("frmView"),
                      {{QStringLiteral("WhatReport"), 23}, {QStringLiteral("IdNum"), idNum_}},
                      QStringLiteral("The letter is saved; its printing"));
}

DAVRELON_WINDOW(frmReason) {
    return ui::loadedWindow<frmReason>();
}

}  // namespace payments
