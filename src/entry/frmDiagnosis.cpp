/*
 * Reads the diagnoses recorded for one admission, shows them, and keeps the first few for whoever
 * opened the window. Opening it runs two reads: the coded diagnoses fill the text boxes and two of
 * the lists, and the written final diagnoses fill the third list. answer() then turns the three
 * lists into named values, so it is meaningful only after the load.
 */
#include "entry/frmDiagnosis.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "claims/ClaimDialogsData.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "ui/Commands.h"
#include "ui/MainSelection.h"
#include "ui/values/Twips.h"

namespace entry {

namespace {
// Caps both the lists filled in Form_Load() and the keys made in answer(), so the two stay in
// step.
constexpr int kReturned = 5;
}

frmDiagnosis::frmDiagnosis(QWidget* parent) : ClaimDialog(QStringLiteral("frmDiagnosis"), parent) {
    setWindowTitle(QStringLiteral("Final Diagnosis from Medical Records"));
    auto* layout = new QVBoxLayout(this);
    txtAdmDx_ = framedText(*layout, QStringLiteral("&1. Admission Diagnosis"),
                           QStringLiteral("txtAdmDx"), true);
    txtDiagnosis_ = framedText(*layout, QStringLiteral("&2. Final Diagnosis ( Written )"),
                               QStringLiteral("txtDiagnosis"), false);
    txtICD_ = framedText(*layout, QStringLiteral("&3. ICD"), QStringLiteral("txtICD"), true);
    txtDescription_ = framedText(*layout, QStringLiteral("&4. Description"),
                                 QStringLiteral("txtDescription"), false);
    QPushButton* close = button(QStringLiteral("&Close"), QStringLiteral("cdmClose"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(ui::twipsSize(7800, 7800));
}

// All fifteen keys are present whatever was found; a position past the end of its list gives an
// empty string. With two coded diagnoses, ICD3 to ICD5 are there but empty.
QVariant frmDiagnosis::answer() const {
    QVariantMap values;
    for (int n = 1; n <= kReturned; ++n) {
        values.insert(QStringLiteral("ICD%1").arg(n), ICD(n));
        values.insert(QStringLiteral("ICDDesc%1").arg(n), ICDDesc(n));
        values.insert(QStringLiteral("Diag%1").arg(n), Diag(n));
    }
    return values;
}

// The lists are appended to below, so they are emptied first along with the boxes. An admission
// without coded rows then leaves the boxes blank.
void frmDiagnosis::Form_Load() {
    icd_.clear();
    icdDesc_.clear();
    diag_.clear();
    txtAdmDx_->clear();
    txtDiagnosis_->clear();
    txtICD_->clear();
    txtDescription_->clear();

    data::Db& db = data::connection();
    const QString id = IdNum().trimmed();
    const data::RecordSet coded = db.call(QStringLiteral("Davre_GetDiagnosisNew"), {id});
    if (coded.recordCount() > 0) {
        // The admission and the written final diagnosis are taken from the first row only; the
        // loop below reads just the coded columns.
        txtAdmDx_->setPlainText(coded.at(0, QStringLiteral("AdmDiagnosis")).toString());
        txtDiagnosis_->setPlainText(coded.at(0, QStringLiteral("FinalDiagnosis")).toString());
        QString codes;
        QString descriptions;
        for (int r = 0; r < coded.recordCount(); ++r) {
            const QString description =
                coded.at(r, QStringLiteral("ICDDescription")).toString().trimmed();
            // Every row adds one line to both boxes, even when a value is blank, which keeps codes
            // and descriptions level. With seven rows the boxes get seven entries each, while the
            // lists stop at five. The box shows ICDDiagnosis, but the list handed back takes
            // ICDCode.
            codes += coded.at(r, QStringLiteral("ICDDiagnosis")).toString().trimmed() +
                     QStringLiteral("\r\n");
            descriptions += description + QStringLiteral("\r\n");
            if (r < kReturned) {
                icd_ << coded.at(r, QStringLiteral("ICDCode")).toString().trimmed();
                icdDesc_ << description;
            }
        }
        txtICD_->setPlainText(codes);
        txtDescription_->setPlainText(descriptions);
    }
    const data::RecordSet history = claims::readRecordsFinalDiagnoses(db, id);
    // Read whether or not there were coded rows. Only the first column counts, and a blank one
    // still takes its place, so Diag numbers follow the row order.
    for (int r = 0; r < history.recordCount() && r < kReturned; ++r) {
        diag_ << history.at(r, 0).toString().trimmed();
    }
}

void frmDiagnosis::keyPressEvent(QKeyEvent* event) {
    // Escape closes with the same result as the Close button, before the base class sees the key.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    ClaimDialog::keyPressEvent(event);
}

DAVRELON_WINDOW(frmDiagnosis) {
    return claimDialogWindow<frmDiagnosis>();
}

// The admission of the selected row of the visible list, or "NEW" when there is none.
DAVRELON_COMMAND(frmDavrelon, mnu_dx) {
    QString id;
    if (ui::MainSelection* selection = ui::MainSelection::of(host)) {
        // Only tabs 0 to 3 supply an admission. On a later tab the id stays empty and the window
        // opens with "NEW".
        if (selection->selectedTab() <= 3) {
            id = selection->GetIDNUM();
        }
    }
    ui::Windows::open(QStringLiteral("frmDiagnosis"),
                      {{QStringLiteral("IdNum"), id.isEmpty() ? QStringLiteral("NEW") : id}});
}

}  // namespace entry
