/*
 * Moves an out-patient's charges between the stores, the calculation functions and a grid whose
 * rows 1 to 3 are categories and row 4 the total. Calculations that span the grid read its cells
 * with outPatientCells, change that copy and write it back with writeOutPatientCells. Two shared
 * objects link the calls: the visit opened by loadOutPatientHeader, read later for the tentative
 * amounts, and the rates loaded by loadOutPatientRates, read by the functions that fill or cap the
 * insurer's share. Header and rates therefore have to be loaded before the functions that read
 * them.
 */
#include "computing/OutPatientWindowParts.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/clsNewRates.h"
#include "computing/ComputationKit.h"
#include "computing/ComputationWindow.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_People.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/SharedClasses.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

const QString kOpPartsAmount = QStringLiteral("#########0.00");
const QStringList kOpPartsCategories = {QStringLiteral("Drugs"), QStringLiteral("Xray/Lab/Others"),
                                        QStringLiteral("O.R."), QStringLiteral("TOTAL:")};
// The designed width of the grids, in twips.
constexpr int kOpPartsGridWidth = 9000;

}  // namespace

// Works on the shared patient store, so the visit that loadOutPatientHeader opened is the one
// outPatientTentativeAmounts reads.
outside::PatientVisit& openedOutPatientVisit() {
    return state::ensure(outside::components().objPatientStore).clsOutPatient();
}

void layOutOutPatientGrid(outside::EntryGrid& grid, int cols, const QString& heading,
                          int patientColumn) {
    grid.setCols(cols);
    grid.setRows(5);
    grid.setFormatString(heading);
    for (int r = 1; r <= 4; ++r) {
        grid.setTextMatrix(r, 0, kOpPartsCategories[r - 1]);
    }
    // The caption column takes two sixths and the four amount columns one sixth each: a grid
    // narrower than 9000 is treated as 9000, giving 3000 and 1500.
    const int col1 = std::max(grid.Width(), kOpPartsGridWidth) / 6;
    grid.setColWidth(0, col1 * 2);
    // The bound keeps a grid of fewer than five columns from being addressed past its last one;
    // columns from 5 on get width 0 below.
    for (int c = 1; c < std::min(cols, 5); ++c) {
        grid.setColWidth(c, col1);
    }
    for (int c = 5; c < cols; ++c) {
        grid.setColWidth(c, 0);
    }
    grid.SetColumnLocked(1, true);
    grid.SetColumnLocked(4, true);
    makeChargeAmountColumns(grid, patientColumn);
    for (int c = 2; c < std::min(cols, 6); ++c) {
        grid.SetColumnMaxLength(c, 12);
    }
}

bool loadOutPatientHeader(const std::array<QLabel*, 5>& labels, const QString& idNum) {
    // Clearing comes first so that a visit that fails to open does not leave the previous
    // patient's captions standing.
    for (QLabel* label : labels) {
        label->clear();
    }
    outside::PatientVisit& v = openedOutPatientVisit();
    if (!v.OpenOutPatient(idNum)) {
        return false;
    }
    const auto& p = v.Patient();
    labels[0]->setText(QStringLiteral(" ") + p.LastName().trimmed() + QStringLiteral(", ") +
                       p.FirstName().trimmed() + QStringLiteral(" ") + p.MiddleName().trimmed());
    labels[1]->setText(v.AccountCompany());
    labels[2]->setText(v.IDNumber());
    if (v.AdmissionDate().date() > ui::ZeroDate) {
        labels[3]->setText(ui::Format(v.AdmissionDate().date(), ui::ClaimDateFormat));
    }
    labels[4]->setText(modTemp::GetAgeAtDate(modTemp::GetBirthDate(v.HospitalNumber())));
    return true;
}

void loadOutPatientCharges(outside::EntryGrid& grid, const QString& idNum) {
    auto& claim = state::ensure(outside::components().objClaimRecord);
    bool found = false;
    claim.Computation().ComputeActualCharges(idNum, userCode(), 2, &found);
    // When nothing is found column 1 keeps its cells, while column 4 is filled below in either
    // case.
    if (found) {
        const outside::ClaimComputation& c = claim.Computation();
        const ui::Money amounts[3] = {c.ActualDrugs(), c.ActualOthers(), c.ActualOR()};
        for (int r = 1; r <= 3; ++r) {
            grid.setTextMatrix(r, 1, ui::Format(amounts[r - 1], QStringLiteral("########0.00")));
        }
    }
    // The group number is one above the row: row 1 asks for group "2" and row 3 for group "4".
    for (int r = 1; r <= 3; ++r) {
        grid.setTextMatrix(r, 4,
                           modTemp::GetTempActualTotal(idNum, QString::number(r + 1)).toString());
    }
}

computation::OutPatientCharges outPatientCells(const outside::EntryGrid& grid) {
    computation::OutPatientCharges rows;
    // Grid row r becomes index r - 1, so the total in row 4 is rows[3]; writeOutPatientCells uses
    // the same shift and column order.
    for (int r = 1; r <= 4; ++r) {
        rows[static_cast<std::size_t>(r - 1)] = {grid.TextMatrix(r, 1), grid.TextMatrix(r, 2),
                                                 grid.TextMatrix(r, 3), grid.TextMatrix(r, 4)};
    }
    return rows;
}

void writeOutPatientCells(outside::EntryGrid& grid, const computation::OutPatientCharges& rows) {
    for (int r = 1; r <= 4; ++r) {
        const computation::ChargeRowCells& row = rows[static_cast<std::size_t>(r - 1)];
        const QString cells[4] = {row.actualHB, row.insurer, row.patient, row.actual};
        for (int c = 1; c <= 4; ++c) {
            // Equal cells are skipped, so whatever the grid does on a write happens just for cells
            // whose text differs.
            if (grid.TextMatrix(r, c) != cells[c - 1]) {
                grid.setTextMatrix(r, c, cells[c - 1]);
            }
        }
    }
}

bool loadOutPatientRates(const QString& code, const QString& numberCaption,
                         const QString& dateCaption) {
    QString member = QString::number(mdlMembers::GetMemberType(numberCaption.trimmed()));
    const QString applied = mdlMembers::GetRatesAppliedDate(
        ui::Format(ui::DateValue(dateCaption.trimmed()), QStringLiteral("mm/dd/yyyy")));
    // An empty applied date ends the test before LoadNewRates runs, so the rates loaded earlier
    // stay in objNewRates.
    return !applied.isEmpty() && computation::objNewRates().LoadNewRates(
                                     code.isEmpty() ? QStringLiteral("O") : code, member, applied);
}

namespace {

// The O.R. cell of the schedule loaded by loadOutPatientRates for case type `code` (not empty):
// the case type's rate where the schedule has no O.R. bands, else the rate of the band of
// `ruvCaption` ("" when none holds it).
QString loadedOperatingRoomRate(const QString& code, const QString& ruvCaption) {
    const computation::clsNewRates& rates = computation::objNewRates();
    if (rates.ORRatesCount() < 1) {
        return ui::Format(rates.ORRates(computation::operatingRoomRateIndex(code)), kOpPartsAmount);
    }
    const QString rate = mdlMembers::GetNewORRate(ruvCaption.trimmed(), QStringLiteral("1"));
    // Empty text means no band was found and stays distinct from a rate of zero, which is
    // formatted as "0.00".
    return rate.isEmpty() ? QString() : ui::Format(ui::Val(rate), kOpPartsAmount);
}

}  // namespace

void applyLoadedOutPatientRates(outside::EntryGrid& grid, const QString& code,
                                const QString& ruvCaption) {
    // Left empty when no case type is chosen, which is how applyOutPatientSchedule learns that no
    // limits apply.
    std::optional<computation::OutPatientSchedule> schedule;
    if (!code.isEmpty()) {
        const computation::clsNewRates& rates = computation::objNewRates();
        schedule = computation::OutPatientSchedule{rates.DrugRates(), rates.OtherRates(),
                                                   loadedOperatingRoomRate(code, ruvCaption)};
    }
    computation::OutPatientCharges rows = outPatientCells(grid);
    computation::applyOutPatientSchedule(rows, schedule);
    writeOutPatientCells(grid, rows);
}

std::optional<computation::ScheduleRowShares> outPatientOperatingRoom(
    const outside::EntryGrid& grid, const QString& code, const QString& numberCaption,
    const QString& dateCaption, const QString& ruvCaption) {
    // The empty code is tested first because loadOutPatientRates would put "O" in its place and
    // could find a schedule for it.
    if (code.isEmpty() || !loadOutPatientRates(code, numberCaption, dateCaption)) {
        return std::nullopt;
    }
    // Index 2 is grid row 3. The row is a copy, so the grid keeps its cells and the caller decides
    // what to do with the shares.
    computation::ChargeRowCells row = outPatientCells(grid)[2];
    computation::applyOutPatientScheduleRow(row, loadedOperatingRoomRate(code, ruvCaption));
    return computation::ScheduleRowShares{row.insurer, row.patient};
}

void scheduleOutPatientAmounts(outside::EntryGrid& grid, const QString& code,
                               const QString& numberCaption, const QString& dateCaption,
                               const QString& ruvCaption, bool roomOnly) {
    if (!loadOutPatientRates(code, numberCaption, dateCaption)) {
        return;
    }
    showProgress(QStringLiteral("Computing Davrelon Deduction..."));
    // With roomOnly the schedule is loaded all the same, so objNewRates holds it for later calls,
    // but no cell is written.
    if (!roomOnly) {
        applyLoadedOutPatientRates(grid, code, ruvCaption);
    }
    showProgress(QString());
}

void showSavedOutPatientAmounts(outside::EntryGrid& grid) {
    const outside::ComputedAmounts& saved =
        state::ensure(outside::components().objClaimRecord).Charges().ComputedAmounts();
    const ui::Money insurer[3] = {saved.HospitalDrugs(), saved.HospitalOthers(),
                                  saved.HospitalOR()};
    const ui::Money patient[3] = {saved.PatientDrugs(), saved.PatientOthers(), saved.PatientOR()};
    // Row 4 is left alone here, so the totals need recomputeOutPatientGrid afterwards.
    for (int r = 1; r <= 3; ++r) {
        grid.setTextMatrix(r, 2, ui::Format(insurer[r - 1], kOpPartsAmount));
        grid.setTextMatrix(r, 3, ui::Format(patient[r - 1], kOpPartsAmount));
    }
}

void capSlashedOutPatientShares(outside::EntryGrid& grid) {
    const computation::clsNewRates& rates = computation::objNewRates();
    // Row 1 pairs with the drug rate and row 2 with the rate for others. Both come from the
    // schedule loaded last, so loadOutPatientRates must have run for this visit.
    const double ceilings[2] = {rates.DrugRates(), rates.OtherRates()};
    for (int r = 1; r <= 2; ++r) {
        grid.setTextMatrix(
            r, 2, computation::slashedInsurerAmount(grid.TextMatrix(r, 4), ceilings[r - 1]));
    }
}

void patientSharesFromBill(outside::EntryGrid& grid) {
    for (int r = 1; r <= 3; ++r) {
        patientShareFromBill(grid, r);
    }
}

void patientShareFromBill(outside::EntryGrid& grid, int row) {
    // Actual HB less the insurer's share: 1000.00 billed with 800.00 from the insurer leaves
    // 200.00. The difference has no lower bound, so a larger insurer's share gives a negative
    // amount.
    grid.setTextMatrix(
        row, 3,
        ui::Format(ui::Val(grid.TextMatrix(row, 1)) - ui::Val(grid.TextMatrix(row, 2)),
                   kOpPartsAmount));
}

void recomputeOutPatientGrid(outside::EntryGrid& grid, bool packageChosen) {
    computation::OutPatientCharges rows = outPatientCells(grid);
    const bool automatic = state::settings().blnAllowPatientAutomaticCompute;
    // The current row goes in as an index: row 2 becomes 1, and the heading row gives -1.
    computation::recomputeOutPatientCharges(rows, grid.Row() - 1, packageChosen, automatic);
    // The second pass gives -1 as its row and turns both flags off, so it neither copies a package
    // cell nor derives the Patient cells again.
    if (automatic) {
        // The Patient total follows the Patient cells at once, as in the in-patient window.
        computation::recomputeOutPatientCharges(rows, -1, false, false);
    }
    writeOutPatientCells(grid, rows);
}

std::array<double, 4> issueOutPatientCreditMemo(outside::EntryGrid& charges,
                                                outside::EntryGrid& doctors) {
    computation::OutPatientCharges rows = outPatientCells(charges);
    // issueCreditMemo changes the rows and returns the insurer's shares it took out of them, so
    // the cells must be read before and written back after.
    const std::array<double, 3> kept = computation::issueCreditMemo(rows);
    writeOutPatientCells(charges, rows);
    for (int r = 1; r < doctors.Rows(); ++r) {
        doctors.setTextMatrix(r, 3, QString());
    }
    return {0, kept[0], kept[1], kept[2]};
}

void computeOutPatientFees(DoctorFeePanel& doctors, const QLabel& ruv) {
    // The rows are a copy: the fees are computed into it and reach the panel with
    // writeInsurerFees.
    std::vector<computation::DoctorFeeCells> rows = doctors.cells();
    computation::ComputeOutPatientDoctorPFByRVU(rows, ui::Val(ruv.text().trimmed()),
                                                state::hospital().dblHospitalPCF, state::site());
    doctors.writeInsurerFees(rows);
}

void showOutPatientRuvAmount(const QLabel& ruv, QLabel& amount) {
    amount.setText(computation::ruvAmountCaption(ruv.text(), state::hospital().dblHospitalPCF));
}

bool showOutPatientRUV(const QString& idNum, QLabel& rvs, QLabel& ruv, QLabel& amount) {
    const data::RecordSet rs =
        data::connection().call(QStringLiteral("Davre_GetAutomaticRUVPoint"), {idNum.trimmed()});
    if (rs.recordCount() == 0) {
        return false;
    }
    rvs.setText(rs.isNull(QStringLiteral("code"))
                    ? QString()
                    : QStringLiteral(" ") + rs.text(QStringLiteral("code")));
    ruv.setText(rs.isNull(QStringLiteral("Unit"))
                    ? QString()
                    : QStringLiteral(" ") +
                          ui::CStr(rs.toDouble(QStringLiteral("Unit"))).trimmed());
    // Reads the units back from the ruv label, so it has to follow the setText above.
    showOutPatientRuvAmount(ruv, amount);
    return true;
}

bool loadOutPatientRUV(const QString& idNum, QLabel& rvs, QLabel& ruv, QLabel& amount,
                       DoctorFeePanel& doctors) {
    if (!showOutPatientRUV(idNum, rvs, ruv, amount)) {
        return false;
    }
    doctors.feesOfUnitsWhereNone([&doctors, &ruv] { computeOutPatientFees(doctors, ruv); });
    return true;
}

bool outPatientBillOnTime(const QString& idNum) {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davre_GetBillingDateAndSysDateOP"), {idNum.trimmed()});
    const bool found = rs.recordCount() > 0;
    // Without a row, null values go in instead of a read from an empty record set; found tells
    // checkBillingDate which case it is.
    const computation::BillingDateCheck check = computation::checkBillingDate(
        found, found ? rs.value(QStringLiteral("BillingDate")) : QVariant(),
        found ? rs.value(QStringLiteral("ServerDate")) : QVariant());
    if (!check.message.isEmpty()) {
        ui::MsgBox(check.message, ui::vbOKOnly + ui::vbExclamation);
    }
    return check.onTime;
}

void setOutPatientRoles(DoctorFeePanel::Rules& rules, const QLabel& ruv) {
    rules.roleItems = {{"mnuBlank", ""},      {"mnuPhysician", "P"}, {"mnuSurgeon", "S"},
                       {"mnuCardio", "C"},    {"mnuAnes", "A"},      {"mnuPhysician2", "P2"},
                       {"mnuSurgeon2", "S2"}, {"mnuCardio2", "C2"},  {"mnuAnes2", "A2"}};
    // An empty refusal means the role may be taken; otherwise its text travels along with the
    // denial.
    rules.chooseRole = [](const QStringList& roles, int row, const QString& role) {
        const std::optional<QString> refusal = computation::roleRefusal(roles, row, role);
        return computation::RoleChoice{!refusal, refusal.value_or(QString())};
    };
    // The label is captured by reference, so the fee follows its text at the time of the call and
    // the label must outlive the rules.
    rules.fixedFee = [&ruv](const QString& role) {
        return computation::fixedRoleFee(role, state::site(), ruv.text());
    };
}

bool openOutPatientSlashing(ComputationWindow& opener, const QString& idNum, const QString& header,
                            const QString& caseType, bool recomputeTicked, QComboBox& memberTypes) {
    // The plan is made before the selection below can change the member type it is based on, and
    // it settles the window, the deletion and the medType.
    const computation::OutPatientSlashingPlan plan =
        computation::planSlashing(state::settings().strSlashingForm, recomputeTicked,
                                  modTemp::HasActualCharges(idNum), memberTypes.currentIndex());
    // This test stands before the deletion, so a window that cannot be opened leaves the work rows
    // as they were.
    if (!ui::Windows::has(plan.window)) {
        notAvailable(QStringLiteral("Slashing"));
        return false;
    }
    opener.keepSlashingWork(idNum);
    computation::deleteSlashingWorkRows(data::connection(), idNum, plan.deletion, userCode());
    if (plan.selectFirstMemberType && memberTypes.count() > 0) {
        memberTypes.setCurrentIndex(0);
    }
    ui::WindowArgs args{{QStringLiteral("IdNum"), header.trimmed()},
                        {QStringLiteral("CaseType"), caseType},
                        {QStringLiteral("MedType"), plan.medType},
                        {QStringLiteral("PatientType"), QStringLiteral("OUTPATIENT")},
                        {QStringLiteral("NewCircularPatient"), true}};
    if (plan.window == QLatin1String("frmSlashingNew")) {
        args.insert(QStringLiteral("Department"), QStringLiteral("BILLING"));
        args.insert(QStringLiteral("Refreshed"), recomputeTicked);
    }
    const QVariant answer = ui::Windows::open(plan.window, args);
    opener.takeSlashingHandBack(answer);
    // For frmSlashingNew the grid is to follow whatever the answer is; for another window a
    // view-only answer gives false.
    return plan.window == QLatin1String("frmSlashingNew") || !slashingViewedOnly(answer);
}

void reloadOutPatientActual(outside::EntryGrid& grid, const QString& idNum) {
    for (int r = 1; r <= 3; ++r) {
        grid.setTextMatrix(r, 4,
                           modTemp::GetTempActualTotal(idNum, QString::number(r + 1)).toString());
    }
}

TentativeAmounts outPatientTentativeAmounts(const outside::EntryGrid& grid) {
    const outside::PatientVisit& v = openedOutPatientVisit();
    TentativeAmounts amounts;
    amounts.recordIdNumber = v.IDNumber();
    amounts.hospNum = v.HospitalNumber();
    for (int c = 1; c <= 3; ++c) {
        QStringList& column = amounts.columns[static_cast<std::size_t>(c - 1)];
        // The leading "0" puts grid row r at position r of the list: drugs at 1, others at 2, O.R.
        // at 3.
        column << QStringLiteral("0");
        for (int r = 1; r <= 3; ++r) {
            column << grid.TextMatrix(r, c);
        }
    }
    return amounts;
}

void showOutPatientReport(int kind, int reportType, const QString& idNum,
                          const QString& patientName) {
    // When no place is found the report is still shown, with the hospital number and room empty.
    const auto place = computation::outPatientPlace(data::connection(), idNum);
    showComputationReport(
        kind, reportType,
        {idNum, patientName, place ? place->hospNum : QString(), place ? place->room : QString()});
}

}  // namespace computing
