/*
 * Splits amounts of money over a doctor's roles to the cent, and defines the order and titles of
 * the roles. spreadShare does the splitting; spreadOverRoles sorts the rows by roleOrderKey and
 * calls it for each doctor, with fallbacks when there is nothing to split by. roleOrderKeySql
 * builds the same key inside a statement, so the two must change together.
 */
#include "data/DoctorRoleShares.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace data {

namespace {

double cents(double v) {
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

// Gives each positive charge its part of what is still left, so rounding is evened out on the way.
// For 10.01 over 1, 1 and 2 the parts are 2.50, then 7.51 / 3 as 2.50, then the remaining 5.01.
// Negative charges count as zero, and with no positive charge every part is 0.
std::vector<double> spreadShare(double share, const std::vector<double>& charges) {
    std::vector<double> parts(charges.size(), 0.0);
    double total = 0;
    for (double c : charges) {
        total += std::max(0.0, c);
    }
    share = cents(share);
    if (share == 0 || total <= 0) {
        return parts;
    }
    size_t last = 0;
    for (size_t i = 0; i < charges.size(); ++i) {
        const double part = std::max(0.0, charges[i]);
        if (part > 0) {
            const double given = cents(share * part / total);
            parts[i] += given;
            share -= given;
            total -= part;
            last = i;
        }
    }
    // Puts any remainder on the last role that got a part; the rounding also clears floating-point
    // residue.
    parts[last] = cents(parts[last] + share);
    return parts;
}

namespace doctorRoles {

// The length goes before the code so that numbered roles sort by number: P2 gives 112P2 and P10
// gives 113P10, where plain text would put P10 first. Adding 10 keeps the length at two digits for
// codes under 90 characters. Other first letters, and an empty code, sort last under 9.
QString roleOrderKey(const QString& docType) {
    const QString code = docType.trimmed().toUpper();
    const qsizetype role = code.isEmpty() ? -1 : QStringLiteral("PSAC").indexOf(code.at(0));
    return QString::number(role < 0 ? 9 : role + 1) + QString::number(code.size() + 10) + code;
}

QString roleTitle(const QString& docType) {
    const QString code = docType.trimmed().toUpper();
    static const QStringList words{QStringLiteral("Physician"), QStringLiteral("Surgeon"),
                                   QStringLiteral("Anesthesiologist"),
                                   QStringLiteral("Cardiologist")};
    const int role = QStringLiteral("PSAC").indexOf(code.left(1));
    // The empty code needs its own test, as searching for an empty text finds it at position 0.
    if (code.isEmpty() || role < 0) {
        return docType.trimmed();
    }
    return code.size() == 1 ? words[role] : words[role] + QLatin1Char(' ') + code.mid(1);
}

QString roleOrderKeySql(const QString& column) {
    return QStringLiteral(
               "(CASE UPPER(SUBSTR(TRIM(%1), 1, 1)) WHEN 'P' THEN '1' WHEN 'S' THEN '2' WHEN 'A' "
               "THEN '3' WHEN 'C' THEN '4' ELSE '9' END || CAST(LENGTH(TRIM(%1)) + 10 AS TEXT) "
               "|| UPPER(TRIM(%1)))")
        .arg(column);
}

// The result is keyed by role alone, so parts of different doctors in one role add up. A doctor
// without a row is left out.
QHash<QString, double> spreadOverRoles(const std::vector<Row>& rows,
                                       const QHash<QString, double>& perDoctor) {
    std::vector<const Row*> ordered;
    for (const Row& r : rows) {
        ordered.push_back(&r);
    }
    std::sort(ordered.begin(), ordered.end(), [](const Row* a, const Row* b) {
        return roleOrderKey(a->role) < roleOrderKey(b->role);
    });
    QHash<QString, double> parts;
    for (auto it = perDoctor.cbegin(); it != perDoctor.cend(); ++it) {
        std::vector<const Row*> roles;
        for (const Row* r : ordered) {
            if (r->code == it.key()) {
                roles.push_back(r);
            }
        }
        if (roles.empty()) {
            continue;
        }
        std::vector<double> left;
        std::vector<double> actual;
        for (const Row* r : roles) {
            left.push_back(r->actual - r->insurer);
            actual.push_back(r->actual);
        }
        // Splits first by what the insurer leaves of each fee: with fees of 100 and 60 and insurer
        // shares of 100 and 0, an amount of 50 goes wholly to the second role. If that gives
        // nothing, the full fees are used, and failing those the first role takes it all.
        std::vector<double> spread = spreadShare(it.value(), left);
        if (std::all_of(spread.begin(), spread.end(), [](double v) { return v == 0; })) {
            spread = spreadShare(it.value(), actual);
        }
        if (std::all_of(spread.begin(), spread.end(), [](double v) { return v == 0; })) {
            spread.assign(roles.size(), 0.0);
            spread.front() = cents(it.value());
        }
        for (size_t i = 0; i < roles.size(); ++i) {
            parts[roles[i]->role] += spread[i];
        }
    }
    return parts;
}

}  // namespace doctorRoles
}  // namespace data
