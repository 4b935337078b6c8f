// The member registration form: the dependents page. The dependents are kept on the form,
// added, changed and removed there, and written with the form by "Save/Print".
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "claims/PmrfChecks.h"
#include "members/frmPMRF.h"
#include "ui/DateBoxesAccept.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"

namespace members {

namespace {

QString dependentMark(bool on) {
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Both an invalid date and the form's "no date" give an empty cell; 5 March 2010 gives
// "03/05/2010".
QString dependentBirthText(const QDate& born) {
    return born.isValid() && born != claims::pmrf::noDate()
               ? born.toString(QStringLiteral("MM/dd/yyyy"))
               : QString();
}

}  // namespace

void frmPMRF::FormatDependentsGrid() {
    // Column 0 (the PIN) is hidden; column 1 holds the dependent's number.
    static const int widths[12] = {0,    600,  1500, 1500, 1500, 1000,
                                   1500, 1000, 1000, 1200, 1000, 1100};
    flxDependentList->setFixedCols(0);
    flxDependentList->setCols(12);
    // Twelve captions, in the same order as the widths above and the cells built in
    // showDependents. A new column has to go into all three at the same place, with the count of
    // 12 raised wherever it is used.
    flxDependentList->setFormatString(
        QStringLiteral("<PIN|^ID|<LAST NAME|<FIRST NAME|<NAME EXTENSION|<MIDDLE NAME"
                       "|<RELATIONSHIP|<CITIZENSHIP|^DATE OF BIRTH|^NO MIDDLE NAME|^MONONYM"
                       "|^WITH PERMANENT DISABILITY"));
    for (int c = 0; c < 12; ++c) {
        flxDependentList->setColWidth(c, widths[c]);
    }
}

// The dependents the form opened or saved, as stored.
void frmPMRF::keepStoredDependents(const QList<claims::pmrf::Dependent>& stored) {
    // The whole list is replaced, so dependents added, changed or removed since the last load or
    // save are dropped here unless the save has already taken them.
    dependents_.clear();
    for (const claims::pmrf::Dependent& d : stored) {
        dependents_.append({d, claims::pmrf::DependentState::Stored});
    }
    // The old place pointed into the list just replaced, so it must not survive it.
    editing_ = -1;
    showDependents();
}

// The list: one row a dependent, by number, with its captions, marks and dates as the form
// shows them; an emptied list keeps its heading and one empty row.
void frmPMRF::showDependents() {
    const QList<claims::pmrf::ListedDependent> listed = claims::pmrf::listedDependents(dependents_);
    flxDependentList->Clear();
    // One heading row and one row a dependent, but at least two rows: 0 or 1 dependents give 2
    // rows, 3 give 4.
    flxDependentList->setRows(std::max<int>(2, static_cast<int>(listed.size()) + 1));
    FormatDependentsGrid();
    // Filled in step with the rows, so its entry 0 belongs to grid row 1, the row below the
    // heading. The place comes from declaredAt because a row's number need not be the dependent's
    // index in dependents_.
    listedAt_.clear();
    const QString pin = txtPIN->text().trimmed();
    int row = 1;
    for (const claims::pmrf::ListedDependent& l : listed) {
        const claims::pmrf::Dependent& d = l.dependent;
        const QString cells[12] = {pin,
                                   d.id,
                                   d.last,
                                   d.first,
                                   d.extension,
                                   d.middle,
                                   d.relationship,
                                   d.citizenship,
                                   dependentBirthText(d.birthDate),
                                   dependentMark(d.noMiddleName),
                                   dependentMark(d.mononym),
                                   dependentMark(d.disabled)};
        for (int c = 0; c < 12; ++c) {
            flxDependentList->setTextMatrix(row, c, cells[c]);
        }
        listedAt_.append(l.declaredAt);
        ++row;
    }
}

// Empties the entry row only: strDependentMode and editing_ stay as they are, so callers that end
// or start an entry set those themselves.
void frmPMRF::emptyDependentEntry() {
    lblIDDependent->clear();
    for (QLineEdit* box : dependentBoxes) {
        box->clear();
    }
    dpDDBdate->setDate(claims::pmrf::noDate());
    chkDDNoMidName->setChecked(false);
    chkDDMononym->setChecked(false);
    chkDDDisabled->setChecked(false);
}

// Leaves the page's buttons alone; the button that keeps the entry is switched separately by the
// methods that start and end an entry.
void frmPMRF::enableDependentEntry(bool on) {
    for (QLineEdit* box : dependentBoxes) {
        box->setEnabled(on);
    }
    dpDDBdate->setEnabled(on);
    chkDDNoMidName->setEnabled(on);
    chkDDMononym->setEnabled(on);
    chkDDDisabled->setEnabled(on);
}

// The dependent on the list's current row: its place among the form's dependents, -1 when the
// row holds none.
qsizetype frmPMRF::selectedDependent() const {
    // Row() counts the heading too, so the fixed rows come off first: with one fixed row, grid row
    // 2 gives 1, the second entry of listedAt_. The upper bound also covers the empty row of an
    // emptied list, where listedAt_ has no entries and the answer is -1.
    const int row = flxDependentList->Row() - flxDependentList->FixedRows();
    return row >= 0 && row < listedAt_.size() ? listedAt_[row] : -1;
}

// The place must be a valid index into dependents_, as it is used unchecked; cmdUpdate_Click gets
// it from selectedDependent and stops on -1. The number shown is the one listedDependents gives,
// so the label agrees with the list's ID column.
void frmPMRF::LoadDependentEntry(qsizetype declaredAt) {
    const claims::pmrf::Dependent& d = dependents_[declaredAt].dependent;
    const QList<claims::pmrf::ListedDependent> listed = claims::pmrf::listedDependents(dependents_);
    for (const claims::pmrf::ListedDependent& l : listed) {
        if (l.declaredAt == declaredAt) {
            lblIDDependent->setText(l.dependent.id);
        }
    }
    // Same order as dependentBoxes and as the indexes read back in dependentEntry; moving one of
    // them alone would swap fields when a dependent is updated.
    const std::array<QString, 6> texts{d.last,   d.first,        d.extension,
                                       d.middle, d.relationship, d.citizenship};
    for (size_t k = 0; k < 6; ++k) {
        dependentBoxes[k]->setText(texts[k]);
    }
    dpDDBdate->setDate(d.birthDate);
    chkDDNoMidName->setChecked(d.noMiddleName);
    chkDDMononym->setChecked(d.mononym);
    chkDDDisabled->setChecked(d.disabled);
    cmdSaveDependents->setEnabled(true);
}

// The id is not read from the label and stays unset here; cmdSaveDependents_Click copies it from
// the kept dependent when one is being changed.
claims::pmrf::Dependent frmPMRF::dependentEntry() const {
    claims::pmrf::Dependent d;
    d.last = dependentBoxes[0]->text();
    d.first = dependentBoxes[1]->text();
    d.extension = dependentBoxes[2]->text();
    d.middle = dependentBoxes[3]->text();
    d.relationship = dependentBoxes[4]->text();
    d.citizenship = dependentBoxes[5]->text();
    d.birthDate = dpDDBdate->date();
    d.noMiddleName = chkDDNoMidName->isChecked();
    d.mononym = chkDDMononym->isChecked();
    d.disabled = chkDDDisabled->isChecked();
    return d;
}

void frmPMRF::cmdAdd_Click() {
    // A button group answers -1 when none of its buttons is checked, which here means no purpose
    // was chosen.
    if (purposeGroup->checkedId() < 0) {
        ui::MsgBox(QStringLiteral(
            "Is this intended for REGISTRATION or UPDATING/AMENDMENT? Kindly specify."));
        return;
    }
    if (!claims::pmrf::isValidPin(txtPIN->text())) {
        ui::MsgBox(QStringLiteral("Invalid PIN"));
        return;
    }
    flxDependentList->setEnabled(true);
    cmdSaveDependents->setEnabled(true);
    enableDependentEntry(true);
    emptyDependentEntry();
    // The mode and editing_ go together: "ADD" with -1 makes cmdSaveDependents_Click append the
    // entry, while "UPDATE" with a place makes it overwrite that dependent.
    strDependentMode = QStringLiteral("ADD");
    editing_ = -1;
}

void frmPMRF::cmdUpdate_Click() {
    const qsizetype at = selectedDependent();
    if (at < 0) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to update the Dependent's information?"),
                   ui::vbYesNo, QStringLiteral("Message")) != ui::vbYes) {
        return;
    }
    enableDependentEntry(true);
    LoadDependentEntry(at);
    strDependentMode = QStringLiteral("UPDATE");
    // This is an index into dependents_, not a grid row. The methods that replace, shorten or
    // extend the list set it back to -1, so it does not go on pointing at another dependent.
    editing_ = at;
}

// Takes the dependent off the list; a stored one is deleted when the form is saved.
void frmPMRF::cmdRemove_Click() {
    const qsizetype at = selectedDependent();
    if (at >= 0) {
        if (ui::MsgBox(QStringLiteral("Do you want to remove this Dependent?"), ui::vbYesNo,
                       QStringLiteral("Message")) != ui::vbYes) {
            return;
        }
        // An added dependent has nothing stored to delete, so it simply leaves the list. Any other
        // stays in dependents_ marked Removed, so that the save still learns of it.
        if (dependents_[at].state == claims::pmrf::DependentState::Added) {
            dependents_.removeAt(at);
        } else {
            dependents_[at].state = claims::pmrf::DependentState::Removed;
        }
        // Taking an element out moves the later ones down: removing place 1 of 0, 1 and 2 turns 2
        // into 1. The place being edited is therefore forgotten and showDependents builds
        // listedAt_ anew.
        editing_ = -1;
        showDependents();
    }
    // Reached also when no dependent is selected, so the click then just empties the entry row.
    // Answering anything but yes returns earlier and leaves the entry as it was.
    cmdSaveDependents->setEnabled(false);
    emptyDependentEntry();
}

// Keeps the entry row on the list: a new dependent after "Add", the changed one after
// "Update". The form's "Save/Print" stores them.
void frmPMRF::cmdSaveDependents_Click() {
    // The mode is empty until "Add" or "Update" has been used since the form was opened, and
    // nothing is kept before that.
    if (strDependentMode.isEmpty() || !ui::dateBoxAccepts(dpDDBdate)) {
        return;
    }
    claims::pmrf::Dependent d = dependentEntry();
    const QString refusal =
        claims::pmrf::dependentRefusal(d, QDate::currentDate(), QStringLiteral("Dependent's"));
    // A refused entry stays in the boxes for correction, and the list, the mode and editing_ are
    // unchanged.
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    // The range test guards the unchecked access to dependents_[editing_] below.
    const bool update = strDependentMode == QLatin1String("UPDATE") && editing_ >= 0 &&
                        editing_ < dependents_.size();
    if (update) {
        claims::pmrf::DeclaredDependent& kept = dependents_[editing_];
        // The entry carries no id, so the kept one is put back before the dependent is
        // overwritten.
        d.id = kept.dependent.id;
        kept.dependent = d;
        // Only a Stored dependent becomes Changed. One still Added stays Added however often it is
        // edited, because the save has yet to insert it.
        if (kept.state == claims::pmrf::DependentState::Stored) {
            kept.state = claims::pmrf::DependentState::Changed;
        }
    } else {
        dependents_.append({d, claims::pmrf::DependentState::Added});
    }
    editing_ = -1;
    showDependents();
    // Off until "Add" or "Update" starts another entry, so a second click cannot keep the emptied
    // row as well.
    cmdSaveDependents->setEnabled(false);
    emptyDependentEntry();
}

}  // namespace members
