#include "claims/DoctorRules.h"

#include <QStringList>

#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace claims {

QString doctorSlotLabel(int row) {
    static const char* const names[] = {"Physician", "Surgeon", "Cardiologist", "Anesthesiologist"};
    const int number = (row - 1) / 4 + 1;
    QString label = QStringLiteral("%1 %2").arg(QLatin1String(names[(row - 1) % 4])).arg(number);
    if (row == 2)
        label += QLatin1Char(' ');
    return label;
}

ui::Money doctorShare(ui::Money actual, double days, int caseOption) {
    static const int rates[4][2] = {{500, 2000}, {600, 3600}, {700, 5600}, {800, 8000}};
    const int index = caseOption >= 0 && caseOption <= 3 ? caseOption : 3;
    const ui::Money allowance(days * rates[index][0]);
    ui::Money share = allowance > actual ? actual : allowance;
    if (share > ui::Money(rates[index][1]))
        share = ui::Money(rates[index][1]);
    return share;
}

DoctorRole doctorTypeRole(const QString& docType) {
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

int namedDoctorNumber(const QString& docType) {
    if (docType.size() == 2 && docType.at(1) >= QLatin1Char('2') &&
        docType.at(1) <= QLatin1Char('4') && QStringLiteral("SACP").contains(docType.at(0)))
        return docType.at(1).digitValue();
    return 1;
}

std::optional<int> tabledDoctorRow(const QString& docType, int counter) {
    struct Entry {
        const char* type;
        int counter;
        int row;
    };
    // The typed placement table; any type it does not name is a physician.
    static const Entry table[] = {
        {"S", 1, 2},   {"S", 4, 14}, {"S2", 2, 6}, {"S2", 3, 10}, {"S3", 3, 10},
        {"S4", 4, 14}, {"A", 1, 4},  {"A", 4, 16}, {"A2", 2, 8},  {"A3", 3, 12},
        {"A4", 4, 16}, {"C", 1, 3},  {"C", 4, 15}, {"C2", 2, 7},  {"C3", 3, 11},
        {"C4", 4, 15}, {"P2", 2, 5}, {"P3", 3, 9}, {"P4", 4, 13},
    };
    bool named = false;
    for (const Entry& e : table) {
        if (docType == QLatin1String(e.type)) {
            named = true;
            if (e.counter == counter)
                return e.row;
        }
    }
    if (named)
        return std::nullopt;
    return counter >= 1 && counter <= 3 ? doctorRow(DoctorRole::Physician, counter) : 13;
}

QString dailyVisitText(int row, const QDate& admitted, const QDate& discharged) {
    const QString dates = ui::Format(admitted, ui::ClaimDateFormat) + QLatin1Char('-') +
                          ui::Format(discharged, ui::ClaimDateFormat);
    return row == 1 ? QStringLiteral("DAILY VISIT ") + dates : dates;
}

ui::Money chargeCellAmount(const QString& text) {
    const QString plain = ui::Format(QVariant(text), QStringLiteral("######0.00"));
    return ui::Money(ui::Val(plain));
}

bool computesPatientClaim(bool ptbYes, bool cashMedsTicked, bool allowDirectAutomaticCompute,
                          bool allowCashMeds, bool allowEntryAutomaticCompute) {
    if (ptbYes)
        return allowDirectAutomaticCompute;
    if (allowCashMeds)
        return !cashMedsTicked && allowEntryAutomaticCompute;
    return allowEntryAutomaticCompute;
}

void recomputeCharges(ChargesGrid& grid, bool computePatient, bool withoutOutside) {
    if (computePatient) {
        for (int r = 0; r < 4; ++r)
            grid.rows[r][2] = grid.rows[r][0] - grid.rows[r][1];
    }
    const int last = withoutOutside ? 4 : 5;
    for (int c = 0; c < 3; ++c) {
        ui::Money total;
        for (int r = 0; r < last; ++r)
            total = ui::Round(total + grid.rows[r][c], 2);
        grid.totals[c] = total;
    }
}

}  // namespace claims
