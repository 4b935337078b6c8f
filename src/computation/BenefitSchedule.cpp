#include "computation/BenefitSchedule.h"

#include "computation/CaseRateSpread.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {
const QString kAmount = QStringLiteral("#########0.00");
}

void applyBenefitSchedule(ScheduleRows& rows, const std::array<QString, 4>& billed,
                          const std::array<QString, 4>& claimable, double days,
                          const ScheduleLimits& limits, bool roomOnly) {
    rows.insurer[0] = ui::Format(days * limits.roomAndBoardPerDay, kAmount);
    if (!roomOnly) {
        rows.insurer[1] = ui::Format(limits.drugs, kAmount);
        rows.insurer[2] = ui::Format(limits.others, kAmount);
        if (limits.operatingRoom) {
            rows.insurer[3] = *limits.operatingRoom;
        }
    }
    const std::size_t last = roomOnly ? 0 : 3;
    for (std::size_t r = 0; r <= last; ++r) {
        if (cellValue(claimable[r]) < cellValue(rows.insurer[r])) {
            // the grid's amount form, whatever form the claimable cell shows
            rows.insurer[r] = ui::Format(cellValue(claimable[r]), kAmount);
        }
    }
    for (std::size_t r = 0; r <= last; ++r) {
        rows.patient[r] = ui::Format(cellValue(billed[r]) - cellValue(rows.insurer[r]), kAmount);
    }
}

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
