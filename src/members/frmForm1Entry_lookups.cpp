// Claim Form 1: the member, employer, zip code, attending doctor and admitting category, picked
// from their lists or looked up by the key typed.
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantMap>

#include "members/frmForm1Entry.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/DoctorPicker.h"
#include "outside/controls/EmployerBoxes.h"
#include "outside/controls/EmployerPicker.h"
#include "outside/controls/MemberPicker.h"
#include "outside/controls/ZipCodePicker.h"
#include "state/Lifetime.h"
#include "ui/Windows.h"

namespace members {

// The picker is given the code of the member type selected in cmbType. An empty answer puts the
// focus back on the button and changes no field. A chosen member that Load does not find leaves
// the fields as they were too.
void frmForm1Entry::cmdMemberList_Click() {
    try {
        const QString code = QString::number(memberTypeCodeOf(cmbType->currentIndex()));
        const QString chosen = state::ensure(outside::components().objMemberPicker)
                                   .PickMember(QString(), code.trimmed());
        if (chosen.isEmpty()) {
            cmdMemberList->setFocus();
            return;
        }
        // This is a reference into the shared claim record. Load works on that object and
        // fillMemberFromRecord reads the same one, so the member is not passed along and Load has
        // to come first.
        outside::ClaimMember& member = state::ensure(outside::components().objClaimRecord).Member();
        bool found = false;
        member.Load(chosen, &found);
        if (found) {
            fillMemberFromRecord();
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

// The member last looked up into the member's and employer's fields.
void frmForm1Entry::fillMemberFromRecord() {
    const outside::ClaimMember& member =
        state::ensure(outside::components().objClaimRecord).Member();
    // remove() edits in place, so it works on a copy and the record keeps its dashes: "12-345-6"
    // there shows as "123456" here.
    txtMemNumber->setText(QString(member.MemberNumber()).remove(QLatin1Char('-')));
    // The indexes of txtMember do not follow the order of the fields: 12, 5 and 8 are last, first
    // and middle name, 11, 10 and 9 street, barangay and zip code, 6 the province, 14 and 13 the
    // employer's name and address. form1Input and optRelative_Click rely on the same positions.
    txtMember[12]->setText(member.LastName());
    txtMember[5]->setText(member.FirstName());
    txtMember[8]->setText(member.MiddleName());
    txtMember[11]->setText(member.HouseStreet());
    txtMember[10]->setText(member.Barangay());
    txtMember[9]->setText(member.ZipCode());
    outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
    // Province() is read only after a successful find, because it answers for the record that was
    // found. An unknown zip code leaves box 6 unchanged.
    if (zips.FindZipCode(member.ZipCode())) {
        txtMember[6]->setText(zips.Province());
    }
    dtpBday->setDate(member.BirthDate());
    txtEmplrNumber->setText(member.Employer().EmployerNumber());
    txtMember[14]->setText(member.Employer().Name());
    txtMember[13]->setText(member.Employer().Address());
}

void frmForm1Entry::cmdEmployerList_Click() {
    try {
        if (!outside::pickEmployer({txtEmplrNumber, txtMember[14], txtMember[13]})) {
            cmdEmployerList->setFocus();
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

// The outside:: qualifier is needed here, since the bare name would resolve to this method itself.
void frmForm1Entry::employerNumberEntered() {
    try {
        outside::employerNumberEntered({txtEmplrNumber, txtMember[14], txtMember[13]});
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmForm1Entry::cmdMemFindZip_Click() {
    try {
        const QString chosen =
            state::ensure(outside::components().objZipCodePicker).PickZipCode(QString());
        if (chosen.isEmpty()) {
            return;
        }
        txtMember[9]->setText(chosen);
        outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
        // The chosen code stays in box 9 even when it is not found; only the place name depends on
        // the lookup.
        if (zips.FindZipCode(chosen)) {
            txtMember[6]->setText(zips.Province());
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

// A zip code typed or filled: its place name when it is known, none when the box is emptied.
void frmForm1Entry::zipCodeChanged() {
    try {
        outside::ZipCodeRecords& zips = state::ensure(outside::components().objZipCodeRecords);
        if (zips.FindZipCode(txtMember[9]->text())) {
            txtMember[6]->setText(zips.Province());
        }
        // Tested after the lookup, so an empty box ends with no place name whatever the search for
        // an empty text gave. A code that is not found leaves the earlier name standing.
        if (txtMember[9]->text().isEmpty()) {
            txtMember[6]->clear();
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

// The doctor's pick list; the accreditation is checked on the doctor in the boxes afterwards,
// whether or not one was picked.
void frmForm1Entry::cmdAttdngDr_Click() {
    try {
        const QString code =
            state::ensure(outside::components().objDoctorPicker).PickDoctor(QString());
        outside::DoctorStore& doctors = state::ensure(outside::components().objDoctorStore);
        bool found = false;
        // The pick is not tested for being empty; found alone decides whether the two boxes
        // change.
        doctors.FindDoctor(code, &found);
        if (found) {
            txtAttdngDrCode->setText(doctors.DoctorCode());
            txtAttdngDr->setText(doctors.DoctorName());
        }
    } catch (const std::exception& e) {
        showError(e);
        // An error ends the click here, so the accreditation check below does not run after a
        // failed lookup.
        return;
    }
    checkDoctorPHICAccreExpiryDate();
}

void frmForm1Entry::cmdHelp_Click() {
    try {
        // A window closed without a result gives an empty map, from which the code reads as empty
        // text, so one test below covers both a cancelled pick and a blank code.
        const QVariantMap picked = ui::Windows::open(QStringLiteral("frmMedType")).toMap();
        const QString code = picked.value(QStringLiteral("PHICCode")).toString();
        if (code.trimmed().isEmpty()) {
            return;
        }
        txtMedCode->setText(code);
        txtMedDescription->setText(picked.value(QStringLiteral("PHICDescription")).toString());
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // Reached only when a code was picked and both boxes were filled without an error.
    cmdUpdateDavrelon_Click();
}

// A filled box loads its type and stops there. An emptied one asks for the code again by taking
// the focus and turning the text of Frame4 red.
void frmForm1Entry::txtMedCode_Change() {
    if (!txtMedCode->text().isEmpty()) {
        try {
            LoadDavrelonType(txtMedCode->text());
        } catch (const std::exception& e) {
            showError(e);
        }
        return;
    }
    // The focus is taken only while the form is on screen, so clearing the box before it is shown
    // does not move it.
    if (isVisible()) {
        txtMedCode->setFocus();
    }
    QPalette p = Frame4->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Frame4->setPalette(p);
}

// Entering an empty box opens the pick list at once; a filled one has its type loaded again.
void frmForm1Entry::txtMedCode_Enter() {
    if (txtMedCode->text().isEmpty()) {
        cmdHelp_Click();
        return;
    }
    try {
        LoadDavrelonType(txtMedCode->text());
    } catch (const std::exception& e) {
        showError(e);
    }
}

}  // namespace members
