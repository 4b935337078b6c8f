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
    const int member = mdlMembers::GetMemberType(lblPatInfo[3]->text().trimmed());
    if (!catalogue.LoadMemberType(QString::number(member))) {
        return;
    }
    showProgress(QStringLiteral("Computing Davrelon Deduction..."));
    const QString code = GetCase();
    computation::ScheduleRows rows;
    std::array<QString, 4> billed, claimable;
    for (int r = 1; r <= 4; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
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
        if (code == QLatin1String("D")) {
            CaseTypeD();
        }
        const int caseNumber = computation::oldestCaseNumber(code);
        computation::OldestORRate orRate;
        orRate.count = catalogue.ORRates().Count();
        if (orRate.count > 0) {
            orRate.listed = catalogue.ORRates().Item(caseNumber).Rate();
        }
        const QString points = lblRUV->text().trimmed();
        if (!points.isEmpty()) {
            orRate.bracket = mdlMembers::GetORRate(points, QString::number(caseNumber));
        }
        limits = computation::oldestScheduleLimits(
            oldestInRatesOf(catalogue, code, {dblRoomAndBoardD, dblDrugsD, dblOthersD}), orRate,
            false);
    }
    const QString roomBefore = rows.insurer[0];
    computation::applyBenefitSchedule(rows, billed, claimable, ui::Val(txtDays->text()), limits,
                                      blnRoomOnly);
    if (code.isEmpty()) {
        rows.insurer[0] = computation::cellValue(claimable[0]) < computation::cellValue(roomBefore)
                              ? ui::Format(computation::cellValue(claimable[0]), kOldestInAmount)
                              : roomBefore;
        rows.patient[0] =
            ui::Format(computation::cellValue(billed[0]) - computation::cellValue(rows.insurer[0]),
                       kOldestInAmount);
    }
    for (int r = 1; r <= 4; ++r) {
        geCompute->setTextMatrix(r, 2, rows.insurer[static_cast<std::size_t>(r - 1)]);
        geCompute->setTextMatrix(r, 3, rows.patient[static_cast<std::size_t>(r - 1)]);
    }
    showProgress(QString());
}

void frmMedComputation::LoadTempActualAmount() {
    showSavedAmounts();
    showRUVAmount();
}

void frmMedComputation::ChangeCaseType(bool blnRoomOnly) {
    geCompute->setCol(1);
    const CaseTypeChange change = changeCaseType(
        strIdNum.trimmed(), strCaseType, blnFirstCaseTypePass, {},
        [this, blnRoomOnly] { LoadTempAmounts(blnRoomOnly); }, [this] { LoadTempActualAmount(); });
    if (change.savedFound) {
        blnSavedComputation = true;
    }
    geCompute->TotalColumn(1, 5, 1);
    RecomputeCharges();
}

// The patient column and the TOTAL row of the insurer, patient and Actual columns, each cell
// read as a two-decimal number (thousands separators accepted, an empty cell 0).
void frmMedComputation::RecomputeCharges() {
    const QString total = QStringLiteral("######0.00");
    for (int r = 1; r <= 4; ++r) {
        geCompute->setTextMatrix(r, 3,
                                 ui::Format(computation::cellValue(geCompute->TextMatrix(r, 1)) -
                                                computation::cellValue(geCompute->TextMatrix(r, 2)),
                                            total));
    }
    for (int c = 2; c <= 4; ++c) {
        double sum = 0;
        for (int r = 1; r <= 4; ++r) {
            sum = ui::Val(
                ui::Format(sum + computation::cellValue(geCompute->TextMatrix(r, c)), total));
        }
        geCompute->setTextMatrix(5, c, ui::Format(sum, total));
    }
}

void frmMedComputation::LoadTypeFixedAmount() {
    auto& catalogue = state::ensure(outside::components().objMemberTypeCatalog);
    const int member = mdlMembers::GetMemberType(lblPatInfo[3]->text().trimmed());
    const QString code = GetCase();
    if (!catalogue.LoadMemberType(QString::number(member)) || code.isEmpty()) {
        return;
    }
    if (code == QLatin1String("D")) {
        CaseTypeD();
    }
    const computation::OldestCaseRates rates =
        oldestInRatesOf(catalogue, code, {dblRoomAndBoardD, dblDrugsD, dblOthersD});
    geCompute->setTextMatrix(
        2, 2, computation::fixedAmountOfCategory(geCompute->TextMatrix(2, 4), rates.drugs));
    geCompute->setTextMatrix(
        3, 2, computation::fixedAmountOfCategory(geCompute->TextMatrix(3, 4), rates.others));
}

bool frmMedComputation::CheckisDistribute() {
    return computation::isDistributed(data::connection(), strIdNum.trimmed());
}

}  // namespace computing
