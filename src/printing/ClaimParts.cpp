// Forms III and IV and the claim signature form of one claim: report kinds 73 (case-rate
// format) and 85 (claim signature form), and the main window's items that print them for the
// selected claim: the four "ACR Format" items, "New Format" and "Old Format", and the claim
// signature form's items, a copy per physician where the form has the doctors' blocks.

#include <QApplication>
#include <memory>

#include "claims/Era.h"
#include "data/ClaimPrintStore.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_People.h"
#include "data/modTemp_Counts.h"
#include "outside/ClaimRecord.h"
#include "outside/ClassLibrary.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/ClaimParts.h"
#include "printing/Form2Driver.h"
#include "printing/ViewerCore.h"
#include "printing/frmView.h"
#include "printing/frmView2.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/MainSelection.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

using printing::frmView;

DAVRELON_VIEW_KIND(73) {
    claims::ClaimPartsNeeds needs;
    needs.admission = true;
    needs.supplement = state::site().claimPartsCarryConfinementDetails;
    const claims::ClaimPartsForm parts = v.claimParts(needs);
    const QDate adm = ui::CDate(parts.admissionText).date();
    static const char* const files[] = {"Part3And4ACR.rpt", "Part3And4ACR_2018Rev.rpt",
                                        "Part3And4ACR_2018Rev_Template.rpt",
                                        "Part3And4ACR_2018Rev_AmountDisc.rpt"};
    if (claims::eraOf(adm, claims::eraSettingsOf(state::settings())).forms ==
        claims::Era::CaseRate) {
        v.setWindowTitle(QStringLiteral("Form 3 and 4 - ACR Format"));
        if (v.ReportType() >= 1 && v.ReportType() <= 4) {
            v.openReport(QString::fromLatin1(files[v.ReportType() - 1]));
        }
    }
    // With no template open the binder fails and the viewer says so.
    v.setReportParameter(parts, false);
}

// The claim signature form: Parts IV and V of a claim, or the blank Parts I to III.
DAVRELON_VIEW_KIND(85) {
    claims::ClaimPartsNeeds needs;
    needs.supplement = state::site().claimPartsCarryConfinementDetails;
    const claims::ClaimPartsForm parts = v.claimParts(needs);
    v.setWindowTitle(QStringLiteral("Claim Signature Form"));
    static const char* const files[] = {"CSFPartIVandV.rpt", "CSFPart123_Blank.rpt",
                                        "CSFPartIVandV_2018Rev.rpt"};
    if (v.ReportType() >= 1 && v.ReportType() <= 3) {
        v.openReport(QString::fromLatin1(files[v.ReportType() - 1]));
    }
    v.setReportParameter(parts, false);
}

namespace printing {

QList<std::array<int, 3>> acrCopies(int physicianCount) {
    static const std::array<int, 3> positions[] = {{1, 2, 3}, {4, 5, 6}, {9, 10, 11}, {13, 14, 15}};
    QList<std::array<int, 3>> copies;
    for (int copy = 0; copy < std::max(physicianCount, 1); ++copy) {
        copies.append(positions[std::min(copy, 3)]);
    }
    return copies;
}

namespace {

// The number of physician rows of the claim; 0 when the count is not a number above 0.
int physicianCount(const QString& idNum) {
    return static_cast<int>(std::max(0.0, ui::Val(modTemp::GetPhysicianCount(idNum))));
}

// The hourglass and the progress text of a print, restored however it ends.
class Progress {
  public:
    explicit Progress(ui::MainSelection* status) : status_(status) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        say(QStringLiteral("Gathering Data..."));
    }
    ~Progress() {
        say(QString());
        QApplication::restoreOverrideCursor();
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void say(const QString& text) {
        if (status_ != nullptr) {
            status_->setStatusPanelText(1, text);
        }
    }

  private:
    ui::MainSelection* status_;
};

// The user whose work rows the report reads: the one who saved the computation, else the
// logged-in user.
QString encoderOrLoggedIn(const QString& idNum) {
    const QString user = mdlMembers::GetEncoderUserID(idNum).trimmed();
    return user.isEmpty() ? ViewerCore::employeeCode() : user;
}

// The viewer properties every copy of a print gets.
template <class V>
void setClaimValues(V& v, const QString& user, const QString& idNum, const QString& patientName,
                    const data::RecordSet& totals, const data::RecordSet& patient) {
    v.setUserID(user);
    v.setIdNum(idNum);
    v.setPatientName(patientName);
    v.setTotalDeduction(insurerAmountText(totals, "TotalDavrelon"));
    v.setTotalPF(insurerAmountText(totals, "TotalPF"));
    v.setHospNum(patient.recordCount() > 0 ? patient.text(QStringLiteral("HospNum")) : QString());
}

}  // namespace

void printClaimParts(const QString& idNum, const QString& patientName, const PartsPrint& how,
                     ui::MainSelection* status) {
    const int count = how.perPhysician ? physicianCount(idNum) : 0;
    if (idNum.isEmpty()) {
        return;
    }
    Progress progress(status);
    const QString user = how.loggedInUser ? ViewerCore::employeeCode() : encoderOrLoggedIn(idNum);
    const bool numeric = ui::IsNumeric(idNum);
    data::Db& db = data::connection();
    if (how.prepareWorkTables) {
        db.call(QStringLiteral("Davrelon..Davre_CreateTempTable"), {idNum, user});
        db.call(numeric ? QStringLiteral("Davrelon..Davre_AutoComputeCharges")
                        : QStringLiteral("Davrelon..Davre_AutoComputeChargesOP"),
                {idNum, user});
    }
    const int patientType = how.patientType != 0 ? how.patientType : numeric ? 1 : 2;
    if (!takeStoredCharges(idNum, user, patientType)) {
        return;
    }
    progress.say(QStringLiteral("Generating Report"));
    const data::RecordSet totals = db.call(QStringLiteral("Davre_GetDeductionAndPF"), {idNum});
    const data::RecordSet patient = hospitalNumberAndRoom(idNum.trimmed());
    const QString room =
        patient.recordCount() > 0 ? patient.text(QStringLiteral("RoomID")) : QString();
    if (how.secondViewer) {
        frmView2& v = ui::Instances::fresh<frmView2>();
        v.setWhatReport(how.whatReport);
        setClaimValues(v, user, idNum, patientName, totals, patient);
        v.setRoomID(room);
        v.Show(true);
        return;
    }
    for (const QStringList& p : partsCopies(how, count)) {
        frmView& v = ui::Instances::fresh<frmView>();
        v.setWhatReport(how.whatReport);
        if (how.reportType > 0) {
            v.setReportType(how.reportType);
        }
        setClaimValues(v, user, idNum, patientName, totals, patient);
        if (!p.isEmpty()) {
            v.setDocCount(p[0]);
            v.setSurCount(p[1]);
            v.setAnecount(p[2]);
            if (!p[3].isEmpty()) {
                v.setSur2Count(p[3]);
            }
        }
        v.setRoomID(room);
        v.Show(true);
    }
}

bool takeStoredCharges(const QString& idNum, const QString& user, int patientKind) {
    outside::ClaimComputation& computation =
        state::ensure(outside::components().objClaimRecord).Computation();
    computation.GatherCharges(idNum, user);
    bool computed = false;
    computation.ComputeActualCharges(idNum, user, patientKind, &computed);
    return computed;
}

QString insurerAmountText(const data::RecordSet& totals, const char* column) {
    const QString name = QString::fromLatin1(column);
    if (totals.recordCount() == 0 || totals.value(name).isNull()) {
        return QString();
    }
    const double v = totals.toDouble(name);
    return v == 0.0 ? QString() : ui::Format(v, QStringLiteral("###,###,##0.00"));
}

data::RecordSet hospitalNumberAndRoom(const QString& idNum) {
    return data::claimPrints::hospitalNumberAndRoom(data::connection(), idNum,
                                                    ui::IsNumeric(idNum));
}

QList<QStringList> partsCopies(const PartsPrint& how, int physicians) {
    if (!how.perPhysician) {
        return {QStringList()};
    }
    const QList<std::array<int, 3>> copies = acrCopies(physicians);
    QList<QStringList> out;
    for (const std::array<int, 3>& p : copies) {
        // The second surgeon's position goes with a single copy only.
        const bool single = copies.size() == 1 && how.secondSurgeon;
        out.append({QString::number(p[0]), QString::number(p[1]), QString::number(p[2]),
                    single ? QStringLiteral("5") : QString()});
    }
    return out;
}

void printACRFormat(const QString& idNum, const QString& patientName, int reportType,
                    ui::MainSelection* status) {
    PartsPrint how;
    how.whatReport = 73;
    how.reportType = reportType;
    how.perPhysician = true;
    printClaimParts(idNum, patientName, how, status);
}

void printCompleteSignatureForm(const QString& idNum, ui::MainSelection* status) {
    const int count = physicianCount(idNum);
    if (idNum.isEmpty()) {
        return;
    }
    Progress progress(status);
    const QString user = encoderOrLoggedIn(idNum);
    if (!takeStoredCharges(idNum, user, ui::IsNumeric(idNum) ? 1 : 2)) {
        return;
    }
    progress.say(QStringLiteral("Generating Report"));
    // A copy per physician, each with its doctors' positions and the export settings of the
    // single copy.
    for (const std::array<int, 3>& p : acrCopies(count)) {
        outside::ClassLibrary classes;
        classes.setKorvanUser(outside::components().objUserSession);
        classes.setExportFileName(QStringLiteral("CSF"));
        classes.setExportFileType(QString());
        classes.setUseDefaultDatabase(true);
        classes.setShowExportButton(false);
        classes.OpenMainReport(QStringLiteral("CSFComplete.rpt"),
                               {QString(), QString(), idNum, QString(), QString::number(p[0]),
                                QString::number(p[1]), QString::number(p[2]), QString()});
    }
}

SelectedClaim selectedClaim(ui::MainSelection& s) {
    using Sel = ui::MainSelection;
    const int tab = s.selectedTab();
    if (tab < 0 || tab > 3) {
        return {};
    }
    const Sel::ListOf list = tab == 2 ? Sel::ListOf::Confinements : Sel::ListOf::Tab;
    const int column = tab == 0 ? 4 : tab == 2 ? 3 : 1;
    return {s.cellAt(tab, list, column, Sel::Trim::AsShown),
            s.cellAt(tab, list, 0, Sel::Trim::AsShown)};
}

namespace {

// Runs a print for the selected claim; its errors are said in a message box.
void printSelected(QWidget& host,
                   const std::function<void(const SelectedClaim&, ui::MainSelection&)>& print) {
    ui::MainSelection* s = ui::MainSelection::of(host);
    if (s == nullptr) {
        return;
    }
    try {
        print(selectedClaim(*s), *s);
    } catch (const std::exception& e) {
        ui::MsgBox(form2ErrorText(e), ui::vbExclamation);
    }
}

void printSelected(QWidget& host, const PartsPrint& how) {
    printSelected(host, [&how](const SelectedClaim& c, ui::MainSelection& s) {
        printClaimParts(c.idNum, c.patientName, how, &s);
    });
}

PartsPrint acr(int reportType) {
    PartsPrint how;
    how.reportType = reportType;
    how.perPhysician = true;
    return how;
}

PartsPrint signatureForm(int reportType) {
    PartsPrint how = acr(reportType);
    how.whatReport = 85;
    how.secondSurgeon = true;
    return how;
}

}  // namespace

}  // namespace printing

DAVRELON_COMMAND(frmDavrelon, mnuACRFormat) {
    printing::printSelected(host, printing::acr(1));
}

DAVRELON_COMMAND(frmDavrelon, mnuACRFormat_2018Rev) {
    printing::printSelected(host, printing::acr(2));
}

DAVRELON_COMMAND(frmDavrelon, mnuACRFormat_2018Rev_Template) {
    printing::printSelected(host, printing::acr(3));
}

DAVRELON_COMMAND(frmDavrelon, mnuACRFormat_2018Amnt_Disc) {
    printing::printSelected(host, printing::acr(4));
}

// Parts III and IV of the newer forms (through the second viewer where the site asks for it).
DAVRELON_COMMAND(frmDavrelon, mnuNewFormat) {
    printing::PartsPrint how;
    how.prepareWorkTables = true;
    how.secondViewer = state::site().newFormatPartsThroughSecondViewer;
    how.whatReport = how.secondViewer ? 26 : 2;
    printing::printSelected(host, how);
}

// Parts III and IV of the older forms, for the logged-in user's work rows; the patient kind
// comes from the list: the out-patient tab, or the computed tab with "O.P." chosen.
DAVRELON_COMMAND(frmDavrelon, mnuOldFormat) {
    printing::PartsPrint how;
    how.whatReport = 8;
    how.loggedInUser = true;
    const ui::MainSelection* s = ui::MainSelection::of(host);
    const int tab = s != nullptr ? s->selectedTab() : -1;
    how.patientType = tab == 1 || (tab == 3 && s->computedListsOutPatients()) ? 2 : 1;
    printing::printSelected(host, how);
}

// The blank Parts I to III need no claim.
DAVRELON_COMMAND(frmDavrelon, mnuCSF_123) {
    try {
        frmView& v = ui::Instances::fresh<frmView>();
        v.setWhatReport(85);
        v.setReportType(2);
        v.Show(true);
    } catch (const std::exception& e) {
        ui::MsgBox(printing::form2ErrorText(e), ui::vbExclamation);
    }
}

DAVRELON_COMMAND(frmDavrelon, mnuCSF_IVandV) {
    printing::printSelected(host, printing::signatureForm(1));
}

// The 2018 layout's copies carry the same doctors' positions as "Part IV and V".
DAVRELON_COMMAND(frmDavrelon, mnuCSF_IVandV_2018Rev) {
    printing::printSelected(host, printing::signatureForm(3));
}

DAVRELON_COMMAND(frmDavrelon, mnu_CSFComplete) {
    printing::printSelected(host, [](const printing::SelectedClaim& c, ui::MainSelection& s) {
        printing::printCompleteSignatureForm(c.idNum, &s);
    });
}
