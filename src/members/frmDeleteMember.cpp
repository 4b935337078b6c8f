/*
 * Deletes one member or one employer, picked from a list that is searched again at each change of
 * the search text. deleteType_ decides the wording and is passed to both the search and the
 * removal, so it has to be set before Form_Load() writes the captions. txtSearch_Change() fills
 * the grid and switches the Delete button; cmdDelete_Click() takes the number from the grid's
 * first column, and after a removal runs the same search again.
 */
#include "members/frmDeleteMember.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "claims/MemberDeletion.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "data/widgets/modTemp_Grid.h"
#include "rights/SupervisorPass.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/SearchBoxTyping.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace members {

// Creates and connects the controls; the captions wait for Form_Load(), when the kind of record is
// known.
frmDeleteMember::frmDeleteMember(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmDeleteMember"));
    auto* layout = new QVBoxLayout(this);
    fraSearch = new QGroupBox(this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    auto* sv = new QVBoxLayout(fraSearch);
    txtSearch = new QLineEdit(fraSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    ui::SearchBoxTyping::apply(*txtSearch);
    // Lets eventFilter() see the Down key before the search box does.
    txtSearch->installEventFilter(this);
    sv->addWidget(txtSearch);
    layout->addWidget(fraSearch);
    fraList = new QGroupBox(this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* lv = new QVBoxLayout(fraList);
    flexMSHList = new ui::FlexGrid(fraList);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    lv->addWidget(flexMSHList);
    layout->addWidget(fraList, 1);
    auto* buttons = new QHBoxLayout;
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    // With neither button an auto-default one, Enter in the search box cannot start a deletion or
    // close the window.
    cmdDelete->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(ui::twipsSize(7800, 6600));
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmDeleteMember::Form_Load() {
    setWindowTitle(deleteType_ ? QStringLiteral("Delete Member")
                               : QStringLiteral("Delete Employer"));
    fraSearch->setTitle(deleteType_
                            ? QStringLiteral("1. Type few letters of the number, first name "
                                             "or last name of the PhilHealth member.")
                            : QStringLiteral("1. Type few letters of the number or name of "
                                             "the employer."));
    fraList->setTitle(deleteType_ ? QStringLiteral("2. Select the PhilHealth member you want to "
                                                   "delete then click delete.")
                                  : QStringLiteral("2. Select the employer you want to delete then "
                                                   "click delete."));
    {
        // clear() would otherwise emit textChanged and run a search on the empty text; the braces
        // end the block right after it.
        const QSignalBlocker block(txtSearch);
        txtSearch->clear();
    }
    flexMSHList->Clear();
    flexMSHList->setFixedCols(0);
    flexMSHList->setCols(2);
    // One heading row and one blank row, the same state that a search without matches leaves.
    flexMSHList->setRows(2);
    cmdDelete->setEnabled(true);
}

// The list of the text typed so far, at every change.
void frmDeleteMember::txtSearch_Change() {
    // Lives until the method returns, so it covers the query, the filling of the grid and the
    // failure path.
    const ui::HourGlass wait;
    flexMSHList->Clear();
    flexMSHList->setFixedCols(0);
    const QString text = txtSearch->text();
    try {
        const data::RecordSet rs =
            claims::memberDeletion::candidates(data::connection(), deleteType_, text);
        if (rs.recordCount() == 0) {
            // No match leaves a blank row and nothing to delete, hence the disabled button.
            flexMSHList->setRows(2);
            cmdDelete->setEnabled(false);
        } else {
            data::setDataSource(*flexMSHList, rs);
            cmdDelete->setEnabled(true);
        }
    } catch (const std::exception& e) {
        // A failed query leaves the same state as an empty result, set before the message appears.
        flexMSHList->setRows(2);
        cmdDelete->setEnabled(false);
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
    }
    // Applied after the data, because Clear() and the new source come first; with an empty search
    // box the headings are left as they are.
    if (!text.isEmpty()) {
        flexMSHList->setFormatString(deleteType_ ? QStringLiteral("Member # |<Name of Member")
                                                 : QStringLiteral("Employer # |<Name of Employer"));
    }
    // One third for the number and two thirds for the name: a grid 6000 twips wide gives 2000 and
    // 4000.
    const int width = ui::pixelsToTwips(flexMSHList->width());
    flexMSHList->setColWidth(0, width / 3);
    flexMSHList->setColWidth(1, static_cast<int>(width / 1.5));
    modTemp::ResetGridHighlight(*flexMSHList, true, 0x80000018u);
}

void frmDeleteMember::cmdDelete_Click() {
    const int row = flexMSHList->Row();
    // On a heading row the number stays empty: with one fixed row, row 0 gives nothing and row 1
    // the first record.
    const QString number =
        row >= flexMSHList->FixedRows() ? flexMSHList->TextMatrix(row, 0) : QString();
    if (!rights::supervisorPasses(QStringLiteral("delete"),
                                  QStringLiteral("Delete Member, ") + number)) {
        return;
    }
    // Stops here so that remove() never gets an empty number.
    if (number.isEmpty()) {
        ui::MsgBox(QStringLiteral("Select a patient first!"), ui::vbInformation);
        return;
    }
    const QString question =
        deleteType_ ? QStringLiteral("Are you sure you want to delete this PhilHealth member?")
                    : QStringLiteral("Are you sure you want to delete this employer?");
    // Only an explicit Yes goes on.
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbCritical, QStringLiteral("WARNING")) !=
        ui::vbYes) {
        return;
    }
    try {
        claims::memberDeletion::remove(data::connection(), deleteType_, number);
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
        // Leaves the list and its selection as they were, ready for another try.
        return;
    }
    // Called directly because the text has not changed and no signal would come; the removed
    // record drops out of the list.
    txtSearch_Change();
}

// Down arrow in the search box: to the list, once it shows a match.
bool frmDeleteMember::eventFilter(QObject* watched, QEvent* event) {
    // The row count is tested before the cells are read, and both cells must be filled: the blank
    // row after a search without matches keeps the focus in the search box.
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        flexMSHList->Rows() > flexMSHList->FixedRows() &&
        !flexMSHList->TextMatrix(flexMSHList->FixedRows(), 0).isEmpty() &&
        !flexMSHList->TextMatrix(flexMSHList->FixedRows(), 1).isEmpty()) {
        flexMSHList->setFocus();
        // The key is used up by the move and does not reach the search box.
        return true;
    }
    return ui::LoadedWindow::eventFilter(watched, event);
}

DAVRELON_WINDOW(frmDeleteMember) {
    return ui::loadedWindow<frmDeleteMember>();
}

}  // namespace members
