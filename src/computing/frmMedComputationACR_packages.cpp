// The case-rate packages of the in-patient case-rate computation window: the package lists of
// the first and second case rate and their holders, the saved multipliers' amounts, a choice
// in a list, the package grid's amounts and the benefits list of earlier confinements.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "computation/BenefitSchedule.h"
#include "computation/CaseRateSpread.h"
#include "computation/ComputationLookups.h"
#include "computation/clsNewRates.h"
#include "computing/ComputationKit.h"
#include "computing/frmMedComputationACR.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_CFAmount.h"
#include "data/modTemp_Form2.h"
#include "data/widgets/GridSource.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "ui/FlexGrid.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

const QString kPackageAmount = QStringLiteral("#########0.00");

QString plainNumber(double value) {
    return ui::CStr(value);
}

}  // namespace

// ---- Package lists

// The seventh package of the first list is the cataract package; a first case rate opens the
// second list.
void frmMedComputationACR::setCataractFromList() {
    optCataract[cmbpackage[0]->currentIndex() == 6 ? 0 : 1]->setChecked(true);
    const bool first = ui::Val(cmbPackageID[0]->text()) != 1;
    cmbpackage[1]->setEnabled(first);
    cmdLookPackage[1]->setEnabled(first);
}

// A package picked in the list of a case rate: the holders follow (a code of another package
// dropped), then the insurer's share is spread, cleared or brought back from the saved
// computation, and the commands follow the first package's slashing permission.
void frmMedComputationACR::cmbpackage_Click(int index) {
    takePackageListEntry(index);
    if (index == 1) {
        PlacePackageMasks();
    }
    applyListedPackage(index, index == 0, 0);
    if (index == 0) {
        setCataractFromList();
    }
}

// ---- Holders of the chosen packages

// The package's ID, name and slashing permission into the holders of a case rate, the list
// moved to it; "NONE" when there is no package (false).
bool frmMedComputationACR::holdPackage(int index, const data::RecordSet& rs) {
    if (rs.recordCount() == 0) {
        lblCaseRates[index]->setText(QStringLiteral("NONE"));
        return false;
    }
    movePackageList(index, rs.text(QStringLiteral("PackageID")));
    cmbPackageID[index]->setText(rs.text(QStringLiteral("PackageID")));
    cmbPackageSlashing[index]->setText(rs.text(QStringLiteral("IsAllowSlashing")));
    lblCaseRates[index]->setText(rs.text(QStringLiteral("Package")));
    return true;
}

void frmMedComputationACR::LoadPackageInfo(const QString& packageId) {
    const data::RecordSet rs =
        computation::caseRatePackage(data::connection(), packageKey(packageId));
    if (!holdPackage(0, rs)) {
        return;
    }
    const double amount = rs.toDouble(QStringLiteral("Amount"));
    const double pf = rs.toDouble(QStringLiteral("PF"));
    txtTotalPackageAmount[0]->setText(plainNumber((amount - pf) * intFirstMultiplier));
    lblPackageAmount->setText(
        ui::Format(ui::Val(txtTotalPackageAmount[0]->text()), ui::AmountDisplayFormat));
    txtPF[0]->setText(plainNumber(pf * intFirstMultiplier));
    lblPF->setText(ui::Format(ui::Val(txtPF[0]->text()), ui::AmountDisplayFormat));
    cmbzbenefit->setText(rs.text(QStringLiteral("isZBenefit")));
}

namespace {

// A second case rate's shares of its package.
data::RecordSet secondPackageShares(const QString& packageId) {
    return computation::secondCaseRateShares(data::connection(), packageKey(packageId));
}

}  // namespace

void frmMedComputationACR::LoadPackageShares(const QString& packageId) {
    const data::RecordSet rs = secondPackageShares(packageId);
    if (!holdPackage(1, rs)) {
        return;
    }
    txtTotalPackageAmount[1]->setText(
        plainNumber(rs.toDouble(QStringLiteral("Hospital")) * intSecondMultiplier));
    showTotalPackageAmount();
    txtPF[1]->setText(plainNumber(rs.toDouble(QStringLiteral("PF")) * intSecondMultiplier));
    lblPF->setText(
        ui::Format(ui::Val(txtPF[0]->text()) + ui::Val(txtPF[1]->text()), ui::AmountDisplayFormat));
    cmbzbenefit->setText(rs.text(QStringLiteral("isZBenefit")));
}

// The professional fee of a chosen case rate with its multiplier: the whole fee of the first,
// the fee share of the second.
QString frmMedComputationACR::packageFee(int index, const QString& packageId) const {
    if (index == 0) {
        const std::optional<double> fee =
            computation::caseRatePackageFee(data::connection(), packageKey(packageId));
        return plainNumber(fee ? *fee * intFirstMultiplier : 0.0);
    }
    const data::RecordSet rs = secondPackageShares(packageId);
    return plainNumber(
        rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("PF")) * intSecondMultiplier : 0.0);
}

// ---- The package grid

bool frmMedComputationACR::LoadTempActualAmount_Package() {
    if (!loadSavedPackageShares(*geCompute_Package, strIdNum, true)) {
        return false;
    }
    blnSavedAmountsLoaded = true;
    return true;
}

void frmMedComputationACR::LoadTempAmounts_Package(bool roomOnly) {
    const QString chosen = GetCase();
    const QString code = chosen.isEmpty() ? QStringLiteral("O") : chosen;
    const QString shownId = lblPatInfo[3]->text().trimmed();
    QString date =
        ui::Format(ui::DateValue(lblPatInfo[1]->text().trimmed()), QStringLiteral("mm/dd/yyyy"));
    if (state::site().emergencyVisitRatedOnServerDate && !ui::IsNumeric(QVariant(shownId)) &&
        modTemp::GetERTag(shownId) == QLatin1String("W/ ER")) {
        date = ui::Format(state::hospital().datServerDate.date(), QStringLiteral("mm/dd/yyyy"));
    }
    QString member = QString::number(mdlMembers::GetMemberType(shownId)).trimmed();
    const QString applied = mdlMembers::GetRatesAppliedDate(date);
    computation::clsNewRates& rates = computation::objNewRates();
    if (applied.isEmpty() || !rates.LoadNewRates(code, member, applied)) {
        return;
    }
    showProgress(QStringLiteral("Computing Davrelon Deduction..."));
    outside::EntryGrid& grid = *geCompute_Package;
    if (!chosen.isEmpty()) {
        const int n = static_cast<int>(QStringLiteral("OICD").indexOf(code)) + 1;
        grid.setTextMatrix(
            1, 2, ui::Format(ui::Val(txtDays->text()) * rates.RoomandBoardRates(), kPackageAmount));
        if (!roomOnly) {
            grid.setTextMatrix(2, 2, ui::Format(rates.DrugRates(), kPackageAmount));
            grid.setTextMatrix(3, 2, ui::Format(rates.OtherRates(), kPackageAmount));
            if (rates.ORRatesCount() > 0) {
                const QString points = lblRUV->text().trimmed();
                const QString rate = points.isEmpty()
                                         ? ui::CStr(rates.ORRates(n))
                                         : mdlMembers::GetNewORRate(points, QString::number(n));
                grid.setTextMatrix(
                    4, 2, rate.isEmpty() ? QString() : ui::Format(ui::Val(rate), kPackageAmount));
            }
        }
    }
    for (int r = 1; r <= (roomOnly ? 1 : 4); ++r) {
        const double counted = computation::cellValue(grid.TextMatrix(r, 4));
        if (counted < computation::cellValue(grid.TextMatrix(r, 2))) {
            // in the grid's plain amount form, as the other insurer cells
            grid.setTextMatrix(r, 2, ui::Format(counted, kPackageAmount));
        }
    }
    if (!roomOnly) {
        for (int r = 2; r <= 4; ++r) {
            grid.setTextMatrix(
                r, 4,
                ui::Format(ui::Val(grid.TextMatrix(r, 1)) - ui::Val(grid.TextMatrix(r, 2)) -
                               ui::Val(grid.TextMatrix(r, 3)),
                           kPackageAmount));
        }
    }
    showProgress(QString());
}

// The patient's cells of the package grid from a category row on: the actual bill less both
// case rates' parts.
void frmMedComputationACR::packagePatientCells(int firstRow) {
    outside::EntryGrid& grid = *geCompute_Package;
    for (int r = firstRow; r <= 4; ++r) {
        grid.setTextMatrix(
            r, 4,
            ui::Format(ui::Val(grid.TextMatrix(r, 1)) - ui::Val(grid.TextMatrix(r, 2)) -
                           ui::Val(grid.TextMatrix(r, 3)),
                       kPackageAmount));
    }
}

void frmMedComputationACR::ChangeCaseTypePackage(bool roomOnly) {
    geCompute->setCol(1);
    bool found = false;
    state::ensure(outside::components().objClaimRecord)
        .Charges()
        .ComputedAmounts()
        .Load(strIdNum.trimmed(), &found);
    const QString code = GetCase();
    if (!found) {
        if (optCataract[0]->isChecked()) {
            cmdSlashing->setEnabled(false);
            cmdPrint34->setEnabled(true);
            cmdSave->setEnabled(true);
        }
        LoadTempAmounts_Package(roomOnly);
        packagePatientCells(1);
    } else if (code == strSavedCaseType) {
        LoadTempActualAmount_Package();
        blnCaseTypeSettled = true;
    } else if (blnSavedAmountsLoaded) {
        LoadTempActualAmount_Package();
        blnSavedAmountsLoaded = false;
        blnCaseTypeSettled = true;
    } else {
        if (ui::MsgBox(
                QStringLiteral("Do you want to compute under ") + computation::caseTypeName(code),
                ui::vbYesNo, QStringLiteral("REMARKS")) == ui::vbYes) {
            LoadTempAmounts_Package(roomOnly);
            packagePatientCells(1);
        } else {
            LoadTempActualAmount_Package();
        }
        blnCaseTypeSettled = true;
    }
    geCompute_Package->TotalColumn(1, 5, 1);
    RecomputePackageCharges();
}

// ---- Benefits list

void frmMedComputationACR::LoadBenefitsList() {
    fillBenefitsGrid(QStringLiteral("Davrelon..Davre_GetBenefitsList"),
                     QStringLiteral("<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days"),
                     {1000, 2000, 1000, 1000, 1000, 1000, 500});
}

void frmMedComputationACR::LoadBenefitsAllowed() {
    fillBenefitsGrid(QStringLiteral("Davrelon..Davre_GetBenefitsAllowed"),
                     QStringLiteral("<Days Allowed |<Drugs Allowed |<XLO Allowed"),
                     {2100, 2100, 2100});
}

// The rows of the procedure (hospital and admission number of the open admission) into the
// benefits grid, which is enabled when there are any; then its columns' headings and widths.
void frmMedComputationACR::fillBenefitsGrid(const QString& procedure, const QString& format,
                                            std::initializer_list<int> widths) {
    outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    const data::RecordSet rs =
        data::connection().call(procedure, {visit.HospitalNumber(), visit.IDNumber()});
    if (rs.recordCount() > 0) {
        grdBenefits->setEnabled(true);
        data::setDataSource(*grdBenefits, rs);
    }
    grdBenefits->setFormatString(format);
    int c = 0;
    for (int width : widths) {
        grdBenefits->setColWidth(c++, width);
    }
}

}  // namespace computing
