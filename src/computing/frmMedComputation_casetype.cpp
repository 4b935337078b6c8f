// The case type of the in-patient computation window of the oldest rules: the oldest benefit
// amounts of the member's type and case type, or the saved computation's, the grid's
// recomputation and the amounts after slashing.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/BenefitSchedule.h"
#include "computation/CaseRateSave.h"
#include "computation/CaseRateSpread.h"
#include "computation/OldestRules.h"
#include "computing/frmMedComputation.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Membership.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computing {

namespace {

const QString kOldestInAmount = QStringLiteral("#########0.00");

// The member type's rates of a case type; case type D has the window's super catastrophic
// rates.
computation::OldestCaseRates oldestInRatesOf(const outside::MemberTypeCatalog& catalogue,
                                             const QString& code,
                                             const computation::OldestCaseRates& superRates) {
    const outside::CaseTypeRates* rates = nullptr;
    if (code == QLatin1String("O")) {
        rates = &catalogue.OrdinaryRates();
    } else if (code == QLatin1String("I")) {
        rates = &catalogue.IntensiveRates();
    } else if (code == QLatin1String("C")) {
        rates = &catalogue.CatastrophicRates();
    } else {
        return superRates;
    }
    return {rates->RoomAndBoard(), rates->Drugs(), rates->Others()};
}

}  // namespace

void frmMedComputation::CaseTypeD() {
    if (const auto rates = computation::superCatastrophicRates(data::connection())) {
        dblRoomAndBoardD = rates->roomAndBoard;
        dblDrugsD = rates->drugs;
        dblOthersD = rates->others;
    }
}

void frmMedComputation::LoadTempAmounts(bool blnRoomOnly) {
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    const int member = mdlMembers::GetMemberType(blnOutPatient ? strIdNum : headerAdmission());
    if (!catalogue.LoadMemberType(QString::number(member))) {
        return;
    }
    const QString code = GetCase();
    if (blnOutPatient && blnRoomOnly) {
        // A visit has no room and board: only the super catastrophic rates are read again.
        if (code == QLatin1String("D")) {
            CaseTypeD();
        }
        return;
    }
    showProgress(QStringLiteral("Computing Davrelon Deduction..."));
    // The schedule's rows are the four categories; a visit leaves room and board empty.
    computation::ScheduleRows rows;
    std::array<QString, 4> billed, claimable;
    for (int r = 1; r <= categoryRows(); ++r) {
        const auto i = static_cast<std::size_t>(categoryOfRow(r) - 1);
        rows.insurer[i] = geCompute->TextMatrix(r, 2);
        rows.patient[i] = geCompute->TextMatrix(r, 3);
        billed[i] = geCompute->TextMatrix(r, 1);
        claimable[i] = geCompute->TextMatrix(r, 4);
    }
    computation::ScheduleLimits limits;
    if (code.isEmpty()) {
        // No case type: the limits already in the grid are capped again.
        limits.roomAndBoardPerDay = 0;
        limits.drugs = computation::cellValue(rows.insurer[1]);
        limits.others = computation::cellValue(rows.insurer[2]);
    } else {
        limits = caseTypeLimits(code, lblRUV->text());
    }
    const QString roomBefore = rows.insurer[0];
    computation::applyBenefitSchedule(rows, billed, claimable,
                                      blnOutPatient ? 0.0 : ui::Val(txtDays->text()), limits,
                                      blnRoomOnly);
    if (code.isEmpty()) {
        rows.insurer[0] = computation::cellValue(claimable[0]) < computation::cellValue(roomBefore)
                              ? ui::Format(computation::cellValue(claimable[0]), kOldestInAmount)
                              : roomBefore;
        rows.patient[0] =
            ui::Format(computation::cellValue(billed[0]) - computation::cellValue(rows.insurer[0]),
                       kOldestInAmount);
    }
    for (int r = 1; r <= categoryRows(); ++r) {
        const auto i = static_cast<std::size_t>(categoryOfRow(r) - 1);
        geCompute->setTextMatrix(r, 2, rows.insurer[i]);
        geCompute->setTextMatrix(r, 3, rows.patient[i]);
    }
    showProgress(QString());
}

computation::ScheduleLimits frmMedComputation::caseTypeLimits(const QString& code,
                                                              const QString& units) {
    const auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    if (code == QLatin1String("D")) {
        CaseTypeD();
    }
    const int caseNumber = computation::oldestCaseNumber(code);
    computation::OldestORRate orRate;
    orRate.count = catalogue.ORRates().Count();
    if (orRate.count > 0) {
        orRate.listed = catalogue.ORRates().Item(caseNumber).Rate();
    }
    const QString points = units.trimmed();
    if (!blnOutPatient && !points.isEmpty()) {
        orRate.bracket = mdlMembers::GetORRate(points, QString::number(caseNumber));
    }
    return computation::oldestScheduleLimits(
        oldestInRatesOf(catalogue, code, {dblRoomAndBoardD, dblDrugsD, dblOthersD}), orRate,
        blnOutPatient);
}

std::optional<computation::ScheduleRowShares> frmMedComputation::operatingRoomOfUnits(
    const QString& units, const QString& code) {
    // A visit's O.R. share is the listed rate of its case type, whatever the units.
    if (blnOutPatient || code.isEmpty()) {
        return std::nullopt;
    }
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    if (!catalogue.LoadMemberType(QString::number(mdlMembers::GetMemberType(headerAdmission())))) {
        return std::nullopt;
    }
    return operatingRoomOfSchedule(*geCompute, caseTypeLimits(code, units));
}

void frmMedComputation::LoadTempActualAmount() {
    if (!blnOutPatient) {
        showSavedAmounts();
        return;
    }
    // A visit's saved amounts: drugs, others and O.R. in rows 1 to 3.
    const outside::ComputedAmounts& saved =
        state::ensure(outside::components().objClaimRecord).Charges().ComputedAmounts();
    const ui::Money insurer[4] = {saved.HospitalRoomBoard(), saved.HospitalDrugs(),
                                  saved.HospitalOthers(), saved.HospitalOR()};
    const ui::Money patient[4] = {saved.PatientRoomBoard(), saved.PatientDrugs(),
                                  saved.PatientOthers(), saved.PatientOR()};
    for (int r = 1; r <= categoryRows(); ++r) {
        geCompute->setTextMatrix(r, 2, ui::Format(insurer[categoryOfRow(r) - 1], kOldestInAmount));
    }
    for (int r = 1; r <= categoryRows(); ++r) {
        geCompute->setTextMatrix(r, 3, ui::Format(patient[categoryOfRow(r) - 1], kOldestInAmount));
    }
}

// The case type, the member type or (in-patient) the days changed. In-patient the patient column
// and the totals follow at once; out-patient the saved patient shares stay and the totals follow
// the next change of the grid.
void frmMedComputation::ChangeCaseType(bool blnRoomOnly) {
    geCompute->setCol(1);
    // The shared step refreshes the patient cells of four rows: a visit's fourth is its TOTAL
    // row, which keeps its text until the grid's next change.
    const QString totalPatient = geCompute->TextMatrix(totalRow(), 3);
    const CaseTypeChange change = changeCaseType(
        strIdNum.trimmed(), strCaseType, blnFirstCaseTypePass, {},
        [this, blnRoomOnly] { LoadTempAmounts(blnRoomOnly); }, [this] { LoadTempActualAmount(); });
    if (blnOutPatient) {
        geCompute->setTextMatrix(totalRow(), 3, totalPatient);
    }
    if (change.savedFound) {
        blnSavedComputation = true;
    }
    geCompute->TotalColumn(1, totalRow(), 1);
    if (!blnOutPatient) {
        RecomputeCharges();
    }
}

// The patient column and the TOTAL row of the insurer, patient and Actual columns, each cell
// read as a two-decimal number (thousands separators accepted, an empty cell 0).
void frmMedComputation::RecomputeCharges() {
    const QString total = QStringLiteral("######0.00");
    for (int r = 1; r <= categoryRows(); ++r) {
        geCompute->setTextMatrix(r, 3,
                                 ui::Format(computation::cellValue(geCompute->TextMatrix(r, 1)) -
                                                computation::cellValue(geCompute->TextMatrix(r, 2)),
                                            total));
    }
    for (int c = 2; c <= 4; ++c) {
        double sum = 0;
        for (int r = 1; r <= categoryRows(); ++r) {
            sum = ui::Val(
                ui::Format(sum + computation::cellValue(geCompute->TextMatrix(r, c)), total));
        }
        geCompute->setTextMatrix(totalRow(), c, ui::Format(sum, total));
    }
}

void frmMedComputation::LoadTypeFixedAmount() {
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    const int member = mdlMembers::GetMemberType(blnOutPatient ? strIdNum : headerAdmission());
    const QString code = GetCase();
    if (!catalogue.LoadMemberType(QString::number(member)) || code.isEmpty()) {
        return;
    }
    if (code == QLatin1String("D")) {
        CaseTypeD();
    }
    const computation::OldestCaseRates rates =
        oldestInRatesOf(catalogue, code, {dblRoomAndBoardD, dblDrugsD, dblOthersD});
    const int drugs = blnOutPatient ? 1 : 2;
    const int others = drugs + 1;
    geCompute->setTextMatrix(
        drugs, 2, computation::fixedAmountOfCategory(geCompute->TextMatrix(drugs, 4), rates.drugs));
    geCompute->setTextMatrix(
        others, 2,
        computation::fixedAmountOfCategory(geCompute->TextMatrix(others, 4), rates.others));
}

bool frmMedComputation::CheckisDistribute() {
    return computation::isDistributed(data::connection(), strIdNum.trimmed());
}

}  // namespace computing
