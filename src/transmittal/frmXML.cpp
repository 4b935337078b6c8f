/*
 * Shows the transmittals of a date beside the claims of the selected one and writes that one's XML
 * file. Form_Load reads the date, member type and PBEF option, so these must be set before it
 * runs. It selects a transmittal and leaves its number in transmittalNum_, which a click in the
 * left grid replaces. The patient list and GenerateXMLFile both work from that number, and the
 * outcome of a write is told in a message box.
 */
#include "transmittal/frmXML.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "claims/Era.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/TransmittalLists.h"
#include "data/TransmittalStore.h"
#include "data/eClaimsNumber.h"
#include "data/widgets/GridSource.h"
#include "state/Hospital.h"
#include "transmittal/TransmittalGrid.h"
#include "transmittal/eClaimsFile.h"
#include "transmittal/eClaimsWriter.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/HourGlass.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Twips.h"

namespace transmittal {

namespace {

// The frame belongs to the parent and the grid to the frame, so the returned pointer is for use
// and must not be deleted.
ui::FlexGrid* makeGrid(QWidget* parent, const QString& frameCaption, const QString& name,
                       QVBoxLayout* into) {
    auto* frame = new QGroupBox(frameCaption, parent);
    auto* grid = new ui::FlexGrid(frame);
    grid->setObjectName(name);
    grid->setFixedCols(0);
    grid->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(grid);
    into->addWidget(frame, 1);
    return grid;
}

}  // namespace

// Builds and connects the widgets without touching the database; the grids stay empty until
// Form_Load. The widget pointers have no initial value in the class, so each must be assigned
// here.
frmXML::frmXML(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmXML"));
    setWindowTitle(QStringLiteral("XML"));

    auto* layout = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    grdBatch_ =
        makeGrid(this, QStringLiteral("Transmittal Number"), QStringLiteral("grdBatch"), left);
    grdPatient_ =
        makeGrid(this, QStringLiteral("Patient List"), QStringLiteral("grdPatient"), right);
    // The stretch factors give the patient list five sevenths of the width to the batch list's
    // two.
    grids->addLayout(left, 2);
    grids->addLayout(right, 5);
    layout->addLayout(grids, 1);

    auto* row = new QHBoxLayout;
    chkShowAll_ = new QCheckBox(QStringLiteral("Show All"), this);
    chkShowAll_->setObjectName(QStringLiteral("chkShowAll"));
    chkSelectAll_ = new QCheckBox(QStringLiteral("Select All"), this);
    chkSelectAll_->setObjectName(QStringLiteral("chkSelectAll"));
    cmdGenerateXML_ = new QPushButton(QStringLiteral("GENERATE XML"), this);
    cmdGenerateXML_->setObjectName(QStringLiteral("cmdGenerateXML"));
    Command1_ = new QPushButton(QStringLiteral("CLOSE"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    for (QPushButton* b : {cmdGenerateXML_, Command1_}) {
        // Without this, Enter pressed elsewhere in the dialog could trigger one of the buttons.
        b->setAutoDefault(false);
        b->setMinimumSize(ui::twipsSize(1500, 450));
    }
    row->addWidget(chkShowAll_);
    row->addWidget(chkSelectAll_);
    row->addStretch(1);
    row->addWidget(cmdGenerateXML_);
    row->addWidget(Command1_);
    layout->addLayout(row);
    resize(ui::twipsSize(8400, 5400));

    connect(grdBatch_, &ui::FlexGrid::Click, this, &frmXML::grdBatch_Click);
    connect(cmdGenerateXML_, &QPushButton::clicked, this, &frmXML::GenerateXMLFile);
    connect(Command1_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmXML::Form_Load() {
    // Nothing in the window offers a choice of several transmittals.
    chkShowAll_->setVisible(false);
    chkSelectAll_->setVisible(false);

    const QDate date = ui::CDate(transDate_).date();
    std::optional<QVariant> pbef;
    // From the PBEF implementation date on, the files are separated by the PBEF option.
    if (claims::transmittalDaysOf(date, claims::transmittalDatesOf(state::hospital())).pbefPeriod) {
        // Before that date pbef stays empty, so the query gets no option at all, which differs
        // from passing 3 for "not set".
        pbef = pbef_;
    }
    // The member type is held from 0 but queried from 1, as text: position 0 is asked for as "1".
    const data::RecordSet batches = data::transmittals::transmittalsOfDate(
        data::connection(), date, QString::number(davreType_ + 1), pbef);

    grdBatch_->setRedraw(false);
    data::setDataSource(*grdBatch_, batches);
    grdBatch_->setFormatString(QStringLiteral("< |<Transmittal #"));
    grdBatch_->setColWidth(0, 500);
    grdBatch_->setColWidth(1, 1400);
    grdBatch_->setRedraw(true);
    // Row 1 is the first below the heading. Selecting it gives the patient list and the XML button
    // a number before the clerk clicks anything.
    grdBatch_->setRow(1);
    transmittalNum_ = grdBatch_->TextMatrix(grdBatch_->Row(), 1);
    LoadTransmittalPatients();
}

// The number is read from column 1, the "Transmittal #" column; a change in the column order of
// the query must be followed here and in Form_Load.
void frmXML::grdBatch_Click() {
    transmittalNum_ = grdBatch_->TextMatrix(grdBatch_->Row(), 1);
    LoadTransmittalPatients();
}

// Expects transmittalNum_ to be set already. Redraw is off while rows, headings and widths change,
// so the grid is not painted half filled.
void frmXML::LoadTransmittalPatients() {
    const data::RecordSet patients =
        data::transmittals::patientsOfTransmittal(data::connection(), transmittalNum_);
    grdPatient_->setRedraw(false);
    data::setDataSource(*grdPatient_, patients);
    grdPatient_->setFormatString(QStringLiteral("<Admission # |<Patient"));
    grdPatient_->setColWidth(0, 1000);
    grdPatient_->setColWidth(1, 3500);
    grdPatient_->setRedraw(true);
}

// The path is declared outside the try block because the closing message shows it. Each failure
// returns after its own message, so "Record Saved" appears only once the writer has returned
// normally.
void frmXML::GenerateXMLFile() {
    QString path;
    try {
        data::Db& db = data::connection();
        // Fetched before the path, since the file is named after it. It stays in xmlNum_ even when
        // the clerk then cancels the file dialog.
        xmlNum_ = data::eClaimsNumberOf(db, transmittalNum_);
        // The hospital's eClaims folder; until one is set, the user says where the file goes.
        const QString folder = eClaimsFolder();
        // With no folder set, this path is just the dialog's suggestion; otherwise it is used as
        // it stands and no dialog appears.
        path = eClaimsFilePath(folder.isEmpty() ? defaultEClaimsFolder() : folder, xmlNum_);
        if (folder.isEmpty()) {
            // The suggested folder is created first, so that the dialog has an existing place to
            // open in.
            QDir().mkpath(defaultEClaimsFolder());
            path = ui::Dialogs::current().getSaveFileName(
                this, QStringLiteral("Save the eClaims file"), path,
                QStringLiteral("eClaims files (*.xml)"));
            if (path.isEmpty()) {
                return;
            }
        }
        // Created after the file dialog, so it does not cover the clerk's choice, and destroyed on
        // leaving the try block, before any message box opens.
        ui::HourGlass wait;
        const QString url = data::transmittals::eClaimsDocumentUrl(db);
        eClaimsProcedures source(db);
        writeEClaimsFile(path, source, transmittalNum_, url);
        // The chosen folder is stored after the write, so a failed write leaves it unset and the
        // clerk is asked again. Later files then go there without a dialog.
        if (folder.isEmpty()) {
            setEClaimsFolder(QFileInfo(path).absolutePath());
        }
    } catch (const eClaimsError& e) {
        ui::MsgBox(e.description(), ui::vbExclamation, QStringLiteral("Transmittal Report"));
        return;
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical, QStringLiteral("Transmittal Report"));
        return;
    } catch (const std::exception& e) {
        // Whatever else stops the file (a stored value no conversion takes) leaves the window up.
        ui::MsgBox(QStringLiteral("The eClaims file was not written: ") + describe(e),
                   ui::vbCritical, QStringLiteral("Transmittal Report"));
        return;
    }
    ui::MsgBox(QStringLiteral("Record Saved !!!     \n\nThe eClaims file: %1")
                   .arg(QDir::toNativeSeparators(path)),
               ui::vbInformation, QStringLiteral("Transmittal Report"));
}

DAVRELON_WINDOW(frmXML) {
    return ui::loadedWindow<frmXML>();
}

}  // namespace transmittal
