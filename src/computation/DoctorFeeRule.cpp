/*
 * Works out what a doctor's role row starts with, and words the refusal when a claim's doctor rows
 * break the fee limits. The starting figures come from small functions that subtract what other
 * rows already hold and stop at 0; addedRoleFees leaves that subtraction to addedRolePart.
 * doctorRowsRefusal is a separate check of finished rows: it uses doctorsInSeveralRoles to find
 * the doctors whose roles must share a bill line, and the text helpers to name them. Nothing here
 * keeps state between calls.
 */
#include "computation/DoctorFeeRule.h"

#include <algorithm>

#include "computation/CaseRateSpread.h"
#include "computation/DoctorFeeShare.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

QString feeText(ui::Money amount) {
    return ui::Format(amount, ui::AmountDisplayFormat);
}

bool caseRateChosen(const QString& package) {
    const QString id = package.trimmed();
    return !id.isEmpty() && id != QLatin1String("1");
}

QString doctorCalled(const DoctorRoleRow& row) {
    const QString name = row.name.trimmed();
    return name.isEmpty() ? row.doctor.trimmed() : name;
}

// "The roles of Dr. <name> share his billed fee of <fee>": the one sentence of a doctor billed
// once, whatever follows it.
QString rolesShareBilledFee(const QString& name, ui::Money billed) {
    // Both texts go into one arg call, which fills the places in a single pass, so a "%2" inside a
    // name stays as it is.
    return QStringLiteral("The roles of Dr. %1 share his billed fee of %2")
        .arg(name.trimmed(), feeText(billed));
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items) {
    // A single item takes no "and", and an empty list has no last() to read.
    if (items.size() < 2) {
        return items.join(QString());
    }
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}

}  // namespace

RoleFees addedRoleFees(ui::Money fee, const std::vector<ui::Money>& otherRolesActual) {
    return {addedRolePart(fee, otherRolesActual), ui::Money()};
}

ui::Money roleInsurerFee(ui::Money share, const std::vector<ui::Money>& otherRolesInsurer,
                         ui::Money actual, std::optional<ui::Money> caseRatesLeft) {
    ui::Money fee = share;
    for (const ui::Money other : otherRolesInsurer) {
        fee -= other;
    }
    if (actual > ui::Money()) {
        fee = std::min(fee, actual);
    }
    if (caseRatesLeft) {
        fee = std::min(fee, *caseRatesLeft);
    }
    // The floor comes last because the steps above can go below 0: a share of 1000 with 700 in
    // other roles and an Actual of 200 gives 300, then 200; with 1200 in other roles it is -200
    // here and becomes 0.
    return std::max(fee, ui::Money());
}

std::optional<ui::Money> caseRatesFee(const QString& firstPackage, const QString& firstFee,
                                      const QString& secondPackage, const QString& secondFee) {
    // Stays none until a package is chosen. A chosen package with a fee of 0 gives 0, not none,
    // and doctorRowsRefusal given that 0 refuses a doctor's insurer fee above it.
    std::optional<ui::Money> fee;
    for (const auto& [package, amount] :
         {std::pair{&firstPackage, &firstFee}, std::pair{&secondPackage, &secondFee}}) {
        if (caseRateChosen(*package)) {
            fee = fee.value_or(ui::Money()) + ui::Money(cellValue(*amount));
        }
    }
    return fee;
}

ui::Money caseRatesFeeLeft(ui::Money fee, const std::vector<ui::Money>& taken) {
    for (const ui::Money t : taken) {
        fee -= t;
    }
    return std::max(fee, ui::Money());
}

QStringList doctorsInSeveralRoles(const std::vector<DoctorRoleRow>& rows) {
    // roles[i] counts the rows of doctors[i], so the two lists must grow together.
    QStringList doctors;
    QList<int> roles;
    for (const DoctorRoleRow& row : rows) {
        const QString code = row.doctor.trimmed();
        if (code.isEmpty()) {
            continue;
        }
        const qsizetype at = doctors.indexOf(code);
        if (at < 0) {
            doctors << code;
            roles << 1;
        } else {
            ++roles[at];
        }
    }
    QStringList several;
    for (qsizetype i = 0; i < doctors.size(); ++i) {
        if (roles[i] > 1) {
            several << doctors[i];
        }
    }
    return several;
}

QString rolePartAboveBilledFee(const QString& name, ui::Money billed) {
    return rolesShareBilledFee(name, billed) +
           QStringLiteral(": the part of one role cannot be more.");
}

// The checks run in a fixed order and the first that fails gives the text, so a later breach shows
// only once the earlier ones are mended.
QString doctorRowsRefusal(const std::vector<DoctorRoleRow>& rows,
                          const QMap<QString, ui::Money>& billedFees,
                          std::optional<ui::Money> caseRatesFee) {
    std::vector<const DoctorRoleRow*> aboveActual;
    for (const DoctorRoleRow& row : rows) {
        // An Actual of 0 is no exception here, as it is in roleInsurerFee: an insurer's share of
        // 500 on such a row is refused.
        if (!row.doctor.trimmed().isEmpty() && row.insurer > row.actual) {
            aboveActual.push_back(&row);
        }
    }
    if (aboveActual.size() == 1) {
        const DoctorRoleRow& row = *aboveActual.front();
        return QStringLiteral(
                   "The insurer's share of Dr. %1 in %2 (%3) is more than the Actual fee of "
                   "that role (%4): a role's insurer share is never more than its own Actual "
                   "fee.")
            .arg(doctorCalled(row), row.place, feeText(row.insurer), feeText(row.actual));
    }
    if (!aboveActual.empty()) {
        QStringList shares;
        for (const DoctorRoleRow* row : aboveActual) {
            shares << QStringLiteral("Dr. %1 in %2 (%3, Actual fee %4)")
                          .arg(doctorCalled(*row), row->place, feeText(row->insurer),
                               feeText(row->actual));
        }
        return QStringLiteral(
                   "The insurer's shares of %1 are more than the Actual fees of their roles: a "
                   "role's insurer share is never more than its own Actual fee.")
            .arg(listed(shares));
    }
    QStringList aboveBilled;
    for (const QString& code : doctorsInSeveralRoles(rows)) {
        // The codes looked up are trimmed, so the keys of billedFees must be too; a key with
        // blanks around it is not found and the doctor's total goes unchecked.
        const auto billed = billedFees.constFind(code);
        if (billed == billedFees.constEnd()) {
            continue;  // no bill line to share
        }
        ui::Money actual;
        QString name;
        QStringList parts;
        for (const DoctorRoleRow& row : rows) {
            if (row.doctor.trimmed() == code) {
                actual += row.actual;
                name = name.isEmpty() ? doctorCalled(row) : name;
                parts << QStringLiteral("%1 (%2)").arg(row.place, feeText(row.actual));
            }
        }
        if (actual > *billed) {
            aboveBilled << rolesShareBilledFee(name, *billed) +
                               QStringLiteral(": their Actual fees add up to %1, in %2.")
                                   .arg(feeText(actual), listed(parts));
        }
    }
    if (!aboveBilled.empty()) {
        return aboveBilled.join(QLatin1Char(' ')) +
               QStringLiteral(" Set each role's part in its Actual cell.");
    }
    // The parameter hides the function of the same name: this asks whether a case rate fee was
    // given, and a given 0 still sets a limit.
    if (caseRatesFee) {
        ui::Money insurer;
        QStringList shares;
        for (const DoctorRoleRow& row : rows) {
            // A negative share is left out, so it cannot offset another row's fee.
            if (!row.doctor.trimmed().isEmpty() && row.insurer > ui::Money()) {
                insurer += row.insurer;
                shares << QStringLiteral("Dr. %1 in %2 (%3)")
                              .arg(doctorCalled(row), row.place, feeText(row.insurer));
            }
        }
        if (insurer > *caseRatesFee) {
            return QStringLiteral(
                       "The doctors' insurer fees add up to %1, more than the professional fee "
                       "of the case rates (%2): %3. Lower them by %4 in all.")
                .arg(feeText(insurer), feeText(*caseRatesFee), listed(shares),
                     feeText(insurer - *caseRatesFee));
        }
    }
    return {};
}

}  // namespace computation
