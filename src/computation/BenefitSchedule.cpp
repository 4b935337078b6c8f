/*
 * Splits each charge category's billed amount between insurer and patient, working on the grid's
 * cell texts. applyBenefitSchedule turns the limits into one optional text per row and passes each
 * row through scheduleRowShares.
 */
#include "computation/BenefitSchedule.h"

#include "computation/CaseRateSpread.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {
const QString kAmount = QStringLiteral("#########0.00");
}

ScheduleRowShares scheduleRowShares(const QString& insurer, const std::optional<QString>& limit,
                                    const QString& billed, const QString& claimable) {
    // With a limit of 1200.00, 1,000.00 claimable and 1,500.00 billed, the insurer gets 1000.00
    // and the patient 500.00.
    ScheduleRowShares row{limit.value_or(insurer), QString()};
    if (cellValue(claimable) < cellValue(row.insurer)) {
        // the grid's amount form, whatever form the claimable cell shows
        row.insurer = ui::Format(cellValue(claimable), kAmount);
    }
    // Taken after the cap, so whatever the cap removes from the insurer falls to the patient.
    row.patient = ui::Format(cellValue(billed) - cellValue(row.insurer), kAmount);
    return row;
}

void applyBenefitSchedule(ScheduleRows& rows, const std::array<QString, 4>& billed,
                          const std::array<QString, 4>& claimable, double days,
                          const ScheduleLimits& limits, bool roomOnly) {
    // Same order as the rows. An O.R. limit that is nothing leaves the cell's own text, which is
    // still capped.
    const std::array<std::optional<QString>, 4> rowLimits = {
        ui::Format(days * limits.roomAndBoardPerDay, kAmount), ui::Format(limits.drugs, kAmount),
        ui::Format(limits.others, kAmount), limits.operatingRoom};
    const std::size_t last = roomOnly ? 0 : 3;
    for (std::size_t r = 0; r <= last; ++r) {
        const ScheduleRowShares row =
            scheduleRowShares(rows.insurer[r], rowLimits[r], billed[r], claimable[r]);
        rows.insurer[r] = row.insurer;
        rows.patient[r] = row.patient;
    }
}

// An unknown code also gives an empty text.
QString caseTypeName(const QString& code) {
    if (code == QLatin1String("O")) {
        return QStringLiteral("Ordinary Case");
    }
    if (code == QLatin1String("I")) {
        return QStringLiteral("Intensive Case");
    }
    if (code == QLatin1String("C")) {
        return QStringLiteral("Catastrophic Case");
    }
    if (code == QLatin1String("D")) {
        return QStringLiteral("Super Catastrophic Case");
    }
    return {};
}

}  // namespace computation
