// The prints of the in-patient case-rate computation window: Parts 3 and 4 as saved or as shown
// (tentative), the statement of accounts and the list of the insurer's items.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "computation/CaseRateChecks.h"
#include "computation/CaseRateSave.h"
#include "computing/frmMedComputationACR.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "outside/Components.h"
#include "outside/EntryGrid.h"
#include "outside/PatientStore.h"
#include "outside/UserSession.h"
#include "printing/frmView.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Globals.h"
#include "ui/Dialogs.h"
#include "ui/HourGlass.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

// The claim-form printing's procedure of the insurer's totals of a claim.
const QString DeductionAndPF = QStringLiteral("Davre_GetDeductionAndPF");

// A total as the viewer prints it; "" for 0 or nothing.
QString totalText(const data::RecordSet& rs, const QString& column) {
    const double value = rs.recordCount() > 0 ? rs.toDouble(column) : 0.0;
    return value == 0 ? QString() : ui::Format(value, ui::AmountDisplayFormat);
}

}  // namespace

void frmMedComputationACR::showClaimReport(int kind, int reportType) {
    data::Db& db = data::connection();
    const data::RecordSet totals = db.call(DeductionAndPF, {strIdNum});
    const data::RecordSet room = db.open(
        QStringLiteral("SELECT COALESCE(HospNum, '') AS HospNum, COALESCE(RoomID, '') AS RoomID "
                       "FROM Patient_Data.tbPatient WHERE IDNum = ?"),
        {lblPatInfo[3]->text().trimmed()});
    printing::frmView& viewer = ui::Instances::get<printing::frmView>();
    viewer.setPatientName(lblPatInfo[0]->text());
    viewer.setTotalDeduction(totalText(totals, QStringLiteral("TotalDavrelon")));
    viewer.setTotalPF(totalText(totals, QStringLiteral("TotalPF")));
    viewer.setWhatReport(kind);
    viewer.setReportType(reportType);
    viewer.setUserID(userCode());
    viewer.setIdNum(strIdNum);
    viewer.setHospNum(room.recordCount() > 0 ? room.text(QStringLiteral("HospNum")) : QString());
    viewer.setRoomID(room.recordCount() > 0 ? room.text(QStringLiteral("RoomID")) : QString());
    viewer.Show(true);
}

void frmMedComputationACR::cmdPrint34_Click() {
    state::Globals& g = state::globals();
    if (g.blnAllowUserVerification) {
        auto& prompt = ui::Instances::get<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(QStringLiteral("IP Computation - Print Part 3 and 4, Adm.No ") +
                          strIdNum);
        ui::Dialogs::exec(prompt);
    }
    if (!g.blnUserValidated) {
        return;
    }
    blnUnloadAfterSave = false;
    try {
        const bool distributed = g.blnAllowDistributeSlashing &&
                                 computation::isDistributed(data::connection(), strIdNum.trimmed());
        const computation::ReportChoice choice = computation::choosePart34Report(
            g.blnAllowDistributeSlashing, distributed, g.strSiteCode, chkPackage->isChecked(),
            cmbPackageID[0]->text());
        showClaimReport(choice.kind, choice.reportType);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
}

void frmMedComputationACR::DumpActualAmounts() {
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    QVariantList args{visit.IDNumber(), visit.HospitalNumber()};
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 4; ++r) {
            args << computation::amountArg(geCompute->TextMatrix(r, c));
        }
    }
    args << userCode() << GetCase() << lblRVS->text() << ui::Val(lblRUV->text());
    data::Db& db = data::connection();
    db.call(QStringLiteral("Davrelon..Davre_InsertDumpActual"), args);
    const QString& site = state::globals().strSiteCode;
    if (site == QLatin1String("KORVAN") || site == QLatin1String("QTB")) {
        db.execute(QStringLiteral("UPDATE Davrelon.Davre_DumpActual SET MemberType = ?, "
                                  "isMaximize = ? WHERE IDNum = ?"),
                   {QString::number(cmbType->currentIndex() + 1), chkMaximize->isChecked() ? 1 : 0,
                    strIdNum.trimmed()});
    }
}

void frmMedComputationACR::cmdTentative_Click() {
    blnUnloadAfterSave = false;
    try {
        DumpActualAmounts();
        showClaimReport(44, 0);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
}

void frmMedComputationACR::cmdCharges_Click() {
    try {
        const ui::HourGlass wait;
        showStatus(QStringLiteral("Gathering Data..."));
        data::Db& db = data::connection();
        db.call(QStringLiteral("Davre_ChargesClearTable"), {strIdNum, userCode()});
        db.call(QStringLiteral("Davre_ChargesPatient"), {strIdNum, userCode()});
        showStatus(QStringLiteral("Generating Report"));
        printing::frmView& viewer = ui::Instances::get<printing::frmView>();
        viewer.setWhatReport(1);
        viewer.setIdNum(strIdNum);
        viewer.setUserID(userCode());
        viewer.Show(true);
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
    showStatus(QString());
}

void frmMedComputationACR::cmdMedItems_Click() {
    showStatus(QStringLiteral("Generating Report"));
    printing::frmView& viewer = ui::Instances::get<printing::frmView>();
    viewer.setWhatReport(66);
    viewer.setUserID(userCode());
    viewer.setIdNum(strIdNum);
    viewer.setPatientName(lblPatInfo[0]->text());
    viewer.Show(true);
    showStatus(QString());
}

}  // namespace computing
