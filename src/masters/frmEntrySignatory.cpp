#include "masters/frmEntrySignatory.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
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

void frmEntrySignatory::Form_Load() {
    updated_ = false;
    const bool adding = mode_ == 1;
    setWindowTitle(adding ? QStringLiteral("Add Signatory") : QStringLiteral("Edit Signatory"));
    txtSignatory_[0]->setText(adding ? QString() : name_);
    txtSignatory_[1]->setText(adding ? QString() : capacity_);
}

void frmEntrySignatory::cmdSave_Click() {
    if (!supervisorAllows(QStringLiteral("Save Signatory"))) {
        return;
    }
    const QString name = txtSignatory_[0]->text().trimmed();
    const QString capacity = txtSignatory_[1]->text().trimmed();
    try {
        if (mode_ == 1) {
            data::connection().call(QStringLiteral("Davre_SignatoryAdd"), {name, capacity});
        } else {
            data::connection().call(QStringLiteral("Davre_SignatoryEdit"),
                                    {name, capacity, QString::number(code_)});
        }
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical);
        return;
    }
    updated_ = true;
    accept();
}

void frmEntrySignatory::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    ui::LoadedWindow::keyPressEvent(event);
}

}  // namespace masters
