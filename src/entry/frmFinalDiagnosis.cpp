/*
 * Two dialogs over the diagnosis texts of one admission, which both identify by IdNum(). The final
 * diagnosis is loaded from the database into an editable box and written back on Save; the
 * admission diagnosis is loaded and shown. Neither keeps a copy: the text box is the sole place
 * the text lives between loading and saving. Each is also registered as a window that can be
 * opened by name.
 */
#include "entry/frmFinalDiagnosis.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace entry {

frmFinalDiagnosis::frmFinalDiagnosis(QWidget* parent)
    : ClaimDialog(QStringLiteral("frmFinalDiagnosis"), parent) {
    setWindowTitle(QStringLiteral("Final Diagnosis"));
    auto* layout = new QVBoxLayout(this);
    txtFinalDx_ = framedText(*layout, QStringLiteral("Final Diagnosis - Medical Records"),
                             QStringLiteral("txtFinalDx"), false);
    txtFinalDx_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPushButton* save = button(QStringLiteral("&Save"), QStringLiteral("cmdSave"));
    QPushButton* cancel = button(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(save);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(save, &QPushButton::clicked, this, &frmFinalDiagnosis::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(ui::twipsSize(6500, 4000));
}

void frmFinalDiagnosis::Form_Load() {
    // Emptied before the query, so an admission without a stored diagnosis, or a failing call,
    // does not leave the previous admission's text on screen.
    txtFinalDx_->clear();
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("DAVRELON.dbo.funcGetFinalDiagnosis"), {IdNum()});
    if (rs.recordCount() > 0) {
        txtFinalDx_->setPlainText(rs.text(QStringLiteral("FinalDx")));
    }
    txtFinalDx_->setFocus();
}

void frmFinalDiagnosis::cmdSave_Click() {
    const QString text = txtFinalDx_->toPlainText();
    // A text of blanks alone is no diagnosis: saving it would erase the stored one.
    if (text.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Final Diagnosis is a required field."), ui::vbOKOnly);
        return;
    }
    // A failed save shows the database's message and returns with the typed text still in the box,
    // so the user can try again.
    try {
        // Blanks and line breaks at both ends are dropped from what is stored, while the box keeps
        // them as typed. The program version and the employee code go along with the text.
        data::connection().call(QStringLiteral("DAVRELON..Davre_SaveFinalDx"),
                                {IdNum(), text.trimmed(), QCoreApplication::applicationVersion(),
                                 data::employeeCode()});
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return;
    }
    // Saving does not close the dialog; Cancel rejects it.
    ui::MsgBox(QStringLiteral("Successfully Saved!"), ui::vbOKOnly);
}

frmAdmDiagnosis::frmAdmDiagnosis(QWidget* parent)
    : ClaimDialog(QStringLiteral("frmAdmDiagnosis"), parent) {
    setWindowTitle(QStringLiteral("Admission Diagnosis"));
    auto* layout = new QVBoxLayout(this);
    txtAdmDx_ = framedText(*layout, QStringLiteral("Admission Diagnosis"),
                           QStringLiteral("txtAdmDx"), true);
    resize(ui::twipsSize(6500, 3500));
}

void frmAdmDiagnosis::Form_Load() {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Patient_Data.dbo.funcGetAdmDiagnosis"), {IdNum()});
    // The box is set in both cases, so no row means an empty box instead of an earlier text.
    txtAdmDx_->setPlainText(rs.recordCount() > 0 ? rs.text(QStringLiteral("AdmDiagnosis"))
                                                 : QString());
}

DAVRELON_WINDOW(frmFinalDiagnosis) {
    return claimDialogWindow<frmFinalDiagnosis>();
}

DAVRELON_WINDOW(frmAdmDiagnosis) {
    return claimDialogWindow<frmAdmDiagnosis>();
}

}  // namespace entry
