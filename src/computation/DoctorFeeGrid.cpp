/*
 * Applies the rules for doctors' fees and roles to the cell texts of a computation window's grid,
 * without reading or writing the database. Texts are turned into numbers, worked on, and formatted
 * back. ComputeDoctorPFByRVU changes the rows it is given, in grid order, because each charged
 * doctor can shrink what is left for the next; the other functions only return a result. Row
 * numbers passed in count from 1, while the lists are indexed from 0.
 */
#include "computation/DoctorFeeGrid.h"

#include <algorithm>

#include "data/FieldChecks.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

// What remains of a cap after a fee is paid from it.
double doctorFeeCapAfter(double cap, double fee, bool floorAtZero) {
    const double left = cap - fee;
    return floorAtZero && left < 0 ? 0.0 : left;
}

// Without exact, "S2" and "S3" count as surgeons just as "S" does; with it only the bare letter
// matches.
bool doctorFeeRoleIs(const QString& role, QChar letter, bool exact) {
    return exact ? role == QString(letter) : role.startsWith(letter);
}

// What is left of the surgeons' pool as a fee: never below nothing, so a later surgeon is
// never given a negative fee (the pool itself may fall below 0 and then passes no charge).
double doctorFeePoolLeft(double pool) {
    return std::max(0.0, pool);
}

}  // namespace

QString insurerFeeOfParts(const QString& firstCase, const QString& secondCase) {
    return ui::Format(ui::Val(firstCase) + ui::Val(secondCase), QStringLiteral("#######0.00"));
}

CaseParts casePartsOfTypedFee(const QString& typedFee, const QString& secondCase,
                              bool secondCaseRate) {
    // The fee is raised to at least 0 first because std::clamp needs an upper bound not below its
    // lower one. With a stored second part of 300, a typed 1000 splits into 700 and 300, and a
    // typed 200 into 0 and 200.
    const double fee = std::max(ui::Val(typedFee), 0.0);
    const double second = secondCaseRate ? std::clamp(ui::Val(secondCase), 0.0, fee) : 0.0;
    const QString format = QStringLiteral("#######0.00");
    return {ui::Format(fee - second, format), ui::Format(second, format)};
}

RvuFeeRules caseRateRvuFeeRules() {
    return {};
}

RvuFeeRules oldestRvuFeeRules(bool outPatient) {
    RvuFeeRules rules;
    rules.anesthesiologistsOwnCap = true;
    rules.exactRoles = outPatient;
    rules.outPatient = outPatient;
    rules.capsFloorAtZero = true;
    return rules;
}

// Row order matters. With an amount of 10,000 and the case-rate rules, a first surgeon who charged
// 8,000 gets 8,000 and leaves 8,000 of the 16,000; a second without a charge then gets 8000.00, as
// the allowance is above what is left.
void ComputeDoctorPFByRVU(std::vector<DoctorFeeCells>& rows, double ruvAmount,
                          const state::SiteProfile& site, const RvuFeeRules& rules) {
    const bool keptAsTyped = site.doctorFeesKeptAsTyped;
    if (keptAsTyped && !rules.outPatient) {
        return;
    }
    // Whether a charged doctor's cell may be filled with the allowance hangs on a different site
    // setting for each kind of window, and the out-patient one is stated the other way round.
    const bool fill =
        rules.outPatient ? !site.outPatientRvuFeeKeptWithActual : site.emptyDoctorFeesFilledByRvu;
    const double anesthesiologist = ruvAmount * rules.anesthesiologistShare;
    double surgeonsLeft = rules.surgeonCap;
    double anesthesiologistsLeft = rules.anesthesiologistCap;
    for (DoctorFeeCells& row : rows) {
        // A row without a name or a role is passed over and draws nothing from either cap.
        if (row.role.isEmpty() || row.name.isEmpty()) {
            continue;
        }
        const bool surgeon = doctorFeeRoleIs(row.role, QLatin1Char('S'), rules.exactRoles);
        const bool anesthesia = doctorFeeRoleIs(row.role, QLatin1Char('A'), rules.exactRoles);
        if (!surgeon && !anesthesia) {
            continue;
        }
        // The cap the row is measured against, and the one its fee is paid from.
        double& cap = surgeon ? surgeonsLeft : anesthesiologistsLeft;
        // Both are references, so a payment carries over to the rows that follow. When
        // anesthesiologists have no cap of their own the two differ: the row is measured against
        // their 5,000, which then never shrinks, while the payment comes off the surgeons' cap.
        double& paidFrom =
            surgeon || !rules.anesthesiologistsOwnCap ? surgeonsLeft : anesthesiologistsLeft;
        // For an amount of 10,000, a charged anesthesiologist is compared with 10,000 on the
        // shared cap and with 3,000 on an own one; without a charge the allowance is 3,000 either
        // way.
        const double charged =
            surgeon || !rules.anesthesiologistsOwnCap ? ruvAmount : anesthesiologist;
        const double uncharged = surgeon ? ruvAmount : anesthesiologist;
        const double actual = ui::Val(row.actual);
        const double insurer = ui::Val(row.philHealth);
        if (actual > 0) {
            // Skipping the row also skips the deduction, so a fee left alone here takes nothing
            // from the cap.
            if ((keptAsTyped && rules.outPatient) || insurer > cap) {
                continue;
            }
            // A charge below the allowance is copied as the clerk typed it, over whatever the
            // insurer's cell held and whether or not the site fills fees.
            if (actual < charged) {
                row.philHealth = row.actual;
                paidFrom = doctorFeeCapAfter(paidFrom, actual, rules.capsFloorAtZero);
            } else {
                if (fill && (rules.outPatient || insurer <= 0)) {
                    row.philHealth = ui::Format(charged, QStringLiteral("##########0.00"));
                }
                // The allowance comes off the cap even when the cell was not filled above.
                paidFrom = doctorFeeCapAfter(paidFrom, charged, rules.capsFloorAtZero);
            }
        } else if (uncharged > cap) {
            // Written whatever the cell held. Neither branch for a doctor without a charge reduces
            // a cap, so the rows after it find the same remainder.
            row.philHealth = ui::Format(doctorFeePoolLeft(cap), QStringLiteral("########0.00"));
        } else if (rules.outPatient || (fill && insurer <= 0)) {
            row.philHealth = ui::Format(uncharged, QStringLiteral("##########0.00"));
        }
    }
}

// The last day itself (0 days left) is not yet expired. With 30 days to prompt, 29 days left gives
// Expiring and 30 gives None.
AccreditationReminder accreditationReminder(qint64 daysLeft, double daysToPrompt) {
    if (daysLeft < 0) {
        return AccreditationReminder::Expired;
    }
    return static_cast<double>(daysLeft) < daysToPrompt ? AccreditationReminder::Expiring
                                                        : AccreditationReminder::None;
}

QString accreditationReminderText(AccreditationReminder reminder, const QString& doctorName,
                                  const QString& expiry) {
    return QStringLiteral("PhilHealth Acrreditation License for Dr. ") + doctorName.trimmed() +
           (reminder == AccreditationReminder::Expired ? QStringLiteral(" was already expired : ")
                                                       : QStringLiteral(" will be expired on : ")) +
           expiry;
}

QString doctorFeeRefusal(DoctorFeeField field, int row, const QString& text) {
    // Indexed by the value of DoctorFeeField, so the names must stay in the order of that enum.
    const char* const names[] = {"Actual fee", "Davrelon fee", "First Case fee", "Second Case fee"};
    return data::amountRefusal(
        QLatin1String(names[static_cast<int>(field)]) + QStringLiteral(" (doctor row %1)").arg(row),
        text, data::claimAmountRule());
}

// The row itself is skipped, so choosing again the role it already holds is no conflict. The match
// is on the whole text: "S" does not collide with "S2".
bool IsRoleTaken(const QStringList& roles, const QString& role, int row) {
    for (int r = 1; r <= roles.size(); ++r) {
        if (r != row && roles[r - 1] == role) {
            return true;
        }
    }
    return false;
}

double SumDoctorPhilHealthPF(const QStringList& philHealth) {
    double total = 0;
    for (const QString& cell : philHealth) {
        // Rounding through the two-decimal text at each step keeps binary fractions from building
        // up over the rows.
        total = ui::Val(ui::Format(total + ui::Val(cell), QStringLiteral("#######0.00")));
    }
    return total;
}

}  // namespace computation

namespace computation {

namespace {

QString roleName(QChar letter) {
    switch (letter.unicode()) {
        case 'P':
            return QStringLiteral("Physician");
        case 'S':
            return QStringLiteral("Surgeon");
        case 'C':
            return QStringLiteral("Cardiologist");
        default:
            return QStringLiteral("Anesthesiologist");
    }
}

// Number 1 is written as the bare letter, the way the grid holds it: 'S' gives "S" for 1 and "S3"
// for 3.
QString numbered(QChar letter, int n) {
    return n == 1 ? QString(letter) : QString(letter) + QString::number(n);
}

// A whole number, halves to the even neighbour.
double whole(const QString& text) {
    return ui::Round(ui::Val(text), 0);
}

}  // namespace

RoleChoice chooseRole(const QStringList& roles, int row, const QString& role) {
    // The blank role takes a role away from a row, which cannot conflict with another row.
    if (role.isEmpty()) {
        return {true, {}};
    }
    const QChar letter = role.front();
    const int n = role.size() == 1 ? 1 : role.mid(1).toInt();
    if (n == 1) {
        if (IsRoleTaken(roles, role, row)) {
            return {false, letter == QLatin1Char('A')
                               ? QStringLiteral("This item is already tag!")
                               : QStringLiteral("This item is already tagged!")};
        }
        return {true, {}};
    }
    // For "S3" both "S" and "S2" must stand on other rows; a lower number held by this row does
    // not count, since the new role would replace it.
    bool lowerTaken = true;
    for (int k = 1; k < n; ++k) {
        lowerTaken = lowerTaken && IsRoleTaken(roles, numbered(letter, k), row);
    }
    // A bare letter held by this row alone already fails the test above, so this decides only when
    // another row holds the same letter too.
    const bool holdsBare = n == 2 && letter != QLatin1Char('A') && row >= 1 &&
                           row <= roles.size() && roles[row - 1] == QString(letter);
    if (lowerTaken && !IsRoleTaken(roles, role, row) && !holdsBare) {
        return {true, {}};
    }
    const QString name = roleName(letter);
    if (n == 2) {
        return {false, name + QStringLiteral(" is still available!")};
    }
    if (n == 3) {
        switch (letter.unicode()) {
            case 'P':
                return {false, QStringLiteral("Physician/Physician2 is  still available!")};
            case 'S':
                return {false, QStringLiteral("Surgeon/Surgeon2 is still Available!")};
            case 'C':
                return {false, QStringLiteral("Cardiologist/Cardiologist2 is  still available!")};
            default:
                return {false,
                        QStringLiteral("Anesthesiologist/Anesthesiologist2 is still available!")};
        }
    }
    // Number 4 and above are refused without a message.
    return {false, {}};
}

// Only the bare roles bring a fee, so "S2" gives nothing, like a cardiologist. Days and units are
// rounded to whole numbers first: 3 days give 750.00 and 5 days 1000.00; 50 units give a surgeon
// 2000.00 and an anesthesiologist 600.00.
std::optional<QString> ruleFeeOfRole(const QString& role, const QString& days,
                                     const QString& relativeUnits) {
    const QString fee = QStringLiteral("0.00");
    if (role == QLatin1String("P")) {
        const double d = whole(days);
        return ui::Format(d > 4 ? 1000.0 : d * 250, fee);
    }
    if (role == QLatin1String("S")) {
        return ui::Format(40 * whole(relativeUnits), fee);
    }
    if (role == QLatin1String("A")) {
        return ui::Format(0.3 * (40 * whole(relativeUnits)), fee);
    }
    return std::nullopt;
}

}  // namespace computation
