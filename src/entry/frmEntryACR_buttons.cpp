#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "claims/ClaimCodes.h"
#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "entry/frmEntryACR.h"
#include "outside/ClaimMember.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/EmployerBoxes.h"
#include "outside/controls/EmployerPicker.h"
#include "outside/controls/EntryGrid.h"
#include "outside/controls/IcdCodeSearch.h"
#include "outside/controls/MemberPicker.h"
#include "outside/controls/ZipCodePicker.h"
#include "printing/frmView.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

// The entry window's buttons: look-ups and pickers, the dialogs opened by name, the statement
// of charges and the admitting category update.
namespace entry {

// Each button runs the slot of its own name followed by "_Click".
void frmEntryACR::connectLookups() {
    for (const char* name : {"cmdChkMDR", "cmdProcessor"}) {
        auto* button = findChild<QPushButton*>(QLatin1String(name));
        const QByteArray slot = QByteArray(name) + "_Click";
        connect(button, &QPushButton::clicked, this,
                [this, slot] { QMetaObject::invokeMethod(this, slot.constData()); });
    }
}

// The E-Claims button of the phase that sends claims on line: nothing to do in this window.
void frmEntryACR::cmdChkMDR_Click() {}

void frmEntryACR::cmdProcessor_Click() {
    const QString id = patientPanel.txtPatInfo[0]->text().trimmed();
    if (id.isEmpty()) {
        ui::MsgBox(QStringLiteral("Admission No. is missing"));
        return;
    }
    const QString caption = id + QStringLiteral(" - ") +
                            patientPanel.txtPatInfo[2]->text().trimmed() + QStringLiteral(", ") +
                            patientPanel.txtPatInfo[8]->text().trimmed() + QLatin1Char(' ') +
                            patientPanel.txtPatInfo[9]->text().trimmed();
    ui::Windows::open(QStringLiteral("frmClaimProcessors"),
                      {{QStringLiteral("IdNum"), id}, {QStringLiteral("Caption"), caption}});
}

}  // namespace entry
