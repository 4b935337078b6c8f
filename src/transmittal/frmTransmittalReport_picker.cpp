// The transmittal window and its claim picker: the picker hands each pick over as it is made,
// this window adds it to its list or takes it out again, and writes the picked claims once the
// picker is closed with Close.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "claims/TransmittalCore.h"
#include "state/SiteProfile.h"
#include "transmittal/frmForTransmittal.h"
#include "transmittal/frmTransmittalReport.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"

namespace transmittal {

// Row 0 is the heading, so the copy starts at row 1. Only the first four columns are taken.
QList<QStringList> frmTransmittalReport::listedRows() const {
    QList<QStringList> rows;
    for (int r = 1; r < flexMSHEntry_->Rows(); ++r) {
        QStringList texts;
        for (int c = 0; c < 4; ++c) {
            texts << flexMSHEntry_->TextMatrix(r, c);
        }
        rows << texts;
    }
    return rows;
}

void frmTransmittalReport::cmdForTransmittal_Click() {
    const bool caseKinds = state::site().transmittalsGroupedByCaseType;
    cmdAdd_->setText(QStringLiteral("&Add"));
    auto& picker = ui::Instances::fresh<frmForTransmittal>();
    picker.setRefiled(chkRefiled_->isChecked());
    picker.setPatientType(intTransType());
    const QString position = memberCode();
    if (caseKinds) {
        picker.setCaseType(position);
        picker.setCaseTypeName(cmbType_->currentText().trimmed());
    } else {
        picker.setMemberSubType(categoryLetter(memberChoice(), LetterUse::Picker));
        picker.setMemberType(position);
    }
    picker.setListed(listedRows());
    // Runs while the picker is still open. The id goes through txtAdmNum_ into AddForTransmittal,
    // and blnAddForTransmittal_ then tells whether it was taken; only a taken claim is marked in
    // the picker.
    connect(&picker, &frmForTransmittal::claimPicked, this, [this, &picker](const QString& id) {
        txtAdmNum_->setText(id);
        AddForTransmittal();
        if (blnAddForTransmittal_) {
            picker.markTaken(id);
        }
        picker.setListed(listedRows());
    });
    connect(&picker, &frmForTransmittal::claimTakenBack, this, [this, &picker](const QString& id) {
        const int line = GetRow(id);
        if (line > 0) {
            flexMSHEntry_->RemoveItem(line);
        }
        RowNumber();
        picker.setListed(listedRows());
    });
    // Comes after the setters and both connections, so the picker loads with its filters and the
    // present list in place.
    picker.Form_Load();
    const bool closed = ui::Dialogs::exec(picker) == QDialog::Accepted;
    // Copied out before the unload, because the picker must not be used after it.
    const QStringList picked = picker.Picked();
    ui::Instances::unload<frmForTransmittal>();
    // Closing the picker in another way skips this loop; lines that the handlers above put in the
    // grid stay there.
    if (closed) {
        for (const QString& id : picked) {
            AddPatientToGrid(id);
        }
    }
}

}  // namespace transmittal
