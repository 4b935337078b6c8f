/*
 * Asks for a signatory's name and official capacity and stores them, as a new signatory or over
 * the one that was opened. The caller first sets the mode, the old texts, the code and the
 * version; Form_Load then fills the boxes from them. Saving checks the entries, passes the
 * supervisor prompt and writes, in that order, and Updated() tells the caller whether a write went
 * through.
 */
#include "masters/frmEntrySignatory.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/EntryChecks.h"
#include "data/Session.h"
#include "data/Signatories.h"
#include "data/widgets/SaveFailure.h"
#include "masters/MastersKit.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace masters {

frmEntrySignatory::frmEntrySignatory(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmEntrySignatory"));
    setWindowTitle(QStringLiteral("Signatory Entry"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the name and 1 the capacity; loading and saving rely on that order.
        txtSignatory_[i] = new QLineEdit(this);
        txtSignatory_[i]->setObjectName(QStringLiteral("txtSignatory(%1)").arg(i));
    }
    form->addRow(QStringLiteral("&Name"), txtSignatory_[0]);
    form->addRow(QStringLiteral("&Official Capacity"), txtSignatory_[1]);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* save = masterButton(this, QStringLiteral("&Save"), QStringLiteral("cmdSave"));
    QPushButton* close = masterButton(this, QStringLiteral("&Close"), QStringLiteral("cmdClose"));
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(ui::twipsSize(6000, 2000));
    connect(save, &QPushButton::clicked, this, &frmEntrySignatory::cmdSave_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// The setters must have run before this, since their values are copied into the boxes once, here.
// Clearing updated_ keeps an earlier save from being reported again. When adding, a name and
// capacity left from an earlier edit are ignored.
void frmEntrySignatory::Form_Load() {
    updated_ = false;
    const bool adding = mode_ == 1;
    setWindowTitle(adding ? QStringLiteral("Add Signatory") : QStringLiteral("Edit Signatory"));
    txtSignatory_[0]->setText(adding ? QString() : name_);
    txtSignatory_[1]->setText(adding ? QString() : capacity_);
}

// Each early return leaves the window open with the entries as typed, so the user can correct them
// and save again.
void frmEntrySignatory::cmdSave_Click() {
    const QString name = txtSignatory_[0]->text();
    const QString capacity = txtSignatory_[1]->text();
    try {
        // The store checks the entries again inside its save; checked here first, the
        // supervisor is not asked for a save that would be refused.
        data::signatories::checkEntry(name, capacity);
    } catch (const data::EntryRefused& e) {
        ui::MsgBox(e.description(), ui::vbExclamation);
        return;
    }
    if (!supervisorAllows(QStringLiteral("Save Signatory"))) {
        return;
    }
    try {
        if (mode_ == 1) {
            data::signatories::add(data::connection(), name, capacity, data::employeeCode());
        } else {
            data::signatories::edit(data::connection(), data::signatories::opened(code_, version_),
                                    name, capacity, data::employeeCode());
        }
    } catch (const std::exception& e) {
        // The entries stay in the boxes.
        ui::showSaveFailure(e, QString());
        return;
    }
    // Set before accept() ends the dialog, so a caller that resumes then already reads true.
    updated_ = true;
    accept();
}

void frmEntrySignatory::keyPressEvent(QKeyEvent* event) {
    // Escape leaves without saving, as Close does, and updated_ stays false.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    ui::LoadedWindow::keyPressEvent(event);
}

}  // namespace masters
