// Claim Form 3: the dialog of the older forms, and the main window's items that print the form
// for a claim (report kind 64).
#include "printing/frmClaimForm3.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "printing/Form2Driver.h"
#include "printing/Form2Support.h"
#include "printing/frmView.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace printing {

// Puts seven labels into one list: index 0 is the title, 1 to 3 are the captions and 4 to 6 the
// blank value labels. Form_Load addresses them by these indexes, so a change in the order of the
// texts has to be made there too.
frmClaimForm3::frmClaimForm3() {
    setObjectName(QStringLiteral("frmClaimForm3"));
    setWindowTitle(QStringLiteral("Claim Form 3"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QGridLayout;
    const char* const texts[] = {"Claim Form 3 Printing................",
                                 "Admission No.:",
                                 "Patient Name:",
                                 "Date Discharged:",
                                 "",
                                 "",
                                 ""};
    for (int i = 0; i < 7; ++i) {
        auto* label = new QLabel(QString::fromLatin1(texts[i]), this);
        label->setObjectName(QStringLiteral("lblHeading(%1)").arg(i));
        lblHeading_.append(label);
    }
    QFont bold = lblHeading_[0]->font();
    bold.setBold(true);
    lblHeading_[0]->setFont(bold);
    heading->addWidget(lblHeading_[0], 0, 0, 1, 2);
    // Caption i and value label i + 3 share grid row i: "Patient Name:" is 2, so it stands beside
    // label 5, which Form_Load gives the patient's name.
    for (int i = 1; i <= 3; ++i) {
        heading->addWidget(lblHeading_[i], i, 0);
        heading->addWidget(lblHeading_[i + 3], i, 1);
    }
    layout->addLayout(heading);
    auto* buttons = new QHBoxLayout;
    const char* const captions[] = {"Print Claim Form 3 Front", "Print Claim Form 3 Back"};
    for (int i = 0; i < 2; ++i) {
        auto* print = new QPushButton(QString::fromLatin1(captions[i]), this);
        print->setObjectName(QStringLiteral("cmdPrint(%1)").arg(i));
        // Qt makes push buttons in a dialog auto-default, so without this the Enter key could
        // start a print.
        print->setAutoDefault(false);
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(print, &QPushButton::clicked, this, [this, i] { cmdPrint_Click(i); });
        buttons->addWidget(print);
    }
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &frmClaimForm3::cmdClose_Click);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void frmClaimForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // only a show made by the program refills the labels.
    if (!event->spontaneous()) {
        Form_Load();
    }
}

void frmClaimForm3::Form_Load() {
    // The claim is copied to the labels at show time, so the setters have to run before the dialog
    // is shown. A later setIdNum would change what cmdPrint_Click prints but not the number on
    // screen.
    lblHeading_[4]->setText(QLatin1Char(' ') + idNum_);
    lblHeading_[5]->setText(QLatin1Char(' ') + patientName_);
    lblHeading_[6]->setText(QLatin1Char(' ') + dcrDate_);
}

// Every click takes a fresh viewer and gives it type 1 for the front or 2 for the back. Failures
// are caught here because an exception must not leave a slot and travel through Qt's event loop.
void frmClaimForm3::cmdPrint_Click(int index) {
    try {
        frmView& v = ui::Instances::fresh<frmView>();
        v.setReportType(index == 0 ? 1 : 2);
        v.setWhatReport(64);
        v.setIdNum(idNum_.trimmed());
        v.Show(true);
    } catch (const std::exception& e) {
        ui::MsgBox(form2ErrorText(e), ui::vbExclamation);
    }
}

void frmClaimForm3::cmdClose_Click() {
    // Runs inside a click of the dialog's own button, so deleting the object directly here would
    // destroy it while its slot is still running.
    reject();
    ui::Instances::unloadLater<frmClaimForm3>();
}

namespace {

using Form3Sel = ui::MainSelection;

// Claim Form 3 of the older forms, for the selected row of the computed list whatever tab
// shows: the viewer directly from the forms implementation date on, the dialog before it.
void printOldClaimForm3(QWidget& host, int reportType) {
    Form3Sel* s = Form3Sel::of(host);
    if (s == nullptr) {
        return;
    }
    // In tab 3's list, column 1 is the claim's number, 0 the patient's name and 3 the discharge
    // date. An empty number ends the command without a message.
    const QString id = s->cellAt(3, Form3Sel::ListOf::Tab, 1, Form3Sel::Trim::AsShown);
    if (id.isEmpty()) {
        return;
    }
    try {
        // The check stands inside the try, so an exception from it ends in the same message box as
        // a failed print.
        if (form2::newServerDate()) {
            frmView& v = ui::Instances::fresh<frmView>();
            v.setReportType(reportType);
            v.setWhatReport(64);
            v.setIdNum(id.trimmed());
            v.Show(true);
            return;
        }
        // The dialog gets the claim of the row current now, as its opening arguments.
        ui::Windows::open(QStringLiteral("frmClaimForm3"),
                          {{QStringLiteral("IdNum"), id.trimmed()},
                           {QStringLiteral("PatientName"),
                            s->cellAt(3, Form3Sel::ListOf::Tab, 0, Form3Sel::Trim::Trimmed)},
                           {QStringLiteral("DCRDate"),
                            s->cellAt(3, Form3Sel::ListOf::Tab, 3, Form3Sel::Trim::Trimmed)}});
    } catch (const std::exception& e) {
        ui::MsgBox(form2ErrorText(e), ui::vbExclamation);
    }
}

// Claim Form 3 of the 2013 revision for the selected row of the current list (none on the
// Posted tab); the viewer is shown even without a claim.
void printClaimForm3Rev2013(QWidget& host, int reportType) {
    Form3Sel* s = Form3Sel::of(host);
    if (s == nullptr) {
        return;
    }
    const int tab = s->selectedTab();
    QString id;
    QString name;
    if (tab >= 0 && tab <= 3) {
        const Form3Sel::ListOf list =
            tab == 2 ? Form3Sel::ListOf::Confinements : Form3Sel::ListOf::Tab;
        // The column of the claim's number depends on the tab: 4 on tab 0, 3 on tab 2 (whose list
        // is Confinements), 1 on tabs 1 and 3. The name is in column 0 on all four.
        id = s->cellAt(tab, list, tab == 0 ? 4 : tab == 2 ? 3 : 1, Form3Sel::Trim::AsShown);
        name = s->cellAt(tab, list, 0, Form3Sel::Trim::AsShown);
    }
    try {
        frmView& v = ui::Instances::fresh<frmView>();
        v.setWhatReport(64);
        v.setReportType(reportType);
        v.setUserID(QString());
        v.setIdNum(id);
        v.setPatientName(name);
        v.Show(true);
    } catch (const std::exception& e) {
        ui::MsgBox(form2ErrorText(e), ui::vbExclamation);
    }
}

}  // namespace

}  // namespace printing

// Opened with the claim it prints (IdNum, PatientName, DCRDate), shown modal.
DAVRELON_WINDOW(frmClaimForm3) {
    // The first function opens the window, the second hands out its current instance. The
    // arguments must be set before exec, since the show event reads them into the labels; the
    // empty QVariant means the dialog gives no result.
    return ui::WindowEntry{
        [](const ui::WindowArgs& args) {
            auto& dialog = ui::Instances::fresh<printing::frmClaimForm3>();
            ui::setArguments(dialog, args);
            ui::Dialogs::exec(dialog);
            return QVariant();
        },
        [] { return static_cast<QWidget*>(&ui::Instances::get<printing::frmClaimForm3>()); },
    };
}

// Types 3 and 4 tell the two older menu items apart only when the viewer opens directly. On the
// dialog path the type is not passed on, and the dialog's buttons choose 1 or 2 instead.
DAVRELON_COMMAND(frmDavrelon, mnuCF3MCP) {
    printing::printOldClaimForm3(host, 3);
}

DAVRELON_COMMAND(frmDavrelon, mnuCF3NonMCP) {
    printing::printOldClaimForm3(host, 4);
}

// The 2013 revision uses the same report kind with types 6 and 7, so one print function serves
// both items.
DAVRELON_COMMAND(frmDavrelon, mnuClaimForm3_NewPCR) {
    printing::printClaimForm3Rev2013(host, 6);
}

DAVRELON_COMMAND(frmDavrelon, mnuClaimForm3_NewMCP) {
    printing::printClaimForm3Rev2013(host, 7);
}
