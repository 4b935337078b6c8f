/*
 * Asks for one line of text, with the button and the Enter key wired to the same handler, which
 * stores the trimmed text and closes the dialog as accepted. Form_Load has to run before each
 * reuse, or the former text and number would still be there. A blank entry is accepted as well and
 * gives an empty string, the same as after Esc, so only the dialog's result code tells the two
 * apart.
 */
#include "transmittal/frmTransmittalNumEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "outside/controls/FlatButton.h"

namespace transmittal {

frmTransmittalNumEntry::frmTransmittalNumEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransmittalNumEntry"));
    setWindowTitle(QStringLiteral("Transmittal #"));
    auto* label = new QLabel(QStringLiteral("Enter Transmittal #"), this);
    label->setObjectName(QStringLiteral("Label1"));
    txtTransmittalNum_ = new QLineEdit(this);
    txtTransmittalNum_->setObjectName(QStringLiteral("txtTransmittalNum"));
    btnOK_ = new outside::FlatButton(QStringLiteral("OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(txtTransmittalNum_, 1);
    row->addWidget(btnOK_);
    layout->addLayout(row);
    connect(btnOK_, &outside::FlatButton::clicked, this, &frmTransmittalNumEntry::btnOK_Click);
    connect(txtTransmittalNum_, &QLineEdit::returnPressed, this,
            &frmTransmittalNumEntry::btnOK_Click);
}

void frmTransmittalNumEntry::Form_Load() {
    transmittalNum_.clear();
    txtTransmittalNum_->clear();
}

void frmTransmittalNumEntry::btnOK_Click() {
    // Stored before accept(), so the number is already in place when the caller goes on after the
    // dialog.
    transmittalNum_ = txtTransmittalNum_->text().trimmed();
    accept();
}

}  // namespace transmittal
