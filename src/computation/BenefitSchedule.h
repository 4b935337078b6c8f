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

// A category row as the schedule fills it: the insurer's cell and the patient's.
struct ScheduleRowShares {
    QString insurer;
    QString patient;
};

// One category row of the schedule: the insurer's cell (`insurer`, replaced by `limit` where
// there is one) capped at the row's claimable amount (`claimable`, the "Actual" cell: a smaller
// amount is written in the grid's plain two-decimal form), then the patient's part as billed
// (`billed`) less the insurer's amount.
ScheduleRowShares scheduleRowShares(const QString& insurer, const std::optional<QString>& limit,
                                    const QString& billed, const QString& claimable);

// Fills the insurer cells from the limits (room and board = days x the daily limit), each capped
// at the category's claimable amount (`claimable`, the "Actual" cells, which show thousands
// separators: a smaller amount is written in the grid's plain two-decimal form like every other
// insurer cell), then the patient cells as billed (`billed`) less the insurer's amount: each row
// by scheduleRowShares. With `roomOnly` only the room-and-board row changes.
void applyBenefitSchedule(ScheduleRows& rows, const std::array<QString, 4>& billed,
                          const std::array<QString, 4>& claimable, double days,
                          const ScheduleLimits& limits, bool roomOnly);

// The name of a case type in the case-type question ("Ordinary Case", ...; "" for none).
QString caseTypeName(const QString& code);

}  // namespace computation
