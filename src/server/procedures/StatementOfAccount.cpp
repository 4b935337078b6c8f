// The billing-side statement of account of one admission: the work rows the summarized
// statements print (Billing.tbBillSOAWork, per admission and user), the patient's confinement
// row they head it with, and the two saves the statement viewer runs first.
#include <QHash>
#include <QMap>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "data/BillCodes.h"
#include "data/BillShares.h"
#include "data/Db.h"
#include "data/DoctorMoney.h"
#include "data/Procedures.h"
#include "server/LineShares.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"
#include "server/procedures/ComputedShares.h"

namespace {

double soaCents(double v) {
    return std::round(v * 100.0) / 100.0;
}

// How a statement load groups and splits the admission's charges.
struct Layout {
    const char* variant;
    bool byCategory;  // hospital charges by charge category, else by revenue centre
    bool split;       // the insurer's share split between the first and second case rate
};

// One line of the statement: a revenue centre or a charge category of the hospital bill, the
// discounts (by revenue centre only) or one doctor's professional fee (with its discount).
struct Line {
    QString revenueId;
    QString revenueName;
    QString description;
    double amount = 0;
    double discount = 0;
    double hmo = 0;
    double phic = 0;  // the insurer's share, split on writing
    QString category;
    double first = -1;  // a doctor's own split of the share (-1: by the category ratio)
    double second = 0;
    QHash<QString, double> byCategory;  // the line's claimed charges by charge category
};

// A line as the statement writes it, its amounts to the cent.
struct Row {
    const Line* line;
    bool fee;
    ui::Money amount;
    ui::Money discount;
    ui::Money hmo;
    ui::Money first;
    ui::Money second;

    // What the line leaves to the patient (data::billShares).
    ui::Money excess() const {
        return data::billShares::dueOf(amount, first + second, {discount, hmo});
    }
};

ui::Money cents(double v) {
    return ui::Money(soaCents(v));
}

// The hospital's part of the statement stands on its own: its discounts and HMO shares take
// effect only on what the insurer leaves of the hospital's charges (data::billShares), each
// line keeping its own while that lasts; the rest takes no effect, so that the hospital's part
// never goes below zero and never takes from the doctors'. (A doctor's line carries its
// doctor's discount and HMO part as they take effect on his fee, data/DoctorMoney.h.)
void keepHospitalPartAboveZero(std::vector<Row>& rows) {
    ui::Money left;
    ui::Money discount;
    ui::Money hmo;
    std::vector<ui::Money> discounts;
    std::vector<ui::Money> hmos;
    for (const Row& r : rows) {
        if (!r.fee) {
            left += std::max(r.amount - r.first - r.second, ui::Money());
            discount += r.discount;
            hmo += r.hmo;
            discounts.push_back(r.discount);
            hmos.push_back(r.hmo);
        }
    }
    const data::billShares::Taken taken = data::billShares::takenOf(left, discount, hmo);
    discounts = data::billShares::keptInOrder(taken.discount, discounts);
    hmos = data::billShares::keptInOrder(taken.hmo, hmos);
    size_t i = 0;
    for (Row& r : rows) {
        if (!r.fee) {
            r.discount = discounts[i];
            r.hmo = hmos[i];
            ++i;
        }
    }
}

const char* const categoryNames[] = {"Room and Board", "Drugs and Medicines",
                                     "X-ray, Laboratory and Others", "Operating Room"};

QString categoryName(const QString& category) {
    const int n = category.toInt();
    return n >= 1 && n <= 4 ? QString::fromLatin1(categoryNames[n - 1]) : QStringLiteral("Others");
}

// The name of a doctor's role (DocType "P", "S2", ...).
QString roleName(const QString& role) {
    const char16_t letter = role.isEmpty() ? u' ' : role.at(0).toUpper().unicode();
    switch (letter) {
        case 'P':
            return QStringLiteral("Physician");
        case 'S':
            return QStringLiteral("Surgeon");
        case 'A':
            return QStringLiteral("Anesthesiologist");
        case 'C':
            return QStringLiteral("Cardiologist");
        default:
            return role;
    }
}

// The category of a billing line as a charge of the statement: the item's classification, else
// by revenue centre and location; an item not counted for the insurer is still a charge.
QString chargeCategory(const QString& revenueId, const QString& locationId,
                       const QString& chargeType) {
    const QString c = server::proc::billingCategory(revenueId, locationId, chargeType);
    return c.isEmpty() || c == QLatin1String("N") ? QStringLiteral("3") : c;
}

// The statement load. Arguments: admission number, (unused), 'Y' to include the insurer's
// columns ('N' leaves them 0), user code. Inferred: the user's rows of the admission are
// written anew: the hospital bill without the insurer's own lines ('SS', 'MF') and without
// billed doctors' fees and their discounts ('MD', 'FD', which go with the claim's doctors), by
// revenue centre or by charge category; discounts ('CF') on their category's line, or on a line of
// their own by revenue centre; the HMO shares of the items; the insurer's share of each bill line
// on that line's own statement line (server::LineShares: its distributed share, else its
// statement-of-account line; without either, the computation's share of each category spread
// over the category's claimed charges); one line per doctor and role of
// the claim with the role's actual fee and insurer's share and its parts of the doctor's HMO
// share and of the doctor's own discount (the doctor's 'FD' lines, a senior citizen's or PWD
// discount on the fee: the doctor's, never a hospital charge, and never more than the role
// leaves to the patient), as data/DoctorMoney.h reads them. Split layouts divide a category's
// insurer share between the first and second case rate as the package computation did (all to the
// first without one) and a role's as that role's own split. The hospital's discounts and HMO
// shares take effect only on what the insurer leaves of its charges (keepHospitalPartAboveZero),
// so that each part of the statement stands on its own. The excess is what remains for the
// patient (data::billShares::dueOf); VAT is the 12% contained in the hospital lines' excess.
data::RecordSet loadStatement(data::Db& db, const QVariantList& args, const Layout& layout) {
    using server::proc::billTable;
    const QString id = data::args::text(args, 0).trimmed();
    const bool withInsurer = data::args::text(args, 2).trimmed().toUpper() != QLatin1String("N");
    const QString user = data::args::text(args, 3).trimmed();
    const QString bill = billTable(id);

    QMap<QString, Line> lines;             // by group key, in key order
    QHash<QString, QString> itemGroup;     // revenue|item -> group key of its first line
    QHash<QString, QString> itemCategory;  // revenue|item -> charge category of its first line
    auto groupOf = [&](const QString& revenueId, const QString& revenueName,
                       const QString& category) -> Line& {
        const QString key = layout.byCategory ? category : revenueId;
        Line& l = lines[key];
        if (l.revenueId.isEmpty()) {
            l.revenueId = key;
            l.category = category;
            l.revenueName = layout.byCategory ? categoryName(category) : revenueName;
            l.description = l.revenueName;
        }
        return l;
    };

    using data::billCodes::Kind;
    QVariantList billValues{id};
    const QString hospitalLines = data::billCodes::ofKindsSql(
        "B.RevenueID", {Kind::HospitalCharge, Kind::HospitalDiscount}, billValues);
    // The insurer's share of each bill line as the claim stores it.
    server::LineShares lineShares(db, id, server::LineShares::Scope::Claim);
    const data::RecordSet b = db.open(
        QStringLiteral("SELECT B.RevenueID, COALESCE(R.ItemName, B.RevenueID) AS RevenueName, "
                       "B.ItemID, B.LocationID, COALESCE(B.Amount, 0) AS Amount, C.ChargeType, "
                       "B.LineNo FROM %1 B LEFT JOIN Build_File.tbcoRevenueCode R ON "
                       "R.RevenueID = B.RevenueID LEFT JOIN Davrelon.tbMedItemClass C ON "
                       "C.RevenueCode = B.RevenueID AND C.ItemCode = B.ItemID WHERE B.IDNum = ? "
                       "AND %2 ORDER BY B.TransDate, B.RefNum, B.LineNo")
            .arg(bill, hospitalLines),
        billValues);
    // The insurer's shares by line are counted by the line's category too.
    QHash<QString, double> itemSharesOf;
    for (int r = 0; r < b.recordCount(); ++r) {
        const QString revenue = b.at(r, 0).toString().trimmed();
        const QString category =
            chargeCategory(revenue, b.at(r, 3).toString(), b.at(r, 5).toString());
        const double amount = b.at(r, 4).toDouble();
        if (data::billCodes::kindOf(revenue) == Kind::HospitalDiscount) {
            // A discount line lowers its category, or stands on a line of its own.
            Line& l = layout.byCategory
                          ? groupOf(revenue, QString(), category)
                          : groupOf(revenue, b.at(r, 1).toString().trimmed(), QString());
            l.discount += std::abs(amount);
            continue;
        }
        Line& l = groupOf(revenue, b.at(r, 1).toString().trimmed(), category);
        l.amount += amount;
        if (!lineShares.slashed(b.at(r, 6).toInt())) {
            l.byCategory[category] += amount;  // a slashed line takes no part of a share
        }
        const server::LineShares::Share share = lineShares.take(b.at(r, 6).toInt(), amount);
        l.phic += share.printed;
        if (share.stored != 0) {
            itemSharesOf[category] += share.stored;
        }
        const QString item = revenue + QLatin1Char('|') + b.at(r, 2).toString().trimmed();
        if (!itemGroup.contains(item)) {
            itemGroup.insert(item, l.revenueId);
            itemCategory.insert(item, category);
        }
    }

    // The HMO's shares of items, and the insurer's shares no bill line took: into the line of
    // the item's first billing line, else of its revenue centre or category.
    auto addShare = [&](const QString& sql, const QVariantList& values, auto apply) {
        const data::RecordSet s = db.open(sql, values);
        for (int r = 0; r < s.recordCount(); ++r) {
            const QString revenue = s.at(r, 0).toString().trimmed();
            const QString item = revenue + QLatin1Char('|') + s.at(r, 1).toString().trimmed();
            const QString position = s.at(r, 3).toString().trimmed();
            const QString category =
                itemCategory.value(item, position.isEmpty() ? QStringLiteral("3") : position);
            Line& l = itemGroup.contains(item) ? lines[itemGroup.value(item)]
                                               : groupOf(revenue, revenue, category);
            apply(l, s.at(r, 2).toDouble(), category);
        }
    };
    // The HMO's shares of the hospital's items (a doctor's fee is his, data/DoctorMoney.h).
    QVariantList hmoValues{id};
    const QString hospitalItems = data::billCodes::ofKindsSql(
        "RevenueID",
        {Kind::InsurerShare, Kind::DoctorDiscount, Kind::HospitalDiscount, Kind::HospitalCharge},
        hmoValues);
    addShare(QStringLiteral("SELECT RevenueID, ItemID, COALESCE(HMO, 0), '' FROM "
                            "Billing.tbBillHMOChargesDetailed WHERE IDNum = ? AND %1")
                 .arg(hospitalItems),
             hmoValues, [](Line& l, double v, const QString&) { l.hmo += v; });
    // The stored shares of the lines the bill no longer holds are the claim's, printed on no line.
    const QHash<QString, double> notBilled = lineShares.storedNotTaken();
    for (auto it = notBilled.cbegin(); it != notBilled.cend(); ++it) {
        itemSharesOf[it.key()] += it.value();
    }
    for (const server::LineShares::Left& share : lineShares.left()) {
        const QString item = share.revenueId + QLatin1Char('|') + share.item;
        const QString category = itemCategory.value(
            item, share.position.isEmpty() ? QStringLiteral("3") : share.position);
        Line& l = itemGroup.contains(item) ? lines[itemGroup.value(item)]
                                           : groupOf(share.revenueId, share.revenueId, category);
        l.phic += share.share;
        itemSharesOf[category] += share.share;
    }
    {
        // The computation's share of a category spread over the lines of that category in
        // proportion to their claimed charges (the cents left to the last line; the lines the
        // slashing left unclaimed take none): of every category
        // where the claim has no share by item, of room and board where no item carries one
        // (the distribution over the items leaves room and board out).
        const std::array<double, 4> shares = server::computedCategoryShares(db, id);
        const std::array<std::optional<double>, 4> aboveOn = server::sharesAboveChargesOn(db, id);
        const bool byItem = !itemSharesOf.isEmpty();
        for (size_t c = 0; c < shares.size(); ++c) {
            const QString category = QString::number(c + 1);
            if (shares[c] == 0 || (byItem && (c != 0 || itemSharesOf.value(category) != 0))) {
                continue;
            }
            std::vector<double> charges;
            for (const Line& l : std::as_const(lines)) {
                charges.push_back(l.byCategory.value(category));
            }
            const std::vector<double> parts =
                server::printedCategoryParts(shares[c], charges, aboveOn[c]);
            if (std::none_of(parts.begin(), parts.end(), [](double v) { return v != 0; })) {
                groupOf(category, categoryName(category), category).phic += shares[c];
                continue;
            }
            size_t i = 0;
            for (Line& l : lines) {
                l.phic += parts[i];
                ++i;
            }
        }
    }

    // The split of a category's share between the two case rates, from the package computation.
    QHash<QString, double> firstRatio;
    if (layout.split) {
        const data::RecordSet p = db.open(
            QStringLiteral("SELECT FirstMedRoomBoard, FirstMedDrug, FirstMedOthers, FirstMedOR, "
                           "SecondMedRoomBoard, SecondMedDrug, SecondMedOthers, SecondMedOR FROM "
                           "Davrelon.tbMedActual_Package WHERE IDNum = ?"),
            {id});
        if (p.recordCount() > 0) {
            for (int c = 0; c < 4; ++c) {
                const double f = p.at(0, c).toDouble();
                const double s = p.at(0, c + 4).toDouble();
                if (f + s > 0) {
                    firstRatio.insert(QString::number(c + 1), f / (f + s));
                }
            }
        }
    }

    // The doctors of the claim (data/DoctorMoney.h), a line for each doctor's role with the
    // role's own fees, its parts of the doctor's HMO share and discount, and its own case parts
    // (a computation row saved without its role counts for each role of its doctor: only the
    // ratio of its parts is used).
    QHash<QString, std::pair<double, double>> casePartsOfRole;
    if (layout.split) {
        const data::RecordSet d = db.open(
            QStringLiteral("SELECT D.DocType, (SELECT SUM(A.FirstCase) FROM "
                           "Davrelon.tbMedActualDoctor A WHERE A.IDNum = D.IDNum AND A.DoctorID = "
                           "D.DocCode AND COALESCE(NULLIF(A.DocType, ''), D.DocType) = "
                           "D.DocType), (SELECT SUM(A.SecondCase) FROM Davrelon.tbMedActualDoctor "
                           "A WHERE A.IDNum = D.IDNum AND A.DoctorID = D.DocCode AND "
                           "COALESCE(NULLIF(A.DocType, ''), D.DocType) = D.DocType) FROM "
                           "Davrelon.tbMedDoctors D WHERE D.IDNum = ?"),
            {id});
        for (int r = 0; r < d.recordCount(); ++r) {
            casePartsOfRole.insert(d.at(r, 0).toString().trimmed().toUpper(),
                                   {d.at(r, 1).toDouble(), d.at(r, 2).toDouble()});
        }
    }
    QList<Line> fees;
    const std::vector<data::doctorMoney::Line> doctors =
        data::doctorMoney::linesWithinBill(db, id).lines;
    QHash<QString, int> linesOfDoctor;
    for (const data::doctorMoney::Line& doctor : doctors) {
        ++linesOfDoctor[doctor.code];
    }
    for (const data::doctorMoney::Line& doctor : doctors) {
        Line l;
        l.revenueId = QStringLiteral("MD");
        l.revenueName = QStringLiteral("PROFESSIONAL FEES");
        l.description = doctor.name.isEmpty() ? doctor.code : doctor.name;
        // A doctor in two roles: each line says its role.
        if (linesOfDoctor.value(doctor.code) > 1) {
            l.description += QStringLiteral(" (%1)").arg(roleName(doctor.role));
        }
        l.amount = doctor.actual.toDouble();
        l.phic = doctor.insurer.toDouble();
        l.hmo = doctor.hmo.toDouble();
        l.discount = doctor.discount.toDouble();
        const auto [f, s] = casePartsOfRole.value(doctor.role);
        if (layout.split && f + s > 0) {
            l.first = l.phic * f / (f + s);
            l.second = l.phic - l.first;
        }
        fees.append(l);
    }

    // The columns of each line to the cent: the insurer's share split between the case rates
    // (a doctor's by the role's own split, a hospital line's by its category's).
    std::vector<Row> rows;
    const auto row = [&](const Line& l, bool fee) {
        double first = withInsurer ? l.phic : 0;
        double second = 0;
        if (withInsurer && fee && l.first >= 0) {
            first = soaCents(l.first);
            second = soaCents(l.phic) - first;
        } else if (withInsurer && !fee && layout.split && firstRatio.contains(l.category)) {
            first = soaCents(l.phic * firstRatio.value(l.category));
            second = soaCents(l.phic) - first;
        }
        rows.push_back({&l, fee, cents(l.amount), cents(l.discount), cents(l.hmo), cents(first),
                        cents(second)});
    };
    for (const Line& l : std::as_const(lines)) {
        row(l, false);
    }
    for (const Line& l : std::as_const(fees)) {
        row(l, true);
    }
    keepHospitalPartAboveZero(rows);

    data::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM Billing.tbBillSOAWork WHERE IDNum = ? AND UserID = ?"),
               {id, user});
    const QString insert = QStringLiteral(
        "INSERT INTO Billing.tbBillSOAWork (IDNum, UserID, Variant, RevenueID, RevenueName, "
        "Description, Amount, Discount, HMO, PHIC1st, PHIC2nd, PHICPF, Excess, VAT, IncludePHIC) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Row& r : rows) {
        const ui::Money excess = r.excess();
        const double vat =
            !r.fee && excess > ui::Money() ? soaCents(excess.toDouble() * 12.0 / 112.0) : 0.0;
        const ui::Money phicPF = r.fee ? r.first + r.second : ui::Money();
        db.execute(insert, {id, user, QString::fromLatin1(layout.variant), r.line->revenueId,
                            r.line->revenueName, r.line->description, r.amount.toDouble(),
                            r.discount.toDouble(), r.hmo.toDouble(), r.first.toDouble(),
                            r.second.toDouble(), phicPF.toDouble(), excess.toDouble(), vat,
                            withInsurer ? QStringLiteral("Y") : QStringLiteral("N")});
    }
    t.commit();
    return data::RecordSet();
}

}  // namespace

DAVRELON_PROCEDURE(sp_QOLT_LoadSOA) {
    return loadStatement(db, args, {"PLAIN", false, false});
}

DAVRELON_PROCEDURE(sp_QOLT_LoadSOA_PHIC_SPLIT) {
    return loadStatement(db, args, {"SPLIT", false, true});
}

DAVRELON_PROCEDURE(sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat) {
    return loadStatement(db, args, {"NEWFORMAT", true, true});
}

DAVRELON_PROCEDURE(sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_SPLITPHCS) {
    return loadStatement(db, args, {"SPLITPHCS", true, true});
}

DAVRELON_PROCEDURE(sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_PNF) {
    return loadStatement(db, args, {"PNF", true, true});
}

// ('IdNum', 'EmployeeCode'). Inferred: the statement loads read the admission's discount lines
// themselves, so nothing is kept apart for them: the call changes nothing.
DAVRELON_PROCEDURE(Davre_SaveDiscount) {
    return data::RecordSet();
}

// ('IdNum'). Inferred: the statement loads read the HMO shares of the items themselves: the
// call changes nothing.
DAVRELON_PROCEDURE(Davre_SaveHMO) {
    return data::RecordSet();
}
