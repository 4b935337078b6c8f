// What a closing slashing window hands back to the computation window that opened it, applied
// to that window's own grid and commands.
#include <QCheckBox>
#include <QPushButton>
#include <QVariantMap>

#include "computation/SlashingHandBack.h"
#include "computing/ComputationWindow.h"
#include "outside/controls/EntryGrid.h"

namespace computing {

// The posts go into the grid before the close effect is applied, because rewriting the totals adds
// up the cells that the posts have just filled.
void ComputationWindow::takeSlashingHandBack(const QVariant& answer) {
    const QVariant value = answer.toMap().value(QStringLiteral("HandBack"));
    // An answer without the entry gives an invalid QVariant, which does not convert, so nothing
    // changes.
    if (!value.canConvert<computation::SlashingHandBack>()) {
        return;
    }
    const auto handBack = value.value<computation::SlashingHandBack>();
    const computation::SlashingClose& close = handBack.close;
    const QString self = objectName();
    // Shares are taken only by the window they are meant for. The close effect further down is
    // worked out either way.
    if (computation::slashingPostWindow(close.patientType, close.newCircularPatient) == self) {
        for (const computation::SlashingPost& post : handBack.posts) {
            const int row = computation::slashingPostRow(post.position, close.patientType);
            // Row 0 holds the captions, so it serves as the mark for a post that has no row here.
            if (row == 0) {
                continue;
            }
            const computation::SlashingPostCells cells =
                computation::slashingPostCells(post, geCompute->TextMatrix(row, 1));
            geCompute->setTextMatrix(row, 2, cells.insurer);
            geCompute->setTextMatrix(row, 3, cells.patient);
            slashingPostTaken();
        }
    }
    using Kind = computation::SlashingCloseEffect::Kind;
    const computation::SlashingCloseEffect effect = computation::slashingCloseEffect(close, self);
    switch (effect.kind) {
        case Kind::Nothing:
            break;
        case Kind::Lock:
            cmdSave->setEnabled(false);
            // Distribute is locked only on request, and the unlocking case below does not enable
            // it again.
            if (effect.lockDistribute) {
                cmdDistribute->setEnabled(false);
            }
            cmdPrint34->setEnabled(false);
            break;
        case Kind::UnlockSaveAndPrint:
            cmdSave->setEnabled(true);
            cmdPrint34->setEnabled(true);
            break;
        case Kind::RewriteTotals: {
            // The total row follows the category rows: with 4 categories it is row 5. Columns 2
            // and 3 are the insurer's and the patient's shares.
            const int rows = slashingCategoryRows();
            for (int column = 2; column <= 3; ++column) {
                QStringList cells;
                for (int row = 1; row <= rows; ++row) {
                    cells << geCompute->TextMatrix(row, column);
                }
                geCompute->setTextMatrix(rows + 1, column, computation::slashingColumnTotal(cells));
            }
            // The box may not exist. Unticking it raises no refresh, since followRefreshBox acts
            // on ticking alone.
            if (chkRecompute != nullptr) {
                chkRecompute->setChecked(false);
            }
            break;
        }
    }
}

}  // namespace computing
