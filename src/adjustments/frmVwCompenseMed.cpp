/*
 * Builds the dialog's widgets in code, fills the grid from one query and then searches that grid
 * in memory, so typing causes no further database reads. The constructor makes an empty window;
 * Form_Load has to be called to clear the search box, bind the medicines and let
 * Grid_Initialization format and number the rows. From then on each change of the search text runs
 * cmdSearch_Click, whether it came from the keyboard, a paste or the event filter's own insert.
 */
#include "adjustments/frmVwCompenseMed.h"
#include "adjustments/AdjustmentWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "computation/PharmacySlashing.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace adjustments {

frmVwCompenseMed::frmVwCompenseMed(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVwCompenseMed"));
    setWindowTitle(QStringLiteral("View Compensable Medicine"));
    auto* root = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("Search:"), this));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    strip->addWidget(txtSearch, 1);
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    strip->addWidget(cmdSearch);
    root->addLayout(strip);
    auto* gridFrame = new QGroupBox(this);
    auto* gl = new QVBoxLayout(gridFrame);
    grdCompenseMed = new ui::FlexGrid(gridFrame);
    grdCompenseMed->setObjectName(QStringLiteral("grdCompenseMed"));
    gl->addWidget(grdCompenseMed);
    root->addWidget(gridFrame, 1);
    auto* exitFrame = new QGroupBox(this);
    auto* el = new QHBoxLayout(exitFrame);
    el->addStretch(1);
    cmdExit = new QPushButton(QStringLiteral("Exit"), exitFrame);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    el->addWidget(cmdExit);
    root->addWidget(exitFrame);
    resize(640, 480);

    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    // The button repeats the search that typing has already run, which brings the match back after
    // the user has scrolled away from it.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { cmdSearch_Click(); });
    // Typed letters become capitals; pasted text stays as it is.
    txtSearch->installEventFilter(this);
    connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });
}

// Returning true swallows the key press. Without that the line edit would add the small letter
// after the capital inserted here.
bool frmVwCompenseMed::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // A typed "a" is replaced by "A", while "7" or "A" equals its own upper case and takes the
        // normal path. Backspace and the like carry no printable text, and Ctrl or Alt
        // combinations stay available as shortcuts.
        if (!typed.isEmpty() && typed.at(0).isPrint() && typed != typed.toUpper() &&
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
            // insert() replaces a selection as ordinary typing does and emits textChanged, so the
            // search follows.
            txtSearch->insert(typed.toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmVwCompenseMed::Form_Load() {
    // Signals are held back so that clearing the box does not start a search over the rows of an
    // earlier load.
    txtSearch->blockSignals(true);
    txtSearch->clear();
    txtSearch->blockSignals(false);
    const data::RecordSet medicines = computation::compensableMedicines(data::connection());
    grdCompenseMed->Clear();
    grdCompenseMed->setFixedCols(0);
    // One heading row and one blank row remain when there are no medicines.
    grdCompenseMed->setRows(2);
    if (medicines.recordCount() > 0) {
        grdCompenseMed->setEnabled(true);
        data::setDataSource(*grdCompenseMed, medicines);
    }
    // Runs after the binding because it numbers the rows the grid has by then.
    Grid_Initialization();
}

void frmVwCompenseMed::Grid_Initialization() {
    grdCompenseMed->setCols(5);
    grdCompenseMed->setFixedCols(0);
    grdCompenseMed->setFormatString(
        QStringLiteral("<# |<Item ID |< Description |^ Med Type |< Generic Name"));
    const int widths[5] = {500, 800, 3000, 1000, 3000};
    for (int c = 0; c < 5; ++c) {
        grdCompenseMed->setColWidth(c, widths[c]);
    }
    // Row 0 holds the headings, so the numbering starts at row 1 and replaces whatever column 0
    // held.
    for (int r = 1; r < grdCompenseMed->Rows(); ++r) {
        grdCompenseMed->setTextMatrix(r, 0, QStringLiteral(" ") + QString::number(r));
    }
}

void frmVwCompenseMed::cmdSearch_Click() {
    grdCompenseMed->setRedraw(false);
    QStringList ids;
    QStringList descriptions;
    // The heading row is skipped, so list index 0 stands for grid row 1. The search result below
    // is used directly as a grid row, and a result of 0 or less leaves the selection where it was.
    for (int r = 1; r < grdCompenseMed->Rows(); ++r) {
        ids << grdCompenseMed->TextMatrix(r, 1);
        descriptions << grdCompenseMed->TextMatrix(r, 2);
    }
    const int row = computation::compensableMedicineRow(ids, descriptions, txtSearch->text());
    if (row > 0) {
        grdCompenseMed->setRow(row);
        grdCompenseMed->setTopRow(row);
    }
    // Redrawing was switched off at the top, so an early return added above this line would leave
    // the grid frozen.
    grdCompenseMed->setRedraw(true);
}

}  // namespace adjustments

DAVRELON_WINDOW(frmVwCompenseMed) {
    return adjustments::adjustmentWindowEntry<adjustments::frmVwCompenseMed>();
}
