/*
 * Lists admitted patients for a search text and three tick boxes, and marks one as printed when
 * its row is double-clicked and the question answered with Yes. The search box, the button and two
 * of the tick boxes lead to reload, which hands the trimmed text to LoadGrid; LoadGrid reads the
 * boxes itself and fills the grid from a stored procedure. The mark is written through
 * data::claimstatus, after which the list is read again. While printed patients are listed the
 * grid is disabled, and LoadGrid has to keep that state across a refill.
 */
#include "status/frmNoticeAdmittedPHICPx.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/ClaimStatusMarks.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "status/StatusWindow.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Twips.h"

namespace status {

frmNoticeAdmittedPHICPx::frmNoticeAdmittedPHICPx(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmNoticeAdmittedPHICPx"));
    setWindowTitle(QStringLiteral("Notice to Philhealth"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Patients admitted with Philhealth"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title->setFont(f);
    layout->addWidget(title);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), this));
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch_, 1);
    cmdSearch_ = makeButton(this, QStringLiteral("Search"), QStringLiteral("cmdSearch(0)"));
    searchRow->addWidget(cmdSearch_);
    chkByIdnum_ = new QCheckBox(QStringLiteral("by Idnum"), this);
    chkByIdnum_->setObjectName(QStringLiteral("chkByIdnum"));
    chkShowPrintedPatient_ = new QCheckBox(QStringLiteral("Show Patients with Printed PBEF"), this);
    chkShowPrintedPatient_->setObjectName(QStringLiteral("chkShowPrintedPatient"));
    chkAllDates_ = new QCheckBox(QStringLiteral("All Date"), this);
    chkAllDates_->setObjectName(QStringLiteral("chkAllDates"));
    searchRow->addWidget(chkByIdnum_);
    searchRow->addWidget(chkShowPrintedPatient_);
    searchRow->addWidget(chkAllDates_);
    layout->addLayout(searchRow);

    gePatientList_ = makeStatusGrid(this, QStringLiteral("gePatientList"), layout);
    auto* note = new QLabel(QStringLiteral("Note: Double-click the Patient's name to print the "
                                           "Philhealth Benefit Eligibility Form (PBEF)."),
                            this);
    layout->addWidget(note);
    // Window sizes are in twips, 1440 to the inch, so 10800 wide is 7.5 inches.
    resize(ui::twipsSize(10800, 6600));

    // textChanged fires for each edit, so the stored procedure runs at every keystroke. "by Idnum"
    // has no connection of its own: its tick counts from the next reload.
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmNoticeAdmittedPHICPx::reload);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmNoticeAdmittedPHICPx::reload);
    connect(chkAllDates_, &QCheckBox::clicked, this, &frmNoticeAdmittedPHICPx::reload);
    // clicked comes from the user's action and not from setChecked, so code that ticks this box
    // must set the grid's state and the visibility of "All Date" itself.
    connect(chkShowPrintedPatient_, &QCheckBox::clicked, this, [this](bool ticked) {
        // No tagging from the printed list.
        gePatientList_->setEnabled(!ticked);
        // Hiding "All Date" leaves its tick as it was, and LoadGrid passes the tick whether the
        // box is visible or not.
        chkAllDates_->setVisible(ticked);
        reload();
    });
    connect(gePatientList_, &ui::FlexGrid::DblClick, this,
            &frmNoticeAdmittedPHICPx::gePatientList_DblClick);
}

void frmNoticeAdmittedPHICPx::Form_Load() {
    reload();
    cmdSearch_->setEnabled(true);
    chkAllDates_->setVisible(chkShowPrintedPatient_->isChecked());
}

void frmNoticeAdmittedPHICPx::reload() {
    LoadGrid(txtSearch_->text().trimmed());
}

// The four arguments go by position: search text, then "1" or "0" for by Idnum, printed and all
// dates. After a database error the message is shown and the grid is filled from the empty record
// set, so no rows of an earlier search stand under the new text.
void frmNoticeAdmittedPHICPx::LoadGrid(const QString& search) {
    const auto flag = [](const QCheckBox* box) {
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    data::RecordSet rows;
    try {
        rows = data::connection().call(
            QStringLiteral("Davrelon..Davre_LoadAdmittedPHICPatients"),
            {search, flag(chkByIdnum_), flag(chkShowPrintedPatient_), flag(chkAllDates_)});
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
    // The enabled state is read before showRows and put back after it, so a refill cannot unlock
    // the list of printed patients.
    const bool enabled = gePatientList_->isEnabled();
    showRows(*gePatientList_, rows,
             QStringLiteral("^No. |^Adm. # |^Patient Name |^Member # |^Membership Type "
                            "|^Confinement Date"),
             {500, 1000, 3500, 1600, 1500, 2000}, rows.recordCount() > 0);
    gePatientList_->setEnabled(enabled);
}

void frmNoticeAdmittedPHICPx::gePatientList_DblClick() {
    const int row = gePatientList_->Row();
    // Row 0 is the header; the columns read below follow LoadGrid's header text, 1 for the
    // admission number and 2 for the name.
    if (row < 1) {
        return;
    }
    const QString idNum = gePatientList_->TextMatrix(row, 1).trimmed();
    if (idNum.isEmpty()) {
        return;
    }
    const QString name = gePatientList_->TextMatrix(row, 2).trimmed();
    if (ui::MsgBox(QStringLiteral("Do you want to tag patient ") + idNum + QStringLiteral(": ") +
                       name + QStringLiteral(" as printed(PBEF)?"),
                   ui::vbYesNo, QStringLiteral("Message")) != ui::vbYes) {
        return;
    }
    try {
        data::claimstatus::markAdmissionNoticePrinted(data::connection(), idNum,
                                                      data::employeeCode());
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
    }
    // Runs after a failed mark too, so the list shows what the database holds.
    reload();
}

DAVRELON_WINDOW(frmNoticeAdmittedPHICPx) {
    return ui::loadedWindow<frmNoticeAdmittedPHICPx>();
}

DAVRELON_COMMAND(frmDavrelon, cmdNoticeToPhilhealth) {
    ui::Windows::open(QStringLiteral("frmNoticeAdmittedPHICPx"));
}

}  // namespace status
