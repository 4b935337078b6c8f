/*
 * Shows the foot notes of an admission for editing and saves them on OK. footer_ sits between the
 * stored row and the box: Form_Load fills it and copies it to the box, and cmdOK_Click updates it
 * from the box once the save has succeeded.
 */
#include "entry/frmMedSOAFooter.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "claims/ClaimDialogsData.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace entry {

frmMedSOAFooter::frmMedSOAFooter(QWidget* parent)
    : ClaimDialog(QStringLiteral("frmMedSOAFooter"), parent) {
    setWindowTitle(QStringLiteral("Foot Notes"));
    auto* layout = new QVBoxLayout(this);
    txtFootNotes_ = new QPlainTextEdit(this);
    txtFootNotes_->setObjectName(QStringLiteral("txtFootNotes"));
    layout->addWidget(txtFootNotes_, 1);
    QPushButton* ok = button(QStringLiteral("OK"), QStringLiteral("cmdOK"));
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &frmMedSOAFooter::cmdOK_Click);
    resize(ui::twipsSize(6000, 3500));
}

void frmMedSOAFooter::GetLastRemarks(const QString& id) {
    const data::RecordSet rs = claims::readSoaFooter(data::connection(), id);
    // Without a row footer_ keeps its value, so a text set beforehand through Footer is what the
    // box shows.
    if (rs.recordCount() > 0) {
        footer_ = rs.text(QStringLiteral("SOAFooter"));
    }
}

void frmMedSOAFooter::Form_Load() {
    GetLastRemarks(IdNum());
    txtFootNotes_->setPlainText(footer_);
    txtFootNotes_->setFocus();
}

void frmMedSOAFooter::cmdOK_Click() {
    const QString text = txtFootNotes_->toPlainText();
    try {
        claims::saveSoaFooter(data::connection(), IdNum(), text);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        // After a failure the dialog stays open with the typed text, and Footer still gives the
        // earlier notes.
        return;
    }
    footer_ = text;
    accept();
}

DAVRELON_WINDOW(frmMedSOAFooter) {
    return claimDialogWindow<frmMedSOAFooter>();
}

}  // namespace entry
