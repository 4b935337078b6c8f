// Claim Form 4: its pages (report kinds 86 and 87) and the main window's items that enter and
// print it for the selected claim, each print leaving an audit row.

#include <QApplication>

#include "data/AuditLog.h"
#include "data/Session.h"
#include "data/mdlMembers_People.h"
#include "outside/ClassLibrary.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/Form2Driver.h"
#include "printing/ViewerCore.h"
#include "printing/engine/ReportError.h"
#include "printing/frmView.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"

using printing::frmView;

// The two pages of the form.
DAVRELON_VIEW_KIND(86) {
    const bool first = v.ReportType() == 1;
    v.standardOpening(
        first ? QStringLiteral("Claim Form 4 - Page 1") : QStringLiteral("Claim Form 4 - Page 2"),
        first ? QStringLiteral("ClaimForm4Page1.rpt") : QStringLiteral("ClaimForm4Page2.rpt"),
        {{QStringLiteral("@IDNUM"), v.IdNum()}, {QStringLiteral("@USERID"), v.UserID()}});
    v.setReportParameter({}, false);
}

// Part IV (course in the ward) and Part V (drugs and medicines).
DAVRELON_VIEW_KIND(87) {
    static const char* const files[] = {"CourseInTheWard_CF4.rpt", "DrugsandMeds_CF4.rpt"};
    if (v.ReportType() != 1 && v.ReportType() != 2) {
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    v.standardOpening(
        QStringLiteral("Course In The Ward"), QString::fromLatin1(files[v.ReportType() - 1]),
        {{QStringLiteral("@IDNUM"), v.IdNum()}, {QStringLiteral("@USERID"), v.UserID()}});
}

namespace printing {

namespace {

using Sel = ui::MainSelection;

// The admission number and patient name of the current row of the current list, the Posted
// list included.
struct Row {
    QString idNum;
    QString name;
};
Row currentRow(Sel& s) {
    const int tab = s.selectedTab();
    if (tab < 0 || tab > 4) {
        return {};
    }
    const Sel::ListOf list = tab == 2 ? Sel::ListOf::Confinements : Sel::ListOf::Tab;
    const int column = tab == 0 || tab == 4 ? 4 : tab == 2 ? 3 : 1;
    return {s.cellAt(tab, list, column, Sel::Trim::AsShown),
            s.cellAt(tab, list, 0, Sel::Trim::AsShown)};
}

struct Cf4Print {
    int whatReport;
    int reportType;
    const char* remark;
};

// Prints a part of the form for the selected row (not on the Posted tab), after its audit row.
void printCf4(QWidget& host, const Cf4Print& what) {
    Sel* s = Sel::of(host);
    if (s == nullptr || s->selectedTab() == 4) {
        return;
    }
    const Row row = currentRow(*s);
    if (row.idNum.isEmpty()) {
        s->setStatusPanelText(1, QString());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        Sel* s;
        ~Restore() {
            s->setStatusPanelText(1, QString());
            QApplication::restoreOverrideCursor();
        }
    } restore{s};
    s->setStatusPanelText(1, QStringLiteral("Gathering Data..."));
    try {
        const QString user = ViewerCore::employeeCode();
        // The remark names the admission whose form is printed.
        data::writeAuditRow(data::connection(), user, QLatin1String(what.remark) + row.idNum,
                            std::nullopt);
        frmView& v = ui::Instances::fresh<frmView>();
        v.setWhatReport(what.whatReport);
        v.setReportType(what.reportType);
        v.setUserID(user);
        v.setIdNum(row.idNum);
        if (what.whatReport == 87) {
            v.setPatientName(row.name);
        }
        v.Show(true);
    } catch (const std::exception& e) {
        ui::MsgBox(form2ErrorText(e), ui::vbExclamation);
    }
}

}  // namespace

}  // namespace printing

// The Claim Form 4 entry window of the class library for the selected row (or the admission
// selected before it).
DAVRELON_COMMAND(frmDavrelon, mnuCF4Entry) {
    using printing::Sel;
    Sel* s = Sel::of(host);
    if (s == nullptr) {
        return;
    }
    const printing::Row row = printing::currentRow(*s);
    QString name;
    if (!row.idNum.isEmpty()) {
        s->setSelectedIdNum(row.idNum);
        name = row.name;
    }
    const QString selected = s->selectedIdNum();
    const auto& session = outside::components().objUserSession;
    if (!session) {
        return;
    }
    try {
        outside::CF4Entry& cf4 = session->KORVANClasses().clsCF4();
        cf4.setIdNum(selected);
        cf4.setStationID(QStringLiteral("PHIC"));
        cf4.setTitle(QStringLiteral("CF4 Entries - ") + selected.trimmed() + QLatin1Char(' ') +
                     name.trimmed());
        cf4.setEmployeeCode(session->EmployeeCode());
        if (!selected.isEmpty()) {
            cf4.setNonModal(true);
            cf4.ShowEntry();
        }
    } catch (const std::exception& e) {
        ui::MsgBox(printing::form2ErrorText(e), ui::vbExclamation);
    }
}

// Opening the menu warns when the selected admission is older than the date from which the
// form is required; the items stay usable.
DAVRELON_COMMAND(frmDavrelon, mnuCF4) {
    using printing::Sel;
    Sel* s = Sel::of(host);
    if (s == nullptr) {
        return;
    }
    try {
        const printing::Row row = printing::currentRow(*s);
        if (!row.idNum.isEmpty()) {
            s->setSelectedIdNum(row.idNum);
        }
        const QDate admission = mdlMembers::LoadAdmDate(s->selectedIdNum()).date();
        const QDate required = mdlMembers::LoadCF4RequireStartDate().date();
        if (admission < required) {
            ui::MsgBox(QStringLiteral("CF4 is only available for patients admitted on ") +
                           required.toString(QStringLiteral("MM/dd/yyyy")) +
                           QStringLiteral(" onwards."),
                       ui::vbInformation);
        }
    } catch (const std::exception& e) {
        ui::MsgBox(printing::form2ErrorText(e), ui::vbExclamation);
    }
}

DAVRELON_COMMAND(frmDavrelon, mnuCF4Page1) {
    printing::printCf4(host, {86, 1, "CF4 PAGE 1 - View "});
}

DAVRELON_COMMAND(frmDavrelon, mnuCF4Page2) {
    printing::printCf4(host, {86, 2, "CF4 PAGE 2 - View "});
}

DAVRELON_COMMAND(frmDavrelon, mnu_CourseWard) {
    printing::printCf4(host, {87, 1, "CF4 Course Ward - View "});
}

DAVRELON_COMMAND(frmDavrelon, mnu_DrugsMeds) {
    printing::printCf4(host, {87, 2, "CF4 Meds and Drugs - View "});
}
