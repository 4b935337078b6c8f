#include "data/DoctorRoleShares.h"

#include <algorithm>
#include <cmath>

#include "data/Db.h"
#include "data/LookupSupport.h"

namespace data {

namespace {

double cents(double v) {
    return std::round(v * 100.0) / 100.0;
}

// The rows' amounts by trimmed code, summed.
QHash<QString, double> byCode(const RecordSet& rs) {
    QHash<QString, double> sums;
    for (int r = 0; r < rs.recordCount(); ++r) {
        sums[rs.at(r, 0).toString().trimmed()] += rs.at(r, 1).toDouble();
    }
    return sums;
}

}  // namespace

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
    parts[last] = cents(parts[last] + share);
    return parts;
}

namespace doctorRoles {

std::vector<Row> rowsOf(Db& db, const QString& idNum) {
    const RecordSet rs = db.open(
        QStringLiteral("SELECT DocType, DocCode, COALESCE(ActualPF, 0), COALESCE(DavrelonPF, 0) "
                       "FROM Davrelon.tbMedDoctors WHERE IDNum = ?"),
        {lookup::key(idNum)});
    std::vector<Row> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        rows.push_back({rs.at(r, 0).toString().trimmed().toUpper(),
                        rs.at(r, 1).toString().trimmed(), rs.at(r, 2).toDouble(),
                        rs.at(r, 3).toDouble()});
    }
    return rows;
}

QHash<QString, double> hmoOfDoctors(Db& db, const QString& idNum) {
    return byCode(db.open(QStringLiteral("SELECT ItemID, COALESCE(HMO, 0) FROM "
                                         "Billing.tbBillHMOChargesDetailed WHERE IDNum = ? AND "
                                         "RevenueID = 'MD'"),
                          {idNum.trimmed()}));
}

QHash<QString, double> fdOfDoctors(Db& db, const QString& idNum) {
    const QString id = idNum.trimmed();
    return byCode(db.open(QStringLiteral("SELECT ItemID, COALESCE(Amount, 0) FROM "
                                         "Billing.tbBillDailyBill WHERE IDNum = ? AND RevenueID "
                                         "= 'FD' UNION ALL SELECT ItemID, COALESCE(Amount, 0) "
                                         "FROM Billing.tbBillOPDailyOut WHERE IDNum = ? AND "
                                         "RevenueID = 'FD'"),
                          {id, id}));
}

QHash<QString, double> spreadOverRoles(const std::vector<Row>& rows,
                                       const QHash<QString, double>& perDoctor) {
    std::vector<const Row*> ordered;
    for (const Row& r : rows) {
        ordered.push_back(&r);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const Row* a, const Row* b) { return a->role < b->role; });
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
