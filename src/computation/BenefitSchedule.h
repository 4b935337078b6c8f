#pragma once

#include <QString>
#include <array>
#include <optional>

namespace computation {

// The insurer's and the patient's cells of the four charge categories (room and board, drugs,
// others, O.R.) as the benefit schedule fills them.
struct ScheduleRows {
    std::array<QString, 4> insurer;
    std::array<QString, 4> patient;
};

// The limits of the schedule in force for the claim: room and board per day, drugs and others
// per confinement, and the O.R. limit (nothing: the O.R. cell keeps its text; an empty text:
// no rate for the operation's points).
struct ScheduleLimits {
    double roomAndBoardPerDay = 0;
    double drugs = 0;
    double others = 0;
    std::optional<QString> operatingRoom;
};

// Fills the insurer cells from the limits (room and board = days x the daily limit), each capped
// at the category's claimable amount (`claimable`, the "Actual" cells, which show thousands
// separators: a smaller amount is written in the grid's plain two-decimal form like every other
// insurer cell), then the patient cells as billed (`billed`) less the insurer's amount. With
// `roomOnly` only the room-and-board row changes.
void applyBenefitSchedule(ScheduleRows& rows, const std::array<QString, 4>& billed,
                          const std::array<QString, 4>& claimable, double days,
                          const ScheduleLimits& limits, bool roomOnly);

// The name of a case type in the case-type question ("Ordinary Case", ...; "" for none).
QString caseTypeName(const QString& code);

}  // namespace computation
