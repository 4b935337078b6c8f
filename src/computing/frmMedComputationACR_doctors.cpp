// The doctors' grid of the in-patient case-rate computation window: a doctor put on a row by
// code or from the doctor list, the accreditation reminder, the row added by "&Add" and the
// role menu of a right click.
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "computation/CaseRateSpread.h"
#include "computation/DoctorFeeGrid.h"
#include "computing/frmMedComputationACR.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_Fees.h"
#include "outside/Components.h"
#include "outside/DoctorPicker.h"
#include "outside/DoctorStore.h"
#include "outside/EntryGrid.h"
#include "state/Globals.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

const char* const kRoleItems[][2] = {
    {"mnuBlank", ""},   {"mnuPhysician", "P"},   {"mnuSurgeon", "S"},   {"mnuCardio", "C"},
    {"mnuAnes", "A"},   {"mnuPhysician2", "P2"}, {"mnuSurgeon2", "S2"}, {"mnuCardio2", "C2"},
    {"mnuAnes2", "A2"}, {"mnuPhysician3", "P3"}, {"mnuSurgeon3", "S3"}, {"mnuCardio3", "C3"},
    {"mnuAnes3", "A3"}, {"mnuPhysician4", "P4"}, {"mnuSurgeon4", "S4"}, {"mnuCardio4", "C4"},
    {"mnuAnes4", "A4"}, {"mnuPhysician5", "P5"}, {"mnuSurgeon5", "S5"}, {"mnuAnes5", "A5"}};

QString caption(const QString& role) {
    if (role.isEmpty()) {
        return {};
    }
    const QString names[] = {QStringLiteral("Physician"), QStringLiteral("Surgeon"),
                             QStringLiteral("Cardiologist"), QStringLiteral("Anesthesiologist")};
    const QString name = names[QStringLiteral("PSCA").indexOf(role.front())];
    return role.size() == 1 ? name : name + QLatin1Char(' ') + role.mid(1);
}

}  // namespace

void frmMedComputationACR::buildDoctorMenu() {
    mnuDoctors = new QMenu(QStringLiteral("Doctors"), this);
    mnuDoctors->setObjectName(QStringLiteral("mnuDoctors"));
    for (const auto& item : kRoleItems) {
        const QString role = QString::fromLatin1(item[1]);
        QAction* action = mnuDoctors->addAction(caption(role));
        action->setObjectName(QString::fromLatin1(item[0]));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [this, role] { guarded([this, role] { giveRole(role); }); });
    }
    connect(geDoctor, &outside::EntryGrid::MouseButton, this,
            [this](int& button, int, double, double) {
                if (button == 2 && !geDoctor->TextMatrix(geDoctor->Row(), 1).isEmpty()) {
                    const QString role = geDoctor->TextMatrix(geDoctor->Row(), 6);
                    for (QAction* a : mnuDoctors->actions()) {
                        a->setChecked(false);
                    }
                    // Numbers 4 and 5 never carry the check mark.
                    if (!role.isEmpty() && !role.endsWith(QLatin1Char('4')) &&
                        !role.endsWith(QLatin1Char('5'))) {
                        for (const auto& item : kRoleItems) {
                            if (role == QLatin1String(item[1])) {
                                mnuDoctors->findChild<QAction*>(QString::fromLatin1(item[0]))
                                    ->setChecked(true);
                            }
                        }
                    }
                    menuRow = geDoctor->Row();
                    mnuDoctors->popup(QCursor::pos());
                }
            });
    // Whether a role was chosen or the menu dismissed, the fees follow once it has closed.
    connect(mnuDoctors, &QMenu::aboutToHide, this, [this] {
        const int row = menuRow;
        menuRow = -1;
        if (row > 0) {
            QTimer::singleShot(0, this,
                               [this, row] { guarded([this, row] { afterRoleMenu(row); }); });
        }
    });
    connect(geDoctor, &outside::EntryGrid::KeyPress, this, [this](int& key) {
        if (key == 13 && geDoctor->Col() == 0) {
            guarded([this] { enterDoctorCode(); });
        }
        if (key == 13) {
            guarded([this] { enterActualFee(); });
        }
    });
}

void frmMedComputationACR::giveRole(const QString& role) {
    const int row = geDoctor->Row();
    if (row < 1 || row >= geDoctor->Rows()) {
        return;
    }
    QStringList roles;
    for (int r = 1; r < geDoctor->Rows(); ++r) {
        roles << geDoctor->TextMatrix(r, 6);
    }
    const computation::RoleChoice choice = computation::chooseRole(roles, row, role);
    if (!choice.assign) {
        if (!choice.message.isEmpty()) {
            ui::MsgBox(choice.message, ui::vbOKOnly);
        }
    } else {
        geDoctor->setTextMatrix(row, 6, role);
        if (state::globals().strSiteCode == QLatin1String("VEQUTZ")) {
            if (const auto fee =
                    computation::ruleFeeOfRole(role, txtDays->text(), lblRUV->text())) {
                geDoctor->setTextMatrix(row, 3, *fee);
            }
        }
    }
}

// Enter in the code column: the doctor of the typed code (or of the doctor list when the code
// is not found) fills the row; the accreditation reminder follows.
void frmMedComputationACR::enterDoctorCode() {
    const int row = geDoctor->Row();
    const QString typed = geDoctor->TextMatrix(row, 0).trimmed();
    if (typed.isEmpty()) {
        for (int c = 1; c < geDoctor->Cols(); ++c) {
            geDoctor->setTextMatrix(row, c, QString());
        }
        geDoctor->setCol(1);
        return;
    }
    outside::DoctorStore& store = state::ensure(outside::components().objDoctorStore);
    bool found = false;
    store.FindDoctor(typed, &found);
    if (!found) {
        const QString picked =
            state::ensure(outside::components().objDoctorPicker).PickDoctor(typed);
        if (!picked.isEmpty()) {
            store.FindDoctor(picked, &found);
        }
    }
    if (!found) {
        return;
    }
    const QString code = store.DoctorCode();
    geDoctor->setTextMatrix(row, 0, code);
    geDoctor->setTextMatrix(row, 1, store.DoctorName());
    const QString fee = QStringLiteral("########0.00");
    geDoctor->setTextMatrix(row, 2, ui::Format(modTemp::GetDoctorPF(strIdNum, code, 1), fee));
    geDoctor->setTextMatrix(row, 3, ui::Format(modTemp::GetDoctorPF(strIdNum, code, 2), fee));
    geDoctor->setTextMatrix(row, 5, geDoctor->TextMatrix(row, 2));
    const QString expiry = mdlMembers::GetDoctorPHICExpiryDate(code);
    if (!expiry.trimmed().isEmpty() && expiry != QLatin1String("  /  /    ")) {
        const qint64 daysLeft = state::globals().datServerDate.date().daysTo(ui::DateValue(expiry));
        // The hospital's days before an expiry to remind of it; 30 when not set.
        const QString prompt = mdlMembers::GetDaysToPromptPFExpiry().trimmed();
        const computation::AccreditationReminder reminder =
            computation::accreditationReminder(daysLeft, prompt.isEmpty() ? 30.0 : ui::Val(prompt));
        if (reminder != computation::AccreditationReminder::None) {
            ui::MsgBox(computation::accreditationReminderText(reminder,
                                                              geDoctor->TextMatrix(row, 1), expiry),
                       ui::vbOKOnly + ui::vbExclamation, QStringLiteral("REMINDERS!!"));
        }
    }
    recomputeDoctorRow(row);
    showDoctorTotal();
}

// Enter in any column: a doctor without an actual fee takes the insurer's fee as the actual one
// when the hospital lets the fees be changed (at VEQUTZ the second case part keeps it and the
// actual fee becomes the sum of both).
void frmMedComputationACR::enterActualFee() {
    const int row = geDoctor->Row();
    if (row < 1 || row >= geDoctor->Rows()) {
        return;
    }
    const QString actual = geDoctor->TextMatrix(row, 2);
    if (!ui::IsNumeric(QVariant(actual)) || ui::CDbl(QVariant(actual)) != 0 ||
        !state::globals().blnAllowUpdateDoctorPF) {
        return;
    }
    geDoctor->setTextMatrix(row, 2, geDoctor->TextMatrix(row, 3));
    if (state::globals().strSiteCode == QLatin1String("VEQUTZ")) {
        geDoctor->setTextMatrix(row, 5, geDoctor->TextMatrix(row, 2));
        geDoctor->setTextMatrix(row, 2,
                                ui::Format(computation::cellValue(geDoctor->TextMatrix(row, 5)) +
                                               computation::cellValue(geDoctor->TextMatrix(row, 3)),
                                           QStringLiteral("#######0.00")));
    }
}

void frmMedComputationACR::cmdAdd_Click() {
    if (geDoctor->TextMatrix(1, 0).isEmpty() && geDoctor->Rows() == 2) {
        ui::MsgBox(QStringLiteral("Please enter at least one doctor."),
                   ui::vbOKOnly + ui::vbInformation, QStringLiteral("TITLE"));
        return;
    }
    if (!geDoctor->TextMatrix(geDoctor->Rows() - 1, 0).isEmpty()) {
        geDoctor->setRows(geDoctor->Rows() + 1);
        geDoctor->setRow(geDoctor->Rows() - 1);
        geDoctor->setCol(0);
        geDoctor->SetFocus();
    }
}

}  // namespace computing
