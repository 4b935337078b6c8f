/*
 * Loads, edits and stores the maternity record of one patient ID. Form_Load blanks the controls,
 * fills the header from the patient store, then applies the stored record or falls back to the
 * current date and time. Groups of boxes travel as single strings, text joined with ";" and ticks
 * as a run of 1s and 0s, and the put helpers undo on load what joined and flags do on save. Saving
 * passes its values to the stored procedure by position. cmdSave_Click checks the dates, asks for
 * user validation where that is switched on, saves, and then turns to the printed record.
 */
#include "entry/frmMaternity.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/Commands.h"
#include "ui/DateBoxesAccept.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace entry {

namespace {

// kDate serves both display and storage. kStamp must keep matching the text that the stamp lambda
// in saveValues builds, or putTime could not read saved times back.
const QString kDate = QStringLiteral("MM/dd/yyyy");
const QString kStamp = QStringLiteral("MM/dd/yyyy HH:mm:ss");
// What a visit-date box shows while unfilled; saveValues turns it into an empty slot.
const QString kBlankVisit = QStringLiteral("  /  /  ");

QString flag(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// One character for each box in list order: three boxes with the first and last ticked give "101".
// Reordering a list would change the meaning of records already stored.
QString flags(const QList<QCheckBox*>& boxes) {
    QString s;
    for (const QCheckBox* box : boxes) {
        s += flag(box);
    }
    return s;
}

// Empty boxes keep their place, so "120", "" and "118" become "120;;118" and each value returns to
// its own box on load.
QString joined(const QList<QLineEdit*>& boxes) {
    QStringList parts;
    for (const QLineEdit* box : boxes) {
        parts << box->text().trimmed();
    }
    return parts.join(QLatin1Char(';'));
}

// A stored list split into its slots: each slot the text before the next ";", the last slot
// the rest; a short list fills the slots it has and leaves the others empty.
QStringList splitSlots(const QString& stored, int count) {
    QStringList parts;
    QString rest = stored;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = rest.indexOf(QLatin1Char(';'));
        // The result has exactly count entries. With count 3, "a;b;c;d" gives "a", "b" and "c;d",
        // while "a" gives "a" and two empty slots.
        if (i == count - 1 || at < 0) {
            parts << rest;
            rest.clear();
        } else {
            parts << rest.left(at);
            rest = rest.mid(at + 1);
        }
    }
    return parts;
}

// Indexing parts by box is in range because splitSlots is asked for one slot per box. Boxes beyond
// a short list are emptied.
void putSlots(const QList<QLineEdit*>& boxes, const QString& stored) {
    const QStringList parts = splitSlots(stored, static_cast<int>(boxes.size()));
    for (int i = 0; i < boxes.size(); ++i) {
        boxes.at(i)->setText(parts.at(i).trimmed());
    }
}

void putFlags(const QList<QCheckBox*>& boxes, const QString& stored) {
    for (int i = 0; i < boxes.size(); ++i) {
        // The length is tested before the character, so a short string leaves the remaining boxes
        // unticked: "10" over three boxes ticks only the first.
        boxes.at(i)->setChecked(i < stored.size() && stored.at(i) == QLatin1Char('1'));
    }
}

void putDate(QDateEdit* picker, const QString& text) {
    // The first ten characters are the date, so "03/05/2024 14:30:00" also works here. Text that
    // does not parse leaves the picker as it was.
    const QDate d = QDate::fromString(text.left(10), kDate);
    if (d.isValid()) {
        picker->setDate(d);
    }
}

void putTime(QTimeEdit* picker, const QString& stamp) {
    // Needs the full stamp; a date without a time does not parse and leaves the time unchanged.
    const QDateTime d = QDateTime::fromString(stamp, kStamp);
    if (d.isValid()) {
        picker->setTime(d.time());
    }
}

// A stored answer that reads as true: a number other than 0, or "True"; anything else (empty,
// text) is false.
bool isTrue(const QString& stored) {
    const QString t = stored.trimmed();
    bool number = false;
    const double value = t.toDouble(&number);
    // "1", "-1" and "TRUE" are true; "0", "yes" and an empty string are false.
    return number ? value != 0 : t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Handles keys before the watched box sees them. Returning true consumes the key, so the box does
// not also process the original; other events go on to ClaimDialog.
bool frmMaternity::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on like Tab, and because it is consumed here it does not reach the
            // dialog's default button.
            focusNextChild();
            return true;
        }
        const QString text = key->text();
        // A ";" inside a list value would split it into two on the next load.
        if (text.contains(QLatin1Char(';')) && listBoxes_.contains(watched)) {
            return true;
        }
        // Digits, signs and control characters equal their own upper case and pass through
        // untouched. For letters the capital is inserted at the cursor, replacing a selection as
        // normal typing would.
        if (!text.isEmpty() && text != text.toUpper()) {
            if (auto* line = qobject_cast<QLineEdit*>(watched)) {
                line->insert(text.toUpper());
                return true;
            }
            if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
                plain->insertPlainText(text.toUpper());
                return true;
            }
        }
    }
    return ClaimDialog::eventFilter(watched, event);
}

void frmMaternity::clearControls() {
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        // The search also finds the line edits inside the date and time pickers, whose parent is a
        // spin box; those are left alone, since their text belongs to the picker.
        if (box->parent() != nullptr && qobject_cast<QAbstractSpinBox*>(box->parent()) == nullptr) {
            box->clear();
        }
    }
    txtAdmDiagnosis_->clear();
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        box->setChecked(false);
    }
    for (QRadioButton* option : optYesNo_) {
        // Qt keeps one button of an auto-exclusive set checked, so exclusivity is lifted for a
        // moment to leave both Yes and No unchecked.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    for (QLabel* label : lblPatInfo_) {
        label->clear();
    }
    SSTab1_->setCurrentIndex(0);
}

// The form of the ID picks the source: one that converts to a whole number is opened as an
// admission, anything else as an outpatient visit. If the visit cannot be opened, the labels keep
// the blanks from clearControls.
void frmMaternity::fillHeader() {
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    bool numeric = false;
    IdNum().toLongLong(&numeric);
    const auto name = [](const outside::PatientVisit& visit) {
        const outside::PatientPerson& p = visit.Patient();
        return p.LastName().trimmed() + QStringLiteral(", ") + p.FirstName().trimmed() +
               QStringLiteral(" ") + p.MiddleName().trimmed();
    };
    if (numeric && store.clsAdmission().OpenAdmission(IdNum())) {
        const outside::PatientVisit& visit = store.clsAdmission();
        lblPatInfo_[0]->setText(QStringLiteral(" ") + name(visit));
        // 30 December 1899 is day zero of OLE Automation dates, so a date not after it counts as
        // no admission date and the label stays empty.
        if (visit.AdmissionDate().date() > QDate(1899, 12, 30)) {
            lblPatInfo_[1]->setText(QStringLiteral(" ") + visit.AdmissionDate().toString(kDate));
        }
        const QString discharged = mdlMembers::GetValidDischargeDate(IdNum());
        if (!discharged.isEmpty()) {
            lblPatInfo_[2]->setText(QStringLiteral(" ") + discharged);
        }
        lblPatInfo_[3]->setText(QStringLiteral(" ") + visit.IDNumber());
    } else if (!numeric && store.clsOutPatient().OpenOutPatient(IdNum())) {
        const outside::PatientVisit& visit = store.clsOutPatient();
        lblPatInfo_[0]->setText(QStringLiteral(" ") + name(visit));
        lblPatInfo_[3]->setText(visit.IDNumber());
        // For an outpatient the visit's one date fills both the admission and the discharge label.
        lblPatInfo_[1]->setText(visit.AdmissionDate().toString(kDate));
        lblPatInfo_[2]->setText(visit.AdmissionDate().toString(kDate));
    }
}

void frmMaternity::Form_Load() {
    // Has to come first: it also empties the header labels and the boxes that the next two calls
    // fill.
    clearControls();
    fillHeader();
    // False covers both a patient without a record and a read that failed, so either way the
    // pickers start at the current date and time.
    if (!LoadMaternityInfo()) {
        const QDateTime now = QDateTime::currentDateTime();
        for (QDateEdit* picker : {dtpPrenatalDate_, dtpLMPDate_, dtpExpectedDeliveryDate_,
                                  dtpDeliveryDate_, dtpPostpartumDate_, dtpDcrDate_}) {
            picker->setDate(now.date());
        }
        // Rebuilt from hour and minute to drop the seconds: 14:35:42 becomes 14:35:00.
        dtpDeliveryTime_->setTime(QTime(now.time().hour(), now.time().minute()));
        dtpDcrTime_->setTime(QTime(now.time().hour(), now.time().minute()));
    }
}

// True only when a record was found and applied to its end; an error is reported here, so the
// caller does not have to.
bool frmMaternity::LoadMaternityInfo() {
    try {
        const data::RecordSet rs = data::connection().call(
            QStringLiteral("Davrelon..Davre_GetMaternityInfo"), {IdNum().trimmed()});
        if (rs.recordCount() == 0) {
            return false;
        }
        const auto text = [&rs](const char* column) {
            return rs.text(QString::fromLatin1(column));
        };
        putDate(dtpPrenatalDate_, text("PrenatalDate"));
        chkVitalSigns_->setChecked(rs.toBool(QStringLiteral("PrenatalVitalSigns")));
        chkAscertain_->setChecked(rs.toBool(QStringLiteral("PrenatalAscertain")));
        putDate(dtpLMPDate_, text("MenstrualHistLMP"));
        txtMenarcheAge_->setText(text("MenarcheAge").trimmed());
        txtAdmDiagnosis_->setPlainText(text("AdmDiagnosis").trimmed());
        // Button 0 is Yes and 1 is No. A stored answer that does not read as true, an empty one
        // included, selects No.
        optYesNo_[isTrue(text("BenefitsAvailment")) ? 0 : 1]->setChecked(true);
        putDate(dtpExpectedDeliveryDate_, text("ExpectedDeliveryDate"));
        // The column holds date and time in one stamp, so it is read twice, once for each picker;
        // DCRDate below works the same way.
        putDate(dtpDeliveryDate_, text("DeliveryDate"));
        putTime(dtpDeliveryTime_, text("DeliveryDate"));
        const QList<std::pair<QLineEdit*, const char*>> texts{
            {txtObstetricIndex_, "ObstetricIndex"}, {txtAOGbyLMP_, "AOGbyLMP"},
            {txtDeliveryManner_, "DeliveryManner"}, {txtPresentation_, "Presentation"},
            {txtfetalOutcome_, "FetalOutcome"},     {txtSex_, "Sex"},
            {txtBirthWeight_, "BirthWeight"},       {txtAPGARScore_, "APGARScore"}};
        // Single-value boxes paired with their columns; a new plain text field needs an entry
        // above and a matching place in saveValues.
        for (const auto& [box, column] : texts) {
            box->setText(text(column).trimmed());
        }
        putDate(dtpPostpartumDate_, text("PostpartumDate"));
        putDate(dtpDcrDate_, text("DCRDate"));
        putTime(dtpDcrTime_, text("DCRDate"));
        putSlots(txtObstetricHist_, text("ObstetricHist"));
        putFlags(chkObstetric_, text("ObstetricRisk"));
        putFlags(chkMedSurg_, text("MedSurgRisk"));
        putSlots(txtVisitDate_, text("VisitDate"));
        putSlots(txtAOG_, text("AOG"));
        putSlots(txtWeight_, text("Weight"));
        putSlots(txtCR_, text("CR"));
        putSlots(txtRR_, text("RR"));
        putSlots(txtBP_, text("BP"));
        putSlots(txtTemperature_, text("Temperature"));
        putFlags(chkPostPartum_, text("PostpartumCare"));
        putSlots(txtPostPartumRemarks_, text("PospartumRemarks"));
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbOKOnly, QStringLiteral("ERROR"));
        return false;
    }
}

// Builds the procedure's arguments after the patient ID, as text. Formats and list order have to
// mirror LoadMaternityInfo, which reads the same values back.
QStringList frmMaternity::saveValues() const {
    const auto date = [](const QDateEdit* picker) { return picker->date().toString(kDate); };
    const auto stamp = [](const QDateEdit* d, const QTimeEdit* t) {
        return d->date().toString(kDate) + QStringLiteral(" ") +
               t->time().toString(QStringLiteral("HH:mm:ss"));
    };
    QStringList visits;
    for (const QLineEdit* box : txtVisitDate_) {
        // joined is not used for the visits because an unfilled box shows its separators. A filled
        // first box and a blank second one give "01/05/2024;".
        const QString shown = box->displayText();
        visits << (shown == kBlankVisit ? QString() : shown);
    }
    // The values carry no names, so their order is the contract with Davre_SaveMaternity; moving
    // one would store it in another field.
    return {date(dtpPrenatalDate_),
            flag(chkVitalSigns_),
            flag(chkAscertain_),
            date(dtpLMPDate_),
            txtMenarcheAge_->text().trimmed(),
            joined(txtObstetricHist_),
            flags(chkObstetric_),
            flags(chkMedSurg_),
            txtAdmDiagnosis_->toPlainText().trimmed(),
            optYesNo_[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            date(dtpExpectedDeliveryDate_),
            visits.join(QLatin1Char(';')),
            joined(txtAOG_),
            joined(txtWeight_),
            joined(txtCR_),
            joined(txtRR_),
            joined(txtBP_),
            joined(txtTemperature_),
            stamp(dtpDeliveryDate_, dtpDeliveryTime_),
            txtObstetricIndex_->text().trimmed(),
            txtAOGbyLMP_->text().trimmed(),
            txtDeliveryManner_->text().trimmed(),
            txtPresentation_->text().trimmed(),
            txtfetalOutcome_->text().trimmed(),
            txtSex_->text().trimmed(),
            txtBirthWeight_->text().trimmed(),
            txtAPGARScore_->text().trimmed(),
            date(dtpPostpartumDate_),
            stamp(dtpDcrDate_, dtpDcrTime_),
            flags(chkPostPartum_),
            joined(txtPostPartumRemarks_)};
}

bool frmMaternity::SaveMaternity() {
    // The ID goes first, ahead of the values from saveValues.
    QVariantList args{IdNum()};
    for (const QString& value : saveValues()) {
        args << value;
    }
    try {
        // Only an exception counts as failure. It is shown here, so cmdSave_Click can simply stop
        // when the result is false.
        data::connection().call(QStringLiteral("Davrelon..Davre_SaveMaternity"), args);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbOKOnly, QStringLiteral("ERROR"));
        return false;
    }
    return true;
}

void frmMaternity::cmdSave_Click() {
    // A date or time typed counts first: one refused is said, and nothing is stored.
    if (!ui::dateBoxesAccept(this)) {
        return;
    }
    state::Hospital& g = state::hospital();
    if (g.blnAllowUserVerification) {
        // The prompt's outcome is read from blnUserValidated below, not from the result of exec.
        // The remark carries the patient ID.
        auto& prompt = ui::Instances::fresh<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(QStringLiteral("Maternity Data Entry- Save, Adm.No ") + IdNum());
        ui::Dialogs::exec(prompt);
    }
    // Validation is tested first, so nothing is written without it. The flag is tested even when
    // no prompt was shown, so it must already be true in that case.
    if (!g.blnUserValidated || !SaveMaternity()) {
        return;
    }
    ui::MsgBox(QStringLiteral("Saved successfully!"), ui::vbOKOnly);
    // The record is stored by now; this only decides between opening the report for the same ID
    // and saying that printing is not available.
    if (ui::Windows::has(QStringLiteral("frmView2"))) {
        ui::Windows::open(QStringLiteral("frmView2"),
                          {{QStringLiteral("WhatReport"), 4}, {QStringLiteral("IdNum"), IdNum()}});
    } else {
        ui::MsgBox(QStringLiteral("Maternity record printing is not available yet."), ui::vbOKOnly);
    }
}

DAVRELON_WINDOW(frmMaternity) {
    return claimDialogWindow<frmMaternity>();
}

// The record of the selected row of the computed (column 1) or posted list (column 4).
DAVRELON_COMMAND(frmDavrelon, mnuMaternityEntry) {
    // Without a main selection on the host window there is no row to take an ID from, so the
    // command does nothing.
    ui::MainSelection* selection = ui::MainSelection::of(host);
    if (selection == nullptr) {
        return;
    }
    const int tab = selection->selectedTab();
    // The two lists keep the ID in different columns. Any other tab gives an empty ID, which ends
    // the command just as a list without a usable row does.
    const QString id = tab == 3   ? mainListCell(host, 3, 1)
                       : tab == 4 ? mainListCell(host, 4, 4)
                                  : QString();
    if (id.isEmpty()) {
        return;
    }
    ui::Windows::open(QStringLiteral("frmMaternity"), {{QStringLiteral("IdNum"), id}});
}

}  // namespace entry
