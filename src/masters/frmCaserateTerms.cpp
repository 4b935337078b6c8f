/*
 * Keeps the age and hours conditions of one case-rate code: lists them, adds new ones, and updates
 * or deletes one once a supervisor has been asked. The code and case type fields must be set
 * before the window loads, since the list is read by them. The caption of the store button is the
 * mode: cmdGo_Click makes it "Add", a confirmed double-click loads the term and makes it "Save",
 * and cmdAdd_Click branches on it. The versions read with the list go with a delete, and the
 * version read with a single term goes with its update.
 */
#include "masters/frmCaserateTerms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/CaseRateTerms.h"
#include "data/FieldChecks.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "masters/CaseRateWidgets.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "ui/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace masters {

namespace terms = data::caserateterms;

frmCaserateTerms::frmCaserateTerms(QWidget* parent) : ui::LoadedWindow(parent) {
    setObjectName(QStringLiteral("frmCaserateTerms"));
    setWindowTitle(QStringLiteral("Philhealth Case Rate Terms and Conditions"));
    lblCType_ = new QLabel(this);
    lblCType_->setObjectName(QStringLiteral("lblCType"));
    lblCCode_ = new QLabel(this);
    lblCCode_->setObjectName(QStringLiteral("lblCCode"));
    // This label also carries data: it holds the number of the term being edited, and cmdAdd_Click
    // reads it back for the update. loadingSteps hides it, but its text is still needed.
    lblTermNum_ = new QLabel(this);
    lblTermNum_->setObjectName(QStringLiteral("lblTermNum"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(lblCType_);
    heading->addWidget(lblCCode_);
    heading->addStretch(1);
    heading->addWidget(lblTermNum_);

    auto* listFrame = new QGroupBox(QStringLiteral("List of Terms/Conditions"), this);
    flxCaseRateTerms_ = new ui::FlexGrid(listFrame);
    flxCaseRateTerms_->setObjectName(QStringLiteral("flxCaseRateTerms"));
    flxCaseRateTerms_->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(flxCaseRateTerms_, 1);
    listLayout->addWidget(
        new QLabel(QStringLiteral("Double-click to Update Terms and Conditions."), listFrame));

    FraTerms_ = new QGroupBox(QStringLiteral("Terms and Conditions"), this);
    FraTerms_->setObjectName(QStringLiteral("FraTerms"));
    fraAge_ = new QGroupBox(QStringLiteral("Age"), FraTerms_);
    fraAge_->setObjectName(QStringLiteral("fraAge"));
    cmbOption_ = new QComboBox(fraAge_);
    cmbOption_->setObjectName(QStringLiteral("cmbOption"));
    // The combo takes typed text as well as a listed condition, so the save works from its text
    // and not from its index. NoInsert keeps typed text from becoming a new entry in the list.
    cmbOption_->setEditable(true);
    cmbOption_->setInsertPolicy(QComboBox::NoInsert);
    txtAge_ = caserate::textBox(fraAge_, QStringLiteral("txtAge"));
    auto* ageLayout = new QHBoxLayout(fraAge_);
    ageLayout->addWidget(cmbOption_);
    ageLayout->addWidget(txtAge_);
    fraHours_ = new QGroupBox(QStringLiteral("Hours"), FraTerms_);
    fraHours_->setObjectName(QStringLiteral("fraHours"));
    txtHours_ = caserate::textBox(fraHours_, QStringLiteral("txtHours"));
    auto* hoursLayout = new QHBoxLayout(fraHours_);
    hoursLayout->addWidget(txtHours_);
    auto* termsLayout = new QHBoxLayout(FraTerms_);
    termsLayout->addWidget(fraAge_, 2);
    termsLayout->addWidget(fraHours_, 1);
    fraStatus_ = new QGroupBox(QStringLiteral("Status"), this);
    fraStatus_->setObjectName(QStringLiteral("fraStatus"));
    chkAllowTerms_ = new QCheckBox(QStringLiteral("Active"), fraStatus_);
    chkAllowTerms_->setObjectName(QStringLiteral("chkAllowTerms"));
    auto* statusLayout = new QHBoxLayout(fraStatus_);
    statusLayout->addWidget(chkAllowTerms_);
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(FraTerms_, 3);
    inputs->addWidget(fraStatus_, 1);

    // Two buttons start with the same caption: cmdGo_ opens the inputs for a new term, while
    // cmdAdd_ stores what they hold and later changes its caption with the mode.
    cmdGo_ = caserate::button(this, QStringLiteral("cmdGo"), QStringLiteral("&Add"));
    cmdAdd_ = caserate::button(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdDelete_ = caserate::button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdCancel_ = caserate::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdGo_, cmdAdd_, cmdDelete_, cmdCancel_}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(listFrame, 1);
    layout->addLayout(inputs);
    layout->addLayout(buttons);
    resize(ui::twipsSize(8400, 6600));

    connect(cmbOption_, &QComboBox::currentIndexChanged, this, &frmCaserateTerms::cmbOption_Click);
    connect(flxCaseRateTerms_, &ui::FlexGrid::DblClick, this,
            &frmCaserateTerms::flxCaseRateTerms_DblClick);
    connect(cmdGo_, &QPushButton::clicked, this, &frmCaserateTerms::cmdGo_Click);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmCaserateTerms::cmdAdd_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmCaserateTerms::cmdDelete_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCaserateTerms::Form_Load() {
    // Each showing starts from the design: the store button reads "&Add", the inputs empty.
    cmdAdd_->setText(QStringLiteral("&Add"));
    txtAge_->clear();
    txtHours_->clear();
    chkAllowTerms_->setChecked(false);
    // Choosing "All" in an earlier showing may have disabled the age box itself, and enabling the
    // frame around it would not undo that.
    txtAge_->setEnabled(true);
    {
        // LoadAgeOptions appends its entries, so the combo has to be empty first. The signals are
        // blocked because emptying it can change the index, and cmbOption_Click would then move
        // the focus.
        const QSignalBlocker block(cmbOption_);
        cmbOption_->clear();
    }
    loadingSteps();
}

// Brings the window to its locked state: list filled, inputs and store button disabled. The caller
// must have emptied the combo and set the caption of cmdAdd_ beforehand, since both are relied on
// here.
void frmCaserateTerms::loadingSteps() {
    FraTerms_->setEnabled(false);
    lblTermNum_->hide();
    // The load clears the grid, so the headings are set after it.
    LoadCaseRateTerms(cCode_, caseType_);
    FormatGrid();
    LoadAgeOptions();
    fraStatus_->setEnabled(false);
    cmdAdd_->setEnabled(false);
    // Starting a new term is not offered while the caption says that an edit is pending.
    cmdGo_->setEnabled(cmdAdd_->text() != QLatin1String("Save"));
}

void frmCaserateTerms::FormatGrid() {
    // The text starts with a bar, which leaves column 0 without a heading and makes six columns, 0
    // to 5. The term number is therefore in column 1, where the double-click and the delete look
    // for it.
    flxCaseRateTerms_->setFormatString(
        QStringLiteral("|No. |Age   |Terms      |Hours     |Status          "));
    flxCaseRateTerms_->setColAlignment(0, 0);
    for (int c = 1; c <= 4; ++c) {
        flxCaseRateTerms_->setColAlignment(c, 5);
    }
}

void frmCaserateTerms::LoadCaseRateTerms(const QString& code, const QString& caseType) {
    data::RecordSet rows;
    // The rows and their versions are taken over together after a successful read. If the read
    // fails, the grid and listedVersions_ both stay as they were and still match each other.
    try {
        terms::TermList list = terms::loadTerms(data::connection(), code, caseType);
        rows = list.rows;
        listedVersions_ = list.versions;
    } catch (const std::exception& e) {
        caserate::showError(e);
        return;
    }
    flxCaseRateTerms_->Clear();
    flxCaseRateTerms_->setCols(6);
    // A heading row and one blank row. With no terms the blank row remains, and its empty number
    // makes a double-click do nothing and a delete ask for a selection.
    flxCaseRateTerms_->setRows(2);
    if (rows.recordCount() < 1) {
        txtAge_->clear();
        txtHours_->clear();
        {
            const QSignalBlocker block(cmbOption_);
            cmbOption_->setEditText(QString());
        }
        chkAllowTerms_->setChecked(false);
        // The code label is more than a heading: cmdAdd_Click and cmdDelete_Click take the code
        // they write from it, so it must be filled even when the code has no terms yet.
        lblCCode_->setText(code.trimmed());
        lblCType_->setText(caseType.trimmed());
        return;
    }
    data::setDataSource(*flxCaseRateTerms_, rows);
    lblCCode_->setText(cCode_.trimmed());
    lblCType_->setText(caseType_.trimmed() + QStringLiteral(": "));
}

void frmCaserateTerms::LoadCaseRateTermInfo(const QString& code, const QString& caseType,
                                            qint64 number) {
    data::RecordSet rs;
    try {
        rs = terms::loadTerm(data::connection(), code, caseType, number);
    } catch (const std::exception& e) {
        caserate::showError(e);
        return;
    }
    // Cleared first, so that the version of a term loaded earlier does not stay behind when no row
    // is found.
    loadedVersion_ = 0;
    if (rs.recordCount() < 1) {
        txtAge_->clear();
        txtHours_->clear();
        cmbOption_->setEditText(QString());
        chkAllowTerms_->setChecked(false);
        return;
    }
    loadedVersion_ = rs.at(0, QStringLiteral("RowVersion")).toLongLong();
    const QString age = rs.at(0, QStringLiteral("Age")).toString();
    // A stored 0 is shown as an empty box, for the age and for the hours alike: "0" gives a blank,
    // "18" stays "18".
    txtAge_->setText(age.trimmed() == QLatin1String("0") ? QString() : age);
    const QString hours = rs.at(0, QStringLiteral("hours")).toString();
    txtHours_->setText(hours.trimmed() == QLatin1String("0") ? QString() : hours);
    const QString condition = terms::conditionText(rs.at(0, QStringLiteral("Terms")).toInt());
    if (!condition.isEmpty()) {
        // Blocked so that showing a stored condition does not run cmbOption_Click, which would
        // clear the age just loaded for "All" or move the focus for another condition.
        const QSignalBlocker block(cmbOption_);
        cmbOption_->setCurrentIndex(cmbOption_->findText(condition));
        // findText gives -1 when the text is not in the list, which would leave the combo blank;
        // setting the edit text shows the condition in either case.
        cmbOption_->setEditText(condition);
    }
    chkAllowTerms_->setChecked(rs.at(0, QStringLiteral("StatusTerms")).toBool());
    lblTermNum_->setText(rs.at(0, QStringLiteral("No")).toString());
}

void frmCaserateTerms::LoadAgeOptions() {
    // Qt makes the first entry added to an empty combo current, which would run cmbOption_Click
    // before the user has chosen anything. The index is set back to -1 below for the same reason.
    const QSignalBlocker block(cmbOption_);
    for (int code = 1; code <= 4; ++code) {
        cmbOption_->addItem(terms::conditionText(code), code);
    }
    cmbOption_->setCurrentIndex(-1);
    cmbOption_->setEditText(QString());
}

// Besides emptying the inputs this ends an edit, because the caption returns to "Add" and the next
// store creates a term. The condition combo is left alone; cmdAdd_Click empties it separately.
void frmCaserateTerms::ClearTermInputs() {
    txtAge_->clear();
    txtHours_->clear();
    chkAllowTerms_->setChecked(false);
    cmdAdd_->setText(QStringLiteral("Add"));
}

void frmCaserateTerms::EnableTermInputs() {
    // The list type is written out because the widgets are of different classes and a plain braced
    // list could not settle on one pointer type. The age box is named besides its frames, since a
    // widget disabled on its own does not come back with its parent.
    for (QWidget* w : std::initializer_list<QWidget*>{fraAge_, fraHours_, fraStatus_, FraTerms_,
                                                      cmdAdd_, txtAge_, txtHours_, cmbOption_}) {
        w->setEnabled(true);
    }
}

// Runs when the chosen index changes, not at each typed letter. "All" goes without an age, so the
// box is emptied and locked; another choice unlocks it and passes the focus on to the hours.
void frmCaserateTerms::cmbOption_Click() {
    if (cmbOption_->currentText() == QLatin1String("All")) {
        txtAge_->setEnabled(false);
        txtAge_->clear();
    } else {
        txtAge_->setEnabled(true);
        txtHours_->setFocus();
    }
}

void frmCaserateTerms::cmdGo_Click() {
    FraTerms_->setEnabled(true);
    fraStatus_->setEnabled(true);
    cmdAdd_->setEnabled(true);
    ClearTermInputs();
}

void frmCaserateTerms::flxCaseRateTerms_DblClick() {
    // Column 1 holds the term number; it is empty on the blank row of a list without terms.
    const QString number = flxCaseRateTerms_->TextMatrix(flxCaseRateTerms_->Row(), 1).trimmed();
    if (number.isEmpty()) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to update this Term/Condition?"),
                   ui::vbYesNo + ui::vbQuestion, QStringLiteral("Message")) == ui::vbYes) {
        // The term is loaded before the caption turns to "Save", since the update takes its number
        // and version from what this call leaves in lblTermNum_ and loadedVersion_.
        LoadCaseRateTermInfo(cCode_, caseType_, number.toLongLong());
        cmdAdd_->setText(QStringLiteral("Save"));
        EnableTermInputs();
    } else {
        cmdAdd_->setText(QStringLiteral("Add"));
    }
}

// Shows a new validation prompt and waits for it to close. The prompt's result is not returned but
// read from the shared hospital state, so the flag has to be read directly after the dialog.
bool frmCaserateTerms::supervisorPasses(const QString& remarks) {
    auto& prompt = ui::Instances::fresh<rights::frmTransaction_UserValidation>();
    prompt.setRemarks(remarks);
    ui::Dialogs::exec(prompt);
    return state::hospital().blnUserValidated;
}

void frmCaserateTerms::cmdAdd_Click() {
    terms::Term t;
    t.code = lblCCode_->text().trimmed();
    t.terms = terms::conditionCode(cmbOption_->currentText());
    t.active = chkAllowTerms_->isChecked();
    t.age = txtAge_->text().trimmed();
    t.hours = txtHours_->text().trimmed();
    // Missing fields are reported before the values are checked, so an empty form gets the plain
    // request to fill it in.
    if (!terms::fieldsFilled(txtHours_->text(), cmbOption_->currentText(), txtAge_->text())) {
        ui::MsgBox(QStringLiteral("Please fill out necessary fields"));
        return;
    }
    try {
        // Checked again by the save; first here, so that the supervisor is not asked for an
        // update that would be refused.
        terms::checkTerm(t);
    } catch (const data::ValueRefused& e) {
        ui::MsgBox(e.description(), ui::vbExclamation);
        return;
    }
    const QString caption = cmdAdd_->text();
    try {
        if (caption == QLatin1String("Add")) {
            terms::addTerm(data::connection(), data::employeeCode(), t);
            ui::MsgBox(QStringLiteral("Successfully Added!"));
            LoadCaseRateTerms(cCode_, caseType_);
            ClearTermInputs();
        } else if (caption == QLatin1String("Save")) {
            if (supervisorPasses(QStringLiteral("Update Term/Condition  ") + cCode_ +
                                 QStringLiteral(" "))) {
                // The version passed is the one read at the double-click, so it stands for the row
                // the user saw when the edit began, not for the row as it is at the save.
                terms::updateTerm(data::connection(), data::employeeCode(), t,
                                  lblTermNum_->text().trimmed().toLongLong(), loadedVersion_);
                ui::MsgBox(QStringLiteral("Successfully Updated!"));
                LoadCaseRateTerms(cCode_, caseType_);
                // Must come before loadingSteps below: it sets the caption back to "Add", and
                // loadingSteps enables cmdGo_ by that caption.
                ClearTermInputs();
            }
        }
    } catch (const std::exception& e) {
        // The entries stay as typed.
        ui::showSaveFailure(e);
        return;
    }
    {
        // Without this the four conditions would be appended to the four already there, and the
        // combo would list eight.
        const QSignalBlocker block(cmbOption_);
        cmbOption_->clear();
    }
    loadingSteps();
}

void frmCaserateTerms::cmdDelete_Click() {
    // The supervisor is asked before the row is looked at, so a refusal ends the delete without
    // further messages.
    if (!supervisorPasses(QStringLiteral("Delete Term/Condition  ") + cCode_ +
                          QStringLiteral(" "))) {
        return;
    }
    const QString number = flxCaseRateTerms_->TextMatrix(flxCaseRateTerms_->Row(), 1).trimmed();
    if (number.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select the data to be deleted."), ui::vbInformation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to delete this term or condition?"),
                   ui::vbYesNo + ui::vbCritical, QStringLiteral("WARNING")) != ui::vbYes) {
        return;
    }
    try {
        // The version comes from the list as it was last read, looked up by the term number,
        // because a delete does not load the single term first.
        terms::deleteTerm(data::connection(), data::employeeCode(), lblCCode_->text().trimmed(),
                          number.toLongLong(), listedVersions_.value(number.toLongLong()));
    } catch (const std::exception& e) {
        ui::showSaveFailure(e);
        // After a failed delete the list is read again, so a further try works with the rows and
        // versions now stored.
        LoadCaseRateTerms(cCode_, caseType_);
        return;
    }
    LoadCaseRateTerms(cCode_, caseType_);
    ClearTermInputs();
}

DAVRELON_WINDOW(frmCaserateTerms) {
    return ui::loadedWindow<frmCaserateTerms>();
}

}  // namespace masters
