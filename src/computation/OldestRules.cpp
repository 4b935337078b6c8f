/*
 * Works out limits, fees, warnings and captions for the oldest set of claim rules, mostly from its
 * arguments alone; superCatastrophicRates is the one function that reads the database. Many rules
 * branch on whether the patient is an out-patient. The two fee functions change the caller's cells
 * in place, and the role menu one also keeps an amount in the caller's variable from one call to
 * the next.
 */
#include "computation/OldestRules.h"

#include <algorithm>

#include "computation/CaseRateSpread.h"
#include "data/Db.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {
const QString kOldestAmount = QStringLiteral("#########0.00");
}

// Counts calendar dates and ignores the time: 23:00 to 01:00 the next day is 1, and the same day
// is 0. Only the upper end is capped, so an earlier end date gives a negative count.
int oldestConfinementDays(const QDateTime& admitted, const QDateTime& until) {
    const qint64 days = admitted.date().daysTo(until.date());
    return static_cast<int>(std::min<qint64>(days, OldestMaxConfinementDays));
}

// O, I, C and D give 1 to 4, and any other letter gives 0 because indexOf answers -1. The length
// test is needed: an empty text would be found at index 0 and count as O, and "IC" would count as
// I.
int oldestCaseNumber(const QString& caseType) {
    static const QString order = QStringLiteral("OICD");
    return caseType.size() == 1 ? static_cast<int>(order.indexOf(caseType)) + 1 : 0;
}

ScheduleLimits oldestScheduleLimits(const OldestCaseRates& rates, const OldestORRate& orRate,
                                    bool outPatient) {
    ScheduleLimits limits;
    limits.roomAndBoardPerDay = outPatient ? 0.0 : rates.roomAndBoard;
    limits.drugs = rates.drugs;
    limits.others = rates.others;
    // With no operating room rate, an out-patient gets "0.00", while for an in-patient the field
    // keeps its initial value.
    if (outPatient) {
        limits.operatingRoom =
            orRate.count < 1 ? QStringLiteral("0.00") : ui::Format(orRate.listed, kOldestAmount);
    } else if (orRate.count > 0) {
        // A bracket that is present wins over the listed rate even when blank, and a blank one
        // gives an empty text, not "0.00".
        if (orRate.bracket) {
            const QString rate = orRate.bracket->trimmed();
            limits.operatingRoom =
                rate.isEmpty() ? QString() : ui::Format(ui::Val(rate), kOldestAmount);
        } else {
            limits.operatingRoom = ui::Format(orRate.listed, kOldestAmount);
        }
    }
    return limits;
}

// Nullopt means the rate row is missing, which differs from rates of 0. RTRIM lets a Type padded
// with blanks still match.
std::optional<OldestCaseRates> superCatastrophicRates(data::Db& db) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT RoomAndBoard, Drugs, Others FROM Davrelon.tbMedRates "
                               "WHERE Category = ? AND RTRIM(Type) = ?"),
                {QStringLiteral("D"), QStringLiteral("1")});
    if (rs.eof()) {
        return std::nullopt;
    }
    return OldestCaseRates{ui::Val(rs.text(QStringLiteral("RoomAndBoard"))),
                           ui::Val(rs.text(QStringLiteral("Drugs"))),
                           ui::Val(rs.text(QStringLiteral("Others")))};
}

// Caps the amount at the limit: with a limit of 1000, "1500" becomes "1000.00" and "800" becomes
// "800.00". An empty cell stays empty instead of turning into "0.00", unless the limit is below 0.
QString fixedAmountOfCategory(const QString& actual, double limit) {
    const double amount = cellValue(actual);
    if (limit < amount) {
        return ui::Format(limit, kOldestAmount);
    }
    return actual.trimmed().isEmpty() ? QString() : ui::Format(amount, kOldestAmount);
}

bool within90DaysNotice(bool otherAdmissionThisYear, int daysBetween) {
    return otherAdmissionThisYear && daysBetween <= 90;
}

QString oldestDaysWarning(int limit, bool owwa) {
    return QStringLiteral("Warning:Patient already consumed the maximum of ") +
           QString::number(limit) + QStringLiteral(" days in a year for ") +
           (owwa ? QStringLiteral("OWWA.") : QStringLiteral("PhilHealth.")) +
           QStringLiteral("\r\nDo you wish to continue?");
}

// The OWWA warning comes first and applies to everyone. Out-patients get a PhilHealth warning only
// for hemodialysis, from 90 days on, and the else-if keeps it to one PhilHealth warning at most.
QStringList oldestDaysWarnings(bool outPatient, int owwaDays, bool hemodialysis,
                               int philHealthDays) {
    QStringList warnings;
    if (owwaDays >= OldestMaxConfinementDays) {
        warnings << oldestDaysWarning(OldestMaxConfinementDays, true);
    }
    if (outPatient && !hemodialysis) {
        return warnings;
    }
    if (outPatient && philHealthDays >= 90) {
        warnings << oldestDaysWarning(90, false);
    } else if (philHealthDays >= OldestMaxConfinementDays) {
        warnings << oldestDaysWarning(OldestMaxConfinementDays, false);
    }
    return warnings;
}

RoleChoice oldestChooseRole(const QStringList& roles, int row, const QString& role,
                            bool outPatient) {
    RoleChoice choice = chooseRole(roles, row, role);
    if (!outPatient) {
        return choice;
    }
    if (!choice.assign && (role == QLatin1String("P") || role == QLatin1String("S"))) {
        choice.message = QStringLiteral("This item is already tag!");
    }
    // Rows count from 1, so row 3 reads roles[2], and the range is tested before the list is
    // indexed. An out-patient's row that holds A cannot be turned into A2.
    if (choice.assign && role == QLatin1String("A2") && row >= 1 && row <= roles.size() &&
        roles[row - 1] == QLatin1String("A")) {
        return {false, QStringLiteral("Anesthesiologist is still available!")};
    }
    return choice;
}

// For an out-patient, role P has a flat fee whatever the days and units; the other cases go to the
// shared rule.
std::optional<QString> oldestRuleFee(const QString& role, const QString& days,
                                     const QString& relativeUnits, bool outPatient) {
    if (outPatient && role == QLatin1String("P")) {
        return QStringLiteral("250.00");
    }
    return ruleFeeOfRole(role, days, relativeUnits);
}

namespace {

// The number of a fee cell: the whole text read as a number; none for an empty or non-numeric
// text (the rules then do not apply).
std::optional<double> oldestFeeNumber(const QString& text) {
    const QString t = text.trimmed();
    // Tested before CDbl, so that text which is not a number gives none and leaves the callers'
    // cells untouched.
    if (t.isEmpty() || !ui::IsNumeric(QVariant(t))) {
        return std::nullopt;
    }
    return ui::CDbl(QVariant(t));
}

// The leading value of a fee cell: its leading digits and decimal point.
double oldestLeadingValue(const QString& text) {
    return ui::Val(text);
}

}  // namespace

// Acts only on an actual fee that reads as exactly 0; an empty cell is left alone. With the own
// fee apart, own is copied after actual has taken the insurer's amount, so an insurer fee of 500
// gives 500 as own and "1000.00" as actual.
void oldestFeesAfterEnter(OldestFeeCells& cells, bool allowUpdate, bool ownFeeApart) {
    const std::optional<double> actual = oldestFeeNumber(cells.actual);
    if (!actual || *actual != 0 || !allowUpdate) {
        return;
    }
    cells.actual = cells.insurer;
    if (ownFeeApart) {
        cells.own = cells.actual;
        cells.actual = ui::Format(oldestLeadingValue(cells.insurer) + oldestLeadingValue(cells.own),
                                  QStringLiteral("#######0.00"));
    }
}

void oldestFeesAfterRoleMenu(OldestFeeCells& cells, bool ownFeeApart, double loaded,
                             double& copied) {
    const std::optional<double> actual = oldestFeeNumber(cells.actual);
    if (!actual) {
        return;
    }
    // The first pass fills a zero fee from the insurer's and notes it in copied, which the caller
    // must keep for the next call. With an insurer fee of 300 and nothing loaded, actual becomes
    // 300; a second call with the own fee apart then makes own 300 and actual "600.0".
    if (*actual == 0) {
        if (ownFeeApart) {
            // Must run before actual is overwritten, so that own receives the zero and not the
            // insurer's fee.
            cells.own = cells.actual;
        }
        cells.actual = cells.insurer;
        copied = oldestFeeNumber(cells.actual).value_or(0.0);
        return;
    }
    if (ownFeeApart) {
        const double own = loaded != 0 ? loaded : copied;
        cells.own = ui::CStr(own).trimmed();
        cells.actual = ui::Format(oldestLeadingValue(cells.own) + oldestLeadingValue(cells.insurer),
                                  QStringLiteral("#######0.0"));
    }
}

bool rvsFromNewScale(const QDate& admitted) {
    return admitted.isValid() && admitted >= QDate(2009, 4, 1);
}

QString ruvCaptionOfComponent(double points) {
    return QStringLiteral(" ") + ui::Str(points);
}

// Reads the number back out of the caption, so an empty or zero caption leaves the allowance empty
// whatever the amount.
QString ruvAllowanceCaption(const QString& ruvCaption, double amount) {
    return ui::Val(ruvCaption) != 0 ? ui::Format(amount, QStringLiteral("#,###,###,##0.00"))
                                    : QString();
}

// In-patients have separate heights for none, one, and two or more notices; out-patients have one
// height for any number above 0.
int oldestWindowHeight(bool outPatient, int notices) {
    if (outPatient) {
        return notices > 0 ? 9100 : 8520;
    }
    return notices >= 2 ? 9525 : (notices == 1 ? 9225 : 8565);
}

}  // namespace computation
