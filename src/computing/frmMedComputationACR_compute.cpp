// The computing members and the save of the in-patient case-rate computation window.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "computation/CaseRateSave.h"
#include "computation/CaseRateSpread.h"
#include "computing/frmMedComputationACR.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_Log.h"
#include "outside/Components.h"
#include "outside/EntryGrid.h"
#include "outside/PatientStore.h"
#include "outside/UserSession.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Globals.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

const QString kAmount = QStringLiteral("########0.00");
const QString kTotal = QStringLiteral("######0.00");
constexpr int kRows = 4;  // the category rows; row 5 is "TOTAL:"

bool atSite(const char* site) {
    return state::globals().strSiteCode == QLatin1String(site);
}
bool allocatingByHand() {
    return atSite("KORVAN") || atSite("QTB");
}

computation::CaseRateAmounts caseRateAmounts(const QString& p1, const QString& p2, int m1, int m2) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davrelon..Davre_CaseRateComputation"),
                                {p1, p2, QString::number(m1), QString::number(m2)});
    computation::CaseRateAmounts a;
    if (rs.recordCount() == 0) {
        return a;
    }
    const auto col = [&rs](const char* name) {
        return computation::amountOfColumn(rs.value(QString::fromLatin1(name)));
    };
    a.found = true;
    a.roomBoard = col("MedRoomBoard");
    a.drugs = col("MedDrugs");
    a.others = col("MedOthers");
    a.operatingRoom = col("MedOR");
    a.pf = col("PF");
    a.firstRoomBoard = col("FirstMedRoomBoard");
    a.secondRoomBoard = col("SecondMedRoomBoard");
    return a;
}

QString versionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(DAVRELON_VERSION_MAJOR)
        .arg(DAVRELON_VERSION_MINOR)
        .arg(DAVRELON_VERSION_PATCH);
}

// The patient's share is computed by the program for hospital claims, or for direct filing,
// as the hospital chooses.
bool computesPatientShare(bool hospitalClaims) {
    const state::Globals& g = state::globals();
    return hospitalClaims ? g.blnAllowPatientAutomaticCompute : g.blnAllowDirectAutomaticCompute;
}

}  // namespace

// ---- Case-rate amount, spread and split

namespace {
// The amounts of one case rate alone, the other passed as none.
computation::CaseRateAmounts oneCaseRate(int index, const QString& packageId, int multiplier) {
    return index == 0 ? caseRateAmounts(packageId, QStringLiteral("1"), multiplier, 1)
                      : caseRateAmounts(QStringLiteral("1"), packageId, 1, multiplier);
}
}  // namespace

double frmMedComputationACR::GetCaseRateAmount(int index) {
    const int i = index == 0 ? 0 : 1;
    return computation::caseRateTotal(
        oneCaseRate(i, cmbPackageID[i]->text(), i == 0 ? intFirstMultiplier : intSecondMultiplier));
}

void frmMedComputationACR::DistributeCaseRate() {
    std::vector<ui::Money> actual;
    for (int r = 1; r <= kRows; ++r) {
        actual.push_back(ui::CCur(QVariant(geCompute->TextMatrix(r, 1).trimmed())));
    }
    ui::Money total;
    for (const ui::Money& m : actual) {
        total += m;
    }
    if (total == ui::Money()) {
        return;  // nothing billed: no query, the grid stays
    }
    const computation::CaseRateAmounts a = caseRateAmounts(
        cmbPackageID[0]->text(), cmbPackageID[1]->text(), intFirstMultiplier, intSecondMultiplier);
    const auto shares =
        computation::SpreadCaseRate(actual, computation::spreadAmount(a, atSite("YV")),
                                    state::globals().blnDistributeWholeCaseRate);
    if (!shares) {
        return;
    }
    for (int r = 1; r <= kRows; ++r) {
        const QString text = ui::Format(shares->share[static_cast<std::size_t>(r - 1)], kAmount);
        geCompute->setTextMatrix(r, 2, text);
        geCompute->setTextMatrix(r, 4, text);
    }
}

void frmMedComputationACR::SplitCaserate() {
    const bool hasSecond = cmbPackageID[1]->text().trimmed() != QLatin1String("1") &&
                           !cmbPackageID[1]->text().trimmed().isEmpty();
    const computation::CaseRateAmounts a = caseRateAmounts(
        cmbPackageID[0]->text(), cmbPackageID[1]->text(), intFirstMultiplier, intSecondMultiplier);
    QStringList insurer;
    for (int r = 1; r <= kRows; ++r) {
        insurer << geCompute->TextMatrix(r, 2);
    }
    writeCaseColumns(computation::SplitCaseRate(insurer, a, hasSecond,
                                                state::globals().blnDistributeWholeCaseRate));
}

// The first and second case columns of the package grid, then its totals and the patient's
// share of each category.
void frmMedComputationACR::writeCaseColumns(const computation::SplitColumns& split) {
    for (int r = 1; r <= kRows; ++r) {
        geCompute_Package->setTextMatrix(r, 2, split.first[r - 1]);
        geCompute_Package->setTextMatrix(r, 3, split.second[r - 1]);
    }
    RecomputePackageCharges();
    for (int r = 1; r <= kRows; ++r) {
        geCompute_Package->setTextMatrix(
            r, 4,
            computation::patientShare(geCompute_Package->TextMatrix(r, 1),
                                      geCompute_Package->TextMatrix(r, 2),
                                      geCompute_Package->TextMatrix(r, 3)));
    }
}

void frmMedComputationACR::cmdsplit_Click() {
    if (!state::globals().blnAllowSplitCaseRate) {
        return;  // no package grid to split into
    }
    try {
        SplitCaserate();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
}

// ---- Recomputation of the grids

namespace {

// The patient column of each category, when the program computes it: the actual charge less
// the insurer's columns (`second` 0 for none); then the total row of columns first to 4 (each
// cell at its value), so that the patient total matches its cells at once.
void recomputeGrid(outside::EntryGrid& grid, int first, int patientCol, int insurer, int second,
                   bool patientShare) {
    if (patientShare) {
        for (int r = 1; r <= kRows; ++r) {
            grid.setTextMatrix(
                r, patientCol,
                computation::patientShare(grid.TextMatrix(r, 1), grid.TextMatrix(r, insurer),
                                          second > 0 ? grid.TextMatrix(r, second) : QString()));
        }
    }
    for (int c = first; c <= 4; ++c) {
        double total = 0;
        for (int r = 1; r <= kRows; ++r) {
            total += computation::cellValue(grid.TextMatrix(r, c));
        }
        grid.setTextMatrix(kRows + 1, c, ui::Format(total, kTotal));
    }
}

}  // namespace

void frmMedComputationACR::RecomputeCharges() {
    recomputeGrid(*geCompute, 1, 3, 2, 0, computesPatientShare(optPTB[1]->isChecked()));
}

void frmMedComputationACR::RecomputePackageCharges() {
    if (state::globals().blnAllowSplitCaseRate) {
        recomputeGrid(*geCompute_Package, 2, 4, 2, 3, computesPatientShare(optPTB[1]->isChecked()));
    }
}

void frmMedComputationACR::ClearInsurerShare() {
    for (int r = 1; r <= kRows; ++r) {
        geCompute->setTextMatrix(r, 2, QStringLiteral("0.00"));
        geCompute->setTextMatrix(r, 3, geCompute->TextMatrix(r, 1));
        geCompute->setTextMatrix(r, 4, QStringLiteral("0.00"));
    }
    RecomputeCharges();
}

void frmMedComputationACR::LoadSavedCategoryAmounts(const QString& idNum) {
    const data::RecordSet rs = data::connection().open(
        QStringLiteral("SELECT COALESCE(MedRoomBoard, 0) AS MedRoomBoard, COALESCE(MedDrug, 0) AS "
                       "MedDrug, COALESCE(MedOthers, 0) AS MedOthers, COALESCE(MedOR, 0) AS MedOR "
                       "FROM Davrelon.tbMedActual WHERE IDNum = ?"),
        {idNum.trimmed()});
    if (rs.recordCount() == 0) {
        return;
    }
    const char* columns[4] = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
    for (int r = 1; r <= kRows; ++r) {
        geCompute->setTextMatrix(
            r, 2, ui::Format(rs.toDouble(QString::fromLatin1(columns[r - 1])), kAmount));
    }
    for (int r = 1; r <= kRows; ++r) {
        geCompute->setTextMatrix(r, 4,
                                 modTemp::GetTempActualTotal(idNum, QString::number(r)).toString());
    }
}

bool frmMedComputationACR::IsComputationSaved(const QString& idNum) {
    return data::connection()
               .open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedActual WHERE IDNum = ?"),
                     {idNum.trimmed()})
               .recordCount() > 0;
}

void frmMedComputationACR::LoadAllocatedMedAmounts() {
    for (int r = 2; r <= kRows; ++r) {
        geCompute->setTextMatrix(
            r, 2, modTemp::GetAllocatedMedTotal(strIdNum.trimmed(), QString::number(r)).toString());
    }
}

QString frmMedComputationACR::GetCase() const {
    if (optIntensive->isChecked()) {
        return QStringLiteral("I");
    }
    if (optCatastrophic->isChecked()) {
        return QStringLiteral("C");
    }
    if (optD->isChecked()) {
        return QStringLiteral("D");
    }
    return optOrdinary->isChecked() ? QStringLiteral("O") : QString();
}

// ---- The picker's choice

void frmMedComputationACR::ComputePackage(int index, const QString& packageIdLessOne) {
    const int i = index == 0 ? 0 : 1;
    const state::Globals& g = state::globals();
    const QString packageId = ui::CStr(ui::Val(packageIdLessOne) + 1);
    movePackageList(i, packageId);
    cmbPackageID[i]->setText(packageId);
    const computation::CaseRateAmounts amounts =
        oneCaseRate(i, packageId, i == 0 ? intFirstMultiplier : intSecondMultiplier);
    txtTotalPackageAmount[i]->setText(ui::CStr(computation::caseRateTotal(amounts)));
    // The case rate's fee, with its multiplier, for the doctors' package rows.
    txtPF[i]->setText(packageFee(i, packageId));
    showTotalPackageAmount();
    const QDate admitted = ui::DateValue(mdlMembers::GetAdmDate(strIdNum.trimmed()));
    if (admitted.isValid() && admitted > g.datBenefitsImplementationDate.date()) {
        if (packageId != QLatin1String("1")) {
            fraCaseType->setEnabled(false);
            if (allocatingByHand() && !g.blnDistributeWholeCaseRate) {
                ClearInsurerShare();
            } else {
                DistributeCaseRate();
            }
        } else {
            if (allocatingByHand() && modTemp::GetCFAmount(strIdNum) > 0 &&
                !g.blnDistributeWholeCaseRate) {
                ClearInsurerShare();
            }
            fraCaseType->setEnabled(true);
        }
        RecomputeCharges();
        if (i == 1 && g.blnAllowSplitCaseRate) {
            RecomputePackageCharges();
        }
    }
    if (allocatingByHand()) {
        cmdSlashing->setEnabled(false);
        cmdManual->setEnabled(true);
        cmdSave->setEnabled(g.blnDistributeWholeCaseRate);
        cmdPrint34->setEnabled(false);
    } else if (!atSite("ZOPH")) {
        cmdSlashing->setEnabled(false);
        cmdSave->setEnabled(true);
        cmdPrint34->setEnabled(true);
    }
    if (i == 0) {
        setCataractFromList();
    }
}

// ---- Recompute: the server redoes the slashing of the admission's items; the window closes
// without saving.

void frmMedComputationACR::cmdRecompute_Click() {
    state::Globals& g = state::globals();
    const QString id = lblPatInfo[3]->text().trimmed();
    const bool transmitted = !data::connection()
                                  .scalar(QStringLiteral("SELECT COALESCE(TransmittalNum, '') FROM "
                                                         "Davrelon.tbMedPatient WHERE IDNum = ?"),
                                          {id})
                                  .toString()
                                  .isEmpty();
    if (g.blnAllowUserVerification) {
        auto& prompt = ui::Instances::get<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(QStringLiteral("Computation - Recompute, Adm.No ") + strIdNum);
        ui::Dialogs::exec(prompt);
    }
    if (!g.blnUserValidated) {
        return;
    }
    if (transmitted &&
        ui::MsgBox(
            QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"),
            ui::vbYesNo, QStringLiteral("REMINDER")) != ui::vbYes) {
        return;
    }
    try {
        data::Db& db = data::connection();
        data::Transaction tx(db);
        db.call(QStringLiteral("Davrelon..Davre_ReSlashing"), {id, userCode()});
        modTemp::WriteLog(userCode(), QStringLiteral("Click Recompute"), strIdNum.trimmed());
        tx.commit();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
        return;
    }
    ui::MsgBox(QStringLiteral("Patient Recompute Slashing Successfully Done..!"), ui::vbInformation,
               QStringLiteral("Message"));
    blnExitWithoutPrompt = true;
    close();
}

// ---- Manual allocation

void frmMedComputationACR::cmdManual_Click() {
    if (computation::isEndorsed(data::connection(), strIdNum)) {
        ui::MsgBox(QStringLiteral("You cannot make any adjustments in this account because its "
                                  "already been endorsed. Kindly asked permission from QOLT to "
                                  "Adjust the Account."),
                   ui::vbOKOnly + ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    ui::WindowArgs args{
        {QStringLiteral("PackageID"), cmbPackageID[0]->text()},
        {QStringLiteral("PackageAmount"),
         computation::allocatableAmount(
             computation::AllocationPolicy{true}, txtTotalPackageAmount[0]->text(),
             txtTotalPackageAmount[1]->text(), geCompute->TextMatrix(kRows + 1, 1),
             geCompute->TextMatrix(1, 2))},
        {QStringLiteral("Package"),
         computation::allocationPackageCaption(lblCaseRates[0]->text(), lblCaseRates[1]->text())},
        {QStringLiteral("PatientType"), QStringLiteral("INPATIENT")},
        {QStringLiteral("IdNum"), strIdNum}};
    if (lblCaseRates[1]->text() != QLatin1String("NONE")) {
        args.insert(QStringLiteral("PackageIDSecondary"), cmbPackageID[1]->text());
    }
    if (!openOther(ManualAllocationWindow, args)) {
        return;
    }
    LoadAllocatedMedAmounts();
    if (state::globals().blnAllowSplitCaseRate) {
        QStringList packageActual, chargesActual, first, second;
        for (int r = 1; r <= kRows; ++r) {
            packageActual << geCompute_Package->TextMatrix(r, 1);
            chargesActual << geCompute->TextMatrix(r, 1);
            first << geCompute_Package->TextMatrix(r, 2);
            second << geCompute_Package->TextMatrix(r, 3);
        }
        const ui::Money allocated = ui::CCur(data::connection().scalar(
            QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM Davrelon.Davre_DumpCompensable "
                           "WHERE IDNum = ? AND COALESCE(RevenueID, '') <> 'RA'"),
            {strIdNum.trimmed()}));
        writeCaseColumns(computation::RedistributeAllocated(
            packageActual, chargesActual, ui::CCur(QVariant(txtTotalPackageAmount[0]->text())),
            ui::CCur(QVariant(txtTotalPackageAmount[1]->text())), allocated,
            state::globals().blnDistributeWholeCaseRate, first, second));
    }
    cmdPrint34->setEnabled(true);
    cmdSave->setEnabled(!modTemp::HasActualCharges(strIdNum));
}

// ---- Save

computation::CaseRateSaveInput frmMedComputationACR::saveInput() const {
    const state::Globals& g = state::globals();
    computation::CaseRateSaveInput in;
    in.idNum = lblPatInfo[3]->text().trimmed();
    if (in.idNum.isEmpty()) {
        in.idNum = strIdNum.trimmed();
    }
    const outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    in.recordIdNumber = visit.IDNumber().isEmpty() ? in.idNum : visit.IDNumber();
    in.recordHospNum = visit.HospitalNumber();
    in.employeeCode = userCode();
    for (int r = 1; r <= kRows; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        in.actual[i] = geCompute->TextMatrix(r, 1);
        in.insurer[i] = geCompute->TextMatrix(r, 2);
        in.patient[i] = geCompute->TextMatrix(r, 3);
        if (g.blnAllowSplitCaseRate) {
            in.packageActual[i] = geCompute_Package->TextMatrix(r, 1);
            in.packageFirst[i] = geCompute_Package->TextMatrix(r, 2);
            in.packageSecond[i] = geCompute_Package->TextMatrix(r, 3);
            in.packagePatient[i] = geCompute_Package->TextMatrix(r, 4);
        }
    }
    in.insurerTotal = geCompute->TextMatrix(kRows + 1, 2);
    in.hospitalClaims = optPTB[1]->isChecked();
    in.submissionCode = chkLate->isChecked() && g.blnAllowLateSubmission ? 2 : 1;
    in.ruvPoints = ui::Val(lblRUV->text());
    in.rvsCaption = lblRVS->text();
    in.maximize = chkMaximize->isChecked();
    in.cataract = optCataract[0]->isChecked();
    in.packageId1 = cmbPackageID[0]->text().trimmed();
    in.packageId2 = cmbPackageID[1]->text().trimmed();
    in.firstMultiplier = intFirstMultiplier;
    in.secondMultiplier = intSecondMultiplier;
    in.firstICDRVS = strFirstICDRVS;
    in.secondICDRVS = strSecondICDRVS;
    in.firstCaseAmount = txtTotalPackageAmount[0]->text().trimmed();
    in.secondCaseAmount = txtTotalPackageAmount[1]->text().trimmed();
    in.packageTicked = chkPackage->isChecked();
    in.refreshTicked = blnRefreshTicked;
    in.caseType = GetCase();
    in.creditMemo = chkCM->isChecked();
    in.creditMemoNumber = txtCM->text();
    in.creditMemoAmounts = dblCM;
    in.operationType = optMajor->isChecked()    ? QStringLiteral("3")
                       : optMedium->isChecked() ? QStringLiteral("2")
                       : optMinor->isChecked()  ? QStringLiteral("1")
                                                : QString();
    in.memberType = cmbType->currentIndex() + 1;
    in.late = chkLate->isChecked();
    for (int r = 1; r < geDoctor->Rows(); ++r) {
        in.doctors.push_back({geDoctor->TextMatrix(r, 0), geDoctor->TextMatrix(r, 2),
                              geDoctor->TextMatrix(r, 3), geDoctor->TextMatrix(r, 4),
                              geDoctor->TextMatrix(r, 5), geDoctor->TextMatrix(r, 6)});
    }
    in.totalActualPF = txtTotalActualPF->text();
    in.firstPF = txtPF[0]->text();
    in.secondPF = txtPF[1]->text();
    return in;
}

void frmMedComputationACR::cmdSave_Click() {
    state::Globals& g = state::globals();
    blnSaveFailed = false;
    try {
        if (g.blnAllowSplitCaseRate) {
            SplitCaserate();
        }
    } catch (const std::exception& e) {
        // A split that fails stops the save before anything is written.
        blnSaveFailed = true;
        ui::MsgBox(QStringLiteral("Unable to save. Please check ") + data::errorDescription(e),
                   ui::vbCritical + ui::vbOKOnly);
        return;
    }
    if (g.blnAllowUserVerification) {
        auto& prompt = ui::Instances::get<rights::frmTransaction_UserValidation>();
        prompt.setRemarks(QStringLiteral("IP Computation - Save, Adm.No ") + strIdNum);
        ui::Dialogs::exec(prompt);
    }
    if (!g.blnUserValidated) {
        return;
    }
    computation::CaseRateSavePolicy policy;
    policy.siteCode = g.strSiteCode;
    policy.allowSplitCaseRate = g.blnAllowSplitCaseRate;
    policy.allowMaximize = g.blnAllowMaximize;
    policy.allowSlashing = g.blnAllowSlashing;
    policy.slashingForm = g.strSlashingForm;
    computation::SaveOutcome outcome;
    data::Db& db = data::connection();
    try {
        outcome = computation::saveCaseRateComputation(db, policy, saveInput());
    } catch (const std::exception& e) {
        blnSaveFailed = true;
        ui::MsgBox(QStringLiteral("Unable to save. Please check ") + data::errorDescription(e),
                   ui::vbCritical + ui::vbOKOnly);
        return;
    }
    if (outcome == computation::SaveOutcome::Endorsed) {
        ui::MsgBox(QStringLiteral("You cannot make any adjustments in this account because its "
                                  "already been endorsed. Kindly asked permission from QOLT to "
                                  "Adjust the Account."),
                   ui::vbOKOnly + ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    if (outcome == computation::SaveOutcome::UnpaidBill) {
        ui::MsgBox(QStringLiteral("This patient has an unpaid bill! "), ui::vbOKOnly);
        return;
    }
    blnSavedEntry = true;
    try {
        computation::stampAppVersion(db, strIdNum, versionText());
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbCritical + ui::vbOKOnly);
    }
    blnExitWithoutPrompt = true;
    if (blnUnloadAfterSave) {
        lblCaseRates[0]->clear();
        lblCaseRates[1]->clear();
        strFirstICDRVS.clear();
        strSecondICDRVS.clear();
        close();
    }
    blnUnloadAfterSave = true;
}

}  // namespace computing
