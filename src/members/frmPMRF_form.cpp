// The member registration form: the PIN, loading, the membership options, the save and the
// print, and the address aids.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "claims/PmrfSave.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/RaisedError.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "members/frmPMRF.h"
#include "outside/Components.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/ZipCodePicker.h"
#include "printing/frmView.h"
#include "state/Lifetime.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"

namespace members {

namespace {

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
// buttons are cleared and restored afterwards.
void pmrfUnselect(QButtonGroup* group) {
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) {
        b->setChecked(false);
    }
    group->setExclusive(true);
}

// A negative option clears the group. An option with no button of that id leaves the current
// choice standing.
void pmrfSelect(QButtonGroup* group, int option) {
    if (option < 0) {
        pmrfUnselect(group);
    } else if (QAbstractButton* b = group->button(option)) {
        b->setChecked(true);
    }
}

// The index of the first checked button, or -1 when none is checked.
template <class Buttons>
int pmrfChosenOf(const Buttons& buttons) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (buttons[static_cast<size_t>(i)]->isChecked()) {
            return i;
        }
    }
    return -1;
}

// The counterpart of pmrfChosenOf: -1 matches no index, so no button is asked to be checked.
// Signals are blocked button by button, so showing a choice does not run what is connected to a
// click or toggle.
template <class Buttons>
void pmrfChoose(Buttons& buttons, int chosen) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        QRadioButton* o = buttons[static_cast<size_t>(i)];
        const QSignalBlocker block(o);
        o->setChecked(i == chosen);
    }
}

}  // namespace

void frmPMRF::Form_Load() {
    SSTab1->setCurrentIndex(0);
    // The instruction stands in the empty box; typing replaces it.
    txtPIN->clear();
    txtPIN->setPlaceholderText(claims::pmrf::pinPrompt());
    // The prompt takes the window's disabled text colour, which sets it apart from a typed PIN.
    QPalette p = txtPIN->palette();
    p.setColor(QPalette::PlaceholderText,
               palette().color(QPalette::Disabled, QPalette::WindowText));
    txtPIN->setPalette(p);
    QFont f = txtPIN->font();
    f.setPointSize(10);
    txtPIN->setFont(f);
    // Birth dates: from the form's "no date" to today.
    for (QDateEdit* born : {dpBDate, dpGBDate, dpDDBdate}) {
        // The limits are in place before Init_PMRF puts the "no date" value into these boxes.
        ui::limitToToday(*born);
    }
    // Without a mode cmdSaveDependents_Click does nothing, so an entry left from an earlier
    // opening cannot be kept.
    strDependentMode.clear();
    openedVersion_ = 0;
    Init_PMRF();
    // Init_PMRF leaves the dependents list alone, so it is emptied separately.
    keepStoredDependents({});
    cmdAdd->setEnabled(true);
}

void frmPMRF::Init_PMRF() {
    // formRecord passes this code to memberTypeCode, so one left from an earlier PIN could end up
    // in another member's registration.
    loadedMemberType_.clear();
    // An empty record goes through the same path as a loaded one, so a field added to showRecord
    // is emptied here too.
    showRecord(claims::pmrf::PmrfRecord());
    emptyDependentEntry();
    cmdSaveDependents->setEnabled(false);
    enableDependentEntry(false);
    cmdUpdate->setEnabled(false);
    cmdRemove->setEnabled(false);
}

// A PIN being typed: what the form showed belongs to no PIN any more.
void frmPMRF::pinEdited() {
    Init_PMRF();
    // Version 0 stands for a new registration; keeping the old number would tie the new PIN to the
    // version of the form opened before.
    openedVersion_ = 0;
    keepStoredDependents({});
}

// Enter in the PIN box: the stored form of the PIN, or an empty form for a new registration.
void frmPMRF::pinEntered() {
    // Emptying comes before loading, so nothing of the earlier PIN is left when the new one has no
    // stored form or the read fails.
    Init_PMRF();
    openedVersion_ = 0;
    LoadPMRF();
}

void frmPMRF::LoadPMRF() {
    const QString pin = txtPIN->text();
    try {
        // Read whole before anything is shown: a failed read leaves the form empty.
        const claims::pmrf::OpenedRegistration opened =
            claims::pmrf::openRegistration(data::connection(), pin);
        // A PIN may have no stored form; the boxes then stay as pinEntered emptied them, while the
        // dependents and the version are still taken from the answer.
        if (opened.form) {
            showRecord(*opened.form);
            // Kept apart from the option buttons, because the buttons alone do not give back the
            // code for options that have none of their own.
            loadedMemberType_ = opened.form->memberType;
        }
        keepStoredDependents(opened.dependents);
        openedVersion_ = opened.version;
    } catch (const std::exception& e) {
        // pinEntered has emptied the boxes and set the version to 0 but left the dependents list,
        // so the earlier PIN's dependents are dropped here.
        keepStoredDependents({});
        showError(e);
    }
}

// The counterpart of formRecord: a field has to be added to both, or it is lost between loading
// and saving. It does not set loadedMemberType_, which LoadPMRF does after calling it.
void frmPMRF::showRecord(const claims::pmrf::PmrfRecord& r) {
    // Stored codes are turned into button ids here and back into codes in formRecord; a negative
    // id clears the group.
    pmrfSelect(purposeGroup, claims::pmrf::purposeOption(r.purpose));
    for (size_t i = 0; i < 3; ++i) {
        const claims::pmrf::PersonName& n = r.names[i];
        txtLastName[i]->setText(n.last);
        txtFirstName[i]->setText(n.first);
        txtExtName[i]->setText(n.extension);
        txtMiddleName[i]->setText(n.middle);
        chkNoMN[i]->setChecked(n.noMiddleName);
        chkMononym[i]->setChecked(n.mononym);
    }
    dpBDate->setDate(r.birthDate);
    txtBirthPlace->setText(r.birthPlace);
    txtPHILSYS_IDNum->setText(r.philsysId);
    txtTIN->setText(r.tin);
    pmrfSelect(sexGroup, claims::pmrf::sexOption(r.sex));
    pmrfSelect(statusGroup, claims::pmrf::civilStatusOption(r.civilStatus));
    pmrfSelect(citizenshipGroup, claims::pmrf::citizenshipOption(r.citizenship));
    // The order is that of homeBoxes and mailBoxes: 0 street, 1 barangay, 2 town, 3 province, 4
    // zip code. formRecord and findZip rely on the same indexes.
    const std::array<QString, 5> home{r.home.street, r.home.barangay, r.home.town, r.home.province,
                                      r.home.zipCode};
    const std::array<QString, 5> mail{r.mailing.street, r.mailing.barangay, r.mailing.town,
                                      r.mailing.province, r.mailing.zipCode};
    for (size_t k = 0; k < 5; ++k) {
        homeBoxes[k]->setText(home[k]);
        mailBoxes[k]->setText(mail[k]);
    }
    chkSameAsAbove->setChecked(r.sameAsHome);
    for (size_t k = 0; k < 4; ++k) {
        txtIfAbroadContact[k]->setText(r.contacts[k]);
    }
    for (size_t k = 0; k < 5; ++k) {
        chkUpdate[k]->setChecked(r.amendments[k].ticked);
        txtUpdateFrom[k]->setText(r.amendments[k].from);
        txtUpdateTo[k]->setText(r.amendments[k].to);
    }
    showCategory(claims::pmrf::categoryOfCode(r.memberType));
    txtGroupEnrollment->setText(r.groupEnrollment);
    txtPRA->setText(r.pra);
    txtACR->setText(r.acr);
    txtICOthers->setText(r.icOthers);
    for (size_t k = 0; k < 3; ++k) {
        txtIncome[k]->setText(r.income[k]);
    }
    txtPWDNo->setText(r.pwdNo);
    txtGName->setText(r.guardianName);
    dpGBDate->setDate(r.guardianBirthDate);
    txtGPAddress->setText(r.guardianAddress);
    txtGuardian->setText(r.guardianPin);
    pmrfSelect(fpuGroup, claims::pmrf::fpuOption(r.fpu));
}

// Texts are taken as typed, without trimming, and no check is made here; cmdPrint_Click has the
// finished registration checked before it is saved.
claims::pmrf::PmrfRecord frmPMRF::formRecord() const {
    claims::pmrf::PmrfRecord r;
    r.purpose = claims::pmrf::purposeCode(purposeGroup->checkedId());
    for (size_t i = 0; i < 3; ++i) {
        r.names[i] = {txtLastName[i]->text(),  txtFirstName[i]->text(),
                      txtExtName[i]->text(),   txtMiddleName[i]->text(),
                      chkNoMN[i]->isChecked(), chkMononym[i]->isChecked()};
    }
    r.birthDate = dpBDate->date();
    r.birthPlace = txtBirthPlace->text();
    r.philsysId = txtPHILSYS_IDNum->text();
    r.tin = txtTIN->text();
    r.sex = claims::pmrf::sexCode(sexGroup->checkedId());
    r.civilStatus = claims::pmrf::civilStatusCode(statusGroup->checkedId());
    r.citizenship = claims::pmrf::citizenshipCode(citizenshipGroup->checkedId());
    r.home = {homeBoxes[0]->text(), homeBoxes[1]->text(), homeBoxes[2]->text(),
              homeBoxes[3]->text(), homeBoxes[4]->text()};
    r.sameAsHome = chkSameAsAbove->isChecked();
    r.mailing = {mailBoxes[0]->text(), mailBoxes[1]->text(), mailBoxes[2]->text(),
                 mailBoxes[3]->text(), mailBoxes[4]->text()};
    for (size_t k = 0; k < 4; ++k) {
        r.contacts[k] = txtIfAbroadContact[k]->text();
    }
    for (size_t k = 0; k < 5; ++k) {
        r.amendments[k] = {chkUpdate[k]->isChecked(), txtUpdateFrom[k]->text(),
                           txtUpdateTo[k]->text()};
    }
    // The loaded code goes along with the chosen options, so an option without a code of its own
    // can keep the one the form was opened with.
    r.memberType = claims::pmrf::memberTypeCode(chosenCategory(), loadedMemberType_);
    r.groupEnrollment = txtGroupEnrollment->text();
    r.pra = txtPRA->text();
    r.acr = txtACR->text();
    r.icOthers = txtICOthers->text();
    for (size_t k = 0; k < 3; ++k) {
        r.income[k] = txtIncome[k]->text();
    }
    r.pwdNo = txtPWDNo->text();
    r.guardianName = txtGName->text();
    r.guardianBirthDate = dpGBDate->date();
    r.guardianAddress = txtGPAddress->text();
    r.guardianPin = txtGuardian->text();
    r.fpu = claims::pmrf::fpuCode(fpuGroup->checkedId());
    return r;
}

// ---- membership options

claims::pmrf::Category frmPMRF::chosenCategory() const {
    // Each part is an index into its own button array, or -1 for no choice. With the sixth
    // contributor button checked and the other three arrays untouched, the result is category 5
    // and -1 for the rest.
    claims::pmrf::Category c;
    c.category = pmrfChosenOf(optContributor);
    c.selfEarning = pmrfChosenOf(optSelfEI);
    c.migrant = pmrfChosenOf(optMW);
    c.survivorship = pmrfChosenOf(optSurvivorship);
    return c;
}

void frmPMRF::showCategory(const claims::pmrf::Category& c) {
    pmrfChoose(optContributor, c.category);
    pmrfChoose(optSelfEI, c.selfEarning);
    pmrfChoose(optMW, c.migrant);
    pmrfChoose(optSurvivorship, c.survivorship);
}

void frmPMRF::categoryClicked(claims::pmrf::Group group, int option) {
    // The click has already toggled the option; a click never clears one.
    showCategory(claims::pmrf::click(chosenCategory(), group, option));
}

// Unlike a single click, this can also ask for the group enrollment text to be emptied, through
// clearsText, which starts false. The options are shown first and the text cleared after.
void frmPMRF::categoryDoubleClicked(claims::pmrf::Group group, int option) {
    bool clearsText = false;
    showCategory(claims::pmrf::doubleClick(chosenCategory(), group, option, &clearsText));
    if (clearsText) {
        txtGroupEnrollment->clear();
    }
}

// ---- save and print

claims::pmrf::Registration frmPMRF::registration() const {
    claims::pmrf::Registration r;
    r.pin = txtPIN->text();
    r.form = formRecord();
    // Recorded separately because the member type code in the form may come from
    // loadedMemberType_, and so does not by itself tell whether a contributor option is checked.
    r.memberTypeChosen = chosenCategory().category >= 0;
    r.dependents = dependents_;
    // Lets the save notice that the registration changed after this form opened it; SavePMRF
    // reports that case as RowChanged.
    r.openedVersion = openedVersion_;
    r.user = data::employeeCode();
    return r;
}

// Save/Print: the form's checks (the form's own messages first, then what cannot be stored),
// the save with the dependents, then the front and back pages.
void frmPMRF::cmdPrint_Click() {
    // The guardian's date is tested only once the member's own is accepted, so at most one of the
    // two boxes is dealt with at a time.
    if (!ui::dateBoxAccepts(dpBDate) || !ui::dateBoxAccepts(dpGBDate)) {
        return;
    }
    // Read from the form once: the same copy is checked and then saved, so what is stored is what
    // passed the checks.
    const claims::pmrf::Registration r = registration();
    const QString refusal = claims::pmrf::registrationRefusal(r, QDate::currentDate());
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    // A failed save has already shown its message, and no page is printed for it.
    if (!SavePMRF(r)) {
        return;
    }
    showViewer(89, 1);
    showViewer(89, 2);
}

bool frmPMRF::SavePMRF(const claims::pmrf::Registration& r) {
    try {
        const claims::pmrf::SavedRegistration saved =
            claims::pmrf::saveRegistration(data::connection(), r);
        // Set only after the save has returned, so a failure leaves the version, the member type
        // and the dependents' states as they were and the user can try again. Taking the new
        // version lets a second "Save/Print" on the open form follow on from this save.
        openedVersion_ = saved.version;
        loadedMemberType_ = r.form.memberType;
        // The dependents come back as Stored, so the next save does not treat those just added as
        // new again.
        keepStoredDependents(saved.dependents);
        return true;
    } catch (const data::RowChanged& e) {
        // Handlers are tried in order, so the two specific errors stand before std::exception and
        // show their own descriptions rather than the general error text.
        ui::MsgBox(e.description(), ui::vbExclamation);
    } catch (const data::ValueRefused& e) {
        ui::MsgBox(e.description());
    } catch (const std::exception& e) {
        showError(e);
    }
    return false;
}

// The report viewer: the form's front (1) or back (2) page of the PIN, or its instructions.
void frmPMRF::showViewer(int kind, int reportType) {
    printing::frmView& viewer = ui::Instances::fresh<printing::frmView>();
    viewer.setWhatReport(kind);
    viewer.setReportType(reportType);
    // Only the form's pages are given the user and the PIN; any other kind gets just its kind and
    // report type.
    if (kind == 89) {
        viewer.setUserID(data::employeeCode());
        viewer.setIdNum(txtPIN->text());
    }
    viewer.Show(true);
}

// ---- address aids

void frmPMRF::chkSameAsAbove_Click() {
    // Ticking copies the five home texts as they stand at that moment, and unticking empties all
    // five mailing boxes, including anything typed there by hand.
    for (size_t k = 0; k < 5; ++k) {
        mailBoxes[k]->setText(chkSameAsAbove->isChecked() ? homeBoxes[k]->text() : QString());
    }
}

// A zip code picked for the home (or mailing) address, with its town and province.
void frmPMRF::findZip(bool home) {
    // A reference, so the picked values go straight into the boxes of the chosen address.
    std::array<QLineEdit*, 5>& boxes = home ? homeBoxes : mailBoxes;
    try {
        const QString chosen =
            state::ensure(outside::components().objZipCodePicker).PickZipCode(QString());
        // Nothing was picked, so the address stays untouched.
        if (chosen.isEmpty()) {
            return;
        }
        // Written before the lookup: a code with no record is still kept, and the town and
        // province then hold their earlier text.
        boxes[4]->setText(chosen);
        outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
        if (zips.FindZipCode(chosen)) {
            boxes[2]->setText(zips.CityName().toUpper());
            boxes[3]->setText(zips.ProvinceName().toUpper());
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmPMRF::showError(const std::exception& e) {
    ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical);
}

}  // namespace members
