// Form III and IV in the case-rate format (report kind 73) and the main window's four "ACR
// Format" items, which print it for the selected claim, a copy per physician.

#include <QApplication>

#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_People.h"
#include "data/modTemp_Counts.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/Form2Driver.h"
#include "printing/ViewerCore.h"
#include "printing/frmView.h"
#include "state/Globals.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

using printing::frmView;

DAVRELON_VIEW_KIND(73) {
    frmView::ClaimSupplement supplement;
    if (frmView::siteIs({"ZOPH", "QTB", "YV", "KORVAN"})) {
        supplement = v.claimSupplement();
    }
    const QString admText = mdlMembers::GetAdmDate(v.IdNum());
    // Both sides are compared without their time, so an admission at any hour of the
    // implementation day already gets the form.
    const QDate adm = ui::CDate(admText).date();
    static const char* const files[] = {"Part3And4ACR.rpt", "Part3And4ACR_2018Rev.rpt",
                                        "Part3And4ACR_2018Rev_Template.rpt",
                                        "Part3And4ACR_2018Rev_AmountDisc.rpt"};
    if (adm >= state::globals().datACRFormsImplementationDate.date()) {
        v.setWindowTitle(QStringLiteral("Form 3 and 4 - ACR Format"));
        // Report types count from 1 and the array from 0: type 2 opens files[1], the 2018Rev
        // template. The order of the files must match the numbers the menu commands pass.
        if (v.ReportType() >= 1 && v.ReportType() <= 4) {
            v.openReport(QString::fromLatin1(files[v.ReportType() - 1]));
        }
    }
    // With no template open the binder fails and the viewer says so.
    v.setReportParameter(admText, supplement.confinement, supplement.admDate, supplement.dcrDate,
                         supplement.accountNumber, false);
}

namespace printing {

// Gives each copy the three positions it prints, later passed on as DocCount, SurCount and
// Anecount. No physicians still gives one copy, {1, 2, 3}; two give {1, 2, 3} and {4, 5, 6}. From
// the fourth copy on, the index stays at the last entry, which keeps it inside the table.
QList<std::array<int, 3>> acrCopies(int physicianCount) {
    static const std::array<int, 3> positions[] = {{1, 2, 3}, {4, 5, 6}, {9, 10, 11}, {13, 14, 15}};
    QList<std::array<int, 3>> copies;
    for (int copy = 0; copy < std::max(physicianCount, 1); ++copy) {
        copies.append(positions[std::min(copy, 3)]);
    }
    return copies;
}

namespace {

// A missing row and a zero total both become empty text, so the form shows a blank instead of
// 0.00; 1234.5 becomes 1,234.50.
QString totalText(const data::RecordSet& rs, const char* column) {
    if (rs.recordCount() == 0) {
        return QString();
    }
    const double v = rs.toDouble(QString::fromLatin1(column));
    return v == 0.0 ? QString() : ui::Format(v, QStringLiteral("###,###,##0.00"));
}

}  // namespace

// Computes the claim's charges first, then reads the totals and patient data once and shows the
// viewer for each copy in turn. An empty admission number prints nothing, and status may be null,
// in which case no progress is shown.
void printACRFormat(const QString& idNum, const QString& patientName, int reportType,
                    ui::MainSelection* status) {
    // Text without a leading number counts as 0 and a negative count is raised to 0; acrCopies
    // turns either into a single copy.
    const int count = static_cast<int>(std::max(0.0, ui::Val(modTemp::GetPhysicianCount(idNum))));
    if (idNum.isEmpty()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack, so the one set above needs exactly one restore. The destructor does
    // it on every way out: the early return when nothing was computed, an exception, and the
    // normal end.
    struct Restore {
        ui::MainSelection* status;
        ~Restore() {
            if (status != nullptr) {
                status->setStatusPanelText(1, QString());
            }
            QApplication::restoreOverrideCursor();
        }
    } restore{status};
    if (status != nullptr) {
        status->setStatusPanelText(1, QStringLiteral("Gathering Data..."));
    }
    // The claim's encoder is used for the computation and on the report; the current employee
    // stands in when none is recorded.
    QString user = mdlMembers::GetEncoderUserID(idNum).trimmed();
    if (user.isEmpty()) {
        user = ViewerCore::employeeCode();
    }
    outside::ClaimComputation& computation =
        state::ensure(outside::components().objClaimRecord).Computation();
    // Gathering comes before computing, with the same admission and user in both calls.
    computation.GatherCharges(idNum, user);
    bool computed = false;
    // A numeric admission number means an in-patient, passed as 1, and any other an out-patient,
    // passed as 2. The patient query below makes the same distinction: 12345 is looked up in
    // tbPatient, 12345B in tbOutPatient with OPD as its room.
    const bool inPatient = ui::IsNumeric(idNum);
    computation.ComputeActualCharges(idNum, user, inPatient ? 1 : 2, &computed);
    if (!computed) {
        return;
    }
    if (status != nullptr) {
        status->setStatusPanelText(1, QStringLiteral("Generating Report"));
    }
    data::Db& db = data::connection();
    const data::RecordSet totals = db.call(QStringLiteral("Davre_GetDeductionAndPF"), {idNum});
    const QString id = idNum.trimmed();
    const data::RecordSet patient = db.open(
        ui::IsNumeric(id) ? QStringLiteral("SELECT HospNum, RoomID FROM Patient_Data.tbPatient "
                                           "WHERE IDNum = ?")
                          : QStringLiteral("SELECT HospNum, 'OPD' AS RoomID FROM "
                                           "Patient_Data.tbOutPatient WHERE IDNum = ?"),
        {id});
    for (const std::array<int, 3>& p : acrCopies(count)) {
        // The properties are set again for each copy and before Show, since the handler of kind 73
        // takes the report type and admission number from the viewer.
        frmView& v = ui::Instances::get<frmView>();
        v.setWhatReport(73);
        v.setReportType(reportType);
        v.setUserID(user);
        v.setIdNum(idNum);
        v.setPatientName(patientName);
        v.setTotalDeduction(totalText(totals, "TotalDavrelon"));
        v.setTotalPF(totalText(totals, "TotalPF"));
        v.setHospNum(patient.recordCount() > 0 ? patient.text(QStringLiteral("HospNum")) : "");
        v.setDocCount(QString::number(p[0]));
        v.setSurCount(QString::number(p[1]));
        v.setAnecount(QString::number(p[2]));
        v.setRoomID(patient.recordCount() > 0 ? patient.text(QStringLiteral("RoomID")) : "");
        v.Show(true);
    }
}

namespace {

// The admission number and patient name of the selected row of the current list.
void printSelected(QWidget& host, int reportType) {
    ui::MainSelection* s = ui::MainSelection::of(host);
    if (s == nullptr) {
        return;
    }
    using Sel = ui::MainSelection;
    const int tab = s->selectedTab();
    const Sel::ListOf list = tab == 2 ? Sel::ListOf::Confinements : Sel::ListOf::Tab;
    // The admission number sits in a different column per tab: 4 on tab 0, 3 in the confinements
    // list of tab 2, 1 on tabs 1 and 3. Any other tab gives an empty number, on which
    // printACRFormat returns without printing.
    const int column = tab == 0 ? 4 : tab == 2 ? 3 : 1;
    const bool known = tab >= 0 && tab <= 3;
    const QString id = known ? s->cellAt(tab, list, column, Sel::Trim::AsShown) : QString();
    const QString name = known ? s->cellAt(tab, list, 0, Sel::Trim::AsShown) : QString();
    // By the time the handler runs, unwinding has already restored the cursor and cleared the
    // status panel, so the message appears with the normal cursor.
    try {
        printACRFormat(id, name, reportType, s);
    } catch (const std::exception& e) {
        ui::MsgBox(form2ErrorText(e), ui::vbExclamation);
    }
}

}  // namespace

}  // namespace printing

// The four commands differ only in the report type, which selects the template in the handler of
// kind 73; type 1 is Part3And4ACR.rpt.
DAVRELON_COMMAND(frmDavrelon, mnuACRFormat) {
    printing::printSelected(host, 1);
}

DAVRELON_COMMAND(frmDavrelon, mnuACRFormat_2018Rev) {
    printing::printSelected(host, 2);
}

DAVRELON_COMMAND(frmDavrelon, mnuACRFormat_2018Rev_Template) {
    printing::printSelected(host, 3);
}

// Type 4 is the last entry of that handler's file list; a further format needs a new file there
// and a wider range check.
DAVRELON_COMMAND(frmDavrelon, mnuACRFormat_2018Amnt_Disc) {
    printing::printSelected(host, 4);
}
