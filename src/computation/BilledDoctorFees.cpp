/*
 * Lowers the doctors' fees typed in a claim's grid to what their fee lines bill now, and words the
 * result for the clerk. Rows are grouped by doctor, because the bill's amounts belong to a doctor
 * and not to one of his roles; roleFeesWithinBill then settles all his roles in one call. Cells
 * are text, so fees are turned into money for the comparison and written back only where they
 * differ. The changes gathered on the way feed billedFeeChangesMessage.
 */
#include "computation/BilledDoctorFees.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <map>

#include "computation/DoctorFeeGrid.h"
#include "data/Db.h"
#include "data/DoctorFeeLines.h"
#include "data/DoctorRoleShares.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

ui::Money feeCellMoney(const QString& cell) {
    return ui::Money(ui::Val(cell));
}

// The form written back to a grid cell, without the thousands separators that feeAmountText puts
// in for messages.
QString feeCellText(ui::Money amount) {
    return ui::Format(amount.toDouble(), QStringLiteral("########0.00"));
}

QString feeAmountText(ui::Money amount) {
    return ui::Format(amount.toDouble(), QStringLiteral("#,##0.00"));
}

}  // namespace

DoctorFeesWithinBill doctorFeesWithinBill(data::Db& db, const QString& idNum,
                                          const std::vector<DoctorFeeRow>& rows,
                                          bool secondCaseRate) {
    // Starts as a full copy, so rows without a code, or of a doctor with nothing to change, come
    // back as they were. The loops read the old figures from `rows` and write only to this copy.
    DoctorFeesWithinBill within{rows, {}};
    // Each doctor's coded rows, his roles in role order.
    std::map<QString, std::vector<std::size_t>> rowsOf;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].code.trimmed().isEmpty()) {
            rowsOf[rows[i].code.trimmed()].push_back(i);
        }
    }
    if (rowsOf.empty()) {
        return within;
    }
    const QHash<QString, data::doctorMoney::DoctorFeeLines> feeLines =
        data::doctorMoney::readDoctorFeeLines(db, idNum.trimmed());
    std::vector<bool> changed(rows.size(), false);
    for (auto& [doctor, indexes] : rowsOf) {
        const auto lines = feeLines.constFind(doctor);
        // A doctor without fee lines on the bill keeps his fees as typed: they are not lowered to
        // zero.
        if (lines == feeLines.constEnd()) {
            continue;
        }
        // The roles go to roleFeesWithinBill in this order. The sort is stable, so rows whose
        // roles have the same key keep their grid order.
        std::stable_sort(indexes.begin(), indexes.end(), [&rows](std::size_t a, std::size_t b) {
            return data::doctorRoles::roleOrderKey(rows[a].role) <
                   data::doctorRoles::roleOrderKey(rows[b].role);
        });
        std::vector<BilledRoleFee> roles;
        for (const std::size_t i : indexes) {
            roles.push_back({feeCellMoney(rows[i].actual), feeCellMoney(rows[i].philHealth)});
        }
        const std::vector<BilledRoleFee> now = roleFeesWithinBill(roles, lines->amounts);
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            // Answers are matched to rows by position. An unchanged fee is skipped before its
            // cells are touched, so its text stays exactly as typed.
            if (now[k].actual == roles[k].actual && now[k].insurer == roles[k].insurer) {
                continue;
            }
            DoctorFeeRow& row = within.rows[indexes[k]];
            row.actual = feeCellText(now[k].actual);
            // The case split is worked out again only when the PhilHealth fee itself moved; if
            // just the actual fee fell, the split already in the row is kept. The row's old second
            // case part goes into the call, so it must not be overwritten before.
            if (now[k].insurer != roles[k].insurer) {
                row.philHealth = feeCellText(now[k].insurer);
                const CaseParts parts =
                    casePartsOfTypedFee(row.philHealth, row.secondCase, secondCaseRate);
                row.firstCase = parts.firstCase;
                row.secondCase = parts.secondCase;
            }
            changed[indexes[k]] = true;
            const data::doctorMoney::BilledFeeChange change = data::doctorMoney::billedFeeChange(
                doctor, row.name, row.role, roles[k], now[k], *lines);
            within.changes.push_back(change);
        }
    }
    // In the rows' order.
    std::vector<BilledFeeChange> ordered;
    // The changes were gathered by doctor code and then by role, so they are put back in grid
    // order by walking the rows and looking each change up by doctor and role.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!changed[i]) {
            continue;
        }
        for (const BilledFeeChange& c : within.changes) {
            if (c.doctor == rows[i].code.trimmed() && c.role == rows[i].role.trimmed()) {
                ordered.push_back(c);
                break;
            }
        }
    }
    within.changes = ordered;
    return within;
}

QString billedFeeChangesMessage(const std::vector<BilledFeeChange>& changes) {
    if (changes.empty()) {
        return {};
    }
    QStringList told;
    for (const BilledFeeChange& c : changes) {
        QStringList numbers;
        for (const int n : c.lineNos) {
            numbers << QString::number(n);
        }
        // The billed amount is one figure for all the listed lines, hence "in all" as soon as
        // there is more than one.
        const QString lines =
            (c.lineNos.size() == 1 ? QStringLiteral("fee line %1 billing %2 now")
                                   : QStringLiteral("fee lines %1 billing %2 now in all"))
                .arg(numbers.join(QStringLiteral(", ")), feeAmountText(c.billed));
        const QString role = data::doctorRoles::roleTitle(c.role);
        QString text = QStringLiteral("Dr. %1%2, %3: Actual fee %4 before, %5 now")
                           .arg(c.name.trimmed().isEmpty() ? c.doctor : c.name.trimmed(),
                                role.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(role),
                                lines, feeAmountText(c.actualBefore), feeAmountText(c.actualNow));
        // The actual fee can fall while the PhilHealth fee still fits within it; the clerk is then
        // told that the latter stays.
        if (c.insurerNow != c.insurerBefore) {
            text += QStringLiteral("; PhilHealth fee %1 becomes %2")
                        .arg(feeAmountText(c.insurerBefore), feeAmountText(c.insurerNow));
        } else {
            text += QStringLiteral("; PhilHealth fee stays %1").arg(feeAmountText(c.insurerNow));
        }
        told << text;
    }
    return QStringLiteral(
               "Billing lowered these doctors' fees since the claim was computed; each is "
               "claimed at most at what his fee lines bill now:\n%1")
        .arg(told.join(QLatin1Char('\n')));
}

}  // namespace computation
