// The member registration form: the dependents page.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "claims/PmrfDependents.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/widgets/GridSource.h"
#include "members/frmPMRF.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"

namespace members {

void frmPMRF::FormatDependentsGrid() {
    // Column 0 (the PIN) is hidden; column 1 holds the dependent's number.
    static const int widths[12] = {0,    600,  1500, 1500, 1500, 1000,
                                   1500, 1000, 1000, 1200, 1000, 1100};
    flxDependentList->setFixedCols(0);
    if (flxDependentList->Cols() < 12) {
        flxDependentList->setCols(12);
    }
    for (int c = 0; c < 12; ++c) {
        flxDependentList->setColWidth(c, widths[c]);
    }
}

void frmPMRF::LoadDependentsGrid(const QString& pin) {
    showDependents(claims::pmrf::dependentsList(data::connection(), pin));
}

void frmPMRF::showDependents(const data::RecordSet& rows) {
    flxDependentList->Clear();
    flxDependentList->setFixedCols(0);
    if (rows.recordCount() == 0) {
        flxDependentList->setRows(2);
        FormatDependentsGrid();
        return;
    }
    data::setDataSource(*flxDependentList, rows);
    FormatDependentsGrid();
}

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

void frmPMRF::enableDependentEntry(bool on) {
    for (QLineEdit* box : dependentBoxes) {
        box->setEnabled(on);
    }
    dpDDBdate->setEnabled(on);
    chkDDNoMidName->setEnabled(on);
    chkDDMononym->setEnabled(on);
    chkDDDisabled->setEnabled(on);
}

// The number of the dependent on the list's current row ("" when none).
QString frmPMRF::selectedDependent() const {
    const int row = flxDependentList->Row();
    if (row < flxDependentList->FixedRows()) {
        return QString();
    }
    return flxDependentList->TextMatrix(row, 1).trimmed();
}

bool frmPMRF::LoadDependentEntry(const QString& pin, const QString& id) {
    const std::optional<claims::pmrf::Dependent> d =
        claims::pmrf::loadDependent(data::connection(), pin, id);
    if (!d) {
        cmdSaveDependents->setEnabled(false);
        return false;
    }
    lblIDDependent->setText(d->id);
    const std::array<QString, 6> texts{d->last,   d->first,        d->extension,
                                       d->middle, d->relationship, d->citizenship};
    for (size_t k = 0; k < 6; ++k) {
        dependentBoxes[k]->setText(texts[k]);
    }
    dpDDBdate->setDate(d->birthDate);
    chkDDNoMidName->setChecked(d->noMiddleName);
    chkDDMononym->setChecked(d->mononym);
    chkDDDisabled->setChecked(d->disabled);
    cmdSaveDependents->setEnabled(true);
    return true;
}

void frmPMRF::cmdAdd_Click() {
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
    strDependentMode = QStringLiteral("ADD");
}

void frmPMRF::cmdUpdate_Click() {
    const QString id = selectedDependent();
    if (id.isEmpty()) {
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to update the Dependent's information?"),
                   ui::vbYesNo, QStringLiteral("Message")) != ui::vbYes) {
        return;
    }
    enableDependentEntry(true);
    try {
        LoadDependentEntry(txtPIN->text().trimmed(), id);
    } catch (const std::exception& e) {
        cmdSaveDependents->setEnabled(false);
        showError(e);
        return;
    }
    strDependentMode = QStringLiteral("UPDATE");
}

void frmPMRF::cmdRemove_Click() {
    const QString id = selectedDependent();
    if (!id.isEmpty()) {
        if (ui::MsgBox(QStringLiteral("Do you want to remove this Dependent?"), ui::vbYesNo,
                       QStringLiteral("Message")) != ui::vbYes) {
            return;
        }
        try {
            claims::pmrf::removeDependent(data::connection(), txtPIN->text().trimmed(), id);
            LoadDependentsGrid(txtPIN->text().trimmed());
        } catch (const std::exception& e) {
            showError(e);
            return;
        }
    }
    cmdSaveDependents->setEnabled(false);
    emptyDependentEntry();
}

void frmPMRF::cmdSaveDependents_Click() {
    // Only after "Add" or "Update": the mode says whether a number is drawn or kept.
    if (strDependentMode.isEmpty()) {
        return;
    }
    claims::pmrf::Dependent d;
    d.id = lblIDDependent->text();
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
    const QString pin = txtPIN->text().trimmed();
    try {
        claims::pmrf::saveDependent(data::connection(), strDependentMode, pin, d,
                                    data::employeeCode());
        LoadDependentsGrid(pin);
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    cmdSaveDependents->setEnabled(false);
    emptyDependentEntry();
}

}  // namespace members
