// Claim entry and automatic computation for the selected admission: the window of the
// admission's era, after the checks that guard it.
#include <QDate>
#include <QRadioButton>

#include "claims/Era.h"
#include "data/LookupSupport.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/modTemp_Form2.h"
#include "data/modTemp_People.h"
#include "main/frmDavrelon.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"

namespace mainwin {

namespace {

// Confinement days a year per patient; a count at the limit blocks the computation.
constexpr int kAnnualConfinementDaysLimit = 45;

const QString kIdNum = QStringLiteral("IdNum");

// The admission date of the number, or an invalid date when none is on file (after telling
// the user so).
QDate admissionDateOf(const QString& idNum) {
    const QDate date = data::lookup::readDateText(mdlMembers::GetAdmDate(idNum)).date();
    if (!date.isValid()) {
        ui::MsgBox(
            QStringLiteral("No admission date is on file for admission %1.").arg(idNum.trimmed()),
            ui::vbOKOnly + ui::vbInformation);
    }
    return date;
}

// Removes the row of a computed admission from the list it was chosen from; the only row
// leaves the header and one blank row.
void removeComputedRow(ui::FlexGrid& list) {
    if (list.Rows() > 2) {
        list.RemoveItem(list.Row());
        return;
    }
    list.setRows(2);
    for (int c = 0; c < list.Cols(); ++c) {
        list.setTextMatrix(1, c, QString());
        list.setCellBackColor(1, c, 0);
        list.setCellForeColor(1, c, 0);
    }
}

}  // namespace

QVariant frmDavrelon::openTarget(const TargetWindow& target, const ui::WindowArgs& args,
                                 const QString& caption) {
    const QString name = QLatin1String(target.window);
    if (!ui::Windows::has(name)) {
        notAvailable(caption.isEmpty() ? QLatin1String(target.caption) : caption);
        return {};
    }
    return ui::Windows::open(name, args);
}

// "&Davrelon Data Entry" (and toolbar button 3): the entry window of the admission's era.
void frmDavrelon::mnuDavrelonDataEntry_Click() {
    guarded([this] {
        const int tab = selectedTab();
        const bool served = state::site().claimEntryFromAdmissionTabs
                                ? (tab == 0 || tab == 1 || tab == 3 || tab == 4)
                                : (tab == 3 || tab == 4);
        if (!served) {
            return;
        }
        const bool directFiler = tab == 4 && optPT_[2]->isChecked();
        const QString id = GetIDNUM();
        if (id.isEmpty()) {
            return;
        }
        if (directFiler) {
            openTarget(targets::Direct, {{kIdNum, id}});
            return;
        }
        const QDate admitted = admissionDateOf(id);
        if (!admitted.isValid()) {
            return;
        }
        const claims::Era era =
            claims::eraOf(admitted, claims::eraSettingsOf(state::settings())).forms;
        openTarget(targets::named(claims::rulesOf(era).entryWindow), {{kIdNum, id}});
    });
}

// "&Direct Filing": the selected admission's direct-filer claim, or a new one.
void frmDavrelon::mnuDirect_Click() {
    guarded([this] {
        const int tab = selectedTab();
        const QString id = tab >= 0 && tab <= 3 ? GetIDNUM() : QString();
        openTarget(targets::Direct, {{kIdNum, id.isEmpty() ? QStringLiteral("NEW") : id}});
    });
}

// "Davrelon Form 1 Entry": hands the selection to the Claim Form 1 window, shown without
// waiting.
void frmDavrelon::mnuForm1_Click() {
    guarded([this] {
        const QString id = GetIDNUM();
        openTarget(targets::Form1Entry, {{QStringLiteral("PatientKey"), id}, {kIdNum, id}});
    });
}

// "&Automatic Computation" (and toolbar button 4): the computation window of the admission's
// era and kind, after the day limits and, on the Discharge tab, the Claim Form 1.
void frmDavrelon::mnuAutomaticComputation_Click() {
    guarded([this] {
        const state::SiteProfile& site = state::site();
        const int tab = selectedTab();
        QString id;
        QString hospNum;
        bool inPatient = true;
        bool hospNumFromSelection = false;
        ui::FlexGrid* list = nullptr;  // the list a saved computation leaves
        bool listInOldestEra = true;
        switch (tab) {
            case 0:
                id = cellAt(0, ListOf::Tab, 4, Trim::AsShown);
                hospNumFromSelection = true;
                list = flexMSHList_[0];
                break;
            case 1:
                id = cellAt(1, ListOf::Tab, 1, Trim::AsShown);
                hospNumFromSelection = true;
                inPatient = false;
                list = flexMSHList_[1];
                break;
            case 2:
                id = cellAt(2, ListOf::Confinements, 3, Trim::AsShown);
                hospNum = cellAt(2, ListOf::Tab, 2, Trim::AsShown);
                list = flexMSHSubList_;
                break;
            case 3:
                id = cellAt(3, ListOf::Tab, 1, Trim::AsShown);
                hospNum = cellAt(3, ListOf::Tab, 5, Trim::AsShown);
                if (optInOut_[0]->isChecked()) {
                    list = flexMSHList_[3];
                    listInOldestEra = false;
                } else if (optInOut_[1]->isChecked()) {
                    inPatient = false;
                } else {
                    return;
                }
                break;
            default:
                return;
        }
        if (id.isEmpty()) {
            return;
        }
        if (tab == 0 || tab == 1 || (tab == 3 && !inPatient)) {
            strSelectedIdNum = id;
        }
        const QDate admitted = admissionDateOf(id);
        if (!admitted.isValid()) {
            return;
        }
        const claims::EraRules& rules = claims::rulesOf(
            claims::eraOf(admitted, claims::eraSettingsOf(state::settings())).computation);
        if (rules.computationChecksYearDays) {
            if (hospNumFromSelection) {
                hospNum = GetSelectedHospNum();
            }
            const bool exempt = site.exemptFromAnnualDaysLimit;
            for (const bool owwa : {false, true}) {
                if (!exempt && modTemp::GetPatientConfinementDays(hospNum, QString(), owwa) >=
                                   kAnnualConfinementDaysLimit) {
                    ui::MsgBox(owwa ? QStringLiteral("Warning:Patient already consumed the "
                                                     "maximum of 45 days in a year for OWWA.")
                                    : QStringLiteral("Warning:Patient already consumed the "
                                                     "maximum of 45 days in a year for "
                                                     "PhilHealth."),
                               ui::vbOKOnly + ui::vbInformation, QStringLiteral("Warning"));
                    return;
                }
            }
            if (tab == 2 && rules.computationNeedsClaimForm1) {
                blnHasForm1 = mdlMembers::HasForm1(id.trimmed());
                if (!blnHasForm1) {
                    ui::MsgBox(
                        QStringLiteral("Please fill out the Patient's Claim Form 1 to proceed. "
                                       "Thank you!"),
                        ui::vbOKOnly + ui::vbInformation, QStringLiteral("REMINDERS"));
                    return;
                }
            }
            // Where the hospital says so, an out-patient visit through the emergency room is
            // computed as an in-patient.
            if (!inPatient && site.emergencyVisitComputedAsInPatient &&
                modTemp::GetERTag(id) == QLatin1String("W/ ER")) {
                inPatient = true;
            }
        } else if (!listInOldestEra) {
            list = nullptr;
        }
        const TargetWindow target =
            targets::named(inPatient ? rules.inPatientComputation : rules.outPatientComputation);
        const bool saved = openTarget(target, {{kIdNum, id}}).toBool();
        if (saved && list != nullptr) {
            removeComputedRow(*list);
        }
    });
}

DAVRELON_COMMAND(frmDavrelon, mnuDavrelonDataEntry) {
    static_cast<frmDavrelon&>(host).mnuDavrelonDataEntry_Click();
}

DAVRELON_COMMAND(frmDavrelon, mnuDirect) {
    static_cast<frmDavrelon&>(host).mnuDirect_Click();
}

DAVRELON_COMMAND(frmDavrelon, mnuForm1) {
    static_cast<frmDavrelon&>(host).mnuForm1_Click();
}

DAVRELON_COMMAND(frmDavrelon, mnuAutomaticComputation) {
    static_cast<frmDavrelon&>(host).mnuAutomaticComputation_Click();
}

}  // namespace mainwin
