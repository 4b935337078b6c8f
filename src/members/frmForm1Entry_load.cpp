// Claim Form 1: the opening, the loading of the admission, its search, the membership type and
// its guard, the admitting category and the refresh.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "claims/Form1Reads.h"
#include "claims/Form1Rules.h"
#include "claims/Form1Save.h"
#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_Membership.h"
#include "data/modTemp_People.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/GridSource.h"
#include "data/widgets/SaveFailure.h"
#include "members/frmForm1Entry.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/ZipCodeRecords.h"
#include "rights/SupervisorPass.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "ui/DateBox.h"
#include "ui/EditEnd.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace members {

namespace {

// A date column: today when missing or empty.
QDate form1ColumnDate(const QVariant& v) {
    // Typed dates and date-times are used as they are; any other type is read through its text.
    // Text that doesn't read as a date also gives today, so a date shown after loading may be this
    // default and not a stored value.
    if (!v.isValid() || v.isNull()) {
        return QDate::currentDate();
    }
    if (v.metaType().id() == QMetaType::QDate) {
        return v.toDate();
    }
    if (v.metaType().id() == QMetaType::QDateTime) {
        return v.toDateTime().date();
    }
    const QDateTime dt = data::lookup::readDateText(v.toString().trimmed());
    return dt.isValid() ? dt.date() : QDate::currentDate();
}

QString form1ColumnText(const data::RecordSet& rs, const char* name) {
    return rs.text(QString::fromLatin1(name));
}

// Only the WindowText role changes; the rest of the label's palette is kept. Not red means plain
// black, not the colour the label had before.
void colourLabel(QLabel* label, bool red) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    label->setPalette(p);
}

// An exclusive group doesn't let its checked button be unchecked, so exclusivity is lifted while
// the buttons are cleared and then restored. Without this the old choice would stay selected.
void unselect(QButtonGroup* group) {
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) {
        b->setChecked(false);
    }
    group->setExclusive(true);
}

}  // namespace

// The catch blocks of the handlers below end here, because an exception must not leave a slot and
// pass into Qt's event loop.
void frmForm1Entry::showError(const std::exception& e) {
    ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
}

// Connects widgets that must already be built. Handlers on textChanged and currentIndexChanged
// also run when code sets a value, so loading an admission triggers them just as typing does.
// Handlers on clicked run for the clerk's own clicks only.
void frmForm1Entry::wire() {
    for (QLineEdit* box : {TextSearch, txtMemNumber, txtEmplrNumber, txtAttdngDrCode, txtMedCode,
                           txtEntry, txtMBCondate, txtMemberNumber}) {
        box->installEventFilter(this);
    }
    // An entry of txtMember that got no box stays null, as the array starts out, and is passed
    // over.
    for (QLineEdit* box : txtMember) {
        if (box) {
            box->installEventFilter(this);
        }
    }
    // Tab, a click elsewhere and a save keep what the other-hospital editors hold as Enter does,
    // before the window sees the focus leave them.
    for (QLineEdit* editor : {txtEntry, txtMBCondate}) {
        ui::commitsWhenEditEnds(*editor, [this, editor] { return cellCommitted(editor); });
        connect(editor, &QLineEdit::textChanged, this, [this] { cellRefusalSaid_.clear(); });
    }
    connect(cmdSearch, &QPushButton::clicked, this, &frmForm1Entry::cmdSearch_Click);
    // LoadPatientInfo relies on this connection: it never calls SearchBarcodePatient itself, and a
    // new hospital number written into the box fills the grid of confinements here.
    connect(txtPatInfo[1], &QLineEdit::textChanged, this, &frmForm1Entry::SearchBarcodePatient);
    connect(txtMemNumber, &QLineEdit::textChanged, this, &frmForm1Entry::txtMemNumber_Change);
    connect(cmbType, &QComboBox::currentIndexChanged, this, &frmForm1Entry::cmbType_Click);
    connect(cmdUpdateDavrelon, &QPushButton::clicked, this,
            &frmForm1Entry::cmdUpdateDavrelon_Click);
    connect(btnRefresh, &QPushButton::clicked, this, &frmForm1Entry::btnRefresh_Click);
    for (int i = 0; i < 4; ++i) {
        // clicked is not emitted by setChecked, so a relationship selected by selectRelationship
        // while loading doesn't run optRelative_Click; only the clerk's choice does.
        connect(optRelative[i], &QRadioButton::clicked, this, [this, i] { optRelative_Click(i); });
    }
    connect(cmdCheckMDR, &QPushButton::clicked, this, &frmForm1Entry::cmdCheckMDR_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdCal, &QPushButton::clicked, this, &frmForm1Entry::cmdCal_Click);
    connect(cmdMemberList, &QPushButton::clicked, this, &frmForm1Entry::cmdMemberList_Click);
    connect(cmdEmployerList, &QPushButton::clicked, this, &frmForm1Entry::cmdEmployerList_Click);
    connect(cmdMemFindZip, &QPushButton::clicked, this, &frmForm1Entry::cmdMemFindZip_Click);
    connect(txtMember[9], &QLineEdit::textChanged, this, &frmForm1Entry::zipCodeChanged);
    connect(cmdAttdngDr, &QPushButton::clicked, this, &frmForm1Entry::cmdAttdngDr_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmForm1Entry::cmdHelp_Click);
    connect(txtMedCode, &QLineEdit::textChanged, this, &frmForm1Entry::txtMedCode_Change);
    connect(geList, &ui::FlexGrid::EnterCell, this, &frmForm1Entry::openCellEditor);
    connect(geList, &ui::FlexGrid::DblClick, this, &frmForm1Entry::openCellEditor);
    connect(cmdDelete, &QPushButton::clicked, this, &frmForm1Entry::cmdDelete_Click);
    connect(cmdMemberNumber, &QPushButton::clicked, this, &frmForm1Entry::cmdMemberNumber_Click);
}

// Typed characters: upper case in the member boxes, the search line, the member number and the
// doctor code (an apostrophe becomes a blank in the last two of these); Enter starts each box's
// look-up; the other-hospital editors take their column's keys.
bool frmForm1Entry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == txtEntry || watched == txtMBCondate)) {
        // The edit ended and was kept (cellCommitted): the editor goes with the focus.
        auto* editor = static_cast<QLineEdit*>(watched);
        // An editor whose text still counts as modified stays visible, so text that was not kept
        // isn't hidden from the clerk. Returning false below lets the line edit do its own focus
        // handling.
        if (ui::focusOutEndsEdit(event) && !editor->hasFocus() && !editor->isModified()) {
            editor->hide();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) {
        return QDialog::eventFilter(watched, event);
    }
    // A key with Ctrl held (not AltGr, which some keyboards report as Ctrl+Alt) is a command
    // (Ctrl+V pastes), never a character typed.
    const Qt::KeyboardModifiers held = key->modifiers();
    // Ctrl+V makes this true and leaves the text empty, so the key falls through to the box
    // untouched. Ctrl+Alt with a letter makes it false, and the character is treated as typed.
    const bool command =
        (held & Qt::MetaModifier) || ((held & Qt::ControlModifier) && !(held & Qt::AltModifier));
    const QString text = command ? QString() : key->text();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (box == txtEntry || box == txtMBCondate) {
        if (enter) {
            box == txtEntry ? confirmEntry() : confirmPeriod();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_Left ||
            key->key() == Qt::Key_Right) {
            // The arrows leave the cell instead of moving the caret. The value must be kept before
            // the editor moves; when it is refused the editor stays, and the key is consumed
            // either way.
            if (cellCommitted(box)) {
                moveEditor(key->key());
            }
            return true;
        }
        // Where the current grid column has type 1, letters typed in txtEntry go in as upper case.
        // insert replaces a selection just as typing does, and returning true stops the original
        // key from being entered a second time. Digits and control keys equal their upper case and
        // pass through.
        if (!text.isEmpty() && intColType[geList->Col()] == 1 && text != text.toUpper() &&
            box == txtEntry) {
            box->insert(text.toUpper());
            return true;
        }
        return false;
    }
    if (enter) {
        if (box == TextSearch) {
            cmdSearch_Click();
        } else if (box == txtMemNumber) {
            memberNumberEntered();
        } else if (box == txtEmplrNumber) {
            employerNumberEntered();
        } else if (box == txtAttdngDrCode) {
            cmdAttdngDr_Click();
        } else if (box == txtMedCode) {
            txtMedCode_Enter();
        } else if (box == txtMemberNumber) {
            cmdMemberNumber_Click();
        } else {
            // Enter in a box without a look-up of its own, such as the member's name boxes, is
            // left to the normal handling.
            return false;
        }
        // The key is consumed here; otherwise Enter would go on to the dialog, which could press
        // its default button after the look-up.
        return true;
    }
    const bool upper = box == TextSearch || box == txtMemNumber || box == txtAttdngDrCode ||
                       std::find(txtMember.begin(), txtMember.end(), box) != txtMember.end();
    // Characters below 32 are control keys such as Backspace, Tab and Escape; the box has to
    // receive them as keys and not as inserted text.
    if (!upper || text.isEmpty() || text.at(0).unicode() < 32) {
        return false;
    }
    QString typed = text.toUpper();
    // Only the search line and the doctor code turn an apostrophe into a blank; the member boxes
    // and the member number keep it.
    if (box == TextSearch || box == txtAttdngDrCode) {
        typed.replace(QLatin1Char('\''), QLatin1Char(' '));
    }
    // A key that needs no change goes to the box itself: "A" or "7" passes here, while "a" is
    // swallowed and inserted as "A" below.
    if (typed == text) {
        return false;
    }
    box->insert(typed);
    return true;
}

// Expects patientKey_ and idNum_ to be set beforehand. Defaults are put in first, then the stored
// admission over them, and the enabling rules come last because they depend on what was loaded.
// loading_ is cleared after a failure too, since the catch doesn't leave the method.
void frmForm1Entry::Form_Load() {
    loading_ = true;
    // The button stays off until doctorBlock has decided on it, so a failed opening can't leave it
    // usable.
    cmdCheckMDR->setEnabled(false);
    try {
        // The grid must be formatted before any loading, because a member number set later runs
        // txtMemNumber_Change, which loads this grid.
        formatOtherHospitalGrid();
        // The member's birth date: from the form's "no date" to today.
        dtpBday->setMinimumDate(QDate(1900, 1, 1));
        const QDate today = ui::limitToToday(*dtpBday);
        // These are defaults for an admission without a stored form; loadMemberInformation
        // replaces all three when it finds a row.
        dtpReceived->setDate(today);
        dtpFrom->setDate(today);
        dtpTo->setDate(today);
        LoadMemberInfo();
        // Without a chosen patient the window opens with the defaults alone and waits for its own
        // search. The header is loaded first because loadMemberInformation passes the hospital
        // number from it to its query.
        if (!patientKey_.isEmpty()) {
            LoadPatientInfo();
            loadMemberInformation();
        }
        // With a member number the recorded relationship is selected; without one the four choices
        // are opened for the clerk.
        if (!txtMemNumber->text().isEmpty()) {
            LoadRelationship();
        } else {
            for (QRadioButton* o : optRelative) {
                o->setEnabled(true);
            }
        }
        // Must follow the loading, since it judges by the doctor code then in the box.
        doctorBlock();
        initGridMember();
        // LoadPatientInfo enables the header boxes, so they are disabled again after it. txtPxPIN
        // is not among them and keeps the state it was given.
        DisablePatientFields();
    } catch (const std::exception& e) {
        cmdCheckMDR->setEnabled(false);
        showError(e);
    }
    loading_ = false;
}

// The attending doctor's boxes, shown where the hospital checks the doctor's accreditation on
// Claim Form 1: Save waits for a doctor there.
void frmForm1Entry::doctorBlock() {
    // With the setting off, the frame is hidden, the button enabled and the label black. With it
    // on and no doctor code, the frame shows, the button is disabled and the label red; once a
    // code is present the button is enabled and the label black again.
    const bool checked = state::settings().blnEnablePFPHICValidCF1;
    Frame6->setVisible(checked);
    const bool hasDoctor = !txtAttdngDrCode->text().isEmpty();
    cmdCheckMDR->setEnabled(!checked || hasDoctor);
    colourLabel(lblAttdngDoc, checked && !hasDoctor);
}

void frmForm1Entry::LoadMemberInfo() {
    // The list is filled on the first call only; later calls just go back to the first type and
    // the current user's name.
    if (cmbType->count() == 0) {
        const outside::MemberTypeList& types =
            state::ensure(outside::components().objMemberTypeCatalog).MemberTypes();
        // Adding the first item to an empty combo box selects it and signals a change. The blocker
        // keeps cmbType_Click from running while the list is half filled.
        const QSignalBlocker quiet(cmbType);
        // The catalogue counts from 1 and the combo box from 0, so item 1 lands at position 0;
        // memberTypeCodeOf adds the 1 back.
        for (int i = 1; i <= types.Count(); ++i) {
            cmbType->addItem(types.Item(i).Description());
        }
        // Clearing the selection while signals are blocked makes the selection of position 0 below
        // a real change, so cmbType_Click runs once and sets the OWWA/Indigent frame.
        cmbType->setCurrentIndex(-1);
    }
    cmbType->setCurrentIndex(0);
    txtMember[15]->setText(modTemp::GetUserName(data::employeeCode()));
}

// Fills the header that later steps read back: the hospital and admission numbers in txtPatInfo
// are arguments of the queries for the stored form, the relationship and the admitting category.
// It has to run before them.
void frmForm1Entry::LoadPatientInfo() {
    EnablePatientFields(1);
    const QString id = idNum_.trimmed();
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetForm1PatientInfo"), {id});
    if (rs.recordCount() > 0) {
        txtMember[7]->setText(form1ColumnText(rs, "Patient Name"));
        const QVariant confinement = rs.value(QStringLiteral("Confinement"));
        const QDateTime admitted = confinement.toDateTime();
        // A value that converts to a date and time is shown on a 12-hour clock, so 14:05 appears
        // as 02:05 PM; anything else is shown as its plain text.
        txtMember[3]->setText(admitted.isValid()
                                  ? admitted.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"))
                                  : confinement.toString());
        txtPatInfo[1]->setText(form1ColumnText(rs, "HospNum"));
        txtPatInfo[0]->setText(form1ColumnText(rs, "IdNum"));
        const QDate birth = rs.toDate(QStringLiteral("BirthDate"));
        txtBirthDate->setText(birth.isValid() ? birth.toString(QStringLiteral("MM/dd/yyyy"))
                                              : form1ColumnText(rs, "BirthDate"));
        txtAge->setText(form1ColumnText(rs, "Age"));
        txtPatInfo[2]->setText(form1ColumnText(rs, "RoomID"));
        // Only the code comes from this query; LoadAdmDavrelonType reads the code together with
        // its description.
        txtMedCode->setText(form1ColumnText(rs, "DavrelonType"));
        txtPxPIN->setText(form1ColumnText(rs, "PxPIN"));
        fraMemberInfo->setEnabled(true);
        fraEmployer->setEnabled(true);
    }
    // The lock comes after the fields were enabled and filled, or the enabling would undo it.
    // IsFinalCall is asked only when the setting is on.
    if (modTemp::GetModuleSetting(QStringLiteral("6")) && modTemp::IsFinalCall(id)) {
        EnablePatientFields(0);
    }
}

// Unlocks the member and employer fields, fills them from the stored form and only then applies
// the locks. Call it after LoadPatientInfo, whose hospital number it passes to the query.
void frmForm1Entry::loadMemberInformation() {
    EnableMemberFields(1);
    fraEmployer->setEnabled(true);
    const QString id = idNum_.trimmed();
    // The version first: a save between the two readings refuses this window's save rather
    // than let it overwrite what it did not show.
    openedVersion_ = claims::form1::openedForm1Version(data::connection(), id);
    const data::RecordSet rs = data::connection().call(QStringLiteral("Davrelon..Davre_GetForm1"),
                                                       {id, txtPatInfo[1]->text().trimmed()});
    if (rs.recordCount() > 0) {
        // The number is held without hyphens, so "12-345" becomes "12345". A changed number runs
        // txtMemNumber_Change, which loads the other-hospital grid and the member's availments.
        txtMemNumber->setText(form1ColumnText(rs, "MemberNumber").remove(QLatin1Char('-')));
        dtpBday->setDate(form1ColumnDate(rs.value(QStringLiteral("BirthDate"))));
        const QString type = form1ColumnText(rs, "MemberType").trimmed();
        if (!type.isEmpty()) {
            // The stored type counts from 1, so "3" selects position 2. Text that isn't a number
            // converts to 0 and gives position -1, which the range test ignores, leaving the
            // current selection.
            const int position = type.toInt() - 1;
            if (position >= 0 && position < cmbType->count()) {
                cmbType->setCurrentIndex(position);
            }
        } else {
            // A blank type falls back to the first one. The user name this call also sets is
            // overwritten further down from Form1User.
            LoadMemberInfo();
        }
        txtAttdngDrCode->setText(form1ColumnText(rs, "DoctorID"));
        txtAttdngDr->setText(form1ColumnText(rs, "DocName"));
        txtMember[12]->setText(form1ColumnText(rs, "LastName"));
        txtMember[5]->setText(form1ColumnText(rs, "FirstName"));
        txtMember[8]->setText(form1ColumnText(rs, "MiddleName"));
        txtMember[11]->setText(form1ColumnText(rs, "Street"));
        txtMember[10]->setText(form1ColumnText(rs, "Barangay"));
        txtMember[9]->setText(form1ColumnText(rs, "ZipCode"));
        txtEmplrNumber->setText(form1ColumnText(rs, "EmployerNum"));
        txtMember[14]->setText(form1ColumnText(rs, "Employer Name"));
        txtMember[13]->setText(form1ColumnText(rs, "Employer Address"));
        // A form already received keeps the name stored with it; the current user's name is used
        // only where that column is null.
        txtMember[15]->setText(rs.isNull(QStringLiteral("Form1User"))
                                   ? modTemp::GetUserName(data::employeeCode())
                                   : form1ColumnText(rs, "Form1User"));
        // Any value other than "F", a blank included, selects M, so a loaded form has one of the
        // two buttons checked.
        selectSex(form1ColumnText(rs, "MemberSex") == QStringLiteral("F") ? QStringLiteral("F")
                                                                          : QStringLiteral("M"));
        if (txtMemNumber->text().isEmpty()) {
            for (QRadioButton* o : optRelative) {
                o->setEnabled(true);
            }
        } else {
            LoadRelationship();
        }
        dtpReceived->setDate(form1ColumnDate(rs.value(QStringLiteral("Form1date"))));
        dtpFrom->setDate(form1ColumnDate(rs.value(QStringLiteral("ExpStartDate"))));
        dtpTo->setDate(form1ColumnDate(rs.value(QStringLiteral("ExpEndDate"))));
    }
    // The locks are applied even when no form is stored, and after the filling, because the fields
    // were enabled at the start. Settings 5 and 7 work separately: one locks the member fields,
    // the other the employer frame.
    const bool finalCall = modTemp::IsFinalCall(id);
    if (finalCall && modTemp::GetModuleSetting(QStringLiteral("5"))) {
        EnableMemberFields(0);
    }
    if (finalCall && modTemp::GetModuleSetting(QStringLiteral("7"))) {
        fraEmployer->setEnabled(false);
    }
}

// optPat[0] stands for M and optPat[1] for F; any other code leaves neither checked.
void frmForm1Entry::selectSex(const QString& code) {
    if (code == QStringLiteral("F")) {
        optPat[1]->setChecked(true);
    } else if (code == QStringLiteral("M")) {
        optPat[0]->setChecked(true);
    } else {
        unselect(sexGroup);
    }
}

// A negative option means no relationship and clears the group. Otherwise the option must be 0 to
// 3, as it indexes optRelative directly.
void frmForm1Entry::selectRelationship(int option) {
    if (option < 0) {
        unselect(relativeGroup);
    } else {
        optRelative[option]->setChecked(true);
    }
}

int frmForm1Entry::selectedRelationship() const {
    // Gives -1 when nothing is checked, as after selectRelationship with a negative option.
    return relativeGroup->checkedId();
}

// Reads both keys from the header boxes, so the header must be filled first. With no relationship
// on record the present choice stays as it is.
void frmForm1Entry::LoadRelationship() {
    const std::optional<QString> relationship = mdlMembers::LoadRelationship(
        txtPatInfo[0]->text().trimmed(), txtPatInfo[1]->text().trimmed());
    if (!relationship) {
        return;
    }
    selectRelationship(claims::form1::relationshipOptionOf(*relationship));
}

QString frmForm1Entry::LoadCF1ClaimProcessor(const QString& idNum) {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..Davre_GetClaimProcessor"), {idNum.trimmed()});
    return rs.recordCount() > 0 ? rs.text(QStringLiteral("CF1ProcessedBy")) : QString();
}

// Copies the patient's own name, address, birth date and sex into the member boxes, for a patient
// who is the member. Without a record the boxes keep their contents. Here a sex code other than F
// or M clears both buttons, unlike in loadMemberInformation.
void frmForm1Entry::LoadPatientAsMember() {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..Davre_LoadInfo"), {txtPatInfo[1]->text(), QStringLiteral("1")});
    if (rs.recordCount() == 0) {
        return;
    }
    txtMember[12]->setText(form1ColumnText(rs, "Last Name"));
    txtMember[5]->setText(form1ColumnText(rs, "First Name"));
    txtMember[8]->setText(form1ColumnText(rs, "Middle Name"));
    txtMember[11]->setText(form1ColumnText(rs, "HouseStreet"));
    txtMember[10]->setText(form1ColumnText(rs, "Barangay"));
    txtMember[9]->setText(form1ColumnText(rs, "ZipCode"));
    dtpBday->setDate(form1ColumnDate(rs.value(QStringLiteral("Birth Date"))));
    selectSex(form1ColumnText(rs, "Sex"));
}

// Mode 1 enables and 0 disables; any other value changes nothing. The employer boxes are not
// listed because fraEmployer is switched as a whole.
void frmForm1Entry::EnableMemberFields(int mode) {
    if (mode != 0 && mode != 1) {
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtMemNumber, dtpBday, optPat[0], optPat[1],
                                                      cmbType, txtMember[12], txtMember[5],
                                                      txtMember[8], txtMember[11], txtMember[10],
                                                      txtMember[9], txtMember[6], cmdMemFindZip}) {
        w->setEnabled(mode == 1);
    }
}

void frmForm1Entry::EnablePatientFields(int mode) {
    if (mode != 0 && mode != 1) {
        return;
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtMember[3], txtMember[7], txtBirthDate, txtPatInfo[0],
                                         txtPatInfo[1], txtPatInfo[2], txtAge, txtPxPIN}) {
        w->setEnabled(mode == 1);
    }
}

void frmForm1Entry::DisablePatientFields() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtMember[3], txtMember[7], txtBirthDate, txtPatInfo[0],
                                         txtPatInfo[1], txtPatInfo[2], txtAge}) {
        w->setEnabled(false);
    }
}

void frmForm1Entry::ClearForm1Fields() {
    for (QLineEdit* box : {txtMemNumber, txtMember[5], txtMember[6], txtEmplrNumber, txtMedCode,
                           txtMedDescription, txtAttdngDrCode, txtAttdngDr}) {
        box->clear();
    }
    // Together with boxes 5 and 6 above these are the member, employer and receipt boxes. Boxes 3
    // and 7 belong to the patient header, which LoadPatientInfo writes.
    for (int i = 8; i <= 15; ++i) {
        txtMember[i]->clear();
    }
    dtpBday->setDate(QDate::currentDate());
    dtpReceived->setDate(QDate(1900, 1, 1));
    // The grids are emptied after the boxes on purpose: clearing the member number runs
    // txtMemNumber_Change, which loads the other-hospital grid again. Row 0 is left alone and row
    // 1 stays as a blank data row.
    for (ui::FlexGrid* grid : {geList, grdListConsultation, grdMemberAccountList}) {
        grid->setRows(2);
        for (int c = 0; c < grid->Cols(); ++c) {
            grid->setTextMatrix(1, c, QString());
        }
    }
    unselect(sexGroup);
    unselect(relativeGroup);
}

void frmForm1Entry::cmdSearch_Click() {
    try {
        // A pick replaces the admission; closing the search without one keeps it.
        const QVariantMap picked =
            ui::Windows::open(QStringLiteral("frmSearch"),
                              {{QStringLiteral("Search"), TextSearch->text()}})
                .toMap();
        if (!picked.isEmpty()) {
            patientKey_ = picked.value(QStringLiteral("PatientKey")).toString();
            idNum_ = picked.value(QStringLiteral("IdNum")).toString();
        }
        // This also happens when the search was closed without a pick: the kept admission is then
        // read again from the database, and entries typed but not saved are dropped.
        ClearForm1Fields();
        if (patientKey_.isEmpty()) {
            return;
        }
        // The header comes first because the three calls after it read the hospital or admission
        // number from its boxes.
        LoadPatientInfo();
        loadMemberInformation();
        LoadRelationship();
        LoadAdmDavrelonType();
    } catch (const std::exception& e) {
        // A load that broke off part way may show a mix of cleared and loaded fields, so the
        // button is disabled before the error is shown.
        cmdCheckMDR->setEnabled(false);
        showError(e);
    }
}

void frmForm1Entry::SearchBarcodePatient() {
    try {
        const data::RecordSet rs =
            data::connection().call(QStringLiteral("Patient_Data..proc_Bar_Search_Patient"),
                                    {txtPatInfo[1]->text(), QStringLiteral("10")});
        if (rs.recordCount() == 0) {
            return;
        }
        grdListConsultation->setFixedCols(0);
        data::setDataSource(*grdListConsultation, rs);
        // The format follows the data so that these headings replace the ones the data brought.
        // The caret centres a column, and the seven headings match the seven widths below.
        grdListConsultation->setFormatString(
            QStringLiteral("^Hospital # |^Admission # |^Admission Date |^Discharge Date |^Age "
                           "|^Address |^Account #"));
        const int widths[] = {1200, 1200, 1200, 1200, 800, 5000, 1200};
        for (int c = 0; c < 7; ++c) {
            grdListConsultation->setColWidth(c, widths[c]);
        }
        grdListConsultation->setEnabled(true);
    } catch (const std::exception& e) {
        showError(e);
    }
}

// A number without a record moves the clerk on to the birth date to type the member in by hand.
// With one, the record must be loaded before fillMemberFromRecord, which takes no argument.
void frmForm1Entry::memberNumberEntered() {
    try {
        outside::ClaimMember& member = state::ensure(outside::components().objClaimRecord).Member();
        bool found = false;
        member.Load(txtMemNumber->text(), &found);
        if (!found) {
            dtpBday->setFocus();
            return;
        }
        fillMemberFromRecord();
        txtEmplrNumber->setFocus();
        // Puts the membership type back to the first one and the current user into the receipt
        // box; the sex is then read from the admission's stored form.
        LoadMemberInfo();
        LoadMemberSex();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmForm1Entry::LoadMemberSex() {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_GetForm1"),
                                {idNum_.trimmed(), txtPatInfo[1]->text().trimmed()});
    if (rs.recordCount() > 0) {
        selectSex(form1ColumnText(rs, "MemberSex") == QStringLiteral("F") ? QStringLiteral("F")
                                                                          : QStringLiteral("M"));
    }
}

// Runs for each change of the number, typed or set by code. An empty number still reloads the
// other-hospital grid but skips the search for availments.
void frmForm1Entry::txtMemNumber_Change() {
    try {
        LoadOtherHospitalGrid();
        if (!txtMemNumber->text().isEmpty()) {
            SearchMemberAccount(txtMemNumber->text());
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

int frmForm1Entry::memberTypeCodeOf(int listPosition) const {
    return state::ensure(outside::components().objMemberTypeCatalog)
        .MemberTypes()
        .Item(listPosition + 1)
        .Code();
}

void frmForm1Entry::cmbType_Click() {
    try {
        const QString id = txtPatInfo[0]->text().trimmed();
        // With no admission number in the header there is no claim to ask about, so the
        // transmittal test is skipped.
        if (!id.isEmpty() && modTemp::HasTransmittalDate(id)) {
            ui::MsgBox(QStringLiteral("You cannot make adjustment on Membership Type. Patient's "
                                      "Claim is already transmitted"),
                       ui::vbOKOnly);
            return;
        }
        // The catalogue's code decides, not the position in the list: code 2 disables the validity
        // frame, code 3 enables it.
        fraOWWAIndigent->setEnabled(memberTypeCodeOf(cmbType->currentIndex()) > 2);
    } catch (const std::exception& e) {
        showError(e);
    }
}

// An admission without a category clears both boxes, so the previous one's category doesn't
// linger.
void frmForm1Entry::LoadAdmDavrelonType() {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..Davre_GetAdmDavrelonType"), {txtPatInfo[0]->text().trimmed()});
    if (rs.recordCount() == 0) {
        txtMedCode->clear();
        txtMedDescription->clear();
        return;
    }
    txtMedCode->setText(form1ColumnText(rs, "code"));
    // Written after the code, because setting the code runs txtMedCode_Change; the description
    // from this query is the one that remains.
    txtMedDescription->setText(form1ColumnText(rs, "Description"));
}

void frmForm1Entry::LoadDavrelonType(const QString& code) {
    // A code without a description leaves the present text in place.
    if (const auto description =
            claims::form1::admittingTypeDescription(data::connection(), code)) {
        txtMedDescription->setText(*description);
    }
}

void frmForm1Entry::cmdUpdateDavrelon_Click() {
    const QString id = txtPatInfo[0]->text().trimmed();
    if (id.isEmpty()) {
        return;
    }
    try {
        const QString code = txtMedCode->text().trimmed().toUpper();
        data::Db& db = data::connection();
        {
            // The update and its audit row are committed together, and an exception from either
            // skips the commit. The inner block ends the transaction before the message box, so it
            // isn't held open while the clerk reads.
            data::Transaction tx(db);
            db.call(QStringLiteral("Davre_UpdateAdmDavrelonType"), {id, code});
            data::writeAuditRow(
                db, data::employeeCode(),
                QStringLiteral("Form 1: Update ") + id + QStringLiteral(" DavrelonType to ") + code,
                id);
            tx.commit();
        }
        ui::MsgBox(QStringLiteral("Membership updated."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        // Reads the category back, so the boxes show what was stored and not what was typed.
        LoadAdmDavrelonType();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmForm1Entry::btnRefresh_Click() {
    // The supervisor's pass and the confirmation both come before the deletion; refusing either
    // leaves the stored form untouched.
    if (!rights::supervisorPasses(QStringLiteral("refresh Claim Form 1"),
                                  QStringLiteral("Refresh Form 1"))) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure?"), ui::vbYesNo, QStringLiteral("WARNING")) !=
        ui::vbYes) {
        return;
    }
    try {
        data::connection().call(QStringLiteral("Davrelon..Davre_DeleteForm1Entry"),
                                {txtPatInfo[0]->text().trimmed()});
        // The window closes because it still shows the form just deleted. If the deletion fails,
        // this line is skipped and the window stays open with the error.
        close();
    } catch (const std::exception& e) {
        showError(e);
    }
}

}  // namespace members
