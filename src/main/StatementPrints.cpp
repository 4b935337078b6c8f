// The main window's statement prints: the summarized statements of account of the selected
// admission ("&Statement of Accounts"), the toolbar's charges statement, the two insurer
// summaries and the therapy ledgers (each in a viewer of its own that stays open beside the
// main window) and the credit memo of a computed claim.
#include <QApplication>

#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "main/frmDavrelon.h"
#include "printing/frmView.h"
#include "printing/frmView3.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace mainwin {

namespace {

// A failure outside the viewer (which reports its own) is said in the program's way; the
// window stays usable.
template <class F>
void reporting(F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbExclamation,
                        QStringLiteral("Message"));
    }
}

// The admission number of the selected row (the rule of GetIDNUM, without a message); empty
// when there is none.
QString selectedAdmission(QWidget& host) {
    ui::MainSelection* selection = ui::MainSelection::of(host);
    if (selection == nullptr) {
        return {};
    }
    const QString id = selection->GetIDNUM();
    return id.trimmed().isEmpty() ? QString() : id;
}

// A statement of the selected admission through the viewer, shown modally: kind and report
// type (0: none set), with the hourglass and "Generating Report" while it is open.
void printStatement(QWidget& host, int kind, int reportType) {
    const QString id = selectedAdmission(host);
    if (id.isEmpty()) {
        return;
    }
    ui::MainSelection* selection = ui::MainSelection::of(host);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    selection->setStatusPanelText(1, QStringLiteral("Generating Report"));
    reporting([&] {
        printing::frmView& v = ui::Instances::fresh<printing::frmView>();
        v.setWhatReport(kind);
        v.setReportType(reportType);
        v.setIdNum(id);
        v.Show(true);
    });
    selection->setStatusPanelText(1, QString());
    QApplication::restoreOverrideCursor();
}

// A report of the selected admission in a viewer of its own, shown without waiting and freed
// when it is closed, so that it never takes the place of a modal print.
void showBeside(QWidget& host, int kind, int reportType) {
    const QString id = selectedAdmission(host);
    if (id.isEmpty()) {
        return;
    }
    reporting([&] {
        auto* v = new printing::frmView(&host);
        v->setWindowFlag(Qt::Window);
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->setIdNum(id);
        v->setReportType(reportType);
        v->setWhatReport(kind);
        v->Show(false);
    });
}

bool summarizedSite() {
    return state::site().statementIsSummarized;
}

}  // namespace

}  // namespace mainwin

using mainwin::printStatement;

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVer1) {
    if (mainwin::summarizedSite()) {
        printStatement(host, 58, 1);
    } else {
        printStatement(host, 21, 2);
    }
}

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVer2) {
    printStatement(host, 58, 4);
}

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVer3_Preprinted) {
    printStatement(host, 58, 7);
}

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVer3) {
    printStatement(host, 58, 6);
}

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVerIII_NewFormat_Prepirint) {
    printStatement(host, 58, 9);
}

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVerIII_NewFormat_Complete) {
    printStatement(host, 58, 8);
}

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVerIV_Preprint) {
    printStatement(host, 58, 11);
}

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVerIV_Complete) {
    printStatement(host, 58, 10);
}

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVerIII_NewFormat_PNF_Preprinted) {
    printStatement(host, 58, 12);
}

DAVRELON_COMMAND(frmDavrelon, mnu_SOACompleteVerIII_NewFormat_PNF_Complete) {
    printStatement(host, 58, 13);
}

// The pre-printed statement at every site (not only where it is the summarized statement), so
// that it never reprints the report of the viewer's last caller.
DAVRELON_COMMAND(frmDavrelon, mnu_SOAPreprinted) {
    printStatement(host, 58, 3);
}

// The statement has no maternity layout: report type 0, which the viewer says it cannot open,
// rather than the layout of the viewer's last caller.
DAVRELON_COMMAND(frmDavrelon, mnuSOAMaternity) {
    printStatement(host, 58, 0);
}

DAVRELON_COMMAND(frmDavrelon, mnuPHICSummaryVer1) {
    mainwin::showBeside(host, 58, 2);
}

DAVRELON_COMMAND(frmDavrelon, mnuPHICSummaryVer2) {
    mainwin::showBeside(host, 58, 5);
}

DAVRELON_COMMAND(frmDavrelon, mnuChemoLedger) {
    mainwin::showBeside(host, 39, 3);
}

DAVRELON_COMMAND(frmDavrelon, mnuRadioLedger) {
    mainwin::showBeside(host, 39, 2);
}

// The toolbar's charges statement: the user's charges work rows of the admission are filled
// for the viewer and cleared again after it.
DAVRELON_COMMAND(frmDavrelon, PrintChargesStatement) {
    ui::MainSelection* selection = ui::MainSelection::of(host);
    if (selection == nullptr || selection->selectedTab() > 3) {
        return;
    }
    const QString id = mainwin::selectedAdmission(host);
    if (id.isEmpty()) {
        return;
    }
    const QString user = printing::ViewerCore::employeeCode();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    selection->setStatusPanelText(1, QStringLiteral("Gathering Data..."));
    mainwin::reporting([&] {
        data::Db& db = data::connection();
        db.call(QStringLiteral("Davre_ChargesClearTable"), {id, user});
        bool numeric = false;
        id.trimmed().toLongLong(&numeric);
        db.call(numeric ? QStringLiteral("Davre_ChargesPatient")
                        : QStringLiteral("Davre_ChargesPatientOP"),
                {id, user});
        selection->setStatusPanelText(1, QStringLiteral("Generating Report"));
        printing::frmView& v = ui::Instances::fresh<printing::frmView>();
        v.setWhatReport(1);
        v.setIdNum(id);
        v.setUserID(user);
        v.Show(true);
        selection->setStatusPanelText(1, QString());
        db.call(QStringLiteral("Davre_ChargesClearTable"), {id, user});
    });
    selection->setStatusPanelText(1, QString());
    QApplication::restoreOverrideCursor();
}

// The credit memo of the selected computed claim, when its row carries the credit-memo mark.
DAVRELON_COMMAND(frmDavrelon, cmdPrintCM) {
    auto& window = static_cast<mainwin::frmDavrelon&>(host);
    const ui::FlexGrid* grid = window.flexMSHList(3);
    if (grid == nullptr) {
        return;
    }
    ui::MainSelection* selection = ui::MainSelection::of(host);
    using Sel = ui::MainSelection;
    if (selection->cellAt(3, Sel::ListOf::Tab, grid->Cols() - 1, Sel::Trim::AsShown) !=
        QLatin1String("True")) {
        return;
    }
    const QString id = selection->cellAt(3, Sel::ListOf::Tab, 1, Sel::Trim::AsShown);
    mainwin::reporting([&] {
        printing::frmView3& v = ui::Instances::fresh<printing::frmView3>();
        v.setWhatReport(18);
        v.setIdNum(id);
        v.Show(true);
    });
}

// "Hemodialysis Ledger": the period dialog of the selected admission's hemodialysis report.
DAVRELON_COMMAND(frmDavrelon, mnuHemoLedger) {
    const QString id = mainwin::selectedAdmission(host);
    if (id.isEmpty()) {
        return;
    }
    mainwin::reporting([&] {
        ui::Windows::open(QStringLiteral("frmReportOthers"), {{QStringLiteral("IdNum"), id},
                                                              {QStringLiteral("strtype"), 1},
                                                              {QStringLiteral("ReportType"), 29}});
    });
}
