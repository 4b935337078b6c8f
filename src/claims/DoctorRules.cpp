/*
 * Translates between grid rows, slot labels and role codes, decides which row a stored doctor type
 * lands on, and works out the insurer's share and the charges totals. The row arithmetic comes
 * from the header's constexpr helpers, so both grid shapes pass through the same functions.
 * tabledDoctorRow takes the role from doctorTypeRole and the slot from a typed table; an empty
 * answer leaves the choice of a row to its caller. No function keeps state between calls, and
 * recomputeCharges changes just the grid it is given.
 */
#include "claims/DoctorRules.h"

#include <QStringList>
#include <algorithm>

#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace claims {

QString doctorSlotLabel(int row, DoctorGrid grid) {
    if (row < 1 || row > doctorLabelledRows(grid))
        return {};
    // Indexed by the value of DoctorRole, as kRoleLetters is: reordering the enum without both
    // arrays would mislabel the rows.
    static const char* const names[] = {"Physician", "Surgeon", "Cardiologist", "Anesthesiologist"};
    const int number = doctorNumberOfRow(row, grid);
    QString label = QStringLiteral("%1 %2")
                        .arg(QLatin1String(names[static_cast<int>(roleOfRow(row, grid))]))
                        .arg(number);
    if (row == 2)
        label += QLatin1Char(' ');
    return label;
}

namespace {
const char kRoleLetters[] = {'P', 'S', 'C', 'A'};
}  // namespace

QString roleCodeOfRow(int row, DoctorGrid grid) {
    if (row < 1 || row > doctorLabelledRows(grid))
        return {};
    const int number = doctorNumberOfRow(row, grid);
    const QString letter =
        QString(QLatin1Char(kRoleLetters[static_cast<int>(roleOfRow(row, grid))]));
    // Row 6 shows how the shape matters: with four rows per number it is surgeon 2, "S2"; with
    // three it is anesthesiologist 2, "A2".
    return number == 1 ? letter : letter + QString::number(number);
}

int rowOfRoleCode(const QString& role, DoctorGrid grid) {
    for (int row = 1; row <= doctorLabelledRows(grid); ++row) {
        // Searching by roleCodeOfRow keeps the two directions in step. "C2" in the grid of three
        // and "S5" in either grid match no labelled row and end at 0, as does an empty code.
        if (roleCodeOfRow(row, grid) == role.trimmed().toUpper())
            return row;
    }
    return 0;
}

ui::Money doctorShare(ui::Money actual, double days, int caseOption) {
    static const int rates[4][2] = {{500, 2000}, {600, 3600}, {700, 5600}, {800, 8000}};
    // An option outside 0 to 3 takes the last pair of rates, which also keeps the array index in
    // bounds.
    const int index = caseOption >= 0 && caseOption <= 3 ? caseOption : 3;
    // However many days the box holds (more than any amount holds, or below 0), the allowance
    // stays between 0 and the ceiling.
    const double ceiling = rates[index][1];
    // The cap is applied before the amount becomes Money, so a huge day count never reaches it.
    // Option 1 with 3 days allows min(1800, 3600) = 1800, with 10 days 3600; an actual fee of 1500
    // then brings either down to 1500.
    const ui::Money allowance(days > 0 ? std::min(days * rates[index][0], ceiling) : 0.0);
    return allowance > actual ? actual : allowance;
}

ui::Money enteredActualShare(ui::Money actual, ui::Money held, double days, int caseOption,
                             bool computed) {
    return computed ? held : doctorShare(actual, days, caseOption);
}

namespace {

// The typed placement tables: a type, a counter of its role and the slot number it takes.
struct DoctorTableEntry {
    const char* type;
    int counter;
    int number;
};

// The grid of four rows per number.
const DoctorTableEntry kFourPerNumberTable[] = {
    {"S", 1, 1},  {"S", 4, 4},  {"S2", 2, 2}, {"S2", 3, 3}, {"S3", 3, 3},
    {"S4", 4, 4}, {"A", 1, 1},  {"A", 4, 4},  {"A2", 2, 2}, {"A3", 3, 3},
    {"A4", 4, 4}, {"C", 1, 1},  {"C", 4, 4},  {"C2", 2, 2}, {"C3", 3, 3},
    {"C4", 4, 4}, {"P2", 2, 2}, {"P3", 3, 3}, {"P4", 4, 4},
};

// The grid of three rows per number, with the fifth slots of each role.
const DoctorTableEntry kThreePerNumberTable[] = {
    {"S", 1, 1},  {"S", 4, 4},  {"S2", 2, 2}, {"S2", 3, 3}, {"S3", 3, 3}, {"S4", 4, 4},
    {"S5", 5, 5}, {"A", 1, 1},  {"A", 4, 4},  {"A2", 2, 2}, {"A3", 3, 3}, {"A4", 4, 4},
    {"A5", 5, 5}, {"P2", 2, 2}, {"P3", 3, 3}, {"P4", 4, 4}, {"P5", 5, 5},
};

}  // namespace

DoctorRole doctorTypeRole(const QString& docType, DoctorGrid grid, bool visitList) {
    if (grid == DoctorGrid::ThreePerNumber) {
        // Types are compared whole here, so "S2" on a visit list counts as a physician.
        if (visitList)
            return docType == QLatin1String("S")   ? DoctorRole::Surgeon
                   : docType == QLatin1String("A") ? DoctorRole::Anesthesiologist
                                                   : DoctorRole::Physician;
        static const QStringList surgeons{"S", "S2", "S3", "S4", "S5"};
        static const QStringList anesthesiologists{"A", "A2", "A3", "A4", "A5"};
        if (surgeons.contains(docType))
            return DoctorRole::Surgeon;
        return anesthesiologists.contains(docType) ? DoctorRole::Anesthesiologist
                                                   : DoctorRole::Physician;
    }
    static const QStringList surgeons{"S", "S2", "S3", "S4"};
    static const QStringList anesthesiologists{"A", "A2", "A3", "A4"};
    static const QStringList cardiologists{"C", "C2", "C3", "C4"};
    if (surgeons.contains(docType))
        return DoctorRole::Surgeon;
    if (anesthesiologists.contains(docType))
        return DoctorRole::Anesthesiologist;
    if (cardiologists.contains(docType))
        return DoctorRole::Cardiologist;
    return DoctorRole::Physician;
}

int namedDoctorNumber(const QString& docType, DoctorGrid grid) {
    const bool three = grid == DoctorGrid::ThreePerNumber;
    const QChar last = three ? QLatin1Char('5') : QLatin1Char('4');
    const QString roles = three ? QStringLiteral("SAP") : QStringLiteral("SACP");
    // The size is tested first because at() needs an existing character. "S5" gives 5 in the grid
    // of three but 1 in the grid of four, where the last digit is 4; "C2" gives 1 in the grid of
    // three, which has no cardiologists.
    if (docType.size() == 2 && docType.at(1) >= QLatin1Char('2') && docType.at(1) <= last &&
        roles.contains(docType.at(0)))
        return docType.at(1).digitValue();
    return 1;
}

std::optional<int> tabledDoctorRow(const QString& docType, int counter, DoctorGrid grid,
                                   bool visitList) {
    const DoctorRole role = doctorTypeRole(docType, grid, visitList);
    if (grid == DoctorGrid::ThreePerNumber && visitList) {
        // An out-patient visit's list: each role by its counter up to the fourth.
        return counter >= 1 && counter <= 4 ? std::optional<int>(doctorRow(role, counter, grid))
                                            : std::nullopt;
    }
    // Tells a type the table lists under other counters from one it does not list. "S" with
    // counter 2 is listed, so the answer stays empty; "P" is not, and goes on to the physician
    // rule below.
    bool named = false;
    const auto match = [&](const auto& table) -> std::optional<int> {
        for (const DoctorTableEntry& e : table) {
            if (docType == QLatin1String(e.type)) {
                named = true;
                // A mismatch goes on with the loop, since a type can have several entries: "S2" is
                // listed under counters 2 and 3.
                if (e.counter == counter)
                    return doctorRow(role, e.number, grid);
            }
        }
        return std::nullopt;
    };
    const std::optional<int> row = grid == DoctorGrid::ThreePerNumber ? match(kThreePerNumberTable)
                                                                      : match(kFourPerNumberTable);
    if (row || named)
        return row;
    // Any other type is a physician: by its counter, the further ones on the last row.
    if (grid == DoctorGrid::ThreePerNumber)
        return doctorRow(DoctorRole::Physician, counter >= 1 && counter <= 4 ? counter : 5, grid);
    // Counters 1, 2 and 3 give rows 1, 5 and 9, any other counter row 13. Whether that row is
    // still free is not looked at here, so the caller has to test it.
    return counter >= 1 && counter <= 3 ? doctorRow(DoctorRole::Physician, counter) : 13;
}

QString dailyVisitText(int row, const QDate& admitted, const QDate& discharged) {
    const QString dates = ui::Format(admitted, ui::ClaimDateFormat) + QLatin1Char('-') +
                          ui::Format(discharged, ui::ClaimDateFormat);
    return row == 1 ? QStringLiteral("DAILY VISIT ") + dates : dates;
}

ui::Money chargeCellAmount(const QString& text) {
    // Formatting comes first so that a numeric text with separators, such as "1,250.50", reaches
    // Val as plain digits, "1250.50".
    const QString plain = ui::Format(QVariant(text), QStringLiteral("######0.00"));
    return ui::Money(ui::Val(plain));
}

bool computesPatientClaim(bool ptbYes, bool cashMedsTicked, bool allowDirectAutomaticCompute,
                          bool allowCashMeds, bool allowEntryAutomaticCompute) {
    // A PTB answer of yes settles the matter by its own setting; the cash-medicines box and the
    // entry setting are then not consulted.
    if (ptbYes)
        return allowDirectAutomaticCompute;
    // The ticked box blocks the computation only where the hospital allows cash medicines;
    // elsewhere it has no effect.
    if (allowCashMeds)
        return !cashMedsTicked && allowEntryAutomaticCompute;
    return allowEntryAutomaticCompute;
}

void recomputeCharges(ChargesGrid& grid, bool computePatient, bool withoutOutside) {
    // This must run before the totals, which add up the patient claims set here. Row 5 is left as
    // entered, and a hospital claim above the actual charges gives a negative patient claim.
    if (computePatient) {
        for (int r = 0; r < 4; ++r)
            grid.rows[r][2] = grid.rows[r][0] - grid.rows[r][1];
    }
    // Leaving row 5 out affects the totals of the three columns alone; its own cells keep their
    // amounts.
    const int last = withoutOutside ? 4 : 5;
    for (int c = 0; c < 3; ++c) {
        ui::Money total;
        for (int r = 0; r < last; ++r)
            total = ui::Round(total + grid.rows[r][c], 2);
        grid.totals[c] = total;
    }
}

}  // namespace claims
