/*
 * Lists doctors and edits the accreditation number and validity period of one of them. Typing in
 * the search box or pressing Search refills the list; a confirmed double-click reads that doctor's
 * row into the fields, notes its version and enables Save. Saving sends the code, the entries and
 * that version together, and on success empties the fields and reloads the list. The hidden label
 * lblCode_ carries the doctor's code from the load to the save. Save is enabled by a successful
 * load alone, and a search, a cancel or a completed save turns it off again.
 */
#include "masters/frmBuildFilePHICDoc.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DoctorAccreditation.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "masters/CaseRateWidgets.h"
#include "ui/CancelButton.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace masters {

namespace {

// The minimum width keeps the frame from collapsing while the labels are empty; 3000 twips are 200
// pixels at 96 dpi.
QLabel* doctorLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(ui::twipsToPixels(3000));
    return label;
}

// noDate() stands for a missing date in this window. Making it the minimum puts it inside the
// picker's range; a date edit moves a value below its minimum up to the minimum.
QDateEdit* validityPicker(QWidget* parent, const char* name) {
    auto* picker = new ui::DateBox(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setMinimumDate(data::accreditation::noDate());
    picker->setCalendarPopup(true);
    return picker;
}

}  // namespace

frmBuildFilePHICDoc::frmBuildFilePHICDoc(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmBuildFilePHICDoc"));
    setWindowTitle(QStringLiteral("Doctor's Philhealth Accreditation Build File"));
    txtSearch_ = caserate::textBox(this, QStringLiteral("txtSearch"));
    cmdSearch_ = caserate::button(this, QStringLiteral("cmdSearch(0)"), QStringLiteral("Search"));
    chkByCode_ = new QCheckBox(QStringLiteral("By Code"), this);
    chkByCode_->setObjectName(QStringLiteral("chkByCode"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), this));
    searchRow->addWidget(txtSearch_, 1);
    searchRow->addWidget(cmdSearch_);
    searchRow->addWidget(chkByCode_);

    auto* listFrame = new QGroupBox(QStringLiteral("List of Doctors"), this);
    flxDocList_ = new ui::FlexGrid(listFrame);
    flxDocList_->setObjectName(QStringLiteral("flxDocList"));
    flxDocList_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(flxDocList_, 1);
    listLayout->addWidget(
        new QLabel(QStringLiteral("Double-click to Update the Doctor's Info."), listFrame));

    auto* infoFrame = new QGroupBox(QStringLiteral("Doctor's Information"), this);
    lblName_ = doctorLabel(infoFrame, "lblName");
    lblSpecialization_ = doctorLabel(infoFrame, "lblSpecialization");
    lblCode_ = doctorLabel(infoFrame, "lblCode");
    auto* infoLayout = new QVBoxLayout(infoFrame);
    infoLayout->addWidget(lblName_);
    infoLayout->addWidget(lblSpecialization_);
    infoLayout->addWidget(lblCode_);
    infoLayout->addWidget(new QLabel(
        QStringLiteral("To update other details, please contact IT Personnel."), infoFrame));

    auto* accrFrame = new QGroupBox(QStringLiteral("Philhealth Accreditation Details"), this);
    mskbPhicAccreNum_ = caserate::textBox(accrFrame, QStringLiteral("mskbPhicAccreNum"));
    dpPHICValidStart_ = validityPicker(accrFrame, "dpPHICValidStart");
    dpPHICValidEnd_ = validityPicker(accrFrame, "dpPHICValidEnd");
    auto* accrLayout = new QGridLayout(accrFrame);
    accrLayout->addWidget(new QLabel(QStringLiteral("Accreditation No. :"), accrFrame), 0, 0);
    accrLayout->addWidget(mskbPhicAccreNum_, 0, 1, 1, 3);
    accrLayout->addWidget(new QLabel(QStringLiteral("Validation Date :"), accrFrame), 1, 0);
    accrLayout->addWidget(dpPHICValidStart_, 1, 1);
    accrLayout->addWidget(new QLabel(QStringLiteral("to"), accrFrame), 1, 2);
    accrLayout->addWidget(dpPHICValidEnd_, 1, 3);

    cmdSave_ = caserate::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel_ = caserate::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    ui::markCancelButton(cmdCancel_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);

    auto* right = new QVBoxLayout;
    right->addWidget(infoFrame);
    right->addWidget(accrFrame);
    right->addStretch(1);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(listFrame, 3);
    body->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addLayout(body, 1);
    resize(ui::twipsSize(15600, 6600));

    // Each change of the text runs a query, with no need to press Search. Ticking chkByCode_
    // starts nothing by itself and counts from the next search on.
    connect(txtSearch_, &QLineEdit::textChanged, this, &frmBuildFilePHICDoc::search);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmBuildFilePHICDoc::search);
    connect(flxDocList_, &ui::FlexGrid::DblClick, this, &frmBuildFilePHICDoc::flxDocList_DblClick);
    connect(cmdSave_, &QPushButton::clicked, this, &frmBuildFilePHICDoc::cmdSave_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmBuildFilePHICDoc::cmdCancel_Click);
}

void frmBuildFilePHICDoc::Form_Load() {
    search();
    FormatDoctorGrid();
    ClearDoctorDetails();
    cmdSearch_->setEnabled(true);
    txtSearch_->setFocus();
}

// Turns Save off even when a doctor is on screen: the details stay visible, but they can't be
// saved until a doctor is loaded again by double-click.
void frmBuildFilePHICDoc::search() {
    LoadDoctorList(txtSearch_->text().trimmed(),
                   chkByCode_->isChecked() ? QStringLiteral("Code") : QStringLiteral("Name"));
    cmdSave_->setEnabled(false);
}

void frmBuildFilePHICDoc::LoadDoctorList(const QString& text, const QString& column) {
    data::RecordSet rows;
    try {
        rows = data::accreditation::loadDoctors(data::connection(), text, column);
    } catch (const std::exception& e) {
        caserate::showError(e);
        // On an error the earlier list stays as it was.
        return;
    }
    // An empty result leaves a grid of two rows with no data. A double-click there finds an empty
    // code and is ignored by flxDocList_DblClick.
    if (rows.recordCount() < 1) {
        flxDocList_->Clear();
        flxDocList_->setRows(2);
        FormatDoctorGrid();
        return;
    }
    data::setDataSource(*flxDocList_, rows);
    FormatDoctorGrid();
}

// Runs after each fill, so the layout doesn't depend on what the last result set brought. Width 0
// hides column 0, and column 1 must remain the doctor's code because flxDocList_DblClick reads it
// from there.
void frmBuildFilePHICDoc::FormatDoctorGrid() {
    flxDocList_->setCols(6);
    const int widths[6] = {0, 800, 3300, 1800, 1800, 2500};
    for (int c = 0; c < 6; ++c) {
        flxDocList_->setColWidth(c, widths[c]);
    }
}

// Empties the editor but not the list; the save and cancel handlers reload that themselves.
// loadedVersion_ keeps its old value, which the next load replaces before Save is enabled again.
void frmBuildFilePHICDoc::ClearDoctorDetails() {
    lblName_->clear();
    lblSpecialization_->clear();
    lblCode_->clear();
    mskbPhicAccreNum_->clear();
    {
        // Without the blocker, clearing the box would emit textChanged and run search(), giving
        // one more query just before the caller's own reload.
        const QSignalBlocker block(txtSearch_);
        txtSearch_->clear();
    }
    dpPHICValidStart_->setDate(data::accreditation::noDate());
    dpPHICValidEnd_->setDate(data::accreditation::noDate());
    // The label is never meant for the eye: it only keeps the code for cmdSave_Click, and loading
    // a doctor sets its text without showing it.
    lblCode_->hide();
    cmdSave_->setEnabled(false);
}

// Asks before loading, because a load overwrites whatever is in the accreditation fields.
void frmBuildFilePHICDoc::flxDocList_DblClick() {
    const QString code = flxDocList_->TextMatrix(flxDocList_->Row(), 1).trimmed();
    if (code.isEmpty()) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to update the Doctor's information?"),
                   ui::vbYesNo + ui::vbQuestion, QStringLiteral("Message")) == ui::vbYes) {
        LoadDoctorAccreditation(code);
    }
}

void frmBuildFilePHICDoc::LoadDoctorAccreditation(const QString& code) {
    data::RecordSet rs;
    try {
        rs = data::accreditation::loadDoctorInfo(data::connection(), code);
    } catch (const std::exception& e) {
        caserate::showError(e);
        return;
    }
    // If no row comes back, the previous doctor, version and state of Save all stay as they were.
    if (rs.recordCount() < 1) {
        return;
    }
    // A null or unreadable date turns into an invalid QDate, which a picker can't show, so it is
    // replaced by noDate(). A doctor with no PHICValidTo therefore shows noDate() as the end of
    // the period.
    const auto date = [&](const char* column) {
        const QDate d = rs.at(0, QString::fromLatin1(column)).toDate();
        return d.isValid() ? d : data::accreditation::noDate();
    };
    mskbPhicAccreNum_->setText(rs.at(0, QStringLiteral("PHICNum")).toString());
    dpPHICValidEnd_->setDate(date("PHICValidTo"));
    dpPHICValidStart_->setDate(date("PHICValidFrom"));
    lblName_->setText(rs.at(0, QStringLiteral("DocName")).toString());
    lblSpecialization_->setText(rs.at(0, QStringLiteral("Specialization")).toString());
    lblCode_->setText(rs.at(0, QStringLiteral("code")).toString());
    // This version must come from the same read as the fields on screen, since cmdSave_Click sends
    // it along with them. Taking it from a later read would pair the entries with a row the user
    // hasn't seen.
    loadedVersion_ = rs.at(0, QStringLiteral("RowVersion")).toLongLong();
    cmdSave_->setEnabled(true);
}

void frmBuildFilePHICDoc::cmdSave_Click() {
    // The date boxes are checked before their values are read; if one is not accepted, the save
    // stops here with all entries kept.
    if (!ui::dateBoxesAccept(this)) {
        return;
    }
    const QString number = mskbPhicAccreNum_->text().trimmed();
    const QDate from = dpPHICValidStart_->date();
    const QDate to = dpPHICValidEnd_->date();
    try {
        data::accreditation::save(data::connection(), data::employeeCode(),
                                  lblCode_->text().trimmed(), number, from, to, loadedVersion_);
    } catch (const std::exception& e) {
        // A refusal keeps the doctor and the entries on screen.
        ui::showSaveFailure(e);
        return;
    }
    ui::MsgBox(QStringLiteral("Successfully Updated!"), ui::vbInformation);
    ClearDoctorDetails();
    // Calls the loader directly with null strings in place of search(), so neither the search box
    // nor chkByCode_ has a part in this reload. The fields were emptied first, which also turned
    // Save off, so a second click can't send the same entries again.
    LoadDoctorList(QString(), QString());
    txtSearch_->setFocus();
}

// Drops the entries without asking and does the same reset as a successful save, minus the write
// and the message.
void frmBuildFilePHICDoc::cmdCancel_Click() {
    ClearDoctorDetails();
    LoadDoctorList(QString(), QString());
    txtSearch_->setFocus();
}

// The macro's argument is the name ui::Windows opens this window by, so a rename has to reach the
// callers that pass it as text.
DAVRELON_WINDOW(frmBuildFilePHICDoc) {
    return ui::loadedWindow<frmBuildFilePHICDoc>();
}

}  // namespace masters
