/*
 * Asks for a receipt number and opens the payment summary for it. Form_Load empties the box and
 * disables OK, typing something other than blanks enables it, and cmdOptions_Click handles both
 * buttons by their index. The report type is a property that the opener sets beforehand; with its
 * initial value of 0, OK shows nothing and the window stays open.
 */
#include "payments/frmOREntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "outside/controls/ReceiptChoice.h"
#include "payments/PaymentViewers.h"
#include "ui/Commands.h"
#include "ui/values/Twips.h"

namespace payments {

frmOREntry::frmOREntry(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmOREntry"));
    setWindowTitle(QStringLiteral("OR Number"));
    auto* prompt = new QLabel(QStringLiteral("Enter OR Number"), this);
    txtORNumber_ = new QLineEdit(this);
    txtORNumber_->setObjectName(QStringLiteral("txtORNumber"));
    txtORNumber_->setMaxLength(15);
    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    // The number in the object name is the index handed to cmdOptions_Click: 0 for OK, 1 for
    // Cancel.
    cmdOK_->setObjectName(QStringLiteral("cmdOptions(0)"));
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdOptions(1)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(txtORNumber_);
    layout->addLayout(buttons);
    resize(ui::twipsSize(4200, 1800));
    connect(txtORNumber_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Emptying the box again leaves the button as it was.
        if (!text.trimmed().isEmpty()) {
            // OK is switched on here and off in Form_Load alone, so it can still be pressed after
            // the text was deleted. That is why cmdOptions_Click tests the receipt again.
            cmdOK_->setEnabled(true);
        }
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
}

void frmOREntry::Form_Load() {
    txtORNumber_->clear();
    // Clearing the box does not disable the button, because the text handler reacts just to text
    // that is not blank; it has to be done here.
    cmdOK_->setEnabled(false);
    txtORNumber_->setFocus();
}

void frmOREntry::cmdOptions_Click(int index) {
    if (index == 1) {
        reject();
        return;
    }
    if (reportType_ != 1) {
        return;
    }
    // The receipt typed with or without its "OR" (and "N"), as the payment windows read it: its
    // payments are stored under the cashier's form of the number.
    const QString receipt = outside::cashierFormOf(txtORNumber_->text());
    if (receipt.isEmpty()) {
        return;  // only blanks: nothing to summarise
    }
    showPaymentReport(QStringLiteral("frmView2"),
                      {{QStringLiteral("WhatReport"), 15}, {QStringLiteral("ORNumber"), receipt}},
                      QStringLiteral("The payment summary"));
    // The window closes as accepted after the report call; the early returns above leave it open
    // for another try.
    accept();
}

DAVRELON_WINDOW(frmOREntry) {
    return ui::loadedWindow<frmOREntry>();
}

}  // namespace payments
