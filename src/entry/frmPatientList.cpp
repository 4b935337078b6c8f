/*
 * Lets the user pick an in-patient from a searchable list and returns the text of the chosen cell.
 * The opener sets SearchString and ListOption before showModal; from then on typing, Enter or the
 * Search button leads to PatientList, which queries the patient store and refills the grid.
 * cmdOK_Click keeps the current cell's text in drugId_ and reject empties it, so the caller reads
 * DrugID after the dialog closes. The event filter carries the keyboard between search box and
 * list, with armed_ deciding when Up leaves the list.
 */
#include "entry/frmPatientList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/modTemp_Grid.h"
#include "entry/ClaimDialog.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "state/Lifetime.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace entry {

frmPatientList::frmPatientList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPatientList"));
    setWindowTitle(QStringLiteral("Patient List ( IN-PATIENT )"));
    setModal(true);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    txtSearch_->setMaxLength(20);
    typedUpper(*txtSearch_, false);
    txtSearch_->installEventFilter(this);
    chkAutoSearch_ = new QCheckBox(QStringLiteral("&Auto search"), this);
    chkAutoSearch_->setObjectName(QStringLiteral("chkAutoSearch"));
    cmdSearch_ = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch_->setAutoDefault(false);
    grdList_ = new ui::FlexGrid(this);
    grdList_->setObjectName(QStringLiteral("grdList"));
    grdList_->setSelectionMode(1);
    grdList_->setFixedCols(0);
    // The filter sits on the inner table, because that widget receives the keys while the list has
    // the focus.
    grdList_->table()->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);
    auto* exitButton = new QPushButton(QStringLiteral("E&xit"), this);
    exitButton->setObjectName(QStringLiteral("cmdExit"));
    exitButton->setToolTip(QStringLiteral("Close Window"));
    exitButton->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(txtSearch_, 1);
    top->addWidget(cmdSearch_);
    top->addWidget(chkAutoSearch_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdList_, 1);
    layout->addLayout(buttons);
    resize(ui::twipsSize(9000, 6000));
    // ListOption is read when the search runs, not when the link is made, since it is set after
    // construction.
    connect(txtSearch_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (chkAutoSearch_->isChecked()) {
            PatientList(text, ListOption);
        }
    });
    connect(chkAutoSearch_, &QCheckBox::toggled, cmdSearch_,
            [this](bool on) { cmdSearch_->setEnabled(!on); });
    connect(cmdSearch_, &QPushButton::clicked, this,
            [this] { PatientList(txtSearch_->text(), ListOption); });
    connect(grdList_, &ui::FlexGrid::DblClick, this, &frmPatientList::cmdOK_Click);
    // Any move of the current cell disarms, so reaching the first row by moving up does not by
    // itself let the next Up leave the list.
    connect(grdList_, &ui::FlexGrid::RowColChange, this, [this] { armed_ = false; });
    connect(ok, &QPushButton::clicked, this, &frmPatientList::cmdOK_Click);
    connect(exitButton, &QPushButton::clicked, this, &frmPatientList::reject);
}

int frmPatientList::showModal() {
    // Must come before the text is set below: with auto search ticked, setText runs the search
    // through textChanged, so that branch makes no call of its own. This works because a fresh
    // window's box is empty; setting the text it already held would fire no signal and load
    // nothing.
    chkAutoSearch_->setChecked(true);
    drugId_.clear();
    if (SearchString.isEmpty()) {
        PatientList(txtSearch_->text(), ListOption);
    } else {
        txtSearch_->setText(SearchString);
    }
    return ui::Dialogs::exec(*this);
}

void frmPatientList::PatientList(const QString& search, int option) {
    const ui::HourGlass wait;
    grdList_->setRedraw(false);
    try {
        const data::RecordSet rs =
            state::ensure(outside::components().objPatientStore).LoadList(search, option);
        // With no patients the grid keeps a heading row and one blank row and is disabled, which
        // also stops Down in the search box from entering it.
        if (rs.recordCount() == 0) {
            grdList_->Clear();
            grdList_->setCols(6);
            grdList_->setRows(2);
            grdList_->setEnabled(false);
        } else {
            data::setDataSource(*grdList_, rs);
            grdList_->setEnabled(true);
        }
        grdList_->setFormatString(
            QStringLiteral("<Admission No. |<Patient Name |<Hospital No. |<Admission Date"));
        // The first four widths add up to six sixths, the whole grid. At 9000 twips a sixth is
        // 1500, giving 1500 + 4400 + 1500 + 1600 = 9000; a fifth or sixth column lies beyond the
        // visible width.
        const int sixth = qRound(ui::pixelsToTwips(grdList_->width()) / 6.0);
        const int widths[] = {sixth, sixth * 3 - 100, sixth, sixth + 100, sixth + 100, sixth + 100};
        for (int c = 0; c < grdList_->Cols() && c < 6; ++c) {
            grdList_->setColWidth(c, widths[c]);
        }
        modTemp::ResetGridHighlight(*grdList_, true, 0x80000018);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
    // Stands after the catch, so drawing resumes even when the load failed.
    grdList_->setRedraw(true);
}

void frmPatientList::cmdOK_Click() {
    drugId_ = grdList_->Text();
    accept();
}

// Exit, Esc and closing the window all come through here, so a cancelled dialog returns an empty
// text.
void frmPatientList::reject() {
    drugId_.clear();
    QDialog::reject();
}

// Returning true swallows the key, so neither the widget nor the dialog acts on it a second time.
bool frmPatientList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtSearch_) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                PatientList(txtSearch_->text(), ListOption);
                return true;
            }
            if (key == Qt::Key_Down && grdList_->isEnabled()) {
                grdList_->setFocus();
                // Set after the focus moves, so a cell change caused by the move cannot undo it.
                // An immediate Up on the first row then goes straight back to the search box.
                armed_ = true;
                return true;
            }
        } else if (watched == grdList_->table()) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cmdOK_Click();
                return true;
            }
            // Row 1 is the first row under the heading. After moving to row 2 and back, the first
            // Up on row 1 just arms and the second returns to the search box.
            if ((key == Qt::Key_Up || key == Qt::Key_PageUp) && grdList_->Row() == 1) {
                if (armed_) {
                    txtSearch_->setFocus();
                } else {
                    armed_ = true;
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

DAVRELON_WINDOW(frmPatientList) {
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            // A fresh window starts with an empty box and no earlier choice. The arguments go in
            // before showModal, which reads them to run the first search.
            frmPatientList& window = ui::Instances::fresh<frmPatientList>();
            ui::setArguments(window, args);
            window.showModal();
            return QVariant(window.DrugID());
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<frmPatientList>()); }};
}

}  // namespace entry
