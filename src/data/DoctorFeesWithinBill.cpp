/*
 * Caps a doctor's claimed fees at what the bill's fee lines now charge for him. One function reads
 * those lines grouped by doctor, a second lowers the role fees against one doctor's amounts, and a
 * third describes a single lowered role for display. They share line positions: the indexes stored
 * with a role point into the same amounts, so the last step needs the very lines the lowering
 * used.
 */
#include "data/DoctorFeesWithinBill.h"

#include <algorithm>

#include "data/Db.h"
#include "data/DoctorFeeLines.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"

namespace data::doctorMoney {

std::vector<BilledRoleFee> roleFeesWithinBill(const std::vector<BilledRoleFee>& roles,
                                              const std::vector<ui::Money>& lines) {
    std::vector<BilledRoleFee> out = roles;
    if (lines.empty() || roles.empty()) {
        return out;
    }
    ui::Money billed;
    for (const ui::Money line : lines) {
        billed += line;
    }
    billed = std::max(billed, ui::Money());
    ui::Money actual;
    // A negative fee counts as 0, so it can't hide another role's excess; `lower` takes nothing
    // from it either.
    for (const BilledRoleFee& r : roles) {
        actual += std::max(r.actual, ui::Money());
    }
    if (actual <= billed) {
        return out;
    }
    ui::Money cut = actual - billed;
    std::vector<RoleFee> fees;
    for (const BilledRoleFee& r : roles) {
        fees.push_back({r.actual, r.insurer});
    }
    const std::vector<std::vector<std::size_t>> own = feeLinesOfRoles(fees, lines);
    const auto lower = [&](std::size_t r, ui::Money by) {
        // The inner max keeps the upper bound at 0 or above, since std::clamp is undefined when
        // its bounds cross.
        const ui::Money part =
            std::clamp(by, ui::Money(), std::max(ui::Money(), std::min(cut, out[r].actual)));
        out[r].actual -= part;
        cut -= part;
    };
    // Fees 100 and 50 with own lines of 80 and 50 give a cut of 20, all taken from the first role.
    for (std::size_t r = 0; r < out.size(); ++r) {
        out[r].ownLines = own[r];
        ui::Money ownLines;
        for (const std::size_t i : own[r]) {
            ownLines += lines[i];
        }
        lower(r, out[r].actual - ownLines);
    }
    for (std::size_t r = out.size(); r-- > 0;) {
        lower(r, out[r].actual);
    }
    for (std::size_t r = 0; r < out.size(); ++r) {
        // Untouched roles keep their insurer share even where it exceeds the fee.
        if (out[r].actual != roles[r].actual) {
            out[r].insurer = std::min(out[r].insurer, std::max(out[r].actual, ui::Money()));
        }
    }
    return out;
}

QHash<QString, DoctorFeeLines> readDoctorFeeLines(Db& db, const QString& idNum) {
    const QString id = idNum.trimmed();
    QHash<QString, DoctorFeeLines> of;
    const RecordSet rs =
        db.open(QStringLiteral("SELECT ItemID, LineNo, COALESCE(Amount, 0) FROM %1 WHERE IDNum = ? "
                               "AND RevenueID = 'MD' ORDER BY LineNo")
                    .arg(lookup::billTable(id)),
                {id});
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Entries arise only from rows, so a doctor without fee lines is absent, which
        // keepWithinBill relies on to skip him.
        DoctorFeeLines& lines = of[rs.at(r, 0).toString().trimmed()];
        lines.lineNos << rs.at(r, 1).toInt();
        lines.amounts.push_back(ui::Money::fromVariant(rs.at(r, 2)));
    }
    return of;
}

BilledFeeChange billedFeeChange(const QString& doctor, const QString& name, const QString& role,
                                const BilledRoleFee& before, const BilledRoleFee& now,
                                const DoctorFeeLines& lines) {
    BilledFeeChange change{doctor,        name,       role.trimmed(), {},         ui::Money(),
                           before.actual, now.actual, before.insurer, now.insurer};
    for (std::size_t i = 0; i < lines.amounts.size(); ++i) {
        const bool own =
            std::find(now.ownLines.begin(), now.ownLines.end(), i) != now.ownLines.end();
        if (own || now.ownLines.empty()) {
            change.lineNos << lines.lineNos[static_cast<int>(i)];
            change.billed += lines.amounts[i];
        }
    }
    return change;
}

}  // namespace data::doctorMoney
