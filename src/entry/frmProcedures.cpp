/*
 * Shows the procedures of one admission in two text boxes. The constructor lays out the boxes and
 * a button that closes through reject(), and Form_Load fills the boxes from two stored procedures
 * called with the same IdNum().
 */
#include "entry/frmProcedures.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "ui/values/Twips.h"

namespace entry {

frmProcedures::frmProcedures(QWidget* parent)
    : ClaimDialog(QStringLiteral("frmProcedures"), parent) {
    setWindowTitle(QStringLiteral("Procedures from Medical Records"));
    auto* layout = new QVBoxLayout(this);
    txtWrittenProc_ = framedText(*layout, QStringLiteral("&1. Procedres ( Written )"),
                                 QStringLiteral("txtWrittenProc"), true);
    txtICDProc_ =
        framedText(*layout, QStringLiteral("&2. ICD"), QStringLiteral("txtICDProc"), true);
    QPushButton* close = button(QStringLiteral("&Close"), QStringLiteral("cdmClose"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(ui::twipsSize(7500, 6000));
}

void frmProcedures::Form_Load() {
    // Both boxes are emptied before the first call, so a call that throws cannot leave text of an
    // earlier load in the box it was to fill.
    txtWrittenProc_->clear();
    txtICDProc_->clear();
    data::Db& db = data::connection();
    const data::RecordSet written = db.call(QStringLiteral("Davre_GetWrittenProcedure"), {IdNum()});
    // Only the first row is read; with no row the box stays empty.
    if (written.recordCount() > 0) {
        txtWrittenProc_->setPlainText(written.at(0, QStringLiteral("Procedures")).toString());
    }
    const data::RecordSet coded = db.call(QStringLiteral("Davre_GetICDProcedure"), {IdNum()});
    QString lines;
    for (int r = 0; r < coded.recordCount(); ++r) {
        const QString description = coded.at(r, QStringLiteral("Description")).toString().trimmed();
        // Blank descriptions add no line: "A", "  " and "B" give "A\r\nB\r\n".
        if (!description.isEmpty()) {
            lines += description + QStringLiteral("\r\n");
        }
    }
    txtICDProc_->setPlainText(lines);
}

DAVRELON_WINDOW(frmProcedures) {
    return claimDialogWindow<frmProcedures>();
}

}  // namespace entry
